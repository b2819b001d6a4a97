/*
 * Takes file bytes through reading, saving and reading again, all in memory. Each stage records
 * its success and point count, and a failed one ends the run, leaving the later fields at their
 * defaults.
 */
#include "synth/ReadBack.h"

#include "files/XasFile.h"
#include "import/Detect.h"
#include "import/FormatCode.h"
#include "import/LoadRawFile.h"
#include "synth/AnsweringPrompter.h"

#include <QBuffer>

namespace {

// Reads the bytes into `spectrum` as the open command does, edge guess included.
bool Open(const QByteArray& bytes, int format, RawReader reader, Spectrum& spectrum)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    AnsweringPrompter prompter;
    const int code = format != 0 ? format : DetectFileFormat(buffer, prompter);
    if (code == FormatUnknown) return false;
    LoadResult result;
    const QString path = QStringLiteral("memory.dat");
    // A null reader means the one registered for the code; the path is only a name, since the
    // bytes come from the buffer.
    if (!LoadWithReader(code, reader ? reader : ReaderFor(code), buffer, path, spectrum, prompter, result))
        return false;
    spectrum.resetAfterOpen();
    spectrum.proposeEdgeEnergy();
    spectrum.placeEdge();
    return true;
}

}  // namespace

ReadBack OpenSaveReopen(const QByteArray& bytes, int format, RawReader reader)
{
    ReadBack r;
    Spectrum spectrum;
    r.opened = Open(bytes, format, reader, spectrum);
    if (!r.opened) return r;
    // The save command: the title rewritten, the used range without deleted points.
    MeasHeader header = spectrum.DataHeader;
    header.SpectrumTitle = XasSaveKindFor(header).title;
    const SavedPoints saved = CollectSavedPoints(spectrum);
    const std::optional<QByteArray> file =
        XasFileBytes(header, saved.angles, saved.energies, saved.mus, 1, saved.count);
    r.written = file.has_value();
    r.points = saved.count;
    // A refusal by the writer ends here with written false, which sound() accepts.
    if (!file) return r;
    Spectrum again;
    // Format 0 makes the saved file pass detection too, whatever format was given for the first
    // reading.
    r.reopened = Open(*file, 0, nullptr, again);
    r.reopenedPoints = again.numPoints();
    return r;
}
