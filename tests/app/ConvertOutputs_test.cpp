// Where the converter's outputs go: standard output, devices, places it cannot write, and the
// numbers of an I export nobody confirmed.
#include "ConvertProcess.h"
#include "base/NumberText.h"
#include "files/IntensityFile.h"
#include "import/OpenSpectrumFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "support/TinyDisk.h"
#include "synth/Spring8Synth.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

QString Sample(const char* name)
{
    return QDir(QStringLiteral(MIRAVEL_SAMPLES_DIR)).filePath(QString::fromLatin1(name));
}

bool IsCharacterDevice(const QString& path)
{
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

}  // namespace

// "-" is standard output: the same bytes as the file. A device (a null device the test makes in
// its own folder) takes the bytes and stays the device: a run as administrator must never put a
// regular file in its place.
TEST(ConvertOutputs, StandardOutputAndDevicesAreWrittenAsTheyStand)
{
    TestDir dir;
    const QString input = Sample("cu_spring8.dat");
    const QString file = dir.path("cu.XAS");
    ASSERT_EQ(Convert({input, "-o", file}).exitCode, 0);
    const ConvertRun piped = Convert({input, "-o", "-"});
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_EQ(piped.outBytes, ReadAll(file));
    const ConvertRun chi = Convert({input, "--chi", "-"});
    EXPECT_EQ(chi.exitCode, 0) << chi.err.toStdString();
    EXPECT_TRUE(chi.out.startsWith(QLatin1String("# Rough k^3 chi(k)"))) << chi.out.left(100).toStdString();

    const ConvertRun two = Convert({input, Sample("sample.XAS"), "-o", "-"});
    EXPECT_EQ(two.exitCode, 2);
    EXPECT_TRUE(two.err.contains(QLatin1String("standard output"))) << two.err.toStdString();

    const QString device = dir.path("null");
    if (mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        GTEST_SKIP() << "no right to make a device node here";
    for (const char* format : {"xas", "txt", "xdi"}) {
        const ConvertRun r = Convert({input, "--format", format, "-o", device, "--chi", device});
        EXPECT_EQ(r.exitCode, 0) << format << r.err.toStdString();
        EXPECT_TRUE(IsCharacterDevice(device)) << format;
    }
    const ConvertRun plotted = Convert({input, "--plot", dir.path("view.png")});
    EXPECT_EQ(plotted.exitCode, 0);
    EXPECT_EQ(
        QDir(dir.path(""))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name),
        (QStringList{"cu.XAS", "null", "view.png"}));
}

// Every output the converter cannot write is told with the reason the XAS save gives: the folder
// is missing (here a path under a regular file) or may not be written (a read-only file system,
// which stops the administrator too).
TEST(ConvertOutputs, OutputsThatCannotBeWrittenGiveTheirReason)
{
    TestDir dir;
    const QString input = Sample("cu_spring8.dat");
    dir.write("plain", "a file, not a folder");
    QDir(dir.path("")).mkdir("locked");
    TinyDisk disk(dir.path("locked"));
    const bool locked = disk.mounted() && disk.makeReadOnly();
    struct Case {
        QString folder, reason;
    };
    std::vector<Case> cases = {{dir.path("plain"), QStringLiteral("保存先のフォルダがありません。")}};
    if (locked)
        cases.push_back({dir.path("locked"), QStringLiteral("保存先への書き込みが許可されていません。")});
    for (const Case& c : cases) {
        const ConvertRun r = Convert({input, "-o", c.folder + "/cu.XAS", "--chi", c.folder + "/cu.txt",
                                      "--plot", c.folder + "/cu.png"});
        EXPECT_EQ(r.exitCode, 1);
        for (const char* name : {"cu.XAS", "cu.txt", "cu.png"}) {
            const QString path = c.folder + u'/' + QLatin1String(name);
            EXPECT_TRUE(
                r.err.contains(QStringLiteral("ファイル %1 に書き込めません。%2").arg(path, c.reason)))
                << name << "\n"
                << r.err.toStdString();
        }
    }
    if (!locked) GTEST_SKIP() << "the missing folder passed; no right to mount a read-only file system here";
}

// A session without a runtime folder (cron, ssh, a container) draws without a word about it.
TEST(ConvertOutputs, PlotSaysNothingWhenTheSessionHasNoRuntimeFolder)
{
    TestDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const ConvertRun r = Convert({Sample("cu_spring8.dat"), "--plot", dir.path("view.png")}, environment);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, QString());
    EXPECT_TRUE(QFileInfo(dir.path("view.png")).size() > 0);
}

// Without --offset and --scale the I and Io exports hold what the dialog writes when its proposed
// numbers are confirmed: the numbers as its boxes show them, not the exact singles behind them.
// Counted for 0.3 s, the rates are no short decimals, and the two differ.
TEST(ConvertOutputs, IntensityExportsTakeTheNumbersTheDialogShows)
{
    TestDir dir;
    Spring8SynthFile synth = MakeSpring8Synth(QStringLiteral("v1b"), QStringLiteral("Transmission"));
    for (Spring8SynthPoint& point : synth.points) point.time10 = 3;
    const QString input = dir.write("short.dat", Spring8FileBytes(synth));
    ScriptedPrompter prompter;
    prompter.allowReports();
    Spectrum s;
    ASSERT_TRUE(OpenSpectrumFile(input, OpenKind::New, s, prompter).read());
    for (const bool incident : {false, true}) {
        SCOPED_TRACE(incident ? "Io" : "I");
        const NormProposal p =
            ProposeNormalization(IntensityValues(s, incident), s.SaveFirst, s.SaveLast, {});
        const QString format = incident ? QStringLiteral("xa0") : QStringLiteral("xai");
        const QString proposed = dir.path("proposed"), typed = dir.path("typed");
        ASSERT_EQ(Convert({input, "--format", format, "-o", proposed}).exitCode, 0);
        ASSERT_EQ(Convert({input, "--format", format, "--offset", ShortForm(p.offset), "--scale",
                           ShortForm(p.constant), "-o", typed})
                      .exitCode,
                  0);
        EXPECT_EQ(ReadAll(proposed), ReadAll(typed));
    }
}
