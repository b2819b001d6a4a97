#include "base/ArcSineTable.h"
#include "base/SingleMath.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

// The angles of a whole scan's sines, two (plain x86-64) or four (AVX2) at a time: the same
// operations as SingleArcSinDegrees in the same order, each lane of a vector rounding exactly as
// the scalar step does (IEEE doubles, no fused multiply-add: the AVX2 build does not enable FMA),
// so a lane's fast double has the same bits as the scalar one. A lane whose double fails the
// rounding check, or whose sine is outside the fast range (0 < x < 1) or below the normal
// singles, takes the scalar function, which then goes to the library just as it would alone; so
// do the ends, 1 and -1.

namespace {

// A sine the lanes leave alone.
float OneArcSin(float x)
{
    if (x == 1.0f) return 90.0f;
    if (x == -1.0f) return -90.0f;
    return SingleArcSinDegrees(x);
}

#if defined(__x86_64__) && defined(__GNUC__)

using ArcSineDetail::kArcSine;
using ArcSineDetail::kHalfPi;

// The vectors of W lanes: doubles, their bits, the singles, the table rows, the doubles' bits as
// 32-bit halves (the low half first), the table rows two to a 64-bit word, and W doubles read from
// any place of an array as one load.
template <int W>
struct Lanes;
template <>
struct Lanes<2> {
    typedef double Doubles __attribute__((vector_size(16)));
    typedef std::int64_t Words __attribute__((vector_size(16)));
    typedef float Floats __attribute__((vector_size(8)));
    typedef std::int32_t Ints __attribute__((vector_size(8)));
    typedef std::int32_t Halves __attribute__((vector_size(16)));
    typedef std::uint64_t RowPairs __attribute__((vector_size(8)));
    typedef double DoublesAt __attribute__((vector_size(16), aligned(8), may_alias));
};
template <>
struct Lanes<4> {
    typedef double Doubles __attribute__((vector_size(32)));
    typedef std::int64_t Words __attribute__((vector_size(32)));
    typedef float Floats __attribute__((vector_size(16)));
    typedef std::int32_t Ints __attribute__((vector_size(16)));
    typedef std::int32_t Halves __attribute__((vector_size(32)));
    typedef std::uint64_t RowPairs __attribute__((vector_size(16)));
    typedef double DoublesAt __attribute__((vector_size(32), aligned(8), may_alias));
};

// W sines on their way to their angles. The caller fills in the sines, as singles and doubles, the
// square root sq of SineToCosine and its single s as a double, in the instructions of its build
// (the generic vector code has neither the root nor the conversions in one step); FinishGroup
// gives the fast double of each lane and, per lane, whether its single is the exact one (all
// bits set) or the lane must be computed alone.
template <int W>
struct Group {
    typename Lanes<W>::Floats x;
    typename Lanes<W>::Doubles xd, sq, s, fast;
    typename Lanes<W>::Words exact;
};

// The nine coefficients of the table rows `row` of the lanes, as vectors across the lanes. The
// sines of a scan change slowly, so that the lanes of a group mostly share one row, whose
// coefficients are then each read into every lane at once; otherwise the rows' first eight are
// read four (or two) at a time and transposed, the ninth one by one.
template <int W>
__attribute__((always_inline)) inline void Coefficients(typename Lanes<W>::Ints row,
                                                        typename Lanes<W>::Doubles (&c)[9])
{
    using D = typename Lanes<W>::Doubles;
    using At = typename Lanes<W>::DoublesAt;
    const auto pairs = reinterpret_cast<typename Lanes<W>::RowPairs>(row);
    const std::uint64_t first = pairs[0];
    bool shared = (first >> 32) == (first & 0xffffffff);
    if constexpr (W == 4) shared = shared && pairs[1] == first;
    if (shared) {
        const double* p = kArcSine[first & 0xffffffff];
#pragma GCC unroll 9
        for (int j = 0; j < 9; ++j) {
            const double v = p[j];
            if constexpr (W == 4) c[j] = D{v, v, v, v};
            else c[j] = D{v, v};
        }
        return;
    }
    const double* p[W];
#pragma GCC unroll 4
    for (int k = 0; k < W; ++k) p[k] = kArcSine[(pairs[k / 2] >> (32 * (k % 2))) & 0xffffffff];
    if constexpr (W == 4) {
#pragma GCC unroll 2
        for (int half = 0; half < 2; ++half) {
            D r[4];
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k) r[k] = *reinterpret_cast<const At*>(p[k] + 4 * half);
            const D t0 = __builtin_shufflevector(r[0], r[1], 0, 4, 2, 6);
            const D t1 = __builtin_shufflevector(r[0], r[1], 1, 5, 3, 7);
            const D t2 = __builtin_shufflevector(r[2], r[3], 0, 4, 2, 6);
            const D t3 = __builtin_shufflevector(r[2], r[3], 1, 5, 3, 7);
            c[4 * half] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
            c[4 * half + 1] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
            c[4 * half + 2] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
            c[4 * half + 3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
        }
        c[8] = D{p[0][8], p[1][8], p[2][8], p[3][8]};
    } else {
#pragma GCC unroll 4
        for (int j = 0; j < 8; j += 2) {
            const D r0 = *reinterpret_cast<const At*>(p[0] + j);
            const D r1 = *reinterpret_cast<const At*>(p[1] + j);
            c[j] = __builtin_shufflevector(r0, r1, 0, 2);
            c[j + 1] = __builtin_shufflevector(r0, r1, 1, 3);
        }
        c[8] = D{p[0][8], p[1][8]};
    }
}

// FastAngleOfSine, then FastArcSine inside it, and the rounding check, for each lane.
template <int W>
__attribute__((always_inline)) inline void FinishGroup(Group<W>& g)
{
    using D = typename Lanes<W>::Doubles;
    using L = typename Lanes<W>::Words;
    using I = typename Lanes<W>::Ints;
    using H = typename Lanes<W>::Halves;
    const D xd = g.xd;
    const D sq = g.sq;
    const D d = g.s - sq;
    const D correction = xd * d * (1.0 - sq * d);
    // The fast range, but for sines below the normal singles, which go the scalar way: from
    // 2^-126 on, every fast angle in degrees lies between 2^-125 and 90, where RoundsToOneSingle's
    // test of the exponent always holds and need not be made.
    const L inRange = (xd >= 0x1p-126) & (xd < 1.0);
    const L low = xd < double(0.72f);
    // A lane out of range computes asin 0, so that its table row exists; its result is not used.
    const D zero = {};
    const D u = inRange ? (low ? xd : sq) : zero;
    const I row = __builtin_convertvector(u * 64.0 + 0.5, I);
    const D h = u - __builtin_convertvector(row, D) * (1.0 / 64);
    D c[9] = {};
    Coefficients<W>(row, c);
    const D h2 = h * h;
    const D h4 = h2 * h2;
    const D lowTerms = (c[0] + c[1] * h) + h2 * (c[2] + c[3] * h);
    const D highTerms = (c[4] + c[5] * h) + h2 * (c[6] + c[7] * h);
    const D arcSine = lowTerms + h4 * (highTerms + h4 * c[8]);
    const D angle = low ? arcSine - correction : kHalfPi - (arcSine + correction);
    g.fast = angle * double(57.2957763671875);
    // The rest of RoundsToOneSingle on each lane: the 29 bits a single drops lie in the low half
    // of the double, where 32-bit compares, which every build has, take them.
    const H fromMidpoint = (reinterpret_cast<H>(g.fast) & 0x1fffffff) - 0x10000000;
    const H apart = (fromMidpoint > 1024) | (fromMidpoint < -1024);
    H lowHalves;
    if constexpr (W == 4) lowHalves = __builtin_shufflevector(apart, apart, 0, 0, 2, 2, 4, 4, 6, 6);
    else lowHalves = __builtin_shufflevector(apart, apart, 0, 0, 2, 2);
    g.exact = inRange & reinterpret_cast<L>(lowHalves);
}

// The group's angles into out[0..W-1] (out may be the sines' own place), `single` holding the
// singles of the fast doubles and bit k of `exact` whether lane k's is exact, all W set being
// the usual case.
template <int W, class Singles>
__attribute__((always_inline)) inline void StoreGroup(const Group<W>& g, Singles single, int exact,
                                                      float* out)
{
    if (exact == (1 << W) - 1) {
        std::memcpy(out, &single, W * sizeof(float));
        return;
    }
    for (int k = 0; k < W; ++k) out[k] = (exact >> k) & 1 ? single[k] : OneArcSin(g.x[k]);
}

// The sines left over after the last whole group.
void ArcSinTail(const float* x, float* out, int from, int n)
{
    for (int k = from; k < n; ++k) out[k] = OneArcSin(x[k]);
}

void PlainArcSinLanes(const float* x, float* out, int n)
{
    int k = 0;
    for (Group<2> g; k + 2 <= n; k += 2) {
        const __m128 x2 = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(x + k)));
        std::memcpy(&g.x, &x2, sizeof g.x);
        g.xd = _mm_cvtps_pd(x2);
        g.sq = _mm_sqrt_pd((1.0 + g.xd) * (1.0 - g.xd));
        g.s = _mm_cvtps_pd(_mm_cvtpd_ps(g.sq));
        FinishGroup(g);
        StoreGroup(g, _mm_cvtpd_ps(g.fast), _mm_movemask_pd(reinterpret_cast<__m128d>(g.exact)), out + k);
    }
    ArcSinTail(x, out, k, n);
}

