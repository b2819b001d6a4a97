#include "app/convert/CliPrompter.h"

#include "app/convert/OptionNumber.h"
#include "import/Detect.h"
#include "import/EdgeChoice.h"
#include "import/ReadPf9809.h"
#include "import/ReadTechnosPc.h"
#include "import/ReadTechnosWorkstation.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

struct ButtonName {
    const char* name;
    MsgButton button;
};
constexpr std::array<ButtonName, 7> kButtonNames = {{
    {"ok", MsgButton::Ok}, {"yes", MsgButton::Yes}, {"no", MsgButton::No}, {"cancel", MsgButton::Cancel},
    {"abort", MsgButton::Abort}, {"retry", MsgButton::Retry}, {"ignore", MsgButton::Ignore},
}};

std::vector<MsgButton> ButtonsOf(MsgButtons set)
{
    switch (set) {
    case MsgButtons::Ok: return {MsgButton::Ok};
    case MsgButtons::YesNo: return {MsgButton::Yes, MsgButton::No};
    case MsgButtons::YesNoCancel: return {MsgButton::Yes, MsgButton::No, MsgButton::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgButton::Abort, MsgButton::Retry, MsgButton::Ignore};
    }
    return {};
}

std::optional<MsgButton> ButtonNamed(const QString& name, MsgButtons set)
{
    for (const ButtonName& b : kButtonNames) {
        if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) != 0) continue;
        for (MsgButton offered : ButtonsOf(set)) {
            if (offered == b.button) return b.button;
        }
    }
    return std::nullopt;
}

QString NameOf(MsgButton button)
{
    for (const ButtonName& b : kButtonNames) {
        if (b.button == button) return QLatin1String(b.name);
    }
    return {};
}

// Texts of the suite break lines with CR LF; a terminal wants LF.
QString ForTerminal(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

const AnswerOption& OptionFor(ReadQuestion question)
{
    for (const AnswerOption& a : AnswerOptions())
        if (a.question == question) return a;
    // Every question has its row; a missing one is a fault of this table.
    Q_UNREACHABLE();
}

// " (--name)" after a failure, pointing at the option that answers `question`.
QString OptionHint(ReadQuestion question) { return QStringLiteral(" (--%1)").arg(OptionFor(question).name); }

// The answer a question left open gets, and the option that would have given it.
QString Defaulted(ReadQuestion question, const QString& answer)
{
    return answer + QStringLiteral(" (default; --%1 answers it)").arg(OptionFor(question).name);
}

bool StoreYesNo(const QString& text, std::optional<bool>& field)
{
    const std::optional<MsgButton> button = ButtonNamed(text, MsgButtons::YesNo);
    if (button) field = *button == MsgButton::Yes;
    return button.has_value();
}

bool StoreNumber(const QString& text, std::optional<double>& field)
{
    field = OptionNumber(text);
    return field.has_value();
}

// Puts the text given to the option of `question` into its field, checked as the question would
// check a person's answer; false when it answers nothing.
bool StoreAnswer(ReadQuestion question, const QString& text, ReadOptions& o)
{
    switch (question) {
    case ReadQuestion::TechnosPc: return StoreYesNo(text, o.technosPc);
    case ReadQuestion::UnknownScaler: return StoreYesNo(text, o.unknownScalerAsOrtec);
    case ReadQuestion::Crystal: o.crystal = text; return true;
    case ReadQuestion::Instrument: o.instrument = text; return true;
    case ReadQuestion::TubeVoltage: return StoreNumber(text, o.tubeVoltage);
    case ReadQuestion::TubeCurrent: return StoreNumber(text, o.tubeCurrent);
    }
    return false;
}

QString OneLine(const QString& text) { return ForTerminal(text).replace(u'\n', u' '); }

QString ProposedValueText(double value) { return QStringLiteral("default: %1").arg(value); }

} // namespace

