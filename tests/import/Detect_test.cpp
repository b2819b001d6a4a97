/*
 * Tests how a file's format is told from its first bytes. Cases builds a table of file heads, each
 * with the code it must give and the prompts it must raise, with SuiteHead, FeffFile and Padded
 * laying out the bytes. The first test writes each head to a file, scripts its prompts and runs
 * DetectFileFormat on it. The other two run the line reader and the FEFF header scan on memory
 * buffers, where the line ends decide the result.
 */
#include "base/Cp932.h"
#include "import/Detect.h"
#include "store/MeasHeader.h"

#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// `text` followed by `filler` up to `size` bytes.
QByteArray Padded(QByteArray text, int size = 200, char filler = 'x')
{
    // Counts bytes, not characters, and leaves a longer text uncut. Nested calls therefore fix
    // positions: padding to 98 and then adding CR LF puts the CR at byte 99, and the outer call
    // fills up to 200.
    if (text.size() < size) text += QByteArray(size - text.size(), filler);
    return text;
}

// The heading of a suite binary file, as its writer lays it down: title, CR LF, sample text,
// CR LF SUB at byte 108, then the rest of the header record.
QByteArray SuiteHead(const QString& title)
{
    MeasHeader h;
    MeasHeader::setText(h.SpectrumTitle, title);
    h.TitleBreak = QStringLiteral("\r\n");
    MeasHeader::setText(h.SampleText, QStringLiteral("Cu foil"));
    // The case with a blank in front of the whole head moves this mark by one byte, and that alone
    // turns a known spectrum into an unknown file.
    h.TextEndMark = QStringLiteral("\r\n\x1a");
    return h.toBytes();
}

// A FEFF output: a first line naming FEFF, four more lines, then the column heading.
QByteArray FeffFile(const char* heading)
{
    // The heading passed in becomes the seventh line, after the row of dashes, and one data row
    // follows it. The FEFF cases differ in nothing but that heading.
    return QByteArray(" Cu metal                 Feff 8.20\r\n"
                      " Abs   Z=29 Rmt= 1.200 Rnm= 1.300 K  shell\r\n"
                      " Pot 1 Z=29 Rmt= 1.200 Rnm= 1.300\r\n"
                      " Gam_ch=1.725E+00 H-L exch\r\n"
                      " Mu=-5.231E+00 kf=1.876E+00 Vint=-1.629E+01 Rs_int= 1.901\r\n"
                      " -----------------------------------------------\r\n")
        + heading + "\r\n   0.0000   1.0\r\n";
}

// The icon is used for a Message and the answer for an Ask. The test loop reads only the member
// that fits the kind.
struct Prompt {
    enum Kind { Message, Ask } kind;
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButton answer = MsgButton::No;
};

// The last prompt of every case that expects FormatUnknown, also when a question answered No came
// before it.
const Prompt kUnknown{Prompt::Message, QStringLiteral("データファイルの形式が不明です"), MsgIcon::Critical};
// Expected in one case only, "unix text". The SRS and Technos work station heads also have bare LF
// line ends but are recognised, so they must not raise it.
const Prompt kUnix{Prompt::Message,
                   QStringLiteral("UNIXテキスト形式のファイルの可能性があります。\r\n"
                                  "UNIXテキスト形式ならDOSテキスト形式に変換してから読み込んでください。"),
                   MsgIcon::Information};
Prompt Technos(MsgButton answer)
{
    return {Prompt::Ask, QStringLiteral("Technos EXAC800 シリーズのデータですか?"), MsgIcon::None, answer};
}

// One file head and its outcome. The prompts stand in the order in which they are scripted, and an
// empty list means the detector must ask and tell nothing.
struct Case {
    const char* name;
    QByteArray bytes;
    int code;
    std::vector<Prompt> prompts;
};

