#pragma once
// The one owner of the loaded spectrum. Every change to it goes through an intent method here,
// written once for the main window, the EXAFS window and the converter alike; each pushes an
// undoable step on the document's stack. The windows draw what the document holds and follow
// its signals, so no window needs to know which other view must follow an edit.
//
// The document also holds the cursor point both windows show and whether the EXAFS preview is
// shown: while it is, the document keeps chi up to date with every change it depends on (the
// edge, the EXAFS region, a point's mu x).
#include "correct/EncoderCorrection.h"
#include "correct/ManualAngleCorrection.h"
#include "correct/RangeCommands.h"
#include "exafs/RoughChi.h"
#include "import/EdgeChoice.h"
#include "import/OpenSpectrumFile.h"
#include "store/Store.h"

#include <QObject>
#include <QUndoStack>
#include <functional>

class FileDialogState;
class SpectrumDelta;

class SpectrumDocument : public QObject {
    Q_OBJECT
public:
    explicit SpectrumDocument(QObject* parent = nullptr);
    ~SpectrumDocument() override;

    const Spectrum& spectrum() const { return spectrum_; }
    const QString& path() const { return spectrum_.LoadedFileName; }
    bool isChanged() const { return spectrum_.IsChanged; }
    // Undo and redo; the windows make their menu items from it.
    QUndoStack& undoStack() { return stack_; }

    // --- the whole spectrum ---
    // Opens or reloads `path` into the document (the open routine's own steps run in between).
    // A spectrum read replaces the one held, and the undo history starts again.
    OpenOutcome open(const QString& path, OpenKind kind, Prompter& prompter, const OpenSteps& steps = {});
    // Takes `spectrum` as the one held, as read; the undo history starts again.
    void replaceSpectrum(Spectrum spectrum);
    // The save command (asking for the file) and the save to a given file. The state saved is
    // the one that counts as unchanged: undoing back to it clears the changed flag.
    bool save(FileDialogState& dialogs, Prompter& prompter);
    bool saveTo(const QString& path, Prompter& prompter);
    // Sets the changed flag outside any edit: a reload that failed after the person agreed to
    // drop the changes keeps them counted as unsaved.
    void setChanged(bool changed);

    // --- the cursor point both windows show ---
    int cursor() const { return cursor_; }
    void setCursor(int index);

    // --- the EXAFS preview ---
    bool exafsShown() const { return exafsShown_; }
    // Extracts chi for the preview about to be shown; while shown, chi follows every edit.
    RoughChiStatus showExafs();
    void hideExafs();

    // --- point edits in mu x (false: refused, nothing changed) ---
    bool deletePoint(int i);
    // Mu x from the parabola of the point's neighbours; refused when they fix none.
    bool correctPoint(int i);
    // Mu x back to its value as read, the point normal again; the changed flag stays.
    bool restorePoint(int i);
    // Mu x set to `mue` (a nudge by pixels of a view), the point corrected.
    bool nudgePoint(int i, float mue);

    // --- point edits in chi, carried back into mu x with the stored background ---
    // Whether the point has a chi that can be carried back (a k above 0, a background).
    bool chiEditable(int i) const;
    bool setChiAt(int i, float chi);
    bool correctChiPoint(int i);
    bool deleteChiPoint(int i);
    bool restoreChiPoint(int i);

    // --- range marks at point c; the result holds the labels of the range panel ---
    RangeResult setEdge(int c);
    RangeResult setChiFirst(int c);
    RangeResult setChiLast(int c);
    RangeResult setDispFirst(int c);
    RangeResult setDispLast(int c);
    RangeResult setSaveFirst(int c);
    RangeResult setSaveLast(int c);
    RangeResult useAllPoints();
    // The EXAFS window's own marks: the used range ended at c (its zoom markers follow as the
    // display range does in the main window), and the used range out to the last point.
    RangeResult setSaveLastFromChi(int c, int& markerStart, int& markerEnd, const QString& unit);
    void useAllPointsFromChi();
    // What the main view draws: the used or the display range (no edit of the data: not undone).
    void drawUsedRange();
    void drawDisplayRange();

    // --- angle corrections ---
    AngleShiftResult shiftAngles(float delta);
    EncoderOutcome anglesFromEncoder(const EncoderFileData* file);
    EncoderOutcome correctAnglesByEncoder(const EncoderFileData* file);

    // --- the header ---
    void setSampleText(const QString& text);
    // The element and shell chosen in the edge dialog; with `placeEdge` the edge point and the
    // EXAFS region follow its energy, as after an open.
    void applyEdgeChoice(const EdgeChoice& choice, Prompter& prompter, bool placeEdge);

signals:
    // Point i is about to change and has changed: a view takes its old pixel away, then draws
    // the new one (or draws anew when it left the view).
    void aboutToChangePoint(int i);
    void pointChanged(int i);
    // Many values changed at once (angles and energies, an undo of many points): draw anew.
    void valuesChanged();
    void rangesChanged();
    void edgeChanged();
    // Chi was extracted again: the EXAFS window shows it anew.
    void chiRecomputed();
    void spectrumReplaced();
    void changedFlagChanged(bool changed);
    void cursorMoved(int index);

private:
    class EditCommand;
    // Runs `change` on the spectrum and, when it changed anything, pushes it as one step.
    // mergeKey: steps of the same key on the same point in a row become one (a held nudge key).
    bool edit(const QString& text, const std::function<bool(Spectrum&)>& change, int mergeKey = -1,
              int point = 0);
    RangeResult rangeEdit(const QString& text, const std::function<RangeResult(Spectrum&)>& command);
    // The views follow what a delta changed, before and after it is applied.
    void announceBefore(const SpectrumDelta& delta);
    void announceAfter(const SpectrumDelta& delta);
    void applyStep(const SpectrumDelta& delta, bool forward);
    void updateChangedFlag();
    void announceChangedFlag();
    void startHistory();
    // Chi kept up to date with a change, while the preview is shown.
    void refreshChiAt(Spectrum& s, int i) const;
    bool recomputeChi(Spectrum& s) const;

    Spectrum spectrum_;
    QUndoStack stack_;
    int cursor_ = 1;
    bool exafsShown_ = false;
    // The changed flag of the state that counts as saved, and whether a save made it so.
    bool cleanChanged_ = false;
    bool savedHere_ = false;
    // The flag the views were last told.
    bool announcedChanged_ = false;
};
