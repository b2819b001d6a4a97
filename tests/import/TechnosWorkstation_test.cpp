/*
 * Checks ReadTechnosWorkstation, which turns a parameter block of keyword lines followed by binary
 * points into a Spectrum. Most tests build a valid file with MakeTechnosWsFile, change a few
 * keywords, points or raw bytes, script the expected prompts on a ProposalPrompter, and pass
 * everything to RunReader, which writes the bytes to disk and runs the reader. They then compare
 * the header, the arrays and the report text. Expectations are scripted in the order the reader
 * raises them: messages about the parameters, the questions, the report, then messages about
 * single points. The last two tests check the number decoding underneath, ReadScaledInt32 and
 * TenthsOf.
 */
#include "TechnosTesting.h"

#include "base/Cp932.h"
#include "import/ReadTechnosWorkstation.h"
#include "store/EnergyAngle.h"
#include "synth/TechnosSynth.h"

#include <QBuffer>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Title of the messages about the file as a whole, including those raised once points are being
// read: a file that ends early or one with no usable point. Messages about a single dropped point
// carry kPointTitle instead.
const QString kTitle = QStringLiteral("EXAC-8xx WorkStation測定データファイル");
const QString kPointTitle = QStringLiteral("測定生データ読み込み");
// The instrument answer stands inside this caption, so it matches only the answer "800"; the test
// that answers "850" spells out its own. The runs of blanks and the two at the end are part of the
// text.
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
    // The default answer equals the text the reader proposes, as if the user had accepted it
    // unchanged. Any crystal question comes before this one, so a test that needs it must script
    // it before calling this helper.
    p.expectInputText(QStringLiteral("Technos EXAC-"), answer);
    p.expectConditions();
    return p;
}

// Follows one unmodified file through every result: prompts, header, scan blocks, then sample
// points. The spectrum starts out filled by PreviousSpectrum, so the test also shows that the
// reader updates the header in place instead of resetting it.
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
    // The time of day comes from the modification time that RunReader stamps on the file,
    // 14:22:05.
    EXPECT_EQ(h.MeasTime, QStringLiteral("14:22:05"));
    EXPECT_EQ(h.CrystalName, QStringLiteral("Ge(220)   "));
    // The spacing is half the file's 2d, divided by the order of reflection: 4.0004 / 2 / 1 =
    // 2.0002.
    EXPECT_FLOAT_EQ(h.Dspacing, 2.0002f);
    EXPECT_EQ(h.EdgeElement, QStringLiteral("Cu"));
    EXPECT_FLOAT_EQ(h.EdgeEnergy, 8979.0f);
    EXPECT_FLOAT_EQ(h.RingEnergy, 20.0f);
    EXPECT_FLOAT_EQ(h.RingCurrent, 100.0f);
    EXPECT_FLOAT_EQ(h.DarkIo, 1.0f);
    EXPECT_FLOAT_EQ(h.DarkI, 1.0f);
    EXPECT_EQ(h.MonoExtra, 0.0f);
    EXPECT_EQ(h.Repetition, 1);
    // Sample, comment and slit texts are joined with two blanks between them and fitted to 65
    // characters.
    EXPECT_EQ(h.SampleText, FixedWidth(QStringLiteral("CuO pellet  synthetic Cu K edge  DS 1.0mm  RS 0.5mm"), 65));
    ASSERT_EQ(h.NumBlocks, 3);
    EXPECT_FLOAT_EQ(h.ScanEnd, 9800.0f);
    // The counts follow from the energies: (8950 - 8700) / 5 = 50, (9100 - 8950) / 0.5 = 300, and
    // (9800 - 9100) / 2.5 = 280 plus the end point = 281. Together they make the 631 points of the
    // file.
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
    // These are the places where an index error would show: the first and last point of block 1,
    // the first of block 2 (51), the first of block 3 (50 + 300 + 1 = 351) and the last of the
    // scan. The spectrum counts from 1 and file.points from 0, hence k - 1.
    for (int k : {1, 50, 51, 351, 631}) {
        const TechnosCounts& pt = file.points[k - 1];
        EXPECT_FLOAT_EQ(s.Energy[k], float(pt.energy)) << k;
        // The logarithm is taken in double and narrowed once at the end. The comparison is exact,
        // so a reader that narrowed the counts to float first could miss it in the last bit.
        EXPECT_EQ(s.Mue[k], float(std::log(pt.io / pt.i))) << k;
        EXPECT_EQ(s.MueOrg[k], s.Mue[k]);
        EXPECT_EQ(s.IoRate[k], float(pt.io)) << "counts as read, not divided by a time";
        EXPECT_EQ(s.IRate[k], float(pt.i));
        // Bragg's law in energy form: the sine of the angle is c / E. The quotient uses the float
        // energy already stored in the spectrum, not the double from the file, because the match
        // must be exact.
        EXPECT_EQ(s.Angle[k], *ArcSinDeg(float(c / s.Energy[k])));
    }
    EXPECT_FLOAT_EQ(s.Energy[631], 9800.0f);
    // All arrays must share the bounds 1 to NumPoints, even WaveNo and Chi, whose contents are not
    // checked here.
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
        QStringLiteral("分光結晶 : Ge(220)      2d = 4.0004 \u212B    1次光"),  // the Ångström sign of code page 932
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

