#pragma once
// The manual angle-correction dialog ("CorrectAngleForm" form): the energy where a feature lies and
// the energy where it should lie, their Bragg angles and the correction angle between them. What it
// knows and checks is ManualAngleCorrection's; the dialog shows it, runs a box's check when the box
// loses the focus, and applies the correction on OK (or on Yes to the close box's question).
#include "correct/ManualAngleCorrection.h"

#include <QDialog>
#include <optional>

class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;

class AngleCorrectionDialog : public QDialog {
    Q_OBJECT
public:
    // Both boxes start at the energy of point `cursor` of `spectrum`; OK has `shift` put the
    // correction into the spectrum.
    AngleCorrectionDialog(const Spectrum& spectrum, AngleShifter shift, int cursor, Prompter& prompter,
                          QWidget* parent = nullptr);

    // Shows the dialog centred on the screen and waits until it closes; true when the angles were
    // corrected.
    bool run();
    bool applied() const { return applied_; }
    // The correction angle put into the spectrum (0 before).
    float appliedDelta() const { return appliedDelta_; }
    // Calibration on an edge: 修正前 the edge found in the data, 修正後 the table energy of its
    // element, and a line under the buttons that says what a calibration is made on.
    void proposeCalibration(float foundEdge, float tableEnergy);
    QLabel* calibrationNote() const { return note_; }

    QLineEdit* orgEnergy() const { return OrgEnergy; }
    QLineEdit* destEnergy() const { return DestEnergy; }
    QLabel* orgAngleLabel() const { return OrgAngleLabel; }
    QLabel* destAngleLabel() const { return DestAngleLabel; }
    QLabel* corrAngle() const { return CorrAngle; }
    QPushButton* okButton() const { return OKbutton; }
    QPushButton* cancelButton() const { return CancelButton; }
    const ManualAngleCorrection& correction() const { return correction_; }

public slots:
    void reject() override;  // Esc and キャンセル

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QLineEdit* box(EnergyBox which) const { return which == EnergyBox::Org ? OrgEnergy : DestEnergy; }
    // The check of a box; false when its value was refused (the focus is back in it).
    bool CheckEnergyBox(EnergyBox which, bool updateLabel);
    // The correction label after a check; false when the correction angle was refused.
    bool UpdateCorrectionLabel();
    // Runs the checks that a box's edit has not had yet (the press on OK or the close box may come
    // before its loss of focus is handled); false when one refused.
    bool CheckEditedBoxes();
    // Applies the correction; false when it was refused and the dialog stays open.
    bool ApplyCorrection();
    void FocusBack(QLineEdit* target);
    void okClicked();

    Prompter& prompter_;
    ManualAngleCorrection correction_;
    bool applied_ = false;
    float appliedDelta_ = 0;
    QLabel* note_ = nullptr;
    bool refocusing_ = false;
    std::optional<EnergyBox> pendingCheck_;

    QLabel* OrgValue;
    QLineEdit* OrgEnergy;
    QLabel* OrgAngleLabel;
    QLabel* DestValue;
    QLineEdit* DestEnergy;
    QLabel* DestAngleLabel;
    QLabel* CorrAngle;
    QPushButton* OKbutton;
    QPushButton* CancelButton;
};
