// miravel-convert: reads data files as the program's open command does and writes them as XAS
// spectrum files, or describes them, without a window.
#include "app/convert/AngleOptions.h"
#include "app/convert/Batch.h"
#include "app/convert/CalibrateOption.h"
#include "app/convert/ChiOption.h"
#include "app/convert/CliPrompter.h"
#include "app/convert/ColumnsOption.h"
#include "app/convert/Complain.h"
#include "app/convert/Convert.h"
#include "app/convert/FormatOption.h"
#include "app/convert/MergeOption.h"
#include "app/convert/PlotOption.h"

#include "base/Language.h"
#include "base/Paths.h"
#include "files/SafeFile.h"
#include "import/InputFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <variant>

namespace {

// The values are the ones the help text promises. Run returns the first two; main returns
// UsageError when the options could not be used.
enum ExitCode { AllConverted = 0, SomeFailed = 1, UsageError = 2 };

const char* kDescription =
    "Reads X-ray absorption data files (the suite's XAS spectrum files and every raw format the\n"
    "program reads) and writes each as an XAS spectrum file with all its points, as the save\n"
    "command would write it right after opening, or as another export of the program (--format):\n"
    "ASCII text, the I or Io file of a raw file, or an XDI file for analysis programs.\n"
    "\n"
    "  miravel-convert INPUT -o OUTPUT        OUTPUT is the file to write (or an existing\n"
    "                                         folder to write into, as for several inputs;\n"
    "                                         - for standard output)\n"
    "  miravel-convert INPUT... -o OUTDIR     each output goes to OUTDIR under the name the save\n"
    "                                         dialog proposes: the file title without extension and\n"
    "                                         the format's extension (.XAS, or .ORV for a normalised\n"
    "                                         spectrum; .TXT, .XAI, .XA0, .XDI)\n"
    "  miravel-convert INPUT --format xdi -o OUT.XDI\n"
    "                                         an XDI file; the header must name the element and the\n"
    "                                         edge (a raw file without them is refused)\n"
    "  miravel-convert INPUT --format xai --offset 120 --scale 5000 -o OUT.XAI\n"
    "                                         the I export, (I - 120) / 5000 per point\n"
    "  miravel-convert INPUT --plot VIEW.png [--size 1200x700] [--dpi 300]\n"
    "                                         the picture of the main view (PNG or SVG)\n"
    "  miravel-convert --info INPUT...        prints the measurement header, blocks and points,\n"
    "                                         then the measurement-condition report of a raw file\n"
    "  miravel-convert INPUT... --chi CHI     writes the rough k^3 chi(k) of each input as text\n"
    "  miravel-convert --calibrate-from FOIL Cu:K INPUT... -o OUTDIR\n"
    "                                         calibrates the inputs on the edge of the foil\n"
    "  miravel-convert --merge --align SCAN... -o OUT\n"
    "                                         the average of repeated scans, aligned on the first\n"
    "\n"
    "Messages the program would show in a window are printed to standard error as \"title: text\".\n"
    "The questions a raw file's reader asks are answered by the options below; a one-value input\n"
    "without its option takes the value the program proposes, a yes/no question the proposed\n"
    "button. A question that no option answers fails that input. An input file is never written\n"
    "over.\n"
    "The angle corrections (--encoder-correct, --encoder-angles, then --angle-shift) are applied to\n"
    "each input after it is read and before it is written; an input whose correction is refused\n"
    "is not written.\n"
    "Calibrate on a reference (a metal foil, or a reference channel), never on a sample's own edge:\n"
    "the table holds the elements' energies, and a compound's edge lies above them by its chemical\n"
    "shift.\n"
    "Exit status: 0 when every input was converted (or described), 1 when one was not, 2 on a\n"
    "usage error.";

// What the run was asked to do. Parse fills it once and Run takes it as const, so the worker
// threads can share it by reference. In `output`, `chi` and `help` an empty string means that the
// option was not given.
struct Options {
    QStringList inputs;
    QString output;
    QString chi;  // where the rough chi goes; empty: not written
    bool info = false;
    QString help;  // set when only the help is wanted
    CommandLineAnswers answers;  // every reader question but the edge
    FormatChoice format;
    std::optional<PlotRequest> plot;
    AngleRequest angles;
    EdgeAnswer edge;
    CalibrateRequest calibrate;
    MergeRequest merge;
    std::optional<ColumnRequest> columns;
    int jobs = 0;  // threads of a batch; 0: one per core
};

// The channel dialog's two answers, checked for their form here and against each file's
// channels when it is read.
struct ChannelAnswer {
    // No value when --channels was not given. The encoder answer has no such state, because its
    // option defaults to no.
    std::optional<ChannelRequest> request;
    bool useEncoder = false;
};
struct ChannelOptions {
    QCommandLineOption channels{"channels",
                                "The I channels to sum for a KEK-PF 9809 file of more than two channels, "
                                "where the program shows its channel dialog: channel numbers of one code "
                                "separated by commas (e.g. 3,4,5), or all for every I channel (the dialog's "
                                "all-channels box, offered when they share one code), either followed by "
                                ",ref=N to name channel N the reference (a foil behind the sample, whose "
                                "edge --calibrate then takes). Such a file is not "
                                "read without it; the message then lists its channels.",
                                "LIST"};
    QCommandLineOption encoder{"encoder",
                               "The angle option of that channel dialog: yes takes the angles from the "
                               "encoder readings, no keeps the monochromator's drive angles (default: no).",
                               "yes|no", "no"};

