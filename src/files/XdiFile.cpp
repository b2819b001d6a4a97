/*
 * Turns a measured spectrum into the bytes of an XDI text file, then writes them or tells the
 * person why it cannot. XdiFileBytes does the work without touching the disk: it checks the
 * element, edge and lattice spacing of the header, picks the points, formats the data lines,
 * gathers the header items and joins them all. WriteXdiFile and FileSaveXdi both call it first and
 * go on only when bytes came back, so a refusal leaves the disk as it was.
 */
#include "files/XdiFile.h"

#include "base/NumberText.h"
#include "base/Paths.h"
#include "files/SafeFile.h"
#include "files/SavePath.h"
#include "files/XasFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <array>
#include <cmath>
#include <string_view>

namespace {

// The symbols and edges the standard accepts.
constexpr std::array<std::string_view, 118> kElementSymbols = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na",  "Mg", "Al",  "Si", "P",   "S",  "Cl",
    "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni",  "Cu", "Zn",  "Ga", "Ge",  "As", "Se",
    "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",  "Pd", "Ag",  "Cd", "In",  "Sn", "Sb",
    "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm",  "Eu", "Gd",  "Tb", "Dy",  "Ho", "Er",
    "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au",  "Hg", "Tl",  "Pb", "Bi",  "Po", "At",
    "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm",  "Bk", "Cf",  "Es", "Fm",  "Md", "No",
    "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Uut", "Fl", "Uup", "Lv", "Uus", "Uuo"};
constexpr std::array<std::string_view, 27> kEdges = {"K",  "L",  "L1", "L2", "L3", "M",  "M1", "M2", "M3",
                                                     "M4", "M5", "N",  "N1", "N2", "N3", "N4", "N5", "N6",
                                                     "N7", "O",  "O1", "O2", "O3", "O4", "O5", "O6", "O7"};

// Returns the list's own spelling and not the caller's, so "FE" comes out as "Fe". Text that
// matches no entry gives an empty string, which RefusalOf treats like a missing value.
template <size_t N>
QString Listed(const std::array<std::string_view, N>& list, const QString& text)
{
    for (std::string_view item : list) {
        const QString name = QString::fromLatin1(item.data(), qsizetype(item.size()));
        if (name.compare(text, Qt::CaseInsensitive) == 0) return name;
    }
    return {};
}

// A header text as one line of an XDI file: the NULs of a field never filled and the blanks
// that pad it dropped, line breaks and other control characters turned into blanks.
QString Clean(const QString& field)
{
    QString out;
    for (QChar c : field) {
        // NULs go before the trim: trimmed() does not count them as blanks, so padding in front of
        // them would stay.
        if (c.unicode() == 0) continue;
        out += c.unicode() < 0x20 ? QChar(u' ') : c;
    }
    return out.trimmed();
}

// Where the header's station name tells them: the facility and its beamline.
struct Station {
    QString facility, beamline;
};
// Tells the facility by the start of the station name and takes the rest as the beamline:
// "SP8-BL01B1" gives SPring-8 and "BL01B1". The number passed to rest is the length of the prefix
// just matched, and the comparison heeds case. An unknown name leaves the facility empty, on which
// AddFacility branches.
Station StationOf(const QString& stationName)
{
    const QString s = Clean(stationName);
    auto rest = [&](int from) { return s.mid(from).trimmed(); };
    if (s.startsWith(QLatin1String("PF-"))) return {QStringLiteral("KEK-PF"), rest(3)};
    if (s.startsWith(QLatin1String("KEK-PF"))) return {QStringLiteral("KEK-PF"), rest(6)};
    if (s.startsWith(QLatin1String("SP8-"))) return {QStringLiteral("SPring-8"), rest(4)};
    if (s.startsWith(QLatin1String("DL SRS"))) return {QStringLiteral("SRS"), rest(6)};
    return {};
}

// Joins what the column holds with how it was measured: a normalized spectrum with prefix "F-"
// gives "normfluor", one that is not normalized and has no prefix gives "mutrans". A prefix other
// than "F-" and "E-" counts as transmission.
QString MuLabel(const MeasHeader& h)
{
    const QString prefix = h.modePrefix();
    const QString kind = h.isNormalized() ? QStringLiteral("norm") : QStringLiteral("mu");
    if (prefix == QLatin1String("F-")) return kind + QStringLiteral("fluor");
    // The standard names no label for electron yield; this one says what the column holds.
    if (prefix == QLatin1String("E-")) return kind + QStringLiteral("_electron_yield");
    return kind + QStringLiteral("trans");
}

