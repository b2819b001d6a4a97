#pragma once
// What the whole-scan logarithm and sine share: vectors of N doubles written once for both of their
// builds (four lanes with AVX2 and FMA, two with the SSE2 every x86-64 has), the check that a fast
// double rounds to the single the library's would, and the choice of build for this processor.
// The files that use these vectors are compiled with -Wno-psabi: their functions taking vectors
// are all inlined into one function per build, so no vector ever crosses a call.
#include <cstdint>
#include <cstring>

namespace ScanLanes {

// The vector types of N lanes, spelled out for each N: GCC drops a vector size that depends on a
// template's parameter.
template <int N>
struct LaneTypes;
template <>
struct LaneTypes<2> {
    typedef double Doubles __attribute__((vector_size(16)));
    typedef float Singles __attribute__((vector_size(8)));
    typedef std::uint64_t Bits __attribute__((vector_size(16)));
    // What a comparison gives: all bits set in a lane where it holds.
    typedef std::int64_t Mask __attribute__((vector_size(16)));
};
template <>
struct LaneTypes<4> {
    typedef double Doubles __attribute__((vector_size(32)));
    typedef float Singles __attribute__((vector_size(16)));
    typedef std::uint64_t Bits __attribute__((vector_size(32)));
    typedef std::int64_t Mask __attribute__((vector_size(32)));
};

template <int N>
struct Lanes : LaneTypes<N> {
    using Doubles = typename LaneTypes<N>::Doubles;
    using Bits = typename LaneTypes<N>::Bits;
    using Mask = typename LaneTypes<N>::Mask;

    template <class V, class T>
    static V load(const T* p)
    {
        V v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    // c[0] + c[1] w + c[2] w^2 + ..., by Horner's rule, with no loop left.
    template <int M>
    static Doubles polynomial(Doubles w, const double (&c)[M])
    {
        Doubles p = Doubles{} + c[M - 1];
#pragma GCC unroll 16
        for (int i = M - 2; i >= 0; --i) p = p * w + c[i];
        return p;
    }

    // Whether a comparison held in every lane.
    static bool all(Mask mask)
    {
        std::int64_t every = -1;
        for (int i = 0; i < N; ++i) every &= mask[i];
        return every != 0;
    }

    // Lane by lane, whether every double within a relative 2^-43 of v rounds to the single v rounds
    // to: v lies more than 1024 of its units in the last place (of the 29 bits a single drops) from a
    // midpoint between two singles, and where singles are normal, so that neither side is subnormal
    // nor infinite. NaN and 0 fail on their exponents. Integer steps only, the same in both builds.
    static Mask roundsToOneSingle(Doubles v)
    {
        const Bits bits = (Bits)v;
        // The dropped bits, moved so that the 2049 patterns nearest the midpoint come to 0..2048.
        const Bits nearMidpoint = (bits + 0x10000400u) & 0x1fffffffu;
        // Biased exponents 898..1149: 2^-125 to 2^126.
        const Bits exponent = (bits >> 52) & 0x7ffu;
        return (nearMidpoint > 2048u) & (exponent - 898u <= 251u);
    }
};

// Whether the four-lane build runs: the processor has AVX2 and FMA, and the tests have not asked
// for the two-lane build.
bool UseWide();

}  // namespace ScanLanes

namespace ScanMathDetail {
// Whether the whole-scan logarithm and sine take their two-lane build even where the processor has
// the four-lane one: the tests run both, which must give the same bits.
void UseBaselineScanMath(bool baseline);
}  // namespace ScanMathDetail
