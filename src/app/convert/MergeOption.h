#pragma once
// --merge [--align]: the inputs are scans of one series, read with the same answers, aligned on the
// first if asked, and averaged into one output. For each scan one tab-separated line goes to
// standard output: the file, its found edge (eV, - when none), its shift (eV at the edge).
#include "app/convert/CliPrompter.h"
#include "app/convert/Convert.h"
#include "app/convert/FormatOption.h"
#include "series/SeriesScan.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QTextStream>

inline const char* kMergeHelp =
    "The inputs are repeated scans of one sample: mu x, I and Io are averaged on the energies of "
    "the first, with linear interpolation, only where every scan has data, into the one output -o "
    "OUT (any --format; an XDI file also gets the standard deviation of mu x as a column and the "
    "files and their shifts as comments). Scans of different edges, measurement modes or kinds "
    "are refused. Prints per scan: file, found edge (eV), shift (eV at the edge), separated by tabs.";
inline const char* kAlignHelp =
    "With --merge: each scan is first aligned on the first by the monochromator-angle offset that "
    "best matches the derivatives of mu x from 50 eV below to 100 eV above the edge.";

struct MergeRequest {
    bool merge = false;
    bool align = false;
};

struct MergeOptions {
    QCommandLineOption merge{"merge", QString::fromUtf8(kMergeHelp)};
    QCommandLineOption align{"align", QString::fromUtf8(kAlignHelp)};

    void addTo(QCommandLineParser& parser) const
    {
        parser.addOption(merge);
        parser.addOption(align);
    }
    // The request; the reason when --align is given without --merge.
    QString read(const QCommandLineParser& parser, MergeRequest& request) const;
};

// Collects the scans of a --merge run as they are read, then writes their average.
class ScanMerger {
public:
    void add(const QString& input, Spectrum spectrum);
    // Aligns (when asked), averages and writes `output`, printing the line of each scan; false
    // (the reason printed, nothing written) when the scans cannot be merged.
    bool finish(const MergeRequest& request, const QString& output, const FormatChoice& format,
                CliPrompter& prompter, WriteGuard& guard, QTextStream& out, QTextStream& err);

private:
    ScanSeries series_;
};
