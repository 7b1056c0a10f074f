/*
 * Works out the texts, counts and selections that dropdown menus show, as functions that keep no
 * state and return new values instead of changing their arguments. Identifiers are compared as
 * UUIDs where they parse as such and as plain text otherwise; the toggles and counts of selections
 * all rest on that rule, while disabled keys are compared as exact text. Labels are in French, and
 * 0 stands for "all" in the year and month filters.
 */
#include "pickers/dropdown_rules.h"

#include "model/enums.h"
#include "platform/symbols.h"

#include <QLocale>
#include <QSet>
#include <QUuid>

namespace Dropdowns {

// Empty search text keeps every entry. Otherwise the match is anywhere in the name and ignores
// case by the default locale, but accents count: "eco" does not find "École".
bool matchesSearch(const QString &name, const QString &search)
{
    if (search.isEmpty())
        return true;
    const QLocale locale;
    return locale.toLower(name).contains(locale.toLower(search));
}

// A count of zero or less leaves the title bare; 3 gives "Title · 3".
QString countingLabel(const QString &title, int count)
{
    return count <= 0 ? title : title + QStringLiteral(" · ") + QString::number(count);
}

bool sameIdentifier(const QString &a, const QString &b)
{
    const QUuid ua(a);
    const QUuid ub(b);
    // One valid UUID is enough to compare as UUIDs, so case and braces do not matter, and a UUID
    // never equals a text that is not one. Only when neither parses are the texts compared
    // exactly.
    if (!ua.isNull() || !ub.isNull())
        return ua == ub;
    return a == b;
}

bool containsIdentifier(const QStringList &selection, const QString &id)
{
    for (const QString &s : selection) {
        if (sameIdentifier(s, id))
            return true;
    }
    return false;
}

// Parses the selection once and sorts it into two sets, so that many lookups avoid comparing
// against the whole list each time. contains must split its argument the same way to agree with
// sameIdentifier.
IdentifierSet::IdentifierSet(const QStringList &selection)
{
    for (const QString &id : selection) {
        if (const QUuid uuid(id); !uuid.isNull())
            m_uuids.insert(uuid);
        else
            m_texts.insert(id);
    }
}

bool IdentifierSet::contains(const QString &id) const
{
    if (const QUuid uuid(id); !uuid.isNull())
        return m_uuids.contains(uuid);
    return m_texts.contains(id);
}

// Removes every entry that matches, even if written differently, and keeps the order of the rest;
// with no match the identifier goes to the end.
QStringList toggledIdentifier(const QStringList &selection, const QString &id)
{
    QStringList result;
    bool removed = false;
    for (const QString &s : selection) {
        if (sameIdentifier(s, id))
            removed = true;
        else
            result.append(s);
    }
    if (!removed)
        result.append(id);
    return result;
}

int selectionCount(const QStringList &itemIDs, const QStringList &selection,
                   const std::optional<QString> &countedSentinel)
{
    // Counts from the offered items, so a selected identifier that is no longer offered is left
    // out. With items A and B and selection A, C the count is 1; a selected sentinel adds one
    // more.
    const IdentifierSet chosen(selection);
    int count = 0;
    for (const QString &id : itemIDs) {
        if (chosen.contains(id))
            ++count;
    }
    if (countedSentinel && chosen.contains(*countedSentinel))
        ++count;
    return count;
}

QString multiSelectSummary(const QStringList &chosenTitles, const QString &placeholder)
{
    if (chosenTitles.isEmpty())
        return placeholder;
    if (chosenTitles.size() == 1)
        return chosenTitles.first();
    return QString::number(chosenTitles.size()) + QStringLiteral(" sélectionnés");
}

// The dots stop at selectionDotLimit and this text stands for the rest: two above the limit gives
// "+2", and at the limit or below it is empty.
QString selectionOverflowText(int chosenCount)
{
    return chosenCount > selectionDotLimit ? QStringLiteral("+") + QString::number(chosenCount - selectionDotLimit)
                                           : QString();
}

QStringList toggledDisabledKey(const QStringList &disabledKeys, const QString &key)
{
    if (!disabledKeys.contains(key))
        return disabledKeys + QStringList{key};
    QStringList result = disabledKeys;
    // removeAll rather than one removal, so that a key stored twice is truly enabled again.
    result.removeAll(key);
    return result;
}

int disabledCount(const QStringList &offeredKeys, const QStringList &disabledKeys)
{
    // Sets make repeated keys count once and keep only keys present in both lists: offered A, B, B
    // with disabled B, C gives 1.
    const QSet<QString> disabled(disabledKeys.cbegin(), disabledKeys.cend());
    const QSet<QString> offered(offeredKeys.cbegin(), offeredKeys.cend());
    int count = 0;
    for (const QString &key : offered) {
        if (disabled.contains(key))
            ++count;
    }
    return count;
}

QString yearLabel(int year)
{
    return year == 0 ? QStringLiteral("Toutes les années") : QString::number(year);
}

QString monthName(int month)
{
    if (month < 1 || month > 12)
        return QStringLiteral("Mois");
    // The locale is fixed to French, whatever the system uses. QLocale gives the name in lower
    // case, so the first letter is raised: 2 becomes "Février".
    const QString name = QLocale(QLocale::French, QLocale::France).monthName(month, QLocale::LongFormat);
    if (name.isEmpty())
        return QStringLiteral("Mois");
    return name.left(1).toUpper() + name.mid(1);
}

// Only 0 means all months; another value out of range, such as 13, falls to monthName's plain
// "Mois".
QString monthLabel(int month)
{
    return month == 0 ? QStringLiteral("Tous les mois") : monthName(month);
}

QString alertStateLabel(const QString &title, const QString &selectedKey, const QStringList &keys,
                        const QStringList &labels)
{
    if (selectedKey.isEmpty())
        return title;
    // keys and labels are parallel lists, matched by position. The second bound guards against a
    // labels list shorter than keys.
    const qsizetype at = keys.indexOf(selectedKey);
    const QString label = at >= 0 && at < labels.size() ? labels.at(at) : title;
    return title + QStringLiteral(" : ") + label;
}

QList<SortOrderChoice> sortOrderChoices()
{
    return {
        {QStringLiteral("recentFirst"), QStringLiteral("Plus récent"), VZ_SYMBOL("arrow.down.to.line.compact")},
        {QStringLiteral("oldestFirst"), QStringLiteral("Plus ancien"), VZ_SYMBOL("arrow.up.to.line.compact")},
        {QStringLiteral("alphabetical"), QStringLiteral("A → Z"), VZ_SYMBOL("textformat.abc")},
    };
}

SortOrderChoice sortOrderLabel(const QString &raw)
{
    const QList<SortOrderChoice> choices = sortOrderChoices();
    for (const SortOrderChoice &choice : choices) {
        if (choice.raw == raw)
            return choice;
    }
    // An unknown stored text falls back to the first choice, "recentFirst", so the order of
    // sortOrderChoices also decides the default.
    return choices.first();
}

} // namespace Dropdowns

namespace Dropdowns {

// The four counts are shown as given; total is not added up from the other three.
QList<LevelChip> stockLevelChips(const QString &currentRaw, int total, int inStock, int almostOut, int outOfStock)
{
    QList<LevelChip> chips{
        {QString(), QStringLiteral("Tous"), QString(), total, false},
        {rawValue(StockLevelFilter::ok), QStringLiteral("En stock"), QStringLiteral("green"), inStock, false},
        {rawValue(StockLevelFilter::low), QStringLiteral("Presque épuisé"), QStringLiteral("orange"), almostOut, false},
        {rawValue(StockLevelFilter::out), QStringLiteral("En rupture"), QStringLiteral("red"), outOfStock, false},
    };
    // A stored text that names no level means no level filter: "Tous" is chosen.
    const bool known = fromRawValue<StockLevelFilter>(currentRaw).has_value();
    for (LevelChip &chip : chips)
        chip.selected = known ? chip.raw == currentRaw : chip.raw.isEmpty();
    return chips;
}

} // namespace Dropdowns
