// Writes a series of repeated scans, as a beamline session gives them, into a folder:
// make_series OUTDIR [COUNT]. Each is an XAS file of one Fe K spectrum of an iron oxide (its
// steepest rise 6 eV above the metal's edge) with its own counting noise and a known drift of the
// monochromator, so that the merge window has something to align and average. Beside them,
// cuo_foil.dat: a KEK-PF file of copper oxide measured with a copper foil in a further chamber
// behind it, the monochromator reading 3 eV high, for the reference channel and its calibration.
#include "files/XasFile.h"
#include "series/Calibration.h"
#include "synth/AnsweringPrompter.h"
#include "synth/EdgeSynth.h"
#include "synth/ReferenceSynth.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {
// The drift of each scan in eV at the edge, repeating after the fifth.
constexpr double kDrifts[] = {0, -2.5, -1.0, 1.5, 3.0};
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_series OUTDIR [COUNT]\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_series: cannot create %s\n", argv[1]);
        return 1;
    }
    EdgeSynthRecipe r;
    r.tableEnergy = 7112;
    r.rise = 6;
    r.noise = 0.004;
    r.preEdgePeak = 0.15;
    const double edge = r.tableEnergy + r.rise;
    AnsweringPrompter prompter;
    for (int k = 0; k < count; ++k) {
        const double drift = kDrifts[size_t(k) % std::size(kDrifts)];
        Spectrum s =
            ShiftedCopy(r, unsigned(k + 1), CalibrationAngle(r.dspacing, edge, edge + drift).value());
        MeasHeader::setText(s.DataHeader.EdgeElement, QStringLiteral("Fe"));
        MeasHeader::setText(s.DataHeader.EdgeShell, QStringLiteral("K"));
        MeasHeader::setText(s.DataHeader.SampleText, QStringLiteral("Fe2O3 scan %1").arg(k + 1));
        s.DataHeader.EdgeEnergy = float(r.tableEnergy);
        s.resetAfterOpen();  // the used range over every point, as after a read
        // One scan block over every point: a file must name at least one.
        s.DataHeader.NumBlocks = 1;
        ScanBlock& block = s.DataHeader.block(1);
        block.StartValue = s.Angle[1];
        block.StepValue = s.Angle[2] - s.Angle[1];
        block.CountTime = 1;
        block.PointCount = qint16(s.numPoints());
        const QString path = dir.filePath(QStringLiteral("fe_scan%1.XAS").arg(k + 1));
        if (!SaveXasTo(path, s, prompter)) {
            std::fprintf(stderr, "make_series: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    const QString foilPath = dir.filePath(QStringLiteral("cuo_foil.dat"));
    QFile foilFile(foilPath);
    if (!foilFile.open(QIODevice::WriteOnly) ||
        foilFile.write(WritePf9809(MakeSampleWithReference({}))) < 0) {
        std::fprintf(stderr, "make_series: cannot write %s\n", qPrintable(foilPath));
        return 1;
    }
    std::printf("%s\n", qPrintable(foilPath));
    return 0;
}
