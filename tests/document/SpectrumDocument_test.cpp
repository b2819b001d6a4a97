// The document on its own, without a window: every edit taken back and made again restores the
// spectrum bit for bit, so the saved file is the one saved before or after the edits.
#include "document/SpectrumDelta.h"
#include "document/SpectrumDocument.h"

#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "synth/XasSynth.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
struct Sequence {
    const char* name;
    bool preview;  // with the EXAFS preview shown, so that chi follows every edit
    std::function<void(SpectrumDocument&)> edits;
};

// The readings of an encoder that runs `offset` degrees ahead of every commanded angle.
EncoderFileData EncoderAhead(const Spectrum& s, float offset)
{
    const int n = s.numPoints();
    EncoderFileData f{QStringLiteral("enc.dat"), FloatArray(1, n), FloatArray(1, n)};
    for (int i = 1; i <= n; ++i) {
        f.commanded[i] = s.Angle[i];
        f.encoder[i] = s.Angle[i] + offset * float(1 + i % 3);
    }
    return f;
}

// Every field alike but the changed flag, which follows the saved state rather than the edits.
bool SameState(Spectrum a, Spectrum b)
{
    a.IsChanged = b.IsChanged = false;
    return SpectrumDelta(a, b).empty();
}

struct DocumentTest : ::testing::Test {
    TestDir dir;
    ScriptedPrompter prompter;
    SpectrumDocument doc;

    void SetUp() override
    {
        prompter.allowReports();
        XasSynthRecipe recipe;
        recipe.scan.points = 200;
        const QString path = dir.write(QStringLiteral("in.XAS"), MakeXasFile(recipe));
        ASSERT_TRUE(doc.open(path, OpenKind::New, prompter).read());
    }
    QByteArray saved(const QString& name)
    {
        const QString path = dir.path(name);
        EXPECT_TRUE(doc.saveTo(path, prompter));
        return ReadAll(path);
    }
    int edge() const { return doc.spectrum().EdgePoint; }
};

const Sequence kSequences[] = {
    {"delete", false, [](SpectrumDocument& d) { d.deletePoint(40); }},
    {"correct", false, [](SpectrumDocument& d) { ASSERT_TRUE(d.correctPoint(41)); }},
    {"restore after a correction", false,
     [](SpectrumDocument& d) {
         d.correctPoint(42);
         d.restorePoint(42);
     }},
    {"nudge, held down", false,
     [](SpectrumDocument& d) {
         for (int k = 1; k <= 5; ++k) d.nudgePoint(43, d.spectrum().Mue[43] + 0.01f * float(k));
     }},
    {"chi edits with the preview shown", true,
     [](SpectrumDocument& d) {
         const int i = d.spectrum().ChiFirst + 10;
         ASSERT_TRUE(d.setChiAt(i, d.spectrum().Chi[i] + 0.5f));
         ASSERT_TRUE(d.correctChiPoint(i + 1));
         ASSERT_TRUE(d.deleteChiPoint(i + 2));
         ASSERT_TRUE(d.restoreChiPoint(i + 3));
         d.deletePoint(i + 4);
     }},
    {"edge move, chi following", true,
     [](SpectrumDocument& d) { EXPECT_FALSE(d.setEdge(d.spectrum().EdgePoint + 3).refused); }},
    {"each range mark", false,
     [](SpectrumDocument& d) {
         EXPECT_FALSE(d.setSaveFirst(5).refused);
         EXPECT_FALSE(d.setSaveLast(190).refused);
         EXPECT_FALSE(d.setDispFirst(10).refused);
         EXPECT_FALSE(d.setDispLast(180).refused);
         EXPECT_FALSE(d.setChiFirst(d.spectrum().EdgePoint + 5).refused);
         EXPECT_FALSE(d.setChiLast(170).refused);
     }},
    {"use all after marks", false,
     [](SpectrumDocument& d) {
         d.setSaveFirst(5);
         d.setSaveLast(150);
         d.useAllPoints();
     }},
    {"manual angle shift", false, [](SpectrumDocument& d) { ASSERT_TRUE(d.shiftAngles(0.01f).changed); }},
    {"angles from an encoder", false,
     [](SpectrumDocument& d) {
         const EncoderFileData file = EncoderAhead(d.spectrum(), 0.001f);
         ASSERT_TRUE(d.anglesFromEncoder(&file).applied());
     }},
    {"angles corrected by an encoder", false,
     [](SpectrumDocument& d) {
         const EncoderFileData file = EncoderAhead(d.spectrum(), 0.001f);
         ASSERT_TRUE(d.correctAnglesByEncoder(&file).applied());
     }},
    {"everything in a row", true,
     [](SpectrumDocument& d) {
         d.deletePoint(30);
         d.nudgePoint(31, 2.0f);
         d.setEdge(d.spectrum().EdgePoint - 2);
         const int i = d.spectrum().ChiFirst + 4;
         d.setChiAt(i, d.spectrum().Chi[i] - 1.0f);
         d.shiftAngles(-0.005f);
         d.setSaveLast(160);
         d.useAllPoints();
         d.correctPoint(60);
     }},
};

