#include "TechnosTesting.h"

#include "base/Cp932.h"
#include "import/ReadTechnosWorkstation.h"
#include "store/EnergyAngle.h"
#include "synth/TechnosSynth.h"

#include <QBuffer>
#include <cmath>

namespace {

const QString kTitle = QStringLiteral("EXAC-8xx WorkStation測定データファイル");
const QString kPointTitle = QStringLiteral("測定生データ読み込み");
const QString kCaption = QStringLiteral("Technos EXAC-800     SUN WorkStation 測定データ  ");

// A spectrum as the previous file left it: fields this format does not set must survive.
Spectrum PreviousSpectrum()
{
    Spectrum s;
    MeasHeader::setText(s.DataHeader.EdgeShell, QStringLiteral("L3"));
    MeasHeader::setText(s.DataHeader.SpectrumTitle, QStringLiteral("KEK-PF(Bragg Angle/degree)"));
    s.DataHeader.StartAngle = 21.5f;
    s.DataHeader.EdgeJump = 0.75f;
    return s;
}

// The usual prompts of a work-station file: the instrument question, then the report.
ProposalPrompter& ExpectInstrumentAndReport(ProposalPrompter& p, const QString& answer = QStringLiteral("800"))
{
    p.expectInputText(QStringLiteral("Technos EXAC-"), answer);
    p.expectConditions();
    return p;
}

TEST(TechnosWorkstation, ReadsTheSyntheticScanIntoSpectrumAndHeader)
{
    const TechnosWsFile file = MakeTechnosWsFile();
    Spectrum s = PreviousSpectrum();
    ProposalPrompter p;
    ExpectInstrumentAndReport(p);
    ASSERT_TRUE(RunReader(ReadTechnosWorkstation, file.bytes(), s, p));

    const MeasHeader& h = s.DataHeader;
    ASSERT_EQ(h.NumPoints, 631);
    EXPECT_EQ(p.titlesOf(ScriptedPrompter::Kind::InputText), QStringList{QStringLiteral("測定装置名")});
    EXPECT_EQ(p.proposedTexts, QStringList{QStringLiteral("800")});
    EXPECT_EQ(h.StationName, QStringLiteral("EXAC-800    "));
    EXPECT_EQ(h.DataFileName, QStringLiteral("CU0315.DAT  "));
    EXPECT_EQ(h.MeasDate, QStringLiteral("99-03-15"));
    EXPECT_EQ(h.MeasTime, QStringLiteral("14:22:05"));
    EXPECT_EQ(h.CrystalName, QStringLiteral("Ge(220)   "));
    EXPECT_FLOAT_EQ(h.Dspacing, 2.0002f);
    EXPECT_EQ(h.EdgeElement, QStringLiteral("Cu"));
    EXPECT_FLOAT_EQ(h.EdgeEnergy, 8979.0f);
    EXPECT_FLOAT_EQ(h.RingEnergy, 20.0f);
    EXPECT_FLOAT_EQ(h.RingCurrent, 100.0f);
    EXPECT_FLOAT_EQ(h.DarkIo, 1.0f);
    EXPECT_FLOAT_EQ(h.DarkI, 1.0f);
    EXPECT_EQ(h.MonoExtra, 0.0f);
    EXPECT_EQ(h.Repetition, 1);
    EXPECT_EQ(h.SampleText, FixedWidth(QStringLiteral("CuO pellet  synthetic Cu K edge  DS 1.0mm  RS 0.5mm"), 65));
    ASSERT_EQ(h.NumBlocks, 3);
    EXPECT_FLOAT_EQ(h.ScanEnd, 9800.0f);
    const qint16 counts[] = {50, 300, 281};
    const float starts[] = {8700, 8950, 9100}, steps[] = {5, 0.5f, 2.5f};
    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(h.block(b).PointCount, counts[b - 1]) << "block " << b;
        EXPECT_FLOAT_EQ(h.block(b).StartValue, starts[b - 1]);
        EXPECT_FLOAT_EQ(h.block(b).StepValue, steps[b - 1]);
        EXPECT_FLOAT_EQ(h.block(b).CountTime, 1.0f) << "FT mode counts 1 s per point";
    }
    // Kept from the previous file.
    EXPECT_EQ(h.EdgeShell, QStringLiteral("L3"));
    EXPECT_EQ(h.StartAngle, 21.5f);
    EXPECT_EQ(h.EdgeJump, 0.75f);
    EXPECT_EQ(h.SpectrumTitle, FixedWidth(QStringLiteral("KEK-PF(Bragg Angle/degree)"), 40));

    const float c = EnergyConstant(h.Dspacing);
    for (int k : {1, 50, 51, 351, 631}) {
        const TechnosCounts& pt = file.points[k - 1];
        EXPECT_FLOAT_EQ(s.Energy[k], float(pt.energy)) << k;
        EXPECT_EQ(s.Mue[k], float(std::log(pt.io / pt.i))) << k;
        EXPECT_EQ(s.MueOrg[k], s.Mue[k]);
        EXPECT_EQ(s.IoRate[k], float(pt.io)) << "counts as read, not divided by a time";
        EXPECT_EQ(s.IRate[k], float(pt.i));
        EXPECT_EQ(s.Angle[k], *ArcSinDeg(float(c / s.Energy[k])));
    }
    EXPECT_FLOAT_EQ(s.Energy[631], 9800.0f);
    for (const FloatArray* a : {&s.Angle, &s.Energy, &s.Mue, &s.MueOrg, &s.IRate, &s.IoRate, &s.WaveNo, &s.Chi}) {
        EXPECT_EQ(a->lo(), 1);
        EXPECT_EQ(a->hi(), 631);
    }
}

TEST(TechnosWorkstation, ReportListsTheConditionsLineByLine)
{
    Spectrum s;
    ProposalPrompter p;
    p.expectInputText(QStringLiteral("Technos EXAC-"), QStringLiteral("800")).expectConditions(kCaption);
    ASSERT_TRUE(RunReader(ReadTechnosWorkstation, MakeTechnosWsFile().bytes(), s, p));
    // Shown before the points are read: the announced count and the date as the file wrote it.
    const QStringList expected = {
        QStringLiteral("試料 : CuO pellet"),
        QStringLiteral("コメント : synthetic Cu K edge"),
        QStringLiteral("スリット : DS 1.0mm  RS 0.5mm"),
        QStringLiteral("測定日時 : 99/03/15  14:22:05"),
        QStringLiteral("分光結晶 : Ge(220)      2d = 4.0004 Å    1次光"),
        QStringLiteral("Ｘ線源出力 :20kV   100mA"),
        QStringLiteral(" ブロック 1\t  8700\t-  8950eV\t間隔   5eV\t 50点"),
        QStringLiteral(" ブロック 2\t  8950\t-  9100eV\t間隔   0.5eV\t300点"),
        QStringLiteral(" ブロック 3\t  9100\t-  9800eV\t間隔   2.5eV\t281点"),
        QStringLiteral("測定モード FT\t積算時間 1秒     同時測定"),
        QStringLiteral("吸収端 : Cu-K       エネルギー : 8979eV"),
        QStringLiteral("全データ数 : 631"),
    };
    EXPECT_EQ(ReportLines(p), expected);
}

} // namespace
