// Session-file form of tags, clients, services, projects, documents and the
// company settings.

#include "model/record_schema.h"

#include "model/company_records.h"
#include "model/document_records.h"
#include "model/project_records.h"
#include "model/tag_client_records.h"

#include <algorithm>

namespace SessionJson {

// Reads an array of identifiers into the set, emptied first because insert adds to what it already
// held. A repeated identifier is stored once, so the set may be smaller than the array. When an
// element does not read, those before it are already in the set, so a caller must not use it after
// a false result.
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
    // QSet iterates in hash order, which can differ from one run to the next. Sorting the
    // identifiers gives equal sets the same text at each save; the list overload of writeValue
    // then does the writing.
    QList<QUuid> ids(set.cbegin(), set.cend());
    std::sort(ids.begin(), ids.end());
    writeValue(w, ids);
}

// Tags and clients -------------------------------------------------------------------

constexpr std::tuple tagFields{req("id", &TagItem::id), req("name", &TagItem::name), req("color", &TagItem::color)};
// The table ties a key in the file to a member in memory. A member can be renamed freely, but a
// changed string is a new key, which files already written do not have. Types that need nothing
// beyond their table are given to this macro; those that need more when read have readValue and
// writeValue written out.
VZ_PLAIN_CODEC(TagItem, tagFields)

constexpr std::tuple subTagFields{req("id", &StockSubTag::id), req("name", &StockSubTag::name),
                                  opt("parentTagIDs", &StockSubTag::parentTagIDs), opt("color", &StockSubTag::color)};

// Reads the fields of the table and, beside them, the older parentTagID, which names one parent
// where parentTagIDs names a list. The older value is kept apart during the read and weighed
// against the list only at the end, so the order of the two keys in the record does not matter.
bool readValue(Reader &r, StockSubTag &v)
{
    // Holds one bit for a field of the table, set when its key was met; bitOf gives the bit of a
    // key. This tells a missing list from one that is present but empty.
    std::uint64_t seen = 0;
    OlderIdentifier parent("parentTagID"); // older files: one parent
    // The && fixes the order: seen is looked at and applyTo is called only after readRecord has
    // gone through the record and succeeded.
    return readRecord(r, v, subTagFields, seen,
                      [&](std::string_view k) {
                          bool taken = false;
                          // taken says whether the key was the older one. If it was, ok is the
                          // outcome; if not, ok is ignored and the value still has to be skipped
                          // so that the reader reaches the next key.
                          const bool ok = parent.capture(r, k, &taken);
                          return taken ? ok : r.skipValue();
                      })
        && parent.applyTo(r, seen & bitOf(subTagFields, "parentTagIDs"), v.parentTagIDs);
}

// parentTagID is not in the table and so is not written: a record read from an older file is saved
// with parentTagIDs.
void writeValue(Writer &w, const StockSubTag &v)
{
    writeRecord(w, v, subTagFields);
}

constexpr std::tuple contactFields{req("id", &CompanyContact::id),       req("firstName", &CompanyContact::firstName),
                                   req("lastName", &CompanyContact::lastName), req("role", &CompanyContact::role),
                                   req("email", &CompanyContact::email),     req("phone", &CompanyContact::phone)};
VZ_PLAIN_CODEC(CompanyContact, contactFields)

constexpr std::tuple clientFields{
    req("id", &ClientItem::id),
    req("kind", &ClientItem::kind),
    req("firstName", &ClientItem::firstName),
    req("lastName", &ClientItem::lastName),
    req("company", &ClientItem::company),
    req("email", &ClientItem::email),
    req("phone", &ClientItem::phone),
    req("notes", &ClientItem::notes),
    opt("photoURL", &ClientItem::photoURL),
    opt("contacts", &ClientItem::contacts),
    opt("tagIDs", &ClientItem::tagIDs),
    opt("addressLine1", &ClientItem::addressLine1),
    opt("addressLine2", &ClientItem::addressLine2),
    opt("siret", &ClientItem::siret),
};
// opt marks a key that a file may leave out, here photoURL and those after it. A key added later
// must be opt as well, because files saved before it do not have it.
VZ_PLAIN_CODEC(ClientItem, clientFields)

constexpr std::tuple serviceFields{
    req("id", &ServiceItem::id),
    req("title", &ServiceItem::title),
    req("description", &ServiceItem::description),
    opt("priceTTC", &ServiceItem::priceTTC),
    opt("notes", &ServiceItem::notes),
    opt("iconName", &ServiceItem::iconName),
    opt("tagIDs", &ServiceItem::tagIDs),
    opt("prestationType", &ServiceItem::prestationType),
};
VZ_PLAIN_CODEC(ServiceItem, serviceFields)

// Projects ---------------------------------------------------------------------------

constexpr std::tuple eventFields{req("id", &ProjectEvent::id), req("name", &ProjectEvent::name),
                                 req("date", &ProjectEvent::date), req("location", &ProjectEvent::location),
                                 req("duration", &ProjectEvent::duration)};
