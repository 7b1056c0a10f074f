/*
 * Holds the logic behind the settings sheets, apart from any screen. The load functions copy the
 * store's values into a draft, the sheet edits that draft, and the apply functions write it back,
 * so the store is untouched until then. Applying also reads the store again, because old status
 * names and protected statuses are not part of the draft. The other functions work on the values
 * passed to them: they change a list or a company in place, or answer a question about it. Those
 * that can refuse return false, or an error text for the password, and then leave their input
 * unchanged.
 */
#include "settings_rules.h"

#include "appcore/session_code.h"
#include "onboarding/onboarding_rules.h"
#include "platform/symbols.h"
#include "sheets/editor_completions.h"
#include "store/app_data_store.h"

#include <QHash>

#include <algorithm>

namespace SettingsRules {

// Activities ---------------------------------------------------------------------------------

QString categoryTitle(const QStringList &typeOptions, int index)
{
    // Index 0 reads the first slot and any other index the second, so a stored list that is empty
    // or too short still gives a title for both.
    if (index == 0)
        return typeOptions.isEmpty() ? QStringLiteral("Clients") : typeOptions.at(0);
    return typeOptions.size() < 2 ? QStringLiteral("Autre") : typeOptions.at(1);
}

ProjectSettingsDraft loadProjectSettings(const AppDataStore &store)
{
    ProjectSettingsDraft draft;
    // The draft gets exactly two titles whatever the store holds, so both fields have a text to
    // edit.
    draft.typeOptions = {categoryTitle(store.projectTypeOptions(), 0), categoryTitle(store.projectTypeOptions(), 1)};
    draft.statuses = store.projectStatuses();
    draft.clientTags = store.clientProjectTags();
    draft.personalTags = store.personalProjectTags();
    return draft;
}

// Writes the draft and moves projects along with their renamed statuses. Statuses are matched by
// id between the store and the draft, since the name is what may have changed. The order matters:
// old names are collected first, projects are renamed next, and the new status list is stored
// after that.
void applyProjectSettings(AppDataStore &store, const ProjectSettingsDraft &draft)
{
    store.setClientProjectTags(draft.clientTags);
    store.setPersonalProjectTags(draft.personalTags);

    // Must be read before setProjectStatuses() below replaces the list, or no rename could be
    // detected.
    QHash<QUuid, QString> oldNames;
    for (const TagItem &status : store.projectStatuses())
        oldNames.insert(status.id, status.name);

    // Projects refer to their status by name: a status is kept under the same
    // trimmed name that its projects take, or they would lose it.
    QList<TagItem> kept;
    // Copied by value, so that trimming leaves the draft as typed. A status whose name is blank is
    // dropped.
    for (TagItem status : draft.statuses) {
        status.name = status.name.trimmed();
        if (!status.name.isEmpty())
            kept << status;
    }

    // Every project follows its own status once, so that a new name equal to
    // another status's old name does not carry that status's projects along.
    QHash<QString, QString> renames;
    // Maps old name to new name. If two stored statuses shared a name, the first one in the
    // draft's order decides where their projects go.
    for (const TagItem &status : std::as_const(kept)) {
        const auto old = oldNames.constFind(status.id);
        if (old != oldNames.cend() && *old != status.name && !renames.contains(*old))
            renames.insert(*old, status.name);
    }
    if (!renames.isEmpty()) {
        QList<ProjectItem> projects = store.projects();
        bool changed = false;
        // One lookup per project, never repeated on the result. With "En cours" renamed "Terminé"
        // and "Terminé" renamed "Clos", a project in "En cours" becomes "Terminé" and stops there,
        // while one already in "Terminé" becomes "Clos".
        for (ProjectItem &project : projects) {
            const auto renamed = renames.constFind(project.status);
            if (renamed != renames.cend()) {
                project.status = *renamed;
                changed = true;
            }
        }
        // The project list is written back only when at least one project took a new name.
        if (changed)
            store.setProjects(projects);
    }

    // The statuses, their plain names and the protected ids are all derived from `kept`, so the
    // three stay in step.
    store.setProjectStatuses(kept);
    QStringList names;
    QSet<QUuid> keptIDs;
    for (const TagItem &status : std::as_const(kept)) {
        names << status.name;
        keptIDs.insert(status.id);
    }
    store.setProjectStatusOptions(names);
    QSet<QUuid> protectedIDs = store.protectedProjectStatusIDs();
    // Drops the ids of statuses that were removed, so that no protected id is left without its
    // status.
    protectedIDs.intersect(keptIDs);
    store.setProtectedProjectStatusIDs(protectedIDs);

    // A title that is blank, or absent because the draft's list is too short, is replaced by the
    // fallback; `index` is checked before at(), which requires a valid position.
    const auto title = [&](int index, const QString &fallback) {
        const QString typed = index < draft.typeOptions.size() ? draft.typeOptions.at(index).trimmed() : QString();
        return typed.isEmpty() ? fallback : typed;
    };
    store.setProjectTypeOptions({title(0, QStringLiteral("Client")), title(1, QStringLiteral("Autre"))});
}

// Documents ----------------------------------------------------------------------------------

QString receiptsBookTitle()
{
    return QStringLiteral("Livre de recettes");
}

DocumentSettingsDraft loadDocumentSettings(const AppDataStore &store)
{
    DocumentSettingsDraft draft;
    draft.quoteStatuses = store.quoteStatuses();
    draft.invoiceStatuses = store.invoiceStatuses();
    draft.company = store.companySettings();
    draft.logoURL = store.preferences().invoiceLogoURL;
    draft.logoCleared = false;
    draft.recipe = store.accountingRecipeSettings();
    return draft;
}

namespace {
// Puts back the protected statuses that the draft lacks, ahead of the drafted ones. With P, Q and
// R stored, P and Q protected, and a draft of Q and S, the result is P, Q, S: P returns, Q keeps
// its drafted form, and R goes because it is not protected.
QList<TagItem> withProtectedStatuses(const QList<TagItem> &stored, const QSet<QUuid> &protectedIDs,
                                     const QList<TagItem> &draft)
{
    QSet<QUuid> drafted;
    for (const TagItem &status : draft)
        drafted.insert(status.id);
    QList<TagItem> result;
    for (const TagItem &status : stored) {
        if (protectedIDs.contains(status.id) && !drafted.contains(status.id))
            result << status;
    }
    result << draft;
    return result;
}
} // namespace

void applyDocumentSettings(AppDataStore &store, const DocumentSettingsDraft &draft)
{
    // The stored list is read while the argument is built, before the setter replaces it.
    store.setQuoteStatuses(withProtectedStatuses(store.quoteStatuses(), store.protectedQuoteStatusIDs(),
                                                 draft.quoteStatuses));
    store.setInvoiceStatuses(withProtectedStatuses(store.invoiceStatuses(), store.protectedInvoiceStatusIDs(),
                                                   draft.invoiceStatuses));
    store.setCompanySettings(draft.company);
    // The preferences are read, changed in one field and written back whole, so the other
    // preferences keep their values.
    AppPreferences preferences = store.preferences();
    // The cleared flag wins over a URL still in the draft.
    preferences.invoiceLogoURL = draft.logoCleared ? std::nullopt : draft.logoURL;
    store.setPreferences(preferences);
    store.setAccountingRecipeSettings(draft.recipe);
}

std::optional<QUrl> draftLogo(const DocumentSettingsDraft &draft, const AppPreferences &saved)
{
    return EditorCompletions::effectiveInvoiceLogoURL(draft.logoURL, draft.logoCleared, saved);
}

void chooseLogo(DocumentSettingsDraft &draft, const QUrl &copy)
{
    // An empty URL, which is what a cancelled file panel answers, keeps the logo the draft already
    // had.
    if (copy.isEmpty())
        return;
    draft.logoURL = copy;
    // Needed after an earlier removal: with the flag still set, applying the draft would store no
    // logo in spite of the new URL.
    draft.logoCleared = false;
}

void removeLogo(DocumentSettingsDraft &draft)
{
    draft.logoURL.reset();
    // Resetting the URL is not enough: the flag is what tells a removed logo from one never chosen
    // in this draft, where the saved logo still counts.
    draft.logoCleared = true;
}

bool offersLogoRemoval(const DocumentSettingsDraft &draft, const AppPreferences &saved)
{
    // True for a logo in the draft, or for a saved one that the draft has not removed.
    return draft.logoURL.has_value() || (!draft.logoCleared && saved.invoiceLogoURL.has_value());
}

// Accepted payment methods -------------------------------------------------------------------

const QList<PaymentMethodPreset> &paymentMethodPresets()
{
    static const QList<PaymentMethodPreset> presets{
        {QStringLiteral("Espèces"), VZ_SYMBOL("eurosign.circle.fill")},
        {QStringLiteral("Chèque"), VZ_SYMBOL("doc.text.fill")},
        {QStringLiteral("Virement bancaire"), VZ_SYMBOL("building.columns.fill")},
        {QStringLiteral("Carte bancaire"), VZ_SYMBOL("creditcard.fill")},
        {QStringLiteral("PayPal"), VZ_SYMBOL("p.circle.fill")},
    };
    return presets;
}

const QStringList &paymentMethodIconChoices()
{
    static const QStringList choices{
        VZ_SYMBOL("eurosign.circle.fill"), VZ_SYMBOL("dollarsign.circle.fill"), VZ_SYMBOL("sterlingsign.circle.fill"),
        VZ_SYMBOL("creditcard.fill"), VZ_SYMBOL("banknote.fill"), VZ_SYMBOL("building.columns.fill"),
        VZ_SYMBOL("wallet.pass.fill"), VZ_SYMBOL("qrcode"), VZ_SYMBOL("doc.text.fill"), VZ_SYMBOL("bag.fill"),
        VZ_SYMBOL("cart.fill"), VZ_SYMBOL("giftcard.fill"), VZ_SYMBOL("p.circle.fill"), VZ_SYMBOL("iphone.gen3"),
        VZ_SYMBOL("person.text.rectangle.fill"), VZ_SYMBOL("hand.raised.fill"), VZ_SYMBOL("checkmark.shield.fill"),
        VZ_SYMBOL("lock.fill"), VZ_SYMBOL("key.fill"), VZ_SYMBOL("arrow.left.arrow.right"), VZ_SYMBOL("bolt.fill"),
        VZ_SYMBOL("star.fill"),
    };
    return choices;
}

QString defaultCustomPaymentIcon()
{
    return VZ_SYMBOL("creditcard.fill");
}

QStringList customPaymentMethodNames(const CompanySettings &company)
{
    QStringList names = company.customPaymentMethodIcons.keys();
    // By code point, not by locale: upper case first, accented capitals after both.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // QString compares UTF-16 units, where a character above U+FFFF starts with a surrogate:
        // U+1F4B3 starts with 0xD83D and would come before U+FF21. As whole code points it comes
        // after.
        const QList<uint> x = a.toUcs4();
        const QList<uint> y = b.toUcs4();
        return std::lexicographical_compare(x.cbegin(), x.cend(), y.cbegin(), y.cend());
    });
    return names;
}

