/*
 * Checks ReadPf9809File against generated 9809 files. A recipe becomes Pf9809Data, a test may
 * spoil that data or the written bytes, and Read hands the bytes to the reader on top of a
 * spectrum left by an earlier file. Expected values are worked from the same Pf9809Data, so input
 * and expectation stay in step. A ScriptedPrompter plays the person, and its answers and expected
 * messages have to be set before Read runs. Stored arrays and header blocks count from 1 while the
 * generated lists count from 0, hence the shifts by one. The report text, the committed sample and
 * long scans are checked in the same way.
 */
#include "base/Cp932.h"
#include "import/FormatCode.h"
#include "import/MeasInfoReport.h"
#include "import/PfConditions.h"
#include "import/ReadPf9809.h"
#include "store/EnergyAngle.h"
#include "synth/Pf9809Synth.h"
#include "synth/ReadBack.h"

#include "support/ReaderTesting.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Title of the boxes that report dropped points. A file that is refused for its point count uses
// another title, so the two kinds of message cannot be mixed up in an expectation.
const QString kIntensityTitle = QStringLiteral("測定生データ読み込み");

// Energy of a Bragg angle with the Si(111) spacing of the crystal table, worked in doubles.
double EnergyOf(double angleDeg) { return 6199.21363779003 / 3.13551 / std::sin(angleDeg * M_PI / 180.0); }

// A spectrum as a previous file left it: the reader must keep what the 9809 layout does not set.
Spectrum PreviousSpectrum()
{
    Spectrum s;
    MeasHeader::setText(s.DataHeader.SpectrumTitle, QStringLiteral("X-ray Abs. Spectr.(Bragg Angle/degree)"));
    MeasHeader::setText(s.DataHeader.EdgeElement, QStringLiteral("Cu"));
    MeasHeader::setText(s.DataHeader.EdgeShell, QStringLiteral("K "));
    // The exception among these values: the reader resets the edge energy to 0, while element and
    // shell stay as set here.
    s.DataHeader.EdgeEnergy = 8979;
    s.DataHeader.MonoExtra = 7.5f;
    s.DataHeader.Spare1 = 4.25f;
    return s;
}

// Runs the reader on bytes in memory. The start spectrum is taken by value, so a test can pass the
// result of one read into the next and see what the second read clears, without changing its own
// copy.
ReadResult Read(const QByteArray& bytes, ScriptedPrompter& prompter, Spectrum start = PreviousSpectrum())
{
    return ReadBytesWith(ReadPf9809File, bytes, prompter, std::move(start), QStringLiteral("cu.dat"));
}

Pf9809Data Transmission(int points = 12)
{
    Pf9809Recipe recipe;
    recipe.scan.points = points;
    return MakePf9809Data(recipe);
}

// Io is channel 2, the fluorescence channels follow from 3, and the unused ones come last:
// Fluorescence(4, 1) covers channels 2 to 7. With two or more fluorescence channels the reader
// asks which to sum, so the prompter needs an answer.
Pf9809Data Fluorescence(int iChannels, int unused = 0)
{
    Pf9809Recipe recipe;
    recipe.scan.points = 10;
    recipe.kind = PfMeasurement::Fluorescence;
    recipe.iChannels = iChannels;
    recipe.unusedChannels = unused;
    return MakePf9809Data(recipe);
}

// Builds the answer to the channel question. The numbers are the file's channel numbers, not
// positions in a list, and refChannel keeps its default, which gives a spectrum without a
// reference.
ChannelChoice Choose(QVector<int> channels, bool encoder = false)
{
    ChannelChoice c;
    c.iChannels = std::move(channels);
    c.useEncoder = encoder;
    return c;
}

// Channel n of a point: the counts list starts at the first channel.
qint64 CountOf(const Pf9809Data& d, int point, int channel) { return d.points[point].counts[channel - d.firstChannel()]; }

