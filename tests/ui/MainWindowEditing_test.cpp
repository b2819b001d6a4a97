// The point commands and range marks as the main window runs them: what the view shows after
// them, the range panel's labels, the beeps.
#include "MainWindowFixture.h"

#include "ui/RangePanel.h"

#include <QAction>
#include <QLabel>

#include <functional>

namespace {
struct Editing : MainWindowTest {
    void SetUp() override { open(writeXas("e.XAS", 400)); }
    const Spectrum& s() { return w().spectrum(); }
    // The colour of point i as drawn, with the cross taken away first.
    qint32 drawn(int i, float mue)
    {
        w().ClearCursor();
        return w().viewSurface().pixelAt(s().Energy[i], mue);
    }
    QLabel* label(RangeLabel l) { return w().rangePanel()->label(l); }
};
}  // namespace

TEST_F(Editing, DeleteDrawsThePointGreyAndUndoBlackAgain)
{
    const int i = 200;
    w().setXAScursor(i);
    key(Qt::Key_Delete);
    EXPECT_EQ(s().PointColor[i], PointDeleted);
    EXPECT_TRUE(s().IsChanged);
    EXPECT_EQ(w().XAScursor(), i);
    EXPECT_EQ(drawn(i, s().Mue[i]), PointDeleted);

    w().setXAScursor(i);
    key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(s().PointColor[i], PointNormal);
    EXPECT_EQ(drawn(i, s().Mue[i]), PointNormal);
}

TEST_F(Editing, CorrectErasesTheSpikeAndDrawsTheNewValueCyan)
{
    const int i = 120;
    w().setXAScursor(i);
    for (int n = 0; n < 30; ++n) key(Qt::Key_Up, Qt::ControlModifier);  // a spike of 30 pixels
    const float spike = s().Mue[i];
    w().setXAScursor(i);
    key(Qt::Key_R);
    EXPECT_LT(s().Mue[i], spike);
    EXPECT_EQ(s().PointColor[i], PointCorrected);
    EXPECT_EQ(drawn(i, spike), ViewBackColor);
    EXPECT_EQ(drawn(i, s().Mue[i]), PointCorrected);
    EXPECT_EQ(w().XAScursor(), i);
}

// A point command touches its point and the cross only; the view is painted anew, with a new
// vertical scale, only for a value off the visible range. A pixel set beside the curve shows
// which happened: a repaint wipes it.
TEST_F(Editing, OnlyAValueOffTheViewRepaintsTheView)
{
    const int i = 300;
    PlotSurface& view = w().viewSurface();
    const float markX = s().Energy[10];
    const float markY = view.ScaleTop() + 0.2f * view.ScaleHeight();  // above the pre-edge
    view.setPen(PlotSurface::Pen::Copy);
    view.setPixel(markX, markY, 0x0000FF);
    const float top = view.ScaleTop();
    w().setXAScursor(i);
    for (auto [k, m] : {std::pair{Qt::Key_Delete, Qt::NoModifier},
                        {Qt::Key_R, Qt::NoModifier},
                        {Qt::Key_R, Qt::ControlModifier}}) {
        key(k, m);
        EXPECT_EQ(drawn(10, markY), 0x0000FF) << "key " << std::hex << k;
        EXPECT_EQ(view.ScaleTop(), top);
        w().setXAScursor(i);
    }

    setUp([i](Spectrum& sp) { sp.MueOrg[i] = 50.0f; });
    view.setPixel(markX, markY, 0x0000FF);
    ASSERT_EQ(view.ScaleTop(), top);
    key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(s().Mue[i], 50.0f);
    EXPECT_GT(view.ScaleTop(), 50.0f);
    EXPECT_NE(view.pixelAt(markX, markY), 0x0000FF);
    EXPECT_EQ(w().XAScursor(), i);
}

// With fewer than five points no parabola can be fitted: the point stays as it is and the
// command only beeps.
TEST_F(Editing, ACorrectionWithoutFourNeighboursOnlyBeeps)
{
    open(writeXas("short.XAS", 4));
    const int i = 2;
    w().setXAScursor(i);
    const float mu = s().Mue[i];
    prompter.expectBeep();
    key(Qt::Key_R);
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(s().Mue[i], mu);
    EXPECT_EQ(s().PointColor[i], PointNormal);
    EXPECT_FALSE(s().IsChanged);
    EXPECT_EQ(w().XAScursor(), i);
    EXPECT_EQ(drawn(i, mu), PointNormal);
}

