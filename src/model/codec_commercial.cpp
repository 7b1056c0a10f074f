// Session-file form of tags, clients, services, projects, documents and the
// company settings.

#include "model/record_codec.h"

#include "model/company_records.h"
#include "model/document_records.h"
#include "model/project_records.h"
#include "model/tag_client_records.h"

#include <algorithm>

namespace SessionJson {

bool readValue(Reader &r, QSet<QUuid> &set)
{
    set.clear();
    return r.readArray([&](qsizetype) {
        QUuid id;
        if (!r.read(id))
            return false;
        set.insert(id);
        return true;
    });
}

void writeValue(Writer &w, const QSet<QUuid> &set)
{
    QList<QUuid> ids(set.cbegin(), set.cend());
    std::sort(ids.begin(), ids.end());
    writeValue(w, ids);
}

// Tags and clients -----------------------------------------------------------------

bool readValue(Reader &r, TagItem &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "name")
                   return readField(r, seen, 2, v.name);
               if (k == "color")
                   return readField(r, seen, 4, v.color);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "name"}, {4, "color"}});
}

void writeValue(Writer &w, const TagItem &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "name", v.name);
    writeField(w, "color", v.color);
    w.endObject();
}

bool readValue(Reader &r, StockSubTag &v)
{
    std::uint64_t seen = 0;
    bool hasList = false;
    bool hasLegacy = false;
    Reader::Span legacy;
    if (!r.readObject([&](std::string_view k) {
            if (k == "id")
                return readField(r, seen, 1, v.id);
            if (k == "name")
                return readField(r, seen, 2, v.name);
            if (k == "color")
                return readValue(r, v.color);
            if (k == "parentTagIDs") {
                hasList = true;
                return readValue(r, v.parentTagIDs);
            }
            if (k == "parentTagID") {
                // Older files: one parent. Looked at only when the list is absent.
                hasLegacy = true;
                return r.captureValue(&legacy);
            }
            return r.skipValue();
        }))
        return false;
    if (!r.require(seen, {{1, "id"}, {2, "name"}}))
        return false;
    if (!hasList && hasLegacy) {
        QUuid parent;
        if (!r.readSpan(legacy, [&] { return r.read(parent); }))
            return r.addKey("parentTagID");
        v.parentTagIDs = {parent};
    }
    return true;
}

void writeValue(Writer &w, const StockSubTag &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "name", v.name);
    writeField(w, "parentTagIDs", v.parentTagIDs);
    writeField(w, "color", v.color);
    w.endObject();
}

bool readValue(Reader &r, CompanyContact &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "firstName")
                   return readField(r, seen, 2, v.firstName);
               if (k == "lastName")
                   return readField(r, seen, 4, v.lastName);
               if (k == "role")
                   return readField(r, seen, 8, v.role);
               if (k == "email")
                   return readField(r, seen, 16, v.email);
               if (k == "phone")
                   return readField(r, seen, 32, v.phone);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "firstName"}, {4, "lastName"}, {8, "role"}, {16, "email"}, {32, "phone"}});
}

void writeValue(Writer &w, const CompanyContact &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "firstName", v.firstName);
    writeField(w, "lastName", v.lastName);
    writeField(w, "role", v.role);
    writeField(w, "email", v.email);
    writeField(w, "phone", v.phone);
    w.endObject();
}

bool readValue(Reader &r, ClientItem &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "kind")
                   return readField(r, seen, 2, v.kind);
               if (k == "firstName")
                   return readField(r, seen, 4, v.firstName);
               if (k == "lastName")
                   return readField(r, seen, 8, v.lastName);
               if (k == "company")
                   return readField(r, seen, 16, v.company);
               if (k == "email")
                   return readField(r, seen, 32, v.email);
               if (k == "phone")
                   return readField(r, seen, 64, v.phone);
               if (k == "notes")
                   return readField(r, seen, 128, v.notes);
               if (k == "photoURL")
                   return readValue(r, v.photoURL);
               if (k == "contacts")
                   return readValue(r, v.contacts);
               if (k == "tagIDs")
                   return readValue(r, v.tagIDs);
               if (k == "addressLine1")
                   return readValue(r, v.addressLine1);
               if (k == "addressLine2")
                   return readValue(r, v.addressLine2);
               if (k == "siret")
                   return readValue(r, v.siret);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "kind"}, {4, "firstName"}, {8, "lastName"}, {16, "company"},
                            {32, "email"}, {64, "phone"}, {128, "notes"}});
}

