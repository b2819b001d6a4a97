#pragma once
// A prompter for tests: it is told, in order, every prompt the code under test will show and
// what the person answers; any other prompt, or one left unshown, fails the test.
#include "base/Prompter.h"

#include <QString>
#include <deque>
#include <optional>

class ScriptedPrompter : public Prompter {
public:
    enum class Kind {
        Message,
        Ask,
        InputText,
        InputNumber,
        OpenFile,
        SaveFile,
        Conditions,
        MeasInfo,
        Beep,
        ChooseChannels,
        ChooseEdge,
        Normalization,
        ChooseColumns
    };

    struct Step {
        Kind kind;
        QString text;              // message / question / prompt / caption; empty: not checked
        QString title;             // empty: not checked
        std::optional<MsgIcon> icon;
        MsgButton button = MsgButton::Ok;                   // answer of ask
        std::optional<QString> textAnswer;                  // answer of inputText
        std::optional<double> numberAnswer;                 // answer of inputNumber
        std::optional<FileDialogResult> file;               // answer of a file dialog
        FileDialogSpec seenDialog{};                        // filled with what was asked
        std::optional<ChannelChoice> channels;              // answer of chooseChannels
        std::optional<EdgeChoice> edge;                     // answer of chooseEdge
        std::optional<NormChoice> normalization;            // answer of askNormalization
        std::optional<ColumnChoice> columns;                // answer of chooseColumns
    };

    ~ScriptedPrompter() override;

    // Expectations, in the order the prompts must come.
    ScriptedPrompter& expectMessage(const QString& text, const QString& title, MsgIcon icon);
    ScriptedPrompter& expectAsk(const QString& text, const QString& title, MsgButton answer);
    ScriptedPrompter& expectInputText(const QString& prompt, std::optional<QString> answer);
    ScriptedPrompter& expectInputNumber(const QString& prompt, std::optional<double> answer);
    ScriptedPrompter& expectOpenFile(std::optional<QString> path, int filterIndex = 1);
    ScriptedPrompter& expectSaveFile(std::optional<QString> path, int filterIndex = 1);
    ScriptedPrompter& expectConditions(const QString& caption = QString());
    ScriptedPrompter& expectMeasInfo();
    ScriptedPrompter& expectBeep();
    // The channel dialog, answered with `answer` (no value: nobody answered).
    ScriptedPrompter& expectChooseChannels(std::optional<ChannelChoice> answer);
    // The edge question, answered with `answer` (no value: nobody answered).
    ScriptedPrompter& expectChooseEdge(std::optional<EdgeChoice> answer);
    // The normalisation dialog under `caption`, answered with `answer` (no value: nobody answered).
    ScriptedPrompter& expectNormalization(const QString& caption, std::optional<NormChoice> answer);
    // The column question, answered with `answer` (no value: nobody answered).
    ScriptedPrompter& expectChooseColumns(std::optional<ColumnChoice> answer);
    // Accepts every conditions report and measured-data window without listing them.
    ScriptedPrompter& allowReports();

    // Everything that was asked, for closer checks.
    struct Seen {
        Kind kind;
        QString text, title;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
        MsgButton defaultButton = MsgButton::Ok;
        FileDialogSpec dialog{};
        QString proposed{};  // the proposed answer of a one-value input, as text
    };
    const std::vector<Seen>& seen() const { return seen_; }
    QString lastConditionsText() const { return lastConditions_; }
    // What the last channel question showed.
    const std::optional<ChannelSetup>& lastChannelSetup() const { return lastChannelSetup_; }
    // What the last column question showed.
    const std::optional<ColumnSetup>& lastColumnSetup() const { return lastColumnSetup_; }
    // The edge energy in the header when the edge question came (the first guess).
    std::optional<float> lastEdgeGuess() const { return lastEdgeGuess_; }
    // What the last normalisation dialog proposed.
    const std::optional<NormProposal>& lastNormProposal() const { return lastNormProposal_; }
    bool done() const { return steps_.empty(); }

    void message(const QString& text, const QString& title, MsgIcon icon) override;
    MsgButton ask(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                  MsgButton defaultButton) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title,
                                     const QString& proposed) override;
    std::optional<double> inputNumber(const QString& prompt, const QString& title,
                                      double proposed) override;
    std::optional<FileDialogResult> openFileName(const FileDialogSpec& dialogSpec) override;
    std::optional<FileDialogResult> saveFileName(const FileDialogSpec& dialogSpec) override;
    void showConditions(const QString& caption, const QString& text) override;
    void showMeasInfo(const MeasHeader& header) override;
    void beep() override;
    std::optional<ChannelChoice> chooseChannels(const ChannelSetup& setup) override;
    std::optional<EdgeChoice> chooseEdge(const Spectrum& spectrum) override;
    std::optional<NormChoice> askNormalization(const NormProposal& proposal) override;
    std::optional<ColumnChoice> chooseColumns(const ColumnSetup& setup) override;

private:
    Step take(Kind kind, const QString& text, const QString& title, std::optional<MsgIcon> icon);
    std::deque<Step> steps_;
    std::vector<Seen> seen_;
    bool allowReports_ = false;
    QString lastConditions_;
    std::optional<ChannelSetup> lastChannelSetup_;
    std::optional<ColumnSetup> lastColumnSetup_;
    std::optional<float> lastEdgeGuess_;
    std::optional<NormProposal> lastNormProposal_;
};

// Prints a QString in gtest failure messages.
void PrintTo(const QString& s, std::ostream* os);
