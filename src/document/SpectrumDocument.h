#pragma once
// The one owner of the loaded spectrum. Every change to it goes through an intent method here,
// written once for the main window, the EXAFS window and the converter alike; each pushes an
// undoable step on the document's stack. The windows draw what the document holds and follow
// its signals, so no window needs to know which other view must follow an edit.
//
// The document also holds what the views share about the spectrum: the cursor point, the marks
// of the range panel, and whether the EXAFS preview is shown. While it is, the document keeps
// chi up to date with everything chi depends on (the edge, the EXAFS region, a point's mu x).
#include "base/ReadOptions.h"
#include "correct/EncoderCorrection.h"
#include "correct/ManualAngleCorrection.h"
#include "document/RangeMarks.h"
#include "exafs/RoughChi.h"
#include "import/EdgeChoice.h"
#include "import/OpenSpectrumFile.h"
#include "store/Store.h"

#include <QObject>
#include <QUndoStack>
#include <functional>
#include <memory>

struct FileDialogState;
struct MergeResult;
class SpectrumDelta;

// What a range mark did.
struct MarkOutcome {
    bool refused = false;      // nothing was marked
    bool chiUnfitted = false;  // chi, extracted again for the preview, fixed no background
};

class SpectrumDocument : public QObject {
    Q_OBJECT
public:
    explicit SpectrumDocument(QObject* parent = nullptr);
    ~SpectrumDocument() override;

    const Spectrum& spectrum() const { return spectrum_; }
    const QString& path() const { return spectrum_.LoadedFileName; }
    bool isChanged() const { return spectrum_.IsChanged; }
    const RangeMarks& marks() const { return marks_; }
    // Undo and redo; the windows make their menu items from it.
    QUndoStack& undoStack() { return stack_; }

    // --- the whole spectrum ---
    // Opens or reloads `path` into the document (the open routine's own steps run in between).
    // A spectrum read replaces the one held and the undo history starts again; a new file
    // starts with no marks.
    // The reader questions are answered from `options` where they hold an answer, and the
    // answers given are kept there, so that a series of files of one kind is asked once.
    OpenOutcome open(const QString& path, OpenKind kind, Prompter& prompter, ReadOptions& options,
                     const OpenSteps& steps = {});
    // The same with the document's own answers: a new file starts from none, a reload reuses the
    // answers given for the file it reads again.
    OpenOutcome open(const QString& path, OpenKind kind, Prompter& prompter, const OpenSteps& steps = {});
    // The answers the last file was read with (a series reads its other files with them).
    const ReadOptions& readOptions() const { return readOptions_; }
    // Takes `spectrum` as the one held, as if read; the undo history starts again. `merge`, when
    // given, is the average of scans the spectrum is, kept until another spectrum takes its place.
    void replaceSpectrum(Spectrum spectrum, std::shared_ptr<const MergeResult> merge = {});
    // The average the held spectrum is, or null: its XDI export carries the scatter between the
    // scans and the files they came from.
    const MergeResult* merge() const { return merge_.get(); }
    // The save command (asking for the file) and the save to a given file. The state saved is
    // the one that counts as unchanged: undoing back to it clears the changed flag.
    bool save(FileDialogState& dialogs, Prompter& prompter);
    bool saveTo(const QString& path, Prompter& prompter);
    // The ASCII export, which gives the spectrum's title the axis chosen (so that a later save
    // carries it too); not an edit.
    bool exportAscii(FileDialogState& dialogs, Prompter& prompter);
    // Sets the changed flag outside any edit: a reload refused after the person agreed to drop
    // the changes keeps them counted as unsaved.
    void setChanged(bool changed);

    // --- the cursor point both windows show ---
    int cursor() const { return cursor_; }
    void setCursor(int index);

    // --- the EXAFS preview ---
    bool exafsShown() const { return exafsShown_; }
    // Extracts chi for the preview about to be shown; while shown, chi follows every edit. An
    // edge at one of the last points leaves no region: the preview is then not shown.
    RoughChiStatus showExafs();
    void hideExafs();

