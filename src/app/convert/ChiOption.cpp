#include "app/convert/ChiOption.h"

#include "app/convert/Complain.h"
#include "base/Paths.h"
#include "exafs/RoughChi.h"
#include "files/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Whether `value` lies exactly halfway between two texts of nine significant digits.
bool HalfwayAtNineDigits(double value)
{
    char text[160];
    // The digits past the ninth: "5" and nothing else makes a tie.
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 16).ptr;
    const char* digits = text + (text[0] == '-' ? 3 : 2);  // past "d." : the second digit on
    if (digits[8] != '5' || std::any_of(digits + 9, digits + 15, [](char c) { return c != '0'; }))
        return false;
    // Seventeen digits show most singles in full; the rest are checked to their last digit.
    end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 120).ptr;
    const char* e = std::find(digits, end, 'e');
    return std::all_of(digits + 9, e, [](char c) { return c == '0'; });
}

// Nine significant digits give back every single exactly: printf's %.9g, as to_chars writes it,
// but as the file has always been written, a zero or NaN without its sign and a value halfway
// between two texts rounded away from zero.
QString Number(float value)
{
    if (std::isnan(value)) return QStringLiteral("nan");
    if (value == 0) return QStringLiteral("0");
    double v = value;
    if (std::isfinite(v) && HalfwayAtNineDigits(v)) v = std::nextafter(v, v > 0 ? HUGE_VAL : -HUGE_VAL);
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 9).ptr;
    return QString::fromLatin1(text, end - text);
}

QString PointLine(const Spectrum& s, int i)
{
    return Number(s.Energy[i]) + u' ' + Number(s.WaveNo[i]) + u' ' + Number(s.Mue[i]) + u' ' +
           Number(s.MueBack[i]) + u' ' + Number(s.Chi[i]) + u'\n';
}

QString HeaderLines(const Spectrum& s, const QString& input, int from, int last)
{
    QString t;
    t += QStringLiteral("# Rough k^3 chi(k) of %1\n").arg(input);
    t += QStringLiteral("# Columns: energy/eV, k/A^-1, mu x, background mu x, k^3 chi/A^-3\n");
    t += QStringLiteral("# E0 = %1 eV: energy of the edge point %2 (edge energy of the header: %3 eV)\n")
             .arg(Number(s.Energy[s.EdgePoint]))
             .arg(s.EdgePoint)
             .arg(Number(s.DataHeader.EdgeEnergy));
    t += QStringLiteral("# EXAFS region: points %1 to %2, k = %3 to %4 A^-1; background: polynomial of "
                        "degree 4 in k fitted there with weight k^3\n")
             .arg(s.ChiFirst)
             .arg(s.ChiLast)
             .arg(Number(s.WaveNo[s.ChiFirst]))
             .arg(Number(s.WaveNo[s.ChiLast]));
    t += QStringLiteral("# Points %1 to %2 follow\n").arg(from).arg(last);
    return t;
}

}  // namespace

std::optional<QByteArray> RoughChiText(Spectrum spectrum, const QString& input, QString& why)
{
    // The edge point stays where the opening put it, as in the program, where an angle correction
    // moves energies but keeps every point's index: the region is the one opening sets behind it.
    spectrum.ChiFirst = spectrum.EdgePoint + 2;
    spectrum.ChiLast = spectrum.numPoints();
    switch (CalcRoughChi(spectrum)) {
    case RoughChiStatus::Done: break;
    case RoughChiStatus::NoRegion:
        why = QStringLiteral("no chi: the edge point %1 leaves no EXAFS region behind it")
                  .arg(spectrum.EdgePoint);
        return std::nullopt;
    case RoughChiStatus::NoFit:
        why = QStringLiteral("no chi: the EXAFS region (points %1 to %2) fixes no background")
                  .arg(spectrum.ChiFirst)
                  .arg(spectrum.ChiLast);
        return std::nullopt;
    }
    const int from = std::max(spectrum.ChiFirst - 2, spectrum.EdgePoint);
    const int last = RoughChiLast(spectrum);
    QString text = HeaderLines(spectrum, input, from, last);
    for (int i = from; i <= last; ++i) text += PointLine(spectrum, i);
    return text.toUtf8();
}

QString ChiOutputFor(const QString& chi, int inputCount, const QString& input)
{
    if (chi == kStandardOutputPath) return chi;
    const QString local = LocalPath(chi);
    if (inputCount == 1 && !QFileInfo(local).isDir()) return local;
    return QDir(local).filePath(StripExtension(FileTitleOf(input)) + QStringLiteral("_chi.txt"));
}

bool PrepareChiOutput(const QString& chi, int inputCount, QTextStream& err)
{
    if (chi.isEmpty() || inputCount == 1 || QDir().mkpath(LocalPath(chi))) return true;
    Complain(err, chi, QStringLiteral("the folder for the chi files cannot be made"));
    return false;
}

bool WriteRoughChi(const QString& chi, int inputCount, const Spectrum& spectrum, const QString& input,
                   WriteGuard& guard, QTextStream& err)
{
    const QString output = ChiOutputFor(chi, inputCount, input);
    return guard.guardedWrite(output, err, [&] {
        QString why;
        const std::optional<QByteArray> text = RoughChiText(spectrum, input, why);
        if (!text) {
            Complain(err, input, why);
            return false;
        }
        const WriteOutcome outcome = WriteFileWithReason(output, *text);
        if (outcome.reason == WriteReason::None) return true;
        Complain(err, output, WriteFailureText(outcome, output));
        return false;
    });
}
