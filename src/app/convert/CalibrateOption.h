#pragma once
// --calibrate SYMBOL:SHELL and --calibrate-from FILE SYMBOL:SHELL: the energy scale calibrated on a
// reference, a metal foil measured alone or (in the window) a reference channel, by the constant
// monochromator-angle offset that moves the edge found in the reference onto the table energy of
// its element. For each input one tab-separated line goes to standard output: the file, the edge
// found before (eV), the offset (degrees), the edge found after (eV).
#include "app/convert/CliPrompter.h"
#include "store/Store.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

inline const char* kCalibrateHelp =
    "Calibrates each input on its own edge: the edge found in its mu x is moved onto the table "
    "energy of SYMBOL:SHELL (e.g. Cu:K) by a constant monochromator-angle offset, as the manual "
    "angle correction does. Only for a reference, a metal foil: the table holds the energies of the "
    "elements, and a compound's own edge lies above them by its chemical shift, so calibrating a "
    "sample's edge on them would be wrong; calibrate on a foil (--calibrate-from) or a reference "
    "channel instead. Prints per input: file, edge found before (eV), offset (degrees), edge found "
    "after (eV), separated by tabs. An input without a clear edge fails.";
inline const char* kCalibrateFromHelp =
    "Written --calibrate-from FILE SYMBOL:SHELL: the offset that brings the edge found in the foil "
    "FILE onto the table energy of SYMBOL:SHELL is applied to every input, the scans measured with "
    "it. Prints the same line per input as --calibrate (the edge found before and after, - where an "
    "input shows none).";

struct CalibrateRequest {
    QString element, shell;  // the reference's edge; empty: no calibration
    QString fromFile;        // the foil; empty: each input on its own edge
    bool requested() const { return !element.isEmpty(); }
};

struct CalibrateOptions {
    QCommandLineOption calibrate{"calibrate", QString::fromUtf8(kCalibrateHelp), "SYMBOL:SHELL"};
    // Listed in the help only: its two values are taken out of the arguments before the parser,
    // which reads one value per option, sees them.
    QCommandLineOption calibrateFrom{"calibrate-from", QString::fromUtf8(kCalibrateFromHelp),
                                     "FILE SYMBOL:SHELL"};

    void addTo(QCommandLineParser& parser) const
    {
        parser.addOption(calibrate);
        parser.addOption(calibrateFrom);
    }
    // Takes --calibrate-from and its two values out of `arguments`; the reason when they are not
    // usable.
    QString takeCalibrateFrom(QStringList& arguments, CalibrateRequest& request) const;
    // Reads --calibrate; the reason when it is not usable or both are given.
    QString read(const QCommandLineParser& parser, CalibrateRequest& request) const;
};

// The calibration of one run: the table energy and, for --calibrate-from, the foil's offset,
// found once before the inputs are read.
class Calibrator {
public:
    // Looks up the edge and reads the foil; false (the reason printed) when either fails.
    bool prepare(const CalibrateRequest& request, const ReadOptions& answers, CliPrompter& prompter,
                 QTextStream& err);
    // Calibrates one input and prints its line; false (the reason printed, the spectrum as it
    // was) when it has no edge to calibrate on or the offset does not fit its angles.
    bool apply(Spectrum& spectrum, const QString& input, QTextStream& out, QTextStream& err) const;

private:
    CalibrateRequest request_;
    double tableEnergy_ = 0;
    std::optional<float> foilOffset_;
};
