#include "ui/QtPrompter.h"

#include "base/Language.h"
#include "document/SpectrumDocument.h"
#include "store/Store.h"
#include "ui/ChannelDialog.h"
#include "ui/ColumnDialog.h"
#include "ui/ConditionsWindow.h"
#include "ui/EdgeDialog.h"
#include "ui/InputDialog.h"
#include "ui/MeasuredDataWindow.h"
#include "ui/NormalizationDialog.h"
#include "ui/WindowPlace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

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

// In Japanese the buttons read as a Japanese desktop labels them, whatever Qt's own catalogue
// holds; in English Qt's own labels are already the desktop's.
void LabelButtons(QMessageBox& box)
{
    if (CurrentLanguage() != Language::Japanese) return;
    static const std::pair<QMessageBox::StandardButton, const char16_t*> kLabels[] = {
        {QMessageBox::Ok, u"OK"},           {QMessageBox::Yes, u"はい(&Y)"},
        {QMessageBox::No, u"いいえ(&N)"},   {QMessageBox::Cancel, u"キャンセル"},
        {QMessageBox::Abort, u"中止(&A)"},  {QMessageBox::Retry, u"再試行(&R)"},
        {QMessageBox::Ignore, u"無視(&I)"},
    };
    for (const auto& [which, label] : kLabels)
        if (QAbstractButton* button = box.button(which)) button->setText(QString::fromUtf16(label));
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

// Makes `owner` the active window again once `shown` is on the screen. A desktop that maps a
// new window only after show() activates it (when asked to) only then; a window already on the
// screen is activated at once, and so is the owner then.
class ActivationReturn : public QObject {
public:
    ActivationReturn(QWindow* shown, QWidget* owner) : QObject(shown), owner_(owner)
    {
        shown->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            if (owner_) owner_->activateWindow();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> owner_;
};

void GiveBackActivation(QWidget* shown, QWidget* owner)
{
    QWindow* handle = shown ? shown->windowHandle() : nullptr;
    if (handle && !handle->isExposed())
        new ActivationReturn(handle, owner);
    else
        owner->activateWindow();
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

QString SuffixForFilter(const QString& qtFilter, const QString& defaultExt)
{
    static const QRegularExpression single(QStringLiteral("\\(\\*\\.([A-Za-z0-9_]+)\\)$"));
    const QRegularExpressionMatch m = single.match(qtFilter);
    return m.hasMatch() ? m.captured(1) : DefaultSuffixOf(defaultExt);
}

// A message asked for while a modal dialog is up (a warning about the number typed in it) belongs
// to that dialog, and comes up over it instead of over the main window beside it.
QWidget* QtPrompter::messageOwner() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : parent_;
}

void QtPrompter::message(const QString& text, const QString& title, MsgIcon icon)
{
    QMessageBox box(QtIcon(icon), title, text, QMessageBox::Ok, messageOwner());
    LabelButtons(box);
    box.exec();
}

MsgButton QtPrompter::ask(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                          MsgButton defaultButton)
{
    QMessageBox box(QtIcon(icon), title, text, QtButtons(buttons), messageOwner());
    box.setDefaultButton(QtButton(defaultButton));
    box.setEscapeButton(QtButton(EscapeAnswer(buttons)));
    LabelButtons(box);
    return FromQt(box.exec(), buttons);
}

std::optional<QString> QtPrompter::inputText(const QString& prompt, const QString& title, const QString& proposed)
{
    return InputDialog::Str(parent_, prompt, title, proposed.isEmpty() ? std::nullopt : std::optional(proposed));
}

std::optional<double> QtPrompter::inputNumber(const QString& prompt, const QString& title, double proposed)
{
    return InputDialog::Num(parent_, prompt, title, proposed);
}

std::optional<QtPrompter::ChosenFiles> QtPrompter::fileDialog(const FileDialogSpec& dialogSpec,
                                                              FileChoice choice)
{
    const bool forSaving = choice == FileChoice::Save;
    QFileDialog dialog(parent_, dialogSpec.title);
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving                           ? QFileDialog::AnyFile
                       : choice == FileChoice::OpenSeveral ? QFileDialog::ExistingFiles
                                                           : QFileDialog::ExistingFile);
    // The names of the filter list already say what they show.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = QtNameFilters(dialogSpec.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(std::clamp(dialogSpec.filterIndex, 1, int(filters.size())) - 1));
    }
    // The dialog names a filter without its patterns once they are hidden: find it in the list.
    const auto suffixFor = [&filters, &dialogSpec](const QString& shown) {
        return SuffixForFilter(filters.value(FilterIndexOf(filters, shown) - 1, shown),
                               dialogSpec.defaultExt);
    };
    dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, &suffixFor](const QString& shown) { dialog.setDefaultSuffix(suffixFor(shown)); });
    // A proposed name with a folder in it (a preset path) opens in that folder.
    const QFileInfo proposed(dialogSpec.fileName);
    const QString dir = dialogSpec.fileName.contains(u'/') ? proposed.absolutePath() : dialogSpec.initialDir;
    if (!dir.isEmpty()) dialog.setDirectory(dir);
    if (!dialogSpec.fileName.isEmpty()) dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ChosenFiles{dialog.selectedFiles(), FilterIndexOf(filters, dialog.selectedNameFilter())};
}

