/*
 * Asks for one value in a modal dialog and hands it back as a number or as text. Both entry points
 * go through one helper that fills a fresh dialog, restores the remembered place, runs it, saves
 * the place and reads the answer. A cancelled flag, set only by the cancel path, decides whether
 * there is an answer at all. Controls are laid out in character units and turned into pixels on
 * each resize, so the layout scales with the font.
 */
#include "ui/InputDialog.h"

#include "base/NumberText.h"
#include "ui/Twips.h"
#include "ui/WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {
const QSize kDesignSize(Px(6000), Px(1800));
// Control sizes in character units.
constexpr double kButtonHeight = 1.75;
constexpr double kInputHeight = 1.5;
constexpr double kLeftMargin = 1.0;

// Shows the dialog where it was left (the first time a third of the way down, centred), waits
// for it to close and remembers its place.
std::optional<QString> RunDialog(QWidget* parent, InputDialog::Kind kind, const QString& prompt,
                                 const QString& title, const std::optional<QString>& proposed)
{
    InputDialog dialog(parent);
    dialog.setUp(kind, prompt, title, proposed);
    InitFormPlace(InputDialog::place(), kDesignSize, 333, 500);
    RestoreWindowPlace(InputDialog::place(), &dialog);
    dialog.exec();
    // Reached after OK, Cancel and the close box alike, so a cancelled dialog is remembered too.
    SaveWindowPlace(&dialog, InputDialog::place());
    return dialog.answer();
}
} // namespace

// OK and Cancel sit in a column at the right, with the prompt and below it the input at the left.
// At 60 by 10 with buttons 10 wide, okLeft is 48, inputTop 7 and okTop 4.5; the input runs from 1
// to 44 and Cancel from 7.25 down to 9.
InputDialogLayout LayoutInputDialog(double width, double height, double buttonWidth)
{
    InputDialogLayout out;
    buttonWidth = std::max(buttonWidth, kMinButtonWidth);
    // The floor of 7 keeps the prompt at least 5 wide and the input at least 2, however narrow the
    // dialog gets.
    const double okLeft = std::max(width - buttonWidth - 2.0, 7.0);
    const double promptWidth = okLeft - 2.0;
    // Both branches give 2.5 at a height of 5.5, so nothing jumps there; below it okTop stays at 0
    // and the prompt 2 high.
    const double inputTop = height >= 5.5 ? height - 3.0 : 2.5;
    const double okTop = inputTop - 2.5;
    out.ok = QRectF(okLeft, okTop, buttonWidth, kButtonHeight);
    out.cancel = QRectF(okLeft, okTop + 2.75, buttonWidth, kButtonHeight);
    out.inputValue = QRectF(kLeftMargin, inputTop, promptWidth - 3.0, kInputHeight);
    out.prompt = QRectF(kLeftMargin, 0.0, promptWidth, inputTop - 0.5);
    return out;
}

bool IsNumericText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // Qt's test also takes "nan" and "inf", which are no number the answer could give.
    bool ok = false;
    double value = QLocale::system().toDouble(t, &ok);
    if (!ok) value = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(value);
}

InputDialog::InputDialog(QWidget* parent)
    : QDialog(parent), Prompt(new QPlainTextEdit(this)), InputValue(new QLineEdit(this)),
      OK(new QPushButton(QStringLiteral("&OK"), this)), Cancel(new QPushButton(tr("キャンセル(&C)"), this))
{
    setWindowTitle(QStringLiteral("InputDialog"));
    setModal(true);
    Prompt->setReadOnly(true);
    Prompt->setFrameShape(QFrame::NoFrame);
    Prompt->setFocusPolicy(Qt::NoFocus);
    Prompt->viewport()->setAutoFillBackground(false);
    Prompt->setBackgroundRole(QPalette::Window);
    OK->setDefault(true);
    OK->setAutoDefault(true);
    // Without this, Enter would press Cancel while it has the focus; now it still goes to OK.
    Cancel->setAutoDefault(false);
    connect(OK, &QPushButton::clicked, this, &InputDialog::okClicked);
    connect(Cancel, &QPushButton::clicked, this, &InputDialog::cancelClicked);
    resize(kDesignSize);
    InputValue->setFocus();
}

