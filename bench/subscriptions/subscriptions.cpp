// A session with many subscriptions over ten years (monthly, quarterly and
// yearly; debit days, pauses, exceptional dates, end dates), written to a
// session file and opened through the store as the application opens it:
// the time to open it, for the dashboard to appear with its calendar cards
// (the calendar's first build included, on its worker), for the summary to
// appear, the longest the interface thread is held meanwhile, and the peak
// memory of the run; then, on the subscriptions read back, the summary's
// year, the instant the payments change next and the cards' next payments.
// The same again for a session from elsewhere whose subscriptions all started
// in the year 1. Every goal missed fails the bench.
//
//   ./build/bench/subscriptions/subscriptions [subscriptions] [repetitions]

#include "../common/bench_setup.h"
#include "accounting/accounting_data.h"
#include "accounting/accounting_state.h"
#include "accounting/accounting_summary.h"
#include "accounting/purchase_history.h"
#include "calendar/calendar_state.h"
#include "dashboard/dashboard_state.h"
#include "dashboard/dashboard_values.h"
#include "mainwindow/content_view.h"
#include "model/app_database.h"
#include "model/recurring_records.h"
#include "store/app_data_store.h"
#include "subscriptions/subscription_dates.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Started over the last ten years, or (a session from elsewhere) in the year
// 1, at any time of a day from the 1st to the 31st.
QList<RecurringPurchase> subscriptions(int count, const QDateTime &now, bool fromYearOne)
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
        s.startDate = fromYearOne
            ? QDateTime(QDate(1, 1 + random.bounded(12), 1 + random.bounded(28)).addDays(random.bounded(4)),
                        QTime(0, 0), Qt::UTC).addSecs(random.bounded(86400))
            : now.addDays(-3650 + random.bounded(300)).addSecs(random.bounded(86400));
        s.createdAt = s.startDate;
        s.nextDueDate = s.startDate;
        if (random.bounded(4))
            s.debitDay = 1 + random.bounded(31);
        if (random.bounded(4) == 0) {
            const QDateTime from = s.startDate.addDays(random.bounded(3000));
            s.pausePeriods = {RecurringPausePeriod{QUuid::createUuid(), from, from.addDays(random.bounded(200))}};
        }
        if (random.bounded(4) == 0) {
            // From elsewhere: moved payments of the first years and of the last two.
            const QDateTime moved = fromYearOne && random.bounded(2) ? now.addDays(-random.bounded(700))
                                                                     : s.startDate.addDays(random.bounded(3000));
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

double peakMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// The event loop turned until `done`, or `limitMs`: the time taken and the
// longest single turn (the interface thread held).
struct Wait
{
    double totalMs = 0;
    double longestTurnMs = 0;
    bool done = false;
};

Wait turnUntil(const std::function<bool()> &done, int limitMs)
{
    Wait wait;
    QElapsedTimer total;
    total.start();
    while (!(wait.done = done()) && total.elapsed() < limitMs) {
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // A turn that only waited for the worker holds nothing.
        wait.longestTurnMs = std::max(wait.longestTurnMs, turn.nsecsElapsed() / 1e6);
    }
    wait.totalMs = total.nsecsElapsed() / 1e6;
    return wait;
}

// The session file written, opened through the store, the dashboard and the
// summary shown, then the computations on the subscriptions read back;
// prints the figures and tells whether every goal is met.
bool runSession(int count, int repetitions, const QDateTime &now, bool fromYearOne)
{
    qint64 fileBytes = 0;
    {
        AppDatabase db;
        db.recurringPurchases = subscriptions(count, now, fromYearOne);
        const QString path = AppDataStore::defaultDatabaseURL().toLocalFile();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        SessionFileError error;
        const std::optional<QByteArray> bytes = AppDatabase::encode(db, SessionFileFormat::save, &error);
        if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) {
            std::printf("écriture de la session impossible : %s\n", qPrintable(error.description()));
            return false;
        }
        fileBytes = bytes->size();
    }
    const double baseline = peakMegabytes();

    // Opened as at start-up: the store reads the file, the sections start.
    QElapsedTimer timer;
    timer.start();
    ContentView view;
    const double opened = timer.nsecsElapsed() / 1e6;
    AppDataStore *store = view.store();
    if (store->recurringPurchases().size() != count) {
        std::printf("la session relue n'a pas ses %d abonnements\n", count);
        return false;
    }
    QCoreApplication::processEvents();

    // The dashboard appears: its first refresh, the calendar built on its
    // worker, the cards refreshed with the entries.
    auto *dashboard = qobject_cast<DashboardState *>(view.section(QStringLiteral("dashboard")));
    auto *calendar = qobject_cast<CalendarState *>(view.section(QStringLiteral("calendar")));
    auto *accounting = qobject_cast<AccountingState *>(view.section(QStringLiteral("accounting")));
    if (!dashboard || !calendar || !accounting)
        return false;
    view.setSelectedMenuKey(QStringLiteral("dashboard"));
    const int revision = calendar->cacheRevision();
    bool cardsShown = false;
    QObject::connect(dashboard, &DashboardState::eventSectionsChanged, [&] {
        cardsShown = calendar->cacheRevision() > revision;
    });
    timer.restart();
    dashboard->pageAppeared();
    const double appearCall = timer.nsecsElapsed() / 1e6;
    const Wait dashboardWait = turnUntil([&] { return cardsShown; }, 60000);
    const double dashboardShown = appearCall + dashboardWait.totalMs;
    const double dashboardHeld = std::max(appearCall, dashboardWait.longestTurnMs);
    int comingPayments = 0;
    for (const QVariant &section : dashboard->eventSections())
        comingPayments += section.value<DashboardEventSectionValue>().count;

    // The summary appears.
    view.setSelectedMenuKey(QStringLiteral("accounting"));
    accounting->selectAccountingTab(QStringLiteral("summary"));
    QCoreApplication::processEvents();
    // Until it has its figures: the year's payments may still be on the pool.
    timer.restart();
    turnUntil([&] { return !accounting->summaryPaymentsPending(); }, 60000);
    const AccountingSummaryValue summaryValue = accounting->summary();
    const double summaryShown = timer.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    const double peak = peakMegabytes();

    // On the subscriptions read back.
    AccountingData data;
    data.recurringPurchases = store->recurringPurchases();
    double yearPurchases = 0;
    const double summary = medianMs(repetitions, [&] {
        yearPurchases = AccountingSummary::figures(data, now.toLocalTime().date().year(), now).purchases;
    });
    const double next = medianMs(repetitions, [&] {
        if (!SubscriptionDates::nextGeneratedChange(data.recurringPurchases, now))
            std::printf("aucun changement à venir\n");
    });
    // The cards' next payments, as the subscriptions list shows them.
    const double cards = medianMs(repetitions, [&] {
        for (const RecurringPurchase &subscription : std::as_const(data.recurringPurchases))
            SubscriptionDates::nextPayment(subscription, now);
    });
    // The purchase history of every year: the years counted, the newest made.
    qsizetype historyEntries = 0;
    const double history = medianMs(repetitions, [&] {
        historyEntries = GeneratedPayments::generate(data.recurringPurchases, now)->size();
    });
    // For comparison: every payment since each start, which no screen makes
    // (not for subscriptions running since the year 1).
    qsizetype whole = 0;
    const double all = fromYearOne ? 0 : medianMs(1, [&] {
        whole = SubscriptionDates::generatedEntries(data.recurringPurchases, now).size();
    });

    constexpr double frame = 16;
    constexpr double openGoal = 500;
    constexpr double shownGoal = 500;
    constexpr double heldGoal = 2 * frame;
    constexpr double goal = 250;
    constexpr double memoryGoal = 250;
    const auto verdict = [](double value, double limit) { return value <= limit ? "" : "  NON atteint"; };
    std::printf("%d abonnements %s, fichier de %.1f Mo\n", count,
                fromYearOne ? "depuis l'an 1 (session reçue)" : "sur dix ans", fileBytes / 1e6);
    std::printf("Ouverture par le magasin (lecture et sections)   %8.1f ms  (objectif %.0f)%s\n", opened, openGoal,
                verdict(opened, openGoal));
    std::printf("Tableau de bord affiché avec ses cartes          %8.1f ms  (objectif %.0f)%s  %d entrées\n",
                dashboardShown, shownGoal, verdict(dashboardShown, shownGoal), comingPayments);
    std::printf("  fil d'interface retenu au plus, d'un coup      %8.1f ms  (objectif %.0f)%s\n", dashboardHeld,
                heldGoal, verdict(dashboardHeld, heldGoal));
    std::printf("Résumé affiché                                   %8.1f ms  (objectif %.0f)%s\n", summaryShown, goal,
                verdict(summaryShown, goal));
    // The peak of the process: after the first session, that session's.
    if (fromYearOne)
        std::printf("Mémoire au plus haut du processus                         %6.0f Mo  (avant ouverture %.0f)\n", peak,
                    baseline);
    else
        std::printf("Mémoire au plus haut (ouverture, tableau de bord, résumé) %6.0f Mo  (objectif %.0f, avant "
                    "ouverture %.0f)%s\n",
                    peak, memoryGoal, baseline, verdict(peak, memoryGoal));
    std::printf("Sur les abonnements relus, médiane de %d essais\n", repetitions);
    std::printf("  dépenses de l'année                            %8.1f ms  (objectif %.0f)%s  %.2f €\n", summary, goal,
                verdict(summary, goal), yearPurchases);
    std::printf("  prochain changement                            %8.1f ms  (objectif %.0f)%s\n", next, goal,
                verdict(next, goal));
    std::printf("  prochains paiements des cartes                 %8.1f ms  (objectif %.0f)%s\n", cards, goal,
                verdict(cards, goal));
    std::printf("  historique des achats, toutes années           %8.1f ms  (objectif %.0f)%s  %lld paiements\n",
                history, goal, verdict(history, goal), qlonglong(historyEntries));
    if (!fromYearOne)
        std::printf("  pour comparaison, tous les paiements depuis le début : %lld en %.1f ms\n", qlonglong(whole), all);
    if (!dashboardWait.done)
        std::printf("Les cartes du tableau de bord ne sont jamais apparues\n");
    Q_UNUSED(summaryValue);
    return dashboardWait.done && opened <= openGoal && dashboardShown <= shownGoal && dashboardHeld <= heldGoal
           && summaryShown <= goal && (fromYearOne || peak <= memoryGoal) && summary <= goal && next <= goal
           && cards <= goal && history <= goal;
}

} // namespace

int main(int argc, char **argv)
{
    BenchSetup::offscreenUnlessAsked();
    QTemporaryDir home;
    BenchSetup::homeIn(home);
    QGuiApplication app(argc, argv);
    const int count = BenchSetup::numberArgument(argc, argv, 1, 10000, 1, "un nombre d'abonnements");
    const int repetitions = BenchSetup::numberArgument(argc, argv, 2, 5, 1, "un nombre de répétitions");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const bool normal = runSession(count, repetitions, now, false);
    std::printf("\n");
    // The same figures for a session from elsewhere whose subscriptions all
    // started in the year 1: the same order as above.
    const bool hostile = runSession(count, repetitions, now, true);
    return normal && hostile ? 0 : 1;
}