void writeValue(Writer &w, const ClientItem &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "kind", v.kind);
    writeField(w, "firstName", v.firstName);
    writeField(w, "lastName", v.lastName);
    writeField(w, "company", v.company);
    writeField(w, "email", v.email);
    writeField(w, "phone", v.phone);
    writeField(w, "notes", v.notes);
    writeField(w, "photoURL", v.photoURL);
    writeField(w, "contacts", v.contacts);
    writeField(w, "tagIDs", v.tagIDs);
    writeField(w, "addressLine1", v.addressLine1);
    writeField(w, "addressLine2", v.addressLine2);
    writeField(w, "siret", v.siret);
    w.endObject();
}

bool readValue(Reader &r, ServiceItem &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "title")
                   return readField(r, seen, 2, v.title);
               if (k == "description")
                   return readField(r, seen, 4, v.description);
               if (k == "priceTTC")
                   return readValue(r, v.priceTTC);
               if (k == "notes")
                   return readValue(r, v.notes);
               if (k == "iconName")
                   return readValue(r, v.iconName);
               if (k == "tagIDs")
                   return readValue(r, v.tagIDs);
               if (k == "prestationType")
                   return readValue(r, v.prestationType);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "title"}, {4, "description"}});
}

void writeValue(Writer &w, const ServiceItem &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "title", v.title);
    writeField(w, "description", v.description);
    writeField(w, "priceTTC", v.priceTTC);
    writeField(w, "notes", v.notes);
    writeField(w, "iconName", v.iconName);
    writeField(w, "tagIDs", v.tagIDs);
    writeField(w, "prestationType", v.prestationType);
    w.endObject();
}

// Projects ---------------------------------------------------------------------------

bool readValue(Reader &r, ProjectEvent &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "name")
                   return readField(r, seen, 2, v.name);
               if (k == "date")
                   return readField(r, seen, 4, v.date);
               if (k == "location")
                   return readField(r, seen, 8, v.location);
               if (k == "duration")
                   return readField(r, seen, 16, v.duration);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "name"}, {4, "date"}, {8, "location"}, {16, "duration"}});
}

void writeValue(Writer &w, const ProjectEvent &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "name", v.name);
    writeField(w, "date", v.date);
    writeField(w, "location", v.location);
    writeField(w, "duration", v.duration);
    w.endObject();
}

bool readValue(Reader &r, ProjectAttachment &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "originalFileName")
                   return readField(r, seen, 2, v.originalFileName);
               if (k == "storedFileURL")
                   return readField(r, seen, 4, v.storedFileURL);
               if (k == "kind")
                   return readField(r, seen, 8, v.kind);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "originalFileName"}, {4, "storedFileURL"}, {8, "kind"}});
}

void writeValue(Writer &w, const ProjectAttachment &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "originalFileName", v.originalFileName);
    writeField(w, "storedFileURL", v.storedFileURL);
    writeField(w, "kind", v.kind);
    w.endObject();
}

bool readValue(Reader &r, ProjectFilePath &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "name")
                   return readField(r, seen, 2, v.name);
               if (k == "type")
                   return readField(r, seen, 4, v.type);
               if (k == "path")
                   return readField(r, seen, 8, v.path);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "name"}, {4, "type"}, {8, "path"}});
}

void writeValue(Writer &w, const ProjectFilePath &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "name", v.name);
    writeField(w, "type", v.type);
    writeField(w, "path", v.path);
    w.endObject();
}

