// The converter's series options: the edge found in the data for the edge choice, calibration on
// a foil, and merging repeated scans.
#include "ConvertProcess.h"
#include "exafs/EdgeTableSource.h"
#include "import/EdgeChoice.h"
#include "import/OpenSpectrumFile.h"
#include "series/EdgeFinding.h"
#include "series/EdgePreselection.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "synth/ReferenceSynth.h"
#include "synth/XasSynth.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A Cu K scan of 2000 points whose rise lies at `edge` (a drifted monochromator, or a compound).
QByteArray CopperScan(double edge, unsigned seed = 12345)
{
    XasSynthRecipe recipe;
    recipe.scan.points = 2000;
    recipe.scan.edgeEnergy = edge;
    recipe.scan.seed = seed;
    return MakeXasFile(recipe);
}

// The edge found in a written spectrum file.
std::optional<double> EdgeOf(const QString& path)
{
    ScriptedPrompter quiet;
    quiet.allowReports();
    Spectrum s;
    EXPECT_TRUE(OpenSpectrumFile(path, OpenKind::New, s, quiet).read()) << path.toStdString();
    return FindEdge(s);
}

// Lines of standard output, split at tabs.
std::vector<QStringList> Rows(const QString& out)
{
    std::vector<QStringList> rows;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) rows.push_back(line.split(u'\t'));
    return rows;
}

// A run that is refused: its exit status, what it says on standard error, and `out` not written.
struct Refusal {
    QStringList arguments;
    int exitCode;
    const char* says;
};
void ExpectRefused(const QString& out, const std::vector<Refusal>& runs)
{
    for (const Refusal& c : runs) {
        const ConvertRun r = Convert(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.says;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.says;
    }
}

}  // namespace

// Every sample shows its Cu K edge within 2 eV of the table, and that preselects Cu K; a raw file
// that asks for its edge is told so on standard error.
TEST(ConvertSeries, EverySampleShowsItsEdge)
{
    const QHash<QString, QStringList> options = {
        {QStringLiteral("cu_technos_pc.dat"), {"--technos", "yes"}},
        {QStringLiteral("cu_pf9809.dat"), {"--channels", "all"}},
    };
    ScriptedPrompter quiet;
    const std::optional<EdgeTable> table = ReadEdgeTable(
        quiet,
        {{QFileInfo(QStringLiteral(MIRAVEL_CONVERT_PATH)).dir().filePath(QStringLiteral("Parmeter"))}, {}});
    ASSERT_TRUE(table);
    const QDir samples(QStringLiteral(MIRAVEL_SAMPLES_DIR));
    TestDir dir;
    for (const QString& name : samples.entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        const QString out = dir.path(name + QStringLiteral(".XAS"));
        const ConvertRun r =
            Convert(QStringList{samples.filePath(name), QStringLiteral("-o"), out} + options.value(name));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const std::optional<double> edge = EdgeOf(out);
        ASSERT_TRUE(edge);
        EXPECT_NEAR(*edge, 8979, 2);
        EXPECT_EQ(table->lineText(PreselectFoundEdge(*table, *edge)), QStringLiteral("Cu, K "));
        if (r.err.contains(kSelectEdgeCaption)) {
            EXPECT_TRUE(
                r.err.contains(QStringLiteral("-> Cu, K  8979 eV (preselected for %1 eV, found in the data;")
                                   .arg(*edge, 0, 'f', 1)))
                << r.err.toStdString();
        }
    }
}

