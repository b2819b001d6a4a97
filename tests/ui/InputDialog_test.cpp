/*
 * Checks the modal prompt for one number or one text at three levels: the pure layout arithmetic
 * in character units, the test for numeric text, and real dialogs driven by simulated keys and
 * clicks. Some tests build a dialog and show it without blocking, then read its state directly.
 * The others go through the blocking Num and Str calls, where WithDialog has a timer act on the
 * dialog from inside its own event loop. The dialog remembers its place between showings, and that
 * shared state is why the fixture resets it before each test.
 */
#include "ui/InputDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The remembered place outlives any one dialog, so without the reset a test that moves or resizes
// its dialog would change where the next one in the same process opens.
class InputDialogTest : public testing::Test {
protected:
    void SetUp() override { InputDialog::place() = FormPlace{}; }
};

// Runs `act` on the input dialog once it is shown modally by `show`.
template <typename Result>
Result WithDialog(std::function<Result()> show, std::function<void(InputDialog&)> act)
{
    // Set before `act` runs, since simulated input can process events and let the timer fire
    // again. It also tells the final check that a dialog really appeared.
    bool acted = false;
    QTimer timer;
    timer.setInterval(5);
    // Capturing locals by reference is sound here because `show` returns before they go out of
    // scope. `act` has to end the dialog, or `show` would keep blocking and the test would hang.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<InputDialog*>(QApplication::activeModalWidget());
        // Another modal widget, or none yet, gives null from the cast, so the timer simply tries
        // again 5 ms later.
        if (!dialog || !dialog->isVisible() || acted) return;
        acted = true;
        timer.stop();
        act(*dialog);
    });
    timer.start();
    Result result = show();
    EXPECT_TRUE(acted) << "the dialog was never shown";
    return result;
}

void TypeAnswer(InputDialog& d, const QString& text)
{
    // The box already holds the proposed value, and typed keys are inserted beside it: without
    // clearing, "12" could end up joined to a proposed "20".
    d.inputValue()->clear();
    QTest::keyClicks(d.inputValue(), text);
}

} // namespace

TEST(InputDialogLayout, ButtonsRightAndTheInputAtTheBottom)
{
    struct Case {
        double width, height;
        double okLeft, promptWidth, inputWidth, inputTop, okTop, cancelTop, promptHeight;
    };
    // Lengths are in character units. In the first row the buttons are 10 wide with 2 to their
    // right, so they start at 45 - 10 - 2 = 33; the prompt is 2 less (31) and the input 5 less
    // (28). The input top is 7.5 - 3 = 4.5, and the rest hangs on it: OK 2.5 above (2.0), Cancel
    // 0.25 below (4.75), prompt height 0.5 less (4.0). In the last row 12 - 12 = 0 and 5.4 - 3 =
    // 2.4 fall under the limits 7 and 2.5, which take over.
    const Case cases[] = {
        {45, 7.5, 33, 31, 28, 4.5, 2.0, 4.75, 4.0},
        {45, 6.0, 33, 31, 28, 3.0, 0.5, 3.25, 2.5},
        // Too small: the buttons stay 7 units from the left, the input box at 2.5.
        {12, 5.4, 7, 5, 2, 2.5, 0.0, 2.75, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const InputDialogLayout l = LayoutInputDialog(c.width, c.height);
        EXPECT_DOUBLE_EQ(l.ok.left(), c.okLeft);
        EXPECT_DOUBLE_EQ(l.cancel.left(), c.okLeft);
        EXPECT_DOUBLE_EQ(l.prompt.width(), c.promptWidth);
        EXPECT_DOUBLE_EQ(l.inputValue.width(), c.inputWidth);
        EXPECT_DOUBLE_EQ(l.inputValue.top(), c.inputTop);
        EXPECT_DOUBLE_EQ(l.ok.top(), c.okTop);
        EXPECT_DOUBLE_EQ(l.cancel.top(), c.cancelTop);
        EXPECT_DOUBLE_EQ(l.prompt.height(), c.promptHeight);
    }
}

TEST(InputDialogLayout, WideButtonsMoveLeftAndNarrowThePrompt)
{
    // The right margin of 2 stays, so the extra width goes to the left: 45 - 14 - 2 = 29, and the
    // prompt shrinks with it to 27.
    const InputDialogLayout l = LayoutInputDialog(45, 7.5, 14);
    EXPECT_DOUBLE_EQ(l.ok.left(), 29);
    EXPECT_DOUBLE_EQ(l.ok.width(), 14);
    EXPECT_DOUBLE_EQ(l.cancel.width(), 14);
    EXPECT_DOUBLE_EQ(l.prompt.width(), 27);
    EXPECT_DOUBLE_EQ(LayoutInputDialog(45, 7.5, 3).ok.width(), kMinButtonWidth)
        << "never narrower than ten units";
}

TEST(InputDialogLayout, WhatCountsAsANumber)
{
    for (const char* yes : {"20", " 12.5 ", "-0.5", "1e3", "+7"}) EXPECT_TRUE(IsNumericText(QLatin1String(yes))) << yes;
    // Qt's number test takes "nan" and "inf", which give no number to return.
    for (const char* no : {"", "  ", "12 kV", "kV", "1.2.3", "nan", "inf", "-inf", "1e999"})
        EXPECT_FALSE(IsNumericText(QLatin1String(no))) << no;
}

TEST_F(InputDialogTest, NumericModeRefusesANumberWithAUnit)
{
    InputDialog d;
    d.setUp(InputDialog::Kind::Numeric, QStringLiteral("Ｘ線源電圧/kV"), QStringLiteral("Ｘ線源電圧"), QStringLiteral("20"));
    d.show();
    QSignalSpy beeps(&d, &InputDialog::beeped);
    TypeAnswer(d, QStringLiteral("12 kV"));
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    TypeAnswer(d, QStringLiteral("12"));
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    // Still 1: the count covers both clicks, so the accepted answer added no beep.
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.answer(), std::optional<QString>(QStringLiteral("12")));
}

