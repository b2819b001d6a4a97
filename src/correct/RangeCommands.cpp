/*
 * Turns a cursor position into new bounds for a spectrum's used, display, EXAFS and drawn ranges,
 * and reports the moves as marks for the panel. A cursor command tests its point against the
 * neighbouring ranges before it writes anything, then pushes along the ranges that would otherwise
 * stick out. Nested steps add their marks to one RangeResult in the order they happen, and that
 * order counts, because a later mark of a label replaces an earlier one. The spectrum is changed
 * in place, so a step sees the bounds the step before it left.
 */
#include "correct/RangeCommands.h"

#include "base/NumberText.h"

#include <QCoreApplication>
#include <algorithm>

QString RangeLabelTag(RangeLabel label)
{
    switch (label) {
    case RangeLabel::Edge: return QCoreApplication::translate("RangeCommands", "吸収端");
    case RangeLabel::DataStart: return QStringLiteral("Data Start");
    case RangeLabel::DataEnd: return QStringLiteral("Data End");
    case RangeLabel::DispStart: return QStringLiteral("Disp Start");
    case RangeLabel::DispEnd: return QStringLiteral("Disp End");
    case RangeLabel::ChiStart: return QStringLiteral("χ Start");
    case RangeLabel::ChiEnd: return QStringLiteral("χ End");
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above.
    return {};
}

QString MarkerText(const QString& tag, float value, const QString& unit)
{
    return tag + QStringLiteral("  ") + ShortForm(value) + QLatin1Char(' ') + unit;
}

void RangeResult::merge(const RangeResult& later)
{
    refused = refused || later.refused;
    setChanged = setChanged || later.setChanged;
    // Relies on ExafsFollow listing its values from least to most work: None merged with
    // ExtractAndRedraw gives ExtractAndRedraw.
    exafs = std::max(exafs, later.exafs);
    hidden.insert(hidden.end(), later.hidden.begin(), later.hidden.end());
    shown.insert(shown.end(), later.shown.begin(), later.shown.end());
}

namespace {
RangeResult Refused()
{
    RangeResult r;
    r.refused = true;
    return r;
}

void Mark(RangeResult& r, RangeLabel label, const FloatArray& values, int i, const QString& unit)
{
    // A missing index is marked as 0 instead of being read; SetSaveLast passes its c on without a
    // test of its own.
    r.shown.push_back({label, values.has(i) ? values[i] : 0.0f, unit});
}

void MarkEnergy(RangeResult& r, const Spectrum& s, RangeLabel label, int i)
{
    Mark(r, label, s.Energy, i, kEnergyUnit);
}

// The cursor may come from a store that changed under it (a reload with fewer points); no
// command may index past the arrays.
bool IsPoint(const Spectrum& s, int c)
{
    return c >= 1 && c <= s.numPoints() && s.Energy.has(c);
}

void UseRangeForPlot(Spectrum& s, int first, int last)
{
    s.PlotFirst = first;
    s.PlotLast = last;
}

// Pulls a range's start up to point c when it lies below it. A start that reaches the range's
// end would leave the range empty, so the end then goes out to the last used point.
void RaiseRangeStart(RangeResult& r, Spectrum& s, RangeLabel startLabel, int& first, RangeLabel endLabel,
                     int& last, int c)
{
    // A display range 10..30 with c = 40 and SaveLast = 100 becomes 40..100; with c = 20 it
    // becomes 20..30 and only the start is marked.
    if (first >= c) return;
    MarkEnergy(r, s, startLabel, c);
    first = c;
    if (c >= last) {
        MarkEnergy(r, s, endLabel, s.SaveLast);
        last = s.SaveLast;
    }
}
} // namespace

RangeResult SetRangeEnd(RangeLabel label, const FloatArray& values, const QString& unit, int& end,
                        int c, int upper, int below)
{
    // With below = 10 and upper = 50, c may be 11 to 50, so the range keeps at least two points.
    if (below >= c || c > upper || !values.has(c)) return Refused();
    RangeResult r;
    Mark(r, label, values, c, unit);
    end = c;
    return r;
}

RangeResult SetSaveLast(const FloatArray& values, const QString& unit, int& saveLast,
                        int& dispFirst, int& dispLast, int c)
{
    RangeResult r;
    Mark(r, RangeLabel::DataEnd, values, c, unit);
    saveLast = c;
    // From a display range 20..80, c = 50 leaves 20..50, c = 15 leaves 15..15, and c = 90 leaves
    // it alone.
    if (c < dispLast) {
        Mark(r, RangeLabel::DispEnd, values, c, unit);
        dispLast = c;
        if (dispFirst >= c) {
            Mark(r, RangeLabel::DispStart, values, c, unit);
            dispFirst = c;
        }
    }
    return r;
}

RangeResult ResetSaveRange(Spectrum& s)
{
    RangeResult r;
    const int n = s.numPoints();
    // The EXAFS region and the edge are not touched here. With no points the ranges become 1..0,
    // which is empty.
    s.SaveFirst = s.DispFirst = 1;
    s.SaveLast = s.DispLast = n;
    r.hidden = {RangeLabel::DataStart, RangeLabel::DataEnd};
    UseRangeForPlot(s, 1, n);
    return r;
}

RangeResult SetEdgeAt(Spectrum& s, int c)
{
    RangeResult r;
    // The limit on ChiLast leaves room for the push below: with ChiLast = 100 the last accepted c
    // is 93, and a push then takes ChiFirst to 95, still five points before the end.
    if (!IsPoint(s, c) || c < s.SaveFirst - 1 || c >= s.ChiLast - 6) {
        r.refused = true;
    } else {
        MarkEnergy(r, s, RangeLabel::Edge, c);
        s.EdgePoint = c;
        // Spectrum files carry their own edge energy; only raw data take it from the mark.
        if (s.HasIntensity) s.DataHeader.EdgeEnergy = s.Energy[c];
        RaiseRangeStart(r, s, RangeLabel::ChiStart, s.ChiFirst, RangeLabel::ChiEnd, s.ChiLast, c + 2);
    }
    // Set on both paths, so a refused edge also asks the preview to extract and redraw, while
    // Refused() leaves None.
    r.exafs = ExafsFollow::ExtractAndRedraw;
    return r;
}

RangeResult SetChiFirstAt(Spectrum& s, int c)
{
    // With EdgePoint = 40, SaveFirst = 1 and ChiLast = 100, c may run from 42 to 94.
    if (!IsPoint(s, c) || c <= s.EdgePoint + 1 || c < s.SaveFirst || c >= s.ChiLast - 5) return Refused();
    RangeResult r;
    MarkEnergy(r, s, RangeLabel::ChiStart, c);
    s.ChiFirst = c;
    return r;
}

RangeResult SetChiLastAt(Spectrum& s, int c)
{
    if (!IsPoint(s, c) || c <= s.ChiFirst + 5 || c > s.SaveLast) return Refused();
    RangeResult r;
    MarkEnergy(r, s, RangeLabel::ChiEnd, c);
    s.ChiLast = c;
    return r;
}

RangeResult SetDispFirstAt(Spectrum& s, int c)
{
    if (!IsPoint(s, c) || c < s.SaveFirst || c >= s.DispLast) return Refused();
    RangeResult r;
    MarkEnergy(r, s, RangeLabel::DispStart, c);
    s.DispFirst = c;
    return r;
}

RangeResult SetDispLastAt(Spectrum& s, int c)
{
    if (!IsPoint(s, c)) return Refused();
    return SetRangeEnd(RangeLabel::DispEnd, s.Energy, kEnergyUnit, s.DispLast, c, s.SaveLast, s.DispFirst);
}

RangeResult SetSaveFirstAt(Spectrum& s, int c)
{
    if (!IsPoint(s, c) || c >= s.ChiLast - 5) return Refused();
    RangeResult r;
    MarkEnergy(r, s, RangeLabel::DataStart, c);
    s.SaveFirst = c;
    RaiseRangeStart(r, s, RangeLabel::DispStart, s.DispFirst, RangeLabel::DispEnd, s.DispLast, c);
    // With the edge at 40, ChiFirst 45, ChiLast 100 and c = 50, ChiFirst goes to 50 and the edge
    // follows to 50; SetEdgeAt then pushes ChiFirst on to 52, and that mark wins because it comes
    // last.
    if (s.ChiFirst < c) {
        MarkEnergy(r, s, RangeLabel::ChiStart, c);
        s.ChiFirst = c;
        // The edge follows when its own bounds allow; otherwise it stays behind the used range.
        if (s.EdgePoint < c) r.merge(SetEdgeAt(s, c));
    }
    s.IsChanged = r.setChanged = true;
    return r;
}

RangeResult SetSaveLastAt(Spectrum& s, int c)
{
    // A c beyond the old SaveLast is accepted, so this command can lengthen the used range as well
    // as shorten it.
    if (!IsPoint(s, c) || c <= s.ChiFirst + 5) return Refused();
    RangeResult r = SetSaveLast(s.Energy, kEnergyUnit, s.SaveLast, s.DispFirst, s.DispLast, c);
    if (c < s.ChiLast) {
        MarkEnergy(r, s, RangeLabel::ChiEnd, c);
        s.ChiLast = c;
    }
    s.IsChanged = r.setChanged = true;
    return r;
}

RangeResult DrawUsedRange(Spectrum& s)
{
    RangeResult r;
    // Copies the bounds once; a later move of SaveFirst or SaveLast does not carry over to the
    // drawn range by itself.
    UseRangeForPlot(s, s.SaveFirst, s.SaveLast);
    return r;
}

RangeResult DrawDisplayRange(Spectrum& s)
{
    RangeResult r;
    UseRangeForPlot(s, s.DispFirst, s.DispLast);
    return r;
}

RangeResult UseAllPoints(Spectrum& s)
{
    // Must come first, since ChiLast takes its new value from the SaveLast set here.
    RangeResult r = ResetSaveRange(s);
    s.ChiLast = s.SaveLast;
    r.exafs = ExafsFollow::Extract;
    return r;
}
