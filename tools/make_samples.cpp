// Writes the bundled sample data files into a folder: make_samples OUTDIR.
#include "synth/Pf9809Synth.h"
#include "synth/PfColumnSynth.h"
#include "synth/TechnosSynth.h"
#include "synth/Spring8Synth.h"
#include "synth/SrsSynth.h"
#include "synth/XasSynth.h"

#include <QDir>
#include <QSaveFile>
#include <cstdio>
#include <functional>

namespace {

// The recipe's defaults supply the spectrum; only the axis and the sample text are set here.
QByteArray CopperFoilXas()
{
    XasSynthRecipe recipe;  // Cu K edge, 400 points, Si(111)
    recipe.angleAxis = true;
    recipe.sampleText = QStringLiteral("銅箔 標準試料");
    return MakeXasFile(recipe);
}

// make is called only when its file is written, and std::function lets plain functions and lambdas
// share one table.
struct Sample {
    const char* fileName;
    std::function<QByteArray()> make;
};

// One line per sample file.
const Sample kSamples[] = {
    {"sample.XAS", CopperFoilXas},
    {"cu_pf9809.dat", Pf9809Sample},
    {"cu_pfcolumn.dat", PfColumnSample},
    {"cu_technos_ws.dat", [] { return MakeTechnosWsFile().bytes(); }},
    {"cu_technos_pc.dat", [] { return MakeTechnosPcFile().bytes(); }},
    {"cu_spring8.dat", Spring8SampleFile},
    {"cu_srs.dat", SrsSampleFile},
};

// QSaveFile writes to a temporary file and puts it in place at commit(). If opening, writing or
// committing fails, an older sample of the same name stays as it was.
bool WriteSample(const QDir& dir, const Sample& sample)
{
    QSaveFile file(dir.filePath(QString::fromLatin1(sample.fileName)));
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = sample.make();
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

// Returns 2 for a wrong number of arguments and 1 when the folder or a sample cannot be written;
// samples finished before the failure stay.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_samples OUTDIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "make_samples: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const Sample& sample : kSamples) {
        if (!WriteSample(dir, sample)) {
            std::fprintf(stderr, "make_samples: cannot write %s\n", sample.fileName);
            return 1;
        }
        // Printed after the commit, so standard output lists only finished files.
        std::printf("%s\n", qPrintable(dir.filePath(QString::fromLatin1(sample.fileName))));
    }
    return 0;
}
