/*
 * Helpers that raw-data readers call as they work through a file. The fixed-column parser walks a
 * template along a line by byte position and hands each piece to StoreField, which writes it to
 * its target. BadPoints counts rejected points so that a garbled file shows a limited number of
 * messages; finish() must follow the last point, or the rest go unmentioned. The others fill
 * header tables, check counts and turn a falling scan into a rising one.
 */
#include "import/ReaderToolkit.h"

#include "base/Cp932.h"
#include "base/NumberText.h"
#include "import/ReportText.h"

#include <QCoreApplication>
#include <array>
#include <cmath>

namespace {

// Writes the field's bytes into its target: numbers are read in place, only texts are decoded.
// Past the end of the line a field is empty; a double-byte character cut by the column grid
// decodes to a replacement character and moves no later field.
struct StoreField {
    QByteArrayView bytes;
    QString text() const { return Cp932::decode(bytes.toByteArray()); }
    void operator()(qint16* t) const { *t = RoundToInt16(ReadNumber(bytes)); }
    void operator()(qint32* t) const { *t = RoundToInt32(ReadNumber(bytes)); }
    void operator()(float* t) const { *t = float(ReadNumber(bytes)); }
    void operator()(double* t) const { *t = ReadNumber(bytes); }
    void operator()(QString* t) const { *t = TrimRight(text()); }
    void operator()(HeaderText t) const { MeasHeader::setText(*t.field, TrimRight(text())); }
    void operator()(FieldDiscard) const {}
};

// The `width` bytes of the line from `pos`, fewer at its end, none beyond it.
QByteArrayView Cut(QByteArrayView line, qsizetype pos, qsizetype width)
{
    // At position 8 of a 10-byte line a width of 5 gives 2 bytes; at position 10 it gives none.
    if (pos >= line.size() || width <= 0) return {};
    return line.sliced(pos, std::min(width, line.size() - pos));
}

// Moves `pos` past the prefix; false when a literal is not there. Literals are ASCII, or encoded
// once per line.
bool PassPrefix(QByteArrayView line, qsizetype& pos, const FieldPrefix& prefix)
{
    if (const QString* literal = std::get_if<QString>(&prefix)) {
        // Compared as encoded bytes because positions are bytes: a double-byte character moves
        // `pos` by 2.
        const QByteArray expected = Cp932::encode(*literal);
        const bool same = Cut(line, pos, expected.size()) == QByteArrayView(expected);
        // Moves on even after a mismatch, so the fields behind it keep their columns.
        pos += expected.size();
        return same;
    }
    if (const FieldSkip* skip = std::get_if<FieldSkip>(&prefix)) pos += std::max(0, skip->bytes);
    return true;
}

struct Crystal {
    const char* upperName;
    const char* name;
    float dspacing;
};
constexpr std::array<Crystal, 3> kCrystals = {{
    {"SI(111)", "Si(111)", 3.13551f},
    {"SI(311)", "Si(311)", 1.63747f},
    {"SI(220)", "Si(220)", 1.9201f},
}};

} // namespace

bool ParseFixedLine(QByteArrayView line, const FieldTemplate& fields)
{
    bool matched = true;
    // May run past the end of a short line; Cut then yields empty fields.
    qsizetype pos = 0;
    for (const FieldSpec& field : fields) {
        if (!PassPrefix(line, pos, field.prefix)) matched = false;
        const int width = std::max(0, field.width);
        std::visit(StoreField{Cut(line, pos, width)}, field.target);
        pos += width;
    }
    return matched;
}

bool ParseFixedFields(TextReader& in, const FieldTemplate& fields)
{
    // Asked before the read, which may itself reach the end. A template without literals matches
    // even an empty line, so only this shows that no line was left.
    const bool hadLine = !in.atEnd();
    const bool matched = ParseFixedLine(in.readLineView(), fields);
    return hadLine && matched;
}

bool ReadBlockTable(FreeFormatReader& values, MeasHeader& header)
{
    for (int k = 1; k <= header.NumBlocks; ++k) {
        double v[4];  // start, step, counting time, points
        // The four values are gathered first, so a block cut short is not stored, while the blocks
        // before it stay filled.
        if (!values.numbers(v, 4)) return false;
        ScanBlock& b = header.block(k);
        b.StartValue = float(v[0]);
        b.StepValue = float(v[1]);
        b.CountTime = float(v[2]);
        b.PointCount = RoundToInt16(v[3]);
    }
    return true;
}

