#include "base/SingleMath.h"

#include "base/ScanLog.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// Why the fast value gives the library's single.
// The library's single is float(d), d = fl(atan(t)) * 57.2957763671875 rounded, t = fl(x / s);
// glibc's atan is within 1 unit in the last place (a relative 2^-52), and t's rounding moves it by
// at most 2^-53 of it (atan's derivative times t is at most atan t). The fast angle is argued
// below to lie within a relative 2^-49 of atan(x / s) (the sweep over every single x in 0..1 finds
// at most 2^-50.4), so the fast double f and d differ by less than a relative 2^-46. A double
// rounds to the nearer of two neighbouring singles; when f is more than 1024 of its units in the
// last place (at least a relative 2^-43) from the midpoint between them, d lies on the same side
// and rounds to the same single. Otherwise (about one value in 2^18) the library computes it.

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

// The Taylor coefficients of asin at i / 64, i = 0..46 (to a little past 45 degrees), of h^0 to
// h^8, rounded from 200-bit values.
constexpr double kArcSine[][9] = {
    {0x0.0p+0, 0x1.0000000000000p+0, 0x0.0p+0, 0x1.5555555555555p-3, 0x0.0p+0, 0x1.3333333333333p-4, 0x0.0p+0,
     0x1.6db6db6db6db7p-5, 0x0.0p+0},
    {0x1.0002aabdde94cp-6, 0x1.0008006005004p+0, 0x1.001801e023027p-7, 0x1.55b561d69c1d9p-3,
     0x1.80640f51d8b1ap-8, 0x1.3423707d8a98bp-4, 0x1.40a37eb4c82d1p-8, 0x1.6fe7c7e95018dp-5,
     0x1.18ec996b7bac0p-8},
    {0x1.000aabde0b9c8p-5, 0x1.0020060140461p+0, 0x1.00601e08c276bp-6, 0x1.56d61da71d91fp-3,
     0x1.8190f57651b41p-7, 0x1.36f709ca192f4p-4, 0x1.428fecb2dd781p-7, 0x1.7685ae5c79889p-5,
     0x1.1bb69af2382f9p-7},
    {0x1.8024091fdb0a9p-5, 0x1.00481e6e44059p+0, 0x1.8144e465df560p-6, 0x1.58b94d7a886dep-3,
     0x1.22a6a630e08e8p-6, 0x1.3bb6b206050e7p-4, 0x1.e8b0bf3a8df99p-7, 0x1.81b246668f2e5p-5,
     0x1.b0a02677abecbp-7},
    {0x1.002abde953619p-4, 0x1.00806050463f4p+0, 0x1.0181e23278b7fp-5, 0x1.5b61e9ddafe71p-3,
     0x1.864f6db9edae1p-6, 0x1.427119fb2aadbp-4, 0x1.4a5f258b28dc2p-6, 0x1.91a6dfa5adec1p-5,
     0x1.271ec0e36e2b1p-6},
    {0x1.405390240e6fdp-4, 0x1.00c8eb92d0899p+0, 0x1.42f3c358bf56fp-5, 0x1.5ed42868f5c98p-3,
     0x1.ec64492a26c6ap-6, 0x1.4b3b3bb8bb4fdp-4, 0x1.a47096ab28fccp-6, 0x1.a6b61a98ef9c9p-5,
     0x1.7bee41e38745cp-6},
    {0x1.809092913e52ep-4, 0x1.0121e99650547p+0, 0x1.851e62bfa7b80p-5, 0x1.631588e23b648p-3,
     0x1.2ac723cfd763cp-5, 0x1.5630c74c11239p-4, 0x1.01db090c55949p-5, 0x1.c14e6b9bd36ddp-5,
     0x1.d89487c1a54c1p-6},
    {0x1.c0e5e80f7172dp-4, 0x1.018b8d7225808p+0, 0x1.c82935bc525d2p-5, 0x1.682ce69278d34p-3,
     0x1.61401f0b4814ap-5, 0x1.6374b418a219cp-4, 0x1.34ba3c6600d13p-5, 0x1.e1fd8373b6ebfp-5,
     0x1.1f92fa17fafa0p-5},
    {0x1.00abe0c129e1ep-3, 0x1.02061446ffa9ap+0, 0x1.061e8e8103b88p-4, 0x1.6e228e2a0d52fp-3,
     0x1.99fc94d904350p-5, 0x1.7331fb4c6e147p-4, 0x1.6b89bd1c4ff93p-5, 0x1.04ba61ae9f4bbp-4,
     0x1.5903c0422cd36p-5},
    {0x1.20f530308cc20p-3, 0x1.0291c5a2914b9p+0, 0x1.28c2562b1dbb8p-4, 0x1.750058a89f789p-3,
     0x1.d56369ba8f121p-5, 0x1.859c814ebea71p-4, 0x1.a712fe05a369dp-5, 0x1.1c477799bc02ap-4,
     0x1.9a02418651aecp-5},
    {0x1.41510cb011423p-3, 0x1.032ef3f5dc32cp+0, 0x1.4c163be9c863ep-4, 0x1.7cd1cbdad651ap-3,
     0x1.09f2314e3cd56p-4, 0x1.9af235aa4669dp-4, 0x1.e839f4c62cc13p-5, 0x1.382baffe36223p-4,
     0x1.e434955f7ffe2p-5},
    {0x1.61c1ab9d55d30p-3, 0x1.03ddfd1f9dd13p+0, 0x1.7031b3ec22c6ap-4, 0x1.85a441225beb2p-3,
     0x1.2afce8950b937p-4, 0x1.b37c72ee5a759p-4, 0x1.180171efa661ap-4, 0x1.59098674f52e2p-4,
     0x1.1cc8c531de934p-4},
    {0x1.82494ed0e78fcp-3, 0x1.049f4b0cadb3bp+0, 0x1.952d8a70fd76cp-4, 0x1.8f871364b45f7p-3,
     0x1.4e153e6ec33c2p-4, 0x1.cf91aa6f3828bp-4, 0x1.3fcca03287c26p-4, 0x1.7fa5ed07e4435p-4,
     0x1.4e3a70e328fa4p-4},
    {0x1.a2ea462b4998ep-3, 0x1.057354707655fp+0, 0x1.bb241663384e7p-4, 0x1.9a8bd52d07cd0p-3,
     0x1.7385eae2eda93p-4, 0x1.ef976acc50af3p-4, 0x1.6c2bfd3fd3a39p-4, 0x1.acef5e41c4bcap-4,
     0x1.87dc51150705ep-4},
    {0x1.c3a6f13aae84bp-3, 0x1.065a9d98132e6p+0, 0x1.e231717821274p-4, 0x1.a6c69045eb07ep-3,
     0x1.9ba2404c9cc04p-4, 0x1.0a0269f0229f8p-3, 0x1.9de9c0e525a3dp-4, 0x1.e206b6dd81823p-4,
     0x1.cb6a80d04ce9fp-4},
    {0x1.e481c0fce7134p-3, 0x1.0755b95b10b0ep+0, 0x1.0539db627862bp-3, 0x1.b44e1054d3541p-3,
     0x1.c6c7a77648ca0p-4, 0x1.1eb2c7b821295p-3, 0x1.d5f2faea626fbp-4, 0x1.102527c6624eep-3,
     0x1.0d82379f994c2p-3},
    {0x1.02be9ce0b87cdp-2, 0x1.08654a2d4f6dbp+0, 0x1.1a05a47498fd8p-3, 0x1.c33c3a5427fc0p-3,
     0x1.f55f5d410ffb9p-4, 0x1.362eb5f045f67p-3, 0x1.0aaf844bee781p-3, 0x1.34b1f9c970a7cp-3,
     0x1.3ca358067b593p-3},
    {0x1.134dfa9805147p-2, 0x1.098a035626467p+0, 0x1.2f8d908e98498p-3, 0x1.d3ae732e8c418p-3,
     0x1.13f03ff0ec572p-3, 0x1.50d65ee118d16p-3, 0x1.2ebc612dbc4d4p-3, 0x1.5fad407f66227p-3,
     0x1.74b60ccdf5a33p-3},
    {0x1.23f0523c5dc2bp-2, 0x1.0ac4aa5195bf3p+0, 0x1.45e49457b8d60p-3, 0x1.e5c6183ac4587p-3,
     0x1.2f693e7e09901p-3, 0x1.6f1adb5c8ae8ap-3, 0x1.57e4eb1106519p-3, 0x1.92541faf106e5p-3,
     0x1.b7bc3ff02093bp-3},
    {0x1.34a709597aab1p-2, 0x1.0c16186135911p+0, 0x1.5d1f4f628f5f2p-3, 0x1.f9a90cf194a64p-3,
     0x1.4d67fafd77761p-3, 0x1.9181765593578p-3, 0x1.8714726ce0ad8p-3, 0x1.ce2ba7d8c6267p-3,
     0x1.041c09b10f33bp-2},
    {0x1.457393b90e2aap-2, 0x1.0d7f3c53851c3p+0, 0x1.755446452737bp-3, 0x1.07c130faff1d6p-2,
     0x1.6e451a9f5f5c3p-3, 0x1.b8a7ae2299f55p-3, 0x1.bd659333127ffp-3, 0x1.0a89831af219ep-2,
     0x1.34a8081c9b80bp-2},
    {0x1.565774cb66f02p-2, 0x1.0f011c89781dap+0, 0x1.8e9c25360fb82p-3, 0x1.13c18d3b33bfap-2,
     0x1.9266aaacd0ef5p-3, 0x1.e548236d1a856p-3, 0x1.fc2d497cd6888p-3, 0x1.34ad7378fd33bp-2,
     0x1.6f7f54ac89338p-2},
    {0x1.675441329986ep-2, 0x1.109cd94386664p+0, 0x1.a9120cbe5685ep-3, 0x1.20f18b0be2ac0p-2,
     0x1.ba42a20e8ba32p-3, 0x1.0c2059c61b8f2p-2, 0x1.2284782be1355p-2, 0x1.66f1d7d122428p-2,
     0x1.b728803f36897p-2},
    {0x1.786ba074fef93p-2, 0x1.1253af413d3b5p+0, 0x1.c4d3ea6338818p-3, 0x1.2f711389ff8a4p-2,
     0x1.e661eb1c69d77p-3, 0x1.294d070ff18d9p-2, 0x1.4cf803fc0b3cfp-2, 0x1.a322664329898p-2,
     0x1.076e975910b62p-1},
    {0x1.899f4edc962d3p-2, 0x1.1426fac0654dbp+0, 0x1.e202df90fb4b1p-3, 0x1.3f64af08aaa6ap-2,
     0x1.0bb20b9b6a221p-2, 0x1.4ac896e03961dp-2, 0x1.7ea574d1b4122p-2, 0x1.eb800c9c5d2ecp-2,
     0x1.3d60fa4e04a35p-1},
    {0x1.9af11f89ba61cp-2, 0x1.16183aeb573c3p+0, 0x1.0061dcc826883p-2, 0x1.50f64bcbdfb22p-2,
     0x1.2701f37c70ae5p-2, 0x1.71519dce85895p-2, 0x1.b907f9bc1bf4dp-2, 0x1.2171636b39548p-1,
     0x1.8018d3ade3b92p-1},
    {0x1.ac62fec0b2a92p-2, 0x1.182915c92f066p+0, 0x1.109fbef7deb6ep-2, 0x1.64562d09aa292p-2,
     0x1.458e6f03ee033p-2, 0x1.9dce487781efcp-2, 0x1.fdf49fcf1ed2fp-2, 0x1.56733ba605254p-1,
     0x1.d311d218ee5b6p-1},
    {0x1.bdf6f47ae6904p-2, 0x1.1a5b5cc659574p+0, 0x1.21d207ca4ca5ep-2, 0x1.79bc0b9f13dedp-2,
     0x1.67d914d3f69b1p-2, 0x1.d155e1b760053p-2, 0x1.27d96e421efb7p-1, 0x1.97136076362edp-1,
     0x1.1d6df25777019p+0},
    {0x1.cfaf27460fe9fp-2, 0x1.1cb111f0a37bcp+0, 0x1.341278d2eebedp-2, 0x1.91687471015e6p-2,
     0x1.8e7b9b5b3dd4fp-2, 0x1.069e7e5d35ba5p-1, 0x1.588e5aa2f5378p-1, 0x1.e647c0e02135ap-1,
     0x1.5ebde54c356bdp+0},
    {0x1.e18ddf7da106bp-2, 0x1.1f2c6e07c5944p+0, 0x1.477e1764a53b6p-2, 0x1.aba673c3a4c6dp-2,
     0x1.ba2d38394ad5fp-2, 0x1.29928bf012631p-1, 0x1.92e497493946bp-1, 0x1.23f278d2e44a7p+0,
     0x1.b178b88f23e24p+0},
    {0x1.f3958aecddef4p-2, 0x1.21cfe78a9e62ap+0, 0x1.5c35b665d4687p-2, 0x1.c8cda1320fcb1p-2,
     0x1.ebc9642da3280p-2, 0x1.52886c9a5ab93p-1, 0x1.d9225c6a3ecbep-1, 0x1.607458864a77dp+0,
     0x1.0d7d27ade5071p+1},
    {0x1.02e46075785a1p-1, 0x1.249e3af272a2fp+0, 0x1.725e9b73b49e3p-2, 0x1.e944a5ba62b0ep-2,
     0x1.122c37169efdap-1, 0x1.82bf37a2f1a3ap-1, 0x1.17173471984fcp+0, 0x1.abf04eb435d2cp+0,
     0x1.51401929e64efp+1},
    {0x1.0c152382d7366p-1, 0x1.279a74590331cp+0, 0x1.8a2345cc04426p-2, 0x1.06c22e8802d6ep-1,
     0x1.328d364958a56p-1, 0x1.bbc51b62dcf93p-1, 0x1.4ae18feda4c2cp+0, 0x1.055e46aa8225bp+1,
     0x1.a8f48424a8f02p+1},
    {0x1.155e8b2a00052p-1, 0x1.2ac7fad4f092ep+0, 0x1.a3b45f3e05674p-2, 0x1.1b0ddee8b78d4p-1,
     0x1.57caa6de89afep-1, 0x1.ff8e4d6dc310dp-1, 0x1.8a5a1fdfd711fp+0, 0x1.415185111f1d1p+1,
     0x1.0db26bf1ccfb6p+2},
    {0x1.1ec230c714a96p-1, 0x1.2e2a9deaa3eb1p+0, 0x1.bf49e1bfa446bp-2, 0x1.31da61340fb56p-1,
     0x1.82d387f67f36cp-1, 0x1.2849d6634e90cp+0, 0x1.d8a76f857e325p+0, 0x1.8db7fee76caafp+1,
     0x1.5900b52540cbap+2},
    {0x1.2841ce0862975p-1, 0x1.31c6a5882c14ep+0, 0x1.dd247f6741d80p-2, 0x1.4b8d4fe274bc4p-1,
     0x1.b4cec5e7d3364p-1, 0x1.58fe056f705cap+0, 0x1.1cf7bb1d7ddf1p+1, 0x1.efdf36b08aa63p+1,
     0x1.bd067102d5414p+2},
    {0x1.31df40fbd31cdp-1, 0x1.35a0e521ff985p+0, 0x1.fd8f5ec175d33p-2, 0x1.68a0d907ea0fep-1,
     0x1.ef2ae5c14dd79p-1, 0x1.93ea2d330b93dp+0, 0x1.59dab74cb70c1p+1, 0x1.37884ec016c8ep+2,
     0x1.2197bf3f7f05bp+3},
    {0x1.3b9c90c43296dp-1, 0x1.39bed2afedefbp+0, 0x1.107121981c9fbp-1, 0x1.89a8d6839d085p-1,
     0x1.19d96d6778157p+0, 0x1.dbae77fee2ce1p+0, 0x1.a6afa461f838fp+1, 0x1.8ab60412306fbp+2,
     0x1.7c84920821cc5p+3},
    {0x1.457bf318fe517p-1, 0x1.3e26a2804cc95p+0, 0x1.23c220694cfb0p-1, 0x1.af5969883bac5p-1,
     0x1.4255003a56b5ap+0, 0x1.19dd3ab7995f1p+1, 0x1.043d71d22288bp+2, 0x1.f896ab8f9b547p+2,
     0x1.f929a89d5fde1p+3},
    {0x1.4f7fd2bc2fb34p-1, 0x1.42df6920a61c1p+0, 0x1.38f7932320777p-1, 0x1.da8fa12634461p-1,
     0x1.727908f37ce16p+0, 0x1.504c5518ee5d0p+1, 0x1.430f2ee8aa3d8p+2, 0x1.45a63efaec3b9p+3,
     0x1.530fa3a36f231p+4},
    {0x1.59aad71ced00fp-1, 0x1.47f144fe17f9fp+0, 0x1.5059eadd39696p-1, 0x1.062e756ebd297p+0,
     0x1.ac1fa477555cep+0, 0x1.942d1f77ffd93p+1, 0x1.949468d410cf9p+2, 0x1.a8bc2165bcdd9p+3,
     0x1.cca5e8b580883p+4},
    {0x1.63ffed6d198f6p-1, 0x1.4d6591e6bb7b9p+0, 0x1.6a3fee23168c0p-1, 0x1.230b2ed6ab9a9p+0,
     0x1.f1b066a9d26e9p+0, 0x1.e9994be17adc8p+1, 0x1.ff86a18f1af48p+2, 0x1.18220c5c820bfp+4,
     0x1.3d05b00d75ebbp+5},
    {0x1.6e825383cc40bp-1, 0x1.5347295041c22p+0, 0x1.87125aa7283aap-1, 0x1.44b4b4d99b493p+0,
     0x1.2329ae70707d2p+1, 0x1.2b16e17d07040p+2, 0x1.46bfa911fedc6p+3, 0x1.7618f3ac3d9bbp+4,
     0x1.ba975dd45ec37p+5},
    {0x1.7935a501afa78p-1, 0x1.59a2b34dabb07p+0, 0x1.a750aa6216bf4p-1, 0x1.6c3c1776cae1fp+0,
     0x1.571cf8c3c2a49p+1, 0x1.70da5ae4543f9p+2, 0x1.a634ddd1a3266p+3, 0x1.fa58277629211p+4,
     0x1.39c72d3de9678p+6},
    {0x1.841deb5114bb4p-1, 0x1.60870d91bf3cep+0, 0x1.cb976ad0f9514p-1, 0x1.9b006d5083efbp+0,
     0x1.97845d4f0878fp+1, 0x1.cb93d037ed43dp+2, 0x1.1433531fe5b51p+4, 0x1.5bc425972e8bfp+5,
     0x1.c48cc9af47a20p+6},
    {0x1.8f3fb14e496b4p-1, 0x1.6805cff4083eap+0, 0x1.f4a8c7327a780p-1, 0x1.d2ca959d5c722p+0,
     0x1.e839ddaa6e02bp+1, 0x1.218f95874ac7fp+3, 0x1.6e60e165886e8p+4, 0x1.e58a9b9e917f8p+5,
     0x1.4c8842bc5cb89p+7},
    {0x1.9aa01babef75ep-1, 0x1.7033f90087124p+0, 0x1.11bc19d3ea5d3p+0, 0x1.0afa82bd02e3fp+1,
     0x1.274a63660581dp+2, 0x1.717958e320c7bp+3, 0x1.ed77cf1d5a4eep+4, 0x1.591e12c45f21cp+6,
     0x1.f2f5f9b60be05p+7},
};
constexpr double kHalfPi = 0x1.921fb54442d18p+0;

