#pragma once
// A spectrum from the rows of a text data file and the columns chosen for it, shared by the XDI
// and the plain column readers: energies (or angles) per point, mu x by the kind of measurement,
// the intensities where there are an Io and an I, and the one scan block such a file describes.
#include "base/Prompter.h"
#include "import/ColumnChoice.h"
#include "store/Store.h"

#include <vector>

struct ColumnRows {
    std::vector<std::vector<double>> rows;  // every row has the same number of values
    std::vector<int> lines;                 // the file's line number of each row, for messages
};

// The lattice spacing used for the angles of a file measured against energy that names no
// crystal: Si(111), or, for energies below what Si(111) reaches, the smallest whole spacing in Å
// that gives every energy an angle.
float SpacingForEnergies(const ColumnRows& data, const ColumnPlan& plan);

// Fills the points and the scan values of `spectrum` (NumPoints, the block, StartAngle, ScanEnd)
// with `dspacing` for the energy-angle conversion. Points whose intensities or angle cannot give
// a value are dropped and told under `title`. False (told) when no point is left or there are
// more than a spectrum holds. Scans measured downwards are stored rising.
bool StoreColumnSpectrum(const ColumnRows& data, const ColumnPlan& plan, float dspacing, Spectrum& spectrum,
                         Prompter& prompter, const QString& title);
