// The link with the system calendar inside a main view, against an in-memory
// calendar: consent and the application's calendar (a session's stored
// identifier is no consent), the debounced copy (one run 1.5 s — here a short
// interval — after the last change), one run at a time, the panel answering
// while the service is busy, the manual run's alert (the error when it
// failed), a calendar gone.

#include "calendar_fixture.h"
#include "memory_system_calendar.h"

#include "calendar/calendar_copy.h"
#include "calendar/calendar_ownership.h"
#include "calendar/calendar_settings.h"
#include "calendar/calendar_state.h"
#include "calendar/system_calendar_sync.h"
#include "components/app_alert.h"
#include "mainwindow/content_view.h"
#include "model/record_ids.h"
#include "components/unsaved_changes.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "notifications/change_handlers.h"
#include "store/app_data_store.h"
#include "support/main_window_fixture.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

using namespace CalendarFixture;

class TestCalendarSync : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> m_fixture;
    std::shared_ptr<MemorySystemCalendar> m_memory;

    AppDataStore &store() const { return *m_fixture->store(); }
    CalendarState *calendar() const
    {
        return qobject_cast<CalendarState *>(m_fixture->view->section(QStringLiteral("calendar")));
    }
    SystemCalendarSync *sync() const { return calendar()->systemCalendar(); }
    std::optional<QString> storedID() const { return store().preferences().calendarICloudCalendarID; }

    void addPersonalEvent(const QString &title)
    {
        CustomCalendarEvent event;
        event.title = title;
        event.date = QDateTime::currentDateTimeUtc().addDays(2);
        store().editCustomCalendarEvents([&](QList<CustomCalendarEvent> &events) { events.prepend(event); });
    }

    // Connected: consent given, "Velbra Zevi" created (the answers come from the worker).
    void connect()
    {
        sync()->requestCalendarAccess();
        QTRY_VERIFY(sync()->calendarICloudAuthorized() && storedID() && sync()->isIdle());
    }
    void addCalendar(const QString &id, const QString &title, const QString &event)
    {
        m_memory->calendarList.append(MemorySystemCalendar::Calendar{{id, title, QStringLiteral("local"), true}, {}});
        SystemCalendarEvent mine{event, QDateTime::currentDateTimeUtc().addDays(1)};
        // Even an event under our UID ending: a calendar that is not ours is never read.
        mine.uid = QStringLiteral("e1") + CalendarCopy::uidSuffix(idText(store().sessionID()));
        m_memory->calendarList.last().events.insert(mine.uid, mine);
    }
    QStringList titlesIn(const QString &calendarID)
    {
        QStringList titles;
        for (const SystemCalendarEvent &event : m_memory->eventsOf(calendarID))
            titles.append(event.title);
        titles.sort();
        return titles;
    }

