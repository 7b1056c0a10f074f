// What the main view derives after a change of the records: the client
// counters with their rules, and which derived lists each change rebuilds
// through the main view's real steps (calendar entries, copy into the
// system calendar, notifications, counters).

#include "../calendar/calendar_fixture.h"
#include "../calendar/memory_system_calendar.h"

#include "calendar/calendar_state.h"
#include "calendar/system_calendar_sync.h"
#include "clients/client_list_rows.h"
#include "clients/clients_state.h"
#include "mainwindow/content_view.h"
#include "model/document_records.h"
#include "model/project_records.h"
#include "model/purchase_records.h"
#include "model/stock_records.h"
#include "model/tag_client_records.h"
#include "notifications/change_handlers.h"
#include "notifications/client_stats.h"
#include "notifications/notifications_state.h"
#include "store/app_data_store.h"
#include "support/main_window_fixture.h"

#include <QStandardItemModel>
#include <QtTest>

using CalendarFixture::at;
using CalendarFixture::numbered;
using Stats = ClientRules::ClientStats;

namespace {

// The id and the last name both come from n, so a test can find a client again through
// numbered(n).
ClientItem client(int n)
{
    ClientItem item;
    item.id = numbered(n);
    item.lastName = QStringLiteral("Client %1").arg(n);
    return item;
}

// A clientNumber of 0 leaves the activity without a client. The status is free text and is stored
// exactly as given, capitals and spaces included.
ProjectItem project(int n, int clientNumber, const QString &status)
{
    ProjectItem item;
    item.id = numbered(n);
    item.title = QStringLiteral("Activité %1").arg(n);
    if (clientNumber)
        item.linkedClientID = numbered(clientNumber);
    item.status = status;
    return item;
}

// As for activities, 0 means no client. The status is left unset by default, which is a case of
// its own in the counter tests.
CommercialDocumentItem document(int n, int clientNumber, CommercialDocumentKind kind,
                                std::optional<QUuid> status = std::nullopt)
{
    CommercialDocumentItem item;
    item.id = numbered(n);
    item.kind = kind;
    item.number = QStringLiteral("N-%1").arg(n);
    item.issueDate = at(2026, 3, 1);
    if (clientNumber)
        item.clientID = numbered(clientNumber);
    item.statusID = status;
    return item;
}

} // namespace

// Each test gets a new main window, changes records through its store and lets the event loop
// turn, since the derived lists are rebuilt after a change and not inside it. Counters read before
// and after then show which steps ran.
class TestChangeHandlers : public QObject
{
    Q_OBJECT

private:
    // Created in init() and released in cleanup(). The accessors below dereference it unchecked,
    // so they may be used only between the two.
    std::unique_ptr<MainWindowFixture> m_fixture;
    // The same backend is handed to the sync object in init(); it is kept here too so that its
    // sources can be set.
    std::shared_ptr<MemorySystemCalendar> m_memory;
    // Increased by the replaced notifications step in init(). It counts runs of the step, not
    // notifications.
    int m_notificationRuns = 0;

    ContentView &view() const { return *m_fixture->view; }
    AppDataStore &store() const { return *m_fixture->store(); }
    // The cast gives null if the section has another type; sync() and afterTurn() count on the
    // calendar section being there.
    CalendarState *calendar() const { return qobject_cast<CalendarState *>(view().section(QStringLiteral("calendar"))); }
    SystemCalendarSync *sync() const { return calendar()->systemCalendar(); }
    ClientStatsCache *stats() const { return ClientStatsCache::of(&store()); }

