/*
 * Builds PF column files in memory from a recipe, edits chosen fields, runs the bytes through
 * ReadPfColumnFile and checks the resulting spectrum, header and prompts. Column makes the data,
 * WritePfColumn turns it into bytes, and Read hands these to the reader with a scripted prompter
 * and the leftovers of a previous spectrum. Expected values are worked out from the same data, so
 * an edit must come before the bytes are written, and an expected message must be scripted before
 * Read is called. File points and blocks are indexed from 0 here, spectrum arrays and header
 * blocks from 1.
 */
#include "base/Cp932.h"
#include "base/NumberText.h"
#include "import/PfConditions.h"
#include "import/ReadPfColumn.h"
#include "store/EnergyAngle.h"
#include "synth/PfColumnSynth.h"

#include "support/ReaderTesting.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Title of the messages about single dropped points. Refusals of a whole file come under a
// different title, so the two must not be swapped in the expectations.
const QString kIntensityTitle = QStringLiteral("測定生データ読み込み");

// Bragg's law, E = hc / (2 d sin θ), with hc/2 in eV Å and the Si(111) spacing of 3.13551 Å. An
// angle of 13.1354 degrees gives 1977.1 / 0.22725, about 8700 eV. An angle of 0 would divide by
// zero.
double EnergyOf(double angleDeg) { return 6199.21363779003 / 3.13551 / std::sin(angleDeg * M_PI / 180.0); }

// State left by an earlier read, given to the reader as its starting point. The title and edge
// element have to survive the next read, while the edge energy of 8333 and the 300 encoder
// readings have to go; each value differs from what the new file would give, so a wrong carry-over
// shows.
Spectrum PreviousSpectrum()
{
    Spectrum s;
    MeasHeader::setText(s.DataHeader.SpectrumTitle, QStringLiteral("F-SPring-8(Bragg Angle/degree)"));
    MeasHeader::setText(s.DataHeader.EdgeElement, QStringLiteral("Ni"));
    s.DataHeader.EdgeEnergy = 8333;
    s.EncoderAngle.redim(1, 300);  // a previous file's encoder readings
    return s;
}

// Runs the reader on bytes instead of a file on disk. Its signature also lets it be passed as a
// function to the helper that tries cut files.
ReadResult Read(const QByteArray& bytes, ScriptedPrompter& prompter)
{
    return ReadBytesWith(ReadPfColumnFile, bytes, prompter, PreviousSpectrum(), QStringLiteral("cu.dat"));
}

// Two points share a data line, so an odd count such as the default 41 leaves a lone cell on the
// last line. Kind 2 is transmission, 3 and 4 give mu as I/Io, and 1 is the rocking curve that is
// refused.
PfColumnData Column(int points = 41, int kind = 2)
{
    PfColumnRecipe recipe;
    recipe.scan.points = points;
    recipe.kind = kind;
    return MakePfColumnData(recipe);
}

// Takes the point's index from 0 in the file, not its place among the kept points. The two differ
// as soon as a point is dropped or the order is turned.
double TimeOf(const PfColumnData& d, int point0) { return d.blocks[PfSynth::BlockOf(d.blocks, point0)].time; }

