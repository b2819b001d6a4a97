#include "exafs/EdgeTableSource.h"

std::optional<EdgeTable> ReadEdgeTable(Prompter&, const ParamFileContext&) { return std::nullopt; }

const EdgeTable* EdgeTableSource::table(Prompter& prompter)
{
    if (!table_) table_ = ReadEdgeTable(prompter, context_);
    return table_ ? &*table_ : nullptr;
}
