/*
 * Holds one spectrum and turns edits of it into steps that can be undone. An intent method hands a
 * change to edit(), which runs it on a copy, keeps only the difference and pushes that as a
 * command. The push itself runs redo(), so first use, undo and redo share one path: applyStep()
 * writes the difference into the live spectrum and emits the signals. Opening or replacing the
 * spectrum starts the history again instead of adding a step. While exafsShown_ is set, changes
 * also bring chi up to date, normally inside the same step.
 */
#include "document/SpectrumDocument.h"

#include "correct/PointCommands.h"
#include "correct/PointCorrection.h"
#include "document/SpectrumDelta.h"
#include "files/AsciiFile.h"
#include "files/XasFile.h"
#include "series/MergeScans.h"

#include <QUndoCommand>
#include <algorithm>

namespace {
// Keys of the steps that merge with the one before them on the same point.
constexpr int kNudgeKey = 1;
// A key of its own keeps a chi nudge from merging with a mu x nudge of the same point. Steps left
// at the default key of -1 do not merge at all.
constexpr int kChiNudgeKey = 2;

bool HasMuePoint(const Spectrum& s, int i)
{
    // Points count from 1, and the last one is numPoints() itself. The arrays are asked as well,
    // so that the callers can index all three without a further test.
    return i >= 1 && i <= s.numPoints() && s.Energy.has(i) && s.Mue.has(i) && s.PointColor.has(i);
}

// Mu x follows the point's chi; a point carried back is shown corrected unless it stays deleted.
void CarryBack(Spectrum& s, int i, bool keepColour)
{
    // The colour turns to corrected only when mu x was really refreshed; otherwise the point keeps
    // the colour the caller gave it.
    if (RefreshMueAt(s, i) && !keepColour) s.PointColor[i] = PointCorrected;
}
}  // namespace

// The labels of the range panel one step changed, both ways.
struct SpectrumDocument::MarkChanges {
    struct Label {
        RangeLabel label;
        std::optional<Marker> before, after;
    };
    std::vector<Label> labels;

    MarkChanges(const RangeMarks& before, const RangeMarks& after)
    {
        for (int k = 0; k < kRangeLabelCount; ++k) {
            const auto label = RangeLabel(k);
            // Only labels that differ are kept, so undoing a step leaves the other labels as they
            // are then, including ones showMarks() has set since.
            if (before[label] != after[label]) labels.push_back({label, before[label], after[label]});
        }
    }
    bool empty() const { return labels.empty(); }
    void apply(RangeMarks& marks, bool forward) const
    {
        for (const Label& l : labels) marks.set(l.label, forward ? l.after : l.before);
    }
    void append(const MarkChanges& later)
    {
        for (const Label& l : later.labels) {
            // A label both steps changed keeps its first `before` and takes the last `after`: 10
            // to 12, then 12 to 15, becomes 10 to 15. A label only the later step changed comes
            // over whole, since its `before` also held ahead of the first step.
            auto at = std::find_if(labels.begin(), labels.end(),
                                   [&](const Label& x) { return x.label == l.label; });
            if (at == labels.end()) labels.push_back(l);
            else at->after = l.after;
        }
    }
};

// One step on the stack: the changes of one intent, applied forward on redo and back on undo.
class SpectrumDocument::EditCommand : public QUndoCommand {
public:
    EditCommand(SpectrumDocument& document, const QString& text, SpectrumDelta delta, MarkChanges marks,
                int mergeKey, int point)
        : QUndoCommand(text), document_(document), delta_(std::move(delta)), marks_(std::move(marks)),
          mergeKey_(mergeKey), point_(point)
    {}
    // QUndoStack::push() calls this too, so a new step reaches the spectrum here and not in
    // edit().
    void redo() override { document_.applyStep(delta_, marks_, true); }
    void undo() override { document_.applyStep(delta_, marks_, false); }
    int id() const override { return mergeKey_; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* later = static_cast<const EditCommand*>(other);
        // The stack offers only steps with the same key, so the point is what remains to be
        // compared. A false leaves the later step on the stack as one of its own.
        if (later->point_ != point_) return false;
        // By the time the stack tries to merge, it has already run redo() of the later step, so
        // the document's spectrum is the state after both, as append() needs.
        delta_.append(later->delta_, document_.spectrum_);
        marks_.append(later->marks_);
        return true;
    }

private:
    SpectrumDocument& document_;
    SpectrumDelta delta_;
    MarkChanges marks_;
    int mergeKey_;
    int point_;
};

