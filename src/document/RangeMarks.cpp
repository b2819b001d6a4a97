/*
 * Hides labels before setting marks, so a label in both ends set.
 */
#include "document/RangeMarks.h"

void RangeMarks::apply(const RangeResult& result)
{
    for (RangeLabel label : result.hidden) set(label, std::nullopt);
    for (const Marker& m : result.shown) set(m.label, m);
}
