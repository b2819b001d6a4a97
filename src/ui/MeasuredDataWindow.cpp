#include "ui/MeasuredDataWindow.h"

#include "document/SpectrumDocument.h"

#include "base/Cp932.h"
#include "base/FormPlace.h"
#include "import/EdgeChoice.h"
#include "import/MeasInfoReport.h"
#include "import/ReportText.h"
#include "series/EdgeFinding.h"
#include "store/Store.h"
#include "ui/ConditionsWindow.h"
#include "ui/EdgeDialog.h"
#include "ui/InterfaceFont.h"
#include "ui/Twips.h"
#include "ui/WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QValidator>
#include <functional>

namespace {
FormPlace gPlace;  // for the run
const QSize kDesignSize(Px(6840), Px(2790));
// Where the edge dialog goes, from this window's top-left corner.
const QPoint kEdgeDialogOffset(Px(1600), Px(1000));
constexpr int kPanelTop = Px(690);
constexpr int kSampleLeft = Px(1185);
constexpr int kCloseSize = Px(345);
// The sample text's field in the file: 65 bytes of code page 932, where a Japanese character
// takes two.
constexpr int kSampleBytes = 65;

bool FitsSampleField(const QString& text) { return Cp932::encode(text).size() <= kSampleBytes; }

// The length of the character that ends at `pos`: two for a surrogate pair, else one.
int CharBefore(const QString& text, int pos)
{
    return pos >= 2 && text[pos - 1].isLowSurrogate() && text[pos - 2].isHighSurrogate() ? 2 : 1;
}

// The longest start of `text` that the field holds.
QString SampleFieldPrefix(const QString& text)
{
    int end = int(text.size());
    while (end > 0 && !FitsSampleField(text.left(end))) end -= CharBefore(text, end);
    return text.left(end);
}

// Keeps the sample name within its field while it is typed. What does not fit is what was just
// typed or pasted, which stands before the cursor: it is taken away again, and the person hears
// a beep, instead of losing the end of the name silently when it is stored.
class SampleFieldValidator : public QValidator {
public:
    SampleFieldValidator(QObject* parent, std::function<void()> overflow)
        : QValidator(parent), overflow_(std::move(overflow))
    {}

    State validate(QString& input, int& pos) const override
    {
        if (FitsSampleField(input)) return Acceptable;
        while (pos > 0 && !FitsSampleField(input)) {
            const int n = CharBefore(input, pos);
            input.remove(pos - n, n);
            pos -= n;
        }
        overflow_();
        return FitsSampleField(input) ? Acceptable : Invalid;
    }

private:
    std::function<void()> overflow_;
};

// The background of the sample name: the system's window background (the white of a text box
// that takes input, which Qt calls Base) while it is edited, the button face while it only shows.
void SetSampleBackground(QLineEdit* w, bool editing)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base,
               editing ? QApplication::palette(w).color(QPalette::Base) : p.color(QPalette::Button));
    w->setPalette(p);
}
}  // namespace

QPointer<MeasuredDataWindow> MeasuredDataWindow::current_;

MeasuredDataWindow::MeasuredDataWindow(QWidget* owner, SpectrumDocument& document)
    : QWidget(owner, Qt::Tool),  // a tool window: not in the task bar
      doc_(document), changeSampleName_(new QPushButton(tr("試料名(&N)"), this)),
      sampleName_(new QLineEdit(this)), closeMe_(new QToolButton(this)),
      edgeName_(new QLabel(tr("吸収端"), this)), edgeEnergy_(new QLabel(QStringLiteral("Eo = eV"), this)),
      panel_(NewReportPanel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("測定データの情報"));
    setFont(InterfaceFont(QStringLiteral("ＭＳ ゴシック"), 9.75));

    changeSampleName_->setGeometry(0, 0, Px(1095), Px(345));
    sampleName_->setGeometry(kSampleLeft, Px(30), Px(5640), Px(285));
    sampleName_->setFrame(false);
    sampleName_->setCursor(Qt::IBeamCursor);
    sampleName_->setValidator(new SampleFieldValidator(sampleName_, [this] { beep(); }));
    setSampleEditing(false);
    closeMe_->setGeometry(Px(6495), Px(345), kCloseSize, kCloseSize);
    closeMe_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    edgeName_->setGeometry(0, Px(345), Px(1230), Px(300));
    edgeName_->setFrameShape(QFrame::Box);
    edgeName_->setAlignment(Qt::AlignCenter);
    edgeEnergy_->setGeometry(Px(1260), Px(375), Px(5160), Px(270));
    panel_->setGeometry(0, kPanelTop, Px(6840), Px(2100));

    connect(changeSampleName_, &QPushButton::clicked, this, &MeasuredDataWindow::changeSampleNameClicked);
    connect(sampleName_, &QLineEdit::returnPressed, this, &MeasuredDataWindow::sampleNameReturnPressed);
    connect(closeMe_, &QToolButton::clicked, this, &QWidget::close);
    sampleName_->installEventFilter(this);
    edgeName_->installEventFilter(this);
    // The edge found moves with the energies (an angle correction, its undo) and the edge chosen.
    connect(&doc_, &SpectrumDocument::valuesChanged, this, &MeasuredDataWindow::refreshEdgeLabels);
    connect(&doc_, &SpectrumDocument::edgeChanged, this, &MeasuredDataWindow::refreshEdgeLabels);

    InitFormPlace(gPlace, kDesignSize, 0, 0);
    RestoreWindowPlace(gPlace, this);
    refresh();
}

