#pragma once
// Opening a data file from start to finish, for the main window and the converter alike: the
// file opened for binary reading, its format detected, its reader run, the spectrum reset for a
// new file (or limited to the points of a reloaded one), the edge proposed and asked for when
// the file gave none, and the edge point placed. The file is open only inside this routine.
#include "base/UiText.h"
#include "import/InputFile.h"
#include "import/LoadRawFile.h"

#include <functional>

inline constexpr UiText kReloadTitle{"OpenSpectrumFile", QT_TRANSLATE_NOOP("OpenSpectrumFile", "再読み込み")};
inline constexpr UiText kCannotReloadText{"OpenSpectrumFile",
                                          QT_TRANSLATE_NOOP("OpenSpectrumFile", "再読み込みできません")};

// A new file replaces the spectrum; a reload keeps its ranges, edge and cursor.
enum class OpenKind { New, Reload };

enum class OpenStatus {
    Read,           // the spectrum holds the file
    NotOpened,      // the file could not be opened (the person has been told)
    UnknownFormat,  // the detector did not recognise it (and has said so)
    ReadFailed,     // the reader or the dispatcher refused it (and has said so)
};

// What the caller does at the steps of the open that are its own; any may be left empty.
struct OpenSteps {
    // The format is known and the reader is about to run: windows that show the previous file
    // go, and painting holds while the store is filled.
    std::function<void()> beforeRead;
    // The reader has returned, whether it read the file or not.
    std::function<void()> afterRead;
    // The file was read and the spectrum reset, before the edge is asked for: a window shows
    // the new spectrum here, so that the person sees the data while choosing the edge.
    std::function<void(const LoadResult&)> read;
};

struct OpenOutcome {
    OpenStatus status = OpenStatus::NotOpened;
    LoadResult load;  // filled when the file was read
    bool read() const { return status == OpenStatus::Read; }
};

// Opens `path` into `spectrum`. Messages carry the title of the read ("データファイル読み込み")
// or of the reload ("再読み込み"). After a new file every point is normal and every range covers
// all points; when the file gave no edge energy, the first guess (the edge found in the data, or
// else (49 E(1) + 11 E(N)) / 60) is put into the header and the prompter asked for the edge (Prompter::chooseEdge; no answer keeps
// the guess); then EdgePoint is the point nearest the edge energy and the EXAFS region runs from
// EdgePoint + 2 to the last point. A reload limits every index to the points the file has now.
// Either way a spectrum from a raw file counts as unsaved. A failure leaves `spectrum` as it was.
// The questions of the detector, the reader and the edge are answered from `options` where they
// hold the answer, and the person's answers are written back into them: a caller that keeps its
// ReadOptions (for reloads, for a series of scans) reads the next file of the kind without a
// question. A file of another kind wants fresh ones: the kept edge would otherwise be its edge.
OpenOutcome OpenSpectrumFile(const QString& path, OpenKind kind, Spectrum& spectrum, Prompter& prompter,
                             ReadOptions& options, const OpenSteps& steps = {});
// The same with every question asked.
OpenOutcome OpenSpectrumFile(const QString& path, OpenKind kind, Spectrum& spectrum, Prompter& prompter,
                             const OpenSteps& steps = {});