bool acceptsPaymentMethod(const CompanySettings &company, const QString &name)
{
    return company.acceptedPaymentMethods.contains(name);
}

// `selected` is the state before the click, so true takes the method out. It must match the list:
// the adding branch does not look for an entry already there.
void togglePaymentMethod(CompanySettings &company, const QString &name, bool selected)
{
    if (selected)
        company.acceptedPaymentMethods.removeAll(name);
    else
        company.acceptedPaymentMethods << name;
}

bool addCustomPaymentMethod(CompanySettings &company, const QString &typedName, const QString &icon)
{
    const QString name = typedName.trimmed();
    // The comparison is made on the trimmed name, so " Chèque cadeau " is refused when "Chèque
    // cadeau" is already a custom method. The icon of the existing one is kept.
    if (name.isEmpty() || company.customPaymentMethodIcons.contains(name))
        return false;
    company.customPaymentMethodIcons.insert(name, icon);
    // A new custom method is accepted from the start; the test avoids a second entry when the name
    // was already accepted.
    if (!company.acceptedPaymentMethods.contains(name))
        company.acceptedPaymentMethods << name;
    return true;
}

void removeCustomPaymentMethod(CompanySettings &company, const QString &name)
{
    // The name leaves both places, so that no accepted method remains without its icon entry.
    company.acceptedPaymentMethods.removeAll(name);
    company.customPaymentMethodIcons.remove(name);
}

