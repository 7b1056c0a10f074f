/*
 * Builds the smallest records a declaration test needs on top of the accounting fixture: data with
 * two invoice statuses, invoices with their lines, and catalogue services.
 */
#pragma once

// Invoices, services and settings for the declaration tests, on the
// accounting fixture's named identifiers and Paris days.

#include "accounting/accounting_data.h"
#include "../accounting/accounting_fixture.h"

namespace ContributionsFixture {

using Fixture::at;
using Fixture::id;

// An invoice finds its status in data() only if it is made with one of these two keys.
inline const char *const paid = "status-paid";
inline const char *const draft = "status-draft";

inline AccountingData data()
{
    AccountingData d;
    d.lists.invoiceStatuses = {Fixture::status(paid, QStringLiteral("Payé")),
                               Fixture::status(draft, QStringLiteral("Brouillon"))};
    return d;
}

// By default a line is a BNC service with no tva.
inline CommercialDocumentLine line(double price, double quantity,
                                   ServicePrestationType type = ServicePrestationType::prestationsLiberalesBNC,
                                   double tva = 0)
{
    CommercialDocumentLine l = Fixture::service(price, tva);
    l.quantity = quantity;
    l.prestationType = type;
    return l;
}

inline CommercialDocumentItem invoice(const char *key, const char *statusKey, const QDateTime &issue,
                                      QList<CommercialDocumentLine> lines)
{
    // The base invoice is made with an amount of 0, and its lines are then replaced, so the lines
    // given here are the only ones.
    CommercialDocumentItem d = Fixture::invoice(key, statusKey, issue, 0);
    d.lines = std::move(lines);
    return d;
}

inline ServiceItem catalogueService(const char *key, ServicePrestationType type)
{
    ServiceItem s;
    s.id = id(key);
    s.prestationType = type;
    return s;
}

} // namespace ContributionsFixture
