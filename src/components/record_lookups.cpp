/*
 * Resolves the status and tag identifiers of records against lists the caller passes in, and
 * builds the label and the orderings used to sort them. Status names go through statusReading
 * before any rule compares them, so the resolved-status check accepts raw names as well as names
 * already read. Nothing is remembered between calls.
 */
#include "record_lookups.h"

#include "components/french_collation.h"
#include "model/text_equality.h"

#include <limits>

namespace RecordLookups {

std::optional<TagItem> documentStatusTag(const CommercialDocumentItem &document, const QList<TagItem> &quoteStatuses,
                                         const QList<TagItem> &invoiceStatuses)
{
    if (!document.statusID)
        return std::nullopt;
    // Any kind other than invoice is looked up among the quote statuses.
    const QList<TagItem> &statuses = document.kind == CommercialDocumentKind::invoice ? invoiceStatuses : quoteStatuses;
    return storeItemByID(*document.statusID, statuses);
}

QString documentStatusName(const std::optional<TagItem> &status)
{
    if (!status)
        return QStringLiteral("sans statut");
    return statusReading(status->name);
}

bool isResolvedDocumentStatus(const QString &statusName)
{
    static const QStringList resolved = {QStringLiteral("brouillon"), QStringLiteral("accepté"), QStringLiteral("validé"),
                                         QStringLiteral("refusé"), QStringLiteral("payé")};
    return resolved.contains(statusReading(statusName));
}

QList<TagItem> tagsMatchingIDs(const QList<QUuid> &tagIDs, const QList<TagItem> &tags)
{
    QList<TagItem> matching;
    // Walking the tags rather than the identifiers sets the order and absorbs repeated
    // identifiers: B, A, B against the tags A, B gives A, B.
    for (const TagItem &tag : tags) {
        if (tagIDs.contains(tag.id))
            matching.append(tag);
    }
    return matching;
}

QString documentLabel(const CommercialDocumentItem &document)
{
    return (document.kind == CommercialDocumentKind::invoice ? QStringLiteral("Facture ") : QStringLiteral("Devis "))
        + document.number;
}

bool compareDocumentsByLabel(const CommercialDocumentItem &a, const CommercialDocumentItem &b)
{
    return FrenchCollation::compare(documentLabel(a), documentLabel(b), Qt::CaseInsensitive) < 0;
}

bool compareByFilterOrder(const QString &a, const QString &b, const QStringList &order)
{
    if (order.isEmpty())
        return false;
    const auto position = [&order](const QString &key) {
        const qsizetype index = order.indexOf(key);
        // Unlisted keys share the largest position, so two of them compare as equal both ways,
        // which sorting needs.
        return index < 0 ? std::numeric_limits<qsizetype>::max() : index;
    };
    return position(a) < position(b);
}

} // namespace RecordLookups
