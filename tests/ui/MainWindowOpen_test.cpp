/*
 * Runs the main window through opening, reloading, saving and quitting, and checks what each
 * command leaves in the spectrum, on the window and in the message boxes. A test writes a
 * synthetic file, queues the answers to the dialogs it expects, calls the command, and then reads
 * the shared spectrum and the window. The answers must be queued before the call and in the order
 * the dialogs come up. Where a command fails or is cancelled, the earlier spectrum must still be
 * the one held.
 */
#include "MainWindowFixture.h"

#include "base/NumberText.h"
#include "base/Paths.h"
#include "files/XasFile.h"
#include "import/Detect.h"
#include "store/NearestPoint.h"
#include "ui/Readout.h"

#include <QAction>
#include <QSignalSpy>

namespace {
const QString kUnknownFormat = QStringLiteral("データファイルの形式が不明です");

// The questions are built from LoadedFileName at the time of the call, so a test must ask for them
// while the file they name is still the loaded one.
struct Open : MainWindowTest {
    QString saveQuestion() const
    {
        return spectrum.LoadedFileName + QStringLiteral("は変更されています。\r\n保存しますか。");
    }
    QString reloadQuestion() const
    {
        return spectrum.LoadedFileName + QStringLiteral("は変更されています。再読み込みしますか");
    }
    QString junk() { return dir.write("junk.dat", "too short to be anything"); }
    // A spectrum built from a raw measurement counts as unsaved from the start.
    void makeRaw()
    {
        setUp([](Spectrum& s) {
            s.HasIntensity = true;
            s.IsChanged = true;
        });
    }
};
}  // namespace

