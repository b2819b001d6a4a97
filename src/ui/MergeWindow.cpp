/*
 * Lets the person check a series of scans, shift or leave out single ones, and average the rest
 * into one result. The constructor builds the controls and then the table, whose row numbers are
 * the indexes into `series_`. Edits in the table and the automatic alignment change `series_`; the
 * shifts are then written again and the overlay is redrawn from it. Each scan's offset is kept as
 * an angle, while the table gives it in eV at one reference edge shared by all rows. OK hands the
 * series to `MergeScans`, and either a refusal is shown and the window stays open, or the result
 * is kept for `run()` to return.
 */
#include "ui/MergeWindow.h"

#include "correct/ManualAngleCorrection.h"
#include "plot/SeriesOverlay.h"
#include "series/AlignSeries.h"
#include "series/Calibration.h"
#include "series/SeriesCheck.h"
#include "ui/WindowPlace.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The overlay's two surfaces shown as one picture: the parent with the tick numbers and titles,
// the view inside it with the curves. The surfaces follow the widget's size.
class OverlayWidget : public QWidget {
public:
    OverlayWidget(PlotSurface& view, PlotSurface& parent, std::function<void()> replot, QWidget* owner)
        : QWidget(owner), view_(view), parent_(parent), replot_(std::move(replot))
    {
        setMinimumSize(560, 300);
    }

protected:
    // The parent is cleared at its new size and the view placed before the replot, since the
    // curves are drawn into surfaces of that size. At the minimum of 560 by 300 the view gets
    // 560-78-12 = 470 by 300-8-46 = 246; a widget smaller than the margins still gives it 1 pixel.
    void resizeEvent(QResizeEvent*) override
    {
        // Room on the left for the y numbers and title, below for the x numbers and title.
        constexpr int left = 78, top = 8, right = 12, bottom = 46;
        parent_.resize(width(), height());
        parent_.clear();
        view_.setPlace(left, top, std::max(1, width() - left - right), std::max(1, height() - top - bottom));
        replot_();
    }
    // Only copies the finished images, so a change of the series shows after a replot followed by
    // `update()`; `update()` alone would paint the old curves again.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, parent_.image());
        const int b = view_.Border();
        painter.setPen(palette().color(QPalette::Dark));
        // `drawRect` with a one-pixel pen covers one pixel more than the size it is given, hence
        // the -1. The view's image goes inside this frame, moved in by the border.
        painter.drawRect(view_.Left(), view_.Top(), view_.OuterWidth() - 1, view_.OuterHeight() - 1);
        painter.drawImage(view_.Left() + b, view_.Top() + b, view_.image());
    }

private:
    PlotSurface& view_;
    PlotSurface& parent_;
    std::function<void()> replot_;
};

QString EdgeText(const std::optional<double>& edge)
{
    return edge ? QString::number(*edge, 'f', 2) : QCoreApplication::translate("MergeWindow", "なし");
}

}  // namespace

MergeWindow::MergeWindow(ScanSeries series, Prompter& prompter, QWidget* parent)
    : QDialog(parent), series_(std::move(series)), prompter_(prompter)
{
    BuildControls();
    FillTable();
}

void MergeWindow::BuildControls()
{
    setWindowTitle(kMergeTitle);
    setModal(true);
    plot_ = new OverlayWidget(
        view_, parent_, [this] { Replot(); }, this);

    table_ = new QTableWidget(0, 4, this);
    table_->setHorizontalHeaderLabels({tr("ファイル"), tr("吸収端/eV"), tr("シフト/eV"), tr("平均に使用")});
    table_->horizontalHeader()->setSectionResizeMode(FileColumn, QHeaderView::Stretch);
    table_->verticalHeader()->setVisible(false);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // Room for five scans without scrolling: a session's series is seldom longer.
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                             5 * table_->verticalHeader()->defaultSectionSize() + 6);
    // The signal also comes when the program itself sets a cell, which is why the filling methods
    // raise `filling_`.
    connect(table_, &QTableWidget::itemChanged, this, &MergeWindow::itemChanged);

    derivative_ = new QCheckBox(tr("微分を表示(&D)"), this);
    connect(derivative_, &QCheckBox::toggled, this, [this] {
        Replot();
        plot_->update();
    });
    align_ = new QPushButton(tr("自動位置合わせ(&A)"), this);
    connect(align_, &QPushButton::clicked, this, &MergeWindow::alignClicked);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &MergeWindow::okClicked);
    cancel_ = new QPushButton(tr("キャンセル"), this);
    // A focused auto-default button takes over the Enter key in a dialog. Cancel is kept out of
    // that, so Enter stays with OK while Cancel has the focus.
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &MergeWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(derivative_);
    buttons->addWidget(align_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plot_, 2);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    resize(780, 700);
}

// The energy at which the shifts are shown and typed: the edge found in the first included scan,
// or the header's edge energy when none was found. With a negative index from `FirstIncluded` the
// first scan of the series stands in.
double MergeWindow::referenceEdge() const
{
    const int first = std::max(0, FirstIncluded(series_));
    if (series_.empty()) return 0;
    const SeriesScan& scan = series_[size_t(first)];
    return scan.edge.value_or(double(scan.spectrum.DataHeader.EdgeEnergy));
}