SpectrumDocument::SpectrumDocument(QObject* parent) : QObject(parent)
{
    // The windows undo and redo on the stack directly, without passing through a method here, so
    // the changed flag has to follow the stack's index.
    connect(&stack_, &QUndoStack::indexChanged, this, &SpectrumDocument::updateChangedFlag);
}

SpectrumDocument::~SpectrumDocument()
{
    // The steps refer to this document; they go before its spectrum does.
    stack_.disconnect(this);
    // Clearing emits indexChanged; without the disconnect before it, updateChangedFlag() would run
    // and could signal views from a document being destroyed.
    stack_.clear();
}

// ---------------------------------------------------------------------------------------------
// The machinery of the steps

bool SpectrumDocument::edit(const QString& text, const Change& change, int mergeKey, int point)
{
    // The change works on copies, so one that returns false halfway leaves the held spectrum and
    // marks untouched. It must therefore write to its arguments and not to the members.
    Spectrum after = spectrum_;
    RangeMarks marksAfter = marks_;
    if (!change(after, marksAfter)) return false;
    SpectrumDelta delta(spectrum_, after);
    MarkChanges marks(marks_, marksAfter);
    // True means not refused, even when nothing differs; no empty step is pushed that an undo
    // would seem to do nothing for.
    if (delta.empty() && marks.empty()) return true;
    // The stack takes ownership of the command and applies it at once; until this line the live
    // spectrum is still in its old state.
    stack_.push(new EditCommand(*this, text, std::move(delta), std::move(marks), mergeKey, point));
    updateChangedFlag();
    return true;
}

bool SpectrumDocument::pointEdit(const QString& text, const std::function<bool(Spectrum&)>& change,
                                 int mergeKey, int point)
{
    return edit(
        text, [&](Spectrum& s, RangeMarks&) { return change(s); }, mergeKey, point);
}

void SpectrumDocument::applyStep(const SpectrumDelta& delta, const MarkChanges& marks, bool forward)
{
    // This comes ahead of the change because a view needs the old values to take the old pixel
    // away.
    announceBefore(delta);
    delta.apply(spectrum_, forward);
    marks.apply(marks_, forward);
    // A step recorded while the preview was hidden changed no chi; shown now, chi follows.
    if (exafsShown_) {
        // Covers a step undone or redone after the preview was opened. Chi is brought up to date
        // before announceAfter(), so that views reading it on a signal find the new values.
        if (delta.regionWithoutChi()) recomputeChi(spectrum_);
        else if (delta.mueWithoutChi())
            for (int i : delta.changedPoints()) refreshChiAt(spectrum_, i);
    }
    announceAfter(delta);
    if (!marks.empty()) emit marksChanged();
    // The delta itself holds no chi change in this case, so announceAfter() has not reported the
    // extraction made above.
    if (delta.regionWithoutChi() && exafsShown_) emit chiRecomputed();
}

void SpectrumDocument::announceBefore(const SpectrumDelta& delta)
{
    for (int i : delta.changedPoints()) emit aboutToChangePoint(i);
}

void SpectrumDocument::announceAfter(const SpectrumDelta& delta)
{
    if (delta.rangesChanged()) emit rangesChanged();
    if (delta.edgeChanged()) emit edgeChanged();
    if (delta.valuesChanged()) emit valuesChanged();
    if (delta.chiChanged()) emit chiRecomputed();
    for (int i : delta.changedPoints()) emit pointChanged(i);
}

// The state last saved (or as opened) has the changed flag it had then. Any state before the
// last save differs from the file on disk now, so it counts as changed, whatever it counted as
// when it was made; states after it keep the flag their edits gave them.
void SpectrumDocument::updateChangedFlag()
{
    // With a save at index 3, undoing to 2 counts as changed and redoing to 3 as unchanged. A new
    // step pushed from 2 drops the saved state; the clean index becomes -1, and from then on every
    // state counts as changed until the next save.
    if (stack_.isClean()) spectrum_.IsChanged = cleanChanged_;
    else if (savedHere_ && (stack_.cleanIndex() < 0 || stack_.index() < stack_.cleanIndex()))
        spectrum_.IsChanged = true;
    announceChangedFlag();
}

