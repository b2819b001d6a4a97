#include "import/Detect.h"
#include "import/EdgeChoice.h"
#include "import/OpenSpectrumFile.h"

#include "support/ReaderTesting.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include "synth/XasSynth.h"

#include <gtest/gtest.h>

namespace {
struct OpenFile : ::testing::Test {
    TestDir dir;
    ScriptedPrompter prompter;
    Spectrum spectrum;

    OpenFile() { prompter.allowReports(); }
    OpenOutcome open(const QString& path, OpenKind kind = OpenKind::New)
    {
        return OpenSpectrumFile(path, kind, spectrum, prompter);
    }
    float first() const { return spectrum.Energy[1]; }
    float last() const { return spectrum.Energy[spectrum.numPoints()]; }
};

const EdgeChoice kCuK{QStringLiteral("Cu"), QStringLiteral("K"), 8979, true};
}  // namespace

TEST_F(OpenFile, AFileWithAnEdgeEnergyIsNotAskedAndGetsItsEdgePoint)
{
    ASSERT_TRUE(open(dir.write("cu.XAS", SyntheticXasBytes(200, 8979))).read());
    EXPECT_EQ(spectrum.numPoints(), 200);
    EXPECT_FLOAT_EQ(spectrum.DataHeader.EdgeEnergy, 8979);
    EXPECT_GT(spectrum.EdgePoint, 1);
    EXPECT_EQ(spectrum.ChiFirst, spectrum.EdgePoint + 2);
    EXPECT_EQ(spectrum.ChiLast, 200);
    EXPECT_EQ(spectrum.SaveLast, 200);
    EXPECT_EQ(spectrum.PointColor[200], PointNormal);
}

// The edge question comes with the first guess in the header, the edge found in the data; the
// answer gives the edge point.
TEST_F(OpenFile, TheEdgeChosenForAFileWithoutOneGivesTheEdgePoint)
{
    const QString path = dir.write("noedge.XAS", SyntheticXasBytes(300, 0));
    prompter.expectChooseEdge(std::nullopt);
    ASSERT_TRUE(open(path).read());
    EXPECT_NEAR(*prompter.lastEdgeGuess(), 8979, 1.0) << "the synthetic scan's rise";
    const float e0 = spectrum.Energy[250];

    spectrum = Spectrum();
    prompter.expectChooseEdge(EdgeChoice{QStringLiteral("O"), QStringLiteral("K"), e0, true});
    ASSERT_TRUE(open(path).read());
    EXPECT_EQ(spectrum.DataHeader.EdgeElement, QStringLiteral("O "));
    EXPECT_EQ(spectrum.DataHeader.EdgeShell, QStringLiteral("K "));
    EXPECT_FLOAT_EQ(spectrum.DataHeader.EdgeEnergy, e0);
    EXPECT_EQ(spectrum.EdgePoint, 250);
    EXPECT_EQ(spectrum.ChiFirst, 252);
}

// Data that show no clear rise get the guess 11/60 of the way up the energy range.
TEST_F(OpenFile, WithoutARiseTheGuessComesFromTheEnergyRange)
{
    XasSynthRecipe flat;
    flat.scan.points = 300;
    flat.scan.edgeStep = 0;
    flat.scan.edgeEnergy = 0;  // also the header's edge energy: none
    prompter.expectChooseEdge(std::nullopt);
    ASSERT_TRUE(open(dir.write("flat.XAS", MakeXasFile(flat))).read());
    EXPECT_FLOAT_EQ(*prompter.lastEdgeGuess(), (49 * first() + 11 * last()) / 60);
}

// A typed edge outside the measured energies is warned about and kept; the edge point is then the
// nearest end of the data.
TEST_F(OpenFile, AnEdgeOutsideTheDataIsWarnedAboutAndKept)
{
    const QString path = dir.write("noedge.XAS", SyntheticXasBytes(120, 0));
    prompter.expectChooseEdge(EdgeChoice{QStringLiteral("Zn"), QStringLiteral("K"), 50000, false})
        .expectMessage(kEdgeOutOfRangeText, kEdgeOutOfRangeTitle, MsgIcon::Exclamation);
    ASSERT_TRUE(open(path).read());
    EXPECT_FLOAT_EQ(spectrum.DataHeader.EdgeEnergy, 50000);
    EXPECT_EQ(spectrum.EdgePoint, 120);
    EXPECT_EQ(spectrum.ChiFirst, 122);
}