TEST(Pf9809Reader, TransmissionFileBecomesTheSpectrumAndItsHeader)
{
    const Pf9809Data d = Transmission();
    ScriptedPrompter prompter;
    // Here the conditions report is an expected event with its caption checked; most other tests
    // merely allow it.
    prompter.expectConditions(QStringLiteral("PF-BL12C 測定データ "));
    const ReadResult r = Read(WritePf9809(d), prompter);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outcome.modePrefix, QString());
    EXPECT_EQ(r.outcome.encoderEnabled, std::optional<bool>(true));

    const Spectrum& s = r.spectrum;
    const MeasHeader& h = s.DataHeader;
    ASSERT_EQ(h.NumPoints, 12);
    for (const FloatArray* a : {&s.Angle, &s.EncoderAngle, &s.Energy, &s.Mue, &s.MueOrg, &s.WaveNo, &s.Chi,
                                &s.IRate, &s.IoRate}) {
        EXPECT_EQ(a->lo(), 1);
        EXPECT_EQ(a->hi(), 12);
    }
    // Stored point p is d.points[p - 1]. The transmission file comes with rising energy, so no
    // reordering enters here.
    for (int p = 1; p <= 12; ++p) {
        const Pf9809Point& pt = d.points[p - 1];
        // The expectations use the raw counts. The offsets are checked further down as DarkIo and
        // DarkI in the header, and they are not subtracted from the counts before mu or the rates
        // are formed.
        const double io = double(CountOf(d, p - 1, 2)), i = double(CountOf(d, p - 1, 3));
        EXPECT_FLOAT_EQ(s.Angle[p], float(pt.angle));
        EXPECT_FLOAT_EQ(s.EncoderAngle[p], float(pt.encoder));
        // A tolerance instead of a float comparison, because EnergyOf works in doubles while the
        // stored energy is a float. Near 9000 eV neighbouring floats lie about 0.001 apart, so
        // 0.01 allows some ten steps of rounding.
        EXPECT_NEAR(s.Energy[p], EnergyOf(pt.angle), 0.01) << p;
        EXPECT_FLOAT_EQ(s.Mue[p], float(std::log(io / i)));
        EXPECT_EQ(s.MueOrg[p], s.Mue[p]);
        EXPECT_FLOAT_EQ(s.IoRate[p], float(io / pt.time));
        EXPECT_FLOAT_EQ(s.IRate[p], float(i / pt.time));
    }
    EXPECT_LT(s.Energy[1], s.Energy[12]);

    // Header texts have a fixed width and are filled up with spaces: the 8 characters of PF-BL12C
    // are stored as 12, the 7 of Si(111) as 10. Comparing without the padding needs trimmed().
    EXPECT_EQ(h.StationName, QStringLiteral("PF-BL12C    "));
    EXPECT_EQ(h.DataFileName, QStringLiteral("CU_FOIL.001 "));
    EXPECT_EQ(h.MeasDate, QStringLiteral("98.10.05"));
    EXPECT_EQ(h.MeasTime, QStringLiteral("13:05   "));
    EXPECT_EQ(h.SampleText.trimmed(), QStringLiteral("Cu foil 5um  銅箔 室温"));
    EXPECT_FLOAT_EQ(h.RingEnergy, 2.5f);
    EXPECT_FLOAT_EQ(h.RingCurrent, 352.4f);
    EXPECT_EQ(h.CrystalName, QStringLiteral("Si(111)   "));
    EXPECT_FLOAT_EQ(h.Dspacing, 3.13551f) << "the crystal table's d replaces the file's 3.1355";
    EXPECT_FLOAT_EQ(h.StartAngle, float(d.startAngle));
    EXPECT_EQ(h.Repetition, 1);
    // The start spectrum had 8979 here. The old energy must not survive into a file that brings
    // none, or the new data would carry a foreign edge.
    EXPECT_EQ(h.EdgeEnergy, 0.0f);
    EXPECT_FLOAT_EQ(h.DarkIo, float(d.offsets[0]));
    EXPECT_FLOAT_EQ(h.DarkI, float(d.offsets[1]));
    ASSERT_EQ(h.NumBlocks, d.blocks.size());
    for (int k = 1; k <= h.NumBlocks; ++k) {
        // The generator holds doubles, the file holds decimal text. The start is therefore
        // compared after rounding to 4 decimals and the step after rounding to 5.
        EXPECT_FLOAT_EQ(h.block(k).StartValue, float(PfSynth::Rounded(d.blocks[k - 1].start, 4)));
        EXPECT_FLOAT_EQ(h.block(k).StepValue, float(PfSynth::Rounded(d.blocks[k - 1].step, 5)));
        EXPECT_FLOAT_EQ(h.block(k).CountTime, float(d.blocks[k - 1].time));
        EXPECT_EQ(h.block(k).PointCount, d.blocks[k - 1].points);
    }
    // A block stores its start but no end. The end of a block is the start of the next one, and
    // ScanEnd supplies it for the last.
    EXPECT_FLOAT_EQ(h.ScanEnd, float(d.blocks.back().end));

    // Not part of this layout: left as the previous file had them.
    const Spectrum before = PreviousSpectrum();
    EXPECT_EQ(h.SpectrumTitle, before.DataHeader.SpectrumTitle);
    EXPECT_EQ(h.EdgeElement, QStringLiteral("Cu"));
    EXPECT_EQ(h.EdgeShell, QStringLiteral("K "));
    EXPECT_EQ(h.MonoExtra, 7.5f);
    EXPECT_EQ(h.Spare1, 4.25f);
}

TEST(Pf9809Reader, EveryLineEndReadsAlike)
{
    Pf9809Data d = Transmission();
    ScriptedPrompter reference;
    reference.allowReports();
    // The generator's default line end serves as the reference; the loop then writes the same data
    // with a bare line feed and a bare carriage return.
    const ReadResult crlf = Read(WritePf9809(d), reference);
    ASSERT_TRUE(crlf.ok);
    for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r")}) {
        d.lineEnd = end;
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = Read(WritePf9809(d), prompter);
        // Prints the character code, 10 or 13, since the line end itself would be invisible in a
        // failure message.
        ASSERT_TRUE(r.ok) << int(end[0]);
        EXPECT_EQ(r.spectrum.Mue, crlf.spectrum.Mue);
        EXPECT_EQ(r.spectrum.Energy, crlf.spectrum.Energy);
        EXPECT_EQ(r.spectrum.DataHeader, crlf.spectrum.DataHeader);
    }
}

TEST(Pf9809Reader, StationNameFollowsTheFacility)
{
    // The facility picks the prefix: PF- for KEK-PF, SP8- for SPring-8, and none for UVSOR, whose
    // beamline name is used as it stands. For SPring-8 a missing BL is put in, so BL01B1 and 01B1
    // give the same station.
    struct Case { const char* facility; const char* beamline; const char* station; };
    const Case cases[] = {
        {"KEK-PF", "BL12C", "PF-BL12C"},
        {"SPring-8", "BL01B1", "SP8-BL01B1"},
        {"SPring-8", "01B1", "SP8-BL01B1"},
        {"UVSOR", "BL7A", "BL7A"},
    };
    for (const Case& c : cases) {
        Pf9809Data d = Transmission(4);
        d.facility = QString::fromUtf8(c.facility);
        d.beamline = QString::fromUtf8(c.beamline);
        ScriptedPrompter prompter;
        prompter.allowReports();
        const ReadResult r = Read(WritePf9809(d), prompter);
        ASSERT_TRUE(r.ok) << c.facility;
        EXPECT_EQ(r.spectrum.DataHeader.StationName.trimmed(), QString::fromUtf8(c.station));
    }
}

