/*
 * Checks ReadEncoderFile on small files written into a TestDir. The call takes a path and the
 * number of records wanted, and returns a variant: EncoderFileData on success, a QString with the
 * message on failure. The first test reads a well-formed file of mixed layout, the second a table
 * of damaged files and then a path with no file.
 */
#include "correct/EncoderFile.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

TEST(EncoderFile, ReadsTheRecordsAfterTheTitleLine)
{
    TestDir dir;
    // Separated by commas, blanks and line ends, a record across two lines, a D exponent, and more
    // after the last record that is not read.
    const QString path = dir.write("enc.dat", "Encoder 1,2,3 of run 7\r\n"
                                              "13.0, 1, 13.001\r\n"
                                              "12.9 2 12.9015\n"
                                              "12.8\r\n3\r\n1.28012D1\r\n"
                                              "not read\r\n");
    // The title holds numbers of its own, so values taken from it would shift the records. The
    // middle column, here 1, 2, 3, has no place in the result.
    const auto read = ReadEncoderFile(path, 3);
    // The streamed std::get is evaluated only when the assertion fails, that is when the variant
    // holds the message; on success it would throw.
    ASSERT_TRUE(std::holds_alternative<EncoderFileData>(read)) << std::get<QString>(read).toStdString();
    const EncoderFileData& f = std::get<EncoderFileData>(read);
    ASSERT_EQ(f.commanded.count(), 3);
    // 1.28012D1 means 1.28012 x 10 = 12.8012.
    const float commanded[] = {13.0f, 12.9f, 12.8f}, encoder[] = {13.001f, 12.9015f, 12.8012f};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(f.commanded[i], commanded[i - 1]) << i;
        EXPECT_EQ(f.encoder[i], encoder[i - 1]) << i;
    }
}

// The message names the file and the record, so that the person can find what is wrong.
TEST(EncoderFile, AnUnreadableFileIsNamedWithItsRecord)
{
    TestDir dir;
    struct Case {
        const char* what;
        QByteArray bytes;
        QString expected;
    };
    // Two commas in a row enclose a missing value and do not count as one separator. 1e60 fits a
    // double but exceeds the largest single, about 3.4e38.
    const Case cases[] = {
        {"too few records", "title\r\n13.0 0 13.0\r\n12.9 0 12.9\r\n",
         QStringLiteral("3 点目のデータがありません")},
        {"a word", "title\r\n13.0 0 13.0\r\n12.9 x 12.9\r\n13 0 13\r\n",
         QStringLiteral("2 点目のデータに数値でない値")},
        {"a missing value", "title\r\n13.0,,13.0\r\n", QStringLiteral("1 点目のデータに数値でない値")},
        {"a number and a unit", "title\r\n13.0deg 0 13.0\r\n",
         QStringLiteral("1 点目のデータに数値でない値")},
        {"no number a single holds", "title\r\n13.0 1e60 13.0\r\n",
         QStringLiteral("1 点目のデータに数値でない値")},
        {"an empty file", "", QStringLiteral("1 点目のデータがありません")},
    };
    for (const Case& k : cases) {
        const QString path = dir.write("bad.dat", k.bytes);
        const auto read = ReadEncoderFile(path, 3);
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << k.what;
        const QString& why = std::get<QString>(read);
        EXPECT_TRUE(why.contains(path)) << k.what;
        EXPECT_TRUE(why.contains(k.expected)) << k.what << ": " << why.toStdString();
    }
    const QString missing = dir.path("none.dat");
    const auto read = ReadEncoderFile(missing, 3);
    ASSERT_TRUE(std::holds_alternative<QString>(read));
    EXPECT_EQ(std::get<QString>(read),
              QStringLiteral("エンコーダデータファイル %1 を読み込めません。").arg(missing));
}
