#include "import/ReaderToolkit.h"

#include "base/Cp932.h"
#include "base/NumberText.h"
#include "import/ReportText.h"

#include <array>

namespace {

// Writes the decoded field into its target.
struct StoreField {
    const QString& text;
    void operator()(qint16* t) const { *t = RoundToInt16(ReadNumber(text)); }
    void operator()(qint32* t) const { *t = RoundToInt32(ReadNumber(text)); }
    void operator()(float* t) const { *t = float(ReadNumber(text)); }
    void operator()(double* t) const { *t = ReadNumber(text); }
    void operator()(QString* t) const { *t = TrimRight(text); }
    void operator()(HeaderText t) const { MeasHeader::setText(*t.field, TrimRight(text)); }
    void operator()(FieldDiscard) const {}
};

// Moves `pos` past the prefix; false when a literal is not there.
bool PassPrefix(const QByteArray& line, qsizetype& pos, const FieldPrefix& prefix)
{
    if (const QString* literal = std::get_if<QString>(&prefix)) {
        const QByteArray expected = Cp932::encode(*literal);
        const bool same = line.mid(pos, expected.size()) == expected;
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

bool ParseFixedLine(const QByteArray& line, const FieldTemplate& fields)
{
    bool matched = true;
    qsizetype pos = 0;
    for (const FieldSpec& field : fields) {
        if (!PassPrefix(line, pos, field.prefix)) matched = false;
        const int width = std::max(0, field.width);
        // Past the end of the line a field is empty; a double-byte character cut by the column
        // grid decodes to a replacement character and moves no later field.
        const QString text = Cp932::decode(line.mid(pos, width));
        std::visit(StoreField{text}, field.target);
        pos += width;
    }
    return matched;
}

bool ParseFixedFields(TextReader& in, const FieldTemplate& fields)
{
    const bool hadLine = !in.atEnd();
    const bool matched = ParseFixedLine(in.readLine(), fields);
    return hadLine && matched;
}

bool ReadBlockTable(FreeFormatReader& values, MeasHeader& header)
{
    for (int k = 1; k <= header.NumBlocks; ++k) {
        double v[4];  // start, step, counting time, points
        if (!values.numbers(v, 4)) return false;
        ScanBlock& b = header.block(k);
        b.StartValue = float(v[0]);
        b.StepValue = float(v[1]);
        b.CountTime = float(v[2]);
        b.PointCount = RoundToInt16(v[3]);
    }
    return true;
}

void ApplyCrystalTable(MeasHeader& header)
{
    const QString name = TrimRight(header.CrystalName).toUpper();
    for (const Crystal& c : kCrystals) {
        if (name == QLatin1String(c.upperName)) {
            MeasHeader::setText(header.CrystalName, QString::fromLatin1(c.name));
            header.Dspacing = c.dspacing;
            return;
        }
    }
}

TextReader ReadWholeFile(QFile& file)
{
    TextReader in = TextReader::fromDevice(file);
    file.close();
    return in;
}

double RateOf(double counts, float time) { return time > 0 ? counts / double(time) : counts; }

QString PfModePrefix(int code)
{
    if (code == 3) return QStringLiteral("F-");
    if (code == 4) return QStringLiteral("E-");
    return {};
}

void PutInEnergyOrder(Spectrum& s)
{
    const int n = s.numPoints();
    if (!(s.Energy[1] > s.Energy[n])) return;
    for (FloatArray* a : {&s.Angle, &s.EncoderAngle, &s.Energy, &s.Mue, &s.MueOrg, &s.WaveNo, &s.Chi, &s.IRate,
                          &s.IoRate})
        ReversePoints(*a, n);
}

bool CheckIntensities(double io, double i, int point, Prompter& prompter)
{
    bool usable = true;
    // "Not greater than 0" also catches a NaN read from a broken count.
    if (!(io > 0)) {
        prompter.message(QStringLiteral("Io(%1) が異常です。データを無視します。").arg(point),
                         kRawReadTitle, MsgIcon::Critical);
        usable = false;
    }
    if (!(i > 0)) {
        prompter.message(QStringLiteral("I(%1) が異常です。データを無視します。").arg(point),
                         kRawReadTitle, MsgIcon::Critical);
        usable = false;
    }
    return usable;
}
