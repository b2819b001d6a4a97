#pragma once
// The converter's angle corrections, applied to each input after it is read and before it is
// written: the manual shift (the point at one energy moved to another, as the correction dialog
// does) and the two encoder commands, with the readings the raw file carried or those of an
// encoder data file.
#include "app/convert/CliPrompter.h"
#include "document/SpectrumDocument.h"
#include "store/Store.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <variant>

struct AngleRequest {
    enum class Encoder { None, Correct, Angles };
    Encoder encoder = Encoder::None;
    QString encoderFile;         // empty: the readings the raw file carried
    QString shiftFrom, shiftTo;  // empty: no shift

    bool shift() const { return !shiftFrom.isEmpty(); }
};

struct AngleOptions {
    QCommandLineOption shift{"angle-shift",
                             "Corrects the monochromator angle as the manual correction dialog does: the "
                             "Bragg angles of both energies (eV) are taken with the crystal's spacing and "
                             "their difference is added to every point's angle, so that the point at FROM "
                             "comes to lie at TO; the energies follow. Applied after an encoder correction.",
                             "FROM:TO"};
    // Listed in the help only: their FILE is optional, which the parser cannot read, so they are
    // taken out of the arguments before it sees them.
    QCommandLineOption encoderCorrect{
        "encoder-correct", "Written --encoder-correct or --encoder-correct=FILE: the encoder-"
                           "referenced correction, which adds the smoothed difference encoder - "
                           "commanded angle to every angle, with the encoder readings the raw file "
                           "carried or those of the encoder data FILE. Only for files whose format "
                           "the program's encoder commands serve (KEK-PF 9809, SPring-8 BL01B1 v1b); "
                           "any other input fails."};
    QCommandLineOption encoderAngles{
        "encoder-angles", "Written --encoder-angles or --encoder-angles=FILE: every angle is replaced "
                          "by its encoder reading, from the raw file or the encoder data FILE. For the "
                          "same files as --encoder-correct; the two exclude each other."};

    void addTo(QCommandLineParser& parser) const;
    // Takes the two encoder options out of `arguments` (the program name first) into `request`;
    // the reason when they are not usable.
    QString takeEncoderOptions(QStringList& arguments, AngleRequest& request) const;
    // The shift, checked for its form; the reason when it is not usable.
    QString readShift(const QCommandLineParser& parser, AngleRequest& request) const;
};

// Applies `request` to the spectrum read from `input` through the document's angle corrections;
// false (the reason printed) when a correction was refused, the spectrum then being as read.
// `encoderCommands` is whether the file's format enables the encoder commands.
bool ApplyAngleRequest(const AngleRequest& request, SpectrumDocument& document, bool encoderCommands,
                       const QString& input, CliPrompter& prompter, QTextStream& err);
