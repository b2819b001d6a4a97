#pragma once
// The prompter of the headless converter: questions are answered from command-line options,
// message boxes are printed to standard error as "title: text", and every window stays shut.
#include "app/convert/ChannelOption.h"
#include "app/convert/ColumnsOption.h"
#include "app/convert/EdgeOption.h"
#include "base/Prompter.h"
#include "base/ReadOptions.h"
#include "exafs/EdgeTableSource.h"

#include <QString>
#include <QTextStream>
#include <map>
#include <vector>

// A reader's question that an option answers.
struct AnswerOption {
    QString name;          // the option, without "--"
    ReadQuestion question;
    QString valueName;     // for --help
    QString description;   // for --help
};
const std::vector<AnswerOption>& AnswerOptions();

// The texts given to those options, by question.
using GivenAnswers = std::map<ReadQuestion, QString>;

// What the reader options of the command line say: the answers, and the texts that answer
// nothing (a yes/no question answered "perhaps", a number "20kV"). Such a text fails only an input
// that asks its question, as the question would have been refused an answer.
struct CommandLineAnswers {
    ReadOptions options;
    GivenAnswers unusable;
};
CommandLineAnswers ReadAnswers(const GivenAnswers& given);

// A measurement-condition report as a reader showed it.
struct ConditionReport {
    QString caption;
    QString text;
};

class CliPrompter : public Prompter {
public:
    // `unusable`: the texts given to reader options that answer nothing (CommandLineAnswers).
    CliPrompter(GivenAnswers unusable, QTextStream& err);

    // The answer to every edge question (--edge, --edge-energy; none given: the preselected line).
    void setEdgeAnswer(EdgeAnswer edge) { edge_ = std::move(edge); }
    // Whether --edge or --edge-energy was given, and whether the current input asked for its edge.
    bool edgeGiven() const { return edge_.given(); }
    // Whether a question ended the whole run (the edge table cannot be had): the program ends
    // there, as the window program would.
    bool runEnded() const { return runEnded_; }
    bool edgeAsked() const { return edgeAsked_; }

    // The answer to every column question (--columns; none given: only a proposal the file's own
    // standard makes is taken).
    void setColumnsAnswer(std::optional<ColumnRequest> columns) { columns_ = std::move(columns); }

    // Forgets what the previous input left unanswered, the reports it showed and its edge question.
    void startInput();
    // Why the current input has failed for want of an answer (empty: nothing is missing). An
    // input with such a question has failed, whatever the reader made of the default answer.
    const QString& unanswered() const { return unanswered_; }
    // The condition reports the current input showed, in order.
    const std::vector<ConditionReport>& reports() const { return reports_; }

    void message(const QString& text, const QString& title, MsgIcon icon) override;
    MsgButton ask(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                  MsgButton defaultButton) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title,
                                     const QString& proposed) override;
    std::optional<double> inputNumber(const QString& prompt, const QString& title,
                                      double proposed) override;
    MsgButton askRead(ReadQuestion question, const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons, MsgButton defaultButton) override;
    std::optional<QString> inputReadText(ReadQuestion question, const QString& prompt, const QString& title,
                                         const QString& proposed) override;
    std::optional<double> inputReadNumber(ReadQuestion question, const QString& prompt, const QString& title,
                                          double proposed) override;
    void readAnswerTaken(ReadQuestion question, const QString& text, const QString& title,
                         const QString& answer) override;
    std::optional<FileDialogResult> openFileName(const FileDialogSpec& dialogSpec) override;
    std::optional<FileDialogResult> saveFileName(const FileDialogSpec& dialogSpec) override;
    void showConditions(const QString& caption, const QString& text) override;
    void showMeasInfo(const MeasHeader& header) override;
    std::optional<ChannelChoice> chooseChannels(const ChannelSetup& setup) override;
    void channelsTaken(const ChannelSetup& setup, const ChannelChoice& choice) override;
    std::optional<EdgeChoice> chooseEdge(const Spectrum& spectrum) override;
    std::optional<ColumnChoice> chooseColumns(const ColumnSetup& setup) override;
    void beep() override;

private:
    bool runEnded_ = false;
    void print(const QString& title, const QString& text, const QString& answer = QString());
    void fail(const QString& why);

    GivenAnswers unusable_;
    EdgeAnswer edge_;
    std::optional<ColumnRequest> columns_;
    bool edgeAsked_ = false;
    EdgeTableSource tables_;  // read at the first edge that needs it, then kept for the run
    QTextStream& err_;
    QString unanswered_;
    std::vector<ConditionReport> reports_;
};
