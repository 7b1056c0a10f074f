// Times the subscription payments of a session with many subscriptions over
// ten years (monthly, quarterly and yearly; debit days, pauses, exceptional
// dates, end dates): the summary's year, the instant the payments change
// next, the cards' next payments, the calendar's entries and the whole walk
// up to now for comparison. Goal: the summary's year, the next change and
// the cards' next payments each within 250 ms for 10,000 subscriptions.
//
//   ./build/bench/subscriptions/subscriptions [subscriptions] [repetitions]

#include "accounting/accounting_data.h"
#include "accounting/accounting_summary.h"
#include "calendar/calendar_entries.h"
#include "model/app_database.h"
#include "model/recurring_records.h"
#include "subscriptions/subscription_dates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QList<RecurringPurchase> subscriptions(int count, const QDateTime &now)
{
    QRandomGenerator random(20261218);
    QList<RecurringPurchase> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        RecurringPurchase s;
        s.id = QUuid(uint(i), 7, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 5);
        s.name = QStringLiteral("Abonnement %1").arg(i);
        s.amount = 5 + random.bounded(200);
        s.frequency = RecurringFrequency(random.bounded(3));
        s.startDate = now.addDays(-3650 + random.bounded(300)).addSecs(random.bounded(86400));
        if (random.bounded(4))
            s.debitDay = 1 + random.bounded(31);
        if (random.bounded(4) == 0) {
            const QDateTime from = s.startDate.addDays(random.bounded(3000));
            s.pausePeriods = {RecurringPausePeriod{QUuid::createUuid(), from, from.addDays(random.bounded(200))}};
        }
        if (random.bounded(4) == 0) {
            const QDateTime moved = s.startDate.addDays(random.bounded(3000));
            const QDate day = moved.toLocalTime().date();
            s.exceptionalDates = {ExceptionalPaymentDate{
                QUuid::createUuid(), QDateTime(QDate(day.year(), day.month(), 1), QTime(0, 0), Qt::LocalTime).toUTC(),
                moved}};
        }
        if (random.bounded(8) == 0)
            s.endDate = s.startDate.addDays(random.bounded(4000));
        list.append(s);
    }
    return list;
}

double medianMs(int repetitions, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int r = 0; r < repetitions; ++r) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int repetitions = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    AccountingData data;
    data.recurringPurchases = subscriptions(count, now);

    double yearPurchases = 0;
    const double summary = medianMs(repetitions, [&] {
        yearPurchases = AccountingSummary::figures(data, now.toLocalTime().date().year(), now).purchases;
    });
    const double next = medianMs(repetitions, [&] {
        if (!SubscriptionDates::nextGeneratedChange(data.recurringPurchases, now))
            std::printf("no next change\n");
    });
    // The cards' next payments, as the subscriptions list shows them.
    const double cards = medianMs(repetitions, [&] {
        for (const RecurringPurchase &subscription : std::as_const(data.recurringPurchases))
            SubscriptionDates::nextPayment(subscription, now);
    });
    // The calendar's entries, as the dashboard's first appearance builds them
    // (its window runs ten years ahead: the coming payments are made).
    AppDatabase db;
    db.recurringPurchases = data.recurringPurchases;
    qsizetype calendarEntries = 0;
    const double calendar = medianMs(1, [&] {
        calendarEntries = buildCalendarEvents(CalendarSources::of(db), now, CalendarClock()).size();
    });
    qsizetype whole = 0;
    const double all = medianMs(1, [&] { whole = SubscriptionDates::generatedEntries(data.recurringPurchases, now).size(); });

    constexpr double goal = 250;
    std::printf("%d subscriptions, median of %d runs\n", count, repetitions);
    std::printf("summary of the year      %8.1f ms  (goal %.0f)%s  purchases %.2f\n", summary, goal,
                summary <= goal ? "" : "  OVER", yearPurchases);
    std::printf("next change              %8.1f ms  (goal %.0f)%s\n", next, goal, next <= goal ? "" : "  OVER");
    std::printf("next payments of the cards %6.1f ms  (goal %.0f)%s\n", cards, goal, cards <= goal ? "" : "  OVER");
    std::printf("calendar, %lld entries  %8.1f ms  (one run)\n", qlonglong(calendarEntries), calendar);
    std::printf("whole walk, %lld payments %8.1f ms  (one run)\n", qlonglong(whole), all);
    return summary <= goal && next <= goal && cards <= goal ? 0 : 1;
}