TEST(Pf9809Reader, WithTwoChannelsTheIChannelIsTheOtherOne)
{
    // Io second, I first: the I channel is found by elimination, not by position.
    Pf9809Data d = Transmission(6);
    // Code 1 marks Io and code 2 marks I. Counts and offsets are swapped along with the codes so
    // that the file stays consistent. A reader that went by position would form ln(I / Io) and get
    // mu with the wrong sign.
    d.codes = {2, 1};
    for (Pf9809Point& p : d.points) std::swap(p.counts[0], p.counts[1]);
    std::swap(d.offsets[0], d.offsets[1]);
    ScriptedPrompter prompter;
    prompter.allowReports();
    const ReadResult r = Read(WritePf9809(d), prompter);
    ASSERT_TRUE(r.ok);
    const double io = double(CountOf(d, 0, 3)), i = double(CountOf(d, 0, 2));
    EXPECT_FLOAT_EQ(r.spectrum.Mue[1], float(std::log(io / i)));
    EXPECT_FLOAT_EQ(r.spectrum.DataHeader.DarkIo, float(d.offsets[1]));
    EXPECT_FLOAT_EQ(r.spectrum.DataHeader.DarkI, float(d.offsets[0]));
}

TEST(Pf9809Reader, SeveralChannelsAreChosenAndSummed)
{
    const Pf9809Data d = Fluorescence(4, 1);  // channels 2 Io, 3-6 fluorescence, 7 unused
    ScriptedPrompter prompter;
    // The answer leaves a gap and differs from the proposal of 3, 4, 5 and 6. Summing the
    // proposal, or the range from 3 to 5, would therefore give other numbers.
    prompter.allowReports().expectChooseChannels(Choose({3, 5}));
    const ReadResult r = Read(WritePf9809(d), prompter);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outcome.modePrefix, QStringLiteral("F-"));
    EXPECT_EQ(r.outcome.encoderEnabled, std::optional<bool>(true));

    ASSERT_TRUE(prompter.lastChannelSetup());
    const ChannelSetup& setup = *prompter.lastChannelSetup();
    EXPECT_EQ(setup.caption, QStringLiteral("チャネル選択 - データ読み込み終了"));
    EXPECT_EQ(setup.firstChannel, 2);
    EXPECT_EQ(setup.lastChannel, 7);
    EXPECT_EQ(setup.ioChannel, 2);
    // The setup lists Io and the unused channel too, so entry k stands for channel k + 2 and entry
    // 5 is channel 7.
    ASSERT_EQ(setup.channels.size(), 6);
    EXPECT_EQ(setup.channels[0].caption, QStringLiteral("Ch.2 Io"));
    EXPECT_EQ(setup.channels[1].caption, QStringLiteral("Ch.3 蛍光"));
    // A channel of unknown mode is captioned with a space before its number, unlike the known ones
    // above. It is offered in the list but left out of the proposal.
    EXPECT_EQ(setup.channels[5].caption, QStringLiteral("Ch. 7 不明"));
    EXPECT_EQ(setup.proposed.iChannels, (QVector<int>{3, 4, 5, 6}));

    const Spectrum& s = r.spectrum;
    for (int p = 1; p <= s.numPoints(); ++p) {
        const double io = double(CountOf(d, p - 1, 2));
        // The chosen counts are added first and divided by Io afterwards. Fluorescence takes mu =
        // I / Io, without the logarithm of transmission.
        const double i = double(CountOf(d, p - 1, 3) + CountOf(d, p - 1, 5));
        EXPECT_FLOAT_EQ(s.Mue[p], float(i / io)) << p;
        EXPECT_FLOAT_EQ(s.IRate[p], float(i / d.points[p - 1].time)) << p;
    }
    EXPECT_FLOAT_EQ(s.DataHeader.DarkI, float(d.offsets[1]) + float(d.offsets[3]));
}

TEST(Pf9809Reader, TheEncoderOptionReplacesEveryAngle)
{
    const Pf9809Data d = Fluorescence(2);
    ScriptedPrompter prompter;
    prompter.allowReports().expectChooseChannels(Choose({3, 4}, true));
    const ReadResult r = Read(WritePf9809(d), prompter);
    ASSERT_TRUE(r.ok);
    // The flag turns to false once the encoder angles have taken the place of the others; the
    // reads above that keep the file's angles give true.
    EXPECT_EQ(r.outcome.encoderEnabled, std::optional<bool>(false));
    for (int p = 1; p <= r.spectrum.numPoints(); ++p) {
        EXPECT_FLOAT_EQ(r.spectrum.Angle[p], float(d.points[p - 1].encoder));
        EXPECT_NEAR(r.spectrum.Energy[p], EnergyOf(d.points[p - 1].encoder), 0.01);
    }
}

