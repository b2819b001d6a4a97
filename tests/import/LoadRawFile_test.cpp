#include "base/Cp932.h"
#include "import/Detect.h"
#include "import/LoadRawFile.h"

#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "files/XasFile.h"
#include "synth/XasSynth.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Everything a read may change, compared member by member.
void ExpectSameSpectrum(const Spectrum& a, const Spectrum& b)
{
    EXPECT_TRUE(a.DataHeader == b.DataHeader) << "header or block table changed";
    // Checked again by itself because EXPECT_EQ prints both titles on failure, where EXPECT_TRUE
    // above says only that something differs.
    EXPECT_EQ(a.DataHeader.SpectrumTitle, b.DataHeader.SpectrumTitle);
    // The members in one braced list must share one type. A new member of Spectrum has to be added
    // here by hand, or a failed read could change it unnoticed.
    for (auto member : {&Spectrum::Angle, &Spectrum::EncoderAngle, &Spectrum::Energy, &Spectrum::Mue,
                        &Spectrum::MueOrg, &Spectrum::IRate, &Spectrum::IoRate, &Spectrum::WaveNo,
                        &Spectrum::MueBack, &Spectrum::Chi, &Spectrum::ChiOrg})
        EXPECT_TRUE(a.*member == b.*member) << "a per-point array changed";
    EXPECT_TRUE(a.PointColor == b.PointColor);
    EXPECT_EQ(a.LoadedFileName, b.LoadedFileName);
    EXPECT_EQ(a.HasIntensity, b.HasIntensity);
    EXPECT_EQ(a.IsChanged, b.IsChanged);
    for (auto index : {&Spectrum::SaveFirst, &Spectrum::SaveLast, &Spectrum::ChiFirst, &Spectrum::ChiLast,
                       &Spectrum::EdgePoint, &Spectrum::DispFirst, &Spectrum::DispLast})
        EXPECT_EQ(a.*index, b.*index);
}

// A spectrum as a previous file left it.
Spectrum Loaded()
{
    Spectrum s;
    s.dimensionPoints(4, true, false);
    // Points count from 1 to 4. The angles become 19, 18, 17 and 16, which agrees with the block
    // below: 19.0, -1.0 and four points.
    for (int i = 1; i <= 4; ++i) {
        s.Angle[i] = 20.0f - i;
        s.Energy[i] = 9000.0f + i;
        s.Mue[i] = s.MueOrg[i] = 0.5f * i;
        s.IRate[i] = 100.0f * i;
        s.IoRate[i] = 300.0f * i;
    }
    MeasHeader& h = s.DataHeader;
    MeasHeader::setText(h.SpectrumTitle, QStringLiteral("KEK-PF(Bragg Angle/degree)"));
    MeasHeader::setText(h.SampleText, QStringLiteral("previous sample"));
    MeasHeader::setText(h.CrystalName, QStringLiteral("Si(311)"));
    h.Dspacing = 1.63747f;
    h.NumBlocks = 1;
    h.block(1) = {19.0f, -1.0f, 1.0f, 4};
    s.resetAfterOpen();
    // Set after resetAfterOpen, so that these two values stand whatever that call does to them.
    s.LoadedFileName = QStringLiteral("/data/previous.dat");
    s.HasIntensity = true;
    return s;
}

// A reader that gets far: it rewrites every header field and the arrays, then reports failure.
bool ScribblingFailure(ReadContext& ctx)
{
    // Each value differs from what Loaded sets, such as 7 points against 4 and 3 blocks against 1,
    // so any field that is not put back shows up in the comparison.
    Spectrum& s = ctx.spectrum;
    MeasHeader::setText(s.DataHeader.SpectrumTitle, QStringLiteral("half read"));
    MeasHeader::setText(s.DataHeader.SampleText, QStringLiteral("new sample"));
    MeasHeader::setText(s.DataHeader.CrystalName, QStringLiteral("Ge(111)"));
    s.DataHeader.Dspacing = 3.26f;
    s.DataHeader.NumBlocks = 3;
    // Block 2 lies beyond the single block in use in Loaded, so this reaches a part of the table
    // that a restore by block count would miss.
    s.DataHeader.block(2).PointCount = 99;
    s.dimensionPoints(7, true, true);
    s.LoadedFileName = QStringLiteral("half");
    ctx.device.close();
    return false;
}

