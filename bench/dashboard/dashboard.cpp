// Times what the dashboard works out at each showing on the large session:
// the finance years, the figures of one period (a year and a month), the
// twelve monthly totals of the chart with its best month and axis, the counts
// of the module cards and the five lists of calendar entries. The page is
// brought up to date after every change while on screen: goal, median 8 ms.
//
//   ./build/bench/dashboard/dashboard [repetitions]

#include "../common/bench_setup.h"
#include "../common/large_session.h"

#include "accounting/accounting_data.h"
#include "calendar/calendar_cache.h"
#include "dashboard/dashboard_figures.h"
#include "dashboard/dashboard_page.h"
#include "documents/section/documents_view.h"
#include "model/app_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using LargeSession::numberedId;

// The large session with real statuses, payments on a third of the invoices
// and four years of quarterly declarations.
AppDatabase dashboardSession()
{
    AppDatabase db = LargeSession::generate();
    LargeSession::addStatuses(db);
    // The index runs over the whole document list, so a payment goes to an invoice whose position
    // is a multiple of 3, whatever its rank among the invoices.
    for (int i = 0; i < db.documents.size(); ++i) {
        CommercialDocumentItem &d = db.documents[i];
        if (d.kind == CommercialDocumentKind::invoice && i % 3 == 0) {
            Encaissement payment;
            payment.id = numberedId(3, i);
            // Amounts depend on the position alone and run from 120 to 619: document 501 gets 120
            // + 1 = 121.
            payment.amount = 120 + i % 500;
            payment.date = d.issueDate.addDays(20);
            // Since i is already a multiple of 3 here, about one payment in three is marked:
            // positions 0, 9 and 18 are, 3 and 6 are not.
            payment.isAcompte = i % 9 == 0;
            // The assignment replaces the whole list, so a chosen invoice ends up with exactly one
            // payment.
            d.encaissements = {payment};
        }
    }
    QList<URSSAFDeclaration> declarations;
    const int year = QDate::currentDate().year();
    // Both ends are included: four years of four quarters give 16 declarations, with the current
    // year's later quarters among them.
    for (int y = year - 3; y <= year; ++y) {
        for (int q = 1; q <= 4; ++q) {
            URSSAFDeclaration d;
            // The quarter takes the last digit, so no two declarations share a number: year 2024,
            // quarter 3 gives 20243.
            d.id = numberedId(4, y * 10 + q);
            d.year = y;
            d.periodIndex = q;
            d.frequency = URSSAFDeclarationFrequency::trimestrial;
            d.cotisationAmount = 800 + q * 10;
            declarations.append(d);
        }
    }
    db.urssafDeclarations = declarations;
    return db;
}

} // namespace

// Builds the session and the calendar cache once, then times the same read-only calculations over
// and over. No page is created: the figures come from static functions working on the prepared
// data.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repetitions = BenchSetup::numberArgument(argc, argv, 1, 50, 1, "un nombre de répétitions");

    const AppDatabase db = dashboardSession();
    AccountingData data;
    data.lists = ListData::fromDatabase(db);
    data.accountingPurchases = db.accountingPurchases;
    // The list is optional in the database; an absent one counts as empty.
    data.urssafDeclarations = db.urssafDeclarations.value_or(QList<URSSAFDeclaration>());
    data.preferences = db.preferences;

    // Taken once, so that every run works from the same instant.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const CalendarClock clock;
    CalendarCache cache(clock);
    // Done before the timed loop: the times cover sorting the entries into lists, not gathering
    // them.
    cache.rebuild(CalendarSources::of(db), db.preferences, now);
    const DashboardPeriod period{QDate::currentDate().year(), QDate::currentDate().month()};

    std::vector<double> times;
    double sink = 0;
    for (int run = 0; run < repetitions; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QList<int> years = Dashboard::financeYears(data);
        const DashboardTotals totals = Dashboard::totals(data, period);
        const QString label = Dashboard::periodLabel(period);
        const QList<MonthlyRevenue> series =
            Dashboard::monthlyRevenueSeries(data, Dashboard::financeYear(period, now.date().year()));
        const std::optional<MonthlyRevenue> best = Dashboard::bestMonth(series);
        // Starting from zero, an empty series still hands the axis a defined value.
        double largest = 0;
        for (const MonthlyRevenue &entry : series)
            largest = std::max(largest, entry.total);
        const DashboardPage::ValueAxis axis = DashboardPage::valueAxis(largest);
        const auto projects = DashboardPage::projectCounts(data.lists);
        const auto documents = DashboardPage::documentCounts(data.lists);
        const auto clients = DashboardPage::clientCounts(data.lists);
        const auto stock = DashboardPage::stockCounts(data.lists);
        const int pendingDocuments = DocumentsView::documentsAwaitingAcompteDecision(data.lists);
        const auto pendingProjects = DocumentsView::projectsAwaitingAcompteDecision(data.lists);
        const DashboardPage::EventLists lists =
            DashboardPage::eventLists(cache.events(), cache.filteredPositions(), now, clock);
        // Read before the results are stored and summed, so that bookkeeping stays out of the
        // measure.
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        times.push_back(elapsed);
        // Using the results keeps the optimiser from dropping the calculations as dead code; the
        // sum itself has no meaning.
        sink += totals.netAfterContributions() + axis.top + double(years.size() + label.size())
                + (best ? best->total : 0) + projects.inProgress + documents.quotes + clients.total + stock.inStock
                + pendingDocuments + double(pendingProjects.size()) + double(lists.sections[0].size());
    }
    std::sort(times.begin(), times.end());
    std::printf("dashboard figures, series, counts and event lists: %lld documents, %lld purchases, %lld calendar "
                "entries\n",
                qlonglong(data.lists.documents.size()), qlonglong(data.accountingPurchases.size()),
                qlonglong(cache.events().size()));
    // After the sort the middle entry is the median, the upper one for an even count: index 25 of
    // 50 runs. The goal is only printed and doesn't affect the exit code. The bracketed 1 or 0
    // makes the sum's value observable.
    std::printf("median %.2f ms, min %.2f ms, max %.2f ms over %d runs (goal: median 8 ms)  [%g]\n",
                times[times.size() / 2], times.front(), times.back(), repetitions, sink > 0 ? 1.0 : 0.0);
    return 0;
}
