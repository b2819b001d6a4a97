/*
 * Checks the text export of a spectrum character by character, and the save command built on it.
 * The axis named in the title decides whether the points carry angles or energies. The format
 * tests use ExportLines, which builds the file in memory, while the others write into a temporary
 * folder with dialog answers queued beforehand. A file has 20 header lines, a line per scan block,
 * the point count and then the points, so with the two blocks of RawSpectrum the first point is at
 * index 23. FileSaveAscii also rewrites the title in the spectrum, which a later XAS save then
 * follows.
 */
#include "files/AsciiFile.h"

#include "ExportTesting.h"
#include "base/Cp932.h"
#include "files/XasFile.h"
#include "support/TestFiles.h"

#include <QtEndian>

namespace {

const QString kBadData = QStringLiteral("異常なデータです。");

// Decodes the file and splits it into lines. Indexes count from 0, so lines[7] is the eighth line
// of the file.
QStringList Lines(const QByteArray& file)
{
    EXPECT_TRUE(file.endsWith("\r\n")) << "every line, the last too, ends with CR LF";
    QStringList lines = Cp932::decode(file).split(QStringLiteral("\r\n"));
    lines.removeLast();  // what follows the last CR LF: nothing
    return lines;
}

// The title goes into a copy of the header, so the caller's spectrum keeps its own. If no bytes
// come back the list is empty, and the size checks in the tests stop them before they index into
// it.
QStringList ExportLines(const Spectrum& s, const QString& title)
{
    MeasHeader h = s.DataHeader;
    MeasHeader::setText(h.SpectrumTitle, title);
    const std::optional<QByteArray> bytes =
        AsciiFileBytes(h, s.Angle, s.Energy, s.Mue, s.SaveFirst, s.SaveLast);
    EXPECT_TRUE(bytes);
    return bytes ? Lines(*bytes) : QStringList();
}

}  // namespace

TEST(AsciiFile, HeaderBlocksCountAndPointsOfAnAngleTitle)
{
    Spectrum s = RawSpectrum(40);
    // A negative value shows the sign rule of numbers alone on a line: "-2 " has no leading blank,
    // while 8979 is written as " 8979 ".
    s.DataHeader.EdgeJump = -2;
    s.SaveFirst = 10;
    s.SaveLast = 20;
    s.PointColor[12] = PointDeleted;  // kept: the text file holds every point of the used range
    const QStringList lines = ExportLines(s, QStringLiteral("X-ray Abs. Spectr.(Bragg Angle/degree)"));
    // Header lines, blocks, count, and points 10 to 20 with both ends included, which makes 11.
    ASSERT_EQ(lines.size(), 20 + 2 + 1 + 11);
    EXPECT_EQ(lines[0], QStringLiteral("X-ray Abs. Spectr.(Bragg Angle/degree)  "));  // all 40
    EXPECT_EQ(lines[1], FixedWidth(QStringLiteral("Cu foil 銅箔"), 65));
    EXPECT_EQ(lines[2], QStringLiteral("CUFOIL01.DAT"));
    EXPECT_EQ(lines[5], QStringLiteral("PF-BL7C     "));
    EXPECT_EQ(lines[7], QStringLiteral(" 3.13551 "));
    EXPECT_EQ(lines[9], QStringLiteral("2.5,0"));    // not the ring current
    EXPECT_EQ(lines[10], QStringLiteral("35.5,0"));  // not DarkI
    EXPECT_EQ(lines[13], QStringLiteral(" 8979 "));
    EXPECT_EQ(lines[14], QStringLiteral("0,0,0"));
    EXPECT_EQ(lines[15], QStringLiteral("-2 "));
    EXPECT_EQ(lines[18], QStringLiteral(" 2 "));
    // The blocks are written as measured, 20 points each, although the used range holds only 11.
    // The second starts at 13.1 - 20 * 0.004 = 13.02.
    EXPECT_EQ(lines[20], QStringLiteral("13.1,-0.004,1,20"));
    EXPECT_EQ(lines[21], QStringLiteral("13.02,-0.003,2,20"));
    EXPECT_EQ(lines[22], QStringLiteral(" 11 "));
    // Point 10 has the angle 13.1 - 9 * 0.004 = 13.064 and mu x 0.25 + 10 * 0.01 = 0.35.
    EXPECT_EQ(lines[23], QStringLiteral("13.064,0.35"));  // point 10: its angle
    EXPECT_EQ(lines[33], QStringLiteral("13.024,0.45"));  // point 20
}

