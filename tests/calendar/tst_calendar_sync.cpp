// The link with the system calendar inside a main view, against an in-memory
// calendar: consent and the application's calendar, the debounced copy (one
// run 1.5 s — here a short interval — after the last change), one run at a
// time, the manual run's alert (the error when it failed), a calendar gone.

#include "calendar_fixture.h"
#include "memory_system_calendar.h"

#include "calendar/calendar_settings.h"
#include "calendar/calendar_state.h"
#include "calendar/system_calendar_sync.h"
#include "components/app_alert.h"
#include "mainwindow/content_view.h"
#include "notifications/change_handlers.h"
#include "store/app_data_store.h"
#include "support/main_window_fixture.h"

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

    // Connected: consent given, "Velbra Zevi" created.
    void connect()
    {
        sync()->requestCalendarAccess();
        QVERIFY(sync()->calendarICloudAuthorized());
        QVERIFY(storedID());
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
        QTRY_VERIFY(!sync()->isSyncingToICloud());
        m_fixture.reset();
        m_memory.reset();
    }

    void accessNeedsTheServiceAndTheUsersConsent()
    {
        store().editPreferences([](AppPreferences &p) { p.calendarSyncError = QStringLiteral("ancienne erreur"); });
        sync()->checkCalendarAuthorization();
        QVERIFY(!sync()->calendarICloudAuthorized());
        QVERIFY(m_memory->calendarList.isEmpty());
        m_memory->reachable = false;
        sync()->requestCalendarAccess();
        QVERIFY(!sync()->calendarICloudAuthorized());
        m_memory->reachable = true;
        connect();
        QCOMPARE(m_memory->calendarList.size(), 1);
        QCOMPARE(sync()->calendarTitle(), QStringLiteral("Velbra Zevi"));
        // A successful creation clears the earlier error.
        QVERIFY(!store().preferences().calendarSyncError);
        // The stored identifier is the consent of the next start.
        const QString id = *storedID();
        m_fixture->makeView();
        store().editPreferences([&](AppPreferences &p) { p.calendarICloudCalendarID = id; });
        sync()->setBackend(m_memory);
        sync()->checkCalendarAuthorization();
        QVERIFY(sync()->calendarICloudAuthorized());
        QCOMPARE(m_memory->calendarList.size(), 1);
    }

    void refusalsWriteTheirError()
    {
        sync()->syncCalendarEvents(true);
        QCOMPARE(store().preferences().calendarSyncError, std::optional<QString>(QStringLiteral("Accès au calendrier non autorisé")));
        QCOMPARE(sync()->runsStarted(), 0);
        m_memory->sourceList.clear();
        sync()->requestCalendarAccess();
        QVERIFY(!storedID());
        QCOMPARE(store().preferences().calendarSyncError, std::optional<QString>(QStringLiteral("Aucune source de calendrier trouvée")));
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
        QVERIFY(!sync()->isCopyScheduled());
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
