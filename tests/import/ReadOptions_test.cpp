// One ReadOptions for a series of files: the questions of the first file are asked, their answers
// kept, and the next file of the kind is read with them and without a question.
#include "import/Detect.h"
#include "import/OpenSpectrumFile.h"
#include "import/ReadPf9809.h"
#include "import/ReadTechnosPc.h"
#include "import/ReaderToolkit.h"
#include "synth/Pf9809Synth.h"
#include "synth/SrsSynth.h"
#include "synth/TechnosSynth.h"

#include "support/ReaderTesting.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Three cases expect this prompt word for word: the work station file, the station records and the
// refused crystal answers.
const QString kCrystalAsked = QStringLiteral("例 Si(111), Ge(400), ...");

// Synthetic work station file with only its crystal entry changed. InSb(111) is the name for which
// the series test expects the crystal question to come up.
QByteArray InSbWorkstationFile()
{
    TechnosWsFile f = MakeTechnosWsFile();
    f.set("cry1", "'InSb(111)'");
    return f.bytes();
}

// Channels 2 (Io), 3, 4, 5 (I) and 6 (unused); with `mixed`, channel 5 measures transmission.
QByteArray MultiChannelFile(bool mixed = false)
{
    Pf9809Data d = MakePf9809Data({.kind = PfMeasurement::Fluorescence, .iChannels = 3, .unusedChannels = 1});
    // The codes count from 0 while the channels count from 2, so index 3 is channel 5. Channels 3
    // and 5 then cannot be summed, which the test of kept channels relies on.
    if (mixed) d.codes[3] = ChannelTransmission;
    return WritePf9809(d);
}

QByteArray UnknownScalerFile()
{
    Pf9809Data d = MakePf9809Data({});
    // With this type the reader has to ask whether to go on, and the series test answers yes once.
    d.scalerType = 5;
    return WritePf9809(d);
}

QByteArray StationRecordsFile()
{
    SynthScan scan;
    scan.points = 30;
    scan.startEnergy = 8900;
    scan.endEnergy = 9100;
    SrsSynthFile f = MakeSrsSynth(scan);
    // In this form the file leaves the crystal to be asked for, so both the series test and the
    // refused answers use it.
    f.stationRecords = true;
    return SrsFileBytes(f);
}

// A plain column file: energies in eV, Io and I, under a label line.
QByteArray ColumnFile()
{
    QByteArray bytes = "# energy i0 it\n";
    for (int n = 0; n < 40; ++n)
        bytes += QByteArray::number(8900 + 5 * n) + ' ' + QByteArray::number(1000 + n) + ' ' +
                 QByteArray::number(n < 20 ? 600 : 300) + '\n';
    return bytes;
}

ColumnChoice EnergyIoI()
{
    ColumnChoice c;
    c.energy = 1;
    c.unit = EnergyUnit::Ev;
    c.i0 = 2;
    c.i = QVector<int>{3};
    c.kind = ColumnKind::Transmission;
    return c;
}

// The answer that fits MultiChannelFile. The numbers are the file's channel numbers, not positions
// in a list. Several tests take this choice and change only the fields they are about.
ChannelChoice ChannelsThreeAndFive()
{
    ChannelChoice c;
    c.ioChannel = 2;
    c.iChannels = {3, 5};
    c.modeCode = ChannelFluorescence;
    c.useEncoder = true;
    return c;
}

// Holds the directory and the spectrum that successive opens write to. The options stay with the
// caller because they are what carries the answers from one open to the next. The spectrum is not
// cleared between opens, so a test that checks a second file has to reset it first.
struct SeriesFixture {
    TestDir dir;
    Spectrum spectrum;

    OpenOutcome open(const QByteArray& bytes, const QString& name, Prompter& prompter, ReadOptions& options)
    {
        return OpenSpectrumFile(dir.write(name, bytes), OpenKind::New, spectrum, prompter, options);
    }
};

}  // namespace

