#include "base/SingleMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// Why a fast value gives the library's single.
// Let d be the library's double (glibc's sin, atan and log are within 1 unit in the last place, a
// relative 2^-52) and f the double computed here, each then going through the same last steps
// (a quotient, a product). Below, each fast function is argued to lie within a relative 2^-48 of
// the true value; with the library's own error and the last steps' roundings, f and d differ by
// less than a relative 2^-46. A double rounds to the nearer of two neighbouring singles; when f is
// more than 1024 of its units in the last place (at least a relative 2^-43) away from the midpoint
// between them, d lies on the same side of that midpoint and rounds to the same single. Otherwise
// (about one value in 2^18) the library computes it. The bounds were checked against the library
// over every single that is an argument here: the sweep tests in SingleMath_test.cpp.

namespace {

// Whether every double within a relative 2^-43 of v rounds to the single v rounds to: v is more than
// 1024 units from the midpoint between two singles (the 29 bits a single drops against half their
// range), and lies where singles are normal, so that neither side is subnormal nor infinite.
bool RoundsToOneSingle(double v)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    const int exponent = int((bits >> 52) & 0x7ff) - 1023;
    const std::int64_t fromMidpoint = std::int64_t(bits & 0x1fffffff) - 0x10000000;
    return exponent >= -125 && exponent <= 126 && (fromMidpoint > 1024 || fromMidpoint < -1024);
}

// ---- sine -------------------------------------------------------------------------------------
// sin and cos of i / 32, rounded from 200-bit values.
struct SinCos {
    double sin, cos;
};
constexpr SinCos kSinCos[] = {
    {0x0.0p+0, 0x1.0000000000000p+0}, {0x1.ffeaaaeeee86fp-6, 0x1.ffc00155527d3p-1},
    {0x1.ffaaaeeed4edbp-5, 0x1.ff0015549f4d3p-1}, {0x1.7f701032550e4p-4, 0x1.fdc06bf7e6b9bp-1},
    {0x1.feaaeee86ee36p-4, 0x1.fc015527d5bd3p-1}, {0x1.3eb312c5d66cbp-3, 0x1.f9c340a7cc428p-1},
    {0x1.7dc102fbaf2b5p-3, 0x1.f706bdf9ece1cp-1}, {0x1.bc6f84edc6199p-3, 0x1.f3cc7c3b3d16ep-1},
    {0x1.faaeed4f31577p-3, 0x1.f01549f7deea1p-1}, {0x1.1c37d64c6b876p-2, 0x1.ebe214f76efa8p-1},
    {0x1.3ad129769d3d8p-2, 0x1.e733ea0193d40p-1}, {0x1.591bc9fa2f597p-2, 0x1.e20bf49acd6c1p-1},
    {0x1.7710255764214p-2, 0x1.dc6b7eb995912p-1}, {0x1.94a6be9f546c5p-2, 0x1.d653f073e4040p-1},
    {0x1.b1d8305321617p-2, 0x1.cfc6cfa52ad9fp-1}, {0x1.ce9d2e3d4a51fp-2, 0x1.c8c5bf8ce1a84p-1},
    {0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1}, {0x1.0362939c69955p-1, 0x1.b96eeef58840ep-1},
    {0x1.110d0c4b69c3bp-1, 0x1.b11d04162a4c6p-1}, {0x1.1e7343236574cp-1, 0x1.a85ed4373e02dp-1},
    {0x1.2b91dea88421ep-1, 0x1.9f368ed912f85p-1}, {0x1.386597456282bp-1, 0x1.95a67e00cb1fdp-1},
    {0x1.44eb381cf386bp-1, 0x1.8bb105a5dc900p-1}, {0x1.511f9fd7b351cp-1, 0x1.8158a31916d5dp-1},
    {0x1.5cffc16bf8f0dp-1, 0x1.769fec655211fp-1}, {0x1.6888a4e134b2fp-1, 0x1.6b898fa9efb5dp-1},
    {0x1.73b7680dea578p-1, 0x1.6018526f563dfp-1}, {0x1.7e893f5037959p-1, 0x1.544f10f592ca5p-1},
    {0x1.88fb7640b8da2p-1, 0x1.4830bd7d4ceb3p-1}, {0x1.930b705f9f85ap-1, 0x1.3bc05f8b3a656p-1},
    {0x1.9cb6a9bbce64bp-1, 0x1.2f011326420e4p-1}, {0x1.a5fab793d29c8p-1, 0x1.21f608107e37ap-1},
    {0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1}, {0x1.b74427397fca2p-1, 0x1.0709d2b6b95eep-1},
    {0x1.bf4536c24bb85p-1, 0x1.f25ec6b852fc2p-2}, {0x1.c6d67751be646p-1, 0x1.d62d52e9fdfa9p-2},
    {0x1.cdf604a1cadcep-1, 0x1.b9865639d0596p-2}, {0x1.d4a216d89c717p-1, 0x1.9c70fa40c279dp-2},
    {0x1.dad902fa8ac87p-1, 0x1.7ef4842f0bccdp-2}, {0x1.e0993b54d68f6p-1, 0x1.611852fae0769p-2},
    {0x1.e5e14fe11418cp-1, 0x1.42e3dd88bd952p-2}, {0x1.eaafeea12b0c4p-1, 0x1.245eb0cdba154p-2},
    {0x1.ef03e3f3d42a2p-1, 0x1.05906dec537dap-2}, {0x1.f2dc1ae18002ep-1, 0x1.cd0190985ef77p-3},
    {0x1.f6379d619369dp-1, 0x1.8e6f075a987d6p-3}, {0x1.f9159497e853fp-1, 0x1.4f78e46e35a46p-3},
    {0x1.fb75490a83c2cp-1, 0x1.102ee507ff5f0p-3}, {0x1.fd5622cf734eap-1, 0x1.a141b6a6da89dp-4},
    {0x1.feb7a9b2c6d8bp-1, 0x1.21bd54fc5f9a7p-4}, {0x1.ff9985549ce69p-1, 0x1.43e10afde8436p-5},
    {0x1.fffb7d3f3a253p-1, 0x1.0fd9d5c093df5p-7}, {0x1.ffdd78f5268bfp-1, -0x1.780a3ac0ba58bp-6},
};

