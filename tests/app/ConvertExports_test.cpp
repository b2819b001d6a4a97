// The converter's exports: --format, --offset and --scale, and --plot.
#include "../files/XdiRules.h"
#include "ConvertProcess.h"
#include "base/Cp932.h"
#include "files/XasFile.h"
#include "files/XdiFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {

// Read straight from the source samples folder: a file added there is picked up by the test over
// every sample, and if the converter asks questions about it, SampleAnswers needs an entry too.
const QDir kSamples(QStringLiteral(MIRAVEL_SAMPLES_DIR));

QString Sample(const char* name) { return kSamples.filePath(QString::fromLatin1(name)); }

// Part of the Japanese refusal. The runs here pass no --lang, so matching it relies on the
// messages coming out in Japanese.
const QString kNoEdge = QStringLiteral("測定ヘッダーに吸収端の元素と殻");

// The spectrum of an XAS file, as the open command leaves it.
Spectrum ReadXas(const QString& path)
{
    Spectrum s;
    QFile file(path);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
    // After a failure the spectrum is still returned.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    ScriptedPrompter prompter;
    prompter.allowReports();
    ReadContext ctx{file, s, prompter};
    EXPECT_TRUE(ReadXasFile(ctx)) << path.toStdString();
    s.resetAfterOpen();
    return s;
}

// Sorted by name, so a test can compare the result with a fixed list. Subfolders count too; hidden
// entries are not listed.
QStringList FolderEntries(const TestDir& dir)
{
    return QDir(dir.path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// The second number of each pair in a binary export. The pairs of little-endian singles follow the
// header and its NumBlocks scan blocks; starting 4 bytes in skips the first number, and steps of 8
// stay on the second: bytes 4, 12, 20 of the data. An incomplete number at the end is not read.
std::vector<float> PairValues(const QByteArray& file)
{
    const MeasHeader h = MeasHeader::fromBytes(file);
    std::vector<float> values;
    for (qsizetype at = MeasHeader::kDiskSize + ScanBlock::kDiskSize * h.NumBlocks + 4; at + 4 <= file.size();
         at += 8)
        values.push_back(qFromLittleEndian<float>(file.constData() + at));
    return values;
}

}  // namespace

// An XDI export of every sample passes the XDI rules. A raw file whose header names no element or
// edge is refused with the reason and nothing is written; once its header names them (here set
// on the spectrum of its XAS conversion) its export passes too.
TEST(ConvertExports, EverySampleMakesAValidXdiFile)
{
    const QStringList names = kSamples.entryList(QDir::Files, QDir::Name);
    // Without this an empty or misplaced samples folder would pass, as the loop would check
    // nothing.
    ASSERT_FALSE(names.isEmpty());
    TestDir dir;
    int direct = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // The extension is added to the whole name, so two samples that differ only in their
        // extension do not overwrite each other.
        const QString xdiPath = dir.path(name + QStringLiteral(".XDI"));
        const ConvertRun r = Convert(QStringList{kSamples.filePath(name), "--format", "xdi", "-o", xdiPath} +
                                     SampleAnswers(name));
        QByteArray xdiFile;
        if (r.exitCode == 0) {
            ++direct;
            xdiFile = ReadAll(xdiPath);
        } else {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(r.err.contains(kNoEdge)) << r.err.toStdString();
            EXPECT_FALSE(QFile::exists(xdiPath));
            const QString xas = dir.path(name + QStringLiteral(".XAS"));
            // The XAS conversion must succeed even where the XDI export was refused: the missing
            // edge stops only the latter.
            ASSERT_EQ(Convert(QStringList{kSamples.filePath(name), "-o", xas} + SampleAnswers(name)).exitCode,
                      0);
            Spectrum s = ReadXas(xas);
            MeasHeader::setText(s.DataHeader.EdgeElement, QStringLiteral("Cu"));
            MeasHeader::setText(s.DataHeader.EdgeShell, QStringLiteral("K"));
            // A failed export becomes an empty file here, which the row count below then reports.
            xdiFile = XdiFileBytes(s).bytes.value_or(QByteArray());
        }
        const xdi::Reading reading = xdi::Read(xdiFile);
        EXPECT_EQ(reading.violations, QStringList());
        EXPECT_GT(reading.rows.size(), 100);
    }
    // Keeps the direct route covered: if every sample were refused, the loop alone could still
    // pass through the XAS detour.
    EXPECT_GE(direct, 2) << "the SPring-8 sample and the XAS sample name their edge";
}

