/*
 * Checks the text of measuring conditions that is shown while a SPring-8 file is read, line by
 * line. SmallFile builds a short scan in memory, the test writes its bytes to a temporary file,
 * and ReadSpring8File reads that file with a scripted prompter, which keeps the shown text for the
 * comparison. Both format versions must give the same lines.
 */
#include "import/ReadSpring8.h"
#include "import/Spring8Report.h"
#include "synth/Spring8Synth.h"

#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Two blocks of three points, with values whose aligned forms are easy to write down.
Spring8SynthFile SmallFile(const char* version)
{
    Spring8SynthFile f;
    f.version = QLatin1String(version);
    // A block ends at its start plus count times step: 20.5 + 3 * -0.25 = 19.75, where block 2
    // begins, and 19.75 + 3 * -0.5 = 18.25, the scanEnd below. The report prints these ends, not
    // the angles of the last points, 20.0 and 18.75.
    f.blocks = {{20.5, -0.25, 1.5, 3}, {19.75, -0.5, 2.0, 3}};
    f.startAngle = 20.5;
    f.scanEnd = 18.25;
    for (double angle : {20.5, 20.25, 20.0, 19.75, 19.25, 18.75}) {
        Spring8SynthPoint p;
        p.angle = angle;
        p.encoder = angle;
        p.io = 1000;
        p.i = 500;
        p.time10 = 15;
        f.points.push_back(p);
    }
    // "v1a" raises a smaller count to the blocks' total; the report shows the raised count.
    f.announcedPoints = f.version == QLatin1String("v1a") ? 4 : 6;
    return f;
}

} // namespace

TEST(Spring8Report, LinesOfTheReportBuiltWhileReading)
{
    const QStringList expected = {
        QStringLiteral("測定データファイル名 : CU001.DAT   "),
        QStringLiteral("試料 : 銅箔 Cu foil 10um"),
        QStringLiteral("測定日時 : 01.05.12 14:32 - 01.05.12 15:10:22"),
        // The angstrom sign U+212B, which code page 932 holds; the letter U+00C5 looks alike.
        QStringLiteral("分光結晶 : Si(111)      d = 3.13551\u212B "),
        QStringLiteral("リングエネルギー : 8GeV        電流 : 99.7mA - 99.1mA"),
        QStringLiteral("暗電流      Io : 12.5counts/s       I : 8.25counts/s"),
        QStringLiteral("測定開始時分光器角度 : 20.5度      繰り返し  3回のうち 1回目"),
        QStringLiteral("パラメータファイル名 : CU_K_STD.PRM"),
        QStringLiteral(" ブロック 1\t 20.5 - 19.75度\t間隔 -0.25度\t  3点\t  1.5秒積算"),
        QStringLiteral(" ブロック 2\t 19.75 - 18.25度\t間隔 -0.5度\t  3点\t  2秒積算"),
        QStringLiteral("全データ数 : 6"),
    };
    for (const char* version : {"v1a", "v1b"}) {
        SCOPED_TRACE(version);
        TestDir dir;
        QFile file(dir.write(QStringLiteral("scan.dat"), Spring8FileBytes(SmallFile(version))));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        Spectrum spectrum;
        ScriptedPrompter prompter;
        prompter.expectConditions(QStringLiteral("SPring-8 BL01B1 測定データ"));
        ReadContext ctx{file, spectrum, prompter};
        ASSERT_TRUE(ReadSpring8File(ctx));
        const QString text = prompter.lastConditionsText();
        // A line end after the last line would give the split below one more, empty item.
        EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n")));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        // The loop indexes both lists by the same n, so their sizes must agree first.
        ASSERT_EQ(lines.size(), expected.size()) << text.toStdString();
        // Nothing is trimmed, so the trailing blanks of padded fields count too.
        for (int n = 0; n < lines.size(); ++n) EXPECT_EQ(lines[n], expected[n]) << "line " << n + 1;
        EXPECT_EQ(spectrum.DataHeader.MeasDate, QStringLiteral("01-05-12")) << "the header gets dashes";
    }
}
