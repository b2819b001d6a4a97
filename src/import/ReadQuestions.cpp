/*
 * Settles a reader's questions from stored answers, or through the prompter when there are none.
 * The yes/no, text and number helpers work on an optional the caller owns, so a value left there
 * decides the next call. Stored channels must also fit the current setup.
 */
#include "import/ReadQuestions.h"

bool AskYesNo(std::optional<bool>& answer, ReadQuestion question, Prompter& prompter, const QString& text,
              const QString& title, MsgIcon icon, MsgButton defaultButton)
{
    if (answer) {
        prompter.readAnswerTaken(question, text, title,
                                 *answer ? QStringLiteral("yes") : QStringLiteral("no"));
        return *answer;
    }
    // Any button other than Yes is stored as false, so one call always settles the question.
    answer =
        prompter.askRead(question, text, title, icon, MsgButtons::YesNo, defaultButton) == MsgButton::Yes;
    return *answer;
}

std::optional<QString> AskText(std::optional<QString>& answer, ReadQuestion question, Prompter& prompter,
                               const QString& prompt, const QString& title, const QString& proposed)
{
    if (answer) {
        prompter.readAnswerTaken(question, prompt, title, *answer);
        return answer;
    }
    const std::optional<QString> given = prompter.inputReadText(question, prompt, title, proposed);
    // Stored unchecked: a caller that rejects the text must reset the optional, as AskCrystal
    // does, or the next call returns it again.
    if (given) answer = given;
    return given;
}

std::optional<double> AskNumber(std::optional<double>& answer, ReadQuestion question, Prompter& prompter,
                                const QString& prompt, const QString& title, double proposed)
{
    if (answer) {
        prompter.readAnswerTaken(question, prompt, title, QString::number(*answer));
        return answer;
    }
    const std::optional<double> given = prompter.inputReadNumber(question, prompt, title, proposed);
    if (given) answer = given;
    return given;
}

std::optional<ChannelChoice> AskChannels(ReadOptions& options, ChannelSetup setup, Prompter& prompter)
{
    const bool encoder = options.encoderAngles.value_or(false);
    if (options.channels) {
        const std::variant<ChannelChoice, QString> fit = ChoiceFor(setup, *options.channels, encoder);
        if (const ChannelChoice* choice = std::get_if<ChannelChoice>(&fit)) {
            prompter.channelsTaken(setup, *choice);
            return *choice;
        }
        // The reason the stored channels do not fit goes into the local copy of the setup, for the
        // dialog.
        setup.refusal = std::get<QString>(fit);
    }
    // An unset option keeps the setup's own proposal; a stored true becomes false where no encoder
    // is offered.
    if (options.encoderAngles) setup.proposed.useEncoder = encoder && setup.offerEncoder;
    const std::optional<ChannelChoice> choice = prompter.chooseChannels(setup);
    // An invalid choice is returned but not stored.
    if (choice && IsValidChoice(setup, *choice)) {
        options.channels = ChannelRequest{false, choice->iChannels, choice->refChannel};
        options.encoderAngles = choice->useEncoder;
    }
    return choice;
}
