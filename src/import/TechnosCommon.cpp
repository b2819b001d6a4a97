/*
 * Holds the checks and messages for Technos files and the last stage of storing their points. The
 * store sizes the spectrum for the announced points; finish then turns the kept quotients and
 * sines into absorption values and angles, and cuts the spectrum to the kept count.
 */
#include "import/TechnosCommon.h"

#include "base/SingleMath.h"
#include "import/ReaderToolkit.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {

bool InRange(double announced, int lo, int hi)
{
    // Rounded before the test, so 0.6 passes as 1. Comparing as double avoids overflow in an int,
    // and NaN fails both comparisons.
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

void TellTechnosFileEnded(int point, int announced, const QString& title, Prompter& prompter)
{
    prompter.message(
        QCoreApplication::translate(
            "TechnosCommon",
            "データファイルが途中で終わっています。\r\n全データ数 %1 のうち %2 点しかありません。")
            .arg(QString::number(announced), QString::number(point - 1)),
        title, MsgIcon::Critical);
}

TechnosPointStore::TechnosPointStore(Spectrum& spectrum, float energyConstant, Mue mue)
    : spectrum_(spectrum), c_(energyConstant), mue_(mue),
      quotients_(new double[size_t(std::max(spectrum.numPoints(), 0))])
{
    spectrum_.dimensionPointsUnset(spectrum_.numPoints(), true, false);
}

void TechnosPointStore::storeMue()
{
    float* mue = spectrum_.Mue.data();
    float* original = spectrum_.MueOrg.data();
    const double* q = quotients_.get();
    if (mue_ == Mue::LogOfQuotient) {
        SinglesOfLogs(q, mue, kept_);
        std::copy(mue, mue + kept_, original);
    } else {
        for (int k = 0; k < kept_; ++k) mue[k] = original[k] = float(q[k]);
    }
}

void TechnosPointStore::drop(int point, BadPoints& bad) { bad.drop(QStringLiteral("E"), point); }

// The angles of the kept points from their sines, in their place: keep() let only sines of -1..1
// in, each of which has an angle.
void TechnosPointStore::storeAngles()
{
    float* angle = spectrum_.Angle.data();
    // Works in place, so a second call would take angles for sines.
    AnglesFromSines(angle, angle, kept_);
}

bool TechnosPointStore::finish(const QString& title, Prompter& prompter)
{
    if (kept_ == 0) {
        prompter.message(QCoreApplication::translate("TechnosCommon", "使えるデータ点がありません。"), title,
                         MsgIcon::Critical);
        return false;
    }
    storeMue();
    storeAngles();
    // Comes after both conversions, which fill the first kept_ entries; with no point dropped the
    // size already fits.
    if (kept_ < spectrum_.numPoints()) spectrum_.shrinkPoints(kept_, true, false);
    return true;
}