TEST(TechnosWorkstation, TextValuesLoseEveryApostrophe)
{
    TechnosWsFile file = MakeTechnosWsFile();
    // Three apostrophes, the outer pair and one within the text: stripping only the quotes would
    // leave Cu'O.
    file.set("smpl", "'Cu'O'");
    Spectrum s;
    ProposalPrompter p;
    ExpectInstrumentAndReport(p);
    ASSERT_TRUE(RunReader(ReadTechnosWorkstation, file.bytes(), s, p));
    EXPECT_EQ(ReportLines(p).value(0), QStringLiteral("試料 : CuO"));
    EXPECT_TRUE(s.DataHeader.SampleText.startsWith(QStringLiteral("CuO  synthetic")));
}

TEST(TechnosWorkstation, NulAfterTheLastLineEndsTheParameterBlock)
{
    QByteArray bytes = MakeTechnosWsFile().bytes();
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray junk = "nod 5\nbogus 1\n";
    // The replaced stretch is as long as the junk, so the file keeps its size and the points stay
    // where they were. If the reader went on past the NUL, "nod 5" would change the point count
    // and "bogus" would raise an unknown-keyword message.
    bytes.replace(nul + 1, junk.size(), junk);  // behind the NUL, still inside the block
    Spectrum s;
    ProposalPrompter p;
    ExpectInstrumentAndReport(p);
    ASSERT_TRUE(RunReader(ReadTechnosWorkstation, bytes, s, p));
    EXPECT_EQ(s.DataHeader.NumPoints, 631);
    EXPECT_FLOAT_EQ(s.Energy[1], 8700.0f) << "points still start at byte 1024";
}

// The header names the reflection in use, the indices multiplied by the order, while the report
// keeps the crystal as the file gives it. Si(220) in order 2 becomes Si(440), and "38402" stands
// for 2d = 3.8402, so d = 3.8402 / 2 / 2. No crystal question is scripted, since these names are
// recognised without one.
TEST(TechnosWorkstation, KnownCrystalsAreNamedByTheirReflection)
{
    struct Case {
        QByteArray crystal, twoD, order;
        QString headerName, reportCrystal;
        float dspacing;
    } cases[] = {
        {"'Si(220)'", "38402", "2", QStringLiteral("Si(440)   "), QStringLiteral("Si(220)   "), 3.8402f / 4},
        {"'Ge(111)'", "65327", "3", QStringLiteral("Ge(333)   "), QStringLiteral("Ge(111)   "), 6.5327f / 6},
        {"'Ge(400)'", "28284", "1", QStringLiteral("Ge(400)   "), QStringLiteral("Ge(400)   "), 2.8284f / 2},
    };
    for (const Case& c : cases) {
        TechnosWsFile file = MakeTechnosWsFile();
        file.set("cry1", c.crystal);
        file.set("2d1", c.twoD);
        file.set("nrefl", c.order);
        Spectrum s;
        ProposalPrompter p;
        ExpectInstrumentAndReport(p);
        ASSERT_TRUE(RunReader(ReadTechnosWorkstation, file.bytes(), s, p)) << c.crystal.constData();
        EXPECT_EQ(s.DataHeader.CrystalName, c.headerName);
        EXPECT_FLOAT_EQ(s.DataHeader.Dspacing, c.dspacing);
        EXPECT_TRUE(ReportLines(p).value(4).startsWith(QStringLiteral("分光結晶 : ") + c.reportCrystal + "   2d = "))
            << ReportLines(p).value(4).toStdString();
    }
}

