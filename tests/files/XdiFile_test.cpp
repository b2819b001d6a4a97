/*
 * Exports spectra to XDI text and reads the result back with a separate rule reader, xdi::Read,
 * which lists the rules broken along with the fields, labels, comments and rows. The rule reader
 * is itself checked first, against a valid text and broken variants of it. XdiFileBytes gives
 * either the bytes or a refusal text. FileSaveXdi and WriteXdiFile are tested to show that refusal
 * and write nothing. Most tests change one thing in a small copper spectrum.
 */
#include "files/XdiFile.h"

#include "ExportTesting.h"
#include "XdiRules.h"
#include "support/TestFiles.h"

namespace {

// The export refuses a spectrum without an element and an edge, so both are filled in here. The
// shell is stored with a trailing blank, which must not reach the file: the edge reads back as K.
Spectrum CopperSpectrum(int n = 30)
{
    Spectrum s = RawSpectrum(n);
    MeasHeader::setText(s.DataHeader.EdgeElement, QStringLiteral("Cu"));
    MeasHeader::setText(s.DataHeader.EdgeShell, QStringLiteral("K "));
    return s;
}

xdi::Reading ReadExport(const Spectrum& s)
{
    // EXPECT is used because ASSERT can stand only in a function that returns void. After a
    // refusal the text is reported and an empty array goes to the reader, so the optional is never
    // dereferenced empty.
    const XdiFile file = XdiFileBytes(s);
    EXPECT_TRUE(file.bytes) << file.refusal.toStdString();
    return xdi::Read(file.bytes.value_or(QByteArray()));
}

// The broken variants are made by replacing pieces of this text, so each piece must match it to
// the byte, line end included, and occur once.
const char* kValidXdi = "# XDI/1.0 Tool/2.1\n"
                        "# Column.1: energy eV\n"
                        "# Column.2: mutrans\n"
                        "# Element.symbol: Cu\n"
                        "# Element.edge: K\n"
                        "# Mono.d_spacing: 3.13553\n"
                        "# ///\n"
                        "# a comment\n"
                        "#----\n"
                        "# energy mutrans\n"
                        "  8779.0  -1.3070486\n"
                        "  8789.0  -1.3006104\n";

}  // namespace

// The rule reader itself: it passes a valid file and names what a broken one breaks.
TEST(XdiRules, PassAValidFileAndCatchBrokenOnes)
{
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the rules broken.
    EXPECT_EQ(xdi::Read(kValidXdi).violations, QStringList());
    const struct {
        const char* from;
        const char* to;
    } breaks[] = {
        {"# XDI/1.0 Tool/2.1\n", "# Tool/2.1\n"},
        {"# Element.edge: K\n", ""},
        {"# Element.symbol: Cu\n", "# Element.symbol: Xx\n"},
        {"# Mono.d_spacing: 3.13553\n", "# Mono.d_spacing: wide\n"},
        {"# ///\n", ""},  // the comment then reads as a broken field
        {"#----\n", ""},
        {"# energy mutrans\n", "# energy mutrans i0\n"},
        {"# energy mutrans\n", "# energy mu\n"},
        {"  8789.0  -1.3006104\n", "  8789.0\n"},
        {"  8789.0  -1.3006104\n", "  8789.0  nan\n"},
        {"# Column.1: energy eV\n", "# Column.1: energy\n"},
    };
    for (const auto& b : breaks) {
        // A fresh copy is broken each time. If a piece were not found, replace would change
        // nothing, the text would stay valid and the check below would fail, so a mistyped case
        // cannot pass unnoticed.
        const QByteArray broken = QByteArray(kValidXdi).replace(b.from, b.to);
        EXPECT_FALSE(xdi::Read(broken).violations.isEmpty()) << b.from << " -> " << b.to;
    }
}