__attribute__((target("avx2"))) void WideArcSinLanes(const float* x, float* out, int n)
{
    int k = 0;
    for (Group<4> g; k + 4 <= n; k += 4) {
        const __m128 x4 = _mm_loadu_ps(x + k);
        g.x = x4;
        g.xd = _mm256_cvtps_pd(x4);
        g.sq = _mm256_sqrt_pd((1.0 + g.xd) * (1.0 - g.xd));
        g.s = _mm256_cvtps_pd(_mm256_cvtpd_ps(g.sq));
        FinishGroup(g);
        StoreGroup(g, _mm256_cvtpd_ps(g.fast), _mm256_movemask_pd(reinterpret_cast<__m256d>(g.exact)),
                   out + k);
    }
    ArcSinTail(x, out, k, n);
}

using LanesLoop = void (*)(const float*, float*, int);

LanesLoop ChosenLanesLoop()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? WideArcSinLanes : PlainArcSinLanes;
}

#else

void PlainArcSinLanes(const float* x, float* out, int n)
{
    for (int k = 0; k < n; ++k) out[k] = OneArcSin(x[k]);
}

using LanesLoop = void (*)(const float*, float*, int);
LanesLoop ChosenLanesLoop() { return PlainArcSinLanes; }

#endif

// The loop built for this processor, chosen once when the program starts.
std::atomic<LanesLoop> gLanesLoop{ChosenLanesLoop()};

}  // namespace

void SinglesArcSinDegrees(const float* x, float* out, int n)
{
    gLanesLoop.load(std::memory_order_relaxed)(x, out, n);
}

void SingleMathDetail::UseBaselineArcSine(bool baseline)
{
    gLanesLoop.store(baseline ? PlainArcSinLanes : ChosenLanesLoop(), std::memory_order_relaxed);
}
