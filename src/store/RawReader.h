#pragma once
// The contract between the dispatcher and every reader of a data file.
//
// A reader gets the data open for binary reading on a device (a file, or a buffer in memory; at an
// undefined position: it seeks where it needs to), the path the data came from, and a copy of the
// current spectrum to fill. It reads the device once, fills the arrays and the header fields its
// format provides, leaves every other field as it was, closes the device and returns true on
// success. On failure it has told the person through the prompter; the caller throws the copy
// away, so the loaded spectrum and its header stay exactly as they were.
#include "base/Prompter.h"
#include "base/ReadOptions.h"
#include "store/Store.h"

#include <QFile>
#include <QIODevice>
#include <QString>
#include <optional>

struct ReadOutcome {
    QString modePrefix;                  // "" transmission, "F-" fluorescence, "E-" electron yield
    std::optional<bool> encoderEnabled;  // set by readers whose data may carry encoder angles
    // Set by readers whose files may be measured against either axis, or may carry no intensities.
    std::optional<bool> angleAxis;
    std::optional<bool> hasIntensity;
    // Data lines after the points the header announces, which the format does not read. The
    // program passes over them as it always has; the converter tells its user they are there.
    int linesNotRead = 0;
};

// The answers a reader finds in `options` it does not ask for; what the person answers goes back
// into them. Without options of the caller's, the context has empty ones of its own.
struct ReadContext {
    ReadContext(QIODevice& device_, QString path_, Spectrum& spectrum_, Prompter& prompter_,
                ReadOptions& options_)
        : device(device_), path(std::move(path_)), spectrum(spectrum_), prompter(prompter_), options(options_)
    {}
    ReadContext(QIODevice& device_, QString path_, Spectrum& spectrum_, Prompter& prompter_)
        : ReadContext(device_, std::move(path_), spectrum_, prompter_, ownOptions_)
    {}
    ReadContext(QFile& file, Spectrum& spectrum_, Prompter& prompter_)
        : ReadContext(file, file.fileName(), spectrum_, prompter_)
    {}
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

private:
    ReadOptions ownOptions_;

public:
    QIODevice& device;
    QString path;  // where the data came from: the measured file's name is taken from it
    Spectrum& spectrum;
    Prompter& prompter;
    ReadOptions& options;
    ReadOutcome outcome{};
};

using RawReader = bool (*)(ReadContext&);