    void addTo(QCommandLineParser& parser) const
    {
        parser.addOption(channels);
        parser.addOption(encoder);
    }
    // The answer, or the reason the options are not usable.
    std::variant<ChannelAnswer, QString> read(const QCommandLineParser& parser) const
    {
        ChannelAnswer answer;
        // Only the form is judged here; which channels a file has is not known until it is read.
        if (parser.isSet(channels)) {
            answer.request = ParseChannelRequest(parser.value(channels));
            if (!answer.request)
                return QStringLiteral("--channels wants channel numbers separated by commas, or all, not \"%1\"")
                    .arg(parser.value(channels));
        }
        // The default "no" makes this test pass when the option is absent. "YES" is accepted
        // through the lower case.
        const QString e = parser.value(encoder).toLower();
        if (e != QLatin1String("yes") && e != QLatin1String("no"))
            return QStringLiteral("--encoder wants yes or no, not \"%1\"").arg(parser.value(encoder));
        answer.useEncoder = e == QLatin1String("yes");
        return answer;
    }
};

// `language` is the value of --lang, taken out of `arguments` and applied before any text was made.
std::optional<Options> Parse(const QStringList& arguments, const QString& language, QTextStream& err)
{
    // Works in a fixed order: all options are registered, the arguments are parsed, each group of
    // options is read, and then the combinations are checked. The first problem ends it, so one
    // usage error is reported per run.
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    const QCommandLineOption help({"h", "help"}, "Shows this help.");
    const QCommandLineOption output(
        {"o", "output"}, "The file to write (-: standard output), or the folder for several inputs.",
        "OUTPUT");
    const QCommandLineOption info("info", "Prints the measurement header field by field, the blocks, the "
                                          "point count and the measurement-condition report instead of "
                                          "writing.");
    parser.addOption(help);
    parser.addOption(output);
    parser.addOption(info);
    // Listed for the help; its value is taken before the parser runs.
    const QCommandLineOption lang(
        "lang",
        "The language of the messages: ja (Japanese) or en (English). Without it, "
        "MIRAVEL_LANG, then the language chosen in the program's window, then the "
        "system's: Japanese for a Japanese interface language or the C locale, English "
        "for any other.",
        "ja|en");
    parser.addOption(lang);
    const QCommandLineOption chi("chi", QString::fromUtf8(kChiOptionHelp), "CHI");
    parser.addOption(chi);
    // Kept in the order of AnswerOptions(), so that index i leads from a parsed option back to its
    // question further down.
    std::vector<QCommandLineOption> answerOptions;
    for (const AnswerOption& a : AnswerOptions()) {
        QCommandLineOption o(a.name, a.description, a.valueName);
        parser.addOption(o);
        answerOptions.push_back(o);
    }
    const ChannelOptions channelOptions;
    channelOptions.addTo(parser);
    const FormatOptions formatOptions;
    formatOptions.addTo(parser);
    const PlotOptions plotOptions;
    plotOptions.addTo(parser);
    const AngleOptions angleOptions;
    angleOptions.addTo(parser);
    const QCommandLineOption edge("edge", QString::fromUtf8(kEdgeOptionHelp), "SYMBOL:SHELL");
    const QCommandLineOption edgeEnergy("edge-energy", QString::fromUtf8(kEdgeEnergyOptionHelp), "EV");
    parser.addOption(edge);
    parser.addOption(edgeEnergy);
    const CalibrateOptions calibrateOptions;
    calibrateOptions.addTo(parser);
    const MergeOptions mergeOptions;
    mergeOptions.addTo(parser);
    const QCommandLineOption columns("columns", QString::fromUtf8(kColumnsOptionHelp), "COLUMNS");
    parser.addOption(columns);
    const QCommandLineOption jobs({"j", "jobs"},
                                  "Converts N inputs at a time (default: one per core). Outputs and messages "
                                  "come in input order whatever N is.",
                                  "N");
    parser.addOption(jobs);
    parser.addPositionalArgument("INPUT", "Data files to read.", "INPUT...");

    // The one way a failed parse leaves this function: the reason goes to `err` and the empty
    // result makes main return status 2.
    auto usage = [&](const QString& why) -> std::optional<Options> {
        err << "miravel-convert: " << why << "\n(miravel-convert --help tells more)" << Qt::endl;
        return std::nullopt;
    };
    // Parser errors cannot cover this value, since it was removed from the arguments beforehand.
    // The check comes ahead of the help, so a wrong --lang is reported even with --help.
    if (!language.isEmpty() && !LanguageNamed(language))
        return usage(QStringLiteral("--lang wants ja or en, not \"%1\"").arg(language));
    Options o;
    // A working copy for the two calls below, which deal with options Qt's parser cannot express:
    // --calibrate-from FOIL Cu:K has two values, while QCommandLineParser gives an option one.
    // They must run before the parser, which would take the second value for an input file.
    QStringList parsed = arguments;
    if (const QString why = angleOptions.takeEncoderOptions(parsed, o.angles); !why.isEmpty())
        return usage(why);
    if (const QString why = calibrateOptions.takeCalibrateFrom(parsed, o.calibrate); !why.isEmpty())
        return usage(why);
    // parse() only reports failure, where process() would print its own message and exit; this way
    // the message and the status stay those of this program.
    if (!parser.parse(parsed)) return usage(parser.errorText());
    // Handled before the checks that follow, so that --help alone does not fail for want of an
    // input. An unknown option next to it is still an error, because parsing comes first.
    if (parser.isSet(help)) {
        o.help = parser.helpText();
        return o;
    }
    o.inputs = parser.positionalArguments();
    o.info = parser.isSet(info);
    o.output = parser.value(output);
    o.chi = parser.value(chi);
    // Only options that were given are entered. A question without an entry thus stays
    // distinguishable from one answered with an empty text.
    GivenAnswers given;
    for (size_t i = 0; i < answerOptions.size(); ++i) {
        if (parser.isSet(answerOptions[i]))
            given[AnswerOptions()[i].question] = parser.value(answerOptions[i]);
    }
    o.answers = ReadAnswers(given);
    // The readers return either a value or a reason. get_if gives a pointer only for the reason,
    // so once that has been returned the std::get after it cannot throw. The same pattern repeats
    // for the formats, the plot, the edge and the columns.
    const std::variant<ChannelAnswer, QString> channels = channelOptions.read(parser);
    if (const QString* why = std::get_if<QString>(&channels)) return usage(*why);
    o.answers.options.channels = std::get<ChannelAnswer>(channels).request;
    o.answers.options.encoderAngles = std::get<ChannelAnswer>(channels).useEncoder;
    const std::variant<FormatChoice, QString> format = formatOptions.read(parser);
    if (const QString* why = std::get_if<QString>(&format)) return usage(*why);
    o.format = std::get<FormatChoice>(format);
    const std::variant<std::optional<PlotRequest>, QString> plot = plotOptions.read(parser);
    if (const QString* why = std::get_if<QString>(&plot)) return usage(*why);
    o.plot = std::get<std::optional<PlotRequest>>(plot);
    if (const QString why = angleOptions.readShift(parser, o.angles); !why.isEmpty()) return usage(why);
    // Named strings, because ParseEdgeAnswer takes pointers and they must stay valid during the
    // call. A null pointer means not given, while an empty --edge= arrives as an empty text and is
    // refused.
    const QString edgeText = parser.value(edge), energyText = parser.value(edgeEnergy);
    const std::variant<EdgeAnswer, QString> edgeAnswer = ParseEdgeAnswer(
        parser.isSet(edge) ? &edgeText : nullptr, parser.isSet(edgeEnergy) ? &energyText : nullptr);
    if (const QString* why = std::get_if<QString>(&edgeAnswer)) return usage(*why);
    o.edge = std::get<EdgeAnswer>(edgeAnswer);
    if (const QString why = calibrateOptions.read(parser, o.calibrate); !why.isEmpty()) return usage(why);
    if (const QString why = mergeOptions.read(parser, o.merge); !why.isEmpty()) return usage(why);
    // ConvertInput hands a merged scan over before it reaches the info, picture and chi steps, so
    // these options would be dropped silently. The output must be named because there is no single
    // input to take a name from.
    if (o.merge.merge && (o.info || o.plot || !o.chi.isEmpty() || o.output.isEmpty()))
        return usage(
            QStringLiteral("--merge writes one output: give -o OUT, without --info, --plot or --chi"));
    if (parser.isSet(columns)) {
        const std::variant<ColumnRequest, QString> request = ReadColumnsOption(parser.value(columns));
        if (const QString* why = std::get_if<QString>(&request)) return usage(*why);
        o.columns = std::get<ColumnRequest>(request);
    }
    if (parser.isSet(jobs)) {
        bool number = false;
        o.jobs = parser.value(jobs).toInt(&number);
        // Zero is refused although it is a valid value of the field: there it stands for one
        // thread per core, which is what leaving out -j gives.
        if (!number || o.jobs < 1)
            return usage(
                QStringLiteral("-j wants a number of at least 1, not \"%1\"").arg(parser.value(jobs)));
    }
    if (o.inputs.isEmpty()) return usage(QStringLiteral("no input file given"));
    if (o.plot && o.inputs.size() > 1) return usage(QStringLiteral("--plot draws one input; give only one"));
    // Applies to --merge as well: several scans give one output, but standard output already
    // carries the line printed for each scan.
    if ((o.output == kStandardOutputPath || o.chi == kStandardOutputPath) && o.inputs.size() > 1)
        return usage(QStringLiteral("- (standard output) takes what one input gives; give only one"));
    // Asks whether -o was given and not whether it has a value, so an empty -o is refused with
    // --info as well.
    if (o.info && parser.isSet(output)) return usage(QStringLiteral("--info writes nothing; leave out -o"));
    // One kind of result is enough: a picture, a chi file or a description can each be had without
    // -o.
    if (!o.info && !o.plot && o.output.isEmpty() && o.chi.isEmpty())
        return usage(QStringLiteral("no output given (-o OUTPUT)"));
    return o;
}

// Where the output of `input` goes: OUTPUT itself for one input, unless it is a folder; else the
// proposed name inside the folder.
QString OutputFor(const Options& o, const Spectrum& spectrum, const QString& input)
{
    // Tested before the path conversion, so that "-" is not taken for a file name.
    if (o.output == kStandardOutputPath) return o.output;
    const QString local = LocalPath(o.output);
    // With one input, -o out names the file out, unless a folder of that name exists; then
    // scan1.dat goes to out/scan1.XAS. With several inputs the path is taken as a folder without
    // looking, as Run has created it.
    if (o.inputs.size() == 1 && !QFileInfo(local).isDir()) return local;
    return QDir(local).filePath(ProposedOutputName(spectrum, input, o.format.format));
}

// The picture of --plot, unless it would write over an input or an output of this run.
bool WritePicture(const PlotRequest& plot, const Spectrum& spectrum, WriteGuard& guard, QTextStream& err)
{
    // A picture that was written is guarded from then on, so the data output of the same input,
    // which follows later, cannot replace it.
    return guard.guardedWrite(plot.path, err, [&] { return WritePlot(plot, spectrum, err); });
}

// One input, read, corrected and written as the options say: true when any of it failed.
// What one input is converted with: its thread's prompter and write guard, the run's calibration,
// and the merge that collects it, if any.
struct InputTools {
    // All members point at things owned elsewhere, so a value of this type is meant for one
    // ConvertInput call. The prompter and the guard belong to one worker; the calibrator is shared
    // by all of them and therefore const.
    CliPrompter& prompter;
    WriteGuard& guard;
    const Calibrator& calibrator;
    // Null unless the run merges.
    ScanMerger* merger;
};

// Reads, corrects and writes one input.
InputResult ConvertInput(const Options& o, const QString& input, const InputTools& tools, QTextStream& out,
                         QTextStream& err)
{
    CliPrompter& prompter = tools.prompter;
    SpectrumDocument document;
    bool encoderCommands = false;
    // Holds a value only while every step so far has succeeded. An input that could not be read or
    // corrected leaves it empty, and nothing is written for it.
    std::optional<Spectrum> spectrum;
    // The order of the two conditions matters: ReadInput sets `encoderCommands`, which the angle
    // correction then takes, and a document that was not read must not be corrected.
    if (ReadInput(input, o.answers.options, document, prompter, err, &encoderCommands) &&
        ApplyAngleRequest(o.angles, document, encoderCommands, input, prompter, err))
        spectrum = document.spectrum();
    // Calibration comes after the angle corrections and works on the corrected spectrum. When it
    // fails the spectrum is dropped, so no uncalibrated output appears.
    if (spectrum && !tools.calibrator.apply(*spectrum, input, out, err)) spectrum.reset();
    // Asked after all steps above and before anything is written or collected. It takes precedence
    // over an ordinary failure, and it stops an input even when its spectrum was obtained.
    if (prompter.runEnded()) return InputResult::EndsRun;
    if (spectrum && tools.merger) {
        // The scan is moved into the merger and must not be used below, hence the return.
        // Converted means only that it was collected; the output is written after the whole batch.
        tools.merger->add(input, std::move(*spectrum));
        return InputResult::Converted;
    }
    // From here on a failure is noted and the remaining outputs are still tried: if the chi file
    // cannot be written, the picture and the data file are made all the same, and the input counts
    // as failed once.
    bool failed = false;
    if (spectrum && !o.chi.isEmpty() &&
        !WriteRoughChi(o.chi, int(o.inputs.size()), *spectrum, input, tools.guard, err))
        failed = true;
    if (!spectrum) return InputResult::Failed;
    if (o.info) PrintInfo(input, *spectrum, prompter.reports(), out);
    // The picture comes before WriteOutput, which receives the spectrum as non-const and rewrites
    // its title for xas, so it is drawn from the spectrum as it was read and corrected.
    if (o.plot && !WritePicture(*o.plot, *spectrum, tools.guard, err)) failed = true;
    if (!o.info && !o.output.isEmpty() &&
        !WriteOutput(OutputFor(o, *spectrum, input), o.format, *spectrum, prompter, tools.guard, err))
        failed = true;
    return failed ? InputResult::Failed : InputResult::Converted;
}

int Run(const Options& o, QTextStream& out, QTextStream& err)
{
    // All inputs are entered before the first one is converted. Otherwise the output of the first
    // could replace a later one that has not been read yet. The calibration file is guarded in the
    // same way.
    WriteGuard inputsGuard;
    for (const QString& input : o.inputs) inputsGuard.inputs.insert(WriteGuard::key(input));
    if (!o.calibrate.fromFile.isEmpty()) inputsGuard.inputs.insert(WriteGuard::key(o.calibrate.fromFile));
    CliPrompter prompter(o.answers.unusable, err);  // for what is asked before and after the inputs
    prompter.setEdgeAnswer(o.edge);
    prompter.setColumnsAnswer(o.columns);
    Calibrator calibrator;
    // Prepared once on this thread, before any worker exists, so the workers can read it without a
    // lock. A failure here ends the run before a folder is made or an input is read.
    if (!calibrator.prepare(o.calibrate, o.answers.options, prompter, err)) return SomeFailed;
    // A folder is made only where the output must be one: a single input may name a file, and a
    // merge writes one file. mkpath also succeeds when the folder already exists.
    if (!o.info && !o.merge.merge && !o.output.isEmpty() && o.inputs.size() > 1 &&
        !QDir().mkpath(LocalPath(o.output))) {
        Complain(err, o.output, QStringLiteral("the output folder cannot be made"));
        return SomeFailed;
    }
    if (!PrepareChiOutput(o.chi, int(o.inputs.size()), err)) return SomeFailed;
    ScanMerger merger;
    // The null pointer doubles as the sign of a run without --merge, both for ConvertInput and for
    // the decisions below.
    ScanMerger* const merging = o.merge.merge ? &merger : nullptr;
    // Every thread has its own prompter and guard: inputs of different file titles never write
    // the same path, and a batch whose titles repeat runs on one thread (BatchThreads).
    const MakeWorker worker = [&](QTextStream& messages) -> ConvertOne {
        // Held by a shared pointer so that it outlives this call inside the returned function and
        // is one object for all copies of it. The answers are set again because they belong to a
        // prompter, not to the run.
        auto own = std::make_shared<CliPrompter>(o.answers.unusable, messages);
        own->setEdgeAnswer(o.edge);
        own->setColumnsAnswer(o.columns);
        // A copy that starts with all inputs and no outputs. Each worker adds what it writes to
        // its own copy, which needs no lock.
        auto guard = std::make_shared<WriteGuard>(inputsGuard);
        return [&o, &messages, &calibrator, merging, own, guard](int index, QTextStream& texts) {
            // Two streams go down separately: `texts` is given for the single input and receives
            // the printed results, while `messages` is the one this worker was made with, the same
            // its prompter writes to.
            return ConvertInput(o, o.inputs[index], {*own, *guard, calibrator, merging}, texts, messages);
        };
    };
    // The picture is drawn by the GUI application, which lives on the main thread; the scans of a
    // merge are averaged in the order given.
    const int threads = o.plot || merging ? 1 : BatchThreads(o.inputs, o.jobs);
    // With --plot or --merge this runs on one thread; otherwise the thread count depends on the
    // inputs and -j.
    const int failed = RunBatch(o.inputs, threads, worker, out, err);
    // The average is made only when every scan was read: if one of five fails, the other four are
    // not averaged and the run fails. The guard used here holds all scans, so the output cannot
    // replace one of them.
    if (merging &&
        (failed > 0 || !merger.finish(o.merge, o.output, o.format, prompter, inputsGuard, out, err)))
        return SomeFailed;
    return failed == 0 ? AllConverted : SomeFailed;
}

} // namespace

int main(int argc, char** argv)
{
    // Created first and kept to the end of main, since the language and the drawing work with it.
    // Qt takes the arguments meant for itself out of argc and argv at this point, so the list
    // below is built from what remains.
    const std::unique_ptr<QCoreApplication> app = MakeConverterApplication(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The arguments as the system gave them: a file name that is not UTF-8 still names its file.
    QStringList arguments;
    // Starts at 0 because QCommandLineParser expects the program name as the first entry and skips
    // it.
    for (int k = 0; k < argc; ++k) arguments << PathFromBytes(QByteArray(argv[k]));
    const QString language = TakeLanguageOption(arguments);
    // Must come before Parse, which already builds the option descriptions and error texts.
    // Whether the name given with --lang is a known one is checked there.
    ApplyLanguage(*app, ChooseLanguage(RunLanguageSources(language)));
    const std::optional<Options> options = Parse(arguments, language, err);
    if (!options) return UsageError;
    // Help that was asked for is a result: it goes to standard output with status 0, whereas a
    // usage error goes to standard error with status 2.
    if (!options->help.isEmpty()) {
        out << options->help << Qt::flush;
        return AllConverted;
    }
    return Run(*options, out, err);
}
