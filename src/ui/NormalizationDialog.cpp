#include "ui/NormalizationDialog.h"

#include "base/NumberText.h"
#include "files/IntensityFile.h"
#include "ui/InterfaceFont.h"
#include "ui/Twips.h"
#include "ui/WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {
const QSize kDesignSize(Px(3690), Px(2205));

QFont Font(const QString& face)
{
    QFont font(face);
    font.setPointSizeF(9.75);
    return font;
}

QLineEdit* NumberBox(QWidget* parent, int top)
{
    auto* box = new QLineEdit(parent);
    box->setFont(Font(QStringLiteral("Arial")));
    box->setGeometry(Px(1125), Px(top), Px(1515), Px(360));
    return box;
}

// The box fills the run of blanks in its label, so that no character of the sentence is hidden
// whatever face stands in for the label's font; without such a run it keeps its design place.
void FitIntoGap(QLineEdit* box, const QLabel* label)
{
    const QString text = label->text();
    const qsizetype start = text.indexOf(QStringLiteral("  "));
    qsizetype end = start;
    while (end >= 0 && end < text.size() && text[end] == u' ') ++end;
    if (start < 0) return;
    const QFontMetrics metrics(label->font());
    const int left = label->x() + metrics.horizontalAdvance(text.left(start + 1));
    const int right = label->x() + metrics.horizontalAdvance(text.left(end - 1));
    if (right - left > 20) box->setGeometry(left, box->y(), right - left, box->height());
}

// A read-only line in the dialog's colour, without a border, right-aligned.
QLineEdit* ShownValue(QWidget* parent, int top)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    box->setBackgroundRole(QPalette::Window);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    box->setPalette(p);
    box->setGeometry(Px(75), Px(top), Px(3225), Px(240));
    return box;
}

// The sentences keep this much room from the dialog's edge: at the design's 2 pixels their
// first character touched the frame.
constexpr int kSentenceLeft = Px(105);

QLabel* SentenceLabel(QWidget* parent, const QString& text, int top)
{
    auto* label = new QLabel(text, parent);
    label->move(kSentenceLeft, Px(top));
    label->adjustSize();
    return label;
}
}  // namespace

NormalizationDialog::NormalizationDialog(Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      prompter_(prompter)
{
    setFont(InterfaceFont(QStringLiteral("ＭＳ ゴシック"), 9.75));
    setModal(true);
    setFixedSize(kDesignSize);
    Offset = SentenceLabel(this, tr("オフセット:               を0にする"), 75);
    Shift = NumberBox(this, 15);
    FitIntoGap(Shift, Offset);
    Minimum = ShownValue(this, 450);
    Normalize = SentenceLabel(this, tr("規格化定数:               を1にする"), 975);
    NormAmp = NumberBox(this, 915);
    FitIntoGap(NormAmp, Normalize);
    MaxMinDiff = ShownValue(this, 1350);
    // A translation longer than the design's sentences widens the dialog rather than run out of it.
    const int needed = std::max(Offset->geometry().right(), Normalize->geometry().right()) + kSentenceLeft;
    if (needed > width()) setFixedSize(needed, height());
    OKbutton = new QPushButton(QStringLiteral("&OK"), this);
    OKbutton->setGeometry(Px(375), Px(1815), Px(1245), Px(345));
    OKbutton->setDefault(true);
    Cancel = new QPushButton(tr("キャンセル"), this);
    Cancel->setGeometry(Px(2115), Px(1815), Px(1245), Px(345));
    Cancel->setAutoDefault(false);
    connect(OKbutton, &QPushButton::clicked, this, &NormalizationDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &NormalizationDialog::reject);
    connect(qApp, &QApplication::focusChanged, this, &NormalizationDialog::FocusChanged);
    Shift->setFocus();
}

NormalizationDialog::~NormalizationDialog()
{
    disconnect(qApp, &QApplication::focusChanged, this, &NormalizationDialog::FocusChanged);
}

void NormalizationDialog::setProposal(const NormProposal& proposal)
{
    setWindowTitle(proposal.caption);
    Shift->setText(ShortForm(proposal.offset));
    Minimum->setText(tr("データ最小値 %1").arg(Shift->text()));
    NormAmp->setText(ShortForm(proposal.constant));
    MaxMinDiff->setText(tr("最大値と最小値の差 %1").arg(NormAmp->text()));
}

NormChoice NormalizationDialog::choice() const
{
    return {ReadNumber(Shift->text()), float(ReadNumber(NormAmp->text()))};
}

bool NormalizationDialog::Warn(QLineEdit* box, const QString& text)
{
    warning_ = true;
    prompter_.message(text, kProgramTitle, MsgIcon::Exclamation);
    box->setFocus();
    box->selectAll();
    warning_ = false;
    return false;
}

bool NormalizationDialog::CheckShift() { return OffsetFromText(Shift->text()) || Warn(Shift, kShiftWarning); }

bool NormalizationDialog::CheckNormAmp()
{
    return ConstantFromText(NormAmp->text()) || Warn(NormAmp, kNormAmpWarning);
}

// Leaving a box for another control of the dialog checks it; going to Cancel does not, so the
// person can always give up, and neither does a focus that leaves the dialog.
void NormalizationDialog::FocusChanged(QWidget* old, QWidget* now)
{
    if (warning_ || !isVisible() || !now || now == Cancel || now->window() != this) return;
    if (old == NormAmp) CheckNormAmp();
    else if (old == Shift) CheckShift();
}

void NormalizationDialog::accept()
{
    if (CheckShift() && CheckNormAmp()) QDialog::accept();
}

void NormalizationDialog::reject()
{
    NormAmp->setText(QStringLiteral("0"));
    QDialog::reject();
}

void NormalizationDialog::closeEvent(QCloseEvent* event)
{
    // The close box exports with the numbers shown, once they are usable.
    event->ignore();
    accept();
}

NormChoice RunNormCondforI(QWidget* parent, Prompter& prompter, const NormProposal& proposal)
{
    NormalizationDialog dialog(prompter, parent);
    dialog.setProposal(proposal);
    PlaceWindow(&dialog, 0, 0);
    dialog.exec();
    QCoreApplication::processEvents();
    return dialog.choice();
}
