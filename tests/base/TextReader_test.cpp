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

TEST(TextReader, BinaryTailAfterTheTextLines)
{
    TextReader in(QByteArray("head\n\x01\x02\x03", 8));
    EXPECT_EQ(in.readLine(), "head");
    EXPECT_EQ(in.readBytes(2), QByteArray("\x01\x02"));
    EXPECT_EQ(in.readBytes(10), QByteArray("\x03")) << "no more than is there";
    EXPECT_TRUE(in.atEnd());
}
