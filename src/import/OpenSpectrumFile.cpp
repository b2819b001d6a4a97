#include "import/OpenSpectrumFile.h"

#include "base/Paths.h"
#include "import/Detect.h"
#include "import/EdgeChoice.h"
#include "series/EdgeFinding.h"

#include <QFile>

namespace {
void Run(const std::function<void()>& step)
{
    if (step) step();
}

// A file without an edge energy gets the first guess, then the edge chosen for the files before
// it or else the person's choice.
void ChooseEdge(Spectrum& spectrum, Prompter& prompter, ReadOptions& options)
{
    if (!spectrum.proposeEdgeEnergy()) return;
    // The edge found in the data, when the data show one, is a far better guess than a place in
    // the energy range.
    if (const std::optional<double> found = FindEdge(spectrum))
        spectrum.DataHeader.EdgeEnergy = float(*found);
    if (!options.edge) options.edge = prompter.chooseEdge(spectrum);
    if (options.edge) StoreEdgeChoice(spectrum, *options.edge, prompter);
}

// The edge of a spectrum: what a reload of a file that names none keeps of the spectrum it
// replaces, as it keeps the edge point, so that the header does not say "Eo = 0 eV" of an edge
// still in use.
struct EdgeFields {
    QString element, shell;
    float energy = 0;
};

EdgeFields EdgeOf(const MeasHeader& h) { return {h.EdgeElement, h.EdgeShell, h.EdgeEnergy}; }

void KeepEdgeOfFileWithout(MeasHeader& reloaded, const EdgeFields& before)
{
    if (reloaded.EdgeEnergy != 0) return;
    reloaded.EdgeElement = before.element;
    reloaded.EdgeShell = before.shell;
    reloaded.EdgeEnergy = before.energy;
}
}  // namespace

OpenOutcome OpenSpectrumFile(const QString& path, OpenKind kind, Spectrum& spectrum, Prompter& prompter,
                             const OpenSteps& steps)
{
    ReadOptions options;
    return OpenSpectrumFile(path, kind, spectrum, prompter, options, steps);
}

OpenOutcome OpenSpectrumFile(const QString& path, OpenKind kind, Spectrum& spectrum, Prompter& prompter,
                             ReadOptions& options, const OpenSteps& steps)
{
    const QString title = kind == OpenKind::Reload ? kReloadTitle : kReadTitle;
    OpenOutcome outcome;
    QFile file;
    if (const OpenFailure failure = OpenInputFile(path, file); failure != OpenFailure::None) {
        prompter.message(OpenFailureText(failure, path), title, MsgIcon::Critical);
        return outcome;
    }
    const int code = DetectFileFormat(file, prompter, options);
    if (code <= FormatUnknown) {
        file.close();
        if (kind == OpenKind::Reload) prompter.message(kCannotReloadText, kReloadTitle, MsgIcon::Critical);
        outcome.status = OpenStatus::UnknownFormat;
        return outcome;
    }

    const EdgeFields edgeBefore = EdgeOf(spectrum.DataHeader);
    Run(steps.beforeRead);
    const bool read = LoadRawFile(code, file, LocalPath(path), spectrum, prompter, options, outcome.load);
    Run(steps.afterRead);
    if (!read) {
        outcome.status = OpenStatus::ReadFailed;
        return outcome;
    }
    outcome.status = OpenStatus::Read;
    if (kind == OpenKind::Reload) {
        KeepEdgeOfFileWithout(spectrum.DataHeader, edgeBefore);
        spectrum.resetAfterReload();
        if (steps.read) steps.read(outcome.load);
        return outcome;
    }
    spectrum.resetAfterOpen();
    if (steps.read) steps.read(outcome.load);
    ChooseEdge(spectrum, prompter, options);
    spectrum.placeEdge();
    return outcome;
}
