// Session-file form of stock, purchases, external tools, contributions,
// subscriptions, preferences and the calendar, notification and security records.

#include "model/record_codec.h"

#include "model/calendar_records.h"
#include "model/preferences_records.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"
#include "model/stock_records.h"
#include "model/urssaf_records.h"

namespace SessionJson {

namespace {

// Reads a list of identifiers written by older files as one identifier under
// `legacyKey`; the older key is looked at only when the list is absent.
class LegacyIdList
{
public:
    explicit LegacyIdList(QList<QUuid> &list)
        : m_list(list)
    {
    }
    bool readList(Reader &r)
    {
        m_hasList = true;
        return readValue(r, m_list);
    }
    bool captureLegacy(Reader &r)
    {
        m_hasLegacy = true;
        return r.captureValue(&m_legacy);
    }
    bool finish(Reader &r, std::string_view legacyKey)
    {
        if (m_hasList || !m_hasLegacy)
            return true;
        QUuid id;
        if (!r.readSpan(m_legacy, [&] { return r.read(id); }))
            return r.addKey(legacyKey);
        m_list = {id};
        return true;
    }

private:
    QList<QUuid> &m_list;
    bool m_hasList = false;
    bool m_hasLegacy = false;
    Reader::Span m_legacy;
};

} // namespace

// Stock ------------------------------------------------------------------------------

bool readValue(Reader &r, StockCharacteristic &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "label")
                   return readField(r, seen, 2, v.label);
               if (k == "value")
                   return readField(r, seen, 4, v.value);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "label"}, {4, "value"}});
}

void writeValue(Writer &w, const StockCharacteristic &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "label", v.label);
    writeField(w, "value", v.value);
    w.endObject();
}

bool readValue(Reader &r, StockCategoryItem &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "name")
                   return readField(r, seen, 2, v.name);
               if (k == "tagIDs")
                   return readField(r, seen, 4, v.tagIDs);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "name"}, {4, "tagIDs"}});
}

void writeValue(Writer &w, const StockCategoryItem &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "name", v.name);
    writeField(w, "tagIDs", v.tagIDs);
    w.endObject();
}

bool readValue(Reader &r, StockSubCategoryItem &v)
{
    std::uint64_t seen = 0;
    LegacyIdList categories(v.categoryIDs);
    if (!r.readObject([&](std::string_view k) {
            if (k == "id")
                return readField(r, seen, 1, v.id);
            if (k == "name")
                return readValue(r, v.name);
            if (k == "categoryIDs")
                return categories.readList(r);
            if (k == "categoryID")
                return categories.captureLegacy(r);
            return r.skipValue();
        }))
        return false;
    if (!(seen & 1))
        v.id = QUuid::createUuid();
    return categories.finish(r, "categoryID");
}

void writeValue(Writer &w, const StockSubCategoryItem &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "name", v.name);
    writeField(w, "categoryIDs", v.categoryIDs);
    w.endObject();
}

bool readValue(Reader &r, StockItem &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "title")
                   return readField(r, seen, 2, v.title);
               if (k == "photoURL")
                   return readValue(r, v.photoURL);
               if (k == "iconName")
                   return readValue(r, v.iconName);
               if (k == "categoryIDs")
                   return readValue(r, v.categoryIDs);
               if (k == "subCategoryIDs")
                   return readValue(r, v.subCategoryIDs);
               if (k == "tagIDs")
                   return readValue(r, v.tagIDs);
               if (k == "subTagIDs")
                   return readValue(r, v.subTagIDs);
               if (k == "quantity")
                   return readValue(r, v.quantity);
               if (k == "orderURL")
                   return readValue(r, v.orderURL);
               if (k == "notes")
                   return readValue(r, v.notes);
               if (k == "characteristics")
                   return readValue(r, v.characteristics);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "title"}});
}

void writeValue(Writer &w, const StockItem &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "title", v.title);
    writeField(w, "photoURL", v.photoURL);
    writeField(w, "iconName", v.iconName);
    writeField(w, "categoryIDs", v.categoryIDs);
    writeField(w, "subCategoryIDs", v.subCategoryIDs);
    writeField(w, "tagIDs", v.tagIDs);
    writeField(w, "subTagIDs", v.subTagIDs);
    writeField(w, "quantity", v.quantity);
    writeField(w, "orderURL", v.orderURL);
    writeField(w, "notes", v.notes);
    writeField(w, "characteristics", v.characteristics);
    w.endObject();
}

