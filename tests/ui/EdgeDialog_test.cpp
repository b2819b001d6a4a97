#include "document/SpectrumDocument.h"
#include "exafs/EdgeTable.h"
#include "import/EdgeChoice.h"
#include "series/EdgeFinding.h"
#include "store/NearestPoint.h"
#include "store/Store.h"
#include "support/QtTesting.h"
#include "support/ScriptedPrompter.h"
#include "synth/EdgeSynth.h"
#include "ui/EdgeDialog.h"
#include "ui/MeasuredDataWindow.h"
#include "ui/QtPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

EdgeTable SmallTable()
{
    EdgeTable t;
    t.add(QStringLiteral("O"), QStringLiteral("K"), 543);
    t.add(QStringLiteral("Fe"), QStringLiteral("L3"), 707);
    t.add(QStringLiteral("Ni"), QStringLiteral("K"), 8333);
    t.add(QStringLiteral("Cu"), QStringLiteral("K"), 8979);
    t.add(QStringLiteral("Zn"), QStringLiteral("K"), 9659);
    t.add(QStringLiteral("Ga"), QStringLiteral("K"), 10367);
    t.add(QStringLiteral("Ge"), QStringLiteral("K"), 11103);
    t.add(QStringLiteral("As"), QStringLiteral("K"), 11867);
    return t;
}

// 501 points from 8800 to 9300 eV, with the first guess of the open flow as the edge energy.
Spectrum CuSpectrum()
{
    Spectrum s;
    s.dimensionPoints(501, false, false);
    for (int i = 1; i <= 501; ++i) {
        s.Energy[i] = 8799.0f + float(i);
        s.Mue[i] = 1;
    }
    s.DataHeader.NumPoints = 501;
    s.DataHeader.EdgeEnergy = (49 * s.Energy[1] + 11 * s.Energy[501]) / 60;
    return s;
}

struct EdgeDialogTest : ::testing::Test {
    EdgeTable table = SmallTable();
    Spectrum spectrum = CuSpectrum();
    ScriptedPrompter prompter;
    void TearDown() override { FlushDeletes(); }
};

void PressInList(EdgeDialog& dialog, Qt::Key key) { QTest::keyClick(dialog.EdgeList(), key); }

// Runs `act` on the edge dialog once it is on the screen, from inside whatever waits for it; a
// dialog still open after five seconds is closed, so a failure cannot leave the test waiting.
void WhenShown(QObject* context, std::function<void(EdgeDialog&)> act)
{
    auto* person = new QTimer(context);
    person->setInterval(10);
    QObject::connect(person, &QTimer::timeout, [person, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<EdgeDialog*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            person->stop();
            act(*dialog);
            return;
        }
    });
    person->start();
    QTimer::singleShot(5000, context, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<EdgeDialog*>(w); dialog && dialog->isVisible()) dialog->close();
    });
}
}  // namespace

// The first guess 8891.67 eV lies above the midpoint of Ni K and Cu K: the Cu K line is chosen,
// and with SyncCursor the cursor goes to the point nearest its 8979 eV at once.
TEST_F(EdgeDialogTest, LoadingPreselectsTheNearestEntryAndMovesTheCursor)
{
    EdgeDialog dialog(nullptr, table, spectrum, prompter);
    QSignalSpy cursor(&dialog, &EdgeDialog::cursorWanted);
    dialog.setSyncCursor(true);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("吸収端設定"));
    ASSERT_EQ(dialog.EdgeList()->count(), 9);
    EXPECT_EQ(dialog.EdgeList()->item(0)->text(), QStringLiteral("(other)"));
    EXPECT_EQ(dialog.EdgeList()->item(1)->text(), QStringLiteral("O , K "));
    EXPECT_EQ(dialog.EdgeList()->item(2)->text(), QStringLiteral("Fe, L3"));
    EXPECT_EQ(dialog.EdgeList()->currentRow(), 4);
    EXPECT_EQ(dialog.EnergyValue()->text(), QStringLiteral("8979 eV"));
    EXPECT_EQ(dialog.EdgeLabel()->text(), QStringLiteral("Eo ="));
    EXPECT_TRUE(dialog.EdgeLabel()->font().italic());
    EXPECT_EQ(dialog.Selected()->text(), QStringLiteral("選択(&O)"));
    EXPECT_TRUE(dialog.Selected()->isDefault());
    ASSERT_EQ(cursor.count(), 1);
    EXPECT_EQ(cursor.at(0).at(0).toInt(), 180);
}

