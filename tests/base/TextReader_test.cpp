#include "base/TextReader.h"

#include <gtest/gtest.h>

TEST(TextReader, EveryLineEndEndsALine)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<QByteArray> lines;
    };
    const Case cases[] = {
        {"cr lf", "a\r\nb\r\n", {"a", "b"}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"cr", "a\rb\r", {"a", "b"}},
        {"mixed, empty lines kept", "a\r\r\nb\n\nc", {"a", "", "b", "", "c"}},
        {"cr lf split by the end", "a\r", {"a"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextReader in(c.bytes);
        QList<QByteArray> lines;
        while (!in.atEnd()) lines << in.readLine();
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(in.readLine(), QByteArray()) << "past the end";
    }
}

// Line ends are looked for several bytes at a time: one at every place of such a group, and bytes
// that differ from CR or LF in a bit only (the Shift JIS bytes 0x8D and 0x8A, 0x0B, 0x0C, 0x0E)
// inside the lines.
TEST(TextReader, LineEndsAtEveryPlaceOfALongLine)
{
    const QByteArray near("\x8d\x8a\x0b\x0c\x0e\x8d\x8a", 7);
    const char* const ends[] = {"\r\n", "\n", "\r"};
    QByteArray bytes;
    QList<QByteArray> lines;
    for (int length = 0; length <= 20; ++length) {
        QByteArray line;
        for (int k = 0; k < length; ++k) line += k % 3 == 0 ? near[k % near.size()] : char('a' + k);
        lines << line;
        bytes += line + ends[length % 3];
    }
    TextReader in(bytes);
    QList<QByteArray> read;
    while (!in.atEnd()) read << in.readLine();
    EXPECT_EQ(read, lines);
}

TEST(TextReader, BinaryTailAfterTheTextLines)
{
    TextReader in(QByteArray("head\n\x01\x02\x03", 8));
    EXPECT_EQ(in.readLine(), "head");
    EXPECT_EQ(in.readBytes(2), QByteArray("\x01\x02"));
    EXPECT_EQ(in.readBytes(10), QByteArray("\x03")) << "no more than is there";
    EXPECT_TRUE(in.atEnd());
}