bool readValue(Reader &r, PurchaseWishlistItem &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "title")
                   return readField(r, seen, 2, v.title);
               if (k == "photoURL")
                   return readValue(r, v.photoURL);
               if (k == "iconName")
                   return readValue(r, v.iconName);
               if (k == "categoryIDs")
                   return readField(r, seen, 4, v.categoryIDs);
               if (k == "tagIDs")
                   return readField(r, seen, 8, v.tagIDs);
               if (k == "quantity")
                   return readValue(r, v.quantity);
               if (k == "status")
                   return readField(r, seen, 16, v.status);
               if (k == "orderURL")
                   return readField(r, seen, 32, v.orderURL);
               if (k == "notes")
                   return readField(r, seen, 64, v.notes);
               if (k == "characteristics")
                   return readField(r, seen, 128, v.characteristics);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "title"}, {4, "categoryIDs"}, {8, "tagIDs"}, {16, "status"},
                            {32, "orderURL"}, {64, "notes"}, {128, "characteristics"}});
}

void writeValue(Writer &w, const PurchaseWishlistItem &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "title", v.title);
    writeField(w, "photoURL", v.photoURL);
    writeField(w, "iconName", v.iconName);
    writeField(w, "categoryIDs", v.categoryIDs);
    writeField(w, "tagIDs", v.tagIDs);
    writeField(w, "quantity", v.quantity);
    writeField(w, "status", v.status);
    writeField(w, "orderURL", v.orderURL);
    writeField(w, "notes", v.notes);
    writeField(w, "characteristics", v.characteristics);
    w.endObject();
}

bool readValue(Reader &r, StockSettings &v)
{
    return r.readObject([&](std::string_view k) {
        if (k == "lowStockThreshold")
            return readValue(r, v.lowStockThreshold);
        if (k == "outOfStockThreshold")
            return readValue(r, v.outOfStockThreshold);
        if (k == "labelCategories")
            return readValue(r, v.labelCategories);
        if (k == "labelSubCategories")
            return readValue(r, v.labelSubCategories);
        if (k == "labelTags")
            return readValue(r, v.labelTags);
        if (k == "labelSubTags")
            return readValue(r, v.labelSubTags);
        return r.skipValue();
    });
}

void writeValue(Writer &w, const StockSettings &v)
{
    w.beginObject();
    writeField(w, "lowStockThreshold", v.lowStockThreshold);
    writeField(w, "outOfStockThreshold", v.outOfStockThreshold);
    writeField(w, "labelCategories", v.labelCategories);
    writeField(w, "labelSubCategories", v.labelSubCategories);
    writeField(w, "labelTags", v.labelTags);
    writeField(w, "labelSubTags", v.labelSubTags);
    w.endObject();
}

// Purchases and tools -------------------------------------------------------------------

bool readValue(Reader &r, AccountingPurchaseItem &v)
{
    std::uint64_t seen = 0;
    if (!r.readObject([&](std::string_view k) {
            if (k == "id")
                return readField(r, seen, 1, v.id);
            if (k == "linkedStockID")
                return readValue(r, v.linkedStockID);
            if (k == "linkedWishlistID")
                return readValue(r, v.linkedWishlistID);
            if (k == "customProductName")
                return readValue(r, v.customProductName);
            if (k == "quantity")
                return readValue(r, v.quantity);
            if (k == "supplier")
                return readValue(r, v.supplier);
            if (k == "characteristics")
                return readValue(r, v.characteristics);
            if (k == "priceHT")
                return readValue(r, v.priceHT);
            if (k == "unitPrice")
                return readValue(r, v.unitPrice);
            if (k == "shippingPrice")
                return readValue(r, v.shippingPrice);
            if (k == "priceTTC")
                return readValue(r, v.priceTTC);
            if (k == "notes")
                return readValue(r, v.notes);
            if (k == "purchaseDate")
                return readField(r, seen, 2, v.purchaseDate);
            if (k == "tagIDs")
                return readValue(r, v.tagIDs);
            if (k == "categoryIDs")
                return readValue(r, v.categoryIDs);
            if (k == "subCategoryIDs")
                return readValue(r, v.subCategoryIDs);
            if (k == "subTagIDs")
                return readValue(r, v.subTagIDs);
            // isRecurringEntry and recurringPurchaseID are never stored.
            return r.skipValue();
        }))
        return false;
    if (!r.require(seen, {{1, "id"}}))
        return false;
    if (!(seen & 2))
        v.purchaseDate = r.now();
    return true;
}

