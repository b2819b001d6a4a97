/*
 * Drives the reader of SRS raw files with files built in memory and checks the spectrum, the
 * header and the messages that come out. A test takes a synthetic scan, changes its points,
 * namelist or bytes, and commonly passes it to ReadBytes, which reads over the spectrum of
 * Before() so that leftovers show. Where only the layout varies, a plain file is read first and
 * the variant must give the same points. Refusals go through the dispatcher instead, and the
 * loaded spectrum must survive them. Prompts have to be scripted before the read that raises them.
 */
#include "base/Cp932.h"
#include "files/XdiFile.h"
#include "import/Detect.h"
#include "import/FormatCode.h"
#include "import/LoadRawFile.h"
#include "import/ReadSrs.h"
#include "store/EnergyAngle.h"
#include "synth/SrsSynth.h"

#include "support/ReaderTesting.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Messages about a single point carry this title; those about a keyword, the crystal or the body
// as a whole carry kKeywordTitle.
const QString kRawTitle = QStringLiteral("測定生データ読み込み");
const QString kKeywordTitle = QStringLiteral("Daresbary Lab. SRS 測定データファイル");

// The energy range is fixed, so more points mean a finer step, not a longer scan. Tests change
// single points afterwards: these count from 0, while the spectrum and the reader's messages count
// from 1.
SrsSynthFile Scan(int points = 40)
{
    SynthScan scan;
    scan.points = points;
    scan.startEnergy = 8900;
    scan.endEnergy = 9100;
    return MakeSrsSynth(scan);
}

// The spectrum a previous file left: fields an SRS file does not set carry values of their own.
Spectrum Before()
{
    Spectrum s;
    MeasHeader& h = s.DataHeader;
    MeasHeader::setText(h.SpectrumTitle, QStringLiteral("F-SPring-8(Bragg Angle/degree)"));
    MeasHeader::setText(h.EdgeElement, QStringLiteral("Cu"));
    MeasHeader::setText(h.EdgeShell, QStringLiteral("K "));
    MeasHeader::setText(h.SpareText, QStringLiteral("ab"));
    h.EdgeJump = 1.25f;
    h.Spare2 = 4.0f;
    h.NumPoints = 3;
    h.NumBlocks = 2;
    // The SRS scans here have one block, so the reader has no reason to touch block 2. The first
    // test looks for this 9 after the read.
    h.block(2).PointCount = 9;
    s.dimensionPoints(3, true, true);
    for (int k = 1; k <= 3; ++k) s.Mue[k] = float(k);
    return s;
}

ReadResult ReadBytes(const QByteArray& bytes, ScriptedPrompter& prompter,
                     const QString& name = QStringLiteral("CU960512.DAT"))
{
    // Before() is built anew for each call, so no read sees what an earlier one left.
    return ReadBytesWith(ReadSrsFile, bytes, prompter, Before(), name);
}

// Bragg's law for the spacing 1.9201 expected of Si(220), with the angle in degrees and the energy
// in eV. The two constants give about 3228.59, so 30 degrees gives 3228.59 / 0.5 = 6457.2 eV. It
// is worked out here in double, so ExpectPoint does not lean on the conversion function of the
// store.
double EnergyOf(double angle) { return 6199.21363779003 / 1.9201 / std::sin(angle * M_PI / 180.0); }

// Checks point k of the spectrum, counted from 1, against the synthetic point it came from. That
// point holds millidegrees and milliseconds, the spectrum degrees and counts per second: 500
// counts in 2000 ms are a rate of 250. A point with a time of 0 must not be passed in, since the
// expected rates would divide by zero.
void ExpectPoint(const Spectrum& s, int k, const SrsSynthPoint& p)
{
    SCOPED_TRACE(testing::Message() << "point " << k);
    const double angle = p.angleMdeg * 0.001;
    const double seconds = p.timeMs * 0.001;
    EXPECT_FLOAT_EQ(s.Angle[k], float(angle));
    // The tolerance is relative, about 0.018 eV at 9000 eV, because the stored energy is a float
    // and the expected one a double.
    EXPECT_NEAR(s.Energy[k], EnergyOf(angle), 2e-6 * EnergyOf(angle));
    EXPECT_NEAR(s.Mue[k], std::log(p.io / p.i), 1e-6);
    EXPECT_EQ(s.MueOrg[k], s.Mue[k]);
    EXPECT_NEAR(s.IoRate[k], p.io / seconds, 1e-6 * p.io / seconds);
    EXPECT_NEAR(s.IRate[k], p.i / seconds, 1e-6 * p.i / seconds);
}

// A read of the same points as `expected`, value for value.
void ExpectSamePoints(const ReadResult& r, const ReadResult& expected)
{
    // A failed ASSERT leaves only this helper; the caller goes on with its next case.
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.spectrum.numPoints(), expected.spectrum.numPoints());
    // Whole arrays are compared without tolerance: the same numbers in another layout must convert
    // to the very same floats.
    EXPECT_EQ(r.spectrum.Angle, expected.spectrum.Angle);
    EXPECT_EQ(r.spectrum.Energy, expected.spectrum.Energy);
    EXPECT_EQ(r.spectrum.IoRate, expected.spectrum.IoRate);
    EXPECT_EQ(r.spectrum.IRate, expected.spectrum.IRate);
    EXPECT_EQ(r.spectrum.Mue, expected.spectrum.Mue);
}

} // namespace

