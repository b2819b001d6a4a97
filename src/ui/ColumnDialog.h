#pragma once
// The column dialog of a text data file: which column is the energy and in what unit (eV, keV,
// or a Bragg angle with its crystal), which is Io and which I columns are summed, what was
// measured, and an optional reference column, with the file's first rows to go by. A confirmed
// choice is remembered for the next file with the same labels.
#include "import/ColumnChoice.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSettings;
class QTableWidget;

class ColumnDialog : public QDialog {
    Q_OBJECT
public:
    // `memory` holds the choices confirmed before, by the labels of their files.
    ColumnDialog(const ColumnSetup& setup, QSettings& memory, QWidget* parent = nullptr);

    // The confirmed choice; no value before the confirming press.
    const std::optional<ColumnChoice>& Choice() const { return choice_; }
    // What the controls say now.
    ColumnChoice Current() const;
    // The controls set from a choice; columns it leaves unset keep their place.
    void Apply(const ColumnChoice& choice);

    QComboBox* EnergyColumn() const { return energyColumn_; }
    QComboBox* EnergyUnit() const { return energyUnit_; }
    QComboBox* Crystal() const { return crystal_; }
    QComboBox* IoColumn() const { return ioColumn_; }
    QListWidget* IColumns() const { return iColumns_; }
    QComboBox* RefColumn() const { return refColumn_; }
    QRadioButton* KindButton(ColumnKind kind) const;
    QPushButton* ReadButton() const { return read_; }
    QLabel* Problem() const { return problem_; }

    // The remembered choice for files with these labels, if any.
    static std::optional<ColumnChoice> Recall(QSettings& memory, const QStringList& labels);

private:
    void Read_Click();
    void Kind_Changed();
    void Unit_Changed();
    void IColumn_Changed(int row);
    QComboBox* ColumnBox(bool withNone);
    QTableWidget* Preview() const;

    ColumnSetup setup_;
    QSettings& memory_;
    QComboBox* energyColumn_ = nullptr;
    QComboBox* energyUnit_ = nullptr;
    QComboBox* crystal_ = nullptr;
    QComboBox* ioColumn_ = nullptr;
    QListWidget* iColumns_ = nullptr;
    QComboBox* refColumn_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* read_ = nullptr;
    std::optional<ColumnChoice> choice_;
};

// The dialog run modally over `parent`; the Qt prompter's answer to chooseColumns.
std::optional<ColumnChoice> RunColumnDialog(QWidget* parent, const ColumnSetup& setup, QSettings& memory);
