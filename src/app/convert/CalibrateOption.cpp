/*
 * Reads the edge named on the command line and shifts spectra by an angle offset towards its table
 * energy. takeCalibrateFrom has to run before read, which notices that both options are given by
 * the foil file already in the request. prepare then sets the table energy and, with a foil, the
 * offset shared by the inputs; apply only reads these, so it must come after prepare. Without a
 * requested edge both return true and no spectrum is touched.
 */
#include "app/convert/CalibrateOption.h"

#include "app/convert/Complain.h"
#include "app/convert/Convert.h"
#include "series/Calibration.h"
#include "series/EdgeFinding.h"

namespace {

// "Cu:K" as element and shell; false when it is not of that form.
bool SplitEdge(const QString& text, CalibrateRequest& request)
{
    // Exactly two non-blank parts are needed, so "Cu:" and "Cu:K:1" are refused, and the request
    // is written only after that check.
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() != 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty()) return false;
    request.element = parts[0].trimmed();
    request.shell = parts[1].trimmed();
    return true;
}

QString EdgeText(std::optional<double> edge)
{
    return edge ? QString::number(*edge, 'f', 2) : QStringLiteral("-");
}

void PrintLine(QTextStream& out, const QString& input, std::optional<double> before, float dTheta,
               std::optional<double> after)
{
    out << input << '\t' << EdgeText(before) << '\t' << QString::number(double(dTheta), 'f', 6) << '\t'
        << EdgeText(after) << Qt::endl;
}

}  // namespace

QString CalibrateOptions::takeCalibrateFrom(QStringList& arguments, CalibrateRequest& request) const
{
    const QString name = QStringLiteral("--calibrate-from");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString file;
        // Counts the arguments that follow the option: two when the file stands apart, one when it
        // is joined by "=".
        qsizetype values = 2;
        if (arguments[i] == name) {
            if (i + 2 >= arguments.size())
                return QStringLiteral("--calibrate-from wants a foil file and SYMBOL:SHELL");
            file = arguments[i + 1];
        } else if (arguments[i].startsWith(name + u'=')) {
            file = arguments[i].mid(name.size() + 1);
            values = 1;
            if (i + 1 >= arguments.size())
                return QStringLiteral("--calibrate-from wants a foil file and SYMBOL:SHELL");
        } else {
            continue;
        }
        if (!request.fromFile.isEmpty()) return QStringLiteral("--calibrate-from is given twice");
        const QString edge = arguments[i + values];
        if (file.isEmpty() || !SplitEdge(edge, request))
            return QStringLiteral("--calibrate-from wants a foil file and element and edge as SYMBOL:SHELL "
                                  "(e.g. Cu:K), not \"%1\"")
                .arg(edge);
        request.fromFile = file;
        arguments.remove(i, values + 1);
        // With the option at index 1 and two values, three arguments go and the next one lands on
        // index 1; stepping back lets the loop's increment reach it.
        --i;
    }
    return {};
}

QString CalibrateOptions::read(const QCommandLineParser& parser, CalibrateRequest& request) const
{
    if (!parser.isSet(calibrate)) return {};
    if (!request.fromFile.isEmpty())
        return QStringLiteral("--calibrate and --calibrate-from exclude each other");
    if (!SplitEdge(parser.value(calibrate), request))
        return QStringLiteral("--calibrate wants element and edge as SYMBOL:SHELL (e.g. Cu:K), not \"%1\"")
            .arg(parser.value(calibrate));
    return {};
}

bool Calibrator::prepare(const CalibrateRequest& request, const ReadOptions& answers, CliPrompter& prompter,
                         QTextStream& err)
{
    request_ = request;
    if (!request.requested()) return true;
    EdgeTableSource tables;
    const EdgeTable* table = tables.table(prompter);
    // Zero stands in for a missing table, so the one check below covers that and an edge not
    // found.
    const int line = table ? table->find(request.element, request.shell) : 0;
    if (line < 1) {
        Complain(err, request.element + u':' + request.shell,
                 QStringLiteral("the edge table has no such entry"));
        return false;
    }
    tableEnergy_ = table->energy(line);
    if (request.fromFile.isEmpty()) return true;
    SpectrumDocument document;
    if (!ReadInput(request.fromFile, answers, document, prompter, err)) return false;
    const Spectrum* foil = &document.spectrum();
    const std::optional<double> edge = CalibrationEdge(*foil);
    const std::optional<float> dTheta =
        edge ? CalibrationAngle(foil->DataHeader.Dspacing, *edge, tableEnergy_) : std::nullopt;
    if (!dTheta) {
        Complain(err, request.fromFile,
                 edge ? kNoCalibrationAngle.text()
                      : QStringLiteral("no edge found in the data to calibrate on"));
        return false;
    }
    // Set only on success: apply takes the presence of an offset, even of 0, as the sign to use it
    // instead of the input's own edge.
    foilOffset_ = dTheta;
    return true;
}

bool Calibrator::apply(Spectrum& spectrum, const QString& input, QTextStream& out, QTextStream& err) const
{
    if (!request_.requested()) return true;
    const std::optional<double> before = CalibrationEdge(spectrum);
    if (!foilOffset_ && !before) {
        Complain(err, input, QStringLiteral("--calibrate: no edge found in the data to calibrate on"));
        return false;
    }
    // With a foil's offset the input may show no edge, and the table energy is passed in its
    // place. Without one, the check above ensures that before holds a value.
    const CalibrationOutcome outcome =
        foilOffset_ ? ShiftSpectrum(spectrum, *foilOffset_, before.value_or(tableEnergy_))
                    : CalibrateOnEdge(spectrum, *before, tableEnergy_);
    if (!outcome.done()) {
        Complain(err, input,
                 QStringLiteral("calibration refused: ") +
                     QString(outcome.refusal).replace(QLatin1String("\r\n"), QLatin1String(" ")));
        return false;
    }
    // The edge is searched again in the shifted spectrum, so the last column shows what was
    // reached, not the table energy. An input without an edge before gets "-" in both columns.
    PrintLine(out, input, before, outcome.dTheta, before ? CalibrationEdge(spectrum) : std::nullopt);
    return true;
}