TEST(TechnosWorkstation, OtherCrystalsAreAskedFor)
{
    // One run with a typed name and one where the question is cancelled. Cancelling does not stop
    // the import: the reader goes on to the instrument question and leaves the crystal name blank.
    for (const std::optional<QString>& answer : {std::optional<QString>(QStringLiteral("Si(311)")), std::optional<QString>()}) {
        TechnosWsFile file = MakeTechnosWsFile();
        file.set("cry1", "'Si(111)'");
        file.set("2d1", "62712");
        Spectrum s;
        ProposalPrompter p;
        p.expectInputText(QStringLiteral("例 Si(111), Ge(400), ..."), answer);
        ExpectInstrumentAndReport(p);
        ASSERT_TRUE(RunReader(ReadTechnosWorkstation, file.bytes(), s, p));
        EXPECT_EQ(p.titlesOf(ScriptedPrompter::Kind::InputText),
                  (QStringList{QStringLiteral("分光結晶名"), QStringLiteral("測定装置名")}));
        EXPECT_EQ(p.proposedTexts.value(0), QStringLiteral("Si(111)"));
        const QString name = answer.value_or(QString());  // cancelled: no name
        EXPECT_EQ(s.DataHeader.CrystalName, FixedWidth(name, 10));
        EXPECT_TRUE(ReportLines(p).value(4).startsWith(QStringLiteral("分光結晶 : ") + FixedWidth(name, 10) + "   2d"));
    }
}

TEST(TechnosWorkstation, InstrumentAnswerNamesTheStation)
{
    Spectrum s;
    ProposalPrompter p;
    ExpectInstrumentAndReport(p, QStringLiteral("850"));
    ASSERT_TRUE(RunReader(ReadTechnosWorkstation, MakeTechnosWsFile().bytes(), s, p));
    EXPECT_EQ(s.DataHeader.StationName, QStringLiteral("EXAC-850    "));
    EXPECT_EQ(p.seen().back().text, QStringLiteral("Technos EXAC-850     SUN WorkStation 測定データ  "));
}

// Energies and steps are written in tenths of an eV, so "70000" is 7000 eV and "5" is 0.5 eV.
// Block 1 has (7100 - 7000) / 2 = 50 points, because 7100 already belongs to block 2. The last
// block also counts its end: (7500 - 7100) / 0.5 + 1 = 801.
TEST(TechnosWorkstation, BlocksCountWholeStepsAndTheLastItsEndPoint)
{
    TechnosWsFile file = MakeTechnosWsFile();
    file.set("nblk", "2");
    file.set("estart1", "70000");
    file.set("estart2", "71000");
    file.set("estep1", "20");
    file.set("estep2", "5");
    file.set("estop2", "75000");
    Spectrum s;
    ProposalPrompter p;
    ExpectInstrumentAndReport(p);
    ASSERT_TRUE(RunReader(ReadTechnosWorkstation, file.bytes(), s, p));
    const MeasHeader& h = s.DataHeader;
    EXPECT_EQ(h.NumBlocks, 2);
    EXPECT_EQ(h.block(1).PointCount, 50);
    EXPECT_EQ(h.block(2).PointCount, 801);
    EXPECT_FLOAT_EQ(h.ScanEnd, 7500.0f);
    EXPECT_EQ(ReportLines(p).value(7), QStringLiteral(" ブロック 2\t  7100\t-  7500eV\t間隔   0.5eV\t801点"));
}

