#pragma once

// What the filter dropdowns, the multi-select field and the sort menus show
// and what a click on them chooses. Selections are lists of identifier texts
// (any case, with or without braces), as the list filters keep them.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace Dropdowns {

// A name kept by a dropdown's search: it contains the typed text, compared
// without case under the user's locale; accents count and blanks are kept.
bool matchesSearch(const QString &name, const QString &search);

// "Tags" with no choice, "Tags · 2" with two.
QString countingLabel(const QString &title, int count);

// Two identifier texts naming the same record (UUIDs compare by value).
bool sameIdentifier(const QString &a, const QString &b);
bool containsIdentifier(const QStringList &selection, const QString &id);

// A selection read once, then asked of many identifiers, as sameIdentifier
// compares them: a picker of ten thousand records asked the whole selection
// for each of them.
class IdentifierSet
{
public:
    explicit IdentifierSet(const QStringList &selection);
    bool contains(const QString &id) const;
    bool isEmpty() const { return m_uuids.isEmpty() && m_texts.isEmpty(); }

private:
    QSet<QUuid> m_uuids;
    QSet<QString> m_texts; // the identifiers that are not UUIDs
};
// Removes every occurrence of `id` when it is there, else appends it; the
// other identifiers keep their order.
QStringList toggledIdentifier(const QStringList &selection, const QString &id);

// The number of `itemIDs` chosen in `selection`, plus one for the sentinel
// when one is given and chosen. Identifiers of no item are not counted.
int selectionCount(const QStringList &itemIDs, const QStringList &selection,
                   const std::optional<QString> &countedSentinel = std::nullopt);

// Summary of the multi-select field: the placeholder, the one title, or "3 sélectionnés".
QString multiSelectSummary(const QStringList &chosenTitles, const QString &placeholder);
// Dots drawn for the chosen entries, and the "+N" that follows them (empty under five).
constexpr int selectionDotLimit = 4;
QString selectionOverflowText(int chosenCount);

// The calendar dropdown's switched-off keys after a click on `key`.
QStringList toggledDisabledKey(const QStringList &disabledKeys, const QString &key);
// Offered keys switched off (each counted once).
int disabledCount(const QStringList &offeredKeys, const QStringList &disabledKeys);

// Year and month dropdowns (0: none chosen).
QString yearLabel(int year);
// "Janvier" … "Décembre"; "Mois" outside 1 … 12.
QString monthName(int month);
QString monthLabel(int month);

// The alert-state pill: "État", or "État : En retard"; an unknown key repeats the title.
QString alertStateLabel(const QString &title, const QString &selectedKey, const QStringList &keys,
                        const QStringList &labels);

// The sort menus: the three stored orders in menu order, and the label of a stored text.
struct SortOrderChoice
{
    QString raw;
    QString title;
    QString symbol;
};
QList<SortOrderChoice> sortOrderChoices();
// Any text other than the three reads as "recentFirst".
SortOrderChoice sortOrderLabel(const QString &raw);

} // namespace Dropdowns

namespace Dropdowns {

// The stock level chips of the page header: "Tous" then the three levels,
// each with its count. A click stores the chip's level ("Tous" stores the
// empty text); a chip never toggles off, only "Tous" clears the filter.
struct LevelChip
{
    QString raw;   // stored text of the level, empty for "Tous"
    QString title; // "Presque épuisé" without the "(s)" of the stored text
    QString tone;  // tag colour name of the level, empty for the accent blue of "Tous"
    int count = 0;
    bool selected = false;
};
QList<LevelChip> stockLevelChips(const QString &currentRaw, int total, int inStock, int almostOut, int outOfStock);

} // namespace Dropdowns