TEST(XdiFile, ARawSpectrumWithItsItemsColumnsAndUsedRange)
{
    Spectrum s = CopperSpectrum(30);
    // The used range is 5 to 24, both ends included: 20 points, less the deleted point 7, makes 19
    // rows.
    s.SaveFirst = 5;
    s.SaveLast = 24;
    s.PointColor[7] = PointDeleted;
    const xdi::Reading r = ReadExport(s);
    EXPECT_EQ(r.violations, QStringList());
    EXPECT_EQ(r.versionLine,
              QStringLiteral("# XDI/1.0 Miravel/" MIRAVEL_VERSION));  // as the package names it
    const QMap<QString, QString> expected = {
        {"column.1", "energy eV"},
        {"column.2", "mutrans"},
        {"column.3", "i0"},
        {"column.4", "itrans"},
        {"element.symbol", "Cu"},
        {"element.edge", "K"},
        {"mono.name", "Si(111)"},
        {"mono.d_spacing", "3.13551"},
        {"facility.name", "KEK-PF"},
        {"beamline.name", "BL7C"},
        {"facility.energy", "2.5 GeV"},
        {"facility.current", "305.6 mA"},
        {"scan.edge_energy", "8979 eV"},
        {"scan.start_time", "1998-10-05T09:12:00"},
        {"sample.name", "Cu foil 銅箔"},
        {"miravel.data_file_name", "CUFOIL01.DAT"},
        {"miravel.dark_i", "12.25"},
        {"miravel.block2", "start 13.04 step -0.003 count_time 2 points 15"},
        {"miravel.spectrum_title", "KEK-PF(Bragg Angle/degree)"},
    };
    // Keys are in lower case here although the file writes them with capitals. A missing item
    // gives an empty string, which differs from all the expected values, so absence fails as well.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(r.fields.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(r.fields.contains("miravel.meas_date"));  // said by Scan.start_time
    EXPECT_EQ(r.comments, QStringList{"Cu foil 銅箔"});
    EXPECT_EQ(r.labels, (QStringList{"energy", "mutrans", "i0", "itrans"}));
    // The check stops the test here if rows are missing, since the indexing below would run past
    // the end.
    ASSERT_EQ(r.rows.size(), 19);  // 5..24 without point 7
    // Row 0 is point 5, the first of the range. Row 2 is point 8, because 5 and 6 come before it
    // and 7 is left out.
    EXPECT_EQ(r.rows[0], (QStringList{"8710", "0.3", "199995", "1050"}));
    EXPECT_EQ(r.rows[2].value(0), QStringLiteral("8717.5"));  // point 8
}

// Analysis programs read the values back: each must give the single the spectrum holds, which
// seven digits do not for a value such as 1/3.
TEST(XdiFile, EveryValueReadsBackAsTheSingleItWas)
{
    Spectrum s = CopperSpectrum(30);
    for (int i = 1; i <= 30; ++i) {
        // For i = 1 the single is about 0.33333334. Seven digits, 0.3333333, would read back as
        // the single just below it, while nine digits are enough for any single.
        s.Mue[i] = float(i) / 3.0f;
        s.Energy[i] = 8979.0f + float(i) / 7.0f;
    }
    const xdi::Reading r = ReadExport(s);
    ASSERT_EQ(r.rows.size(), 30);
    for (int i = 1; i <= 30; ++i) {
        // Compared exactly, since a tolerance would hide the lost digits this test looks for.
        EXPECT_EQ(r.rows[i - 1].value(0).toFloat(), s.Energy[i]) << i;
        EXPECT_EQ(r.rows[i - 1].value(1).toFloat(), s.Mue[i]) << i;
    }
}