void SpectrumDocument::announceChangedFlag()
{
    // Signals only a real turn of the flag, so callers may run this after each step.
    if (spectrum_.IsChanged == announcedChanged_) return;
    announcedChanged_ = spectrum_.IsChanged;
    emit changedFlagChanged(announcedChanged_);
}

void SpectrumDocument::startHistory()
{
    // Taken before the stack is cleared: clearing a stack that holds steps emits indexChanged, and
    // updateChangedFlag() would then overwrite the new spectrum's flag with the old clean one.
    cleanChanged_ = spectrum_.IsChanged;
    savedHere_ = false;
    stack_.clear();
    stack_.setClean();
    // Clearing an already empty stack emits nothing, so the flag is announced here in any case.
    updateChangedFlag();
}

void SpectrumDocument::markSaved()
{
    cleanChanged_ = false;
    savedHere_ = true;
    stack_.setClean();
    // setClean() does not move the index and so emits no indexChanged; the flag must be brought up
    // to date by hand.
    updateChangedFlag();
}

void SpectrumDocument::refreshChiAt(Spectrum& s, int i) const
{
    // While the preview is hidden chi is left behind on purpose; showExafs() extracts it anew, and
    // applyStep() catches up when such a step is replayed with the preview shown.
    if (exafsShown_) RefreshChiAt(s, i);  // a value that would not be finite leaves the old one
}

// Any status but Done gives false. Only rangeEdit() passes that on; the other callers go on
// without it.
bool SpectrumDocument::recomputeChi(Spectrum& s) const { return CalcRoughChi(s) == RoughChiStatus::Done; }

// ---------------------------------------------------------------------------------------------
// The whole spectrum

OpenOutcome SpectrumDocument::open(const QString& path, OpenKind kind, Prompter& prompter,
                                   const OpenSteps& steps)
{
    // The reader works on a local copy, and the overload below stores it only after a successful
    // read, so a failed open leaves the earlier answers in place.
    ReadOptions options = kind == OpenKind::New ? ReadOptions{} : readOptions_;
    return open(path, kind, prompter, options, steps);
}

OpenOutcome SpectrumDocument::open(const QString& path, OpenKind kind, Prompter& prompter,
                                   ReadOptions& options, const OpenSteps& steps)
{
    // A copy, so that the caller's other steps stay as given while the read step is wrapped: the
    // document resets itself first, then the caller's own read step runs.
    OpenSteps own = steps;
    // Read and reset: the history of the previous spectrum means nothing for this one.
    own.read = [this, kind, &steps](const LoadResult& loaded) {
        exafsShown_ = false;
        if (kind == OpenKind::New) {
            marks_.clear();
            cursor_ = 1;
        }
        startHistory();
        if (steps.read) steps.read(loaded);
    };
    const OpenOutcome outcome = OpenSpectrumFile(path, kind, spectrum_, prompter, options, own);
    // With nothing read, the merge result, the cursor and the stored answers stay those of the
    // spectrum still held.
    if (!outcome.read()) return outcome;
    readOptions_ = options;
    merge_.reset();
    // A reload keeps the cursor but pulls it into the new length: 500 becomes 420 in a file of 420
    // points. The inner max keeps the upper bound at 1 for an empty spectrum, as std::clamp needs
    // bounds in order.
    cursor_ = kind == OpenKind::New ? spectrum_.EdgePoint
                                    : std::clamp(cursor_, 1, std::max(1, spectrum_.numPoints()));
    // Started a second time because steps after the read may have altered the spectrum or its
    // flag; the state reached now is the one undo ends at.
    startHistory();
    emit marksChanged();
    emit spectrumReplaced();
    return outcome;
}