bool readValue(Reader &r, ProjectItem &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "title")
                   return readField(r, seen, 2, v.title);
               if (k == "info")
                   return readField(r, seen, 4, v.info);
               if (k == "type")
                   return readField(r, seen, 8, v.type);
               if (k == "status")
                   return readField(r, seen, 16, v.status);
               if (k == "notes")
                   return readField(r, seen, 32, v.notes);
               if (k == "linkedClientID")
                   return readValue(r, v.linkedClientID);
               if (k == "linkedServiceID")
                   return readValue(r, v.linkedServiceID);
               if (k == "photoURL")
                   return readValue(r, v.photoURL);
               if (k == "iconName")
                   return readValue(r, v.iconName);
               if (k == "events")
                   return readValue(r, v.events);
               if (k == "tagIDs")
                   return readValue(r, v.tagIDs);
               if (k == "endDate")
                   return readValue(r, v.endDate);
               if (k == "completionState")
                   return readValue(r, v.completionState);
               if (k == "attachments")
                   return readValue(r, v.attachments);
               if (k == "filePaths")
                   return readValue(r, v.filePaths);
               if (k == "isCancelled")
                   return readValue(r, v.isCancelled);
               if (k == "cancelledAt")
                   return readValue(r, v.cancelledAt);
               if (k == "preCancelStatus")
                   return readValue(r, v.preCancelStatus);
               if (k == "linkedInvoiceIDs")
                   return readValue(r, v.linkedInvoiceIDs);
               if (k == "linkedQuoteIDs")
                   return readValue(r, v.linkedQuoteIDs);
               if (k == "startDate")
                   return readValue(r, v.startDate);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "title"}, {4, "info"}, {8, "type"}, {16, "status"}, {32, "notes"}});
}

void writeValue(Writer &w, const ProjectItem &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "title", v.title);
    writeField(w, "info", v.info);
    writeField(w, "type", v.type);
    writeField(w, "status", v.status);
    writeField(w, "notes", v.notes);
    writeField(w, "linkedClientID", v.linkedClientID);
    writeField(w, "linkedServiceID", v.linkedServiceID);
    writeField(w, "photoURL", v.photoURL);
    writeField(w, "iconName", v.iconName);
    writeField(w, "events", v.events);
    writeField(w, "tagIDs", v.tagIDs);
    writeField(w, "endDate", v.endDate);
    writeField(w, "completionState", v.completionState);
    writeField(w, "attachments", v.attachments);
    writeField(w, "filePaths", v.filePaths);
    writeField(w, "isCancelled", v.isCancelled);
    writeField(w, "cancelledAt", v.cancelledAt);
    writeField(w, "preCancelStatus", v.preCancelStatus);
    writeField(w, "linkedInvoiceIDs", v.linkedInvoiceIDs);
    writeField(w, "linkedQuoteIDs", v.linkedQuoteIDs);
    writeField(w, "startDate", v.startDate);
    w.endObject();
}

// Documents -------------------------------------------------------------------------

bool readValue(Reader &r, CommercialDocumentLine &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "id")
                   return readField(r, seen, 1, v.id);
               if (k == "kind")
                   return readValue(r, v.kind);
               if (k == "title")
                   return readField(r, seen, 2, v.title);
               if (k == "details")
                   return readField(r, seen, 4, v.details);
               if (k == "priceTTC")
                   return readField(r, seen, 8, v.priceTTC);
               if (k == "tvaRate")
                   return readValue(r, v.tvaRate);
               if (k == "isOffered")
                   return readField(r, seen, 16, v.isOffered);
               if (k == "linkedServiceID")
                   return readValue(r, v.linkedServiceID);
               if (k == "discountIsPercent")
                   return readValue(r, v.discountIsPercent);
               if (k == "discountLinkedLineID")
                   return readValue(r, v.discountLinkedLineID);
               if (k == "lineDiscountEnabled")
                   return readValue(r, v.lineDiscountEnabled);
               if (k == "lineDiscountIsPercent")
                   return readValue(r, v.lineDiscountIsPercent);
               if (k == "lineDiscountValue")
                   return readValue(r, v.lineDiscountValue);
               if (k == "quantity")
                   return readValue(r, v.quantity);
               if (k == "prestationType")
                   return readValue(r, v.prestationType);
               return r.skipValue();
           })
        && r.require(seen, {{1, "id"}, {2, "title"}, {4, "details"}, {8, "priceTTC"}, {16, "isOffered"}});
}