// The menu items of the editing and marking commands: their texts, their shortcuts, and that
// each runs its command at the cursor. They run in turn on one spectrum of 400 points.
TEST_F(Editing, MenuItemsRunTheirCommandsAtTheCursor)
{
    struct Item {
        QAction* MainMenus::*action;
        const char* text;
        QKeySequence shortcut;
        int cursor;
        std::function<bool(const Spectrum&)> done;
    };
    const QKeySequence none;
    const Item items[] = {
        {&MainMenus::editDelete, "データ点削除(&D)", QKeySequence(Qt::Key_Delete), 200,
         [](const Spectrum& sp) { return sp.PointColor[200] == PointDeleted; }},
        {&MainMenus::editCorrect, "修正(&E)", QKeySequence(Qt::CTRL | Qt::Key_N), 201,
         [](const Spectrum& sp) { return sp.PointColor[201] == PointCorrected; }},
        {&MainMenus::editUndo, "削除・修正を戻す(&U)", QKeySequence(Qt::CTRL | Qt::Key_R), 200,
         [](const Spectrum& sp) { return sp.PointColor[200] == PointNormal; }},
        {&MainMenus::posSaveFirst, "最初(&F)", none, 30,
         [](const Spectrum& sp) { return sp.SaveFirst == 30; }},
        {&MainMenus::posSaveLast, "最後(&L)", none, 380,
         [](const Spectrum& sp) { return sp.SaveLast == 380; }},
        {&MainMenus::posDispFirst, "最初(&F)", none, 60,
         [](const Spectrum& sp) { return sp.DispFirst == 60; }},
        {&MainMenus::posDispLast, "最後(&L)", none, 300,
         [](const Spectrum& sp) { return sp.DispLast == 300; }},
        {&MainMenus::posEdge, "吸収端(&D)", QKeySequence(Qt::CTRL | Qt::Key_D), 150,
         [](const Spectrum& sp) { return sp.EdgePoint == 150; }},
        {&MainMenus::posChiFirst, "最初(&F)", none, 200,
         [](const Spectrum& sp) { return sp.ChiFirst == 200; }},
        {&MainMenus::posChiLast, "最後(&L)", none, 350, [](const Spectrum& sp) { return sp.ChiLast == 350; }},
        {&MainMenus::viewDispRange, "表示範囲(&D)", none, 100,
         [](const Spectrum& sp) { return sp.PlotFirst == 60 && sp.PlotLast == 300; }},
        {&MainMenus::viewUsedRange, "使用範囲(&U)", none, 100,
         [](const Spectrum& sp) { return sp.PlotFirst == 30 && sp.PlotLast == 380; }},
        {&MainMenus::editUseAll, "全範囲を使用(&A)", none, 100,
         [](const Spectrum& sp) { return sp.SaveFirst == 1 && sp.SaveLast == 400 && sp.PlotLast == 400; }},
    };
    for (const Item& item : items) {
        QAction* action = w().menus().*item.action;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.text));
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.text;
        w().setXAScursor(item.cursor);
        action->trigger();
        EXPECT_TRUE(item.done(s())) << item.text << " at " << item.cursor;
    }
    EXPECT_TRUE(prompter.done());
}

TEST_F(Editing, TheRangePanelIsShownAtOpenWithEveryLabelHidden)
{
    ASSERT_NE(w().rangePanel(), nullptr);
    EXPECT_TRUE(w().rangePanel()->isVisible());
    EXPECT_FALSE(w().rangePanel()->isActiveWindow());
    w().setXAScursor(30);
    key(Qt::Key_S);
    ASSERT_TRUE(label(RangeLabel::DataStart)->isVisible());

    open(writeXas("f.XAS", 300));
    for (RangeLabel l : {RangeLabel::Edge, RangeLabel::DataStart, RangeLabel::ChiEnd})
        EXPECT_TRUE(label(l)->isHidden());
}

