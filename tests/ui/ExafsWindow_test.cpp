// The EXAFS window as a person uses it: opened from the main window, its cursor and the main
// window's following each other, edits in either window carried to the other, its range
// commands and its window states.
#include "MainWindowFixture.h"

#include "base/NumberText.h"
#include "files/XasFile.h"
#include "support/ReaderTesting.h"
#include "ui/ExafsWindow.h"
#include "ui/RangePanel.h"
#include "ui/Readout.h"
#include "ui/UsageWindow.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <cmath>
#include <limits>

namespace {

struct ExafsWindowTest : MainWindowTest {
    void SetUp() override { open(writeXas("cu.XAS", 400)); }
    const Spectrum& s() { return w().spectrum(); }
    ExafsWindow& chi() { return *w().exafsWindow(); }

    // Ctrl+X in the main view, and the EXAFS window active with its plot focused.
    void openChi()
    {
        key(Qt::Key_X, Qt::ControlModifier);
        ASSERT_NE(w().exafsWindow(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&chi()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return chi().plot()->hasFocus(); }));
    }
    void chiKey(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(chi().plot(), Qt::Key(k), m);
    }
    int middle() const { return (window->spectrum().ChiFirst + window->spectrum().ChiLast) / 2; }
    // The colour chi point i is drawn in, with the cross taken away first.
    qint32 chiDrawn(int i)
    {
        chi().ClearCursor();
        return chi().plotSurface().pixelAt(s().WaveNo[i], s().Chi[i]);
    }
};

Spectrum ReadBack(const QString& path)
{
    Spectrum saved;
    ScriptedPrompter prompter;
    prompter.allowReports();
    EXPECT_TRUE(RunReaderOnFile(ReadXasFile, path, saved, prompter));
    return saved;
}

}  // namespace

TEST_F(ExafsWindowTest, OpensOnTheRegionWithBothCursorsAtItsStart)
{
    w().setXAScursor(5);  // before the region
    openChi();
    EXPECT_TRUE(doc.exafsShown());
    EXPECT_EQ(chi().windowTitle(), "EXAFS領域拡大");
    EXPECT_EQ(chi().viewState().First, s().ChiFirst);
    EXPECT_EQ(chi().viewState().Last, s().ChiLast);
    EXPECT_EQ(chi().ChiCursor(), s().ChiFirst);
    EXPECT_EQ(w().XAScursor(), s().ChiFirst);
    const float k = s().WaveNo[s().ChiFirst];
    EXPECT_EQ(chi().CurrWaveNo()->text(),
              QStringLiteral(" k = ") + ShortForm(k) + QStringLiteral(" /\u00C5"));
    EXPECT_EQ(chi().CurrChi()->text(), QStringLiteral(" k^3\u03C7 = ") + ShortForm(s().Chi[s().ChiFirst]));
    EXPECT_TRUE(chi().cross().shown());
    for (int i = s().ChiFirst; i <= s().ChiLast; i += 37) EXPECT_EQ(chiDrawn(i), PointNormal) << i;
}

// k is in reciprocal angstroms wherever the window names its unit: the readout, both axis
// titles and the marker labels of the range panel say "Å" (U+00C5), never the half-width katakana
// that the same byte of the old code page gives.
TEST_F(ExafsWindowTest, EveryUnitOfKIsInAngstrom)
{
    openChi();
    chiKey(Qt::Key_7);
    chiKey(Qt::Key_H, Qt::ControlModifier);  // a zoom marker at the cursor, shown in the range panel
    chiKey(Qt::Key_7);
    chiKey(Qt::Key_Z, Qt::ControlModifier);  // the other zoom marker
    const QString shown[] = {chi().CurrWaveNo()->text(), chi().viewState().XUnit.Text,
                             chi().viewState().YUnit.Text,
                             w().rangePanel()->label(RangeLabel::DispStart)->text(),
                             w().rangePanel()->label(RangeLabel::DispEnd)->text()};
    for (const QString& text : shown) {
        EXPECT_TRUE(text.contains(QChar(0x00C5))) << text.toStdString();
        EXPECT_FALSE(text.contains(QChar(0xFF85))) << text.toStdString();
    }
    EXPECT_EQ(chi().viewState().XUnit.Text, QStringLiteral("\u00C5^-1"));
    EXPECT_EQ(chi().viewState().YUnit.Text, QStringLiteral("\u00C5^-3"));
}