const std::vector<AnswerOption>& AnswerOptions()
{
    static const std::vector<AnswerOption> options = {
        {"technos", ReadQuestion::TechnosPc, "yes|no",
         "Answer to \"" + kTechnosQuestion +
             "\", asked for a short-lined text file of no known format "
             "(default: no)."},
        {"scaler", ReadQuestion::UnknownScaler, "yes|no",
         "Answer to the question \"" + kScalerUnknownTitle +
             "\" of a KEK-PF 9809 file of an unknown scaler "
             "type: yes reads it as an Ortec 974 (default: no)."},
        {"crystal", ReadQuestion::Crystal, "NAME",
         "Crystal name of a Technos work-station file whose crystal is none of the instrument's own, "
         "and of a Daresbury SRS file of six-value records (prompt \"" +
             kTechnosCrystalPrompt + "\"; default: the proposed one, " + kTechnosCrystalProposed +
             " or Si(220))."},
        {"instrument", ReadQuestion::Instrument, "MODEL",
         "Technos work-station instrument model after \"" + kTechnosInstrumentPrompt +
             "\" (default: " + kTechnosInstrumentProposed + ")."},
        {"tube-voltage", ReadQuestion::TubeVoltage, "KV",
         "X-ray tube voltage of a Technos PC file (prompt \"" + kTubeVoltagePrompt + "\"; " +
             ProposedValueText(kTubeVoltageProposed) + ")."},
        {"tube-current", ReadQuestion::TubeCurrent, "MA",
         "X-ray tube current of a Technos PC file (prompt \"" + kTubeCurrentPrompt + "\"; " +
             ProposedValueText(kTubeCurrentProposed) + ")."},
    };
    return options;
}

CommandLineAnswers ReadAnswers(const GivenAnswers& given)
{
    CommandLineAnswers answers;
    for (const auto& [question, text] : given)
        if (!StoreAnswer(question, text, answers.options)) answers.unusable[question] = text;
    return answers;
}

CliPrompter::CliPrompter(GivenAnswers unusable, QTextStream& err) : unusable_(std::move(unusable)), err_(err)
{}

void CliPrompter::startInput()
{
    unanswered_.clear();
    reports_.clear();
    edgeAsked_ = false;
}

void CliPrompter::print(const QString& title, const QString& text, const QString& answer)
{
    err_ << ForTerminal(title) << ": " << ForTerminal(text);
    if (!answer.isEmpty()) err_ << " -> " << answer;
    err_ << Qt::endl;
}

void CliPrompter::fail(const QString& why)
{
    if (unanswered_.isEmpty()) unanswered_ = why;
}

void CliPrompter::message(const QString& text, const QString& title, MsgIcon)
{
    print(title, text);
}

// A question no option answers has no answer here: the input fails, whatever the reader makes
// of the default button.
MsgButton CliPrompter::ask(const QString& text, const QString& title, MsgIcon, MsgButtons,
                           MsgButton defaultButton)
{
    print(title, text, QStringLiteral("(no answer)"));
    fail(QStringLiteral("the question \"%1\" has no answer on the command line").arg(OneLine(text)));
    return defaultButton;
}

std::optional<QString> CliPrompter::inputText(const QString& prompt, const QString& title,
                                              const QString& proposed)
{
    print(title, prompt, proposed);
    return proposed;
}

std::optional<double> CliPrompter::inputNumber(const QString& prompt, const QString& title, double proposed)
{
    print(title, prompt, QString::number(proposed));
    return proposed;
}

// A reader question left open by the options takes the button the box proposes, unless its
// option was given a text that is no answer to it.
MsgButton CliPrompter::askRead(ReadQuestion question, const QString& text, const QString& title, MsgIcon,
                               MsgButtons, MsgButton defaultButton)
{
    if (unusable_.count(question)) {
        print(title, text, QStringLiteral("(no answer)"));
        fail(QStringLiteral("the question \"%1\" has no answer on the command line").arg(OneLine(text)) +
             OptionHint(question));
        return defaultButton;
    }
    print(title, text, Defaulted(question, NameOf(defaultButton)));
    return defaultButton;
}

std::optional<QString> CliPrompter::inputReadText(ReadQuestion question, const QString& prompt,
                                                  const QString& title, const QString& proposed)
{
    print(title, prompt, Defaulted(question, proposed));
    return proposed;
}

std::optional<double> CliPrompter::inputReadNumber(ReadQuestion question, const QString& prompt,
                                                   const QString& title, double proposed)
{
    const auto unusable = unusable_.find(question);
    if (unusable == unusable_.end()) {
        print(title, prompt, Defaulted(question, QString::number(proposed)));
        return proposed;
    }
    print(title, prompt, QStringLiteral("(not a number: %1)").arg(unusable->second));
    fail(QStringLiteral("\"%1\" wants a number, not \"%2\"").arg(prompt, unusable->second) +
         OptionHint(question));
    return std::nullopt;
}

// The line a person reading the run sees for every question, asked or answered by an option.
void CliPrompter::readAnswerTaken(ReadQuestion, const QString& text, const QString& title,
                                  const QString& answer)
{
    print(title, text, answer);
}

std::optional<FileDialogResult> CliPrompter::openFileName(const FileDialogSpec& dialogSpec)
{
    print(dialogSpec.title, QStringLiteral("(a file dialog; no answer on the command line)"));
    fail(QStringLiteral("the file dialog \"%1\" has no answer on the command line").arg(dialogSpec.title));
    return std::nullopt;
}

