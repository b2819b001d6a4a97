/*
 * Turns the header of a loaded spectrum into window texts without changing it. RawDataInfoText
 * puts the date and crystal first, hands its line list to AppendAngleScan or AppendEnergyScan by
 * the kind of axis, and adds the point count before joining. The angle branch shares its block
 * lines with the Photon Factory reports and first has to settle whether they are in degrees or eV.
 */
#include "import/MeasInfoReport.h"

#include "base/NumberText.h"
#include "import/PfConditions.h"
#include "import/ReportText.h"
#include "store/EnergyAngle.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>

namespace {

const QString kTab = QStringLiteral("\t");

// Whether the blocks of an angle scan hold energies: the reader said so, or (a spectrum file
// saved from such data, which cannot say it) a block starts where no Bragg angle can be.
bool BlocksInEnergy(const MeasHeader& h)
{
    if (h.BlocksInEnergy) return true;
    // Blocks are numbered from 1. One start value that BlockStartIsEnergy accepts settles the unit
    // for the whole scan; a header without blocks falls through to false, which means degrees.
    for (int k = 1; k <= ShownBlocks(h); ++k)
        if (BlockStartIsEnergy(h.block(k).StartValue)) return true;
    return false;
}

void AppendAngleScan(QStringList& lines, const MeasHeader& h)
{
    lines << RingLine(h) << StartAngleLine(h) << DarkCurrentLine(h);
    AppendPfBlockLines(lines, h,
                       BlocksInEnergy(h) ? QStringLiteral("eV")
                                         : QCoreApplication::translate("PfConditions", "度"));
}

QString EnergyBlockLine(const MeasHeader& h, int k)
{
    const ScanBlock& b = h.block(k);
    const float end = BlockEnd(h, k);
    return QCoreApplication::translate("MeasInfoReport", " ブロック %1\t%2 -%3eV\t間隔%4eV\t%5点")
        .arg(QString::number(k), AlignNumber(7, b.StartValue), AlignNumber(7, end),
             AlignNumber(5, b.StepValue), AlignNumber(4, float(b.PointCount)));
}

void AppendEnergyScan(QStringList& lines, const MeasHeader& h)
{
    lines << QCoreApplication::translate("MeasInfoReport", "Ｘ線源出力 : %1kV   %2mA")
                 .arg(ShortForm(h.RingEnergy), ShortForm(h.RingCurrent));
    for (int k = 1; k <= ShownBlocks(h); ++k) lines << EnergyBlockLine(h, k);
    // A laboratory source's header keeps the counting times where a beamline's keeps dark currents.
    lines << CountTimeLine(h.DarkIo, h.DarkI);
}

} // namespace

QString RawDataInfoCaption(const MeasHeader& h)
{
    // Both names go in through a single arg call, so a file name that contains "%2" stays as it
    // is; chained calls would replace it.
    return QCoreApplication::translate("MeasInfoReport", "%1 - %2 測定データ ")
        .arg(TrimRight(ShownText(h.DataFileName)), TrimRight(ShownText(h.StationName)));
}

QString RawDataInfoText(const MeasHeader& h)
{
    QStringList lines;
    lines << QCoreApplication::translate("MeasInfoReport", "測定日時 : %1  %2")
                 .arg(ShownText(h.MeasDate), ShownText(h.MeasTime));
    lines << QCoreApplication::translate("MeasInfoReport", "分光結晶 : %1   d =%2%3")
                 .arg(ShownText(h.CrystalName), AlignNumber(3, h.Dspacing), kAngstrom);
    // With neither kind of axis no scan lines are added, and the panel goes straight from the
    // crystal to the point count.
    if (h.isAngleAxis()) AppendAngleScan(lines, h);
    else if (h.isEnergyAxis()) AppendEnergyScan(lines, h);
    lines << PointCountLine(h);
    return JoinLines(lines);
}

QString EdgeNameLabel(const MeasHeader& h)
{
    return QCoreApplication::translate("MeasInfoReport", "%1 %2吸収端")
        .arg(ShownText(h.EdgeElement), ShownText(h.EdgeShell));
}

QString EdgeEnergyLabel(const MeasHeader& h)
{
    QString label = QStringLiteral("Eo = ") + ShortForm(h.EdgeEnergy) + QStringLiteral(" eV");
    if (h.isNormalized()) label += QStringLiteral("    Δ(edge)μ = ") + AlignNumber(3, h.EdgeJump);
    return label;
}