std::vector<Case> Cases()
{
    const QByteArray xas = SuiteHead(QStringLiteral("X-ray Abs. Spectr.(Bragg Angle/degree)")) + QByteArray(40, '\0');
    // The CR is at position 6. Two cases share these bytes, so the scripted answer alone decides
    // between FormatTechnosPc and unknown.
    const QByteArray shortLine = Padded("TITLE\r\n  8900.0  9500.0  2.0\r\n", 200, ' ');
    // Many neighbours differ in one detail, to pin down a limit. With 38 characters before it the
    // CR is at position 39 and the Technos question comes; with 39 it is at 40 and the question
    // does not. A file of 119 characters is unknown without a question, while 130 without a line
    // end still lead to it. When changing a case, keep its neighbour in step.
    return {
        {"xas spectrum", xas, FormatXasSpectrum, {}},
        {"normalized",
         Padded(SuiteHead(QStringLiteral("Normalized XAS(Photon Energy/eV)")), 300, '\0'),
         FormatNormalizedXas,
         {}},
        {"exafs chi", Padded(SuiteHead(QStringLiteral("EXAFS Chi(k^3)")), 300, '\0'), FormatExafsChi, {}},
        {"fourier",
         Padded(SuiteHead(QStringLiteral("EXAFS Fourier Transform")), 300, '\0'),
         FormatFourierTransform,
         {}},
        // One byte in front moves the marker to byte 109: the title alone decides nothing, and the
        // first CR at position 42 ends it as unknown without the Technos question.
        {"marker not at byte 108", "\x20" + xas, FormatUnknown, {kUnknown}},
        {"chi not at position 1",
         Padded(SuiteHead(QStringLiteral(" EXAFS Chi(k^3)")), 300, '\0'),
         FormatUnknown,
         {kUnknown}},
        {"pf column", Padded("    2BL-7C  Cu foil\r\n"), FormatPfColumn, {}},
        {"pf column beamline 5",
         Padded("    5BL-7C  Cu foil\r\n"),
         FormatUnknown,
         {Technos(MsgButton::No), kUnknown}},
        {"kek-pf 9809", Padded("  9809     KEK-PF   BL12C   CU  \r\n"), FormatPf9809, {}},
        {"spring-8 9809", Padded("  9809     SPring-8 BL01B1  CU  \r\n"), FormatPf9809, {}},
        {"kek-pf other version", Padded("  9808     KEK-PF   BL12C\r\n"), FormatUnknown, {kUnknown}},
        {"spring-8 other version", Padded("  9708     SPring-8 BL01B1\r\n"), FormatUnknown, {kUnknown}},
        {"spring-8 bl01b1", Padded("   SPring-8 BL01B1   v1a   \r\n"), FormatSpring8, {}},
        {"fixed text", Padded(Padded("ABCDEFGHIJ         5", 98) + "\r\n "), FormatFixedText, {}},
        {"fixed text count 11",
         Padded(Padded("ABCDEFGHIJ        11", 98) + "\r\n "),
         FormatUnknown,
         {kUnknown}},
        {"pf mono line",
         Padded(Padded(" Mono :  Si(111)", 35, ' ') + " A    Initial angle= 14.0\r\n"),
         FormatPfMonoFirst,
         {}},
        {"technos work station", Padded("DATE 98/09/12\nfiles 3\nNAME Cu\n"), FormatTechnosWorkstation, {}},
        {"unix text", Padded("DATE 98/09/12\nNAME Cu\n"), FormatUnknown, {kUnix, kUnknown}},
        {"srs", Padded(" &SRS\r\n SRSRUN=12345\r\n"), FormatSrs, {}},
        // The stations' own files have UNIX line ends: no advice to convert them.
        {"srs with unix line ends", Padded(" &SRS\n SRSRUN=12345\n"), FormatSrs, {}},
        {"srs with unix line ends, files in the namelist",
         Padded(" &SRS\n SRSRUN=1,files =2,\n"),
         FormatSrs,
         {}},
        {"srs without cr",
         Padded(" &SRS \r\n SRSRUN=12345\r\n"),
         FormatUnknown,
         {Technos(MsgButton::No), kUnknown}},
        {"feff path",
         FeffFile("    k   real[2*phc]   mag[feff]  phase[feff] red factor   lambda      real[p]@#"),
         FormatFeffPath,
         {}},
        {"feff chi", FeffFile("      k          chi          mag           phase @#"), FormatFeffChi, {}},
        {"feff xmu one blank",
         FeffFile(" e, e(wrt edge), k, mu=(1+chi)*mu0, mu0, chi @#"),
         FormatFeffXmu,
         {}},
        {"feff xmu two blanks",
         FeffFile("  e, e(wrt edge), k, mu=(1+chi)*mu0, mu0, chi @#"),
         FormatFeffXmu,
         {}},
        {"feff files",
         FeffFile("    file        sig2   amp ratio    deg    nlegs  r effective"),
         FormatFeffFiles,
         {}},
        // Without a heading the scan runs out of characters inside its last line read.
        {"feff without heading", FeffFile(" not a heading"), FormatUnknown, {kUnknown}},
        {"short first line, yes", shortLine, FormatTechnosPc, {Technos(MsgButton::Yes)}},
        {"short first line, no", shortLine, FormatUnknown, {Technos(MsgButton::No), kUnknown}},
        {"no line end at all", QByteArray(130, 'x'), FormatUnknown, {Technos(MsgButton::No), kUnknown}},
        {"first cr at 40", Padded(QByteArray(39, 'x') + "\r\n"), FormatUnknown, {kUnknown}},
        {"first cr at 39",
         Padded(QByteArray(38, 'x') + "\r\n"),
         FormatUnknown,
         {Technos(MsgButton::No), kUnknown}},
        // Thirty double-byte characters are 60 bytes but 30 characters: the CR is at position 31.
        {"double-byte first line",
         Padded(Cp932::encode(QString(30, QChar(0x3042))) + "\r\n"),
         FormatTechnosPc,
         {Technos(MsgButton::Yes)}},
        {"119 characters", QByteArray(119, 'x'), FormatUnknown, {kUnknown}},
        // 125 bytes, but the ten double-byte characters make it 115 characters.
        {"short in characters",
         Cp932::encode(QString(10, QChar(0x3042))) + QByteArray(105, 'x'),
         FormatUnknown,
         {kUnknown}},
        {"empty", QByteArray(), FormatUnknown, {kUnknown}},
    };
}