// sin x for 0 <= x <= kLastSineArgument, x a single: sin(x_i + r) with x_i = i / 32 the nearest
// grid point. r = x - x_i is exact, as x, a single of at least 1/64 when i > 0, is a multiple of 2^-29
// below 2. |r| <= 1/64, so the series of sin r to r^7 and of cos r - 1 to r^6 leave out less
// than 2^-60 of sin x (at least 0.0156 when i > 0; when i = 0 the sum is the series of x alone,
// short by a relative 2^-60). The large term sin x_i comes last, so the sum's roundings and the
// table's are each about 2^-53 of the result.
double FastSine(double x)
{
    const int i = int(x * 32.0 + 0.5);
    const double r = x - i * (1.0 / 32);
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double sinR = r + r * r2 * ((-1.0 / 6 + r2 * (1.0 / 120)) + r4 * (-1.0 / 5040));
    const double cosRMinus1 = r2 * ((-0.5 + r2 * (1.0 / 24)) + r4 * (-1.0 / 720));
    const SinCos& g = kSinCos[i];
    return g.sin + (g.sin * cosRMinus1 + g.cos * sinR);
}

// ---- arctangent -------------------------------------------------------------------------------
// Grid points on the unit circle by their sine i / 64, i = 0..45 (0 to 45 degrees): the cosine held
// to 29 bits, so that a single times it is exact in a double, the angle of that point (which the
// shortened cosine moves a little off the circle: the angle is of the point as held) and its
// complement, rounded from 200-bit values.
struct CirclePoint {
    double cos, angle, complement;
};
constexpr CirclePoint kCircle[] = {
    {0x1.0000000000000p+0, 0x0.0p+0, 0x1.921fb54442d18p+0},
    {0x1.ffefffc000000p-1, 0x1.0002aabddd94bp-6, 0x1.8e1faa994b5b3p+0},
    {0x1.ffbffc0000000p-1, 0x1.000aabddcb928p-5, 0x1.8a1f5fe55474fp+0},
    {0x1.ff6febc000000p-1, 0x1.8024091b94099p-5, 0x1.861e94fb66314p+0},
    {0x1.feffbfe000000p-1, 0x1.002abde9495a9p-4, 0x1.821d0965ae3bep+0},
    {0x1.fe6f634000000p-1, 0x1.40539027785c8p-4, 0x1.7e1a7c41cb4bcp+0},
    {0x1.fdbeba9000000p-1, 0x1.809092925b826p-4, 0x1.7a16ac1b1d196p+0},
    {0x1.fceda42000000p-1, 0x1.c0e5e8112352cp-4, 0x1.761156c3309c6p+0},
    {0x1.fbfbf7f000000p-1, 0x1.00abe0bf0d8cdp-3, 0x1.720a392c611ffp+0},
    {0x1.fae9875000000p-1, 0x1.20f53032d8577p-3, 0x1.6e010f3de7c69p+0},
    {0x1.f9b61d0000000p-1, 0x1.41510cb173b95p-3, 0x1.69f593ae145a6p+0},
    {0x1.f8617cb000000p-1, 0x1.61c1ab99b80f9p-3, 0x1.65e77fd10bcf9p+0},
    {0x1.f6eb62d000000p-1, 0x1.82494ed2c0f45p-3, 0x1.61d68b69eab30p+0},
    {0x1.f553849000000p-1, 0x1.a2ea4625b7957p-3, 0x1.5dc26c7f8bdedp+0},
    {0x1.f3998f2000000p-1, 0x1.c3a6f13663fa9p-3, 0x1.59aad71d76523p+0},
    {0x1.f1bd27c000000p-1, 0x1.e481c0f6573ccp-3, 0x1.558f7d2577e9fp+0},
    {0x1.efbdeb1000000p-1, 0x1.02be9ce332f3ap-2, 0x1.51700e0b7614ap+0},
    {0x1.ed9b6cf000000p-1, 0x1.134dfa9a056abp-2, 0x1.4d4c369dc176dp+0},
    {0x1.eb5537b000000p-1, 0x1.23f0523d139e5p-2, 0x1.4923a0b4fde9fp+0},
    {0x1.e8eacbb000000p-1, 0x1.34a7095d35c12p-2, 0x1.44f5f2ecf5614p+0},
    {0x1.e65b9ee000000p-1, 0x1.457393b8428e3p-2, 0x1.40c2d056322dfp+0},
    {0x1.e3a71bd000000p-1, 0x1.565774c9fb88bp-2, 0x1.3c89d811c3ef6p+0},
    {0x1.e0cca13000000p-1, 0x1.67544131a1b55p-2, 0x1.384aa4f7da643p+0},
    {0x1.ddcb80e000000p-1, 0x1.786ba07361594p-2, 0x1.3404cd276a7b3p+0},
    {0x1.daa2ff0000000p-1, 0x1.899f4ed898c35p-2, 0x1.2fb7e18e1ca0bp+0},
    {0x1.d75250e000000p-1, 0x1.9af11f864ca07p-2, 0x1.2b636d62afa97p+0},
    {0x1.d3d89be000000p-1, 0x1.ac62fec1e28efp-2, 0x1.2706f593ca2dcp+0},
    {0x1.d034f42000000p-1, 0x1.bdf6f48076ec6p-2, 0x1.22a1f82425167p+0},
    {0x1.cc665b0000000p-1, 0x1.cfaf2748d33fcp-2, 0x1.1e33eb720e019p+0},
    {0x1.c86bbd6000000p-1, 0x1.e18ddf7e2cb92p-2, 0x1.19bc3d64b7a34p+0},
    {0x1.c443f1d000000p-1, 0x1.f3958af162f78p-2, 0x1.153a5287ea13ap+0},
    {0x1.bfedb68000000p-1, 0x1.02e460737972cp-1, 0x1.10ad850a86182p+0},
    {0x1.bb67ae8000000p-1, 0x1.0c152385999bbp-1, 0x1.0c1523817603bp+0},
    {0x1.b6b05f7000000p-1, 0x1.155e8b2698fcep-1, 0x1.07706fb0f6531p+0},
    {0x1.b1c62db000000p-1, 0x1.1ec230c85283ep-1, 0x1.02be9ce0198fap+0},
    {0x1.aca7595000000p-1, 0x1.2841ce06e436cp-1, 0x1.fbfd9c81a16c5p-1},
    {0x1.a751f94000000p-1, 0x1.31df40fe588d1p-1, 0x1.f260298a2d15fp-1},
    {0x1.a1c3f6d000000p-1, 0x1.3b9c90c0bbb70p-1, 0x1.e8a2d9c7c9ec0p-1},
    {0x1.9bfb077000000p-1, 0x1.457bf3174b5b2p-1, 0x1.dec377713a47ep-1},
    {0x1.95f4a65000000p-1, 0x1.4f7fd2baec086p-1, 0x1.d4bf97cd999abp-1},
    {0x1.8fae0c1000000p-1, 0x1.59aad72079445p-1, 0x1.ca9493680c5ebp-1},
    {0x1.8924257000000p-1, 0x1.63ffed6a82157p-1, 0x1.c03f7d1e038dap-1},
    {0x1.8253879000000p-1, 0x1.6e82538071241p-1, 0x1.b5bd1708147f0p-1},
    {0x1.7b38628000000p-1, 0x1.7935a4fd8c9bfp-1, 0x1.ab09c58af9072p-1},
    {0x1.73ce705000000p-1, 0x1.841deb50e305cp-1, 0x1.a0217f37a29d5p-1},
    {0x1.6c10e0b000000p-1, 0x1.8f3fb149ff060p-1, 0x1.94ffb93e869d1p-1},
};
// Beyond this the residual angle's series would not be short enough; only a pair far from
// sine and cosine of one angle goes that far.
constexpr double kLargestResidual = 1.0 / 80;

