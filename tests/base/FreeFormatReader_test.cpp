#include "base/FreeFormatReader.h"

#include "base/Cp932.h"
#include "base/NumberText.h"
#include "base/NumberWindows.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

QList<double> AllNumbers(const QByteArray& text)
{
    TextReader in(text);
    FreeFormatReader values(in);
    QList<double> out;
    while (const std::optional<double> v = values.number()) out << *v;
    return out;
}

}  // namespace

TEST(FreeFormatReader, ItemsAreSeparatedByBlanksOneCommaOrALineEnd)
{
    struct Case {
        const char* name;
        QByteArray text;
        QList<double> numbers;
    };
    const Case cases[] = {
        {"blanks and tabs", "  1  2\t3 ", {1, 2, 3}},
        {"commas, blanks around them", "1,2 , 3,", {1, 2, 3}},
        {"a comma before a line end closes its item only", "1,\r\n2, \r\n,-3", {1, 2, 0, -3}},
        {"every line end, empty lines passed", "1\r\n2\n3\r\r\n\n4", {1, 2, 3, 4}},
        {"a value split over lines", "1 2\r\n3", {1, 2, 3}},
        {"an empty item reads as 0 and shifts nothing", "1,,3\r\n,5", {1, 0, 3, 0, 5}},
        {"an item without a number", "1 abc 3", {1, 0, 3}},
        {"quotes hold blanks and commas", "\"1 2,\" 4", {12, 4}},
        {"plain numbers and their leading numbers",
         "1.5D+02,-.5E1 +7 1E 12abc 3.\t-2",
         {150, -5, 7, 1, 12, 3, -2}},
        {"nothing", " \r\n ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AllNumbers(c.text), c.numbers);
    }
}

TEST(FreeFormatReader, MixesWithWholeLines)
{
    // The item that ends a line takes its line end, a comma after it leaves the rest of the line.
    TextReader in("1 2\r\nheading\r\n3,4, rest\r\nnext\r\n");
    FreeFormatReader values(in);
    double v[2];
    ASSERT_TRUE(values.numbers(v, 2));
    EXPECT_EQ(in.readLine(), "heading");
    ASSERT_TRUE(values.numbers(v, 2));
    EXPECT_EQ(v[1], 4);
    values.dropRestOfLine();
    EXPECT_EQ(in.readLine(), "next");
    values.dropRestOfLine();
    EXPECT_TRUE(in.atEnd()) << "at a line start nothing is dropped";
    EXPECT_FALSE(values.number());
}

TEST(FreeFormatReader, TextsLabelsAndMarkers)
{
    TextReader in(Cp932::encode(QStringLiteral("\"Si(111)\", 6.27, \"open\r\n"
                                               "チャネル名  1 2 3\r\nラベル      7, END OF DATA")));
    FreeFormatReader values(in);
    EXPECT_EQ(values.text(), QStringLiteral("Si(111)"));
    EXPECT_EQ(values.number(), 6.27);
    EXPECT_EQ(values.text(), QStringLiteral("open")) << "an unclosed quote ends with its line";
    // Labels are counted in characters: five double-byte ones and blanks.
    ASSERT_TRUE(values.passLineStart(7));
    EXPECT_EQ(values.number(), 1);
    ASSERT_TRUE(values.passLineStart(9)) << "the rest of the line begun is passed over";
    EXPECT_EQ(values.number(), 7);
    EXPECT_TRUE(values.nextItemIs("END OF DATA"));
    EXPECT_EQ(values.text(), QStringLiteral("END"));
    EXPECT_FALSE(values.passLineStart(30)) << "no line left";
}

namespace {

// A body of values as files lay them out, with the odd items among them: plain numbers of every
// length, signs, exponents, blank runs, tabs, commas, empty items, every line end, quotes, words.
std::string RandomBody(std::mt19937& random, int items)
{
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const auto digits = [&](int n) {
        std::string d;
        for (int k = 0; k < n; ++k) d += char('0' + pick(10));
        return d;
    };
    // The first four are the common ones; ", " is how Technos files part their values.
    static const char* const kSeparators[] = {" ",   "   ",   "\t",   ", ", ",",  " , ",   ",,",      " ,",
                                              ", ,", ",\r\n", "\r\n", "\n", "\r", "\r\n,", "  \r\n  "};
    static const char* const kOdd[] = {"abc", "\"1 2,\"", "1.2.3", ".",    "-", "+.",
                                       "-.5", "1E",       "12abc", "\x01", "5-"};
    std::string text(size_t(pick(40)), ' ');
    for (int i = 0; i < items; ++i) {
        const int kind = pick(20);
        if (kind < 16) {
            if (pick(4) == 0) text += pick(2) ? '-' : '+';
            text += digits(pick(kind < 12 ? 7 : 12));
            if (pick(3)) text += '.' + digits(pick(kind < 12 ? 7 : 12));
            if (kind == 15) text += (pick(2) ? "E" : "D") + std::to_string(pick(60) - 30);
        } else {
            text += kOdd[pick(int(std::size(kOdd)))];
        }
        text += pick(5) ? kSeparators[pick(4)] : kSeparators[pick(int(std::size(kSeparators)))];
        if (pick(30) == 0) text.append(size_t(pick(70)), ' ');
    }
    if (pick(2)) text.resize(text.size() - size_t(pick(3)));  // often a number touches the end
    return text;
}

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Runs `body` with each build of the number loop that this processor runs, in turn: the one
// chosen for it, and those for processors of fewer kinds of compares, which it would otherwise
// never run.
template <typename Body>
void WithEveryNumberLoop(Body body)
{
    for (int build = 0; build < NumberWindows::Builds(); ++build) {
        SCOPED_TRACE(testing::Message() << "build " << build);
        NumberWindows::UseBuild(build);
        body();
    }
    FreeFormatDetail::UseBaselineNumberLoop(false);
}

}  // namespace

// The values of a body come out alike whether read many at a time, where plain numbers take a
// short way, or item by item as texts, the general way: the same numbers, bit for bit, the same
// position after each group, and the same end. Texts of every length put numbers across every
// group of bytes the reader looks at together and against the end of the text.
TEST(FreeFormatReader, ManyAtATimeReadAsItemByItem)
{
    WithEveryNumberLoop([&] {
        std::mt19937 random(20261221);
        for (int n = 0; n < 3000; ++n) {
            const std::string body = RandomBody(random, 1 + int(random() % 40));
            SCOPED_TRACE(body);
            TextReader fast(QByteArray::fromStdString(body));
            TextReader slow(QByteArray::fromStdString(body));
            FreeFormatReader many(fast);
            FreeFormatReader one(slow);
            for (;;) {
                // Mostly a point's few values, sometimes more than a window holds.
                const int count = 1 + int(random() % (random() % 8 ? 8 : 40));
                double values[40];
                const bool read = many.numbers(values, count);
                int k = 0;
                for (; k < count; ++k) {
                    const std::optional<QString> item = one.text();
                    if (!item) break;
                    ASSERT_EQ(Bits(values[k]), Bits(ReadNumber(*item)))
                        << "item " << k << " " << item->toStdString();
                }
                ASSERT_EQ(read, k == count);
                if (!read) break;
                ASSERT_EQ(fast.position(), slow.position());
            }
        }
    });
}

// Numbers against the end of the text, and across the groups of bytes, after blank runs of every
// length.
TEST(FreeFormatReader, NumbersAtEveryOffset)
{
    WithEveryNumberLoop([&] {
        for (int lead = 0; lead < 140; ++lead) {
            SCOPED_TRACE(lead);
            const QByteArray blanks(lead, ' ');
            EXPECT_EQ(AllNumbers(blanks + "-12.5"), QList<double>({-12.5}));
            EXPECT_EQ(AllNumbers(blanks + "1.25 , 3\r\n" + blanks + "0.000001\t12345678,,7"),
                      QList<double>({1.25, 3, 0.000001, 12345678, 0, 7}));
            TextReader in(blanks + "1 2 3\r\nnext");
            FreeFormatReader values(in);
            double v[3];
            ASSERT_TRUE(values.numbers(v, 3));
            EXPECT_EQ(in.readLine(), "next") << "the last value takes its line end";
            TextReader technos(blanks + "8701.2, 199349, 278734\r\n8701.3,-200833 ,282002,\r\n,5\r\nnext");
            FreeFormatReader line(technos);
            double w[8];
            ASSERT_TRUE(line.numbers(w, 8));
            EXPECT_EQ(QList<double>(w, w + 8),
                      QList<double>({8701.2, 199349, 278734, 8701.3, -200833, 282002, 0, 5}));
            EXPECT_EQ(technos.readLine(), "next");
            // A minus keeps its sign on 0, and a line of more values than are made together.
            TextReader zeros(blanks + "-0 -0.0,-.00 +0 0 " + QByteArray("1 2 3 4 5 6 7 8 9 10 11 12\r\n"));
            FreeFormatReader signs(zeros);
            double z[17];
            ASSERT_TRUE(signs.numbers(z, 17));
            for (int k = 0; k < 5; ++k) EXPECT_EQ(std::signbit(z[k]), k < 3) << k;
            EXPECT_EQ(QList<double>(z + 5, z + 17), QList<double>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
            EXPECT_TRUE(zeros.atEnd());
        }
    });
}

// Plain numbers read many at a time stop at the first other item, with the reader at its first
// byte, and give the values, positions and end that item-by-item reading gives. The other item is
// then passed as text on both sides and the run goes on, so that every kind of item is met
// after numbers read the short way and the general way alike.
TEST(FreeFormatReader, PlainNumbersStopAtTheFirstOtherItem)
{
    WithEveryNumberLoop([&] {
        std::mt19937 random(20261222);
        for (int n = 0; n < 3000; ++n) {
            const std::string body = RandomBody(random, 1 + int(random() % 40));
            SCOPED_TRACE(body);
            const QByteArray bytes = QByteArray::fromStdString(body);
            const char* const end = bytes.constData() + bytes.size();
            TextReader fast(bytes);
            TextReader slow(bytes);
            FreeFormatReader many(fast);
            FreeFormatReader one(slow);
            for (;;) {
                const int count = 1 + int(random() % 12);
                double values[12];
                const int read = many.plainNumbers(values, count);
                ASSERT_GE(read, 0);
                ASSERT_LE(read, count);
                for (int k = 0; k < read; ++k) {
                    const std::optional<QString> item = one.text();
                    ASSERT_TRUE(item) << "item " << k;
                    ASSERT_EQ(Bits(values[k]), Bits(ReadNumber(*item)))
                        << "item " << k << " " << item->toStdString();
                }
                if (read == count) {
                    ASSERT_EQ(fast.position(), slow.position());
                    continue;
                }
                // Before the other item only blanks and line ends were passed.
                const char* at = bytes.constData() + fast.position();
                const char* from = bytes.constData() + slow.position();
                ASSERT_LE(from, at);
                const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
                ASSERT_TRUE(std::all_of(from, at, space));
                if (at == end) {
                    ASSERT_FALSE(one.text());
                    break;
                }
                ASSERT_FALSE(space(*at));
                double v = 0;
                const char* after = ReadPlainNumber(at, end, v);
                ASSERT_TRUE(!after || (after != end && !std::strchr(" \t\r\n,", *after)))
                    << "stopped at a plain number: " << std::string(at, end);
                ASSERT_TRUE(many.text());
                ASSERT_TRUE(one.text());
                ASSERT_EQ(fast.position(), slow.position());
            }
        }
    });
}
