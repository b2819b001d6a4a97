/*
 * Loads the edge table on demand and lends out a pointer into the source's own optional.
 */
#include "exafs/EdgeTableSource.h"

std::optional<EdgeTable> ReadEdgeTable(Prompter& prompter, const ParamFileContext& context)
{
    std::optional<TextReader> in = OpenParamFile(kEdgeTableFile, kEdgeTableSignature, prompter, context);
    if (!in) return std::nullopt;
    // OpenParamFile has already consumed the signature line, so parse starts at the entry count.
    std::optional<EdgeTable> table = EdgeTable::parse(*in);
    if (!table) RefuseParamFile(ParamFilePath(context.dirs, kEdgeTableFile), prompter, context);
    return table;
}

const EdgeTable* EdgeTableSource::table(Prompter& prompter)
{
    if (!table_) table_ = ReadEdgeTable(prompter, context_);
    return table_ ? &*table_ : nullptr;
}