// Oxidised iron rises most steeply near 7122 eV, between Fe K (7112 eV) and Nd L1 (7126 eV):
// the dialog preselects Fe K, whose compounds rise above its metal edge, and the cursor starts
// on the rise found, not on the line's energy.
TEST_F(EdgeDialogTest, TheEdgeFoundInTheDataPreselectsItsElementAndPlacesTheCursor)
{
    EdgeTable t;
    t.add(QStringLiteral("Pr"), QStringLiteral("L1"), 6835);
    t.add(QStringLiteral("Fe"), QStringLiteral("K"), 7112);
    t.add(QStringLiteral("Nd"), QStringLiteral("L1"), 7126);
    EdgeSynthRecipe r;
    r.tableEnergy = 7112;
    r.rise = 10;
    const Spectrum oxide = MakeEdgeSpectrum(r);
    const double found = FindEdge(oxide).value();
    ASSERT_NEAR(found, 7122, 0.5);

    EdgeDialog dialog(nullptr, t, oxide, prompter);
    QSignalSpy cursor(&dialog, &EdgeDialog::cursorWanted);
    dialog.setSyncCursor(true);
    dialog.show();
    EXPECT_EQ(dialog.EdgeList()->currentItem()->text(), QStringLiteral("Fe, K "));
    EXPECT_EQ(dialog.EnergyValue()->text(), QStringLiteral("7112 eV"));
    ASSERT_EQ(cursor.count(), 1);
    EXPECT_EQ(cursor.at(0).at(0).toInt(), NearestPoint(oxide.Energy, float(found), 1, oxide.numPoints(), 0));
    PressInList(dialog, Qt::Key_Down);
    EXPECT_EQ(cursor.at(1).at(0).toInt(), NearestPoint(oxide.Energy, 7126.0f, 1, oxide.numPoints(), 0))
        << "a line chosen moves the cursor to its energy";
}

// Keys move the list line by line; each line moves the cursor while SyncCursor, and only then.
TEST_F(EdgeDialogTest, TheCursorFollowsTheListWhileSyncCursor)
{
    EdgeDialog dialog(nullptr, table, spectrum, prompter);
    QSignalSpy cursor(&dialog, &EdgeDialog::cursorWanted);
    dialog.setSyncCursor(true);
    dialog.show();
    PressInList(dialog, Qt::Key_Down);
    EXPECT_EQ(dialog.EnergyValue()->text(), QStringLiteral("9659 eV"));
    PressInList(dialog, Qt::Key_Up);
    PressInList(dialog, Qt::Key_Up);
    PressInList(dialog, Qt::Key_Home);
    EXPECT_EQ(dialog.EnergyValue()->text(), QStringLiteral("0 eV")) << "the (other) line has no energy";
    QList<int> points;
    for (const QList<QVariant>& call : cursor) points << call.at(0).toInt();
    EXPECT_EQ(points, (QList<int>{180, 501, 180, 1, 1})) << "above and below the data: the nearest end";

    dialog.setSyncCursor(false);
    cursor.clear();
    PressInList(dialog, Qt::Key_End);
    EXPECT_EQ(dialog.EnergyValue()->text(), QStringLiteral("11867 eV"));
    EXPECT_EQ(cursor.count(), 0);
}