// In fluorescence mode the absorption is I / Io, so I = 0 is a valid result of 0, while Io = 0
// would divide by zero and the point is dropped. Messages number points as in the file, but the
// kept ones close up: after point 3 goes, file point 4 is stored at 3 and point 5 at 4.
TEST(TechnosWorkstation, FluorescenceKeepsZeroIAndDropsZeroIo)
{
    TechnosWsFile file = MakeTechnosWsFile();
    file.set("fluoro", "1");
    file.points[2].io = 0;
    file.points[4].i = 0;
    Spectrum s;
    ProposalPrompter p;
    ExpectInstrumentAndReport(p);
    p.expectMessage(QStringLiteral("Io(3) が異常です。データを無視します。"), kPointTitle, MsgIcon::Critical);
    ASSERT_TRUE(RunReader(ReadTechnosWorkstation, file.bytes(), s, p));
    EXPECT_EQ(s.DataHeader.NumPoints, 630);
    EXPECT_FLOAT_EQ(s.Energy[3], float(file.points[3].energy));
    EXPECT_EQ(s.Mue[4], 0.0f) << "point 5 of the file, I = 0";
    EXPECT_EQ(s.Mue[1], float(file.points[0].i / file.points[0].io));
}

// Transmission takes ln(Io / I), so both counts must be nonzero. Three points go, 5, 10 and 12,
// leaving 628; point 10 gets two messages but is dropped once. The later checks trace the shift:
// file point 6 lands at 5, point 11 at 9 after two losses, and point 13 at 10 after three.
TEST(TechnosWorkstation, TransmissionDropsPointsWithoutCountsOrAngle)
{
    TechnosWsFile file = MakeTechnosWsFile();
    file.points[4].i = 0;
    file.points[9].io = 0;
    file.points[9].i = 0;
    file.points[11].energy = 100;  // below the lowest energy the crystal reflects
    Spectrum s;
    ProposalPrompter p;
    ExpectInstrumentAndReport(p);
    p.expectMessage(QStringLiteral("I(5) が異常です。データを無視します。"), kPointTitle, MsgIcon::Critical);
    p.expectMessage(QStringLiteral("Io(10) が異常です。データを無視します。"), kPointTitle, MsgIcon::Critical);
    p.expectMessage(QStringLiteral("I(10) が異常です。データを無視します。"), kPointTitle, MsgIcon::Critical);
    p.expectMessage(QStringLiteral("E(12) が異常です。データを無視します。"), kPointTitle, MsgIcon::Critical);
    ASSERT_TRUE(RunReader(ReadTechnosWorkstation, file.bytes(), s, p));
    EXPECT_EQ(s.DataHeader.NumPoints, 628);
    EXPECT_EQ(s.Energy.hi(), 628);
    EXPECT_EQ(s.IoRate.hi(), 628);
    EXPECT_FLOAT_EQ(s.Energy[5], float(file.points[5].energy));
    EXPECT_FLOAT_EQ(s.Energy[9], float(file.points[10].energy));
    EXPECT_FLOAT_EQ(s.Energy[10], float(file.points[12].energy));
}

TEST(TechnosWorkstation, UnknownModeAndKeywordAreToldAndReadingGoesOn)
{
    TechnosWsFile file = MakeTechnosWsFile();
    file.set("imode", "5");
    file.set("foo", "'12'");
    Spectrum s;
    ProposalPrompter p;
    // Both messages come while the parameters are being interpreted, hence before the instrument
    // question. Neither ends the import; the unknown mode merely leaves its place in the report
    // empty.
    p.expectBeep().expectMessage(QStringLiteral("測定モードが不明です。モード5"), kTitle, MsgIcon::Information);
    p.expectBeep().expectMessage(QStringLiteral("未知のパラメータがあります。\r\nfoo = 12"), kTitle, MsgIcon::Information);
    ExpectInstrumentAndReport(p);
    ASSERT_TRUE(RunReader(ReadTechnosWorkstation, file.bytes(), s, p));
    EXPECT_EQ(ReportLines(p).value(9), QStringLiteral("測定モード   \t     同時測定"));
    EXPECT_EQ(s.DataHeader.NumPoints, 631);
}

