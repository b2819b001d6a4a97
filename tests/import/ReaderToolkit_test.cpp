#include "base/Cp932.h"
#include "base/Language.h"
#include "import/ReaderToolkit.h"
#include "store/EnergyAngle.h"

#include "support/ScriptedPrompter.h"

#include <QCoreApplication>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct Fields {
    QString name;
    qint16 count = -1;
    qint32 total = -1;
    float value = -1;
    double precise = -1;
    QString rest = QStringLiteral("unset");
};

FieldTemplate TemplateFor(Fields& f)
{
    return {
        {QStringLiteral("Name :"), 8, &f.name},
        {QStringLiteral(" N="), 4, &f.count},
        {FieldSkip{1}, 6, &f.total},
        {{}, 8, &f.value},
        {QStringLiteral("|"), 10, &f.precise},
        {{}, 6, &f.rest},
    };
}

} // namespace

TEST(ParseFixedFields, StoresEveryFieldByType)
{
    TextReader in("Name :Cu foil  N= 2.5;123456  1.5E3 |  2.25D-1 tail  \r\nnext");
    Fields f;
    EXPECT_TRUE(ParseFixedFields(in, TemplateFor(f)));
    EXPECT_EQ(f.name, QStringLiteral("Cu foil"));
    EXPECT_EQ(f.count, 2) << "halves round to even";
    EXPECT_EQ(f.total, 123456);
    EXPECT_FLOAT_EQ(f.value, 1500.0f);
    EXPECT_DOUBLE_EQ(f.precise, 0.225);
    EXPECT_EQ(f.rest, QStringLiteral("tail"));
    EXPECT_EQ(in.readLine(), "next") << "exactly one line is read";
}

TEST(ParseFixedFields, MismatchedLiteralStillStoresEveryField)
{
    TextReader in("Name  :Cu foil  N= 2.5;123456  1.5E3 |  2.25D-1 tail");
    Fields f;
    EXPECT_FALSE(ParseFixedFields(in, TemplateFor(f))) << "one blank more before the colon";
    // The literal's length is passed over all the same, so the fields sit one byte further left.
    EXPECT_EQ(f.name, QStringLiteral(":Cu foil"));
    EXPECT_NE(f.rest, QStringLiteral("unset"));
}

TEST(ParseFixedFields, ShortLineLeavesZerosAndEmptyTexts)
{
    TextReader in("Name :Cu");
    Fields f;
    EXPECT_FALSE(ParseFixedFields(in, TemplateFor(f))) << "the literals past the end are missing";
    EXPECT_EQ(f.name, QStringLiteral("Cu"));
    EXPECT_EQ(f.count, 0);
    EXPECT_EQ(f.total, 0);
    EXPECT_EQ(f.value, 0.0f);
    EXPECT_EQ(f.precise, 0.0);
    EXPECT_EQ(f.rest, QString());
    // At the end of the text the line is empty and the result false.
    QString text = QStringLiteral("x");
    EXPECT_FALSE(ParseFixedFields(in, {{{}, 4, &text}}));
    EXPECT_EQ(text, QString());
}

TEST(ParseFixedFields, DoubleByteCharacterCutByTheGrid)
{
    // "アイ" is 83 41 83 43: a width of 3 cuts the second character after its first byte.
    const QByteArray line = Cp932::encode(QStringLiteral("アイ")) + "XY 12";
    QString first, second;
    float number = 0;
    EXPECT_TRUE(ParseFixedLine(line, {{{}, 3, &first}, {{}, 3, &second}, {{}, 3, &number}}));
    EXPECT_EQ(first, QStringLiteral("ア") + QChar(0xFFFD));
    EXPECT_EQ(second, QStringLiteral("CXY")) << "the trail byte reads as itself";
    EXPECT_EQ(number, 12.0f) << "later fields keep their byte positions";
}

