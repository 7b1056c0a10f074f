/*
 * Proposes the next quote or invoice number from those already stored. Each document of the wanted
 * kind has its number split into year and sequence by parseNumber(), the largest pair is kept, and
 * formatNumber() writes its successor. Nothing is reserved or stored, so two calls on the same
 * list with the same year give the same number.
 */
#include "documents/document_numbering.h"

#include "model/document_records.h"

#include <QDate>

#include <limits>

namespace DocumentNumbering {

namespace {

// An optional sign and digits only, within 64 bits.
std::optional<qint64> parseInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // An empty text or a sign alone is no number.
    if (i == text.size())
        return std::nullopt;
    // Accumulated negatively so that the smallest value fits.
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Checks before multiplying, since signed overflow is undefined. The limit is
        // -922337203685477580 for a digit 8, which reaches the smallest value exactly, and one
        // unit closer to zero for a 9, which would pass it.
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // The smallest value has no positive counterpart: 9223372036854775808 is readable only with a
    // minus sign.
    if (value == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return -value;
}

} // namespace

QString prefix(CommercialDocumentKind kind)
{
    return kind == CommercialDocumentKind::invoice ? QStringLiteral("F-") : QStringLiteral("D-");
}

std::optional<NumberParts> parseNumber(const QString &number, const QString &prefix)
{
    if (!number.startsWith(prefix, Qt::CaseSensitive))
        return std::nullopt;
    const QStringView rest = QStringView(number).mid(prefix.size());
    // Split once at a hyphen, leading hyphens skipped, empty pieces dropped.
    qsizetype start = 0;
    // "F--2026-012" therefore still gives the year 2026.
    while (start < rest.size() && rest[start] == QLatin1Char('-'))
        ++start;
    if (start == rest.size())
        return std::nullopt;
    // All that follows this hyphen is the sequence: "F-2026-012-A" is refused because of its
    // letter, while "F-2026--5" gives -5.
    const qsizetype hyphen = rest.indexOf(QLatin1Char('-'), start);
    if (hyphen < 0 || hyphen + 1 == rest.size())
        return std::nullopt;
    const std::optional<qint64> year = parseInteger(rest.mid(start, hyphen - start));
    const std::optional<qint64> sequence = parseInteger(rest.mid(hyphen + 1));
    if (!year || !sequence)
        return std::nullopt;
    return NumberParts{*year, *sequence};
}

QString formatNumber(const QString &prefix, qint64 year, qint64 sequence)
{
    // Three digits is a minimum: 7 gives "007" and 1234 stays whole.
    return prefix + QString::asprintf("%lld-%03lld", static_cast<long long>(year), static_cast<long long>(sequence));
}

QString nextDocumentNumber(const QList<CommercialDocumentItem> &documents, CommercialDocumentKind kind,
                           int currentYear)
{
    const QString kindPrefix = prefix(kind);
    std::optional<NumberParts> largest;
    for (const CommercialDocumentItem &document : documents) {
        if (document.kind != kind)
            continue;
        const std::optional<NumberParts> parts = parseNumber(document.number, kindPrefix);
        if (!parts)
            continue;
        // The year decides before the sequence, so 2026-003 beats 2025-120 and leads to 2026-004.
        if (!largest || parts->year > largest->year
            || (parts->year == largest->year && parts->sequence > largest->sequence))
            largest = parts;
    }
    if (!largest)
        return formatNumber(kindPrefix, currentYear, 1);
    if (largest->sequence == std::numeric_limits<qint64>::max()) {
        // No 64-bit successor: write it out in full rather than wrap around.
        return kindPrefix + QString::number(largest->year) + QStringLiteral("-9223372036854775808");
    }
    // Continues in the year of the largest stored number; currentYear serves only when no number
    // could be read.
    return formatNumber(kindPrefix, largest->year, largest->sequence + 1);
}

QString nextDocumentNumber(const QList<CommercialDocumentItem> &documents, CommercialDocumentKind kind)
{
    // The clock is read only here; the overload above depends on its arguments alone.
    return nextDocumentNumber(documents, kind, QDate::currentDate().year());
}

QString nextInvoiceNumber(const QList<CommercialDocumentItem> &documents)
{
    return nextDocumentNumber(documents, CommercialDocumentKind::invoice);
}

QString nextQuoteNumber(const QList<CommercialDocumentItem> &documents)
{
    return nextDocumentNumber(documents, CommercialDocumentKind::quote);
}

} // namespace DocumentNumbering