// Stock --------------------------------------------------------------------------------------

StockSettingsDraft loadStockSettings(const AppDataStore &store)
{
    return {store.stockSettings(), store.stockCategories(), store.stockSubCategories(), store.stockTags(),
            store.stockSubTags()};
}

void applyStockSettings(AppDataStore &store, const StockSettingsDraft &draft)
{
    // Unlike the project statuses, these lists are stored exactly as drafted, with no trimming or
    // filtering here.
    store.setStockSettings(draft.settings);
    store.setStockCategories(draft.categories);
    store.setStockSubCategories(draft.subCategories);
    store.setStockTags(draft.tags);
    store.setStockSubTags(draft.subTags);
}

QString stockSettingsTitle(const std::optional<QString> &overrideTitle, const QString &stockMenuName)
{
    // Only the menu name is put in lower case: "Stock" gives "Paramètres stock", while an override
    // is shown as written.
    return QStringLiteral("Paramètres ") + (overrideTitle ? *overrideTitle : stockMenuName.toLower());
}

qint64 boundedOutOfStockThreshold(qint64 value)
{
    // Values outside the range move to the nearest bound instead of being refused.
    return std::clamp<qint64>(value, outOfStockMinimum, outOfStockMaximum);
}

qint64 boundedLowStockThreshold(qint64 value)
{
    return std::clamp<qint64>(value, lowStockMinimum, lowStockMaximum);
}