TEST(AsciiFile, AnEnergyTitleWritesEnergiesAndThreeValuesPerBlock)
{
    const Spectrum s = RawSpectrum(6);
    const QStringList lines = ExportLines(s, QStringLiteral("F-X-ray Abs. Spectr.(Photon Energy/eV)"));
    ASSERT_EQ(lines.size(), 20 + 2 + 1 + 6);
    // The block is {13.1, -0.004, 1, 3}. An energy title drops the third value, so the 3 at the
    // end is the point count, half of the 6 points.
    EXPECT_EQ(lines[20], QStringLiteral("13.1,-0.004,3"));
    EXPECT_EQ(lines[22], QStringLiteral(" 6 "));
    EXPECT_EQ(lines[23], QStringLiteral("8700,0.26"));
    EXPECT_EQ(lines[28], QStringLiteral("8712.5,0.31"));
}

// The general form of a single as line 8 prints it alone and a point line lists it.
TEST(AsciiFile, GeneralFormOfNumbers)
{
    // The exponent form has a capital E, a sign and two exponent digits, as in 1.5E-05. The
    // longest plain forms here have seven significant digits.
    const struct {
        float value;
        const char* form;
    } cases[] = {{0, "0"},
                 {1, "1"},
                 {-2, "-2"},
                 {0.1f, "0.1"},
                 {3.13551f, "3.13551"},
                 {1.5e-5f, "1.5E-05"},
                 {1e10f, "1E+10"},
                 {12345.67f, "12345.67"},
                 {8979.123f, "8979.123"}};
    for (const auto& c : cases) {
        Spectrum s = RawSpectrum(1);
        s.DataHeader.Dspacing = c.value;
        s.Mue[1] = c.value;
        const QStringList lines = ExportLines(s, QStringLiteral("X-ray Abs. Spectr.(Photon Energy/eV)"));
        ASSERT_EQ(lines.size(), 24);
        const QString form = QString::fromLatin1(c.form);
        // Alone on its line a number has a blank in place of a plus sign and a blank behind it. In
        // a point line it has neither: 0.1 is " 0.1 " here and "8700,0.1" below.
        EXPECT_EQ(lines[7], (c.value < 0 ? form : u' ' + form) + u' ') << c.form;
        EXPECT_EQ(lines[23], QStringLiteral("8700,") + form) << c.form;
    }
}

TEST(AsciiFile, ATitleWithoutAxisOrAFailedWriteLeavesTheOldFile)
{
    TestDir dir;
    const Spectrum s = RawSpectrum(400);
    const QString path = dir.write("OUT.TXT", "older export");

    MeasHeader noAxis = s.DataHeader;
    // This title names neither angle nor energy, so the export cannot choose a column and must
    // refuse before it touches the older file.
    MeasHeader::setText(noAxis.SpectrumTitle, QStringLiteral("KEK-PF("));
    ScriptedPrompter prompter;
    prompter.expectMessage(kBadData, kAsciiSaveTitle, MsgIcon::Critical);
    EXPECT_FALSE(WriteAsciiFile(path, noAxis, s.Angle, s.Energy, s.Mue, 1, 400, prompter));
    EXPECT_EQ(ReadAll(path), QByteArray("older export"));

    // The disk fills up halfway through the file.
    prompter.expectMessage({}, kAsciiSaveTitle, MsgIcon::Critical);
    {
        // The 400 point lines take about 13 bytes each, some 5000 together, so the write is bound
        // to hit the limit. The limit holds for the whole process, and the inner block lifts it
        // before the checks that follow.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(WriteAsciiFile(path, s.DataHeader, s.Angle, s.Energy, s.Mue, 1, 400, prompter));
    }
    EXPECT_TRUE(prompter.seen().back().text.contains(path));
    EXPECT_EQ(ReadAll(path), QByteArray("older export"));
    // The listing includes hidden entries, so a temporary file left by the failed write would show
    // up here.
    EXPECT_EQ(FolderEntries(dir.path("")), QStringList{"OUT.TXT"});
}

namespace {
// A loaded spectrum of 50 points with the dialog state that goes with it. The commands derive
// their proposed names from openTag until a save supplies a newer one.
struct AsciiCommand : ::testing::Test {
    TestDir dir;
    Spectrum spectrum = RawSpectrum(50);
    FileDialogState dialogs;
    ScriptedPrompter prompter;
    AsciiCommand()
    {
        dialogs.openTag = QStringLiteral("CUFOIL01.DAT");
        dialogs.saveInitialDir = dir.path("");
    }
};
}  // namespace

