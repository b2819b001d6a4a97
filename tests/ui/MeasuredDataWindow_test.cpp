/*
 * Checks the window that shows a spectrum's measurement header: its texts, the editing of the
 * sample name, the request for the edge dialog and the layout. A test loads a header into a
 * SpectrumDocument, opens the window on it, sends mouse and key events to its controls, and reads
 * back their texts or the document. The document is the state both sides share: the window shows
 * what it holds and writes the sample name into it when an edit ends. The window is reached
 * through static functions and would outlive a test, so it is closed after each one.
 */
#include "base/Cp932.h"
#include "document/SpectrumDocument.h"
#include "series/Calibration.h"
#include "series/EdgeFinding.h"
#include "store/Store.h"
#include "support/QtTesting.h"
#include "support/ScriptedPrompter.h"  // prints QString in failures
#include "synth/EdgeSynth.h"
#include "ui/MeasuredDataWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A left click in the middle of a control, as the person makes it.
void Click(QWidget* w)
{
    const QPointF at = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, global, Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    QApplication::processEvents();
}

void Key(QWidget* w, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

// A line edit inserts the text of the event and not its key code, so Key_X serves for every
// character but the blank. One event per character lets the limit on the field act at each one.
void Type(QWidget* w, const QString& text)
{
    for (QChar c : text) Key(w, c == u' ' ? Qt::Key_Space : Qt::Key_X, QString(c));
}

// Activation arrives through the event loop and may take several rounds, so up to 50 are run.
// Tests assert on the result, because keyboard focus means little in a window that is not active.
bool Activate(QWidget* w)
{
    w->activateWindow();
    for (int i = 0; i < 50 && !w->isActiveWindow(); ++i) QApplication::processEvents();
    return w->isActiveWindow();
}

// A Technos work-station spectrum as the reader and the dispatcher leave it.
Spectrum TechnosSpectrum()
{
    Spectrum s;
    MeasHeader& h = s.DataHeader;
    MeasHeader::setText(h.SpectrumTitle, QStringLiteral("TECHNOS(Photon Energy/eV)"));
    MeasHeader::setText(h.SampleText, QStringLiteral("CuO pellet  synthetic Cu K edge  DS 1.0mm"));
    MeasHeader::setText(h.DataFileName, QStringLiteral("CU0315.DAT"));
    MeasHeader::setText(h.MeasDate, QStringLiteral("99-03-15"));
    MeasHeader::setText(h.MeasTime, QStringLiteral("14:22:05"));
    MeasHeader::setText(h.StationName, QStringLiteral("EXAC-800"));
    MeasHeader::setText(h.CrystalName, QStringLiteral("Ge(220)"));
    MeasHeader::setText(h.EdgeElement, QStringLiteral("Cu"));
    MeasHeader::setText(h.EdgeShell, QStringLiteral("K"));
    h.Dspacing = 2.0002f;
    h.RingEnergy = 20;
    h.RingCurrent = 100;
    h.DarkIo = h.DarkI = 1;
    h.EdgeEnergy = 8979;
    h.EdgeJump = 1.25f;
    h.NumBlocks = 2;
    // A block holds its start, step, seconds per point and number of points; it ends where the
    // next begins, and the last one at ScanEnd. Here 50 steps of 5 lead from 8700 to 8950 and 300
    // of 0.5 on to 9100, which takes 50 + 301 = 351 points.
    h.block(1) = {8700, 5, 1, 50};
    h.block(2) = {8950, 0.5f, 1, 301};
    h.ScanEnd = 9100;
    h.NumPoints = 351;
    return s;
}

class MeasuredDataWindowTest : public ::testing::Test {
protected:
    // Declared before s, which is bound to its spectrum when the fixture is built.
    SpectrumDocument doc;
    // The window shows the document's spectrum; s reads it.
    const Spectrum& s = doc.spectrum();
    void load(Spectrum spectrum) { doc.replaceSpectrum(std::move(spectrum)); }

    void TearDown() override
    {
        // The window works on doc, so it has to go before the fixture's members do. Closing leaves
        // the deletion to the event loop; FlushDeletes carries it out at once.
        MeasuredDataWindow::closeInfo();
        FlushDeletes();
    }
};

TEST_F(MeasuredDataWindowTest, ShowsTheHeaderOfAnEnergyScan)
{
    load(TechnosSpectrum());
    MeasuredDataWindow* w = MeasuredDataWindow::showFor(nullptr, doc);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("CU0315.DAT - EXAC-800 測定データ "));
    EXPECT_EQ(w->SampleName()->text(), QStringLiteral("CuO pellet  synthetic Cu K edge  DS 1.0mm"))
        << "shown without the blanks that pad the field";
    EXPECT_TRUE(w->SampleName()->isReadOnly());
    EXPECT_EQ(w->EdgeName()->text(), QStringLiteral("Cu K 吸収端"));
    EXPECT_EQ(w->EdgeEnergy()->text(), QStringLiteral("Eo = 8979 eV"));
    const QStringList expected = {
        QStringLiteral("測定日時 : 99-03-15  14:22:05"),
        QStringLiteral("分光結晶 : Ge(220)      d = 2.0002\u212B"),  // the Ångström sign of code page 932
        QStringLiteral("Ｘ線源出力 : 20kV   100mA"),
        QStringLiteral(" ブロック 1\t  8700 -  8950eV\t間隔   5eV\t 50点"),
        QStringLiteral(" ブロック 2\t  8950 -  9100eV\t間隔   0.5eV\t301点"),
        QStringLiteral("積算時間     Io : 1秒     I : 1秒"),
        QStringLiteral("全データ数 : 351"),
    };
    EXPECT_EQ(w->Panel()->toPlainText().split(u'\n'), expected);
}