namespace {
std::optional<FileDialogResult> FirstChosen(const auto& chosen)
{
    if (!chosen) return std::nullopt;
    return FileDialogResult{chosen->paths.first(), chosen->filterIndex};
}
}  // namespace

std::optional<FileDialogResult> QtPrompter::openFileName(const FileDialogSpec& dialogSpec)
{
    return FirstChosen(fileDialog(dialogSpec, FileChoice::OpenOne));
}

std::optional<FileDialogResult> QtPrompter::saveFileName(const FileDialogSpec& dialogSpec)
{
    return FirstChosen(fileDialog(dialogSpec, FileChoice::Save));
}

std::optional<QStringList> QtPrompter::openFileNames(const FileDialogSpec& dialogSpec)
{
    const std::optional<ChosenFiles> chosen = fileDialog(dialogSpec, FileChoice::OpenSeveral);
    if (!chosen) return std::nullopt;
    return chosen->paths;
}

void QtPrompter::showConditions(const QString& caption, const QString& text)
{
    ConditionsWindow::showReport(parent_, caption, text);
}

namespace {
// Whether the loaded spectrum is the measurement a reader reported: the open flow may have given
// it an edge since (a file without one, and a reload, which keeps the edge in use), and then the
// window is to show that edge.
bool SameMeasurement(MeasHeader loaded, MeasHeader read)
{
    for (MeasHeader* h : {&loaded, &read}) {
        h->EdgeElement.clear();
        h->EdgeShell.clear();
        h->EdgeEnergy = 0;
    }
    return loaded == read;
}
}  // namespace

void QtPrompter::showMeasInfo(const MeasHeader& header)
{
    if (!loaded_) return;
    SpectrumDocument* loaded = loaded_;
    QPointer<QWidget> owner = parent_;
    QObject* context = parent_ ? static_cast<QObject*>(parent_) : QCoreApplication::instance();
    const EdgeLabelHooks edge{edgeHooks_.table, this};
    QTimer::singleShot(0, context, [loaded, owner, header, edge] {
        if (!SameMeasurement(loaded->spectrum().DataHeader, header)) return;
        MeasuredDataWindow* info = MeasuredDataWindow::showFor(owner, *loaded, edge);
        // The open has ended with the keyboard focus in the spectrum view: the information
        // window comes up beside it without taking the keys away.
        if (owner) GiveBackActivation(info, owner);
    });
}

std::optional<ChannelChoice> QtPrompter::chooseChannels(const ChannelSetup& setup)
{
    // The main window takes no input while the channels are being chosen.
    const QPointer<QWidget> owner = parent_;
    const bool wasEnabled = owner && owner->isEnabled();
    if (owner) owner->setEnabled(false);
    std::optional<ChannelChoice> choice = RunChannelDialog(owner, setup);
    if (owner) owner->setEnabled(wasEnabled);
    return choice;
}

QtPrompter::QtPrompter(QWidget* parent) : parent_(parent) {}
QtPrompter::~QtPrompter() = default;

void QtPrompter::setColumnMemoryFile(const QString& path)
{
    columnMemory_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

std::optional<ColumnChoice> QtPrompter::chooseColumns(const ColumnSetup& setup)
{
    if (!columnMemory_)
        columnMemory_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                    QStringLiteral("Miravel"), QStringLiteral("miravel"));
    const QPointer<QWidget> owner = parent_;
    const bool wasEnabled = owner && owner->isEnabled();
    if (owner) owner->setEnabled(false);
    std::optional<ColumnChoice> choice = RunColumnDialog(owner, setup, *columnMemory_);
    if (owner) owner->setEnabled(wasEnabled);
    return choice;
}

std::optional<EdgeChoice> QtPrompter::chooseEdge(const Spectrum& spectrum)
{
    const EdgeTable* table = edgeHooks_.table ? edgeHooks_.table() : nullptr;
    if (!table) return std::nullopt;
    const QPointer<QWidget> owner = parent_;
    EdgeDialog dialog(owner, *table, spectrum, *this);
    if (edgeHooks_.followCursor)
        QObject::connect(&dialog, &EdgeDialog::cursorWanted, &dialog, edgeHooks_.followCursor);
    dialog.setSyncCursor(true);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setAttribute(Qt::WA_ShowWithoutActivating);
    PlaceWindow(&dialog, 0, 0);
    const bool wasEnabled = owner && owner->isEnabled();
    if (owner) owner->setEnabled(false);
    dialog.setEnabled(true);  // an owned window is disabled with its owner; this one takes the input
    QEventLoop wait;
    QObject::connect(&dialog, &EdgeDialog::edgeChosen, &wait, &QEventLoop::quit);
    dialog.show();
    if (dialog.SyncCursor()) wait.exec();
    if (owner) owner->setEnabled(wasEnabled);
    return dialog.choice();
}

std::optional<NormChoice> QtPrompter::askNormalization(const NormProposal& proposal)
{
    return RunNormCondforI(parent_, *this, proposal);
}

void QtPrompter::beep()
{
    QApplication::beep();
}