void SpectrumDocument::replaceSpectrum(Spectrum spectrum, std::shared_ptr<const MergeResult> merge)
{
    spectrum_ = std::move(spectrum);
    merge_ = std::move(merge);
    cursor_ = std::clamp(cursor_, 1, std::max(1, spectrum_.numPoints()));
    startHistory();
    emit spectrumReplaced();
}

bool SpectrumDocument::save(FileDialogState& dialogs, Prompter& prompter)
{
    if (!FileSaveXAS(spectrum_, dialogs, prompter)) return false;
    markSaved();
    return true;
}

bool SpectrumDocument::saveTo(const QString& path, Prompter& prompter)
{
    if (!SaveXasTo(path, spectrum_, prompter)) return false;
    markSaved();
    return true;
}

bool SpectrumDocument::exportAscii(FileDialogState& dialogs, Prompter& prompter)
{
    return FileSaveAscii(spectrum_, dialogs, prompter);
}

void SpectrumDocument::setChanged(bool changed)
{
    // Neither the stack nor cleanChanged_ is touched, so the next undo or redo that lands on the
    // clean state sets the flag from cleanChanged_ again.
    spectrum_.IsChanged = changed;
    announceChangedFlag();
}

void SpectrumDocument::setCursor(int index)
{
    // Setting the same point emits nothing, which also ends the round when a view answers
    // cursorMoved by setting the cursor.
    if (index == cursor_) return;
    cursor_ = index;
    emit cursorMoved(index);
}

// ---------------------------------------------------------------------------------------------
// The EXAFS preview

RoughChiStatus SpectrumDocument::showExafs()
{
    const RoughChiStatus status = CalcRoughChi(spectrum_);
    // Only a missing region keeps the preview off; with any other status it counts as shown, even
    // if the extraction was not Done.
    exafsShown_ = status != RoughChiStatus::NoRegion;
    return status;
}

void SpectrumDocument::hideExafs() { exafsShown_ = false; }

// ---------------------------------------------------------------------------------------------
// Point edits in mu x

bool SpectrumDocument::deletePoint(int i)
{
    return pointEdit(tr("データ点削除"), [&](Spectrum& s) {
        if (!DeletePointAt(s, i)) return false;
        // Chi is refreshed in the same copy as mu x, so both land in one step and one undo takes
        // both back.
        refreshChiAt(s, i);
        return true;
    });
}

bool SpectrumDocument::correctPoint(int i)
{
    return pointEdit(tr("修正"), [&](Spectrum& s) {
        if (!CorrectPointAt(s, i)) return false;
        refreshChiAt(s, i);
        return true;
    });
}

bool SpectrumDocument::restorePoint(int i)
{
    return pointEdit(tr("削除・修正を戻す"), [&](Spectrum& s) {
        if (!UndoPointAt(s, i)) return false;
        refreshChiAt(s, i);
        return true;
    });
}

// Takes the new value itself, not a distance. Nudges from 1.20 to 1.21 and then to 1.22 merge, and
// one undo returns to 1.20.
bool SpectrumDocument::nudgePoint(int i, float mue)
{
    return pointEdit(
        tr("データ点移動"),
        [&](Spectrum& s) {
            if (!HasMuePoint(s, i)) return false;
            s.Mue[i] = mue;
            s.PointColor[i] = PointCorrected;
            refreshChiAt(s, i);
            s.IsChanged = true;
            return true;
        },
        kNudgeKey, i);
}

// ---------------------------------------------------------------------------------------------
// Point edits in chi

bool SpectrumDocument::chiEditable(int i) const
{
    const Spectrum& s = spectrum_;
    // MueBack is there for carrying chi back into mu x, and ChiOrg is what restoreChiPoint()
    // reads. A wave number of 0 rules the point out.
    return HasMuePoint(s, i) && s.Chi.has(i) && s.WaveNo.has(i) && s.WaveNo[i] != 0 && s.MueBack.has(i) &&
           s.ChiOrg.has(i);
}

bool SpectrumDocument::setChiAt(int i, float chi)
{
    // Tested on the held spectrum; edit() copies that same state right afterwards, so the change
    // can index the arrays without testing again.
    if (!chiEditable(i)) return false;
    return pointEdit(
        tr("χ移動"),
        [&](Spectrum& s) {
            s.Chi[i] = chi;
            s.PointColor[i] = PointCorrected;
            // Must follow the new chi value, from which mu x is worked out.
            CarryBack(s, i, false);
            s.IsChanged = true;
            return true;
        },
        kChiNudgeKey, i);
}

