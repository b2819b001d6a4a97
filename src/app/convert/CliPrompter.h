#pragma once
// The prompter of the headless converter: questions are answered from command-line options,
// message boxes are printed to standard error as "title: text", and every window stays shut.
#include "base/Prompter.h"

#include <QHash>
#include <QString>
#include <QTextStream>
#include <vector>

// A question or prompt that an option answers. Answers are found by the exact text of the
// question, so a reader that asks something new needs one row here and nothing else.
struct AnswerOption {
    const char* name;          // the option, without "--"
    QString question;          // the exact text the reader asks or prompts with
    const char* valueName;     // for --help
    const char* defaultValue;  // null: no answer unless the option is given
    const char* description;   // for --help
};
const std::vector<AnswerOption>& AnswerOptions();

class CliPrompter : public Prompter {
public:
    // `answers` maps question texts to the values given for them.
    CliPrompter(QHash<QString, QString> answers, QTextStream& err);

    // Forgets what the previous input left unanswered.
    void startInput() { unanswered_.clear(); }
    // What the current input asked that the command line does not answer (empty: nothing). An
    // input with such a question has failed, whatever the reader made of the default answer.
    const QString& unanswered() const { return unanswered_; }

    void message(const QString& text, const QString& title, MsgIcon icon) override;
    MsgButton ask(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                  MsgButton defaultButton) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title,
                                     const QString& proposed) override;
    std::optional<double> inputNumber(const QString& prompt, const QString& title,
                                      double proposed) override;
    std::optional<FileDialogResult> openFileName(const FileDialogSpec& spec) override;
    std::optional<FileDialogResult> saveFileName(const FileDialogSpec& spec) override;
    void showConditions(const QString& caption, const QString& text) override;
    void showMeasInfo(const MeasHeader& header) override;
    void beep() override;

private:
    void print(const QString& title, const QString& text, const QString& answer = QString());
    void noAnswer(const QString& what);

    QHash<QString, QString> answers_;
    QTextStream& err_;
    QString unanswered_;
};