void writeValue(Writer &w, const CommercialDocumentLine &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "kind", v.kind);
    writeField(w, "title", v.title);
    writeField(w, "details", v.details);
    writeField(w, "priceTTC", v.priceTTC);
    writeField(w, "tvaRate", v.tvaRate);
    writeField(w, "isOffered", v.isOffered);
    writeField(w, "linkedServiceID", v.linkedServiceID);
    writeField(w, "discountIsPercent", v.discountIsPercent);
    writeField(w, "discountLinkedLineID", v.discountLinkedLineID);
    writeField(w, "lineDiscountEnabled", v.lineDiscountEnabled);
    writeField(w, "lineDiscountIsPercent", v.lineDiscountIsPercent);
    writeField(w, "lineDiscountValue", v.lineDiscountValue);
    writeField(w, "quantity", v.quantity);
    writeField(w, "prestationType", v.prestationType);
    w.endObject();
}

bool readValue(Reader &r, Encaissement &v)
{
    std::uint64_t seen = 0;
    if (!r.readObject([&](std::string_view k) {
            if (k == "id")
                return readField(r, seen, 8, v.id);
            if (k == "amount")
                return readField(r, seen, 1, v.amount);
            if (k == "date")
                return readField(r, seen, 2, v.date);
            if (k == "paymentMethod")
                return readField(r, seen, 4, v.paymentMethod);
            if (k == "isAcompte")
                return readValue(r, v.isAcompte);
            if (k == "createdAt")
                return readField(r, seen, 16, v.createdAt);
            if (k == "isRefunded")
                return readValue(r, v.isRefunded);
            return r.skipValue();
        }))
        return false;
    if (!r.require(seen, {{1, "amount"}, {2, "date"}, {4, "paymentMethod"}}))
        return false;
    if (!(seen & 8))
        v.id = QUuid::createUuid();
    if (!(seen & 16))
        v.createdAt = r.now();
    return true;
}

void writeValue(Writer &w, const Encaissement &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "amount", v.amount);
    writeField(w, "date", v.date);
    writeField(w, "paymentMethod", v.paymentMethod);
    writeField(w, "isAcompte", v.isAcompte);
    writeField(w, "createdAt", v.createdAt);
    writeField(w, "isRefunded", v.isRefunded);
    w.endObject();
}

bool readValue(Reader &r, DocumentSnapshot &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "capturedAt")
                   return readField(r, seen, 1, v.capturedAt);
               if (k == "companySettings")
                   return readField(r, seen, 2, v.companySettings);
               if (k == "client")
                   return readValue(r, v.client);
               if (k == "companyLogoURL")
                   return readValue(r, v.companyLogoURL);
               return r.skipValue();
           })
        && r.require(seen, {{1, "capturedAt"}, {2, "companySettings"}});
}

void writeValue(Writer &w, const DocumentSnapshot &v)
{
    w.beginObject();
    writeField(w, "capturedAt", v.capturedAt);
    writeField(w, "companySettings", v.companySettings);
    writeField(w, "client", v.client);
    writeField(w, "companyLogoURL", v.companyLogoURL);
    w.endObject();
}