// atan(y / x) for y >= 0 and x > 0 a sine and a cosine to within a little. Above 45 degrees it
// is pi / 2 - atan(x / y), so that the smaller a of the two is nearly the sine of an angle of at most
// 45 degrees, b its cosine. With S = i / 64 the grid sine nearest a and C its cosine,
// atan(a / b) = phi + atan(r), r = (a C - b S) / (b C + a S), phi the angle of (C, S). The
// four products are exact (24 bits times 29, or times 7), so r is within 3 roundings (a relative
// 3 * 2^-53) of its value. |r| <= 0.0111 for a true sine and cosine (half a grid step over
// cos 45 degrees) and is checked against kLargestResidual; the series of atan r to r^9 then leaves
// out less than r^11 / 11 < 2^-70. The result is at least |r| when i = 0 and at least 0.0031
// otherwise, no more than 9 times smaller than the terms summed, so the roundings of phi, of the
// series and of the sum stay within a relative 2^-49. A result of NaN asks for the library.
double FastAtan(float y, float x)
{
    const bool steep = y > x;
    const float a = steep ? x : y;
    const float b = steep ? y : x;
    const int i = int(a * 64.0f + 0.5f);
    if (i > 45) return std::numeric_limits<double>::quiet_NaN();
    const CirclePoint& g = kCircle[i];
    const double sine = i * (1.0 / 64);
    const double r = (double(a) * g.cos - double(b) * sine) / (double(b) * g.cos + double(a) * sine);
    if (!(std::abs(r) <= kLargestResidual)) return std::numeric_limits<double>::quiet_NaN();
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double odd = (-1.0 / 3 + r2 * (1.0 / 5)) + r4 * (-1.0 / 7 + r2 * (1.0 / 9));
    const double atanR = r + r * r2 * odd;
    return steep ? g.complement - atanR : g.angle + atanR;
}