TEST(TechnosWorkstation, CrLfAndCrLineEndsReadAsLf)
{
    Spectrum lfFile;
    {
        ProposalPrompter p;
        ExpectInstrumentAndReport(p);
        ASSERT_TRUE(RunReader(ReadTechnosWorkstation, MakeTechnosWsFile().bytes(), lfFile, p));
    }
    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\r")}) {
        TechnosWsFile file = MakeTechnosWsFile();
        file.lineEnd = end;
        Spectrum s;
        ProposalPrompter p;
        ExpectInstrumentAndReport(p);
        ASSERT_TRUE(RunReader(ReadTechnosWorkstation, file.bytes(), s, p));
        // Whole headers can be compared because RunReader gives each run the same file name and
        // modification time, so nothing but the line ends differs.
        EXPECT_TRUE(s.DataHeader == lfFile.DataHeader);
        EXPECT_TRUE(s.Mue == lfFile.Mue);
        EXPECT_TRUE(s.Angle == lfFile.Angle);
    }
}

// Each bad value must lead to a single critical message and a false return. No instrument question
// is scripted, so these checks have to come before the reader asks the user anything. A missing
// nblk is treated as 0 blocks, and an order of 0 could not serve as a divisor for the spacing.
TEST(TechnosWorkstation, RefusesWhatItCannotHoldBeforeAsking)
{
    const QString unreadable = QStringLiteral("解析できないデータ形式です");
    struct Case {
        QByteArray key, value;  // value empty: the keyword is left out
        QString message;
    } cases[] = {
        {"files", "2", unreadable},
        {"nrefl", "0", unreadable},
        {"2d1", "0", unreadable},
        {"offset", "2048", QStringLiteral("オフセットが不正です。2048\r\n作者までご連絡ください\r\nこのファイルは読み込みません")},
        {"nblk", "5", QStringLiteral("ブロック数が不正です。5")},
        {"nblk", "", QStringLiteral("ブロック数が不正です。0")},
        {"nod", "0", QStringLiteral("全データ数が不正です。0")},
        {"nod", "40000", QStringLiteral("全データ数が不正です。40000")},
    };
    for (const Case& c : cases) {
        TechnosWsFile file = MakeTechnosWsFile();
        if (c.value.isEmpty()) file.remove(c.key);
        else file.set(c.key, c.value);
        Spectrum s;
        ProposalPrompter p;
        p.expectMessage(c.message, kTitle, MsgIcon::Critical);
        EXPECT_FALSE(RunReader(ReadTechnosWorkstation, file.bytes(), s, p)) << c.key.constData();
    }
}

