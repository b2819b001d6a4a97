// A batch on several threads prints and writes what a batch on one does.
#include "ConvertProcess.h"
#include "support/TestFiles.h"
#include "synth/Pf9809Synth.h"
#include "synth/XasSynth.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Inputs of every outcome, each under a title of its own: spectra, raw files, files of no known
// format, and one that is missing.
QStringList MixedInputs(const TestDir& dir)
{
    QStringList inputs;
    for (int k = 0; k < 24; ++k) {
        // The number is padded to two digits, in00 to in23, so no two inputs share a title and
        // none is refused for an output already written.
        const QString name = QStringLiteral("in%1").arg(k, 2, 10, QChar(u'0'));
        switch (k % 4) {
        case 0: {
            XasSynthRecipe recipe;
            // k is 0, 4, ... 20 here, giving 100 to 120 points: the spectra differ in length, so
            // outputs swapped between inputs would show in the listing.
            recipe.scan.points = 100 + k;
            inputs << dir.write(name + ".XAS", MakeXasFile(recipe));
            break;
        }
        case 1: inputs << dir.write(name + ".dat", Pf9809Sample()); break;
        case 2: inputs << dir.write(name + ".dat", QByteArray(40, 'x')); break;
        // Only the path is made; nothing is written there.
        default: inputs << dir.path(name + ".missing"); break;
        }
    }
    return inputs;
}

// One line per file, sorted by name, with a hash standing for the content, so two folders compare
// equal when names and contents agree. A folder that was never made gives an empty list.
QStringList Listing(const QString& folder)
{
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        out << name + QStringLiteral(" ") + QString::number(qHash(ReadAll(folder + u'/' + name)));
    return out;
}

}  // namespace

TEST(ConvertBatch, ManyThreadsPrintAndWriteWhatOneDoes)
{
    TestDir dir;
    const QStringList inputs = MixedInputs(dir);
    for (const QStringList& extra :
         {QStringList{"--edge", "Cu:K", "-o"}, QStringList{"--info", "--edge", "Cu:K"},
          QStringList{"--edge", "Cu:K", "--chi"}}) {
        ConvertRun runs[2];
        QStringList written[2];
        // Run 0 uses one thread and is the reference; run 1 uses eight.
        for (int t = 0; t < 2; ++t) {
            const QString out = dir.path(QStringLiteral("out%1-%2").arg(t).arg(extra.size()));
            QStringList args = inputs;
            args << QStringLiteral("-j") << (t == 0 ? QStringLiteral("1") : QStringLiteral("8")) << extra;
            // Lists ending in -o or --chi get the folder as the next argument. The --info list
            // ends in Cu:K and gets none.
            if (extra.last().startsWith(QLatin1String("-"))) args << out;
            runs[t] = Convert(args);
            written[t] = Listing(out);
        }
        EXPECT_EQ(runs[0].exitCode, 1) << "some inputs fail";
        EXPECT_EQ(runs[1].exitCode, runs[0].exitCode);
        // The text must match in order too, so messages may not appear in the order in which
        // threads happen to finish.
        EXPECT_EQ(runs[1].out, runs[0].out);
        EXPECT_EQ(runs[1].err, runs[0].err);
        EXPECT_EQ(written[1], written[0]);
        EXPECT_FALSE(runs[1].err.contains(QLatin1String("[1/"))) << "no progress line without a terminal";
    }
}

// Inputs of one file title would write one output: the first writes it and the later one is
// refused, on any number of threads.
TEST(ConvertBatch, TheFirstOfTwoInputsOfOneTitleWritesTheOutput)
{
    TestDir dir;
    QDir().mkpath(dir.path("a"));
    QDir().mkpath(dir.path("b"));
    XasSynthRecipe small, large;
    // The first input is the larger, 300 points against 50. If the output went to whichever thread
    // finished first, the small file would have the better chance, and the comparison at the end
    // would fail.
    small.scan.points = 50;
    large.scan.points = 300;
    const QString first = dir.write("a/cu.XAS", MakeXasFile(large));
    const QString second = dir.write("b/cu.XAS", MakeXasFile(small));
    const QString out = dir.path("out");
    const ConvertRun r = Convert({first, second, "-j", "8", "-o", out});
    // The refused input makes the whole run report failure, although the first one's output is
    // written.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("was already written by an earlier input")))
        << r.err.toStdString();
    // Converting an XAS file without further options gives back the same bytes, so the input
    // itself can serve as the expected output.
    EXPECT_EQ(ReadAll(out + "/cu.XAS"), ReadAll(first));
}

TEST(ConvertBatch, AThreadCountMustBeANumberOfAtLeastOne)
{
    TestDir dir;
    const QString in = dir.write("cu.XAS", MakeXasFile(XasSynthRecipe()));
    for (const char* jobs : {"0", "-2", "many", ""}) {
        const ConvertRun r = Convert({in, "-j", jobs, "-o", dir.path("out.XAS")});
        // Code 2 marks a bad command line, as opposed to the 1 given when inputs fail.
        EXPECT_EQ(r.exitCode, 2) << jobs;
        EXPECT_TRUE(r.err.contains(QLatin1String("-j wants"))) << r.err.toStdString();
    }
}