std::optional<KnownCrystal> FindCrystal(const QString& name)
{
    const QString upper = TrimRight(name).toUpper();
    for (const Crystal& c : kCrystals) {
        if (upper == QLatin1String(c.upperName)) return KnownCrystal{QString::fromLatin1(c.name), c.dspacing};
    }
    return std::nullopt;
}

void ApplyCrystalTable(MeasHeader& header)
{
    if (const std::optional<KnownCrystal> c = FindCrystal(header.CrystalName)) {
        MeasHeader::setText(header.CrystalName, c->name);
        header.Dspacing = c->dspacing;
    }
}

TextReader ReadWholeFile(QIODevice& device)
{
    TextReader in = TextReader::fromDevice(device);
    device.close();
    return in;
}

int CountDataLines(TextReader& in)
{
    int lines = 0;
    while (!in.atEnd()) {
        const QByteArrayView line = in.readLineView();
        qsizetype at = 0;
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        if (at == line.size()) continue;
        // The first character after the blanks decides alone: "  -1.5 3" counts, "# 12" does not.
        const char c = line[at];
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') ++lines;
    }
    return lines;
}

QString PfModePrefix(int code)
{
    if (code == 3) return QStringLiteral("F-");
    if (code == 4) return QStringLiteral("E-");
    return {};
}

void PutInEnergyOrder(Spectrum& s)
{
    const int n = s.numPoints();
    // Negated so that a NaN at either end leaves the order alone; a single point is left alone
    // too.
    if (!(s.Energy[1] > s.Energy[n])) return;
    // The arrays turn together, so that an index still means the same measured point in each.
    for (FloatArray* a : {&s.Angle, &s.EncoderAngle, &s.Energy, &s.Mue, &s.MueOrg, &s.WaveNo, &s.Chi,
                          &s.IRate, &s.IoRate, &s.RefMue})
        ReversePoints(*a, n);
}

bool BadPoints::told(int point)
{
    if (point == lastPoint_ && lastPoint_ != 0) return lastTold_;
    lastPoint_ = point;
    lastTold_ = told_ < kToldBadPoints;
    if (lastTold_) ++told_;
    else ++untold_;
    return lastTold_;
}

void BadPoints::drop(const QString& quantity, int point)
{
    if (told(point))
        prompter_.message(
            QCoreApplication::translate("ReaderToolkit", "%1(%2) が異常です。データを無視します。")
                .arg(quantity, QString::number(point)),
            kRawReadTitle, MsgIcon::Critical);
}

bool BadPoints::tellIntensities(double io, double i, int point)
{
    // "Not greater than 0" also catches a NaN read from a broken count.
    const bool ioBad = !(io > 0);
    const bool iBad = !(i > 0);
    if (ioBad) drop(QStringLiteral("Io"), point);
    if (iBad) drop(QStringLiteral("I"), point);
    return !ioBad && !iBad;
}

void BadPoints::dropAngle(int point) { drop(QStringLiteral("θ"), point); }

void BadPoints::finish()
{
    if (untold_ == 0) return;
    prompter_.message(QCoreApplication::translate(
                          "ReaderToolkit", "ほかに %n 点のデータが異常です。これらのデータも無視します。",
                          nullptr, untold_),
                      kRawReadTitle, MsgIcon::Critical);
    // told_ keeps its count, so once ten points have been told, any dropped after this call get no
    // box either.
    untold_ = 0;
}

bool CheckPointCount(double count, const QString& title, Prompter& prompter)
{
    // In the default rounding mode 0.6 becomes 1 and passes, while 0.5 goes to the even 0 and is
    // refused. A NaN fails the comparison and is refused as well.
    const double n = std::nearbyint(count);
    if (n >= 1 && n <= kMaxPoints) return true;
    prompter.message(QCoreApplication::translate("ReaderToolkit", "全データ数が不正です。%1")
                         .arg(QString::number(count, 'g', 10)),
                     title, MsgIcon::Critical);
    return false;
}