TEST(XdiFile, TheMuLabelFollowsTheMeasurementMode)
{
    // The start of the title decides the name of the mu column and of the matching intensity: F-
    // for fluorescence, E- for electron yield. HasIntensity alone adds the two intensity columns,
    // and a normalized title gives its own label.
    const struct {
        const char* title;
        bool intensities;
        QStringList labels;
    } cases[] = {
        {"F-SPring-8(Bragg Angle/degree)", true, {"energy", "mufluor", "i0", "ifluor"}},
        {"E-KEK-PF(Bragg Angle/degree)", true, {"energy", "mu_electron_yield", "i0", "i_electron_yield"}},
        {"X-ray Abs. Spectr.(Photon Energy/eV)", false, {"energy", "mutrans"}},
        {"Normalized XAS(Photon Energy/eV)", false, {"energy", "normtrans"}},
    };
    for (const auto& c : cases) {
        Spectrum s = CopperSpectrum(10);
        MeasHeader::setText(s.DataHeader.SpectrumTitle, QString::fromLatin1(c.title));
        s.HasIntensity = c.intensities;
        const xdi::Reading r = ReadExport(s);
        EXPECT_EQ(r.violations, QStringList()) << c.title;
        EXPECT_EQ(r.labels, c.labels) << c.title;
    }
}

TEST(XdiFile, WhatCannotMakeAValidFileIsRefusedBeforeTheDialog)
{
    // Three cases share this text: an element of null characters, as in a field never filled, a
    // blank edge, and a symbol that is no element.
    const QString noEdge =
        QStringLiteral("測定ヘッダーに吸収端の元素と殻 (K, L1, L2, L3 など) がないため、XDIファイルに"
                       "できません。XDIファイルには元素と吸収端が必須です。吸収端を選んでから保存して"
                       "ください。");
    const struct {
        const char* name;
        std::function<void(Spectrum&)> spoil;
        QString text;
    } cases[] = {
        {"element never filled", [](Spectrum& s) { s.DataHeader.EdgeElement = QString(2, QChar(0)); },
         noEdge},
        {"edge blank", [](Spectrum& s) { MeasHeader::setText(s.DataHeader.EdgeShell, {}); }, noEdge},
        {"no element",
         [](Spectrum& s) { MeasHeader::setText(s.DataHeader.EdgeElement, QStringLiteral("Qq")); }, noEdge},
        {"no crystal spacing", [](Spectrum& s) { s.DataHeader.Dspacing = 0; },
         QStringLiteral("分光結晶の面間隔が正の数でないため、XDIファイルにできません。")},
        {"all points deleted", [](Spectrum& s) { s.PointColor.fill(PointDeleted); },
         QStringLiteral("使用範囲に書き出せる点がありません。")},
        {"an infinite value", [](Spectrum& s) { s.Mue[3] = INFINITY; },
         QStringLiteral("点 3 の値が有限の数でないため、XDIファイルにできません。")},
    };
    TestDir dir;
    for (const auto& c : cases) {
        Spectrum s = CopperSpectrum(10);
        c.spoil(s);
        FileDialogState dialogs;
        ScriptedPrompter prompter;
        // Only the message is scripted, with no file dialog, because the data must be checked
        // before the user is asked for a name.
        prompter.expectMessage(c.text, QStringLiteral("XDIファイル保存中"), MsgIcon::Exclamation);
        EXPECT_FALSE(FileSaveXdi(s, dialogs, prompter)) << c.name;
        // WriteXdiFile makes the same check itself, so a caller that already has a path gets the
        // same refusal. The expectation is scripted again because the message appears a second
        // time.
        prompter.expectMessage(c.text, QStringLiteral("XDIファイル保存中"), MsgIcon::Exclamation);
        EXPECT_FALSE(WriteXdiFile(dir.path("X.XDI"), s, prompter)) << c.name;
    }
    // Checked after all the cases, as none of them may leave even an empty file.
    EXPECT_TRUE(FolderEntries(dir.path("")).isEmpty());
}

