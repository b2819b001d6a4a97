/*
 * Reads one input into a document, writes it out in a chosen format and prints its header as text.
 * Failures go to the error stream under the path concerned and come back as false, so a caller can
 * go on to the next input. Writes pass through WriteGuard, whose sets of input and written paths
 * must outlive the single input, since they protect files across the whole run.
 */
#include "app/convert/Convert.h"

#include "app/convert/Complain.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "files/SafeFile.h"
#include "files/XasFile.h"
#include "import/EdgeChoice.h"
#include "import/ReportText.h"

#include <QFileInfo>

namespace {

// Has to be asked before the open status is looked at: a reader left without an answer may also
// report failure, and the missing answer is the more useful reason.
bool Unanswered(CliPrompter& prompter, QTextStream& err, const QString& path)
{
    if (prompter.unanswered().isEmpty()) return false;
    Complain(err, path, QStringLiteral("not read: ") + prompter.unanswered());
    return true;
}

// Text fields as a person reads them: trailing blanks and NULs dropped, control characters shown.
QString Shown(const QString& field)
{
    // Only the tail is trimmed, so "Fe" followed by blanks and NULs becomes "Fe", while a NUL
    // between letters stays and is shown as \x00.
    qsizetype n = field.size();
    while (n > 0 && (field[n - 1] == u' ' || field[n - 1] == QChar(0))) --n;
    QString out;
    for (QChar c : field.left(n)) {
        if (c == u'\r') out += QLatin1String("\\r");
        else if (c == u'\n') out += QLatin1String("\\n");
        else if (c.unicode() < 0x20) out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else out += c;
    }
    return out;
}

// A condition report as its window shows it: the caption, then the text's lines, header fields
// never filled shown as blanks.
void PrintReport(const ConditionReport& report, QTextStream& out)
{
    out << "Conditions: " << TrimRight(report.caption) << '\n';
    // CR LF becomes LF before the split, or each line would keep a CR at its end. Empty lines are
    // kept.
    const QStringList lines = ShownText(report.text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
    for (const QString& line : lines) out << "  " << line << '\n';
}

} // namespace

bool ReadInput(const QString& path, const ReadOptions& answers, SpectrumDocument& document,
               CliPrompter& prompter, QTextStream& err, bool* encoderCommands)
{
    // Without this, an answer missing from the previous input would fail this one too, and its
    // reports would be printed again.
    prompter.startInput();
    // The reader gets a copy, so nothing it changes there can reach the answers used for the next
    // input.
    ReadOptions options = answers;
    const OpenOutcome outcome = document.open(path, OpenKind::New, prompter, options);
    // An edge named on the command line holds for every input, one whose file gives an edge too.
    if (outcome.read() && prompter.edgeGiven() && !prompter.edgeAsked()) {
        // Stands before the Unanswered check because chooseEdge can itself record a failure. When
        // the edge table cannot be had it sets runEnded() instead and leaves unanswered() empty,
        // so that case shows only in the prompter.
        if (const std::optional<EdgeChoice> choice = prompter.chooseEdge(document.spectrum()))
            document.applyEdgeChoice(*choice, prompter, true);
    }
    if (Unanswered(prompter, err, path)) return false;
    if (outcome.status == OpenStatus::NotOpened) {
        Complain(err, path, QStringLiteral("cannot be opened for reading"));
        return false;
    }
    if (!outcome.read()) {
        Complain(err, path, QStringLiteral("could not be read"));
        return false;
    }
    // Set only once the input counts as read; after a failure the caller's variable keeps its old
    // value.
    if (encoderCommands) *encoderCommands = outcome.load.encoderCommandsEnabled;
    // The window program passes over them without a word; a batch run should not lose data unseen.
    if (outcome.load.linesNotRead > 0)
        Complain(err, path,
                 QStringLiteral("%1 data lines after the points its header announces were not read")
                     .arg(outcome.load.linesNotRead));
    return true;
}

QString ProposedOutputName(const Spectrum& spectrum, const QString& input, ExportFormat format)
{
    return StripExtension(FileTitleOf(input)) + FormatExtension(format, spectrum);
}

// Gives one file one key however its path is spelled. The canonical path resolves links but is
// empty for a file that does not exist yet, hence the absolute path as the fallback.
QString WriteGuard::key(const QString& path)
{
    const QFileInfo info(LocalPath(path));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// An empty result means the output may be written. Standard output is exempt from the folder test,
// so a folder that happens to bear its name does not block it.
QString WriteGuard::refusal(const QString& output) const
{
    const QString k = key(output);
    if (inputs.contains(k)) return QStringLiteral("is an input of this run; it is not written over");
    if (written.contains(k)) return QStringLiteral("was already written by an earlier input of this run");
    if (output != kStandardOutputPath && QFileInfo(LocalPath(output)).isDir())
        return QStringLiteral("is a folder");
    return {};
}

// The callback runs only when nothing refuses the path, and it prints its own reason on failure.
bool WriteGuard::guardedWrite(const QString& output, QTextStream& err, const std::function<bool()>& writeFile)
{
    const QString why = refusal(output);
    if (!why.isEmpty()) {
        Complain(err, output, why);
        return false;
    }
    // A failed write is not recorded, so a later input may still use the path. The key is taken
    // after the write because only then does the file surely exist: behind a linked folder the
    // earlier key would be the unresolved path, and later lookups would miss it.
    if (!writeFile()) return false;
    // A device or standard output takes any number of outputs; only a file would lose one.
    if (QFileInfo(LocalPath(output)).isFile()) written.insert(key(output));
    return true;
}

bool WriteOutput(const QString& output, const FormatChoice& format, Spectrum& spectrum, CliPrompter& prompter,
                 WriteGuard& guard, QTextStream& err)
{
    // Capturing by reference is sound here, as guardedWrite calls the function before it returns
    // and does not keep it.
    return guard.guardedWrite(output, err, [&] {
        QString reason;
        if (WriteFormat(LocalPath(output), format, spectrum, prompter, reason)) return true;
        Complain(err, output, reason.isEmpty() ? QStringLiteral("not written") : reason);
        return false;
    });
}

void PrintInfo(const QString& input, const Spectrum& spectrum, const std::vector<ConditionReport>& reports,
               QTextStream& out)
{
    const MeasHeader& h = spectrum.DataHeader;
    auto text = [&](const char* name, const QString& v) { out << name << ": " << Shown(v) << '\n'; };
    auto number = [&](const char* name, float v) { out << name << ": " << ShortForm(v) << '\n'; };
    auto integer = [&](const char* name, int v) { out << name << ": " << v << '\n'; };
    out << "File: " << input << '\n';
    text("SpectrumTitle", h.SpectrumTitle);
    text("TitleBreak", h.TitleBreak);
    text("SampleText", h.SampleText);
    text("TextEndMark", h.TextEndMark);
    text("DataFileName", h.DataFileName);
    text("MeasDate", h.MeasDate);
    text("MeasTime", h.MeasTime);
    text("StationName", h.StationName);
    text("CrystalName", h.CrystalName);
    number("Dspacing", h.Dspacing);
    number("MonoExtra", h.MonoExtra);
    number("RingEnergy", h.RingEnergy);
    number("RingCurrent", h.RingCurrent);
    number("DarkIo", h.DarkIo);
    number("DarkI", h.DarkI);
    text("EdgeElement", h.EdgeElement);
    text("EdgeShell", h.EdgeShell);
    number("EdgeEnergy", h.EdgeEnergy);
    text("SpareText", h.SpareText);
    number("Spare1", h.Spare1);
    number("Spare2", h.Spare2);
    number("Spare3", h.Spare3);
    number("EdgeJump", h.EdgeJump);
    number("StartAngle", h.StartAngle);
    integer("Repetition", h.Repetition);
    integer("NumBlocks", h.NumBlocks);
    number("ScanEnd", h.ScanEnd);
    integer("NumPoints", h.NumPoints);
    // The block count comes from the header, so the loop also stops at kMaxBlocks to keep
    // block(i), counted from 1, within range. The NumBlocks line above still shows the header's
    // own figure.
    for (int i = 1; i <= h.NumBlocks && i <= kMaxBlocks; ++i) {
        const ScanBlock& b = h.block(i);
        out << "Block " << i << ": StartValue " << ShortForm(b.StartValue) << ", StepValue "
            << ShortForm(b.StepValue) << ", CountTime " << ShortForm(b.CountTime) << ", PointCount "
            << b.PointCount << '\n';
    }
    // The points the spectrum holds, which can differ from the NumPoints its header states.
    out << "Points: " << spectrum.numPoints() << '\n';
    for (const ConditionReport& r : reports) PrintReport(r, out);
    out << Qt::flush;
}