TEST(PfColumnReader, TransmissionFileBecomesTheSpectrumAndItsHeader)
{
    PfColumnData d = Column();  // 41 points: the last line holds one cell
    d.fileName = QStringLiteral("b:\\cu_01.dat");
    for (PfColumnPoint& p : d.points) p.mu = 99.0;  // the measuring system's mu x is not used
    ScriptedPrompter prompter;
    prompter.expectConditions(QStringLiteral("PF-BL7C 測定データ "));
    const ReadResult r = Read(WritePfColumn(d), prompter);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outcome.modePrefix, QString());

    const Spectrum& s = r.spectrum;
    const MeasHeader& h = s.DataHeader;
    ASSERT_EQ(h.NumPoints, 41);
    // Each array is sized for this file's 41 points, so no length from the previous spectrum
    // remains.
    for (const FloatArray* a : {&s.Angle, &s.Energy, &s.Mue, &s.MueOrg, &s.WaveNo, &s.Chi, &s.IRate, &s.IoRate})
        EXPECT_EQ(a->hi(), 41);
    EXPECT_EQ(s.EncoderAngle.count(), 1) << "the layout carries no encoder readings";
    for (int p = 1; p <= 41; ++p) {
        const PfColumnPoint& pt = d.points[p - 1];
        EXPECT_FLOAT_EQ(s.Angle[p], float(pt.angle));
        // The tolerance allows for single precision: near 8700 eV neighbouring floats lie about
        // 0.001 eV apart, and the spacing is itself held as a float.
        EXPECT_NEAR(s.Energy[p], EnergyOf(pt.angle), 0.01) << p;
        // Transmission mu is ln(Io/I) from the counts. The 99.0 written into the file for each
        // point would show up here if the file's own mu were taken.
        EXPECT_FLOAT_EQ(s.Mue[p], float(std::log(double(pt.io) / double(pt.i)))) << p;
        EXPECT_EQ(s.MueOrg[p], s.Mue[p]);
        EXPECT_FLOAT_EQ(s.IoRate[p], float(double(pt.io) / TimeOf(d, p - 1))) << p;
        EXPECT_FLOAT_EQ(s.IRate[p], float(double(pt.i) / TimeOf(d, p - 1))) << p;
    }

    // Text fields of the header keep a fixed width, so the trailing blanks are part of the
    // expected value: 12 characters for station and file name, 8 for the time, 10 for the crystal.
    // The file name also loses its drive and is put in capitals, from b:\cu_01.dat to CU_01.DAT.
    EXPECT_EQ(h.StationName, QStringLiteral("PF-BL7C     "));
    EXPECT_EQ(h.DataFileName, QStringLiteral("CU_01.DAT   "));
    EXPECT_EQ(h.MeasDate, QStringLiteral("98-10-05"));
    EXPECT_EQ(h.MeasTime, QStringLiteral("09:12   "));
    EXPECT_EQ(h.SampleText.trimmed(), QStringLiteral("Cu foil 5um  銅箔"));
    EXPECT_EQ(h.CrystalName, QStringLiteral("Si(111)   "));
    EXPECT_FLOAT_EQ(h.Dspacing, 3.13551f);
    EXPECT_FLOAT_EQ(h.MonoExtra, 1.5f);
    EXPECT_FLOAT_EQ(h.RingEnergy, 2.5f);
    EXPECT_FLOAT_EQ(h.RingCurrent, 305.6f);
    EXPECT_FLOAT_EQ(h.DarkIo, 35.5f);
    EXPECT_FLOAT_EQ(h.DarkI, 12.25f);
    EXPECT_FLOAT_EQ(h.StartAngle, float(d.startAngle));
    EXPECT_EQ(h.Repetition, 1);
    // The edge energy is cleared although the edge element below is kept, so the header ends up
    // with Ni and 0 rather than Ni and 8333.
    EXPECT_EQ(h.EdgeEnergy, 0.0f);
    ASSERT_EQ(h.NumBlocks, d.blocks.size());
    // Header blocks count from 1 and the data's blocks from 0, hence k against k - 1.
    for (int k = 1; k <= h.NumBlocks; ++k) {
        EXPECT_FLOAT_EQ(h.block(k).StartValue, float(d.blocks[k - 1].start));
        EXPECT_FLOAT_EQ(h.block(k).CountTime, float(d.blocks[k - 1].time));
        EXPECT_EQ(h.block(k).PointCount, d.blocks[k - 1].points);
    }
    EXPECT_FLOAT_EQ(h.ScanEnd, float(d.blocks.back().end));
    EXPECT_EQ(h.SpectrumTitle, PreviousSpectrum().DataHeader.SpectrumTitle);
    EXPECT_EQ(h.EdgeElement, QStringLiteral("Ni"));
}

