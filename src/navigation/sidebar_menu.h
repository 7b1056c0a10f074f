#pragma once

// The sidebar menu: the saved entries completed with the built-in ones, the
// lists derived from it, the tints, titles and counters of the sections.
// Keys are compared as exact, case-sensitive texts.

#include "model/preferences_records.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <utility>

namespace MenuKeys {
inline const QString dashboard = QStringLiteral("dashboard");
inline const QString calendar = QStringLiteral("calendar");
inline const QString projects = QStringLiteral("projects");
inline const QString documents = QStringLiteral("documents");
inline const QString clients = QStringLiteral("clients");
inline const QString services = QStringLiteral("services");
inline const QString stock = QStringLiteral("stock");
inline const QString accounting = QStringLiteral("accounting");
inline const QString externalTools = QStringLiteral("externalTools");
inline const QString settings = QStringLiteral("settings");
} // namespace MenuKeys

namespace SidebarMenu {

using Items = QList<SidebarMenuItemConfig>;

// The identifier of a built-in entry that the saved list lacks: derived from
// its key, so that the same entry keeps its identity from one reading to the next.
QUuid builtInId(const QString &key);

// The ten built-in entries in menu order, enabled, with derived identifiers.
const Items &builtInItems();
// The built-in title of a key; empty for a key outside the ten.
QString builtInName(const QString &key);

// The saved entries unchanged and in saved order, then each built-in entry
// whose key none of them has; the ten built-in entries when nothing is saved.
// Always holds a "settings" entry.
Items merged(const Items &saved);

Items enabledItems(const Items &menu);
QStringList enabledKeys(const Items &menu);
// Enabled entries without "settings".
Items mainItems(const Items &menu);
// Main entries without "dashboard": the module sections.
Items moduleItems(const Items &menu);
// The first main entry with the key "dashboard".
std::optional<SidebarMenuItemConfig> dashboardItem(const Items &menu);

// Module entries two by two (the last one left out when their number is odd),
// and that last one.
QList<std::pair<SidebarMenuItemConfig, SidebarMenuItemConfig>> moduleItemPairs(const Items &modules);
std::optional<SidebarMenuItemConfig> lastOddModuleItem(const Items &modules);

// The tint of a section; grey for keys without one of their own.
QColor tint(const QString &key);

// The key with the first letter of each word upper-cased and the others lower-cased.
QString capitalizedKey(const QString &key);
// The title of a key: the name of its first entry, enabled or not, else the
// capitalised key. A title left blank by the user shows the built-in one.
QString displayName(const Items &menu, const QString &key);

// Reordering the menu by drag and drop (the settings screen's draft): while
// the dragged entry passes over another, it takes that entry's place at once,
// so the order is already final when the drop comes.
struct MenuReorderDrag
{
    // The entry being dragged; none while no drag runs.
    std::optional<QUuid> draggedID;

    // The drag enters the entry `targetID`: the dragged entry moves to its
    // index. Nothing when no drag runs, when either entry is not in `items`
    // or over itself. Returns whether the order changed.
    bool enter(Items &items, const QUuid &targetID) const;
    // The drop: the drag ends, the order stays as reached; always accepted.
    bool performDrop()
    {
        draggedID.reset();
        return true;
    }
};

// The red counter of a section's card: only documents and activities carry one.
struct DepositDecisionCounts
{
    int documents = 0; // invoices awaiting a deposit decision
    int projects = 0;  // activities awaiting one
};
int cardCounter(const QString &key, const DepositDecisionCounts &counts);

} // namespace SidebarMenu
