/*
 * Turns a measurement header and a range of points into code page 932 text and saves it.
 * FileSaveAscii runs the command from dialog to file, and WriteAsciiFile has AsciiFileBytes build
 * the complete content before SafeWriteFile is called. The axis travels in the header's title: the
 * command writes the title from the chosen filter, and AsciiFileBytes reads it back to pick angles
 * or energies, so the title must be set before the bytes are built.
 */
#include "files/AsciiFile.h"

#include "base/Cp932.h"
#include "base/ErrorCode.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "files/SafeFile.h"
#include "files/SavePath.h"

#include <QStringList>
#include <algorithm>

namespace {

QString Listed(std::initializer_list<QString> numbers) { return QStringList(numbers).join(u','); }

// With the angle axis a block has four numbers, the count time third; with the energy axis it has
// three and no count time. The axis comes from the title, not from the block.
QString BlockLine(const ScanBlock& b, bool angleAxis)
{
    if (angleAxis)
        return Listed({ShortForm(b.StartValue), ShortForm(b.StepValue), ShortForm(b.CountTime),
                       QString::number(b.PointCount)});
    return Listed({ShortForm(b.StartValue), ShortForm(b.StepValue), QString::number(b.PointCount)});
}

// Lines 1 to 20: the header field by field. Text fields keep their full width, trailing blanks
// included; the second numbers of lines 10 and 11 are always 0.
QStringList HeaderLines(const MeasHeader& h)
{
    // The order here is the file's format: a field added or dropped would shift the block lines
    // and the point count that follow.
    return {h.SpectrumTitle,
            h.SampleText,
            h.DataFileName,
            h.MeasDate,
            h.MeasTime,
            h.StationName,
            h.CrystalName,
            PrintedNumber(h.Dspacing),
            PrintedNumber(h.MonoExtra),
            Listed({ShortForm(h.RingEnergy), QStringLiteral("0")}),
            Listed({ShortForm(h.DarkIo), QStringLiteral("0")}),
            h.EdgeElement,
            h.EdgeShell,
            PrintedNumber(h.EdgeEnergy),
            Listed({ShortForm(h.Spare1), ShortForm(h.Spare2), ShortForm(h.Spare3)}),
            PrintedNumber(h.EdgeJump),
            PrintedNumber(h.StartAngle),
            PrintedNumber(int(h.Repetition)),
            PrintedNumber(int(h.NumBlocks)),
            PrintedNumber(h.ScanEnd)};
}

}  // namespace

QString PrintedNumber(float value)
{
    return value < 0 ? ShortForm(value) + u' ' : u' ' + ShortForm(value) + u' ';
}

// QString::number brings its own minus sign, so only the other values get a leading blank: 0 gives
// " 0 ".
QString PrintedNumber(int value)
{
    return value < 0 ? QString::number(value) + u' ' : u' ' + QString::number(value) + u' ';
}

std::optional<QByteArray> AsciiFileBytes(const MeasHeader& header, const FloatArray& angles,
                                         const FloatArray& energies, const FloatArray& mus, int first,
                                         int last)
{
    const bool angleAxis = header.isAngleAxis();
    if (!angleAxis && !header.isEnergyAxis()) return std::nullopt;
    // The count bounds the calls of block(b) below, so it is checked before any line is built.
    if (header.NumBlocks < 0 || header.NumBlocks > kMaxBlocks) return std::nullopt;
    const FloatArray& xs = angleAxis ? angles : energies;
    // An empty range (first > last) skips this check and still makes a file: header, blocks, a
    // point count of 0 and no point lines.
    if (first <= last && !(xs.has(first) && xs.has(last) && mus.has(first) && mus.has(last)))
        return std::nullopt;

    QStringList lines = HeaderLines(header);
    for (int b = 1; b <= header.NumBlocks; ++b) lines << BlockLine(header.block(b), angleAxis);
    lines << PrintedNumber(std::max(last - first + 1, 0));
    QByteArray bytes = Cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The point lines are ASCII: written straight into the file's bytes, without a string each.
    const qsizetype head = bytes.size();
    // Room for two numbers of kGeneralFormSize each plus the comma, CR and LF per point. The
    // pointer taken next goes straight into this buffer, so nothing may resize the bytes until the
    // loop is done.
    bytes.resize(head + qsizetype(std::max(last - first + 1, 0)) * (2 * kGeneralFormSize + 3));
    char* out = bytes.data() + head;
    for (int i = first; i <= last; ++i) {
        out = WriteGeneralForm(out, xs[i], 7);
        *out++ = ',';
        out = WriteGeneralForm(out, mus[i], 7);
        *out++ = '\r';
        *out++ = '\n';
    }
    // Numbers shorter than their reserved room leave a tail, which is cut off here.
    bytes.truncate(out - bytes.constData());
    return bytes;
}

bool WriteAsciiFile(const QString& path, const MeasHeader& header, const FloatArray& angles,
                    const FloatArray& energies, const FloatArray& mus, int first, int last,
                    Prompter& prompter)
{
    const std::optional<QByteArray> bytes = AsciiFileBytes(header, angles, energies, mus, first, last);
    if (!bytes) {
        prompter.message(kBadDataText, kAsciiSaveTitle, MsgIcon::Critical);
        return false;
    }
    return SafeWriteFile(path, *bytes, prompter, kAsciiSaveTitle);
}

QString AsciiTitleFor(const MeasHeader& header, bool angleAxis)
{
    // A normalized spectrum gets no mode prefix.
    const QString kind = header.isNormalized() ? kTitleNormalized : header.modePrefix() + kTitleXas;
    return FixedWidth(kind + (angleAxis ? kAxisAngle : kAxisEnergy), 40);
}

bool FileSaveAscii(Spectrum& spectrum, FileDialogState& dialogs, Prompter& prompter)
{
    if (dialogs.asciiFilterIndex == 0) dialogs.asciiFilterIndex = 1;
    FileDialogSpec dialogSpec =
        ExportDialog(kAsciiDialogTitle, kAsciiFilter, QStringLiteral("TXT|TXT"), dialogs);
    dialogSpec.filterIndex = dialogs.asciiFilterIndex;
    dialogSpec.fileName = StripExtension(dialogs.openTag) + QStringLiteral(".TXT");
    const std::optional<FileDialogResult> chosen = ChooseSavePath(dialogSpec, dialogs, prompter);
    if (!chosen) return false;

    // Filter 2 alone means angle; any other index counts as energy.
    const bool angleAxis = chosen->filterIndex == 2;
    spectrum.DataHeader.SpectrumTitle = AsciiTitleFor(spectrum.DataHeader, angleAxis);
    dialogs.asciiFilterIndex = angleAxis ? 2 : 1;
    return WriteAsciiFile(chosen->path, spectrum.DataHeader, spectrum.Angle, spectrum.Energy, spectrum.Mue,
                          spectrum.SaveFirst, spectrum.SaveLast, prompter);
}
