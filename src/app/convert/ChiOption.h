#pragma once
// The converter's --chi: the rough k^3 chi(k) of each input at its default EXAFS region (the
// edge point nearest the edge energy, the region from two points behind it to the last point),
// written as text for a quick look in a plotting program.
#include "app/convert/Convert.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <optional>

inline const char* kChiOptionHelp =
    "Also writes the rough k^3 chi(k) of each input, at the EXAFS region the program sets when it "
    "opens the file (from two points behind the edge point to the last point), as text: lines "
    "starting with # (the columns, E0, the region), then one line per point from two points "
    "before the region to the last point: energy/eV, k/A^-1, mu x, background and k^3 chi, "
    "separated by blanks. CHI is the file to write, or a folder for several inputs, which get "
    "their file title and _chi.txt. -o may then be left out.";

// The text of the rough chi of `spectrum` at the region opening sets behind its edge point
// (whatever its ranges are); no value, with the reason in `why`, when the region yields no chi.
std::optional<QByteArray> RoughChiText(Spectrum spectrum, const QString& input, QString& why);

// The file the chi of `input` goes to: `chi` itself for a single input unless it is a folder,
// else the input's file title and "_chi.txt" inside the folder.
QString ChiOutputFor(const QString& chi, int inputCount, const QString& input);

// Makes the folder --chi names for several inputs; false, with the reason printed, when it
// cannot be made. Nothing to do without --chi or for a single input.
bool PrepareChiOutput(const QString& chi, int inputCount, QTextStream& err);

// Computes the chi of `input` and writes it where ChiOutputFor puts it; false, with the reason
// printed, when there is none or it cannot be written.
bool WriteRoughChi(const QString& chi, int inputCount, const Spectrum& spectrum, const QString& input,
                   WriteGuard& guard, QTextStream& err);