// ---- logarithm --------------------------------------------------------------------------------
// 1 / m_j and log m_j for m_j = 1 + j / 128, rounded from 200-bit values; from j = 64 on the
// logarithm is of m_j / 2 (the exponent counts one more), so that a value just below 1 is not
// written as -log 2 plus nearly log 2, a difference that would lose its digits.
struct LogEntry {
    double inverse, log;
};
constexpr LogEntry kLog[] = {
    {0x1.0000000000000p+0, 0x0.0p+0}, {0x1.fc07f01fc07f0p-1, 0x1.fe02a6b106789p-8},
    {0x1.f81f81f81f820p-1, 0x1.fc0a8b0fc03e4p-7}, {0x1.f44659e4a4271p-1, 0x1.7b91b07d5b11bp-6},
    {0x1.f07c1f07c1f08p-1, 0x1.f829b0e783300p-6}, {0x1.ecc07b301ecc0p-1, 0x1.39e87b9febd60p-5},
    {0x1.e9131abf0b767p-1, 0x1.77458f632dcfcp-5}, {0x1.e573ac901e574p-1, 0x1.b42dd711971bfp-5},
    {0x1.e1e1e1e1e1e1ep-1, 0x1.f0a30c01162a6p-5}, {0x1.de5d6e3f8868ap-1, 0x1.16536eea37ae1p-4},
    {0x1.dae6076b981dbp-1, 0x1.341d7961bd1d1p-4}, {0x1.d77b654b82c34p-1, 0x1.51b073f06183fp-4},
    {0x1.d41d41d41d41dp-1, 0x1.6f0d28ae56b4cp-4}, {0x1.d0cb58f6ec074p-1, 0x1.8c345d6319b21p-4},
    {0x1.cd85689039b0bp-1, 0x1.a926d3a4ad563p-4}, {0x1.ca4b3055ee191p-1, 0x1.c5e548f5bc743p-4},
    {0x1.c71c71c71c71cp-1, 0x1.e27076e2af2e6p-4}, {0x1.c3f8f01c3f8f0p-1, 0x1.fec9131dbeabbp-4},
    {0x1.c0e070381c0e0p-1, 0x1.0d77e7cd08e59p-3}, {0x1.bdd2b899406f7p-1, 0x1.1b72ad52f67a0p-3},
    {0x1.bacf914c1bad0p-1, 0x1.29552f81ff523p-3}, {0x1.b7d6c3dda338bp-1, 0x1.371fc201e8f74p-3},
    {0x1.b4e81b4e81b4fp-1, 0x1.44d2b6ccb7d1ep-3}, {0x1.b2036406c80d9p-1, 0x1.526e5e3a1b438p-3},
    {0x1.af286bca1af28p-1, 0x1.5ff3070a793d4p-3}, {0x1.ac5701ac5701bp-1, 0x1.6d60fe719d21dp-3},
    {0x1.a98ef606a63bep-1, 0x1.7ab890210d909p-3}, {0x1.a6d01a6d01a6dp-1, 0x1.87fa06520c911p-3},
    {0x1.a41a41a41a41ap-1, 0x1.9525a9cf456b4p-3}, {0x1.a16d3f97a4b02p-1, 0x1.a23bc1fe2b563p-3},
    {0x1.9ec8e951033d9p-1, 0x1.af3c94e80bff3p-3}, {0x1.9c2d14ee4a102p-1, 0x1.bc286742d8cd6p-3},
    {0x1.999999999999ap-1, 0x1.c8ff7c79a9a22p-3}, {0x1.970e4f80cb872p-1, 0x1.d5c216b4fbb91p-3},
    {0x1.948b0fcd6e9e0p-1, 0x1.e27076e2af2e6p-3}, {0x1.920fb49d0e229p-1, 0x1.ef0adcbdc5936p-3},
    {0x1.8f9c18f9c18fap-1, 0x1.fb9186d5e3e2bp-3}, {0x1.8d3018d3018d3p-1, 0x1.0402594b4d041p-2},
    {0x1.8acb90f6bf3aap-1, 0x1.0a324e27390e3p-2}, {0x1.886e5f0abb04ap-1, 0x1.1058bf9ae4ad5p-2},
    {0x1.8618618618618p-1, 0x1.1675cababa60ep-2}, {0x1.83c977ab2beddp-1, 0x1.1c898c16999fbp-2},
    {0x1.8181818181818p-1, 0x1.22941fbcf7966p-2}, {0x1.7f405fd017f40p-1, 0x1.2895a13de86a3p-2},
    {0x1.7d05f417d05f4p-1, 0x1.2e8e2bae11d31p-2}, {0x1.7ad2208e0ecc3p-1, 0x1.347dd9a987d55p-2},
    {0x1.78a4c8178a4c8p-1, 0x1.3a64c556945eap-2}, {0x1.767dce434a9b1p-1, 0x1.404308686a7e4p-2},
    {0x1.745d1745d1746p-1, 0x1.4618bc21c5ec2p-2}, {0x1.724287f46debcp-1, 0x1.4be5f957778a1p-2},
    {0x1.702e05c0b8170p-1, 0x1.51aad872df82dp-2}, {0x1.6e1f76b4337c7p-1, 0x1.5767717455a6cp-2},
    {0x1.6c16c16c16c17p-1, 0x1.5d1bdbf5809cap-2}, {0x1.6a13cd1537290p-1, 0x1.62c82f2b9c795p-2},
    {0x1.6816816816817p-1, 0x1.686c81e9b14afp-2}, {0x1.661ec6a5122f9p-1, 0x1.6e08eaa2ba1e4p-2},
    {0x1.642c8590b2164p-1, 0x1.739d7f6bbd007p-2}, {0x1.623fa77016240p-1, 0x1.792a55fdd47a2p-2},
    {0x1.6058160581606p-1, 0x1.7eaf83b82afc3p-2}, {0x1.5e75bb8d015e7p-1, 0x1.842d1da1e8b17p-2},
    {0x1.5c9882b931057p-1, 0x1.89a3386c1425bp-2}, {0x1.5ac056b015ac0p-1, 0x1.8f11e873662c7p-2},
    {0x1.58ed2308158edp-1, 0x1.947941c2116fbp-2}, {0x1.571ed3c506b3ap-1, 0x1.99d958117e08bp-2},
    {0x1.5555555555555p-1, -0x1.269621134db92p-2}, {0x1.5390948f40febp-1, -0x1.214456d0eb8d4p-2},
    {0x1.51d07eae2f815p-1, -0x1.1bf99635a6b95p-2}, {0x1.5015015015015p-1, -0x1.16b5ccbacfb73p-2},
    {0x1.4e5e0a72f0539p-1, -0x1.1178e8227e47cp-2}, {0x1.4cab88725af6ep-1, -0x1.0c42d676162e3p-2},
    {0x1.4afd6a052bf5bp-1, -0x1.07138604d5862p-2}, {0x1.49539e3b2d067p-1, -0x1.01eae5626c691p-2},
    {0x1.47ae147ae147bp-1, -0x1.f991c6cb3b379p-3}, {0x1.460cbc7f5cf9ap-1, -0x1.ef5ade4dcffe6p-3},
    {0x1.446f86562d9fbp-1, -0x1.e530effe71012p-3}, {0x1.42d6625d51f87p-1, -0x1.db13db0d48940p-3},
    {0x1.4141414141414p-1, -0x1.d1037f2655e7bp-3}, {0x1.3fb013fb013fbp-1, -0x1.c6ffbc6f00f71p-3},
    {0x1.3e22cbce4a902p-1, -0x1.bd087383bd8adp-3}, {0x1.3c995a47babe7p-1, -0x1.b31d8575bce3dp-3},
    {0x1.3b13b13b13b14p-1, -0x1.a93ed3c8ad9e3p-3}, {0x1.3991c2c187f63p-1, -0x1.9f6c407089664p-3},
    {0x1.3813813813814p-1, -0x1.95a5adcf7017fp-3}, {0x1.3698df3de0748p-1, -0x1.8beafeb38fe8cp-3},
    {0x1.3521cfb2b78c1p-1, -0x1.823c16551a3c2p-3}, {0x1.33ae45b57bcb2p-1, -0x1.7898d85444c73p-3},
    {0x1.323e34a2b10bfp-1, -0x1.6f0128b756abcp-3}, {0x1.30d190130d190p-1, -0x1.6574ebe8c133ap-3},
    {0x1.2f684bda12f68p-1, -0x1.5bf406b543db2p-3}, {0x1.2e025c04b8097p-1, -0x1.527e5e4a1b58dp-3},
    {0x1.2c9fb4d812ca0p-1, -0x1.4913d8333b561p-3}, {0x1.2b404ad012b40p-1, -0x1.3fb45a59928ccp-3},
    {0x1.29e4129e4129ep-1, -0x1.365fcb0159016p-3}, {0x1.288b01288b013p-1, -0x1.2d1610c86813ap-3},
    {0x1.27350b8812735p-1, -0x1.23d712a49c202p-3}, {0x1.25e22708092f1p-1, -0x1.1aa2b7e23f72ap-3},
    {0x1.2492492492492p-1, -0x1.1178e8227e47cp-3}, {0x1.23456789abcdfp-1, -0x1.08598b59e3a07p-3},
    {0x1.21fb78121fb78p-1, -0x1.fe89139dbd566p-4}, {0x1.20b470c67c0d9p-1, -0x1.ec739830a1120p-4},
    {0x1.1f7047dc11f70p-1, -0x1.da727638446a2p-4}, {0x1.1e2ef3b3fb874p-1, -0x1.c885801bc4b23p-4},
    {0x1.1cf06ada2811dp-1, -0x1.b6ac88dad5b1cp-4}, {0x1.1bb4a4046ed29p-1, -0x1.a4e7640b1bc38p-4},
    {0x1.1a7b9611a7b96p-1, -0x1.9335e5d594989p-4}, {0x1.19453808ca29cp-1, -0x1.8197e2f40e3f0p-4},
    {0x1.1811811811812p-1, -0x1.700d30aeac0e1p-4}, {0x1.16e0689427379p-1, -0x1.5e95a4d9791cbp-4},
    {0x1.15b1e5f75270dp-1, -0x1.4d3115d207eacp-4}, {0x1.1485f0e0acd3bp-1, -0x1.3bdf5a7d1ee64p-4},
    {0x1.135c81135c811p-1, -0x1.2aa04a44717a5p-4}, {0x1.12358e75d3033p-1, -0x1.1973bd1465567p-4},
    {0x1.1111111111111p-1, -0x1.08598b59e3a07p-4}, {0x1.0fef010fef011p-1, -0x1.eea31c006b87cp-5},
    {0x1.0ecf56be69c90p-1, -0x1.ccb73cdddb2ccp-5}, {0x1.0db20a88f4696p-1, -0x1.aaef2d0fb10fcp-5},
    {0x1.0c9714fbcda3bp-1, -0x1.894aa149fb343p-5}, {0x1.0b7e6ec259dc8p-1, -0x1.67c94f2d4bb58p-5},
    {0x1.0a6810a6810a7p-1, -0x1.466aed42de3eap-5}, {0x1.0953f39010954p-1, -0x1.252f32f8d183fp-5},
    {0x1.0842108421084p-1, -0x1.0415d89e74444p-5}, {0x1.073260a47f7c6p-1, -0x1.c63d2ec14aaf2p-6},
    {0x1.0624dd2f1a9fcp-1, -0x1.8492528c8cabfp-6}, {0x1.05197f7d73404p-1, -0x1.432a925980cc1p-6},
    {0x1.0410410410410p-1, -0x1.0205658935847p-6}, {0x1.03091b51f5e1ap-1, -0x1.82448a388a2aap-7},
    {0x1.0204081020408p-1, -0x1.010157588de71p-7}, {0x1.0101010101010p-1, -0x1.0080559588b35p-8},
    {0x1.0000000000000p-1, 0x0.0p+0},
};
constexpr double kLn2 = 0x1.62e42fefa39efp-1;

