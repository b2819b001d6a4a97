#pragma once
// The edge table as the program uses it: read at the first use and kept for the run, so that
// every open and every edge dialog of the run sees the same table and the file is read once.
#include "base/Prompter.h"
#include "exafs/EdgeTable.h"
#include "exafs/ParamFile.h"

#include <optional>

// Opens and reads "AbsEdges.PAR". No value when the program is to end: the person gave up on a
// missing file, or the file is broken (the person has been told).
std::optional<EdgeTable> ReadEdgeTable(Prompter& prompter, const ParamFileContext& context);

class EdgeTableSource {
public:
    explicit EdgeTableSource(ParamFileContext context = DefaultParamFileContext())
        : context_(std::move(context))
    {}

    // The table, read now if it has not been read yet; null when the program is to end (the
    // caller asks about unsaved changes first). A later call tries again.
    const EdgeTable* table(Prompter& prompter);
    void setContext(ParamFileContext context) { context_ = std::move(context); }

private:
    ParamFileContext context_;
    std::optional<EdgeTable> table_;
};
