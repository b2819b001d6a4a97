#pragma once
// The main spectrum window ("RawXAS" form): menus, the tool strip, the spectrum view with its
// cursor, and the four readouts. Every command of the program starts here.
//
// The window is a view of the spectrum document: it draws what the document holds, changes it
// only through the document's intent methods and follows the document's signals, whoever made
// the change (this window, the EXAFS window, an undo). It asks or tells the person through the
// prompter. Its own state (the drawn ranges' y scale, the cross, the layout margin) lives here.
// The methods are grouped by concern in MainWindow*.cpp files: menus and tool strip, layout, keys,
// cursor and readouts, opening and reloading, and the commands that other windows and dialogs
// carry out.
#include "base/ErrorCode.h"
#include "base/Language.h"
#include "base/Prompter.h"
#include "base/UiText.h"
#include "document/SpectrumDocument.h"
#include "exafs/EdgeTableSource.h"
#include "files/FileDialogState.h"
#include "import/OpenSpectrumFile.h"
#include "plot/CrossCursor.h"
#include "plot/PlotSurface.h"
#include "plot/XasView.h"
#include "store/Store.h"
#include "ui/KeyTable.h"
#include "ui/MainWindowMenus.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class AngleCorrectionDialog;
class ClientArea;
struct MergeResult;
class RangePanel;
class ExafsWindow;
class QToolButton;
class QWidget;
class Readout;
class PlotViewWidget;

// The texts the open flow and the quit, open and reload commands show.
inline constexpr UiText kMainCaption{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Ｘ線吸収スペクトル確認")};
inline constexpr UiText kOpenDialogTitle{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "入力ファイル")};
inline const QString kOpenFilter = QStringLiteral("Orvane Files (.XAS; .ORV)|*.XAS; *.ORV|All Files|*.*");
inline constexpr UiText kSpectrumTitle{"MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Ｘ線吸収スペクトル")};

// How the open command finds its file: asking with the open dialog (again after a file it cannot
// read), the file the open dialog already names, or that file again for a reload that keeps the
// ranges, the edge and the cursor.
enum class OpenMode { AskForFile, NamedFile, Reload };

// What the unsaved-changes question left: go on (nothing was unsaved, or it was saved), go on
// without saving, or stay (the person cancelled, or the save did not happen).
enum class SaveAnswer { GoOn, GoOnUnsaved, Stay };

