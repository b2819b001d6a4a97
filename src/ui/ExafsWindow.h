#pragma once
// The EXAFS window ("RoughChi" form): the rough k^3 chi(k) of the EXAFS region, a second view of
// the spectrum document the main window shows. Both show the document's cursor, and a point
// corrected, deleted, undone or moved here in chi is carried back to mu x by the document.
//
// The window knows the document and the prompter only, and follows the document's signals as
// the main window does; neither window includes the other. The window's own state (shown range,
// markers, vertical range) lives here; the chi arrays belong to the spectrum. Methods are grouped
// in ExafsWindow*.cpp: layout and window state, cursor and painting, edits and range commands.
#include "base/FormPlace.h"
#include "base/Prompter.h"
#include "base/UiText.h"
#include "correct/RangeCommands.h"
#include "document/SpectrumDocument.h"
#include "plot/ChiView.h"
#include "plot/CrossCursor.h"
#include "plot/PlotSurface.h"
#include "store/Store.h"

#include <QWidget>

class ClientArea;
class PlotViewWidget;
class QToolButton;
class Readout;

inline constexpr UiText kRoughChiCaption{"ExafsWindow", QT_TRANSLATE_NOOP("ExafsWindow", "EXAFS領域拡大")};
// The unit of k in the readout and the range panel.
inline const QString kWaveNoUnit = QStringLiteral("/\u00C5");

class ExafsWindow : public QWidget {
    Q_OBJECT
public:
    ExafsWindow(SpectrumDocument& document, Prompter& prompter, QWidget* owner);
    ~ExafsWindow() override;

    // Opens the window on the chi just extracted, or resets it: shown range and markers over the
    // EXAFS region, the document's cursor (limited to the region), the plot with the focus.
    void openOnRegion();
    // The chi arrays were extracted again while the window is open: a shown range or markers
    // they no longer cover go back to the EXAFS region, and the plot is repainted.
    void ChiRecomputed();

    // The document's cursor, which this window shows.
    int ChiCursor() const { return doc_.cursor(); }
    // Moves the document's cursor; while this window is active an index outside the shown
    // range is limited to it.
    void setChiCursor(int j);
    void ClearCursor();
    // The range commands: E, Ctrl+H, Ctrl+Z, Page Up, Page Down, A; other codes beep.
    void ChiCommand(int code);
    void plotKeyPressed(int key, Qt::KeyboardModifiers modifiers);
    // Repaints the plot (dropped while a paint runs).
    void paintPlot();

    // What the window shows, for tests.
    const ChiViewState& viewState() const { return viewState_; }
    PlotSurface& plotSurface() { return plotSurface_; }
    PlotSurface& parentSurface() { return parentSurface_; }
    PlotViewWidget* plot() const { return plot_; }
    Readout* CurrWaveNo() const { return currWaveNo_; }
    Readout* CurrChi() const { return currChi_; }
    QToolButton* CloseMe() const { return closeMe_; }
    const CrossCursor& cross() const { return cross_; }
    int markerStart() const { return markerStart_; }
    int markerEnd() const { return markerEnd_; }
    bool windowActive() const { return active_; }
    int layoutGap() const { return layoutGap_; }

signals:
    // A menu shortcut of the main window, Ctrl + key: the main window takes the focus and runs it.
    void mainShortcut(int key);
    void helpRequested();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // ExafsWindow.cpp
    void BuildControls();
    void ClientResized(const QSize& client);
    void Displayed();
    void FollowDocument();

    // ExafsWindowCursor.cpp
    void plotFocusIn();
    void plotFocusOut();
    void plotMousePressed(const QPoint& widgetPos);
    void RecolourCursor(qint32 color);
    // The cross and the readouts at the document's cursor, without moving it.
    void ShowCursor();
    // After a paint or a changed point: this window, active, keeps the cursor in its shown
    // range; otherwise it only shows where another view put it.
    void RedrawCursor();
    void ShowReadouts(int j, bool shown);
    bool InShownRange(int j) const { return j >= viewState_.First && j <= viewState_.Last; }
    void ShowRange(int first, int last);
    // The whole EXAFS region shown, with the zoom markers on its ends.
    void ShowRegionWithMarkers();

    // ExafsWindowEditing.cpp
    // Whether the cursor point's chi can be edited and carried back; a beep when not.
    bool CursorEditable();
    void CorrectChiPoint();
    void DeleteChiPoint();
    void UndoChiPoint();
    void MoveChiPoint(int step);
    void EndUsedRangeAtCursor();
    void MarkerStartAtCursor();
    void MarkerEndAtCursor();
    void UseAllPoints();
    // What the document changed: a point's old pixel taken away, its new one drawn (or the plot
    // drawn anew on a new vertical range when it left the shown one).
    void ErasePointBeforeChange(int i);
    void DrawChangedPoint(int i);

    SpectrumDocument& doc_;
    const Spectrum& spectrum_;
    Prompter& prompter_;

    ChiViewState viewState_;
    PlotSurface plotSurface_;
    PlotSurface parentSurface_;
    CrossCursor cross_{plotSurface_};
    bool active_ = false;
    // The point being changed is a nudge here: its value stays within the plot, so it is drawn
    // in place even on the limit of the scale.
    bool nudging_ = false;
    int markerStart_ = 0, markerEnd_ = 0;
    int layoutGap_ = 0;

    ClientArea* client_ = nullptr;
    PlotViewWidget* plot_ = nullptr;
    QToolButton* closeMe_ = nullptr;
    QToolButton* printChi_ = nullptr;
    Readout* currWaveNo_ = nullptr;
    Readout* currChi_ = nullptr;
};
