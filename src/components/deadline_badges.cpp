/*
 * Computes the badge of a quote or an invoice by first ruling out the documents that need none,
 * then comparing a count of calendar days with fixed limits. A document without a badge gives
 * nullopt, and toneName turns the tone of a badge into text for QML.
 */
#include "deadline_badges.h"

#include "components/record_lookups.h"
#include "model/document_records.h"
#include "model/text_equality.h"

namespace DeadlineBadges {

qint64 daysUntil(const QDateTime &target, const QDate &today)
{
    // Days are compared, not elapsed hours: at 23:00, a target at 00:30 the next day is already 1
    // day away.
    const QDate day = target.toLocalTime().date();
    if (!day.isValid() || !today.isValid())
        return 0;
    return today.daysTo(day);
}

std::optional<Badge> quoteValidityBadge(const CommercialDocumentItem &document, const QString &statusName,
                                        const QDate &today)
{
    if (document.kind != CommercialDocumentKind::quote || !document.validityDate)
        return std::nullopt;
    if (RecordLookups::isResolvedDocumentStatus(statusName))
        return std::nullopt;
    const qint64 days = daysUntil(*document.validityDate, today);
    if (days < 0)
        return Badge{QStringLiteral("Expiré"), Tone::red};
    if (days == 0)
        return Badge{QStringLiteral("Expire aujourd'hui"), Tone::orange};
    // Day 7 is still orange: a quote valid until the 20th shows 7 j on the 13th, and is green with
    // 8 j on the 12th.
    if (days <= 7)
        return Badge{QStringLiteral("Expire dans %1 j").arg(days), Tone::orange};
    return Badge{QStringLiteral("Valide encore %1 j").arg(days), Tone::green};
}

std::optional<Badge> invoiceDueBadge(const CommercialDocumentItem &document, const QString &statusName,
                                     const QDate &today)
{
    if (document.kind != CommercialDocumentKind::invoice)
        return std::nullopt;
    const QString name = statusReading(statusName);
    if (name == QLatin1String("brouillon") || name == QStringLiteral("payé"))
        return std::nullopt;
    // Paid to the cent but left in its status: nothing is due any more.
    if (document.isFullyPaid())
        return std::nullopt;
    const QDate issued = document.issueDate.toLocalTime().date();
    if (!issued.isValid())
        return std::nullopt;
    // Issued on 30 January with 30 due days, an invoice is due on 1 March, or on 29 February in a
    // leap year.
    const QDate due = issued.addDays(document.dueDays);
    if (!due.isValid())
        return std::nullopt;
    const qint64 days = today.daysTo(due);
    // Late counts are negative and flipped for the text: due on the 10th and seen on the 12th, -2
    // shows as 2 j.
    if (days < 0)
        return Badge{QStringLiteral("Retard · %1 j").arg(-days), Tone::red};
    if (days == 0)
        return Badge{QStringLiteral("Échéance aujourd'hui"), Tone::orange};
    if (days <= 3)
        return Badge{QStringLiteral("Échéance dans %1 j").arg(days), Tone::orange};
    return std::nullopt;
}

QString toneName(Tone tone)
{
    switch (tone) {
    case Tone::red:
        return QStringLiteral("red");
    case Tone::orange:
        return QStringLiteral("orange");
    case Tone::green:
        return QStringLiteral("green");
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new tone is not handled.
    return QString();
}

} // namespace DeadlineBadges
