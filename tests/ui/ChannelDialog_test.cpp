#include "ui/ChannelDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kCaption = QStringLiteral("チャネル選択 - データ読み込み終了");

// Channels 1..10 of a scaler of type 1: Io, transmission, two fluorescence elements, an unknown
// code, electron yield, three more fluorescence elements and a second unknown one.
ChannelSetup MixedSetup() { return MakeChannelSetup(kCaption, 1, {1, 2, 3, 3, 7, 4, 0, 0, 3, 3}, 1); }

// Channels 2..7: Io, four fluorescence elements, one unused.
ChannelSetup FluorescenceSetup() { return MakeChannelSetup(kCaption, 2, {1, 3, 3, 3, 3, 0}, 2); }

// gtest builds a new fixture for each test, so the memory starts afresh and is shared only by the
// dialogs of one test. Dialogs write into this object, so it has to outlive them.
class ChannelDialogTest : public ::testing::Test {
protected:
    ChannelDialogMemory memory;
};

TEST_F(ChannelDialogTest, BuildsOneBoxPerChannelAsItsCodeSays)
{
    ChannelDialog dlg(memory);
    dlg.SetChannels(MixedSetup());
    // A child widget reports isVisible() as false until its window is shown, so the visible column
    // below depends on this call.
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), kCaption);

    struct Case {
        int n;
        const char* caption;
        bool enabled, visible;
        Qt::CheckState state;
    };
    // Io and an unknown code share the disabled, half-checked look, but the unknown one is hidden
    // as well: channel 5 carries code 7. Its caption has a space after the dot, unlike the others.
    const Case cases[] = {
        {1, "Ch.1 Io", false, true, Qt::PartiallyChecked},
        {2, "Ch.2 透過", true, true, Qt::Unchecked},
        {3, "Ch.3 蛍光", true, true, Qt::Unchecked},
        {5, "Ch. 5 不明", false, false, Qt::PartiallyChecked},
        {6, "Ch.6 収量", true, true, Qt::Unchecked},
        {9, "Ch.9 蛍光", true, true, Qt::Unchecked},
    };
    for (const Case& c : cases) {
        QCheckBox* box = dlg.ChList(c.n);
        ASSERT_NE(box, nullptr) << c.n;
        EXPECT_EQ(box->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(box->isEnabled(), c.enabled) << c.n;
        EXPECT_EQ(box->isVisible(), c.visible) << c.n;
        EXPECT_EQ(box->checkState(), c.state) << c.n;
    }
    EXPECT_FALSE(dlg.ChList(0)->isEnabled()) << "I channels of different codes cannot all be summed";
    EXPECT_FALSE(dlg.ChSelect()->isEnabled());

    // Eight boxes to a column, columns 1800 twips apart.
    EXPECT_EQ(ChannelDialog::ChannelBoxPlace(1), QPoint(200, 300));
    // Box 8 is the eighth row of the first column, 300 + 7 * 300 = 2400; box 9 starts the next
    // column at 200 + 1800 = 2000, back at height 300.
    EXPECT_EQ(ChannelDialog::ChannelBoxPlace(8), QPoint(200, 2400));
    EXPECT_EQ(ChannelDialog::ChannelBoxPlace(9), QPoint(2000, 300));
    // Fifteen twips make a pixel here and the integer division drops the rest: 2000 / 15 gives
    // 133, 200 / 15 gives 13.
    EXPECT_EQ(dlg.ChList(9)->pos(), QPoint(2000 / 15, 300 / 15));
    EXPECT_EQ(dlg.ChList(1)->pos(), QPoint(200 / 15, 300 / 15));
    // The Japanese captions fit the design's boxes, which stay as they were laid out.
    EXPECT_EQ(dlg.ChList(9)->width(), 1500 / 15);
    EXPECT_EQ(dlg.size(), QSize(6180 / 15, 4485 / 15))
        << "the design's, with the reference row below the frame";
}