TEST(PfColumnReader, TheKindGivesModeAndMue)
{
    struct Case { int kind; const char* prefix; };
    for (const Case c : {Case{3, "F-"}, Case{4, "E-"}}) {
        PfColumnData d = Column(8, c.kind);
        d.points[5].i = 0;  // only Io is tested for these kinds
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = Read(WritePfColumn(d), prompter);
        ASSERT_TRUE(r.ok) << c.kind;
        EXPECT_EQ(r.outcome.modePrefix, QString::fromLatin1(c.prefix));
        ASSERT_EQ(r.spectrum.numPoints(), 8);
        for (int p = 1; p <= 8; ++p)
            EXPECT_FLOAT_EQ(r.spectrum.Mue[p], float(double(d.points[p - 1].i) / double(d.points[p - 1].io)));
        // Index 5 of the file data is point 6 of the spectrum. It has to stay in place, with all 8
        // points kept.
        EXPECT_EQ(r.spectrum.Mue[6], 0.0f);
    }
}

TEST(PfColumnReader, OnlyBL1B1DataAreTurnedToRisingEnergy)
{
    struct Case { const char* beamline; const char* station; bool rising; };
    const Case cases[] = {{"BL1B1", "SP8-BL01B1", true}, {"BL7C", "PF-BL7C", false}};
    for (const Case& c : cases) {
        PfColumnRecipe recipe;
        recipe.scan.points = 9;
        // The scan runs from high to low energy, so a reader that leaves the order alone gives
        // falling energies. That is what tells the two beamlines apart.
        recipe.descending = true;
        recipe.beamline = QString::fromLatin1(c.beamline);
        const PfColumnData d = MakePfColumnData(recipe);
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = Read(WritePfColumn(d), prompter);
        ASSERT_TRUE(r.ok) << c.beamline;
        const Spectrum& s = r.spectrum;
        EXPECT_EQ(s.DataHeader.StationName.trimmed(), QString::fromLatin1(c.station));
        EXPECT_EQ(s.EncoderAngle.count(), 1);
        for (int u = 1; u <= 9; ++u) {
            // With 9 points turned round, u = 1 takes index 8 of the file and u = 9 takes index 0.
            // Unturned, u = 1 takes index 0.
            const PfColumnPoint& pt = d.points[c.rising ? 9 - u : u - 1];
            EXPECT_FLOAT_EQ(s.Angle[u], float(pt.angle)) << c.beamline << u;
            // The counting time belongs to the point's place in the file. Looking it up by the
            // turned index u would pair counts with the time of another block.
            EXPECT_FLOAT_EQ(s.IoRate[u], float(double(pt.io) / TimeOf(d, c.rising ? 9 - u : u - 1)));
        }
        EXPECT_EQ(s.Energy[1] < s.Energy[9], c.rising) << c.beamline;
    }
}

TEST(PfColumnReader, DroppedPointsKeepTheCountingTimeOfTheirBlock)
{
    // 12 points in blocks of 2, 4 and 6 points counted 1, 1 and 2 s. Points 2 to 7 are dropped,
    // so the next kept point, number 8 in the file, is counted for the 2 s of block 3.
    PfColumnData d = Column(12);
    // The expectations below rest on this block layout. If the generator's division of points
    // changes, these asserts stop the test before it compares against the wrong times.
    ASSERT_EQ(d.blocks.size(), 3);
    ASSERT_EQ(d.blocks[1].points, 4);
    ScriptedPrompter prompter;
    prompter.allowReports();
    for (int p = 2; p <= 7; ++p) {
        // Point 4 gets a negative Io and the others 0, so both sides of the "not positive" check
        // are covered.
        d.points[p - 1].io = p == 4 ? -1 : 0;
        prompter.expectMessage(QStringLiteral("Io(%1) が異常です。データを無視します。").arg(p), kIntensityTitle,
                               MsgIcon::Critical);
    }
    // Point 10 has a good Io but no I, which a transmission scan cannot use. Messages number
    // points by their place in the file, so it is still 10 although six points before it are gone.
    d.points[9].i = 0;
    prompter.expectMessage(QStringLiteral("I(10) が異常です。データを無視します。"), kIntensityTitle, MsgIcon::Critical);
    const ReadResult r = Read(WritePfColumn(d), prompter);
    ASSERT_TRUE(r.ok);
    const Spectrum& s = r.spectrum;
    // Of the 12 points, 1, 8, 9, 11 and 12 are left. Kept point 2 is therefore index 7 of the file
    // data and kept point 4 is index 10.
    ASSERT_EQ(s.numPoints(), 5);
    EXPECT_EQ(s.IoRate.hi(), 5);
    EXPECT_FLOAT_EQ(s.IoRate[1], float(d.points[0].io));
    EXPECT_FLOAT_EQ(s.IoRate[2], float(double(d.points[7].io) / 2.0));
    EXPECT_FLOAT_EQ(s.Angle[2], float(d.points[7].angle));
    EXPECT_FLOAT_EQ(s.Angle[4], float(d.points[10].angle));
}

