#pragma once
// The XDI export: the spectrum as an XAS Data Interchange 1.0 file, the text format that the
// common XAS analysis programs read. The version line names this program; the header's fields
// become the standard's items where it defines them (element, edge, crystal, facility, beamline,
// edge energy, start time, sample) and "Miravel." items otherwise; the sample text is the user
// comment; then energy in eV, mu x under the label of its measurement mode, and the intensities
// when the data carry them, for the used range without its deleted points.
#include "base/Prompter.h"
#include "base/UiText.h"
#include "files/FileDialogState.h"
#include "store/Store.h"

#include <QStringList>
#include <optional>

inline constexpr UiText kXdiSaveTitle{"XdiFile", QT_TRANSLATE_NOOP("XdiFile", "XDIファイル保存中")};
inline constexpr UiText kXdiDialogTitle{"XdiFile", QT_TRANSLATE_NOOP("XdiFile", "XDI出力ファイル")};
inline constexpr UiText kXdiFilter{"XdiFile",
                                   QT_TRANSLATE_NOOP("XdiFile", "XDIファイル (.XDI)|*.XDI|All Files|*.*")};

// What an average of several scans adds to the file: the standard deviation of mu x per point as
// a last column, and comment lines (the files averaged and their shifts).
struct XdiExtras {
    const FloatArray* muStdDev = nullptr;  // per point, as the spectrum's points; null: no column
    QStringList comments;
};

// The file, or why the spectrum cannot make a valid one (a required item the header does not
// give, no points, a value that is not a finite number): the text for the person.
struct XdiFile {
    std::optional<QByteArray> bytes;
    QString refusal;
};
XdiFile XdiFileBytes(const Spectrum& spectrum, const XdiExtras& extras = {});

// "2001-06-26T22:27:31" from the header's date and time, empty when they cannot be read as one.
// Dates are year first ("98-10-05", "1998/10/05", Daresbury's "96/05/12" from SRSDAT=960512),
// unless the last part has four digits ("05/12/1996").
QString XdiStartTime(const MeasHeader& header);

// Writes XdiFileBytes to `path`; a refusal or a failed write is reported under
// "XDIファイル保存中" and nothing is written.
bool WriteXdiFile(const QString& path, const Spectrum& spectrum, Prompter& prompter,
                  const XdiExtras& extras = {});

// The command: a spectrum that cannot make a valid file is refused before the save dialog;
// otherwise asks for the file and writes it.
bool FileSaveXdi(const Spectrum& spectrum, FileDialogState& dialogs, Prompter& prompter,
                 const XdiExtras& extras = {});
