// The angle corrections as the main window runs them: the manual dialog on Ctrl+M and on M, and
// the two encoder commands with their menu items.
#include "MainWindowFixture.h"

#include "../correct/AngleScan.h"

#include "base/Paths.h"
#include "correct/EncoderFile.h"
#include "series/Calibration.h"
#include "series/EdgeFinding.h"
#include "synth/EdgeSynth.h"
#include "synth/Pf9809Synth.h"
#include "ui/AngleCorrectionDialog.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {
struct Angles : MainWindowTest {
    const Spectrum& s() { return w().spectrum(); }
    const MainMenus& m() { return w().menus(); }

    // Runs `act` on the correction dialog that `open` shows modally; false when none came.
    bool withDialog(const std::function<void()>& open, const std::function<void(AngleCorrectionDialog&)>& act)
    {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<AngleCorrectionDialog*>(QApplication::activeModalWidget());
            if (!form) return;
            acted = true;
            act(*form);
        });
        open();
        return acted;
    }
    // A KEK-PF file of 400 points 0.25 eV apart: encoder readings, blocks fine enough to smooth.
    QString writePf(const QString& name)
    {
        const Pf9809Data d =
            MakePf9809Data({.scan = {.points = 400, .startEnergy = 8950.0, .endEnergy = 9050.0}});
        return dir.write(name, WritePf9809(d));
    }
};
}  // namespace

TEST_F(Angles, CtrlMShowsTheCursorEnergyAndOKAtOnceChangesNothing)
{
    open(writeXas("a.XAS", 400));
    w().setXAScursor(150);
    const Spectrum before = s();
    ASSERT_FALSE(s().IsChanged);
    const bool shown = withDialog([&] { key(Qt::Key_M, Qt::ControlModifier); },
                                  [&](AngleCorrectionDialog& f) {
                                      EXPECT_EQ(f.orgEnergy()->text(), EvText(before.Energy[150]));
                                      EXPECT_EQ(f.destEnergy()->text(), EvText(before.Energy[150]));
                                      QTest::mouseClick(f.okButton(), Qt::LeftButton);
                                  });
    ASSERT_TRUE(shown);
    EXPECT_EQ(s().Angle, before.Angle);
    EXPECT_EQ(s().Energy, before.Energy);
    EXPECT_FALSE(s().IsChanged);
}

// After OK the view is painted anew: the energy axis follows the new energies, the vertical scale
// stays. Key M opens the same dialog.
TEST_F(Angles, KeyMAndOKMoveTheEnergyAxisAndKeepTheVerticalScale)
{
    open(writeXas("a.XAS", 400));
    w().setXAScursor(200);
    const Spectrum before = s();
    PlotSurface& view = w().viewSurface();
    const float top = view.ScaleTop(), height = view.ScaleHeight(), left = view.ScaleLeft();
    const bool shown = withDialog([&] { key(Qt::Key_M); },
                                  [&](AngleCorrectionDialog& f) {
                                      f.destEnergy()->setText(EvText(before.Energy[200] + 10.0f));
                                      QTest::mouseClick(f.okButton(), Qt::LeftButton);
                                  });
    ASSERT_TRUE(shown);
    EXPECT_NEAR(s().Energy[200], before.Energy[200] + 10.0f, 5e-3f);
    EXPECT_TRUE(s().IsChanged);
    EXPECT_EQ(view.ScaleTop(), top);
    EXPECT_EQ(view.ScaleHeight(), height);
    EXPECT_GT(view.ScaleLeft(), left + 5.0f);
    EXPECT_EQ(w().XAScursor(), 200);
}

