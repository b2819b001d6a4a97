/*
 * Keeps one label per range mark in a small tool window and shows or hides it as marks come and
 * go. ShowMarker and HideMarker are where a mark changes: they keep the label and its entry in
 * shown_ in step, and the other calls that set or clear marks go through them. A language switch
 * rebuilds the visible texts from shown_. Presses on the panel and on its labels feed the same
 * three drag steps.
 */
#include "ui/RangePanel.h"

#include "plot/Fonts.h"
#include "ui/Twips.h"
#include "ui/WindowPlace.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr QSize kDesignSize{Px(2370), Px(1515)};
constexpr int kLabelLeft = Px(60);

// Rows carry their own RangeLabel, so their order is free, but each RangeLabel needs one: labels_
// is filled from these rows and its pointers are used unchecked.
struct LabelDesign {
    RangeLabel which;
    const char* caption;  // UTF-8
    const char* family;
    int topTwips;
};
// The Japanese and Greek tags take the Gothic face, the Latin ones Arial; in English every tag
// is in the interface face.
constexpr std::array<LabelDesign, kRangeLabelCount> kLabels{{
    {RangeLabel::Edge, "吸収端 eV", "ＭＳ ゴシック", 15},
    {RangeLabel::DataStart, "Data Start  eV", "Arial", 195},
    {RangeLabel::DataEnd, "Data End  eV", "Arial", 405},
    {RangeLabel::DispStart, "Disp Start  eV", "Arial", 615},
    {RangeLabel::DispEnd, "Disp End  eV", "Arial", 840},
    {RangeLabel::ChiStart, "χ Start  eV", "ＭＳ ゴシック", 1080},
    {RangeLabel::ChiEnd, "χ End  eV", "ＭＳ ゴシック", 1275},
}};
}  // namespace

RangePanel::RangePanel(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("設定"));
    setFixedSize(kDesignSize);
    // Shown at each open beside the main window, which keeps the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    BuildLabels();
    PlaceWindow(this, 1, -1);
}

void RangePanel::BuildLabels()
{
    for (const LabelDesign& d : kLabels) {
        auto* l = new QLabel(QString::fromUtf8(d.caption), this);
        l->setTextFormat(Qt::PlainText);  // "&" and "<" are shown as they are
        l->setAutoFillBackground(false);
        l->move(kLabelLeft, Px(d.topTwips));
        l->adjustSize();
        l->hide();
        l->installEventFilter(this);
        labels_[size_t(d.which)] = l;
    }
    // Comes after the loop because it reaches every label through labels_.
    ApplyFonts();
}

void RangePanel::ApplyFonts()
{
    for (const LabelDesign& d : kLabels) {
        QFont font(InterfaceFace(QString::fromUtf8(d.family)));
        font.setPointSizeF(9.75);
        label(d.which)->setFont(font);
    }
}

void RangePanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("設定"));
        // The faces come first, since ShowMarker sizes each label to its text in the font it then
        // has.
        ApplyFonts();
        for (int k = 0; k < kRangeLabelCount; ++k) {
            if (const std::optional<Shown>& s = shown_[size_t(k)])
                ShowMarker(RangeLabel(k), s->value, s->unit);
        }
    }
    QWidget::changeEvent(event);
}

void RangePanel::OpenForNewFile()
{
    InitLabels();
    // A plain show() would leave a minimised panel minimised.
    if (isMinimized()) showNormal();
    else show();
    raise();
}

void RangePanel::InitLabels()
{
    for (int k = 0; k < kRangeLabelCount; ++k) HideMarker(RangeLabel(k));
}

void RangePanel::ShowMarker(RangeLabel which, float value, const QString& unit)
{
    QLabel* l = label(which);
    // On a language switch `unit` refers to the string inside this very entry; the temporary
    // copies it before the entry is overwritten.
    shown_[size_t(which)] = Shown{value, unit};
    l->setText(MarkerText(RangeLabelTag(which), value, unit));
    l->adjustSize();
    l->show();
}

void RangePanel::HideMarker(RangeLabel which)
{
    // Without the reset, the next language switch would show the label again.
    shown_[size_t(which)].reset();
    label(which)->hide();
}

// Labels named in neither list keep what they show; one named in both ends up shown.
void RangePanel::ShowMarks(const RangeResult& result)
{
    for (RangeLabel which : result.hidden) HideMarker(which);
    for (const Marker& m : result.shown) ShowMarker(m.label, m.value, m.unit);
}

void RangePanel::ShowMarks(const RangeMarks& marks)
{
    for (int k = 0; k < kRangeLabelCount; ++k) {
        const auto which = RangeLabel(k);
        if (const std::optional<Marker>& m = marks[which]) ShowMarker(which, m->value, m->unit);
        else HideMarker(which);
    }
}

void RangePanel::CloseForGood()
{
    // Set before close(), which runs closeEvent at once and would otherwise only minimise the
    // panel.
    closingForGood_ = true;
    close();
}

void RangePanel::closeEvent(QCloseEvent* event)
{
    if (closingForGood_) {
        event->accept();
        return;
    }
    // The panel stays for the run: closing it puts it out of the way.
    event->ignore();
    setWindowState(windowState() | Qt::WindowMinimized);
}

void RangePanel::DragStart(const QPoint& globalPos)
{
    if (isMinimized()) return;
    dragging_ = true;
    dragPointer_ = globalPos;
    dragWindow_ = pos();
    setCursor(Qt::SizeAllCursor);
}

void RangePanel::DragTo(const QPoint& globalPos)
{
    // Measured from the press, not from the last move, so rounding never adds up: panel at (100,
    // 50), pressed at (500, 300), pointer now at (520, 290) gives (120, 40).
    if (dragging_) move(dragWindow_ + (globalPos - dragPointer_));
}

void RangePanel::DragEnd(const QPoint& globalPos)
{
    if (!dragging_) return;
    // The last move must come before dragging_ is cleared, or DragTo would ignore it.
    DragTo(globalPos);
    dragging_ = false;
    unsetCursor();
}

void RangePanel::mousePressEvent(QMouseEvent* event) { DragStart(event->globalPosition().toPoint()); }
void RangePanel::mouseMoveEvent(QMouseEvent* event) { DragTo(event->globalPosition().toPoint()); }
void RangePanel::mouseReleaseEvent(QMouseEvent* event) { DragEnd(event->globalPosition().toPoint()); }

// Returning true keeps the event from the label; screen coordinates make it irrelevant which
// widget was pressed.
bool RangePanel::eventFilter(QObject* watched, QEvent* event)
{
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || !watched->isWidgetType()) return QWidget::eventFilter(watched, event);
    const QPoint at = mouse->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress: DragStart(at); return true;
    case QEvent::MouseMove: DragTo(at); return true;
    case QEvent::MouseButtonRelease: DragEnd(at); return true;
    default: return QWidget::eventFilter(watched, event);
    }
}