TEST_F(ExafsWindowTest, TheCursorsFollowEachOther)
{
    openChi();
    chiKey(Qt::Key_7);  // ten points up in k
    EXPECT_EQ(chi().ChiCursor(), s().ChiFirst + 10);
    EXPECT_EQ(w().XAScursor(), s().ChiFirst + 10);
    chiKey(Qt::Key_Home);
    chiKey(Qt::Key_Left);  // held at the first shown point
    EXPECT_EQ(chi().ChiCursor(), s().ChiFirst);

    activate();  // the main window drives the EXAFS cursor now
    key(Qt::Key_9);
    EXPECT_EQ(chi().ChiCursor(), w().XAScursor());
    EXPECT_EQ(chi().ChiCursor(), s().ChiFirst + 50);
    // Before the region the EXAFS window shows no cross and empty readouts.
    w().setXAScursor(s().ChiFirst - 5);
    EXPECT_FALSE(chi().cross().shown());
    EXPECT_EQ(chi().CurrWaveNo()->text(), " k =");
    EXPECT_EQ(chi().CurrChi()->text(), " k^3\u03C7 =");
}

TEST_F(ExafsWindowTest, AnEditInChiIsCarriedBackToMueAndAMainEditToChi)
{
    openChi();
    const int i = middle();
    chi().setChiCursor(i);
    const float k = s().WaveNo[i];
    chiKey(Qt::Key_Up, Qt::ControlModifier);  // one pixel up in chi
    EXPECT_GT(s().Chi[i], s().ChiOrg[i]);
    EXPECT_FLOAT_EQ(s().Mue[i], s().Chi[i] / k / k / k + s().MueBack[i]);
    EXPECT_EQ(s().PointColor[i], PointCorrected);
    EXPECT_EQ(chiDrawn(i), PointCorrected);
    EXPECT_EQ(w().viewSurface().pixelAt(s().Energy[i], s().Mue[i]), PointCorrected);
    EXPECT_TRUE(s().IsChanged);

    // A nudge in the main window is carried into chi through the stored background.
    activate();
    w().setXAScursor(i + 3);
    key(Qt::Key_Down, Qt::ControlModifier);
    const float k3 = s().WaveNo[i + 3];
    EXPECT_FLOAT_EQ(s().Chi[i + 3], k3 * k3 * k3 * (s().Mue[i + 3] - s().MueBack[i + 3]));
    EXPECT_LT(s().Chi[i + 3], s().ChiOrg[i + 3]);
}

