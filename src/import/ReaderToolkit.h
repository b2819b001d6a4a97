#pragma once
// The small routines the raw-data readers share: a fixed-column line parser driven by a template,
// the free-format block table, the monochromator-crystal table, the per-point intensity check,
// the Photon Factory count rates and mode prefix, and the in-place reversal of a per-point array.
#include "base/FreeFormatReader.h"
#include "base/NumberText.h"
#include "base/PointArray.h"
#include "base/Prompter.h"
#include "base/SingleMath.h"
#include "base/TextReader.h"
#include "base/UiText.h"
#include "store/EnergyAngle.h"
#include "store/MeasHeader.h"
#include "store/Store.h"

#include <QIODevice>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <variant>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// ---- Fixed-column lines ----------------------------------------------------------------------
//
// A template is a list of fields read one after another along a line, in bytes of code page 932:
//     const FieldTemplate line = {
//         {QStringLiteral("Date:"), 8, &date},     // literal, then 8 bytes into a text
//         {FieldSkip{2}, 6, &count},               // 2 bytes passed over, then a 16-bit integer
//         {{}, 10, HeaderText{&h.SampleText}},     // no prefix, straight into a header field
//     };

// Bytes passed over before a field.
struct FieldSkip {
    int bytes = 0;
};
// What stands before a field: nothing, a literal text that must be there, or bytes to pass over.
using FieldPrefix = std::variant<std::monostate, QString, FieldSkip>;

// A fixed-width text field of MeasHeader: stored as every assignment to it is, padded or cut to
// the field's width.
struct HeaderText {
    QString* field;
};
// A field that is read past and thrown away (a template may check a literal and nothing more).
struct FieldDiscard {};
// Integers get the number in the field rounded to the nearest integer (halves to even, limited to
// the type's range); singles and doubles the number; texts the field without trailing blanks.
using FieldTarget = std::variant<qint16*, qint32*, float*, double*, QString*, HeaderText, FieldDiscard>;

struct FieldSpec {
    FieldPrefix prefix;
    int width = 0;  // bytes
    FieldTarget target;
};
using FieldTemplate = std::vector<FieldSpec>;

// Reads one line and parses it. True when every literal prefix matched; every target is written
// either way. At the end of the text the line is empty: numbers become 0, texts empty, and the
// result is false.
bool ParseFixedFields(TextReader& in, const FieldTemplate& fields);
// The same on a line already read (its bytes, without the line end).
bool ParseFixedLine(QByteArrayView line, const FieldTemplate& fields);

// ---- Fixed-width number fields ----------------------------------------------------------------

// The number of the field [begin, fieldEnd), as ReadNumber reads it, for a field of a text that
// goes on to `textEnd`. A plain number between spaces is read in place with the text's end as its
// limit, so that the digits are taken eight at a time, which a field of nine bytes would not
// allow. The result is ReadNumber's: it is taken only when the number ends within the field with
// nothing but spaces after it, and every other field goes to ReadNumber itself.
//
// PlainFieldNumber is the first way alone: true, with the number in `value`, when the field holds
// one plain number between spaces and nothing else; false for every other field, `value` then of
// no use. A field it takes has no line end in it, so a reader may take it before it knows
// where the line ends.
inline bool PlainFieldNumber(const char* begin, const char* fieldEnd, const char* textEnd, double& value)
{
    const char* p = begin;
    while (p < fieldEnd && *p == ' ') ++p;
    const char* after = p < fieldEnd ? ReadPlainNumber(p, textEnd, value) : nullptr;
    if (!after) return false;
    while (after < fieldEnd && *after == ' ') ++after;
    // Digits that ran on past the field's end stop beyond it: no number of the field.
    return after == fieldEnd;
}
inline double FieldNumber(const char* begin, const char* fieldEnd, const char* textEnd)
{
    double value;
    return PlainFieldNumber(begin, fieldEnd, textEnd, value) ? value : ReadNumber(begin, fieldEnd);
}