// Tests the same prefixes as MuLabel; the two must change together, or the mu x and intensity
// columns of one file would name different modes.
QString IntensityLabel(const MeasHeader& h)
{
    const QString prefix = h.modePrefix();
    if (prefix == QLatin1String("F-")) return QStringLiteral("ifluor");
    if (prefix == QLatin1String("E-")) return QStringLiteral("i_electron_yield");
    return QStringLiteral("itrans");
}

// Collects the header lines in the order of the calls. Since add leaves out empty values, callers
// pass header texts without testing them first.
class Items {
public:
    void add(const QString& name, const QString& value)
    {
        // The two-argument arg fills both places in one pass, so a header text that itself holds
        // "%1" or "%2" is written as it stands.
        if (!value.isEmpty()) lines_ << QStringLiteral("# %1: %2").arg(name, value);
    }
    void own(const char* tag, const QString& value)
    {
        add(QStringLiteral("Miravel.") + QLatin1String(tag), value);
    }
    void own(const char* tag, float value) { own(tag, RoundTripForm(value)); }
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};

void AddFacility(Items& items, const MeasHeader& h)
{
    const Station station = StationOf(h.StationName);
    if (station.facility.isEmpty()) {
        // A laboratory instrument, or a station this program cannot place.
        items.own("station_name", Clean(h.StationName));
        // The ring values carry no unit here, unlike the standard items below, which add GeV and
        // mA.
        items.own("ring_energy", h.RingEnergy);
        items.own("ring_current", h.RingCurrent);
        return;
    }
    items.add(QStringLiteral("Facility.name"), station.facility);
    items.add(QStringLiteral("Facility.energy"), RoundTripForm(h.RingEnergy) + QStringLiteral(" GeV"));
    items.add(QStringLiteral("Facility.current"), RoundTripForm(h.RingCurrent) + QStringLiteral(" mA"));
    // A station name that is a bare prefix, such as "PF-", leaves the beamline empty, and then no
    // Beamline.name line is written.
    items.add(QStringLiteral("Beamline.name"), station.beamline);
}

// The header's fields that the standard has no item for.
void AddOwnItems(Items& items, const MeasHeader& h, bool withStartTime)
{
    items.own("spectrum_title", Clean(h.SpectrumTitle));
    items.own("data_file_name", Clean(h.DataFileName));
    // The raw date and time go out only when they could not be read as a start time, so they are
    // neither lost nor written twice.
    if (!withStartTime) {
        items.own("meas_date", Clean(h.MeasDate));
        items.own("meas_time", Clean(h.MeasTime));
    }
    items.own("mono_extra", h.MonoExtra);
    items.own("dark_io", h.DarkIo);
    items.own("dark_i", h.DarkI);
    items.own("spare_text", Clean(h.SpareText));
    items.own("spare1", h.Spare1);
    items.own("spare2", h.Spare2);
    items.own("spare3", h.Spare3);
    items.own("edge_jump", h.EdgeJump);
    items.own("start_angle", h.StartAngle);
    items.own("repetition", QString::number(h.Repetition));
    items.own("num_blocks", QString::number(h.NumBlocks));
    items.own("scan_end", h.ScanEnd);
    // Blocks count from 1. The cap keeps the loop from asking for a block past kMaxBlocks, while
    // num_blocks above still shows the header's own number; a count of 0 writes no block line.
    for (int b = 1; b <= std::min<int>(h.NumBlocks, kMaxBlocks); ++b) {
        const ScanBlock& block = h.block(b);
        items.add(QStringLiteral("Miravel.block%1").arg(b),
                  QStringLiteral("start %1 step %2 count_time %3 points %4")
                      .arg(RoundTripForm(block.StartValue), RoundTripForm(block.StepValue),
                           RoundTripForm(block.CountTime))
                      .arg(block.PointCount));
    }
}

QString VersionLine()
{
    // The whole version, as the package names it: a file can be traced to the release it came from.
    return QStringLiteral("# XDI/1.0 Miravel/") + QStringLiteral(MIRAVEL_VERSION);
}

// The layout of the data table, decided once for labels and values. stdDev is borrowed from the
// caller's XdiExtras, so that array must live until the lines are formatted.
struct Columns {
    QStringList labels;
    bool intensities = false;
    const FloatArray* stdDev = nullptr;
};
// The order of the labels must match the order in which DataLines appends its values. A
// fluorescence spectrum with intensities and a deviation gives energy, mufluor, i0, ifluor,
// mufluor_stddev.
Columns ColumnsOf(const Spectrum& s, const XdiExtras& extras)
{
    Columns c;
    c.labels << QStringLiteral("energy") << MuLabel(s.DataHeader);
    c.intensities = s.HasIntensity;
    if (c.intensities) c.labels << QStringLiteral("i0") << IntensityLabel(s.DataHeader);
    c.stdDev = extras.muStdDev;
    if (c.stdDev) c.labels << MuLabel(s.DataHeader) + QStringLiteral("_stddev");
    return c;
}