TEST(ParseFixedFields, HeaderTextKeepsTheFieldWidth)
{
    MeasHeader h;
    bool matched = ParseFixedLine("Sample: Cu foil   ", {{QStringLiteral("Sample: "), 20, HeaderText{&h.SampleText}},
                                                      {{}, 2, FieldDiscard{}}});
    EXPECT_TRUE(matched);
    EXPECT_EQ(h.SampleText, FixedWidth(QStringLiteral("Cu foil"), 65));
}

TEST(ApplyCrystalTable, KnownNamesAreNormalisedOthersKept)
{
    struct Case {
        const char* inFile;
        float fileD;
        const char* name;
        float d;
    };
    const Case cases[] = {
        {"si(111) ", 3.1f, "Si(111)", 3.13551f},
        {"SI(311)", 1.6f, "Si(311)", 1.63747f},
        {"Si(220)", 0.0f, "Si(220)", 1.9201f},
        {"Ge(111)", 3.26633f, "Ge(111)", 3.26633f},
        {" si(111)", 3.1f, " si(111)", 3.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inFile);
        MeasHeader h;
        MeasHeader::setText(h.CrystalName, QString::fromLatin1(c.inFile));
        h.Dspacing = c.fileD;
        ApplyCrystalTable(h);
        EXPECT_EQ(h.CrystalName, FixedWidth(QString::fromLatin1(c.name), 10));
        EXPECT_EQ(h.Dspacing, c.d);
    }
}

TEST(BadPoints, ReportsEachBadIntensityIoFirst)
{
    ScriptedPrompter prompter;
    BadPoints bad(prompter);
    EXPECT_TRUE(bad.intensitiesUsable(1000.0, 1.0, 1));
    prompter.expectMessage(QStringLiteral("Io(17) が異常です。データを無視します。"), kRawReadTitle, MsgIcon::Critical)
        .expectMessage(QStringLiteral("I(17) が異常です。データを無視します。"), kRawReadTitle, MsgIcon::Critical);
    EXPECT_FALSE(bad.intensitiesUsable(0.0, -3.0, 17));
    prompter.expectMessage(QStringLiteral("I(32767) が異常です。データを無視します。"), kRawReadTitle,
                           MsgIcon::Critical);
    EXPECT_FALSE(bad.intensitiesUsable(5.0, std::nan(""), 32767)) << "a NaN count is no count";
    bad.finish();  // every bad point was told: nothing more to say
}

