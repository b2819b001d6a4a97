#include "app/convert/ChannelOption.h"

#include <QStringList>
#include <algorithm>

namespace {

QString Named(const ChannelEntry& e) { return QStringLiteral("%1 (code %2)").arg(e.caption).arg(e.code); }

// Why the dialog would not let channel `n` be checked, empty when it would.
QString RefusalOf(const ChannelSetup& setup, int n)
{
    const ChannelEntry* e = setup.entry(n);
    if (!e) return QStringLiteral("the file has no channel %1").arg(n);
    if (e->code == ChannelIo) return QStringLiteral("channel %1 is the Io channel").arg(n);
    if (!IsIChannelCode(e->code)) return QStringLiteral("channel %1 is not an I channel: %2").arg(n).arg(Named(*e));
    return {};
}

QVector<int> AllIChannels(const ChannelSetup& setup)
{
    QVector<int> all;
    for (const ChannelEntry& e : setup.channels)
        if (IsIChannelCode(e.code)) all.push_back(e.number);
    return all;
}

} // namespace

std::optional<ChannelRequest> ParseChannelRequest(const QString& text)
{
    ChannelRequest request;
    if (text.trimmed().compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
        request.all = true;
        return request;
    }
    for (const QString& item : text.split(u',')) {
        bool ok = false;
        const int n = item.trimmed().toInt(&ok);
        if (!ok || n < 1) return std::nullopt;
        request.numbers.push_back(n);
    }
    return request;
}

std::variant<ChannelChoice, QString> ChoiceFor(const ChannelSetup& setup, const ChannelRequest& request,
                                              bool useEncoder)
{
    ChannelChoice choice;
    choice.ioChannel = setup.ioChannel;
    choice.useEncoder = useEncoder && setup.offerEncoder;
    choice.iChannels = request.all ? AllIChannels(setup) : request.numbers;
    for (int n : choice.iChannels) {
        const QString why = RefusalOf(setup, n);
        if (!why.isEmpty()) return why;
    }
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
                   .arg(Named(first), Named(e));
    }
    choice.modeCode = first.code;
    return choice;
}

QString ChannelListing(const ChannelSetup& setup)
{
    QStringList lines;
    for (const ChannelEntry& e : setup.channels) lines << QStringLiteral("  ") + Named(e);
    return lines.join(u'\n');
}

QString ChosenChannelsText(const ChannelSetup& setup, const ChannelChoice& choice)
{
    QStringList names;
    for (int n : choice.iChannels) {
        const ChannelEntry* e = setup.entry(n);
        names << (e ? e->caption : QString::number(n));
    }
    return names.join(QStringLiteral(" + "));
}