// Either encoder command spends both for this spectrum; only loading a file enables them again.
// Neither marks the spectrum changed.
TEST_F(Angles, EitherEncoderCommandDisablesBoth)
{
    for (QAction* MainMenus::*item : {&MainMenus::EditCorrAngleEncod, &MainMenus::EditCorrAngleFromEncoder}) {
        prompter.expectChooseEdge(std::nullopt);  // a raw file without an edge energy
        open(writePf("cu.dat"));
        ASSERT_TRUE(m().EditCorrAngleEncod->isEnabled());
        ASSERT_TRUE(m().EditCorrAngleFromEncoder->isEnabled());
        EXPECT_EQ(m().EditCorrAngleEncod->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        doc.setChanged(false);
        const Spectrum before = s();
        (m().*item)->trigger();
        EXPECT_NE(s().Angle, before.Angle);
        EXPECT_FALSE(s().IsChanged);
        EXPECT_FALSE(m().EditCorrAngleEncod->isEnabled());
        EXPECT_FALSE(m().EditCorrAngleFromEncoder->isEnabled());
    }
}

// Without encoder readings in the spectrum the command asks for an encoder data file, in the data
// file's folder; a cancelled dialog or a file it cannot use changes nothing and leaves both
// commands enabled.
TEST_F(Angles, WithoutReadingsTheCommandAsksForAnEncoderFile)
{
    const QString path = writePf("cu.dat");
    prompter.expectChooseEdge(std::nullopt);  // a raw file without an edge energy
    open(path);
    const Spectrum read = s();
    setUp([](Spectrum& sp) { sp.EncoderAngle.redim(1, 1); });  // as a raw file without readings leaves it
    const Spectrum before = s();

    prompter.expectOpenFile(std::nullopt);
    m().EditCorrAngleFromEncoder->trigger();
    ASSERT_TRUE(prompter.done());
    const FileDialogSpec asked = prompter.seen().back().dialog;
    EXPECT_EQ(asked.title, QStringLiteral("エンコーダデータファイル"));
    EXPECT_EQ(asked.initialDir, DirOf(s().LoadedFileName));
    EXPECT_EQ(asked.fileName, QStringLiteral("cu.dat"));
    EXPECT_EQ(s().Angle, before.Angle);
    EXPECT_TRUE(m().EditCorrAngleFromEncoder->isEnabled());

    const QString broken = dir.write("short.txt", "title\r\n13.0 0 13.0\r\n");
    prompter.expectOpenFile(broken);
    prompter.expectMessage(QString(), QStringLiteral("エンコーダデータファイル"), MsgIcon::Critical);
    m().EditCorrAngleEncod->trigger();
    ASSERT_TRUE(prompter.done());
    EXPECT_TRUE(prompter.seen().back().text.contains(broken));
    EXPECT_TRUE(prompter.seen().back().text.contains(QStringLiteral("2 点目")));
    EXPECT_EQ(s().Angle, before.Angle);
    EXPECT_TRUE(m().EditCorrAngleEncod->isEnabled());

    // The readings the file carried, written as an encoder file in the order of the scan.
    QByteArray text = "readings\r\n";
    for (int i = read.numPoints(); i >= 1; --i)
        text += QByteArray::number(read.Angle[i], 'g', 9) + " 0 " +
                QByteArray::number(read.EncoderAngle[i], 'g', 9) + "\r\n";
    prompter.expectOpenFile(dir.write("enc.txt", text));
    m().EditCorrAngleFromEncoder->trigger();
    ASSERT_TRUE(prompter.done());
    EXPECT_EQ(s().Angle, read.EncoderAngle);
    EXPECT_FALSE(m().EditCorrAngleEncod->isEnabled());
}

namespace {
// A copper foil whose monochromator reads 3 eV high at the edge, as a reader leaves it.
Spectrum FoilShiftedUp(unsigned seed)
{
    EdgeSynthRecipe r;
    r.noise = 0.002;
    Spectrum s = ShiftedCopy(r, seed, CalibrationAngle(r.dspacing, 8979, 8982).value());
    MeasHeader::setText(s.DataHeader.EdgeElement, QStringLiteral("Cu"));
    MeasHeader::setText(s.DataHeader.EdgeShell, QStringLiteral("K"));
    s.DataHeader.EdgeEnergy = 8979;
    s.DataHeader.NumPoints = qint16(s.numPoints());
    s.resetAfterOpen();
    return s;
}
}  // namespace

// 吸収端で校正 fills the dialog with the found edge and the table energy and says what a
// calibration is made on; OK brings the foil back onto the table. 前回の角度修正を適用 gives the
// next scan of the session the same correction, as a step that can be taken back.
TEST_F(Angles, CalibrationOnTheEdgeAndTheLastCorrectionAppliedAgain)
{
    open(writeXas("a.XAS", 400));
    EXPECT_FALSE(m().editCorrAngleLast->isEnabled());
    doc.replaceSpectrum(FoilShiftedUp(1));
    const bool shown =
        withDialog([&] { m().editCorrAngleEdge->trigger(); },
                   [&](AngleCorrectionDialog& f) {
                       EXPECT_NEAR(EnergyBoxValue(f.orgEnergy()->text()), 8982, 0.1);
                       EXPECT_EQ(f.destEnergy()->text(), EnergyBoxText(8979));
                       ASSERT_TRUE(f.calibrationNote());
                       EXPECT_TRUE(f.calibrationNote()->text().contains(QStringLiteral("参照")));
                       QTest::mouseClick(f.okButton(), Qt::LeftButton);
                   });
    ASSERT_TRUE(shown);
    EXPECT_NEAR(FindEdge(s()).value(), 8979, 0.1);
    ASSERT_TRUE(m().editCorrAngleLast->isEnabled());

    doc.replaceSpectrum(FoilShiftedUp(2));
    const FloatArray drifted = s().Energy;
    m().editCorrAngleLast->trigger();
    EXPECT_NEAR(FindEdge(s()).value(), 8979, 0.1);
    doc.undoStack().undo();
    EXPECT_EQ(s().Energy, drifted);
}

// Data without a clear rise give the calibration nothing to start from: it says so, and the
// dialog stays shut.
TEST_F(Angles, CalibrationWithoutAFoundEdgeIsRefused)
{
    open(writeXas("a.XAS", 400));
    setUp([](Spectrum& sp) {
        for (int i = 1; i <= sp.numPoints(); ++i) sp.Mue[i] = 1.0f;
    });
    prompter.expectMessage(kNoEdgeFound, kCorrectAngleCaption, MsgIcon::Exclamation);
    EXPECT_FALSE(
        withDialog([&] { m().editCorrAngleEdge->trigger(); }, [](AngleCorrectionDialog& f) { f.reject(); }));
    EXPECT_TRUE(prompter.done());
}