VZ_PLAIN_CODEC(ProjectEvent, eventFields)

constexpr std::tuple attachmentFields{req("id", &ProjectAttachment::id),
                                      req("originalFileName", &ProjectAttachment::originalFileName),
                                      req("storedFileURL", &ProjectAttachment::storedFileURL),
                                      req("kind", &ProjectAttachment::kind)};
VZ_PLAIN_CODEC(ProjectAttachment, attachmentFields)

constexpr std::tuple filePathFields{req("id", &ProjectFilePath::id), req("name", &ProjectFilePath::name),
                                    req("type", &ProjectFilePath::type), req("path", &ProjectFilePath::path)};
VZ_PLAIN_CODEC(ProjectFilePath, filePathFields)

constexpr std::tuple projectFields{
    req("id", &ProjectItem::id),
    req("title", &ProjectItem::title),
    req("info", &ProjectItem::info),
    req("type", &ProjectItem::type),
    req("status", &ProjectItem::status),
    req("notes", &ProjectItem::notes),
    opt("linkedClientID", &ProjectItem::linkedClientID),
    opt("linkedServiceID", &ProjectItem::linkedServiceID),
    opt("photoURL", &ProjectItem::photoURL),
    opt("iconName", &ProjectItem::iconName),
    opt("events", &ProjectItem::events),
    opt("tagIDs", &ProjectItem::tagIDs),
    opt("endDate", &ProjectItem::endDate),
    opt("completionState", &ProjectItem::completionState),
    opt("attachments", &ProjectItem::attachments),
    opt("filePaths", &ProjectItem::filePaths),
    opt("isCancelled", &ProjectItem::isCancelled),
    opt("cancelledAt", &ProjectItem::cancelledAt),
    opt("preCancelStatus", &ProjectItem::preCancelStatus),
    opt("linkedInvoiceIDs", &ProjectItem::linkedInvoiceIDs),
    opt("linkedQuoteIDs", &ProjectItem::linkedQuoteIDs),
    opt("startDate", &ProjectItem::startDate),
};
VZ_PLAIN_CODEC(ProjectItem, projectFields)

// Documents -------------------------------------------------------------------------

constexpr std::tuple lineFields{
    req("id", &CommercialDocumentLine::id),
    opt("kind", &CommercialDocumentLine::kind),
    req("title", &CommercialDocumentLine::title),
    req("details", &CommercialDocumentLine::details),
    req("priceTTC", &CommercialDocumentLine::priceTTC),
    opt("tvaRate", &CommercialDocumentLine::tvaRate),
    req("isOffered", &CommercialDocumentLine::isOffered),
    opt("linkedServiceID", &CommercialDocumentLine::linkedServiceID),
    opt("discountIsPercent", &CommercialDocumentLine::discountIsPercent),
    opt("discountLinkedLineID", &CommercialDocumentLine::discountLinkedLineID),
    opt("lineDiscountEnabled", &CommercialDocumentLine::lineDiscountEnabled),
    opt("lineDiscountIsPercent", &CommercialDocumentLine::lineDiscountIsPercent),
    opt("lineDiscountValue", &CommercialDocumentLine::lineDiscountValue),
    opt("quantity", &CommercialDocumentLine::quantity),
    opt("prestationType", &CommercialDocumentLine::prestationType),
};
// A line needs id, title, details, priceTTC and isOffered; kind, tvaRate, quantity and the
// discount fields may be missing.
VZ_PLAIN_CODEC(CommercialDocumentLine, lineFields)

constexpr std::tuple paymentFields{
    idOrNew("id", &Encaissement::id),
    req("amount", &Encaissement::amount),
    req("date", &Encaissement::date),
    req("paymentMethod", &Encaissement::paymentMethod),
    opt("isAcompte", &Encaissement::isAcompte),
    dateOrNow("createdAt", &Encaissement::createdAt),
    opt("isRefunded", &Encaissement::isRefunded),
};
// A payment stored without createdAt gets the moment of reading, and one without id a new
// identifier. date has no such fallback, since the day of a payment cannot be made up.
VZ_PLAIN_CODEC(Encaissement, paymentFields)

constexpr std::tuple snapshotFields{req("capturedAt", &DocumentSnapshot::capturedAt),
                                    req("companySettings", &DocumentSnapshot::companySettings),
                                    opt("client", &DocumentSnapshot::client),
                                    opt("companyLogoURL", &DocumentSnapshot::companyLogoURL)};
// client is opt here just as clientID is in the document table: a document without a client can
// still have a snapshot.
VZ_PLAIN_CODEC(DocumentSnapshot, snapshotFields)

