#pragma once

// Proposed numbers of quotes ("D-2026-004") and invoices ("F-2026-012"): the
// prefix, the year, a hyphen and a sequence of at least three digits,
// continuing after the largest number of that kind already stored. Stored
// numbers are free texts: those that do not follow the pattern are skipped.

#include "model/enums.h"

#include <QList>
#include <QString>

#include <optional>

struct CommercialDocumentItem;

namespace DocumentNumbering {

// "F-" for invoices, "D-" for quotes.
QString prefix(CommercialDocumentKind kind);

struct NumberParts
{
    qint64 year = 0;
    qint64 sequence = 0;
    bool operator==(const NumberParts &) const = default;
};
// The year and sequence of a number that follows the pattern, taken exactly
// as stored: the prefix as written, then (after any hyphens) the year, a
// hyphen and the rest as the sequence, both whole decimal integers.
std::optional<NumberParts> parseNumber(const QString &number, const QString &prefix);

// "<prefix><year>-<sequence padded to 3 digits>".
QString formatNumber(const QString &prefix, qint64 year, qint64 sequence);

// The next number of the kind: after the largest sequence of the largest year
// read among the documents of that kind (whatever their status or source), or
// the first number of `currentYear` when none is readable. One linear pass.
QString nextDocumentNumber(const QList<CommercialDocumentItem> &documents, CommercialDocumentKind kind,
                           int currentYear);
// The same with the current year of the user's calendar.
QString nextDocumentNumber(const QList<CommercialDocumentItem> &documents, CommercialDocumentKind kind);
QString nextInvoiceNumber(const QList<CommercialDocumentItem> &documents);
QString nextQuoteNumber(const QList<CommercialDocumentItem> &documents);

} // namespace DocumentNumbering
