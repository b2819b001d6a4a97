/*
 * Runs a modal dialog in which two energies are entered and the Bragg angle correction between
 * them is shown and applied. Box texts go through CheckEnergyBox() to the ManualAngleCorrection,
 * which accepts or refuses them; accepted text and angles come back into the widgets, and a
 * refusal shows a message and returns the focus. Losing the focus queues such a check for the next
 * event loop pass, while OK and the close box first run the checks still due. ApplyCorrection() is
 * the one step that changes the spectrum.
 */
#include "ui/AngleCorrectionDialog.h"

#include "base/Prompter.h"
#include "ui/Twips.h"
#include "ui/WindowPlace.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
// Design sizes in twips: two rows of caption, energy box and angle, the correction angle under
// them, the two buttons at the bottom.
constexpr int kClientWidth = 3900, kClientHeight = 2280;
constexpr int kCaptionLeft = 120, kCaptionWidth = 720;
constexpr int kBoxLeft = 900, kBoxWidth = 1500, kBoxHeight = 330;
// The angle column ends at 2460 + 1320 = 3780, which leaves the same 120 twips to the right edge
// of 3900 as the captions have on the left.
constexpr int kAngleLeft = 2460, kAngleWidth = 1320;
constexpr int kOrgTop = 180, kDestTop = 660, kCorrTop = 1170, kButtonTop = 1680;
constexpr int kButtonWidth = 1200, kButtonHeight = 405;

