/*
 * Turns a caller's kind, items and selection into what one dropdown draws, and a clicked key into
 * the next selection value. The getters parse the items and the selection afresh at each call, so
 * no cache can go stale; the constructor funnels the property change signals into stateChanged,
 * which makes QML read them again. The kind text steers almost every method. A click travels from
 * a row's key through chosen() to the caller, and comes back as a new selection that rows() then
 * shows. Tag and category keys are compared as identifiers, the other kinds' keys as plain text.
 */
#include "pickers/filter_dropdown_model.h"

#include "model/enums.h"
#include "pickers/dropdown_rules.h"
#include "platform/symbols.h"

namespace {

// Matched exactly against item keys in rows(), where it changes just the marker; a click toggles
// this key like any other calendar key.
const QString untaggedCalendarKey = QStringLiteral("custom_untagged");

// The order of the keys is their priority. A value that is present but empty still wins: with "id"
// empty and "key" set to "x", the result is the empty text.
QString firstText(const QVariantMap &map, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QVariant value = map.value(QLatin1String(key));
        if (value.isValid() && !value.isNull())
            return value.toString();
    }
    return QString();
}

// A tag colour name stays a name; anything else is read as a colour text.
void putColor(QVariantMap &row, const QString &color)
{
    // One of the two entries is written and the other keeps makeRow's empty text. A text that is
    // no tag colour name goes to "hex" unchecked.
    if (fromRawValue<TagColorOption>(color))
        row.insert(QStringLiteral("colorName"), color);
    else
        row.insert(QStringLiteral("hex"), color);
}

// Gives every row the same twelve entries, so QML never meets a missing one; callers then
// overwrite what differs. The count starts at -1 because 0 is a possible count.
QVariantMap makeRow(const QString &key, const QString &kind, const QString &label)
{
    return {{QStringLiteral("key"), key},       {QStringLiteral("kind"), kind},
            {QStringLiteral("label"), label},   {QStringLiteral("chosen"), false},
            {QStringLiteral("dimmed"), false},  {QStringLiteral("marker"), QStringLiteral("none")},
            {QStringLiteral("symbol"), QString()}, {QStringLiteral("colorName"), QString()},
            {QStringLiteral("hex"), QString()}, {QStringLiteral("count"), -1},
            {QStringLiteral("colored"), false}, {QStringLiteral("divider"), false}};
}

} // namespace

FilterDropdownModel::FilterDropdownModel(QObject *parent)
    : QObject(parent)
{
    // A property added to the class must be listed here too, otherwise bindings on rows,
    // buttonText and the other derived values keep their old result when it changes. Each signal
    // is forwarded on its own, so three properties changing give three stateChanged.
    for (auto signal : {&FilterDropdownModel::kindChanged, &FilterDropdownModel::titleChanged,
                        &FilterDropdownModel::itemsChanged, &FilterDropdownModel::selectionChanged,
                        &FilterDropdownModel::searchTextChanged, &FilterDropdownModel::showNoItemOptionChanged,
                        &FilterDropdownModel::showSearchBarChanged, &FilterDropdownModel::noItemLabelChanged,
                        &FilterDropdownModel::noItemIconChanged, &FilterDropdownModel::sentinelIDChanged,
                        &FilterDropdownModel::buttonIconChanged, &FilterDropdownModel::buttonIconActiveChanged,
                        &FilterDropdownModel::itemCountsChanged, &FilterDropdownModel::useColorDotChanged})
        connect(this, signal, this, &FilterDropdownModel::stateChanged);
}