bool isAddableName(const QString &typedName)
{
    return !typedName.trimmed().isEmpty();
}

bool addStockCategory(QList<StockCategoryItem> &categories, const QString &typedName)
{
    const QString name = typedName.trimmed();
    if (name.isEmpty())
        return false;
    // The fresh id is what identifies the category, so two categories with the same name remain
    // distinct.
    categories << StockCategoryItem{QUuid::createUuid(), name, {}};
    return true;
}

bool addStockSubCategory(QList<StockSubCategoryItem> &subCategories, const QString &typedName,
                         const QList<QUuid> &parents)
{
    const QString name = typedName.trimmed();
    if (name.isEmpty())
        return false;
    subCategories << StockSubCategoryItem{QUuid::createUuid(), name, parents};
    return true;
}

bool addStockSubTag(QList<StockSubTag> &subTags, const QString &typedName, const QList<QUuid> &parents,
                    TagColorOption color, const QList<TagItem> &tags)
{
    const QString name = typedName.trimmed();
    if (name.isEmpty())
        return false;
    QList<QUuid> parentIDs = parents;
    // Without a chosen parent the sub-tag goes under the first tag. It is left without a parent
    // only when there are no tags at all.
    if (parentIDs.isEmpty() && !tags.isEmpty())
        parentIDs << tags.first().id;
    subTags << StockSubTag{QUuid::createUuid(), name, parentIDs, color};
    return true;
}

// Session password ----------------------------------------------------------------------------

QString passwordStatusText(const QString &stored)
{
    if (stored.isEmpty())
        return QStringLiteral("Aucun");
    // One dot per stored character, ten at most: 4 characters give 4 dots, 64 give 10. The row
    // therefore does not show the length of a longer value.
    return QString(std::min<qsizetype>(stored.size(), 10), QChar(0x25CF));
}

