#include "ui/MergeWindow.h"

#include "series/Calibration.h"
#include "series/SeriesCheck.h"
#include "support/ScriptedPrompter.h"
#include "synth/EdgeSynth.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Five noisy scans of Fe K of a compound, each drifted by a known shift at the edge.
EdgeSynthRecipe FeRecipe()
{
    EdgeSynthRecipe r;
    r.tableEnergy = 7112;
    r.rise = 6;
    r.noise = 0.003;
    return r;
}
constexpr double kShifts[] = {0, -2.5, -1, 1.5, 3};

float OffsetFor(const EdgeSynthRecipe& r, double dE)
{
    const double e = r.tableEnergy + r.rise;
    return CalibrationAngle(r.dspacing, e, e + dE).value();
}

ScanSeries FiveScans(const EdgeSynthRecipe& r = FeRecipe())
{
    ScanSeries series;
    for (size_t k = 0; k < std::size(kShifts); ++k)
        series.push_back(MakeSeriesScan(QStringLiteral("/data/fe_%1.dat").arg(k + 1),
                                        ShiftedCopy(r, unsigned(k + 3), OffsetFor(r, kShifts[k]))));
    return series;
}

double ShownShift(const MergeWindow& w, int row)
{
    return w.table()->item(row, MergeWindow::ShiftColumn)->text().toDouble();
}

}  // namespace

// 自動位置合わせ brings every scan back onto the first, and the table shows each shift in eV
// at the edge: minus the drift it was given.
TEST(MergeWindow, AlignmentShowsTheShiftThatUndoesEachDrift)
{
    ScriptedPrompter prompter;
    MergeWindow w(FiveScans(), prompter);
    w.show();
    ASSERT_EQ(w.table()->rowCount(), 5);
    EXPECT_EQ(w.table()->item(2, MergeWindow::FileColumn)->text(), QStringLiteral("fe_3.dat"));
    EXPECT_NEAR(w.table()->item(4, MergeWindow::EdgeColumn)->text().toDouble(), 7112 + 6 + 3, 0.3);
    for (int row = 0; row < 5; ++row) EXPECT_EQ(ShownShift(w, row), 0.0);

    w.alignButton()->click();
    // The shift is read at the first scan's edge; the drifted scans' own edges lie a few eV off
    // it, where the same offset moves the energy a little differently.
    for (int row = 0; row < 5; ++row) EXPECT_NEAR(ShownShift(w, row), -kShifts[row], 0.06) << "row " << row;
    EXPECT_TRUE(prompter.done());
}

// A shift typed into the table becomes the scan's angle offset (read back as typed); a text
// that is no number, or a shift the crystal cannot make, is refused with a beep and the shift
// stays as it was.
TEST(MergeWindow, TypedShiftsBecomeOffsetsAndNonsenseIsRefused)
{
    ScriptedPrompter prompter;
    MergeWindow w(FiveScans(), prompter);
    w.show();
    QTableWidgetItem* shift = w.table()->item(1, MergeWindow::ShiftColumn);
    shift->setText(QStringLiteral("2.5 eV"));
    EXPECT_NEAR(ShownShift(w, 1), 2.5, 1e-3);
    EXPECT_NE(w.series()[1].dTheta, 0.0f);
    const float kept = w.series()[1].dTheta;

    struct Case {
        const char* text;
    } cases[] = {{"abc"}, {""}, {"-1e9"}, {"nan"}};
    for (const Case& c : cases) {
        prompter.expectBeep();
        shift->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(w.series()[1].dTheta, kept) << c.text;
        EXPECT_NEAR(ShownShift(w, 1), 2.5, 1e-3) << c.text;
    }
    EXPECT_TRUE(prompter.done());
}

// OK averages the included scans only; the average names how many went in.
TEST(MergeWindow, OkAveragesTheIncludedScans)
{
    ScriptedPrompter prompter;
    MergeWindow w(FiveScans(), prompter);
    w.show();
    w.alignButton()->click();
    w.table()->item(3, MergeWindow::IncludedColumn)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(w.series()[3].included);
    w.okButton()->click();
    ASSERT_TRUE(w.result());
    EXPECT_EQ(w.result()->title, QStringLiteral("4 scans merged"));
    EXPECT_EQ(w.result()->sources.size(), 4u);
    EXPECT_FALSE(w.isVisible());
}

// Scans of another edge among the series are named as the window opens, and OK refuses them
// while they are included, the window staying open; left out, the rest is averaged.
TEST(MergeWindow, ScansOfAnotherEdgeAreRefusedUntilLeftOut)
{
    ScanSeries series = FiveScans();
    EdgeSynthRecipe ni = FeRecipe();
    ni.tableEnergy = 8333;
    series.push_back(MakeSeriesScan(QStringLiteral("/data/ni.dat"), MakeEdgeSpectrum(ni)));
    ScriptedPrompter prompter;
    prompter.expectMessage({}, kMergeTitle, MsgIcon::Exclamation);
    MergeWindow w(std::move(series), prompter);
    w.show();
    w.hide();
    w.show();  // shown again (restored), it does not say it twice
    EXPECT_TRUE(prompter.done());

    prompter.expectMessage({}, kMergeTitle, MsgIcon::Exclamation);
    w.okButton()->click();
    EXPECT_FALSE(w.result());
    EXPECT_TRUE(prompter.done());
    ASSERT_GE(prompter.seen().size(), 2u);
    EXPECT_TRUE(prompter.seen().back().text.contains(QStringLiteral("吸収端")));
    EXPECT_TRUE(w.isVisible());

    w.table()->item(5, MergeWindow::IncludedColumn)->setCheckState(Qt::Unchecked);
    w.okButton()->click();
    ASSERT_TRUE(w.result());
    EXPECT_EQ(w.result()->title, QStringLiteral("5 scans merged"));
}

// The derivative view draws the scans about the edge: switching it changes the picture.
TEST(MergeWindow, TheDerivativeViewIsAnotherPicture)
{
    ScriptedPrompter prompter;
    MergeWindow w(FiveScans(), prompter);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QImage mu = w.plotView().image().copy();
    w.derivativeBox()->setChecked(true);
    EXPECT_NE(w.plotView().image(), mu);
}
