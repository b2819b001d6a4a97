/*
 * Averages the scans of a --merge run: they are collected one by one as they are read, and the
 * finish step aligns them if asked, merges them, lists them and writes one output. The order of
 * collection matters, since the first scan is the one the others are aligned on and its energies
 * are the ones averaged on.
 */
#include "app/convert/MergeOption.h"

#include "app/convert/Complain.h"
#include "base/Paths.h"
#include "series/AlignSeries.h"
#include "series/MergeScans.h"
#include "series/MergeXdi.h"

namespace {

// Joins the lines of a multi-line reason, so that it takes one line on the terminal: "a\r\nb"
// becomes "a: b".
QString OneLine(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String(": ")); }

}  // namespace

QString MergeOptions::read(const QCommandLineParser& parser, MergeRequest& request) const
{
    request.merge = parser.isSet(merge);
    request.align = parser.isSet(align);
    if (request.align && !request.merge)
        return QStringLiteral("--align aligns the scans of --merge; give --merge too");
    return {};
}

void ScanMerger::add(const QString& input, Spectrum spectrum)
{
    series_.push_back(MakeSeriesScan(input, std::move(spectrum)));
}

bool ScanMerger::finish(const MergeRequest& request, const QString& output, const FormatChoice& format,
                        CliPrompter& prompter, WriteGuard& guard, QTextStream& out, QTextStream& err)
{
    // Alignment works on the collected scans in place and has to come before the merge, which then
    // averages the aligned scans.
    if (request.align) {
        if (const QString why = AlignSeries(series_); !why.isEmpty()) {
            Complain(err, output, QStringLiteral("not aligned: ") + OneLine(why));
            return false;
        }
    }
    std::variant<MergeResult, QString> merged = MergeScans(series_);
    if (const QString* why = std::get_if<QString>(&merged)) {
        Complain(err, output, QStringLiteral("not merged: ") + OneLine(*why));
        return false;
    }
    MergeResult& m = std::get<MergeResult>(merged);
    // Entry i of the sources belongs to scan i of the series. The lines are printed before the
    // output is written, so they appear even when that write is refused or fails.
    for (size_t i = 0; i < series_.size(); ++i) {
        const SeriesScan& scan = series_[i];
        out << scan.file << '\t' << (scan.edge ? QString::number(*scan.edge, 'f', 2) : QStringLiteral("-"))
            << '\t' << QString::number(m.sources[i].shiftEv, 'f', 3) << '\n';
    }
    out << Qt::flush;
    // XDI leaves the common path because it needs the extras made from the whole merge result,
    // which WriteOutput has no parameter for. The guard is still asked first.
    if (format.format != ExportFormat::Xdi)
        return WriteOutput(output, format, m.spectrum, prompter, guard, err);
    return guard.guardedWrite(output, err, [&] {
        return WriteXdiFile(LocalPath(output), m.spectrum, prompter, MergeXdiExtras(m));
    });
}