bool readValue(Reader &r, CommercialDocumentItem &v)
{
    std::uint64_t seen = 0;
    bool hasList = false;
    std::optional<QUuid> legacyProject;
    if (!r.readObject([&](std::string_view k) {
            if (k == "id")
                return readField(r, seen, 1, v.id);
            if (k == "kind")
                return readField(r, seen, 2, v.kind);
            if (k == "sourceKind")
                return readValue(r, v.sourceKind);
            if (k == "statusID")
                return readValue(r, v.statusID);
            if (k == "number")
                return readField(r, seen, 4, v.number);
            if (k == "issueDate")
                return readField(r, seen, 8, v.issueDate);
            if (k == "validityDate")
                return readValue(r, v.validityDate);
            if (k == "encaissementDate")
                return readValue(r, v.encaissementDate);
            if (k == "dueDays")
                return readField(r, seen, 16, v.dueDays);
            if (k == "clientID")
                return readValue(r, v.clientID);
            if (k == "linkedProjectIDs") {
                hasList = true;
                return readValue(r, v.linkedProjectIDs);
            }
            if (k == "linkedProjectID") // older files: one project; always checked
                return readValue(r, legacyProject);
            if (k == "linkedQuoteID")
                return readValue(r, v.linkedQuoteID);
            if (k == "linkedQuotePDFURL")
                return readValue(r, v.linkedQuotePDFURL);
            if (k == "notes")
                return readField(r, seen, 32, v.notes);
            if (k == "paymentTerms")
                return readValue(r, v.paymentTerms);
            if (k == "lines")
                return readField(r, seen, 64, v.lines);
            if (k == "importedPDFURL")
                return readValue(r, v.importedPDFURL);
            if (k == "paymentMethod")
                return readValue(r, v.paymentMethod);
            if (k == "encaissements")
                return readValue(r, v.encaissements);
            if (k == "pdfSnapshot")
                return readValue(r, v.pdfSnapshot);
            if (k == "preCancelStatusID")
                return readValue(r, v.preCancelStatusID);
            if (k == "acompteRefundStatus")
                return readValue(r, v.acompteRefundStatus);
            return r.skipValue();
        }))
        return false;
    if (!r.require(seen, {{1, "id"}, {2, "kind"}, {4, "number"}, {8, "issueDate"}, {16, "dueDays"}, {32, "notes"},
                          {64, "lines"}}))
        return false;
    if (!hasList && legacyProject)
        v.linkedProjectIDs = {*legacyProject};
    return true;
}

void writeValue(Writer &w, const CommercialDocumentItem &v)
{
    w.beginObject();
    writeField(w, "id", v.id);
    writeField(w, "kind", v.kind);
    writeField(w, "sourceKind", v.sourceKind);
    writeField(w, "statusID", v.statusID);
    writeField(w, "number", v.number);
    writeField(w, "issueDate", v.issueDate);
    writeField(w, "validityDate", v.validityDate);
    writeField(w, "encaissementDate", v.encaissementDate);
    writeField(w, "dueDays", v.dueDays);
    writeField(w, "clientID", v.clientID);
    writeField(w, "linkedProjectIDs", v.linkedProjectIDs);
    writeField(w, "linkedQuoteID", v.linkedQuoteID);
    writeField(w, "linkedQuotePDFURL", v.linkedQuotePDFURL);
    writeField(w, "notes", v.notes);
    writeField(w, "paymentTerms", v.paymentTerms);
    writeField(w, "lines", v.lines);
    writeField(w, "importedPDFURL", v.importedPDFURL);
    writeField(w, "paymentMethod", v.paymentMethod);
    writeField(w, "encaissements", v.encaissements);
    writeField(w, "pdfSnapshot", v.pdfSnapshot);
    writeField(w, "preCancelStatusID", v.preCancelStatusID);
    writeField(w, "acompteRefundStatus", v.acompteRefundStatus);
    w.endObject();
}

// Company ------------------------------------------------------------------------------

