#pragma once
// A reader's question, answered from its ReadOptions when they hold the answer (the prompter is
// only told, for its record) and otherwise asked; the answer the person gives is written back, so
// the next file of the series is not asked again. A cancelled input leaves the answer open.
#include "base/Prompter.h"
#include "base/ReadOptions.h"

#include <QString>
#include <optional>

// A yes/no box: true for Yes.
bool AskYesNo(std::optional<bool>& answer, ReadQuestion question, Prompter& prompter, const QString& text,
              const QString& title, MsgIcon icon, MsgButton defaultButton);
std::optional<QString> AskText(std::optional<QString>& answer, ReadQuestion question, Prompter& prompter,
                               const QString& prompt, const QString& title, const QString& proposed);
std::optional<double> AskNumber(std::optional<double>& answer, ReadQuestion question, Prompter& prompter,
                                const QString& prompt, const QString& title, double proposed);

// The channel dialog of `setup`: the channels the options name when they fit this file, else the
// person's choice (no value when nobody chose).
std::optional<ChannelChoice> AskChannels(ReadOptions& options, ChannelSetup setup, Prompter& prompter);
