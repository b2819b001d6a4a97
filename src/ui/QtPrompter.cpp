#include "ui/QtPrompter.h"

#include "base/NumberText.h"
#include "store/MeasHeader.h"
#include "ui/WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace {
QMessageBox::Icon QtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons QtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton QtButton(MsgButton button)
{
    switch (button) {
    case MsgButton::Ok: return QMessageBox::Ok;
    case MsgButton::Yes: return QMessageBox::Yes;
    case MsgButton::No: return QMessageBox::No;
    case MsgButton::Cancel: return QMessageBox::Cancel;
    case MsgButton::Abort: return QMessageBox::Abort;
    case MsgButton::Retry: return QMessageBox::Retry;
    case MsgButton::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// What closing the box without pressing a button means for each button set.
MsgButton EscapeAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgButton::Ok;
    case MsgButtons::YesNo: return MsgButton::No;
    case MsgButtons::YesNoCancel: return MsgButton::Cancel;
    case MsgButtons::AbortRetryIgnore: return MsgButton::Abort;
    }
    return MsgButton::Ok;
}

MsgButton FromQt(int pressed, MsgButtons buttons)
{
    switch (pressed) {
    case QMessageBox::Ok: return MsgButton::Ok;
    case QMessageBox::Yes: return MsgButton::Yes;
    case QMessageBox::No: return MsgButton::No;
    case QMessageBox::Cancel: return MsgButton::Cancel;
    case QMessageBox::Abort: return MsgButton::Abort;
    case QMessageBox::Retry: return MsgButton::Retry;
    case QMessageBox::Ignore: return MsgButton::Ignore;
    }
    return EscapeAnswer(buttons);
}

// A text field of the header as a person reads it: without the padding and the NULs of a
// record that was never filled.
QString Shown(const QString& field)
{
    QString s = field;
    s.replace(QChar(0), u' ');
    return s.trimmed();
}

// A read-only text window that remembers where it was when it closes.
class TextReportWindow : public QPlainTextEdit {
public:
    TextReportWindow(QWidget* parent, FormPlace& place) : QPlainTextEdit(parent), place_(place)
    {
        setWindowFlags(Qt::Tool);
        setAttribute(Qt::WA_DeleteOnClose);
        setReadOnly(true);
        InitFormPlace(place_, QSize(480, 320), 0, 0);
        RestoreWindowPlace(place_, this);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        SaveWindowPlace(this, place_);
        QPlainTextEdit::closeEvent(event);
    }

private:
    FormPlace& place_;
};

QString MeasInfoText(const MeasHeader& h)
{
    QStringList lines;
    lines << Shown(h.SpectrumTitle) << Shown(h.SampleText)
          << QStringLiteral("File: ") + Shown(h.DataFileName)
          << QStringLiteral("Date: ") + Shown(h.MeasDate) + u' ' + Shown(h.MeasTime)
          << QStringLiteral("Station: ") + Shown(h.StationName)
          << QStringLiteral("Crystal: ") + Shown(h.CrystalName) + QStringLiteral("  d = ") + ShortForm(h.Dspacing)
          << QStringLiteral("Ring: ") + ShortForm(h.RingEnergy) + QStringLiteral(" GeV  ") + ShortForm(h.RingCurrent) + QStringLiteral(" mA")
          << QStringLiteral("Edge: ") + Shown(h.EdgeElement) + u' ' + Shown(h.EdgeShell) + u' ' + ShortForm(h.EdgeEnergy) + QStringLiteral(" eV")
          << QStringLiteral("Points: ") + QString::number(h.NumPoints) + QStringLiteral("  Blocks: ") + QString::number(h.NumBlocks);
    for (int b = 1; b <= std::min<int>(h.NumBlocks, kMaxBlocks); ++b) {
        const ScanBlock& s = h.block(b);
        lines << QStringLiteral("  %1: %2 / %3 / %4 s x %5").arg(b).arg(ShortForm(s.StartValue), ShortForm(s.StepValue),
                                                                  ShortForm(s.CountTime)).arg(s.PointCount);
    }
    return lines.join(u'\n');
}
// The 1-based index of the filter chosen; the dialog names it without its patterns.
int FilterIndexOf(const QStringList& filters, const QString& selected)
{
    for (int i = 0; i < filters.size(); ++i)
        if (filters[i] == selected || filters[i].startsWith(selected + QStringLiteral(" (")))
            return i + 1;
    return 1;
}
} // namespace

QStringList QtNameFilters(const QString& filterList)
{
    const QStringList parts = filterList.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");  // every file, names without a dot too
        }
        filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

QString DefaultSuffixOf(const QString& defaultExt)
{
    return defaultExt.section(u'|', 0, 0).trimmed();
}

void QtPrompter::message(const QString& text, const QString& title, MsgIcon icon)
{
    QMessageBox box(QtIcon(icon), title, text, QMessageBox::Ok, parent_);
    box.exec();
}

MsgButton QtPrompter::ask(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                          MsgButton defaultButton)
{
    QMessageBox box(QtIcon(icon), title, text, QtButtons(buttons), parent_);
    box.setDefaultButton(QtButton(defaultButton));
    box.setEscapeButton(QtButton(EscapeAnswer(buttons)));
    return FromQt(box.exec(), buttons);
}

std::optional<QString> QtPrompter::inputText(const QString& prompt, const QString& title, const QString& proposed)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, proposed, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<double> QtPrompter::inputNumber(const QString& prompt, const QString& title, double proposed)
{
    const auto text = inputText(prompt, title, ShortForm(float(proposed)));
    if (!text) return std::nullopt;
    return ReadNumber(*text);
}

std::optional<FileDialogResult> QtPrompter::fileDialog(const FileDialogSpec& spec, bool forSaving)
{
    QFileDialog dialog(parent_, spec.title);
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The names of the filter list already say what they show.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = QtNameFilters(spec.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(std::clamp(spec.filterIndex, 1, int(filters.size())) - 1));
    }
    dialog.setDefaultSuffix(DefaultSuffixOf(spec.defaultExt));
    // A proposed name with a folder in it (a preset path) opens in that folder.
    const QFileInfo proposed(spec.fileName);
    const QString dir = spec.fileName.contains(u'/') ? proposed.absolutePath() : spec.initialDir;
    if (!dir.isEmpty()) dialog.setDirectory(dir);
    if (!spec.fileName.isEmpty()) dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    FileDialogResult result;
    result.path = dialog.selectedFiles().first();
    result.filterIndex = FilterIndexOf(filters, dialog.selectedNameFilter());
    return result;
}

std::optional<FileDialogResult> QtPrompter::openFileName(const FileDialogSpec& spec)
{
    return fileDialog(spec, false);
}

std::optional<FileDialogResult> QtPrompter::saveFileName(const FileDialogSpec& spec)
{
    return fileDialog(spec, true);
}

void QtPrompter::showTextWindow(QPointer<QPlainTextEdit>& window, FormPlace& place, const QString& caption,
                                const QString& text)
{
    if (!window) window = new TextReportWindow(parent_, place);
    window->setWindowTitle(caption);
    window->setPlainText(text);
    window->show();
    window->raise();
}

void QtPrompter::showConditions(const QString& caption, const QString& text)
{
    showTextWindow(conditionsWindow_, conditionsPlace_, caption, text);
}

void QtPrompter::showMeasInfo(const MeasHeader& header)
{
    showTextWindow(measInfoWindow_, measInfoPlace_, QStringLiteral("測定データ情報"), MeasInfoText(header));
}

void QtPrompter::beep()
{
    QApplication::beep();
}