// asin u for 0 <= u <= 46.5 / 64: the Taylor polynomial at the nearest grid point u_i, evaluated
// in pairs (Estrin's scheme) for a short chain of dependent steps. h = u - u_i is exact (u_i lies
// within a factor 2 of u when i > 0), |h| <= 1/128, and the terms left out come to less than
// 2^-53 of the result. The constant term is at least 2/3 of the result when i > 0 (at i = 0 the
// linear term is nearly all of it), and each term after the linear one is at most 1/36 of the one
// before (|h| over the distance 1 - u_i to the singularity of asin), so the roundings stay within
// a relative 2^-50.
double FastArcSine(double u)
{
    const int i = int(u * 64.0 + 0.5);
    const double h = u - i * (1.0 / 64);
    const double* c = kArcSine[i];
    const double h2 = h * h;
    const double h4 = h2 * h2;
    const double low = (c[0] + c[1] * h) + h2 * (c[2] + c[3] * h);
    const double high = (c[4] + c[5] * h) + h2 * (c[6] + c[7] * h);
    return low + h4 * (high + h4 * c[8]);
}

// The cosine of asin x as the angle from a sine is worked out: the square root in doubles, later
// rounded to a single.
double SineToCosine(float x)
{
    const double xd = x;
    return std::sqrt((1.0 + xd) * (1.0 - xd));
}