TEST(PfColumnReader, PointsBeyondTheBlockTableKeepTheLastBlocksTime)
{
    // The table accounts for 3 of the 12 points; the rest are counted as the last block says,
    // never with an entry past the table.
    PfColumnData d = Column(12);
    ASSERT_EQ(d.blocks.size(), 3);
    // Each of the three blocks now claims one point: point 1 belongs to block 1, point 2 to block
    // 2, point 3 to block 3, and points 4 to 12 to no block at all.
    for (PfSynth::Block& b : d.blocks) b.points = 1;
    ScriptedPrompter prompter;
    prompter.allowReports();
    const ReadResult r = Read(WritePfColumn(d), prompter);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.spectrum.numPoints(), 12);
    EXPECT_FLOAT_EQ(r.spectrum.IoRate[2], float(double(d.points[1].io) / d.blocks[1].time));
    for (int p = 3; p <= 12; ++p)
        EXPECT_FLOAT_EQ(r.spectrum.IoRate[p], float(double(d.points[p - 1].io) / d.blocks[2].time)) << p;
}

// Where line n (from 0) of `bytes` starts, whatever its line ends.
qsizetype LineStart(const QByteArray& bytes, qsizetype n)
{
    // The result is used as an index into the bytes, so n has to name a line that the file really
    // has.
    qsizetype at = 0;
    for (qsizetype k = 0; k < n && at < bytes.size(); ++k) {
        while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n') ++at;
        // CR followed by LF is one line end. Without this extra step the LF would count as an
        // empty line of its own, and each later line would be found too early.
        if (at + 1 < bytes.size() && bytes[at] == '\r' && bytes[at + 1] == '\n') ++at;
        ++at;
    }
    return at;
}

TEST(PfColumnReader, EveryLineEndReadsAlike)
{
    PfColumnData d = Column(7);
    // A digit put in the blank that starts the second data line joins the angle after it: the
    // line must start where its line end says, not a byte later.
    const auto written = [&] {
        QByteArray bytes = WritePfColumn(d);
        bytes[LineStart(bytes, 4 + d.blocks.size())] = '1';
        return bytes;
    };
    ScriptedPrompter reference;
    reference.allowReports();
    const ReadResult crlf = Read(written(), reference);
    ASSERT_TRUE(crlf.ok);
    // The added digit raises the angle by exactly 100. A reader that starts the line one byte late
    // would miss the digit and give the plain angle.
    EXPECT_EQ(crlf.spectrum.Angle[3], float(100 + d.points[2].angle));
    for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r")}) {
        // The lambda holds d by reference, so the next call to written() uses this line end. The
        // place of the digit is searched again as well, since one-byte line ends shift the data
        // lines.
        d.lineEnd = end;
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = Read(written(), prompter);
        ASSERT_TRUE(r.ok) << int(end[0]);
        EXPECT_EQ(r.spectrum.Angle, crlf.spectrum.Angle);
        EXPECT_EQ(r.spectrum.Mue, crlf.spectrum.Mue);
        EXPECT_EQ(r.spectrum.IoRate, crlf.spectrum.IoRate);
        EXPECT_EQ(r.spectrum.DataHeader, crlf.spectrum.DataHeader);
    }
}