TEST(Pf9809Reader, ElectronYieldKeepsAPointWithoutSignal)
{
    Pf9809Recipe recipe;
    recipe.scan.points = 8;
    recipe.kind = PfMeasurement::ElectronYield;
    Pf9809Data d = MakePf9809Data(recipe);
    d.points[3].counts[1] = 0;  // only Io is tested for yield data
    ScriptedPrompter prompter;
    prompter.allowReports();
    const ReadResult r = Read(WritePf9809(d), prompter);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outcome.modePrefix, QStringLiteral("E-"));
    EXPECT_EQ(r.spectrum.numPoints(), 8);
    // Yield data take I / Io, so a signal of 0 gives a mu of 0. In transmission the same count
    // would mean ln(Io / 0), and the point would be dropped.
    EXPECT_EQ(r.spectrum.Mue[4], 0.0f);
}

TEST(Pf9809Reader, UnusableIntensitiesDropTheirPointsWithAMessage)
{
    Pf9809Data d = Transmission(10);
    d.points[2].counts[0] = 0;   // Io of point 3
    d.points[4].counts[1] = -5;  // I of point 5
    d.points[6].counts = {0, 0}; // both of point 7
    ScriptedPrompter prompter;
    prompter.allowReports()
        .expectMessage(QStringLiteral("Io(3) が異常です。データを無視します。"), kIntensityTitle, MsgIcon::Critical)
        .expectMessage(QStringLiteral("I(5) が異常です。データを無視します。"), kIntensityTitle, MsgIcon::Critical)
        .expectMessage(QStringLiteral("Io(7) が異常です。データを無視します。"), kIntensityTitle, MsgIcon::Critical)
        .expectMessage(QStringLiteral("I(7) が異常です。データを無視します。"), kIntensityTitle, MsgIcon::Critical);
    const ReadResult r = Read(WritePf9809(d), prompter);
    ASSERT_TRUE(r.ok);
    const Spectrum& s = r.spectrum;
    ASSERT_EQ(s.numPoints(), 7);
    EXPECT_EQ(s.Angle.hi(), 7);
    EXPECT_EQ(s.EncoderAngle.hi(), 7);
    // File point behind each stored point: the fifth one stored is point 8 of the file, because 3,
    // 5 and 7 are gone. Angles and rates must close up together, or a rate would end up beside the
    // wrong angle.
    const int keptFromFile[] = {1, 2, 4, 6, 8, 9, 10};
    for (int u = 1; u <= 7; ++u) {
        const Pf9809Point& pt = d.points[keptFromFile[u - 1] - 1];
        EXPECT_FLOAT_EQ(s.Angle[u], float(pt.angle)) << u;
        EXPECT_FLOAT_EQ(s.IoRate[u], float(double(pt.counts[0]) / pt.time)) << u;
    }
}

TEST(Pf9809Reader, AScanFromHighToLowEnergyIsStoredRising)
{
    Pf9809Recipe recipe;
    recipe.scan.points = 9;
    recipe.descending = true;
    const Pf9809Data d = MakePf9809Data(recipe);
    ScriptedPrompter prompter;
    prompter.allowReports();
    const ReadResult r = Read(WritePf9809(d), prompter);
    ASSERT_TRUE(r.ok);
    const Spectrum& s = r.spectrum;
    for (int u = 1; u <= 9; ++u) {
        // Stored point 1 is d.points[8], the last one in the file. Angle, encoder and both rates
        // are checked against the same entry, since an array left unreversed would still hold
        // plausible values.
        const Pf9809Point& pt = d.points[9 - u];
        EXPECT_FLOAT_EQ(s.Angle[u], float(pt.angle));
        EXPECT_FLOAT_EQ(s.EncoderAngle[u], float(pt.encoder));
        EXPECT_FLOAT_EQ(s.IoRate[u], float(double(pt.counts[0]) / pt.time));
        EXPECT_FLOAT_EQ(s.IRate[u], float(double(pt.counts[1]) / pt.time));
        if (u > 1) { EXPECT_GT(s.Energy[u], s.Energy[u - 1]); }
    }
}

