#include "base/ChannelChoice.h"

#include <QCoreApplication>
#include <algorithm>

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
    if (choice.iChannels.isEmpty()) return false;
    if (!std::is_sorted(choice.iChannels.begin(), choice.iChannels.end())) return false;
    if (std::adjacent_find(choice.iChannels.begin(), choice.iChannels.end()) != choice.iChannels.end())
        return false;
    const ChannelEntry* firstEntry = setup.entry(choice.iChannels.front());
    if (!firstEntry || !IsIChannelCode(firstEntry->code)) return false;
    return std::all_of(choice.iChannels.begin(), choice.iChannels.end(), [&](int n) {
        const ChannelEntry* e = setup.entry(n);
        return e && e->code == firstEntry->code;
    });
}