void writeValue(Writer &w, const AccountingPurchaseItem &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "linkedStockID", v.linkedStockID);
    writeField(w, "linkedWishlistID", v.linkedWishlistID);
    writeField(w, "customProductName", v.customProductName);
    writeField(w, "quantity", v.quantity);
    writeField(w, "supplier", v.supplier);
    writeField(w, "characteristics", v.characteristics);
    writeField(w, "priceHT", v.priceHT);
    writeField(w, "unitPrice", v.unitPrice);
    writeField(w, "shippingPrice", v.shippingPrice);
    writeField(w, "priceTTC", v.priceTTC);
    writeField(w, "notes", v.notes);
    writeField(w, "purchaseDate", v.purchaseDate);
    writeField(w, "tagIDs", v.tagIDs);
    writeField(w, "categoryIDs", v.categoryIDs);
    writeField(w, "subCategoryIDs", v.subCategoryIDs);
    writeField(w, "subTagIDs", v.subTagIDs);
    w.endObject();
}

bool readValue(Reader &r, ExternalTool &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "name")
                   return readField(r, seen, 2, v.name);
               if (k == "logoURL")
                   return readValue(r, v.logoURL);
               if (k == "brandIconName")
                   return readValue(r, v.brandIconName);
               if (k == "login")
                   return readField(r, seen, 4, v.login);
               if (k == "password")
                   return readField(r, seen, 8, v.password);
               if (k == "websiteURL")
                   return readField(r, seen, 16, v.websiteURL);
               if (k == "notes")
                   return readField(r, seen, 32, v.notes);
               if (k == "tagIDs")
                   return readField(r, seen, 64, v.tagIDs);
               if (k == "createdAt")
                   return readField(r, seen, 128, v.createdAt);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "name"}, {4, "login"}, {8, "password"}, {16, "websiteURL"},
                            {32, "notes"}, {64, "tagIDs"}, {128, "createdAt"}});
}

void writeValue(Writer &w, const ExternalTool &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "name", v.name);
    writeField(w, "logoURL", v.logoURL);
    writeField(w, "brandIconName", v.brandIconName);
    writeField(w, "login", v.login);
    writeField(w, "password", v.password);
    writeField(w, "websiteURL", v.websiteURL);
    writeField(w, "notes", v.notes);
    writeField(w, "tagIDs", v.tagIDs);
    writeField(w, "createdAt", v.createdAt);
    w.endObject();
}

// Contributions ------------------------------------------------------------------------