// The number of a right-aligned field of nine bytes at `f`, read as one word, for the columns
// that hold nothing but such fields. It takes a field whose first byte and the byte after it
// (f[9], which must exist) are blanks, and whose eight bytes between are blanks, then a minus sign
// or none, then digits with at most one point among them, a digit last: true, with the number in
// `value`. For any other field false, `value` then of no use, and the field goes the general way.
//
// Such a field is one PlainFieldNumber takes, and the value is the same: ReadPlainNumber too makes
// the digits an integer, here below 10^8, held exactly by a double, and divides it once by the
// exact power of ten of the digits after the point. Bytes are classified eight at a time without
// carries between them; the point is taken out by moving the bytes before it up one byte.
namespace NineByteFieldDetail {
inline constexpr std::uint64_t kOnes = 0x0101010101010101u;
inline constexpr std::uint64_t kHighs = 0x8080808080808080u;
// The top bit of every byte of `w` that is `c`.
inline std::uint64_t BytesOf(std::uint64_t w, char c)
{
    const std::uint64_t x = w ^ (kOnes * std::uint8_t(c));
    return ~(((x & ~kHighs) + ~kHighs) | x) & kHighs;
}
// The top bit of every byte of `x`, the bytes less '0', that is no digit.
inline std::uint64_t NotDigits(std::uint64_t x) { return (((x & ~kHighs) + kOnes * 0x76) | x) & kHighs; }
}  // namespace NineByteFieldDetail

inline bool NineByteFieldNumber(const char* f, double& value)
{
    using namespace NineByteFieldDetail;
    if (f[0] != ' ' || f[9] != ' ') return false;
    std::uint64_t w;
    std::memcpy(&w, f + 1, 8);  // bytes in memory order: f[1] the lowest
    const std::uint64_t x = w ^ (kOnes * '0');
    const std::uint64_t other = NotDigits(x);
    if (other >> 63) return false;  // the last byte is no digit
    const std::uint64_t blanks = BytesOf(w, ' ');
    const int lead = __builtin_ctzll(~blanks & kHighs) / 8;  // the last byte is none
    const std::uint64_t below = (std::uint64_t(1) << (8 * lead)) - 1;
    const std::uint64_t minus = BytesOf(w, '-');
    const std::uint64_t point = BytesOf(w, '.');
    // Blanks only in front, the sign only right after them, one point at most, nothing else.
    if (blanks != (below & kHighs) || (other & ~blanks) != (minus | point) ||
        (minus != 0 && minus != (std::uint64_t(0x80) << (8 * lead))) || (point & (point - 1)) != 0)
        return false;
    const int first = lead + (minus != 0);  // the first digit's byte
    std::uint64_t digits = x;
    int fraction = 0;
    int count = 8 - first;
    if (point != 0) {
        const int at = __builtin_ctzll(point) / 8;
        const std::uint64_t before = (std::uint64_t(1) << (8 * at)) - 1;
        // The bytes before the point one byte up, over it: the digits stay in the top bytes.
        digits = ((x & before) << 8) | (x & (~std::uint64_t(0xFF) << (8 * at)));
        fraction = 7 - at;
        --count;
    }
    // The `count` digits alone in the top bytes, the first the most significant, then pairwise sums.
    std::uint64_t d = digits & (~std::uint64_t(0) << (8 * (8 - count)));
    d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFu;
    d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFu;
    d = (d * 10000 + (d >> 32)) & 0x00000000FFFFFFFFu;
    const double m = double(d);
    const double v = fraction != 0 ? m / NumberDetail::kPowersOfTen[fraction] : m;
    value = minus != 0 ? -v : v;
    return true;
}

// ---- Counts ------------------------------------------------------------------------------------

// RoundToInt32 of a count read from a file, as a single conversion: cvtsd2si rounds in the
// current rounding mode, to nearest with halves to even as RoundToInt32 does, and gives INT_MIN,
// its mark for "does not fit", for NaN and every value out of range. Only that result goes the
// long way, so each value is RoundToInt32's; the checks it makes cost more than the conversion
// for each count of a file that has tens of thousands of them.
inline qint32 RoundCount(double value)
{
#if defined(__SSE2__)
    const int rounded = _mm_cvtsd_si32(_mm_set_sd(value));
    if (rounded != std::numeric_limits<int>::min()) return rounded;
#endif
    return RoundToInt32(value);
}