TEST(SrsReader, ReadsNamelistFixedValuesAndEveryPoint)
{
    const SrsSynthFile f = Scan();
    ScriptedPrompter prompter;
    // The title of the report holds the station name as the header keeps it, with the blank at its
    // end.
    prompter.expectConditions(QStringLiteral("DL SRS  7.1 測定データ "));
    const ReadResult r = ReadBytes(SrsFileBytes(f), prompter, QStringLiteral("DL_SRS_CU_K_0001.DAT"));
    ASSERT_TRUE(r.ok);
    const MeasHeader& h = r.spectrum.DataHeader;
    EXPECT_EQ(h.MeasDate, QStringLiteral("96/05/12"));
    EXPECT_EQ(h.MeasTime, QStringLiteral("14:32:10"));
    EXPECT_EQ(h.StationName, QStringLiteral("DL SRS  7.1 "));
    EXPECT_EQ(h.SampleText, FixedWidth(QStringLiteral("Cu foil, 10 um, room temperature"), 65))
        << "a quoted value keeps its commas and loses its apostrophes";
    EXPECT_FLOAT_EQ(h.RingCurrent, 182.3f);
    EXPECT_EQ(h.DataFileName, QStringLiteral("DL_SRS_CU_K_")) << "the file's own name, cut to 12 characters";
    EXPECT_EQ(h.CrystalName, QStringLiteral("Si(220)   "));
    EXPECT_FLOAT_EQ(h.Dspacing, 1.9201f);
    EXPECT_EQ(h.MonoExtra, 1.0f);
    EXPECT_EQ(h.RingEnergy, 2.0f);
    EXPECT_EQ(h.DarkIo, 0.0f);
    EXPECT_EQ(h.DarkI, 0.0f);
    EXPECT_EQ(h.Repetition, 1);
    EXPECT_EQ(h.NumBlocks, 1);

    // The checks below index up to point 40, so a wrong count has to stop the test here.
    ASSERT_EQ(h.NumPoints, 40);
    for (const FloatArray* a : {&r.spectrum.Angle, &r.spectrum.Energy, &r.spectrum.Mue, &r.spectrum.MueOrg,
                                &r.spectrum.IRate, &r.spectrum.IoRate})
        EXPECT_EQ(a->count(), 40);
    EXPECT_EQ(r.spectrum.EncoderAngle.count(), 1) << "no encoder readings";
    for (int k = 1; k <= 40; ++k) ExpectPoint(r.spectrum, k, f.points[k - 1]);

    EXPECT_FLOAT_EQ(h.StartAngle, r.spectrum.Angle[1]);
    EXPECT_FLOAT_EQ(h.ScanEnd, r.spectrum.Angle[40]);
    // The edge guess lies 11/60 of the way from the first energy to the last. For a scan from 8900
    // to 9100 eV that is (49 * 8900 + 11 * 9100) / 60, about 8936.7 eV.
    EXPECT_NEAR(h.EdgeEnergy,
                (49.0 * double(r.spectrum.Energy[1]) + 11.0 * double(r.spectrum.Energy[40])) / 60.0, 1e-3);
    EXPECT_GT(h.EdgeEnergy, r.spectrum.Energy[1]);
    EXPECT_EQ(h.block(1).PointCount, 40);
    EXPECT_EQ(h.block(1).StartValue, h.StartAngle);
    EXPECT_FLOAT_EQ(h.block(1).CountTime, 1.0f);
    // The step is the first angle minus the second, so falling angles, which mean rising energies,
    // give a positive step.
    EXPECT_NEAR(h.block(1).StepValue, (f.points[0].angleMdeg - f.points[1].angleMdeg) * 0.001, 1e-7);

    // What an SRS file does not carry stays as the previous file left it.
    const MeasHeader before = Before().DataHeader;
    // The reader itself leaves the title alone. A load through the dispatcher sets it, as
    // DetectedAndTitled checks.
    EXPECT_EQ(h.SpectrumTitle, before.SpectrumTitle);
    EXPECT_EQ(h.EdgeElement, before.EdgeElement);
    EXPECT_EQ(h.EdgeShell, before.EdgeShell);
    EXPECT_EQ(h.EdgeJump, before.EdgeJump);
    EXPECT_EQ(h.SpareText, before.SpareText);
    EXPECT_EQ(h.Spare2, before.Spare2);
    // Block 2 keeps its count of 9 although NumBlocks is now 1, so code that walks the blocks has
    // to stop at NumBlocks.
    EXPECT_EQ(h.block(2), before.block(2));
}

TEST(SrsReader, StepOfTheBlockFromTheFirstTwoAngles)
{
    struct Case {
        std::vector<double> angles;  // millidegrees
        float step;
    };
    // First minus second: 20.000 - 19.995 = 0.005, and the other order gives -0.005. A lone point
    // has no second angle, and its step is 0.
    const Case cases[] = {{{20000, 19995, 19990}, 0.005f}, {{19995, 20000}, -0.005f}, {{20000}, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angles.size());
        SrsSynthFile f = Scan(int(c.angles.size()));
        for (size_t k = 0; k < c.angles.size(); ++k) f.points[qsizetype(k)].angleMdeg = c.angles[k];
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = ReadBytes(SrsFileBytes(f), prompter);
        ASSERT_TRUE(r.ok);
        // The exact comparison needs a step taken from the angles in double. Floats between 16 and
        // 32 are 2^-19 apart, about 1.9e-6, so the difference of two stored angles would be a
        // multiple of that and miss 0.005f.
        EXPECT_EQ(r.spectrum.DataHeader.block(1).StepValue, c.step);
    }
}