bool readValue(Reader &r, URSSAFSettings &v)
{
    bool hasBNCRate = false;
    std::optional<double> legacyRate; // "versementLiberatoireRate" of older files
    if (!r.readObject([&](std::string_view k) {
            if (k == "regime")
                return readValue(r, v.regime);
            if (k == "microRateServices")
                return readValue(r, v.microRateServices);
            if (k == "microRateSales")
                return readValue(r, v.microRateSales);
            if (k == "cfpRate")
                return readValue(r, v.cfpRate);
            if (k == "versementLiberatoire")
                return readValue(r, v.versementLiberatoire);
            if (k == "versementLiberatoireRate")
                return readValue(r, legacyRate);
            if (k == "versementLiberatoireBICRate")
                return readValue(r, v.versementLiberatoireBICRate);
            if (k == "versementLiberatoireBNCRate") {
                hasBNCRate = true;
                return readValue(r, v.versementLiberatoireBNCRate);
            }
            if (k == "bncRate")
                return readValue(r, v.bncRate);
            if (k == "bicRate")
                return readValue(r, v.bicRate);
            if (k == "declarationFrequency")
                return readValue(r, v.declarationFrequency);
            if (k == "microRateBICServices")
                return readValue(r, v.microRateBICServices);
            if (k == "summaryShowCA")
                return readValue(r, v.summaryShowCA);
            if (k == "summaryShowPurchases")
                return readValue(r, v.summaryShowPurchases);
            if (k == "summaryShowCotisations")
                return readValue(r, v.summaryShowCotisations);
            if (k == "summaryShowNet")
                return readValue(r, v.summaryShowNet);
            if (k == "summaryShowCATotalBrut")
                return readValue(r, v.summaryShowCATotalBrut);
            if (k == "summaryShowCARecipes")
                return readValue(r, v.summaryShowCARecipes);
            if (k == "summaryShowNetEncaisse")
                return readValue(r, v.summaryShowNetEncaisse);
            if (k == "summaryShowBestClient")
                return readValue(r, v.summaryShowBestClient);
            if (k == "summaryCardCustomTitles")
                return readValue(r, v.summaryCardCustomTitles);
            if (k == "recurringBadgeMonthlyColorKey")
                return readValue(r, v.recurringBadgeMonthlyColorKey);
            if (k == "recurringBadgeYearlyColorKey")
                return readValue(r, v.recurringBadgeYearlyColorKey);
            if (k == "declarationDayOfMonth")
                return readValue(r, v.declarationDayOfMonth);
            if (k == "reminderEnabled")
                return readValue(r, v.reminderEnabled);
            return r.skipValue();
        }))
        return false;
    // The single flat-tax rate of older files was the BNC one.
    if (!hasBNCRate && legacyRate)
        v.versementLiberatoireBNCRate = *legacyRate;
    return true;
}

void writeValue(Writer &w, const URSSAFSettings &v)
{
    w.beginObject();
    writeField(w, "regime", v.regime);
    writeField(w, "microRateServices", v.microRateServices);
    writeField(w, "microRateSales", v.microRateSales);
    writeField(w, "cfpRate", v.cfpRate);
    writeField(w, "versementLiberatoire", v.versementLiberatoire);
    writeField(w, "versementLiberatoireBICRate", v.versementLiberatoireBICRate);
    writeField(w, "versementLiberatoireBNCRate", v.versementLiberatoireBNCRate);
    writeField(w, "bncRate", v.bncRate);
    writeField(w, "bicRate", v.bicRate);
    writeField(w, "declarationFrequency", v.declarationFrequency);
    writeField(w, "microRateBICServices", v.microRateBICServices);
    writeField(w, "summaryShowCA", v.summaryShowCA);
    writeField(w, "summaryShowPurchases", v.summaryShowPurchases);
    writeField(w, "summaryShowCotisations", v.summaryShowCotisations);
    writeField(w, "summaryShowNet", v.summaryShowNet);
    writeField(w, "summaryShowCATotalBrut", v.summaryShowCATotalBrut);
    writeField(w, "summaryShowCARecipes", v.summaryShowCARecipes);
    writeField(w, "summaryShowNetEncaisse", v.summaryShowNetEncaisse);
    writeField(w, "summaryShowBestClient", v.summaryShowBestClient);
    writeField(w, "summaryCardCustomTitles", v.summaryCardCustomTitles);
    writeField(w, "recurringBadgeMonthlyColorKey", v.recurringBadgeMonthlyColorKey);
    writeField(w, "recurringBadgeYearlyColorKey", v.recurringBadgeYearlyColorKey);
    writeField(w, "declarationDayOfMonth", v.declarationDayOfMonth);
    writeField(w, "reminderEnabled", v.reminderEnabled);
    w.endObject();
}

