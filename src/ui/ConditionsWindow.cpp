#include "ui/ConditionsWindow.h"

#include "base/FormPlace.h"
#include "ui/InterfaceFont.h"
#include "ui/Twips.h"
#include "ui/WindowPlace.h"

#include <QCloseEvent>
#include <QPlainTextEdit>

namespace {
// Remembered for the run: where the person last left the window.
FormPlace gPlace;
const QSize kDesignSize(Px(6840), Px(2400));
}  // namespace

QPointer<ConditionsWindow> ConditionsWindow::current_;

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
    panel->setFont(InterfaceFont(QStringLiteral("ＭＳ ゴシック"), 9));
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

ConditionsWindow::ConditionsWindow(QWidget* owner) : QWidget(owner, Qt::Window), panel_(NewReportPanel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("測定条件"));
    setFont(InterfaceFont(QStringLiteral("ＭＳ ゴシック"), 9));
    InitFormPlace(gPlace, kDesignSize, 0, 0);
    RestoreWindowPlace(gPlace, this);
}

ConditionsWindow* ConditionsWindow::showReport(QWidget* owner, const QString& caption, const QString& text)
{
    if (!current_) current_ = new ConditionsWindow(owner);
    current_->setWindowTitle(caption);
    current_->setPanelText(text);
    current_->show();
    current_->raise();
    return current_;
}

ConditionsWindow* ConditionsWindow::current() { return current_; }

void ConditionsWindow::closeReport()
{
    if (current_) current_->close();
}

void ConditionsWindow::PanelCls() { setPanelText(QString()); }

void ConditionsWindow::PanelPrint(const QString& text)
{
    setPanelText(text_ + text + QStringLiteral("\r\n"));
}

void ConditionsWindow::PanelPrintNoNewLine(const QString& text) { setPanelText(text_ + text); }

void ConditionsWindow::setPanelText(const QString& text)
{
    text_ = text;
    ShowReportText(panel_, text);
}

void ConditionsWindow::closeEvent(QCloseEvent* event)
{
    SaveWindowPlace(this, gPlace);
    QWidget::closeEvent(event);
    // The window deletes itself only later; a report that comes before (the next read's) needs
    // a window of its own.
    if (current_ == this) current_ = nullptr;
}

void ConditionsWindow::resizeEvent(QResizeEvent* event)
{
    panel_->setGeometry(rect());
    QWidget::resizeEvent(event);
}