TEST(SrsReader, NamelistKeysAndValues)
{
    struct Case {
        const char* name;
        QStringList namelist;
        QString unknownMessage;  // empty: none
        QString sample;
        float current;
    };
    // Keys are known by what follows their first three letters: XYZTLE fills the sample text as
    // SRSTLE does, and ABCCN1 the ring current as SRSCN1 does. Quoted text also loses the blanks
    // at its ends, so ' padded ' becomes "padded" before it is filled up to the field's width.
    const Case cases[] = {
        {"any namelist name before the keyword",
         {QStringLiteral("XYZTLE='Fe2O3 pellet',ABCCN1=95.5,")},
         {},
         QStringLiteral("Fe2O3 pellet"),
         95.5f},
        {"unknown keyword",
         {QStringLiteral("SRSTLE='x',SRSFOO= 12,SRSCN1=100,")},
         QStringLiteral("未知のキーワードがあります。\r\nSRSFOO =  12"),
         QStringLiteral("x"),
         100.0f},
        {"last value without its comma",
         {QStringLiteral("SRSTLE=' padded ',"), QStringLiteral("SRSCN1= 150.5")},
         {},
         QStringLiteral("padded"),
         150.5f},
        // A line that ends in a quoted value has no comma; the next line's key follows at once.
        {"key after a quoted value without a comma",
         {QStringLiteral("SRSTLE='Cu foil'"), QStringLiteral("SRSCN1=182.3,")},
         {},
         QStringLiteral("Cu foil"),
         182.3f},
        {"blank between the quote and its comma",
         {QStringLiteral("SRSTLE='Cu' ,SRSCN1=90,")},
         {},
         QStringLiteral("Cu"),
         90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SrsSynthFile f = Scan(3);
        // This replaces the whole namelist, so the keys for date, time and station are gone too,
        // and the read must succeed without them.
        f.namelist = c.namelist;
        ScriptedPrompter prompter;
        prompter.allowReports();
        // The message shows an unknown key's value with the blank that follows its equals sign,
        // hence two blanks before 12. The keys after it still count: SRSCN1=100 sets the current.
        if (!c.unknownMessage.isEmpty())
            prompter.expectBeep().expectMessage(c.unknownMessage, kKeywordTitle, MsgIcon::Information);
        const ReadResult r = ReadBytes(SrsFileBytes(f), prompter);
        ASSERT_TRUE(r.ok) << "reading goes on";
        EXPECT_EQ(r.spectrum.DataHeader.SampleText, FixedWidth(c.sample, 65));
        EXPECT_FLOAT_EQ(r.spectrum.DataHeader.RingCurrent, c.current);
        EXPECT_EQ(r.spectrum.DataHeader.NumPoints, 3);
    }
}

TEST(SrsReader, DateIsYearMonthDay)
{
    SrsSynthFile f = Scan(3);
    // A day-first reading of 021111 would give 2 November 2011 instead of 11 November 2002. The
    // XDI time also shows that the two-digit year 02 is taken as 2002.
    f.namelist = QStringList{QStringLiteral("SRSDAT='021111',SRSTIM='093005',SRSSTN='9.3',")};
    ScriptedPrompter prompter;
    prompter.allowReports();
    const ReadResult r = ReadBytes(SrsFileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.spectrum.DataHeader.MeasDate, QStringLiteral("02/11/11"));
    EXPECT_EQ(XdiStartTime(r.spectrum.DataHeader), QStringLiteral("2002-11-11T09:30:05"));
}

TEST(SrsReader, DropsPointsWithBadIntensities)
{
    SrsSynthFile f = Scan();
    // Neither count has a usable logarithm in ln(Io/I). The messages number points by their place
    // in the file, so the second one says I(7) although one point was dropped before it.
    f.points[2].io = 0;
    f.points[6].i = -5;
    ScriptedPrompter prompter;
    prompter.allowReports()
        .expectMessage(QStringLiteral("Io(3) が異常です。データを無視します。"), kRawTitle, MsgIcon::Critical)
        .expectMessage(QStringLiteral("I(7) が異常です。データを無視します。"), kRawTitle, MsgIcon::Critical);
    const ReadResult r = ReadBytes(SrsFileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.spectrum.DataHeader.NumPoints, 38);
    // k counts the kept points and n those of the file. After the two gaps they drift apart: n = 3
    // is kept as point 3, and n = 7 as point 6.
    int k = 0;
    for (int n = 0; n < 40; ++n)
        if (n != 2 && n != 6) ExpectPoint(r.spectrum, ++k, f.points[n]);
    for (int n = 1; n <= 38; ++n) EXPECT_TRUE(std::isfinite(r.spectrum.Mue[n])) << n;
}

TEST(SrsReader, ZeroCountingTimeGivesNoRateButItsAbsorption)
{
    SrsSynthFile f = Scan();
    // Without a time there is no rate, so both rates are stored as 0. The absorption therefore has
    // to come from the counts themselves, since a quotient of these rates would be 0 / 0.
    f.points[4].timeMs = 0;
    ScriptedPrompter prompter;
    prompter.allowReports();
    const ReadResult r = ReadBytes(SrsFileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.spectrum.IoRate[5], 0.0f);
    EXPECT_EQ(r.spectrum.IRate[5], 0.0f);
    EXPECT_NEAR(r.spectrum.Mue[5], std::log(f.points[4].io / f.points[4].i), 1e-6);
    // The next point keeps its place, which shows that the point without a time was kept and not
    // dropped.
    ExpectPoint(r.spectrum, 6, f.points[5]);
}

TEST(SrsReader, TakesMorePointsThanTheOldBoundOf2000)
{
    const SrsSynthFile f = Scan(2500);
    ScriptedPrompter prompter;
    prompter.allowReports();
    const ReadResult r = ReadBytes(SrsFileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.spectrum.DataHeader.NumPoints, 2500);
    // The last point shows that the arrays grew with the file and were filled to their end.
    ExpectPoint(r.spectrum, 2500, f.points[2499]);
}

TEST(SrsReader, EveryLineEndReadsAlike)
{
    SrsSynthFile f = Scan();
    ScriptedPrompter reference;
    reference.allowReports();
    // The synth's default line end, CR LF, is the reference for the two others.
    const ReadResult crlf = ReadBytes(SrsFileBytes(f), reference);
    ASSERT_TRUE(crlf.ok);
    for (const char* end : {"\n", "\r"}) {
        SCOPED_TRACE(end[0] == '\n' ? "LF" : "CR");
        f.lineEnd = end;
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = ReadBytes(SrsFileBytes(f), prompter);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.spectrum.DataHeader, crlf.spectrum.DataHeader);
        EXPECT_EQ(r.spectrum.Mue, crlf.spectrum.Mue);
        EXPECT_EQ(r.spectrum.IRate, crlf.spectrum.IRate);
    }
}