TEST_F(OpenFile, AReloadAsksNoEdgeAndAFailureLeavesTheSpectrum)
{
    const QString path = dir.write("noedge.XAS", SyntheticXasBytes(100, 0));
    prompter.expectChooseEdge(std::nullopt);
    ASSERT_TRUE(open(path).read());
    spectrum.SaveLast = 60;
    ASSERT_TRUE(open(path, OpenKind::Reload).read());
    EXPECT_EQ(spectrum.SaveLast, 60);

    const Spectrum before = spectrum;
    dir.write("noedge.XAS", "no format at all");
    prompter.expectMessage(QStringLiteral("データファイルの形式が不明です"), kReadTitle, MsgIcon::Critical)
        .expectMessage(kCannotReloadText, kReloadTitle, MsgIcon::Critical);
    EXPECT_EQ(open(path, OpenKind::Reload).status, OpenStatus::UnknownFormat);
    prompter.expectMessage(OpenFailureText(OpenFailure::Missing, dir.path("gone.XAS")), kReadTitle,
                           MsgIcon::Critical);
    EXPECT_EQ(open(dir.path("gone.XAS")).status, OpenStatus::NotOpened);
    EXPECT_EQ(spectrum.numPoints(), before.numPoints());
    EXPECT_EQ(spectrum.SaveLast, 60);
}

// A reload of a file that names no edge keeps the edge of the spectrum it replaces, element,
// shell and energy, as it keeps the edge point; a file that names one gives its own.
TEST_F(OpenFile, AReloadKeepsTheEdgeAFileWithoutOneWasGiven)
{
    struct Case {
        const char* name;
        float fileEdge;
        float energy;
    };
    const Case cases[] = {
        {"the file names none", 0, 8979},
        {"the file names its own", 8990, 8990},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spectrum = Spectrum();
        const QString path = dir.write("edge.XAS", SyntheticXasBytes(200, 0));
        prompter.expectChooseEdge(kCuK);
        ASSERT_TRUE(open(path).read());
        const int edgePoint = spectrum.EdgePoint;
        dir.write("edge.XAS", SyntheticXasBytes(200, c.fileEdge));
        ASSERT_TRUE(open(path, OpenKind::Reload).read());
        EXPECT_EQ(spectrum.DataHeader.EdgeElement, QStringLiteral("Cu"));
        EXPECT_EQ(spectrum.DataHeader.EdgeShell, QStringLiteral("K "));
        EXPECT_FLOAT_EQ(spectrum.DataHeader.EdgeEnergy, c.energy);
        EXPECT_EQ(spectrum.EdgePoint, edgePoint);
    }
}

// A tabulated edge changes element and shell of a normalised spectrum but keeps its measured E0;
// a typed one replaces it.
TEST(EdgeChoiceStore, ANormalisedSpectrumKeepsItsE0)
{
    Spectrum s;
    MeasHeader::setText(s.DataHeader.SpectrumTitle, QStringLiteral("Normalized XAS(Photon Energy/eV)"));
    s.DataHeader.EdgeEnergy = 8981.5f;
    StoreEdgeChoice(s, kCuK);
    EXPECT_EQ(s.DataHeader.EdgeElement, QStringLiteral("Cu"));
    EXPECT_EQ(s.DataHeader.EdgeShell, QStringLiteral("K "));
    EXPECT_FLOAT_EQ(s.DataHeader.EdgeEnergy, 8981.5f);
    StoreEdgeChoice(s, EdgeChoice{QStringLiteral("Cu"), QStringLiteral("K"), 8990, false});
    EXPECT_FLOAT_EQ(s.DataHeader.EdgeEnergy, 8990);

    MeasHeader::setText(s.DataHeader.SpectrumTitle, QStringLiteral("X-ray Abs. Spectr.(Photon Energy/eV)"));
    StoreEdgeChoice(s, EdgeChoice{QStringLiteral("Fe"), QStringLiteral("L3"), 707, true});
    EXPECT_EQ(s.DataHeader.EdgeShell, QStringLiteral("L3"));
    EXPECT_FLOAT_EQ(s.DataHeader.EdgeEnergy, 707);
}
