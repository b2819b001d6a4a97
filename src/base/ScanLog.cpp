#include "base/ScanLog.h"

#include "base/ScanLanes.h"

#include <algorithm>
#include <cmath>

// Why the fast value gives the library's single.
// x = 2^k z with z in [sqrt(1/2), sqrt 2) by integer steps on its bits (exact), f = z - 1 (exact,
// z being within a factor 2 of 1), s = f / (2 + f) within a relative 2^-52 of its true value
// (two roundings), and log z = 2 atanh s = 2s + 2s s^2 P(s^2) with P the series of atanh to s^19:
// |s| <= 0.1716, so the terms left out come to less than 2^-55 of the result, and the polynomial
// term is at most 1/100 of it. Through atanh, s's error moves log z by at most 1.04 times its own,
// so log z comes within about 3.2 units of 2^-53 of the truth. The result k ln2_hi + (log z +
// k ln2_lo) adds k ln2 exactly in its high part (ln2_hi has 32 trailing zero bits, |k| < 2^11);
// with k != 0 the result is at least ln 2 - 0.35 = 0.35 while |log z| <= 0.35, so two more roundings
// keep the whole within a relative 2^-50 of log x (the check over every single and billions of
// quotients finds at most 2^-51).
// glibc's log is within 1 unit in the last place, so the fast double and the library's differ by
// less than a relative 2^-49, far inside the 2^-43 that missesOneSingle leaves to a midpoint;
// only when the fast double lies closer than that (about one point in 2^18) does the library
// compute it (with the rest of its chunk), and so for every input outside the positive normal
// doubles.

namespace {

using ScanLanes::Lanes;

// 1/3, 1/5, ..., 1/19: the series of atanh s / s - 1 in s^2.
constexpr double kAtanh[] = {0x1.5555555555555p-2, 0x1.999999999999ap-3, 0x1.2492492492492p-3,
                             0x1.c71c71c71c71cp-4, 0x1.745d1745d1746p-4, 0x1.3b13b13b13b14p-4,
                             0x1.1111111111111p-4, 0x1.e1e1e1e1e1e1ep-5, 0x1.af286bca1af28p-5};
// ln 2 as a high part whose products with exponents are exact, and the rest.
constexpr double kLn2High = 0x1.62e42fee00000p-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;
// The bits of sqrt(1/2), where the reduced argument z starts.
constexpr std::uint64_t kSqrtHalf = 0x3fe6a09e667f3bcdu;

// log x, lane by lane, for positive normal doubles; any other lane gives a value of no meaning.
template <int N>
typename Lanes<N>::Doubles LogOfNormal(typename Lanes<N>::Doubles x)
{
    using Bits = typename Lanes<N>::Bits;
    using Doubles = typename Lanes<N>::Doubles;
    const Bits bits = (Bits)x;
    // offset >> 52, read as a signed number, is k; the biased form is never negative.
    const Bits offset = bits - kSqrtHalf;
    const Doubles z = (Doubles)(bits - (offset & 0xfff0000000000000u));
    // k + 1023 set into the low bits of 2^52, then both taken off: exact.
    const Bits biasedK = (offset + 0x3ff0000000000000u) >> 52;
    const Doubles k = (Doubles)(biasedK | 0x4330000000000000u) - 0x1.00000000003ffp52;
    const Doubles f = z - 1.0;
    const Doubles s = f / (2.0 + f);
    const Doubles w = s * s;
    const Doubles p = Lanes<N>::polynomial(w, kAtanh);
    const Doubles twice = s + s;
    const Doubles logZ = twice + twice * (w * p);
    return k * kLn2High + (logZ + k * kLn2Low);
}

// The logarithms for RunScan, N points at a time.
template <int N>
struct LogKernel {
    static constexpr double kPad = 2.0;  // not 1, whose logarithm 0 would always be flagged

    typename Lanes<N>::Flags block(const double* x, float* out) const
    {
        using L = Lanes<N>;
        const auto v = L::template load<typename L::Doubles>(x);
        const auto log = LogOfNormal<N>(v);
        const auto singles = __builtin_convertvector(log, typename L::Singles);
        std::memcpy(out, &singles, sizeof singles);
        // The positive normal doubles: high halves 0x00100000 to 0x7fefffff.
        return L::highHalfOutside(v, 0x00100000u, 0x7fefffffu) | L::missesOneSingle(log);
    }

    static float exact(double x) { return float(std::log(x)); }
};

// The fast doubles of N points, for the tests.
template <int N>
typename Lanes<N>::Doubles FastBlock(const double* x)
{
    return LogOfNormal<N>(Lanes<N>::template load<typename Lanes<N>::Doubles>(x));
}

__attribute__((noinline, flatten, target("avx2,fma"))) void WideLogs(const double* x, float* out, int n)
{
    ScanLanes::RunScan<4>(LogKernel<4>{}, x, out, n);
}
__attribute__((noinline, flatten)) void PlainLogs(const double* x, float* out, int n)
{
    ScanLanes::RunScan<2>(LogKernel<2>{}, x, out, n);
}

__attribute__((noinline, flatten, target("avx2,fma"))) void WideFastLogs(const double* x, double* out, int n)
{
    ScanLanes::FastDoubles<4>(x, out, n, 1.0, FastBlock<4>);
}
__attribute__((noinline, flatten)) void PlainFastLogs(const double* x, double* out, int n)
{
    ScanLanes::FastDoubles<2>(x, out, n, 1.0, FastBlock<2>);
}

}  // namespace

void ScanLogs(const double* x, float* out, int n)
{
    if (ScanLanes::UseWide()) WideLogs(x, out, n);
    else PlainLogs(x, out, n);
}

void ScanMathDetail::FastLogs(const double* x, double* out, int n)
{
    if (ScanLanes::UseWide()) WideFastLogs(x, out, n);
    else PlainFastLogs(x, out, n);
}