TEST_F(DocumentTest, EachSequenceUndoneSavesTheFileBeforeItAndRedoneTheFileAfterIt)
{
    for (const Sequence& seq : kSequences) {
        SCOPED_TRACE(seq.name);
        SetUp();
        if (seq.preview) { ASSERT_EQ(doc.showExafs(), RoughChiStatus::Done); }
        const Spectrum startState = doc.spectrum();
        const QByteArray before = saved(QStringLiteral("before.XAS"));
        seq.edits(doc);
        ASSERT_GT(doc.undoStack().count(), 0);
        const Spectrum endState = doc.spectrum();
        const QByteArray after = saved(QStringLiteral("after.XAS"));

        while (doc.undoStack().canUndo()) doc.undoStack().undo();
        EXPECT_TRUE(SameState(doc.spectrum(), startState));
        EXPECT_EQ(saved(QStringLiteral("undone.XAS")), before);

        while (doc.undoStack().canRedo()) doc.undoStack().redo();
        EXPECT_TRUE(SameState(doc.spectrum(), endState));
        EXPECT_EQ(saved(QStringLiteral("redone.XAS")), after);
    }
}

TEST_F(DocumentTest, ARefusedEditPushesNoStep)
{
    doc.setEdge(doc.spectrum().numPoints());  // no room for the EXAFS region behind it
    EXPECT_FALSE(doc.chiEditable(50));        // no chi extracted yet
    EXPECT_FALSE(doc.setChiAt(50, 1.0f));
    EXPECT_EQ(doc.undoStack().count(), 0);
}

TEST_F(DocumentTest, TheChangedFlagFollowsTheStateLastSaved)
{
    const QString out = dir.path(QStringLiteral("out.XAS"));
    QUndoStack& stack = doc.undoStack();
    std::vector<bool> flags;
    QObject::connect(&doc, &SpectrumDocument::changedFlagChanged,
                     [&](bool changed) { flags.push_back(changed); });

    EXPECT_FALSE(doc.isChanged());  // a spectrum file as read
    doc.deletePoint(20);
    EXPECT_TRUE(doc.isChanged());
    stack.undo();
    EXPECT_FALSE(doc.isChanged());  // back to the file as read
    stack.redo();
    ASSERT_TRUE(doc.saveTo(out, prompter));
    EXPECT_FALSE(doc.isChanged());
    stack.undo();
    EXPECT_TRUE(doc.isChanged());  // the file on disk has the point deleted
    stack.redo();
    EXPECT_FALSE(doc.isChanged());
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(DocumentTest, ARawSpectrumStaysUnsavedWhenEveryEditIsUndone)
{
    Spectrum raw = doc.spectrum();
    raw.HasIntensity = true;
    raw.IsChanged = true;  // as the open flow leaves a raw file once its edge is placed
    doc.replaceSpectrum(raw);
    doc.deletePoint(20);
    doc.undoStack().undo();
    EXPECT_TRUE(doc.isChanged());
}

TEST_F(DocumentTest, AHeldNudgeIsOneStepAndEachPointItsOwn)
{
    for (int k = 0; k < 4; ++k) doc.nudgePoint(50, 1.0f + float(k));
    doc.nudgePoint(51, 1.0f);
    EXPECT_EQ(doc.undoStack().count(), 2);
}

TEST_F(DocumentTest, ReplacingTheSpectrumStartsTheHistoryAgain)
{
    doc.deletePoint(20);
    doc.replaceSpectrum(doc.spectrum());
    EXPECT_FALSE(doc.undoStack().canUndo());
}

TEST_F(DocumentTest, AnUndoOfOnePointTellsTheViewsThatPointAlone)
{
    doc.deletePoint(20);
    std::vector<int> before, after;
    int many = 0;
    QObject::connect(&doc, &SpectrumDocument::aboutToChangePoint, [&](int i) { before.push_back(i); });
    QObject::connect(&doc, &SpectrumDocument::pointChanged, [&](int i) { after.push_back(i); });
    QObject::connect(&doc, &SpectrumDocument::valuesChanged, [&] { ++many; });
    doc.undoStack().undo();
    EXPECT_EQ(before, std::vector<int>{20});
    EXPECT_EQ(after, std::vector<int>{20});
    doc.shiftAngles(0.01f);
    doc.undoStack().undo();
    EXPECT_EQ(many, 2);
}
}  // namespace

