/*
 * Builds the statuses, lines, payments and documents that document tests put in a store, and
 * brings a store back to a known state. Records get identifiers derived from short text keys, so a
 * test can name a status or document again through id(), while lines and payments get random ones.
 * A test usually calls resetStore first, then sets the documents it needs.
 */
#pragma once

// Records and a store for the document tests: the usual statuses of both
// kinds under fixed identifiers, and lines of each kind.

#include "lists/list_fixture.h"
#include "store/app_data_store.h"

#include <QtTest>

namespace DocFixture {

using Fixture::id;

// The key prefixes keep the two kinds apart: a quote draft and an invoice draft have the same
// title but different identifiers.
inline QList<TagItem> quoteStatuses()
{
    return {Fixture::tag("q-draft", QStringLiteral("Brouillon")), Fixture::tag("q-sent", QStringLiteral("Envoyé")),
            Fixture::tag("q-valid", QStringLiteral("Validé")), Fixture::tag("q-refused", QStringLiteral("Refusé"))};
}

inline QList<TagItem> invoiceStatuses()
{
    return {Fixture::tag("i-draft", QStringLiteral("Brouillon")), Fixture::tag("i-sent", QStringLiteral("Envoyé")),
            Fixture::tag("i-paid", QStringLiteral("Payé"))};
}

// A store on the test's data folder with the statuses above and no record.
inline void resetStore(AppDataStore &store)
{
    // Every list and setting is replaced, so a store reused between tests carries nothing over.
    store.setDocuments({});
    store.setProjects({});
    store.setClients({});
    store.setServices({});
    store.setQuoteStatuses(quoteStatuses());
    store.setInvoiceStatuses(invoiceStatuses());
    store.setCompanySettings(CompanySettings{});
    store.setPreferences(AppPreferences{});
}

inline CommercialDocumentLine serviceLine(double price, double vat = 0, double quantity = 1, const QString &title = QStringLiteral("Prestation"))
{
    CommercialDocumentLine line;
    // Two calls with the same arguments give lines with different identifiers, so keep the
    // returned line if it must be compared later.
    line.id = QUuid::createUuid();
    line.title = title;
    line.priceTTC = price;
    line.tvaRate = vat;
    line.quantity = quantity;
    return line;
}

inline CommercialDocumentLine discountLine(double value, bool percent)
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.kind = CommercialDocumentLineKind::discount;
    line.title = QStringLiteral("Remise");
    // The same field holds an amount or a percentage, and discountIsPercent tells which: 10 with
    // false takes off 10, with true 10 %.
    line.priceTTC = value;
    line.discountIsPercent = percent;
    return line;
}

inline CommercialDocumentLine depositLine(double amount)
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.kind = CommercialDocumentLineKind::deposit;
    line.priceTTC = amount;
    return line;
}

inline Encaissement payment(double amount, bool deposit = false)
{
    Encaissement p;
    p.id = QUuid::createUuid();
    p.amount = amount;
    p.date = QDateTime::currentDateTimeUtc();
    p.createdAt = p.date;
    p.isAcompte = deposit;
    return p;
}

inline CommercialDocumentItem invoice(const char *key, const char *statusKey, const QList<CommercialDocumentLine> &lines = {})
{
    CommercialDocumentItem d = Fixture::document(key, CommercialDocumentKind::invoice, QStringLiteral("F-2026-001"),
                                                 QDate(2026, 3, 1));
    // A null key sets no status, for tests that pass the status title separately.
    if (statusKey)
        d.statusID = id(statusKey);
    d.lines = lines;
    return d;
}

inline CommercialDocumentItem quote(const char *key, const char *statusKey, const QList<CommercialDocumentLine> &lines = {})
{
    CommercialDocumentItem d = Fixture::document(key, CommercialDocumentKind::quote, QStringLiteral("D-2026-001"),
                                                 QDate(2026, 3, 1));
    if (statusKey)
        d.statusID = id(statusKey);
    d.lines = lines;
    return d;
}

// The pointer leads to the store's own record, so look it up again after the documents change. It
// is null when no document has the identifier.
inline const CommercialDocumentItem *find(const AppDataStore &store, const QUuid &documentID)
{
    for (const CommercialDocumentItem &document : store.documents()) {
        if (document.id == documentID)
            return &document;
    }
    return nullptr;
}

// Amounts are compared to the cent, as they are shown.
inline bool sameCents(double a, double b)
{
    // Half a cent is the limit: 10.001 and 10.004 are the same amount, 10.00 and 10.01 are not.
    return qAbs(a - b) < 0.005;
}

} // namespace DocFixture