// The body's items are found several bytes at a time: items longer than such a group, tabs, commas
// and long runs of blanks between them read as the plain layout does, in both layouts.
TEST(SrsReader, ItemsReadAlikeWhateverSeparatesThem)
{
    struct Case {
        const char* name;
        const char* separator;
        const char* padding;  // in front of every number
    };
    // These change the bytes between and in front of the numbers but not their values: eleven
    // zeros turn 1000 into an item of fifteen characters that still reads as 1000.
    const Case cases[] = {
        {"tabs", "\t", ""},
        {"commas", ",", ""},
        {"blank, comma and tab", " ,\t", ""},
        {"long runs of blanks", "             ", ""},
        {"long items", " ", "00000000000"},
        {"tab between blanks, signs", " \t ", "+"},
    };
    for (const bool records : {false, true}) {
        SrsSynthFile f = Scan(30);
        f.stationRecords = records;
        // The station records ask for the crystal.
        const auto answering = [records](ScriptedPrompter& p) {
            p.allowReports();
            if (records)
                p.expectInputText(QStringLiteral("例 Si(111), Ge(400), ..."), QStringLiteral("Si(220)"));
        };
        ScriptedPrompter reference;
        answering(reference);
        const QByteArray plain = SrsFileBytes(f);
        const ReadResult expected = ReadBytes(plain, reference);
        ASSERT_TRUE(expected.ok);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (records ? ", records" : ", groups"));
            // Splitting at LF leaves the CR at the end of each line. Lines that are not rewritten
            // keep theirs, and the join further down puts the LF back.
            QList<QByteArray> lines = plain.split('\n');
            for (QByteArray& line : lines) {
                const QByteArray body = line.trimmed();
                // Only lines made of digits, points and blanks are laid out anew. Letters, quotes
                // or an ampersand rule a line out, so the namelist and "END OF DATA" pass through
                // unchanged.
                if (body.isEmpty() || !std::all_of(body.begin(), body.end(), [](char ch) {
                        return (ch >= '0' && ch <= '9') || ch == '.' || ch == ' ';
                    }))
                    continue;
                QByteArrayList items = body.simplified().split(' ');
                for (QByteArray& item : items) item.prepend(c.padding);
                // The CR that trimming removed is put back here. Blanks in front of the first item
                // check that leading separators make no empty item.
                line = "  " + items.join(c.separator) + "\r";
            }
            ScriptedPrompter prompter;
            answering(prompter);
            ExpectSamePoints(ReadBytes(lines.join('\n'), prompter), expected);
        }
    }
}

// The values of a plain file's body, in order, and the body rebuilt from them by `layOut`.
QByteArray WithBodyOf(const QByteArray& plain, const std::function<QByteArray(const QByteArrayList&)>& layOut)
{
    // The 7 is the length of " &END\r\n", so the body starts right after that line. This needs a
    // file with CR LF line ends.
    const qsizetype from = plain.indexOf(" &END\r\n") + 7;
    const qsizetype to = plain.indexOf("END OF DATA");
    // Simplifying turns line ends and runs of blanks into single blanks, so the split gives the
    // bare values. What follows the body is not copied: layOut has to write "END OF DATA" itself.
    return plain.left(from) + layOut(plain.mid(from, to - from).simplified().split(' '));
}

