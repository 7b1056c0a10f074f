#pragma once

// The dashboard's figures: the years offered, the revenue, expenses and
// contributions of a period (an optional year and an optional month), its
// label, and the twelve monthly revenue totals of the chart.
//
//   const DashboardPeriod period{2025, 3};
//   const DashboardTotals totals = Dashboard::totals(data, period);
//   const QList<MonthlyRevenue> series = Dashboard::monthlyRevenueSeries(data, 2025);

#include "accounting/accounting_data.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

struct DashboardPeriod
{
    std::optional<int> year;
    std::optional<int> month; // 1 = January
    bool operator==(const DashboardPeriod &) const = default;
};

struct DashboardTotals
{
    double revenue = 0;
    double expenses = 0;
    double contributions = 0;

    double result() const { return revenue - expenses; }
    double netAfterContributions() const { return revenue - expenses - contributions; }
    // The height of the comparison bars: the larger amount, at least 1.
    double chartScale() const { return std::max({revenue, expenses, 1.0}); }
    bool operator==(const DashboardTotals &) const = default;
};

struct MonthlyRevenue
{
    int month = 0;
    double total = 0;
    bool operator==(const MonthlyRevenue &) const = default;
};

namespace Dashboard {

// The local day of each instant of a list (the documents' issue dates, the
// purchases' dates), by position. Made again only for the instants that
// changed since the last reading (all of them when TZ changed): a payment or
// a status changes none. One for each list read.
class KeptLocalDays
{
public:
    const QList<QDate> &of(const QList<CommercialDocumentItem> &documents);
    const QList<QDate> &of(const QList<AccountingPurchaseItem> &purchases);

private:
    const QList<QDate> &read(qsizetype count, const std::function<const QDateTime &(qsizetype)> &instantAt);

    QList<qint64> m_instants; // in ms, the earliest possible for an invalid date
    QList<QDate> m_days;
    QByteArray m_zone;
    bool m_made = false;
};

// Years of the purchases and of the invoices' issue dates, newest first.
QList<int> financeYears(const AccountingData &data);
// The same, with the days of data.lists.documents and data.accountingPurchases read beforehand.
QList<int> financeYears(const AccountingData &data, const QList<QDate> &issueDays, const QList<QDate> &purchaseDays);
// The year preselected at start: the current year when offered, else the newest.
std::optional<int> defaultFinanceYear(const QList<int> &financeYears, int currentYear);

bool inPeriod(const QDateTime &instant, const DashboardPeriod &period);

QList<AccountingPurchaseItem> periodPurchases(const AccountingData &data, const DashboardPeriod &period);
// Invoices paid or with payments, kept in the receipts book, placed by their
// collection date (else issue date). The entries point into `data`.
QList<const CommercialDocumentItem *> periodCashedInvoices(const AccountingData &data, const DashboardPeriod &period);
double periodRevenue(const AccountingData &data, const DashboardPeriod &period);
double periodExpenses(const AccountingData &data, const DashboardPeriod &period);
// Declarations of the year (all without a year). With a month, only that
// month's share: a monthly declaration in its month, a quarterly one a third
// in each of its three months.
double periodContributions(const AccountingData &data, const DashboardPeriod &period);
DashboardTotals totals(const AccountingData &data, const DashboardPeriod &period);

// "Mars 2025", "Année 2025", "Mars" or "Toute période".
QString periodLabel(const DashboardPeriod &period);
// "Janvier" … "Décembre"; "Mois" outside 1-12.
QString frenchMonthName(int month);
// The chart's short labels: "Janv", "Févr", "Mars" … "Juin", "Juil" … "Déc".
QString shortMonthLabel(int month);

// The chart's year: the selected one, else the current one.
int financeYear(const DashboardPeriod &period, int currentYear);
// Twelve totals of the net totals of the invoices issued in each month of the
// year, whatever their status.
QList<MonthlyRevenue> monthlyRevenueSeries(const AccountingData &data, int year);
QList<MonthlyRevenue> monthlyRevenueSeries(const AccountingData &data, int year, const QList<QDate> &issueDays);
// The first month with the largest total; none for an empty series.
std::optional<MonthlyRevenue> bestMonth(const QList<MonthlyRevenue> &series);

// Bar annotation: "1,5 k€", "2,5 M€", "999 €".
QString compactEuroAnnotation(double value);
// Value-axis label: "1.5k €", "2.5M €", "999 €".
QString compactEuroAxisText(double value);

} // namespace Dashboard
