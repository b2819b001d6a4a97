#include "files/XasFile.h"

#include "base/Cp932.h"
#include "base/ErrorCode.h"
#include "base/Paths.h"
#include "files/SafeFile.h"
#include "files/SavePath.h"
#include "store/EnergyAngle.h"

#include <QBuffer>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kHeaderSize = MeasHeader::kDiskSize;
constexpr int kEndMarkOffset = 107;  // CR LF SUB after the sample text
constexpr int kPairSize = 8;         // x and mu x, one single each

inline constexpr UiText kXasFilter{"XasFile",
                                   QT_TRANSLATE_NOOP("XasFile", "吸収スペクトル (.XAS)|*.XAS|All Files|*.*")};
inline constexpr UiText kOrvFilter{
    "XasFile", QT_TRANSLATE_NOOP("XasFile", "規格化吸収スペクトル (.ORV)|*.ORV|All Files|*.*")};

qint64 FileSizeFor(int blocks, int points)
{
    return kHeaderSize + qint64(ScanBlock::kDiskSize) * blocks + qint64(kPairSize) * points;
}

// The heading that makes a file one of the suite's spectra: the kind of spectrum, the end mark
// of the readable heading, and an axis that says what the first value of each pair is.
bool HasSpectrumHeading(const QByteArray& bytes, const MeasHeader& header)
{
    const bool kind = header.SpectrumTitle.contains(kTitleXas) || header.isNormalized();
    const bool endMark = bytes.mid(kEndMarkOffset, 3) == QByteArray("\r\n\x1a", 3);
    return kind && endMark && (header.isAngleAxis() || header.isEnergyAxis());
}

bool CountsInRange(const MeasHeader& header)
{
    return header.NumBlocks >= 1 && header.NumBlocks <= kMaxBlocks && header.NumPoints >= 1 &&
           header.NumPoints <= kMaxPoints;
}

struct XasPoints {
    FloatArray angle, energy, mue;
};

// Every element is written before the points are used, or the points are thrown away.
XasPoints UnsetPoints(int n)
{
    XasPoints p;
    for (FloatArray* a : {&p.angle, &p.energy, &p.mue}) a->redimUnset(1, n);
    return p;
}

// The points of a file on the angle axis, their energies from the angles; false when an angle has
// no energy.
bool AnglePoints(const char* pair, float c, XasPoints& p, int n)
{
    for (int i = 1; i <= n; ++i, pair += kPairSize) {
        const float x = qFromLittleEndian<float>(pair);
        p.mue[i] = qFromLittleEndian<float>(pair + 4);
        p.angle[i] = x;
        p.energy[i] = EnergyFromAngle(c, x);
        if (!std::isfinite(p.energy[i])) return false;
    }
    return true;
}

// The points of a file on the energy axis, their angles from the energies: each angle's sine in
// the point loop, the arcsines in a pass of their own over the whole scan. False when an energy
// has no angle.
bool EnergyPoints(const char* pair, float c, XasPoints& p, int n)
{
    for (int i = 1; i <= n; ++i, pair += kPairSize) {
        const float x = qFromLittleEndian<float>(pair);
        p.mue[i] = qFromLittleEndian<float>(pair + 4);
        p.energy[i] = x;
        // c / E of an infinite energy is 0, a valid sine: the sine's test alone lets it by.
        float sine;
        if (!std::isfinite(x) || !BraggSine(c, x, sine)) return false;
        p.angle[i] = sine;  // the angle's sine until the pass below
    }
    AnglesFromSines(p.angle.data(), p.angle.data(), n);
    return true;
}

// The pairs of the file with the other axis computed from the crystal. No value when a point has
// no counterpart: an energy below c has no Bragg angle, an angle whose sine is 0 no energy, and a
// crystal spacing that is not a positive number gives neither. Such a file would otherwise stop
// the program or fill the store with infinities.
std::optional<XasPoints> ConvertPoints(const QByteArray& bytes, const MeasHeader& header)
{
    const int n = header.NumPoints;
    const float c = EnergyConstant(header.Dspacing);
    if (!(header.Dspacing > 0.0f) || !std::isfinite(c)) return std::nullopt;
    XasPoints p = UnsetPoints(n);
    const char* pairs = bytes.constData() + kHeaderSize + qint64(ScanBlock::kDiskSize) * header.NumBlocks;
    const bool converted = header.isAngleAxis() ? AnglePoints(pairs, c, p, n) : EnergyPoints(pairs, c, p, n);
    if (!converted) return std::nullopt;
    return p;
}

