// Opening and reloading data files, the save-changes question and quitting.
#include "ui/MainWindow.h"

#include "base/Paths.h"
#include "correct/PointCorrection.h"
#include "files/XasFile.h"
#include "import/OpenSpectrumFile.h"
#include "ui/PlotViewWidget.h"
#include "ui/Readout.h"

#include <QAction>
#include <algorithm>

namespace {
// Whether reloaded values leave the vertical ranges the view was last drawn with: mu-x off the
// view's height, an Io above the largest Io, an I outside the range of I. The repaint after a
// reload then rescales, as a changed point does, so no new value is drawn clipped.
bool LeavesDrawnRanges(const Spectrum& s, const SpectrumViewState& state, const VerticalScale& mue)
{
    for (int i = std::max(1, s.PlotFirst); i <= std::min(s.PlotLast, s.numPoints()); ++i) {
        if (s.Mue.has(i) && !mue.strictlyInside(s.Mue[i])) return true;
        if (!s.HasIntensity || !s.IoRate.has(i) || !s.IRate.has(i)) continue;
        if (s.IoRate[i] > state.IoMax || s.IRate[i] < state.IMin || s.IRate[i] > state.IMax) return true;
    }
    return false;
}
}  // namespace

bool MainWindow::OpenDataFile(OpenMode mode)
{
    lastError_ = ErrorCode::None;
    for (;;) {
        bool askAgain = false;
        const bool read = OpenChosenFile(mode, askAgain);
        if (!askAgain) return read;
    }
}

// One pass of the open flow; askAgain when the dialog is to come back (an unrecognised file
// chosen in it).
bool MainWindow::OpenChosenFile(OpenMode mode, bool& askAgain)
{
    if (mode == OpenMode::AskForFile) {
        FileDialogSpec dialogSpec;
        dialogSpec.title = kOpenDialogTitle;
        dialogSpec.filter = kOpenFilter;
        dialogSpec.initialDir = dialogs_.openInitialDir;
        dialogSpec.fileName = FileTitleOf(dialogs_.openFileName);  // the last file's name, in its folder
        const std::optional<FileDialogResult> chosen = prompter_.openFileName(dialogSpec);
        if (!chosen) {
            lastError_ = ErrorCode::DialogCancelled;
            return false;
        }
        dialogs_.openFileName = chosen->path;
        dialogs_.openInitialDir = DirOf(chosen->path);
    }
    const OpenKind kind = mode == OpenMode::Reload ? OpenKind::Reload : OpenKind::New;
    OpenSteps steps;
    ShownDataWindows shownBefore;
    steps.beforeRead = [this, &shownBefore] {
        shownBefore = DataWindowsShown();
        CloseDataWindows();
        viewState_.IsBusy = true;  // the store is not to be painted while a reader runs
    };
    steps.afterRead = [this] { viewState_.IsBusy = false; };
    steps.read = [this, kind](const LoadResult& loaded) {
        ApplyLoadCaption(loaded.fileTitle, loaded.encoderCommandsEnabled);
        if (kind == OpenKind::New) ShowOpenedSpectrum();
    };
    // The document keeps the cursor within the points the file has now, and has the view follow.
    const OpenOutcome outcome = doc_.open(dialogs_.openFileName, kind, prompter_, steps);
    if (outcome.status == OpenStatus::NotOpened) lastError_ = ErrorCode::FileInUse;
    if (outcome.status == OpenStatus::ReadFailed) ReopenDataWindows(shownBefore);
    askAgain = outcome.status == OpenStatus::UnknownFormat && mode == OpenMode::AskForFile;
    if (!outcome.read()) return false;
    if (kind == OpenKind::New) setXAScursor(spectrum_.EdgePoint);
    activateWindow();
    view_->setFocus();
    return true;
}

void MainWindow::ApplyLoadCaption(const QString& fileTitle, bool encoderCommands)
{
    fileTitle_ = fileTitle;
    ShowCaption();
    dialogs_.openTag = fileTitle;
    menus_.EditCorrAngleEncod->setEnabled(encoderCommands);
    menus_.EditCorrAngleFromEncoder->setEnabled(encoderCommands);
}

// A new spectrum, its ranges over all points: the readouts it has, the window shown and painted
// and the range panel up, before the edge is asked for, so the person sees where it lies.
void MainWindow::ShowOpenedSpectrum()
{
    const bool intensity = spectrum_.HasIntensity;
    ioReadout_->setVisible(intensity);
    iReadout_->setVisible(intensity);
    menus_.fileSaveI->setEnabled(intensity);
    menus_.fileSaveIo->setEnabled(intensity);
    viewState_.NeedRescale = true;
    active_ = true;
    setXAScursor(1);
    show();
    // The cross takes its colour from the view's first focus, which comes at the end of the first
    // open; an edge asked for before that would be chosen under an invisible cross.
    if (cross_.color() == 0) cross_.setColor(view_->hasFocus() ? CursorFocusedColor : CursorUnfocusedColor);
    paintView();
    ShowRangePanelForOpen();
}

SaveAnswer MainWindow::AskSaveChanges()
{
    if (!spectrum_.IsChanged) return SaveAnswer::GoOn;
    const MsgButton answer =
        prompter_.ask(tr("%1は変更されています。\r\n保存しますか。").arg(spectrum_.LoadedFileName),
                      kSpectrumTitle, MsgIcon::Question, MsgButtons::YesNoCancel, MsgButton::Yes);
    if (answer == MsgButton::No) return SaveAnswer::GoOnUnsaved;
    if (answer != MsgButton::Yes) return SaveAnswer::Stay;
    FileSave();
    return spectrum_.IsChanged ? SaveAnswer::Stay : SaveAnswer::GoOn;
}

void MainWindow::FileOpen()
{
    if (AskSaveChanges() != SaveAnswer::Stay) OpenDataFile(OpenMode::AskForFile);
}

void MainWindow::FileSave() { doc_.save(dialogs_, prompter_); }

// A spectrum put in place of the one shown (a file read, a reload): the picture shows the new
// values at once, as the readouts do, on a new scale when they leave the one drawn.
void MainWindow::ShowReplacedSpectrum()
{
    if (LeavesDrawnRanges(spectrum_, viewState_, {viewSurface_.ScaleTop(), viewSurface_.ScaleHeight()}))
        viewState_.NeedRescale = true;
    paintView();
}

void MainWindow::FileReload()
{
    lastError_ = ErrorCode::None;
    const QString path = spectrum_.LoadedFileName;
    if (!FileExists(path)) {
        prompter_.message(tr("%1がありません").arg(path), kReloadTitle, MsgIcon::Critical);
        return;
    }
    const bool wasChanged = spectrum_.IsChanged;
    if (wasChanged) {
        const MsgButton answer =
            prompter_.ask(tr("%1は変更されています。再読み込みしますか").arg(path), kSpectrumTitle,
                          MsgIcon::Question, MsgButtons::YesNo, MsgButton::Yes);
        if (answer != MsgButton::Yes) return;
        doc_.setChanged(false);
    }
    dialogs_.openFileName = path;
    // A reload that fails keeps the changed spectrum, so it still counts as unsaved.
    if (!OpenDataFile(OpenMode::Reload)) doc_.setChanged(wasChanged);
}