// The groups do not care where their lines end: a point may span lines, and lines may hold several
// points; the body is read in one pass that must find each value and "END OF DATA" all the same.
TEST(SrsReader, GroupsReadAlikeHoweverTheirValuesFallOnLines)
{
    // Puts the line end after each perLine-th item and also after the last one, and the separator
    // after the others. With seven items and three a line, the third, sixth and seventh get the
    // line end.
    const auto joined = [](const QByteArrayList& items, int perLine, const QByteArray& separator,
                           const QByteArray& lineEnd) {
        QByteArray out;
        for (qsizetype k = 0; k < items.size(); ++k)
            out += items[k] + ((k + 1) % perLine == 0 || k + 1 == items.size() ? lineEnd : separator);
        return out;
    };
    struct Case {
        const char* name;
        std::function<QByteArray(const QByteArrayList&)> layOut;
    };
    // The 30 points of five values make 150 items, so a limit of 1000 a line leaves them all on
    // one line, and the text passed as the line end puts "END OF DATA" there too. In the case with
    // commas, the line end after a comma must not count as one more, empty item.
    const Case cases[] = {
        {"three values a line",
         [&](const QByteArrayList& v) { return joined(v, 3, " ", "\r\n") + "END OF DATA\r\n"; }},
        {"every value on one line",
         [&](const QByteArrayList& v) { return joined(v, 1000, " ", " END OF DATA\r\n"); }},
        {"a value a line, blank lines between",
         [&](const QByteArrayList& v) { return joined(v, 1, "", "\r\n\r\n  \r\n") + "END OF DATA\r\n"; }},
        {"a comma at each line's end",
         [&](const QByteArrayList& v) { return joined(v, 7, ",", ",\n") + "END OF DATA"; }},
        {"the last line without its line end",
         [&](const QByteArrayList& v) { return joined(v, 5, "  ", "\r\n") + "END OF DATA"; }},
        {"text after the end",
         [&](const QByteArrayList& v) { return joined(v, 5, " ", "\r") + "END OF DATA\r1 2 3\rx"; }},
        {"fifth values left empty between commas",
         [&](const QByteArrayList& v) {
             QByteArray out;
             // The first of the two commas closes the fourth value and the second closes an empty
             // fifth one. The points still come out the same, so the fifth value has no part in
             // them, but its place must be counted or the next angle would slip into it.
             for (qsizetype k = 0; k < v.size(); k += 5) out += v.mid(k, 4).join(',') + ",,\r\n";
             return out + "END OF DATA\r\n";
         }},
        // A comma after a line end closes an empty item, not the item before the line end.
        {"fifth values left empty, a comma on a line of its own",
         [&](const QByteArrayList& v) {
             QByteArray out;
             for (qsizetype k = 0; k < v.size(); k += 5) out += v.mid(k, 4).join(',') + "\r\n ,\r\n";
             return out + "END OF DATA\r\n";
         }},
    };
    const QByteArray plain = SrsFileBytes(Scan(30));
    ScriptedPrompter reference;
    reference.allowReports();
    const ReadResult expected = ReadBytes(plain, reference);
    ASSERT_TRUE(expected.ok);
    ASSERT_EQ(expected.spectrum.numPoints(), 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = ReadBytes(WithBodyOf(plain, c.layOut), prompter);
        ExpectSamePoints(r, expected);
        // The header must agree as well, since its angles, step and edge guess are drawn from the
        // points.
        EXPECT_EQ(r.spectrum.DataHeader, expected.spectrum.DataHeader);
    }
}

// Free format takes an item in double quotes whole, without its quotes, blanks and all, although
// the layout is judged by the items between blanks.
TEST(SrsReader, QuotedItemsOfTheGroupsAreReadWhole)
{
    const QByteArray plain = SrsFileBytes(Scan(5));
    ScriptedPrompter reference;
    reference.allowReports();
    const ReadResult expected = ReadBytes(plain, reference);
    ASSERT_TRUE(expected.ok);
    ASSERT_EQ(expected.spectrum.numPoints(), 5);
    const auto quoted = [&](const char* fifth) {
        return WithBodyOf(plain, [&](QByteArrayList v) {
            for (qsizetype k = 0; k < v.size(); k += 5) v[k] = '"' + v[k] + '"';  // every angle
            // With the six-item text, the body has 24 + 6 = 30 items between blanks. That is still
            // a multiple of five, so the layout passes as groups, yet reading must yield 25 values
            // and five points, not six.
            v[4] = fifth;
            return v.join(' ') + "\r\nEND OF DATA\r\n";
        });
    };
    // Between blanks the first point's fifth value would be six items, one point more.
    for (const char* fifth : {"\"2002.0\"", "\"1 2 3 4 5 6\""}) {
        SCOPED_TRACE(fifth);
        ScriptedPrompter prompter;
        prompter.allowReports();
        ExpectSamePoints(ReadBytes(quoted(fifth), prompter), expected);
    }
}

// Only a body that reaches "END OF DATA" is read, and then every point of it, in both layouts.
TEST(SrsReader, AFileCutAnywhereFailsUnlessItHoldsTheEndOfData)
{
    for (const bool records : {false, true}) {
        SCOPED_TRACE(records ? "records" : "groups");
        SrsSynthFile f = Scan(4);
        f.stationRecords = records;
        f.detectorLines = 1;
        ExpectEveryCutFailsOrReadsWhatItHolds(
            SrsFileBytes(f), [records](const QByteArray& bytes, ScriptedPrompter& p) {
                // A file cut within the line end after the mark is still whole, while one that
                // stops at "END OF DAT" is not.
                const bool whole = bytes.contains("END OF DATA");
                // The crystal is asked once the body is found whole.
                if (records && whole)
                    p.expectInputText(QStringLiteral("例 Si(111), Ge(400), ..."), QStringLiteral("Si(220)"));
                const ReadResult r = ReadBytes(bytes, p);
                EXPECT_EQ(r.ok, whole) << bytes.size() << " bytes";
                if (r.ok) { EXPECT_EQ(r.spectrum.numPoints(), 4); }
                return r;
            });
    }
}