TEST_F(Editing, MarksAreEchoedInThePanelAndUseAllPointsHidesTheUsedRangeOnes)
{
    w().setXAScursor(30);
    key(Qt::Key_S);
    EXPECT_EQ(s().SaveFirst, 30);
    EXPECT_TRUE(s().IsChanged);
    EXPECT_EQ(label(RangeLabel::DataStart)->text(),
              MarkerText(QStringLiteral("Data Start"), s().Energy[30], QStringLiteral("eV")));
    w().setXAScursor(60);
    key(Qt::Key_H, Qt::ControlModifier);
    w().setXAScursor(90);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_PageDown);
    EXPECT_EQ(s().PlotFirst, 60);
    EXPECT_EQ(s().PlotLast, 90);
    EXPECT_GT(w().viewSurface().ScaleLeft(), s().Energy[59]) << "the view shows the display range";

    key(Qt::Key_A);
    EXPECT_EQ(s().PlotFirst, 1);
    EXPECT_EQ(s().PlotLast, 400);
    EXPECT_TRUE(label(RangeLabel::DataStart)->isHidden());
    EXPECT_TRUE(label(RangeLabel::DispStart)->isVisible());
    EXPECT_TRUE(label(RangeLabel::DispEnd)->isVisible());
}

TEST_F(Editing, ARefusedMarkOnlyBeeps)
{
    w().setXAScursor(s().EdgePoint + 1);
    const int chiFirst = s().ChiFirst;
    prompter.expectBeep();
    key(Qt::Key_Comma, Qt::ShiftModifier);
    EXPECT_EQ(s().ChiFirst, chiFirst);
    EXPECT_TRUE(label(RangeLabel::ChiStart)->isHidden());
}

TEST_F(Editing, ADisplayRangeOfOnePointIsDrawn)
{
    w().setXAScursor(200);
    key(Qt::Key_H, Qt::ControlModifier);
    w().setXAScursor(150);
    key(Qt::Key_E);  // used range ends before the display start: display range of point 150
    ASSERT_EQ(s().DispFirst, 150);
    ASSERT_EQ(s().DispLast, 150);
    key(Qt::Key_PageDown);
    EXPECT_EQ(w().XAScursor(), 150);
    EXPECT_EQ(drawn(150, s().Mue[150]), PointNormal);
}

TEST_F(Editing, ClosingTheProgramClosesThePanel)
{
    RangePanel* panel = w().rangePanel();
    doc.setChanged(false);
    w().close();
    EXPECT_FALSE(panel->isVisible());
}

// 元に戻す and やり直し of the edit menu, by their keys: each step of the history is taken back
// and made again, and the view draws the point as it is after each.
TEST_F(Editing, UndoAndRedoStepThroughTheEditsAndTheViewFollows)
{
    const MainMenus& m = w().menus();
    EXPECT_EQ(m.editStepBack->text(), QStringLiteral("元に戻す(&Z)"));
    EXPECT_EQ(m.editStepForward->text(), QStringLiteral("やり直し(&Y)"));
    EXPECT_FALSE(m.editStepBack->isEnabled());
    const int i = 200, j = 120;
    const float asRead = s().Mue[j];
    w().setXAScursor(i);
    key(Qt::Key_Delete);
    w().setXAScursor(j);
    for (int n = 0; n < 10; ++n) key(Qt::Key_Up, Qt::ControlModifier);  // one step, however often pressed
    const float nudged = s().Mue[j];
    ASSERT_TRUE(m.editStepBack->isEnabled());

    key(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(s().Mue[j], asRead);
    EXPECT_EQ(s().PointColor[j], PointNormal);
    EXPECT_EQ(drawn(j, nudged), ViewBackColor);
    EXPECT_EQ(drawn(j, asRead), PointNormal);
    EXPECT_EQ(s().PointColor[i], PointDeleted);
    key(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(s().PointColor[i], PointNormal);
    EXPECT_EQ(drawn(i, s().Mue[i]), PointNormal);
    EXPECT_FALSE(s().IsChanged) << "back at the file as read";
    EXPECT_FALSE(m.editStepBack->isEnabled());

    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(drawn(i, s().Mue[i]), PointDeleted);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(s().Mue[j], nudged);
    EXPECT_EQ(drawn(j, nudged), PointCorrected);
    EXPECT_TRUE(s().IsChanged);
    EXPECT_FALSE(m.editStepForward->isEnabled());
}

// Marks taken back take their labels with them.
TEST_F(Editing, AnUndoneMarkTakesItsLabelBack)
{
    w().setXAScursor(30);
    key(Qt::Key_S);
    ASSERT_TRUE(label(RangeLabel::DataStart)->isVisible());
    w().menus().editStepBack->trigger();
    EXPECT_EQ(s().SaveFirst, 1);
    EXPECT_TRUE(label(RangeLabel::DataStart)->isHidden());
    w().menus().editStepForward->trigger();
    EXPECT_EQ(label(RangeLabel::DataStart)->text(),
              MarkerText(QStringLiteral("Data Start"), s().Energy[30], QStringLiteral("eV")));
}
