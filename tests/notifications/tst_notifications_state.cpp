// The notifications of a window over a session with late invoices: toasts and
// desktop notifications sent once in the life of the session file, the toasts
// leaving by themselves unless pointed at, the user's choices kept in the
// states and saved through the writer (one write for many choices), the
// desktop notifications of gone items and of another session withdrawn, and
// the change handlers running their steps in one order.

#include "contributions/declaration_reminders.h"
#include "model/stock_records.h"
#include "model/urssaf_records.h"
#include "notifications/change_handlers.h"
#include "notifications/notifications_state.h"
#include "notifications/system_notifications.h"
#include "notifications_fixture.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/fake_section_services.h"
#include "support/held_pool.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace NotificationsFixture;
using CalendarFixture::paris;

namespace {

// An item with nothing in stock, which the sources turn into a notification. Its ID comes from the
// same number n, so a test finds the item again by number: emptyStock(100) is expected under
// id("stock.out.", 100).
StockItem emptyStock(int n)
{
    StockItem item;
    item.id = numbered(n);
    item.title = QStringLiteral("Article %1").arg(n);
    item.quantity = 0;
    return item;
}

} // namespace

// Each test runs on a session file in a sandbox, a store read from it, a notifications state over
// that store and an in-memory desktop. init() opens the two late invoices of twoLateInvoices(); a
// test that needs other records calls open() again with its own session, and reopen() stands for
// closing the window and coming back. Tests move the clock by assigning m_now, while the delays of
// toasts, snoozes and saves run in real time and are waited for.
class TestNotificationsState : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreSandbox> m_sandbox;
    // Outlives the windows made by reopen(), so its lists add up over several windows of one test:
    // a notification sent again after a relaunch shows as a third entry in addedIdentifiers.
    std::unique_ptr<InMemoryNotifications> m_system;
    // The services are built on a raw pointer to the store, and the state on raw pointers to both,
    // so the three are declared, made and released in dependency order.
    std::unique_ptr<AppDataStore> m_store;
    std::unique_ptr<FakeSectionServices> m_services;
    std::unique_ptr<NotificationsState> m_state;
    // The time the state reads through its clock. Assigning it starts nothing by itself: a test
    // must also cause a refresh, an edit or a timer for the new time to show.
    QDateTime m_now;

    // A session of two late invoices (one later than the other) and a paid one.
    static AppDatabase twoLateInvoices()
    {
        AppDatabase db = CalendarFixture::session();
        // A fixed ID, because the desktop requests carry the session's ID and the tests compare it
        // with idText(numbered(500)).
        db.sessionID = numbered(500);
        // F-2 was issued a month before F-1 with the same zero days to pay, so it is the later of
        // the two and comes first in the expected lists. F-3 has F-2's dates but is paid, which
        // shows that the status alone keeps it out: the count is 2, not 3.
        db.documents = {invoice(1, QStringLiteral("F-1"), at(2026, 3, 1), 0),
                        invoice(2, QStringLiteral("F-2"), at(2026, 2, 1), 0),
                        invoice(3, QStringLiteral("F-3"), at(2026, 2, 1), 0, CalendarFixture::paidInvoice)};
        return db;
    }

    // Writes the session straight to the file, past the store and its writer, then opens a window
    // on it. Called again in a test, it replaces the session and the window init() made, and puts
    // the toast delay back to 150 ms, so another delay must be set after it.
    void open(const AppDatabase &db)
    {
        StoreSandbox::writeSession(m_sandbox->databasePath(), db);
        reopen();
    }
    // A new window over the session file as it was last written.
    void reopen()
    {
        // The state and the services go before the store is replaced, as both were built on a
        // pointer to the old one; the assignment below destroys that store.
        m_state.reset();
        m_services.reset();
        // The new store reads the session from the file, so what the old window held but had not
        // saved is lost here. A test that edits the store and reopens has to save first.
        m_store = std::make_unique<AppDataStore>();
        // New services count from zero, which lets a test tell the saves of this window from those
        // of the one before.
        m_services = std::make_unique<FakeSectionServices>(m_store.get());
        m_state = std::make_unique<NotificationsState>(m_store.get(), m_services.get(),
                                                       [](const QString &) { return nullptr; });
        // The clock reads m_now at each call instead of keeping a copy, so a test can move the
        // time of a window already open.
        m_state->setClock([this] { return m_now; }, paris());
        // Short enough for a test to wait until toasts leave by themselves. Tests that need them
        // to stay longer set their own delay after opening.
        m_state->setToastDismissDelay(150);
    }
    // `count` late invoices numbered from `first`, every fourth one paid.
    static AppDatabase manyLateInvoices(int count, int first = 1)
    {
        // Three in four are late: with a count of 8, those at i = 3 and i = 7 are paid and 6 are
        // left. The dates repeat every 60 invoices and the days to pay every 3, so in a large list
        // many fall due on the same day and the order among equals is tested too.
        AppDatabase db = CalendarFixture::session();
        db.sessionID = numbered(500);
        QList<CommercialDocumentItem> documents;
        documents.reserve(count);
        for (int i = 0; i < count; ++i) {
            // Only the ID and the number on the invoice follow `first`; dates and status follow i.
            // Two lists of one count with different starts are thus alike in all but their IDs,
            // and a mix-up between them shows in the IDs.
            const int n = first + i;
            documents.append(invoice(n, QStringLiteral("F-%1").arg(n), at(2026, 1, 1).addDays(i % 60), i % 3,
                                     i % 4 == 3 ? CalendarFixture::paidInvoice : CalendarFixture::sentInvoice));
        }
        db.documents = documents;
        return db;
    }
    static QStringList idsOf(const QList<NotificationItem> &items)
    {
        QStringList ids;
        for (const NotificationItem &item : items)
            ids.append(item.id);
        return ids;
    }
    // Read from the queue, not from the row model that toasts() gives; tests compare the two where
    // they must agree.
    QStringList toastIDs() const
    {
        QStringList ids;
        for (const NotificationItem &item : m_state->toastQueue())
            ids.append(item.id);
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        CalendarFixture::useParis();
        qunsetenv("VELBRA_HIDE_TOASTS");
    }

    void init()
    {
        // The time is set before open(), because the window works out its centre on opening and
        // reads this clock to tell what is late.
        m_now = now();
        m_sandbox = std::make_unique<StoreSandbox>();
        m_system = std::make_unique<InMemoryNotifications>();
        // The desktop double holds its own copy of the time and does not follow m_now, so a test
        // that moves the clock sets it here again.
        m_system->now = m_now;
        // Registered before the window is made, so that the state meets this double and not the
        // desktop of the machine running the tests.
        SystemNotifications::setCurrent(m_system.get());
        open(twoLateInvoices());
    }
    // Takes things down in the reverse of their use: the window's objects while the desktop double
    // is still registered, then the registration, so that it does not point at a destroyed object,
    // then the double, and last the sandbox that holds the session file.
    void cleanup()
    {
        m_state.reset();
        m_services.reset();
        m_store.reset();
        SystemNotifications::setCurrent(nullptr);
        m_system.reset();
        m_sandbox.reset();
    }

    // Toasted and sent once, in list order; after a relaunch neither again (the
    // states were saved), though the items stay in the centre.
    void toastsAndSendsNewItemsOnce()
    {
        const QString late1 = id("invoice.late.", 1);
        const QString late2 = id("invoice.late.", 2);
        // The centre is filled by opening the window, before any refresh. Toasts and desktop
        // notifications come from refreshNotifications(), called next.
        QCOMPARE(m_state->count(), 2);
        m_state->refreshNotifications();
        QCOMPARE(toastIDs(), (QStringList{late2, late1}));
        QCOMPARE(m_system->addedIdentifiers, (QStringList{late2, late1}));
        QVERIFY(m_system->pending(late2)->critical);
        QCOMPARE(m_system->pending(late2)->session, idText(numbered(500)));
        // The first toast's time is kept in the item's state. It is the mark that stops a second
        // toast, both at the refresh below and after the relaunch.
        QCOMPARE(*m_store->notificationStates().value(late1).firstToastedAt, m_now);

        m_state->refreshNotifications();
        QCOMPARE(m_system->addedIdentifiers.size(), 2);
        QCOMPARE(m_state->toastQueue().size(), 2);
        // One write for both states.
        QTRY_COMPARE(m_services->backgroundSaves, 1);
        // Once no save is pending the count is read again: the wait above ends as soon as the
        // first save is counted and would miss a second one close behind it.
        QTRY_COMPARE(m_services->pendingSaves, 0);
        QCOMPARE(m_services->backgroundSaves, 1);

        // A day later the invoices are still late and their day counts have moved on, yet that
        // must not make them new.
        m_now = m_now.addDays(1);
        reopen();
        m_system->now = m_now;
        m_state->refreshNotifications();
        QVERIFY(m_state->toastQueue().isEmpty());
        // The double kept its list through the relaunch, so 2 is the total for both windows.
        QCOMPARE(m_system->addedIdentifiers.size(), 2);
        QCOMPARE(m_state->count(), 2);
        // The services are new, so zero means that the second window's refresh found nothing to
        // mark and asked for no save.
        QCOMPARE(m_services->backgroundSaves, 0);
    }

    // Permission: none asked by a refresh; provisional is enough.
    void sendsOnlyWhenAllowed_data()
    {
        QTest::addColumn<NotificationAuthorization>("status");
        QTest::addColumn<int>("sent");
        QTest::newRow("not determined") << NotificationAuthorization::notDetermined << 0;
        QTest::newRow("denied") << NotificationAuthorization::denied << 0;
        QTest::newRow("provisional") << NotificationAuthorization::provisional << 2;
        QTest::newRow("authorized") << NotificationAuthorization::authorized << 2;
    }
    void sendsOnlyWhenAllowed()
    {
        QFETCH(NotificationAuthorization, status);
        QFETCH(int, sent);
        // Set after init() has opened the window, so the refresh must go by the permission as it
        // stands when it runs, not as it was on opening.
        m_system->status = status;
        m_state->refreshNotifications();
        // The toasts inside the window do not depend on the desktop's permission: both show even
        // when it is denied and nothing is sent.
        QCOMPARE(m_state->toastQueue().size(), 2);
        QCOMPARE(m_system->addedIdentifiers.size(), sent);
        QCOMPARE(m_system->authorizationRequests, 0);
    }

    // A toast leaves by itself; not while pointed at; and a fresh delay once left.
    void toastsLeaveUnlessPointedAt()
    {
        const QString late1 = id("invoice.late.", 1);
        const QString late2 = id("invoice.late.", 2);
        m_state->refreshNotifications();
        // Pointing at late1 stops its countdown alone; late2 keeps its own and leaves after the
        // 150 ms set by reopen().
        m_state->toastHoverChanged(true, late1);
        QTRY_COMPARE(toastIDs(), QStringList{late1});
        QCOMPARE(m_state->toasts()->rowCount(), 1);
        // Twice the toast delay, so a countdown that had gone on under the pointer would have
        // taken the toast away by now.
        QTest::qWait(300);
        QCOMPARE(toastIDs(), QStringList{late1});
        QVERIFY(m_state->pendingToastDismissals().isEmpty());
        m_state->toastHoverChanged(false, late1);
        // The countdown starts again as soon as the pointer leaves, with no refresh needed.
        QCOMPARE(m_state->pendingToastDismissals(), QStringList{late1});
        QTRY_VERIFY(m_state->toastQueue().isEmpty());
        QVERIFY(m_state->pendingToastDismissals().isEmpty());
        // Leaving by itself changes nothing of the item: still in the centre.
        QCOMPARE(m_state->count(), 2);
        // late2 left when its time was up. toastDismissed stands for the user's own choice to hide
        // a toast, so it must stay false here.
        QVERIFY(!m_store->notificationStates().value(late2).toastDismissed);
    }

    // Hundreds of toasts at once: those whose time is up leave together, in
    // one change of the stack; one pointed at stays, and one whose pointer
    // left later keeps its own delay.
    void manyToastsLeaveTogetherEachAfterItsOwnDelay()
    {
        AppDatabase db = twoLateInvoices();
        for (int i = 0; i < 400; ++i) {
            StockItem item;
            item.id = numbered(2000 + i);
            item.title = QStringLiteral("Article %1").arg(i);
            item.quantity = 0;
            db.stockItems.append(item);
        }
        open(db);
        // Set after open(), which puts the delay back to 150 ms, and before the refresh that
        // starts the countdowns.
        m_state->setToastDismissDelay(800);
        const QString late1 = id("invoice.late.", 1);
        // The article made at i = 7, in the middle of the queue, so that the toasts leaving at
        // once lie on both sides of one that stays.
        const QString kept = id("stock.out.", 2007);
        m_state->refreshNotifications();
        QCOMPARE(m_state->toastQueue().size(), 402);
        QCOMPARE(m_state->pendingToastDismissals().size(), 402);
        m_state->toastHoverChanged(true, kept);
        m_state->toastHoverChanged(true, late1);
        // Half the delay. With the refresh at 0 ms, the untouched toasts are due at about 800 ms,
        // while late1, left by the pointer at about 400, gets a fresh 800 and is due at about
        // 1200. The two times lie far enough apart to be seen as two changes.
        QTest::qWait(400);
        m_state->toastHoverChanged(false, late1);
        QCOMPARE(m_state->toastQueue().size(), 402);

        QList<QStringList> changes;
        // Each signal notes the queue as it stands at that moment. The number of entries is the
        // number of changes the stack's view is told of, so 400 toasts leaving one by one would
        // give 400 entries instead of one.
        connect(m_state->toasts(), &NotificationRowModel::countChanged, this, [&] { changes.append(toastIDs()); });
        QTRY_COMPARE(changes.size(), 1);
        // First change: 402 toasts less the 400 whose time was up. The two left keep their order
        // in the queue.
        QCOMPARE(changes.first(), (QStringList{late1, kept}));
        QCOMPARE(m_state->toasts()->rowCount(), 2);
        QTRY_COMPARE(changes.size(), 2);
        QCOMPARE(changes.last(), QStringList{kept});
        QVERIFY(m_state->pendingToastDismissals().isEmpty());
        // Some more time, to see that the toast still pointed at does not follow the others.
        QTest::qWait(100);
        QCOMPARE(toastIDs(), QStringList{kept});
        // Every item stays in the centre.
        QCOMPARE(m_state->count(), 402);
    }

    // Each choice: the state, the toast gone, the desktop notification withdrawn, the centre.
    void choicesChangeTheStates_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("countAfter");
        // Snoozed or never shown, the item leaves the centre and one of the two is left. Hiding
        // the toast touches the toast alone, so the centre still counts 2.
        QTest::newRow("snooze one hour") << QStringLiteral("snooze") << 1;
        QTest::newRow("hide the toast") << QStringLiteral("hide") << 2;
        QTest::newRow("never show") << QStringLiteral("never") << 1;
    }
    void choicesChangeTheStates()
    {
        QFETCH(QString, choice);
        QFETCH(int, countAfter);
        const QString late1 = id("invoice.late.", 1);
        m_state->refreshNotifications();
        // The refresh has its own save, for the times of the first toasts. It must be finished
        // before the choice is made, or the two could go out in one write and the wait for a
        // second save below would fail.
        QTRY_COMPARE(m_services->backgroundSaves, 1);
        QTRY_COMPARE(m_services->pendingSaves, 0);
        if (choice == QLatin1String("snooze"))
            m_state->snoozeNotification(late1, 3600);
        else if (choice == QLatin1String("hide"))
            m_state->hideNotificationToast(late1);
        else
            m_state->neverShowNotification(late1);
        QCOMPARE(m_state->count(), countAfter);
        QVERIFY(!toastIDs().contains(late1));
        QVERIFY(!m_state->pendingToastDismissals().contains(late1));
        QVERIFY(!m_system->pending(late1));
        // Withdrawn both from what is still to be shown and from what the desktop already shows.
        QVERIFY(m_system->removedDelivered.contains(late1));
        QTRY_COMPARE(m_services->backgroundSaves, 2);
        // The file is read next, and it holds the choice once the writer has nothing left to do.
        QTRY_COMPARE(m_services->pendingSaves, 0);

        // Read from the file, not from the store, to prove that the choice outlives the window.
        const NotificationState state = StoreSandbox::readSession(m_sandbox->databasePath())
                                            ->notificationStates->value(late1);
        // All three marks are checked for each choice, so one that set its own and also another
        // would fail.
        QCOMPARE(state.snoozedUntil.has_value(), choice == QLatin1String("snooze"));
        if (state.snoozedUntil)
            QCOMPARE(*state.snoozedUntil, m_now.addSecs(3600));
        QCOMPARE(state.toastDismissed, choice == QLatin1String("hide"));
        QCOMPARE(state.neverShow, choice == QLatin1String("never"));
        // The choice is added to the state already there. Were this time lost, the item would
        // count as new at the next refresh and be toasted again.
        QCOMPARE(*state.firstToastedAt, m_now);
    }

    // A snooze that ends brings the item back to the bell by itself, without a new toast.
    void snoozeEndsWithoutANewToast()
    {
        const QString late1 = id("invoice.late.", 1);
        m_state->refreshNotifications();
        // In seconds, so this is 300 ms: long enough to see the item gone on the next line, short
        // enough to wait for its end.
        m_state->snoozeNotification(late1, 0.3);
        QCOMPARE(m_state->count(), 1);
        // The wake-up comes by real time, but whether the snooze is over is judged by the test's
        // clock. Left where it was, the clock would keep the item snoozed when the wake-up comes.
        m_now = m_now.addMSecs(300);
        QTRY_COMPARE(m_state->count(), 2);
        m_state->refreshNotifications();
        QVERIFY(!toastIDs().contains(late1));
        // Sent once, by the refresh before the snooze, and not again on its return.
        QCOMPARE(m_system->addedIdentifiers.count(late1), 1);
    }

    // Snoozing a hundred items in a row writes the session once, through the writer.
    void manyChoicesWriteOnce()
    {
        AppDatabase db = twoLateInvoices();
        for (int n = 100; n < 200; ++n)
            db.stockItems.append(emptyStock(n));
        open(db);
        // The 100 articles out of stock and the two late invoices.
        QCOMPARE(m_state->count(), 102);
        for (int n = 100; n < 200; ++n)
            m_state->snoozeNotification(id("stock.out.", n), 86400);
        QCOMPARE(m_state->count(), 2);
        // Nothing is written while the choices are being made: the save waits for the event loop,
        // which is how a hundred changes come to share one.
        QCOMPARE(m_services->backgroundSaves, 0);
        QTRY_COMPARE(m_services->backgroundSaves, 1);
        QTRY_COMPARE(m_services->pendingSaves, 0);
        // Time for a second write to show itself, had one been queued behind the first.
        QTest::qWait(50);
        QCOMPARE(m_services->backgroundSaves, 1);
        // No refresh ran in this test, so the two invoices were not toasted and have no state; the
        // 100 are the snoozed articles.
        QCOMPARE(StoreSandbox::readSession(m_sandbox->databasePath())->notificationStates->size(), 100);
    }

    // After each change of the records, the centre lists its rows in the order
    // compareNotificationItems gives the items, as a new window over the saved
    // session does: activities ending on the same days written in other zones,
    // one moved a second, one cancelled, an item of stock run out.
    void centreKeepsTheItemsOrderAfterEachChange()
    {
        AppDatabase db = twoLateInvoices();
        // The 40 activities end on four days, ten on each, at one same instant per day. This
        // leaves many ties for the sort to settle.
        const QDateTime end = at(2026, 3, 12, 9);
        for (int n = 0; n < 40; ++n) {
            ProjectItem project;
            project.id = numbered(300 + n);
            project.title = QStringLiteral("Activité %1").arg(n);
            const QDateTime day = end.addDays(n % 4);
            // The same instant in three forms by n % 3: local time, five hours behind UTC, or as
            // given. Since 3 and 4 share no factor, each of the four days gets all three forms,
            // and an order that compared written dates or hours instead of instants would differ
            // from the expected one.
            project.endDate = n % 3 == 0 ? day.toLocalTime() : n % 3 == 1 ? day.toOffsetFromUtc(-5 * 3600) : day;
            db.projects.append(project);
        }
        open(db);
        const auto shownIDs = [this] {
            QStringList ids;
            for (const NotificationRowValue &row : m_state->centerItems()->rows())
                ids.append(row.itemID);
            return ids;
        };
        // The reference list: built anew from the store as it is now, then sorted stably, so items
        // that compare equal keep the order they were built in. The centre has to settle its ties
        // in the same way.
        const auto expectedIDs = [this] {
            QList<NotificationItem> items =
                NotificationItems::buildAll(NotificationSources::of(*m_store), m_now, paris());
            std::stable_sort(items.begin(), items.end(), NotificationItems::compareNotificationItems);
            QStringList ids;
            for (const NotificationItem &item : std::as_const(items))
                ids.append(item.id);
            return ids;
        };
        QCOMPARE(shownIDs().size(), 42);
        QCOMPARE(shownIDs(), expectedIDs());
        const std::vector<std::function<void()>> changes{
            [this] {
                // Activity 5 is one of ten ending at one instant (5 % 4 = 1, the second day). One
                // second is enough to part it from the other nine without changing its day.
                m_store->editProjects([](QList<ProjectItem> &projects) {
                    projects[5].endDate = projects[5].endDate->addSecs(-1);
                });
            },
            [this] { m_store->editProjects([](QList<ProjectItem> &projects) { projects[7].isCancelled = true; }); },
            [this] { m_store->editStockItems([](QList<StockItem> &items) { items.append(emptyStock(100)); }); },
            [this] {
                // Moves the first activity from the first day to the fourth (39 % 4 = 3), and
                // writes its end in UTC, so it must find its place among equals written otherwise.
                m_store->editProjects([](QList<ProjectItem> &projects) {
                    projects[0].endDate = projects[39].endDate->toUTC();
                });
            },
        };
        for (const auto &change : changes) {
            const QStringList before = shownIDs();
            change();
            // The centre follows an edit on a later turn of the event loop. Each change in the
            // list above therefore has to alter the shown order; one that did not would wait here
            // until the test fails.
            QTRY_VERIFY(shownIDs() != before);
            QCOMPARE(shownIDs(), expectedIDs());
        }
        // save() returns something that tests false when all went well. The edits must be in the
        // file before reopen(), which reads from there.
        QVERIFY(!m_store->save());
        const QStringList last = shownIDs();
        reopen();
        QCOMPARE(shownIDs(), last);
    }

    // The centre's rows after each change read as those of a new window over
    // the same store, and a view that follows only the model's signals shows
    // the same rows: an item gone from the middle, one come, one changed, the
    // next day, the first one gone.
    void centreRowsFollowEachChangeInStep()
    {
        AppDatabase db = twoLateInvoices();
        for (int n = 100; n < 160; ++n)
            db.stockItems.append(emptyStock(n));
        open(db);
        NotificationRowModel *model = m_state->centerItems();
        // Checks on each signal that the model keeps Qt's rules for item models, and reports a
        // breach as a failure of this test.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // All that a row shows, joined in one text, so a change of title or day counts as much as
        // a change of item. Comparing IDs alone would let a stale row pass.
        const auto texts = [](const NotificationRowValue &row) {
            return QStringList{row.itemID, row.title, row.message, row.severity, row.dayText}.join(QLatin1Char('|'));
        };
        const auto rowAt = [&](int i) {
            return texts(model->data(model->index(i), NotificationRowModel::RowRole).value<NotificationRowValue>());
        };
        const auto modelRows = [&] {
            QStringList rows;
            for (int i = 0; i < model->rowCount(); ++i)
                rows.append(rowAt(i));
            return rows;
        };
        // A copy kept up to date by the signals alone from here on, as a list view would. A change
        // the model made without announcing it would leave this copy behind.
        QStringList view = modelRows();
        // `first` and `last` are both included: rows 3 to 5 are 5 - 3 + 1 = 3 rows.
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex &, int first, int last) { view.remove(first, last - first + 1); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
            // In rising order, so that each row is put at its final place, with those before it
            // already there.
            for (int i = first; i <= last; ++i)
                view.insert(i, rowAt(i));
        });
        connect(model, &QAbstractItemModel::dataChanged, this, [&](const QModelIndex &from, const QModelIndex &to) {
            for (int i = from.row(); i <= to.row(); ++i)
                view[i] = rowAt(i);
        });
        connect(model, &QAbstractItemModel::modelReset, this, [&] { view = modelRows(); });
        // A second state on the same store, with the same time and zone, builds its rows from
        // nothing. Comparing with it shows whether the rows updated step by step still match a
        // full build.
        const auto freshRows = [this, &texts] {
            FakeSectionServices services(m_store.get());
            NotificationsState fresh(m_store.get(), &services, [](const QString &) { return nullptr; });
            fresh.setClock([this] { return m_now; }, paris());
            QStringList rows;
            for (const NotificationRowValue &row : fresh.centerItems()->rows())
                rows.append(texts(row));
            return rows;
        };
        QCOMPARE(model->rowCount(), 62);
        const std::vector<std::function<void()>> changes{
            [this] { m_store->editStockItems([](QList<StockItem> &items) { items.removeAt(30); }); },
            [this] { m_store->editStockItems([](QList<StockItem> &items) { items.insert(10, emptyStock(200)); }); },
            [this] {
                m_store->editStockItems([](QList<StockItem> &items) { items[20].title = QStringLiteral("Renommé"); });
            },
            [this] {
                // Moving the clock tells the window nothing; the edit that follows makes the
                // centre look again. One article goes, and the rows that stay must also be right
                // for the new day.
                m_now = m_now.addDays(1);
                m_store->editStockItems([](QList<StockItem> &items) { items.removeLast(); });
            },
            [this] {
                m_store->editDocuments([](QList<CommercialDocumentItem> &documents) { documents.removeFirst(); });
            },
            [this] {
                // One article gone and one come in a single edit: the number of rows stays the
                // same, so a centre that compared only counts would miss it.
                m_store->editStockItems([](QList<StockItem> &items) {
                    items.removeAt(5);
                    items.append(emptyStock(201));
                });
            },
        };
        for (const auto &change : changes) {
            const QStringList before = modelRows();
            change();
            QTRY_VERIFY(modelRows() != before);
            // First the content against a full build, then the signals against the content: rows
            // can be right while what was announced about them is wrong.
            QCOMPARE(modelRows(), freshRows());
            QCOMPARE(view, modelRows());
        }
    }

    // An item whose invoice was paid leaves; its desktop notification is withdrawn at the next refresh.
    void goneItemsAreWithdrawn()
    {
        const QString late1 = id("invoice.late.", 1);
        m_state->refreshNotifications();
        m_store->editDocuments([](QList<CommercialDocumentItem> &documents) {
            documents.first().statusID = CalendarFixture::paidInvoice;
        });
        QTRY_COMPARE(m_state->count(), 1);
        // The centre drops a paid invoice when the records change, but the desktop is brought in
        // line by refreshNotifications(), so the request is still there between the two.
        QVERIFY(m_system->pending(late1));
        m_state->refreshNotifications();
        QVERIFY(!m_system->pending(late1));
        QVERIFY(m_system->removedDelivered.contains(late1));
        // The withdrawal is limited to the item that went; the other late invoice keeps its
        // notification.
        QVERIFY(!m_system->removedDelivered.contains(id("invoice.late.", 2)));
    }

    // Opening an item: its section, the toast gone, the centre closed, the state untouched.
    void opensTheItem()
    {
        AppDatabase db = twoLateInvoices();
        db.stockItems = {emptyStock(100)};
        open(db);
        m_state->refreshNotifications();
        QSignalSpy closed(m_state.get(), &NotificationsState::closeCenterRequested);
        m_state->performNotificationAction(id("stock.out.", 100));
        QCOMPARE(m_services->selectedMenuKey(), QStringLiteral("stock"));
        QCOMPARE(closed.size(), 1);
        QVERIFY(!toastIDs().contains(id("stock.out.", 100)));
        // Opening an item is no choice about its notification: the desktop request stays, unlike
        // after a snooze or a hidden toast.
        QVERIFY(m_system->pending(id("stock.out.", 100)));
        // A record deleted meanwhile: nothing selected, the toast still leaves.
        m_store->editDocuments([](QList<CommercialDocumentItem> &documents) { documents.removeFirst(); });
        // A known starting point: if the key is still "dashboard" after the action, no section was
        // chosen for the deleted record.
        m_services->setSelectedMenuKey(QStringLiteral("dashboard"));
        m_state->performNotificationAction(id("invoice.late.", 1));
        QCOMPARE(m_services->selectedMenuKey(), QStringLiteral("dashboard"));
        QVERIFY(!toastIDs().contains(id("invoice.late.", 1)));
        // The centre is asked to close in both cases, whether or not the record was found.
        QCOMPARE(closed.size(), 2);
        // The desktop's "open" on a notification opens its item in the window.
        Q_EMIT m_system->activated(id("invoice.late.", 2));
        QCOMPARE(m_services->selectedMenuKey(), QStringLiteral("documents"));
    }

    // Another session opened: the previous one's toasts and desktop requests go,
    // and the new one's reminders are scheduled from its settings.
    void anotherSessionWithdrawsThePrevious()
    {
        const QString late1 = id("invoice.late.", 1);
        m_state->refreshNotifications();
        QVERIFY(m_system->pending(late1));
        // Gives the first session reminders of its own, so that the switch has something to
        // replace beside the notification of the late invoice.
        DeclarationReminders::reset(*m_system, m_store->urssafSettings());
        QTRY_VERIFY(m_system->pending(QStringLiteral("urssaf-declaration-reminder-month-1")));

        AppDatabase other = CalendarFixture::session();
        other.sessionID = numbered(600);
        other.urssafSettings = URSSAFSettings();
        other.urssafSettings->declarationFrequency = URSSAFDeclarationFrequency::monthly;
        // The 30th is asked for and the triggers checked below are set to the 28th, a day that
        // February has too.
        other.urssafSettings->declarationDayOfMonth = 30;
        const QString path = m_sandbox->root() + QStringLiteral("/other.cdb");
        StoreSandbox::writeSession(path, other);
        bool opened = false;
        // The callback gets an error that tests false on success. Opening may end on a later turn,
        // so the test waits for the flag before it looks at anything.
        m_store->openDatabase(QUrl::fromLocalFile(path), [&](const auto &error) { opened = !error; });
        QTRY_VERIFY(opened);
        // Checked with no wait: the old toasts must be gone by the time the new session is open.
        // The desktop side may follow a little later and is waited for.
        QVERIFY(m_state->toastQueue().isEmpty());
        QTRY_COMPARE(m_system->session(), idText(numbered(600)));
        QVERIFY(!m_system->pending(late1));
        // One reminder for each month. As the first session used identifiers of the same form, the
        // identifier alone would not tell whose a request is, so the loop checks its session as
        // well.
        QTRY_COMPARE(m_system->pendingRequests().size(), 12);
        for (const NotificationRequest &request : m_system->pendingRequests()) {
            QVERIFY(request.identifier.startsWith(QStringLiteral("urssaf-declaration-reminder-month-")));
            QCOMPARE(request.session, idText(numbered(600)));
            QCOMPARE(request.trigger.day, 28);
            QCOMPARE(request.trigger.hour, 9);
        }
        QCOMPARE(m_state->count(), 0);
    }

    // Over many documents the refresh runs on the pool: the same toasts, rows,
    // desktop notifications, states and stays as the refresh made at once.
    void refreshOnThePoolToastsTheSame_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("onThePool");
        // One document under the limit the refresh is made at once; 400 over it, it goes to the
        // pool. The expectations below are the same for both rows, except whether an answer is
        // pending.
        QTest::newRow("at once") << int(NotificationsState::backgroundRefreshDocuments) - 1 << false;
        QTest::newRow("on the pool") << int(NotificationsState::backgroundRefreshDocuments) + 400 << true;
    }
    void refreshOnThePoolToastsTheSame()
    {
        QFETCH(int, count);
        QFETCH(bool, onThePool);
        open(manyLateInvoices(count));
        // Built directly on this thread, before the pool is held, as the reference for both ways
        // of refreshing.
        const QStringList expected = idsOf(m_state->buildNotificationItems());
        // About three quarters of the invoices are late. An empty or nearly empty list would make
        // the comparisons below pass without proving anything.
        QVERIFY(expected.size() > count / 2);
        // Holds back the pool's work until release(), so that the pending refresh can be seen with
        // certainty and not only when the pool happens to be slow.
        HeldPool pool;
        m_state->refreshNotifications();
        QCOMPARE(m_state->isRefreshPending(), onThePool);
        pool.release();
        QTRY_VERIFY(!m_state->isRefreshPending());
        QCOMPARE(toastIDs(), expected);
        QCOMPARE(m_system->addedIdentifiers, expected);
        QCOMPARE(m_state->toasts()->rowCount(), expected.size());
        QCOMPARE(m_state->centerItems()->rowCount(), expected.size());
        // Each toast drawn as the centre draws its item, its day in words included.
        QVERIFY(m_state->toasts()->rows() == m_state->centerItems()->rows());
        QCOMPARE(m_state->count(), expected.size());
        for (const QString &id : expected)
            QCOMPARE(m_store->notificationStates().value(id).firstToastedAt, std::optional<QDateTime>(m_now));
        QCOMPARE(m_state->pendingToastDismissals().size(), expected.size());

        // Nothing toasted twice; the toasts leave together by themselves.
        m_state->refreshNotifications();
        QTRY_VERIFY(!m_state->isRefreshPending());
        QCOMPARE(m_system->addedIdentifiers.size(), expected.size());
        // All were queued by one refresh and share the 150 ms delay, so the queue empties with no
        // further call.
        QTRY_VERIFY(m_state->toastQueue().isEmpty());
        QCOMPARE(m_state->toasts()->rowCount(), 0);
        QVERIFY(m_state->pendingToastDismissals().isEmpty());
    }

    // The list replaced while the pool builds: the answer about the first one
    // is dropped, only the second one's items are toasted and marked.
    void refreshOfAReplacedListIsDropped()
    {
        const int count = int(NotificationsState::backgroundRefreshDocuments) + 200;
        open(manyLateInvoices(count));
        const QStringList first = idsOf(m_state->buildNotificationItems());
        HeldPool pool;
        m_state->refreshNotifications();
        QVERIFY(m_state->isRefreshPending());
        // Numbered from 100000, so that its IDs and those of the first list, numbered from 1, do
        // not meet: any ID of the first list found later comes from the dropped answer.
        const AppDatabase second = manyLateInvoices(count, 100000);
        m_store->setDocuments(second.documents);
        // Asked while the work on the first list is still held, so both requests are open when the
        // pool is released.
        m_state->refreshNotifications();
        const QStringList expected = idsOf(m_state->buildNotificationItems());
        QVERIFY(!expected.isEmpty());
        pool.release();
        QTRY_VERIFY(!m_state->isRefreshPending());
        QCOMPARE(toastIDs(), expected);
        QCOMPARE(m_system->addedIdentifiers, expected);
        // A state left by the dropped answer would keep its item from being toasted should that
        // invoice come back, so the marks are checked as well as the toasts.
        for (const QString &id : first)
            QVERIFY2(!m_store->notificationStates().contains(id), qPrintable(id));
        QCOMPARE(m_state->count(), expected.size());
    }

    // Over many documents the centre is built on the pool: the same rows as a
    // build at once, and after a change (an invoice paid, another one late)
    // the view is told of the one row gone and the one come, not of a new list.
    void centreOnThePoolShowsTheSameRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("onThePool");
        QTest::newRow("at once") << int(NotificationsState::backgroundRefreshDocuments) - 1 << false;
        QTest::newRow("on the pool") << int(NotificationsState::backgroundRefreshDocuments) + 400 << true;
    }
    void centreOnThePoolShowsTheSameRows()
    {
        QFETCH(int, count);
        QFETCH(bool, onThePool);
        // Held before open(), because opening the window already starts the build of the centre.
        // The optional lets the test end the hold at a chosen point instead of at the end of the
        // function.
        std::optional<HeldPool> pool(std::in_place);
        open(manyLateInvoices(count));
        QCOMPARE(m_state->isCenterPending(), onThePool);
        // Until the answer comes the bell counts nothing; no partial list is shown.
        if (onThePool)
            QCOMPARE(m_state->count(), 0);
        pool.reset();
        QTRY_VERIFY(!m_state->isCenterPending());
        // Fills a second model in one go, with the same items, day and zone, and compares whole
        // rows with it. Run before and after the edit, it checks the first fill and the update by
        // the same measure.
        const auto sameAsAtOnce = [this] {
            const QList<NotificationItem> expected = m_state->buildNotificationItems();
            NotificationRowModel atOnce;
            atOnce.setItems(expected, paris().localDay(m_now), paris());
            QVERIFY(!expected.isEmpty());
            QCOMPARE(idsOf(m_state->centerItems()->items()), idsOf(expected));
            QVERIFY(m_state->centerItems()->rows() == atOnce.rows());
            QCOMPARE(m_state->count(), expected.size());
        };
        sameAsAtOnce();

        NotificationRowModel *model = m_state->centerItems();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        int removed = 0;
        int inserted = 0;
        int resets = 0;
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex &, int first, int last) { removed += last - first + 1; });
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int first, int last) { inserted += last - first + 1; });
        connect(model, &QAbstractItemModel::modelReset, this, [&] { ++resets; });
        const QString paid = id("invoice.late.", 1);
        QVERIFY(idsOf(model->items()).contains(paid));
        // Both changes in one edit, so that the centre has a single update to make. The new
        // number, count + 10, lies past the last one used and cannot clash with an invoice of the
        // list.
        m_store->editDocuments([&](QList<CommercialDocumentItem> &documents) {
            documents.first().statusID = CalendarFixture::paidInvoice;
            documents.append(invoice(count + 10, QStringLiteral("F-new"), at(2026, 1, 20), 0));
        });
        QTRY_VERIFY(!idsOf(model->items()).contains(paid));
        QTRY_VERIFY(!m_state->isCenterPending());
        sameAsAtOnce();
        QVERIFY(idsOf(model->items()).contains(id("invoice.late.", count + 10)));
        // One row out and one in, however long the list is. A reset would show the same rows in
        // the end, but would make an attached view drop and rebuild what it had.
        QCOMPARE(removed, 1);
        QCOMPARE(inserted, 1);
        QCOMPARE(resets, 0);
    }

    // The lists replaced while the pool builds the centre: the answer about
    // the replaced ones is dropped, never shown, and the newest are.
    void centreAnswerOfAReplacedListIsDropped()
    {
        const int count = int(NotificationsState::backgroundRefreshDocuments) + 200;
        open(manyLateInvoices(count));
        QTRY_VERIFY(!m_state->isCenterPending());
        const QStringList firstIDs = idsOf(m_state->centerItems()->items());
        const QSet<QString> first(firstIDs.cbegin(), firstIDs.cend());
        QVERIFY(!first.isEmpty());
        NotificationRowModel *model = m_state->centerItems();
        // Gathers what the model held after each insertion or reset, so that a list shown for a
        // moment and then replaced is caught too; the final rows alone would not tell.
        QSet<QString> everShown;
        const auto note = [&] {
            for (const NotificationItem &item : model->items())
                everShown.insert(item.id);
        };
        connect(model, &QAbstractItemModel::rowsInserted, this, note);
        connect(model, &QAbstractItemModel::modelReset, this, note);

        // Held after the first centre is done: that one is on screen, and the next two builds are
        // those in competition.
        HeldPool pool;
        m_store->setDocuments(manyLateInvoices(count, 100000).documents);
        m_state->refreshCenter();
        QVERIFY(m_state->isCenterPending());
        // The IDs of the list in between, worked out at once while it is still in the store, since
        // its own answer must not be seen.
        const QStringList replaced = idsOf(m_state->buildNotificationItems());
        m_store->setDocuments(manyLateInvoices(count, 200000).documents);
        m_state->refreshCenter();
        const QStringList expected = idsOf(m_state->buildNotificationItems());
        pool.release();
        QTRY_COMPARE(idsOf(model->items()), expected);
        QTRY_VERIFY(!m_state->isCenterPending());
        QCOMPARE(idsOf(model->items()), expected);
        QCOMPARE(m_state->count(), expected.size());
        for (const QString &id : replaced) {
            // An ID that was also in the first list could rightly have been on screen, so it
            // proves nothing and is left out.
            if (!first.contains(id))
                QVERIFY2(!everShown.contains(id), qPrintable(id));
        }
    }

    // An answer that comes while an edit is held changes nothing and is asked
    // for again; asked again once released, it toasts.
    void refreshAnswerWaitsForAHeldEdit()
    {
        open(manyLateInvoices(int(NotificationsState::backgroundRefreshDocuments)));
        bool held = true;
        int askedAgain = 0;
        // The first function says whether an answer may be applied now; the second is called when
        // it may not. Here it just counts, so the new request is made by the test itself further
        // down.
        m_state->setRefreshGate([&held] { return !held; }, [&askedAgain] { ++askedAgain; });
        m_state->refreshNotifications();
        QTRY_COMPARE(askedAgain, 1);
        QVERIFY(!m_state->isRefreshPending());
        QVERIFY(m_state->toastQueue().isEmpty());
        QVERIFY(m_system->addedIdentifiers.isEmpty());
        // Nothing may be marked when the answer is refused. With first toast times written here,
        // the refresh after the release would find no new item and show no toast.
        QVERIFY(m_store->notificationStates().isEmpty());
        held = false;
        m_state->refreshNotifications();
        QTRY_VERIFY(!m_state->isRefreshPending());
        QCOMPARE(toastIDs(), idsOf(m_state->buildNotificationItems()));
        // The answer that was let through did not call for another refresh.
        QCOMPARE(askedAgain, 1);
    }

    // Which lists run which steps, always in one order, once per turn.
    void changeHandlersRunInOrder_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("steps");
        // The whole order. The shorter lists of the rows below are parts of it, with no step
        // changing places.
        const QStringList all{QStringLiteral("notifications"), QStringLiteral("calendar"), QStringLiteral("copy"),
                              QStringLiteral("clients")};
        QTest::newRow("documents") << QStringLiteral("documents") << all;
        QTest::newRow("projects") << QStringLiteral("projects") << all;
        QTest::newRow("subscriptions") << QStringLiteral("subscriptions") << all.mid(0, 3);
        QTest::newRow("declarations") << QStringLiteral("declarations") << all.mid(0, 3);
        QTest::newRow("personal events") << QStringLiteral("events") << all.mid(0, 3);
        QTest::newRow("purchases") << QStringLiteral("purchases") << QStringList{QStringLiteral("calendar")};
        QTest::newRow("stock") << QStringLiteral("stock") << QStringList{QStringLiteral("notifications")};
        QTest::newRow("clients") << QStringLiteral("clients") << QStringList{QStringLiteral("clients")};
        // Two lists changed in one turn: the steps of both run, in the common order.
        QTest::newRow("stock then clients in one turn")
            << QStringLiteral("stock+clients") << QStringList{QStringLiteral("notifications"), QStringLiteral("clients")};
        QTest::newRow("tags") << QStringLiteral("tags") << QStringList{};
        QTest::newRow("first appearance") << QStringLiteral("appear") << all;
        QTest::newRow("while the layout is away") << QStringLiteral("away") << QStringList{};
    }
    void changeHandlersRunInOrder()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, steps);
        ChangeHandlers handlers(m_store.get());
        QStringList ran;
        // Set in the exact reverse of the expected order, so the steps cannot pass the test by
        // running in the order they were given.
        handlers.setStep(ChangeHandlers::RebuildClientStats, [&] { ran << QStringLiteral("clients"); });
        handlers.setStep(ChangeHandlers::ScheduleCalendarAutoSync, [&] { ran << QStringLiteral("copy"); });
        handlers.setStep(ChangeHandlers::RebuildCalendarCache, [&] { ran << QStringLiteral("calendar"); });
        handlers.setStep(ChangeHandlers::RefreshNotifications, [&] { ran << QStringLiteral("notifications"); });
        handlers.setActive(change != QLatin1String("away"));
        AppDataStore &store = *m_store;
        if (change == QLatin1String("appear"))
            handlers.rootAppeared();
        // The edits change nothing in the lists: the call to edit is enough to set the steps
        // going.
        if (change == QLatin1String("documents") || change == QLatin1String("away"))
            store.editDocuments([](auto &) {});
        if (change == QLatin1String("projects"))
            store.editProjects([](auto &) {});
        if (change == QLatin1String("subscriptions"))
            store.editRecurringPurchases([](auto &) {});
        if (change == QLatin1String("declarations"))
            store.editUrssafDeclarations([](auto &) {});
        if (change == QLatin1String("events"))
            store.editCustomCalendarEvents([](auto &) {});
        if (change == QLatin1String("purchases"))
            store.editAccountingPurchases([](auto &) {});
        if (change.startsWith(QLatin1String("stock")))
            store.editStockItems([](auto &) {});
        // Reached by "clients" and by "stock+clients", which the stock test above accepts too. The
        // second edit in the same turn must not run the step twice.
        if (change.endsWith(QLatin1String("clients"))) {
            store.editClients([](auto &) {});
            store.editClients([](auto &) {});
        }
        if (change == QLatin1String("tags"))
            store.editClientTags([](auto &) {});
        // A fixed wait rather than one for a result: some rows expect no step at all, and a wait
        // for an empty list would end before a wrong step had time to run.
        QTest::qWait(20);
        QCOMPARE(ran, steps);
    }

    // Over a large session each step holds the window tens of milliseconds:
    // the event loop turns (and the window draws) between two steps.
    void theEventLoopTurnsBetweenTwoSteps()
    {
        ChangeHandlers handlers(m_store.get());
        QStringList ran;
        // Makes a step that notes its name and queues a mark for the next turn of the event loop.
        // If two steps ran in one turn, the second name would come before the first mark. The name
        // is captured by value, as the parameter is gone when the step runs.
        const auto step = [&](const QString &name) {
            return [&ran, &handlers, name] {
                ran << name;
                QMetaObject::invokeMethod(&handlers, [&ran] { ran << QStringLiteral("turn"); }, Qt::QueuedConnection);
            };
        };
        handlers.setStep(ChangeHandlers::RefreshNotifications, step(QStringLiteral("notifications")));
        handlers.setStep(ChangeHandlers::RebuildCalendarCache, step(QStringLiteral("calendar")));
        handlers.setStep(ChangeHandlers::ScheduleCalendarAutoSync, step(QStringLiteral("copy")));
        handlers.setStep(ChangeHandlers::RebuildClientStats, step(QStringLiteral("clients")));
        handlers.rootAppeared();
        // Four steps and the mark each one leaves.
        QTRY_COMPARE(ran.size(), 8);
        QCOMPARE(ran, (QStringList{QStringLiteral("notifications"), QStringLiteral("turn"), QStringLiteral("calendar"),
                                   QStringLiteral("turn"), QStringLiteral("copy"), QStringLiteral("turn"),
                                   QStringLiteral("clients"), QStringLiteral("turn")}));
        QCOMPARE(handlers.pending(), ChangeHandlers::Steps());
    }
};

// Makes the enum known to QVariant, which carries the values of the data rows of
// sendsOnlyWhenAllowed to QFETCH.
Q_DECLARE_METATYPE(NotificationAuthorization)

QTEST_MAIN(TestNotificationsState)
#include "tst_notifications_state.moc"