TEST_F(MeasuredDataWindowTest, AngleScansShowRingAndTimedBlocksAndNormalisedSpectraTheEdgeJump)
{
    Spectrum scan = TechnosSpectrum();
    MeasHeader& h = scan.DataHeader;
    MeasHeader::setText(h.SpectrumTitle, QStringLiteral("Normalized XAS(Bragg Angle/degree)"));
    h.RingEnergy = 2.5f;
    h.RingCurrent = 350;
    h.StartAngle = 14.5f;
    h.Repetition = 2;
    h.DarkIo = 120;
    h.DarkI = 15;
    h.NumBlocks = 1;
    // The angle falls, so the step is negative. 399 steps of 0.01 from 14.5 end at 10.51, while
    // the panel shows 10.5: the end comes from ScanEnd and is not worked out from the block.
    h.block(1) = {14.5f, -0.01f, 1, 400};
    h.ScanEnd = 10.5f;
    load(scan);
    MeasuredDataWindow* w = MeasuredDataWindow::showFor(nullptr, doc);
    const QStringList lines = w->Panel()->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[2], QStringLiteral("リングエネルギー : 2.5GeV        電流 : 350mA"));
    EXPECT_EQ(lines[3], QStringLiteral("測定開始時分光器角度 : 14.5度      繰り返し  2回"));
    EXPECT_EQ(lines[4], QStringLiteral("暗電流      Io : 120counts/s       I : 15counts/s"));
    EXPECT_EQ(lines[5], QStringLiteral(" ブロック 1\t 14.5 - 10.5度\t間隔 -0.01度\t400点\t  1秒積算"));
    EXPECT_EQ(w->EdgeEnergy()->text(), QStringLiteral("Eo = 8979 eV    Δ(edge)μ =  1.25"));

    // Only the title changes between the two loads, so it alone decides whether the edge jump is
    // shown.
    MeasHeader::setText(h.SpectrumTitle, QStringLiteral("KEK-PF(Bragg Angle/degree)"));
    load(scan);
    w->refresh();
    EXPECT_EQ(w->EdgeEnergy()->text(), QStringLiteral("Eo = 8979 eV")) << "a raw angle scan has no edge jump";
}