// The bytes of the file from its first. A file is read no further than the largest holds, into no
// buffer larger than the data; bytes already in memory are shared, not copied.
QByteArray FileBytes(QIODevice& device)
{
    device.seek(0);
    if (const QBuffer* buffer = qobject_cast<const QBuffer*>(&device)) return buffer->data();
    return device.read(std::min(FileSizeFor(kMaxBlocks, kMaxPoints), device.size()));
}

bool Refuse(ReadContext& ctx)
{
    ctx.device.close();
    ctx.prompter.message(kXasRefusalText, kXasReadTitle, MsgIcon::Critical);
    return false;
}

void StorePoints(Spectrum& s, XasPoints&& points)
{
    const int n = s.DataHeader.NumPoints;
    s.Angle = std::move(points.angle);
    s.Energy = std::move(points.energy);
    s.Mue = std::move(points.mue);
    s.MueOrg = s.Mue;
    s.WaveNo.redim(1, n);
    s.Chi.redim(1, n);
}

void AppendSingle(QByteArray& out, float v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

bool SaveCollected(const QString& path, Spectrum& spectrum, const QString& title, Prompter& prompter)
{
    MeasHeader header = spectrum.DataHeader;
    header.SpectrumTitle = title;
    const SavedPoints points = CollectSavedPoints(spectrum);
    if (!WriteXasFile(path, header, points.angles, points.energies, points.mus, 1, points.count,
                      prompter))
        return false;
    spectrum.IsChanged = false;
    return true;
}

} // namespace

bool ReadXasFile(ReadContext& ctx)
{
    const QByteArray bytes = FileBytes(ctx.device);
    // A file too short for what its header announces is refused with the same text as any other
    // broken spectrum file: to the person it is one of the suite's files that cannot be read, and
    // the dispatcher adds that the read failed.
    if (bytes.size() < kHeaderSize) return Refuse(ctx);
    MeasHeader header = MeasHeader::fromBytes(bytes);
    if (!HasSpectrumHeading(bytes, header) || !CountsInRange(header)) return Refuse(ctx);
    if (bytes.size() < FileSizeFor(header.NumBlocks, header.NumPoints)) return Refuse(ctx);
    std::optional<XasPoints> points = ConvertPoints(bytes, header);
    if (!points) return Refuse(ctx);

    Spectrum& s = ctx.spectrum;
    header.BlockTable = s.DataHeader.BlockTable;  // entries past NumBlocks keep what they held
    header.blocksFromBytes(bytes.mid(kHeaderSize, ScanBlock::kDiskSize * header.NumBlocks),
                           header.NumBlocks);
    s.DataHeader = header;
    ctx.prompter.showMeasInfo(s.DataHeader);
    StorePoints(s, std::move(*points));
    ctx.device.close();
    return true;
}