std::optional<FileDialogResult> CliPrompter::saveFileName(const FileDialogSpec& dialogSpec)
{
    return openFileName(dialogSpec);
}

// A person would pick the channels in the dialog; on the command line there is no one to trust
// with the dialog's guess, so the file is read only with channels named by --channels, which the
// reader has tried before it asks.
std::optional<ChannelChoice> CliPrompter::chooseChannels(const ChannelSetup& setup)
{
    const QString listing = QStringLiteral(". Its channels:\n") + ChannelListing(setup);
    if (setup.refusal.isEmpty()) {
        print(setup.caption, QStringLiteral("the I channels to sum"), QStringLiteral("(no answer)"));
        fail(QStringLiteral("the file has more than two channels: choose the I channels to sum with "
                            "--channels LIST (channel numbers of one code, separated by commas) or --channels all") +
             listing);
        return std::nullopt;
    }
    print(setup.caption, QStringLiteral("the I channels to sum"),
          QStringLiteral("(not chosen: %1)").arg(setup.refusal));
    fail(QStringLiteral("--channels: ") + setup.refusal + listing);
    return std::nullopt;
}

void CliPrompter::channelsTaken(const ChannelSetup& setup, const ChannelChoice& chosen)
{
    print(setup.caption, QStringLiteral("the I channels to sum"),
          ChosenChannelsText(setup, chosen) + (chosen.useEncoder ? QStringLiteral(", angles from the encoder")
                                                                 : QStringLiteral(", angles as driven")));
}

// The columns are named by --columns. Without it only a proposal from the labels of the file's own
// standard (XDI's i0, itrans, mutrans...) is taken; a guess from free labels is not.
std::optional<ColumnChoice> CliPrompter::chooseColumns(const ColumnSetup& setup)
{
    const QString question = QStringLiteral("the columns of the spectrum");
    const QString listing = QStringLiteral(". Its columns:\n") + ColumnListing(setup);
    if (!columns_) {
        if (setup.proposalTrusted) {
            print(setup.fileName, question,
                  ColumnChoiceText(setup.proposed) + QStringLiteral(" (proposed; --columns answers it)"));
            return setup.proposed;
        }
        print(setup.fileName, question, QStringLiteral("(no answer)"));
        fail(QStringLiteral("choose the columns with --columns 'energy=1,i0=2,i=3,kind=trans'") + listing);
        return std::nullopt;
    }
    const std::variant<ColumnChoice, QString> choice = ColumnAnswerFor(setup, *columns_);
    if (const QString* why = std::get_if<QString>(&choice)) {
        print(setup.fileName, question, QStringLiteral("(not chosen: %1)").arg(*why));
        fail(QStringLiteral("--columns: ") + *why + listing);
        return std::nullopt;
    }
    print(setup.fileName, question, ColumnChoiceText(std::get<ColumnChoice>(choice)));
    return std::get<ColumnChoice>(choice);
}

std::optional<EdgeChoice> CliPrompter::chooseEdge(const Spectrum& spectrum)
{
    edgeAsked_ = true;
    const QString question = QStringLiteral("the absorption edge");
    const EdgeTable* table = edge_.needsTable() ? tables_.table(*this) : nullptr;
    if (edge_.needsTable() && !table) {
        // The table is missing or broken and the message has said that the program ends, as the
        // window program then does: the inputs after this one are not read with no table.
        runEnded_ = true;
        return std::nullopt;
    }
    const EdgeGuess guess = FirstEdgeGuess(spectrum);
    const std::variant<EdgeChoice, QString> choice = EdgeChoiceFor(edge_, table, guess);
    if (const QString* why = std::get_if<QString>(&choice)) {
        print(kSelectEdgeCaption, question, QStringLiteral("(no answer)"));
        fail(*why + QStringLiteral(" (--edge SYMBOL:SHELL or --edge-energy EV)"));
        return std::nullopt;
    }
    const EdgeChoice& chosen = std::get<EdgeChoice>(choice);
    print(kSelectEdgeCaption, question,
          EdgeChoiceText(chosen) +
              (edge_.given()
                   ? QString()
                   : QStringLiteral(" (preselected for %1 eV, %2; --edge or --edge-energy answers it)")
                         .arg(QString::number(double(guess.energy), 'f', 1),
                              EdgeGuessSourceText(guess.source))));
    return chosen;
}

void CliPrompter::showConditions(const QString& caption, const QString& text)
{
    reports_.push_back({caption, text});
}

// The information window of a spectrum file stays shut: --info prints the header itself.
void CliPrompter::showMeasInfo(const MeasHeader&) {}
void CliPrompter::beep() {}
