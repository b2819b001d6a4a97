#include "base/Cp932.h"

#include <gtest/gtest.h>

TEST(Cp932, ControlCodesPassThroughUnchanged)
{
    // The heading of every spectrum file ends in CR LF SUB; the codec alone would turn SUB into
    // DEL and back into a different control code.
    const QByteArray bytes("\r\n\x1a\x1c\x7f\x00\t", 7);
    const QString text = Cp932::decode(bytes);
    ASSERT_EQ(text.size(), 7);
    EXPECT_EQ(text, QString::fromLatin1(bytes));
    EXPECT_EQ(Cp932::encode(text), bytes);
}

TEST(Cp932, JapaneseTextRoundTrips)
{
    const QString text = QStringLiteral("銅箔 標準試料 ｶﾅ \\~");
    const QByteArray bytes = Cp932::encode(text);
    EXPECT_EQ(bytes.left(4), QByteArray("\x93\xba\x94\x93"));
    EXPECT_EQ(Cp932::decode(bytes), text);
}

TEST(Cp932, BrokenBytesAndCharactersWithoutACode)
{
    // Half a character at the end of a field, and before a control code.
    EXPECT_EQ(Cp932::decode(QByteArray("AB\x93")), QStringLiteral("AB\uFFFD"));
    EXPECT_EQ(Cp932::decode(QByteArray("\x93\r\n")), QStringLiteral("\uFFFD\r\n"));
    EXPECT_EQ(Cp932::decode(QByteArray("\x93 ")), QStringLiteral("\uFFFD "));
    // A character code page 932 has no code for takes one byte, a question mark.
    EXPECT_EQ(Cp932::encode(QStringLiteral("a\u00e9b\U0001F600c")), QByteArray("a?b?c"));
}

TEST(Cp932, FixedFieldsCutWholeCharactersAndPad)
{
    EXPECT_EQ(Cp932::encodeFixed(QStringLiteral("Si(111)"), 10), QByteArray("Si(111)   "));
    EXPECT_EQ(Cp932::encodeFixed(QStringLiteral("ABCDEFGHIJKLMNOP"), 12), QByteArray("ABCDEFGHIJKL"));
    // "A" and two Japanese characters are 5 bytes; in 4 the second one does not fit whole and
    // its place is a blank.
    EXPECT_EQ(Cp932::encodeFixed(QStringLiteral("A銅箔"), 4), QByteArray("A\x93\xba "));
    EXPECT_EQ(FixedWidth(QStringLiteral("K"), 2), QStringLiteral("K "));
    EXPECT_EQ(FixedWidth(QStringLiteral("Cu foil sample"), 7), QStringLiteral("Cu foil"));
}

TEST(Cp932, AFieldEndingInHalfACharacterReadsWithoutIt)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {QByteArray("AB\x93"), QStringLiteral("AB")},
        {QByteArray("\x93\xba\x94"), QStringLiteral("銅")},
        // The last byte is the second half of a whole character, though its value could begin one.
        {QByteArray("\x82\x9f"), QStringLiteral("ぁ")},
        {QByteArray("\x82\x9f\x82"), QStringLiteral("ぁ")},
        // A half-width katakana is one byte, never the start of a pair.
        {QByteArray("\xb6\x93"), QStringLiteral("ｶ")},
        {QByteArray("Si(111)   "), QStringLiteral("Si(111)   ")},
    };
    for (const Case& c : cases) EXPECT_EQ(Cp932::decodeFixed(c.bytes), c.text) << c.bytes.toHex().constData();
}