TEST_F(ExafsWindowTest, AMoveBeyondTheTopStopsAtTheTopValue)
{
    openChi();
    const int i = middle();
    chi().setChiCursor(i);
    for (int n = 0; n < 400; ++n) chiKey(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(s().Chi[i], chi().plotSurface().ScaleTop());
    EXPECT_TRUE(std::isfinite(s().Mue[i]));
}

TEST_F(ExafsWindowTest, UndoInChiReturnsToTheExtractionNotToTheValueAsRead)
{
    const int i = 250;
    setUp([i](Spectrum& sp) {
        sp.Mue[i] += 0.3f;
    });  // a glitch, corrected in the main window before the extraction
    w().setXAScursor(i);
    key(Qt::Key_R);
    ASSERT_EQ(s().PointColor[i], PointCorrected);
    const float corrected = s().Mue[i];
    ASSERT_NE(corrected, s().MueOrg[i]);
    openChi();
    chi().setChiCursor(i);
    chiKey(Qt::Key_Up, Qt::ControlModifier);
    chiKey(Qt::Key_Up, Qt::ControlModifier);
    chiKey(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(s().Chi[i], s().ChiOrg[i]);
    EXPECT_NEAR(s().Mue[i], corrected, 1e-5f * std::fabs(corrected));
    EXPECT_EQ(s().PointColor[i], PointCorrected);
    EXPECT_EQ(w().viewSurface().pixelAt(s().Energy[i], s().Mue[i]), PointCorrected);
}

TEST_F(ExafsWindowTest, ADeleteHereIsGreyInBothWindowsAndAbsentFromTheSavedFile)
{
    openChi();
    const int i = middle();
    chi().setChiCursor(i);
    const float mue = s().Mue[i];
    chiKey(Qt::Key_Delete);
    EXPECT_EQ(s().PointColor[i], PointDeleted);
    EXPECT_EQ(chiDrawn(i), PointDeleted);
    w().ClearCursor();
    EXPECT_EQ(w().viewSurface().pixelAt(s().Energy[i], s().Mue[i]), PointDeleted);
    EXPECT_NEAR(s().Mue[i], mue, 1e-6f);

    const QString out = dir.path("out.XAS");
    prompter.expectSaveFile(out);
    w().FileSave();
    const Spectrum saved = ReadBack(out);
    ASSERT_EQ(saved.numPoints(), s().numPoints() - 1);
    EXPECT_EQ(saved.Energy[i - 1], s().Energy[i - 1]);
    EXPECT_EQ(saved.Energy[i], s().Energy[i + 1]);
}

TEST_F(ExafsWindowTest, EndOfTheUsedRangeNeedsSixPointsOfTheRegion)
{
    openChi();
    doc.setChanged(false);
    const int chiLast = s().ChiLast;
    chi().setChiCursor(s().ChiFirst + 5);
    prompter.expectBeep();
    chiKey(Qt::Key_E);
    EXPECT_EQ(s().SaveLast, s().numPoints());
    EXPECT_FALSE(s().IsChanged);
    chi().setChiCursor(s().ChiFirst + 6);
    chiKey(Qt::Key_E);
    EXPECT_EQ(s().SaveLast, s().ChiFirst + 6);
    EXPECT_EQ(s().ChiLast, chiLast);
    EXPECT_TRUE(s().IsChanged);
    EXPECT_EQ(chi().markerEnd(), s().ChiFirst + 6);
    EXPECT_TRUE(prompter.done());
}

TEST_F(ExafsWindowTest, MarkersAndTheShownRange)
{
    openChi();
    const int a = s().ChiFirst + 40, b = s().ChiFirst + 120;
    chi().setChiCursor(b);
    chiKey(Qt::Key_Z, Qt::ControlModifier);
    chi().setChiCursor(a);
    chiKey(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(chi().markerStart(), a);
    EXPECT_EQ(chi().markerEnd(), b);
    prompter.expectBeep().expectBeep();
    chi().setChiCursor(b);
    chiKey(Qt::Key_H, Qt::ControlModifier);  // at the marker end
    chi().setChiCursor(a);
    chiKey(Qt::Key_Z, Qt::ControlModifier);  // at the marker start
    EXPECT_TRUE(prompter.done());

    chiKey(Qt::Key_PageDown);
    EXPECT_EQ(chi().viewState().First, a);
    EXPECT_EQ(chi().viewState().Last, b);
    chiKey(Qt::Key_End);
    EXPECT_EQ(w().XAScursor(), b);
    chiKey(Qt::Key_PageUp);
    EXPECT_EQ(chi().viewState().First, s().ChiFirst);
    EXPECT_EQ(chi().viewState().Last, s().ChiLast);
}

TEST_F(ExafsWindowTest, WhileMinimisedChiFollowsAndClosingEndsThePreview)
{
    openChi();
    chi().showMinimized();
    EXPECT_TRUE(doc.exafsShown());
    // Meanwhile a point changes in the main window; back on screen its chi is up to date.
    const int i = middle();
    activate();
    w().setXAScursor(i);
    key(Qt::Key_Up, Qt::ControlModifier);
    chi().showNormal();
    const float k = s().WaveNo[i];
    EXPECT_FLOAT_EQ(s().Chi[i], k * k * k * (s().Mue[i] - s().MueBack[i]));
    chi().close();
    EXPECT_FALSE(doc.exafsShown());
}

TEST_F(ExafsWindowTest, AnEdgeAtOneOfTheLastPointsOnlyBeeps)
{
    setUp([](Spectrum& sp) {
        sp.EdgePoint = sp.numPoints() - 1;
        sp.ChiFirst = sp.EdgePoint + 2;
    });
    prompter.expectBeep();
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w().exafsWindow(), nullptr);
    EXPECT_FALSE(doc.exafsShown());
    EXPECT_TRUE(prompter.done());
}

TEST_F(ExafsWindowTest, TheEdgeMovedInTheMainWindowExtractsAgain)
{
    openChi();
    const float before = s().WaveNo[s().ChiFirst + 50];
    activate();
    w().setXAScursor(s().EdgePoint + 10);
    key(Qt::Key_D);
    EXPECT_EQ(s().WaveNo.lo(), s().EdgePoint);
    EXPECT_EQ(chi().viewState().First, s().ChiFirst);
    EXPECT_NE(s().WaveNo[s().ChiFirst + 50], before);
    // The main window stays the one that drives the cursors.
    key(Qt::Key_Right);
    EXPECT_EQ(chi().ChiCursor(), w().XAScursor());
}

TEST_F(ExafsWindowTest, MenuShortcutsAndHelpGoToTheMainWindow)
{
    openChi();
    chiKey(Qt::Key_F1);
    const QWidgetList shown = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](QWidget* t) { return qobject_cast<UsageWindow*>(t) && t->isVisible(); }));
    const QString out = dir.path("saved.XAS");
    prompter.expectSaveFile(out);
    chiKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(out));
    EXPECT_TRUE(prompter.done());
    prompter.expectBeep();
    chiKey(Qt::Key_Q);  // no command of this window
    EXPECT_TRUE(prompter.done());
}