TEST(PfColumnReader, ACountingTimeOfZeroLeavesTheCountsAsRates)
{
    PfColumnData d = Column(6);
    // With no counting time there is nothing to divide by, so the rate is the raw count and not
    // infinity.
    for (PfSynth::Block& b : d.blocks) b.time = 0;
    ScriptedPrompter prompter;
    prompter.allowReports();
    const ReadResult r = Read(WritePfColumn(d), prompter);
    ASSERT_TRUE(r.ok);
    for (int p = 1; p <= 6; ++p) {
        EXPECT_FLOAT_EQ(r.spectrum.IoRate[p], float(d.points[p - 1].io));
        EXPECT_FLOAT_EQ(r.spectrum.IRate[p], float(d.points[p - 1].i));
    }
}

TEST(PfColumnReader, RefusesRockingCurvesWithAMessage)
{
    ScriptedPrompter prompter;
    prompter.expectMessage(QStringLiteral("ロッキングカーブデータです。読み込めません。"),
                           QStringLiteral("PF測定データ読み込み"), MsgIcon::Critical);
    EXPECT_FALSE(Read(WritePfColumn(Column(6, 1)), prompter).ok);
}

TEST(PfColumnReader, RefusesFilesItCannotRead)
{
    auto edited = [](auto edit) {
        // The edit is captured by copy because the outer lambda has returned by the time a case
        // calls its file function.
        return [edit] {
            PfColumnData d = Column(6);
            edit(d);
            return WritePfColumn(d);
        };
    };
    struct Case {
        const char* what;
        std::function<QByteArray()> file;
        QString told = {};  // the reader's own message, if any
    };
    // Apart from the case of 40000 points and the one that lacks a cell, each entry spoils a file
    // of 6 points in one respect. The announced counts are changed apart from the data, so a file
    // can promise 9 points and hold 6.
    const Case cases[] = {
        {"unknown kind", edited([](PfColumnData& d) { d.kind = 0; })},
        {"eleven blocks", edited([](PfColumnData& d) {
             while (d.blocks.size() < 11) d.blocks.push_back(d.blocks.back());
         })},
        {"no block", edited([](PfColumnData& d) { d.announcedBlocks = 0; })},
        {"no point", edited([](PfColumnData& d) { d.announcedPoints = 0; }),
         QStringLiteral("全データ数が不正です。0")},
        {"more points than a spectrum holds", [] { return WritePfColumn(Column(40000)); },
         QStringLiteral("全データ数が不正です。40000")},
        {"ends before the last point", edited([](PfColumnData& d) { d.announcedPoints = 9; })},
        {"the last line lacks its second cell",
         [] {
             // Seven points fill three lines and half of the fourth. Announcing eight makes the
             // reader look for a second cell on a line that exists but is too short, unlike the
             // case above, where whole lines are missing.
             PfColumnData d = Column(7);
             d.announcedPoints = 8;
             return WritePfColumn(d);
         }},
        {"no lattice spacing", edited([](PfColumnData& d) {
             d.crystal = QStringLiteral("Ge(111)");
             d.dspacing = 0;
         })},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        prompter.allowReports();
        // Without a text of its own a case requires just the failed read, so that the reason for
        // it is not pinned down.
        if (!c.told.isEmpty())
            prompter.expectMessage(c.told, QStringLiteral("PF測定データ読み込み"), MsgIcon::Critical);
        EXPECT_FALSE(Read(c.file(), prompter).ok) << c.what;
    }

    PfColumnData bad = Column(2);  // no point survives: both reported, then the read fails
    for (PfColumnPoint& p : bad.points) p.io = 0;
    ScriptedPrompter prompter;
    prompter.allowReports()
        .expectMessage(QStringLiteral("Io(1) が異常です。データを無視します。"), kIntensityTitle, MsgIcon::Critical)
        .expectMessage(QStringLiteral("Io(2) が異常です。データを無視します。"), kIntensityTitle, MsgIcon::Critical);
    EXPECT_FALSE(Read(WritePfColumn(bad), prompter).ok);
}