bool hasPendingPasswordChange(const QString &oldPassword, const QString &newPassword, const QString &confirmation)
{
    // Nothing is trimmed here, so a field holding only spaces counts as filled.
    return !oldPassword.isEmpty() && !newPassword.isEmpty() && !confirmation.isEmpty();
}

// Returns the first failure, or nullopt when the change may go ahead. The old password is checked
// first, so the messages about the new one appear only once the old one is right.
std::optional<QString> passwordChangeError(const QString &stored, const QString &oldPassword,
                                           const QString &newPassword, const QString &confirmation)
{
    // With no password stored, the old field must be empty; SessionCode is asked only when there
    // is a stored value to match.
    const bool oldMatches = stored.isEmpty() ? oldPassword.isEmpty() : SessionCode::matches(oldPassword, stored);
    if (!oldMatches)
        return QStringLiteral("L'ancien mot de passe est incorrect.");
    // Compared as typed, before any trimming: "abc" and "abc " do not match.
    if (newPassword != confirmation)
        return QStringLiteral("Les nouveaux mots de passe ne correspondent pas.");
    // The stored digest is taken of the trimmed code: a code of spaces would
    // be the digest of nothing, opened by an empty field.
    if (newPassword.trimmed().isEmpty())
        return QStringLiteral("Le nouveau mot de passe ne peut pas être vide.");
    return std::nullopt;
}

// Menu organisation ---------------------------------------------------------------------------

bool hasMenuCard(const SidebarMenuItemConfig &entry)
{
    return entry.defaultKey != QLatin1String("settings") && entry.defaultKey != QLatin1String("dashboard");
}

// Gives the positions in the full menu list of the entries that have a card. For dashboard,
// projects, settings, clients it returns 1 and 3, which are the indexes that the toggle functions
// expect.
QList<int> menuCardIndexes(const QList<SidebarMenuItemConfig> &items)
{
    QList<int> indexes;
    for (int i = 0; i < items.size(); ++i) {
        if (hasMenuCard(items.at(i)))
            indexes << i;
    }
    return indexes;
}

bool isMenuCardLocked(const QList<SidebarMenuItemConfig> &items, int index)
{
    // An entry that is off is never locked, so it can be turned on again.
    if (index < 0 || index >= items.size() || !items.at(index).isEnabled)
        return false;
    const auto enabledCards = std::count_if(items.cbegin(), items.cend(), [](const SidebarMenuItemConfig &entry) {
        return hasMenuCard(entry) && entry.isEnabled;
    });
    // Keeps at least one card enabled. With projects on and clients off the count is 1 and
    // projects is locked; once clients is on the count is 2 and either can be turned off.
    return enabledCards < 2;
}

bool toggleMenuEntry(QList<SidebarMenuItemConfig> &items, int index)
{
    // The range is tested here as well, because isMenuCardLocked() answers false for a bad index
    // and items[index] would then be out of bounds.
    if (index < 0 || index >= items.size() || isMenuCardLocked(items, index))
        return false;
    items[index].isEnabled = !items[index].isEnabled;
    return true;
}

bool renameProjectsEntry(QList<SidebarMenuItemConfig> &items, const QString &name)
{
    for (SidebarMenuItemConfig &entry : items) {
        if (entry.defaultKey == QLatin1String("projects")) {
            // True is returned only for a real change, so the caller can tell whether there is
            // something to save. An unchanged name gives false, as does a menu without a
            // "projects" entry.
            if (entry.displayName == name)
                return false;
            entry.displayName = name;
            return true;
        }
    }
    return false;
}

// Session profile ------------------------------------------------------------------------------

QStringList profileImagePresets()
{
    // The wizard offers the same pictures; the settings store them under the light appearance's folder.
    QStringList presets;
    for (const QString &name : OnboardingRules::profilePresetImageNames())
        presets << QStringLiteral("Clair/") + name;
    return presets;
}

} // namespace SettingsRules
