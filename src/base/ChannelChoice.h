#pragma once
// The channel question of a multi-channel Photon Factory file: what the person is shown
// (ChannelSetup) and what was confirmed (ChannelChoice). The reader builds the setup, a prompter
// asks, and the reader checks the answer against the setup before using it.
#include <QString>
#include <QVector>
#include <variant>

// Counter channel codes of the 9809 layout.
enum PfChannelCode : int {
    ChannelIo = 1,
    ChannelTransmission = 2,
    ChannelFluorescence = 3,
    ChannelElectronYield = 4,
};

inline bool IsIChannelCode(int code)
{
    return code == ChannelTransmission || code == ChannelFluorescence || code == ChannelElectronYield;
}

struct ChannelEntry {
    int number = 0;   // channel number as the file counts it
    int code = 0;     // 1 Io, 2 transmission, 3 fluorescence, 4 electron yield, other: unused
    QString caption;  // what its check box reads, e.g. "Ch.3 蛍光"
};

// What was confirmed; it does not change after the confirming press.
struct ChannelChoice {
    int ioChannel = 0;
    QVector<int> iChannels;  // ascending channel numbers, summed into I
    int modeCode = 0;        // code of the first I channel: 2, 3 or 4
    bool useEncoder = false; // angles taken from the encoder readings
    // A further detector channel after the sample (参照): the reference foil's, whose
    // mu = ln(I / Iref) calibrates the energy. 0: none.
    int refChannel = 0;
};

struct ChannelSetup {
    QString caption;              // the dialog's caption while it waits for the person
    int firstChannel = 0;
    int lastChannel = 0;
    int ioChannel = 0;
    QVector<ChannelEntry> channels; // firstChannel..lastChannel in order
    bool offerEncoder = true;       // the angle option (drive or encoder) is offered
    // The answer a prompter that cannot ask takes: every I channel of the first I channel's
    // code, angles as driven. The dialog itself starts with nothing checked.
    ChannelChoice proposed;
    // Why the channels already chosen for files of this kind (ReadOptions) do not fit this one;
    // empty when none were chosen. The dialog asks afresh either way.
    QString refusal;

    const ChannelEntry* entry(int number) const
    {
        const int i = number - firstChannel;
        return i >= 0 && i < channels.size() ? &channels[i] : nullptr;
    }
};

// The check-box caption of a channel: "Ch.n Io", "Ch.n 透過" / " 蛍光" / " 収量", "Ch. n 不明".
QString ChannelCaption(int number, int code);
// A channel as a refusal names it: "Ch.3 蛍光 (code 3)".
QString ChannelWithCode(const ChannelEntry& entry);
// Channels first..last with their codes (codes[0] belongs to `first`), with the proposal filled.
ChannelSetup MakeChannelSetup(const QString& caption, int first, const QVector<int>& codes,
                              int ioChannel);
// True when `choice` names at least one I channel of `setup`, all of one code, each once.
bool IsValidChoice(const ChannelSetup& setup, const ChannelChoice& choice);

// The I channels chosen once for every file of a kind: all of them, or channel numbers.
struct ChannelRequest {
    bool all = false;
    QVector<int> numbers;
    int reference = 0;  // the reference channel, 0: none
};

// The choice the dialog would have confirmed for `request` on this file, or the reason why it could
// not have confirmed it. `all` is what its all-channels box chooses: every I channel, offered only
// when they share one code.
std::variant<ChannelChoice, QString> ChoiceFor(const ChannelSetup& setup, const ChannelRequest& request,
                                               bool useEncoder);
