#pragma once

// How close a quote is to the end of its validity and an invoice to its due
// date, as a short French text and a colour, for the documents list's cards.

#include <QDate>
#include <QString>

#include <optional>

struct CommercialDocumentItem;

namespace DeadlineBadges {

enum class Tone { red, orange, green };

struct Badge
{
    QString text;
    Tone tone = Tone::green;
    bool operator==(const Badge &) const = default;
};

// Calendar days from today to the target's day in the local time zone:
// positive ahead, 0 on the day, negative once passed.
qint64 daysUntil(const QDateTime &target, const QDate &today);

// A quote with a validity date whose status is not resolved (statusName as
// RecordLookups::documentStatusName gives it).
std::optional<Badge> quoteValidityBadge(const CommercialDocumentItem &document, const QString &statusName,
                                        const QDate &today = QDate::currentDate());

// An invoice, unless it is a draft or paid; only when it is due within 3 days or late.
std::optional<Badge> invoiceDueBadge(const CommercialDocumentItem &document, const QString &statusName,
                                     const QDate &today = QDate::currentDate());

// The tone's name for QML ("red", "orange", "green").
QString toneName(Tone tone);

} // namespace DeadlineBadges
