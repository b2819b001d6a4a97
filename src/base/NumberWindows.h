#pragma once
// The short way through a body of plain numbers, for FreeFormatReader: the text is classified 64
// bytes at a time, and the numbers of each window are read from its bits. Built once for each kind
// of processor that classifies bytes in fewer steps, the build chosen when the program starts.

#include <atomic>

namespace NumberWindows {

// Bytes classified together: about one line of a file's body, six numbers or so.
constexpr int kWindow = 64;

// Where Read leaves the text: the position, how many numbers were read, and whether the position
// is right after a number whose item end is not passed yet. Returned in registers, so that the
// next call's position does not wait for a store.
struct Reading {
    const char* at;
    int count;
    bool pending;
};
using Loop = Reading (*)(const char* p, const char* end, bool pending, double* out, int count);
namespace Detail {
// The build of Read for this processor, chosen once when the program starts.
extern std::atomic<Loop> chosen;
}  // namespace Detail

// The plain numbers (digits and at most one point, eight bytes at most, a sign or not, each item
// ending with a blank, a comma or a line end) from `p` on, up to `count` of them into `out`,
// until another item or the last kWindow bytes of the text, the position then past the last one's
// item end (its blanks and the one comma or line end after them) where that is within the bytes
// looked at, or else at the end of its text. `pending`: `p` is right after a number whose item end
// is not passed yet. The caller reads the rest the general way. Needs eight bytes of the text
// before `p` and kWindow from `p` on.
inline Reading Read(const char* p, const char* end, bool pending, double* out, int count)
{
    return Detail::chosen.load(std::memory_order_relaxed)(p, end, pending, out, count);
}

// How many builds of Read this processor runs, the first the one for plain x86-64 and the last the
// one chosen; the tests read every body with each, which must give the same bits.
int Builds();
void UseBuild(int build);

}  // namespace NumberWindows
