/*
 * Writes a synthetic SRS file to a test directory, runs ReadSrsFile on it, and compares the
 * conditions text captured by the scripted prompter with the expected report, line by line.
 */
#include "import/ReadSrs.h"
#include "import/SrsReport.h"
#include "synth/SrsSynth.h"

#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(SrsReport, LinesOfTheReportShownBeforeThePoints)
{
    SrsSynthFile f;
    f.points = {{20000, 1000, 5000, 2000, 0}, {19995, 1000, 5000, 2000, 0}};
    TestDir dir;
    QFile file(dir.write(QStringLiteral("CU960512.DAT"), SrsFileBytes(f)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Spectrum spectrum;
    ScriptedPrompter prompter;
    prompter.expectConditions(QStringLiteral("DL SRS  7.1 測定データ "));
    ReadContext ctx{file, spectrum, prompter};
    ASSERT_TRUE(ReadSrsFile(ctx));
    // Only the first line follows from this test's own input, the name the file was written under;
    // the rest rely on SrsSynthFile's defaults, so changing those means changing this list.
    const QStringList expected = {
        QStringLiteral("測定データファイル名 : CU960512.DAT"),
        QStringLiteral("試料 : Cu foil, 10 um, room temperature"),
        QStringLiteral("測定日時 : 96/05/12  14:32:10"),
        // The angstrom sign U+212B, which code page 932 holds; the letter U+00C5 looks alike.
        QStringLiteral("分光結晶 : Si(220)      d = 1.9201\u212B"),
        QStringLiteral("リングエネルギー : 2GeV        電流 : 182.3mA"),
    };
    // CR LF separates lines and must not follow the last: split would then yield a sixth, empty
    // entry. The size assertion also keeps expected[n] in range.
    const QString text = prompter.lastConditionsText();
    EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), expected.size()) << text.toStdString();
    for (int n = 0; n < lines.size(); ++n) EXPECT_EQ(lines[n], expected[n]) << "line " << n + 1;
}