TEST(BadPoints, AnAngleMustGiveAFinitePositiveEnergy)
{
    const float k = EnergyConstant(3.13551f);
    struct Case {
        float angle;
        bool usable;
    };
    const Case cases[] = {{14.0f, true},
                          {90.0f, true},
                          {0.0f, false},
                          {-0.0f, false},
                          {-14.0f, false},
                          {180.0f, false},
                          {200.0f, false},
                          {1e-44f, false},
                          {std::numeric_limits<float>::quiet_NaN(), false},
                          {std::numeric_limits<float>::infinity(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ScriptedPrompter prompter;
        if (!c.usable)
            prompter.expectMessage(QStringLiteral("θ(8) が異常です。データを無視します。"), kRawReadTitle,
                                   MsgIcon::Critical);
        BadPoints bad(prompter);
        const std::optional<float> e = bad.energyAt(k, c.angle, 8);
        ASSERT_EQ(e.has_value(), c.usable);
        if (e) { EXPECT_FLOAT_EQ(*e, EnergyFromAngle(k, c.angle)); }
    }
}

// A garbled file must not show a box per point: ten bad points are told, the rest counted.
TEST(BadPoints, TellsTenBadPointsThenHowManyMore)
{
    ScriptedPrompter prompter;
    BadPoints bad(prompter);
    for (int p = 1; p <= 9; ++p)
        prompter.expectMessage(QStringLiteral("Io(%1) が異常です。データを無視します。").arg(p),
                               kRawReadTitle, MsgIcon::Critical);
    // The tenth point is bad twice: both its boxes are shown, and it is one point.
    prompter
        .expectMessage(QStringLiteral("Io(10) が異常です。データを無視します。"), kRawReadTitle,
                       MsgIcon::Critical)
        .expectMessage(QStringLiteral("I(10) が異常です。データを無視します。"), kRawReadTitle,
                       MsgIcon::Critical);
    for (int p = 1; p <= 9; ++p) EXPECT_FALSE(bad.intensitiesUsable(0, 1, p));
    EXPECT_FALSE(bad.intensitiesUsable(0, 0, 10));
    EXPECT_TRUE(bad.intensitiesUsable(1, 1, 11));
    for (int p = 12; p <= 200; ++p) EXPECT_FALSE(bad.intensitiesUsable(p % 2 ? 0 : 1, 0, p));
    bad.drop(QStringLiteral("E"), 200);  // the same point again
    ASSERT_TRUE(prompter.done());
    prompter.expectMessage(QStringLiteral("ほかに 189 点のデータが異常です。これらのデータも無視します。"),
                           kRawReadTitle, MsgIcon::Critical);
    bad.finish();
    bad.finish();
}

// In English the boxes name the value and the point in their order, and the points counted after
// the tenth are worded for their number.
TEST(BadPoints, InEnglishTheFurtherPointsAreWordedForTheirNumber)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ApplyLanguage(app, Language::English);
    struct Case {
        int further;
        const char* text;
    };
    const Case cases[] = {{1, "1 more point is not valid. It is left out too."},
                          {3, "3 more points are not valid. They are left out too."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.further);
        ScriptedPrompter prompter;
        BadPoints bad(prompter);
        for (int p = 1; p <= kToldBadPoints; ++p)
            prompter.expectMessage(QStringLiteral("Io(%1) is not valid. The point is left out.").arg(p),
                                   kRawReadTitle, MsgIcon::Critical);
        for (int p = 1; p <= kToldBadPoints + c.further; ++p) EXPECT_FALSE(bad.intensitiesUsable(0, 1, p));
        prompter.expectMessage(QString::fromUtf8(c.text), QStringLiteral("Reading raw measurement data"),
                               MsgIcon::Critical);
        bad.finish();
        EXPECT_TRUE(prompter.done());
    }
}

TEST(CheckPointCount, OneTo32767)
{
    struct Case {
        double count;
        const char* told;  // nullptr: accepted
    };
    const Case cases[] = {{1, nullptr}, {32767, nullptr}, {32767.4, nullptr}, {32768, "32768"},
                          {0, "0"},     {-5, "-5"},       {1e9, "1000000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ScriptedPrompter prompter;
        if (c.told)
            prompter.expectMessage(QStringLiteral("全データ数が不正です。") + QLatin1String(c.told),
                                   QStringLiteral("T"), MsgIcon::Critical);
        EXPECT_EQ(CheckPointCount(c.count, QStringLiteral("T"), prompter), c.told == nullptr);
    }
}

TEST(ReversePoints, OddOneAndOverlongCounts)
{
    auto make = [](int n) {
        FloatArray a(1, n);
        for (int i = 1; i <= n; ++i) a[i] = float(i);
        return a;
    };
    auto values = [](const FloatArray& a) { return std::vector<float>(a.data(), a.data() + a.count()); };
    FloatArray five = make(5);
    ReversePoints(five, 5);
    EXPECT_EQ(values(five), (std::vector<float>{5, 4, 3, 2, 1})) << "the middle stays";
    FloatArray one = make(1);
    ReversePoints(one, 1);
    EXPECT_EQ(values(one), std::vector<float>{1});
    FloatArray three = make(3);
    ReversePoints(three, 1000);
    EXPECT_EQ(values(three), (std::vector<float>{3, 2, 1})) << "a count beyond the array reverses what is there";
}

namespace {

// Bitwise equality, so that -0 and 0 are told apart.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// FieldNumber of the first `width` bytes of `text`, the rest of `text` standing after the field.
double FieldOf(const QByteArray& text, qsizetype width)
{
    const char* begin = text.constData();
    return FieldNumber(begin, begin + width, begin + text.size());
}

}  // namespace

// The field's number must be the one ReadNumber gives for the field alone, whatever the bytes
// after the field: the in-place reading looks past the field's end.
TEST(FieldNumber, IsReadNumberOfTheFieldAlone)
{
    struct Case {
        const char* text;  // the field, then the bytes that follow it
        int width;
    };
    const Case cases[] = {
        {"  13.1354   13.1375", 9},       // the usual right-aligned field
        {"-1234.567-2345.678", 9},        // fields that touch: digits go on past the end
        {"   12.345.678", 9},             // a point right after the field
        {"    1.5E+03", 8},               // an exponent cut by the field's end
        {"    1.5E3", 8},                 // the exponent letter the last byte
        {"   1.5E12345", 9},              // exponent digits run on past the field
        {"  2.25D-1  ", 9},               // D for the exponent
        {"         ", 9},                 // only spaces
        {"", 0},                          // nothing
        {"  -0.000  7", 9},               // a negative zero
        {"\t 12.5    ", 9},               // a tab before the number
        {"  1 234   ", 9},                // a blank between the digits
        {"  - 5     ", 9},                // a blank after the sign
        {"  12.5x   ", 9},                // a letter after the number
        {"  12.5 x  ", 9},                // a letter after the blank
        {"1234567890123456789012", 9},    // digits from end to end
        {"12345678901234567890123", 23},  // more digits than a mantissa holds
        {"   1e400 ", 9},                 // beyond the range of a double
        {"  .5     ", 9},                 // no digit before the point
        {"  5.     ", 9},                 // no digit after it
        {"    .    ", 9},                 // a point alone
        {"  +7  \r\n8", 6},               // a field that ends at the line end
        {"      42", 8},                  // the text ends with the field
    };
    for (const Case& c : cases) {
        const QByteArray text(c.text);
        const double expected = ReadNumber(QByteArrayView(text).first(c.width));
        EXPECT_TRUE(SameBits(FieldOf(text, c.width), expected)) << c.text;
    }
}

// A sweep over fields made of the bytes numbers are written with, each with bytes of the same kind
// after it: the in-place reading gives ReadNumber's value for every one.
TEST(FieldNumber, AgreesWithReadNumberOverASweep)
{
    const char alphabet[] = " 0123456789.+-EeDd\t,x";
    std::mt19937 random(1998);
    std::uniform_int_distribution<int> pick(0, int(sizeof alphabet) - 2);
    std::uniform_int_distribution<int> digitOrBlank(0, 3);
    std::uniform_int_distribution<int> length(0, 14);
    int differences = 0;
    for (int n = 0; n < 200000; ++n) {
        QByteArray text;
        const int width = length(random);
        const int total = width + length(random);
        // Mostly digits and blanks, as fields are, with the other bytes among them.
        for (int k = 0; k < total; ++k)
            text += digitOrBlank(random) == 0 ? alphabet[pick(random)] : "0123456789  "[pick(random) % 12];
        const double expected = ReadNumber(QByteArrayView(text).first(width));
        if (!SameBits(FieldOf(text, width), expected) && ++differences <= 5)
            ADD_FAILURE() << "field \"" << text.first(width).constData() << "\" of \"" << text.constData()
                          << '"';
    }
    EXPECT_EQ(differences, 0);
}

namespace {

// A field of nine bytes in the form the word reader takes: a blank, then `blanks` more, a minus
// sign or none, and the digits with a point before digit `pointAt` (none when it is past them).
QByteArray WordForm(int blanks, bool minus, const std::string& digits, size_t pointAt)
{
    QByteArray f(1 + blanks, ' ');
    if (minus) f += '-';
    for (size_t k = 0; k < digits.size(); ++k) {
        if (k == pointAt) f += '.';
        f += digits[k];
    }
    return f;
}

// The word reader on a field and the byte after it: false, or true with ReadNumber's value of
// the field alone.
::testing::AssertionResult ReadsAsReadNumber(const QByteArray& tenBytes, bool& taken)
{
    double value = 0;
    taken = NineByteFieldNumber(tenBytes.constData(), value);
    const double expected = ReadNumber(QByteArrayView(tenBytes).first(9));
    if (!taken || SameBits(value, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << '"' << tenBytes.constData() << "\" gives " << value << ", not " << expected;
}

}  // namespace

// The columns' nine-byte fields read as words: the usual right-aligned numbers are taken, with
// ReadNumber's value, and everything else is left to the general reading.
TEST(NineByteFieldNumber, TakesRightAlignedNumbersAsReadNumberReadsThem)
{
    struct Case {
        const char* text;  // the field's nine bytes and the byte after it
        bool taken;
    };
    const Case cases[] = {
        {"  13.1354 ", true},   {"   200238 ", true},  {" -0.00005 ", true},   {"        7 ", true},
        {" 12345678 ", true},   {" .12345678", false}, {" .1234567 ", true},   {" -.123456 ", true},
        {" -1234567 ", true},   {"   -0.000 ", true},  {" 00000001 ", true},   {" 9999.999 ", true},
        {"-1234.567 ", false},  // no blank in front: the field may be wider than it looks
        {"  13.1354X", false},  // nor after it
        {"  13.1354\r", false}, {"  1.5E+03 ", false}, {"    1.5E3 ", false},  {"  12.5x   ", false},
        {"  12 345  ", false},  {"  1 2345  ", false}, {"  +7.5    ", false},  {"    7.    ", false},
        {"   1.2.3  ", false},  {"  -1-2    ", false}, {"  --12    ", false},  {"  1-2     ", false},
        {"          ", false},  {"   12.5   ", false}, {"\t    12.5 ", false}, {"   -      ", false},
        {"   .      ", false},  {" 1234567- ", false}, {"  12.-5   ", false},  {"   12\n345 ", false},
    };
    for (const Case& c : cases) {
        const QByteArray text(c.text);
        ASSERT_EQ(text.size(), 10) << c.text;
        bool taken = false;
        EXPECT_TRUE(ReadsAsReadNumber(text, taken));
        EXPECT_EQ(taken, c.taken) << '"' << c.text << '"';
    }
}

// Fields of every form the word reader takes, with random digits, are all taken with ReadNumber's
// value; random bytes of the kinds numbers are written with are taken only with it.
TEST(NineByteFieldNumber, AgreesWithReadNumberOverASweep)
{
    std::mt19937 random(1998);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int count = 1; count <= 8; ++count) {
        for (const bool minus : {false, true}) {
            for (size_t pointAt = 0; pointAt <= size_t(count); ++pointAt) {
                const int blanks = 8 - count - int(minus) - (pointAt < size_t(count) ? 1 : 0);
                if (blanks < 0) continue;
                for (int n = 0; n < 200; ++n) {
                    std::string digits;
                    for (int k = 0; k < count; ++k) digits += char('0' + digit(random));
                    const QByteArray text = WordForm(blanks, minus, digits, pointAt) + ' ';
                    bool taken = false;
                    ASSERT_TRUE(ReadsAsReadNumber(text, taken));
                    ASSERT_TRUE(taken) << text.constData();
                }
            }
        }
    }
    const char alphabet[] = " 0123456789.-+Ee\t\r\nx";
    std::uniform_int_distribution<int> pick(0, int(sizeof alphabet) - 2);
    std::uniform_int_distribution<int> kind(0, 3);
    for (int n = 0; n < 200000; ++n) {
        QByteArray text;
        for (int k = 0; k < 10; ++k)
            text += kind(random) == 0 ? alphabet[pick(random)] : " 0123456789"[pick(random) % 11];
        bool taken = false;
        ASSERT_TRUE(ReadsAsReadNumber(text, taken));
    }
}

// Every field of every form the word reader takes, each with all its digit strings: some 2 * 10^8
// fields, too many for every run. Run it by name with --gtest_also_run_disabled_tests.
TEST(NineByteFieldNumber, DISABLED_AgreesWithReadNumberOnEveryFieldItTakes)
{
    for (int count = 1; count <= 8; ++count) {
        int limit = 1;
        for (int k = 0; k < count; ++k) limit *= 10;
        for (const bool minus : {false, true}) {
            for (size_t pointAt = 0; pointAt <= size_t(count); ++pointAt) {
                const int blanks = 8 - count - int(minus) - (pointAt < size_t(count) ? 1 : 0);
                if (blanks < 0) continue;
                for (int v = 0; v < limit; ++v) {
                    std::string digits = std::to_string(v);
                    digits.insert(0, size_t(count) - digits.size(), '0');
                    const QByteArray text = WordForm(blanks, minus, digits, pointAt) + ' ';
                    bool taken = false;
                    ASSERT_TRUE(ReadsAsReadNumber(text, taken));
                    ASSERT_TRUE(taken) << text.constData();
                }
            }
        }
    }
}

// The rate over a counting time must be the quotient counts / time for every time above zero:
// the usual times, every power of two a single holds (whose reciprocal is taken instead), times
// next to them and below the normal range, with counts that overflow, underflow or are no number.
TEST(CountsOverTime, IsTheQuotientToTheBit)
{
    const double inf = std::numeric_limits<double>::infinity();
    const float finf = std::numeric_limits<float>::infinity();
    const float fmin = std::numeric_limits<float>::min();
    std::vector<float> times = {1.0f,
                                2.0f,
                                0.5f,
                                0.1f,
                                3.0f,
                                10.0f,
                                0.25f,
                                1.5f,
                                finf,
                                std::numeric_limits<float>::denorm_min(),
                                fmin / 2,
                                std::nextafter(fmin, 0.0f),
                                std::numeric_limits<float>::max()};
    for (int e = -126; e <= 127; ++e) {
        const float power = std::ldexp(1.0f, e);
        times.insert(times.end(), {power, std::nextafter(power, 0.0f), std::nextafter(power, finf)});
    }
    const double counts[] = {0.0,   -0.0,   1.0,    199317.0, 140147.0, 0.5, -3.0, 12345.678,
                             1e308, -1e308, 1e-308, 4.9e-324, 2.5e-320, inf, -inf, std::nan("")};
    std::mt19937_64 random(1012);
    std::uniform_real_distribution<double> count(0.0, 2e6);
    for (const float time : times) {
        if (!(time > 0)) continue;
        for (const double c : counts)
            ASSERT_TRUE(SameBits(CountsOverTime(c, time), c / double(time))) << c << " over " << time;
        for (int n = 0; n < 100; ++n) {
            const double c = count(random);
            ASSERT_TRUE(SameBits(CountsOverTime(c, time), c / double(time))) << c << " over " << time;
        }
    }
}

// The one-conversion rounding must be RoundToInt32 for every value: halves, the ends of the range
// and what lies beyond them, NaN and the infinities, then a sweep of counts and near-halves.
TEST(RoundCount, IsRoundToInt32)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double big = 2147483647.0;
    const double cases[] = {
        0.0,      -0.0,   0.5,   1.5,       2.5,       -0.5,    -1.5,     -2.5,        0.49999999999999994,
        199317.0, 1e-300, big,   big + 0.4, big + 0.5, big + 1, -big - 1, -big - 1.4,  -big - 1.5,
        -big - 2, 1e10,   -1e10, 1e300,     -1e300,    inf,     -inf,     std::nan("")};
    for (const double v : cases) EXPECT_EQ(RoundCount(v), RoundToInt32(v)) << v;
    std::mt19937_64 random(9809);
    std::uniform_int_distribution<std::int64_t> count(-3000000000LL, 3000000000LL);
    for (int n = 0; n < 200000; ++n) {
        const double whole = double(count(random));
        for (const double v : {whole, whole + 0.5, whole - 0.5, std::nextafter(whole + 0.5, 0.0)})
            ASSERT_EQ(RoundCount(v), RoundToInt32(v)) << v;
    }
}
