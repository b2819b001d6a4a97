#include "import/NumberRow.h"

#include <charconv>
#include <cmath>

bool ReadDecimal(QByteArrayView item, double& value)
{
    const char* begin = item.data();
    const char* end = begin + item.size();
    // from_chars takes no plus sign; one in front of the digits is as good as none.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') return false;
    }
    const std::from_chars_result r = std::from_chars(begin, end, value, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(value);
}

NumberRow SplitNumberRow(QByteArrayView line, bool commas)
{
    NumberRow row;
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    auto isSeparator = [&](char c) { return isBlank(c) || (commas && c == ','); };
    qsizetype p = 0;
    const qsizetype n = line.size();
    for (;;) {
        while (p < n && isBlank(line[p])) ++p;
        if (p >= n) return row;
        const qsizetype start = p;
        while (p < n && !isSeparator(line[p])) ++p;
        const QByteArrayView item = line.sliced(start, p - start);
        while (p < n && isBlank(line[p])) ++p;
        if (p < n && commas && line[p] == ',') ++p;
        // Two commas with nothing between them leave a gap where a number should be.
        ++row.items;
        double v = 0;
        if (row.badItem.isEmpty()) {
            if (!item.isEmpty() && ReadDecimal(item, v)) row.values.push_back(v);
            else row.badItem = item.isEmpty() ? QByteArray(",") : item.toByteArray();
        }
    }
}