TEST(PfColumnReport, ListsTheHeaderLineByLineBeforeTheDateIsRewritten)
{
    // The ten points fall into blocks of 2, 3 and 5, which are the counts in the three block lines
    // of the report.
    const PfColumnData d = Column(10);
    ScriptedPrompter prompter;
    prompter.expectConditions(QStringLiteral("PF-BL7C 測定データ "));
    ASSERT_TRUE(Read(WritePfColumn(d), prompter).ok);
    // The date still has its dots here, 98.10.05, while the header of the finished spectrum has
    // 98-10-05. The report must be made before that change.
    const QStringList expected = {
        QStringLiteral("測定データファイル名 : CUFOIL01.DAT"),
        QStringLiteral("試料 : Cu foil 5um  銅箔"),
        QStringLiteral("測定日時 : 98.10.05  09:12   "),
        QStringLiteral("分光結晶 : Si(111)      d = 3.13551\u212B "),  // the Angstrom sign, not the letter Å
        QStringLiteral("リングエネルギー : 2.5GeV        電流 : 305.6mA"),
        QStringLiteral("暗電流      Io : 35.5counts/s       I : 12.25counts/s"),
        QStringLiteral("測定開始時分光器角度 : 13.1354度      繰り返し  1回"),
        QStringLiteral(" ブロック 1\t 13.1354 - 12.7702度\t間隔 -0.1852度\t  2点\t  1秒積算"),
        QStringLiteral(" ブロック 2\t 12.7702 - 12.2594度\t間隔 -0.1726度\t  3点\t  1秒積算"),
        QStringLiteral(" ブロック 3\t 12.2594 - 11.639度\t間隔 -0.1551度\t  5点\t  2秒積算"),
        QStringLiteral("全データ数 : 10"),
    };
    const QString text = prompter.lastConditionsText();
    // A character that the code page lacks cannot survive being encoded and decoded, so a changed
    // text reveals it.
    EXPECT_EQ(Cp932::decode(Cp932::encode(text)), text) << "the report is made of code page 932 characters";
    // Lines are joined by CR LF with none after the last; a trailing one would add an empty string
    // to the split list.
    EXPECT_EQ(text.split(QStringLiteral("\r\n")), expected);
}

TEST(PfColumnSample, TheCommittedSampleIsTheGeneratedOneAndReads)
{
    const QString path =
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../samples/cu_pfcolumn.dat"));
    const QByteArray bytes = ReadAll(path);
    EXPECT_EQ(bytes, PfColumnSample()) << "regenerate with make_samples samples";
    ScriptedPrompter prompter;
    prompter.allowReports();
    const ReadResult r = Read(bytes, prompter);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.spectrum.numPoints(), 400);
}

// Lines read before their end is known must still end where they end: a line end between or
// within the cells is the general reading's, whatever numbers stand after it.
TEST(PfColumnReader, ALineEndWithinALineEndsItsCells)
{
    const PfColumnData d = Column(4);
    const QByteArray file = WritePfColumn(d);
    // The two header lines, the block table and the scan line stand before the points.
    qsizetype first = 0;
    // Each step moves just past the next LF, so first ends up on the first byte of the first data
    // line.
    for (qsizetype n = 0; n < 3 + d.blocks.size(); ++n) first = file.indexOf('\n', first) + 1;
    struct Case {
        qsizetype at;       // where in the first data line bytes are replaced
        qsizetype removed;  // how many, -1 for the rest of the line
        const char* put;    // what stands there instead
        bool ok;
        float iRate2;  // point 2's I rate when read
    };
    const float time = TimeOf(d, 1);
    const Case cases[] = {
        {39, 1, "\r\n", false, 0},  // one cell, and the next line's first cell taken for none
        {27, 0, "\r\n", false, 0},  // the first cell's mu on a line of its own
        // the second cell where it would stand, but on the next line
        {27, 12, "\r\n          ", false, 0},
        // point 2's I cut to its first digits
        {63, -1, "", true, float(ReadNumber(file.mid(first + 57, 6)) / double(time))},
    };
    for (const Case& c : cases) {
        QByteArray bytes = file;
        // For -1 the count runs from the cut up to the CR, so the line end itself stays and the
        // next line is untouched.
        const qsizetype removed = c.removed >= 0 ? c.removed : file.indexOf('\r', first) - first - c.at;
        bytes.replace(first + c.at, removed, c.put);
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = Read(bytes, prompter);
        EXPECT_EQ(r.ok, c.ok) << c.at;
        if (r.ok && c.ok) { EXPECT_EQ(r.spectrum.IRate[2], c.iRate2) << c.at; }
    }
}