TEST(Pf9809Reader, ScalerTypesNumberTheChannels)
{
    // Type 1 numbers channels from 1 and carries one further value per channel; type 5 is
    // unknown and read as type 0 once the person agrees.
    Pf9809Recipe recipe;
    recipe.scan.points = 5;
    recipe.scalerType = 1;
    const Pf9809Data type1 = MakePf9809Data(recipe);
    ScriptedPrompter p1;
    p1.allowReports();
    const ReadResult r1 = Read(WritePf9809(type1), p1);
    ASSERT_TRUE(r1.ok);
    EXPECT_FLOAT_EQ(r1.spectrum.Mue[2],
                    float(std::log(double(CountOf(type1, 1, 1)) / double(CountOf(type1, 1, 2)))));
    EXPECT_FLOAT_EQ(r1.spectrum.Angle[5], float(type1.points[4].angle));

    Pf9809Data type5 = Transmission(5);
    type5.scalerType = 5;  // still written from channel 2, as type 0
    // Yes must read the file as type 0, No must end the read.
    for (MsgButton answer : {MsgButton::Yes, MsgButton::No}) {
        ScriptedPrompter prompter;
        prompter.allowReports().expectAsk(
            QStringLiteral("使用したスケーラの種類が不明です。作者にご連絡ください。\r\n"
                           "とりあえず Ortec 974 と仮定して読み込みますか?"),
            QStringLiteral("使用スケーラ不明"), answer);
        const ReadResult r = Read(WritePf9809(type5), prompter);
        EXPECT_EQ(r.ok, answer == MsgButton::Yes);
        // The rate is expected to equal the bare count, which holds for a counting time of 1.
        if (r.ok) { EXPECT_FLOAT_EQ(r.spectrum.IoRate[1], float(CountOf(type5, 0, 2))); }
        // After Yes the question is followed by the conditions report, which makes two prompts.
        // After No there is the question alone: a refusal the person chose is not reported again.
        ASSERT_EQ(prompter.seen().size(), answer == MsgButton::Yes ? 2u : 1u);
        EXPECT_EQ(prompter.seen()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(prompter.seen()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(prompter.seen()[0].defaultButton, MsgButton::No);
    }
}

TEST(Pf9809Reader, ACountingTimeOfZeroLeavesTheCountsAsRates)
{
    Pf9809Data d = Transmission(4);
    // Dividing by this time would give an infinite rate. The counts are stored as they are
    // instead, and the point is kept because mu needs the ratio of the counts and not the time.
    d.points[1].time = 0;
    ScriptedPrompter prompter;
    prompter.allowReports();
    const ReadResult r = Read(WritePf9809(d), prompter);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.spectrum.numPoints(), 4);
    EXPECT_FLOAT_EQ(r.spectrum.IoRate[2], float(d.points[1].counts[0]));
    EXPECT_FLOAT_EQ(r.spectrum.IRate[2], float(d.points[1].counts[1]));
    EXPECT_TRUE(std::isfinite(r.spectrum.Mue[2]));
}

TEST(Pf9809Reader, RefusesFilesItCannotRead)
{
    struct Case {
        const char* what;
        // The file is built when its case runs, not when the table is set up, so the 40000 points
        // of one case are not held in memory during the others.
        std::function<QByteArray()> file;
        QString told = {};  // the reader's own message, if any
    };
    // Turns a change to the generated data into a file builder. The file is written after the
    // change, so the layout stays right and just the changed value is wrong.
    auto edited = [](auto edit) {
        return [edit] {
            Pf9809Data d = Transmission(6);
            edit(d);
            return WritePf9809(d);
        };
    };
    auto replaced = [](const char* from, const char* to) {
        // Works on the written bytes. In these cases both texts have the same length, so the later
        // columns keep their places and the literal alone is wrong. The lambda returns a copy,
        // which matters because replace() gives a reference to a temporary. A text that is not
        // found leaves a readable file, and the case then fails.
        return [from, to] { return WritePf9809(Transmission(6)).replace(from, to); };
    };
    const Case cases[] = {
        {"another version", replaced("  9809     ", "  9810     ")},
        {"ring line literal", replaced(" GeV  ", " GeV= ")},
        {"mono line literal", replaced(" Mono :   ", " Mono:    ")},
        {"points line literal", replaced("     Points=", "     Pts.  =")},
        {"block count line literal", replaced(")     Block =", ")     Blocks=")},
        {"scaler line literal", replaced(")     NDCH =", ")     NCH  =")},
        {"eleven blocks", edited([](Pf9809Data& d) {
             while (d.blocks.size() < 11) d.blocks.push_back(d.blocks.back());
         })},
        {"no block", edited([](Pf9809Data& d) { d.announcedBlocks = 0; })},
        {"no point", edited([](Pf9809Data& d) { d.announcedPoints = 0; }),
         QStringLiteral("全データ数が不正です。0")},
        {"more points than a spectrum holds", [] { return WritePf9809(Transmission(40000)); },
         QStringLiteral("全データ数が不正です。40000")},
        {"ends before the last point",
         [] {
             // The header still announces 6 points, so the reader has to notice that the data end
             // early.
             QByteArray b = WritePf9809(Transmission(6));
             return b.left(b.size() - 30);
         }},
        {"no Io channel", edited([](Pf9809Data& d) {
             // Both channels are coded as I. The other channel can be found by elimination only
             // when one of the two is Io.
             d.codes = {2, 2};
         })},
        {"a single channel", edited([](Pf9809Data& d) {
             d.codes = {1};
             d.offsets = {0};
             // The counts shrink with the codes, so the records match the single channel and the
             // refusal comes from the missing I, not from a broken line.
             for (Pf9809Point& p : d.points) p.counts.resize(1);
         })},
        {"the other channel is not an I channel", edited([](Pf9809Data& d) {
             d.codes = {1, 7};
         })},
        {"no lattice spacing", edited([](Pf9809Data& d) {
             // Si(111) would not do here: its spacing from the crystal table replaces the file's,
             // and a 0 in the file would go unnoticed. The spacing has to be known, as the
             // energies are computed from it.
             d.crystal = QStringLiteral("Ge(111)");
             d.dspacing = 0;
         })},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        prompter.allowReports();
        if (!c.told.isEmpty())
            prompter.expectMessage(c.told, QStringLiteral("PF測定データ読み込み"), MsgIcon::Critical);
        EXPECT_FALSE(Read(c.file(), prompter).ok) << c.what;
    }
}

TEST(Pf9809Reader, FailsWhenNoChannelCanBeChosenOrNoPointSurvives)
{
    {   // several channels, none of them an I channel: nothing to ask
        Pf9809Data d = Fluorescence(2);
        // One Io and two channels with codes that are not I. No answer is scripted, as the read
        // must fail before it gets to the channel question.
        d.codes = {1, 0, 9};
        ScriptedPrompter prompter;
        prompter.allowReports();
        EXPECT_FALSE(Read(WritePf9809(d), prompter).ok);
    }
    {   // nobody answers the channel question
        ScriptedPrompter prompter;
        prompter.allowReports().expectChooseChannels(std::nullopt);
        EXPECT_FALSE(Read(WritePf9809(Fluorescence(3)), prompter).ok);
    }
    {   // an answer that names the Io channel
        ScriptedPrompter prompter;
        // Channel 3 alone would be a good answer. Naming Io beside it spoils the whole choice
        // instead of being skipped.
        prompter.allowReports().expectChooseChannels(Choose({2, 3}));
        EXPECT_FALSE(Read(WritePf9809(Fluorescence(3)), prompter).ok);
    }
    {   // every Io count is zero: each point reported, then the read fails
        // Dropping bad points is normal, but a spectrum without points is not a result, so the
        // read fails after the messages.
        Pf9809Data d = Transmission(2);
        for (Pf9809Point& p : d.points) p.counts[0] = 0;
        ScriptedPrompter prompter;
        prompter.allowReports()
            .expectMessage(QStringLiteral("Io(1) が異常です。データを無視します。"), kIntensityTitle, MsgIcon::Critical)
            .expectMessage(QStringLiteral("Io(2) が異常です。データを無視します。"), kIntensityTitle, MsgIcon::Critical);
        EXPECT_FALSE(Read(WritePf9809(d), prompter).ok);
    }
}

TEST(Pf9809Report, ListsTheRunLineByLine)
{
    Pf9809Data d = Fluorescence(2, 1);  // channels 2 Io, 3-4 fluorescence, 5 unused
    // Entry 3 is channel 5. A code without a name is printed as its number, which is the 7 in that
    // channel's report line.
    d.codes[3] = 7;
    // Changes the unit text and not the values: the expected block lines show the generator's
    // angles followed by eV.
    d.blockUnit = 2;
    ScriptedPrompter prompter;
    prompter.expectConditions(QStringLiteral("PF-BL12C 測定データ "))
        .expectChooseChannels(Choose({3}));
    // Choosing channel 3 alone does not shorten the report, which lists channels 2 to 5 as the
    // file has them.
    ASSERT_TRUE(Read(WritePf9809(d), prompter).ok);

    const QString text = prompter.lastConditionsText();
    // A character that code page 932 lacks would not survive the way there and back, so this
    // comparison finds it.
    EXPECT_EQ(Cp932::decode(Cp932::encode(text)), text) << "the report is made of code page 932 characters";
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The spacing is the table's 3.13551, not the file's value. Neighbouring blocks share a limit:
    // block 1 ends at 12.7702, where block 2 starts. The last block ends on its own last point, so
    // its 5 points make 4 steps: (11.639 - 12.2594) / 4 = -0.1551.
    const QStringList expected = {
        QStringLiteral("測定データファイル名 : CU_FOIL.001 "),
        QStringLiteral("試料 : Cu foil 5um  銅箔 室温"),
        QStringLiteral("測定日時 : 98.10.05 13:05 - 98.10.05 13:42"),
        QStringLiteral("分光結晶 : Si(111)      d = 3.13551\u212B "),  // the Angstrom sign, not the letter Å
        QStringLiteral("リングエネルギー : 2.5GeV        電流 : 352.4mA - 331.8mA"),
        QStringLiteral(" チャンネル\t測定モード\tオフセット"),
        QStringLiteral(" 　　　　2\tIo\t\t12.5"),
        QStringLiteral(" 　　　　3\t蛍光\t\t15.75"),
        QStringLiteral(" 　　　　4\t蛍光\t\t19"),
        QStringLiteral(" 　　　　5\t7\t\t22.25"),
        QStringLiteral("測定開始時分光器角度 : 13.1354度      繰り返し  1回"),
        QStringLiteral("パラメータファイル名 : CUK.PRM"),
        QStringLiteral(" ブロック 1\t 13.1354 - 12.7702eV\t間隔 -0.1852eV\t  2点\t  1秒積算"),
        QStringLiteral(" ブロック 2\t 12.7702 - 12.2594eV\t間隔 -0.1726eV\t  3点\t  1秒積算"),
        QStringLiteral(" ブロック 3\t 12.2594 - 11.639eV\t間隔 -0.1551eV\t  5点\t  2秒積算"),
        QStringLiteral("全データ数 : 10"),
    };
    EXPECT_EQ(lines, expected);
}

TEST(Pf9809Report, AnUnknownBlockUnitPrintsNoUnit)
{
    MeasHeader h;
    h.NumBlocks = 1;
    // The order is start, step, counting time, points. With 40 points there are 39 steps, and 12.5
    // - 39 * 0.25 = 2.75 is the ScanEnd set below.
    h.block(1) = {12.5f, -0.25f, 0.5f, 40};
    h.ScanEnd = 2.75f;
    EXPECT_EQ(PfBlockLine(h, 1, QString()), QStringLiteral(" ブロック 1\t 12.5 -  2.75\t間隔 -0.25\t 40点\t  0.5秒積算"));
}

// The block lines of the data-information window name the unit the file's blocks are in: a
// file with the unit code of energy (its blocks in eV) is no angle scan there, and neither is a
// spectrum file saved from one, whose blocks start where no Bragg angle can.
TEST(Pf9809Report, TheInformationGivesTheBlocksInTheirUnit)
{
    struct Case {
        const char* name;
        int unitCode;
        bool savedAndReadBack;  // the unit code lost, the values kept
        const char* unit;
    };
    const Case cases[] = {
        {"angles", 1, false, "度"},
        {"energies", 2, false, "eV"},
        {"energies saved to a spectrum file", 2, true, "eV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pf9809Data d = Transmission();
        d.blockUnit = c.unitCode;
        if (c.unitCode == 2)
            for (PfSynth::Block& b : d.blocks) {
                // Equal steps in angle are not equal in energy, so the step is worked anew from
                // the converted limits. The start is kept aside until the step is done. An angle
                // of 13.1354 degrees, for example, becomes about 8700 eV.
                const double start = EnergyOf(b.start);
                b.end = EnergyOf(b.end);
                b.step = (b.end - start) / b.points;
                b.start = start;
            }
        ScriptedPrompter prompter;
        prompter.allowReports();
        ReadResult read = Read(WritePf9809(d), prompter);
        ASSERT_TRUE(read.ok);
        MeasHeader h = read.spectrum.DataHeader;
        // Imitates a spectrum file, which loses the unit flag but keeps the numbers. The unit must
        // then follow from the values, as a start of several thousand cannot be a Bragg angle.
        if (c.savedAndReadBack) h.BlocksInEnergy = false;
        const QStringList blockLines =
            RawDataInfoText(h).split(QStringLiteral("\r\n")).filter(QStringLiteral(" ブロック "));
        ASSERT_EQ(blockLines.size(), d.blocks.size());
        for (const QString& line : blockLines) {
            EXPECT_EQ(line.count(QString::fromUtf8(c.unit)), 2)
                << line.toStdString();  // the end and the step
            // The count above could be met by a line that also names the other unit; this makes
            // sure that degrees appear for angle blocks and nowhere else.
            EXPECT_EQ(line.contains(QStringLiteral("度")), c.unitCode == 1) << line.toStdString();
        }
    }
}

TEST(Pf9809Sample, TheCommittedSampleIsTheGeneratedOneAndReads)
{
    // Built from the path of this source, two folders up and into samples, so the test reads the
    // sample in the source tree and not a copy beside the program.
    const QString path = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../samples/cu_pf9809.dat"));
    const QByteArray bytes = ReadAll(path);
    // Not an ASSERT: when the sample and the generator differ, the read below still runs and shows
    // whether the committed file is readable.
    EXPECT_EQ(bytes, Pf9809Sample()) << "regenerate with make_samples samples";
    ScriptedPrompter prompter;
    prompter.allowReports().expectChooseChannels(Choose({3, 4, 5, 6}));
    const ReadResult r = Read(bytes, prompter);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outcome.modePrefix, QStringLiteral("F-"));
}

TEST(Pf9809Reader, AFileCutAnywhereFailsOrReadsWhatItHolds)
{
    // The lambda is needed because the default start spectrum of Read is not part of its function
    // type; passing Read itself would call for a third argument.
    ExpectEveryCutFailsOrReadsWhatItHolds(WritePf9809(Fluorescence(2)),
                                          [](const QByteArray& bytes, ScriptedPrompter& p) { return Read(bytes, p); });
}

} // namespace