TEST_F(ChannelDialogTest, TheFirstCheckedBoxLimitsTheChoiceToItsMode)
{
    ChannelDialog dlg(memory);
    dlg.SetChannels(MixedSetup());
    dlg.show();

    // Channel 3 has code 3, so 4, 9 and 10 with the same code stay open while transmission (2) and
    // yield (6) are shut.
    dlg.ChList(3)->click();
    EXPECT_TRUE(dlg.ChSelect()->isEnabled());
    for (int n : {3, 4, 9, 10}) EXPECT_TRUE(dlg.ChList(n)->isEnabled()) << n;
    for (int n : {2, 6}) EXPECT_FALSE(dlg.ChList(n)->isEnabled()) << n;

    dlg.ChList(9)->click();
    dlg.ChList(3)->click();  // one fluorescence box is still checked: nothing changes
    EXPECT_TRUE(dlg.ChSelect()->isEnabled());
    EXPECT_FALSE(dlg.ChList(2)->isEnabled());

    dlg.ChList(9)->click();  // the last one unchecked: every mode is open again
    EXPECT_FALSE(dlg.ChSelect()->isEnabled());
    for (int n : {2, 3, 4, 6, 9, 10}) EXPECT_TRUE(dlg.ChList(n)->isEnabled()) << n;
    // Opening the modes again must not open Io or the unknown channel, which were disabled from
    // the start.
    for (int n : {1, 5}) EXPECT_FALSE(dlg.ChList(n)->isEnabled()) << n;
}

TEST_F(ChannelDialogTest, AllChannelsSelectsEveryIChannelInOrder)
{
    ChannelDialog dlg(memory);
    dlg.SetChannels(FluorescenceSetup());
    dlg.show();
    // Channels 3 to 6 share code 3, so box 0 is offered here, unlike in the mixed setup.
    ASSERT_TRUE(dlg.ChList(0)->isEnabled());

    dlg.ChList(0)->click();
    EXPECT_TRUE(dlg.ChSelect()->isEnabled());
    // While box 0 is checked the single boxes are locked, so the sum of all cannot be mixed with a
    // separate choice.
    for (int n = 2; n <= 7; ++n) EXPECT_FALSE(dlg.ChList(n)->isEnabled()) << n;

    dlg.ChList(0)->click();  // unchecked again, nothing else checked
    EXPECT_FALSE(dlg.ChSelect()->isEnabled());
    for (int n = 3; n <= 6; ++n) EXPECT_TRUE(dlg.ChList(n)->isEnabled()) << n;

    dlg.ChList(0)->click();
    dlg.ChSelect()->click();
    ASSERT_TRUE(dlg.Choice());
    EXPECT_EQ(dlg.Choice()->iChannels, (QVector<int>{3, 4, 5, 6}));
    EXPECT_EQ(dlg.Choice()->modeCode, 3);
    EXPECT_EQ(dlg.Choice()->ioChannel, 2);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(ChannelDialogTest, NothingToSelectCannotBeConfirmedNorClosed)
{
    ChannelDialog dlg(memory);
    // Channels 2 to 5 are Io, unused, Io and an unknown code, so no box can supply I.
    dlg.SetChannels(MakeChannelSetup(kCaption, 2, {1, 0, 1, 9}, 4));
    dlg.show();
    EXPECT_FALSE(dlg.ChList(0)->isEnabled());
    EXPECT_FALSE(dlg.ChSelect()->isEnabled());
    // click() does nothing on a disabled button, and the dialog refuses reject() and close() while
    // no choice is confirmed.
    dlg.ChList(0)->click();
    dlg.ChSelect()->click();
    dlg.reject();
    dlg.close();
    EXPECT_FALSE(dlg.Choice());
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(ChannelDialogTest, TheChoiceIsFrozenWhenConfirmed)
{
    ChannelDialog dlg(memory);
    dlg.SetChannels(MixedSetup());
    dlg.show();
    dlg.ChList(4)->click();
    dlg.ChList(10)->click();
    dlg.ChSelect()->click();
    ASSERT_TRUE(dlg.Choice());
    // A copy, so that the last check does not compare the choice with itself.
    const ChannelChoice confirmed = *dlg.Choice();
    EXPECT_EQ(confirmed.iChannels, (QVector<int>{4, 10}));
    EXPECT_EQ(confirmed.modeCode, 3);
    EXPECT_FALSE(dlg.isVisible());

    // click() also works on the boxes of a hidden dialog: these two would turn {4, 10} into {4, 9}
    // if Choice still followed the boxes.
    dlg.ChList(10)->click();
    dlg.ChList(9)->click();
    EXPECT_EQ(dlg.Choice()->iChannels, confirmed.iChannels);
}

TEST_F(ChannelDialogTest, TheAngleOptionIsRememberedForTheNextFile)
{
    {
        ChannelDialog dlg(memory);
        dlg.SetChannels(MixedSetup());
        dlg.show();
        EXPECT_TRUE(dlg.AngleC()->isChecked());
        dlg.AngleO()->click();
        dlg.ChList(2)->click();
        dlg.ChSelect()->click();
        ASSERT_TRUE(dlg.Choice());
        EXPECT_TRUE(dlg.Choice()->useEncoder);
    }
    EXPECT_TRUE(memory.UseEncoder);
    EXPECT_NE(memory.place.Width, 0) << "the placement is recorded on closing";
    // The first dialog is destroyed by now, so the option can reach this one only through memory.
    ChannelDialog next(memory);
    next.SetChannels(MixedSetup());
    EXPECT_TRUE(next.AngleO()->isChecked());
}

TEST_F(ChannelDialogTest, FirstOpeningIsCentred)
{
    ChannelDialog dlg(memory);
    dlg.SetChannels(MixedSetup());
    dlg.show();
    // The place is on record as soon as the dialog is shown, before it closes.
    EXPECT_EQ(memory.place.VPos, 500);
    EXPECT_EQ(memory.place.HPos, 500);
    EXPECT_EQ(memory.place.Width, dlg.frameGeometry().width()) << "the record keeps the outer size";
}

TEST_F(ChannelDialogTest, RunsModallyUntilConfirmed)
{
    // Queued beforehand because RunChannelDialog blocks: the timer fires inside its event loop,
    // with the dialog as the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<ChannelDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), kCaption);
        dlg->reject();  // refused: still open
        dlg->ChList(6)->click();
        dlg->ChSelect()->click();
    });
    const std::optional<ChannelChoice> choice = RunChannelDialog(nullptr, MixedSetup());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->iChannels, (QVector<int>{6}));
    EXPECT_EQ(choice->modeCode, 4);
    EXPECT_EQ(choice->ioChannel, 1);
}

}  // namespace

