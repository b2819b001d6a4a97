// Writes the bundled SPring-8 and Daresbury SRS sample files into the folder given (default
// "samples"), from the same synthetic measurements the tests read.
#include "synth/Spring8Synth.h"
#include "synth/SrsSynth.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("samples");
    QDir().mkpath(dir);
    const bool ok = WriteFile(dir + QStringLiteral("/cu_spring8.dat"), Spring8SampleFile()) &&
                    WriteFile(dir + QStringLiteral("/cu_srs.dat"), SrsSampleFile());
    return ok ? 0 : 1;
}