TEST_F(ExafsWindowTest, APointWithoutAFiniteChiIsNeverDrawnNorScalesThePlot)
{
    openChi();
    const int i = middle();
    setUp([i](Spectrum& sp) {
        sp.Chi[i] = std::numeric_limits<float>::infinity();
        sp.WaveNo[i + 1] = std::nanf("");
    });
    chiKey(Qt::Key_PageUp);  // repaints on a new vertical range
    EXPECT_TRUE(std::isfinite(chi().plotSurface().ScaleTop()));
    EXPECT_TRUE(std::isfinite(chi().plotSurface().ScaleHeight()));
    EXPECT_GT(chi().viewState().ChiMax, chi().viewState().ChiMin);
    chi().setChiCursor(i);
    EXPECT_FALSE(chi().cross().shown());
    EXPECT_EQ(chi().CurrChi()->text(), " k^3\u03C7 =");
}

TEST_F(ExafsWindowTest, OpeningAnotherFileClosesIt)
{
    openChi();
    QPointer<ExafsWindow> shown = &chi();
    open(writeXas("other.XAS", 300));
    EXPECT_FALSE(doc.exafsShown());
    EXPECT_TRUE(!shown || !shown->isVisible());
}

TEST_F(ExafsWindowTest, StandsAtTheBottomRightAtFirstAndComesBackWhereItWasLeft)
{
    openChi();
    const QRect free = chi().screen()->availableGeometry();
    const QRect outer = chi().frameGeometry();
    EXPECT_EQ(outer.bottomRight(), free.bottomRight());  // each test runs in a program of its own
    chi().move(free.topLeft() + QPoint(40, 30));
    const QPoint left = chi().pos();
    chi().close();
    activate();
    key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_NE(w().exafsWindow(), nullptr);
    // Within the per-mille steps the placement record keeps positions in.
    EXPECT_LE((chi().pos() - left).manhattanLength(), 2);
    EXPECT_TRUE(doc.exafsShown());
}

TEST_F(ExafsWindowTest, ThePlotFillsTheWindowBelowItsGapAndTheReadoutsKeepToTheRight)
{
    openChi();
    const int gap = chi().layoutGap();
    ASSERT_GT(gap, 0);
    chi().resize(700, 500);
    ASSERT_TRUE(QTest::qWaitFor([this] { return chi().size() == QSize(700, 500); }));
    QTest::qWait(50);
    EXPECT_EQ(chi().plot()->height(), 500 - gap);
    EXPECT_EQ(chi().plot()->x() + chi().plot()->width(), 700);
    EXPECT_EQ(chi().CurrChi()->x() + chi().CurrChi()->width(), 700);
    EXPECT_EQ(chi().CurrWaveNo()->x() + chi().CurrWaveNo()->width(), chi().CurrChi()->x());
    chi().resize(300, gap + 2);
    ASSERT_TRUE(QTest::qWaitFor([this, gap] { return chi().height() == gap + 2; }));
    QTest::qWait(50);
    EXPECT_EQ(chi().plot()->height(), 4);
    EXPECT_TRUE(doc.exafsShown());
}

// 元に戻す after a move in chi: chi and mu x are as before the move, and both windows draw the
// point where it was, in the colour it had.
TEST_F(ExafsWindowTest, AnUndoOfAChiEditRedrawsBothWindows)
{
    openChi();
    const int i = middle();
    chi().setChiCursor(i);
    const float chiBefore = s().Chi[i], mueBefore = s().Mue[i];
    for (int n = 0; n < 3; ++n) chiKey(Qt::Key_Up, Qt::ControlModifier);
    const float chiMoved = s().Chi[i], mueMoved = s().Mue[i];
    ASSERT_NE(chiMoved, chiBefore);
    ASSERT_EQ(chiDrawn(i), PointCorrected);

    chiKey(Qt::Key_Backspace, Qt::AltModifier);  // acts in this window as in the main one
    EXPECT_EQ(s().Chi[i], chiBefore);
    EXPECT_EQ(s().Mue[i], mueBefore);
    EXPECT_EQ(s().PointColor[i], PointNormal);
    EXPECT_EQ(chiDrawn(i), PointNormal);
    EXPECT_EQ(chi().plotSurface().pixelAt(s().WaveNo[i], chiMoved), ViewBackColor);
    w().ClearCursor();
    EXPECT_EQ(w().viewSurface().pixelAt(s().Energy[i], mueBefore), PointNormal);
    EXPECT_FALSE(s().IsChanged);

    chiKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(s().Chi[i], chiMoved);
    EXPECT_EQ(s().Mue[i], mueMoved);
    EXPECT_EQ(chiDrawn(i), PointCorrected);
}

