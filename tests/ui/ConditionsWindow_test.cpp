/*
 * Checks the single window that shows measuring conditions as text. showReport creates it or
 * reuses the one already open, closeReport ends it, and its size and place are kept for the next
 * opening. The panel is filled either by showReport or piece by piece through the Panel
 * operations.
 */
#include "base/Cp932.h"
#include "import/TechnosReport.h"
#include "support/QtTesting.h"
#include "support/ScriptedPrompter.h"  // prints QString in failures
#include "ui/ConditionsWindow.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

class ConditionsWindowTest : public ::testing::Test {
protected:
    // The window belongs to no test object, so it is closed here and its pending deletion carried
    // out; otherwise the next test would be handed this one.
    void TearDown() override
    {
        ConditionsWindow::closeReport();
        FlushDeletes();
    }
};

// Expects that no report was closed earlier in the process, as the place outlives the window.
// gtest runs tests in order of definition by default, so this one stands first.
TEST_F(ConditionsWindowTest, FirstOpensTopLeftAtDesignSizeThenWhereItWasLeft)
{
    ConditionsWindow* form = ConditionsWindow::showReport(nullptr, QStringLiteral("A"), QStringLiteral("x"));
    const QPoint origin = form->screen()->availableGeometry().topLeft();
    EXPECT_EQ(form->frameGeometry().size(), QSize(456, 160)) << "the design size is the outer size";
    EXPECT_EQ(form->pos() - origin, QPoint(0, 0));
    form->resize(500, 220);
    form->move(origin + QPoint(40, 30));
    ConditionsWindow::closeReport();
    FlushDeletes();
    EXPECT_EQ(ConditionsWindow::current(), nullptr);

    form = ConditionsWindow::showReport(nullptr, QStringLiteral("B"), QStringLiteral("y"));
    EXPECT_EQ(form->size(), QSize(500, 220));
    // The place is kept in thousandths of the free space, which may lose a pixel.
    const QPoint back = form->pos() - origin;
    EXPECT_NEAR(back.x(), 40, 1);
    EXPECT_NEAR(back.y(), 30, 1);
}

TEST_F(ConditionsWindowTest, EachReportReplacesCaptionAndTextOfTheOneWindow)
{
    TechnosConditions c;
    c.WorkStation = false;
    // The sample name is padded to 32 characters, yet the report line below ends right after CuO.
    c.Sample = FixedWidth(QStringLiteral("CuO"), 32);
    MeasHeader h;
    MeasHeader::setText(h.StationName, QStringLiteral("EXAC-800"));
    h.NumPoints = 12;
    ConditionsWindow* first =
        ConditionsWindow::showReport(nullptr, QStringLiteral("測定条件 1"), QStringLiteral("old"));
    ConditionsWindow* form =
        ConditionsWindow::showReport(nullptr, TechnosReportCaption(c, h), TechnosReportText(c, h));
    EXPECT_EQ(form, first);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Technos EXAC-800     PC-9801 測定データ  "));
    const QStringList shown = form->panel()->toPlainText().split(u'\n');
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.first(), QStringLiteral("試料 : CuO"));
    EXPECT_EQ(shown.last(), QStringLiteral("全データ数 : 12"));
    EXPECT_TRUE(form->panel()->isReadOnly());
}

TEST_F(ConditionsWindowTest, PanelOperationsBuildTheTextAndThePanelFillsTheWindow)
{
    ConditionsWindow* form =
        ConditionsWindow::showReport(nullptr, QStringLiteral("測定条件"), QStringLiteral("stale"));
    // Drops "stale", so the text compared below comes from the print calls alone.
    form->PanelCls();
    form->PanelPrint(QStringLiteral("一行目"));
    form->PanelPrint(QStringLiteral("二行目"));
    form->PanelPrintNoNewLine(QStringLiteral("全データ数 : 3"));
    // PanelPrint ends its line with CR LF and the last call adds nothing; the text widget gives
    // the same breaks back as plain LF.
    EXPECT_EQ(form->panelText(), QStringLiteral("一行目\r\n二行目\r\n全データ数 : 3"));
    EXPECT_EQ(form->panel()->toPlainText(), QStringLiteral("一行目\n二行目\n全データ数 : 3"));
    form->resize(620, 300);
    EXPECT_EQ(form->panel()->geometry(), QRect(0, 0, 620, 300));
}

}  // namespace
