#pragma once
// What the two Technos readers share apart from their report: the checks of the counts a file
// announces, and the storing of one measured point. A count read from a file is never trusted:
// the arrays are sized from it and the block table holds four Technos blocks at most.
#include "base/Prompter.h"
#include "base/UiText.h"
#include "import/ReaderToolkit.h"
#include "store/Store.h"

#include <QString>
#include <limits>
#include <optional>

// Both Technos formats describe at most four blocks.
inline constexpr int kTechnosMaxBlocks = 4;

// Each check tells the person (with the reader's title) and returns false when the announced
// count is unusable.
// (The point count is checked with CheckPointCount of the reader toolkit.)
bool CheckTechnosBlockCount(double announced, const QString& title, Prompter& prompter);
// A rate as the point check takes it: the rate itself when a single holds it as a number above 0,
// else 0, so that a rate the store cannot keep (counts such as 1E39, or 1E-300 over a second) is
// refused like a count of 0.
double RateForCheck(double rate);
// The file ended at point `point` of the announced count.
void TellTechnosFileEnded(int point, int announced, const QString& title, Prompter& prompter);

// Fills the spectrum's arrays point by point from the points a file gives, as kept points.
class TechnosPointStore {
public:
    // Sizes the arrays to the announced NumPoints of the header; c is the energy constant.
    TechnosPointStore(Spectrum& spectrum, float energyConstant);
    // Keeps the point, numbered `point` in the file, unless its energy has no Bragg angle for
    // this crystal (then it is told and dropped as a bad point).
    void keep(int point, float energy, double io, double i, float mue, BadPoints& bad);
    // Shortens the arrays to the kept points. False, after telling the person, when none is kept.
    bool finish(const QString& title, Prompter& prompter);

private:
    std::optional<float> angleOf(float energy);

    Spectrum& spectrum_;
    float c_;
    int kept_ = 0;
    // The last energy and its angle: the files give each energy of a slow scan several times
    // over, and the arcsine is the dearest step of a point. NaN equals no energy.
    float lastEnergy_ = std::numeric_limits<float>::quiet_NaN();
    std::optional<float> lastAngle_;
};

// Technos texts that both readers show.
inline constexpr UiText kTechnosUnreadable{"TechnosCommon",
                                           QT_TRANSLATE_NOOP("TechnosCommon", "解析できないデータ形式です")};