TEST_F(Open, CaptionEdgeAndReadoutsOfAnOpenedXasFile)
{
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Ｘ線吸収スペクトル確認"));
    open(writeXas("Cu foil.XAS", 400));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Cu foil.XAS - Ｘ線吸収スペクトル確認"));
    EXPECT_EQ(dialogs.openTag, QStringLiteral("Cu foil.XAS"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(spectrum.IsChanged);
    EXPECT_TRUE(w().ioReadout()->isHidden());
    EXPECT_TRUE(w().iReadout()->isHidden());
    EXPECT_FALSE(w().menus().fileSaveI->isEnabled());
    EXPECT_FALSE(w().menus().fileSaveIo->isEnabled());
    EXPECT_FALSE(w().menus().filePrint->isEnabled());
    // Points count from 1, so the whole of a 400-point file is 1 to 400, not 0 to 399.
    EXPECT_EQ(spectrum.SaveFirst, 1);
    EXPECT_EQ(spectrum.PlotLast, 400);
    EXPECT_GT(spectrum.EdgePoint, 1);
    EXPECT_EQ(w().XAScursor(), spectrum.EdgePoint);
    EXPECT_EQ(spectrum.ChiFirst, spectrum.EdgePoint + 2);
}

// Nobody answers the edge question: the first guess stands.
TEST_F(Open, AFileWithoutEdgeEnergyGetsTheFirstGuess)
{
    prompter.expectChooseEdge(std::nullopt);
    // An edge energy of 0 in the file is what brings up the question.
    open(writeXas("noedge.XAS", 300, 0.0f));
    const float guess = spectrum.DataHeader.EdgeEnergy;
    EXPECT_NEAR(guess, 8979, 1.0) << "the edge found in the data";
    EXPECT_FLOAT_EQ(*prompter.lastEdgeGuess(), guess);
    EXPECT_EQ(spectrum.EdgePoint, NearestPoint(spectrum.Energy, guess, 1, 300, 0));
    EXPECT_EQ(w().XAScursor(), spectrum.EdgePoint);
}

// The edge is asked for with the new spectrum on the screen, and the cursor ends on the edge chosen.
TEST_F(Open, TheChosenEdgeGivesTheEdgePointAndTheCursor)
{
    const QString path = writeXas("noedge.XAS", 300, 0.0f);
    // Answers the edge question itself and notes what the window shows at that moment. After
    // OpenDataFile returns it would be too late, since the window is then shown whether or not it
    // was during the question.
    struct Watch : ScriptedPrompter {
        MainWindow* window = nullptr;
        bool shownWhenAsked = false;
        bool crossWhenAsked = false;  // the first open too shows where the chosen edge lies
        std::optional<EdgeChoice> chooseEdge(const Spectrum& s) override
        {
            shownWhenAsked = window->isVisible() && window->spectrum().PlotLast == 300;
            crossWhenAsked = window->cross().shown() && window->CursorColor() != 0;
            // The energy lies 0.01 below the middle between points 200 and 201, so point 200 is
            // the nearest by a narrow margin. An index off by one would give 201 and, two points
            // on, a ChiFirst of 203 in place of 202.
            return EdgeChoice{QStringLiteral("Cu"), QStringLiteral("K"),
                              (s.Energy[200] + s.Energy[201]) / 2 - 0.01f, true};
        }
    } watch;
    watch.allowReports();
    window = std::make_unique<MainWindow>(doc, dialogs, watch);
    watch.window = window.get();
    dialogs.openFileName = path;
    ASSERT_TRUE(w().OpenDataFile(OpenMode::NamedFile));
    EXPECT_TRUE(watch.shownWhenAsked);
    EXPECT_TRUE(watch.crossWhenAsked);
    EXPECT_EQ(spectrum.DataHeader.EdgeElement, QStringLiteral("Cu"));
    EXPECT_EQ(spectrum.DataHeader.EdgeShell, QStringLiteral("K "));
    EXPECT_EQ(spectrum.EdgePoint, 200);
    EXPECT_EQ(spectrum.ChiFirst, 202);
    EXPECT_EQ(w().XAScursor(), 200);
    // watch is a local and is destroyed before the fixture, so the window that refers to it has to
    // go first.
    window.reset();
}

TEST_F(Open, QuittingAnUnchangedXasSpectrumAsksNothing)
{
    open(writeXas("q.XAS", 100));
    QSignalSpy unloaded(&w(), &MainWindow::unloaded);
    EXPECT_TRUE(w().close());
    EXPECT_EQ(unloaded.count(), 1);
}

// Yes, then a cancelled save dialog: the program keeps running with the spectrum as it was.
TEST_F(Open, QuittingARawSpectrumAsksAndACancelledSaveKeepsTheProgram)
{
    open(writeXas("raw.XAS", 100));
    makeRaw();
    QSignalSpy unloaded(&w(), &MainWindow::unloaded);
    prompter.expectAsk(saveQuestion(), QStringLiteral("Ｘ線吸収スペクトル"), MsgButton::Yes)
        .expectSaveFile(std::nullopt);
    EXPECT_FALSE(w().close());
    EXPECT_EQ(unloaded.count(), 0);
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(spectrum.IsChanged);
    EXPECT_EQ(spectrum.numPoints(), 100);
    // The save dialog was the last thing shown, so the question is the entry before it.
    const auto& ask = prompter.seen().at(prompter.seen().size() - 2);
    EXPECT_EQ(ask.icon, MsgIcon::Question);
    EXPECT_EQ(ask.buttons, MsgButtons::YesNoCancel);

    // Cancel and No leave the spectrum unsaved, so the question can be put again; Yes with a file
    // name saves it and clears the flag, so that answer comes last.
    prompter.expectAsk(saveQuestion(), {}, MsgButton::Cancel);
    EXPECT_EQ(w().AskSaveChanges(), SaveAnswer::Stay);
    prompter.expectAsk(saveQuestion(), {}, MsgButton::No);
    EXPECT_EQ(w().AskSaveChanges(), SaveAnswer::GoOnUnsaved);
    const QString saved = dir.path("saved.XAS");
    prompter.expectAsk(saveQuestion(), {}, MsgButton::Yes).expectSaveFile(saved);
    EXPECT_EQ(w().AskSaveChanges(), SaveAnswer::GoOn);
    EXPECT_FALSE(spectrum.IsChanged);
    EXPECT_FALSE(ReadAll(saved).isEmpty());
}

TEST_F(Open, OpenOnARawSpectrumAsksFirstAndACancelledDialogChangesNothing)
{
    open(writeXas("raw.XAS", 100));
    makeRaw();
    // No lets the open go on to its file dialog but does not clear the changed flag: a completed
    // read replaces the spectrum, the answer alone does not.
    prompter.expectAsk(saveQuestion(), {}, MsgButton::No).expectOpenFile(std::nullopt);
    w().FileOpen();
    EXPECT_TRUE(spectrum.IsChanged);
    EXPECT_EQ(spectrum.numPoints(), 100);
    EXPECT_EQ(prompter.seen().back().dialog.title, QStringLiteral("入力ファイル"));
    EXPECT_EQ(prompter.seen().back().dialog.filter,
              QStringLiteral("Orvane Files (.XAS; .ORV)|*.XAS; *.ORV|All Files|*.*"));
    EXPECT_EQ(prompter.seen().back().dialog.fileName, QStringLiteral("raw.XAS"));
}

// An unrecognised choice brings the dialog back; cancelling it then keeps the old spectrum, and
// reload still reads the old spectrum's file.
TEST_F(Open, AnUnrecognisedFileBringsTheDialogBack)
{
    open(writeXas("good.XAS", 150));
    const QString loaded = spectrum.LoadedFileName;
    // One call runs through all three steps; a refused file does not end it, a cancelled dialog
    // does.
    prompter.expectOpenFile(junk())
        .expectMessage(kUnknownFormat, QStringLiteral("データファイル読み込み"), MsgIcon::Critical)
        .expectOpenFile(std::nullopt);
    EXPECT_FALSE(w().OpenDataFile(OpenMode::AskForFile));
    EXPECT_EQ(w().lastError(), ErrorCode::DialogCancelled);
    EXPECT_EQ(spectrum.numPoints(), 150);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("good.XAS - Ｘ線吸収スペクトル確認"));
    EXPECT_EQ(prompter.seen().back().dialog.initialDir, DirOf(junk()));

    // The file on disk grows from 150 to 160 points, so the count after the reload shows that
    // good.XAS was read and not the junk file picked later.
    writeXas("good.XAS", 160);
    w().FileReload();
    EXPECT_EQ(spectrum.LoadedFileName, loaded);
    EXPECT_EQ(spectrum.numPoints(), 160);
}

TEST_F(Open, AReloadKeepsTheRangesOfAFileThatHasGrown)
{
    const QString path = writeXas("r.XAS", 400);
    open(path);
    // None of these ends is one the file's length would give, so a range reset to 1, 400 or 500 by
    // the reload would show up.
    setUp([](Spectrum& s) {
        s.SaveFirst = 10;
        s.SaveLast = 300;
        s.DispFirst = s.PlotFirst = 20;
        s.DispLast = s.PlotLast = 250;
        s.ChiLast = 280;
    });
    w().setXAScursor(100);
    const int edge = spectrum.EdgePoint;
    writeXas("r.XAS", 500);
    w().FileReload();
    EXPECT_EQ(spectrum.numPoints(), 500);
    EXPECT_EQ(spectrum.SaveFirst, 10);
    EXPECT_EQ(spectrum.SaveLast, 300);
    EXPECT_EQ(spectrum.DispFirst, 20);
    EXPECT_EQ(spectrum.DispLast, 250);
    EXPECT_EQ(spectrum.PlotLast, 250);
    EXPECT_EQ(spectrum.ChiLast, 280);
    EXPECT_EQ(spectrum.EdgePoint, edge);
    EXPECT_EQ(w().XAScursor(), 100);
    // The colours of the points follow the file's new length, not the ranges kept: they reach
    // point 500 although the display stops at 250.
    EXPECT_EQ(spectrum.PointColor.hi(), 500);
}

// After a reload the view shows the file's new values, as the readouts do: rescaled when they
// leave the range the view was drawn with, on the old scale when they fit it.
TEST_F(Open, AReloadRepaintsTheViewWithTheNewValues)
{
    struct Case {
        const char* name;
        std::function<float(float mue, float mid)> change;
        bool rescaled;
    };
    // On a drawn scale of 0 to 2, mid is 1: the first case takes 2 to 1.5 and 0 to 0.5, inside the
    // old scale, while the second takes 2 to 5, beyond its top.
    const Case cases[] = {
        {"within the drawn range", [](float mue, float mid) { return mid + 0.5f * (mue - mid); }, false},
        {"beyond the drawn range", [](float mue, float) { return 2 * mue + 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeXas("v.XAS", 300);
        open(path);
        w().setXAScursor(150);
        const float mueMin = w().viewState().MueMin, mueMax = w().viewState().MueMax;
        const QImage before = viewImage();

        const float mid = (mueMin + mueMax) / 2;
        dir.write("v.XAS", XasFileBytesWith(300, [&](float mue) { return c.change(mue, mid); }));
        w().FileReload();

        const QImage reloaded = viewImage();
        EXPECT_NE(reloaded, before) << "the old picture is gone";
        EXPECT_EQ(w().mueReadout()->text(), QStringLiteral(" \u00B5x = ") + ShortForm(spectrum.Mue[150]));
        w().paintView();  // a repaint on the scale the reload left
        EXPECT_EQ(viewImage(), reloaded) << "the reload painted the new values, cursor cross included";
        EXPECT_EQ(w().viewState().MueMax != mueMax, c.rescaled);
        if (c.rescaled) { EXPECT_EQ(w().viewState().MueMax, MinMaxOf(spectrum.Mue, 1, 300).Max); }
    }
}

// A file that now holds fewer points: nothing may point past its end, before anything draws or
// saves.
TEST_F(Open, AReloadOfAShrunkenFileLimitsEveryIndex)
{
    open(writeXas("s.XAS", 400));
    setUp([](Spectrum& s) {
        s.ChiLast = s.SaveLast = 380;
        s.PlotLast = s.DispLast = 350;
        s.EdgePoint = 300;
    });
    w().setXAScursor(340);
    writeXas("s.XAS", 120);
    w().FileReload();
    ASSERT_EQ(spectrum.numPoints(), 120);
    for (int index : {spectrum.SaveLast, spectrum.DispLast, spectrum.PlotLast, spectrum.ChiLast,
                      spectrum.EdgePoint, w().XAScursor()})
        EXPECT_LE(index, 120);
    // The loop above accepts any cursor up to 120; one step left ending on 119 shows that it was
    // set to exactly 120, the last point.
    key(Qt::Key_Left);
    EXPECT_EQ(w().XAScursor(), 119);
    w().paintView();
    const QString out = dir.path("out.XAS");
    prompter.expectSaveFile(out);
    w().FileSave();
    // The size is the header, 14 bytes for each block and 8 for each point: 960 bytes of points,
    // so the save covers the 120 points and no more.
    EXPECT_EQ(ReadAll(out).size(), MeasHeader::kDiskSize + 14 * spectrum.DataHeader.NumBlocks + 8 * 120);
}

TEST_F(Open, ReloadMessages)
{
    const QString path = writeXas("m.XAS", 100);
    open(path);
    makeRaw();
    prompter.expectAsk(reloadQuestion(), QStringLiteral("Ｘ線吸収スペクトル"), MsgButton::No);
    w().FileReload();
    EXPECT_TRUE(spectrum.IsChanged) << "No keeps the changes";
    EXPECT_EQ(prompter.seen().back().buttons, MsgButtons::YesNo);

    // A file that can no longer be read: the changed spectrum stays, and stays unsaved.
    dir.write("m.XAS", "now something else entirely");
    prompter.expectAsk(reloadQuestion(), {}, MsgButton::Yes)
        .expectMessage(kUnknownFormat, QStringLiteral("データファイル読み込み"), MsgIcon::Critical)
        .expectMessage(QStringLiteral("再読み込みできません"), QStringLiteral("再読み込み"),
                       MsgIcon::Critical);
    w().FileReload();
    EXPECT_EQ(spectrum.numPoints(), 100);
    EXPECT_TRUE(spectrum.IsChanged);

    QFile::remove(path);
    // The spectrum still counts as changed here, yet no question is queued: a missing file is
    // reported before the person is asked to give anything up.
    prompter.expectMessage(path + QStringLiteral("がありません"), QStringLiteral("再読み込み"),
                           MsgIcon::Critical);
    w().FileReload();
    EXPECT_EQ(spectrum.numPoints(), 100);
}

// A file that cannot be opened any more (gone since it was named) is reported under the open's
// title, and the spectrum stays.
TEST_F(Open, AFileThatCannotBeOpenedIsReportedAndTheSpectrumStays)
{
    open(writeXas("kept.XAS", 120));
    prompter.expectMessage(QStringLiteral("ファイルがありません\r\n") + dir.path("gone.XAS"),
                           QStringLiteral("データファイル読み込み"), MsgIcon::Critical);
    dialogs.openFileName = dir.path("gone.XAS");
    // A file given by name is tried once; the dialog does not come up again as it does after a
    // refused choice.
    EXPECT_FALSE(w().OpenDataFile(OpenMode::NamedFile));
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(spectrum.numPoints(), 120);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("kept.XAS - Ｘ線吸収スペクトル確認"));
}