// Yields one Item per entry, in the caller's order, and drops nothing.
QList<FilterDropdownModel::Item> FilterDropdownModel::parsedItems() const
{
    QList<Item> list;
    list.reserve(m_items.size());
    const bool numbers = m_kind == u"year" || m_kind == u"month";
    for (const QVariant &value : m_items) {
        if (numbers) {
            const int n = value.toInt();
            // The number's decimal text serves as key, which chosen() later converts back: month 3
            // gives key "3" with its name as label. An entry that is no number reads as 0.
            list.append({QString::number(n), m_kind == u"year" ? QString::number(n) : Dropdowns::monthName(n), {}});
            continue;
        }
        const QVariantMap map = value.toMap();
        // Trying several names lets one parser serve all map kinds, such as {id, name,
        // colorOption} for tags and {key, label, hex} for calendars. An entry that is no map ends
        // up with three empty texts.
        list.append({firstText(map, {"id", "key"}), firstText(map, {"name", "label", "title"}),
                     firstText(map, {"colorOption", "color", "hex"})});
    }
    return list;
}

QStringList FilterDropdownModel::selectedList() const
{
    // A null selection gives an empty list, and a single text gives a list of one.
    return m_selection.toStringList();
}

QString FilterDropdownModel::selectedKey() const
{
    return m_selection.isNull() ? QString() : m_selection.toString();
}

int FilterDropdownModel::selectedNumber() const
{
    // Null or unconvertible selections give 0, which is also the value for no choice.
    return m_selection.toInt();
}

bool FilterDropdownModel::usesSentinel() const
{
    // A category dropdown has its sentinel whatever showNoItemOption says; for tags that option
    // decides.
    return (m_kind == u"tag" && m_showNoItemOption) || m_kind == u"category";
}

int FilterDropdownModel::selectionCount() const
{
    const QList<Item> items = parsedItems();
    QStringList keys;
    for (const Item &item : items)
        keys.append(item.key);
    // Counts against the offered items, so identifiers left over from vanished records do not
    // inflate the pill. With items A and B and a selection of A and Z the count is 1, or 2 if the
    // sentinel is chosen as well.
    if (m_kind == u"tag" || m_kind == u"category")
        return Dropdowns::selectionCount(keys, selectedList(),
                                         usesSentinel() ? std::optional<QString>(m_sentinelID) : std::nullopt);
    // Taken as the length of the list, without looking at the items.
    if (m_kind == u"multiState")
        return int(selectedList().size());
    if (m_kind == u"calendar")
        return Dropdowns::disabledCount(keys, selectedList());
    if (m_kind == u"alertState")
        return selectedKey().isEmpty() ? 0 : 1;
    // Reached by year and month, where the choice is one number and the count is 0 or 1.
    return selectedNumber() != 0 ? 1 : 0;
}

bool FilterDropdownModel::isActive() const
{
    return selectionCount() > 0;
}

QString FilterDropdownModel::buttonText() const
{
    if (m_kind == u"year")
        return Dropdowns::yearLabel(selectedNumber());
    if (m_kind == u"month")
        return Dropdowns::monthLabel(selectedNumber());
    if (m_kind == u"alertState") {
        // The two lists run in parallel: the label at an index belongs to the key at the same
        // index.
        QStringList keys;
        QStringList labels;
        for (const Item &item : parsedItems()) {
            keys.append(item.key);
            labels.append(item.label);
        }
        return Dropdowns::alertStateLabel(m_title, selectedKey(), keys, labels);
    }
    return Dropdowns::countingLabel(m_title, selectionCount());
}

QString FilterDropdownModel::leadingSymbol() const
{
    const bool active = isActive();
    if (m_kind == u"tag")
        return active ? VZ_SYMBOL("tag.fill") : VZ_SYMBOL("tag");
    if (m_kind == u"category")
        return active ? m_buttonIconActive : m_buttonIcon;
    if (m_kind == u"year")
        return active ? VZ_SYMBOL("calendar.circle.fill") : VZ_SYMBOL("calendar");
    if (m_kind == u"month")
        return active ? VZ_SYMBOL("calendar.badge.checkmark") : VZ_SYMBOL("calendar.badge.clock");
    return active ? VZ_SYMBOL("line.3.horizontal.decrease.circle.fill")
                  : VZ_SYMBOL("line.3.horizontal.decrease.circle");
}

