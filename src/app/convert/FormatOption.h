#pragma once
// --format, --offset and --scale: which export of each input the converter writes, and the
// normalisation of the I and Io exports.
#include "base/Prompter.h"
#include "store/Store.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <optional>
#include <variant>

enum class ExportFormat { Xas, Txt, TxtAngle, Xai, Xa0, Xdi };

struct FormatChoice {
    ExportFormat format = ExportFormat::Xas;
    // The normalisation of xai and xa0; no value: the one the dialog proposes, as its boxes show it.
    std::optional<double> offset;
    std::optional<float> scale;
};

struct FormatOptions {
    QCommandLineOption format{
        "format",
        "What to write of each input: xas (the XAS spectrum file, as the save command "
        "writes it; default), txt (the ASCII export with the photon energy as x), "
        "txt-angle (the same with the Bragg angle as x), xai or xa0 (the I or Io export "
        "of a raw file), xdi (an XDI 1.0 file for analysis programs; the header must "
        "name the element and the edge).",
        "FORMAT", "xas"};
    QCommandLineOption offset{"offset",
                              "For xai and xa0: the value that becomes 0 (default: the smallest value of the "
                              "file, as the dialog proposes).",
                              "V"};
    QCommandLineOption scale{
        "scale",
        "For xai and xa0: the normalisation constant, the value that becomes 1 above the "
        "offset; above 0 (default: largest minus smallest value).",
        "V"};

    void addTo(QCommandLineParser& parser) const;
    // The choice, or the reason the options are not usable.
    std::variant<FormatChoice, QString> read(const QCommandLineParser& parser) const;
};

// The extension the save dialog of `format` gives a file: .XAS (.ORV for a normalised spectrum),
// .TXT, .XAI, .XA0, .XDI.
QString FormatExtension(ExportFormat format, const Spectrum& spectrum);

// Writes the chosen export of `spectrum` to `path`; false after the reason has been reported
// through the prompter, or, for a reason of the converter's own, in `why`.
bool WriteFormat(const QString& path, const FormatChoice& choice, Spectrum& spectrum, Prompter& prompter,
                 QString& why);