// log v for a positive normal v = 2^e m, 1 <= m < 2: e log 2 + log m_j + log(1 + r) with m_j the
// grid point nearest m and r = (m - m_j) / m_j. m - m_j is exact (both in 1..2, within 2^-8), so r
// is within 2 roundings of its value and |r| <= 2^-8. The series of log(1 + r) to r^7 leaves out
// less than r^8 / 8 = 2^-67. When e and j are both 0 (v within 2^-8 of 1, either side) the result is
// that series alone; otherwise |log v| >= 2^-8 and the table's and the sums' roundings, each at most
// 2^-53 of a term, with the terms never more than 3 times the result, stay below a relative 2^-50.
double FastLog(double v)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    int exponent = int(bits >> 52) - 1023;
    const double m = std::bit_cast<double>((bits & 0x000fffffffffffff) | 0x3ff0000000000000);
    const int j = int(((bits >> 44) & 0xff) + 1) >> 1;
    if (j >= 64) ++exponent;
    const double r = (m - (1.0 + j * (1.0 / 128))) * kLog[j].inverse;
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double series =
        r + r2 * ((-0.5 + r * (1.0 / 3)) + r2 * (-0.25 + r * (1.0 / 5)) + r4 * (-1.0 / 6 + r * (1.0 / 7)));
    return (exponent * kLn2 + kLog[j].log) + series;
}

} // namespace

