#pragma once
// What the whole-scan logarithm and sine share: vectors of N doubles written once for both of their
// builds (four lanes with AVX2 and FMA, two with the SSE2 every x86-64 has), the check that a fast
// double rounds to the single the library's would, the loop that runs a kernel over a scan and
// hands the rare points it cannot vouch for to the library, and the choice of build.
// The files that use these vectors are compiled with -Wno-psabi: their functions taking vectors
// are all inlined into one function per build, so no vector ever crosses a call.
#include <algorithm>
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
    // What a comparison of doubles gives: all bits set in a lane where it holds.
    typedef std::int64_t Mask __attribute__((vector_size(16)));
    // The doubles' bits as halves, low half first.
    typedef std::uint32_t Words __attribute__((vector_size(16)));
    typedef std::int32_t Flags __attribute__((vector_size(16)));
};
template <>
struct LaneTypes<4> {
    typedef double Doubles __attribute__((vector_size(32)));
    typedef float Singles __attribute__((vector_size(16)));
    typedef std::uint64_t Bits __attribute__((vector_size(32)));
    typedef std::int64_t Mask __attribute__((vector_size(32)));
    typedef std::uint32_t Words __attribute__((vector_size(32)));
    typedef std::int32_t Flags __attribute__((vector_size(32)));
};

template <int N>
struct Lanes : LaneTypes<N> {
    using Doubles = typename LaneTypes<N>::Doubles;
    using Words = typename LaneTypes<N>::Words;
    using Flags = typename LaneTypes<N>::Flags;

    template <class V, class T>
    static V load(const T* p)
    {
        V v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    // c[0] + c[1] w + c[2] w^2 + ... by Estrin's scheme: pairs of terms joined by w, the pairs by
    // w^2, and so on, which takes about log2 M steps one after another where Horner's rule takes M.
    // The loops are over constants and leave no loop behind.
    template <int M>
    static Doubles polynomial(Doubles w, const double (&c)[M])
    {
        Doubles terms[M];
        for (int i = 0; i < M; ++i) terms[i] = Doubles{} + c[i];
        Doubles power = w;
        for (int count = M; count > 1; count = (count + 1) / 2) {
            for (int i = 0; i < count / 2; ++i) terms[i] = terms[2 * i] + terms[2 * i + 1] * power;
            if (count % 2 != 0) terms[count / 2] = terms[count - 1];
            power = power * power;
        }
        return terms[0];
    }

    // Halves of `even` in the low and `odd` in the high half of every double's bits.
    static Words alternating(std::uint32_t even, std::uint32_t odd)
    {
        Words w{};
        for (int i = 0; i < 2 * N; ++i) w[i] = i % 2 != 0 ? odd : even;
        return w;
    }

    // Set (in a half of the lane) where a double might not round to the single that every double
    // within a relative 2^-43 of it rounds to: it lies no more than 1024 of its units in the last
    // place (of the 29 bits a single drops) from a midpoint between two singles, or outside the
    // singles' normal range, 2^-125 to 2^127 (biased exponents 898..1149), as NaN and 0 do.
    // Integer steps on 32-bit halves only, which both builds have: in the low half the dropped bits,
    // moved so that the 2049 patterns nearest the midpoint come to 0..2048; in the high half the
    // exponent less 898, turned round (0x7fffffff - t) so that one signed compare tests both.
    static Flags missesOneSingle(Doubles v)
    {
        const Words t =
            ((Words)v + alternating(0x10000400u, 0u - (898u << 20))) & alternating(0x1fffffffu, 0x7ff00000u);
        return (Flags)(t ^ alternating(0, 0x7fffffffu)) <
               (Flags)alternating(2049u, 0x7fffffffu - (251u << 20));
    }

    // Set (in a half of the lane) where the high half of a double's bits, as an unsigned number, is
    // not within lo..hi: a test of the double's range with integer steps that both builds have (the
    // sign bit turned round, so that a signed compare does an unsigned one). Never set in the low
    // halves, which are compared with the largest number.
    static Flags highHalfOutside(Doubles v, std::uint32_t lo, std::uint32_t hi)
    {
        const Words t = ((Words)v - alternating(0, lo)) ^ 0x80000000u;
        return (Flags)t > (Flags)alternating(0x7fffffffu, (hi - lo) ^ 0x80000000u);
    }

    static bool any(Words flags)
    {
        std::uint32_t some = 0;
        for (int i = 0; i < 2 * N; ++i) some |= flags[i];
        return some != 0;
    }
};

// Runs a kernel over a scan: kernel.block(in, out) works out N points and flags those it cannot
// vouch for, kernel.exact(v) is the per-point form. A chunk of points at a time goes into a buffer
// of its own, and when any of its points is flagged (about one chunk in 2^13, or where a scan has
// points outside the kernel's range) the per-point form works out the whole chunk again: that
// keeps the check to one test per chunk, and lets `out` be `in` itself. The last block is padded
// with kernel.kPad.
template <int N, class Kernel, class In, class Out>
void RunScan(const Kernel& kernel, const In* in, Out* out, int n)
{
    constexpr int kChunk = 8 * N;
    for (int start = 0; start < n; start += kChunk) {
        const int count = std::min(kChunk, n - start);
        // The blocks the points take: a short scan costs no more than its own blocks.
        const int covered = (count + N - 1) / N * N;
        In padded[kChunk];
        const In* from = in + start;
        if (count < covered) {
            std::fill(std::copy(from, from + count, padded), padded + covered, Kernel::kPad);
            from = padded;
        }
        Out got[kChunk];
        // Gathered as plain bits: GCC would keep a compare's flags as a mask and blend them in.
        typename Lanes<N>::Words flagged{};
        for (int k = 0; k < covered; k += N)
            flagged |= (typename Lanes<N>::Words)kernel.block(from + k, got + k);
        if (Lanes<N>::any(flagged))
            for (int k = 0; k < count; ++k) got[k] = kernel.exact(in[start + k]);
        if (count == kChunk) std::memcpy(out + start, got, sizeof got);
        else std::copy(got, got + count, out + start);
    }
}

// The tests' way to a kernel's doubles: out[k] for k from 0 to n - 1 from fast(block), which gives
// the doubles of N inputs at a time; the last block is padded with `pad`.
template <int N, class In, class Fast>
void FastDoubles(const In* in, double* out, int n, In pad, Fast fast)
{
    for (int k = 0; k < n; k += N) {
        In block[N];
        for (int i = 0; i < N; ++i) block[i] = k + i < n ? in[k + i] : pad;
        const typename Lanes<N>::Doubles got = fast(block);
        for (int i = 0; i < N && k + i < n; ++i) out[k + i] = got[i];
    }
}

// Whether the four-lane build runs: the processor has AVX2 and FMA, and the tests have not asked
// for the two-lane build.
bool UseWide();

}  // namespace ScanLanes

namespace ScanMathDetail {
// Whether the whole-scan logarithm and sine take their two-lane build even where the processor has
// the four-lane one: the tests run both, which must give the same bits.
void UseBaselineScanMath(bool baseline);
}  // namespace ScanMathDetail
