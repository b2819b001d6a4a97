/*
 * Drives the normalization dialog as a person would, through focus changes, typed text, clicks and
 * Return, and checks its boxes, its result code and choice(). A fixture opens the dialog on a
 * fixed proposal, offset 120 and constant 5000, and the tests start from those numbers. Warnings
 * go to a scripted prompter, so a test announces the warning it expects before the action that
 * raises it.
 */
#include "ui/NormalizationDialog.h"

#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// The prompter is declared before the dialog because the dialog is constructed from it; members
// are destroyed in reverse order, so the dialog goes first.
struct NormDialog : ::testing::Test {
    ScriptedPrompter prompter;
    NormalizationDialog dialog{prompter};
    NormDialog()
    {
        dialog.setProposal({QStringLiteral("I 保存条件"), 120, 5000});
        dialog.show();
        // A box reports hasFocus() only in the active window, so the window is activated and
        // waited for before the focus is put in the offset box.
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.shiftBox()->setFocus();
    }
    void type(QLineEdit* box, const QString& text)
    {
        // The focus moves first, so the box being left is judged by its own text, and the new text
        // is judged only when this box is left or confirmed.
        box->setFocus();
        box->setText(text);
    }
    void expectWarning(const QString& text)
    {
        prompter.expectMessage(text, QStringLiteral("Miravel"), MsgIcon::Exclamation);
    }
};
}  // namespace

TEST_F(NormDialog, ShowsTheProposalInSentences)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("I 保存条件"));
    EXPECT_EQ(dialog.shiftBox()->text(), QStringLiteral("120"));
    EXPECT_EQ(dialog.minimumBox()->text(), QStringLiteral("データ最小値 120"));
    EXPECT_EQ(dialog.normAmpBox()->text(), QStringLiteral("5000"));
    EXPECT_EQ(dialog.maxMinDiffBox()->text(), QStringLiteral("最大値と最小値の差 5000"));
    EXPECT_TRUE(dialog.minimumBox()->isReadOnly());
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("オフセット:               を0にする")));
    EXPECT_TRUE(labels.contains(QStringLiteral("規格化定数:               を1にする")));
    // Each box stands in the gap of its label.
    const QLabel* offset = dialog.findChildren<QLabel*>().at(0);
    EXPECT_GT(dialog.shiftBox()->geometry().left(), offset->geometry().left());
    EXPECT_LT(dialog.shiftBox()->geometry().right(), offset->geometry().right());
    EXPECT_TRUE(dialog.okButton()->isDefault());
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("キャンセル"));
}

// Both sentences stand clear of the dialog's edges, each box inside its sentence's gap.
TEST_F(NormDialog, TheSentencesKeepClearOfTheDialogsEdges)
{
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        const int textRight = label->x() + label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_GE(label->x(), 5);
        EXPECT_LE(textRight, dialog.width() - 5);
    }
    for (const QLineEdit* box : {dialog.shiftBox(), dialog.normAmpBox()}) {
        const auto sentence = std::find_if(labels.begin(), labels.end(), [&](const QLabel* l) {
            return l->geometry().intersects(box->geometry());
        });
        ASSERT_NE(sentence, labels.end());
        const QString text = (*sentence)->text();
        // Right end of the sentence up to and including its colon, measured in the label's own
        // font; the box has to begin beyond it.
        const int colonEnd = (*sentence)->x() +
                             (*sentence)->fontMetrics().horizontalAdvance(text.left(text.indexOf(u':') + 1));
        EXPECT_GT(box->x(), colonEnd) << "the box leaves the colon free";
    }
}

TEST_F(NormDialog, LeavingABoxWithAnUnusableNumberWarnsAndKeepsTheFocus)
{
    type(dialog.normAmpBox(), QStringLiteral("0"));
    expectWarning(kNormAmpWarning);
    dialog.shiftBox()->setFocus();
    EXPECT_TRUE(prompter.done());
    EXPECT_TRUE(dialog.normAmpBox()->hasFocus());

    type(dialog.normAmpBox(), QStringLiteral("1e39"));  // no single holds it
    expectWarning(kNormAmpWarning);
    dialog.shiftBox()->setFocus();
    EXPECT_TRUE(dialog.normAmpBox()->hasFocus());

    // A usable constant goes back in first, since the next step leaves this box and no further
    // warning about the constant is scripted.
    dialog.normAmpBox()->setText(QStringLiteral("2"));
    // 1e999 is beyond even a double, which ends near 1.8e308, whereas 1e39 is only beyond a float.
    type(dialog.shiftBox(), QStringLiteral("1e999"));
    expectWarning(kShiftWarning);
    dialog.normAmpBox()->setFocus();
    EXPECT_TRUE(dialog.shiftBox()->hasFocus());
    EXPECT_TRUE(prompter.done());
}

// Return refuses the same -5 with a warning, but here none is scripted, and both the box and
// choice() end at 0.
TEST_F(NormDialog, CancelSetsTheConstantToZeroWithoutAWarning)
{
    type(dialog.normAmpBox(), QStringLiteral("-5"));
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.normAmpBox()->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.choice().constant, 0.0f);
}

TEST_F(NormDialog, EnterConfirmsOnlyUsableNumbers)
{
    type(dialog.normAmpBox(), QStringLiteral("-5"));
    expectWarning(kNormAmpWarning);
    QTest::keyClick(dialog.normAmpBox(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // Correcting the text in the open dialog is enough for the second Return to accept; the offset
    // was not touched and stays at the proposed 120.
    dialog.normAmpBox()->setText(QStringLiteral("250"));
    QTest::keyClick(dialog.normAmpBox(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice().offset, 120.0);
    EXPECT_EQ(dialog.choice().constant, 250.0f);
}

// A plain QDialog is rejected by close(); this one is accepted, and the offset comes from the box
// (100), not from the proposal (120).
TEST_F(NormDialog, TheCloseBoxExportsWithTheNumbersShown)
{
    dialog.shiftBox()->setText(QStringLiteral("100"));
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice().offset, 100.0);
    EXPECT_EQ(dialog.choice().constant, 5000.0f);
}
