#include "app/convert/CliPrompter.h"

#include "import/Detect.h"

#include <QLocale>
#include <array>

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

} // namespace

const std::vector<AnswerOption>& AnswerOptions()
{
    static const std::vector<AnswerOption> options = {
        {"technos", kTechnosQuestion, "yes|no", "no",
         "Answer to \"Technos EXAC800 シリーズのデータですか?\", asked for a short-lined text file of no "
         "known format (default: no)."},
    };
    return options;
}

CliPrompter::CliPrompter(QHash<QString, QString> answers, QTextStream& err)
    : answers_(std::move(answers)), err_(err)
{
}

void CliPrompter::print(const QString& title, const QString& text, const QString& answer)
{
    err_ << ForTerminal(title) << ": " << ForTerminal(text);
    if (!answer.isEmpty()) err_ << " -> " << answer;
    err_ << Qt::endl;
}

void CliPrompter::noAnswer(const QString& what)
{
    if (unanswered_.isEmpty()) unanswered_ = what;
}

void CliPrompter::message(const QString& text, const QString& title, MsgIcon)
{
    print(title, text);
}

MsgButton CliPrompter::ask(const QString& text, const QString& title, MsgIcon, MsgButtons buttons,
                           MsgButton defaultButton)
{
    const auto given = answers_.constFind(text);
    const std::optional<MsgButton> answer =
        given == answers_.constEnd() ? std::nullopt : ButtonNamed(*given, buttons);
    if (!answer) {
        print(title, text, QStringLiteral("(no answer)"));
        noAnswer(text);
        return defaultButton;
    }
    print(title, text, NameOf(*answer));
    return *answer;
}

std::optional<QString> CliPrompter::inputText(const QString& prompt, const QString& title,
                                              const QString& proposed)
{
    const QString value = answers_.value(prompt, proposed);
    print(title, prompt, value);
    return value;
}

std::optional<double> CliPrompter::inputNumber(const QString& prompt, const QString& title, double proposed)
{
    const auto given = answers_.constFind(prompt);
    if (given == answers_.constEnd()) {
        print(title, prompt, QString::number(proposed));
        return proposed;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(given->trimmed(), &ok);
    if (!ok) {
        print(title, prompt, QStringLiteral("(not a number: %1)").arg(*given));
        noAnswer(prompt);
        return std::nullopt;
    }
    print(title, prompt, QString::number(value));
    return value;
}

std::optional<FileDialogResult> CliPrompter::openFileName(const FileDialogSpec& spec)
{
    print(spec.title, QStringLiteral("(a file dialog; no answer on the command line)"));
    noAnswer(spec.title);
    return std::nullopt;
}

std::optional<FileDialogResult> CliPrompter::saveFileName(const FileDialogSpec& spec)
{
    return openFileName(spec);
}

// The reports and the information window are windows, not message boxes: the converter prints
// the header on --info instead.
void CliPrompter::showConditions(const QString&, const QString&) {}
void CliPrompter::showMeasInfo(const MeasHeader&) {}
void CliPrompter::beep() {}