// A foil 3 eV high comes back onto the table: on its own edge with --calibrate, and a scan
// measured with it through --calibrate-from, which moves it by the foil's offset.
TEST(ConvertSeries, CalibratesOnAFoil)
{
    TestDir dir;
    const QString foil = dir.write(QStringLiteral("foil.XAS"), CopperScan(8982));
    const QString sample = dir.write(QStringLiteral("oxide.XAS"), CopperScan(8990, 7));
    ConvertRun r = Convert({QStringLiteral("--calibrate"), QStringLiteral("Cu:K"), foil, QStringLiteral("-o"),
                            dir.path(QStringLiteral("out.XAS"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::vector<QStringList> rows = Rows(r.out);
    ASSERT_EQ(rows.size(), size_t(1)) << r.out.toStdString();
    ASSERT_EQ(rows[0].size(), 4);
    EXPECT_EQ(rows[0][0], foil);
    EXPECT_NEAR(rows[0][1].toDouble(), 8982, 0.1);
    EXPECT_GT(rows[0][2].toDouble(), 0) << "a lower energy is a larger angle";
    EXPECT_NEAR(rows[0][3].toDouble(), 8979, 0.1);
    EXPECT_NEAR(EdgeOf(dir.path(QStringLiteral("out.XAS"))).value_or(0), 8979, 0.1);

    const QString outDir = dir.path(QStringLiteral("calibrated"));
    r = Convert({QStringLiteral("--calibrate-from"), foil, QStringLiteral("Cu:K"), sample,
                 QStringLiteral("-o"), outDir, foil});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    rows = Rows(r.out);
    ASSERT_EQ(rows.size(), size_t(2)) << r.out.toStdString();
    EXPECT_EQ(rows[0][0], sample);
    EXPECT_NEAR(rows[0][1].toDouble(), 8990, 0.1);
    EXPECT_NEAR(rows[0][3].toDouble(), 8987, 0.1) << "the foil's 3 eV, not the table";
    EXPECT_EQ(rows[0][2], rows[1][2]) << "one offset for every input";
    EXPECT_NEAR(EdgeOf(QDir(outDir).filePath(QStringLiteral("oxide.XAS"))).value_or(0), 8987, 0.1);
}

// A compound measured with a foil behind it: --calibrate takes the foil's edge when --channels
// names the reference, so the compound keeps its chemical shift above the table energy; a
// reference that cannot be one is refused.
TEST(ConvertSeries, CalibratesOnTheReferenceChannel)
{
    TestDir dir;
    const QString input = dir.write(QStringLiteral("cuo.dat"), WritePf9809(MakeSampleWithReference({})));
    const QString out = dir.path(QStringLiteral("cuo.XAS"));
    const ConvertRun r =
        Convert({QStringLiteral("--channels"), QStringLiteral("3,ref=4"), QStringLiteral("--calibrate"),
                 QStringLiteral("Cu:K"), input, QStringLiteral("-o"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const std::vector<QStringList> rows = Rows(r.out);
    ASSERT_EQ(rows.size(), size_t(1)) << r.out.toStdString();
    EXPECT_NEAR(rows[0][1].toDouble(), 8982, 0.2) << "the foil's edge, 3 eV high";
    EXPECT_NEAR(rows[0][3].toDouble(), 8979, 0.1);
    EXPECT_NEAR(EdgeOf(out).value_or(0), 8985, 0.3) << "the compound 6 eV above the metal";
    EXPECT_TRUE(r.err.contains(QStringLiteral("Ch.3 透過, reference Ch.4 透過"))) << r.err.toStdString();

    ExpectRefused(dir.path(QStringLiteral("no.XAS")),
                  {{{QStringLiteral("--channels"), QStringLiteral("3,ref=2"), input, QStringLiteral("-o"),
                     dir.path(QStringLiteral("no.XAS"))},
                    1,
                    "cannot be the reference"},
                   {{QStringLiteral("--channels"), QStringLiteral("3,ref=x"), input, QStringLiteral("-o"),
                     dir.path(QStringLiteral("no.XAS"))},
                    2,
                    "--channels"}});
}

// What cannot be calibrated is refused: malformed options, an edge the table lacks, an input
// without a clear edge.
TEST(ConvertSeries, RefusesWhatCannotBeCalibrated)
{
    TestDir dir;
    const QString foil = dir.write(QStringLiteral("foil.XAS"), CopperScan(8982));
    XasSynthRecipe flat;
    flat.scan.edgeStep = 0;
    const QString none = dir.write(QStringLiteral("flat.XAS"), MakeXasFile(flat));
    const QString out = dir.path(QStringLiteral("out.XAS"));
    ExpectRefused(
        out,
        {
            {{"--calibrate", "Cu", foil, "-o", out}, 2, "--calibrate wants element and edge as SYMBOL:SHELL"},
            {{"--calibrate", "Cu:K", "--calibrate-from", foil, "Cu:K", foil, "-o", out},
             2,
             "exclude each other"},
            {{foil, "-o", out, "--calibrate-from", foil},
             2,
             "--calibrate-from wants a foil file and SYMBOL:SHELL"},
            {{"--calibrate", "Xx:K", foil, "-o", out}, 1, "the edge table has no such entry"},
            {{"--calibrate", "Cu:K", none, "-o", out}, 1, "no edge found in the data to calibrate on"},
            {{"--calibrate-from", none, "Cu:K", foil, "-o", out},
             1,
             "no edge found in the data to calibrate on"},
        });
    const QByteArray foilBytes = ReadAll(foil);
    const ConvertRun r = Convert(
        {QStringLiteral("--calibrate-from"), foil, QStringLiteral("Cu:K"), none, QStringLiteral("-o"), foil});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("is an input of this run"))) << r.err.toStdString();
    EXPECT_EQ(ReadAll(foil), foilBytes) << "the foil is an input too";
}

// Three scans of one foil, drifted by known shifts, merge into one XDI file: aligned, each scan's
// line gives its edge and the shift that brought it back, and the file carries the scatter and
// the scans.
TEST(ConvertSeries, MergesAlignedScans)
{
    TestDir dir;
    const QStringList scans = {dir.write(QStringLiteral("s1.XAS"), CopperScan(8979, 1)),
                               dir.write(QStringLiteral("s2.XAS"), CopperScan(8980.5, 2)),
                               dir.write(QStringLiteral("s3.XAS"), CopperScan(8977, 3))};
    const QString out = dir.path(QStringLiteral("merged.XDI"));
    ConvertRun r =
        Convert(QStringList{QStringLiteral("--merge"), QStringLiteral("--align"), QStringLiteral("--format"),
                            QStringLiteral("xdi"), QStringLiteral("-o"), out} +
                scans);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const std::vector<QStringList> rows = Rows(r.out);
    ASSERT_EQ(rows.size(), size_t(3)) << r.out.toStdString();
    const double edges[] = {8979, 8980.5, 8977};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(rows[k][0], scans[qsizetype(k)]);
        EXPECT_NEAR(rows[k][1].toDouble(), edges[k], 0.1);
        EXPECT_NEAR(rows[k][2].toDouble(), 8979 - edges[k], 0.1);  // the line, not the precision
    }
    const QString xdi = QString::fromUtf8(ReadAll(out));
    EXPECT_TRUE(xdi.contains(QStringLiteral("# Column.3: mutrans_stddev\n"))) << xdi.left(2000).toStdString();
    EXPECT_TRUE(xdi.contains(QStringLiteral("# 3 scans merged, mu x and its standard deviation")))
        << xdi.left(2000).toStdString();
    EXPECT_TRUE(xdi.contains(QStringLiteral("# merged: ") + scans[1] + QStringLiteral("  dTheta ")));
    EXPECT_TRUE(xdi.contains(QStringLiteral("# Sample.name: 3 scans merged: Cu foil\n")));

    r = Convert(
        QStringList{QStringLiteral("--merge"), QStringLiteral("-o"), dir.path(QStringLiteral("plain.XAS"))} +
        scans);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const QStringList& row : Rows(r.out))
        EXPECT_EQ(row.value(2), QStringLiteral("0.000")) << "not aligned";
}

// Scans that do not belong together, and malformed merge runs, write nothing.
TEST(ConvertSeries, RefusesWhatCannotBeMerged)
{
    TestDir dir;
    const QString cu = dir.write(QStringLiteral("cu.XAS"), CopperScan(8979));
    XasSynthRecipe iron;
    iron.scan.edgeEnergy = 7112;
    iron.scan.startEnergy = 6900;
    iron.scan.endEnergy = 9300;
    const QString fe = dir.write(QStringLiteral("fe.XAS"), MakeXasFile(iron));
    const QString out = dir.path(QStringLiteral("merged.XAS"));
    ExpectRefused(
        out, {
                 {{"--merge", cu, fe, "-o", out}, 1, "not merged: 吸収端の異なるスキャンは平均できません。"},
                 {{"--merge", "--align", cu, fe, "-o", out},
                  1,
                  "not aligned: 吸収端の異なるスキャンは平均できません。"},
                 {{"--align", cu, cu, "-o", out}, 2, "--align aligns the scans of --merge"},
                 {{"--merge", cu, cu}, 2, "--merge writes one output"},
                 {{"--merge", cu, dir.path(QStringLiteral("missing.XAS")), "-o", out}, 1, "missing.XAS"},
             });
}