// One data line per point; the point number of the first value that is no finite number, or 0.
int DataLines(const Spectrum& s, const std::vector<int>& points, const Columns& columns, QStringList& lines)
{
    for (int i : points) {
        QList<float> values{s.Energy[i], s.Mue[i]};
        // A rate array may lack a point that has an energy. The NaN put in its place makes the
        // finite test below stop the export at that point, instead of reading outside the array.
        if (columns.intensities)
            values << (s.IoRate.has(i) ? s.IoRate[i] : NAN) << (s.IRate.has(i) ? s.IRate[i] : NAN);
        if (columns.stdDev) values << (columns.stdDev->has(i) ? (*columns.stdDev)[i] : NAN);
        // Holds five values, each with two blanks in front; another column needs a larger first
        // factor.
        char text[5 * (kGeneralFormSize + 2)];  // energy, mu x, i0, i, the standard deviation
        char* out = text;
        for (float v : values) {
            if (!std::isfinite(v)) return i;
            *out++ = ' ';
            *out++ = ' ';
            out = WriteGeneralForm(out, v, 9);
        }
        // The length is passed along, so the text needs no closing zero.
        lines << QString::fromLatin1(text, out - text);
    }
    return 0;
}

// The sample text as the user comment. A text of nothing but dashes or slashes would read as the
// end of the comments or of the fields; it says nothing that Sample.name does not, so it is left out.
QString UserComment(const QString& sampleText)
{
    const QString comment = Clean(sampleText);
    // One per thread: the converter writes files on several threads at once.
    static thread_local const QRegularExpression separatorLike(QStringLiteral("^[-/\\s]*$"));
    // The star lets the pattern match an empty text too, so a blank sample gives no comment line;
    // "Cu-foil" holds letters and is kept.
    return separatorLike.match(comment).hasMatch() ? QString() : comment;
}

// Gives the reason for a refusal, or an empty string when the required items are there. Element
// and edge must come from Listed, so that an unknown symbol is refused like a missing one.
QString RefusalOf(const MeasHeader& h, const QString& element, const QString& edge)
{
    if (element.isEmpty() || edge.isEmpty())
        return QCoreApplication::translate(
            "XdiFile", "測定ヘッダーに吸収端の元素と殻 (K, L1, L2, L3 など) がないため、XDIファイルに"
                       "できません。XDIファイルには元素と吸収端が必須です。吸収端を選んでから保存して"
                       "ください。");
    // The finite test is there for infinity, which would pass the comparison with 0.
    if (!(std::isfinite(h.Dspacing) && h.Dspacing > 0))
        return QCoreApplication::translate("XdiFile",
                                           "分光結晶の面間隔が正の数でないため、XDIファイルにできません。");
    return {};
}

}  // namespace

// Splits the date at "-", "/" or "." and works out which part is the year: "96/05/12" with "9:30"
// gives "1996-05-12T09:30:00". Whatever cannot be read gives an empty string, and the caller then
// keeps the raw texts.
QString XdiStartTime(const MeasHeader& header)
{
    const QStringList parts = Clean(header.MeasDate).split(QRegularExpression(QStringLiteral("[-/.]")));
    const QString timeText = Clean(header.MeasTime);
    QTime time = QTime::fromString(timeText, QStringLiteral("H:mm:ss"));
    if (!time.isValid()) time = QTime::fromString(timeText, QStringLiteral("H:mm"));
    // Must come before the loop, which indexes three parts.
    if (parts.size() != 3 || !time.isValid()) return {};
    bool ok[3];
    int n[3];
    for (int k = 0; k < 3; ++k) n[k] = parts[k].toInt(&ok[k]);
    if (!ok[0] || !ok[1] || !ok[2]) return {};
    // With the year last, the first part is the day: "05/12/1996" is read as 5 December.
    const bool dayFirst = parts[2].size() == 4;
    int year = dayFirst ? n[2] : n[0];
    const int month = n[1], day = dayFirst ? n[0] : n[2];
    // Digits are counted in the text because the number loses leading zeros: "0098" and "98" both
    // convert to 98.
    const int yearDigits = int((dayFirst ? parts[2] : parts[0]).size());
    // Two digits below 50 fall in the 2000s and the others in the 1900s: "05" becomes 2005, "98"
    // becomes 1998.
    if (yearDigits == 2) year += year < 50 ? 2000 : 1900;
    else if (yearDigits != 4) return {};
    // QDate turns down impossible days such as 31 February.
    const QDate date(year, month, day);
    if (!date.isValid()) return {};
    return date.toString(Qt::ISODate) + u'T' + time.toString(QStringLiteral("HH:mm:ss"));
}

