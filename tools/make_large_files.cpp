// Writes the largest file of every format the program reads into a folder, for the scripts that
// compare and time the converter on them: make_large_files OUTDIR [COPIES]. With COPIES, each file
// is written that many times under numbered names (a batch of many large files).
#include "synth/LargestFiles.h"

#include <QDir>
#include <QSaveFile>
#include <cstdio>
#include <cstdlib>

namespace {

bool Write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// LARGEST.9809 copy 12 is LARGEST9809-0012.9809: every copy of every format has a title of its own,
// as the files of a real batch do.
QString CopyName(const QString& name, int copy)
{
    const QString extension = name.section(u'.', -1);
    return QStringLiteral("%1-%2.%3")
        .arg(QString(name).remove(u'.'))
        .arg(copy, 4, 10, QChar(u'0'))
        .arg(extension);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_large_files OUTDIR [COPIES]\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const int copies = argc == 3 ? std::atoi(argv[2]) : 0;
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "make_large_files: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const LargestFile& f : kLargestFiles) {
        const QByteArray bytes = f.make();
        const QString name = QString::fromLatin1(f.name);
        bool ok = true;
        if (copies <= 0) ok = Write(dir.filePath(name), bytes);
        for (int k = 1; k <= copies && ok; ++k) ok = Write(dir.filePath(CopyName(name, k)), bytes);
        if (!ok) {
            std::fprintf(stderr, "make_large_files: cannot write %s\n", f.name);
            return 1;
        }
    }
    return 0;
}
