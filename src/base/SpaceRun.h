#pragma once
// Passing the blanks of file text: the measuring programs pad their fixed-width columns with long
// runs of spaces in front of every number, so the readers look at eight bytes together.
#include <cstdint>
#include <cstring>

// Passes the spaces at `p` eight bytes at a time, and then every byte that `more` accepts (tabs,
// line ends, whatever the caller counts as blank).
template <typename More>
inline const char* PastSpaces(const char* p, const char* end, More more)
{
    while (end - p >= 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, p, 8);
        const std::uint64_t other = bytes ^ 0x2020202020202020u;  // spaces become 0
        if (other != 0) {
            p += __builtin_ctzll(other) / 8;  // bytes are in memory order
            break;
        }
        p += 8;
    }
    while (p < end && more(*p)) ++p;
    return p;
}
