#pragma once
// What the two Technos readers share apart from their report: the checks of the counts a file
// announces, and the storing of one measured point. A count read from a file is never trusted:
// the arrays are sized from it and the block table holds four Technos blocks at most.
#include "base/Prompter.h"
#include "base/UiText.h"
#include "import/ReaderToolkit.h"
#include "store/EnergyAngle.h"
#include "store/Store.h"

#include <QString>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

// Both Technos formats describe at most four blocks.
inline constexpr int kTechnosMaxBlocks = 4;

// Each check tells the person (with the reader's title) and returns false when the announced
// count is unusable.
// (The point count is checked with CheckPointCount of the reader toolkit.)
bool CheckTechnosBlockCount(double announced, const QString& title, Prompter& prompter);
// A rate as the point check takes it: the rate itself when a single holds it as a number above 0,
// else 0, so that a rate the store cannot keep (counts such as 1E39, or 1E-300 over a second) is
// refused like a count of 0. (Inline: it is asked twice for every point.)
inline double RateForCheck(double rate)
{
    const float stored = float(rate);
    return std::isfinite(stored) && stored > 0 ? rate : 0.0;
}
// Counts over a counting time, as counts / time to the bit. A time that is a power of two (1 s,
// 2 s, 0.5 s: the usual ones) has an exact reciprocal, and counts times that reciprocal is the
// same rounded quotient as the division, which costs several multiplications; other times divide.
class CountRate {
public:
    explicit CountRate(double time)
    {
        int exponent = 0;
        exact_ = std::isfinite(time) && std::frexp(time, &exponent) == 0.5;
        inverse_ = exact_ ? std::ldexp(1.0, 1 - exponent) : 0.0;
        time_ = time;
    }
    double of(double counts) const { return exact_ ? counts * inverse_ : counts / time_; }

private:
    double time_;
    double inverse_;
    bool exact_;
};
// The file ended at point `point` of the announced count.
void TellTechnosFileEnded(int point, int announced, const QString& title, Prompter& prompter);

// Fills the spectrum's arrays point by point from the points a file gives, as kept points.
// The mu x of the kept points are worked out in a pass of their own after the last point: the
// logarithm is a library call, and in the point loop every value live across it went through
// memory; alone, one point's logarithm need not wait for the next point's counts.
class TechnosPointStore {
public:
    // How a point's mu x follows from the quotient that keep() is given.
    enum class Mue { LogOfQuotient, Quotient };
    // Sizes the arrays to the announced NumPoints of the header; c is the energy constant.
    TechnosPointStore(Spectrum& spectrum, float energyConstant, Mue mue);
    // Keeps the point, numbered `point` in the file, unless its energy has no Bragg angle for
    // this crystal (then it is told and dropped as a bad point); its mu x comes from `quotient`
    // (Io / I, or I / Io for fluorescence) in finish(). Inline, as the readers call it for every
    // point.
    void keep(int point, float energy, double io, double i, double quotient, BadPoints& bad)
    {
        float sine;
        if (!sineOf(energy, sine)) {
            drop(point, bad);
            return;
        }
        // Through the arrays' storage, from index 0 for point 1: the arrays were sized from 1, and
        // indexing them from their lower bound cost a load and a subtraction for every value.
        const size_t k = size_t(kept_++);
        quotients_[k] = quotient;
        spectrum_.IoRate.data()[k] = float(io);
        spectrum_.IRate.data()[k] = float(i);
        spectrum_.Energy.data()[k] = energy;
        spectrum_.Angle.data()[k] = sine;  // the angle's sine until finish()
    }
    // Works out mu x and the angles and shortens the arrays to the kept points. False, after telling the
    // person, when none is kept.
    bool finish(const QString& title, Prompter& prompter);

private:
    // The sine of the energy's Bragg angle into `sine` (BraggSine); false when it has no angle.
    // The arcsine itself is left to finish(), which takes it of the sine known here to have one.
    bool sineOf(float energy, float& sine)
    {
        // An energy beyond a single (1E39 in a text file) would stand at angle 0, far off the
        // scale.
        if (!std::isfinite(energy)) return false;
        // Equal energies that differ in their bits are 0 and -0, neither of which has an angle.
        if (energy != lastEnergy_) {
            lastEnergy_ = energy;
            lastHasAngle_ = BraggSine(c_, energy, lastSine_);
        }
        sine = lastSine_;
        return lastHasAngle_;
    }
    static void drop(int point, BadPoints& bad);

    void storeMue();
    void storeAngles();

    Spectrum& spectrum_;
    float c_;
    Mue mue_;
    int kept_ = 0;
    std::unique_ptr<double[]> quotients_;  // of the kept points, unset beyond them
    // The last energy and its sine: the files give each energy of a slow scan several times
    // over. NaN equals no energy.
    float lastEnergy_ = std::numeric_limits<float>::quiet_NaN();
    float lastSine_ = 0.0f;
    bool lastHasAngle_ = false;
};

// Technos texts that both readers show.
inline constexpr UiText kTechnosUnreadable{"TechnosCommon",
                                           QT_TRANSLATE_NOOP("TechnosCommon", "解析できないデータ形式です")};
