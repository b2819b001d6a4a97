/*
 * Checks the small tool window that lists the range markers: its place on the screen, when its
 * labels show, their text and size, and how it is closed, restored and dragged. Most tests begin
 * with OpenForNewFile, which shows the panel with its labels hidden, and then set markers one at a
 * time or as the result of a command. Dragging is played with hand-made mouse events sent straight
 * to a widget.
 */
#include "ui/RangePanel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include <gtest/gtest.h>

namespace {
// The labels the hiding tests loop over; a new label has to be added here too, or the array's
// spare place repeats the enum's zero value.
const std::array<RangeLabel, kRangeLabelCount> kAll{
    RangeLabel::Edge,    RangeLabel::DataStart, RangeLabel::DataEnd, RangeLabel::DispStart,
    RangeLabel::DispEnd, RangeLabel::ChiStart,  RangeLabel::ChiEnd};

class RangePanelTest : public testing::Test {
protected:
    // The owner comes first so that the panel is destroyed before it; a parent that went first
    // would try to delete this member as its child.
    QWidget owner;
    RangePanel panel{&owner};
};

TEST_F(RangePanelTest, IsAToolWindowOfTheMainWindowAtTheTopRight)
{
    EXPECT_EQ(panel.parentWidget(), &owner);
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(panel.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("設定"));
    const QRect free = panel.screen()->availableGeometry();
    // QRect::right() is left + width - 1 on both sides, so equal values mean the frame touches the
    // edge exactly.
    EXPECT_EQ(panel.frameGeometry().right(), free.right());
    EXPECT_EQ(panel.frameGeometry().top(), free.top());
}

TEST_F(RangePanelTest, LabelsAreHiddenUntilSetAndAgainAtEachOpen)
{
    panel.OpenForNewFile();
    // isHidden() looks at the label's own state, so it would not be true merely because the panel
    // is not shown.
    for (RangeLabel l : kAll) EXPECT_TRUE(panel.label(l)->isHidden());

    panel.ShowMarker(RangeLabel::DataStart, 8901.5f, kEnergyUnit);
    EXPECT_TRUE(panel.label(RangeLabel::DataStart)->isVisible());
    EXPECT_EQ(panel.label(RangeLabel::DataStart)->text(), QStringLiteral("Data Start  8901.5 eV"));
    EXPECT_TRUE(panel.label(RangeLabel::DataEnd)->isHidden());

    panel.OpenForNewFile();
    for (RangeLabel l : kAll) EXPECT_TRUE(panel.label(l)->isHidden());
}

TEST_F(RangePanelTest, ALabelIsSizedToItsTextAndShowsAnAmpersandAsItIs)
{
    panel.OpenForNewFile();
    QLabel* l = panel.label(RangeLabel::DispEnd);
    panel.ShowMarker(RangeLabel::DispEnd, 1.0f, QStringLiteral("a&b"));
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    EXPECT_EQ(l->buddy(), nullptr);  // without a buddy "&" marks no shortcut
    EXPECT_EQ(l->size(), l->sizeHint());
    const int shortWidth = l->width();
    panel.ShowMarker(RangeLabel::DispEnd, 12345.67f, kEnergyUnit);
    EXPECT_GT(l->width(), shortWidth);
}

TEST_F(RangePanelTest, ShowsTheMarksOfACommandAfterHidingItsLabels)
{
    panel.OpenForNewFile();
    panel.ShowMarker(RangeLabel::DataStart, 1.0f, kEnergyUnit);
    panel.ShowMarker(RangeLabel::DispStart, 2.0f, kEnergyUnit);
    RangeResult r;
    r.hidden = {RangeLabel::DataStart, RangeLabel::DataEnd};
    // The same label is listed twice on purpose: marks are applied in order, so the later 4
    // replaces 3.
    r.shown = {{RangeLabel::ChiStart, 3.0f, kEnergyUnit}, {RangeLabel::ChiStart, 4.0f, kEnergyUnit}};
    panel.ShowMarks(r);
    EXPECT_TRUE(panel.label(RangeLabel::DataStart)->isHidden());
    // DispStart is in neither list and therefore keeps the state it had before the command.
    EXPECT_FALSE(panel.label(RangeLabel::DispStart)->isHidden());
    EXPECT_EQ(panel.label(RangeLabel::ChiStart)->text(), QStringLiteral("χ Start  4 eV"));
}

TEST_F(RangePanelTest, ClosingMinimisesAndTheNextOpenRestores)
{
    panel.OpenForNewFile();
    // close() returns false because the panel refuses the close event and minimises itself
    // instead; CloseForGood is what really takes it off the screen.
    EXPECT_FALSE(panel.close());
    EXPECT_TRUE(panel.isMinimized());
    panel.OpenForNewFile();
    EXPECT_FALSE(panel.isMinimized());
    EXPECT_TRUE(panel.isVisible());

    panel.CloseForGood();
    EXPECT_FALSE(panel.isVisible());
}

// Each event is made just before it is sent: events of one device share their point data.
void Send(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The local position stays at (2, 2) while the global one changes, so a drag has to be
    // followed by the global position.
    QMouseEvent event(type, QPointF(2, 2), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void Drag(QWidget* target, QPoint from, QPoint to)
{
    Send(target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // The only move event goes halfway, for instance (280, 315) between (300, 300) and (260, 330),
    // so the release position must count for the panel to travel the full (-40, 30).
    Send(target, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    Send(target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();  // a top-level window learns its new place from the platform
}

TEST_F(RangePanelTest, DraggingThePanelOrALabelMovesThePanel)
{
    panel.OpenForNewFile();
    panel.ShowMarker(RangeLabel::Edge, 8979.0f, kEnergyUnit);
    QApplication::processEvents();  // the panel is on screen before it is dragged
    QLabel* edge = panel.label(RangeLabel::Edge);
    const QPoint labelAt = edge->pos();
    for (QWidget* target : {static_cast<QWidget*>(&panel), static_cast<QWidget*>(edge)}) {
        const QPoint start = panel.pos();
        Drag(target, {300, 300}, {260, 330});
        EXPECT_EQ(panel.pos(), start + QPoint(-40, 30)) << target->metaObject()->className();
    }
    // A label's position is relative to the panel, so it stays the same when the drag moves the
    // panel and not the label.
    EXPECT_EQ(edge->pos(), labelAt);
}

TEST_F(RangePanelTest, AMinimisedPanelIsNotDragged)
{
    panel.OpenForNewFile();
    panel.close();
    // Read after minimising, so that only a move caused by the drag could change it.
    const QPoint start = panel.pos();
    Drag(&panel, {300, 300}, {200, 200});
    EXPECT_EQ(panel.pos(), start);
}
}  // namespace
