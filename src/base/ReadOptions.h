#pragma once
// The answers to the questions that reading a file asks: a reader takes its answer from here when
// there is one and asks the person only what is left open, and an answer the person gives is
// written back. One ReadOptions so reads a whole series of files of one kind with the questions
// asked once; the converter fills one from its options and the person is never asked.
#include "base/ChannelChoice.h"
#include "base/Prompter.h"
#include "import/ColumnChoice.h"

#include <QString>
#include <optional>

struct ReadOptions {
    // A short-lined text file of no known format is a Technos PC file (no: it is refused).
    std::optional<bool> technosPc;
    // A KEK-PF 9809 file of an unknown scaler type is read as an Ortec 974 (no: it is refused).
    std::optional<bool> unknownScalerAsOrtec;
    // The I channels summed in a multi-channel KEK-PF 9809 file, checked against each file's own.
    std::optional<ChannelRequest> channels;
    // The angle option of the same channel dialog: angles from the encoder readings.
    std::optional<bool> encoderAngles;
    // The monochromator crystal of a file that does not name one the program knows (a Technos
    // work-station file, a Daresbury SRS file of six-value records), e.g. "Si(111)".
    std::optional<QString> crystal;
    // The Technos work-station instrument model after "EXAC-", e.g. "800".
    std::optional<QString> instrument;
    // The X-ray tube of a Technos PC file: kV and mA.
    std::optional<double> tubeVoltage;
    std::optional<double> tubeCurrent;
    // The absorption edge of a file that gives no edge energy.
    std::optional<EdgeChoice> edge;
    // The columns of a plain column file, an SRS energy-column file or an XDI file whose labels
    // give mu x more than one way; used again for a file it fits.
    std::optional<ColumnChoice> columns;
};