// A reader that reports success for three points of fluorescence data with encoder readings.
bool ThreePoints(ReadContext& ctx)
{
    Spectrum& s = ctx.spectrum;
    s.dimensionPoints(3, true, true);
    s.DataHeader.NumBlocks = 1;
    // Asks for both the prefix and the encoder commands whatever the format, so that the results
    // show which codes accept them.
    ctx.outcome.modePrefix = QStringLiteral("F-");
    ctx.outcome.encoderEnabled = true;
    ctx.device.close();
    return true;
}

// Reports success but leaves a point count nothing can index.
bool CountOutOfRange(ReadContext& ctx)
{
    // The reader returns true all the same: the load has to check the count itself and treat 0
    // points as a failed read.
    ctx.spectrum.DataHeader.NumPoints = 0;
    ctx.spectrum.DataHeader.NumBlocks = 1;
    ctx.device.close();
    return true;
}

// The order of the members matters: dir is made first because file's initializer writes into it,
// and it is destroyed last, after the file has gone.
struct Fixture {
    TestDir dir;
    QFile file;
    explicit Fixture(const QByteArray& bytes = QByteArray(200, 'x'), const QString& name = QStringLiteral("CU01.DAT"))
        : file(dir.write(name, bytes))
    {
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed open
        // is recorded and the test goes on.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    }
};

} // namespace

// These codes have a name but no reader. The load must refuse them with one message, close the
// file and leave both the spectrum and the result alone.
TEST(LoadRawFile, RecognisedButUnreadableCodesAreRefusedUntouched)
{
    for (int code : {FormatExafsChi, FormatFourierTransform, FormatFeffChi, FormatFeffPath, FormatFeffXmu,
                     FormatFeffFiles, FormatFixedText, FormatPfMonoFirst}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ReaderFor(code), nullptr);
        Fixture f;
        const Spectrum before = Loaded();
        Spectrum s = before;
        ScriptedPrompter prompter;
        prompter.expectMessage(QStringLiteral("解析できないデータ形式です"),
                               QStringLiteral("データファイル読み込み"), MsgIcon::Critical);
        // Filled with old values beforehand, so that a caption written in spite of the refusal
        // would be seen.
        LoadResult result{QStringLiteral("old"), QStringLiteral("old caption"), true};
        EXPECT_FALSE(LoadRawFile(code, f.file, s, prompter, result));
        EXPECT_FALSE(f.file.isOpen());
        ExpectSameSpectrum(s, before);
        EXPECT_EQ(result.caption, QStringLiteral("old caption"));
    }
}

TEST(LoadRawFile, FailedReadLeavesEveryFieldAsItWas)
{
    // Two ways to fail: a reader that returns false after changing a lot, and one that returns
    // true with a count out of range. Both must end in the same message and the same untouched
    // state.
    for (RawReader reader : {&ScribblingFailure, &CountOutOfRange}) {
        Fixture f;
        const Spectrum before = Loaded();
        Spectrum s = before;
        ScriptedPrompter prompter;
        prompter.expectMessage(ReadFailedText(f.file.fileName()), QStringLiteral("データファイル読み込み"),
                               MsgIcon::Critical);
        LoadResult result{QStringLiteral("previous.dat"), QStringLiteral("previous.dat - x"), true};
        EXPECT_FALSE(LoadWithReader(FormatPf9809, reader, f.file, s, prompter, result));
        ExpectSameSpectrum(s, before);
        EXPECT_TRUE(result.encoderCommandsEnabled) << "the loaded file's commands stand";
        EXPECT_EQ(result.fileTitle, QStringLiteral("previous.dat"));
    }
}

