// Session-file form of stock, purchases, external tools, contributions,
// subscriptions, preferences and the calendar, notification and security records.

#include "model/record_schema.h"

#include "model/calendar_records.h"
#include "model/preferences_records.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"
#include "model/stock_records.h"
#include "model/urssaf_records.h"

namespace SessionJson {

// Stock ------------------------------------------------------------------------------

constexpr std::tuple characteristicFields{req("id", &StockCharacteristic::id), req("label", &StockCharacteristic::label),
                                          req("value", &StockCharacteristic::value)};
VZ_PLAIN_CODEC(StockCharacteristic, characteristicFields)

constexpr std::tuple categoryFields{req("id", &StockCategoryItem::id), req("name", &StockCategoryItem::name),
                                    req("tagIDs", &StockCategoryItem::tagIDs)};
// tagIDs must be present, even if empty, while the lists of a sub-category below may be missing.
VZ_PLAIN_CODEC(StockCategoryItem, categoryFields)

constexpr std::tuple subCategoryFields{idOrNew("id", &StockSubCategoryItem::id), opt("name", &StockSubCategoryItem::name),
                                       opt("categoryIDs", &StockSubCategoryItem::categoryIDs)};

// Reads a sub-category and accepts the older categoryID, a single parent, in place of the
// categoryIDs list. As with StockSubTag, the older value is only collected during the read and
// settled once the whole record is known.
bool readValue(Reader &r, StockSubCategoryItem &v)
{
    std::uint64_t seen = 0;
    OlderIdentifier category("categoryID"); // older files: one parent category
    // The bit for categoryIDs is final only after readRecord has returned, and && keeps applyTo
    // from running before that or after a failure.
    return readRecord(r, v, subCategoryFields, seen,
                      [&](std::string_view k) {
                          bool taken = false;
                          // Unless capture sets taken, its result does not count and the value is
                          // skipped as an unknown one.
                          const bool ok = category.capture(r, k, &taken);
                          return taken ? ok : r.skipValue();
                      })
        && category.applyTo(r, seen & bitOf(subCategoryFields, "categoryIDs"), v.categoryIDs);
}

// categoryID is not in the table, so a saved sub-category carries its parents in categoryIDs.
void writeValue(Writer &w, const StockSubCategoryItem &v)
{
    writeRecord(w, v, subCategoryFields);
}

constexpr std::tuple stockItemFields{
    req("id", &StockItem::id),
    req("title", &StockItem::title),
    opt("photoURL", &StockItem::photoURL),
    opt("iconName", &StockItem::iconName),
    opt("categoryIDs", &StockItem::categoryIDs),
    opt("subCategoryIDs", &StockItem::subCategoryIDs),
    opt("tagIDs", &StockItem::tagIDs),
    opt("subTagIDs", &StockItem::subTagIDs),
    opt("quantity", &StockItem::quantity),
    opt("orderURL", &StockItem::orderURL),
    opt("notes", &StockItem::notes),
    opt("characteristics", &StockItem::characteristics),
};
// id and title are enough for a stock item; photo, lists, quantity and notes may be missing.
VZ_PLAIN_CODEC(StockItem, stockItemFields)

constexpr std::tuple wishlistFields{
    req("id", &PurchaseWishlistItem::id),
    req("title", &PurchaseWishlistItem::title),
    opt("photoURL", &PurchaseWishlistItem::photoURL),
    opt("iconName", &PurchaseWishlistItem::iconName),
    req("categoryIDs", &PurchaseWishlistItem::categoryIDs),
    req("tagIDs", &PurchaseWishlistItem::tagIDs),
    opt("quantity", &PurchaseWishlistItem::quantity),
    req("status", &PurchaseWishlistItem::status),
    req("orderURL", &PurchaseWishlistItem::orderURL),
    req("notes", &PurchaseWishlistItem::notes),
    req("characteristics", &PurchaseWishlistItem::characteristics),
};
// Stricter than the stock item table: categoryIDs, tagIDs, orderURL, notes and characteristics are
// req here and opt there. The two look alike but cannot share one table without changing which
// files are accepted.
VZ_PLAIN_CODEC(PurchaseWishlistItem, wishlistFields)

constexpr std::tuple stockSettingsFields{
    opt("lowStockThreshold", &StockSettings::lowStockThreshold),
    opt("outOfStockThreshold", &StockSettings::outOfStockThreshold),
    opt("labelCategories", &StockSettings::labelCategories),
    opt("labelSubCategories", &StockSettings::labelSubCategories),
    opt("labelTags", &StockSettings::labelTags),
    opt("labelSubTags", &StockSettings::labelSubTags),
};
// All the fields are opt, so an empty object reads as stock settings too.
VZ_PLAIN_CODEC(StockSettings, stockSettingsFields)

// Purchases and tools -------------------------------------------------------------------

// isRecurringEntry and recurringPurchaseID are never stored.
constexpr std::tuple purchaseFields{
    req("id", &AccountingPurchaseItem::id),
    opt("linkedStockID", &AccountingPurchaseItem::linkedStockID),
    opt("linkedWishlistID", &AccountingPurchaseItem::linkedWishlistID),
    opt("customProductName", &AccountingPurchaseItem::customProductName),
    opt("quantity", &AccountingPurchaseItem::quantity),
    opt("supplier", &AccountingPurchaseItem::supplier),
    opt("characteristics", &AccountingPurchaseItem::characteristics),
    opt("priceHT", &AccountingPurchaseItem::priceHT),
    opt("unitPrice", &AccountingPurchaseItem::unitPrice),
    opt("shippingPrice", &AccountingPurchaseItem::shippingPrice),
    opt("priceTTC", &AccountingPurchaseItem::priceTTC),
    opt("notes", &AccountingPurchaseItem::notes),
    dateOrNow("purchaseDate", &AccountingPurchaseItem::purchaseDate),
    opt("tagIDs", &AccountingPurchaseItem::tagIDs),
    opt("categoryIDs", &AccountingPurchaseItem::categoryIDs),
    opt("subCategoryIDs", &AccountingPurchaseItem::subCategoryIDs),
    opt("subTagIDs", &AccountingPurchaseItem::subTagIDs),
};
// id is the one key a purchase must have. A missing purchaseDate becomes the moment of reading, so
// such a purchase counts as made on the day the file is opened.
VZ_PLAIN_CODEC(AccountingPurchaseItem, purchaseFields)

constexpr std::tuple toolFields{
    req("id", &ExternalTool::id),
    req("name", &ExternalTool::name),
    opt("logoURL", &ExternalTool::logoURL),
    opt("brandIconName", &ExternalTool::brandIconName),
    req("login", &ExternalTool::login),
    req("password", &ExternalTool::password),
    req("websiteURL", &ExternalTool::websiteURL),
    req("notes", &ExternalTool::notes),
    req("tagIDs", &ExternalTool::tagIDs),
    req("createdAt", &ExternalTool::createdAt),
};
// createdAt is req, unlike in purchases, subscriptions and declarations, where it or the matching
// date falls back on the moment of reading. Besides the logo and the brand icon, a tool has no
// field that may be missing.
VZ_PLAIN_CODEC(ExternalTool, toolFields)

// Contributions ------------------------------------------------------------------------

constexpr std::tuple urssafSettingsFields{
    opt("regime", &URSSAFSettings::regime),
    opt("microRateServices", &URSSAFSettings::microRateServices),
    opt("microRateSales", &URSSAFSettings::microRateSales),
    opt("cfpRate", &URSSAFSettings::cfpRate),
    opt("versementLiberatoire", &URSSAFSettings::versementLiberatoire),
    opt("versementLiberatoireBICRate", &URSSAFSettings::versementLiberatoireBICRate),
    opt("versementLiberatoireBNCRate", &URSSAFSettings::versementLiberatoireBNCRate),
    opt("bncRate", &URSSAFSettings::bncRate),
    opt("bicRate", &URSSAFSettings::bicRate),
    opt("declarationFrequency", &URSSAFSettings::declarationFrequency),
    opt("microRateBICServices", &URSSAFSettings::microRateBICServices),
    opt("summaryShowCA", &URSSAFSettings::summaryShowCA),
    opt("summaryShowPurchases", &URSSAFSettings::summaryShowPurchases),
    opt("summaryShowCotisations", &URSSAFSettings::summaryShowCotisations),
    opt("summaryShowNet", &URSSAFSettings::summaryShowNet),
    opt("summaryShowCATotalBrut", &URSSAFSettings::summaryShowCATotalBrut),
    opt("summaryShowCARecipes", &URSSAFSettings::summaryShowCARecipes),
    opt("summaryShowNetEncaisse", &URSSAFSettings::summaryShowNetEncaisse),
    opt("summaryShowBestClient", &URSSAFSettings::summaryShowBestClient),
    opt("summaryCardCustomTitles", &URSSAFSettings::summaryCardCustomTitles),
    opt("recurringBadgeMonthlyColorKey", &URSSAFSettings::recurringBadgeMonthlyColorKey),
    opt("recurringBadgeYearlyColorKey", &URSSAFSettings::recurringBadgeYearlyColorKey),
    opt("declarationDayOfMonth", &URSSAFSettings::declarationDayOfMonth),
    opt("reminderEnabled", &URSSAFSettings::reminderEnabled),
};

// Reads the settings and carries the one flat-tax rate of older files over to the newer BNC key.
// The BIC rate is not derived from it: it comes from its own key alone.
bool readValue(Reader &r, URSSAFSettings &v)
{
    std::uint64_t seen = 0;
    // The optional tells a missing key from a stored rate of 0, which is a real rate and is
    // carried over like another.
    std::optional<double> olderRate; // "versementLiberatoireRate" of older files
    // The older rate is set aside here rather than written to v, because the BNC key may still
    // follow in the record. A file with the older rate 2.2 alone ends with a BNC rate of 2.2; if
    // the BNC key is there as well, its value stands.
    if (!readRecord(r, v, urssafSettingsFields, seen, [&](std::string_view k) {
            return k == "versementLiberatoireRate" ? readValue(r, olderRate) : r.skipValue();
        }))
        return false;
    // The single flat-tax rate of older files was the BNC one.
    if (!(seen & bitOf(urssafSettingsFields, "versementLiberatoireBNCRate")) && olderRate)
        v.versementLiberatoireBNCRate = *olderRate;
    return true;
}

// The rate goes out under versementLiberatoireBNCRate even if it was read from the older key,
// which is not in the table.
void writeValue(Writer &w, const URSSAFSettings &v)
{
    writeRecord(w, v, urssafSettingsFields);
}

// year and caPrestationsServicesBNC are opt here only in the sense that the table accepts their
// absence; readValue below then gives them a value itself. A change to either key has to be made
// in both places.
constexpr std::tuple declarationFields{
    idOrNew("id", &URSSAFDeclaration::id),
    opt("year", &URSSAFDeclaration::year),
    opt("periodIndex", &URSSAFDeclaration::periodIndex),
    opt("frequency", &URSSAFDeclaration::frequency),
    opt("caVenteMarchandises", &URSSAFDeclaration::caVenteMarchandises),
    opt("caPrestationsServicesBIC", &URSSAFDeclaration::caPrestationsServicesBIC),
    opt("caPrestationsServicesBNC", &URSSAFDeclaration::caPrestationsServicesBNC),
    opt("caLocationMeublee", &URSSAFDeclaration::caLocationMeublee),
    opt("cotisationAmount", &URSSAFDeclaration::cotisationAmount),
    opt("cfpAmount", &URSSAFDeclaration::cfpAmount),
    opt("versementLiberatoireAmount", &URSSAFDeclaration::versementLiberatoireAmount),
    opt("isPaid", &URSSAFDeclaration::isPaid),
    opt("paidDate", &URSSAFDeclaration::paidDate),
    opt("isDeclared", &URSSAFDeclaration::isDeclared),
    opt("declaredDate", &URSSAFDeclaration::declaredDate),
    opt("notes", &URSSAFDeclaration::notes),
    dateOrNow("createdAt", &URSSAFDeclaration::createdAt),
    opt("declarationFileURL", &URSSAFDeclaration::declarationFileURL),
    opt("paymentFileURL", &URSSAFDeclaration::paymentFileURL),
    opt("isAutoGenerated", &URSSAFDeclaration::isAutoGenerated),
};

// Reads the fields of the table, then fills what depends on other keys of the record: the year,
// and the BNC turnover with its older form. Both are decided by whether a key was present, not by
// its value, so a stored 0 is kept.
bool readValue(Reader &r, URSSAFDeclaration &v)
{
    std::uint64_t seen = 0;
    // Stays empty when the key is missing, which value_or below turns into 0.0.
    std::optional<double> olderTurnover; // "caAmount" of older files
    // caAmount is read whenever it occurs, even if the turnover is not used later, so one that is
    // not a number fails the declaration.
    if (!readRecord(r, v, declarationFields, seen,
                    [&](std::string_view k) { return k == "caAmount" ? readValue(r, olderTurnover) : r.skipValue(); }))
        return false;
    // The year comes from the reader rather than from a clock read here. It is used only when the
    // key is missing; a stored year is left alone.
    if (!(seen & bitOf(declarationFields, "year")))
        v.year = r.currentYear();
    // Older files held the whole turnover under "caAmount", as BNC services; a
    // file that has "caVenteMarchandises" is of the newer form and never uses it.
    if (!(seen & bitOf(declarationFields, "caPrestationsServicesBNC"))) {
        // caAmount 1200 alone gives 1200 of BNC services. With caVenteMarchandises beside it, even
        // at 0, the file is of the newer form and the BNC turnover becomes 0.0. The mask is turned
        // into a bool, so a bit at any position counts as true.
        const bool newerForm = seen & bitOf(declarationFields, "caVenteMarchandises");
        v.caPrestationsServicesBNC = newerForm ? 0.0 : olderTurnover.value_or(0.0);
    }
    return true;
}

// caAmount is not written: a turnover taken from it is saved under caPrestationsServicesBNC. The
// table also writes caVenteMarchandises, the key by which readValue knows the newer form, so that
// key must stay in it.
void writeValue(Writer &w, const URSSAFDeclaration &v)
{
    writeRecord(w, v, declarationFields);
}

// Subscriptions -------------------------------------------------------------------------

constexpr std::tuple pauseFields{req("id", &RecurringPausePeriod::id), req("startDate", &RecurringPausePeriod::startDate),
                                 opt("endDate", &RecurringPausePeriod::endDate)};
// endDate is opt, so a pause that has no end yet can be stored.
VZ_PLAIN_CODEC(RecurringPausePeriod, pauseFields)

constexpr std::tuple debitDayFields{req("appliedFrom", &DebitDayEntry::appliedFrom), req("day", &DebitDayEntry::day)};
// An entry has no identifier of its own: it consists of the date from which a debit day applies
// and that day.
VZ_PLAIN_CODEC(DebitDayEntry, debitDayFields)

constexpr std::tuple exceptionalDateFields{req("id", &ExceptionalPaymentDate::id),
                                           req("periodStart", &ExceptionalPaymentDate::periodStart),
                                           req("replacementDate", &ExceptionalPaymentDate::replacementDate)};
// periodStart names the period and replacementDate the day that takes the place of its usual one;
// neither makes sense alone, so both are req.
VZ_PLAIN_CODEC(ExceptionalPaymentDate, exceptionalDateFields)

constexpr std::tuple subscriptionFields{
    idOrNew("id", &RecurringPurchase::id),
    opt("name", &RecurringPurchase::name),
    opt("description", &RecurringPurchase::description),
    opt("amount", &RecurringPurchase::amount),
    opt("frequency", &RecurringPurchase::frequency),
    dateOrNow("nextDueDate", &RecurringPurchase::nextDueDate),
    opt("startDate", &RecurringPurchase::startDate),
    opt("isActive", &RecurringPurchase::isActive),
    opt("websiteURL", &RecurringPurchase::websiteURL),
    opt("notes", &RecurringPurchase::notes),
    dateOrNow("createdAt", &RecurringPurchase::createdAt),
    opt("logoURL", &RecurringPurchase::logoURL),
    opt("brandIconName", &RecurringPurchase::brandIconName),
    opt("pausePeriods", &RecurringPurchase::pausePeriods),
    opt("debitDay", &RecurringPurchase::debitDay),
    opt("exceptionalDates", &RecurringPurchase::exceptionalDates),
    opt("debitDayHistory", &RecurringPurchase::debitDayHistory),
    opt("endDate", &RecurringPurchase::endDate),
    opt("tagIDs", &RecurringPurchase::tagIDs),
};

// Written out although there is no older key to catch: the default of startDate is another field
// of the same record, which a table entry, knowing one member, does not express.
bool readValue(Reader &r, RecurringPurchase &v)
{
    std::uint64_t seen = 0;
    // Unknown keys are passed over without being kept, so they are gone once the subscription is
    // saved again.
    if (!readRecord(r, v, subscriptionFields, seen, [&](std::string_view) { return r.skipValue(); }))
        return false;
    // The oldest files had no start date: the subscription starts on its next
    // due date (the moment of reading when that is missing too).
    if (!(seen & bitOf(subscriptionFields, "startDate")))
        v.startDate = v.nextDueDate;
    // With nextDueDate on 5 March and no startDate, both are now 5 March. The copy has to come
    // after readRecord, since nextDueDate may stand anywhere in the record and gets its own
    // fallback there.
    return true;
}

// startDate is written as it stands in v, whether it was read or taken from nextDueDate.
void writeValue(Writer &w, const RecurringPurchase &v)
{
    writeRecord(w, v, subscriptionFields);
}

// Preferences ---------------------------------------------------------------------------

constexpr std::tuple searchFields{req("useAllFields", &SearchSettings::useAllFields),
                                  req("enabledFields", &SearchSettings::enabledFields)};
// Both keys are req: when a file has search settings, they must be whole, even though the
// preferences below may leave them out altogether.
VZ_PLAIN_CODEC(SearchSettings, searchFields)

constexpr std::tuple sidebarFields{req("id", &SidebarMenuItemConfig::id),
                                   req("systemName", &SidebarMenuItemConfig::systemName),
                                   req("defaultKey", &SidebarMenuItemConfig::defaultKey),
                                   req("displayName", &SidebarMenuItemConfig::displayName),
                                   req("isEnabled", &SidebarMenuItemConfig::isEnabled)};
// A menu entry is stored whole; none of its five fields may be missing.
VZ_PLAIN_CODEC(SidebarMenuItemConfig, sidebarFields)

constexpr std::tuple preferencesFields{
    opt("appearanceMode", &AppPreferences::appearanceMode),
    opt("customManagerLogoURL", &AppPreferences::customManagerLogoURL),
    opt("appPassword", &AppPreferences::appPassword),
    opt("invoiceLogoURL", &AppPreferences::invoiceLogoURL),
    opt("sidebarMenuItems", &AppPreferences::sidebarMenuItems),
    opt("searchSettings", &AppPreferences::searchSettings),
    opt("recipeBookExcludedIDs", &AppPreferences::recipeBookExcludedIDs),
    opt("recipeBookExcludedEncaissementIDs", &AppPreferences::recipeBookExcludedEncaissementIDs),
    opt("externalToolsAccessCode", &AppPreferences::externalToolsAccessCode),
    opt("calendarDisabledCategories", &AppPreferences::calendarDisabledCategories),
    opt("calendarICloudCalendarID", &AppPreferences::calendarICloudCalendarID),
    opt("calendarLastSyncDate", &AppPreferences::calendarLastSyncDate),
    opt("calendarSyncError", &AppPreferences::calendarSyncError),
    opt("calendarFilterOrder", &AppPreferences::calendarFilterOrder),
    opt("calendarHiddenFilters", &AppPreferences::calendarHiddenFilters),
    opt("tutorialShouldShowIntro", &AppPreferences::tutorialShouldShowIntro),
    opt("tutorialCompletedSections", &AppPreferences::tutorialCompletedSections),
    opt("tutorialNeverShow", &AppPreferences::tutorialNeverShow),
};
// Everything is opt, so preferences from a file that knows few of these keys still read. A new
// preference has to be opt too, or files saved before it would lack a required key.
VZ_PLAIN_CODEC(AppPreferences, preferencesFields)

constexpr std::tuple storageFields{opt("backupFolderURL", &StoragePreferences::backupFolderURL),
                                   req("backupAlwaysEnabled", &StoragePreferences::backupAlwaysEnabled)};
// backupAlwaysEnabled must be present while the folder may be missing, so a reader of these
// preferences has to expect the switch to be on with no folder set.
VZ_PLAIN_CODEC(StoragePreferences, storageFields)

// Calendar, notifications, security questions -------------------------------------------

constexpr std::tuple calendarTagFields{req("id", &CustomCalendarTag::id), req("name", &CustomCalendarTag::name),
                                       req("hexColor", &CustomCalendarTag::hexColor)};
// id is req rather than idOrNew: events refer to a tag by customTagID, and an identifier made up
// on reading would match none of them.
VZ_PLAIN_CODEC(CustomCalendarTag, calendarTagFields)

constexpr std::tuple calendarEventFields{
    idOrNew("id", &CustomCalendarEvent::id),
    req("title", &CustomCalendarEvent::title),
    opt("notes", &CustomCalendarEvent::notes),
    req("date", &CustomCalendarEvent::date),
    opt("isAllDay", &CustomCalendarEvent::isAllDay),
    opt("customTagID", &CustomCalendarEvent::customTagID),
    opt("location", &CustomCalendarEvent::location),
    opt("alertMinutes", &CustomCalendarEvent::alertMinutes),
    opt("recurrence", &CustomCalendarEvent::recurrence),
    opt("linkedClientIDs", &CustomCalendarEvent::linkedClientIDs),
    opt("linkedProjectIDs", &CustomCalendarEvent::linkedProjectIDs),
    opt("linkedDocumentIDs", &CustomCalendarEvent::linkedDocumentIDs),
    dateOrNow("createdAt", &CustomCalendarEvent::createdAt),
};

// Reads an event and accepts three older keys, one for each linked list. They are independent: a
// record may have linkedClientID in the older form and linkedProjectIDs in the newer one, and each
// list is settled by its own bit.
bool readValue(Reader &r, CustomCalendarEvent &v)
{
    std::uint64_t seen = 0;
    // Older files: one client, project or document each.
    OlderIdentifier client("linkedClientID");
    OlderIdentifier project("linkedProjectID");
    OlderIdentifier document("linkedDocumentID");
    // The same table must go to readRecord and to bitOf, because a bit has its meaning only within
    // the table it was set for.
    const auto &f = calendarEventFields;
    // The three applyTo calls run in turn after a successful read; the first that fails makes the
    // event fail and leaves the following lists as they were read.
    return readRecord(r, v, f, seen,
                      [&](std::string_view k) {
                          bool taken = false;
                          // Pointers, not copies: the identifier caught here must be in the very
                          // objects whose applyTo is called after the read.
                          for (OlderIdentifier *older : {&client, &project, &document}) {
                              const bool ok = older->capture(r, k, &taken);
                              // Returns at once, because the value has been consumed; going on to
                              // skipValue would take something that belongs to the next key. If no
                              // object takes the key, the loop ends and the value is skipped
                              // below.
                              if (taken)
                                  return ok;
                          }
                          return r.skipValue();
                      })
        && client.applyTo(r, seen & bitOf(f, "linkedClientIDs"), v.linkedClientIDs)
        && project.applyTo(r, seen & bitOf(f, "linkedProjectIDs"), v.linkedProjectIDs)
        && document.applyTo(r, seen & bitOf(f, "linkedDocumentIDs"), v.linkedDocumentIDs);
}

// The three single-identifier keys are not in the table, so an event from an older file is saved
// with lists.
void writeValue(Writer &w, const CustomCalendarEvent &v)
{
    writeRecord(w, v, calendarEventFields);
}

constexpr std::tuple notificationStateFields{opt("snoozedUntil", &NotificationState::snoozedUntil),
                                             req("toastDismissed", &NotificationState::toastDismissed),
                                             req("neverShow", &NotificationState::neverShow),
                                             opt("firstToastedAt", &NotificationState::firstToastedAt)};
// The two switches are req, while the two moments are opt: a notification that was never snoozed
// or shown has none to store.
VZ_PLAIN_CODEC(NotificationState, notificationStateFields)

constexpr std::tuple securityQuestionFields{req("id", &SecurityQuestion::id), req("question", &SecurityQuestion::question),
                                            req("answerHash", &SecurityQuestion::answerHash)};
// The record holds the hash and not the answer, so an answer typed later must be trimmed,
// lower-cased and hashed in the same way before the two are compared. Changing that form would
// make the stored hashes useless.
VZ_PLAIN_CODEC(SecurityQuestion, securityQuestionFields)

} // namespace SessionJson
