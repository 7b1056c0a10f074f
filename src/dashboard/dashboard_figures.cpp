/*
 * Computes the dashboard's totals, monthly series, list of years and French labels from the
 * accounting data. Document and purchase dates are reduced to local days before being compared
 * with a year or month, either by inPeriod() or through KeptLocalDays, whose lists run parallel to
 * the records they were read from. periodCashedInvoices() selects the invoices that
 * periodRevenue() then sums, mostly payment by payment. The monthly series instead counts invoices
 * by issue date at their net total, so its sum need not equal the period's revenue.
 */
#include "dashboard/dashboard_figures.h"

#include "accounting/receipts_book.h"
#include "contributions/declaration_rows.h"
#include "documents/document_lines.h"
#include "lists/document_list.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <limits>

namespace Dashboard {

namespace {

const QLocale &french()
{
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

double declarationTotal(const URSSAFDeclaration &declaration)
{
    return DeclarationRows::amountDue(declaration);
}

// The part of a declaration that falls in the month: all of a monthly one in
// its month, a third of a quarterly one in each month of its quarter.
double monthShare(const URSSAFDeclaration &declaration, int month)
{
    if (declaration.frequency == URSSAFDeclarationFrequency::monthly)
        return declaration.periodIndex == month ? 1.0 : 0.0;
    // Integer division maps months 4, 5 and 6 to quarter 2, so May takes a third of the
    // declaration whose periodIndex is 2.
    return declaration.periodIndex == (month - 1) / 3 + 1 ? 1.0 / 3.0 : 0.0;
}

// Whether an invoice belongs to a cancelled activity, asked of the lists only
// for the invoices linked to one: the activities cancelled are few, and most
// invoices are then answered without a look-up.
class CancelledActivities
{
public:
    explicit CancelledActivities(const ListData &lists)
        : m_lists(lists)
    {
        const QList<ProjectItem> &projects = lists.projects;
        for (qsizetype i = 0; i < projects.size(); ++i) {
            if (!projects.at(i).isCancelled)
                continue;
            // The first record of an identifier is the one the look-ups find.
            const QUuid &id = projects.at(i).id;
            // A cancelled record that repeats an earlier identifier is skipped, so an identifier
            // whose first record is not cancelled stays out of the list. The backward scan runs
            // only for cancelled projects.
            const bool first = std::none_of(projects.cbegin(), projects.cbegin() + i,
                                            [&id](const ProjectItem &earlier) { return earlier.id == id; });
            if (first)
                m_ids.append(id);
        }
    }

    bool holds(const CommercialDocumentItem &invoice) const
    {
        if (m_ids.isEmpty())
            return false;
        const bool linked = std::any_of(invoice.linkedProjectIDs.cbegin(), invoice.linkedProjectIDs.cend(),
                                        [this](const QUuid &id) { return m_ids.contains(id); });
        // The link test is only a cheap filter; the decision itself is left to
        // isInvoiceOfCancelledProject().
        return linked && isInvoiceOfCancelledProject(m_lists, invoice);
    }

private:
    // Held by reference, so the lists must outlive this object.
    const ListData &m_lists;
    QList<QUuid> m_ids;
};

// The identifiers a preference leaves out, looked up only when there are some.
class Excluded
{
public:
    explicit Excluded(const QList<QUuid> &ids)
        : m_ids(ids.cbegin(), ids.cend())
    {
    }
    bool contains(const QUuid &id) const { return !m_ids.isEmpty() && m_ids.contains(id); }

private:
    QSet<QUuid> m_ids;
};

} // namespace

// The list returned belongs to this object and is overwritten by its next read, so two lists
// needed at once take two objects.
const QList<QDate> &KeptLocalDays::of(const QList<CommercialDocumentItem> &documents)
{
    return read(documents.size(), [&documents](qsizetype i) -> const QDateTime & { return documents.at(i).issueDate; });
}

const QList<QDate> &KeptLocalDays::of(const QList<AccountingPurchaseItem> &purchases)
{
    return read(purchases.size(),
                [&purchases](qsizetype i) -> const QDateTime & { return purchases.at(i).purchaseDate; });
}

// Keeps one instant and one day per position and converts again only the positions whose instant
// changed.
const QList<QDate> &KeptLocalDays::read(qsizetype count, const std::function<const QDateTime &(qsizetype)> &instantAt)
{
    const LocalDayEvaluation evaluation;
    // The same instant can fall on another day in another time zone, so the zone is part of what
    // makes the kept days valid. m_made tells a first read from one made with TZ unset.
    const QByteArray zone = qgetenv("TZ");
    const bool sameZone = m_made && zone == m_zone;
    m_made = true;
    m_zone = zone;
    // A different count or zone drops everything; the resize below then leaves zero instants and
    // invalid days to be filled.
    if (!sameZone || m_instants.size() != count) {
        m_instants.clear();
        m_days.clear();
    }
    m_instants.resize(count);
    m_days.resize(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QDateTime &date = instantAt(i);
        // The lowest value stands for an invalid date, so that it differs from the zero of a fresh
        // position.
        const qint64 instant = date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        // A date exactly at the epoch has instant 0, the same as a fresh position; requiring a
        // valid day makes sure it is still converted. An invalid date has no day to wait for, so a
        // matching instant is enough.
        if (sameZone && m_instants.at(i) == instant && (m_days.at(i).isValid() || !date.isValid()))
            continue;
        m_instants[i] = instant;
        m_days[i] = accountingLocalDay(date);
    }
    return m_days;
}

QList<int> financeYears(const AccountingData &data)
{
    // Two objects because both returned references are in use during the same call.
    KeptLocalDays issueDays;
    KeptLocalDays purchaseDays;
    return financeYears(data, issueDays.of(data.lists.documents), purchaseDays.of(data.accountingPurchases));
}

// issueDays must have been read from these same documents in the same order, as it is indexed by
// document position. Purchase days need no such match, since each one counts.
QList<int> financeYears(const AccountingData &data, const QList<QDate> &issueDays, const QList<QDate> &purchaseDays)
{
    QList<int> years;
    // The days of the years found, as Julian day ranges: most days fall in a
    // year already found, which a comparison tells without reading the year.
    QList<std::pair<qint64, qint64>> ranges;
    auto add = [&](const QDate &day) {
        if (!day.isValid())
            return;
        const qint64 julian = day.toJulianDay();
        for (const auto &[first, last] : std::as_const(ranges)) {
            if (julian >= first && julian <= last)
                return;
        }
        const int year = day.year();
        if (!years.contains(year)) {
            years.append(year);
            const QDate first(year, 1, 1);
            const QDate last(year, 12, 31);
            if (first.isValid() && last.isValid())
                ranges.append({first.toJulianDay(), last.toJulianDay()});
        }
    };
    for (const QDate &day : purchaseDays)
        add(day);
    const QList<CommercialDocumentItem> &documents = data.lists.documents;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        if (documents.at(i).kind == CommercialDocumentKind::invoice)
            add(issueDays.at(i));
    }
    // Newest year first.
    std::sort(years.begin(), years.end(), std::greater<int>());
    return years;
}

std::optional<int> defaultFinanceYear(const QList<int> &financeYears, int currentYear)
{
    return ReceiptsBook::initialYear(financeYears, currentYear);
}

bool inPeriod(const QDateTime &instant, const DashboardPeriod &period)
{
    // A period without year or month accepts everything, even an invalid date; as soon as either
    // is set, an invalid date is left out.
    if (!period.year && !period.month)
        return true;
    const QDate day = accountingLocalDay(instant);
    if (!day.isValid())
        return false;
    if (period.year && day.year() != *period.year)
        return false;
    // With a month and no year, that month matches in every year.
    return !period.month || day.month() == *period.month;
}

QList<AccountingPurchaseItem> periodPurchases(const AccountingData &data, const DashboardPeriod &period)
{
    const LocalDayEvaluation evaluation;
    QList<AccountingPurchaseItem> result;
    for (const AccountingPurchaseItem &purchase : data.accountingPurchases) {
        if (inPeriod(purchase.purchaseDate, period))
            result.append(purchase);
    }
    return result;
}

// The pointers lead into data.lists.documents, so they hold only while that list lives and is not
// modified.
QList<const CommercialDocumentItem *> periodCashedInvoices(const AccountingData &data, const DashboardPeriod &period)
{
    const LocalDayEvaluation evaluation;
    const Excluded excluded(data.preferences.recipeBookExcludedIDs);
    const DocumentStatusReading statuses(data.lists);
    QList<const CommercialDocumentItem *> result;
    for (const CommercialDocumentItem &document : data.lists.documents) {
        if (!ReceiptsBook::qualifies(statuses, document) || excluded.contains(document.id))
            continue;
        // An invoice without a cashing date is placed by its issue date.
        if (inPeriod(document.encaissementDate.value_or(document.issueDate), period))
            result.append(&document);
    }
    return result;
}

double periodRevenue(const AccountingData &data, const DashboardPeriod &period)
{
    const Excluded excludedPayments(data.preferences.recipeBookExcludedEncaissementIDs);
    const CancelledActivities cancelledActivities(data.lists);
    double revenue = 0;
    for (const CommercialDocumentItem *cashed : periodCashedInvoices(data, period)) {
        const CommercialDocumentItem &invoice = *cashed;
        const bool cancelled = cancelledActivities.holds(invoice);
        // Only an invoice with no recorded payment counts at its net total. One of 500 with
        // payments of 200 and 100 counts 300, and if both payments are excluded it counts 0 rather
        // than falling back to 500. A cancelled one without payments adds nothing. The period was
        // applied to the invoice as a whole, so payment dates are not looked at here.
        if (!cancelled && invoice.encaissements.isEmpty()) {
            revenue += ReceiptsBook::netTotalNotBelowZero(invoice);
            continue;
        }
        for (const Encaissement &payment : invoice.encaissements) {
            if (excludedPayments.contains(payment.id))
                continue;
            if (cancelled) {
                // Money given back on a cancelled activity is no revenue.
                const bool refunded = payment.isAcompte
                    ? invoice.acompteRefundStatus == AcompteRefundStatus::refunded
                    : payment.isRefunded;
                if (refunded)
                    continue;
            }
            revenue += DocumentLines::boundedAmount(payment.amount);
        }
    }
    return DocumentLines::boundedAmount(revenue);
}

double periodExpenses(const AccountingData &data, const DashboardPeriod &period)
{
    const LocalDayEvaluation evaluation;
    double expenses = 0;
    for (const AccountingPurchaseItem &purchase : data.accountingPurchases) {
        if (inPeriod(purchase.purchaseDate, period))
            expenses += DocumentLines::boundedAmount(purchase.priceTTC);
    }
    return expenses;
}

double periodContributions(const AccountingData &data, const DashboardPeriod &period)
{
    double total = 0;
    for (const URSSAFDeclaration &declaration : data.urssafDeclarations) {
        if (period.year && declaration.year != *period.year)
            continue;
        // A quarterly declaration of 300 for quarter 2 gives 100 in May and 0 in July, while a
        // period with only a year takes the full 300. With a month and no year, that month's
        // shares add up over all years.
        total += period.month ? declarationTotal(declaration) * monthShare(declaration, *period.month)
                              : declarationTotal(declaration);
    }
    return total;
}

DashboardTotals totals(const AccountingData &data, const DashboardPeriod &period)
{
    // Filled by position: revenue, expenses, contributions.
    return {periodRevenue(data, period), periodExpenses(data, period), periodContributions(data, period)};
}

QString frenchMonthName(int month)
{
    if (month < 1 || month > 12)
        return QStringLiteral("Mois");
    const QString name = french().monthName(month, QLocale::LongFormat);
    // Qt gives French month names in lower case, so "mai" becomes "Mai".
    return name.left(1).toUpper() + name.mid(1);
}

QString shortMonthLabel(int month)
{
    if (month < 1 || month > 12)
        return {};
    QString name = french().monthName(month, QLocale::ShortFormat).toLower();
    // French short names may end with a point: "janv." becomes "Janv".
    name.remove(QLatin1Char('.'));
    return name.left(1).toUpper() + name.mid(1);
}

QString periodLabel(const DashboardPeriod &period)
{
    if (period.year && period.month)
        return frenchMonthName(*period.month) + QLatin1Char(' ') + QString::number(*period.year);
    if (period.year)
        return QStringLiteral("Année ") + QString::number(*period.year);
    if (period.month)
        return frenchMonthName(*period.month);
    return QStringLiteral("Toute période");
}

int financeYear(const DashboardPeriod &period, int currentYear)
{
    return period.year.value_or(currentYear);
}

QList<MonthlyRevenue> monthlyRevenueSeries(const AccountingData &data, int year)
{
    KeptLocalDays days;
    return monthlyRevenueSeries(data, year, days.of(data.lists.documents));
}

// issueDays must run parallel to data.lists.documents, as in financeYears().
QList<MonthlyRevenue> monthlyRevenueSeries(const AccountingData &data, int year, const QList<QDate> &issueDays)
{
    QList<MonthlyRevenue> series;
    // All twelve months are created first, so month m sits at index m - 1 for the additions below
    // and a month without invoices stays at 0.
    for (int month = 1; month <= 12; ++month)
        series.append({month, 0});
    const QList<CommercialDocumentItem> &documents = data.lists.documents;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const CommercialDocumentItem &document = documents.at(i);
        if (document.kind != CommercialDocumentKind::invoice)
            continue;
        const QDate &day = issueDays.at(i);
        if (day.isValid() && day.year() == year)
            series[day.month() - 1].total += ReceiptsBook::netTotalNotBelowZero(document);
    }
    // Bounded once more after adding, since a sum of bounded amounts can itself pass the bound.
    for (MonthlyRevenue &month : series)
        month.total = DocumentLines::boundedAmount(month.total);
    return series;
}