TEST_F(EdgeDialogTest, SelectedClosesWithTheLineChosen)
{
    EdgeDialog dialog(nullptr, table, spectrum, prompter);
    QSignalSpy chosen(&dialog, &EdgeDialog::edgeChosen);
    dialog.setSyncCursor(true);
    dialog.show();
    PressInList(dialog, Qt::Key_Up);
    QTest::mouseClick(dialog.Selected(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.SyncCursor());
    ASSERT_EQ(chosen.count(), 1);
    const EdgeChoice ni{QStringLiteral("Ni"), QStringLiteral("K "), 8333, true};
    EXPECT_EQ(*dialog.choice(), ni);
    EXPECT_EQ(chosen.at(0).at(0).value<EdgeChoice>(), ni);
}

// "(other)" asks for the element, the edge and the energy (proposing the edge energy the header
// holds); Enter in the list closes as the button does.
TEST_F(EdgeDialogTest, TheOtherLineAsksForAnEdgeNotInTheTable)
{
    EdgeDialog dialog(nullptr, table, spectrum, prompter);
    dialog.show();
    PressInList(dialog, Qt::Key_Home);
    prompter.expectInputText(QStringLiteral("吸収原子"), QStringLiteral("U"))
        .expectInputText(QStringLiteral("吸収端"), QStringLiteral("M5"))
        .expectInputNumber(QStringLiteral("吸収端エネルギー/eV"), 3552);
    PressInList(dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(dialog.choice());
    EXPECT_EQ(*dialog.choice(), (EdgeChoice{QStringLiteral("U"), QStringLiteral("M5"), 3552, false}));
    for (const auto& seen : prompter.seen())
        EXPECT_EQ(seen.title, QStringLiteral("リストにない吸収端の指定"));
    EXPECT_EQ(prompter.seen().back().proposed, QString::number(spectrum.DataHeader.EdgeEnergy));

    // Cancelled inputs give an empty text and the energy 0, as the input dialog returns them.
    EdgeDialog again(nullptr, table, spectrum, prompter);
    again.show();
    again.EdgeList()->setCurrentRow(0);
    prompter.expectInputText(QStringLiteral("吸収原子"), std::nullopt)
        .expectInputText(QStringLiteral("吸収端"), std::nullopt)
        .expectInputNumber(QStringLiteral("吸収端エネルギー/eV"), std::nullopt);
    again.close();
    EXPECT_EQ(*again.choice(), (EdgeChoice{QString(), QString(), 0, false}));
}

// Typing an element's symbol goes to its first line, whatever line is current; a symbol that
// no line has leaves the list where it was.
TEST_F(EdgeDialogTest, TypingASymbolGoesToTheFirstLineOfItsElement)
{
    struct Case {
        const char* typed;
        const char* line;  // the line current afterwards; null: the one before typing
    };
    const Case cases[] = {
        {"Fe", "Fe, L3"}, {"cu", "Cu, K "}, {"G", "Ga, K "},
        {"Ge", "Ge, K "}, {"ZN", "Zn, K "}, {"Q", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EdgeDialog dialog(nullptr, table, spectrum, prompter);
        dialog.show();
        const QString before = dialog.EdgeList()->currentItem()->text();
        QTest::keyClicks(dialog.EdgeList(), QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.EdgeList()->currentItem()->text(), c.line ? QString::fromLatin1(c.line) : before);
        EXPECT_EQ(dialog.EnergyValue()->text(),
                  QString::number(table.energy(dialog.EdgeList()->currentRow())) + QStringLiteral(" eV"));
    }
}

// The input dialogs of "(other)" come up with the edge list gone, which would cover them (it
// stands on top in the open flow): both the Selected button and a close ask with it hidden.
TEST_F(EdgeDialogTest, TheOtherLineAsksWithTheListOutOfTheWay)
{
    struct Watch : ScriptedPrompter {
        QWidget* dialog = nullptr;
        bool listShown = false;
        std::optional<QString> inputText(const QString& prompt, const QString& title,
                                         const QString& proposed) override
        {
            listShown = listShown || dialog->isVisible();
            return ScriptedPrompter::inputText(prompt, title, proposed);
        }
        std::optional<double> inputNumber(const QString& prompt, const QString& title,
                                          double proposed) override
        {
            listShown = listShown || dialog->isVisible();
            return ScriptedPrompter::inputNumber(prompt, title, proposed);
        }
    };
    const std::function<void(EdgeDialog&)> closings[] = {
        [](EdgeDialog& d) { d.Selected()->click(); },
        [](EdgeDialog& d) { d.close(); },
    };
    for (const auto& closeIt : closings) {
        Watch watch;
        EdgeDialog dialog(nullptr, table, spectrum, watch);
        watch.dialog = &dialog;
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        dialog.show();
        dialog.EdgeList()->setCurrentRow(0);
        watch.expectInputText(kOtherElementPrompt, QStringLiteral("U"))
            .expectInputText(kOtherShellPrompt, QStringLiteral("M5"))
            .expectInputNumber(kOtherEnergyPrompt, 3552);
        closeIt(dialog);
        EXPECT_TRUE(watch.done());
        EXPECT_FALSE(watch.listShown);
        EXPECT_EQ(*dialog.choice(), (EdgeChoice{QStringLiteral("U"), QStringLiteral("M5"), 3552, false}));
    }
}

// The open flow's question: the main window is disabled, the dialog stands on top without taking
// the activation, and the cursor follows the list until the person has chosen.
TEST_F(EdgeDialogTest, TheQtPrompterWaitsForTheDialogWithTheOwnerDisabled)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    QtPrompter qt(&owner);
    QList<int> followed;
    qt.setEdgeHooks({[this] { return &table; }, [&](int point) { followed << point; }});
    bool ownerDisabled = false, onTop = false, dialogEnabled = false;
    WhenShown(&owner, [&](EdgeDialog& dialog) {
        ownerDisabled = !owner.isEnabled();
        dialogEnabled = dialog.isEnabled();
        onTop = dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
                dialog.testAttribute(Qt::WA_ShowWithoutActivating);
        PressInList(dialog, Qt::Key_Down);
        QTest::mouseClick(dialog.Selected(), Qt::LeftButton);
    });
    const std::optional<EdgeChoice> choice = qt.chooseEdge(spectrum);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(owner.isEnabled());
    ASSERT_TRUE(choice);
    EXPECT_EQ(*choice, (EdgeChoice{QStringLiteral("Zn"), QStringLiteral("K "), 9659, true}));
    EXPECT_EQ(followed, (QList<int>{180, 501}));

    qt.setEdgeHooks({[] { return nullptr; }, {}});
    EXPECT_FALSE(qt.chooseEdge(spectrum)) << "without a table there is nothing to offer";
}

// The edge label of the measured-data window: the dialog comes up modally below and right of the
// window; "(other)" with an energy outside the data is warned about, kept, and shown at once.
TEST_F(EdgeDialogTest, TheEdgeLabelAsksAndAnOtherEdgeOutsideTheDataIsKept)
{
    MeasHeader::setText(spectrum.DataHeader.SpectrumTitle, QStringLiteral("KEK-PF(Bragg Angle/degree)"));
    SpectrumDocument doc;
    doc.replaceSpectrum(spectrum);
    MeasuredDataWindow* info =
        MeasuredDataWindow::showFor(nullptr, doc, {[this] { return &table; }, &prompter});
    QPoint placed;
    WhenShown(info, [&](EdgeDialog& dialog) {
        placed = dialog.pos();
        dialog.EdgeList()->setCurrentRow(0);
        QTest::mouseClick(dialog.Selected(), Qt::LeftButton);
    });
    prompter.expectInputText(QStringLiteral("吸収原子"), QStringLiteral("Ag"))
        .expectInputText(QStringLiteral("吸収端"), QStringLiteral("K"))
        .expectInputNumber(QStringLiteral("吸収端エネルギー/eV"), 25514)
        .expectMessage(QStringLiteral("吸収端が測定範囲内にありません。"), QStringLiteral("吸収端位置設定"),
                       MsgIcon::Exclamation);
    QTest::mouseClick(info->EdgeName(), Qt::LeftButton);
    EXPECT_EQ(placed, info->pos() + QPoint(106, 66));
    EXPECT_FLOAT_EQ(doc.spectrum().DataHeader.EdgeEnergy, 25514);
    EXPECT_EQ(info->EdgeName()->text(), QStringLiteral("Ag K 吸収端"));
    EXPECT_EQ(info->EdgeEnergy()->text(), QStringLiteral("Eo = 25514 eV"));
    MeasuredDataWindow::closeInfo();
}
