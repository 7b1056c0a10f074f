// Times the rebuild of the calendar cache on the large session, with 300
// subscriptions and 1,000 personal events added. A rebuild runs on the
// interface thread after every change of the records and of the month shown,
// so the goal is one frame (16 ms); the first build of a session this large
// runs on a worker (goal 250 ms until the entries show, one frame of the
// interface thread), that of a smaller session within a frame. Then a session
// from elsewhere whose ten thousand subscriptions and ten thousand repeating
// personal events all started in the year 1.
//
//   ./build/bench/calendar/calendar [repetitions]

#include "../common/bench_setup.h"
#include "../common/large_session.h"

#include "calendar/calendar_cache.h"
#include "model/app_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using LargeSession::numberedId;

// The large session with real statuses, subscriptions of each frequency (some
// running for years, some paused, some ended, some with exceptional dates)
// and personal events, most of them once, the others repeating.
AppDatabase calendarSession(const QDateTime &now)
{
    AppDatabase db = LargeSession::generate();
    LargeSession::addStatuses(db);
    for (int i = 0; i < db.documents.size(); ++i) {
        CommercialDocumentItem &d = db.documents[i];
        if (d.kind == CommercialDocumentKind::invoice && i % 6 == 1)
            d.linkedQuoteID = db.documents.at(i - 1).id;
    }

    QList<RecurringPurchase> subscriptions;
    for (int i = 0; i < 300; ++i) {
        RecurringPurchase r;
        r.id = numberedId(3, i);
        r.name = QStringLiteral("Abonnement %1").arg(i);
        r.amount = 5 + i % 40;
        r.frequency = i % 10 < 6 ? RecurringFrequency::monthly
                                 : (i % 10 < 8 ? RecurringFrequency::quarterly : RecurringFrequency::yearly);
        r.startDate = now.addDays(-30 * (i % 120) - 3);
        r.isActive = i % 25 != 0;
        if (i % 4 == 0)
            r.debitDay = 1 + i % 28;
        if (i % 9 == 0)
            r.pausePeriods = {RecurringPausePeriod{numberedId(4, i), now.addDays(40), now.addDays(120)}};
        if (i % 11 == 0)
            r.endDate = now.addDays(200 + i);
        if (i % 13 == 0)
            r.exceptionalDates = {ExceptionalPaymentDate{numberedId(5, i), now.addMonths(2), now.addMonths(2).addDays(3)}};
        subscriptions.append(r);
    }
    db.recurringPurchases = subscriptions;

    QList<CustomCalendarTag> tags;
    for (int i = 0; i < 6; ++i)
        tags.append(CustomCalendarTag{numberedId(6, i), QStringLiteral("Tag %1").arg(i), QStringLiteral("#3366%1").arg(i * 11, 2, 10, QLatin1Char('0'))});
    db.customCalendarTags = tags;
    QList<CustomCalendarEvent> events;
    for (int i = 0; i < 1000; ++i) {
        CustomCalendarEvent e;
        e.id = numberedId(7, i);
        e.title = QStringLiteral("Rendez-vous %1").arg(i);
        e.notes = QStringLiteral("Notes %1").arg(i);
        e.date = now.addDays(i % 400 - 200).addSecs(3600 * (i % 10));
        if (i % 3)
            e.customTagID = numberedId(6, i % 7); // one in seven names no tag
        switch (i % 20) {
        case 0:
            e.recurrence = QStringLiteral("daily");
            break;
        case 1:
        case 2:
        case 3:
            e.recurrence = QStringLiteral("weekly");
            break;
        case 4:
        case 5:
            e.recurrence = QStringLiteral("monthly");
            break;
        case 6:
            e.recurrence = QStringLiteral("yearly");
            break;
        default:
            break;
        }
        events.append(e);
    }
    db.customCalendarEvents = events;
    db.preferences.calendarDisabledCategories = {QStringLiteral("Achats")};
    return db;
}

