#include "base/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>

TEST(ReadNumber, LeadingNumberOfATextAsTheReadersSeeIt)
{
    struct Case { const char* text; double expected; };
    const Case cases[] = {
        {"  12.5", 12.5},
        {"1 234 5", 12345},         // blanks between digits are passed over
        {"3.13551 Si(111)", 3.13551},
        {"-0.25", -0.25},
        {"+7", 7},
        {"- 3", -3},
        {".5", 0.5},
        {"1.5E-05", 1.5e-5},
        {"1.5e3", 1500},
        {"2.5D+02", 250},           // Fortran's double exponent
        {"1 E 2", 100},
        {"12abc", 12},
        {"4,5", 4},
        {"1E", 1},                  // an exponent without digits is no exponent
        {"1E２", 1},                // nor is one of full-width digits
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"   ", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ReadNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_DOUBLE_EQ(ReadNumber(QByteArray(" 9809")), 9809);
}

TEST(NumberText, ShortAndBareForms)
{
    struct Case { float value; const char* shortForm; const char* bareForm; };
    const Case cases[] = {
        {3.13551f, "3.13551", "3.13551"},
        {-2.0f, "-2", "-2"},
        {0.5f, "0.5", ".5"},
        {-0.5f, "-0.5", "-.5"},
        {0.0f, "0", "0"},
        {100.0f, "100", "100"},
        {8979.0f, "8979", "8979"},
        {0.1f, "0.1", ".1"},
        {1.0f / 3.0f, "0.3333333", ".3333333"},
        {1234567.0f, "1234567", "1234567"},
        {12345678.0f, "1.234568E+07", "1.234568E+07"},
        {1.5e-5f, "1.5E-05", "1.5E-05"},
        {-1.5e-5f, "-1.5E-05", "-1.5E-05"},
        {0.00015f, "0.00015", ".00015"},
        {2.5e10f, "2.5E+10", "2.5E+10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortForm(c.value).toStdString(), c.shortForm) << c.value;
        EXPECT_EQ(BareForm(c.value).toStdString(), c.bareForm) << c.value;
    }
}

// The form for files that other programs read back: as many digits as the single needs.
TEST(NumberText, RoundTripFormReadsBackAsTheSameSingle)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {1.0f / 3.0f, "0.33333334"},  // seven digits would give back another single
        {8979.1231f, "8979.123"},     // no more digits than needed
        {0.1f + 0.2f, "0.3"},
        {std::nextafter(0.3f, 1.0f), "0.30000004"},
        {-0.5f, "-0.5"},
        {0.0f, "0"},
        {123456792.0f, "123456790"},  // plain below 1E+09
        {std::nextafter(1000.0f, 0.0f), "999.99994"},
        {1.0e9f, "1E+09"},
        {1.5e-5f, "1.5E-05"},
        {16777217.0f, "16777216"},  // the single that 16777217 is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundTripForm(c.value).toStdString(), c.text) << c.value;
        EXPECT_EQ(std::strtof(c.text, nullptr), c.value) << c.text;
    }
}

TEST(NumberText, AlignNumberPutsTheDecimalPointInItsColumn)
{
    struct Case { int width; float value; const char* expected; };
    const Case cases[] = {
        {4, 0.5f, "  0.5"},
        {4, 12.25f, " 12.25"},
        {4, 500.0f, "500"},
        {3, -0.25f, "-0.25"},
        {2, 123.5f, "123.5"},       // too narrow: unpadded
        {5, -0.25f, "  -0.25"},
        {4, 1.5e-5f, "  1.5E-05"},  // exponent form: the point after the first digit
        {4, -1.5e-5f, " -1.5E-05"},
        {6, 8979.0f, " 8979"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignNumber(c.width, c.value).toStdString(), c.expected)
            << "width " << c.width << " value " << c.value;
}

// Numbers are read in place with a short cut for the common ones; every number must come out as
// strtod rounds it, the short cut's or not: plain ones, long mantissas, large exponents.
TEST(ReadNumber, RoundsAsStrtodDoes)
{
    std::mt19937 random(20261220);
    auto digits = [&](int count) {
        std::string out;
        for (int k = 0; k < count; ++k) out += char('0' + random() % 10);
        return out;
    };
    for (int n = 0; n < 20000; ++n) {
        std::string text = random() % 3 == 0 ? "-" : "";
        text.append(digits(int(random() % 12))).push_back('.');
        text.append(digits(int(random() % (n % 5 == 0 ? 30 : 9))));
        if (random() % 2) text.append("E").append(std::to_string(int(random() % 700) - 350));
        SCOPED_TRACE(text);
        const double expected = std::strtod(text.c_str(), nullptr);
        const double got = ReadNumber(QByteArray::fromStdString(text));
        if (text.find_first_of("0123456789") == std::string::npos || !std::isfinite(expected))
            EXPECT_EQ(got, 0.0);
        else EXPECT_EQ(got, expected);
        // A "D" exponent and blanks around the number read alike.
        std::string fortran(2, ' ');
        fortran.append(text).push_back(' ');
        for (char& c : fortran)
            if (c == 'E') c = 'D';
        EXPECT_EQ(ReadNumber(QByteArray::fromStdString(fortran)), got);
    }
}