// ---- Block table ---------------------------------------------------------------------------

// Reads NumBlocks entries of free-format start value, step, counting time and point count into
// the header's block table; false when the text ends first.
bool ReadBlockTable(FreeFormatReader& values, MeasHeader& header);

// ---- Crystal table ---------------------------------------------------------------------------

struct KnownCrystal {
    QString name;  // as the table writes it: "Si(111)"
    float dspacing;
};
// The table's crystal of that name (upper case, trailing blanks ignored); none when it is unknown.
std::optional<KnownCrystal> FindCrystal(const QString& name);

// A crystal the table knows gets its usual name and lattice spacing; any other keeps the name and
// spacing the file gave.
void ApplyCrystalTable(MeasHeader& header);

// The one-value input that asks for a crystal a file does not name.
inline constexpr UiText kCrystalPrompt{"ReaderToolkit",
                                       QT_TRANSLATE_NOOP("ReaderToolkit", "例 Si(111), Ge(400), ...")};
inline constexpr UiText kCrystalTitle{"ReaderToolkit", QT_TRANSLATE_NOOP("ReaderToolkit", "分光結晶名")};

// ---- Bad points ------------------------------------------------------------------------------

inline constexpr UiText kRawReadTitle{"ReaderToolkit",
                                      QT_TRANSLATE_NOOP("ReaderToolkit", "測定生データ読み込み")};
// How many bad points of one read are told one box each; a garbled file would otherwise show one
// modal box per point, tens of thousands of them.
inline constexpr int kToldBadPoints = 10;

// The points a reader drops, and what the person is told about them. Point numbers are those of
// the file, from 1. The first kToldBadPoints bad points are told one box per bad value, as the
// checks below describe; further ones are dropped in the same way and only counted, and finish()
// tells their number in one message.
class BadPoints {
public:
    explicit BadPoints(Prompter& prompter) : prompter_(prompter) {}

    // Whether the point has usable intensities: Io and I must both be greater than 0. Each bad
    // one is told, Io first. Fluorescence and electron-yield readers pass 1.0 for `i`, so that
    // only Io is tested.
    bool intensitiesUsable(double io, double i, int point)
    {
        return (io > 0 && i > 0) || tellIntensities(io, i, point);
    }
    // The photon energy of a point measured at `angleDeg` with energy constant c, when the angle
    // is above 0 and gives a finite, positive energy; otherwise the point is told as bad. Inline:
    // asked once for every point of a file, and a call that returns the optional through memory
    // stalls on reading it back.
    std::optional<float> energyAt(float c, float angleDeg, int point)
    {
        return energyOf(angleDeg, EnergyFromAngle(c, angleDeg), point);
    }
    // The same check on the energy EnergyFromAngle gave for the angle, for a reader that has
    // worked out a whole scan's energies at once (EnergiesFromAngles).
    std::optional<float> energyOf(float angleDeg, float energy, int point)
    {
        // An angle of 0 would give an infinite energy, one below 0 a negative one: neither can be
        // drawn, saved or read back.
        if (angleDeg > 0 && std::isfinite(energy) && energy > 0) return energy;
        dropAngle(point);
        return std::nullopt;
    }
    // Tells that the point is dropped for its value `quantity` ("E" for an energy).
    void drop(const QString& quantity, int point);
    // Tells the number of bad points dropped without a message of their own; once, after the
    // points have been read (a second call tells nothing more).
    void finish();

private:
    // Tells the bad intensities of a point; false.
    bool tellIntensities(double io, double i, int point);
    // Tells that the point's angle gives no energy.
    void dropAngle(int point);
    // Whether the messages of this bad point are shown; counts it the first time it is met.
    bool told(int point);

    Prompter& prompter_;
    int told_ = 0;
    int untold_ = 0;
    int lastPoint_ = 0;
    bool lastTold_ = false;
};

// A point count a file announces or holds: true when it is 1 to 32767; otherwise the person is
// told "全データ数が不正です。" with the number, under `title`.
bool CheckPointCount(double count, const QString& title, Prompter& prompter);