bool readValue(Reader &r, URSSAFDeclaration &v)
{
    std::uint64_t seen = 0;
    std::optional<double> legacyTurnover; // "caAmount" of older files
    if (!r.readObject([&](std::string_view k) {
            if (k == "id")
                return readField(r, seen, 1, v.id);
            if (k == "year")
                return readField(r, seen, 2, v.year);
            if (k == "periodIndex")
                return readValue(r, v.periodIndex);
            if (k == "frequency")
                return readValue(r, v.frequency);
            if (k == "caAmount")
                return readValue(r, legacyTurnover);
            if (k == "caVenteMarchandises")
                return readField(r, seen, 4, v.caVenteMarchandises);
            if (k == "caPrestationsServicesBIC")
                return readValue(r, v.caPrestationsServicesBIC);
            if (k == "caPrestationsServicesBNC")
                return readField(r, seen, 8, v.caPrestationsServicesBNC);
            if (k == "caLocationMeublee")
                return readValue(r, v.caLocationMeublee);
            if (k == "cotisationAmount")
                return readValue(r, v.cotisationAmount);
            if (k == "cfpAmount")
                return readValue(r, v.cfpAmount);
            if (k == "versementLiberatoireAmount")
                return readValue(r, v.versementLiberatoireAmount);
            if (k == "isPaid")
                return readValue(r, v.isPaid);
            if (k == "paidDate")
                return readValue(r, v.paidDate);
            if (k == "isDeclared")
                return readValue(r, v.isDeclared);
            if (k == "declaredDate")
                return readValue(r, v.declaredDate);
            if (k == "notes")
                return readValue(r, v.notes);
            if (k == "createdAt")
                return readField(r, seen, 16, v.createdAt);
            if (k == "declarationFileURL")
                return readValue(r, v.declarationFileURL);
            if (k == "paymentFileURL")
                return readValue(r, v.paymentFileURL);
            if (k == "isAutoGenerated")
                return readValue(r, v.isAutoGenerated);
            return r.skipValue();
        }))
        return false;
    if (!(seen & 1))
        v.id = QUuid::createUuid();
    if (!(seen & 2))
        v.year = r.currentYear();
    // Older files held the whole turnover under "caAmount", as BNC services; a
    // file that has "caVenteMarchandises" is of the newer form and never uses it.
    if (!(seen & 8))
        v.caPrestationsServicesBNC = (seen & 4) ? 0.0 : legacyTurnover.value_or(0.0);
    if (!(seen & 16))
        v.createdAt = r.now();
    return true;
}

void writeValue(Writer &w, const URSSAFDeclaration &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "year", v.year);
    writeField(w, "periodIndex", v.periodIndex);
    writeField(w, "frequency", v.frequency);
    writeField(w, "caVenteMarchandises", v.caVenteMarchandises);
    writeField(w, "caPrestationsServicesBIC", v.caPrestationsServicesBIC);
    writeField(w, "caPrestationsServicesBNC", v.caPrestationsServicesBNC);
    writeField(w, "caLocationMeublee", v.caLocationMeublee);
    writeField(w, "cotisationAmount", v.cotisationAmount);
    writeField(w, "cfpAmount", v.cfpAmount);
    writeField(w, "versementLiberatoireAmount", v.versementLiberatoireAmount);
    writeField(w, "isPaid", v.isPaid);
    writeField(w, "paidDate", v.paidDate);
    writeField(w, "isDeclared", v.isDeclared);
    writeField(w, "declaredDate", v.declaredDate);
    writeField(w, "notes", v.notes);
    writeField(w, "createdAt", v.createdAt);
    writeField(w, "declarationFileURL", v.declarationFileURL);
    writeField(w, "paymentFileURL", v.paymentFileURL);
    writeField(w, "isAutoGenerated", v.isAutoGenerated);
    w.endObject();
}

// Subscriptions -------------------------------------------------------------------------

bool readValue(Reader &r, RecurringPausePeriod &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "startDate")
                   return readField(r, seen, 2, v.startDate);
               if (k == "endDate")
                   return readValue(r, v.endDate);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "startDate"}});
}

void writeValue(Writer &w, const RecurringPausePeriod &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "startDate", v.startDate);
    writeField(w, "endDate", v.endDate);
    w.endObject();
}

bool readValue(Reader &r, DebitDayEntry &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "appliedFrom")
                   return readField(r, seen, 1, v.appliedFrom);
               if (k == "day")
                   return readField(r, seen, 2, v.day);
               return r.skipValue();
           })
        && r.require(seen, {{1, "appliedFrom"}, {2, "day"}});
}

void writeValue(Writer &w, const DebitDayEntry &v)
{
    w.beginObject();
    writeField(w, "appliedFrom", v.appliedFrom);
    writeField(w, "day", v.day);
    w.endObject();
}

bool readValue(Reader &r, ExceptionalPaymentDate &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "periodStart")
                   return readField(r, seen, 2, v.periodStart);
               if (k == "replacementDate")
                   return readField(r, seen, 4, v.replacementDate);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "periodStart"}, {4, "replacementDate"}});
}