std::optional<QByteArray> XasFileBytes(MeasHeader header, const FloatArray& angles,
                                       const FloatArray& energies, const FloatArray& mus,
                                       int first, int last)
{
    header.TitleBreak = QStringLiteral("\r\n");
    header.TextEndMark = QStringLiteral("\r\n\x1a");
    // A file is known by the first CR LF SUB standing at its end mark: a SUB in the title or the
    // sample text (a raw file may carry any byte there) would hide the file from its reader.
    header.SpectrumTitle.replace(QChar(0x1A), u' ');
    header.SampleText.replace(QChar(0x1A), u' ');
    const bool angleAxis = header.isAngleAxis();
    if (!angleAxis && !header.isEnergyAxis()) return std::nullopt;
    // Never write a file that the suite would refuse to read back.
    const int count = last - first + 1;
    if (count < 1 || count > kMaxPoints) return std::nullopt;
    header.NumPoints = qint16(count);
    if (!CountsInRange(header)) return std::nullopt;
    const FloatArray& xs = angleAxis ? angles : energies;
    if (!xs.has(first) || !xs.has(last) || !mus.has(first) || !mus.has(last)) return std::nullopt;

    QByteArray out = header.toBytes();
    out += header.blocksToBytes(header.NumBlocks);
    out.reserve(int(FileSizeFor(header.NumBlocks, header.NumPoints)));
    for (int i = first; i <= last; ++i) {
        AppendSingle(out, xs[i]);
        AppendSingle(out, mus[i]);
    }
    // A point whose other axis the reader cannot compute (an angle of 0, an energy below c, a
    // crystal spacing that is no positive number) would make the reader refuse the whole file.
    if (!ConvertPoints(out, header)) return std::nullopt;
    return out;
}

bool WriteXasFile(const QString& path, MeasHeader header, const FloatArray& angles,
                  const FloatArray& energies, const FloatArray& mus, int first, int last,
                  Prompter& prompter, const QString& errorTitle)
{
    const std::optional<QByteArray> bytes =
        XasFileBytes(std::move(header), angles, energies, mus, first, last);
    if (!bytes) {
        prompter.message(kBadDataText, errorTitle, MsgIcon::Critical);
        return false;
    }
    return SafeWriteFile(path, *bytes, prompter, errorTitle);
}

std::vector<int> SavedPointIndices(const Spectrum& spectrum)
{
    const int first = std::max(spectrum.SaveFirst, 1);
    const int last = std::min({spectrum.SaveLast, spectrum.Angle.hi(), spectrum.Energy.hi(),
                               spectrum.Mue.hi()});
    std::vector<int> out;
    out.reserve(size_t(std::max(last - first + 1, 0)));
    for (int i = first; i <= last; ++i) {
        if (spectrum.PointColor.has(i) && spectrum.PointColor[i] == PointDeleted) continue;
        out.push_back(i);
    }
    return out;
}

SavedPoints CollectSavedPoints(const Spectrum& spectrum)
{
    const std::vector<int> indices = SavedPointIndices(spectrum);
    SavedPoints out;
    out.count = int(indices.size());
    out.angles.redim(1, out.count);
    out.energies.redim(1, out.count);
    out.mus.redim(1, out.count);
    for (int n = 1; n <= out.count; ++n) {
        const int i = indices[size_t(n - 1)];
        out.angles[n] = spectrum.Angle[i];
        out.energies[n] = spectrum.Energy[i];
        out.mus[n] = spectrum.Mue[i];
    }
    return out;
}

XasSaveKind XasSaveKindFor(const MeasHeader& header)
{
    if (header.isNormalized())
        return {header.SpectrumTitle, kOrvFilter, QStringLiteral("ORV|ORV")};
    const QString axis = header.isAngleAxis() ? kAxisAngle : kAxisEnergy;
    return {FixedWidth(header.modePrefix() + kTitleXas + axis, 40), kXasFilter,
            QStringLiteral("XAS|XAS")};
}

bool FileSaveXAS(Spectrum& spectrum, FileDialogState& dialogs, Prompter& prompter)
{
    const XasSaveKind kind = XasSaveKindFor(spectrum.DataHeader);
    FileDialogSpec dialogSpec = ExportDialog(kXasSaveDialogTitle, kind.filter, kind.defaultExt, dialogs);
    dialogSpec.fileName = StripExtension(dialogs.saveFileTitle.isEmpty() ? dialogs.openTag
                                                                   : dialogs.saveFileTitle);
    const std::optional<FileDialogResult> chosen = ChooseSavePath(dialogSpec, dialogs, prompter);
    if (!chosen) return false;
    return SaveCollected(chosen->path, spectrum, kind.title, prompter);
}

bool SaveXasTo(const QString& path, Spectrum& spectrum, Prompter& prompter)
{
    return SaveCollected(path, spectrum, XasSaveKindFor(spectrum.DataHeader).title, prompter);
}