// A garbled body must not show a box per point: ten are told, then how many more were dropped.
TEST(Pf9809Reader, TwoHundredBadPointsShowElevenMessages)
{
    Pf9809Data d = Transmission(205);
    // Io alone is spoiled, so each bad point counts for one message: 10 are shown, and the closing
    // one covers the other 200 - 10 = 190.
    for (int k = 0; k < 200; ++k) d.points[k].counts[0] = 0;
    ScriptedPrompter prompter;
    prompter.allowReports();
    for (int p = 1; p <= 10; ++p)
        prompter.expectMessage(QStringLiteral("Io(%1) が異常です。データを無視します。").arg(p),
                               kIntensityTitle, MsgIcon::Critical);
    prompter.expectMessage(QStringLiteral("ほかに 190 点のデータが異常です。これらのデータも無視します。"),
                           kIntensityTitle, MsgIcon::Critical);
    const ReadResult r = Read(WritePf9809(d), prompter);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.spectrum.numPoints(), 5);
    // The first kept point is number 201 of the file. The points beyond the tenth message must be
    // dropped as well, not just left out of the messages.
    EXPECT_FLOAT_EQ(r.spectrum.Angle[1], float(d.points[200].angle));
}

// A scan of more points than one call of the number loop reads, points dropped on either side of
// the calls' edges: the messages come in the order of the points, and every kept point holds what
// the per-point formulas give, to the bit.
TEST(Pf9809Reader, ALongScanKeepsEveryPointToTheBit)
{
    Pf9809Data d = Transmission(600);
    // The number loop works in calls of 256 points. Point 256 is the last of the first call, 257
    // the first of the second and 512 the last of the second, so a slip in carrying the position
    // across a call would show here.
    d.points[255].counts[0] = 0;  // Io of point 256
    d.points[256].counts[1] = 0;  // I of point 257
    d.points[511].angle = 0;      // point 512
    ScriptedPrompter prompter;
    prompter.allowReports()
        .expectMessage(QStringLiteral("Io(256) が異常です。データを無視します。"), kIntensityTitle,
                       MsgIcon::Critical)
        .expectMessage(QStringLiteral("I(257) が異常です。データを無視します。"), kIntensityTitle,
                       MsgIcon::Critical)
        .expectMessage(QStringLiteral("θ(512) が異常です。データを無視します。"), kIntensityTitle,
                       MsgIcon::Critical);
    const ReadResult r = Read(WritePf9809(d), prompter);
    ASSERT_TRUE(r.ok);
    const Spectrum& s = r.spectrum;
    ASSERT_EQ(s.numPoints(), 597);
    // Taken from the table's spacing as a float, as the reader does. A constant worked in doubles
    // could differ in the last bit and fail the exact comparisons.
    const float c = EnergyConstant(3.13551f);
    int u = 0;
    for (int p = 1; p <= 600; ++p) {
        if (p == 256 || p == 257 || p == 512) continue;
        const Pf9809Point& pt = d.points[p - 1];
        const double io = double(pt.counts[0]), i = double(pt.counts[1]);
        // Angle and time are narrowed to float before they are used, and the time is widened again
        // for the division. The comparisons are exact, so the roundings must happen in the same
        // order as in the reader.
        const float angle = float(pt.angle), time = float(pt.time);
        // Counts the stored points and so advances after the skip above: file point 258 is stored
        // point 256, and file point 600 is stored point 597.
        ++u;
        SCOPED_TRACE(testing::Message() << "point " << p);
        EXPECT_EQ(s.Angle[u], angle);
        EXPECT_EQ(s.EncoderAngle[u], float(pt.encoder));
        EXPECT_EQ(s.Energy[u], EnergyFromAngle(c, angle));
        EXPECT_EQ(s.Mue[u], float(std::log(io / i)));
        EXPECT_EQ(s.MueOrg[u], s.Mue[u]);
        EXPECT_EQ(s.IoRate[u], float(io / double(time)));
        EXPECT_EQ(s.IRate[u], float(i / double(time)));
    }
    EXPECT_EQ(r.outcome.linesNotRead, 0);
}