void writeValue(Writer &w, const ExceptionalPaymentDate &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "periodStart", v.periodStart);
    writeField(w, "replacementDate", v.replacementDate);
    w.endObject();
}

bool readValue(Reader &r, RecurringPurchase &v)
{
    std::uint64_t seen = 0;
    if (!r.readObject([&](std::string_view k) {
            if (k == "id")
                return readField(r, seen, 1, v.id);
            if (k == "name")
                return readValue(r, v.name);
            if (k == "description")
                return readValue(r, v.description);
            if (k == "amount")
                return readValue(r, v.amount);
            if (k == "frequency")
                return readValue(r, v.frequency);
            if (k == "nextDueDate")
                return readField(r, seen, 2, v.nextDueDate);
            if (k == "startDate")
                return readField(r, seen, 4, v.startDate);
            if (k == "isActive")
                return readValue(r, v.isActive);
            if (k == "websiteURL")
                return readValue(r, v.websiteURL);
            if (k == "notes")
                return readValue(r, v.notes);
            if (k == "createdAt")
                return readField(r, seen, 8, v.createdAt);
            if (k == "logoURL")
                return readValue(r, v.logoURL);
            if (k == "brandIconName")
                return readValue(r, v.brandIconName);
            if (k == "pausePeriods")
                return readValue(r, v.pausePeriods);
            if (k == "debitDay")
                return readValue(r, v.debitDay);
            if (k == "exceptionalDates")
                return readValue(r, v.exceptionalDates);
            if (k == "debitDayHistory")
                return readValue(r, v.debitDayHistory);
            if (k == "endDate")
                return readValue(r, v.endDate);
            if (k == "tagIDs")
                return readValue(r, v.tagIDs);
            return r.skipValue();
        }))
        return false;
    if (!(seen & 1))
        v.id = QUuid::createUuid();
    if (!(seen & 2))
        v.nextDueDate = r.now();
    // The oldest files had no start date: the subscription starts on its next
    // due date (or now, when that is missing too).
    if (!(seen & 4))
        v.startDate = v.nextDueDate;
    if (!(seen & 8))
        v.createdAt = r.now();
    return true;
}

void writeValue(Writer &w, const RecurringPurchase &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "name", v.name);
    writeField(w, "description", v.description);
    writeField(w, "amount", v.amount);
    writeField(w, "frequency", v.frequency);
    writeField(w, "nextDueDate", v.nextDueDate);
    writeField(w, "startDate", v.startDate);
    writeField(w, "isActive", v.isActive);
    writeField(w, "websiteURL", v.websiteURL);
    writeField(w, "notes", v.notes);
    writeField(w, "createdAt", v.createdAt);
    writeField(w, "logoURL", v.logoURL);
    writeField(w, "brandIconName", v.brandIconName);
    writeField(w, "pausePeriods", v.pausePeriods);
    writeField(w, "debitDay", v.debitDay);
    writeField(w, "exceptionalDates", v.exceptionalDates);
    writeField(w, "debitDayHistory", v.debitDayHistory);
    writeField(w, "endDate", v.endDate);
    writeField(w, "tagIDs", v.tagIDs);
    w.endObject();
}

// Preferences ---------------------------------------------------------------------------

bool readValue(Reader &r, SearchSettings &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "useAllFields")
                   return readField(r, seen, 1, v.useAllFields);
               if (k == "enabledFields")
                   return readField(r, seen, 2, v.enabledFields);
               return r.skipValue();
           })
        && r.require(seen, {{1, "useAllFields"}, {2, "enabledFields"}});
}

void writeValue(Writer &w, const SearchSettings &v)
{
    w.beginObject();
    writeField(w, "useAllFields", v.useAllFields);
    writeField(w, "enabledFields", v.enabledFields);
    w.endObject();
}

bool readValue(Reader &r, SidebarMenuItemConfig &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "systemName")
                   return readField(r, seen, 2, v.systemName);
               if (k == "defaultKey")
                   return readField(r, seen, 4, v.defaultKey);
               if (k == "displayName")
                   return readField(r, seen, 8, v.displayName);
               if (k == "isEnabled")
                   return readField(r, seen, 16, v.isEnabled);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "systemName"}, {4, "defaultKey"}, {8, "displayName"}, {16, "isEnabled"}});
}

