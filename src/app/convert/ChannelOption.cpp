/*
 * Turns the text of a channel option into a request, and a file's channels into text for messages.
 * ParseChannelRequest checks the form only, without knowing the file's channels. The other two
 * functions take their names from the setup.
 */
#include "app/convert/ChannelOption.h"

#include <QStringList>

std::optional<ChannelRequest> ParseChannelRequest(const QString& text)
{
    ChannelRequest request;
    QStringList items = text.split(u',');
    // "ref=N" names the reference channel, after the I channels.
    if (items.size() > 1 && items.back().trimmed().startsWith(QLatin1String("ref="), Qt::CaseInsensitive)) {
        bool ok = false;
        // Taken off the list first, so "3,4,ref=5" leaves 3 and 4, and "all,ref=5" leaves the
        // single item the next test needs.
        request.reference = items.takeLast().trimmed().mid(4).toInt(&ok);
        if (!ok || request.reference < 1) return std::nullopt;
    }
    if (items.size() == 1 &&
        items.front().trimmed().compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
        request.all = true;
        return request;
    }
    for (const QString& item : items) {
        bool ok = false;
        // A lone "ref=5" and the empty item in "3,,4" fail here.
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
    QString text = names.join(QStringLiteral(" + "));
    // A reference of 0 means none, and one without an entry is left out.
    if (const ChannelEntry* ref = choice.refChannel ? setup.entry(choice.refChannel) : nullptr)
        text += QStringLiteral(", reference ") + ref->caption;
    return text;
}
