#pragma once
// The measurement-condition window ("MeasCondForm" form): a read-only text panel that a raw-data
// reader fills with the report of the file it is reading. One such window is open at a time; each
// report replaces its caption and text, and the reader goes on without waiting for it.
#include <QPointer>
#include <QWidget>

class QPlainTextEdit;

class ConditionsWindow : public QWidget {
    Q_OBJECT
public:
    explicit ConditionsWindow(QWidget* owner = nullptr);

    // Puts the report into the open condition window, or into a new one owned by `owner`, and
    // shows it without waiting. The window closes itself when the person closes it.
    static ConditionsWindow* showReport(QWidget* owner, const QString& caption, const QString& text);
    // The open condition window, if any.
    static ConditionsWindow* current();
    // Closes the open condition window (before a new file is read, its report is out of date).
    static void closeReport();

    void PanelCls();
    void PanelPrint(const QString& text);  // text and CR LF
    void PanelPrintNoNewLine(const QString& text);
    // The panel's text as the reports wrote it, CR LF line ends included.
    QString panelText() const { return text_; }
    QPlainTextEdit* panel() const { return panel_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setPanelText(const QString& text);

    QPlainTextEdit* panel_;
    QString text_;
    static QPointer<ConditionsWindow> current_;
};

// The panel both information windows show a report in: borderless, read-only, both scroll bars,
// in the button face colours, ＭＳ ゴシック 9.
QPlainTextEdit* NewReportPanel(QWidget* parent);
// Shows a report, written with CR LF line ends, in such a panel.
void ShowReportText(QPlainTextEdit* panel, const QString& text);