    // What one change ran: notifications, calendar, copy, clients.
    struct Ran
    {
        int notifications = 0;
        int calendar = 0;
        // True only if the change itself led to a scheduled copy; one that was already waiting
        // gives false.
        bool copy = false;
        int clients = 0;
        // False if the steps were still pending when either wait ran out, in which case the counts
        // above prove nothing.
        bool settled = false;
    };
    // Runs the change once and returns what the counters gained. For example, a cache revision
    // going from 4 to 5 gives calendar = 1. Both waits are needed: the first keeps earlier work
    // out of the count, the second lets the steps of this change finish.
    template<typename Change>
    Ran afterTurn(Change change)
    {
        // Whatever the setting up asked for has run.
        const auto settled = [this] { return view().changeHandlers()->pending() == ChangeHandlers::Steps(); };
        bool ranAll = QTest::qWaitFor(settled);
        // Turns the event loop a little longer, so that work queued by the last steps is done
        // before the counters are read.
        QTest::qWait(10);
        const int notifications = m_notificationRuns;
        const int revision = calendar()->cacheRevision();
        const int clients = stats()->rebuildCount();
        const bool copyBefore = sync()->isCopyScheduled();
        change();
        // The wait stands to the left of && so that it runs even when the first one timed out; the
        // other way round, the counters would be read too early.
        ranAll = QTest::qWaitFor(settled) && ranAll;
        QTest::qWait(10);
        return Ran{m_notificationRuns - notifications, calendar()->cacheRevision() - revision,
                   !copyBefore && sync()->isCopyScheduled(), stats()->rebuildCount() - clients, ranAll};
    }

private Q_SLOTS:
    // Set once, before any test builds its dates.
    void initTestCase() { CalendarFixture::useParis(); }