void writeValue(Writer &w, const SidebarMenuItemConfig &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "systemName", v.systemName);
    writeField(w, "defaultKey", v.defaultKey);
    writeField(w, "displayName", v.displayName);
    writeField(w, "isEnabled", v.isEnabled);
    w.endObject();
}

bool readValue(Reader &r, AppPreferences &v)
{
    return r.readObject([&](std::string_view k) {
        if (k == "appearanceMode")
            return readValue(r, v.appearanceMode);
        if (k == "customManagerLogoURL")
            return readValue(r, v.customManagerLogoURL);
        if (k == "appPassword")
            return readValue(r, v.appPassword);
        if (k == "invoiceLogoURL")
            return readValue(r, v.invoiceLogoURL);
        if (k == "sidebarMenuItems")
            return readValue(r, v.sidebarMenuItems);
        if (k == "searchSettings")
            return readValue(r, v.searchSettings);
        if (k == "recipeBookExcludedIDs")
            return readValue(r, v.recipeBookExcludedIDs);
        if (k == "recipeBookExcludedEncaissementIDs")
            return readValue(r, v.recipeBookExcludedEncaissementIDs);
        if (k == "externalToolsAccessCode")
            return readValue(r, v.externalToolsAccessCode);
        if (k == "calendarDisabledCategories")
            return readValue(r, v.calendarDisabledCategories);
        if (k == "calendarICloudCalendarID")
            return readValue(r, v.calendarICloudCalendarID);
        if (k == "calendarLastSyncDate")
            return readValue(r, v.calendarLastSyncDate);
        if (k == "calendarSyncError")
            return readValue(r, v.calendarSyncError);
        if (k == "calendarFilterOrder")
            return readValue(r, v.calendarFilterOrder);
        if (k == "calendarHiddenFilters")
            return readValue(r, v.calendarHiddenFilters);
        if (k == "tutorialShouldShowIntro")
            return readValue(r, v.tutorialShouldShowIntro);
        if (k == "tutorialCompletedSections")
            return readValue(r, v.tutorialCompletedSections);
        if (k == "tutorialNeverShow")
            return readValue(r, v.tutorialNeverShow);
        return r.skipValue();
    });
}

void writeValue(Writer &w, const AppPreferences &v)
{
    w.beginObject();
    writeField(w, "appearanceMode", v.appearanceMode);
    writeField(w, "customManagerLogoURL", v.customManagerLogoURL);
    writeField(w, "appPassword", v.appPassword);
    writeField(w, "invoiceLogoURL", v.invoiceLogoURL);
    writeField(w, "sidebarMenuItems", v.sidebarMenuItems);
    writeField(w, "searchSettings", v.searchSettings);
    writeField(w, "recipeBookExcludedIDs", v.recipeBookExcludedIDs);
    writeField(w, "recipeBookExcludedEncaissementIDs", v.recipeBookExcludedEncaissementIDs);
    writeField(w, "externalToolsAccessCode", v.externalToolsAccessCode);
    writeField(w, "calendarDisabledCategories", v.calendarDisabledCategories);
    writeField(w, "calendarICloudCalendarID", v.calendarICloudCalendarID);
    writeField(w, "calendarLastSyncDate", v.calendarLastSyncDate);
    writeField(w, "calendarSyncError", v.calendarSyncError);
    writeField(w, "calendarFilterOrder", v.calendarFilterOrder);
    writeField(w, "calendarHiddenFilters", v.calendarHiddenFilters);
    writeField(w, "tutorialShouldShowIntro", v.tutorialShouldShowIntro);
    writeField(w, "tutorialCompletedSections", v.tutorialCompletedSections);
    writeField(w, "tutorialNeverShow", v.tutorialNeverShow);
    w.endObject();
}

bool readValue(Reader &r, StoragePreferences &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "backupFolderURL")
                   return readValue(r, v.backupFolderURL);
               if (k == "backupAlwaysEnabled")
                   return readField(r, seen, 1, v.backupAlwaysEnabled);
               return r.skipValue();
           })
        && r.require(seen, {{1, "backupAlwaysEnabled"}});
}

void writeValue(Writer &w, const StoragePreferences &v)
{
    w.beginObject();
    writeField(w, "backupFolderURL", v.backupFolderURL);
    writeField(w, "backupAlwaysEnabled", v.backupAlwaysEnabled);
    w.endObject();
}