TEST(LoadRawFile, SuccessComposesTheTitleAndSetsTheCommands)
{
    struct Case {
        int code;
        const char* title;
        bool encoder;
    };
    // The same reader runs under each code, so the differences come from the code alone. Both
    // Technos codes drop the "F-" and give an energy title, and only the 9809 and SPring-8 codes
    // keep the encoder commands.
    const Case cases[] = {
        {FormatPfColumn, "F-KEK-PF(Bragg Angle/degree)", false},
        {FormatPf9809, "F-KEK-PF(Bragg Angle/degree)", true},
        {FormatSpring8, "F-SPring-8(Bragg Angle/degree)", true},
        {FormatTechnosWorkstation, "TECHNOS(Photon Energy/eV)", false},
        {FormatTechnosPc, "TECHNOS(Photon Energy/eV)", false},
        // The SRS reader says "F-" or "E-" only for the soft X-ray stations' yield and fluorescence data.
        {FormatSrs, "F-DL SRS(Bragg Angle/degree)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Fixture f;
        Spectrum s = Loaded();
        // Loaded sets this to true. Cleared here, it proves below that the load itself turns it
        // on.
        s.HasIntensity = false;
        ScriptedPrompter prompter;
        LoadResult result;
        ASSERT_TRUE(LoadWithReader(c.code, &ThreePoints, f.file, s, prompter, result));
        EXPECT_EQ(s.DataHeader.SpectrumTitle, FixedWidth(QString::fromLatin1(c.title), 40));
        EXPECT_TRUE(s.HasIntensity);
        EXPECT_EQ(s.numPoints(), 3);
        EXPECT_EQ(s.DataHeader.SampleText, Loaded().DataHeader.SampleText) << "a field the reader leaves keeps its value";
        EXPECT_EQ(result.encoderCommandsEnabled, c.encoder);
        EXPECT_EQ(result.fileTitle, QStringLiteral("CU01.DAT"));
        EXPECT_EQ(result.caption, QStringLiteral("CU01.DAT - Ｘ線吸収スペクトル確認"));
        // The spectrum keeps the absolute path, while the title and caption carry the bare file
        // name.
        EXPECT_EQ(s.LoadedFileName, QFileInfo(f.file.fileName()).absoluteFilePath());
    }
}

TEST(LoadRawFile, SuiteSpectrumKeepsItsTitleAndCarriesNoIntensities)
{
    XasSynthRecipe recipe;
    recipe.scan.points = 40;
    recipe.angleAxis = false;
    const XasSynthFile xas = MakeXasSynth(recipe);
    Fixture f(xas.bytes, QStringLiteral("cu foil.XAS"));
    Spectrum s = Loaded();
    ScriptedPrompter prompter;
    prompter.allowReports();
    // Detection runs first on the same file, as in real use, and leaves it open for the load.
    ASSERT_EQ(DetectFileFormat(f.file, prompter), FormatXasSpectrum);
    // The encoder flag starts as true, and Loaded has HasIntensity true, so the two false results
    // below show that the load cleared them.
    LoadResult result{{}, {}, true};
    ASSERT_TRUE(LoadRawFile(FormatXasSpectrum, f.file, s, prompter, result));
    EXPECT_EQ(s.DataHeader.SpectrumTitle, xas.header.SpectrumTitle);
    EXPECT_EQ(s.numPoints(), 40);
    EXPECT_FALSE(s.HasIntensity);
    EXPECT_FALSE(result.encoderCommandsEnabled);
    EXPECT_EQ(result.caption, QStringLiteral("cu foil.XAS - Ｘ線吸収スペクトル確認"));
}

TEST(LoadRawFile, BrokenSuiteSpectrumIsReportedTwiceAndChangesNothing)
{
    XasSynthRecipe recipe;
    recipe.scan.points = 40;
    QByteArray bytes = MakeXasFile(recipe);
    // Both bytes are 0xFF, which is -1 as a 16-bit number in either byte order. The rest of the
    // file stays whole, so the count alone makes the read fail.
    bytes[224] = char(0xFF);  // NumPoints -1
    bytes[225] = char(0xFF);
    Fixture f(bytes, QStringLiteral("broken.XAS"));
    const Spectrum before = Loaded();
    Spectrum s = before;
    ScriptedPrompter prompter;
    prompter
        .expectMessage(QStringLiteral("解析できないデータ形式です"),
                       QStringLiteral("Orvane データファイル読み込み"), MsgIcon::Critical)
        .expectMessage(ReadFailedText(f.file.fileName()), QStringLiteral("データファイル読み込み"),
                       MsgIcon::Critical);
    LoadResult result;
    EXPECT_FALSE(LoadRawFile(FormatXasSpectrum, f.file, s, prompter, result));
    ExpectSameSpectrum(s, before);
}
