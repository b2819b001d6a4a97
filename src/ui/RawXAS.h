#pragma once
// The main spectrum window: menus, the tool strip, the spectrum view with its cursor, and the
// four readouts. Every command of the program starts here.
//
// The window works on the one spectrum the application object owns and asks or tells the person
// through the prompter. Its own state (the cursor, the drawn ranges' y scale, the layout margin)
// lives here. The methods are grouped by concern in RawXAS*.cpp files: menus and tool strip,
// layout, keys, cursor and readouts, opening and reloading, and the commands that other windows
// and dialogs carry out.
#include "base/ErrorCode.h"
#include "base/Prompter.h"
#include "exafs/EdgeTableSource.h"
#include "files/FileDialogState.h"
#include "import/OpenSpectrumFile.h"
#include "plot/CrossCursor.h"
#include "plot/PlotSurface.h"
#include "plot/XasView.h"
#include "store/Store.h"
#include "ui/KeyTable.h"
#include "ui/RawXASMenus.h"

#include <QMainWindow>
#include <functional>

class ClientArea;
class RngPts;
class QToolButton;
struct PointCommandResult;
struct RangeResult;
class QWidget;
class Readout;
class PlotViewWidget;

// The texts the open flow and the quit, open and reload commands show.
inline const QString kMainCaption = QStringLiteral("Ｘ線吸収スペクトル確認");
inline const QString kOpenDialogTitle = QStringLiteral("入力ファイル");
inline const QString kOpenFilter = QStringLiteral("Orvane Files (.XAS; .ORV)|*.XAS; *.ORV|All Files|*.*");
inline const QString kSpectrumTitle = QStringLiteral("Ｘ線吸収スペクトル");

// The parameter folders, a broken parameter file shown in the desktop's text editor.
ParamFileContext DesktopParamFileContext();

class RawXAS : public QMainWindow {
    Q_OBJECT
public:
    RawXAS(Spectrum& spectrum, FileDialogState& dialogs, Prompter& prompter, QWidget* parent = nullptr);
    ~RawXAS() override;

    // --- opening and reloading (RawXASOpen.cpp) ---
    // Mode 0 asks with the open dialog (again after a file it cannot read), 1 reads the file the
    // open dialog already names, 2 reloads it keeping ranges, edge and cursor. True when a file
    // was read; a cancelled dialog leaves ErrorCode::DialogCancelled in lastError().
    bool OpenDataFile(int mode);
    // 6 go on (nothing to save, or saved), 7 go on without saving, 2 stop.
    int AskSaveChanges();
    void FileOpen();
    void FileReload();
    void FileSave();
    ErrorCode lastError() const { return lastError_; }

    // --- cursor and readouts (RawXASCursor.cpp) ---
    int XAScursor() const { return cursor_; }
    // Clamps into the drawn range while this window is active, moves the cross and rewrites the
    // readouts; a nested set (from the EXAFS window's cursor) is dropped.
    void setXAScursor(int p);
    // Another window moves this cursor (the EXAFS window's cursor, the edge list): the same as
    // setting XAScursor, so a set that comes back from this window's own cursorMoved is dropped.
    void followCursor(int index) { setXAScursor(index); }
    // Takes the cross away.
    void ClearCursor();
    // Moves the cursor point's mu-x by `count` pixels of the view (positive up).
    void NudgePoint(int count);
    // Carries a chi changed at the cursor point (EXAFS window) back into mu-x with the stored
    // background; the point is marked corrected, or, after a delete there, stays deleted.
    void RefreshMue(bool keepDeleted = false);
    // A menu shortcut Ctrl + key that another window hands over: this window takes the focus and
    // runs the menu item, as if the key had been pressed here.
    void RunMenuShortcut(int key);
    bool angleDisplay() const;

    // --- painting ---
    // Redraws the view and the tick numbers and titles around it (dropped while IsBusy).
    void XAS_Paint();

    // --- keys (RawXASKeys.cpp) ---
    void XAS_KeyDown(int key, Qt::KeyboardModifiers modifiers);

    // --- commands of the menus ---
    // The usage window: the keys of the view and the commands of the menus.
    void ShowUsage();
    void ShowVersion();
    // Shows the measured-data information of the loaded file and gives it the focus.
    void ShowMeasInfo();

    // --- the edge table (RawXASEdgeTable.cpp) ---
    // The edge table for the edge dialog, read at its first use. When it cannot be read (the
    // person gave up on a missing file, or the file is broken) the program ends, after the
    // unsaved-changes question; null when the person cancels that question and goes on without
    // the table.
    const EdgeTable* EdgeTableOrEnd();
    // Where the table is looked for and how a broken one is shown (the desktop's text editor).
    void setParamFileContext(ParamFileContext context) { edgeTables_.setContext(std::move(context)); }
    // Ends the program at once, after the question; tests replace it.
    std::function<void()> endProgramNow;

    // The EXAFS window is shown: commands that change mu-x or the ranges ask it to follow.
    bool ChiDisped = false;
    // The main window is the active window (the cursor is then clamped to the drawn range); it
    // counts as active until told otherwise.
    bool MainActive = true;