namespace {
// Chi as an extraction from the spectrum as it is now gives it.
bool ChiIsCurrent(const Spectrum& shown)
{
    Spectrum fresh = shown;
    CalcRoughChi(fresh);
    return fresh.WaveNo == shown.WaveNo && fresh.MueBack == shown.MueBack && fresh.Chi == shown.Chi;
}

// With the preview shown, chi is extracted again whenever the energies move, so that a chi
// edit afterwards is carried back with the k and background of the energies as they are.
TEST_F(DocumentTest, ChiFollowsEveryAngleCorrectionWhileThePreviewIsShown)
{
    const std::function<void(SpectrumDocument&)> corrections[] = {
        [](SpectrumDocument& d) { ASSERT_TRUE(d.shiftAngles(0.01f).changed); },
        [](SpectrumDocument& d) {
            const EncoderFileData file = EncoderAhead(d.spectrum(), 0.001f);
            ASSERT_TRUE(d.anglesFromEncoder(&file).applied());
        },
        [](SpectrumDocument& d) {
            const EncoderFileData file = EncoderAhead(d.spectrum(), 0.001f);
            ASSERT_TRUE(d.correctAnglesByEncoder(&file).applied());
        },
    };
    for (const auto& correct : corrections) {
        SetUp();
        ASSERT_EQ(doc.showExafs(), RoughChiStatus::Done);
        correct(doc);
        EXPECT_TRUE(ChiIsCurrent(doc.spectrum()));
        doc.undoStack().undo();
        EXPECT_TRUE(ChiIsCurrent(doc.spectrum()));
    }
}
}  // namespace

TEST_F(DocumentTest, TakingBackAnEdgeChoiceKeepsASampleNameTypedSince)
{
    const MeasHeader read = doc.spectrum().DataHeader;
    doc.applyEdgeChoice({QStringLiteral("Ni"), QStringLiteral("K "), 9000, false}, prompter, true);
    doc.setSampleText(QStringLiteral("NiO pellet"));
    doc.undoStack().undo();
    const MeasHeader& h = doc.spectrum().DataHeader;
    EXPECT_EQ(h.EdgeElement, read.EdgeElement);
    EXPECT_EQ(h.EdgeEnergy, read.EdgeEnergy);
    EXPECT_EQ(h.SampleText.trimmed(), QStringLiteral("NiO pellet"));
}

// Chi is fitted over the EXAFS region: a mark that moves the region, whichever command made it,
// extracts chi again while the preview is shown.
TEST_F(DocumentTest, ChiFollowsEveryMarkThatMovesTheRegion)
{
    const std::function<void(SpectrumDocument&)> marks[] = {
        [](SpectrumDocument& d) { ASSERT_FALSE(d.setChiFirst(d.spectrum().ChiFirst + 10).refused); },
        [](SpectrumDocument& d) { ASSERT_FALSE(d.setChiLast(150).refused); },
        [](SpectrumDocument& d) { ASSERT_FALSE(d.setSaveLast(160).refused); },  // the region's end follows
    };
    for (const auto& mark : marks) {
        SetUp();
        ASSERT_EQ(doc.showExafs(), RoughChiStatus::Done);
        mark(doc);
        EXPECT_TRUE(ChiIsCurrent(doc.spectrum()));
    }
}
