#pragma once
// The range panel ("RngPts" form): a small floating window beside the main window that echoes each
// mark set at the cursor (edge, used range, display range, EXAFS region) as its value: the marks
// the document holds. Closing it only minimises it, so the marks stay at hand until the next file
// is opened.
#include "correct/RangeCommands.h"
#include "document/RangeMarks.h"

#include <QPoint>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;

class RangePanel : public QWidget {
    Q_OBJECT
public:
    // Owned by the main window, so that it stays above it; placed at the top right of the screen.
    explicit RangePanel(QWidget* owner);

    // At each open of a file: every label hidden, the panel shown and restored if minimised.
    void OpenForNewFile();
    // Hides every label.
    void InitLabels();
    // The label shows its tag, the value and the unit, and becomes visible.
    void ShowMarker(RangeLabel label, float value, const QString& unit);
    void HideMarker(RangeLabel label);
    // Shows what a range command marked: its hidden labels first, then its marks in order.
    void ShowMarks(const RangeResult& result);
    // Shows the marks as they are: each label with its mark, or hidden.
    void ShowMarks(const RangeMarks& marks);
    // When the program ends the panel really closes.
    void CloseForGood();

    QLabel* label(RangeLabel which) const { return labels_[size_t(which)]; }

protected:
    // A switch of language: the title, the faces and the shown marks in the new language.
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A press on a label drags the panel, not the label.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLabels();
    void ApplyFonts();
    void DragStart(const QPoint& globalPos);
    void DragTo(const QPoint& globalPos);
    void DragEnd(const QPoint& globalPos);

    std::array<QLabel*, kRangeLabelCount> labels_{};
    // What each shown label shows, so that its text can be made anew in another language.
    struct Shown {
        float value;
        QString unit;
    };
    std::array<std::optional<Shown>, kRangeLabelCount> shown_{};
    bool dragging_ = false;
    QPoint dragPointer_;  // pointer position at the press, screen coordinates
    QPoint dragWindow_;   // panel position at the press
    bool closingForGood_ = false;
};
