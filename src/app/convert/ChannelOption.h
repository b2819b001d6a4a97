#pragma once
// The converter's answer to the channel dialog of a multi-channel Photon Factory file: the I
// channels named on the command line (or all of them), checked against the channels the file
// really has, and the dialog's angle option.
#include "base/ChannelChoice.h"

#include <QString>
#include <QVector>
#include <optional>
#include <variant>

// Reads --channels: "all" or positive channel numbers separated by commas, either followed by
// ",ref=N" for the reference channel. No value when the text is none of these.
std::optional<ChannelRequest> ParseChannelRequest(const QString& text);

// The file's channels, one line each: "Ch.3 蛍光 (code 3)", indented by two blanks.
QString ChannelListing(const ChannelSetup& setup);
// The chosen I channels as a person reads them: "Ch.3 蛍光 + Ch.4 蛍光", and the reference
// channel when one is named: ", reference Ch.5 透過".
QString ChosenChannelsText(const ChannelSetup& setup, const ChannelChoice& choice);
