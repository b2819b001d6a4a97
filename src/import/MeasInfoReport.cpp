#include "import/MeasInfoReport.h"

#include "base/NumberText.h"
#include "import/PfConditions.h"
#include "import/ReportText.h"

#include <QStringList>
#include <cmath>

namespace {

const QString kTab = QStringLiteral("\t");

// Whether the blocks of an angle scan hold energies: the reader said so, or (a spectrum file
// saved from such data, which cannot say it) a block starts where no Bragg angle can be.
bool BlocksInEnergy(const MeasHeader& h)
{
    if (h.BlocksInEnergy) return true;
    for (int k = 1; k <= ShownBlocks(h); ++k)
        if (std::abs(h.block(k).StartValue) >= 90) return true;
    return false;
}

void AppendAngleScan(QStringList& lines, const MeasHeader& h)
{
    lines << RingLine(h) << StartAngleLine(h) << DarkCurrentLine(h);
    AppendPfBlockLines(lines, h, BlocksInEnergy(h) ? QStringLiteral("eV") : QStringLiteral("度"));
}

QString EnergyBlockLine(const MeasHeader& h, int k)
{
    const ScanBlock& b = h.block(k);
    const float end = BlockEnd(h, k);
    return QStringLiteral(" ブロック ") + QString::number(k) + kTab + AlignNumber(7, b.StartValue) +
           QStringLiteral(" -") + AlignNumber(7, end) + QStringLiteral("eV") + kTab + QStringLiteral("間隔") +
           AlignNumber(5, b.StepValue) + QStringLiteral("eV") + kTab + AlignNumber(4, float(b.PointCount)) +
           QStringLiteral("点");
}

void AppendEnergyScan(QStringList& lines, const MeasHeader& h)
{
    lines << QStringLiteral("Ｘ線源出力 : ") + ShortForm(h.RingEnergy) + QStringLiteral("kV   ") +
                 ShortForm(h.RingCurrent) + QStringLiteral("mA");
    for (int k = 1; k <= ShownBlocks(h); ++k) lines << EnergyBlockLine(h, k);
    // A laboratory source's header keeps the counting times where a beamline's keeps dark currents.
    lines << CountTimeLine(h.DarkIo, h.DarkI);
}

} // namespace

QString RawDataInfoCaption(const MeasHeader& h)
{
    return TrimRight(ShownText(h.DataFileName)) + QStringLiteral(" - ") + TrimRight(ShownText(h.StationName)) +
           QStringLiteral(" 測定データ ");
}

QString RawDataInfoText(const MeasHeader& h)
{
    QStringList lines;
    lines << QStringLiteral("測定日時 : ") + ShownText(h.MeasDate) + QStringLiteral("  ") + ShownText(h.MeasTime);
    lines << QStringLiteral("分光結晶 : ") + ShownText(h.CrystalName) + QStringLiteral("   d =") +
                 AlignNumber(3, h.Dspacing) + kAngstrom;
    if (h.isAngleAxis()) AppendAngleScan(lines, h);
    else if (h.isEnergyAxis()) AppendEnergyScan(lines, h);
    lines << PointCountLine(h);
    return JoinLines(lines);
}

QString EdgeNameLabel(const MeasHeader& h)
{
    return ShownText(h.EdgeElement) + u' ' + ShownText(h.EdgeShell) + QStringLiteral("吸収端");
}

QString EdgeEnergyLabel(const MeasHeader& h)
{
    QString label = QStringLiteral("Eo = ") + ShortForm(h.EdgeEnergy) + QStringLiteral(" eV");
    if (h.isNormalized()) label += QStringLiteral("    Δ(edge)μ = ") + AlignNumber(3, h.EdgeJump);
    return label;
}