bool readValue(Reader &r, CompanySettings &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "displayName")
                   return readField(r, seen, 1, v.displayName);
               if (k == "ownerName")
                   return readField(r, seen, 2, v.ownerName);
               if (k == "legalStatus")
                   return readField(r, seen, 4, v.legalStatus);
               if (k == "siret")
                   return readField(r, seen, 8, v.siret);
               if (k == "addressLine1")
                   return readField(r, seen, 16, v.addressLine1);
               if (k == "addressLine2")
                   return readField(r, seen, 32, v.addressLine2);
               if (k == "tvaNote")
                   return readField(r, seen, 64, v.tvaNote);
               if (k == "latePenaltyText")
                   return readField(r, seen, 128, v.latePenaltyText);
               if (k == "additionalLegalText")
                   return readField(r, seen, 256, v.additionalLegalText);
               if (k == "legalTextOrder")
                   return readValue(r, v.legalTextOrder);
               if (k == "bankName")
                   return readValue(r, v.bankName);
               if (k == "bankIBAN")
                   return readValue(r, v.bankIBAN);
               if (k == "bankBIC")
                   return readValue(r, v.bankBIC);
               if (k == "bankAccountName")
                   return readValue(r, v.bankAccountName);
               if (k == "acceptedPaymentMethods")
                   return readValue(r, v.acceptedPaymentMethods);
               if (k == "customPaymentMethodIcons")
                   return readValue(r, v.customPaymentMethodIcons);
               if (k == "lateChargeLineTitle")
                   return readValue(r, v.lateChargeLineTitle);
               if (k == "lateChargeLineDescription")
                   return readValue(r, v.lateChargeLineDescription);
               return r.skipValue();
           })
        && r.require(seen, {{1, "displayName"}, {2, "ownerName"}, {4, "legalStatus"}, {8, "siret"},
                            {16, "addressLine1"}, {32, "addressLine2"}, {64, "tvaNote"}, {128, "latePenaltyText"},
                            {256, "additionalLegalText"}});
}

void writeValue(Writer &w, const CompanySettings &v)
{
    w.beginObject();
    writeField(w, "displayName", v.displayName);
    writeField(w, "ownerName", v.ownerName);
    writeField(w, "legalStatus", v.legalStatus);
    writeField(w, "siret", v.siret);
    writeField(w, "addressLine1", v.addressLine1);
    writeField(w, "addressLine2", v.addressLine2);
    writeField(w, "tvaNote", v.tvaNote);
    writeField(w, "latePenaltyText", v.latePenaltyText);
    writeField(w, "additionalLegalText", v.additionalLegalText);
    writeField(w, "legalTextOrder", v.legalTextOrder);
    writeField(w, "bankName", v.bankName);
    writeField(w, "bankIBAN", v.bankIBAN);
    writeField(w, "bankBIC", v.bankBIC);
    writeField(w, "bankAccountName", v.bankAccountName);
    writeField(w, "acceptedPaymentMethods", v.acceptedPaymentMethods);
    writeField(w, "customPaymentMethodIcons", v.customPaymentMethodIcons);
    writeField(w, "lateChargeLineTitle", v.lateChargeLineTitle);
    writeField(w, "lateChargeLineDescription", v.lateChargeLineDescription);
    w.endObject();
}

bool readValue(Reader &r, AccountingRecipeSettings &v)
{
    std::uint64_t seen = 0;
    return r.readObject([&](std::string_view k) {
               if (k == "companyName")
                   return readField(r, seen, 1, v.companyName);
               if (k == "ownerName")
                   return readField(r, seen, 2, v.ownerName);
               if (k == "legalStatus")
                   return readField(r, seen, 4, v.legalStatus);
               if (k == "siret")
                   return readField(r, seen, 8, v.siret);
               if (k == "addressLine1")
                   return readField(r, seen, 16, v.addressLine1);
               if (k == "addressLine2")
                   return readField(r, seen, 32, v.addressLine2);
               if (k == "title")
                   return readField(r, seen, 64, v.title);
               if (k == "buttonTitle")
                   return readField(r, seen, 128, v.buttonTitle);
               return r.skipValue();
           })
        && r.require(seen, {{1, "companyName"}, {2, "ownerName"}, {4, "legalStatus"}, {8, "siret"},
                            {16, "addressLine1"}, {32, "addressLine2"}, {64, "title"}, {128, "buttonTitle"}});
}

void writeValue(Writer &w, const AccountingRecipeSettings &v)
{
    w.beginObject();
    writeField(w, "companyName", v.companyName);
    writeField(w, "ownerName", v.ownerName);
    writeField(w, "legalStatus", v.legalStatus);
    writeField(w, "siret", v.siret);
    writeField(w, "addressLine1", v.addressLine1);
    writeField(w, "addressLine2", v.addressLine2);
    writeField(w, "title", v.title);
    writeField(w, "buttonTitle", v.buttonTitle);
    w.endObject();
}

} // namespace SessionJson
