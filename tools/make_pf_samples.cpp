// Writes the bundled Photon Factory samples: make_pf_samples [folder], by default "samples".
#include "synth/Pf9809Synth.h"
#include "synth/PfColumnSynth.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as a failure too, so the message appears unless every byte was
    // accepted.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "make_pf_samples: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("samples"));
    // The && stops after a failed first file, so the second is not tried. The folder must exist
    // already: QFile creates files, not folders.
    const bool ok = WriteFile(dir.filePath(QStringLiteral("cu_pf9809.dat")), Pf9809Sample()) &&
                    WriteFile(dir.filePath(QStringLiteral("cu_pfcolumn.dat")), PfColumnSample());
    return ok ? 0 : 1;
}