private Q_SLOTS:
    void initTestCase() { useParis(); }

    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        m_memory = std::make_shared<MemorySystemCalendar>();
        m_memory->sourceList = {{QStringLiteral("local"), QStringLiteral("Sur cet ordinateur"), SystemCalendarSource::Type::local}};
        sync()->setBackend(m_memory);
        sync()->setDebounceInterval(300);
        // As with the layout on screen: the change handlers schedule the copy.
        m_fixture->view->changeHandlers()->setActive(true);
    }

    void cleanup()
    {
        if (m_fixture)
            QTRY_VERIFY(!sync()->isSyncingToICloud() && sync()->isIdle());
        m_fixture.reset();
        m_memory.reset();
    }

    void accessNeedsTheServiceAndTheUsersConsent()
    {
        store().editPreferences([](AppPreferences &p) { p.calendarSyncError = QStringLiteral("ancienne erreur"); });
        sync()->checkCalendarAuthorization();
        QTRY_VERIFY(sync()->isIdle());
        QVERIFY(!sync()->calendarICloudAuthorized());
        QVERIFY(m_memory->calendarList.isEmpty());
        m_memory->reachable = false;
        sync()->requestCalendarAccess();
        QTRY_VERIFY(sync()->isIdle());
        QVERIFY(!sync()->calendarICloudAuthorized());
        m_memory->reachable = true;
        connect();
        QCOMPARE(m_memory->calendarList.size(), 1);
        QCOMPARE(sync()->calendarTitle(), QStringLiteral("Velbra Zevi"));
        // A successful creation clears the earlier error.
        QVERIFY(!store().preferences().calendarSyncError);
        // This machine made it: the settings say so, and that is the consent of the next start.
        const QString id = *storedID();
        QCOMPARE(CalendarOwnership::created(SystemCalendar::Kind::memory), QSet<QString>{id});
        m_fixture->makeView();
        store().editPreferences([&](AppPreferences &p) { p.calendarICloudCalendarID = id; });
        sync()->setBackend(m_memory);
        sync()->checkCalendarAuthorization();
        QTRY_VERIFY(sync()->calendarICloudAuthorized());
        QCOMPARE(m_memory->calendarList.size(), 1);
    }

    // What a session stored and what this machine remembers → where the copy
    // writes. Only a session the user allowed here, by its identifier, is
    // copied without asking, and only into a calendar this machine created
    // that still bears our title; anything else asks again, and the access
    // makes (or finds) ours: the user's calendars keep every event.
    void storedIdentifiers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("consent"); // "session": this one, "other": another session's, "none"
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("writesTo");
        QTest::newRow("ours, allowed") << "ours" << "session" << true << "ours";
        QTest::newRow("ours, never allowed for this session") << "ours" << "none" << false << "ours";
        QTest::newRow("ours, allowed for another session") << "ours" << "other" << false << "ours";
        QTest::newRow("the user's Personnel, allowed") << "system-calendar" << "session" << true << "cal-1";
        QTest::newRow("the user's Personnel") << "system-calendar" << "none" << false << "cal-1";
        QTest::newRow("ours, made on another machine") << "elsewhere" << "none" << false << "cal-1";
        QTest::newRow("unknown") << "gone" << "none" << false << "cal-1";
        QTest::newRow("empty") << "" << "none" << false << "cal-1";
    }
    void storedIdentifiers()
    {
        QFETCH(QString, stored);
        QFETCH(QString, consent);
        QFETCH(bool, connected);
        QFETCH(QString, writesTo);
        addCalendar(QStringLiteral("system-calendar"), QStringLiteral("Personnel"), QStringLiteral("Anniversaire"));
        addCalendar(QStringLiteral("elsewhere"), QStringLiteral("Velbra Zevi"), QStringLiteral("Réunion d'ailleurs"));
        addCalendar(QStringLiteral("ours"), QStringLiteral("Velbra Zevi"), QStringLiteral("Ancienne copie"));
        if (stored == QLatin1String("ours"))
            CalendarOwnership::recordCreated(SystemCalendar::Kind::memory, QStringLiteral("ours"));
        if (consent == QLatin1String("session"))
            CalendarOwnership::recordConsent(SystemCalendar::Kind::memory, store().sessionID());
        else if (consent == QLatin1String("other"))
            CalendarOwnership::recordConsent(SystemCalendar::Kind::memory, QUuid::createUuid());
        // The consent is the user's for the copy into this kind of calendar only.
        CalendarOwnership::recordConsent(SystemCalendar::Kind::desktopService, store().sessionID());
        store().editPreferences([&](AppPreferences &p) { p.calendarICloudCalendarID = stored; });
        addPersonalEvent(QStringLiteral("Rendez-vous"));
        QTRY_COMPARE(calendar()->cache().events().size(), 1);

        // The session opens: the check, then the copy when connected.
        sync()->setDebounceInterval(50);
        sync()->checkCalendarAuthorization();
        QTRY_VERIFY(sync()->isIdle());
        QCOMPARE(sync()->calendarICloudAuthorized(), connected);
        if (connected && stored != QLatin1String("ours")) {
            // Allowed, but the stored calendar is not ours: ours is made, and the next change fills it.
            QTRY_VERIFY(storedID() && *storedID() == writesTo && sync()->isIdle());
            addPersonalEvent(QStringLiteral("Second rendez-vous"));
            QTRY_COMPARE(sync()->runsStarted(), 1);
            QTRY_VERIFY(!sync()->isSyncingToICloud() && sync()->isIdle());
            QCOMPARE(titlesIn(writesTo), (QStringList{QStringLiteral("Rendez-vous"), QStringLiteral("Second rendez-vous")}));
            QCOMPARE(titlesIn(QStringLiteral("system-calendar")), QStringList{QStringLiteral("Anniversaire")});
            QCOMPARE(titlesIn(QStringLiteral("ours")), QStringList{QStringLiteral("Ancienne copie")});
            return;
        }
        QCOMPARE(calendar()->syncState(), connected ? QStringLiteral("connected") : QStringLiteral("none"));
        if (!connected) {
            // Nothing runs, by the change handlers nor by the panel's button.
            sync()->scheduleCopy();
            QVERIFY(!sync()->isCopyScheduled());
            sync()->syncCalendarEvents(true);
            QCOMPARE(sync()->runsStarted(), 0);
            QCOMPARE(sync()->syncError(), QStringLiteral("Accès au calendrier non autorisé"));
            QCOMPARE(titlesIn(QStringLiteral("ours")), QStringList{QStringLiteral("Ancienne copie")});
            // The user gives access: ours is made or taken up, and the next run fills it.
            connect();
            QVERIFY(CalendarOwnership::hasConsent(SystemCalendar::Kind::memory, store().sessionID()));
            sync()->syncCalendarEvents(false);
        }
        QTRY_COMPARE(sync()->runsStarted(), 1);
        QTRY_VERIFY(!sync()->isSyncingToICloud() && sync()->isIdle());
        QCOMPARE(*storedID(), writesTo);
        QCOMPARE(titlesIn(writesTo), QStringList{QStringLiteral("Rendez-vous")});
        QCOMPARE(titlesIn(QStringLiteral("system-calendar")), QStringList{QStringLiteral("Anniversaire")});
        QCOMPARE(titlesIn(QStringLiteral("elsewhere")), QStringList{QStringLiteral("Réunion d'ailleurs")});
        if (writesTo != QLatin1String("ours"))
            QCOMPARE(titlesIn(QStringLiteral("ours")), QStringList{QStringLiteral("Ancienne copie")});
    }

    // The service is busy with a run's commit: the panel opens with the state
    // it has, without a call of the service on the interface thread, and takes
    // the service's answer once the commit is done.
    void thePanelAnswersWhileACopyCommits()
    {
        connect();
        m_memory->holdCommit = true;
        sync()->syncCalendarEvents(false);
        QVERIFY(sync()->isSyncingToICloud());
        QTRY_VERIFY(m_memory->atCommit);
        const int before = m_memory->callsOnInterfaceThread;
        calendar()->openCalendarConnectionSheet();
        QVERIFY(m_fixture->view->sheets()->chain()->isOpen(SystemCalendarSync::sheetKind));
        QVERIFY(sync()->calendarICloudAuthorized());
        QVERIFY(!sync()->canSync());
        QCOMPARE(sync()->calendarTitle(), QStringLiteral("Velbra Zevi"));
        // The panel's check waits behind the commit, on the worker.
        QVERIFY(!sync()->isIdle());
        QCOMPARE(m_memory->commits, 0);
        // Access withdrawn meanwhile: the answer after the commit says so.
        m_memory->reachable = false;
        m_memory->holdCommit = false;
        QTRY_VERIFY(sync()->isIdle());
        QVERIFY(!sync()->calendarICloudAuthorized());
        QVERIFY(!m_memory->waitedAtGate);
        QCOMPARE(m_memory->commits, 1);
        QCOMPARE(m_memory->callsOnInterfaceThread, before);
        QCOMPARE(m_memory->callsOnInterfaceThread, 0);
    }

    // Quitting while a run commits: the commit ends, and its copy is kept.
    void quittingKeepsTheCopyUnderWay()
    {
        connect();
        addPersonalEvent(QStringLiteral("Rendez-vous"));
        QTRY_COMPARE(calendar()->cache().events().size(), 1);
        const QString id = *storedID();
        m_memory->holdCommit = true;
        sync()->syncCalendarEvents(false);
        QTRY_VERIFY(m_memory->atCommit);
        QVERIFY(sync()->isSyncingToICloud());
        // The service answers while the window closes.
        std::unique_ptr<QThread> service(QThread::create([memory = m_memory] { memory->holdCommit = false; }));
        service->start();
        m_fixture.reset();
        service->wait();
        QVERIFY(!m_memory->stopped);
        QVERIFY(!m_memory->waitedAtGate);
        QCOMPARE(m_memory->commits, 1);
        QCOMPARE(titlesIn(id), QStringList{QStringLiteral("Rendez-vous")});
    }

    // Quitting while the service hangs: after a short wait its calls are cut
    // short, and the window closes without waiting for the service.
    void quittingCutsAHangingServiceShort()
    {
        connect();
        sync()->setQuitWait(50);
        m_memory->holdCommit = true;
        sync()->syncCalendarEvents(false);
        QTRY_VERIFY(m_memory->atCommit);
        sync()->checkCalendarAuthorization();
        m_fixture.reset();
        QVERIFY(m_memory->stopped);
        QVERIFY(!m_memory->waitedAtGate);
        QCOMPARE(m_memory->commits, 0);
        m_memory->holdCommit = false;
        // The backend went on the worker, with the worker's last job.
        QCOMPARE(m_memory.use_count(), 1);
    }

    // Quitting while the service does not even honour the cut: after the two
    // short waits the window is gone, the service's thread left to end by
    // itself, with everything it uses.
    void quittingLeavesAServiceThatIgnoresTheCut()
    {
        connect();
        sync()->setQuitWait(50, 50);
        m_memory->holdCommit = true;
        m_memory->ignoresStop = true;
        sync()->syncCalendarEvents(false);
        QTRY_VERIFY(m_memory->atCommit);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("la copie en cours est abandonnée")));
        QElapsedTimer quitting;
        quitting.start();
        m_fixture.reset();
        // Far less than the 5 s the service holds its commit.
        QVERIFY2(quitting.elapsed() < 2000, qPrintable(QString::number(quitting.elapsed())));
        QVERIFY(m_memory->stopped);
        QVERIFY(m_memory->holdCommit);
        QCOMPARE(m_memory->commits, 0);
        // The service answers at last: its thread ends its jobs and lets the backend go.
        m_memory->holdCommit = false;
        QTRY_COMPARE(m_memory.use_count(), 1);
        QVERIFY(!m_memory->waitedAtGate);
    }

    // The note under the access button says what pressing it will do: make
    // our calendar, or take up the one this machine made; and no copy runs
    // until the next change or the sync button.
    void theAccessNoteSaysWhatWillHappen()
    {
        addPersonalEvent(QStringLiteral("Rendez-vous"));
        sync()->checkCalendarAuthorization();
        QTRY_VERIFY(sync()->isIdle());
        QVERIFY(sync()->accessNote().startsWith(
            QStringLiteral("Un calendrier « Velbra Zevi » sera créé dans votre calendrier du système.")));
        QVERIFY(sync()->accessNote().endsWith(
            QStringLiteral("ou tout de suite avec « Synchroniser les événements ».")));

        // One this machine made, for another session: taken up, not made again.
        m_memory->calendarList.append(MemorySystemCalendar::Calendar{
            {QStringLiteral("made-here"), QStringLiteral("Velbra Zevi"), QStringLiteral("local"), true}, {}});
        CalendarOwnership::recordCreated(SystemCalendar::Kind::memory, QStringLiteral("made-here"));
        // Ours by its title only, made elsewhere: not ours.
        m_memory->calendarList.append(MemorySystemCalendar::Calendar{
            {QStringLiteral("elsewhere"), QStringLiteral("Velbra Zevi"), QStringLiteral("local"), true}, {}});
        calendar()->openCalendarConnectionSheet();
        QTRY_VERIFY(sync()->isIdle() && sync()->accessNote().startsWith(QStringLiteral(
            "Le calendrier « Velbra Zevi » que Velbra Zevi a créé sur cet ordinateur sera repris.")));
        sync()->setDebounceInterval(50);
        sync()->requestCalendarAccess();
        QTRY_VERIFY(sync()->calendarICloudAuthorized() && storedID() && sync()->isIdle());
        QCOMPARE(*storedID(), QStringLiteral("made-here"));
        QCOMPARE(m_memory->calendarList.size(), 2);
        QTest::qWait(150);
        QVERIFY(!sync()->isCopyScheduled());
        QCOMPARE(sync()->runsStarted(), 0);
        // The next change copies.
        addPersonalEvent(QStringLiteral("Second rendez-vous"));
        QTRY_COMPARE(sync()->runsStarted(), 1);
        QTRY_VERIFY(!sync()->isSyncingToICloud() && sync()->isIdle());
        QCOMPARE(titlesIn(QStringLiteral("made-here")),
                 (QStringList{QStringLiteral("Rendez-vous"), QStringLiteral("Second rendez-vous")}));
    }

    void refusalsWriteTheirError()
    {
        sync()->syncCalendarEvents(true);
        QCOMPARE(store().preferences().calendarSyncError, std::optional<QString>(QStringLiteral("Accès au calendrier non autorisé")));
        QCOMPARE(sync()->runsStarted(), 0);
        m_memory->sourceList.clear();
        sync()->requestCalendarAccess();
        QTRY_COMPARE(store().preferences().calendarSyncError, std::optional<QString>(QStringLiteral("Aucune source de calendrier trouvée")));
        QVERIFY(!storedID());
        sync()->syncCalendarEvents(true);
        QCOMPARE(store().preferences().calendarSyncError, std::optional<QString>(QStringLiteral("Aucun calendrier configuré")));
        QVERIFY(!sync()->canSync());
    }

    // Each change restarts the wait: a burst gives one run, after the last change.
    void burstsGiveOneRunAfterTheLastChange()
    {
        connect();
        sync()->setDebounceInterval(5000);
        addPersonalEvent(QStringLiteral("Premier"));
        QTRY_VERIFY(sync()->isCopyScheduled());
        QTest::qWait(200);
        QVERIFY(sync()->copyRemainingMs() <= 4800);
        addPersonalEvent(QStringLiteral("Second"));
        QTRY_VERIFY(sync()->copyRemainingMs() > 4800);
        QCOMPARE(sync()->runsStarted(), 0);
        // The same with a short real wait: one run, which copies both.
        sync()->setDebounceInterval(50);
        sync()->scheduleCopy();
        sync()->scheduleCopy();
        QTRY_COMPARE(sync()->runsStarted(), 1);
        QTRY_VERIFY(!sync()->isSyncingToICloud());
        QTest::qWait(150);
        QCOMPARE(sync()->runsStarted(), 1);
        QStringList titles;
        for (const SystemCalendarEvent &event : m_memory->eventsOf(*storedID()))
            titles.append(event.title);
        titles.sort();
        QCOMPARE(titles, (QStringList{QStringLiteral("Premier"), QStringLiteral("Second")}));
        QVERIFY(store().preferences().calendarLastSyncDate);
    }

    void switchingAFilterSchedulesACopy()
    {
        connect();
        QTRY_VERIFY(!sync()->isCopyScheduled());
        calendar()->settings()->setCalendarFilterVisible(QStringLiteral("URSSAF"), false);
        QVERIFY(sync()->isCopyScheduled());
    }

    void oneRunAtATime()
    {
        connect();
        m_memory->gate.lock();
        sync()->syncCalendarEvents(false);
        QVERIFY(sync()->isSyncingToICloud());
        QVERIFY(!sync()->canSync());
        sync()->syncCalendarEvents(true);
        QCOMPARE(sync()->runsStarted(), 1);
        m_memory->gate.unlock();
        QTRY_VERIFY(!sync()->isSyncingToICloud());
        QCOMPARE(m_memory->commits, 1);
    }

    // The manual run ends with its counts, or with the error when it failed.
    void manualRunSaysHowItWent()
    {
        connect();
        addPersonalEvent(QStringLiteral("Rendez-vous"));
        QTRY_COMPARE(calendar()->cache().events().size(), 1);
        sync()->syncFromPanel();
        QTRY_VERIFY(m_fixture->view->sectionAlertConfig());
        QCOMPARE(m_fixture->view->sectionAlertConfig()->title(), QStringLiteral("Synchronisation terminée"));
        QCOMPARE(m_fixture->view->sectionAlertConfig()->message(), QStringLiteral("1 événement ajouté, 0 mis à jour."));
        m_fixture->view->dismissSectionAlert();

        m_memory->commitError = QStringLiteral("Le service a refusé l'écriture");
        sync()->syncFromPanel();
        QTRY_VERIFY(m_fixture->view->sectionAlertConfig());
        QCOMPARE(m_fixture->view->sectionAlertConfig()->title(), QStringLiteral("Synchronisation impossible"));
        QCOMPARE(m_fixture->view->sectionAlertConfig()->message(), QStringLiteral("Le service a refusé l'écriture"));
        QCOMPARE(sync()->syncError(), QStringLiteral("Le service a refusé l'écriture"));
        m_fixture->view->dismissSectionAlert();

        // The next good run clears the error line.
        m_memory->commitError.reset();
        sync()->syncCalendarEvents(false);
        QTRY_VERIFY(!sync()->isSyncingToICloud());
        QVERIFY(sync()->syncError().isEmpty());
    }

    void aDeletedCalendarIsMadeAgain()
    {
        connect();
        const QString first = *storedID();
        m_memory->calendarList.clear();
        sync()->syncCalendarEvents(false);
        QTRY_VERIFY(!sync()->isSyncingToICloud());
        QTRY_VERIFY(storedID() && *storedID() != first);
        QCOMPARE(m_memory->calendarList.size(), 1);
        QCOMPARE(m_memory->commits, 0);
        QVERIFY(!store().preferences().calendarLastSyncDate);
    }
};

QTEST_MAIN(TestCalendarSync)
#include "tst_calendar_sync.moc"