// Calendar, notifications, security questions -------------------------------------------

bool readValue(Reader &r, CustomCalendarTag &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "name")
                   return readField(r, seen, 2, v.name);
               if (k == "hexColor")
                   return readField(r, seen, 4, v.hexColor);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "name"}, {4, "hexColor"}});
}

void writeValue(Writer &w, const CustomCalendarTag &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "name", v.name);
    writeField(w, "hexColor", v.hexColor);
    w.endObject();
}

bool readValue(Reader &r, CustomCalendarEvent &v)
{
    std::uint64_t seen = 0;
    LegacyIdList clients(v.linkedClientIDs);
    LegacyIdList projects(v.linkedProjectIDs);
    LegacyIdList documents(v.linkedDocumentIDs);
    v.createdAt = r.now();
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readValue(r, v.id);
               if (k == "title")
                   return readField(r, seen, 1, v.title);
               if (k == "notes")
                   return readValue(r, v.notes);
               if (k == "date")
                   return readField(r, seen, 2, v.date);
               if (k == "isAllDay")
                   return readValue(r, v.isAllDay);
               if (k == "customTagID")
                   return readValue(r, v.customTagID);
               if (k == "location")
                   return readValue(r, v.location);
               if (k == "alertMinutes")
                   return readValue(r, v.alertMinutes);
               if (k == "recurrence")
                   return readValue(r, v.recurrence);
               if (k == "linkedClientIDs")
                   return clients.readList(r);
               if (k == "linkedClientID")
                   return clients.captureLegacy(r);
               if (k == "linkedProjectIDs")
                   return projects.readList(r);
               if (k == "linkedProjectID")
                   return projects.captureLegacy(r);
               if (k == "linkedDocumentIDs")
                   return documents.readList(r);
               if (k == "linkedDocumentID")
                   return documents.captureLegacy(r);
               if (k == "createdAt")
                   return readValue(r, v.createdAt);
               return r.skipValue();
           })
        && r.require(seen, {{1, "title"}, {2, "date"}}) && clients.finish(r, "linkedClientID")
        && projects.finish(r, "linkedProjectID") && documents.finish(r, "linkedDocumentID");
}

void writeValue(Writer &w, const CustomCalendarEvent &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "title", v.title);
    writeField(w, "notes", v.notes);
    writeField(w, "date", v.date);
    writeField(w, "isAllDay", v.isAllDay);
    writeField(w, "customTagID", v.customTagID);
    writeField(w, "location", v.location);
    writeField(w, "alertMinutes", v.alertMinutes);
    writeField(w, "recurrence", v.recurrence);
    writeField(w, "linkedClientIDs", v.linkedClientIDs);
    writeField(w, "linkedProjectIDs", v.linkedProjectIDs);
    writeField(w, "linkedDocumentIDs", v.linkedDocumentIDs);
    writeField(w, "createdAt", v.createdAt);
    w.endObject();
}

bool readValue(Reader &r, NotificationState &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "snoozedUntil")
                   return readValue(r, v.snoozedUntil);
               if (k == "toastDismissed")
                   return readField(r, seen, 1, v.toastDismissed);
               if (k == "neverShow")
                   return readField(r, seen, 2, v.neverShow);
               if (k == "firstToastedAt")
                   return readValue(r, v.firstToastedAt);
               return r.skipValue();
           })
        && r.require(seen, {{1, "toastDismissed"}, {2, "neverShow"}});
}

void writeValue(Writer &w, const NotificationState &v)
{
    w.beginObject();
    writeField(w, "snoozedUntil", v.snoozedUntil);
    writeField(w, "toastDismissed", v.toastDismissed);
    writeField(w, "neverShow", v.neverShow);
    writeField(w, "firstToastedAt", v.firstToastedAt);
    w.endObject();
}

bool readValue(Reader &r, SecurityQuestion &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "question")
                   return readField(r, seen, 2, v.question);
               if (k == "answerHash")
                   return readField(r, seen, 4, v.answerHash);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "question"}, {4, "answerHash"}});
}

void writeValue(Writer &w, const SecurityQuestion &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "question", v.question);
    writeField(w, "answerHash", v.answerHash);
    w.endObject();
}

} // namespace SessionJson