TEST(XdiFile, TheCommandAsksForTheFileAndWritesTheExport)
{
    TestDir dir;
    const Spectrum s = CopperSpectrum(10);
    FileDialogState dialogs;
    dialogs.openTag = QStringLiteral("CU001.DAT");
    dialogs.saveInitialDir = dir.path("");
    // The old file is far longer than the export, so any tail left of it would break the
    // comparison of the whole content below.
    const QString path = dir.write("CU001.XDI", QByteArray(50000, 'o'));
    ScriptedPrompter prompter;
    prompter.expectSaveFile(path);
    ASSERT_TRUE(FileSaveXdi(s, dialogs, prompter));
    const FileDialogSpec& asked = prompter.seen().at(0).dialog;
    EXPECT_EQ(asked.title, QStringLiteral("XDI出力ファイル"));
    EXPECT_EQ(asked.filter, QStringLiteral("XDIファイル (.XDI)|*.XDI|All Files|*.*"));
    EXPECT_EQ(asked.defaultExt, QStringLiteral("XDI|XDI"));
    // The proposed name is that of the open file without its extension: CU001.DAT gives CU001.
    EXPECT_EQ(asked.fileName, QStringLiteral("CU001"));
    // The command must write just what XdiFileBytes makes, so the content checks in the other
    // tests hold for saved files too.
    EXPECT_EQ(ReadAll(path), *XdiFileBytes(s).bytes);
    EXPECT_EQ(dialogs.saveFileTitle, QStringLiteral("CU001.XDI"));

    // A folder that is not there: the reason under the command's title, nothing made.
    const QString missing = dir.path("gone/CU001.XDI");
    // The message is matched by its title and icon here; that it names the path is checked below.
    prompter.expectSaveFile(missing).expectMessage({}, kXdiSaveTitle, MsgIcon::Critical);
    EXPECT_FALSE(FileSaveXdi(s, dialogs, prompter));
    EXPECT_TRUE(prompter.seen().back().text.contains(missing));
    // The folder gone must not have been made, and the first export is still there.
    EXPECT_EQ(FolderEntries(dir.path("")), QStringList{"CU001.XDI"});
}

// A sample text that would read as a separator line stays out of the comments.
TEST(XdiFile, ASampleTextOfDashesIsNoComment)
{
    Spectrum s = CopperSpectrum(10);
    MeasHeader::setText(s.DataHeader.SampleText, QStringLiteral("-----"));
    const xdi::Reading r = ReadExport(s);
    EXPECT_EQ(r.violations, QStringList());
    EXPECT_TRUE(r.comments.isEmpty());
    // The text is not lost: it is left out of the comments but stays in its field, where dashes
    // cannot be taken for a separator.
    EXPECT_EQ(r.fields.value("sample.name"), QStringLiteral("-----"));
}

TEST(XdiFile, StartTimeFromTheHeadersDateAndTime)
{
    // An empty iso means that no start time can be given. Years of two digits come out as 1998 for
    // 98 and 2001 for 01, and seconds that are not in the header become 00.
    const struct {
        const char* date;
        const char* time;
        const char* station;
        const char* iso;
    } cases[] = {
        {"98-10-05", "09:12", "PF-BL7C", "1998-10-05T09:12:00"},
        {"01-05-12", "14:32:05", "SP8-BL01B1", "2001-05-12T14:32:05"},
        {"96/05/12", "14:32:10", "DL SRS  7.1", "1996-05-12T14:32:10"},  // SRSDAT is year first too
        {"2001/6/9", "22:27:31", "", "2001-06-09T22:27:31"},             // the 8 characters of the field
        {"99-13-01", "10:00", "EXAC-800", ""},
        {"99-03-15", "25:00", "EXAC-800", ""},
        {"", "10:00", "EXAC-800", ""},
    };
    for (const auto& c : cases) {
        MeasHeader h;
        MeasHeader::setText(h.MeasDate, QString::fromLatin1(c.date));
        MeasHeader::setText(h.MeasTime, QString::fromLatin1(c.time));
        MeasHeader::setText(h.StationName, QString::fromLatin1(c.station));
        // An impossible month or hour, or no date, must give an empty result, not a time moved to
        // the next valid one. Qt treats a null and an empty string as equal, so either passes.
        EXPECT_EQ(XdiStartTime(h), QString::fromLatin1(c.iso)) << c.date << " " << c.time;
    }
    EXPECT_EQ(XdiStartTime(MeasHeader()), QString());  // fields never filled
}