// The points are read, checked and given their mu in passes of their own, a transmission scan's
// quotients kept in the place of counts already read. Whichever points are dropped, the first
// ones too, the messages come in the order of the points, and every kept point holds what the
// per-point formulas give, to the bit.
TEST(PfColumnReader, KeptPointsHoldThePerPointValuesToTheBit)
{
    struct Case {
        int kind;
        std::vector<int> dropped;  // points of the file, from 1, each with an Io of 0
    };
    // The dropped points cover none, the first, the first two, a neighbouring pair with a late
    // one, and the last. With 301 points the last one is alone on its line.
    const Case cases[] = {{2, {}}, {2, {1}}, {2, {1, 2}}, {2, {2, 3, 300}}, {3, {1, 300}}, {4, {301}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.dropped.size() << " dropped");
        PfColumnData d = Column(301, c.kind);
        ScriptedPrompter prompter;
        prompter.allowReports();
        for (const int p : c.dropped) {
            d.points[p - 1].io = 0;
            prompter.expectMessage(QStringLiteral("Io(%1) が異常です。データを無視します。").arg(p),
                                   kIntensityTitle, MsgIcon::Critical);
        }
        const ReadResult r = Read(WritePfColumn(d), prompter);
        ASSERT_TRUE(r.ok);
        const Spectrum& s = r.spectrum;
        ASSERT_EQ(s.numPoints(), 301 - int(c.dropped.size()));
        // The constant is built from the spacing as a float, as the comparison is exact and a
        // double spacing could change the last bit of an energy.
        const float energyConstant = EnergyConstant(3.13551f);
        int u = 0;
        for (int p = 1; p <= 301; ++p) {
            if (std::find(c.dropped.begin(), c.dropped.end(), p) != c.dropped.end()) continue;
            const PfColumnPoint& pt = d.points[p - 1];
            const double io = double(pt.io), i = double(pt.i);
            const float angle = float(pt.angle), time = float(TimeOf(d, p - 1));
            // u counts kept points and p points of the file. With points 1 and 2 dropped, p = 3 is
            // compared with u = 1.
            ++u;
            SCOPED_TRACE(testing::Message() << "point " << p);
            EXPECT_EQ(s.Angle[u], angle);
            EXPECT_EQ(s.Energy[u], EnergyFromAngle(energyConstant, angle));
            EXPECT_EQ(s.Mue[u], c.kind == 2 ? float(std::log(io / i)) : float(i / io));
            EXPECT_EQ(s.MueOrg[u], s.Mue[u]);
            // The time is rounded to float first, the division is done in double, and the quotient
            // is rounded once more. Another order of rounding could differ in the last bit, which
            // EXPECT_EQ does not forgive.
            EXPECT_EQ(s.IoRate[u], float(io / double(time)));
            EXPECT_EQ(s.IRate[u], float(i / double(time)));
        }
    }
}

TEST(PfColumnReader, AFileCutAnywhereFailsOrReadsWhatItHolds)
{
    // Five points give two full data lines and one with a single cell, so cuts fall in both sorts
    // of line.
    ExpectEveryCutFailsOrReadsWhatItHolds(WritePfColumn(Column(5)), Read);
}

} // namespace

TEST(PfColumnReader, PointsWithoutAFinitePositiveEnergyAreDropped)
{
    PfColumnData d = Column(6);
    // sin 0 is 0, so the energy of point 2 would be infinite. Its counts are good, which leaves
    // the angle as the one reason to drop it.
    d.points[1].angle = 0;
    ScriptedPrompter prompter;
    prompter.allowReports().expectMessage(QStringLiteral("θ(2) が異常です。データを無視します。"),
                                          kIntensityTitle, MsgIcon::Critical);
    const ReadResult r = Read(WritePfColumn(d), prompter);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.spectrum.numPoints(), 5);
    // Point 3 of the file moves up to place 2 once point 2 is gone.
    EXPECT_FLOAT_EQ(r.spectrum.Angle[2], float(d.points[2].angle));
}
