#pragma once
// What the range panel shows: for each of its labels the last mark set on it (its value and
// unit), or none while it is hidden. The marks belong to the document, so that undoing a mark
// takes its label back too.
#include "correct/RangeCommands.h"

#include <array>
#include <optional>

class RangeMarks {
public:
    const std::optional<Marker>& operator[](RangeLabel label) const { return labels_[size_t(label)]; }
    // What a range command marked: its hidden labels first, then its marks in order.
    void apply(const RangeResult& result);
    void clear() { labels_ = {}; }
    void set(RangeLabel label, const std::optional<Marker>& mark) { labels_[size_t(label)] = mark; }
    bool operator==(const RangeMarks&) const = default;

private:
    std::array<std::optional<Marker>, kRangeLabelCount> labels_{};
};
