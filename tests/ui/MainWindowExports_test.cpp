// The export commands of the main window, and the picture of its view.
#include "MainWindowFixture.h"

#include "files/XdiFile.h"
#include "plot/PlotPicture.h"
#include "synth/PfColumnSynth.h"
#include "ui/PictureFile.h"
#include "ui/Twips.h"

#include <QAction>
#include <QBuffer>

namespace {
struct Exports : MainWindowTest {
    // A raw KEK-PF column file: I and Io, no element or edge in its header.
    void openRaw()
    {
        // The answer is queued before the open, since the edge is asked for while the file is
        // being read.
        prompter.expectChooseEdge(std::nullopt);  // a raw file without an edge energy
        open(dir.write("CUFOIL01.DAT", PfColumnSample()));
        // Both intensity exports need this flag. If it fails, only openRaw is left: a fatal
        // assertion in a helper returns from the helper, and the calling test runs on.
        ASSERT_TRUE(spectrum.HasIntensity);
    }
    // Runs a menu command after checking that it is enabled, so that a greyed item fails here
    // under its own text and not later as an export that did not happen.
    void trigger(QAction* action)
    {
        ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
        action->trigger();
    }
};
}  // namespace

TEST_F(Exports, TheFileMenuOffersEveryExport)
{
    open(writeXas("cu.XAS", 100));
    const MainMenus& m = w().menus();
    EXPECT_EQ(m.fileSaveXdi->text(), QStringLiteral("XDI保存..."));
    EXPECT_EQ(m.fileSavePicture->text(), QStringLiteral("画像保存..."));
    EXPECT_TRUE(m.fileSaveAscii->isEnabled());
    EXPECT_FALSE(m.fileSaveI->isEnabled()) << "an XAS file carries no intensities";
    EXPECT_FALSE(m.filePrint->isEnabled());
    openRaw();
    EXPECT_TRUE(m.fileSaveI->isEnabled());
    EXPECT_TRUE(m.fileSaveIo->isEnabled());
    EXPECT_FALSE(m.filePrint->isEnabled());
}

TEST_F(Exports, AsciiWithTheAngleFilterChangesTheTitleForGood)
{
    openRaw();
    const QString path = dir.path("CUFOIL01.TXT");
    // The 2 is the filter picked in the save dialog, here the one with the angle in place of the
    // energy.
    prompter.expectSaveFile(path, 2);
    trigger(w().menus().fileSaveAscii);
    EXPECT_TRUE(prompter.done());
    // The title is read from the document, not from the file: the export changes the open spectrum
    // too. The two trailing blanks belong to the title and are written out before the line end.
    EXPECT_EQ(spectrum.DataHeader.SpectrumTitle, QStringLiteral("X-ray Abs. Spectr.(Bragg Angle/degree)  "));
    EXPECT_TRUE(ReadAll(path).startsWith("X-ray Abs. Spectr.(Bragg Angle/degree)  \r\n"));
    EXPECT_EQ(dialogs.asciiFilterIndex, 2);
}

TEST_F(Exports, IAndIoGoThroughTheNormalisationDialog)
{
    openRaw();
    // The second number of the choice is the button: with 1 the command goes on to ask for a file
    // name, with 0 it ends, so the Io export below has no file question queued.
    prompter.expectNormalization(QStringLiteral("I 保存条件"), NormChoice{0, 1})
        .expectSaveFile(dir.path("I.XAI"));
    trigger(w().menus().fileSaveI);
    prompter.expectNormalization(QStringLiteral("Io保存条件"), NormChoice{0, 0});  // Cancel
    trigger(w().menus().fileSaveIo);
    EXPECT_TRUE(prompter.done());
    // The size is the header, one scan block for each of NumBlocks and 8 bytes a point: 100 points
    // would add 800 bytes.
    EXPECT_EQ(ReadAll(dir.path("I.XAI")).size(), MeasHeader::kDiskSize +
                                                     ScanBlock::kDiskSize * spectrum.DataHeader.NumBlocks +
                                                     8 * spectrum.numPoints());
    EXPECT_FALSE(QFile::exists(dir.path("I.XA0")));
}

TEST_F(Exports, XdiIsRefusedUntilTheHeaderNamesTheEdge)
{
    openRaw();
    // Only the message is queued, no file question: the refusal has to come before a name is asked
    // for.
    prompter.expectMessage({}, kXdiSaveTitle, MsgIcon::Exclamation);
    trigger(w().menus().fileSaveXdi);
    // Fills in the two header fields, after which the same command gets as far as the file
    // question.
    setUp([](Spectrum& s) {
        MeasHeader::setText(s.DataHeader.EdgeElement, QStringLiteral("Cu"));
        MeasHeader::setText(s.DataHeader.EdgeShell, QStringLiteral("K"));
    });
    const QString path = dir.path("CUFOIL01.XDI");
    prompter.expectSaveFile(path);
    trigger(w().menus().fileSaveXdi);
    EXPECT_TRUE(prompter.done());
    EXPECT_TRUE(ReadAll(path).startsWith("# XDI/1.0 Miravel/"));
}