// atan(x / s) for a single 0 < x < 1, sq = SineToCosine(x) and s = float(sq), without the
// division and the arctangent: as s is within a relative 2^-24 of the cosine c of asin x,
// atan(x / s) = asin x - x e + x c e^2 + O(e^3), e = s - c (the derivatives of atan(x / s) in s
// where x^2 + c^2 = 1), and e^3 < 2^-72. e is taken as d = s - sq (exact), off by c times sq's
// relative error (3 roundings), which moves the result by less than 2^-51 of it. From x = 0.72
// (46 degrees) on, the same expansion of pi / 2 - atan(s / x) about asin c keeps the arcsine's
// argument below 0.72; sq stands for c there, off by less than 2^-52 of the result. The whole
// stays within a relative 2^-49 of atan(x / s); asin x, needing x alone, runs alongside the root.
double FastAngleOfSine(float x, double sq, float s)
{
    const double xd = x;
    const double d = double(s) - sq;
    const double correction = xd * d * (1.0 - sq * d);
    if (x < 0.72f) return FastArcSine(xd) - correction;
    return kHalfPi - (FastArcSine(sq) + correction);
}

}  // namespace

// The tests' way in.
namespace SingleMathDetail {
double AngleOfSine(float x)
{
    const double sq = SineToCosine(x);
    return FastAngleOfSine(x, sq, float(sq));
}
}  // namespace SingleMathDetail

float SingleArcSinDegrees(float x)
{
    const double sq = SineToCosine(x);
    const float s = float(sq);
    if (x > 0 && x < 1) {
        const double fast = FastAngleOfSine(x, sq, s) * double(57.2957763671875);
        if (RoundsToOneSingle(fast)) return float(fast);
    }
    return float(std::atan(double(x) / double(s)) * double(57.2957763671875));
}

void SinglesOfLogs(const double* x, float* out, int n) { ScanLogs(x, out, n); }
