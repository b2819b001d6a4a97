#include "ui/MeasCondForm.h"

#include "base/FormPlace.h"
#include "ui/Twips.h"
#include "ui/WindowPlace.h"

#include <QCloseEvent>
#include <QPlainTextEdit>

namespace {
// Remembered for the run: where the person last left the window.
FormPlace gPlace;
const QSize kDesignSize(Px(6840), Px(2400));
} // namespace

QPointer<MeasCondForm> MeasCondForm::current_;

QPlainTextEdit* NewReportPanel(QWidget* parent)
{
    auto* panel = new QPlainTextEdit(parent);
    panel->setReadOnly(true);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setLineWrapMode(QPlainTextEdit::NoWrap);
    panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    panel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    colours.setColor(QPalette::Text, colours.color(QPalette::ButtonText));
    panel->setPalette(colours);
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSizeF(9);
    panel->setFont(font);
    // Tab stops every eight characters, where the reports' columns expect them.
    panel->setTabStopDistance(8 * panel->fontMetrics().horizontalAdvance(u' '));
    return panel;
}

void ShowReportText(QPlainTextEdit* panel, const QString& text)
{
    // The reports end lines with CR LF, which the panel would show as two line breaks.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    panel->setPlainText(shown);
}

MeasCondForm::MeasCondForm(QWidget* owner) : QWidget(owner, Qt::Window), panel_(NewReportPanel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("測定条件"));
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSizeF(9);
    setFont(font);
    InitFormPlace(gPlace, kDesignSize, 0, 0);
    RestoreWindowPlace(gPlace, this);
}

MeasCondForm* MeasCondForm::showReport(QWidget* owner, const QString& caption, const QString& text)
{
    if (!current_) current_ = new MeasCondForm(owner);
    current_->setWindowTitle(caption);
    current_->setPanelText(text);
    current_->show();
    current_->raise();
    return current_;
}

MeasCondForm* MeasCondForm::current() { return current_; }

void MeasCondForm::closeReport()
{
    if (current_) current_->close();
}

void MeasCondForm::PanelCls() { setPanelText(QString()); }

void MeasCondForm::PanelPrint(const QString& text) { setPanelText(text_ + text + QStringLiteral("\r\n")); }

void MeasCondForm::PanelPrintNoNewLine(const QString& text) { setPanelText(text_ + text); }

void MeasCondForm::setPanelText(const QString& text)
{
    text_ = text;
    ShowReportText(panel_, text);
}

void MeasCondForm::closeEvent(QCloseEvent* event)
{
    SaveWindowPlace(this, gPlace);
    QWidget::closeEvent(event);
    // The window deletes itself only later; a report that comes before (the next read's) needs
    // a window of its own.
    if (current_ == this) current_ = nullptr;
}

void MeasCondForm::resizeEvent(QResizeEvent* event)
{
    panel_->setGeometry(rect());
    QWidget::resizeEvent(event);
}
