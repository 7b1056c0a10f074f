#pragma once

// Read-only look-ups through which screens resolve the identifiers records hold.
// Each call walks the list it is given from the start; results are copies.

#include "model/document_records.h"
#include "model/tag_client_records.h"

#include <QList>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace RecordLookups {

// The first record of the list whose id equals `id`.
template<class Record>
std::optional<Record> storeItemByID(const QUuid &id, const QList<Record> &records)
{
    for (const Record &record : records) {
        if (record.id == id)
            return record;
    }
    return std::nullopt;
}

// The status of a document among the statuses of its kind: quote statuses for
// a quote, invoice statuses for an invoice. Nothing without a status id or when
// the id names no status of that list.
std::optional<TagItem> documentStatusTag(const CommercialDocumentItem &document, const QList<TagItem> &quoteStatuses,
                                         const QList<TagItem> &invoiceStatuses);

// The status name that the status rules compare: the status's reading
// (statusReading: trimmed, lower-cased, composed form), or "sans statut"
// without a status.
QString documentStatusName(const std::optional<TagItem> &status);

// Whether a quote's status ends its validity countdown: "brouillon", "accepté",
// "validé", "refusé" or "payé", as the status reads (statusReading).
bool isResolvedDocumentStatus(const QString &statusName);

// The tags of the list that the identifiers name, in the list's order, each once.
QList<TagItem> tagsMatchingIDs(const QList<QUuid> &tagIDs, const QList<TagItem> &tags);

template<class Item>
QList<TagItem> tagsMatchingIDs(const Item &item, const QList<TagItem> &tags)
{
    return tagsMatchingIDs(item.tagIDs, tags);
}

// "Devis <number>" or "Facture <number>".
QString documentLabel(const CommercialDocumentItem &document);
// Whether a's label comes before b's, compared without letter case in the
// French collation of the lists (numbers as text, so quotes come before invoices).
bool compareDocumentsByLabel(const CommercialDocumentItem &a, const CommercialDocumentItem &b);

// Whether the key a comes before the key b in the configured order; keys missing
// from the order come after the listed ones; an empty order orders nothing.
bool compareByFilterOrder(const QString &a, const QString &b, const QStringList &order);

} // namespace RecordLookups
