#pragma once
// The merge window of ファイル → スキャンの平均...: the scans of a series drawn over each other
// (mu x, or its derivative), and a table of the scans: file, the edge found in it, its shift in
// eV at the edge (typed, or set by 自動位置合わせ, which aligns every scan on the first) and
// whether it goes into the average. OK averages the included scans; what cannot be averaged is
// refused through the prompter, and the window stays open for the person to leave a scan out.
#include "base/Prompter.h"
#include "plot/PlotSurface.h"
#include "series/MergeScans.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class MergeWindow : public QDialog {
    Q_OBJECT
public:
    enum Column { FileColumn, EdgeColumn, ShiftColumn, IncludedColumn };

    MergeWindow(ScanSeries series, Prompter& prompter, QWidget* parent = nullptr);

    // Shows the window and waits; the average when the person pressed OK and it was made.
    std::shared_ptr<const MergeResult> run();

    const ScanSeries& series() const { return series_; }
    const std::shared_ptr<const MergeResult>& result() const { return result_; }
    // The energy the shifts are given at: the first included scan's found edge (its header's
    // edge energy when none was found).
    double referenceEdge() const;

    QTableWidget* table() const { return table_; }
    QCheckBox* derivativeBox() const { return derivative_; }
    QPushButton* alignButton() const { return align_; }
    QPushButton* okButton() const { return ok_; }
    const PlotSurface& plotView() const { return view_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void FillTable();
    void ShowShifts();
    void Replot();
    void itemChanged(QTableWidgetItem* item);
    // A shift typed in eV at the edge, turned into the scan's angle offset; false when it is no
    // number or has no angle.
    bool TakeTypedShift(int row, const QString& text);
    void alignClicked();
    void okClicked();

    ScanSeries series_;
    Prompter& prompter_;
    std::shared_ptr<const MergeResult> result_;
    bool filling_ = false;
    bool shownOnce_ = false;

    PlotSurface view_;
    PlotSurface parent_;
    QWidget* plot_ = nullptr;
    QTableWidget* table_ = nullptr;
    QCheckBox* derivative_ = nullptr;
    QPushButton* align_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