// A file that ends within any point record fails, whether the record is the first, one at the
// edge between two calls of the number loop, or the last.
TEST(Pf9809Reader, ALongScanCutWithinAnyRecordFails)
{
    const QByteArray whole = WritePf9809(Transmission(600));
    const QList<QByteArray> lines = whole.split('\n');
    // The last part is the empty text after the last line end.
    const int firstRecord = int(lines.size()) - 1 - 600;
    for (const int record : {1, 256, 257, 512, 600}) {
        // 0 bytes end the file right after the previous record; 12 and 25 leave the start of a
        // record behind.
        for (const int bytes : {0, 12, 25}) {
            SCOPED_TRACE(testing::Message() << "record " << record << ", " << bytes << " bytes of it");
            // Joins the lines before the chosen record and puts back the last line end, which
            // join() leaves out. For record 1 that is the header alone.
            QByteArray cut = lines.mid(0, firstRecord + record - 1).join('\n') + '\n';
            cut += lines[firstRecord + record - 1].left(bytes);
            ScriptedPrompter prompter;
            prompter.allowReports();
            EXPECT_FALSE(Read(cut, prompter).ok);
        }
    }
}

// An angle of 0 (or below) has no finite, positive energy: the point is dropped and told, and
// the spectrum saves into a file that reads back.
TEST(Pf9809Reader, PointsWithoutAFinitePositiveEnergyAreDropped)
{
    Pf9809Data d = Transmission(8);
    // The energy goes with 1 / sin(angle): an angle of 0 has none, and -14.5 degrees gives a
    // negative one. Both counts of these points are good, so the angle alone is the reason to drop
    // them.
    d.points[0].angle = 0;
    d.points[3].angle = -14.5;
    ScriptedPrompter prompter;
    prompter.allowReports()
        .expectMessage(QStringLiteral("θ(1) が異常です。データを無視します。"), kIntensityTitle,
                       MsgIcon::Critical)
        .expectMessage(QStringLiteral("θ(4) が異常です。データを無視します。"), kIntensityTitle,
                       MsgIcon::Critical);
    const ReadResult r = Read(WritePf9809(d), prompter);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.spectrum.numPoints(), 6);
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(std::isfinite(r.spectrum.Energy[n]) && r.spectrum.Energy[n] > 0) << n;
    // Takes the same bytes through opening, saving and opening again, since a point with an
    // infinite or negative energy might pass the reader and spoil the saved file.
    const ReadBack back = OpenSaveReopen(WritePf9809(d), FormatPf9809);
    EXPECT_TRUE(back.opened && back.written && back.sound());
}

