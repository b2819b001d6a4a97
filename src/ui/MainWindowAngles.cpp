// The angle corrections of the edit menu: the manual correction through its dialog, and the two
// encoder commands. The logic lives in correct/ and the edit in the document, which has the view
// repainted with the vertical scale kept, the energy axis following the new energies; here the
// window asks for what it needs and shows what the result says.
#include "ui/MainWindow.h"

#include "base/Paths.h"
#include "correct/EncoderCorrection.h"
#include "correct/EncoderFile.h"
#include "series/Calibration.h"
#include "series/EdgeFinding.h"
#include "ui/AngleCorrectionDialog.h"
#include "ui/PlotViewWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <variant>

namespace {

using EncoderCommand = EncoderOutcome (SpectrumDocument::*)(const EncoderFileData*);

// The open dialog of an encoder data file, in the folder of the data file and with its name.
FileDialogSpec EncoderDialogSpec(const Spectrum& spectrum, const FileDialogState& dialogs)
{
    FileDialogSpec dialog;
    dialog.title = kEncoderFileTitle;
    dialog.filter = kOpenFilter;
    dialog.filterIndex = 2;  // all files: the encoder file is text, not a spectrum file
    const QString& loaded = spectrum.LoadedFileName;
    dialog.initialDir = loaded.isEmpty() ? dialogs.openInitialDir : DirOf(loaded);
    dialog.fileName = FileTitleOf(loaded);
    return dialog;
}

// Both encoder commands: the readings of the spectrum or of a file the person picks, the command,
// then both commands disabled once the angles have changed (until another file is loaded).
void RunEncoderCommand(MainWindow& window, EncoderCommand command)
{
    const Spectrum& spectrum = window.spectrum();
    Prompter& prompter = window.prompter();
    std::optional<EncoderFileData> file;
    if (!HasEncoderReadings(spectrum)) {
        const std::optional<FileDialogResult> chosen =
            prompter.openFileName(EncoderDialogSpec(spectrum, window.dialogs()));
        if (!chosen) return;
        std::variant<EncoderFileData, QString> read = ReadEncoderFile(chosen->path, spectrum.numPoints());
        if (const QString* why = std::get_if<QString>(&read)) {
            prompter.message(*why, kEncoderFileTitle, MsgIcon::Critical);
            return;
        }
        file = std::move(std::get<EncoderFileData>(read));
    }
    const EncoderOutcome outcome = (window.document().*command)(file ? &*file : nullptr);
    if (outcome.status == EncoderOutcome::Status::Refused) {
        prompter.message(outcome.message, kCorrectAngleErrorTitle, MsgIcon::Critical);
        return;
    }
    if (!outcome.applied()) return;
    window.menus().EditCorrAngleEncod->setEnabled(false);
    window.menus().EditCorrAngleFromEncoder->setEnabled(false);
    const QString note = UncorrectedNote(outcome);
    if (!note.isEmpty()) prompter.message(note, kCorrectAngleCaption, MsgIcon::Information);
}

}  // namespace

void MainWindow::CorrectAngleManual()
{
    if (!spectrum_.isLoaded()) {
        prompter_.beep();
        return;
    }
    AngleCorrectionDialog form(
        spectrum_, [this](float delta) { return doc_.shiftAngles(delta); }, doc_.cursor(), prompter_, this);
    RunAngleDialog(form);
}

void MainWindow::RunAngleDialog(AngleCorrectionDialog& form)
{
    const bool corrected = form.run();
    if (corrected) {
        lastDTheta_ = form.appliedDelta();
        menus_.editCorrAngleLast->setEnabled(true);
    }
    AfterAngleChange(corrected);
}

void MainWindow::AfterAngleChange(bool corrected)
{
    // The view takes the keys again, and its cross the focused colour, before it is painted anew.
    activateWindow();
    view_->setFocus();
    if (corrected) paintView();
    QCoreApplication::processEvents();
    // The EXAFS window has shown chi of the energies the dialog may just have changed; it goes.
    if (doc_.exafsShown()) CloseExafsWindow();
}

// 修正前 is the edge found in the data (in the reference channel, when there is one), 修正後 the table energy of the element and edge the
// header names (its edge energy when the table has no such entry); the person confirms it.
void MainWindow::CalibrateOnEdge()
{
    if (!spectrum_.isLoaded()) {
        prompter_.beep();
        return;
    }
    const std::optional<double> found = CalibrationEdge(spectrum_);
    if (!found) {
        prompter_.message(kNoEdgeFound, kCorrectAngleCaption, MsgIcon::Exclamation);
        return;
    }
    float table = spectrum_.DataHeader.EdgeEnergy;
    if (const EdgeTable* edges = EdgeTableOrEnd()) {
        const int line = edges->find(spectrum_.DataHeader.EdgeElement, spectrum_.DataHeader.EdgeShell);
        if (line > 0) table = float(edges->energy(line));
    }
    AngleCorrectionDialog form(
        spectrum_, [this](float delta) { return doc_.shiftAngles(delta); }, doc_.cursor(), prompter_, this);
    form.proposeCalibration(float(*found), table);
    RunAngleDialog(form);
}

// The other scans of a session were measured with the same monochromator offset as the one
// calibrated: the same angle, through the document's angle correction, so that it is undone as
// any other.
void MainWindow::ApplyLastAngleCorrection()
{
    if (!spectrum_.isLoaded() || !lastDTheta_) {
        prompter_.beep();
        return;
    }
    const AngleShiftResult result = doc_.shiftAngles(*lastDTheta_);
    if (result.refused) {
        prompter_.message(TooLargeText(*lastDTheta_), kCorrectAngleErrorTitle, MsgIcon::Critical);
        return;
    }
    AfterAngleChange(result.changed);
}

void MainWindow::AnglesFromEncoder() { RunEncoderCommand(*this, &SpectrumDocument::anglesFromEncoder); }
void MainWindow::CorrectAngleByEncoder()
{
    RunEncoderCommand(*this, &SpectrumDocument::correctAnglesByEncoder);
}