// Also decides whether the search text counts at all: rows() and emptyMessage() ignore it when
// this is false.
bool FilterDropdownModel::hasSearch() const
{
    if (m_kind == u"tag")
        return m_showSearchBar;
    return m_kind == u"category" || m_kind == u"calendar";
}

QString FilterDropdownModel::searchPlaceholder() const
{
    return m_kind == u"tag" ? QStringLiteral("Rechercher un tag…") : QStringLiteral("Rechercher…");
}

int FilterDropdownModel::panelWidth() const
{
    if (m_kind == u"alertState" || m_kind == u"multiState")
        return 220;
    if (m_kind == u"year" || m_kind == u"month")
        return 200;
    return 230;
}

int FilterDropdownModel::maxListHeight() const
{
    // The condition is the whole "or" expression, so tag, category and calendar lists are capped
    // at 280. The separate tag test keeps the cap when the tag search row is hidden.
    return hasSearch() || m_kind == u"tag" ? 280 : 0;
}

QVariantList FilterDropdownModel::rows() const
{
    const QList<Item> items = parsedItems();
    const QStringList selected = selectedList();
    // Records' identifiers, compared as identifiers; other keys as written.
    const Dropdowns::IdentifierSet selection(selected);
    // Without a search row, nothing can be typed: the search text is not applied.
    const QString search = hasSearch() ? m_searchText : QString();
    QVariantList rows;

    // The sentinel row is not matched against the search; it leaves the list as soon as something
    // is typed.
    if (usesSentinel() && search.isEmpty()) {
        QVariantMap row = makeRow(m_sentinelID, QStringLiteral("noItem"), m_noItemLabel);
        row.insert(QStringLiteral("marker"), QStringLiteral("symbol"));
        row.insert(QStringLiteral("symbol"),
                   m_kind == u"category" ? VZ_SYMBOL("folder.badge.minus") : m_noItemIcon);
        row.insert(QStringLiteral("chosen"), selection.contains(m_sentinelID));
        row.insert(QStringLiteral("divider"), !items.isEmpty());
        rows.append(row);
    }
    const bool numbers = m_kind == u"year" || m_kind == u"month";
    // Offered only while a year or month is chosen, since its click resets the number to 0.
    if (numbers && selectedNumber() != 0) {
        QVariantMap row = makeRow(allValuesKey, QStringLiteral("allValues"),
                                  m_kind == u"year" ? QStringLiteral("Toutes les années")
                                                    : QStringLiteral("Tous les mois"));
        row.insert(QStringLiteral("marker"), QStringLiteral("symbol"));
        row.insert(QStringLiteral("symbol"), VZ_SYMBOL("xmark.circle"));
        row.insert(QStringLiteral("divider"), true);
        rows.append(row);
    }

    for (const Item &item : items) {
        if (!Dropdowns::matchesSearch(item.label, search))
            continue;
        QVariantMap row = makeRow(item.key, QStringLiteral("item"), item.label);
        if (m_kind == u"tag") {
            row.insert(QStringLiteral("marker"), QStringLiteral("dot"));
            putColor(row, item.color);
            row.insert(QStringLiteral("chosen"), selection.contains(item.key));
            // Without a known count the row keeps the -1 from makeRow.
            if (const QUuid id = QUuid::fromString(item.key); m_itemCounts.knows(id))
                row.insert(QStringLiteral("count"), m_itemCounts.count(item.key));
        } else if (m_kind == u"category") {
            row.insert(QStringLiteral("marker"), QStringLiteral("symbol"));
            row.insert(QStringLiteral("symbol"), VZ_SYMBOL("folder"));
            row.insert(QStringLiteral("chosen"), selection.contains(item.key));
        } else if (m_kind == u"alertState") {
            putColor(row, item.color);
            row.insert(QStringLiteral("colored"), true);
            // The empty test keeps an item with an empty key from looking chosen when nothing is
            // selected.
            row.insert(QStringLiteral("chosen"), !selectedKey().isEmpty() && selectedKey() == item.key);
        } else if (m_kind == u"multiState") {
            putColor(row, item.color);
            if (m_useColorDot)
                row.insert(QStringLiteral("marker"), QStringLiteral("dot"));
            // The opposite of the dot, so the colour shows either in the marker or in the label,
            // not in both.
            row.insert(QStringLiteral("colored"), !m_useColorDot);
            // An exact, case-sensitive comparison, as in chosen(); the two must agree, or a click
            // could add an entry that its row shows as chosen already.
            row.insert(QStringLiteral("chosen"), selected.contains(item.key));
        } else if (numbers) {
            row.insert(QStringLiteral("marker"), QStringLiteral("symbol"));
            row.insert(QStringLiteral("symbol"), VZ_SYMBOL("calendar"));
            row.insert(QStringLiteral("chosen"), selectedNumber() != 0 && QString::number(selectedNumber()) == item.key);
        } else if (m_kind == u"calendar") {
            // The calendar list holds what is switched off, so the meaning is inverted: an empty
            // list shows every row as chosen.
            const bool enabled = !selected.contains(item.key);
            if (item.key == untaggedCalendarKey) {
                row.insert(QStringLiteral("marker"), QStringLiteral("symbol"));
                row.insert(QStringLiteral("symbol"), VZ_SYMBOL("tag.slash"));
            } else {
                row.insert(QStringLiteral("marker"), QStringLiteral("dot"));
                row.insert(QStringLiteral("hex"), item.color);
            }
            row.insert(QStringLiteral("chosen"), enabled);
            row.insert(QStringLiteral("dimmed"), !enabled);
        }
        rows.append(row);
    }
    return rows;
}

