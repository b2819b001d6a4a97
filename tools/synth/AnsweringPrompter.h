#pragma once
// A prompter for reading without a person, as the benchmarks and the fuzz targets read: every
// question is answered Yes, every input with its proposed value, the channel and column questions
// with what they propose; messages and reports pass unseen, but are counted.
#include "base/Prompter.h"

class AnsweringPrompter : public Prompter {
public:
    void message(const QString&, const QString&, MsgIcon) override { ++messages; }
    MsgButton ask(const QString&, const QString&, MsgIcon, MsgButtons, MsgButton) override
    {
        return MsgButton::Yes;
    }
    std::optional<QString> inputText(const QString&, const QString&, const QString& proposed) override
    {
        return proposed;
    }
    std::optional<double> inputNumber(const QString&, const QString&, double proposed) override
    {
        return proposed;
    }
    std::optional<FileDialogResult> openFileName(const FileDialogSpec&) override { return std::nullopt; }
    std::optional<FileDialogResult> saveFileName(const FileDialogSpec&) override { return std::nullopt; }
    void showConditions(const QString&, const QString&) override {}
    void showMeasInfo(const MeasHeader&) override {}
    std::optional<ChannelChoice> chooseChannels(const ChannelSetup& setup) override { return setup.proposed; }
    std::optional<ColumnChoice> chooseColumns(const ColumnSetup& setup) override { return setup.proposed; }
    void beep() override {}

    int messages = 0;
};