// Beside the edge energy chosen stands the edge found in the data, and it follows the energies
// when the angles are corrected.
TEST_F(MeasuredDataWindowTest, TheEdgeFoundInTheDataStandsBesideTheEdgeEnergy)
{
    EdgeSynthRecipe r;
    // The angle offset moves an edge from 8979 to 8982, so the edge in the data differs by 3 eV
    // from the one in the header and neither can pass for the other.
    Spectrum foil = ShiftedCopy(r, 1, CalibrationAngle(r.dspacing, 8979, 8982).value());
    MeasHeader::setText(foil.DataHeader.EdgeElement, QStringLiteral("Cu"));
    MeasHeader::setText(foil.DataHeader.EdgeShell, QStringLiteral("K"));
    foil.DataHeader.EdgeEnergy = 8979;
    foil.DataHeader.NumPoints = qint16(foil.numPoints());
    load(foil);
    MeasuredDataWindow* w = MeasuredDataWindow::showFor(nullptr, doc);
    EXPECT_EQ(w->EdgeEnergy()->text(), QStringLiteral("Eo = 8979 eV    データ中の吸収端 8982.0 eV"));
    const double found = FindEdge(s).value();
    // Corrects from the edge found, not from a rounded 8982, so the label ends on 8979.0. There is
    // no call to refresh: the window follows the document by itself.
    ASSERT_FALSE(doc.shiftAngles(CalibrationAngle(r.dspacing, found, 8979).value()).refused);
    EXPECT_EQ(w->EdgeEnergy()->text(), QStringLiteral("Eo = 8979 eV    データ中の吸収端 8979.0 eV"));
}