// A session from elsewhere: ten thousand subscriptions and ten thousand
// repeating personal events, all started in the year 1 (one in twenty every
// day, three every week, the others every month or year; the 31st, times
// the clocks skip).
AppDatabase yearOneSession()
{
    AppDatabase db;
    db.quoteStatuses = {TagItem{numberedId(1, 0), QStringLiteral("Envoyé"), TagColorOption::blue}};
    db.invoiceStatuses = {TagItem{numberedId(2, 0), QStringLiteral("Envoyée"), TagColorOption::blue}};
    const QStringList rules{QStringLiteral("daily"), QStringLiteral("weekly"), QStringLiteral("monthly"),
                            QStringLiteral("yearly")};
    QList<RecurringPurchase> subscriptions;
    QList<CustomCalendarEvent> events;
    for (int i = 0; i < 10000; ++i) {
        const QDateTime start(QDate(1, 1 + i % 12, 1 + i % 31 > QDate(1, 1 + i % 12, 1).daysInMonth() ? 28 : 1 + i % 31),
                              QTime(i % 24, (i * 7) % 60), Qt::LocalTime);
        RecurringPurchase r;
        r.id = numberedId(8, i);
        r.name = QStringLiteral("Abonnement %1").arg(i);
        r.amount = 5 + i % 40;
        r.frequency = RecurringFrequency(i % 3);
        r.startDate = start.toUTC();
        if (i % 4 == 0)
            r.debitDay = 1 + i % 31;
        subscriptions.append(r);
        CustomCalendarEvent e;
        e.id = numberedId(9, i);
        e.title = QStringLiteral("Rendez-vous %1").arg(i);
        e.date = start.toUTC();
        e.recurrence = rules.at(i % 20 == 0 ? 0 : i % 20 < 4 ? 1 : i % 20 < 12 ? 2 : 3);
        events.append(e);
    }
    db.recurringPurchases = subscriptions;
    db.customCalendarEvents = events;
    db.customCalendarTags = QList<CustomCalendarTag>();
    db.urssafDeclarations = QList<URSSAFDeclaration>();
    return db;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repetitions = BenchSetup::numberArgument(argc, argv, 1, 30, 1, "un nombre de répétitions");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const AppDatabase db = calendarSession(now);
    const CalendarSources sources = CalendarSources::of(db);
    const QDate thisMonth = CalendarClock().localDay(now);
    const PaymentRange shown = PaymentRange::shown(thisMonth, 8);
    QElapsedTimer timer;
    const auto median = [](std::vector<double> &times) {
        std::sort(times.begin(), times.end());
        return times.at(times.size() / 2);
    };

    // Every payment of the window, as the copy into the system calendar asks.
    CalendarCache whole;
    timer.start();
    whole.rebuild(sources, db.preferences, now);
    const double wholeFirst = timer.nsecsElapsed() / 1e6;

    // The first build of the screens: on a worker for a session this large.
    CalendarCache cache;
    timer.restart();
    cache.rebuild(sources, db.preferences, now, shown);
    const double cold = timer.nsecsElapsed() / 1e6;
    // The interface thread's share of it: the lists taken (shared copies)
    // and the built cache moved into place.
    std::vector<double> handOver;
    for (int i = 0; i < repetitions; ++i) {
        CalendarCache built;
        built.rebuild(sources, db.preferences, now, shown);
        timer.restart();
        const AppDatabase lists = db;
        CalendarCache shownCache;
        shownCache = std::move(built);
        handOver.push_back(timer.nsecsElapsed() / 1e6);
        if (lists.documents.size() != db.documents.size())
            return 2;
    }

    // The largest session whose first build stays on the interface thread.
    AppDatabase trimmed = db;
    const auto trim = [&](auto &list, double part) { list = list.mid(0, qsizetype(list.size() * part)); };
    double part = 1;
    while (part > 0.001 && CalendarCache::buildWeight(CalendarSources::of(trimmed)) > CalendarCache::workerBuildWeight) {
        part *= 0.95;
        trimmed = db;
        trim(trimmed.documents, part);
        trim(trimmed.projects, part);
        trim(trimmed.accountingPurchases, part);
        trim(*trimmed.recurringPurchases, part);
        trim(*trimmed.customCalendarEvents, part);
    }
    std::vector<double> small;
    for (int i = 0; i < repetitions; ++i) {
        CalendarCache fresh;
        timer.restart();
        fresh.rebuild(CalendarSources::of(trimmed), trimmed.preferences, now, shown);
        small.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double smallFirst = median(small);

    // The time moves between rebuilds; the records do not.
    std::vector<double> unchanged;
    for (int i = 0; i < repetitions; ++i) {
        timer.restart();
        cache.rebuild(sources, db.preferences, now.addSecs(i), shown);
        unchanged.push_back(timer.nsecsElapsed() / 1e6);
    }
    // The calendar page moves a month on, then back.
    std::vector<double> months;
    for (int i = 0; i < repetitions; ++i) {
        timer.restart();
        cache.rebuild(sources, db.preferences, now, PaymentRange::shown(thisMonth.addMonths(1 + i % 24), 8));
        months.push_back(timer.nsecsElapsed() / 1e6);
    }
    cache.rebuild(sources, db.preferences, now, shown);

    // One list edited before each rebuild, as after a change of the user:
    // its source is built again, the others are merged as they were.
    AppDatabase edited = db;
    const CalendarSources editedSources = CalendarSources::of(edited);
    cache.rebuild(editedSources, edited.preferences, now, shown);
    const auto afterEdits = [&](auto edit) {
        std::vector<double> times;
        for (int i = 0; i < repetitions; ++i) {
            edit(i);
            timer.restart();
            cache.rebuild(editedSources, edited.preferences, now.addSecs(i), shown);
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
        return times;
    };
    std::vector<double> documents = afterEdits([&](int i) {
        edited.documents[i % edited.documents.size()].number += QLatin1Char('x');
    });
    std::vector<double> personal = afterEdits([&](int i) {
        (*edited.customCalendarEvents)[i % edited.customCalendarEvents->size()].title += QLatin1Char('x');
    });
    std::vector<double> subscription = afterEdits([&](int i) {
        (*edited.recurringPurchases)[i % edited.recurringPurchases->size()].amount += 1;
    });
    std::vector<double> every = afterEdits([&](int i) {
        edited.documents[i % edited.documents.size()].number += QLatin1Char('x');
        edited.projects[i % edited.projects.size()].title += QLatin1Char('x');
        (*edited.recurringPurchases)[i % edited.recurringPurchases->size()].name += QLatin1Char('x');
        edited.accountingPurchases[i % edited.accountingPurchases.size()].supplier += QLatin1Char('x');
        (*edited.customCalendarEvents)[i % edited.customCalendarEvents->size()].title += QLatin1Char('x');
    });

    constexpr double frame = 16;
    constexpr double workerGoal = 250;
    const auto verdict = [](double value, double goal) { return value <= goal ? "" : "  NON atteint"; };
    std::printf("rebuildCalendarCache, large session (%lld documents, %lld activities, 300 subscriptions, "
                "1000 personal events)\n",
                static_cast<long long>(db.documents.size()), static_cast<long long>(db.projects.size()));
    std::printf("  entries %lld (every payment of the window: %lld), visible %lld, days %lld\n",
                static_cast<long long>(cache.events().size()), static_cast<long long>(whole.events().size()),
                static_cast<long long>(cache.filteredPositions().size()), static_cast<long long>(cache.dayKeys().size()));
    std::printf("  first rebuild, every payment of the window (the system calendar's copy)  %8.2f ms\n", wholeFirst);
    std::printf("  first rebuild, the payments the screens show, on a worker (goal %.0f ms)  %8.2f ms%s\n", workerGoal,
                cold, verdict(cold, workerGoal));
    const double share = median(handOver);
    std::printf("    its share of the interface thread, median (goal %.0f ms)               %8.2f ms%s\n", frame,
                share, verdict(share, frame));
    std::printf("  first rebuild of the largest session kept on the interface thread\n"
                "    (weight %lld of %lld, median, goal %.0f ms)                           %8.2f ms%s\n",
                static_cast<long long>(CalendarCache::buildWeight(CalendarSources::of(trimmed))),
                static_cast<long long>(CalendarCache::workerBuildWeight), frame, smallFirst, verdict(smallFirst, frame));
    std::printf("  median over %d rebuilds (goal: %.0f ms):\n", repetitions, frame);
    const double afterDocument = median(documents);
    const double afterMonth = median(months);
    const double afterEvery = median(every);
    std::printf("    nothing edited          %.2f ms\n", median(unchanged));
    std::printf("    another month shown     %.2f ms%s\n", afterMonth, verdict(afterMonth, frame));
    std::printf("    one document edited     %.2f ms%s\n", afterDocument, verdict(afterDocument, frame));
    std::printf("    one personal event      %.2f ms\n", median(personal));
    std::printf("    one subscription        %.2f ms\n", median(subscription));
    std::printf("    every source edited     %.2f ms%s\n", afterEvery, verdict(afterEvery, frame));
    // The session from elsewhere: the same order as the large session.
    {
        AppDatabase hostile = yearOneSession();
        const CalendarSources hostileSources = CalendarSources::of(hostile);
        CalendarCache first;
        timer.restart();
        first.rebuild(hostileSources, hostile.preferences, now, shown);
        const double hostileFirst = timer.nsecsElapsed() / 1e6;
        CalendarCache everyPayment;
        timer.restart();
        everyPayment.rebuild(hostileSources, hostile.preferences, now);
        const double hostileWhole = timer.nsecsElapsed() / 1e6;
        std::vector<double> edits;
        for (int i = 0; i < repetitions; ++i) {
            (*hostile.customCalendarEvents)[i].title += QLatin1Char('x');
            (*hostile.recurringPurchases)[i].amount += 1;
            timer.restart();
            first.rebuild(hostileSources, hostile.preferences, now.addSecs(i), shown);
            edits.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::printf("session from elsewhere: 10000 subscriptions and 10000 repeating personal events since the year 1\n");
        std::printf("  entries %lld, visible %lld, days %lld\n", static_cast<long long>(first.events().size()),
                    static_cast<long long>(first.filteredPositions().size()),
                    static_cast<long long>(first.dayKeys().size()));
        std::printf("  first rebuild, every payment of the window                              %8.2f ms\n",
                    hostileWhole);
        // As many entries as the records make in the window: what counts is
        // the time per entry, against the large session's.
        const double perEntry = hostileFirst * 1000 / std::max<double>(1, double(first.events().size()));
        const double largePerEntry = cold * 1000 / std::max<double>(1, double(cache.events().size()));
        std::printf("  first rebuild, the payments the screens show, on a worker             %8.2f ms\n", hostileFirst);
        std::printf("    per thousand entries (goal: the large session's order, %.2f ms)       %8.2f ms%s\n",
                    largePerEntry, perEntry, verdict(perEntry, 3 * largePerEntry));
        const double hostileEdit = median(edits);
        std::printf("  median over %d rebuilds, one subscription and one event edited          %8.2f ms\n",
                    repetitions, hostileEdit);
    }

    // The goals: the frame after a change of the user or of the month shown,
    // the first build within a frame of the interface thread.
    const bool met = afterDocument <= frame && afterMonth <= frame && cold <= workerGoal && share <= frame
                     && smallFirst <= frame;
    return met ? 0 : 1;
}