TEST_F(AsciiCommand, FilterOneTurnsTheTitleToEnergySoALaterXasSaveCarriesEnergies)
{
    const QString txt = dir.path("CUFOIL01.TXT");
    // The second argument is the filter the user picks: 1 for energies, 2 for angles.
    prompter.expectSaveFile(txt, 1);
    ASSERT_TRUE(FileSaveAscii(spectrum, dialogs, prompter));
    const FileDialogSpec& asked = prompter.seen().at(0).dialog;
    EXPECT_EQ(asked.title, QStringLiteral("アスキー出力ファイル"));
    EXPECT_EQ(asked.filter, QStringLiteral("エネルギーを横軸 (.TXT)|*.TXT|角度(θ)を横軸 (.TXT)|*.TXT"));
    EXPECT_EQ(asked.defaultExt, QStringLiteral("TXT|TXT"));
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_EQ(asked.fileName, QStringLiteral("CUFOIL01.TXT"));
    EXPECT_EQ(asked.initialDir, dir.path(""));
    EXPECT_EQ(spectrum.DataHeader.SpectrumTitle, QStringLiteral("X-ray Abs. Spectr.(Photon Energy/eV)    "));
    // value() gives an empty string for a missing index, so a file that is too short fails the
    // comparison instead of ending the test run.
    EXPECT_EQ(Lines(ReadAll(txt)).value(23), QStringLiteral("8700,0.26"));

    // The save dialog proposes the export's name, and the XAS file holds energies.
    const QString xas = dir.path("CUFOIL01.XAS");
    prompter.expectSaveFile(xas);
    ASSERT_TRUE(FileSaveXAS(spectrum, dialogs, prompter));
    EXPECT_EQ(prompter.seen().at(1).dialog.fileName, QStringLiteral("CUFOIL01"));
    const QByteArray file = ReadAll(xas);
    EXPECT_EQ(file.left(40), QByteArray("X-ray Abs. Spectr.(Photon Energy/eV)    "));
    // The pairs follow the header and the two blocks, and the x value comes first in a pair. With
    // the title still on angles it would be 13.1 instead of 8700.
    const int firstPair = MeasHeader::kDiskSize + 2 * ScanBlock::kDiskSize;
    EXPECT_EQ(qFromLittleEndian<float>(file.constData() + firstPair), 8700.0f);
}

TEST_F(AsciiCommand, FilterTwoIsRememberedAndCancelChangesNothing)
{
    MeasHeader::setText(spectrum.DataHeader.SpectrumTitle, QStringLiteral("E-SPring-8(Photon Energy/eV)"));
    prompter.expectSaveFile(dir.path("A.TXT"), 2).expectSaveFile(std::nullopt);
    ASSERT_TRUE(FileSaveAscii(spectrum, dialogs, prompter));
    // The prefix E- survives, while the facility name gives way to the common text. The result
    // fills the 40 characters exactly, so no padding is needed in the comparison.
    EXPECT_EQ(spectrum.DataHeader.SpectrumTitle, QStringLiteral("E-X-ray Abs. Spectr.(Bragg Angle/degree)"));
    EXPECT_EQ(Lines(ReadAll(dir.path("A.TXT"))).value(23), QStringLiteral("13.1,0.26"));

    // Filter 2 would turn this energy title into an angle title, so an unchanged header shows that
    // a cancelled dialog leaves the title alone.
    MeasHeader::setText(spectrum.DataHeader.SpectrumTitle,
                        QStringLiteral("Normalized XAS(Photon Energy/eV)"));
    const MeasHeader before = spectrum.DataHeader;
    EXPECT_FALSE(FileSaveAscii(spectrum, dialogs, prompter));
    EXPECT_EQ(prompter.seen().at(1).dialog.filterIndex, 2);
    EXPECT_EQ(spectrum.DataHeader, before);
    EXPECT_EQ(FolderEntries(dir.path("")), QStringList{"A.TXT"});
}

TEST_F(AsciiCommand, ANormalizedTitleKeepsItsKind)
{
    MeasHeader::setText(spectrum.DataHeader.SpectrumTitle,
                        QStringLiteral("Normalized XAS(Photon Energy/eV)"));
    prompter.expectSaveFile(dir.path("N.TXT"), 2);
    ASSERT_TRUE(FileSaveAscii(spectrum, dialogs, prompter));
    // Unlike the facility titles, this one keeps its own text and changes only the axis; 34
    // characters are padded to 40.
    EXPECT_EQ(spectrum.DataHeader.SpectrumTitle,
              FixedWidth(QStringLiteral("Normalized XAS(Bragg Angle/degree)"), 40));
}