TEST(XdiFile, ALaboratoryInstrumentKeepsItsNameAndSourceValuesAsOwnItems)
{
    Spectrum s = CopperSpectrum(10);
    MeasHeader::setText(s.DataHeader.StationName, QStringLiteral("EXAC-800"));
    // A date that cannot be read gives no start time, so date and time must come out as they stand
    // under the program's own items. With a readable date, meas_date is left out.
    MeasHeader::setText(s.DataHeader.MeasDate, QStringLiteral("??"));
    const xdi::Reading r = ReadExport(s);
    EXPECT_EQ(r.violations, QStringList());
    EXPECT_FALSE(r.fields.contains("facility.name"));
    EXPECT_EQ(r.fields.value("miravel.station_name"), QStringLiteral("EXAC-800"));
    // The value stands without a unit here; as facility.energy, for a known facility, the same
    // number is written as 2.5 GeV.
    EXPECT_EQ(r.fields.value("miravel.ring_energy"), QStringLiteral("2.5"));
    EXPECT_EQ(r.fields.value("miravel.meas_date"), QStringLiteral("??"));
    EXPECT_EQ(r.fields.value("miravel.meas_time"), QStringLiteral("09:12"));
}

// An average adds the standard deviation of mu x as a last column, point for point as the used
// range goes, and its comment lines after the sample's; a deviation that is no number refuses the
// file as any other value does.
TEST(XdiFile, AnAverageCarriesItsDeviationAndItsScans)
{
    Spectrum s = CopperSpectrum(30);
    s.PointColor[2] = PointDeleted;
    FloatArray deviation(1, 30);
    for (int p = 1; p <= 30; ++p) deviation[p] = 0.001f * float(p);
    // The extras hold a pointer to the deviation, not a copy, so the array must live as long as
    // they are used. It is indexed by point number, from 1 like the spectrum.
    XdiExtras extras{&deviation,
                     {QStringLiteral("2 scans merged"), QStringLiteral("merged: a.dat\r\nshift 0.5 eV")}};
    const XdiFile file = XdiFileBytes(s, extras);
    ASSERT_TRUE(file.bytes) << file.refusal.toStdString();
    const xdi::Reading r = xdi::Read(*file.bytes);
    EXPECT_EQ(r.violations, QStringList());
    EXPECT_EQ(r.fields.value("column.5"), QStringLiteral("mutrans_stddev"));
    EXPECT_EQ(r.labels.value(4), QStringLiteral("mutrans_stddev"));
    // CR and LF each become a blank, hence the two blanks before shift. A line break left in would
    // end the comment and leave the rest as a line of its own.
    EXPECT_EQ(r.comments, (QStringList{"Cu foil 銅箔", "2 scans merged", "merged: a.dat  shift 0.5 eV"}));
    // 30 points less the deleted point 2. The deviation is the fifth column, index 4, after
    // energy, mu and the two intensities.
    ASSERT_EQ(r.rows.size(), 29);
    EXPECT_EQ(r.rows[0].value(4), QStringLiteral("0.001"));
    EXPECT_EQ(r.rows[1].value(4), QStringLiteral("0.003")) << "point 3, after the deleted point 2";

    // Seen through the pointer in extras, so they need no rebuilding. Point 5 is in the used range
    // and not deleted, so its value would have to be written.
    deviation[5] = NAN;
    EXPECT_FALSE(XdiFileBytes(s, extras).bytes);
}
