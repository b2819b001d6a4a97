#pragma once
// The range commands at the cursor point: the edge, the used range, the EXAFS region and the
// display range, the two view commands and the reset to all points. Each tests the cursor against
// the other ranges so that SaveFirst <= DispFirst <= DispLast <= SaveLast, SaveFirst <= ChiFirst,
// ChiFirst + 5 <= ChiLast <= SaveLast and, normally, EdgePoint + 2 <= ChiFirst hold afterwards,
// changes the spectrum, and returns what it marked: the range panel's labels, whether it was
// refused, and what the EXAFS preview depends on that moved.
#include "base/PointArray.h"
#include "store/Store.h"

#include <QString>
#include <vector>

// The labels of the range panel, top to bottom.
enum class RangeLabel { Edge, DataStart, DataEnd, DispStart, DispEnd, ChiStart, ChiEnd };
inline constexpr int kRangeLabelCount = 7;

// "吸収端", "Data Start", ... : the text a label starts with.
QString RangeLabelTag(RangeLabel label);
// The text of a set label: tag, two spaces, the value in its short form, a space, the unit.
QString MarkerText(const QString& tag, float value, const QString& unit);

inline const QString kEnergyUnit = QStringLiteral("eV");

struct Marker {
    RangeLabel label;
    float value;
    QString unit;
    bool operator==(const Marker&) const = default;
};

// What the EXAFS preview, when it is shown, must do after a range command.
enum class ExafsFollow {
    None,
    Extract,           // extract rough chi again
    ExtractAndRedraw,  // extract again and show it anew
};

struct RangeResult {
    bool refused = false;     // nothing was marked
    bool setChanged = false;  // IsChanged was set
    ExafsFollow exafs = ExafsFollow::None;
    std::vector<RangeLabel> hidden;  // labels to hide, before the marks are shown
    std::vector<Marker> shown;       // labels to set, in order: a later mark of a label wins

    // Adds what a nested command did.
    void merge(const RangeResult& later);
};

// Sets a range end `end` to c when below < c <= upper; otherwise refused, nothing changed.
// The label shows values(c) with the unit. Shared with the EXAFS window, which marks in k.
RangeResult SetRangeEnd(RangeLabel label, const FloatArray& values, const QString& unit, int& end,
                        int c, int upper, int below);
// Ends the used range at c and pulls the display range in behind it (a display range of the
// single point c when c is at or before its start). Shared with the EXAFS window.
RangeResult SetSaveLast(const FloatArray& values, const QString& unit, int& saveLast,
                        int& dispFirst, int& dispLast, int c);
// The used, display and drawn range over all points; hides the used-range labels.
RangeResult ResetSaveRange(Spectrum& spectrum);

// The commands of the main window, c being the cursor index.
RangeResult SetEdgeAt(Spectrum& spectrum, int c);
RangeResult SetChiFirstAt(Spectrum& spectrum, int c);
RangeResult SetChiLastAt(Spectrum& spectrum, int c);
RangeResult SetDispFirstAt(Spectrum& spectrum, int c);
RangeResult SetDispLastAt(Spectrum& spectrum, int c);
RangeResult SetSaveFirstAt(Spectrum& spectrum, int c);
RangeResult SetSaveLastAt(Spectrum& spectrum, int c);
RangeResult DrawUsedRange(Spectrum& spectrum);
RangeResult DrawDisplayRange(Spectrum& spectrum);
RangeResult UseAllPoints(Spectrum& spectrum);
