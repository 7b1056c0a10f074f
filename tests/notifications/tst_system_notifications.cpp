// Triggers, the in-memory notifications, and the desktop's notifications
// against a notification server of our own on a private bus.

#include "notifications/freedesktop_notifications.h"
#include "notifications/system_notifications.h"
#include "subscriptions/local_time.h"
#include "support/private_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using LocalTime::at;

namespace {

// Set in the environment of the process that quits while it writes.
constexpr char quitChildVariable[] = "VELBRA_TEST_QUIT_WHILE_WRITING";
// Both sides of the quit test use this number: it goes into the child's environment, and the
// parent expects that many requests in the file. It has to stay above zero, because main takes the
// quitting path only for a positive value.
constexpr int quitChildRequests = 10000;

// The process that quits: the application's notifications are given many
// requests, the turn that writes them runs, and the application ends at once.
int quitWhileWriting(int argc, char **argv, int requests)
{
    QCoreApplication app(argc, argv);
    SystemNotifications &notifications = SystemNotifications::current();
    // The session is opened before the first add, since a request belongs to the session open when
    // it was added, and opening another one later would withdraw it.
    notifications.setSession(QStringLiteral("Quitte"));
    for (int i = 0; i < requests; ++i) {
        NotificationRequest r;
        r.identifier = QStringLiteral("quit-%1").arg(i);
        r.title = QStringLiteral("Échéance %1").arg(i);
        r.body = QStringLiteral("Un texte assez long pour que l'écriture dure un moment.");
        // A yearly trigger keeps the request pending even once its date has passed, so the count
        // written does not depend on the day the test runs.
        r.trigger = NotificationTrigger::onDate(1, 1, 9, 0, true);
        notifications.add(r);
    }
    // The zero timer can fire only once exec() runs the event loop, so the quit comes after all
    // the adds and nothing here waits for the file. quit() makes exec() return 0, which the parent
    // checks as the exit code.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace

// A notification server: records what it was asked and can invoke an action.
class TestServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // What one Notify call carried, kept in the order of the calls, so the length of the list
    // tells how often something was shown.
    struct Shown
    {
        QString summary;
        QString body;
        // Zero means a new notification; another value is the id of the one to be replaced.
        uint replaces = 0;
        QVariantMap hints;
    };
    QList<Shown> shown;
    // The ids given to CloseNotification, in order of arrival; the tests compare the whole list,
    // so a second or a stray close would show.
    QList<uint> closed;
    // Ids start at 1 because 0 stands for "replaces nothing" in the protocol. The tests count on
    // it: the first notification a fresh server shows is 1, both in the action signal they send
    // and in the closed list.
    uint nextID = 1;

public Q_SLOTS:
    // QtDBus finds the slot by its name and argument types, so the order and types here have to
    // match the call of the protocol: changing uint to int, for example, would make the call fail.
    // The returned id travels back as the reply.
    uint Notify(const QString &appName, uint replacesID, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        Q_UNUSED(appName) Q_UNUSED(icon) Q_UNUSED(actions) Q_UNUSED(timeout)
        shown.append({summary, body, replacesID, hints});
        // A replacement keeps its id and uses up no new one: with nextID at 3, replacing 1 returns
        // 1, and the next new notification gets 3.
        return replacesID ? replacesID : nextID++;
    }
    void CloseNotification(uint id) { closed.append(id); }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);
};

// QTest runs the private slots in the order they are declared, all on the one private bus. Each
// test uses connection names of its own, because connectToBus gives back the existing connection
// for a name already in use, and a state file of its own, so that no requests leak from one test
// into another.
class TestSystemNotifications : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrivateBus> m_bus;
    // Where the private bus listens: given to each connectToBus call, and to the child process as
    // its session bus.
    QString m_address;
    // Holds the state files of the tests and is removed with them when the test object goes.
    QTemporaryDir m_dir;

    // The title contains the identifier, so what the server receives can be traced to its request:
    // "soon" arrives as "Titre soon". The session is left unset here; adding the request fills it
    // in.
    NotificationRequest request(const QString &id, NotificationTrigger trigger)
    {
        NotificationRequest r;
        r.identifier = id;
        r.title = QStringLiteral("Titre ") + id;
        r.body = QStringLiteral("Texte");
        r.trigger = trigger;
        return r;
    }

