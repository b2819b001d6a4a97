#include "import/TechnosCommon.h"

#include "import/ReaderToolkit.h"
#include "store/EnergyAngle.h"

#include <cmath>

namespace {

bool InRange(double announced, int lo, int hi)
{
    const double n = std::nearbyint(announced);
    return n >= lo && n <= hi;
}

QString CountText(double announced) { return QString::number(announced, 'g', 10); }

} // namespace

bool CheckTechnosBlockCount(double announced, const QString& title, Prompter& prompter)
{
    if (InRange(announced, 1, kTechnosMaxBlocks)) return true;
    prompter.message(QStringLiteral("ブロック数が不正です。") + CountText(announced), title, MsgIcon::Critical);
    return false;
}

double RateForCheck(double rate)
{
    const float stored = float(rate);
    return std::isfinite(stored) && stored > 0 ? rate : 0.0;
}

void TellTechnosFileEnded(int point, int announced, const QString& title, Prompter& prompter)
{
    prompter.message(QStringLiteral("データファイルが途中で終わっています。\r\n全データ数 ") +
                         QString::number(announced) + QStringLiteral(" のうち ") +
                         QString::number(point - 1) + QStringLiteral(" 点しかありません。"),
                     title, MsgIcon::Critical);
}

TechnosPointStore::TechnosPointStore(Spectrum& spectrum, float energyConstant)
    : spectrum_(spectrum), c_(energyConstant)
{
    spectrum_.dimensionPointsUnset(spectrum_.numPoints(), true, false);
}

void TechnosPointStore::keep(int point, float energy, double io, double i, float mue, BadPoints& bad)
{
    // An energy beyond a single (1E39 in a text file) would stand at angle 0, far off the scale.
    const std::optional<float> angle = std::isfinite(energy) ? AngleFromEnergy(c_, energy) : std::nullopt;
    if (!angle) {
        bad.drop(QStringLiteral("E"), point);
        return;
    }
    const int k = ++kept_;
    spectrum_.Mue[k] = mue;
    spectrum_.MueOrg[k] = mue;
    spectrum_.IoRate[k] = float(io);
    spectrum_.IRate[k] = float(i);
    spectrum_.Energy[k] = energy;
    spectrum_.Angle[k] = *angle;
}

bool TechnosPointStore::finish(const QString& title, Prompter& prompter)
{
    if (kept_ == 0) {
        prompter.message(QStringLiteral("使えるデータ点がありません。"), title, MsgIcon::Critical);
        return false;
    }
    if (kept_ < spectrum_.numPoints()) spectrum_.shrinkPoints(kept_, true, false);
    return true;
}