MeasuredDataWindow* MeasuredDataWindow::showFor(QWidget* owner, SpectrumDocument& document,
                                                const EdgeLabelHooks& edge)
{
    if (current_ && &current_->doc_ != &document) current_->close();
    if (!current_) {
        current_ = new MeasuredDataWindow(owner, document);
        if (edge.table && edge.prompter) {
            MeasuredDataWindow* info = current_;
            connect(info, &MeasuredDataWindow::edgeDialogRequested, info,
                    [info, edge](const QPoint& where) { info->RunEdgeDialog(edge, where); });
        }
    } else {
        current_->refresh();
    }
    current_->show();
    current_->raise();
    current_->activateWindow();
    return current_;
}

MeasuredDataWindow* MeasuredDataWindow::current() { return current_; }

void MeasuredDataWindow::closeInfo()
{
    if (current_) current_->close();
}

void MeasuredDataWindow::refresh()
{
    const MeasHeader& h = doc_.spectrum().DataHeader;
    setWindowTitle(RawDataInfoCaption(h));
    // Without the blanks that pad the field: End then puts the caret after the last character,
    // where typing goes on. A text read longer than the field shows what a save keeps of it.
    sampleName_->setText(SampleFieldPrefix(TrimRight(ShownText(h.SampleText))));
    sampleName_->setCursorPosition(0);
    ShowReportText(panel_, RawDataInfoText(h));
    refreshEdgeLabels();
}

void MeasuredDataWindow::refreshEdgeLabels()
{
    const Spectrum& s = doc_.spectrum();
    edgeName_->setText(EdgeNameLabel(s.DataHeader));
    // Beside the edge energy chosen, the edge the data show: a compound's lies above its
    // element's by the chemical shift, a miscalibrated scan's off it by the error.
    QString energy = EdgeEnergyLabel(s.DataHeader);
    if (const std::optional<double> found = FindEdge(s))
        energy += QStringLiteral("    ") + tr("データ中の吸収端 %1 eV").arg(QString::number(*found, 'f', 1));
    edgeEnergy_->setText(energy);
}

void MeasuredDataWindow::setSampleEditing(bool editing)
{
    SetSampleBackground(sampleName_, editing);
    sampleName_->setReadOnly(!editing);
}

void MeasuredDataWindow::beep()
{
    QApplication::beep();
    emit beeped();
}

void MeasuredDataWindow::changeSampleNameClicked()
{
    setSampleEditing(true);
    sampleName_->setFocus();
}

void MeasuredDataWindow::sampleNameReturnPressed() { changeSampleName_->setFocus(); }

void MeasuredDataWindow::sampleNameFocusOut()
{
    if (sampleName_->isReadOnly()) return;
    setSampleEditing(false);
    // Padded to the field's width only here, as the header holds it.
    doc_.setSampleText(TrimRight(sampleName_->text()));
    sampleName_->setCursorPosition(0);  // the start of the name in view again
}

void MeasuredDataWindow::RunEdgeDialog(const EdgeLabelHooks& edge, const QPoint& where)
{
    const EdgeTable* table = edge.table();
    if (!table) return;
    if (const std::optional<EdgeChoice> choice =
            ::RunEdgeDialog(this, where, *table, doc_.spectrum(), *edge.prompter))
        doc_.applyEdgeChoice(*choice, *edge.prompter, false);
}

void MeasuredDataWindow::edgeNameClicked()
{
    emit edgeDialogRequested(pos() + kEdgeDialogOffset);
    refreshEdgeLabels();
}

bool MeasuredDataWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Focus that leaves with the whole window (another program comes to the front) does not end
    // the editing; focus that moves to another control does.
    if (watched == sampleName_ && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        sampleNameFocusOut();
    if (watched == edgeName_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        edgeName_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        edgeNameClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MeasuredDataWindow::closeEvent(QCloseEvent* event)
{
    sampleNameFocusOut();  // an edit in progress is kept, not lost with the window
    SaveWindowPlace(this, gPlace);
    QWidget::closeEvent(event);
    // The window deletes itself only later; opening it again before then makes a new one.
    if (current_ == this) current_ = nullptr;
}

void MeasuredDataWindow::resizeEvent(QResizeEvent* event)
{
    const int w = width();
    sampleName_->resize(std::max(0, w - kSampleLeft), sampleName_->height());
    closeMe_->move(w - kCloseSize, closeMe_->y());
    panel_->resize(w, std::max(0, height() - kPanelTop));
    QWidget::resizeEvent(event);
}