// Files the reader refuses: the dispatcher reports the failure after the reader's own messages,
// and the loaded spectrum stays.
TEST(SrsReader, RefusedFilesLeaveTheLoadedSpectrum)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList pointMessages;
        QString told = {};  // the reader's own refusal, before any point message
    };
    const QString kNoEnd = QStringLiteral("データの終わり (END OF DATA) がありません。");
    // Builds a good scan, lets the caller spoil it and returns its bytes, so that each case
    // differs from a readable file in one thing.
    const auto bytesOf = [](auto change, int points = 5) {
        SrsSynthFile f = Scan(points);
        change(f);
        return SrsFileBytes(f);
    };
    const QByteArray good = bytesOf([](SrsSynthFile&) {});
    QByteArray cutInAPoint = bytesOf([](SrsSynthFile& f) { f.endOfData = false; });
    // With the end line already left out, the last 12 bytes belong to the body, so this cut falls
    // among the values of the last points.
    cutInAPoint.chop(12);
    QByteArray noEnd = good;
    noEnd.replace(" &END\r\n", "");
    // In the first case a blank after "&SRS" is enough to refuse the file. The cases without any
    // text are refused with no message from the reader itself. The last one has one point more
    // than kMaxPoints, and its message gives the count that was found, 32768.
    const Case cases[] = {
        {"first line not the namelist", QByteArray(" &SRS \r\n") + good.mid(7), {}},
        {"namelist never ended", noEnd, {}},
        {"no end of data", bytesOf([](SrsSynthFile& f) { f.endOfData = false; }), {}, kNoEnd},
        {"cut inside a point", cutInAPoint, {}, kNoEnd},
        {"no point", bytesOf([](SrsSynthFile& f) { f.points.clear(); }), {}},
        {"no usable point",
         bytesOf([](SrsSynthFile& f) {
             // Two points keep the list of messages short. With I = 0 both are dropped, and a scan
             // with no point left counts as a failed read.
             f.points.resize(2);
             for (SrsSynthPoint& p : f.points) p.i = 0;
         }),
         {QStringLiteral("I(1) が異常です。データを無視します。"),
          QStringLiteral("I(2) が異常です。データを無視します。")}},
        {"more points than the store holds",
         SrsFileBytes(Scan(kMaxPoints + 1)),
         {},
         QStringLiteral("全データ数が不正です。32768")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompter;
        prompter.allowReports();
        if (!c.told.isEmpty()) prompter.expectMessage(c.told, kKeywordTitle, MsgIcon::Critical);
        for (const QString& text : c.pointMessages) prompter.expectMessage(text, kRawTitle, MsgIcon::Critical);
        // The macro stops the loop when the helper fails fatally; a plain call would run on into
        // the next case.
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedUnderDispatcher(FormatSrs, ReadSrsFile, c.bytes, Before(), prompter));
    }
}

TEST(SrsReader, DetectedAndTitled)
{
    // The old title names another facility, so the check below shows that the load replaced it.
    Spectrum spectrum = Before();
    LoadResult result;
    ASSERT_NO_FATAL_FAILURE(
        DetectAndLoad(FormatSrs, ReadSrsFile, SrsFileBytes(Scan()), QStringLiteral("CU960512.DAT"), spectrum, result));
    EXPECT_EQ(spectrum.DataHeader.SpectrumTitle, FixedWidth(QStringLiteral("DL SRS(Bragg Angle/degree)"), 40));
    // The scan brings no encoder readings, so the commands that need them stay off.
    EXPECT_FALSE(result.encoderCommandsEnabled);
    EXPECT_EQ(spectrum.numPoints(), 40);
}