// The picture holds what the window shows: the view as the screen draws it, and the tick numbers
// and titles around it, without the cursor cross.
TEST_F(Exports, ThePictureIsWhatTheWindowShows)
{
    openRaw();
    w().ClearCursor();
    const QImage picture = w().PlotPicture();
    // The regions below are cut from both images with the same coordinates, which needs equal
    // sizes.
    ASSERT_EQ(picture.size(), w().clientArea()->size());
    const QRect view = w().view()->geometry();
    // The grab also holds the child widgets, such as the tool buttons, so only regions are
    // compared with it. The conversion is needed because images of different formats never compare
    // equal.
    const QImage screen = w().clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(picture.copy(view), screen.copy(view));
    // Left of the view, between the tool buttons and the view: the y tick numbers and title.
    const QRect yAxis(Px(345), view.top(), view.left() - Px(345), view.height());
    EXPECT_EQ(picture.copy(yAxis), screen.copy(yAxis));
    // And the drawing itself: the surfaces the window paints, composed.
    EXPECT_EQ(picture, ComposePicture(w().parentSurface(), w().viewSurface(),
                                      ToVbColor(w().palette().color(QPalette::Dark).rgb())));
}

TEST_F(Exports, ThePictureCommandWritesPngOrSvg)
{
    openRaw();
    w().ClearCursor();
    const QString png = dir.path("view.png"), svg = dir.path("view");
    // Two answers for two runs of the command, used in this order: PNG by filter 1, then SVG by
    // filter 2.
    prompter.expectSaveFile(png, 1).expectSaveFile(svg, 2);
    trigger(w().menus().fileSavePicture);
    trigger(w().menus().fileSavePicture);
    EXPECT_TRUE(prompter.done());
    // Opening the raw file has asked a question of its own, so the first save dialog is searched
    // for by its kind.
    const auto asked = std::find_if(prompter.seen().begin(), prompter.seen().end(), [](const auto& seen) {
        return seen.kind == ScriptedPrompter::Kind::SaveFile;
    });
    ASSERT_NE(asked, prompter.seen().end());
    EXPECT_EQ(asked->dialog.title, QStringLiteral("画像出力ファイル"));
    EXPECT_EQ(asked->dialog.filter, kPictureFilter);
    QImage written;
    ASSERT_TRUE(written.load(png));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), w().PlotPicture());
    EXPECT_TRUE(ReadAll(svg).contains("<svg")) << "a name without extension takes the SVG filter's form";

    // The print filter: the same picture at 300 dpi, each pixel three times as wide and high.
    const QString paper = dir.path("paper");
    prompter.expectSaveFile(paper, kPrintPictureFilter);
    trigger(w().menus().fileSavePicture);
    QImage printed;
    // Either name will do, the one with .PNG added or the bare one; for the bare name the format
    // is given explicitly.
    ASSERT_TRUE(printed.load(paper + QStringLiteral(".PNG")) || printed.load(paper, "PNG"));
    EXPECT_EQ(printed.size(), w().PlotPicture().size() * 3);
    // The resolution is held in whole dots per metre: 300 dpi is 11811.02, kept as 11811, which
    // gives 299.9994 back. One dot more or less is off by about 0.025 and would fail.
    EXPECT_NEAR(printed.dotsPerMeterX() * 0.0254, 300, 0.02);
    EXPECT_EQ(printed.convertToFormat(QImage::Format_RGB32),
              PictureAtDpi(w().PlotPicture(), 300).convertToFormat(QImage::Format_RGB32));
}

TEST_F(Exports, APictureThatCannotBeWrittenIsToldWithItsReason)
{
    openRaw();
    // The folder "gone" is not created by the test, so the file cannot be opened for writing.
    const QString missing = dir.path("gone/view.png");
    prompter.expectSaveFile(missing).expectMessage({}, kPictureSaveTitle, MsgIcon::Critical);
    trigger(w().menus().fileSavePicture);
    EXPECT_TRUE(prompter.done());
    // The message is the last thing asked, after the file question, and has to name the path that
    // failed.
    EXPECT_TRUE(prompter.seen().back().text.contains(missing));
    EXPECT_FALSE(QFile::exists(missing));
}