TEST_F(MeasuredDataWindowTest, EditedSampleTextIsStoredTrimmedAndCutWithoutMarkingAChange)
{
    load(TechnosSpectrum());
    MeasuredDataWindow* w = MeasuredDataWindow::showFor(nullptr, doc);
    ASSERT_TRUE(Activate(w));
    Click(w->ChangeSampleName());
    EXPECT_FALSE(w->SampleName()->isReadOnly());
    EXPECT_TRUE(w->SampleName()->hasFocus());
    // The white of a text box that takes input, not the grey of the window's face.
    const QColor editingBase = w->SampleName()->palette().color(QPalette::Base);
    EXPECT_EQ(editingBase, QApplication::palette(w->SampleName()).color(QPalette::Base));
    EXPECT_NE(editingBase, w->palette().color(QPalette::Button));
    const QString typed = QString(70, u'x') + QStringLiteral("   ");
    w->SampleName()->selectAll();
    Type(w->SampleName(), typed);
    EXPECT_EQ(s.DataHeader.SampleText.left(3), QStringLiteral("CuO")) << "stored only when the editing ends";
    Key(w->SampleName(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(w->ChangeSampleName()->hasFocus());
    EXPECT_TRUE(w->SampleName()->isReadOnly());
    EXPECT_EQ(w->SampleName()->palette().color(QPalette::Base), w->palette().color(QPalette::Button));
    EXPECT_EQ(s.DataHeader.SampleText, QString(65, u'x'));
    EXPECT_FALSE(s.IsChanged);

    Click(w->ChangeSampleName());
    w->SampleName()->setText(QStringLiteral("Cu foil   "));
    w->close();  // closing keeps an edit in progress
    EXPECT_EQ(s.DataHeader.SampleText, FixedWidth(QStringLiteral("Cu foil"), 65));
}

TEST_F(MeasuredDataWindowTest, TypingAtTheEndOfTheNameIsKeptWithinTheFieldsBytes)
{
    load(TechnosSpectrum());
    MeasuredDataWindow* w = MeasuredDataWindow::showFor(nullptr, doc);
    QSignalSpy beeps(w, &MeasuredDataWindow::beeped);
    ASSERT_TRUE(Activate(w));
    Click(w->ChangeSampleName());
    // End stops behind the last letter because the padding is not in the control; behind the
    // padding, the text typed would find no room.
    Key(w->SampleName(), Qt::Key_End);
    Type(w->SampleName(), QStringLiteral(" 2"));
    Key(w->SampleName(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(s.DataHeader.SampleText,
              FixedWidth(QStringLiteral("CuO pellet  synthetic Cu K edge  DS 1.0mm 2"), 65))
        << "what is typed after the name is stored";
    EXPECT_EQ(beeps.count(), 0);

    // 30 Japanese characters take 60 of the 65 bytes: two more fit, a third only with a beep,
    // then one single-byte character fills the field.
    Click(w->ChangeSampleName());
    w->SampleName()->selectAll();
    Type(w->SampleName(), QString(33, u'銅'));
    EXPECT_EQ(w->SampleName()->text(), QString(32, u'銅'));
    EXPECT_EQ(beeps.count(), 1);
    // 32 characters of two bytes make 64, so the a takes the last byte and the b is refused with a
    // beep.
    Type(w->SampleName(), QStringLiteral("ab"));
    EXPECT_EQ(w->SampleName()->text(), QString(32, u'銅') + u'a');
    EXPECT_EQ(beeps.count(), 2);
    // A paste over a selection keeps what fits of the pasted text and the name after it: 5 bytes
    // stay, so 60 of the 63 pasted characters fit.
    w->SampleName()->setSelection(2, 30);
    // The 5 bytes are the two characters before the selection and the a after it. Of the 60 left,
    // xyz takes 3, so 57 of the y's go in.
    w->SampleName()->insert(QStringLiteral("xyz") + QString(60, u'y'));
    EXPECT_EQ(w->SampleName()->text(), QString(2, u'銅') + QStringLiteral("xyz") + QString(57, u'y') + u'a');
    EXPECT_EQ(beeps.count(), 3);
    Key(w->SampleName(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(Cp932::encodeFixed(s.DataHeader.SampleText, 65), Cp932::encode(w->SampleName()->text()))
        << "the field holds the whole name as shown";
    // In memory the width counts characters, not bytes: the name has 2 + 3 + 57 + 1 = 63, so two
    // blanks are added, and encodeFixed leaves them out again to stay within 65 bytes.
    EXPECT_EQ(s.DataHeader.SampleText.size(), 65) << "padded when stored";
}

TEST_F(MeasuredDataWindowTest, ANameReadLongerThanTheFieldShowsWhatASaveKeeps)
{
    Spectrum longName = TechnosSpectrum();
    MeasHeader::setText(longName.DataHeader.SampleText, QString(40, u'銅'));
    load(longName);
    MeasuredDataWindow* w = MeasuredDataWindow::showFor(nullptr, doc);
    // 40 characters need 80 bytes; 32 fill 64, and the byte left over cannot hold half of another.
    EXPECT_EQ(w->SampleName()->text(), QString(32, u'銅'));
}

TEST_F(MeasuredDataWindowTest, EdgeLabelClickAsksForTheEdgeDialogAndShowsTheNewEdge)
{
    load(TechnosSpectrum());
    MeasuredDataWindow* w = MeasuredDataWindow::showFor(nullptr, doc);
    QPoint asked;
    // Plays the part of the edge dialog. The handler runs inside the click, so the new edge is in
    // the document before the checks below.
    QObject::connect(w, &MeasuredDataWindow::edgeDialogRequested, [&](const QPoint& where) {
        asked = where;
        Spectrum nickel = s;
        MeasHeader::setText(nickel.DataHeader.EdgeElement, QStringLiteral("Ni"));
        MeasHeader::setText(nickel.DataHeader.EdgeShell, QStringLiteral("K"));
        nickel.DataHeader.EdgeEnergy = 8333;
        load(nickel);
    });
    Click(w->EdgeName());
    EXPECT_EQ(asked, w->pos() + QPoint(106, 66));
    EXPECT_EQ(w->EdgeName()->text(), QStringLiteral("Ni K 吸収端"));
    EXPECT_EQ(w->EdgeEnergy()->text(), QStringLiteral("Eo = 8333 eV"));
}

TEST_F(MeasuredDataWindowTest, LayoutFollowsTheWindowAndCloseMeCloses)
{
    load(TechnosSpectrum());
    MeasuredDataWindow* w = MeasuredDataWindow::showFor(nullptr, doc);
    EXPECT_EQ(w->frameGeometry().size(), QSize(456, 186)) << "the design size is the outer size";
    EXPECT_EQ(w->pos() - w->screen()->availableGeometry().topLeft(), QPoint(0, 0));
    w->resize(600, 300);
    // Everything below the top 46 pixels belongs to the panel: 300 - 46 = 254.
    EXPECT_EQ(w->Panel()->geometry(), QRect(0, 46, 600, 254));
    // QRect::right() is the last column inside, so a width of 600 gives 599.
    EXPECT_EQ(w->SampleName()->geometry().right(), 599);
    EXPECT_EQ(w->CloseMe()->geometry(), QRect(577, 23, 23, 23));
    Click(w->CloseMe());
    FlushDeletes();
    EXPECT_EQ(MeasuredDataWindow::current(), nullptr);
    // The flush has deleted the old window, so w must be set anew before it is used.
    w = MeasuredDataWindow::showFor(nullptr, doc);
    EXPECT_EQ(w->size(), QSize(600, 300)) << "reopened as it was left";
}

}  // namespace