TEST_F(InputDialogTest, TextModeTakesAnyAnswer)
{
    InputDialog d;
    d.setUp(InputDialog::Kind::Text, QStringLiteral("Technos EXAC-"), QStringLiteral("測定装置名"), QStringLiteral("800"));
    d.show();
    QSignalSpy beeps(&d, &InputDialog::beeped);
    TypeAnswer(d, QStringLiteral("12 kV"));
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    EXPECT_EQ(beeps.count(), 0);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.answer(), std::optional<QString>(QStringLiteral("12 kV")));
}

TEST_F(InputDialogTest, NumShowsPromptTitleAndProposedNumber)
{
    const std::optional<double> value = WithDialog<std::optional<double>>(
        [] { return InputDialog::Num(nullptr, QStringLiteral("Ｘ線源電流/mA"), QStringLiteral("Ｘ線源電流"), 100.0); },
        [](InputDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Ｘ線源電流"));
            EXPECT_EQ(d.promptBox()->toPlainText(), QStringLiteral("Ｘ線源電流/mA"));
            // The proposal 100.0 is shown without a decimal point or trailing zeros.
            EXPECT_EQ(d.inputValue()->text(), QStringLiteral("100"));
            EXPECT_TRUE(d.okButton()->isDefault());
            EXPECT_EQ(d.cancelButton()->text(), QStringLiteral("キャンセル(&C)"));
            TypeAnswer(d, QStringLiteral("8979.5"));
            // Return in the input box accepts through the default button, which is why OK must be
            // the default.
            QTest::keyClick(d.inputValue(), Qt::Key_Return);
        });
    EXPECT_EQ(value, std::optional<double>(8979.5));
}

TEST_F(InputDialogTest, CancelAndEscapeGiveNoValue)
{
    const std::optional<double> number = WithDialog<std::optional<double>>(
        [] { return InputDialog::Num(nullptr, QStringLiteral("吸収端エネルギー/eV")); },
        [](InputDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("InputDialog")) << "no title given";
            TypeAnswer(d, QStringLiteral("9000"));
            QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
        });
    // A valid number had been typed, so the empty result comes from cancelling and not from a
    // failed conversion.
    EXPECT_EQ(number, std::nullopt);
    const std::optional<QString> text = WithDialog<std::optional<QString>>(
        [] { return InputDialog::Str(nullptr, QStringLiteral("吸収原子"), QStringLiteral("リストにない吸収端の指定")); },
        [](InputDialog& d) {
            TypeAnswer(d, QStringLiteral("Cu"));
            QTest::keyClick(d.inputValue(), Qt::Key_Escape);
        });
    EXPECT_EQ(text, std::nullopt);
}

TEST_F(InputDialogTest, CloseBoxTakesTheAnswerAfterTheCheck)
{
    int beeps = 0;
    const std::optional<double> value = WithDialog<std::optional<double>>(
        [] { return InputDialog::Num(nullptr, QStringLiteral("Ｘ線源電圧/kV"), QStringLiteral("Ｘ線源電圧"), 20.0); },
        [&](InputDialog& d) {
            // Num creates the dialog itself, so the signal can be connected only here, once the
            // dialog is up.
            QObject::connect(&d, &InputDialog::beeped, [&] { ++beeps; });
            TypeAnswer(d, QStringLiteral("8 kV"));
            d.close();
        });
    EXPECT_EQ(beeps, 1) << "the check of OK runs and only beeps";
    EXPECT_EQ(value, std::optional<double>(8.0)) << "the leading number of the answer";
}

