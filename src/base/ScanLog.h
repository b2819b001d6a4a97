#pragma once
// The natural logarithms of a whole scan, several points at once, each rounded to the single that
// rounding glibc's double std::log gives: a short polynomial over vectors gives the double to within
// far less than the gap left to the nearest midpoint between two singles, and the rare point too
// close to such a midpoint, or outside the polynomial's range, is computed by the library.

// float(std::log(x[k])) into out[k] for k from 0 to n - 1.
void ScanLogs(const double* x, float* out, int n);

namespace ScanMathDetail {
// The fast doubles behind ScanLogs, for the tests that bound their error against the library's:
// log x[k] into out[k], for positive normal x[k] only.
void FastLogs(const double* x, double* out, int n);
}  // namespace ScanMathDetail
