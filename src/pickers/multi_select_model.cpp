/*
 * The getters compute their values from the raw item maps and the selection each time they are
 * read; nothing is cached. The input signals are funnelled into stateChanged, which makes bindings
 * read the derived properties again. Items become plain records first, then are narrowed to the
 * chosen ones for the summary, dots and overflow, or filtered by the search text for the rows.
 */
#include "pickers/multi_select_model.h"

#include "model/enums.h"
#include "pickers/dropdown_rules.h"

namespace {

// Fills at most one of the two keys, so a reader can tell a palette name from a free colour. A
// text that is no TagColorOption raw value goes to "hex" as it stands, without a check of its
// form.
void putColorFields(QVariantMap &map, const QString &color)
{
    const bool named = bool(fromRawValue<TagColorOption>(color));
    map.insert(QStringLiteral("colorName"), named ? color : QString());
    map.insert(QStringLiteral("hex"), named ? QString() : color);
}

// The fallback to "name" lets tag maps, which carry no "title", be listed unchanged.
QString itemTitle(const QVariantMap &map)
{
    const QString title = map.value(QStringLiteral("title")).toString();
    return title.isEmpty() ? map.value(QStringLiteral("name")).toString() : title;
}

} // namespace

MultiSelectModel::MultiSelectModel(QObject *parent)
    : QObject(parent)
{
    // The braced list compiles only while these signals share one signature. An input property
    // added later must join it, or its changes leave the derived properties stale.
    for (auto signal : {&MultiSelectModel::itemsChanged, &MultiSelectModel::selectionChanged,
                        &MultiSelectModel::placeholderChanged, &MultiSelectModel::searchTextChanged})
        connect(this, signal, this, &MultiSelectModel::stateChanged);
}

QList<MultiSelectModel::Item> MultiSelectModel::parsedItems() const
{
    QList<Item> list;
    list.reserve(m_items.size());
    for (const QVariant &value : m_items) {
        const QVariantMap map = value.toMap();
        // "colorOption" wins when an item carries both keys.
        QString color = map.value(QStringLiteral("colorOption")).toString();
        if (color.isEmpty())
            color = map.value(QStringLiteral("color")).toString();
        list.append({map.value(QStringLiteral("id")).toString(), itemTitle(map), color});
    }
    return list;
}

QList<MultiSelectModel::Item> MultiSelectModel::chosenItems() const
{
    // The result follows the order of the items, not of the selection: items a, b, c with the
    // selection [c, a] give a, c.
    const Dropdowns::IdentifierSet selection(m_selection.toStringList());
    if (selection.isEmpty())
        return {};
    QList<Item> chosen;
    for (const Item &item : parsedItems()) {
        if (selection.contains(item.id))
            chosen.append(item);
    }
    return chosen;
}

QString MultiSelectModel::summary() const
{
    QStringList titles;
    for (const Item &item : chosenItems())
        titles.append(item.title);
    return Dropdowns::multiSelectSummary(titles, m_placeholder);
}

// Counts entries found among the items, so a selection holding only unknown identifiers reads as
// false.
bool MultiSelectModel::hasSelection() const
{
    return !chosenItems().isEmpty();
}

QVariantList MultiSelectModel::dots() const
{
    QVariantList dots;
    for (const Item &item : chosenItems().mid(0, Dropdowns::selectionDotLimit)) {
        QVariantMap dot;
        putColorFields(dot, item.color);
        dots.append(dot);
    }
    return dots;
}

QString MultiSelectModel::overflowText() const
{
    // Receives the number of all chosen entries, not only those left without a dot.
    return Dropdowns::selectionOverflowText(int(chosenItems().size()));
}

QVariantList MultiSelectModel::rows() const
{
    const Dropdowns::IdentifierSet selection(m_selection.toStringList());
    QVariantList rows;
    for (const Item &item : parsedItems()) {
        // The search hides rows only: a chosen entry that does not match stays in the selection
        // and the summary.
        if (!Dropdowns::matchesSearch(item.title, m_searchText))
            continue;
        QVariantMap row{{QStringLiteral("id"), item.id},
                        {QStringLiteral("title"), item.title},
                        {QStringLiteral("chosen"), selection.contains(item.id)},
                        {QStringLiteral("last"), false}};
        putColorFields(row, item.color);
        rows.append(row);
    }
    if (!rows.isEmpty()) {
        // Marked after filtering, since the last item may not be listed. toMap() returns a copy,
        // so the changed map has to be stored back.
        QVariantMap last = rows.last().toMap();
        last.insert(QStringLiteral("last"), true);
        rows.last() = last;
    }
    return rows;
}

QString MultiSelectModel::emptyMessage() const
{
    // Whether a row is listed, without making them all.
    for (const QVariant &value : m_items) {
        // Must stay the same test as in rows(), or the message could appear above a filled list.
        if (Dropdowns::matchesSearch(itemTitle(value.toMap()), m_searchText))
            return QString();
    }
    // The search text alone picks the wording: with text typed, even an empty item list gives
    // "Aucun résultat".
    return m_searchText.isEmpty() ? QStringLiteral("Aucun élément disponible") : QStringLiteral("Aucun résultat");
}

QStringList MultiSelectModel::toggled(const QString &id) const
{
    return Dropdowns::toggledIdentifier(m_selection.toStringList(), id);
}
