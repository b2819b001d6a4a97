// The converter's interface language: --lang and MIRAVEL_LANG choose the messages, never the files.
#include "ConvertProcess.h"
#include "support/TestFiles.h"

#include <QDir>

namespace {

const QString kSample = QDir(QStringLiteral(MIRAVEL_SAMPLES_DIR)).filePath(QStringLiteral("sample.XAS"));

}  // namespace

TEST(ConvertLanguage, TheOptionChoosesTheMessagesLanguage)
{
    TestDir dir;
    const QString missing = dir.path(QStringLiteral("gone/OUT.XAS"));
    struct Case {
        const char* lang;
        QString message;
    };
    const Case cases[] = {
        {"en",
         QStringLiteral("Saving the XAS file: The file %1 cannot be written. The destination folder does "
                        "not exist.")
             .arg(missing)},
        {"ja",
         QStringLiteral("XASファイル保存中: ファイル %1 に書き込めません。保存先のフォルダがありません。")
             .arg(missing)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const ConvertRun run = Convert({kSample, "--lang", QString::fromLatin1(c.lang), "-o", missing});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
}

TEST(ConvertLanguage, ALanguageWithoutCatalogueIsAUsageError)
{
    const ConvertRun run = Convert({kSample, "--lang=fr", "--info"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("--lang wants ja or en, not \"fr\"")))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

TEST(ConvertLanguage, EveryFileWrittenIsTheSameInEitherLanguage)
{
    TestDir dir;
    for (const char* format : {"xas", "txt", "txt-angle", "xdi"}) {
        SCOPED_TRACE(format);
        QByteArray written[2];
        for (int i = 0; i < 2; ++i) {
            const QString out = dir.path(QStringLiteral("%1.%2").arg(QString::fromLatin1(format)).arg(i));
            const ConvertRun run = Convert({kSample, "--lang", i == 0 ? "ja" : "en", "--edge", "Cu:K",
                                            "--format", QString::fromLatin1(format), "-o", out});
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            written[i] = ReadAll(out);
        }
        EXPECT_FALSE(written[0].isEmpty());
        EXPECT_EQ(written[0], written[1]);
    }
}
