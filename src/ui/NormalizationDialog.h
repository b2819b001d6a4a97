#pragma once
// The normalisation dialog ("NormCondforI" form) of the I and Io exports: the offset that becomes 0
// and the constant that becomes 1, each in a box that stands inside the gap of its label so the
// label reads as a sentence around it, with the proposed numbers shown beneath as read-only text.
//
// A constant that is not above 0 or not finite, and an offset that is not finite, are refused
// with a warning when their box loses the focus within the dialog and when the dialog is
// confirmed (OK, Enter or the close box); the focus then goes back to that box. Cancel sets the
// constant to "0", which ends the export.
#include "base/Prompter.h"
#include "base/UiText.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

inline constexpr UiText kNormAmpWarning{
    "NormalizationDialog",
    QT_TRANSLATE_NOOP("NormalizationDialog", "規格化定数に0より大きい値を設定してください")};
inline constexpr UiText kShiftWarning{
    "NormalizationDialog",
    QT_TRANSLATE_NOOP("NormalizationDialog", "オフセットに有限の数値を設定してください")};
inline const QString kProgramTitle = QStringLiteral("Miravel");

class NormalizationDialog : public QDialog {
    Q_OBJECT
public:
    // Warnings go through `prompter`.
    NormalizationDialog(Prompter& prompter, QWidget* parent = nullptr);
    ~NormalizationDialog() override;

    // Fills the boxes and the caption from the proposal.
    void setProposal(const NormProposal& proposal);
    // The numbers as the boxes hold them: the constant 0 after Cancel.
    NormChoice choice() const;

    QLineEdit* shiftBox() const { return Shift; }
    QLineEdit* normAmpBox() const { return NormAmp; }
    QLineEdit* minimumBox() const { return Minimum; }
    QLineEdit* maxMinDiffBox() const { return MaxMinDiff; }
    QPushButton* okButton() const { return OKbutton; }
    QPushButton* cancelButton() const { return Cancel; }

public slots:
    void accept() override;  // OK and Enter
    void reject() override;  // Cancel and Esc

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FocusChanged(QWidget* old, QWidget* now);
    // True when the box holds a usable number; otherwise warns and gives the box the focus.
    bool CheckShift();
    bool CheckNormAmp();
    bool Warn(QLineEdit* box, const QString& text);

    Prompter& prompter_;
    bool warning_ = false;
    QLabel* Offset;
    QLineEdit* Shift;
    QLineEdit* Minimum;
    QLabel* Normalize;
    QLineEdit* NormAmp;
    QLineEdit* MaxMinDiff;
    QPushButton* OKbutton;
    QPushButton* Cancel;
};

// Shows the dialog modally, centred on the screen, and returns the numbers it was closed with
// (a constant of 0 when cancelled).
NormChoice RunNormCondforI(QWidget* parent, Prompter& prompter, const NormProposal& proposal);
