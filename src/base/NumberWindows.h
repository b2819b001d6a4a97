#pragma once
// The short way through a body of plain numbers, for FreeFormatReader: the text is classified 64
// bytes at a time, and the numbers of each window are read from its bits. Built once for each kind
// of processor that classifies bytes in fewer steps, the build chosen when the program starts.

namespace NumberWindows {

// Bytes classified together: about one line of a file's body, six numbers or so.
constexpr int kWindow = 64;

// The plain numbers (digits and at most one point, eight bytes at most, a sign or not, each item
// ending with a blank, a comma or a line end) from `p` on, up to `count` of them into `out`,
// until another item or the last kWindow bytes of the text: how many were read, with `p` moved
// to the last one's end. `pending`: `p` is right after a number whose blanks and comma or line
// end are not passed yet; true on return when a number was read. The caller reads the rest the
// general way. Needs eight bytes of the text before `p` and kWindow from `p` on.
int Read(const char*& p, const char* end, bool& pending, double* out, int count);

// How many builds of Read this processor runs, the first the one for plain x86-64 and the last the
// one chosen; the tests read every body with each, which must give the same bits.
int Builds();
void UseBuild(int build);

}  // namespace NumberWindows