QRect TwipRect(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

QFont ArialFont(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    return f;
}

// A change of focus inside the dialog; not the window losing the activation to a message box or
// to another program, which is no "leaving the box".
bool MovesFocusInside(const QEvent* event)
{
    // The cast holds only for focus events, so the caller has to test the event type before
    // calling this.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
}  // namespace

AngleCorrectionDialog::AngleCorrectionDialog(const Spectrum& spectrum, AngleShifter shift, int cursor,
                                             Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      prompter_(prompter), correction_(spectrum, std::move(shift))
{
    BuildControls();
    const QString opening = correction_.openingText(cursor);
    // Setting the text runs no check by itself, so the two calls below fill in the angles and the
    // correction label.
    OrgEnergy->setText(opening);
    DestEnergy->setText(opening);
    CheckEnergyBox(EnergyBox::Org, false);  // the label waits for the destination's check
    CheckEnergyBox(EnergyBox::Dest, true);
    DestEnergy->setFocus();
    DestEnergy->selectAll();
}

void AngleCorrectionDialog::BuildControls()
{
    setWindowTitle(kCorrectAngleCaption);
    setModal(true);
    setFixedSize(Px(kClientWidth), Px(kClientHeight));
    auto label = [this](const QString& text, const QRect& place, Qt::Alignment align) {
        auto* l = new QLabel(text, this);
        l->setGeometry(place);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    auto energyBox = [this](int top) {
        auto* e = new QLineEdit(QStringLiteral("eV"), this);
        e->setGeometry(TwipRect(kBoxLeft, top, kBoxWidth, kBoxHeight));
        e->setFont(ArialFont(9.75));
        // Without the filter the box's loss of focus never reaches eventFilter(), and its text
        // would be checked only on OK or on closing.
        e->installEventFilter(this);
        return e;
    };
    const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;
    OrgValue = label(tr("修正前"), TwipRect(kCaptionLeft, kOrgTop, kCaptionWidth, kBoxHeight), left);
    OrgEnergy = energyBox(kOrgTop);
    OrgAngleLabel = label(tr("度"), TwipRect(kAngleLeft, kOrgTop, kAngleWidth, kBoxHeight), right);
    DestValue = label(tr("修正後"), TwipRect(kCaptionLeft, kDestTop, kCaptionWidth, kBoxHeight), left);
    DestEnergy = energyBox(kDestTop);
    DestAngleLabel = label(tr("度"), TwipRect(kAngleLeft, kDestTop, kAngleWidth, kBoxHeight), right);
    const int corrWidth = kAngleLeft + kAngleWidth - kCaptionLeft;
    CorrAngle =
        label(tr("修正角度(θ)  0 度"), TwipRect(kCaptionLeft, kCorrTop, corrWidth, kBoxHeight), right);
    // A plain label takes no focus when clicked; eventFilter() turns the press into a move to OK,
    // so the box being edited loses the focus and gets its check.
    CorrAngle->installEventFilter(this);

    OKbutton = new QPushButton(QStringLiteral("&OK"), this);
    OKbutton->setGeometry(TwipRect(kBoxLeft, kButtonTop, kButtonWidth, kButtonHeight));
    OKbutton->setFont(ArialFont(9));
    CancelButton = new QPushButton(tr("キャンセル"), this);
    CancelButton->setGeometry(
        TwipRect(kAngleLeft + kAngleWidth - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight));
    // Enter in a box presses OK, which checks the box first; Esc is キャンセル.
    OKbutton->setDefault(true);
    // An auto-default button becomes the default while it has the focus; switched off here, Enter
    // stays with OK.
    CancelButton->setAutoDefault(false);
    setTabOrder(OrgEnergy, DestEnergy);
    setTabOrder(DestEnergy, OKbutton);
    setTabOrder(OKbutton, CancelButton);
    connect(OKbutton, &QPushButton::clicked, this, &AngleCorrectionDialog::okClicked);
    connect(CancelButton, &QPushButton::clicked, this, &AngleCorrectionDialog::reject);
}

bool AngleCorrectionDialog::run()
{
    PlaceWindow(this, 0, 0);
    exec();
    // The result of exec() would not do: the close box ends with Rejected even after a Yes has
    // applied the correction.
    return applied_;
}

bool AngleCorrectionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // refocusing_ masks the focus loss that FocusBack() causes. When 修正前 is refused after the
    // focus has moved on to 修正後, taking it back would otherwise queue a check of 修正後 as well.
    if (event->type() == QEvent::FocusOut && !refocusing_ && MovesFocusInside(event)) {
        // The check may show a message; it runs once the change of focus is complete.
        const std::optional<EnergyBox> which = watched == OrgEnergy    ? std::optional(EnergyBox::Org)
                                               : watched == DestEnergy ? std::optional(EnergyBox::Dest)
                                                                       : std::nullopt;
        if (which) {
            pendingCheck_ = which;
            QTimer::singleShot(0, this, [this, w = *which] {
                // The queued check is dropped when a later focus loss has replaced it, or when
                // CheckEditedBoxes() or reject() has cleared it. An OK press right after leaving a
                // box thus shows a refusal once, not twice.
                if (pendingCheck_ != w || !isVisible()) return;
                pendingCheck_.reset();
                CheckEnergyBox(w, true);
            });
        }
    }
    if (watched == CorrAngle && event->type() == QEvent::MouseButtonPress) OKbutton->setFocus();
    return QDialog::eventFilter(watched, event);
}

void AngleCorrectionDialog::FocusBack(QLineEdit* target)
{
    refocusing_ = true;
    target->setFocus();
    refocusing_ = false;
}

// On a refusal the typed text and the old angle stay as they are, so the entry can be corrected.
// On acceptance the box is rewritten with the text the check returns.
bool AngleCorrectionDialog::CheckEnergyBox(EnergyBox which, bool updateLabel)
{
    QLineEdit* edit = box(which);
    const ManualAngleCorrection::BoxCheck check = correction_.checkBox(which, edit->text());
    if (!check.accepted) {
        prompter_.message(check.refusal, kCorrectAngleErrorTitle, MsgIcon::Critical);
        FocusBack(edit);
        return false;
    }
    edit->setText(check.boxText);
    (which == EnergyBox::Org ? OrgAngleLabel : DestAngleLabel)->setText(check.angleText);
    // Without updateLabel an accepted box counts as success and the correction label keeps its old
    // text.
    return !updateLabel || UpdateCorrectionLabel();
}

bool AngleCorrectionDialog::UpdateCorrectionLabel()
{
    // When the angle does not fit, update.text is the message to show, not a label. The focus then
    // goes to the destination box, whichever box was checked.
    const ManualAngleCorrection::LabelUpdate update = correction_.correctionLabel();
    if (update.fits) {
        CorrAngle->setText(update.text);
        return true;
    }
    prompter_.message(update.text, kCorrectAngleErrorTitle, MsgIcon::Critical);
    FocusBack(DestEnergy);
    return false;
}

bool AngleCorrectionDialog::CheckEditedBoxes()
{
    pendingCheck_.reset();
    for (EnergyBox which : {EnergyBox::Org, EnergyBox::Dest}) {
        // A text that differs from the accepted one has not passed its check yet. The first
        // refusal ends the loop, so the second box is not checked and one message appears.
        if (box(which)->text() != correction_.acceptedText(which) && !CheckEnergyBox(which, true))
            return false;
    }
    return true;
}

bool AngleCorrectionDialog::ApplyCorrection()
{
    // Read before apply() runs, so the refusal text and appliedDelta_ both give the angle as it
    // was before the call.
    const float delta = correction_.delta();
    const AngleShiftResult result = correction_.apply();
    if (result.refused) {
        prompter_.message(TooLargeText(delta), kCorrectAngleErrorTitle, MsgIcon::Critical);
        FocusBack(DestEnergy);
        return false;
    }
    // A correction that is neither refused nor changes anything still returns true: the dialog
    // closes, with applied_ and appliedDelta_ left as they were.
    applied_ = applied_ || result.changed;
    if (result.changed) appliedDelta_ = delta;
    return true;
}

void AngleCorrectionDialog::okClicked()
{
    if (!CheckEditedBoxes() || !ApplyCorrection()) return;
    done(QDialog::Accepted);
}

void AngleCorrectionDialog::reject()
{
    // Leaving this way checks nothing: a queued check is dropped, so no message can follow the
    // cancel.
    pendingCheck_.reset();
    correction_.cancel();
    done(QDialog::Rejected);
}

void AngleCorrectionDialog::closeEvent(QCloseEvent* event)
{
    // Ignored at the start so that each early return below keeps the dialog open; only the end of
    // the method accepts the event.
    event->ignore();
    if (!CheckEditedBoxes()) return;
    if (correction_.pending()) {
        const MsgButton answer = prompter_.ask(kApplyQuestion, kCorrectAngleCaption, MsgIcon::Question,
                                               MsgButtons::YesNoCancel, MsgButton::Yes);
        if (answer == MsgButton::Cancel) return;
        // No falls through and closes without applying; Yes closes only if the correction is not
        // refused.
        if (answer == MsgButton::Yes && !ApplyCorrection()) return;
    }
    event->accept();
    done(QDialog::Rejected);
}

// Call this before run(): a child widget created after its parent is shown stays hidden until it
// is shown itself.
void AngleCorrectionDialog::proposeCalibration(float foundEdge, float tableEnergy)
{
    OrgEnergy->setText(EnergyBoxText(foundEdge));
    DestEnergy->setText(EnergyBoxText(tableEnergy));
    CheckEnergyBox(EnergyBox::Org, false);
    CheckEnergyBox(EnergyBox::Dest, true);
    // The tabulated energies are the elements' own: a compound's edge lies above them by its
    // chemical shift, and calibrating it on them would shift its energies by that much.
    constexpr int kNoteTop = kButtonTop + kButtonHeight + 90, kNoteHeight = 900;
    note_ = new QLabel(tr("校正は参照（金属箔のみ、または試料と同時に測った参照チャンネル）で行います。"
                          "表の値は元素の吸収端なので、化合物の吸収端で校正すると誤りになります。"),
                       this);
    note_->setWordWrap(true);
    note_->setGeometry(TwipRect(kCaptionLeft, kNoteTop, kClientWidth - 2 * kCaptionLeft, kNoteHeight));
    // The note starts at 1680 + 405 + 90 = 2175 twips, so the height grows from 2280 to 2175 + 900
    // + 90 = 3165.
    setFixedSize(Px(kClientWidth), Px(kNoteTop + kNoteHeight + 90));
}
