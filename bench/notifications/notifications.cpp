// Times buildNotificationItems on the large session, with statuses, stock
// shortages, subscriptions, declarations, personal events and a state for
// every tenth item: it runs on the interface thread after every change of
// the records and for the bell's count, so the goal is a median of 8 ms.
// Then the first refresh of a large session on a bus of its own with a
// notification server: N requests added through the permission and half of
// them withdrawn, each in one turn with one write, at a cost linear in N.
//
//   ./build/bench/notifications/notifications [repetitions]

#include "../common/bench_setup.h"
#include "../common/large_session.h"
#include "../../tests/support/private_bus.h"

#include "model/app_database.h"
#include "notifications/freedesktop_notifications.h"
#include "notifications/notification_items.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using LargeSession::numberedId;

AppDatabase notificationSession(const QDateTime &now)
{
    AppDatabase db = LargeSession::generate();
    LargeSession::addStatuses(db);
    for (int i = 0; i < db.documents.size(); ++i) {
        CommercialDocumentItem &d = db.documents[i];
        // Recent documents, so that many are late, due or expiring.
        d.issueDate = now.addDays(-(i % 60));
        d.dueDays = 30;
        if (d.kind == CommercialDocumentKind::quote)
            d.validityDate = now.addDays(30 - i % 60);
    }
    for (int i = 0; i < db.projects.size(); ++i) {
        db.projects[i].endDate = now.addDays(i % 20);
        db.projects[i].isCancelled = i % 17 == 0;
    }
    for (int i = 0; i < db.stockItems.size(); ++i)
        db.stockItems[i].quantity = i % 7;
    db.stockSettings.outOfStockThreshold = 0;
    db.stockSettings.lowStockThreshold = 2;

    QList<RecurringPurchase> subscriptions;
    for (int i = 0; i < 300; ++i) {
        RecurringPurchase r;
        r.id = numberedId(3, i);
        r.name = QStringLiteral("Abonnement %1").arg(i);
        r.nextDueDate = now.addDays(i % 30);
        r.isActive = i % 25 != 0;
        subscriptions.append(r);
    }
    db.recurringPurchases = subscriptions;
    QList<URSSAFDeclaration> declarations;
    for (int i = 0; i < 120; ++i) {
        URSSAFDeclaration d;
        d.id = numberedId(4, i);
        d.year = 2016 + i / 12;
        d.periodIndex = 1 + i % 12;
        d.frequency = URSSAFDeclarationFrequency::monthly;
        d.isPaid = i % 5 != 0;
        declarations.append(d);
    }
    db.urssafDeclarations = declarations;
    QList<CustomCalendarEvent> events;
    for (int i = 0; i < 1000; ++i) {
        CustomCalendarEvent e;
        e.id = numberedId(5, i);
        e.title = QStringLiteral("Événement %1").arg(i);
        e.date = now.addSecs(3600 * (i % 500 - 250));
        events.append(e);
    }
    db.customCalendarEvents = events;

    // A state for one item in ten: toasted, some snoozed, some never shown.
    const QList<NotificationItem> all =
        NotificationItems::buildAll(NotificationSources::of(db), now, CalendarClock(QTimeZone::systemTimeZone()));
    QMap<QString, NotificationState> states;
    for (int i = 0; i < all.size(); i += 10) {
        NotificationState state;
        state.firstToastedAt = now.addDays(-1);
        if (i % 30 == 0)
            state.snoozedUntil = now.addSecs(3600);
        if (i % 50 == 0)
            state.neverShow = true;
        states.insert(all.at(i).id, state);
    }
    db.notificationStates = states;
    return db;
}

} // namespace

// The desktop's side of a first refresh: N new requests added in one turn,
// then the turn's end (the file written, the timer set). Goal: the cost per
// request stays flat from 500 to 8000 (within 2×) and the file is written once.
// A notification server on the bench's own bus: it answers, so the
// requests go through the permission the application asks for.
class BenchServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public Q_SLOTS:
    uint Notify(const QString &, uint replacesID, const QString &, const QString &, const QString &,
                const QStringList &, const QVariantMap &, int)
    {
        return replacesID ? replacesID : ++m_next;
    }
    void CloseNotification(uint) {}
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

private:
    uint m_next = 0;
};


