#include "base/ScanSine.h"

#include "base/ScanLanes.h"

#include <cstdint>
#include <utility>

// Why the fast value gives the per-point form's single.
// For 0 < x < 1.625 radians (a little past 90 degrees) sin x = x + x w Q(w), w = x^2, Q the sine's
// Taylor series to x^21: the series alternates with falling terms, so the first one left out,
// x^23 / 23! < 2^-58, bounds what is lost. Each term of Q is at most 0.14 of the one before, so
// Estrin's scheme adds no cancellation and keeps Q within a few roundings, and x w Q is at most 2/3
// of the result: the sine comes within a relative 2^-50 of the truth (the check over every single
// of the range finds at most 2^-51). glibc's sine is within 1 unit in the last place, and both
// quotients c / sine take one rounding, so the fast energy and the per-point one differ by less
// than a relative 2^-49, far inside the 2^-43 that missesOneSingle leaves to a midpoint; only when
// the fast energy lies closer than that (about one point in 2^18), or the angle is not one of the
// kernel's, does the per-point form work the point out (with the rest of its chunk).

namespace {

using ScanLanes::Lanes;

// -1/3!, 1/5!, ..., 1/21!: the series of sin x / x - 1 in x^2, divided by x^2.
constexpr double kSine[] = {-0x1.5555555555555p-3,  0x1.1111111111111p-7,   -0x1.a01a01a01a01ap-13,
                            0x1.71de3a556c734p-19,  -0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33,
                            -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49,  -0x1.2f49b46814157p-57,
                            0x1.71b8ef6dcf572p-66};
// The single the per-point form takes a degree's radians as; its products with angles are singles.
constexpr float kDegree = 0.017453292f;
// The kernel's angles in radians, 0 < x < 1.625 (a little past 90 degrees), as the high halves of
// their doubles' bits: a double made from a positive single has a high half of 1 or more.
constexpr std::pair<std::uint32_t, std::uint32_t> kRadiansHigh{1u, 0x3ff9ffffu};

template <int N>
typename Lanes<N>::Doubles SineOf(typename Lanes<N>::Doubles x)
{
    const typename Lanes<N>::Doubles w = x * x;
    return x + x * (w * Lanes<N>::polynomial(w, kSine));
}

// The energies for RunScan, N points at a time.
template <int N>
struct EnergyKernel {
    static constexpr float kPad = 45.0f;
    float c;
    EnergyOfAngle perPoint;

    typename Lanes<N>::Flags block(const float* angleDeg, float* energy) const
    {
        using L = Lanes<N>;
        const auto radians = L::template load<typename L::Singles>(angleDeg) * kDegree;
        const auto x = __builtin_convertvector(radians, typename L::Doubles);
        const auto quotient = double(c) / SineOf<N>(x);
        const auto singles = __builtin_convertvector(quotient, typename L::Singles);
        std::memcpy(energy, &singles, sizeof singles);
        return L::highHalfOutside(x, kRadiansHigh.first, kRadiansHigh.second) | L::missesOneSingle(quotient);
    }

    float exact(float angleDeg) const { return perPoint(c, angleDeg); }
};

// The fast sines of N points, for the tests.
template <int N>
typename Lanes<N>::Doubles FastBlock(const float* radians)
{
    using L = Lanes<N>;
    return SineOf<N>(
        __builtin_convertvector(L::template load<typename L::Singles>(radians), typename L::Doubles));
}

__attribute__((noinline, flatten, target("avx2,fma"))) void
WideEnergies(float c, const float* angleDeg, float* energy, int n, EnergyOfAngle exact)
{
    ScanLanes::RunScan<4>(EnergyKernel<4>{c, exact}, angleDeg, energy, n);
}
__attribute__((noinline, flatten)) void PlainEnergies(float c, const float* angleDeg, float* energy, int n,
                                                      EnergyOfAngle exact)
{
    ScanLanes::RunScan<2>(EnergyKernel<2>{c, exact}, angleDeg, energy, n);
}

__attribute__((noinline, flatten, target("avx2,fma"))) void WideFastSines(const float* radians, double* out,
                                                                          int n)
{
    ScanLanes::FastDoubles<4>(radians, out, n, 1.0f, FastBlock<4>);
}
__attribute__((noinline, flatten)) void PlainFastSines(const float* radians, double* out, int n)
{
    ScanLanes::FastDoubles<2>(radians, out, n, 1.0f, FastBlock<2>);
}

}  // namespace

void ScanEnergies(float c, const float* angleDeg, float* energy, int n, EnergyOfAngle exact)
{
    if (ScanLanes::UseWide()) WideEnergies(c, angleDeg, energy, n, exact);
    else PlainEnergies(c, angleDeg, energy, n, exact);
}

void ScanMathDetail::FastSines(const float* radians, double* out, int n)
{
    if (ScanLanes::UseWide()) WideFastSines(radians, out, n);
    else PlainFastSines(radians, out, n);
}