// ---- Photon Factory values ------------------------------------------------------------------

// The whole data file as text, read once; the device is closed, as the readers need it no more.
TextReader ReadWholeFile(QIODevice& device);
// counts / double(time) to the bit, for a time above zero. A time that is a power of two (1 s,
// 2 s, 0.5 s: the usual ones) has an exact reciprocal, made from its exponent, and counts times
// that reciprocal is the same quotient: both are the one exact value rounded once, an overflow
// or underflow included. Other times divide. Inline: asked twice for every point, where the
// division was a large part of the point's work.
inline double CountsOverTime(double counts, float time)
{
    std::uint32_t bits;
    std::memcpy(&bits, &time, sizeof bits);
    const std::uint32_t exponent = bits >> 23;  // a time above zero has no sign bit
    if ((bits & 0x7FFFFFu) != 0 || exponent == 0 || exponent == 255) return counts / double(time);
    // time = 2^(exponent - 127): its reciprocal's exponent field in a double.
    const std::uint64_t inverseBits = std::uint64_t(1023 + 127 - exponent) << 52;
    double inverse;
    std::memcpy(&inverse, &inverseBits, sizeof inverse);
    return counts * inverse;
}
// A count rate of a Photon Factory point: a counting time that is not above zero gives no rate,
// and the counts stand for themselves. Inline: two of them for every point.
inline double RateOf(double counts, float time) { return time > 0 ? CountsOverTime(counts, time) : counts; }
// The mode prefix of a Photon Factory measurement code: "F-" for fluorescence (3), "E-" for
// electron yield (4), none for transmission (2).
QString PfModePrefix(int code);

// The arrays a Photon Factory reader writes its kept points to, through raw pointers from index 0
// for point 1, taken once the arrays are sized: looked up through the spectrum, every store made
// the point loop fetch each array's address again.
struct KeptPoints {
    explicit KeptPoints(Spectrum& s)
        : angle(s.Angle.data()), energy(s.Energy.data()), mue(s.Mue.data()), mueOrg(s.MueOrg.data()),
          ioRate(s.IoRate.data()), iRate(s.IRate.data())
    {}
    // Point u, from 0: its angle and energy and the rates of the Io and I counts over the
    // counting time. Its mu comes from setMu, or for a whole scan from musOfLogs.
    void keep(int u, float angleDeg, float energyEv, double io, double i, float time)
    {
        angle[u] = angleDeg;
        energy[u] = energyEv;
        ioRate[u] = float(RateOf(io, time));
        iRate[u] = float(RateOf(i, time));
    }
    // The mu of point u, the original mu as well.
    void setMu(int u, double mu) { mue[u] = mueOrg[u] = float(mu); }
    // The mu of points 0 to n - 1 as the logarithms of their quotients Io / I, the original mu as
    // well: one pass over the scan, the same bits as setMu(u, std::log(quotient[u])).
    void musOfLogs(const double* quotients, int n) const
    {
        SinglesOfLogs(quotients, mue, n);
        std::copy_n(mue, n, mueOrg);
    }

    float* angle;
    float* energy;
    float* mue;
    float* mueOrg;
    float* ioRate;
    float* iRate;
};

// The lines from `in` to the end that begin with a number (blanks before it passed over): data
// lines a file holds beyond the points its header announces.
int CountDataLines(TextReader& in);

// ---- Reversal --------------------------------------------------------------------------------

// Reverses elements 1..numPoints in place (a scan measured from high to low energy is stored
// rising). Elements beyond the array are never touched, whatever the count says.
template <typename T>
void ReversePoints(PointArray<T>& array, int numPoints)
{
    const int n = std::min(numPoints, array.hi());
    if (array.lo() > 1) return;
    for (int k = 1; k <= n / 2; ++k) std::swap(array[k], array[n + 1 - k]);
}

// A scan measured from high to low energy (Energy(1) above the last point's) is stored rising:
// every per-point array a reader fills is reversed, an encoder array of one element left alone.
void PutInEnergyOrder(Spectrum& spectrum);
