#include "ui/ColumnDialog.h"
#include "ui/QtPrompter.h"

#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A beamline file of 14 columns: energy, Io, It, Iref and ten fluorescence elements.
ColumnSetup FourteenColumns(const QString& lastLabel = QStringLiteral("sca10"))
{
    ColumnSetup s;
    s.fileName = QStringLiteral("cu_foil_001.dat");
    s.labels = {"energy", "i0", "it", "iref"};
    for (int k = 1; k <= 9; ++k) s.labels << QStringLiteral("sca%1").arg(k);
    s.labels << lastLabel;
    for (int r = 0; r < 5; ++r) {
        // The energies run from 8900 to 8920 in steps of 5, and each row has 4 + 10 = 14 values to
        // match the labels.
        QVector<double> row{8900.0 + 5 * r, 150000, 80000, 40000};
        for (int k = 0; k < 10; ++k) row << 1200 + 10 * k + r;
        s.firstRows << row;
    }
    s.proposed.energy = 1;
    s.proposed.unit = EnergyUnit::Ev;
    s.proposed.kind = ColumnKind::Transmission;
    // Columns count from 1: 2 is i0, 3 is it, sca1 is 5 and sca9 is 13.
    s.proposed.i0 = 2;
    s.proposed.i = QVector<int>{3};
    return s;
}

// List rows count from 0 and columns from 1, hence the shift: column 3 is row 2.
void Check(QListWidget* list, int column, bool on)
{
    list->item(column - 1)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

class ColumnDialogTest : public ::testing::Test {
protected:
    // Must stay declared before memory, whose initialiser calls dir.path(): members are built in
    // declaration order and destroyed in reverse.
    TestDir dir;
    QSettings memory{dir.path(QStringLiteral("columns.ini")), QSettings::IniFormat};
};

}  // namespace

TEST_F(ColumnDialogTest, ConfirmsTheColumnsAsSet)
{
    ColumnDialog dlg(FourteenColumns(), memory);
    EXPECT_EQ(dlg.EnergyColumn()->count(), 14);
    EXPECT_EQ(dlg.IColumns()->count(), 14);
    EXPECT_EQ(dlg.RefColumn()->itemText(0), QStringLiteral("(なし)"));
    EXPECT_EQ(dlg.Current(), FourteenColumns().proposed) << "starts with the proposal";
    EXPECT_FALSE(dlg.Crystal()->isEnabled());

    // Fluorescence sums several columns; transmission keeps one of them.
    dlg.KindButton(ColumnKind::Fluorescence)->click();
    for (int c : {5, 6, 7}) Check(dlg.IColumns(), c, true);
    Check(dlg.IColumns(), 3, false);
    EXPECT_EQ(dlg.Current().i, (QVector<int>{5, 6, 7}));
    dlg.KindButton(ColumnKind::Transmission)->click();
    // Of 5, 6 and 7 only the first is kept, and the others are not restored on the way back to
    // fluorescence, so 6 and 7 are checked again below.
    EXPECT_EQ(dlg.Current().i, (QVector<int>{5}));
    dlg.KindButton(ColumnKind::Fluorescence)->click();
    for (int c : {6, 7}) Check(dlg.IColumns(), c, true);
    dlg.RefColumn()->setCurrentIndex(dlg.RefColumn()->findData(4));
    // The unit is set by index, so the entries have to stand in the order of the enumerators.
    dlg.EnergyUnit()->setCurrentIndex(int(EnergyUnit::Kev));

    dlg.ReadButton()->click();
    ASSERT_TRUE(dlg.Choice());
    EXPECT_EQ(ColumnChoiceText(*dlg.Choice()),
              QStringLiteral("energy=1,unit=keV,i0=2,i=5+6+7,kind=fluor,ref=4"));
}

TEST_F(ColumnDialogTest, AChoiceThatDoesNotFitIsToldAndNotConfirmed)
{
    ColumnDialog dlg(FourteenColumns(), memory);
    Check(dlg.IColumns(), 3, false);
    dlg.ReadButton()->click();
    EXPECT_FALSE(dlg.Choice());
    EXPECT_EQ(dlg.Problem()->text(), QStringLiteral("エネルギーの列、I の列と測定の種類を選んでください。"));
    Check(dlg.IColumns(), 2, true);
    dlg.ReadButton()->click();
    EXPECT_EQ(dlg.Problem()->text(), QStringLiteral("Io と I に同じ列 2 が選ばれています。"));
    EXPECT_FALSE(dlg.Choice());
}

TEST_F(ColumnDialogTest, RemembersTheChoiceForFilesWithTheSameLabels)
{
    {
        ColumnDialog first(FourteenColumns(), memory);
        first.KindButton(ColumnKind::Yield)->click();
        Check(first.IColumns(), 3, false);
        Check(first.IColumns(), 13, true);
        first.ReadButton()->click();
        ASSERT_TRUE(first.Choice());
    }
    memory.sync();
    QSettings reread(memory.fileName(), QSettings::IniFormat);

    ColumnDialog same(FourteenColumns(), reread);
    EXPECT_EQ(same.KindButton(ColumnKind::Yield)->isChecked(), true);
    EXPECT_EQ(same.Current().i, (QVector<int>{13}));

    // The file name is the same and only the fourteenth label differs, so it is the labels that
    // decide whether a choice is recalled.
    ColumnDialog other(FourteenColumns(QStringLiteral("icr")), reread);
    EXPECT_EQ(other.Current(), FourteenColumns().proposed) << "other labels start with their own proposal";
}

TEST_F(ColumnDialogTest, ThePrompterAsksWithTheDialog)
{
    QtPrompter prompter;
    prompter.setColumnMemoryFile(dir.path(QStringLiteral("prompter.ini")));
    // Queued first because chooseColumns waits for the dialog; the click comes from inside its
    // event loop and accepts the proposal unchanged.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dlg = qobject_cast<ColumnDialog*>(w)) dlg->ReadButton()->click();
        }
    });
    const std::optional<ColumnChoice> choice = prompter.chooseColumns(FourteenColumns());
    ASSERT_TRUE(choice);
    EXPECT_EQ(*choice, FourteenColumns().proposed);
    QSettings written(dir.path(QStringLiteral("prompter.ini")), QSettings::IniFormat);
    EXPECT_EQ(ColumnDialog::Recall(written, FourteenColumns().labels), choice)
        << "remembered in the file given";
}
