/*
 * Turns tags, contacts and deadline badges into the maps QML reads, and turns tag maps back into
 * records. Tags make the round trip through text: the identifier in upper case without braces, the
 * colour by its raw name. The remaining helpers work out how many chips a row shows and how wide
 * they may be. All of it is computed from the arguments, with no state in the object.
 */
#include "record_views.h"

#include <algorithm>

RecordViews::RecordViews(QObject *parent)
    : QObject(parent)
{
}

QVariantMap RecordViews::tag(const TagItem &tag)
{
    return {{QStringLiteral("id"), tag.id.toString(QUuid::WithoutBraces).toUpper()},
            {QStringLiteral("name"), tag.name},
            {QStringLiteral("colorOption"), rawValue(tag.color)}};
}

QVariantList RecordViews::tags(const QList<TagItem> &tags)
{
    QVariantList list;
    list.reserve(tags.size());
    for (const TagItem &item : tags)
        list.append(tag(item));
    return list;
}

std::optional<TagItem> RecordViews::tagFrom(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    const QUuid id(map.value(QStringLiteral("id")).toString());
    // A missing or malformed identifier parses to a null one, so this single test rejects both.
    if (id.isNull())
        return std::nullopt;
    // An unknown colour falls back to gray instead of losing the tag.
    return TagItem{id, map.value(QStringLiteral("name")).toString(),
                   fromRawValue<TagColorOption>(map.value(QStringLiteral("colorOption")).toString())
                       .value_or(TagColorOption::gray)};
}

QList<TagItem> RecordViews::tagsFrom(const QVariantList &values)
{
    QList<TagItem> list;
    for (const QVariant &value : values) {
        if (const auto item = tagFrom(value))
            list.append(*item);
    }
    return list;
}

QVariantMap RecordViews::contact(const CompanyContact &contact)
{
    // The lines under the name: the texts that are not empty (blanks count).
    QStringList lines;
    for (const QString &line : {contact.role, contact.email, contact.phone}) {
        if (!line.isEmpty())
            lines.append(line);
    }
    return {{QStringLiteral("displayName"), contact.displayName()},
            {QStringLiteral("role"), contact.role},
            {QStringLiteral("email"), contact.email},
            {QStringLiteral("phone"), contact.phone},
            {QStringLiteral("lines"), lines}};
}

QVariantMap RecordViews::badge(const std::optional<DeadlineBadges::Badge> &badge)
{
    if (!badge)
        return {};
    return {{QStringLiteral("text"), badge->text}, {QStringLiteral("tone"), DeadlineBadges::toneName(badge->tone)}};
}

int RecordViews::rowChipCount(int tagCount)
{
    return std::clamp(tagCount, 0, 4);
}

int RecordViews::infoRowChipCount(int tagCount)
{
    // Four tags already give three chips here, while rowChipCount still shows all four. A negative
    // count gives zero.
    return tagCount >= 4 ? 3 : std::max(tagCount, 0);
}

QStringList RecordViews::colorOptions()
{
    return rawValues<TagColorOption>();
}

QString RecordViews::colorOptionName(const QString &colorOption)
{
    const auto option = fromRawValue<TagColorOption>(colorOption);
    return option ? displayName(*option) : QString();
}

qreal RecordViews::sharedWidthCap(const QVariantList &widths, qreal available)
{
    QList<qreal> sorted;
    for (const QVariant &width : widths)
        sorted.append(width.toReal());
    std::sort(sorted.begin(), sorted.end());
    qreal remaining = available;
    // Ascending order lets each narrow chip hand its unused share to the wider ones. Widths 30, 50
    // and 100 in 150: 30 fits its share of 50, 50 fits 60, and 100 exceeds the 70 left, so the cap
    // is 70.
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const qreal share = remaining / qreal(sorted.size() - i);
        // A negative share is raised to zero because a negative result means that all chips fit.
        if (sorted.at(i) > share)
            return std::max<qreal>(0, share);
        remaining -= sorted.at(i);
    }
    return -1;
}
