#pragma once

// What the settings screen and the settings sheets do with their drafts,
// without any screen: loading a draft from the store, the edits that need a
// rule (payment methods, new stock entries, the menu switches, the password
// checks) and the one save that writes a draft back.

#include "model/company_records.h"
#include "model/preferences_records.h"
#include "model/stock_records.h"
#include "model/tag_client_records.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

class AppDataStore;

namespace SettingsRules {

// Activities ---------------------------------------------------------------------------------

// The title of a project category as the store holds it: the first one, else
// "Clients"; the second one, else "Autre".
QString categoryTitle(const QStringList &typeOptions, int index);

struct ProjectSettingsDraft
{
    // Always two titles.
    QStringList typeOptions;
    QList<TagItem> statuses;
    QList<TagItem> clientTags;
    QList<TagItem> personalTags;

    bool operator==(const ProjectSettingsDraft &) const = default;
};

ProjectSettingsDraft loadProjectSettings(const AppDataStore &store);
// Writes the draft into the store (not saved): tags as they stand; statuses
// with a blank name dropped and the others named trimmed, the projects that
// bore a renamed status following it; protected statuses restricted to the
// kept ones; category titles trimmed, "Client" and "Autre" for blank ones.
void applyProjectSettings(AppDataStore &store, const ProjectSettingsDraft &draft);

// Documents ----------------------------------------------------------------------------------

// The title that switches the documents settings to the receipts-book company block.
QString receiptsBookTitle();

struct DocumentSettingsDraft
{
    QList<TagItem> quoteStatuses;
    QList<TagItem> invoiceStatuses;
    CompanySettings company;
    std::optional<QUrl> logoURL;
    bool logoCleared = false;
    AccountingRecipeSettings recipe;

    bool operator==(const DocumentSettingsDraft &) const = default;
};

DocumentSettingsDraft loadDocumentSettings(const AppDataStore &store);
// Writes the draft into the store (not saved); a protected status missing
// from a draft comes back first, in the store's order.
void applyDocumentSettings(AppDataStore &store, const DocumentSettingsDraft &draft);
// The logo the settings show while the sheet is open: none once removed,
// else the one chosen, else the saved one.
std::optional<QUrl> draftLogo(const DocumentSettingsDraft &draft, const AppPreferences &saved);
// A new logo (already copied into the media folder) or its removal; the two
// fields always move together.
void chooseLogo(DocumentSettingsDraft &draft, const QUrl &copy);
void removeLogo(DocumentSettingsDraft &draft);
// "Retirer le logo" is offered.
bool offersLogoRemoval(const DocumentSettingsDraft &draft, const AppPreferences &saved);

// Accepted payment methods -------------------------------------------------------------------

struct PaymentMethodPreset
{
    QString name;
    QString icon;
};
// "Espèces", "Chèque", "Virement bancaire", "Carte bancaire", "PayPal" with their symbols.
const QList<PaymentMethodPreset> &paymentMethodPresets();
// The 22 symbols offered for a method of the user's own.
const QStringList &paymentMethodIconChoices();
QString defaultCustomPaymentIcon();
// The methods of the user's own in code-point order of their names.
QStringList customPaymentMethodNames(const CompanySettings &company);
bool acceptsPaymentMethod(const CompanySettings &company, const QString &name);
// Off (every copy of the name) when `selected`, else on at the end.
void togglePaymentMethod(CompanySettings &company, const QString &name, bool selected);
// Adds a method of the user's own, switched on; false for a blank name or
// one already among the user's own.
bool addCustomPaymentMethod(CompanySettings &company, const QString &typedName, const QString &icon);
void removeCustomPaymentMethod(CompanySettings &company, const QString &name);

// Stock --------------------------------------------------------------------------------------

struct StockSettingsDraft
{
    StockSettings settings;
    QList<StockCategoryItem> categories;
    QList<StockSubCategoryItem> subCategories;
    QList<TagItem> tags;
    QList<StockSubTag> subTags;

    bool operator==(const StockSettingsDraft &) const = default;
};

StockSettingsDraft loadStockSettings(const AppDataStore &store);
// Replaces the five stock settings of the store, in that order (not saved).
void applyStockSettings(AppDataStore &store, const StockSettingsDraft &draft);

// "Paramètres " then the override ("dépenses") as it stands, else the stock
// section's title in lower case.
QString stockSettingsTitle(const std::optional<QString> &overrideTitle, const QString &stockMenuName);

constexpr int outOfStockMinimum = 0;
constexpr int outOfStockMaximum = 50;
constexpr int lowStockMinimum = 1;
constexpr int lowStockMaximum = 100;
qint64 boundedOutOfStockThreshold(qint64 value);
qint64 boundedLowStockThreshold(qint64 value);

// Whether a typed name makes a new entry: not blank once trimmed.
bool isAddableName(const QString &typedName);
// New entries: the typed name trimmed, nothing for a blank one; duplicates allowed.
bool addStockCategory(QList<StockCategoryItem> &categories, const QString &typedName);
bool addStockSubCategory(QList<StockSubCategoryItem> &subCategories, const QString &typedName,
                         const QList<QUuid> &parents);
// Without chosen parents the first tag is the parent.
bool addStockSubTag(QList<StockSubTag> &subTags, const QString &typedName, const QList<QUuid> &parents,
                    TagColorOption color, const QList<TagItem> &tags);

// Moves the entries at `from` so that it ends at `to`; nothing out of range.
template<class T>
bool moveEntry(QList<T> &list, int from, int to)
{
    if (from < 0 || to < 0 || from >= list.size() || to >= list.size() || from == to)
        return false;
    list.move(from, to);
    return true;
}
// Removes every entry with that identifier.
template<class T>
bool removeEntry(QList<T> &list, const QUuid &id)
{
    return list.removeIf([&](const T &entry) { return entry.id == id; }) > 0;
}

// Session password ----------------------------------------------------------------------------

// The stored code shown as dots (at most ten), or "Aucun".
QString passwordStatusText(const QString &stored);
// All three fields hold text: closing asks first.
bool hasPendingPasswordChange(const QString &oldPassword, const QString &newPassword, const QString &confirmation);
// Why the change is refused (French, for the user); nothing when it may be stored.
std::optional<QString> passwordChangeError(const QString &stored, const QString &oldPassword,
                                           const QString &newPassword, const QString &confirmation);

// Menu organisation ---------------------------------------------------------------------------

// Entries with a card: neither "settings" nor "dashboard".
bool hasMenuCard(const SidebarMenuItemConfig &entry);
QList<int> menuCardIndexes(const QList<SidebarMenuItemConfig> &items);
// The last enabled card cannot be switched off.
bool isMenuCardLocked(const QList<SidebarMenuItemConfig> &items, int index);
// Flips an entry unless it is locked; false when nothing changed.
bool toggleMenuEntry(QList<SidebarMenuItemConfig> &items, int index);
// Renames the activities entry, as typed.
bool renameProjectsEntry(QList<SidebarMenuItemConfig> &items, const QString &name);

// Session profile ------------------------------------------------------------------------------

// The 16 preset pictures, as stored ("Clair/image_…").
QStringList profileImagePresets();

} // namespace SettingsRules