void MergeWindow::FillTable()
{
    filling_ = true;
    table_->setRowCount(int(series_.size()));
    for (int row = 0; row < int(series_.size()); ++row) {
        const SeriesScan& scan = series_[size_t(row)];
        auto* file = new QTableWidgetItem(QFileInfo(scan.file).fileName());
        file->setToolTip(scan.file);
        file->setForeground(VbColor(SeriesColor(row)));
        file->setFlags(Qt::ItemIsEnabled);
        auto* edge = new QTableWidgetItem(EdgeText(scan.edge));
        edge->setFlags(Qt::ItemIsEnabled);
        edge->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Left without text here; `ShowShifts` fills it once all rows exist.
        auto* shift = new QTableWidgetItem;
        shift->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
        shift->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* included = new QTableWidgetItem;
        included->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        included->setCheckState(scan.included ? Qt::Checked : Qt::Unchecked);
        table_->setItem(row, FileColumn, file);
        table_->setItem(row, EdgeColumn, edge);
        table_->setItem(row, ShiftColumn, shift);
        table_->setItem(row, IncludedColumn, included);
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setSectionResizeMode(FileColumn, QHeaderView::Stretch);
    filling_ = false;
    ShowShifts();
}

void MergeWindow::ShowShifts()
{
    // `filling_` is a plain flag, not a counter: this method lowers it at its end, so a caller
    // that still has cells to set must raise it again.
    filling_ = true;
    const double edge = referenceEdge();
    for (int row = 0; row < int(series_.size()); ++row)
        table_->item(row, ShiftColumn)
            ->setText(QString::number(ShiftAtEdge(series_[size_t(row)], edge), 'f', 3));
    filling_ = false;
}

void MergeWindow::Replot()
{
    if (view_.pixelWidth() < 2) return;
    DrawSeriesOverlay(view_, parent_, series_, derivative_->isChecked(), referenceEdge());
}

void MergeWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get several show events; the check of the series belongs to the first one.
    if (shownOnce_) return;
    shownOnce_ = true;
    // Scans that cannot be averaged are named at once, so the person can leave one out.
    if (const QString why = SeriesRefusal(series_); !why.isEmpty())
        prompter_.message(why, kMergeTitle, MsgIcon::Exclamation);
}

void MergeWindow::itemChanged(QTableWidgetItem* item)
{
    if (filling_) return;
    const int row = item->row();
    if (item->column() == IncludedColumn) {
        series_[size_t(row)].included = item->checkState() == Qt::Checked;
        ShowShifts();  // leaving out the first scan changes the edge the shifts are given at
    } else if (item->column() == ShiftColumn) {
        // A refused entry leaves the scan as it was, and `ShowShifts` then puts the old value back
        // over the typed text.
        if (!TakeTypedShift(row, item->text())) prompter_.beep();
        ShowShifts();
    } else {
        return;
    }
    Replot();
    plot_->update();
}

// Reads a shift with or without its unit: " 0.5 eV " is trimmed, loses "eV" and gives 0.5. The
// series is changed only after every test has passed.
bool MergeWindow::TakeTypedShift(int row, const QString& text)
{
    QString number = text.trimmed();
    if (number.endsWith(QStringLiteral("eV"), Qt::CaseInsensitive)) number.chop(2);
    bool ok = false;
    const double shift = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(shift)) return false;
    SeriesScan& scan = series_[size_t(row)];
    const double edge = referenceEdge();
    const std::optional<float> dTheta =
        CalibrationAngle(scan.spectrum.DataHeader.Dspacing, edge, edge + shift);
    // An offset that leaves a point of the scan without an angle could not be averaged.
    if (!dTheta || !AngleShiftFits(scan.spectrum, *dTheta)) return false;
    // The typed shift replaces the scan's offset and is not added to it.
    scan.dTheta = *dTheta;
    return true;
}

void MergeWindow::alignClicked()
{
    if (const QString why = AlignSeries(series_); !why.isEmpty())
        prompter_.message(why, kMergeTitle, MsgIcon::Exclamation);
    // Done after a refusal too, so the table and picture match whatever offsets the series holds
    // now.
    ShowShifts();
    Replot();
    plot_->update();
}

void MergeWindow::okClicked()
{
    std::variant<MergeResult, QString> merged = MergeScans(series_);
    if (const QString* why = std::get_if<QString>(&merged)) {
        prompter_.message(*why, kMergeTitle, MsgIcon::Exclamation);
        return;
    }
    // Stored before `accept()` ends the modal loop, because `run()` reads the result right after
    // it.
    result_ = std::make_shared<const MergeResult>(std::move(std::get<MergeResult>(merged)));
    accept();
}

// Blocks until the dialog is closed. Cancelling sets no result, and the caller takes the null
// pointer as leaving its spectrum alone.
std::shared_ptr<const MergeResult> MergeWindow::run()
{
    PlaceWindow(this, 0, 0);
    exec();
    return result();
}
