#include "app/convert/ChannelOption.h"

#include <QStringList>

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

QString ChannelListing(const ChannelSetup& setup)
{
    QStringList lines;
    for (const ChannelEntry& e : setup.channels) lines << QStringLiteral("  ") + ChannelWithCode(e);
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