// The first refresh of a large session: N new desktop notifications added
// through the permission, then half of them withdrawn, each in one turn.
static bool firstRefresh()
{
    PrivateBus bus;
    BenchServer server;
    QDBusConnection serverBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("bench-server"));
    QDBusConnection clientBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("bench-client"));
    const bool answered = !bus.address().isEmpty() && serverBus.isConnected()
                          && serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                                      QDBusConnection::ExportAllSlots)
                          && serverBus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    std::printf("first refresh, N new desktop notifications %s\n",
                answered ? "(a notification server on a bus of the bench: permission asked, requests, their file)"
                         : "(NO BUS: dbus-daemon missing, permission refused; the requests alone)");
    QTemporaryDir dir;
    double firstAdd = 0;
    double firstRemove = 0;
    bool ok = answered;
    for (const int n : {500, 1000, 2000, 4000, 8000}) {
        FreedesktopNotifications notifications(answered ? clientBus : QDBusConnection(QStringLiteral("nowhere")),
                                               dir.filePath(QStringLiteral("state-%1.json").arg(n)));
        QCoreApplication::processEvents();
        const int before = notifications.stateWrites();
        QElapsedTimer timer;
        timer.start();
        int added = 0;
        for (int i = 0; i < n; ++i) {
            NotificationRequest request;
            request.identifier = QStringLiteral("item-%1").arg(i);
            request.title = QStringLiteral("Facture en retard");
            request.body = QStringLiteral("La facture F-%1 est en retard.").arg(i);
            request.trigger = NotificationTrigger::onDate(1, 1, 9, 0, true);
            added += notifications.addIfAuthorized(request) ? 1 : 0;
        }
        QCoreApplication::processEvents();
        const double addMs = timer.nsecsElapsed() / 1e6;
        const int addWrites = notifications.stateWrites() - before;
        QStringList withdrawn;
        for (int i = 0; i < n; i += 2)
            withdrawn.append(QStringLiteral("item-%1").arg(i));
        timer.restart();
        notifications.removePending(withdrawn);
        QCoreApplication::processEvents();
        const double removeMs = timer.nsecsElapsed() / 1e6;
        const int writes = notifications.stateWrites() - before;
        const double perAdd = addMs * 1000 / n;
        const double perRemove = removeMs * 1000 / n;
        if (firstAdd == 0) {
            firstAdd = perAdd;
            firstRemove = perRemove;
        }
        // Linear: the cost of a request stays that of the smallest N (twice
        // at most), with one write for the additions and one for the removal.
        const bool flat = added == (answered ? n : 0) && perAdd <= 2 * firstAdd
                          && perRemove <= std::max(2 * firstRemove, 1.0) && addWrites == 1 && writes == 2
                          && notifications.pendingRequests().size() == (answered ? n / 2 : 0);
        ok = ok && flat;
        std::printf("  N = %5d: added %8.2f ms (%6.2f µs each), half withdrawn %7.2f ms (%5.2f µs each), %d write(s)%s\n",
                    n, addMs, perAdd, removeMs, perRemove, writes, flat ? "" : "  OVER");
    }
    if (answered) {
        serverBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        serverBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("bench-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("bench-server"));
    return ok;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repetitions = BenchSetup::numberArgument(argc, argv, 1, 50, 1, "un nombre de répétitions");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const AppDatabase db = notificationSession(now);
    const NotificationSources sources = NotificationSources::of(db);
    const CalendarClock clock;

    QElapsedTimer timer;
    std::vector<double> times;
    qsizetype shown = 0;
    for (int i = 0; i < repetitions; ++i) {
        timer.restart();
        shown = NotificationItems::buildNotificationItems(sources, now.addSecs(i), clock).size();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = times.at(times.size() / 2);
    std::printf("buildNotificationItems, large session (%lld documents, %lld activities, %lld stock items, "
                "300 subscriptions, 120 declarations, 1000 personal events, %lld states)\n",
                static_cast<long long>(db.documents.size()), static_cast<long long>(db.projects.size()),
                static_cast<long long>(db.stockItems.size()), static_cast<long long>(db.notificationStates->size()));
    std::printf("  items %lld shown of %lld\n", static_cast<long long>(shown),
                static_cast<long long>(NotificationItems::buildAll(sources, now, clock).size()));
    std::printf("  median %.2f ms, best %.2f ms over %d builds (goal: 8 ms)\n", median, times.front(), repetitions);
    const bool firstRefreshLinear = firstRefresh();
    return median <= 8 && firstRefreshLinear ? 0 : 1;
}

#include "notifications.moc"