    // --- point edits in mu x (false: refused, nothing changed) ---
    bool deletePoint(int i);
    // Mu x from the parabola of the point's neighbours; refused when they fix none.
    bool correctPoint(int i);
    // Mu x back to its value as read, the point normal again; the changed flag stays.
    bool restorePoint(int i);
    // Mu x set to `mue` (a nudge by pixels of a view), the point corrected. Nudges of one point
    // in a row are one step.
    bool nudgePoint(int i, float mue);

    // --- point edits in chi, carried back into mu x with the stored background ---
    // Whether the point has a chi that can be carried back (a k above 0, a background).
    bool chiEditable(int i) const;
    bool setChiAt(int i, float chi);
    bool correctChiPoint(int i);
    bool deleteChiPoint(int i);
    bool restoreChiPoint(int i);

    // --- range marks at point c ---
    MarkOutcome setEdge(int c);
    MarkOutcome setChiFirst(int c);
    MarkOutcome setChiLast(int c);
    MarkOutcome setDispFirst(int c);
    MarkOutcome setDispLast(int c);
    MarkOutcome setSaveFirst(int c);
    MarkOutcome setSaveLast(int c);
    MarkOutcome useAllPoints();
    // The EXAFS window's marks, in k: the used range ended at c (refused unless six points of
    // the region lie before it), its zoom markers following as the display range does in the
    // main window; and the used range out to the last point.
    MarkOutcome setSaveLastFromChi(int c, int& markerStart, int& markerEnd, const QString& unit);
    void useAllPointsFromChi();
    // Labels a view shows on the range panel for marks of its own (the EXAFS window's zoom
    // markers), not edits of the spectrum.
    void showMarks(const RangeResult& marks);
    // What the main view draws: the used or the display range (no edit of the data: not undone).
    void drawUsedRange();
    void drawDisplayRange();

    // --- angle corrections ---
    AngleShiftResult shiftAngles(float delta);
    EncoderOutcome anglesFromEncoder(const EncoderFileData* file);
    EncoderOutcome correctAnglesByEncoder(const EncoderFileData* file);

    // --- the header ---
    // The sample name as the person typed it, padded to its field: no change of the measured
    // data, so neither counted as a change nor undone.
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
    void marksChanged();
    // Chi was extracted again, or taken back to an earlier extraction: its view shows it anew.
    void chiRecomputed();
    void spectrumReplaced();
    void changedFlagChanged(bool changed);
    void cursorMoved(int index);

private:
    class EditCommand;
    struct MarkChanges;
    using Change = std::function<bool(Spectrum&, RangeMarks&)>;
    // Runs `change` on a copy of the spectrum and its marks and, when it changed anything,
    // pushes the difference as one step. mergeKey: steps of one key on one point in a row
    // become one (a held nudge key).
    bool edit(const QString& text, const Change& change, int mergeKey = -1, int point = 0);
    bool pointEdit(const QString& text, const std::function<bool(Spectrum&)>& change, int mergeKey = -1,
                   int point = 0);
    MarkOutcome rangeEdit(const QString& text, const std::function<RangeResult(Spectrum&)>& command);
    // A step applied either way, and the views told what it changed.
    void applyStep(const SpectrumDelta& delta, const MarkChanges& marks, bool forward);
    void announceBefore(const SpectrumDelta& delta);
    void announceAfter(const SpectrumDelta& delta);
    void updateChangedFlag();
    void announceChangedFlag();
    void startHistory();
    void markSaved();
    // Chi kept up to date with a change, while the preview is shown.
    void refreshChiAt(Spectrum& s, int i) const;
    bool recomputeChi(Spectrum& s) const;

    Spectrum spectrum_;
    RangeMarks marks_;
    ReadOptions readOptions_;
    std::shared_ptr<const MergeResult> merge_;
    QUndoStack stack_;
    int cursor_ = 1;
    bool exafsShown_ = false;
    // The changed flag of the state that counts as saved, and whether a save made it so.
    bool cleanChanged_ = false;
    bool savedHere_ = false;
    // The flag the views were last told.
    bool announcedChanged_ = false;
};
