#include "import/TechnosCommon.h"

#include "import/ReaderToolkit.h"
#include "store/EnergyAngle.h"

#include <QCoreApplication>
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
    prompter.message(
        QCoreApplication::translate("TechnosCommon", "ブロック数が不正です。%1").arg(CountText(announced)),
        title, MsgIcon::Critical);
    return false;
}

double RateForCheck(double rate)
{
    const float stored = float(rate);
    return std::isfinite(stored) && stored > 0 ? rate : 0.0;
}

void TellTechnosFileEnded(int point, int announced, const QString& title, Prompter& prompter)
{
    prompter.message(
        QCoreApplication::translate(
            "TechnosCommon",
            "データファイルが途中で終わっています。\r\n全データ数 %1 のうち %2 点しかありません。")
            .arg(QString::number(announced), QString::number(point - 1)),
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
    const std::optional<float> angle = std::isfinite(energy) ? angleOf(energy) : std::nullopt;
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

std::optional<float> TechnosPointStore::angleOf(float energy)
{
    // Equal energies that differ in their bits are 0 and -0, neither of which has an angle.
    if (energy != lastEnergy_) {
        lastEnergy_ = energy;
        lastAngle_ = AngleFromEnergy(c_, energy);
    }
    return lastAngle_;
}

bool TechnosPointStore::finish(const QString& title, Prompter& prompter)
{
    if (kept_ == 0) {
        prompter.message(QCoreApplication::translate("TechnosCommon", "使えるデータ点がありません。"), title,
                         MsgIcon::Critical);
        return false;
    }
    if (kept_ < spectrum_.numPoints()) spectrum_.shrinkPoints(kept_, true, false);
    return true;
}