// Each case opens the same bytes twice under two names with one ReadOptions. The first open gets
// the scripted answers, the second gets none, and the same check runs on both results. An answer
// that was lost or changed on the way shows either as an unexpected question or as a wrong header
// value.
TEST(ReadOptions, TheSecondFileOfASeriesIsReadWithTheFirstOnesAnswers)
{
    struct Case {
        const char* kind;
        QByteArray bytes;
        std::function<void(ScriptedPrompter&)> firstAsks;  // and what the person answers
        std::function<void(const Spectrum&)> check;        // what the answers made of each file
    };
    const EdgeChoice cuK{QStringLiteral("Cu"), QStringLiteral("K"), 8979, true};
    const Case cases[] = {
        {"Technos PC", MakeTechnosPcFile().bytes(),
         [](ScriptedPrompter& p) {
             // The order of the chain is the order of the questions. The answers for tube voltage
             // and current end up in the RingEnergy and RingCurrent fields of the header.
             p.expectAsk(kTechnosQuestion, kReadTitle, MsgButton::Yes)
                 .expectInputNumber(kTubeVoltagePrompt, 30)
                 .expectInputNumber(kTubeCurrentPrompt, 45.5);
         },
         [](const Spectrum& s) {
             EXPECT_EQ(s.DataHeader.RingEnergy, 30);
             EXPECT_EQ(s.DataHeader.RingCurrent, 45.5);
         }},
        {"Technos work station", InSbWorkstationFile(),
         [](ScriptedPrompter& p) {
             // Only the number is answered here; the reader puts the EXAC- of the prompt in front
             // of it, giving EXAC-850.
             p.expectInputText(kCrystalAsked, QStringLiteral("InSb(111)"))
                 .expectInputText(QStringLiteral("Technos EXAC-"), QStringLiteral("850"));
         },
         [](const Spectrum& s) {
             EXPECT_EQ(s.DataHeader.CrystalName.trimmed(), QStringLiteral("InSb(111)"));
             EXPECT_EQ(s.DataHeader.StationName.trimmed(), QStringLiteral("EXAC-850"));
         }},
        {"KEK-PF 9809 of several I channels", MultiChannelFile(),
         [&](ScriptedPrompter& p) { p.expectChooseChannels(ChannelsThreeAndFive()).expectChooseEdge(cuK); },
         [](const Spectrum& s) {
             // The sum is 38, and a sum that took in channel 4 as well would differ. All these
             // values are exact in a float, so plain equality will do.
             EXPECT_EQ(s.DataHeader.DarkI, 15.75f + 22.25f) << "the offsets of channels 3 and 5";
             EXPECT_EQ(s.Angle[1], s.EncoderAngle[1]) << "the angles from the encoder";
         }},
        {"KEK-PF 9809 of an unknown scaler", UnknownScalerFile(),
         [&](ScriptedPrompter& p) {
             // The scaler question comes before the edge question, and answering no edge question
             // would leave the second open with something to ask.
             p.expectAsk(kScalerUnknownText, kScalerUnknownTitle, MsgButton::Yes).expectChooseEdge(cuK);
         },
         [](const Spectrum& s) { EXPECT_GT(s.numPoints(), 0); }},
        {"Daresbury SRS station records", StationRecordsFile(),
         [](ScriptedPrompter& p) { p.expectInputText(kCrystalAsked, QStringLiteral("Si(111)")); },
         [](const Spectrum& s) { EXPECT_EQ(s.DataHeader.CrystalName.trimmed(), QStringLiteral("Si(111)")); }},
        {"plain column file", ColumnFile(),
         [&](ScriptedPrompter& p) { p.expectChooseColumns(EnergyIoI()).expectChooseEdge(cuK); },
         [](const Spectrum& s) { EXPECT_EQ(s.numPoints(), 40); }},
        {"XAS file without an edge", SyntheticXasBytes(200, 0),
         [&](ScriptedPrompter& p) { p.expectChooseEdge(cuK); },
         [](const Spectrum& s) {
             EXPECT_EQ(s.DataHeader.EdgeElement.trimmed(), QStringLiteral("Cu"));
             EXPECT_EQ(s.DataHeader.EdgeEnergy, 8979);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SeriesFixture f;
        // Fresh for each case, so no answer leaks from one kind of file to the next, yet shared by
        // the two opens below.
        ReadOptions options;
        ScriptedPrompter first;
        first.allowReports();
        c.firstAsks(first);
        ASSERT_TRUE(f.open(c.bytes, QStringLiteral("scan1.dat"), first, options).read());
        // Every scripted question must really have been asked. Otherwise a file that asks nothing
        // would also pass the second open, and the case would prove nothing.
        EXPECT_TRUE(first.done());
        c.check(f.spectrum);

        ScriptedPrompter second;  // asks nothing: any question fails the case
        second.allowReports();
        // Cleared so that the second check cannot pass on values left by the first open.
        f.spectrum = Spectrum();
        ASSERT_TRUE(f.open(c.bytes, QStringLiteral("scan2.dat"), second, options).read());
        c.check(f.spectrum);
    }
}

// Channels kept from one file that the next one cannot sum bring the dialog back, with the reason;
// the new choice replaces the kept one.
TEST(ReadOptions, KeptChannelsThatDoNotFitTheNextFileAreAskedAgain)
{
    SeriesFixture f;
    ReadOptions options;
    // Set by hand as if an earlier file had been answered with channels 3 and 5. In the mixed file
    // 3 is fluorescence and 5 transmission.
    options.channels = ChannelRequest{false, {3, 5}};
    ScriptedPrompter prompter;
    prompter.allowReports();
    ChannelChoice threeAndFour = ChannelsThreeAndFive();
    threeAndFour.iChannels = {3, 4};
    // Switched off, unlike in the base choice, so that the last check can see this part of the
    // answer being stored too.
    threeAndFour.useEncoder = false;
    // No edge was kept, so that question still comes. Cancelling it does not stop the file from
    // being read.
    prompter.expectChooseChannels(threeAndFour).expectChooseEdge(std::nullopt);
    ASSERT_TRUE(f.open(MultiChannelFile(true), QStringLiteral("mixed.dat"), prompter, options).read());
    ASSERT_TRUE(prompter.lastChannelSetup());
    EXPECT_TRUE(prompter.lastChannelSetup()->refusal.contains(QStringLiteral("measure different things")))
        << prompter.lastChannelSetup()->refusal.toStdString();
    ASSERT_TRUE(options.channels);
    // The inner parentheses keep the macro from splitting its arguments at the comma in the
    // braces.
    EXPECT_EQ(options.channels->numbers, (QVector<int>{3, 4}));
    EXPECT_EQ(options.encoderAngles, false);
}

// An answer that read nothing is not kept: the next file asks again.
TEST(ReadOptions, AnAnswerThatReadNothingIsNotKept)
{
    struct Case {
        const char* name;
        std::optional<QString> answer;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt},
        {"a crystal of no known spacing", QStringLiteral("Xx(999)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeriesFixture f;
        ReadOptions options;
        ScriptedPrompter prompter;
        prompter.allowReports().expectInputText(kCrystalAsked, c.answer);
        // An unknown crystal gets a message of its own before the one for the failed read; a
        // cancelled question gets only the latter.
        if (c.answer) prompter.expectMessage({}, {}, MsgIcon::Critical);
        prompter.expectMessage({}, kReadTitle, MsgIcon::Critical);  // the read failed, naming the file
        EXPECT_FALSE(f.open(StationRecordsFile(), QStringLiteral("srs.dat"), prompter, options).read());
        EXPECT_TRUE(prompter.done());
        // Empty after both cases, which is what makes the next file ask again.
        EXPECT_FALSE(options.crystal);
    }
}

// The reference channel named for the first file of a series is the reference of the next
// without a question; a reference that is Io, one of the summed channels or no channel of the
// file is refused, whether answered in the dialog or kept.
TEST(ReadOptions, TheReferenceChannelIsKeptAndMustBeAFurtherChannel)
{
    SeriesFixture f;
    ReadOptions options;
    ChannelChoice first = ChannelsThreeAndFive();
    // Channel 4 is left out of the sum so that it is free to be the reference.
    first.iChannels = {3};
    first.refChannel = 4;
    ScriptedPrompter prompter;
    prompter.allowReports().expectChooseChannels(first).expectChooseEdge(std::nullopt);
    ASSERT_TRUE(f.open(MultiChannelFile(), QStringLiteral("scan1.dat"), prompter, options).read());
    EXPECT_TRUE(f.spectrum.hasReference());
    ASSERT_TRUE(options.channels);
    EXPECT_EQ(options.channels->reference, 4);
    ScriptedPrompter second;
    // The edge question was cancelled for the first file, so nothing was kept and it comes again.
    // The channel question is not scripted and must not come.
    second.allowReports().expectChooseEdge(std::nullopt);
    f.spectrum = Spectrum();
    ASSERT_TRUE(f.open(MultiChannelFile(), QStringLiteral("scan2.dat"), second, options).read());
    EXPECT_TRUE(f.spectrum.hasReference());
    EXPECT_TRUE(second.done());

    // Channels 2 Io, 3 to 5 fluorescence, 6 unused.
    const ChannelSetup setup = MakeChannelSetup(QString(), 2, {ChannelIo, 3, 3, 3, 0}, 2);
    // The setup covers channels 2 to 6. No reference (0), a free channel (4) and even an unused
    // one (6) pass; Io (2), the summed channel (3) and a number past the last channel (9) are
    // refused.
    struct Case {
        int reference;
        bool valid;
    } cases[] = {{0, true}, {4, true}, {6, true}, {2, false}, {3, false}, {9, false}};
    for (const Case& c : cases) {
        ChannelChoice choice = ChannelsThreeAndFive();
        choice.iChannels = {3};
        choice.refChannel = c.reference;
        EXPECT_EQ(IsValidChoice(setup, choice), c.valid) << c.reference;
        // The same rule by the other path: a kept request that fits comes back as a ChannelChoice,
        // and a refused one as the other alternative of the variant.
        const auto kept = ChoiceFor(setup, ChannelRequest{false, {3}, c.reference}, false);
        EXPECT_EQ(std::holds_alternative<ChannelChoice>(kept), c.valid) << c.reference;
    }
}