// 参照 offers every channel but Io and the unused ones, なし first; the reference chosen is
// confirmed with the I channels and never summed into I, even with all channels checked. A
// reference that leaves no I channel confirms nothing.
TEST_F(ChannelDialogTest, TheReferenceChannelIsConfirmedApartFromI)
{
    ChannelDialog dlg(memory);
    dlg.SetChannels(FluorescenceSetup());
    dlg.show();
    QComboBox* ref = dlg.Reference();
    // なし and channels 3 to 6 make five entries. The item data holds the channel number, 0 for
    // none, so index 4 is channel 6.
    ASSERT_EQ(ref->count(), 5);
    EXPECT_EQ(ref->itemData(0).toInt(), 0);
    EXPECT_EQ(ref->currentIndex(), 0);
    EXPECT_EQ(ref->itemData(4).toInt(), 6);
    ref->setCurrentIndex(4);
    QTest::mouseClick(dlg.ChList(0), Qt::LeftButton);  // all channels
    QTest::mouseClick(dlg.ChSelect(), Qt::LeftButton);
    ASSERT_TRUE(dlg.Choice());
    EXPECT_EQ(dlg.Choice()->iChannels, (QVector<int>{3, 4, 5}));
    EXPECT_EQ(dlg.Choice()->refChannel, 6);

    ChannelDialog only(memory);
    only.SetChannels(FluorescenceSetup());
    only.show();
    only.Reference()->setCurrentIndex(1);  // channel 3
    QTest::mouseClick(only.ChList(3), Qt::LeftButton);
    QTest::mouseClick(only.ChSelect(), Qt::LeftButton);
    EXPECT_FALSE(only.Choice());
}