// The tests' way in.
namespace SingleMathDetail {
double SineNearGrid(double x) { return FastSine(x); }
double AtanOfQuotient(float y, float x) { return FastAtan(y, x); }
double LogNearGrid(double v) { return FastLog(v); }
} // namespace SingleMathDetail

float SingleQuotientBySine(double numerator, float radians)
{
    const double x = radians;
    if (x >= 0 && x <= SingleMathDetail::kLastSineArgument) {
        const double fast = numerator / FastSine(x);
        if (RoundsToOneSingle(fast)) return float(fast);
    }
    return float(numerator / std::sin(x));
}

float SingleAtanDegrees(float y, float x)
{
    const float largest = 3.4028235e38f;
    if (y >= 0 && y <= largest && x > 0 && x <= largest) {
        const double fast = FastAtan(y, x) * double(57.2957763671875);
        if (RoundsToOneSingle(fast)) return float(fast);
    }
    return float(std::atan(double(y) / double(x)) * double(57.2957763671875));
}

float SingleLog(double v)
{
    // Positive, normal and finite, with room to spare.
    if (v >= 0x1p-1000 && v <= 0x1p1000) {
        const double fast = FastLog(v);
        if (RoundsToOneSingle(fast)) return float(fast);
    }
    return float(std::log(v));
}
