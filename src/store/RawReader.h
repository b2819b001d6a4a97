#pragma once
// The contract between the dispatcher and every reader of a data file.
//
// A reader gets the data file open for binary reading (at an undefined position: it seeks where
// it needs to) and a copy of the current spectrum to fill. It fills the arrays and the header
// fields its format provides, leaves every other field as it was, and returns true on success.
// On failure it has told the person through the prompter; the caller throws the copy away, so
// the loaded spectrum and its header stay exactly as they were.
#include "base/Prompter.h"
#include "store/Store.h"

#include <QFile>
#include <optional>

struct ReadOutcome {
    QString modePrefix;                  // "" transmission, "F-" fluorescence, "E-" electron yield
    std::optional<bool> encoderEnabled;  // set by readers whose data may carry encoder angles
};

struct ReadContext {
    QFile& file;
    Spectrum& spectrum;
    Prompter& prompter;
    ReadOutcome outcome{};
};

using RawReader = bool (*)(ReadContext&);
