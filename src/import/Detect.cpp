#include "import/Detect.h"

#include "base/Cp932.h"
#include "base/NumberText.h"
#include "import/ReadColumns.h"
#include "import/ReadQuestions.h"
#include "import/ReadXdi.h"
#include "store/MeasHeader.h"

#include <array>

namespace {

constexpr int kHeadChars = 120;
// The suite's binary files end their text heading with CR LF SUB at this byte (counted from 1).
constexpr qsizetype kMarkerByte = 108;

// The head of a file with the tests of the detector written in its 1-based positions.
class Head {
public:
    Head(QByteArray bytes, QString text) : bytes_(std::move(bytes)), text_(std::move(text)) {}

    bool at(int position, QStringView s) const { return QStringView(text_).mid(position - 1, s.size()) == s; }
    QString mid(int position, int length) const { return text_.mid(position - 1, length); }
    // 1-based position of the first occurrence, 0 when there is none.
    int find(QStringView s) const { return int(text_.indexOf(s)) + 1; }
    bool contains(QStringView s) const { return text_.contains(s); }
    bool hasMarker() const { return bytes_.indexOf("\r\n\x1a") + 1 == kMarkerByte; }

private:
    QByteArray bytes_;
    QString text_;
};

QString TrimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

int SuiteBinaryCode(const Head& head)
{
    if (head.contains(kTitleXas)) return FormatXasSpectrum;
    if (head.contains(kTitleNormalized)) return FormatNormalizedXas;
    if (head.at(1, u"EXAFS Chi(")) return FormatExafsChi;
    if (head.at(1, u"EXAFS Fourier Transform")) return FormatFourierTransform;
    return FormatUnknown;
}

bool IsVersion9809(const Head& head) { return RoundToInt16(ReadNumber(head.mid(1, 6))) == 9809; }

// What a file none of the formats above takes may still be: a table of numbers under a header.
int ColumnsOrUnknown(QIODevice& file)
{
    if (!file.seek(0)) return FormatUnknown;
    return LooksLikeColumnTable(file.readAll()) ? FormatColumns : FormatUnknown;
}

// The tests in their order; the first that applies decides. FormatUnknown: the caller reports it.
int Classify(const Head& head, QIODevice& file, Prompter& prompter, ReadOptions& options)
{
    if (head.hasMarker()) {
        if (const int code = SuiteBinaryCode(head)) return code;
    }
    const QString beamlineText = head.mid(5, 1);
    const QChar beamline = beamlineText.isEmpty() ? QChar() : beamlineText[0];
    if (head.at(1, u"    ") && beamline >= u'1' && beamline <= u'4' && head.at(6, u"BL")) return FormatPfColumn;
    // A KEK-PF or SPring-8 facility line of another version is nothing this program reads.
    if (head.at(7, u"     KEK-PF   BL")) return IsVersion9809(head) ? FormatPf9809 : FormatUnknown;
    if (head.at(7, u"     SPring-8 ")) return IsVersion9809(head) ? FormatPf9809 : FormatUnknown;
    if (TrimBlanks(head.mid(4, 16)) == QLatin1String("SPring-8 BL01B1")) return FormatSpring8;
    const double fixedCount = ReadNumber(head.mid(11, 10));
    if (fixedCount > 0 && fixedCount < 11 && head.find(u"\r\n ") == 99) return FormatFixedText;
    if (head.find(u" Mono :") == 1 && head.find(u" A    Initial angle=") == 36) return FormatPfMonoFirst;
    // The SRS stations wrote their files with UNIX line ends: such a file is no reason for the
    // UNIX-text advice, its reader takes every line end.
    if (head.at(1, u" &SRS\r") || head.at(1, u" &SRS\n")) return FormatSrs;
    const bool unixText = head.contains(u"\n") && !head.contains(u"\r");
    if (unixText && head.contains(u"files ")) return FormatTechnosWorkstation;
    // An XDI file says what it is on its first line; it is no Technos file and no UNIX-text mishap.
    if (head.at(1, u"#") && IsXdiHead(head.mid(1, kHeadChars))) return FormatXdi;
    if (unixText) {
        if (const int code = ColumnsOrUnknown(file)) return code;
        prompter.message(kUnixTextText, kReadTitle, MsgIcon::Information);
        return FormatUnknown;
    }
    const int firstCr = head.find(u"\r");
    const int feff = head.find(u"Feff ");
    if (head.at(1, u" ") && feff >= 3 && firstCr > 0 && feff < firstCr) {
        const std::optional<int> code = ScanFeffHeader(file);
        if (!code) return FormatUnknown;
        if (*code != 0) return *code;
    }
    if (firstCr >= 40) return ColumnsOrUnknown(file);
    const bool technos = AskYesNo(options.technosPc, ReadQuestion::TechnosPc, prompter, kTechnosQuestion,
                                  kReadTitle, MsgIcon::None, MsgButton::No);
    return technos ? FormatTechnosPc : ColumnsOrUnknown(file);
}

} // namespace

std::optional<QString> ReadTextLine(QIODevice& file)
{
    QByteArray line;
    char c = 0;
    do {
        if (!file.getChar(&c)) return std::nullopt;
    } while (c == '\r' || c == '\n');
    for (;;) {
        line += c;
        if (!file.getChar(&c)) return std::nullopt;
        if (c == '\r' || c == '\n') return Cp932::decode(line);
    }
}

std::optional<int> ScanFeffHeader(QIODevice& file)
{
    struct Heading {
        const char* text;
        int code;
    };
    static constexpr std::array<Heading, 5> kHeadings = {{
        {"    k   real[2*phc]   mag[feff]  phase[feff] red factor   lambda      real[p]@#", FormatFeffPath},
        {"      k          chi          mag           phase @#", FormatFeffChi},
        {" e, e(wrt edge), k, mu=(1+chi)*mu0, mu0, chi @#", FormatFeffXmu},
        {"  e, e(wrt edge), k, mu=(1+chi)*mu0, mu0, chi @#", FormatFeffXmu},
        {"    file        sig2   amp ratio    deg    nlegs  r effective", FormatFeffFiles},
    }};
    if (!file.seek(0)) return std::nullopt;
    for (int i = 0; i < 5; ++i) {
        if (!ReadTextLine(file)) return std::nullopt;
    }
    while (!file.atEnd()) {
        const std::optional<QString> line = ReadTextLine(file);
        if (!line) return std::nullopt;
        for (const Heading& h : kHeadings) {
            if (*line == QLatin1String(h.text)) return h.code;
        }
    }
    return 0;
}

int DetectFileFormat(QIODevice& file, Prompter& prompter)
{
    ReadOptions options;
    return DetectFileFormat(file, prompter, options);
}

int DetectFileFormat(QIODevice& file, Prompter& prompter, ReadOptions& options)
{
    file.seek(0);
    // 120 characters of code page 932 take at most 240 bytes.
    const QByteArray bytes = file.read(2 * kHeadChars);
    const QString text = Cp932::decode(bytes).left(kHeadChars);
    int code = FormatUnknown;
    if (text.size() == kHeadChars) code = Classify(Head(bytes, text), file, prompter, options);
    if (code == FormatUnknown) {
        file.close();
        prompter.message(kUnknownFormatText, kReadTitle, MsgIcon::Critical);
    }
    return code;
}