bool SpectrumDocument::correctChiPoint(int i)
{
    if (!chiEditable(i)) return false;
    return pointEdit(tr("χ修正"), [&](Spectrum& s) {
        // The neighbours are taken along k here, not along energy as for mu x. A refusal drops the
        // copy.
        if (!CorrectPoint(s.WaveNo, s.Chi, i)) return false;
        s.PointColor[i] = PointCorrected;
        CarryBack(s, i, false);
        s.IsChanged = true;
        return true;
    });
}

bool SpectrumDocument::deleteChiPoint(int i)
{
    if (!chiEditable(i)) return false;
    return pointEdit(tr("データ点削除"), [&](Spectrum& s) {
        s.PointColor[i] = PointDeleted;
        // Chi itself is not altered, but mu x is still refreshed from it; the true keeps the point
        // deleted instead of corrected.
        CarryBack(s, i, true);
        s.IsChanged = true;
        return true;
    });
}

// Chi goes back to its value at the last extraction; mu x follows, and the point is then shown
// corrected, as every point whose mu x came from chi is. The changed flag stays.
bool SpectrumDocument::restoreChiPoint(int i)
{
    if (!chiEditable(i)) return false;
    return pointEdit(tr("χを戻す"), [&](Spectrum& s) {
        // Set first as the fallback: if mu x cannot be refreshed, CarryBack() leaves the colour
        // alone and the point stays normal.
        s.PointColor[i] = PointNormal;
        s.Chi[i] = s.ChiOrg[i];
        CarryBack(s, i, false);
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Range marks

MarkOutcome SpectrumDocument::rangeEdit(const QString& text,
                                        const std::function<RangeResult(Spectrum&)>& command)
{
    MarkOutcome outcome;
    edit(text, [&](Spectrum& s, RangeMarks& marks) {
        // Remembered before the command runs, since it may move any of the three, and compared
        // afterwards to decide whether chi must be extracted again.
        const int edge = s.EdgePoint, first = s.ChiFirst, last = s.ChiLast;
        const RangeResult r = command(s);
        // The refusal travels in the outcome, not in the return value: the change always returns
        // true, and a refused command that altered nothing leaves an empty difference and so no
        // step.
        outcome.refused = r.refused;
        marks.apply(r);
        // Chi is fitted over the EXAFS region above the edge: it follows when either moved, and
        // after the commands that always extract it again.
        const bool moved = s.EdgePoint != edge || s.ChiFirst != first || s.ChiLast != last;
        if (exafsShown_ && (moved || r.exafs != ExafsFollow::None)) outcome.chiUnfitted = !recomputeChi(s);
        return true;
    });
    return outcome;
}

MarkOutcome SpectrumDocument::setEdge(int c)
{
    return rangeEdit(tr("吸収端"), [c](Spectrum& s) { return SetEdgeAt(s, c); });
}
MarkOutcome SpectrumDocument::setChiFirst(int c)
{
    return rangeEdit(tr("EXAFS領域 最初"), [c](Spectrum& s) { return SetChiFirstAt(s, c); });
}
MarkOutcome SpectrumDocument::setChiLast(int c)
{
    return rangeEdit(tr("EXAFS領域 最後"), [c](Spectrum& s) { return SetChiLastAt(s, c); });
}
MarkOutcome SpectrumDocument::setDispFirst(int c)
{
    return rangeEdit(tr("表示範囲 最初"), [c](Spectrum& s) { return SetDispFirstAt(s, c); });
}
MarkOutcome SpectrumDocument::setDispLast(int c)
{
    return rangeEdit(tr("表示範囲 最後"), [c](Spectrum& s) { return SetDispLastAt(s, c); });
}
MarkOutcome SpectrumDocument::setSaveFirst(int c)
{
    return rangeEdit(tr("使用範囲 最初"), [c](Spectrum& s) { return SetSaveFirstAt(s, c); });
}
MarkOutcome SpectrumDocument::setSaveLast(int c)
{
    return rangeEdit(tr("使用範囲 最後"), [c](Spectrum& s) { return SetSaveLastAt(s, c); });
}
MarkOutcome SpectrumDocument::useAllPoints()
{
    return rangeEdit(tr("全範囲を使用"), [](Spectrum& s) { return UseAllPoints(s); });
}

MarkOutcome SpectrumDocument::setSaveLastFromChi(int c, int& markerStart, int& markerEnd, const QString& unit)
{
    // With ChiFirst at 100, point 105 is refused and 106 is the first accepted, as 100 to 105 are
    // the six points before it.
    if (c <= spectrum_.ChiFirst + 5 || !spectrum_.WaveNo.has(c)) return {true, false};
    return rangeEdit(tr("使用範囲 最後"), [&](Spectrum& s) {
        // The two markers belong to the caller and are no part of the step, so an undo does not
        // put them back.
        const RangeResult r = SetSaveLast(s.WaveNo, unit, s.SaveLast, markerStart, markerEnd, c);
        s.IsChanged = true;
        return r;
    });
}

void SpectrumDocument::useAllPointsFromChi()
{
    edit(tr("全範囲を使用"), [](Spectrum& s, RangeMarks& marks) {
        // The edge and the EXAFS region stay where they are, so chi needs no new extraction and
        // rangeEdit() is not used.
        s.SaveLast = s.numPoints();
        marks.set(RangeLabel::DataEnd, std::nullopt);
        return true;
    });
}

void SpectrumDocument::showMarks(const RangeResult& marks)
{
    // Goes past the stack; undoing or redoing a step that changed the same label will overwrite
    // what is shown here.
    marks_.apply(marks);
    emit marksChanged();
}

void SpectrumDocument::drawUsedRange()
{
    // Written straight into the held spectrum. Later edits copy it from there, so this change does
    // not turn up in their differences.
    DrawUsedRange(spectrum_);
    emit rangesChanged();
}

void SpectrumDocument::drawDisplayRange()
{
    DrawDisplayRange(spectrum_);
    emit rangesChanged();
}

// ---------------------------------------------------------------------------------------------
// Angle corrections: the energies change with the angles, and chi with the energies.

AngleShiftResult SpectrumDocument::shiftAngles(float delta)
{
    AngleShiftResult result;
    pointEdit(tr("分光器角度修正"), [&](Spectrum& s) {
        // The result is captured by reference and so reaches the caller even when nothing changed
        // and edit() drops the copy.
        result = ApplyAngleShift(s, delta);
        if (result.changed && exafsShown_) recomputeChi(s);
        return result.changed;
    });
    return result;
}

EncoderOutcome SpectrumDocument::anglesFromEncoder(const EncoderFileData* file)
{
    EncoderOutcome outcome;
    pointEdit(tr("エンコーダ読み→角度"), [&](Spectrum& s) {
        outcome = AnglesFromEncoder(s, file);
        // Extracted again only after the new angles are in, and within the same step, so an undo
        // brings back angles, energies and chi together.
        if (outcome.applied() && exafsShown_) recomputeChi(s);
        return outcome.applied();
    });
    return outcome;
}

EncoderOutcome SpectrumDocument::correctAnglesByEncoder(const EncoderFileData* file)
{
    EncoderOutcome outcome;
    pointEdit(tr("エンコーダ基準"), [&](Spectrum& s) {
        outcome = CorrectAnglesByEncoder(s, file);
        if (outcome.applied() && exafsShown_) recomputeChi(s);
        return outcome.applied();
    });
    return outcome;
}

// ---------------------------------------------------------------------------------------------
// The header

void SpectrumDocument::setSampleText(const QString& text)
{
    MeasHeader::setText(spectrum_.DataHeader.SampleText, text);
}

void SpectrumDocument::applyEdgeChoice(const EdgeChoice& choice, Prompter& prompter, bool placeEdge)
{
    pointEdit(tr("吸収端"), [&](Spectrum& s) {
        StoreEdgeChoice(s, choice, prompter);
        if (placeEdge) s.placeEdge();
        // Has to come after placeEdge(), or chi would be fitted over the old edge and region.
        if (exafsShown_) recomputeChi(s);
        return true;
    });
}