constexpr std::tuple documentFields{
    req("id", &CommercialDocumentItem::id),
    req("kind", &CommercialDocumentItem::kind),
    opt("sourceKind", &CommercialDocumentItem::sourceKind),
    opt("statusID", &CommercialDocumentItem::statusID),
    req("number", &CommercialDocumentItem::number),
    req("issueDate", &CommercialDocumentItem::issueDate),
    opt("validityDate", &CommercialDocumentItem::validityDate),
    opt("encaissementDate", &CommercialDocumentItem::encaissementDate),
    req("dueDays", &CommercialDocumentItem::dueDays),
    opt("clientID", &CommercialDocumentItem::clientID),
    opt("linkedProjectIDs", &CommercialDocumentItem::linkedProjectIDs),
    opt("linkedQuoteID", &CommercialDocumentItem::linkedQuoteID),
    opt("linkedQuotePDFURL", &CommercialDocumentItem::linkedQuotePDFURL),
    req("notes", &CommercialDocumentItem::notes),
    opt("paymentTerms", &CommercialDocumentItem::paymentTerms),
    req("lines", &CommercialDocumentItem::lines),
    opt("importedPDFURL", &CommercialDocumentItem::importedPDFURL),
    opt("paymentMethod", &CommercialDocumentItem::paymentMethod),
    opt("encaissements", &CommercialDocumentItem::encaissements),
    opt("pdfSnapshot", &CommercialDocumentItem::pdfSnapshot),
    opt("preCancelStatusID", &CommercialDocumentItem::preCancelStatusID),
    opt("acompteRefundStatus", &CommercialDocumentItem::acompteRefundStatus),
};

// Reads a document and brings the single linkedProjectID of older files into linkedProjectIDs.
// After a false result v must not be relied on.
bool readValue(Reader &r, CommercialDocumentItem &v)
{
    std::uint64_t seen = 0;
    // Older files: one project. Checked whenever present, used when the list is missing.
    std::optional<QUuid> olderProject;
    // The callback gets the keys that the table does not know and has to consume the value in both
    // branches, or the reader would not stand at the next key.
    if (!readRecord(r, v, documentFields, seen, [&](std::string_view k) {
            return k == "linkedProjectID" ? readValue(r, olderProject) : r.skipValue();
        }))
        return false;
    // With linkedProjectID A and no list, the result is [A]. With linkedProjectIDs [] beside it
    // the bit is set and the list stays empty, so the older key cannot bring back a link that the
    // list no longer has.
    if (!(seen & bitOf(documentFields, "linkedProjectIDs")) && olderProject)
        v.linkedProjectIDs = {*olderProject};
    return true;
}

// Writes the list form alone; linkedProjectID has no entry in the table.
void writeValue(Writer &w, const CommercialDocumentItem &v)
{
    writeRecord(w, v, documentFields);
}

// Company ------------------------------------------------------------------------------

constexpr std::tuple companyFields{
    req("displayName", &CompanySettings::displayName),
    req("ownerName", &CompanySettings::ownerName),
    req("legalStatus", &CompanySettings::legalStatus),
    req("siret", &CompanySettings::siret),
    req("addressLine1", &CompanySettings::addressLine1),
    req("addressLine2", &CompanySettings::addressLine2),
    req("tvaNote", &CompanySettings::tvaNote),
    req("latePenaltyText", &CompanySettings::latePenaltyText),
    req("additionalLegalText", &CompanySettings::additionalLegalText),
    opt("legalTextOrder", &CompanySettings::legalTextOrder),
    opt("bankName", &CompanySettings::bankName),
    opt("bankIBAN", &CompanySettings::bankIBAN),
    opt("bankBIC", &CompanySettings::bankBIC),
    opt("bankAccountName", &CompanySettings::bankAccountName),
    opt("acceptedPaymentMethods", &CompanySettings::acceptedPaymentMethods),
    opt("customPaymentMethodIcons", &CompanySettings::customPaymentMethodIcons),
    opt("lateChargeLineTitle", &CompanySettings::lateChargeLineTitle),
    opt("lateChargeLineDescription", &CompanySettings::lateChargeLineDescription),
};
// The bank, payment method and late charge keys are opt, as is legalTextOrder, so settings stored
// without them still read.
VZ_PLAIN_CODEC(CompanySettings, companyFields)

constexpr std::tuple recipeFields{
    req("companyName", &AccountingRecipeSettings::companyName),
    req("ownerName", &AccountingRecipeSettings::ownerName),
    req("legalStatus", &AccountingRecipeSettings::legalStatus),
    req("siret", &AccountingRecipeSettings::siret),
    req("addressLine1", &AccountingRecipeSettings::addressLine1),
    req("addressLine2", &AccountingRecipeSettings::addressLine2),
    req("title", &AccountingRecipeSettings::title),
    req("buttonTitle", &AccountingRecipeSettings::buttonTitle),
};
// The name of the company is under companyName here but under displayName in CompanySettings.
// ownerName, legalStatus, siret and the two address lines have the same keys in both, yet the
// tables are separate and a change to one does not reach the other.
VZ_PLAIN_CODEC(AccountingRecipeSettings, recipeFields)

} // namespace SessionJson