TEST_F(InputDialogTest, StrReturnsTheAnswerAsTyped)
{
    const std::optional<QString> text = WithDialog<std::optional<QString>>(
        [] {
            return InputDialog::Str(nullptr, QStringLiteral("例 Si(111), Ge(400), ..."), QStringLiteral("分光結晶名"),
                                    QStringLiteral("Si(111)"));
        },
        [](InputDialog& d) {
            EXPECT_EQ(d.inputValue()->text(), QStringLiteral("Si(111)"));
            TypeAnswer(d, QStringLiteral(" Ge(400) "));
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        });
    // The outer blanks survive: text answers are not trimmed, although the numeric test tolerates
    // such blanks.
    EXPECT_EQ(text, std::optional<QString>(QStringLiteral(" Ge(400) ")));
}

TEST_F(InputDialogTest, FirstShownAThirdDownCentredThenWhereItWasLeft)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QRect first;  // the outer rectangle: the place is kept for the window with its frame
    QSize firstClient;
    WithDialog<std::optional<QString>>([] { return InputDialog::Str(nullptr, QStringLiteral("吸収端")); },
                                       [&](InputDialog& d) {
                                           first = QRect(d.pos(), d.frameGeometry().size());
                                           firstClient = d.size();
                                           d.move(free.topLeft() + QPoint(40, 30));
                                           d.resize(firstClient + QSize(60, 20));
                                           QTest::mouseClick(d.okButton(), Qt::LeftButton);
                                       });
    EXPECT_EQ(first.size(), QSize(400, 120)) << "the design size is the outer size";
    // Integer per mille of the free space, multiplied before dividing. With 1000 pixels of free
    // height, (1000 - 120) * 333 / 1000 gives 293.
    EXPECT_EQ(first.top() - free.top(), (free.height() - first.height()) * 333 / 1000);
    EXPECT_EQ(first.left() - free.left(), 500 * (free.width() - first.width()) / 1000);
    QRect second;
    WithDialog<std::optional<QString>>([] { return InputDialog::Str(nullptr, QStringLiteral("吸収端")); },
                                       [&](InputDialog& d) {
                                           // Client size this time, unlike `first`, because
                                           // resize() set the client size that is compared below.
                                           second = QRect(d.pos(), d.size());
                                           QTest::mouseClick(d.okButton(), Qt::LeftButton);
                                       });
    // The place is kept in per mille of the free space, so it comes back to within a pixel.
    EXPECT_EQ(second.size(), firstClient + QSize(60, 20));
    EXPECT_NEAR(second.left() - free.left(), 40, 1);
    EXPECT_NEAR(second.top() - free.top(), 30, 1);
}

TEST_F(InputDialogTest, ButtonTextsFitTheirButtons)
{
    InputDialog d;
    d.show();
    for (QPushButton* b : {d.okButton(), d.cancelButton()}) {
        SCOPED_TRACE(b->text().toStdString());
        QString shown = b->text();
        // The ampersand marks the mnemonic and takes no width when drawn.
        shown.remove(u'&');
        EXPECT_GE(b->width(), b->sizeHint().width()) << "the style's room for the text and the frame";
        EXPECT_GT(b->width(), QFontMetrics(b->font()).horizontalAdvance(shown));
        // QRect::right() is x + width - 1, hence the - 1 on the dialog's side.
        EXPECT_LE(b->geometry().right(), d.width() - 1) << "inside the dialog";
    }
    EXPECT_EQ(d.okButton()->width(), d.cancelButton()->width());
    EXPECT_LT(d.inputValue()->geometry().right(), d.okButton()->x());
}

TEST_F(InputDialogTest, ControlsFollowTheSizeInCharacterUnits)
{
    InputDialog d;
    d.resize(400, 40);  // lower than 5.5 character heights
    d.show();
    const QSizeF unit = d.charUnit();
    // Guards the premise: with a very small font 40 pixels could reach 5.5 units, and the lower
    // limit on the input's top would not be exercised.
    ASSERT_LT(40 / unit.height(), 5.5);
    EXPECT_NEAR(d.inputValue()->y(), 2.5 * unit.height(), 1.0);
    d.resize(60, 200);  // narrower than the buttons need
    // Same limit as in the layout table, now reached by resizing a visible dialog. One pixel of
    // tolerance allows for rounding units to whole pixels.
    EXPECT_NEAR(d.okButton()->x(), 7 * unit.width(), 1.0);
    EXPECT_EQ(d.cancelButton()->x(), d.okButton()->x());
}