// The parameter folders, a broken parameter file shown in the desktop's text editor.
ParamFileContext DesktopParamFileContext();

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(SpectrumDocument& document, FileDialogState& dialogs, Prompter& prompter,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- opening and reloading (MainWindowOpen.cpp) ---
    // True when a file was read; a cancelled dialog leaves ErrorCode::DialogCancelled in
    // lastError().
    bool OpenDataFile(OpenMode mode);
    SaveAnswer AskSaveChanges();
    void FileOpen();
    void FileReload();
    void FileSave();
    // ファイル → スキャンの平均... (MainWindowMerge.cpp): several files chosen, read with the first
    // one's answers, shown in the merge window; their average becomes the spectrum shown, new
    // and unsaved.
    void MergeScanFiles();
    // The average put in place of the spectrum shown, as if a file had been read.
    void ShowMergedSpectrum(std::shared_ptr<const MergeResult> merged);
    ErrorCode lastError() const { return lastError_; }

    // --- cursor and readouts (MainWindowCursor.cpp) ---
    // The document's cursor point, which this window shows.
    int XAScursor() const { return doc_.cursor(); }
    // Moves the document's cursor, clamped into the drawn range while this window is active;
    // the cross and the readouts follow.
    void setXAScursor(int p);
    // The edge list moves the cursor as this window's keys do.
    void followCursor(int index) { setXAScursor(index); }
    // Takes the cross away.
    void ClearCursor();
    // Moves the cursor point's mu-x by `count` pixels of the view (positive up).
    void NudgePoint(int count);
    // A menu shortcut Ctrl + key that another window hands over: this window takes the focus and
    // runs the menu item, as if the key had been pressed here.
    void RunMenuShortcut(int key);
    bool angleDisplay() const;

    // --- painting ---
    // Redraws the view and the tick numbers and titles around it (dropped while IsBusy).
    void paintView();

    // --- keys (MainWindowKeys.cpp) ---
    void viewKeyPressed(int key, Qt::KeyboardModifiers modifiers);

    // --- commands of the menus ---
    // The usage window: the keys of the view and the commands of the menus.
    void ShowUsage();
    void ShowVersion();
    // Shows the measured-data information of the loaded file and gives it the focus.
    void ShowMeasInfo();
    // 表示 → 言語: the interface language from now on, and at the next start.
    void SwitchLanguage(Language language);

    // --- the edge table (MainWindowEdgeTable.cpp) ---
    // The edge table for the edge dialog, read at its first use. When it cannot be read (the
    // person gave up on a missing file, or the file is broken) the program ends, after the
    // unsaved-changes question; null when the person cancels that question and goes on without
    // the table.
    const EdgeTable* EdgeTableOrEnd();
    // Where the table is looked for and how a broken one is shown (the desktop's text editor).
    void setParamFileContext(ParamFileContext context) { edgeTables_.setContext(std::move(context)); }
    // Ends the program at once, after the question; tests replace it.
    std::function<void()> endProgramNow;

    // What the window shows, for the commands of other windows and for tests.
    SpectrumDocument& document() { return doc_; }
    const Spectrum& spectrum() const { return spectrum_; }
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
    RangePanel* rangePanel() const { return rangePanel_; }
    // The EXAFS window while it is open; null otherwise.
    ExafsWindow* exafsWindow() const;
    qint32 CursorColor() const { return cross_.color(); }
    const CrossCursor& cross() const { return cross_; }
    int plotMargin() const { return plotMargin_; }
    // The picture of the view as the window draws it now, at its size, without the cursor cross.
    QImage PlotPicture() const;

signals:
    // The window closed for good: the program ends.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // construction (MainWindowMenus.cpp, MainWindowLayout.cpp)
    void BuildMenus();
    void BuildToolStrip();
    void BuildControls();
    void ConnectCommands();
    // The menus' texts in the interface language.
    void RetranslateMenus();
    // The layout on resize of the client area.
    void ClientResized(const QSize& client);
    // Widens the readouts to the widest text they show in their present fonts and keeps them
    // at the right edge.
    void PlaceReadouts(int clientWidth, int clientHeight);
    // Moves the view's left edge so that the y tick numbers and title of the last paint fit
    // between the window's edge, the tool strip and the view; true when the view moved.
    bool FitViewToAxisTexts();

    // view events (MainWindowCursor.cpp)
    void viewFocusIn();
    void viewFocusOut();
    void viewMousePressed(const QPoint& widgetPos);
    void AngleDisplayChanged();
    void ShowReadouts(int index);
    void RecolourCursor(qint32 color);
    // The cross and the readouts at the document's cursor, without moving it.
    void ShowCursor();
    // After a paint or a changed point: this window, active, keeps the cursor in its drawn
    // range; otherwise it only shows where another view put it.
    void RedrawCursor();

    // what the document tells (MainWindowEditing.cpp)
    void FollowDocument();
    void ErasePointBeforeChange(int i);
    void DrawChangedPoint(int i);
    void FollowRanges();
    void ShowReplacedSpectrum();

    // open flow (MainWindowOpen.cpp)
    bool OpenChosenFile(OpenMode mode, bool& askAgain);
    void ShowOpenedSpectrum();
    // "FILE - Ｘ線吸収スペクトル確認", or the program's name alone before the first file.
    void ShowCaption();
    void ApplyLoadCaption(const QString& fileTitle, bool encoderCommands);

    // --- what other windows and dialogs do (MainWindowEditing.cpp, MainWindowWindows.cpp) ---
    // Range panel at each open: every label hidden, shown above this window, restored.
    void ShowRangePanelForOpen();
    // Closes the windows that show data of the previous file, before another file is read.
    void CloseDataWindows();
    // What those windows showed, for a read that fails: the spectrum stays, and so do they.
    struct ShownDataWindows {
        std::optional<std::pair<QString, QString>> report;  // the conditions' caption and text
        bool measInfo = false;
    };
    ShownDataWindows DataWindowsShown() const;
    void ReopenDataWindows(const ShownDataWindows& shown);
    // The EXAFS window (MainWindowExafs.cpp): the rough chi extracted and the window opened; the
    // window closed.
    void ShowExafsWindow();
    void CloseExafsWindow();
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
    // A point command refused: a beep, and the cross back.
    void PointRefused();
    // A range mark: a beep for a refused mark, another for a chi that fixed no background.
    void ShowMarkOutcome(const MarkOutcome& outcome);
    // The view drawn anew on a new vertical scale.
    void RepaintRescaled();
    // exports (MainWindowExports.cpp), and the angle corrections (MainWindowAngles.cpp)
    void SaveAscii();
    void SaveIntensity(bool incident);
    void SaveXdi();
    void SavePlotPicture();

    void CorrectAngleManual();
    // The manual dialog filled in for a calibration on the edge of the spectrum's element.
    void CalibrateOnEdge();
    // The correction angle last applied in this run, applied to the spectrum now open.
    void ApplyLastAngleCorrection();
    // The manual dialog run, and the window brought back; the correction applied is remembered.
    void RunAngleDialog(AngleCorrectionDialog& form);
    // The view painted anew after a change of the angles; the EXAFS window goes.
    void AfterAngleChange(bool corrected);
    void AnglesFromEncoder();
    void CorrectAngleByEncoder();

    SpectrumDocument& doc_;
    const Spectrum& spectrum_;
    FileDialogState& dialogs_;
    Prompter& prompter_;
    ErrorCode lastError_ = ErrorCode::None;

    SpectrumViewState viewState_;
    PlotSurface viewSurface_;
    PlotSurface parentSurface_;

    // cursor
    CrossCursor cross_{viewSurface_};
    // This window is the active one; it counts as active until told otherwise.
    bool active_ = true;
    // The point being changed is a nudge: its value stays within the view, so it is drawn in
    // place even on the limit of the scale.
    bool nudging_ = false;
    // The range the view was last painted over.
    int paintedFirst_ = 0, paintedLast_ = 0;

    int plotMargin_ = 0;
    QString fileTitle_;  // of the file shown, for the caption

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
    RangePanel* rangePanel_ = nullptr;
    QPointer<ExafsWindow> exafs_;
    EdgeTableSource edgeTables_{DesktopParamFileContext()};
    // The last correction angle applied, for the other scans of the session.
    std::optional<float> lastDTheta_;
};