// A further chamber behind the sample, named as the reference, gives the foil's mu ln(I / Iref)
// per point, in the order of the points however the scan ran, and is not summed into I; without
// one the previous file's reference is gone.
TEST(Pf9809Reader, AReferenceChannelGivesTheFoilsMu)
{
    for (const bool descending : {false, true}) {
        Pf9809Recipe recipe;
        recipe.scan.points = 10;
        recipe.iChannels = 2;
        recipe.descending = descending;
        const Pf9809Data d = MakePf9809Data(recipe);
        ChannelChoice choice = Choose({3});
        choice.refChannel = 4;
        ScriptedPrompter prompter;
        prompter.allowReports().expectChooseChannels(choice);
        const ReadResult r = Read(WritePf9809(d), prompter);
        ASSERT_TRUE(r.ok);
        const Spectrum& s = r.spectrum;
        ASSERT_TRUE(s.hasReference());
        for (int p = 1; p <= 10; ++p) {
            // In a falling scan stored point 1 is entry 9 of the file. The reference has to be
            // turned round together with mu, or the foil's curve would run against the energies.
            const int k = descending ? 10 - p : p - 1;  // the file's point behind stored point p
            const double io = double(CountOf(d, k, 2)), i = double(CountOf(d, k, 3)),
                         ref = double(CountOf(d, k, 4));
            EXPECT_FLOAT_EQ(s.Mue[p], float(std::log(io / i))) << p;
            EXPECT_FLOAT_EQ(s.RefMue[p], float(std::log(i / ref))) << p;
        }

        ScriptedPrompter again;
        again.allowReports().expectChooseChannels(Choose({3, 4}));
        // Starts from the spectrum that has a reference and reads the same file with channel 4
        // summed into I. Without a reference in the choice the old one must go, as it belongs to
        // the earlier read.
        EXPECT_FALSE(Read(WritePf9809(d), again, s).spectrum.hasReference()) << descending;
    }
}
