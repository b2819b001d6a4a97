#pragma once
// The edge selection "吸収端設定" ("SelectEdge" form): a small tool window with the list of tabulated
// edges (and "(other)" for one the table does not hold), the tabulated energy of the chosen line
// and the button that closes it.
//
// It produces an EdgeChoice; the caller stores it (StoreEdgeChoice, which also warns about an
// edge outside the data). While SyncCursor is set, every line chosen asks for the main cursor on
// the point nearest its energy (cursorWanted), so the person sees where the edge lies; the window
// that owns the cursor connects to it, and this dialog knows no window but its owner.
#include "base/Prompter.h"
#include "base/UiText.h"
#include "import/EdgeChoice.h"

#include <QDialog>
#include <optional>

class EdgeTable;
class QLabel;
class QListWidget;
class QPushButton;
struct Spectrum;

inline constexpr UiText kOtherEdgeTitle{"EdgeDialog",
                                        QT_TRANSLATE_NOOP("EdgeDialog", "リストにない吸収端の指定")};
inline constexpr UiText kOtherElementPrompt{"EdgeDialog", QT_TRANSLATE_NOOP("EdgeDialog", "吸収原子")};
inline constexpr UiText kOtherShellPrompt{"EdgeDialog", QT_TRANSLATE_NOOP("EdgeDialog", "吸収端")};
inline constexpr UiText kOtherEnergyPrompt{"EdgeDialog",
                                           QT_TRANSLATE_NOOP("EdgeDialog", "吸収端エネルギー/eV")};

class EdgeDialog : public QDialog {
    Q_OBJECT
public:
    // The list is filled from `table` and preselected by the edge found in `spectrum`'s data (by
    // the edge energy of its header when the data show no clear rise);
    // an "(other)" edge is asked for through `prompter` when the dialog closes.
    EdgeDialog(QWidget* owner, const EdgeTable& table, const Spectrum& spectrum, Prompter& prompter);

    // While true, choosing a line moves the main cursor; closing the dialog clears it.
    bool SyncCursor() const { return syncCursor_; }
    void setSyncCursor(bool sync) { syncCursor_ = sync; }
    // What the person chose, once the dialog has closed.
    const std::optional<EdgeChoice>& choice() const { return choice_; }

    QListWidget* EdgeList() const { return edgeList_; }
    QPushButton* Selected() const { return selected_; }
    QLabel* EdgeLabel() const { return edgeLabel_; }
    QLabel* EnergyValue() const { return energyValue_; }

    // Every way of closing (the button, Enter, a double-click, Esc) stores the choice first.
    void done(int result) override;

protected:
    // The first showing loads the dialog: the list is filled and preselected, and the line
    // chosen shown (and the cursor moved, while SyncCursor).
    void showEvent(QShowEvent* event) override;

signals:
    // The main cursor is to stand on this point (only while SyncCursor).
    void cursorWanted(int point);
    // The dialog has closed with this choice; SyncCursor is false by now.
    void edgeChosen(const EdgeChoice& choice);

private:
    void FillList();
    void edgeListClicked(int line);
    qint32 LineEnergy(int line) const;
    void ShowLineEnergy(int line);
    // The main cursor asked for on the point nearest `energy` (only while SyncCursor).
    void WantCursorAt(float energy);
    EdgeChoice ChoiceOfLine(int line);

    const EdgeTable& table_;
    const Spectrum& spectrum_;
    Prompter& prompter_;
    bool syncCursor_ = false;
    bool loaded_ = false;
    bool closing_ = false;
    std::optional<EdgeChoice> choice_;
    QListWidget* edgeList_;
    QPushButton* selected_;
    QLabel* edgeLabel_;
    QLabel* energyValue_;
};

// The dialog of the measured-data window's edge label: placed with its top-left corner at
// `where` and shown modally; the choice it closed with.
std::optional<EdgeChoice> RunEdgeDialog(QWidget* owner, const QPoint& where, const EdgeTable& table,
                                        const Spectrum& spectrum, Prompter& prompter);
