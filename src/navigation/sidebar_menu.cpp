/*
 * Completes a saved menu with the built-in entries, narrows it to the lists the screens need, and
 * answers per-key questions about titles, tints and counters. The list functions build on each
 * other: mainItems filters enabledItems, while moduleItems and dashboardItem both start from
 * mainItems, so a condition added to an earlier one reaches the later ones. They return new lists
 * in the order of their input; only the drag alters a list in place. The caller runs merged first,
 * since the other functions see just the entries they are given.
 */
#include "sidebar_menu.h"

#include "platform/symbols.h"

#include <QSet>

#include <algorithm>

namespace SidebarMenu {

namespace {

// Namespace of the derived identifiers of the built-in entries.
const QUuid builtInNamespace(QStringLiteral("{5b0e7c2a-9d41-4f36-8a57-3c1e2f6d9b84}"));

bool hasKey(const SidebarMenuItemConfig &item, const QString &key)
{
    return item.defaultKey == key;
}

Items filtered(const Items &items, auto keep)
{
    Items result;
    for (const SidebarMenuItemConfig &item : items) {
        if (keep(item))
            result.append(item);
    }
    return result;
}

SidebarMenuItemConfig builtIn(const QString &symbol, const QString &key, const QString &name)
{
    return SidebarMenuItemConfig{builtInId(key), symbol, key, name, true};
}

} // namespace

QUuid builtInId(const QString &key)
{
    // A version 5 UUID is computed from the namespace and the name alone, so the same key gives
    // the same id on every run. Changing the namespace or a key would give the entry a new id.
    return QUuid::createUuidV5(builtInNamespace, key);
}

const Items &builtInItems()
{
    // Built on the first call and shared by reference afterwards. This order is also the one in
    // which merged appends missing entries.
    static const Items items{
        builtIn(VZ_SYMBOL("square.grid.2x2"), MenuKeys::dashboard, QStringLiteral("Tableau de bord")),
        builtIn(VZ_SYMBOL("calendar"), MenuKeys::calendar, QStringLiteral("Calendrier")),
        builtIn(VZ_SYMBOL("briefcase"), MenuKeys::projects, QStringLiteral("Activités")),
        builtIn(VZ_SYMBOL("doc.text"), MenuKeys::documents, QStringLiteral("Documents")),
        builtIn(VZ_SYMBOL("person.2"), MenuKeys::clients, QStringLiteral("Clients")),
        builtIn(VZ_SYMBOL("square.grid.2x2"), MenuKeys::services, QStringLiteral("Catalogue")),
        builtIn(VZ_SYMBOL("shippingbox"), MenuKeys::stock, QStringLiteral("Stock")),
        builtIn(VZ_SYMBOL("creditcard"), MenuKeys::accounting, QStringLiteral("Comptabilité")),
        builtIn(VZ_SYMBOL("wrench.and.screwdriver"), MenuKeys::externalTools, QStringLiteral("Outils externes")),
        builtIn(VZ_SYMBOL("gearshape"), MenuKeys::settings, QStringLiteral("Paramètres")),
    };
    return items;
}

QString builtInName(const QString &key)
{
    for (const SidebarMenuItemConfig &item : builtInItems()) {
        if (hasKey(item, key))
            return item.displayName;
    }
    return {};
}

Items merged(const Items &saved)
{
    if (saved.isEmpty())
        return builtInItems();

    // Matching goes by key, not by id, so a saved entry with an id of its own still counts as
    // present. Saved [clients, dashboard] becomes clients, dashboard, calendar, projects,
    // documents and so on; duplicates already saved stay.
    QSet<QString> savedKeys;
    for (const SidebarMenuItemConfig &item : saved)
        savedKeys.insert(item.defaultKey);

    Items result = saved;
    for (const SidebarMenuItemConfig &item : builtInItems()) {
        if (!savedKeys.contains(item.defaultKey))
            result.append(item);
    }
    const bool hasSettings = std::any_of(result.cbegin(), result.cend(),
                                         [](const SidebarMenuItemConfig &item) { return hasKey(item, MenuKeys::settings); });
    if (!hasSettings)
        result.append(builtIn(VZ_SYMBOL("gearshape"), MenuKeys::settings, QStringLiteral("Paramètres")));
    return result;
}

Items enabledItems(const Items &menu)
{
    return filtered(menu, [](const SidebarMenuItemConfig &item) { return item.isEnabled; });
}

QStringList enabledKeys(const Items &menu)
{
    QStringList keys;
    for (const SidebarMenuItemConfig &item : enabledItems(menu))
        keys.append(item.defaultKey);
    return keys;
}

Items mainItems(const Items &menu)
{
    return filtered(enabledItems(menu), [](const SidebarMenuItemConfig &item) { return !hasKey(item, MenuKeys::settings); });
}

Items moduleItems(const Items &menu)
{
    return filtered(mainItems(menu), [](const SidebarMenuItemConfig &item) { return !hasKey(item, MenuKeys::dashboard); });
}

std::optional<SidebarMenuItemConfig> dashboardItem(const Items &menu)
{
    // A disabled dashboard entry is already filtered out here, so it gives no result.
    for (const SidebarMenuItemConfig &item : mainItems(menu)) {
        if (hasKey(item, MenuKeys::dashboard))
            return item;
    }
    return std::nullopt;
}

QList<std::pair<SidebarMenuItemConfig, SidebarMenuItemConfig>> moduleItemPairs(const Items &modules)
{
    QList<std::pair<SidebarMenuItemConfig, SidebarMenuItemConfig>> pairs;
    // Testing i + 1 keeps both reads in range. With five modules the pairs are (0, 1) and (2, 3);
    // at i = 4 the loop stops, and lastOddModuleItem returns index 4.
    for (qsizetype i = 0; i + 1 < modules.size(); i += 2)
        pairs.append({modules.at(i), modules.at(i + 1)});
    return pairs;
}

std::optional<SidebarMenuItemConfig> lastOddModuleItem(const Items &modules)
{
    if (modules.size() % 2 == 1)
        return modules.last();
    return std::nullopt;
}

QColor tint(const QString &key)
{
    struct Tint
    {
        // A reference is enough because the MenuKeys strings live as long as the program.
        const QString &key;
        float red, green, blue;
    };
    static const Tint tints[] = {
        {MenuKeys::calendar, 0.25f, 0.7f, 0.9f},   {MenuKeys::projects, 0.3f, 0.55f, 1.0f},
        {MenuKeys::documents, 0.55f, 0.35f, 0.95f}, {MenuKeys::clients, 0.2f, 0.7f, 0.75f},
        {MenuKeys::services, 0.95f, 0.55f, 0.2f},   {MenuKeys::stock, 0.4f, 0.45f, 0.85f},
        {MenuKeys::accounting, 0.2f, 0.75f, 0.55f}, {MenuKeys::externalTools, 0.65f, 0.5f, 0.4f},
    };
    for (const Tint &t : tints) {
        if (t.key == key)
            return QColor::fromRgbF(t.red, t.green, t.blue);
    }
    // The dashboard and settings keys have no row in the table, so they end here too.
    return QColor::fromRgbF(0.5f, 0.5f, 0.55f);
}

QString capitalizedKey(const QString &key)
{
    QString result = key.toLower();
    bool wordStart = true;
    // Only whitespace starts a new word, and the lower-casing above loses inner capitals:
    // "externalTools" gives "Externaltools".
    for (QChar &c : result) {
        if (c.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return result;
}

QString displayName(const Items &menu, const QString &key)
{
    for (const SidebarMenuItemConfig &item : menu) {
        if (!hasKey(item, key))
            continue;
        // The first entry with the key decides, even when its name is blank; later duplicates are
        // not consulted. The name is trimmed for this test only and returned as stored.
        if (!item.displayName.trimmed().isEmpty())
            return item.displayName;
        const QString builtIn = builtInName(key);
        return builtIn.isEmpty() ? capitalizedKey(key) : builtIn;
    }
    return capitalizedKey(key);
}

bool MenuReorderDrag::enter(Items &items, const QUuid &targetID) const
{
    if (!draggedID)
        return false;
    const auto indexOf = [&items](const QUuid &id) {
        const auto found = std::find_if(items.cbegin(), items.cend(),
                                        [&id](const SidebarMenuItemConfig &item) { return item.id == id; });
        return found == items.cend() ? qsizetype(-1) : qsizetype(found - items.cbegin());
    };
    const qsizetype from = indexOf(*draggedID);
    const qsizetype to = indexOf(targetID);
    if (from < 0 || to < 0 || from == to)
        return false;
    // The entries between the two positions shift by one. Dragging A over C in A, B, C, D gives B,
    // C, A, D; dragging D over B gives A, D, B, C.
    items.move(from, to);
    return true;
}

int cardCounter(const QString &key, const DepositDecisionCounts &counts)
{
    if (key == MenuKeys::documents)
        return counts.documents;
    if (key == MenuKeys::projects)
        return counts.projects;
    return 0;
}

} // namespace SidebarMenu
