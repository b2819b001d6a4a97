#include "import/LoadRawFile.h"

#include "base/Paths.h"
#include "files/XasFile.h"
#include "import/Detect.h"
#include "import/FormatCode.h"

#include <QDir>
#include <QFileInfo>
#include <array>

#include "import/ReadColumns.h"
#include "import/ReadPf9809.h"
#include "import/ReadPfColumn.h"
#include "import/ReadSpring8.h"
#include "import/ReadSrs.h"
#include "import/ReadTechnosPc.h"
#include "import/ReadTechnosWorkstation.h"
#include "import/ReadXdi.h"

namespace {

enum class Encoder { Disabled, ByReader };

// How a successful read of one format is finished.
struct Dispatch {
    int code;
    RawReader reader;        // null: recognised, not yet readable here
    const char* source;      // null: the title stays as the file had it
    bool modePrefix;         // the reader's "F-" / "E-" goes in front of the source
    bool angleAxis;          // "Bragg Angle/degree)" or "Photon Energy/eV)"
    bool hasIntensity;
    Encoder encoder;
};

// Codes without a row (3, 4, 50-53, 60, 61) are recognised and refused.
constexpr std::array<Dispatch, 10> kDispatch = {{
    {FormatXasSpectrum, ReadXasFile, nullptr, false, false, false, Encoder::Disabled},
    {FormatNormalizedXas, ReadXasFile, nullptr, false, false, false, Encoder::Disabled},
    {FormatPfColumn, ReadPfColumnFile, "KEK-PF(", true, true, true, Encoder::Disabled},
    {FormatPf9809, ReadPf9809File, "KEK-PF(", true, true, true, Encoder::ByReader},
    {FormatSpring8, ReadSpring8File, "SPring-8(", true, true, true, Encoder::ByReader},
    {FormatTechnosWorkstation, ReadTechnosWorkstation, "TECHNOS(", false, false, true, Encoder::Disabled},
    {FormatTechnosPc, ReadTechnosPc, "TECHNOS(", false, false, true, Encoder::Disabled},
    {FormatSrs, ReadSrsFile, "DL SRS(", true, true, true, Encoder::Disabled},
    {FormatXdi, ReadXdiFile, "XDI(", true, false, true, Encoder::Disabled},
    {FormatColumns, ReadColumnsFile, "TEXT(", true, false, true, Encoder::Disabled},
}};

const Dispatch* DispatchFor(int code)
{
    for (const Dispatch& d : kDispatch) {
        if (d.code == code) return &d;
    }
    return nullptr;
}

// A reader that reports success must leave a spectrum the rest of the program can index: a point
// count and a block count in range, and every array it fills holding that many points. A count
// taken from a file is never trusted further than this.
bool IsWhole(const Spectrum& s)
{
    const int n = s.numPoints();
    const int blocks = s.DataHeader.NumBlocks;
    if (n < 1 || n > kMaxPoints || blocks < 1 || blocks > kMaxBlocks) return false;
    auto covers = [n](const FloatArray& a) { return a.lo() == 1 && a.hi() >= n; };
    if (!covers(s.Angle) || !covers(s.Energy) || !covers(s.Mue) || !covers(s.MueOrg)) return false;
    return !s.HasIntensity || (covers(s.IRate) && covers(s.IoRate));
}

void Finish(const Dispatch& d, const ReadOutcome& outcome, Spectrum& read)
{
    read.HasIntensity = outcome.hasIntensity.value_or(d.hasIntensity);
    if (d.source) {
        const QString prefix = d.modePrefix ? outcome.modePrefix : QString();
        const bool angleAxis = outcome.angleAxis.value_or(d.angleAxis);
        MeasHeader::setText(read.DataHeader.SpectrumTitle,
                            prefix + QLatin1String(d.source) + (angleAxis ? kAxisAngle : kAxisEnergy));
    }
}

void Refuse(QIODevice& file, Prompter& prompter, const QString& text)
{
    file.close();
    prompter.message(text, kReadTitle, MsgIcon::Critical);
}

} // namespace

QString ReadFailedText(const QString& path)
{
    return kReadFailedText + QStringLiteral("\r\n") + QDir::toNativeSeparators(path);
}

RawReader ReaderFor(int code)
{
    const Dispatch* d = DispatchFor(code);
    return d ? d->reader : nullptr;
}

bool LoadRawFile(int code, QFile& file, Spectrum& spectrum, Prompter& prompter, LoadResult& result)
{
    return LoadRawFile(code, file, file.fileName(), spectrum, prompter, result);
}

bool LoadRawFile(int code, QIODevice& device, const QString& path, Spectrum& spectrum, Prompter& prompter,
                 LoadResult& result)
{
    return LoadWithReader(code, ReaderFor(code), device, path, spectrum, prompter, result);
}

bool LoadWithReader(int code, RawReader reader, QFile& file, Spectrum& spectrum, Prompter& prompter,
                    LoadResult& result)
{
    return LoadWithReader(code, reader, file, file.fileName(), spectrum, prompter, result);
}

bool LoadWithReader(int code, RawReader reader, QIODevice& device, const QString& path, Spectrum& spectrum,
                    Prompter& prompter, LoadResult& result)
{
    ReadOptions options;
    return LoadWithReader(code, reader, device, path, spectrum, prompter, options, result);
}

bool LoadRawFile(int code, QFile& file, Spectrum& spectrum, Prompter& prompter, ReadOptions& options,
                 LoadResult& result)
{
    return LoadRawFile(code, file, file.fileName(), spectrum, prompter, options, result);
}

bool LoadRawFile(int code, QIODevice& device, const QString& path, Spectrum& spectrum, Prompter& prompter,
                 ReadOptions& options, LoadResult& result)
{
    return LoadWithReader(code, ReaderFor(code), device, path, spectrum, prompter, options, result);
}

bool LoadWithReader(int code, RawReader reader, QIODevice& device, const QString& path, Spectrum& spectrum,
                    Prompter& prompter, ReadOptions& options, LoadResult& result)
{
    const Dispatch* d = DispatchFor(code);
    if (!d || !reader) {
        Refuse(device, prompter, kNotReadableText);
        return false;
    }
    // The reader fills a copy: a field its format does not set keeps the previous file's value,
    // and a failed read leaves the loaded spectrum and its header exactly as they were.
    Spectrum read = spectrum;
    read.DataHeader.BlocksInEnergy = false;  // only the file that says so has them
    read.RefMue = {};  // a reference channel is the file's that has one, never the previous file's
    ReadContext ctx(device, path, read, prompter, options);
    const bool ok = reader(ctx);
    device.close();
    if (ok) Finish(*d, ctx.outcome, read);
    if (!ok || !IsWhole(read)) {
        prompter.message(ReadFailedText(path), kReadTitle, MsgIcon::Critical);
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    read.LoadedFileName = absolute;
    spectrum = std::move(read);
    result.fileTitle = FileTitleOf(absolute);
    result.caption = result.fileTitle + QStringLiteral(" - ") + kProgramCaption.text();
    result.encoderCommandsEnabled = d->encoder == Encoder::ByReader && ctx.outcome.encoderEnabled.value_or(false);
    result.linesNotRead = ctx.outcome.linesNotRead;
    return true;
}