XdiFile XdiFileBytes(const Spectrum& s, const XdiExtras& extras)
{
    const MeasHeader& h = s.DataHeader;
    const QString element = Listed(kElementSymbols, Clean(h.EdgeElement));
    const QString edge = Listed(kEdges, Clean(h.EdgeShell));
    // A refusal returns no bytes and the text to show; callers tell the two outcomes apart by
    // bytes alone.
    if (QString why = RefusalOf(h, element, edge); !why.isEmpty()) return {std::nullopt, why};
    const std::vector<int> points = SavedPointIndices(s);
    if (points.empty())
        return {std::nullopt, QCoreApplication::translate("XdiFile", "使用範囲に書き出せる点がありません。")};

    const Columns columns = ColumnsOf(s, extras);
    QStringList data;
    if (const int bad = DataLines(s, points, columns, data); bad != 0)
        return {std::nullopt, QCoreApplication::translate(
                                  "XdiFile", "点 %1 の値が有限の数でないため、XDIファイルにできません。")
                                  .arg(bad)};

    Items items;
    items.add(QStringLiteral("Column.1"), QStringLiteral("energy eV"));
    // Starts at 1 because the energy label at index 0 was written above with its unit. Index c
    // becomes Column c + 1, so i0 at index 2 is Column.3.
    for (int c = 1; c < columns.labels.size(); ++c)
        items.add(QStringLiteral("Column.%1").arg(c + 1), columns.labels[c]);
    items.add(QStringLiteral("Element.symbol"), element);
    items.add(QStringLiteral("Element.edge"), edge);
    items.add(QStringLiteral("Mono.name"), Clean(h.CrystalName));
    items.add(QStringLiteral("Mono.d_spacing"), RoundTripForm(h.Dspacing));
    AddFacility(items, h);
    // The edge energy is optional: a zero or a value that is not finite only drops the item and
    // does not refuse the file.
    if (std::isfinite(h.EdgeEnergy) && h.EdgeEnergy > 0)
        items.add(QStringLiteral("Scan.edge_energy"), RoundTripForm(h.EdgeEnergy) + QStringLiteral(" eV"));
    const QString start = XdiStartTime(h);
    items.add(QStringLiteral("Scan.start_time"), start);
    items.add(QStringLiteral("Sample.name"), Clean(h.SampleText));
    AddOwnItems(items, h, !start.isEmpty());

    QStringList lines;
    // The format fixes this order: the version line first, then the items, "///" to end them, the
    // comments, the dashes that end the header, and the labels and data.
    lines << VersionLine() << items.lines() << QStringLiteral("# ///");
    if (const QString comment = UserComment(h.SampleText); !comment.isEmpty())
        lines << QStringLiteral("# ") + comment;
    // Clean turns line breaks into blanks; without it the second line of a comment would lack its
    // "#" and break the header.
    for (const QString& comment : extras.comments) lines << QStringLiteral("# ") + Clean(comment);
    lines << QStringLiteral("#----") << QStringLiteral("# ") + columns.labels.join(u' ') << data;
    return {(lines.join(u'\n') + u'\n').toUtf8(), {}};
}

// For a path that is already known. The result false covers a refusal as well as a failed write.
bool WriteXdiFile(const QString& path, const Spectrum& spectrum, Prompter& prompter, const XdiExtras& extras)
{
    const XdiFile file = XdiFileBytes(spectrum, extras);
    if (!file.bytes) {
        prompter.message(file.refusal, kXdiSaveTitle, MsgIcon::Exclamation);
        return false;
    }
    return SafeWriteFile(path, *file.bytes, prompter, kXdiSaveTitle);
}

// The bytes are made before the dialog opens, so the person is not asked for a name that could not
// be used, and what is written is the spectrum as it stood when the command began.
bool FileSaveXdi(const Spectrum& spectrum, FileDialogState& dialogs, Prompter& prompter,
                 const XdiExtras& extras)
{
    const XdiFile file = XdiFileBytes(spectrum, extras);
    if (!file.bytes) {
        prompter.message(file.refusal, kXdiSaveTitle, MsgIcon::Exclamation);
        return false;
    }
    FileDialogSpec dialogSpec = ExportDialog(kXdiDialogTitle, kXdiFilter, QStringLiteral("XDI|XDI"), dialogs);
    dialogSpec.fileName = StripExtension(dialogs.openTag);
    const std::optional<FileDialogResult> chosen = ChooseSavePath(dialogSpec, dialogs, prompter);
    // No path was chosen; the result is false here as well, so false alone does not mean that an
    // error occurred.
    if (!chosen) return false;
    return SafeWriteFile(chosen->path, *file.bytes, prompter, kXdiSaveTitle);
}