std::optional<MonthlyRevenue> bestMonth(const QList<MonthlyRevenue> &series)
{
    std::optional<MonthlyRevenue> best;
    for (const MonthlyRevenue &entry : series) {
        // The strict comparison keeps the earliest month on a tie, so a series of zeros gives its
        // first month; only an empty series gives no value.
        if (!best || entry.total > best->total)
            best = entry;
    }
    return best;
}

namespace {

// Both formats must take exactly one double. The size is judged on the absolute value, so -2500 is
// shortened like 2500, and amounts under 1000 are rounded to whole euros.
QString compact(double value, const char *millions, const char *thousands)
{
    const double magnitude = std::abs(value);
    if (magnitude >= 1'000'000)
        return QString::asprintf(millions, value / 1'000'000);
    if (magnitude >= 1000)
        return QString::asprintf(thousands, value / 1000);
    return QString::asprintf("%.0f €", value);
}

} // namespace

QString compactEuroAnnotation(double value)
{
    QString text = compact(value, "%.1f M€", "%.1f k€");
    // Only the shortened forms have a decimal point to turn into the French comma: 1234 gives "1,2
    // k€".
    if (std::abs(value) >= 1000)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString compactEuroAxisText(double value)
{
    // Keeps the decimal point, unlike the annotation: 1500 gives "1.5k €".
    return compact(value, "%.1fM €", "%.1fk €");
}

} // namespace Dashboard