QString FilterDropdownModel::emptyMessage() const
{
    const QString search = hasSearch() ? m_searchText : QString();
    if (m_kind == u"year")
        return m_items.isEmpty() ? QStringLiteral("Aucune année disponible") : QString();
    if (search.isEmpty())
        return QString();
    // Uses the same test as rows(), and the sentinel row is gone once text is typed, so the
    // message appears exactly when the panel has no row left.
    for (const Item &item : parsedItems()) {
        if (Dropdowns::matchesSearch(item.label, search))
            return QString();
    }
    return m_kind == u"tag" ? QStringLiteral("Aucun tag trouvé") : QStringLiteral("Aucun résultat");
}

QVariant FilterDropdownModel::chosen(const QString &key) const
{
    if (m_kind == u"tag" || m_kind == u"category" || m_kind == u"multiState") {
        // Toggles by exact text. Clicking "a" in [a, b, a] gives [b], as every occurrence goes;
        // clicking "c" gives [a, b, a, c].
        if (m_kind == u"multiState") {
            QStringList list = selectedList();
            if (list.contains(key))
                list.removeAll(key);
            else
                list.append(key);
            return list;
        }
        // The sentinel's row carries m_sentinelID as its key, so it toggles here like a record and
        // can be chosen together with others.
        return Dropdowns::toggledIdentifier(selectedList(), key);
    }
    if (m_kind == u"calendar")
        return Dropdowns::toggledDisabledKey(selectedList(), key);
    if (m_kind == u"alertState")
        return selectedKey() == key ? QString() : key;
    // Year and month.
    if (key == allValuesKey)
        return 0;
    const int value = key.toInt();
    // Clicking the chosen number again clears it: with 2024 selected, "2024" gives 0 and "2023"
    // gives 2023.
    return selectedNumber() == value ? 0 : value;
}

bool FilterDropdownModel::closesAfter(const QString &key) const
{
    if (m_kind == u"alertState")
        return true;
    // Clearing through the all-values row leaves the panel open, while picking a number closes it.
    // The list kinds reach the final false, so several rows can be clicked in turn.
    if (m_kind == u"year" || m_kind == u"month")
        return key != allValuesKey;
    return false;
}