std::optional<double> InputDialog::Num(QWidget* parent, const QString& prompt, const QString& title,
                                       std::optional<double> proposed)
{
    std::optional<QString> text;
    if (proposed) text = proposedText(*proposed);
    const std::optional<QString> answer = RunDialog(parent, Kind::Numeric, prompt, title, text);
    if (!answer) return std::nullopt;
    // The text may be one that failed the numeric check, since the close box accepts it
    // regardless.
    return ReadNumber(*answer);
}

std::optional<QString> InputDialog::Str(QWidget* parent, const QString& prompt, const QString& title,
                                        const std::optional<QString>& proposed)
{
    return RunDialog(parent, Kind::Text, prompt, title, proposed);
}

// Narrowing to float limits the proposal to about seven significant digits.
QString InputDialog::proposedText(double value) { return ShortForm(float(value)); }

// One record shared by number and text questions, so either opens where the other was left.
FormPlace& InputDialog::place()
{
    static FormPlace record;
    return record;
}

void InputDialog::setUp(Kind kind, const QString& prompt, const QString& title,
                        const std::optional<QString>& proposed)
{
    kind_ = kind;
    cancelled_ = false;
    // An empty title leaves the one set by the constructor.
    if (!title.isEmpty()) setWindowTitle(title);
    Prompt->setPlainText(prompt);
    if (proposed) InputValue->setText(*proposed);
    InputValue->selectAll();
    InputValue->setFocus();
}

std::optional<QString> InputDialog::answer() const
{
    if (cancelled_) return std::nullopt;
    return InputValue->text();
}

QSizeF InputDialog::charUnit() const
{
    const QFontMetricsF metrics(font());
    return QSizeF(metrics.averageCharWidth(), metrics.height());
}

double InputDialog::buttonWidth() const
{
    // Ten average characters are too narrow for "キャンセル(&C)": its full-width characters are
    // about twice as wide. The style's size hint is the room the text needs with the button's
    // frame and margins.
    const int needed = std::max(OK->sizeHint().width(), Cancel->sizeHint().width());
    // Rounded up to whole units: 75 pixels at 7 per character give 10.7, hence 11.
    return std::max(kMinButtonWidth, std::ceil(needed / charUnit().width()));
}

bool InputDialog::checkAnswer()
{
    // Text questions pass with anything, even an empty answer.
    if (kind_ != Kind::Numeric || IsNumericText(InputValue->text())) return true;
    beep();
    return false;
}

void InputDialog::beep()
{
    QApplication::beep();
    emit beeped();
}

void InputDialog::okClicked()
{
    if (!checkAnswer()) {
        InputValue->setFocus();
        QCoreApplication::processEvents();
        return;
    }
    cancelled_ = false;
    accept();
}

void InputDialog::cancelClicked()
{
    InputValue->clear();
    cancelled_ = true;
    // The base version is named because this class's own reject() leads back here and would
    // recurse without end.
    QDialog::reject();
}

void InputDialog::reject() { cancelClicked(); }

void InputDialog::closeEvent(QCloseEvent* event)
{
    // The close box takes the answer as it stands; a text that is no number only draws a beep.
    checkAnswer();
    cancelled_ = false;
    done(QDialog::Accepted);
    // The base closeEvent is not called: it would go through reject() and turn the answer into a
    // cancellation.
    event->accept();
}

void InputDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

void InputDialog::placeControls()
{
    const QSizeF unit = charUnit();
    const InputDialogLayout layout =
        LayoutInputDialog(width() / unit.width(), height() / unit.height(), buttonWidth());
    const auto toPixels = [&](const QRectF& r) {
        return QRectF(r.x() * unit.width(), r.y() * unit.height(), r.width() * unit.width(),
                      r.height() * unit.height())
            .toRect();
    };
    Prompt->setGeometry(toPixels(layout.prompt));
    InputValue->setGeometry(toPixels(layout.inputValue));
    OK->setGeometry(toPixels(layout.ok));
    Cancel->setGeometry(toPixels(layout.cancel));
}
