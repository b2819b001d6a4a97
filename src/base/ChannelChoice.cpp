/*
 * Builds the channel question for a multi-channel file and turns an answer, or a request made in
 * advance, into a checked choice. MakeChannelSetup lays out consecutively numbered channels with
 * captions and a proposed answer. ChoiceFor resolves a request against such a setup and returns
 * either a choice or the text of a refusal, while IsValidChoice gives a plain yes or no. Nothing
 * is shared between calls; everything travels in the setup and the choice.
 */
#include "base/ChannelChoice.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// Why the dialog would not let channel `n` be checked, empty when it would.
QString RefusalOf(const ChannelSetup& setup, int n)
{
    // An unknown number must be caught first, since the later tests read the entry. Io has its own
    // wording ahead of the general test, which would refuse it too.
    const ChannelEntry* e = setup.entry(n);
    if (!e) return QStringLiteral("the file has no channel %1").arg(n);
    if (e->code == ChannelIo) return QStringLiteral("channel %1 is the Io channel").arg(n);
    if (!IsIChannelCode(e->code))
        return QStringLiteral("channel %1 is not an I channel: %2").arg(n).arg(ChannelWithCode(*e));
    return {};
}

QVector<int> AllIChannels(const ChannelSetup& setup)
{
    QVector<int> all;
    for (const ChannelEntry& e : setup.channels)
        if (IsIChannelCode(e.code)) all.push_back(e.number);
    return all;
}

}  // namespace

QString ChannelWithCode(const ChannelEntry& e)
{
    return QStringLiteral("%1 (code %2)").arg(e.caption).arg(e.code);
}

QString ChannelCaption(int number, int code)
{
    const QString n = QString::number(number);
    switch (code) {
    case ChannelIo: return QStringLiteral("Ch.") + n + QStringLiteral(" Io");
    // The kinds are words of the interface; "Ch." and the number read the same in both languages.
    case ChannelTransmission: return QCoreApplication::translate("ChannelChoice", "Ch.%1 透過").arg(n);
    case ChannelFluorescence: return QCoreApplication::translate("ChannelChoice", "Ch.%1 蛍光").arg(n);
    case ChannelElectronYield: return QCoreApplication::translate("ChannelChoice", "Ch.%1 収量").arg(n);
    default: return QCoreApplication::translate("ChannelChoice", "Ch. %1 不明").arg(n);
    }
}

ChannelSetup MakeChannelSetup(const QString& caption, int first, const QVector<int>& codes,
                              int ioChannel)
{
    ChannelSetup setup;
    setup.caption = caption;
    setup.firstChannel = first;
    // Inclusive: four codes from channel 1 give 4, and no codes give first - 1.
    setup.lastChannel = first + int(codes.size()) - 1;
    setup.ioChannel = ioChannel;
    for (int i = 0; i < codes.size(); ++i)
        setup.channels.push_back({first + i, codes[i], ChannelCaption(first + i, codes[i])});

    setup.proposed.ioChannel = ioChannel;
    for (const ChannelEntry& c : setup.channels) {
        if (!IsIChannelCode(c.code)) continue;
        if (setup.proposed.modeCode == 0) setup.proposed.modeCode = c.code;
        if (c.code == setup.proposed.modeCode) setup.proposed.iChannels.push_back(c.number);
    }
    return setup;
}

bool IsValidChoice(const ChannelSetup& setup, const ChannelChoice& choice)
{
    // Must come first, because front() below needs a non-empty list.
    if (choice.iChannels.isEmpty()) return false;
    if (!std::is_sorted(choice.iChannels.begin(), choice.iChannels.end())) return false;
    // Finds every repeat only because the list is already known to be sorted.
    if (std::adjacent_find(choice.iChannels.begin(), choice.iChannels.end()) != choice.iChannels.end())
        return false;
    const ChannelEntry* firstEntry = setup.entry(choice.iChannels.front());
    if (!firstEntry || !IsIChannelCode(firstEntry->code)) return false;
    // A reference is a channel of the file other than Io and the sample's own.
    if (choice.refChannel != 0 && (!setup.entry(choice.refChannel) || choice.refChannel == setup.ioChannel ||
                                   choice.iChannels.contains(choice.refChannel)))
        return false;
    return std::all_of(choice.iChannels.begin(), choice.iChannels.end(), [&](int n) {
        const ChannelEntry* e = setup.entry(n);
        return e && e->code == firstEntry->code;
    });
}

std::variant<ChannelChoice, QString> ChoiceFor(const ChannelSetup& setup, const ChannelRequest& request,
                                               bool useEncoder)
{
    ChannelChoice choice;
    choice.ioChannel = setup.ioChannel;
    choice.useEncoder = useEncoder && setup.offerEncoder;
    choice.iChannels = request.all ? AllIChannels(setup) : request.numbers;
    // Once this loop passes, every number has an entry, so the dereferences below cannot meet
    // null.
    for (int n : choice.iChannels) {
        const QString why = RefusalOf(setup, n);
        if (!why.isEmpty()) return why;
    }
    // Sorting brings repeats together, so 4, 2, 4 becomes 2, 4, 4 and is refused for 4. It also
    // makes the lowest channel the one that sets the mode.
    std::sort(choice.iChannels.begin(), choice.iChannels.end());
    const auto twice = std::adjacent_find(choice.iChannels.begin(), choice.iChannels.end());
    if (twice != choice.iChannels.end()) return QStringLiteral("channel %1 is named twice").arg(*twice);
    if (choice.iChannels.isEmpty()) return QStringLiteral("the file has no I channel");
    const ChannelEntry& first = *setup.entry(choice.iChannels.front());
    for (int n : choice.iChannels) {
        const ChannelEntry& e = *setup.entry(n);
        if (e.code == first.code) continue;
        return (request.all ? QStringLiteral("all cannot be chosen: ") : QString()) +
               QStringLiteral("%1 and %2 measure different things; only I channels of one code are summed")
                   .arg(ChannelWithCode(first), ChannelWithCode(e));
    }
    choice.modeCode = first.code;
    choice.refChannel = request.reference;
    if (request.reference != 0 && !IsValidChoice(setup, choice))
        return QStringLiteral("channel %1 cannot be the reference").arg(request.reference);
    return choice;
}