private Q_SLOTS:
    // Runs once before the other slots. A skip here skips the whole class, including the tests
    // that need no bus.
    void initTestCase()
    {
        LocalTime::useParis();
        // A bus of our own that starts no service: no notification server
        // installed on the machine answers on it.
        m_bus = std::make_unique<PrivateBus>();
        m_address = m_bus->address();
        if (m_address.isEmpty())
            QSKIP("dbus-daemon is not available");
    }
    void cleanupTestCase() { m_bus.reset(); }

    // QTest calls this first, then runs computesFireDates once per row. The column names have to
    // match the QFETCH names there. Each row asks for the first fire date later than "after", for
    // a request scheduled at "scheduledAt".
    void computesFireDates_data()
    {
        QTest::addColumn<NotificationTrigger>("trigger");
        QTest::addColumn<QDateTime>("scheduledAt");
        QTest::addColumn<QDateTime>("after");
        QTest::addColumn<QDateTime>("expected"); // invalid: never
        const QDateTime added = at(2025, 3, 10, 10);
        QTest::newRow("interval") << NotificationTrigger::after(1500) << added << added << added.addMSecs(1500);
        // The single firing was due 1.5 s after the request was added; asked at 2 s, nothing is
        // left.
        QTest::newRow("interval passed") << NotificationTrigger::after(1500) << added << added.addSecs(2) << QDateTime();
        // Repeats are counted from the time of adding, not from the time of asking: firings fall
        // at 60 s and 120 s, so at 90 s the next is 120 s, not 150 s.
        QTest::newRow("interval repeating") << NotificationTrigger::after(60000, true) << added << added.addSecs(90)
                                            << added.addSecs(120);
        QTest::newRow("yearly, later this year") << NotificationTrigger::onDate(4, 1, 9, 0, true) << added << added
                                                 << at(2025, 4, 1, 9);
        // 28 January has already passed on 10 March, so the date moves to the following year.
        QTest::newRow("yearly, next year") << NotificationTrigger::onDate(1, 28, 9, 0, true) << added << added
                                           << at(2026, 1, 28, 9);
        // The limit is strict: asked at the very minute it fires, the trigger answers with next
        // year. Otherwise a firing just handled would be found due again.
        QTest::newRow("yearly, just after") << NotificationTrigger::onDate(3, 10, 9, 0, true) << added
                                            << at(2025, 3, 10, 9) << at(2026, 3, 10, 9);
        QTest::newRow("once, passed") << NotificationTrigger::onDate(4, 1, 9, 0, false) << added << at(2025, 4, 2)
                                      << QDateTime();
        // An empty month means every month. April has no 31st, so it is passed over rather than
        // shortened to the 30th, and the answer is 31 May.
        QTest::newRow("every month on the 31st") << NotificationTrigger::onDate({}, 31, 9, 0, true) << added
                                                 << at(2025, 4, 1) << at(2025, 5, 31, 9);
    }
    void computesFireDates()
    {
        QFETCH(NotificationTrigger, trigger);
        QFETCH(QDateTime, scheduledAt);
        QFETCH(QDateTime, after);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> next = trigger.nextFireDate(scheduledAt, after);
        // Presence is compared before the value: for a row that expects no date the test ends
        // here, and a missing or unwanted result fails without reading an empty optional.
        QCOMPARE(next.has_value(), expected.isValid());
        if (next)
            QCOMPARE(next->toUTC(), expected.toUTC());
    }

    // The in-memory variant needs neither bus nor event loop: its clock and its permission are
    // plain members that the test sets, and each effect is checked right after the call.
    void keepsRequestsInMemory()
    {
        InMemoryNotifications notifications;
        notifications.now = at(2025, 3, 1);
        notifications.add(request(QStringLiteral("a"), NotificationTrigger::after(10)));
        notifications.add(request(QStringLiteral("b"), NotificationTrigger::after(10)));
        // Same identifier as the first request, so it takes its place: two requests remain, and
        // "a" now has the interval of 20 ms.
        NotificationRequest replacement = request(QStringLiteral("a"), NotificationTrigger::after(20));
        notifications.add(replacement);
        QCOMPARE(notifications.pendingRequests().size(), 2);
        QCOMPARE(notifications.pending(QStringLiteral("a"))->trigger.intervalMs, 20);
        // The time of adding is taken from the "now" set above, not from the system clock.
        QCOMPARE(notifications.pending(QStringLiteral("a"))->scheduledAt, at(2025, 3, 1));
        // An identifier that is not pending is passed over without disturbing the removal of the
        // others.
        notifications.removePending({QStringLiteral("a"), QStringLiteral("zzz")});
        QCOMPARE(notifications.pendingRequests().size(), 1);
        QCOMPARE(notifications.pendingRequests().first().identifier, QStringLiteral("b"));

        notifications.status = NotificationAuthorization::notDetermined;
        notifications.grantOnRequest = false;
        // Starts as true so that only a callback that really ran with false can change it. It is
        // read without a turn of the event loop, so the answer has to come during the call.
        bool answered = true;
        notifications.requestAuthorization([&](bool granted) { answered = granted; });
        QVERIFY(!answered);
        QCOMPARE(notifications.authorizationStatus(), NotificationAuthorization::denied);
        // With permission refused, the request is turned down and the caller learns it from the
        // returned false.
        QVERIFY(!notifications.addIfAuthorized(request(QStringLiteral("c"), NotificationTrigger::after(1))));
    }

    // Shown by a timer while running; opened, it says which request it was;
    // withdrawn by identifier.
    void showsDueRequestsOnTheDesktop()
    {
        // Two connections make the server and the application separate peers on the bus, as two
        // processes would be, so calls and signals really cross it.
        QDBusConnection serverBus = QDBusConnection::connectToBus(m_address, QStringLiteral("server"));
        QDBusConnection clientBus = QDBusConnection::connectToBus(m_address, QStringLiteral("client"));
        QVERIFY(serverBus.isConnected() && clientBus.isConnected());
        TestServer server;
        // The object is exported before the name is claimed, so whoever sees the name appear finds
        // an object behind it.
        QVERIFY(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

        const QString stateFile = m_dir.filePath(QStringLiteral("running.json"));
        FreedesktopNotifications notifications(clientBus, stateFile);
        QSignalSpy delivered(&notifications, &SystemNotifications::delivered);
        QSignalSpy activated(&notifications, &SystemNotifications::activated);
        // One request falls due within the test, the other stays far off. The check right after
        // shows that add() itself shows nothing; the server hears of "soon" only once the event
        // loop runs the timer.
        notifications.add(request(QStringLiteral("soon"), NotificationTrigger::after(150)));
        notifications.add(request(QStringLiteral("later"), NotificationTrigger::onDate(1, 1, 9, 0, true)));
        QVERIFY(server.shown.isEmpty());
        QTRY_COMPARE(server.shown.size(), 1);
        QCOMPARE(server.shown.first().summary, QStringLiteral("Titre soon"));
        QCOMPARE(delivered.size(), 1);
        // A one-time request leaves the pending list when it is delivered, while the yearly one
        // stays.
        QCOMPARE(notifications.pendingRequests().size(), 1);
        QCOMPARE(notifications.pendingRequests().first().identifier, QStringLiteral("later"));

        // The server's reply has come back before the action can name it.
        QTest::qWait(100);
        // The message is sent through serverBus because that connection owns the service name, so
        // it comes from the sender a client expects. The id needs the uint type, as a plain 1
        // would be sent as a signed integer and no longer fit the signal's signature. 1 is the
        // first id the server gave out, and "default" is the key for opening the notification
        // itself.
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << uint(1) << QStringLiteral("default");
        QVERIFY(serverBus.send(signal));
        QTRY_COMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toString(), QStringLiteral("soon"));

        // The caller knows only its own identifier; the notifications turn it into the server's
        // id, and CloseNotification(1) arrives.
        notifications.removeDelivered({QStringLiteral("soon")});
        QTRY_COMPARE(server.closed, QList<uint>{1});
        // A named connection stays open after the local variable goes, so the service name has to
        // be given back here: the next test claims it from another connection and would be
        // refused.
        serverBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        serverBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }

    // What fell due while the application was closed is shown once at start.
    void deliversMissedRequestsOnceAtStart()
    {
        QDBusConnection serverBus = QDBusConnection::connectToBus(m_address, QStringLiteral("server2"));
        QDBusConnection clientBus = QDBusConnection::connectToBus(m_address, QStringLiteral("client2"));
        TestServer server;
        QVERIFY(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

        const QString stateFile = m_dir.filePath(QStringLiteral("closed.json"));
        QDateTime clock = at(2025, 3, 31, 18);
        // The clock is captured by reference, so moving it below also changes what the
        // notifications read as the current time, without waiting.
        const auto now = [&clock] { return clock; };
        {
            // The braces stand for one run of the application: leaving them destroys the
            // notifications, and only the state file carries over to the next run.
            FreedesktopNotifications first(clientBus, stateFile, now);
            first.add(request(QStringLiteral("urssaf-declaration-reminder-month-4"),
                              NotificationTrigger::onDate(4, 1, 9, 0, true)));
            first.add(request(QStringLiteral("far"), NotificationTrigger::onDate(12, 1, 9, 0, true)));
        }
        QVERIFY(server.shown.isEmpty());
        // Closed over two April firsts: shown once, and kept for next year.
        clock = at(2026, 4, 2, 8);
        {
            FreedesktopNotifications second(clientBus, stateFile, now);
            // Two requests give two notifications: the April one missed 1 April 2025 and 1 April
            // 2026 but counts once, and "far" missed 1 December 2025. The short wait afterwards
            // gives a surplus one time to arrive before the count is checked again.
            QTRY_COMPARE(server.shown.size(), 2);
            QTest::qWait(50);
            QCOMPARE(server.shown.size(), 2);
            QCOMPARE(second.pendingRequests().size(), 2);
        }
        // The next start owes nothing more.
        clock = at(2026, 4, 3, 8);
        {
            FreedesktopNotifications third(clientBus, stateFile, now);
            QTest::qWait(50);
            // Still two: the second run recorded what it had delivered, so the dates of 2025 and
            // 2026 are not owed again the next day.
            QCOMPARE(server.shown.size(), 2);
        }
        serverBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    }

    // The requests a refresh adds in one turn are written once, replaced by
    // identifier rather than doubled, and read back whole by the next start.
    void aTurnsRequestsAreWrittenOnce()
    {
        QDBusConnection clientBus = QDBusConnection::connectToBus(m_address, QStringLiteral("client-batch"));
        const QString stateFile = m_dir.filePath(QStringLiteral("batch.json"));
        {
            FreedesktopNotifications notifications(clientBus, stateFile);
            // Runs the event loop once, so that a write the construction may have asked for is not
            // counted among those measured below.
            QTest::qWait(0);
            const int before = notifications.stateWrites();
            // The first round adds 300 requests, the second replaces them under the same
            // identifiers. Writes go from before to before + 1, then to before + 2, while the
            // pending count stays at 300.
            for (int round = 0; round < 2; ++round) {
                for (int i = 0; i < 300; ++i)
                    notifications.add(request(QStringLiteral("item-%1").arg(i), NotificationTrigger::onDate(1, 1, 9, 0, true)));
                // Checked before the event loop gets a turn: 300 adds have written nothing yet.
                // The next line lets the loop run and waits for the single write.
                QCOMPARE(notifications.stateWrites(), before + round);
                QTRY_COMPARE(notifications.stateWrites(), before + round + 1);
                QCOMPARE(notifications.pendingRequests().size(), 300);
            }
            notifications.removePending({QStringLiteral("item-0"), QStringLiteral("item-1")});
            notifications.add(request(QStringLiteral("item-2"), NotificationTrigger::onDate(1, 1, 9, 0, true)));
            notifications.add(request(QStringLiteral("item-new"), NotificationTrigger::onDate(1, 1, 9, 0, true)));
            // 300 less the two removed is 298; item-2 is replaced and changes nothing; item-new
            // makes 299.
            QCOMPARE(notifications.pendingRequests().size(), 299);
            // Left before the turn ends: written on the way out.
        }
        FreedesktopNotifications reread(clientBus, stateFile);
        QCOMPARE(reread.pendingRequests().size(), 299);
        // The order of adding survives the file: the newest request is read back last.
        QCOMPARE(reread.pendingRequests().last().identifier, QStringLiteral("item-new"));
    }

    // The state file is written away from the window, the newest state last:
    // changes made one after another, without a turn of the event loop
    // between them, all reach the file by the end, whether it is waited for
    // or the notifications end at once.
    void theNewestStateReachesTheFileLast()
    {
        QDBusConnection clientBus = QDBusConnection::connectToBus(m_address, QStringLiteral("client-writes"));
        const QString stateFile = m_dir.filePath(QStringLiteral("writes.json"));
        // Reads the file afresh at each call. A file that is missing or not valid JSON gives an
        // empty object, so the comparisons fail instead of stopping the program.
        const auto stored = [&] {
            QFile file(stateFile);
            return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
        };
        const auto identifiers = [](const QJsonObject &state) {
            QStringList ids;
            for (const QJsonValue &value : state.value(QStringLiteral("requests")).toArray())
                ids.append(value.toObject().value(QStringLiteral("identifier")).toString());
            return ids;
        };
        {
            FreedesktopNotifications notifications(clientBus, stateFile);
            // Each new session withdraws the requests of the one before, so of the 20 added only
            // of-S19 remains. An older state written late would show up as another session or
            // identifier.
            for (int i = 0; i < 20; ++i) {
                notifications.setSession(QStringLiteral("S%1").arg(i));
                notifications.add(request(QStringLiteral("of-S%1").arg(i), NotificationTrigger::onDate(1, 1, 9, 0, true)));
            }
            // Blocks until the writes asked for so far are done, including the one still waiting
            // for the turn to end; that is why the file can be read on the next line.
            notifications.finishWrites();
            QCOMPARE(stored().value(QStringLiteral("session")).toString(), QStringLiteral("S19"));
            QCOMPARE(identifiers(stored()), QStringList{QStringLiteral("of-S19")});

            // Ended right after: what was asked last is on disk.
            notifications.setSession(QStringLiteral("A"));
            notifications.add(request(QStringLiteral("of-A"), NotificationTrigger::onDate(1, 1, 9, 0, true)));
            notifications.setSession(QStringLiteral("B"));
            notifications.add(request(QStringLiteral("of-B"), NotificationTrigger::onDate(1, 1, 9, 0, true)));
        }
        QCOMPARE(stored().value(QStringLiteral("session")).toString(), QStringLiteral("B"));
        QCOMPARE(identifiers(stored()), QStringList{QStringLiteral("of-B")});
        FreedesktopNotifications reread(clientBus, stateFile);
        // The session comes back from the file before any setSession call.
        QCOMPARE(reread.session(), QStringLiteral("B"));
        QCOMPARE(reread.pendingRequests().size(), 1);

        // Nothing left and no session: the file goes, after what came before it.
        reread.setSession(QString());
        reread.removePending({QStringLiteral("of-B")});
        // The removal of the file goes through the same queue as the writes, so waiting for them
        // covers it too. An earlier write finishing after it would bring the file back.
        reread.finishWrites();
        QVERIFY(!QFileInfo::exists(stateFile));
    }

    // A write that fails (a folder stands where the file goes) keeps every
    // request in memory; the next write, once it can, carries them all.
    void aFailedWriteLosesNothing()
    {
        QDBusConnection clientBus = QDBusConnection::connectToBus(m_address, QStringLiteral("client-failing"));
        const QString stateFile = m_dir.filePath(QStringLiteral("failing.json"));
        // Creates a directory at the path of the state file itself, so the file cannot be put
        // there.
        QVERIFY(QDir().mkpath(stateFile));
        FreedesktopNotifications notifications(clientBus, stateFile);
        for (int i = 0; i < 5; ++i)
            notifications.add(request(QStringLiteral("kept-%1").arg(i), NotificationTrigger::onDate(1, 1, 9, 0, true)));
        // Returns although the write failed, so waiting does not hang on an error.
        notifications.finishWrites();
        QVERIFY(QFileInfo(stateFile).isDir());
        QCOMPARE(notifications.pendingRequests().size(), 5);

        QVERIFY(QDir(stateFile).removeRecursively());
        // A write happens after a change, so one more request sets it off. It carries the whole
        // state, not just the change: kept-0 to kept-5 all reach the file.
        notifications.add(request(QStringLiteral("kept-5"), NotificationTrigger::onDate(1, 1, 9, 0, true)));
        notifications.finishWrites();
        FreedesktopNotifications reread(clientBus, stateFile);
        QStringList identifiers;
        for (const NotificationRequest &r : reread.pendingRequests())
            identifiers.append(r.identifier);
        // The parentheses around the list keep the macro from taking its commas as separators
        // between arguments.
        QCOMPARE(identifiers, (QStringList{QStringLiteral("kept-0"), QStringLiteral("kept-1"), QStringLiteral("kept-2"),
                                           QStringLiteral("kept-3"), QStringLiteral("kept-4"), QStringLiteral("kept-5")}));
    }

    // The application quits right after a large write was given to the
    // thread of the writes: the process waits for it, and the whole state is
    // on disk. Run in a process of its own, since it ends an application.
    void aWriteUnderWayAtQuitIsFinished()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        QProcess child;
        // The child inherits the environment, with three values replaced: its data go to the
        // temporary folder instead of the user's own, its session bus is the private one, and the
        // request count sends its main into quitWhileWriting.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        environment.insert(QString::fromLatin1(quitChildVariable), QString::number(quitChildRequests));
        child.setProcessEnvironment(environment);
        // This very program, which holds several tests: named to run this one.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_system_notifications")});
        // False if the child never started or still runs after a minute, so a process that hangs
        // while quitting fails the test.
        QVERIFY(child.waitForFinished(60000));
        // A crash while quitting is told apart from an ordinary end; only then does the exit code
        // mean anything.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        QFile file(data.filePath(QStringLiteral("Velbra Zevi/notifications.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(state.value(QStringLiteral("session")).toString(), QStringLiteral("Quitte"));
        const QJsonArray requests = state.value(QStringLiteral("requests")).toArray();
        // Both the count and the last identifier, quit-9999, have to match. A file cut short would
        // not parse as JSON and would already have failed on the session.
        QCOMPARE(requests.size(), quitChildRequests);
        QCOMPARE(requests.last().toObject().value(QStringLiteral("identifier")).toString(),
                 QStringLiteral("quit-%1").arg(quitChildRequests - 1));
    }

    // Permission follows whether a notification server answers on the bus.
    void allowedWhileAServerAnswers()
    {
        QDBusConnection serverBus = QDBusConnection::connectToBus(m_address, QStringLiteral("server3"));
        QDBusConnection clientBus = QDBusConnection::connectToBus(m_address, QStringLiteral("client3"));
        FreedesktopNotifications notifications(clientBus, m_dir.filePath(QStringLiteral("allowed.json")));
        // Nobody owns the service name on the private bus yet, so the answer is a refusal from the
        // start.
        QCOMPARE(notifications.authorizationStatus(), NotificationAuthorization::denied);
        // Two flags with the opposite starting values: "answered" tells that the callback ran,
        // "answer" that it really said false. The answer may come later, so the event loop is run
        // until it does.
        bool answer = true;
        bool answered = false;
        notifications.requestAuthorization([&](bool granted) {
            answer = granted;
            answered = true;
        });
        QTRY_VERIFY(answered);
        QVERIFY(!answer);
        TestServer server;
        QVERIFY(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        // Heard from the bus's signal, without a call per request.
        QTRY_COMPARE(notifications.authorizationStatus(), NotificationAuthorization::authorized);
        serverBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QTRY_COMPARE(notifications.authorizationStatus(), NotificationAuthorization::denied);
        // Only the name was given up, the object is still exported; taking the name again is
        // enough to be allowed again.
        QVERIFY(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        QTRY_COMPARE(notifications.authorizationStatus(), NotificationAuthorization::authorized);
        // A server already there when the notifications start: allowed at once.
        FreedesktopNotifications late(clientBus, m_dir.filePath(QStringLiteral("allowed-late.json")));
        // Read without a turn of the event loop, so the presence of the server has to be known
        // once construction is done.
        QCOMPARE(late.authorizationStatus(), NotificationAuthorization::authorized);
        serverBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        serverBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        // No bus at all: refused, quietly.
        FreedesktopNotifications offline(QDBusConnection(QStringLiteral("nowhere")),
                                         m_dir.filePath(QStringLiteral("offline.json")));
        // A connection name that was never opened gives a connection that is not connected;
        // construction still succeeds and the status is a refusal.
        QCOMPARE(offline.authorizationStatus(), NotificationAuthorization::denied);
    }

    // A request belongs to the session open when it was added: shown only in
    // that session, once; opening another withdraws it, pending or shown.
    void keepsOnlyTheOpenSessionsRequests()
    {
        QDBusConnection serverBus = QDBusConnection::connectToBus(m_address, QStringLiteral("server4"));
        QDBusConnection clientBus = QDBusConnection::connectToBus(m_address, QStringLiteral("client4"));
        TestServer server;
        QVERIFY(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        const QString stateFile = m_dir.filePath(QStringLiteral("sessions.json"));
        QDateTime clock = at(2026, 3, 10, 10);
        const auto now = [&clock] { return clock; };
        NotificationRequest late = request(QStringLiteral("invoice.late.A"), NotificationTrigger::after(1000));
        late.critical = true;
        // One run that ends with a request owed: added at 10:00:00 and due at 10:00:01, while the
        // clock stands at 10:00:10 on leaving. No event loop runs in between, so this run cannot
        // show it itself. The clock is set back first, which lets the helper be used twice.
        const auto closeWhileDue = [&] {
            clock = at(2026, 3, 10, 10);
            FreedesktopNotifications first(clientBus, stateFile, now);
            first.setSession(QStringLiteral("A"));
            first.add(late);
            QCOMPARE(first.pendingRequests().first().session, QStringLiteral("A"));
            clock = clock.addSecs(10);
        };

        // Due while closed, then the application opens on session B: never shown.
        closeWhileDue();
        {
            FreedesktopNotifications second(clientBus, stateFile, now);
            QTest::qWait(50);
            // The request is overdue, yet it is held back: until setSession is called, nobody has
            // said that session A is the one being opened.
            QVERIFY(server.shown.isEmpty());
            // True tells that the session changed from the one in the file; the owed request of A
            // is dropped at the same time.
            QVERIFY(second.setSession(QStringLiteral("B")));
            QVERIFY(second.pendingRequests().isEmpty());
        }
        QTest::qWait(50);
        QVERIFY(server.shown.isEmpty());

        // Reopened on A: shown once, as urgent; then B opened: withdrawn from the desktop.
        closeWhileDue();
        {
            FreedesktopNotifications third(clientBus, stateFile, now);
            // False because the file already names A. The call still matters: it confirms the
            // session, and the held request is then shown.
            QVERIFY(!third.setSession(QStringLiteral("A")));
            QTRY_COMPARE(server.shown.size(), 1);
            QCOMPARE(server.shown.first().summary, QStringLiteral("Titre invoice.late.A"));
            // A critical request travels as the "urgency" hint, where 2 is the highest level of
            // the protocol.
            QCOMPARE(server.shown.first().hints.value(QStringLiteral("urgency")).toInt(), 2);
            // Leaves time for the reply to Notify, which brings the id; withdrawing the
            // notification from the desktop needs that id.
            QTest::qWait(100);
            QVERIFY(third.setSession(QStringLiteral("B")));
            QTRY_COMPARE(server.closed, QList<uint>{1});
        }
        {
            FreedesktopNotifications fourth(clientBus, stateFile, now);
            // Going back to A does not revive the request: opening B withdrew it for good, so the
            // server still has a single notification.
            fourth.setSession(QStringLiteral("A"));
            QTest::qWait(50);
            QCOMPARE(server.shown.size(), 1);
        }
        serverBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        serverBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }
};

// Lets a trigger be held in a QVariant, which is how QTest stores the columns of the data table.
Q_DECLARE_METATYPE(NotificationTrigger)

int main(int argc, char **argv)
{
    // Decided before any application object exists, because a process may have only one and
    // quitWhileWriting creates its own. An unset or non-numeric variable reads as 0, so an
    // ordinary run goes on to the tests.
    if (const int requests = qEnvironmentVariableIntValue(quitChildVariable); requests > 0)
        return quitWhileWriting(argc, argv, requests);
    QCoreApplication app(argc, argv);
    TestSystemNotifications test;
    // Together with qExec this does by hand what QTEST_MAIN would, as that macro leaves no room
    // for the branch above.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_system_notifications.moc"