TEST(ConvertExports, TextAndIntensityFormatsWithTheirExtensions)
{
    TestDir dir;
    const QString out = dir.path(QStringLiteral("out"));
    ConvertRun r =
        Convert({Sample("cu_spring8.dat"), Sample("sample.XAS"), "--format", "txt-angle", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With two inputs, -o names a folder, and each output takes its input's base name with the
    // extension of the format.
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), (QStringList{"cu_spring8.TXT", "sample.TXT"}));
    const QStringList lines = Cp932::decode(ReadAll(out + "/cu_spring8.TXT")).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(0), QStringLiteral("X-ray Abs. Spectr.(Bragg Angle/degree)  "));
    // value() gives an empty string past the end, so a file that is too short fails the comparison
    // instead of stopping the test.
    EXPECT_EQ(lines.value(23), QStringLiteral(" 400 "));

    // The I export with the numbers given against the itrans column of the XDI export.
    r = Convert({Sample("cu_spring8.dat"), Sample("sample.XAS"), "--format", "xai", "--offset", "100",
                 "--scale", "2", "-o", out});
    // One refused input makes the whole run exit with 1, yet the other is still converted: its XAI
    // file is read below.
    EXPECT_EQ(r.exitCode, 1) << "an XAS file carries no intensities";
    EXPECT_TRUE(r.err.contains(QStringLiteral("carries no I and Io"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out + "/sample.XAI"));
    ASSERT_EQ(Convert({Sample("cu_spring8.dat"), "--format", "xdi", "-o", out + "/s.XDI"}).exitCode, 0);
    const xdi::Reading xdi = xdi::Read(ReadAll(out + "/s.XDI"));
    const std::vector<float> scaled = PairValues(ReadAll(out + "/cu_spring8.XAI"));
    ASSERT_EQ(scaled.size(), size_t(xdi.rows.size()));
    // Column 3, counted from 0, is itrans. Each value is less the offset, then divided by the
    // scale: 1100 becomes (1100 - 100) / 2 = 500. The tolerance is relative, 0.0005 at 500,
    // because the export holds singles.
    for (size_t i = 0; i < scaled.size(); i += 50)
        EXPECT_NEAR(scaled[i], (xdi.rows[qsizetype(i)][3].toDouble() - 100) / 2, 1e-6 * double(scaled[i]));

    // Without them, the proposal: Io from 0 to 1.
    ASSERT_EQ(Convert({Sample("cu_spring8.dat"), "--format", "xa0", "-o", out}).exitCode, 0);
    const std::vector<float> io = PairValues(ReadAll(out + "/cu_spring8.XA0"));
    EXPECT_EQ(*std::min_element(io.begin(), io.end()), 0.0f);
    EXPECT_EQ(*std::max_element(io.begin(), io.end()), 1.0f);
}

TEST(ConvertExports, UnusableOptionsAreUsageErrors)
{
    TestDir dir;
    const QString in = Sample("cu_spring8.dat"), out = dir.path("o");
    // Each row breaks one rule: an unknown format or picture type, an option without the output it
    // belongs to, two inputs for one picture, or a number out of range or malformed. 1e39 is a
    // valid double but exceeds the largest single, about 3.4e38.
    const QStringList cases[] = {
        {in, "--format", "csv", "-o", out},
        {in, "--offset", "3", "-o", out},
        {in, "--format", "xai", "--scale", "0", "-o", out},
        {in, "--format", "xai", "--scale", "1e39", "-o", out},
        {in, "--format", "xa0", "--offset", "inf", "-o", out},
        {in, "--plot", dir.path("v.jpg")},
        {in, in, "--plot", dir.path("v.png")},
        {in, "--plot", dir.path("v.png"), "--size", "50x50"},
        {in, "--size", "600x400", "-o", out},
        {in, "--dpi", "300", "-o", out},
        {in, "--plot", dir.path("v.png"), "--dpi", "20"},
        {in, "--plot", dir.path("v.png"), "--dpi", "2000"},
        {in, "--plot", dir.path("v.png"), "--dpi", "300dpi"},
    };
    for (const QStringList& args : cases) {
        const ConvertRun r = Convert(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        // The refusal must come before any output, even the folder for -o, is created. The cases
        // share one folder, so a leftover also fails the cases after it.
        EXPECT_TRUE(FolderEntries(dir).isEmpty());
    }
}

TEST(ConvertExports, PlotWritesThePictureAsPngOrSvg)
{
    TestDir dir;
    const QString png = dir.path("view.png"), svg = dir.path("view.svg"), xas = dir.path("cu.XAS");
    ConvertRun r = Convert({Sample("cu_spring8.dat"), "--plot", png, "--size", "800x500", "-o", xas});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray picture = ReadAll(png);
    // The fixed offsets below count on this 8-byte signature: the first chunk's length and type
    // take 4 bytes each, so the width starts at 16 and the height at 20, both big-endian.
    ASSERT_TRUE(picture.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(qFromBigEndian<quint32>(picture.constData() + 16), 800u);  // IHDR width and height
    EXPECT_EQ(qFromBigEndian<quint32>(picture.constData() + 20), 500u);
    EXPECT_TRUE(QFile::exists(xas)) << "the conversion is written as well";

    // For a paper: three times the pixels, each drawn pixel a 3 x 3 square, marked 300 dpi.
    const QString paper = dir.path("paper.png");
    r = Convert({Sample("cu_spring8.dat"), "--plot", paper, "--size", "800x500", "--dpi", "300"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray print = ReadAll(paper);
    EXPECT_EQ(qFromBigEndian<quint32>(print.constData() + 16), 2400u);
    EXPECT_EQ(qFromBigEndian<quint32>(print.constData() + 20), 1500u);
    // The index is that of the chunk's type name. Its data starts 4 bytes on: dots per unit
    // across, the same down, then the unit byte at 12. 300 dpi is 300 / 0.0254 = 11811.02, stored
    // as 11811.
    const qsizetype phys = print.indexOf("pHYs");
    ASSERT_GT(phys, 0) << "the resolution is recorded";
    EXPECT_EQ(qFromBigEndian<quint32>(print.constData() + phys + 4), 11811u) << "300 dpi in dots per metre";
    EXPECT_EQ(quint8(print[phys + 12]), 1) << "the unit is the metre";
    // Removed so that the folder listing at the end names only the other outputs.
    QFile::remove(paper);

    r = Convert({Sample("sample.XAS"), "--plot", svg});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray vector = ReadAll(svg);
    EXPECT_TRUE(vector.contains("<svg")) << vector.left(200).toStdString();
    // No --size was given, so this is the default size of the picture.
    EXPECT_TRUE(vector.contains("viewBox=\"0 0 592 354\""));
    // The full listing also shows that a run with --plot and no -o leaves no converted spectrum
    // behind.
    EXPECT_EQ(FolderEntries(dir), (QStringList{"cu.XAS", "view.png", "view.svg"}));
}