// Runs the whole table, with a fresh folder, file and prompter for each case, so that no case sees
// what another left behind.
TEST(DetectFileFormat, EveryHeadGivesItsCodeAndOnlyItsPrompts)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        TestDir dir;
        QFile file(dir.write(QStringLiteral("data.dat"), c.bytes));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ScriptedPrompter prompter;
        for (const Prompt& p : c.prompts) {
            if (p.kind == Prompt::Message)
                prompter.expectMessage(p.text, QStringLiteral("データファイル読み込み"), p.icon);
            else prompter.expectAsk(p.text, QStringLiteral("データファイル読み込み"), p.answer);
        }
        EXPECT_EQ(DetectFileFormat(file, prompter), c.code);
        // The file stays open on a known code because the same QFile is then handed on to the
        // reader.
        EXPECT_EQ(file.isOpen(), c.code != FormatUnknown) << "the file is closed exactly on unknown";
        // The script fixes a question's text, title and answer, but not its buttons, default or
        // icon, so these are checked on what the prompter saw.
        for (const ScriptedPrompter::Seen& s : prompter.seen()) {
            if (s.kind != ScriptedPrompter::Kind::Ask) continue;
            EXPECT_EQ(s.buttons, MsgButtons::YesNo);
            EXPECT_EQ(s.defaultButton, MsgButton::No);
            EXPECT_EQ(s.icon, MsgIcon::None);
        }
    }
}

TEST(ReadTextLine, SkipsLeadingLineEndsAndNeedsATerminator)
{
    // The first call skips CR LF LF and ends "first" at the CR; the second skips the other CR and
    // ends "second" at the LF. "last" has no line end, so the third call gives no value instead of
    // a partial line.
    QByteArray bytes("\r\n\nfirst\r\rsecond\nlast");
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadTextLine(buffer), QStringLiteral("first"));
    EXPECT_EQ(ReadTextLine(buffer), QStringLiteral("second"));
    EXPECT_FALSE(ReadTextLine(buffer).has_value()) << "the file ends inside the line";
}

TEST(ScanFeffHeader, EndsCleanlyOnlyAfterAWholeLine)
{
    // A last line ended by a lone CR leaves nothing to read: the scan ends with 0 and the detector
    // goes on; ended by CR LF, the LF starts a line that runs out.
    const QByteArray lines("1\r2\r3\r4\r5\r6\r7\r");
    // Seven lines, each ended by a CR. With the extra LF the scan must give an empty optional,
    // which never compares equal to 0, so the two outcomes cannot be confused.
    for (const auto& [bytes, expected] : {std::pair{lines, std::optional<int>(0)},
                                         std::pair{lines + "\n", std::optional<int>()}}) {
        // QBuffer works on the array it is pointed at and needs one it may change, so each round
        // makes its own copy, which must outlive the buffer.
        QByteArray data = bytes;
        QBuffer buffer(&data);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        EXPECT_EQ(ScanFeffHeader(buffer), expected);
    }
}

} // namespace
