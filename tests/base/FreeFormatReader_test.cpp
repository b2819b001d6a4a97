#include "base/FreeFormatReader.h"

#include "base/Cp932.h"

#include <gtest/gtest.h>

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