    // The window has to exist first, because sync(), store() and view() all go through it.
    // Switching the change handlers on is left to the tests that need it.
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        m_memory = std::make_shared<MemorySystemCalendar>();
        // A single local source is offered.
        m_memory->sourceList = {{QStringLiteral("local"), QStringLiteral("Sur cet ordinateur"), SystemCalendarSource::Type::local}};
        sync()->setBackend(m_memory);
        // A minute is far longer than a test should take, so a scheduled copy stays scheduled and
        // can be observed without running.
        sync()->setDebounceInterval(60000);
        m_notificationRuns = 0;
        // The real refresh, counted.
        view().changeHandlers()->setStep(ChangeHandlers::RefreshNotifications, [this] {
            // The count goes up before the real refresh is called, so the step is counted and
            // still does its work.
            ++m_notificationRuns;
            view().notifications()->refreshNotifications();
        });
        // Only the two status lists are taken from the session; clients, activities and documents
        // are set below so that the counts are known.
        AppDatabase db = CalendarFixture::session();
        store().setInvoiceStatuses(db.invoiceStatuses);
        store().setQuoteStatuses(db.quoteStatuses);
        store().setClients({client(1), client(2), client(3)});
        // Client 1 starts with one unfinished activity, one finished one and one quote, client 2
        // with one paid invoice, and client 3 with nothing.
        store().setProjects({project(10, 1, QStringLiteral("En cours")), project(11, 1, QStringLiteral("Terminé"))});
        store().setDocuments({document(20, 1, CommercialDocumentKind::quote),
                              document(21, 2, CommercialDocumentKind::invoice, CalendarFixture::paidInvoice)});
    }

    // Runs after failed tests as well. A copy in progress is given time to end before the window
    // and then the backend are released.
    void cleanup()
    {
        if (m_fixture)
            QTRY_VERIFY(!sync()->isSyncingToICloud());
        m_fixture.reset();
        m_memory.reset();
    }

    void countersFollowTheirRules_data()
    {
        QTest::addColumn<QList<ClientItem>>("clients");
        QTest::addColumn<QList<ProjectItem>>("projects");
        QTest::addColumn<QList<CommercialDocumentItem>>("documents");
        QTest::addColumn<QList<int>>("clientNumbers");
        // The three figures of each Stats are unfinished activities, quotes and invoices, in that
        // order.
        QTest::addColumn<QList<Stats>>("expected");

        const QList<ClientItem> two{client(1), client(2)};
        QTest::newRow("a client without records has zeros")
            << two << QList<ProjectItem>() << QList<CommercialDocumentItem>() << QList<int>{1, 2}
            << QList<Stats>{{0, 0, 0}, {0, 0, 0}};
        // Only activity 10 is finished. Different capitals, a leading space and "Annulé" leave 11,
        // 12 and 13 counted, hence 3; activity 14 has no client and counts for nobody.
        QTest::newRow("only an exact \"Terminé\" is finished")
            << two
            << QList<ProjectItem>{project(10, 1, QStringLiteral("Terminé")), project(11, 1, QStringLiteral("terminé")),
                                  project(12, 1, QStringLiteral(" Terminé")), project(13, 1, QStringLiteral("Annulé")),
                                  project(14, 0, QStringLiteral("En cours"))}
            << QList<CommercialDocumentItem>() << QList<int>{1, 2} << QList<Stats>{{3, 0, 0}, {0, 0, 0}};
        // For client 2, quote 20 gives one quote, and invoices 21 (cancelled) and 22 (no status)
        // give two invoices. Document 23 has no client.
        QTest::newRow("every status of a quote or an invoice counts")
            << two << QList<ProjectItem>()
            << QList<CommercialDocumentItem>{document(20, 2, CommercialDocumentKind::quote, CalendarFixture::draftQuote),
                                             document(21, 2, CommercialDocumentKind::invoice, CalendarFixture::cancelledInvoice),
                                             document(22, 2, CommercialDocumentKind::invoice),
                                             document(23, 0, CommercialDocumentKind::quote)}
            << QList<int>{1, 2} << QList<Stats>{{0, 0, 0}, {0, 1, 2}};
        // Both records point to client 9, who is not in the list, and must not be credited to
        // client 1.
        QTest::newRow("records of a client not listed add nothing")
            << QList<ClientItem>{client(1)} << QList<ProjectItem>{project(10, 9, QStringLiteral("En cours"))}
            << QList<CommercialDocumentItem>{document(20, 9, CommercialDocumentKind::quote)} << QList<int>{1}
            << QList<Stats>{{0, 0, 0}};
    }
    void countersFollowTheirRules()
    {
        QFETCH(QList<ClientItem>, clients);
        QFETCH(QList<ProjectItem>, projects);
        QFETCH(QList<CommercialDocumentItem>, documents);
        QFETCH(QList<int>, clientNumbers);
        QFETCH(QList<Stats>, expected);
        const auto counted = ClientStatsRules::countByClient(clients, projects, documents);
        // Each listed client has an entry, even without records, and nobody else does.
        QCOMPARE(counted.size(), clients.size());
        // The default of -1 is a value no count can have, so a client missing from the result
        // fails here instead of passing for one with zeros.
        for (int i = 0; i < clientNumbers.size(); ++i)
            QCOMPARE(counted.value(numbered(clientNumbers.at(i)), Stats{-1, -1, -1}), expected.at(i));
        QVERIFY(!counted.contains(numbered(9)));
    }

    // Each list rebuilds what depends on it and nothing else.
    void eachChangeRebuildsWhatDependsOnIt_data()
    {
        // The first column names the edit that the test below picks; the others say how often each
        // step runs for it and whether a copy gets scheduled.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("notifications");
        QTest::addColumn<int>("calendar");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<int>("clients");
        QTest::newRow("a client edited: counters only") << "clients" << 0 << 0 << false << 1;
        QTest::newRow("an expense edited: calendar entries only") << "purchases" << 0 << 1 << false << 0;
        QTest::newRow("a stock item edited: notifications only") << "stock" << 1 << 0 << false << 0;
        QTest::newRow("a document edited: everything") << "documents" << 1 << 1 << true << 1;
        QTest::newRow("an activity edited: everything") << "projects" << 1 << 1 << true << 1;
        QTest::newRow("a personal event: all but the counters") << "events" << 1 << 1 << true << 0;
        QTest::newRow("a status renamed: calendar entries only") << "statuses" << 0 << 1 << false << 0;
        // The same disabled categories in another order hide the same entries, so not even the
        // calendar is rebuilt, whereas the added key in the next row does rebuild it.
        QTest::newRow("filter keys reordered: nothing") << "filter order" << 0 << 0 << false << 0;
        QTest::newRow("a filter key added: calendar entries only") << "filter key" << 0 << 1 << false << 0;
    }
    void eachChangeRebuildsWhatDependsOnIt()
    {
        QFETCH(QString, change);
        QFETCH(int, notifications);
        QFETCH(int, calendar);
        QFETCH(bool, copy);
        QFETCH(int, clients);
        // Stored beforehand so that the "filter order" change has two keys to swap.
        store().editPreferences([](AppPreferences &p) {
            p.calendarDisabledCategories = {QStringLiteral("Projets"), QStringLiteral("Achats")};
        });
        view().changeHandlers()->setActive(true);
        // Access has to be granted and the sync at rest before measuring; otherwise no copy would
        // be scheduled, or work from connecting would be mixed in.
        sync()->requestCalendarAccess();
        QTRY_VERIFY(sync()->calendarICloudAuthorized() && sync()->isIdle());
        // A copy already waiting here would make afterTurn() report false for every change.
        QVERIFY(!sync()->isCopyScheduled());

        // Exactly one edit runs, chosen by name. A name without a branch edits nothing, so a new
        // row in the table needs its own branch here.
        const Ran ran = afterTurn([&] {
            AppDataStore &s = store();
            if (change == QLatin1String("clients"))
                s.editClients([](QList<ClientItem> &list) { list[0].firstName = QStringLiteral("Léa"); });
            else if (change == QLatin1String("purchases"))
                s.editAccountingPurchases([](QList<AccountingPurchaseItem> &list) {
                    // An id and a date are enough: the row is about which steps an added expense
                    // starts, not about its content.
                    AccountingPurchaseItem purchase;
                    purchase.id = numbered(30);
                    purchase.purchaseDate = at(2026, 3, 2);
                    list.append(purchase);
                });
            else if (change == QLatin1String("stock"))
                s.editStockItems([](QList<StockItem> &list) {
                    StockItem item;
                    item.id = numbered(40);
                    item.title = QStringLiteral("Papier");
                    list.append(item);
                });
            else if (change == QLatin1String("documents"))
                s.editDocuments([](QList<CommercialDocumentItem> &list) { list.removeFirst(); });
            else if (change == QLatin1String("projects"))
                s.editProjects([](QList<ProjectItem> &list) { list[1].status = QStringLiteral("En cours"); });
            else if (change == QLatin1String("events"))
                s.editCustomCalendarEvents([](QList<CustomCalendarEvent> &list) {
                    CustomCalendarEvent event;
                    event.id = numbered(50);
                    event.title = QStringLiteral("Rendez-vous");
                    event.date = at(2026, 3, 12);
                    list.append(event);
                });
            else if (change == QLatin1String("statuses"))
                s.editInvoiceStatuses([](QList<TagItem> &list) { list[0].name = QStringLiteral("Expédiée"); });
            else if (change == QLatin1String("filter order"))
                s.editPreferences([](AppPreferences &p) {
                    // The two keys stored above, swapped.
                    p.calendarDisabledCategories = {QStringLiteral("Achats"), QStringLiteral("Projets")};
                });
            else if (change == QLatin1String("filter key"))
                s.editPreferences([](AppPreferences &p) { p.calendarHiddenFilters = {QStringLiteral("URSSAF")}; });
        });
        // Checked before the counts, which mean nothing if steps were still pending.
        QVERIFY(ran.settled);
        QCOMPARE(ran.notifications, notifications);
        QCOMPARE(ran.calendar, calendar);
        QCOMPARE(ran.copy, copy);
        QCOMPARE(ran.clients, clients);
    }

    // The counters the client cards show come from the one rebuild of the change.
    void cardsShowTheRebuiltCounters()
    {
        view().changeHandlers()->setActive(true);
        ClientsState *clients = qobject_cast<ClientsState *>(view().section(QStringLiteral("clients")));
        QVERIFY(clients);
        // Rebuilt by hand so that the starting values are known whatever the handlers have done so
        // far.
        stats()->rebuildClientStats();
        // Activity 10 and quote 20 count, the finished activity 11 does not. The extra parentheses
        // keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(stats()->cachedClientStats().value(numbered(1)), (Stats{1, 1, 0}));
        QCOMPARE(stats()->cachedClientStats().value(numbered(3)), (Stats{0, 0, 0}));
        // Read after the manual rebuild, so that only rebuilds caused by the edits below are
        // counted.
        const int before = stats()->rebuildCount();
        // Both lists are edited before the event loop turns, so the two changes have to share one
        // rebuild. Quote 23 and activity 12 raise their counts to 2, invoice 22 brings the first
        // invoice.
        store().editDocuments([](QList<CommercialDocumentItem> &list) {
            list.append(document(22, 1, CommercialDocumentKind::invoice));
            list.append(document(23, 1, CommercialDocumentKind::quote));
        });
        store().editProjects([](QList<ProjectItem> &list) { list.append(project(12, 1, QStringLiteral("À venir"))); });
        QTRY_COMPARE(stats()->cachedClientStats().value(numbered(1)), (Stats{2, 2, 1}));
        // Leaves time for a second rebuild to show up, if one had been queued.
        QTest::qWait(10);
        QCOMPARE(stats()->rebuildCount(), before + 1);

        // The cards' rows read those counters.
        QStandardItemModel source;
        // A one-row model standing in for the client list, with the two roles given to the rows
        // model: the record's id and the name to sort by.
        source.setItemRoleNames({{Qt::UserRole + 1, "recordID"}, {Qt::UserRole + 2, "sortName"}});
        auto *row = new QStandardItem;
        // The id is given as upper-case text without braces.
        row->setData(numbered(1).toString(QUuid::WithoutBraces).toUpper(), Qt::UserRole + 1);
        row->setData(QStringLiteral("Client 1"), Qt::UserRole + 2);
        source.appendRow(row);
        ClientListRows *rows = clients->rows();
        // Remembered because the source model lives on this function's stack; the former one is
        // put back at the end, before that model goes away.
        QAbstractItemModel *previous = rows->sourceModel();
        rows->setSourceModel(&source);
        const QHash<int, QByteArray> roles = rows->roleNames();
        // Role numbers are looked up by name, so the test does not depend on their values.
        const auto value = [&](const QByteArray &name) { return rows->index(0, 0).data(roles.key(name)).toInt(); };
        QCOMPARE(value("active"), 2);
        QCOMPARE(value("quotes"), 2);
        QCOMPARE(value("invoices"), 1);
        // Removes activity 12 again. The row has to follow from 2 to 1 without the test touching
        // its model.
        store().editProjects([](QList<ProjectItem> &list) { list.removeLast(); });
        QTRY_COMPARE(value("active"), 1);
        rows->setSourceModel(previous);
    }

    // The copy is scheduled by the change handlers only, 1.5 s after the last
    // change, and runs once for a burst of changes of several lists.
    void oneCopyAfterABurstOfChanges()
    {
        view().changeHandlers()->setActive(true);
        sync()->requestCalendarAccess();
        QTRY_VERIFY(sync()->calendarICloudAuthorized() && sync()->isIdle());
        // The real delay is checked as a constant; the test then runs with a shorter one to stay
        // quick.
        QCOMPARE(SystemCalendarSync::debounceMs, 1500);
        sync()->setDebounceInterval(150);
        // Lets the work of setting up and connecting finish, so that the run counted below comes
        // from the edits.
        QTRY_VERIFY(view().changeHandlers()->pending() == ChangeHandlers::Steps());
        const int runs = sync()->runsStarted();
        store().editDocuments([](QList<CommercialDocumentItem> &list) { list.removeFirst(); });
        // Not inside the change: the entries are rebuilt first, at the next turn.
        QVERIFY(!sync()->isCopyScheduled());
        QTRY_VERIFY(sync()->isCopyScheduled());
        // 60 ms is less than the 150 ms delay, so the next edits arrive while the first copy is
        // still waiting.
        QTest::qWait(60);
        // These two edits leave their lists as they were. Whether or not they restart the delay,
        // the burst must end in a single run.
        store().editRecurringPurchases([](QList<RecurringPurchase> &) {});
        store().editProjects([](QList<ProjectItem> &) {});
        QTRY_COMPARE(sync()->runsStarted(), runs + 1);
        QTRY_VERIFY(!sync()->isSyncingToICloud());
        // Twice the delay, long enough for an unwanted second copy to have started.
        QTest::qWait(300);
        QCOMPARE(sync()->runsStarted(), runs + 1);
    }

    // At the first appearance a copy is scheduled only with access and a calendar.
    void firstAppearanceSchedulesACopyOnlyWhenConnected_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("access and a calendar") << true;
        QTest::newRow("no calendar") << false;
    }
    void firstAppearanceSchedulesACopyOnlyWhenConnected()
    {
        QFETCH(bool, connected);
        // In the other row access is never requested, so the sync stays without authorisation,
        // which is checked below.
        if (connected) {
            sync()->requestCalendarAccess();
            QTRY_VERIFY(sync()->calendarICloudAuthorized() && sync()->isIdle());
        }
        // The copy must still be waiting at the last check, not already started.
        sync()->setDebounceInterval(60000);
        view().setShowLaunchOverlay(false);
        view().mainLayoutDidAppear();
        QCOMPARE(sync()->calendarICloudAuthorized(), connected);
        // Read after the layout has appeared and before the event loop turns: the rebuild is
        // expected later, so the revision has to rise from here. That rise is also the sign that
        // the copy's scheduling can be checked.
        const int revision = calendar()->cacheRevision();
        QTRY_VERIFY(calendar()->cacheRevision() > revision);
        QCOMPARE(sync()->isCopyScheduled(), connected);
    }
};

// Creates an application object, which the main window and the event loop waits need.
QTEST_MAIN(TestChangeHandlers)
#include "tst_change_handlers.moc"