// The stations' own files: UNIX line ends, six values on each record's first line, lines of
// further detector values after it, and a crystal that the file does not name.
TEST(SrsReader, StationRecordsOfSixValuesWithDetectorLines)
{
    SrsSynthFile f = Scan(30);
    f.stationRecords = true;
    f.lineEnd = "\n";
    struct Case {
        const char* name;
        std::optional<QString> answer;  // to the crystal question
        QString crystal;
        float dspacing;
    };
    // The answer is matched without regard to case or outer blanks: "si(111) " finds Si(111), and
    // the header gets the table's spelling.
    const Case cases[] = {
        {"the proposed crystal", QStringLiteral("Si(220)"), QStringLiteral("Si(220)"), 1.9201f},
        {"another crystal of the table", QStringLiteral("si(111) "), QStringLiteral("Si(111)"), 3.13551f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompter;
        prompter.allowReports().expectInputText(QStringLiteral("例 Si(111), Ge(400), ..."), c.answer);
        const ReadResult r = ReadBytes(SrsFileBytes(f), prompter);
        ASSERT_TRUE(r.ok);
        // The script holds a single question, so this shows that the crystal was really asked.
        ASSERT_TRUE(prompter.done());
        const Spectrum& s = r.spectrum;
        EXPECT_EQ(s.DataHeader.CrystalName, FixedWidth(c.crystal, 10));
        EXPECT_EQ(s.DataHeader.Dspacing, c.dspacing);
        ASSERT_EQ(s.numPoints(), 30) << "one point per record, the detector lines are no points";
        // The spacing follows the answer and the energies follow the spacing. An angle of 21.27
        // degrees is about 8900 eV with Si(220), but with Si(111) it is 8900 * 1.9201 / 3.13551,
        // about 5450 eV.
        const float k = float(6199.21363779003 / double(c.dspacing));
        for (int n = 1; n <= 30; ++n) {
            const SrsSynthPoint& p = f.points[n - 1];
            SCOPED_TRACE(n);
            EXPECT_FLOAT_EQ(s.Angle[n], float(p.angleMdeg * 0.001));
            EXPECT_NEAR(s.Energy[n], double(k) / std::sin(p.angleMdeg * 0.001 * M_PI / 180.0), 1e-3);
            EXPECT_NEAR(s.Mue[n], std::log(p.io / p.i), 1e-6);
            EXPECT_NEAR(s.IoRate[n], p.io / (p.timeMs * 0.001), 1e-3);
        }
    }
    // The question's title and proposal, as the input dialog shows them.
    ScriptedPrompter prompter;
    prompter.allowReports().expectInputText(QStringLiteral("例 Si(111), Ge(400), ..."),
                                            QStringLiteral("Si(220)"));
    ASSERT_TRUE(ReadBytes(SrsFileBytes(f), prompter).ok);
    const auto asked = std::find_if(prompter.seen().begin(), prompter.seen().end(), [](const auto& seen) {
        return seen.kind == ScriptedPrompter::Kind::InputText;
    });
    // Looking at the title needs a found entry, so the test stops here if the question was never
    // asked.
    ASSERT_NE(asked, prompter.seen().end());
    EXPECT_EQ(asked->title, QStringLiteral("分光結晶名"));
}

TEST(SrsReader, BodiesOfNeitherLayoutAreRefusedBeforeAnyPointMessage)
{
    const QString unreadable = QStringLiteral("データの並びが解析できません。\r\n"
                                              "各点が5個の値の組でも、6個の値で始まる行でもありません。");
    SrsSynthFile groups = Scan(4);
    groups.points[1].io = 0;  // would be told, were the body read
    QByteArray sevenValues = SrsFileBytes(groups);
    // Four points are 20 values. Seven more make 27 and, further down, three more make 23; neither
    // is a multiple of five, so the bodies are not groups.
    sevenValues.replace("END OF DATA", "1 2 3 4 5 6 7\r\nEND OF DATA");
    QByteArray notFives = SrsFileBytes(groups);
    notFives.replace("END OF DATA", "1 2 3\r\nEND OF DATA");
    SrsSynthFile records = Scan(4);
    records.stationRecords = true;
    records.points[1].io = 0;
    QByteArray longDetectorLine = SrsFileBytes(records);
    // Among the records, a line of eight values fits neither the start of a record nor a line of
    // detector values.
    longDetectorLine.replace("END OF DATA", "1 2 3 4 5 6 7 8\r\nEND OF DATA");
    QByteArray endAfterDetectorValues = SrsFileBytes(records);
    // In the records "END OF DATA" has to begin its line. The groups are laxer and take it after
    // the last value on the same line.
    endAfterDetectorValues.replace("END OF DATA", "1 2 END OF DATA");
    for (const QByteArray& bytes : {sevenValues, notFives, longDetectorLine, endAfterDetectorValues}) {
        ScriptedPrompter prompter;
        // This is the only prompt scripted. A message about the point with Io = 0, or the crystal
        // question for the records, would mean that the layout was judged too late.
        prompter.expectMessage(unreadable, kKeywordTitle, MsgIcon::Critical);
        ASSERT_NO_FATAL_FAILURE(
            ExpectRefusedUnderDispatcher(FormatSrs, ReadSrsFile, bytes, Before(), prompter));
    }
}

TEST(SrsReader, StationRecordsRefusedWithoutAKnownCrystal)
{
    SrsSynthFile f = Scan(4);
    f.stationRecords = true;
    {  // nobody answers
        ScriptedPrompter prompter;
        // An unanswered question refuses the file, and the reader adds no message of its own.
        prompter.expectInputText(QStringLiteral("例 Si(111), Ge(400), ..."), std::nullopt);
        ASSERT_NO_FATAL_FAILURE(
            ExpectRefusedUnderDispatcher(FormatSrs, ReadSrsFile, SrsFileBytes(f), Before(), prompter));
    }
    {  // a crystal of no known spacing
        ScriptedPrompter prompter;
        // The refusal names the crystal as it was answered and lists three that have a known
        // spacing.
        prompter.expectInputText(QStringLiteral("例 Si(111), Ge(400), ..."), QStringLiteral("Ge(111)"))
            .expectMessage(QStringLiteral("分光結晶 Ge(111) の面間隔がわかりません。\r\n"
                                          "Si(111), Si(311), Si(220) のどれかを指定してください。"),
                           kKeywordTitle, MsgIcon::Critical);
        ASSERT_NO_FATAL_FAILURE(
            ExpectRefusedUnderDispatcher(FormatSrs, ReadSrsFile, SrsFileBytes(f), Before(), prompter));
    }
}

TEST(SrsReader, StationFileWithUnixLineEndsIsDetectedAndRead)
{
    SrsSynthFile f = Scan(12);
    f.stationRecords = true;
    f.lineEnd = "\n";
    Spectrum spectrum = Before();
    LoadResult result;
    // DetectAndLoad answers nothing: the crystal question needs a prompter that answers it.
    TestDir dir;
    QFile file(dir.write(QStringLiteral("cu_k_0001.dat"), SrsFileBytes(f)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ScriptedPrompter prompter;
    prompter.allowReports();
    ASSERT_EQ(DetectFileFormat(file, prompter), FormatSrs);
    // The question is scripted only after detection, because telling the format must not ask for a
    // crystal. Detection and loading share one open file, so the load must read from the first
    // line wherever detection stopped.
    prompter.expectInputText(QStringLiteral("例 Si(111), Ge(400), ..."), QStringLiteral("Si(220)"));
    ASSERT_TRUE(LoadRawFile(FormatSrs, file, spectrum, prompter, result));
    EXPECT_EQ(spectrum.numPoints(), 12);
    EXPECT_EQ(spectrum.DataHeader.SpectrumTitle,
              FixedWidth(QStringLiteral("DL SRS(Bragg Angle/degree)"), 40));
}

// A point at angle 0 would have an infinite energy: it is dropped like a point of bad counts.
TEST(SrsReader, PointsWithoutAFinitePositiveEnergyAreDropped)
{
    SrsSynthFile f = Scan(10);
    f.points[0].angleMdeg = 0;
    // The sine of -12 degrees is negative, so the energy would be finite but about -15529 eV. The
    // check therefore has to ask for a positive value as well as a finite one.
    f.points[4].angleMdeg = -12000;
    ScriptedPrompter prompter;
    prompter.allowReports()
        .expectMessage(QStringLiteral("θ(1) が異常です。データを無視します。"), kRawTitle, MsgIcon::Critical)
        .expectMessage(QStringLiteral("θ(5) が異常です。データを無視します。"), kRawTitle, MsgIcon::Critical);
    const ReadResult r = ReadBytes(SrsFileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.spectrum.numPoints(), 8);
    ExpectPoint(r.spectrum, 1, f.points[1]);
    // With points 1 and 5 of the file gone, the kept ones are 2, 3, 4, 6 and so on, so kept point
    // 4 is points[5].
    ExpectPoint(r.spectrum, 4, f.points[5]);
    EXPECT_TRUE(std::isfinite(r.spectrum.DataHeader.EdgeEnergy)) << "the edge guess from finite energies";
}

// Energies and mu x are worked out over whole arrays apart from the checks that drop points: each
// kept point must still have the very bits of its own angle's energy and its own counts' mu x.
TEST(SrsReader, KeptPointsHaveTheBitsOfTheirOwnEnergyAndMu)
{
    SrsSynthFile f = Scan(60);
    // The dropped points are the first, the last and three in a row, for differing reasons. A
    // shift between the arrays and the kept points would show right after any of these gaps.
    f.points[0].angleMdeg = 0;
    f.points[3].io = 0;
    f.points[4].angleMdeg = -12000;
    f.points[5].i = -1;
    f.points[59].io = 0;
    ScriptedPrompter prompter;
    prompter.allowReports();
    // The messages follow the order of the points in the file, whichever of the three values is at
    // fault.
    for (const char* bad : {"θ(1)", "Io(4)", "θ(5)", "I(6)", "Io(60)"})
        prompter.expectMessage(
            QStringLiteral("%1 が異常です。データを無視します。").arg(QString::fromUtf8(bad)), kRawTitle,
            MsgIcon::Critical);
    const ReadResult r = ReadBytes(SrsFileBytes(f), prompter);
    ASSERT_TRUE(r.ok);
    const Spectrum& s = r.spectrum;
    ASSERT_EQ(s.numPoints(), 55);
    const float c = EnergyConstant(s.DataHeader.Dspacing);
    for (int k = 1; k <= s.numPoints(); ++k) {
        // Counts below 2^24 over 1 s: the rates are the counts themselves.
        ASSERT_EQ(std::bit_cast<quint32>(s.Energy[k]), std::bit_cast<quint32>(EnergyFromAngle(c, s.Angle[k])))
            << k;
        ASSERT_EQ(std::bit_cast<quint32>(s.Mue[k]),
                  std::bit_cast<quint32>(float(std::log(double(s.IoRate[k]) / double(s.IRate[k])))))
            << k;
    }
    ExpectPoint(s, 2, f.points[2]);
    ExpectPoint(s, 3, f.points[6]);
    // Five of 60 points are dropped, so the last kept one is number 55: points[1] and points[2]
    // come first, then the 53 from points[6] to points[58].
    ExpectPoint(s, 55, f.points[58]);
}

TEST(SrsReader, SoftXrayStationFileOfEnergyColumns)
{
    const SrsEnergySynthFile f = MakeSrsEnergySynth();
    const int n = int(f.points.size());
    // Column numbers count from 1 in the order of the labels checked below, so 3 is REFER and 4 is
    // SIGNAL1.
    ColumnChoice yield;
    yield.energy = 1;
    yield.i0 = 3;
    yield.i = QVector<int>{4};
    yield.kind = ColumnKind::Yield;
    ScriptedPrompter prompter;
    prompter.expectConditions(QStringLiteral("DL SRS  5U.1 測定データ ")).expectChooseColumns(yield);
    Spectrum loaded;
    LoadResult result;
    TestDir dir;
    QFile file(dir.write(QStringLiteral("O_K_0001.DAT"), SrsEnergyFileBytes(f)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_EQ(DetectFileFormat(file, prompter), FormatSrs);
    ASSERT_TRUE(LoadRawFile(FormatSrs, file, loaded, prompter, result));
    EXPECT_TRUE(prompter.done());

    const ColumnSetup& setup = *prompter.lastColumnSetup();
    EXPECT_EQ(setup.labels,
              QStringList({"ENERGY", "TIME", "REFER", "SIGNAL1", "SIGNAL2", "SIGNAL3", "ENCODER"}));
    const MeasHeader& h = loaded.DataHeader;
    EXPECT_EQ(h.SpectrumTitle.trimmed(), QStringLiteral("E-DL SRS(Photon Energy/eV)"));
    EXPECT_EQ(h.MeasDate, QStringLiteral("02/11/11"));
    EXPECT_FLOAT_EQ(h.RingCurrent, 205.1f) << "the item after the quoted title";
    ASSERT_EQ(h.NumPoints, n);
    for (int k = 1; k <= n; ++k) {
        const SrsEnergySynthPoint& p = f.points[k - 1];
        ASSERT_FLOAT_EQ(loaded.Energy[k], float(p.energy)) << "energies in eV, point " << k;
        // A yield is the plain quotient of signal and reference, without the logarithm that the
        // transmission scans above take.
        ASSERT_NEAR(loaded.Mue[k], p.signal1 / p.refer, 1e-6) << "point " << k;
    }
    // The guess must fall strictly inside the scan, which also shows that the energies rise.
    EXPECT_GT(h.EdgeEnergy, loaded.Energy[1]);
    EXPECT_LT(h.EdgeEnergy, loaded.Energy[n]);

    // A record that does not fit the heading is refused with its line.
    SrsEnergySynthFile broken = f;
    // The heading now has eight labels while the records keep their seven values, hence the two
    // counts in the message.
    broken.heading += "  EXTRA";
    ScriptedPrompter refused;
    refused.expectMessage(QStringLiteral("10 行目: 見出しの 8 列に対して 7 個の値があります。"),
                          kKeywordTitle, MsgIcon::Critical);
    // The spectrum handed over is empty here, so the refusal is checked with nothing loaded
    // before.
    ExpectRefusedUnderDispatcher(FormatSrs, ReadSrsFile, SrsEnergyFileBytes(broken), Spectrum(), refused);
}
