// No writer writes a file its reader refuses: every input of the fuzz corpus (the bundled samples,
// and the inputs kept from fuzzing in fuzz/corpus: readable files the fuzzer made, and the ones
// that showed a fault) is opened as the open command opens it, saved as the save command saves it
// and opened again.
#include "synth/ReadBack.h"

#include "import/FormatCode.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The source tree, two folders above this file.
QString SourceDir()
{
    return QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir().absoluteFilePath(QStringLiteral("../.."));
}

QStringList CorpusFiles()
{
    QStringList files;
    for (const char* dir : {"samples", "fuzz/corpus"})
        for (const QFileInfo& f : QDir(SourceDir() + u'/' + QLatin1String(dir)).entryInfoList(QDir::Files))
            files << f.absoluteFilePath();
    return files;
}

// A kept input is named after the fuzz target that found it ("spring8-..."), and is read by that
// target's reader; the samples and any other file go through detection.
int FormatOf(const QString& path)
{
    static const std::pair<const char*, int> kTargets[] = {{"pf9809", FormatPf9809},
                                                           {"pfcolumn", FormatPfColumn},
                                                           {"spring8", FormatSpring8},
                                                           {"srs", FormatSrs},
                                                           {"technos_ws", FormatTechnosWorkstation},
                                                           {"technos_pc", FormatTechnosPc},
                                                           {"xas", FormatXasSpectrum}};
    const QString target = QFileInfo(path).fileName().section(u'-', 0, 0);
    for (const auto& [name, format] : kTargets)
        if (target == QLatin1String(name)) return format;
    return 0;
}

}  // namespace

TEST(ReadBack, EverySavedSpectrumOfTheFuzzCorpusReadsBack)
{
    const QStringList files = CorpusFiles();
    ASSERT_GE(files.size(), 7 + 29) << "the samples and the kept inputs";
    int samplesOpened = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const ReadBack r = OpenSaveReopen(ReadAll(path), FormatOf(path));
        EXPECT_TRUE(r.sound()) << r.points << " points written, " << r.reopenedPoints << " read back";
        if (path.contains(QLatin1String("/fuzz/corpus/"))) {
            EXPECT_TRUE(r.opened && r.written) << "it was kept for a read that succeeds";
        }
        if (path.contains(QLatin1String("/samples/"))) {
            EXPECT_TRUE(r.opened && r.written) << "every sample opens and saves";
            samplesOpened += r.opened;
        }
    }
    EXPECT_GE(samplesOpened, 7);
}
