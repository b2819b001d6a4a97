// Writes the Technos sample files: make_technos_samples [FOLDER] (default: samples).
#include "synth/TechnosSynth.h"

#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("samples");
    QDir().mkpath(dir);
    if (!WriteTechnosSamples(dir)) {
        std::fprintf(stderr, "make_technos_samples: cannot write into %s\n", qPrintable(dir));
        return 1;
    }
    return 0;
}