    // What the window shows, for the commands of other windows and for tests.
    Spectrum& spectrum() { return spectrum_; }
    FileDialogState& dialogs() { return dialogs_; }
    Prompter& prompter() { return prompter_; }
    SpectrumViewState& viewState() { return viewState_; }
    PlotSurface& viewSurface() { return viewSurface_; }
    PlotSurface& parentSurface() { return parentSurface_; }
    PlotViewWidget* view() const { return view_; }
    QWidget* clientArea() const;
    Readout* energyReadout() const { return energyReadout_; }
    Readout* mueReadout() const { return mueReadout_; }
    Readout* ioReadout() const { return ioReadout_; }
    Readout* iReadout() const { return iReadout_; }
    const MainMenus& menus() const { return menus_; }
    // The range panel, from the first open on (null before).
    RngPts* rangePanel() const { return rangePanel_; }
    qint32 CursorColor() const { return cross_.color(); }
    const CrossCursor& cross() const { return cross_; }
    int plotMargin() const { return plotMargin_; }
    // The picture of the view as the window draws it now, at its size, without the cursor cross.
    QImage PlotPicture() const;

signals:
    // The window closed for good: the program ends.
    void unloaded();
    // This window moved its cursor while it is the active window and the EXAFS window is shown:
    // the EXAFS window follows with its own cursor.
    void cursorMoved(int index);
    // The rough chi was extracted: the EXAFS window opens (or starts again) at this cursor.
    void exafsOpened(int cursor);
    void exafsCloseRequested();
    // Mu x of this point changed: the EXAFS window recomputes and redraws its chi.
    void chiPointChanged(int index);
    // The chi was extracted again (the edge or the ranges moved): the EXAFS window shows it.
    void chiRecomputed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // construction (RawXASMenus.cpp, RawXASLayout.cpp)
    void BuildMenus();
    void BuildToolStrip();
    void BuildControls();
    void ConnectCommands();
    // The layout on resize of the client area.
    void ClientResized(const QSize& client);
    // Widens the readouts to the widest text they show in their present fonts and keeps them
    // at the right edge.
    void PlaceReadouts(int clientWidth, int clientHeight);
    // Moves the view's left edge so that the y tick numbers and title of the last paint fit
    // between the window's edge, the tool strip and the view; true when the view moved.
    bool FitViewToAxisTexts();

    // view events (RawXASCursor.cpp)
    void XAS_GotFocus();
    void XAS_LostFocus();
    void XAS_MouseDown(const QPoint& widgetPos);
    void AngleDisplayChanged();
    void ShowReadouts(int index);
    void RecolourCursor(qint32 color);

    // open flow (RawXASOpen.cpp)
    bool OpenChosenFile(int mode, bool& askAgain);
    void ShowOpenedSpectrum();
    void ApplyLoadCaption(const QString& caption, const QString& fileTitle, bool encoderCommands);

    // --- what other windows and dialogs do (RawXASEditing.cpp, RawXASWindows.cpp) ---
    // Range panel at each open: every label hidden, shown above this window, restored.
    void ShowRangePanelForOpen();
    // Closes the windows that show data of the previous file, before another file is read.
    void CloseDataWindows();
    // The EXAFS window (RawXASExafs.cpp): the rough chi extracted and the window asked for; the
    // window asked to close; the cursor point's chi recomputed there after its mu-x changed.
    void ShowExafsWindow();
    void CloseExafsWindow();
    void RefreshChi();
    // point commands at the cursor
    void DeleteCursorPoint();
    void CorrectCursorPoint();
    void UndoCursorPoint();
    // range marks at the cursor and the range views
    void MarkEdge();
    void MarkChiFirst();
    void MarkChiLast();
    void MarkSaveFirst();
    void MarkSaveLast();
    void MarkDispFirst();
    void MarkDispLast();
    void DrawUsedRange();
    void DrawDisplayRange();
    void UseAllPoints();
    // What a point command changed: the point redrawn (or the view repainted), the cursor back.
    void ShowPointResult(const PointCommandResult& result, int index);
    // What a range command changed: the panel's labels, the view, the beep, the EXAFS window.
    void ShowRangeResult(const RangeResult& result);
    // The rough chi is extracted again after the edge or the ranges moved, and the EXAFS view
    // redrawn when asked; only called while ChiDisped.
    void RecomputeChi(bool redrawExafsView);
    // exports (RawXASExports.cpp), and the angle corrections (RawXASAngles.cpp)
    void SaveAscii();
    void SaveIntensity(bool incident);
    void SaveXdi();
    void SavePlotPicture();

    void CorrectAngleManual();
    void AnglesFromEncoder();
    void CorrectAngleByEncoder();

    Spectrum& spectrum_;
    FileDialogState& dialogs_;
    Prompter& prompter_;
    ErrorCode lastError_ = ErrorCode::None;

    SpectrumViewState viewState_;
    PlotSurface viewSurface_;
    PlotSurface parentSurface_;

    // cursor
    int cursor_ = 1;
    bool cursorBusy_ = false;
    CrossCursor cross_{viewSurface_};

    int plotMargin_ = 0;

    MainMenus menus_;
    ClientArea* client_ = nullptr;
    PlotViewWidget* view_ = nullptr;
    QWidget* separatorDark_ = nullptr;
    QWidget* separatorLight_ = nullptr;
    QToolButton* exafsButton_ = nullptr;
    QToolButton* quitButton_ = nullptr;
    QToolButton* openButton_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    Readout* energyReadout_ = nullptr;
    Readout* mueReadout_ = nullptr;
    Readout* ioReadout_ = nullptr;
    Readout* iReadout_ = nullptr;
    RngPts* rangePanel_ = nullptr;
    EdgeTableSource edgeTables_{DesktopParamFileContext()};
};