// The same edits made with the windows' keys and through the document alone save the same file
// after every step: the windows have no edit path of their own.
TEST_F(ExafsWindowTest, TheSameEditsThroughTheWindowsAndThroughTheDocumentSaveTheSameFile)
{
    SpectrumDocument alone;
    ScriptedPrompter quiet;
    quiet.allowReports();
    ASSERT_TRUE(alone.open(dir.path("cu.XAS"), OpenKind::New, quiet).read());
    ASSERT_EQ(alone.showExafs(), RoughChiStatus::Done);
    openChi();
    const int edge = s().EdgePoint, m = middle();
    int markerStart = 0, markerEnd = 0;  // the document alone has no window to keep them
    auto inMain = [this](int at, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        activate();
        w().setXAScursor(at);
        key(k, mods);
    };
    // The keys go to the active window, as a person's do: the main window's menu shortcuts
    // (Delete, Ctrl+R) would act there otherwise.
    auto inChi = [this](int at, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QApplication::setActiveWindow(&chi());
        chi().plot()->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&chi()));
        chi().setChiCursor(at);
        chiKey(k, mods);
    };
    struct Step {
        const char* name;
        std::function<void()> windows;
        std::function<void(SpectrumDocument&)> document;
    };
    const Step steps[] = {
        {"delete", [&] { inMain(100, Qt::Key_Delete); }, [](SpectrumDocument& d) { d.deletePoint(100); }},
        {"correct", [&] { inMain(101, Qt::Key_R); }, [](SpectrumDocument& d) { d.correctPoint(101); }},
        {"restore", [&] { inMain(101, Qt::Key_R, Qt::ControlModifier); },
         [](SpectrumDocument& d) { d.restorePoint(101); }},
        {"used range start", [&] { inMain(20, Qt::Key_S); }, [](SpectrumDocument& d) { d.setSaveFirst(20); }},
        {"edge", [&] { inMain(edge + 3, Qt::Key_D); }, [&](SpectrumDocument& d) { d.setEdge(edge + 3); }},
        {"delete in chi", [&] { inChi(m, Qt::Key_Delete); },
         [&](SpectrumDocument& d) { d.deleteChiPoint(m); }},
        {"correct in chi", [&] { inChi(m + 1, Qt::Key_R); },
         [&](SpectrumDocument& d) { d.correctChiPoint(m + 1); }},
        {"restore in chi", [&] { inChi(m + 2, Qt::Key_R, Qt::ControlModifier); },
         [&](SpectrumDocument& d) { d.restoreChiPoint(m + 2); }},
        {"used range end in chi", [&] { inChi(m + 20, Qt::Key_E); },
         [&](SpectrumDocument& d) { d.setSaveLastFromChi(m + 20, markerStart, markerEnd, kWaveNoUnit); }},
        {"undo in the main window", [&] { inMain(m, Qt::Key_Backspace, Qt::AltModifier); },
         [](SpectrumDocument& d) { d.undoStack().undo(); }},
        {"use all in chi", [&] { inChi(m, Qt::Key_A); },
         [](SpectrumDocument& d) { d.useAllPointsFromChi(); }},
        {"use all", [&] { inMain(m, Qt::Key_A); }, [](SpectrumDocument& d) { d.useAllPoints(); }},
        {"undo in chi", [&] { inChi(m, Qt::Key_Backspace, Qt::AltModifier); },
         [](SpectrumDocument& d) { d.undoStack().undo(); }},
    };
    for (const Step& step : steps) {
        step.windows();
        step.document(alone);
        const QString viaWindows = dir.path("windows.XAS"), viaDocument = dir.path("document.XAS");
        ASSERT_TRUE(doc.saveTo(viaWindows, prompter)) << step.name;
        ASSERT_TRUE(alone.saveTo(viaDocument, quiet)) << step.name;
        EXPECT_EQ(ReadAll(viaWindows), ReadAll(viaDocument)) << step.name;
        EXPECT_EQ(doc.undoStack().index(), alone.undoStack().index()) << step.name;
    }
    EXPECT_EQ(doc.undoStack().count(), alone.undoStack().count());
}
