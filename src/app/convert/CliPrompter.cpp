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

const AnswerOption* OptionFor(const QString& question)
{
    for (const AnswerOption& a : AnswerOptions())
        if (a.question == question) return &a;
    return nullptr;
}

// " (--name)" after a failure, pointing at the option that answers `question`; empty when none does.
QString OptionHint(const QString& question)
{
    const AnswerOption* option = OptionFor(question);
    return option ? QStringLiteral(" (--%1)").arg(option->name) : QString();
}

QString OneLine(const QString& text) { return ForTerminal(text).replace(u'\n', u' '); }

QString ProposedValueText(double value) { return QStringLiteral("default: %1").arg(value); }

} // namespace

const std::vector<AnswerOption>& AnswerOptions()
{
    static const std::vector<AnswerOption> options = {
        {"technos", kTechnosQuestion, "yes|no", "no",
         "Answer to \"" + kTechnosQuestion +
             "\", asked for a short-lined text file of no known format "
             "(default: no)."},
        {"scaler", kScalerUnknownText, "yes|no", "no",
         "Answer to the question \"" + kScalerUnknownTitle +
             "\" of a KEK-PF 9809 file of an unknown scaler "
             "type: yes reads it as an Ortec 974 (default: no)."},
        {"crystal", kTechnosCrystalPrompt, "NAME", "",
         "Crystal name of a Technos work-station file whose crystal is none of the instrument's own, "
         "and of a Daresbury SRS file of six-value records (prompt \"" +
             kTechnosCrystalPrompt + "\"; default: the proposed one, " + kTechnosCrystalProposed +
             " or Si(220))."},
        {"instrument", kTechnosInstrumentPrompt, "MODEL", "",
         "Technos work-station instrument model after \"" + kTechnosInstrumentPrompt +
             "\" (default: " + kTechnosInstrumentProposed + ")."},
        {"tube-voltage", kTubeVoltagePrompt, "KV", "",
         "X-ray tube voltage of a Technos PC file (prompt \"" + kTubeVoltagePrompt + "\"; " +
             ProposedValueText(kTubeVoltageProposed) + ")."},
        {"tube-current", kTubeCurrentPrompt, "MA", "",
         "X-ray tube current of a Technos PC file (prompt \"" + kTubeCurrentPrompt + "\"; " +
             ProposedValueText(kTubeCurrentProposed) + ")."},
    };
    return options;
}

CliPrompter::CliPrompter(QHash<QString, QString> answers, ChannelAnswer channels, QTextStream& err)
    : answers_(std::move(answers)), channels_(std::move(channels)), err_(err)
{
}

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

QString CliPrompter::given(const QString& question, const QString& answer) const
{
    const AnswerOption* option = OptionFor(question);
    if (!option || answers_.contains(question)) return answer;
    return answer + QStringLiteral(" (default; --%1 answers it)").arg(option->name);
}

void CliPrompter::fail(const QString& why)
{
    if (unanswered_.isEmpty()) unanswered_ = why;
}

void CliPrompter::message(const QString& text, const QString& title, MsgIcon)
{
    print(title, text);
}

MsgButton CliPrompter::ask(const QString& text, const QString& title, MsgIcon, MsgButtons buttons,
                           MsgButton defaultButton)
{
    const AnswerOption* option = OptionFor(text);
    const QString value = answers_.value(text, option ? option->defaultValue : QString());
    const std::optional<MsgButton> answer = ButtonNamed(value, buttons);
    if (!answer) {
        print(title, text, QStringLiteral("(no answer)"));
        fail(QStringLiteral("the question \"%1\" has no answer on the command line").arg(OneLine(text)) +
             OptionHint(text));
        return defaultButton;
    }
    print(title, text, given(text, NameOf(*answer)));
    return *answer;
}

std::optional<QString> CliPrompter::inputText(const QString& prompt, const QString& title,
                                              const QString& proposed)
{
    const QString value = answers_.value(prompt, proposed);
    print(title, prompt, given(prompt, value));
    return value;
}

std::optional<double> CliPrompter::inputNumber(const QString& prompt, const QString& title, double proposed)
{
    const auto answer = answers_.constFind(prompt);
    if (answer == answers_.constEnd()) {
        print(title, prompt, given(prompt, QString::number(proposed)));
        return proposed;
    }
    const std::optional<double> number = OptionNumber(*answer);
    if (!number) {
        print(title, prompt, QStringLiteral("(not a number: %1)").arg(*answer));
        fail(QStringLiteral("\"%1\" wants a number, not \"%2\"").arg(prompt, *answer) + OptionHint(prompt));
        return std::nullopt;
    }
    print(title, prompt, QString::number(*number));
    return number;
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
// with the dialog's guess, so the file is read only with channels named by --channels.
std::optional<ChannelChoice> CliPrompter::chooseChannels(const ChannelSetup& setup)
{
    const QString listing = QStringLiteral(". Its channels:\n") + ChannelListing(setup);
    if (!channels_.request) {
        print(setup.caption, QStringLiteral("the I channels to sum"), QStringLiteral("(no answer)"));
        fail(QStringLiteral("the file has more than two channels: choose the I channels to sum with "
                            "--channels LIST (channel numbers of one code, separated by commas) or --channels all") +
             listing);
        return std::nullopt;
    }
    const std::variant<ChannelChoice, QString> choice = ChoiceFor(setup, *channels_.request, channels_.useEncoder);
    if (const QString* why = std::get_if<QString>(&choice)) {
        print(setup.caption, QStringLiteral("the I channels to sum"), QStringLiteral("(not chosen: %1)").arg(*why));
        fail(QStringLiteral("--channels: ") + *why + listing);
        return std::nullopt;
    }
    const ChannelChoice& chosen = std::get<ChannelChoice>(choice);
    print(setup.caption, QStringLiteral("the I channels to sum"),
          ChosenChannelsText(setup, chosen) +
              (chosen.useEncoder ? QStringLiteral(", angles from the encoder") : QStringLiteral(", angles as driven")));
    return chosen;
}

std::optional<EdgeChoice> CliPrompter::chooseEdge(const Spectrum& spectrum)
{
    edgeAsked_ = true;
    const QString question = QStringLiteral("the absorption edge");
    const EdgeTable* table = edge_.needsTable() ? tables_.table(*this) : nullptr;
    if (edge_.needsTable() && !table) {
        // The table is missing or broken and the message has said that the program ends, as the
        // window program then does: the inputs after this one are not read with no table.
        err_ << Qt::flush;
        std::exit(1);
    }
    const std::variant<EdgeChoice, QString> choice =
        EdgeChoiceFor(edge_, table, spectrum.DataHeader.EdgeEnergy);
    if (const QString* why = std::get_if<QString>(&choice)) {
        print(kSelectEdgeCaption, question, QStringLiteral("(no answer)"));
        fail(*why + QStringLiteral(" (--edge SYMBOL:SHELL or --edge-energy EV)"));
        return std::nullopt;
    }
    const EdgeChoice& chosen = std::get<EdgeChoice>(choice);
    print(kSelectEdgeCaption, question,
          EdgeChoiceText(chosen) +
              (edge_.given() ? QString()
                             : QStringLiteral(" (preselected; --edge or --edge-energy answers it)")));
    return chosen;
}

void CliPrompter::showConditions(const QString& caption, const QString& text)
{
    reports_.push_back({caption, text});
}

// The information window of a spectrum file stays shut: --info prints the header itself.
void CliPrompter::showMeasInfo(const MeasHeader&) {}
void CliPrompter::beep() {}
