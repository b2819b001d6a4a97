// The manual angle-correction dialog: what it shows when it opens, the checks of its boxes as they
// lose the focus, OK, キャンセル and the close box's question.
#include "ui/AngleCorrectionDialog.h"

#include "../correct/AngleScan.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
struct Form : ::testing::Test {
    ScriptedPrompter prompter;
    Spectrum s = AngleScan(400);
    const int cursor = 123;
    std::unique_ptr<AngleCorrectionDialog> form;

    void SetUp() override
    {
        // The dialog's correction put straight into the spectrum, as the document does it.
        form = std::make_unique<AngleCorrectionDialog>(
            s, [this](float delta) { return ApplyAngleShift(s, delta); }, cursor, prompter);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override { EXPECT_TRUE(prompter.done()) << "a prompt expected was not shown"; }

    // Types `text` into a box and leaves it with Tab, as a person does; the check runs once the
    // focus has moved.
    void typeAndLeave(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    QString cursorText() const { return EvText(s.Energy[cursor]); }
};
}  // namespace

TEST_F(Form, OpensWithTheCursorEnergyInBothBoxes)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("分光器角度修正"));
    EXPECT_EQ(form->orgEnergy()->text(), cursorText());
    EXPECT_EQ(form->destEnergy()->text(), cursorText());
    const QString angle = DegreeText(*AngleFromEnergy(EnergyConstant(kSi111), s.Energy[cursor]));
    EXPECT_EQ(form->orgAngleLabel()->text(), angle);
    EXPECT_EQ(form->destAngleLabel()->text(), angle);
    EXPECT_EQ(form->corrAngle()->text(), QStringLiteral("修正角度 (θ) 0 度"));
    EXPECT_EQ(form->okButton()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(form->cancelButton()->text(), QStringLiteral("キャンセル"));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinMaxButtonsHint);
}

TEST_F(Form, ABoxIsCheckedWhenItLosesTheFocus)
{
    typeAndLeave(form->destEnergy(), QStringLiteral("9000.25eV"));
    EXPECT_EQ(form->destEnergy()->text(), QStringLiteral("9000.25 eV"));
    EXPECT_EQ(form->corrAngle()->text(),
              QStringLiteral("修正角度 (θ) ") + DegreeText(form->correction().delta()));
    EXPECT_LT(form->correction().delta(), 0.0f);

    for (QLineEdit* box : {form->orgEnergy(), form->destEnergy()}) {
        const float before = form->correction().delta();
        prompter.expectMessage(box == form->orgEnergy()
                                   ? QStringLiteral("修正前エネルギーの値が正しくありません")
                                   : QStringLiteral("修正後エネルギーの値が正しくありません"),
                               QStringLiteral("角度修正エラー"), MsgIcon::Critical);
        typeAndLeave(box, QStringLiteral("about 9000"));
        EXPECT_TRUE(prompter.done());
        EXPECT_TRUE(box->hasFocus()) << "the focus is back in the refused box";
        EXPECT_EQ(box->text(), QStringLiteral("about 9000"));
        EXPECT_EQ(form->correction().delta(), before);
        box->setText(
            form->correction().acceptedText(box == form->orgEnergy() ? EnergyBox::Org : EnergyBox::Dest));
    }
}

TEST_F(Form, OKAppliesTheCorrectionAndATooLargeOneKeepsTheDialogOpen)
{
    const Spectrum before = s;
    // The origin's check already finds the correction too large: OK stops there.
    prompter.expectMessage(QString(), QStringLiteral("角度修正エラー"), MsgIcon::Critical);
    form->orgEnergy()->setText(QStringLiteral("2000"));
    form->destEnergy()->setText(QStringLiteral("99000"));
    QTest::mouseClick(form->okButton(), Qt::LeftButton);  // the boxes are checked first
    EXPECT_TRUE(prompter.seen().back().text.startsWith(QStringLiteral("修正角度が大きすぎます。\r\n")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->destEnergy()->hasFocus());
    EXPECT_FALSE(form->applied());
    EXPECT_EQ(s.Angle, before.Angle);

    form->orgEnergy()->setText(cursorText());
    form->destEnergy()->setText(EvText(s.Energy[cursor] + 2.0f));
    QTest::mouseClick(form->okButton(), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->applied());
    EXPECT_NEAR(s.Energy[cursor], before.Energy[cursor] + 2.0f, 2e-3f);
    EXPECT_TRUE(s.IsChanged);
}

// Closing by the close box asks only while a correction waits; キャンセル drops it without asking.
TEST_F(Form, TheCloseBoxAsksWhetherToApplyAWaitingCorrection)
{
    struct Case {
        MsgButton answer;
        bool stays, applied;
    };
    for (const Case& k : {Case{MsgButton::Cancel, true, false}, Case{MsgButton::No, false, false},
                          Case{MsgButton::Yes, false, true}}) {
        SetUp();
        typeAndLeave(form->destEnergy(), QStringLiteral("9001"));
        prompter.expectAsk(QStringLiteral("角度を修正しますか"), QStringLiteral("分光器角度修正"), k.answer);
        form->close();
        EXPECT_TRUE(prompter.done());
        EXPECT_EQ(form->isVisible(), k.stays);
        EXPECT_EQ(form->applied(), k.applied);
    }

    SetUp();
    typeAndLeave(form->destEnergy(), QStringLiteral("9001"));
    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    form->show();
    form->close();  // nothing waits: no question
    EXPECT_FALSE(form->applied());
    EXPECT_EQ(prompter.seen().size(), 3u);
}
