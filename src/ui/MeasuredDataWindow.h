#pragma once
// The measured-data information window ("RawDataInfo" form): the header of the loaded spectrum,
// whatever its format, with the sample text that the person may edit and the absorption-edge
// labels.
//
// It works on the Spectrum it is given and changes one thing of it: DataHeader.SampleText, when
// the person has edited the sample name (IsChanged stays as it is: the sample text is no change
// of the measured data). The edge fields are changed by the edge dialog that a click on the edge
// label asks for; this window only shows them again afterwards.
#include <QPointer>
#include <QWidget>
#include <functional>

class EdgeTable;
class Prompter;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class SpectrumDocument;

// What a click on the edge label needs to show the edge dialog: the edge table (null when there
// is none to offer) and the prompter that asks for an edge not in it and warns about one outside
// the data. Without them the click only emits edgeDialogRequested.
struct EdgeLabelHooks {
    std::function<const EdgeTable*()> table;
    Prompter* prompter = nullptr;
};

class MeasuredDataWindow : public QWidget {
    Q_OBJECT
public:
    MeasuredDataWindow(QWidget* owner, SpectrumDocument& document);

    // Opens the window of the run for `spectrum` (or brings the open one up to date) and gives it
    // the focus. A window opened here with `edge` hooks runs the edge dialog on its edge label.
    static MeasuredDataWindow* showFor(QWidget* owner, SpectrumDocument& document,
                                       const EdgeLabelHooks& edge = {});
    static MeasuredDataWindow* current();
    // Closes the open window (before a new file is read).
    static void closeInfo();

    // Caption, sample name, panel and edge labels from the header.
    void refresh();
    void refreshEdgeLabels();

    // The controls, named as the window names them.
    QPushButton* ChangeSampleName() const { return changeSampleName_; }
    QLineEdit* SampleName() const { return sampleName_; }
    QToolButton* CloseMe() const { return closeMe_; }
    QLabel* EdgeName() const { return edgeName_; }
    QLabel* EdgeEnergy() const { return edgeEnergy_; }
    QPlainTextEdit* Panel() const { return panel_; }

signals:
    // Emitted with every beep (typing that does not fit the sample field), so that it can be seen
    // without a speaker.
    void beeped();
    // A click on the edge label: the edge dialog is to be shown, modally, with its top-left corner
    // at `where` (screen coordinates). The labels are refreshed when the connected slot returns.
    void edgeDialogRequested(const QPoint& where);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changeSampleNameClicked();
    void sampleNameReturnPressed();
    void sampleNameFocusOut();
    void edgeNameClicked();
    void setSampleEditing(bool editing);
    // The edge dialog below and right of this window; the choice goes into the header.
    void RunEdgeDialog(const EdgeLabelHooks& edge, const QPoint& where);
    void beep();

    SpectrumDocument& doc_;
    QPushButton* changeSampleName_;
    QLineEdit* sampleName_;
    QToolButton* closeMe_;
    QLabel* edgeName_;
    QLabel* edgeEnergy_;
    QPlainTextEdit* panel_;
    static QPointer<MeasuredDataWindow> current_;
};