TEST(TechnosWorkstation, FailsWhenThePointsRunOutOrNoneIsKept)
{
    {
        QByteArray bytes = MakeTechnosWsFile().bytes();
        // Five bytes fewer leave the last point incomplete. It is not counted, so the message
        // reports 630 of 631, and the import fails instead of keeping the shorter scan.
        bytes.chop(5);
        Spectrum s;
        ProposalPrompter p;
        ExpectInstrumentAndReport(p);
        p.expectMessage(QStringLiteral("データファイルが途中で終わっています。\r\n全データ数 631 のうち 630 点しかありません。"),
                        kTitle, MsgIcon::Critical);
        EXPECT_FALSE(RunReader(ReadTechnosWorkstation, bytes, s, p));
    }
    {
        QByteArray bytes = MakeTechnosWsFile().bytes().left(600);  // the block alone, cut short
        // Cutting at the NUL leaves only the keyword text, less than a full block. The parameters
        // are still read and the report shown; the shortage comes to light only when the first
        // point is wanted.
        bytes.truncate(bytes.indexOf('\0'));
        Spectrum s;
        ProposalPrompter p;
        ExpectInstrumentAndReport(p);
        p.expectMessage(QStringLiteral("データファイルが途中で終わっています。\r\n全データ数 631 のうち 0 点しかありません。"),
                        kTitle, MsgIcon::Critical);
        EXPECT_FALSE(RunReader(ReadTechnosWorkstation, bytes, s, p));
    }
    {
        TechnosWsFile file = MakeTechnosWsFile();
        // With two points announced and both lacking Io, each is dropped with its own message. The
        // closing message then uses the file title, and the reader returns false because nothing
        // is left.
        file.set("nod", "2");
        file.points[0].io = file.points[1].io = 0;
        Spectrum s;
        ProposalPrompter p;
        ExpectInstrumentAndReport(p);
        p.expectMessage(QStringLiteral("Io(1) が異常です。データを無視します。"), kPointTitle, MsgIcon::Critical);
        p.expectMessage(QStringLiteral("Io(2) が異常です。データを無視します。"), kPointTitle, MsgIcon::Critical);
        p.expectMessage(QStringLiteral("使えるデータ点がありません。"), kTitle, MsgIcon::Critical);
        EXPECT_FALSE(RunReader(ReadTechnosWorkstation, file.bytes(), s, p));
    }
}

// For example, 00 00 27 10 is 10000, giving 1000.0. The bytes 01 02 03 04 are all different, so a
// wrong byte order would show.
TEST(TechnosWorkstation, ReadScaledInt32IsBigEndianUnsignedOverTen)
{
    struct Case {
        QByteArray bytes;
        std::optional<double> value;
    } cases[] = {
        {QByteArray::fromHex("00002710"), 1000.0},
        {QByteArray::fromHex("00000001"), 0.1},
        {QByteArray::fromHex("00000000"), 0.0},
        {QByteArray::fromHex("01020304"), 1690906.0},
        {QByteArray::fromHex("80000000"), 214748364.8},  // the high bit is a digit, not a sign
        {QByteArray::fromHex("ffffffff"), 429496729.5},
        {QByteArray::fromHex("000027"), std::nullopt},   // three bytes left: the file has ended
    };
    for (const Case& c : cases) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(ReadScaledInt32(buffer), c.value) << c.bytes.toHex().constData();
    }
}

// The division-free tenths must give the quotient's very bits: every raw value up to 2^20 (the
// counts of ordinary spectra), then a prime stride over the rest of the 32-bit range and its top.
TEST(TechnosWorkstation, TenthsOfEqualsTheQuotientBitForBit)
{
    const auto differs = [](quint32 raw) {
        const double fast = TenthsOf(raw);
        const double quotient = double(raw) / 10.0;
        // Comparing bytes is stricter than ==, which would accept -0.0 for 0.0.
        return std::memcmp(&fast, &quotient, sizeof fast) != 0;
    };
    // Each loop stops once five differing values are collected, so a broken TenthsOf fails quickly
    // instead of filling the list.
    std::vector<quint32> wrong;
    for (quint32 raw = 0; raw < (1u << 20) && wrong.size() < 5; ++raw)
        if (differs(raw)) wrong.push_back(raw);
    // The counter is 64 bits wide because the last step goes beyond 0xFFFFFFFF; a 32-bit one would
    // wrap round and the condition would never become false.
    for (quint64 raw = 1u << 20; raw <= 0xFFFFFFFFu && wrong.size() < 5; raw += 65521)
        if (differs(quint32(raw))) wrong.push_back(quint32(raw));
    // Here the wrap is intended: unsigned arithmetic takes 0xFFFFFFFF + 1 to 0, which ends the
    // loop after the top 1001 values.
    for (quint32 raw = 0xFFFFFFFFu - 1000; raw != 0 && wrong.size() < 5; ++raw)
        if (differs(raw)) wrong.push_back(raw);
    EXPECT_TRUE(wrong.empty()) << "first raw value that differs: " << (wrong.empty() ? 0 : wrong[0]);
}

} // namespace
