// The calendar section inside a main view: the cache kept in step with the
// store, the month and day, the rows and the detail, opening an entry's record
// in its section with its short highlight, deleting a personal event.

#include "calendar_fixture.h"

#include "accounting/accounting_state.h"
#include "calendar/calendar_state.h"
#include "contributions/contributions_state.h"
#include "subscriptions/subscriptions_state.h"
#include "components/app_alert.h"
#include "components/record_lookups.h"
#include "components/unsaved_changes.h"
#include "documents/section/documents_state.h"
#include "lists/lists_state.h"
#include "mainwindow/content_view.h"
#include "notifications/change_handlers.h"
#include "model/record_ids.h"
#include "projects/projects_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "support/main_window_fixture.h"

#include <QtTest>

using namespace CalendarFixture;

namespace {

// The instant every test runs at. It is a Monday and the first day of June 2026, so the cell index
// of a June day is its day number less one.
const QDateTime noon = at(2026, 6, 1, 12);

// Fixed identifiers, so the tests can name a record directly when they compare a selection or a
// highlight. The values differ from each other and from the clients' numbers 1 and 2 used in
// fill().
const QUuid invoiceID = numbered(10);
const QUuid quoteID = numbered(11);
const QUuid projectID = numbered(30);
const QUuid declarationID = numbered(60);
const QUuid subscriptionID = numbered(50);
const QUuid yogaID = numbered(70);
const QUuid dentistID = numbered(71);

// Gives only what the invoice and the quote share. The caller still sets the status and the date
// its kind needs: dueDays for the invoice, validityDate for the quote.
CommercialDocumentItem document(const QUuid &id, CommercialDocumentKind kind, const QString &number)
{
    CommercialDocumentItem d;
    d.id = id;
    d.kind = kind;
    d.number = number;
    d.issueDate = at(2026, 6, 1, 9);
    d.lines = {serviceLine(120)};
    return d;
}

// Every date a session file needs is set: a save that failed would take a deletion back.
void fill(AppDataStore &store)
{
    store.setInvoiceStatuses({TagItem{sentInvoice, QStringLiteral("Envoyée"), TagColorOption::blue}});
    store.setQuoteStatuses({TagItem{sentQuote, QStringLiteral("Envoyé"), TagColorOption::blue}});
    CommercialDocumentItem invoice = document(invoiceID, CommercialDocumentKind::invoice, QStringLiteral("F-1"));
    invoice.dueDays = 10;
    invoice.statusID = sentInvoice;
    // The only entry of 3 June: daysAndMonths() counts one row in that cell and reads its amount
    // as 50,00 €. Another record dated that day would break it.
    invoice.encaissements = {Encaissement{QUuid::createUuid(), 50, at(2026, 6, 3, 9), {}, false, at(2026, 6, 3, 9), false}};
    CommercialDocumentItem quote = document(quoteID, CommercialDocumentKind::quote, QStringLiteral("D-1"));
    quote.statusID = sentQuote;
    quote.validityDate = at(2026, 6, 20, 9);
    // The invoice comes first on purpose: changesRebuildOncePerTurn() removes the first document
    // and leaves the quote.
    store.setDocuments({invoice, quote});

    ProjectItem project;
    project.id = projectID;
    project.title = QStringLiteral("Refonte");
    project.status = QStringLiteral("En cours");
    // The earliest entry after the clock, so it heads the upcoming list with 02/06/26. It is also
    // the only row of 2 June.
    project.startDate = at(2026, 6, 2, 9);
    project.endDate = at(2026, 6, 25, 9);
    // Dated 4 June, yet listed as a sub-entry of the activity's row on 2 June. Its hour and place
    // are what the sub-entry's detail shows.
    project.events = {ProjectEvent{QUuid::createUuid(), QStringLiteral("Atelier"), at(2026, 6, 4, 14, 30),
                                   QStringLiteral("Lyon"), {}}};
    store.setProjects({project});

    URSSAFDeclaration declaration;
    declaration.id = declarationID;
    declaration.year = 2026;
    declaration.periodIndex = 1;
    declaration.cotisationAmount = 300;
    declaration.createdAt = at(2026, 5, 1, 9);
    store.setUrssafDeclarations({declaration});

    RecurringPurchase subscription;
    subscription.id = subscriptionID;
    subscription.name = QStringLiteral("Hébergement");
    subscription.amount = 9;
    // The day of the month here places the payments: 15 May gives one on 15 June. Moving it to 20
    // May in recordEditsMoveTheirEntries() moves that payment to 20 June.
    subscription.startDate = at(2026, 5, 15, 9);
    // Gives the subscription an end entry besides its payments, the one that entry() finds when
    // asked for no identifier. It has to be removed before payments can be expected in 2028.
    subscription.endDate = at(2026, 8, 20, 9);
    subscription.createdAt = at(2026, 5, 1, 9);
    // recordEditsMoveTheirEntries() leaves this date at 15 June and still expects the payment on
    // the 20th, so the schedule does not hang on it.
    subscription.nextDueDate = at(2026, 6, 15, 9);
    store.setRecurringPurchases({subscription});

    AccountingPurchaseItem purchase;
    purchase.id = QUuid::createUuid();
    purchase.customProductName = QStringLiteral("Cartouches");
    // The one purchase of the fixture. The filter tests disable "Achats" and look for this entry
    // to disappear.
    purchase.purchaseDate = at(2026, 6, 5, 9);
    store.setAccountingPurchases({purchase});

    ClientItem client;
    client.id = numbered(1);
    client.lastName = QStringLiteral("Martin");
    store.setClients({client});
    CustomCalendarEvent yoga;
    yoga.id = yogaID;
    yoga.title = QStringLiteral("Yoga");
    yoga.notes = QStringLiteral("Tapis");
    // A Monday, so the weekly series meets 15 June too, the day of the subscription's payment.
    // Checks on that day must allow for a second title.
    yoga.date = at(2026, 6, 8, 18);
    yoga.recurrence = QStringLiteral("weekly");
    yoga.alertMinutes = 45;
    yoga.linkedClientIDs = {numbered(2), client.id}; // the first one was deleted
    yoga.linkedDocumentIDs = {quoteID};
    yoga.linkedProjectIDs = {projectID};
    CustomCalendarEvent dentist;
    dentist.id = dentistID;
    dentist.title = QStringLiteral("Dentiste");
    // Alone on 9 June and without a recurrence: tests compare that day's whole list with this one
    // title, and deleting the event must not mention a series.
    dentist.date = at(2026, 6, 9, 10);
    // The order counts: the tests edit and remove the dentist's event by index 1.
    store.setCustomCalendarEvents({yoga, dentist});
}

} // namespace

// Each test function, and each row of its data, gets a new main window and a freshly filled store
// from init(), so no test depends on what another one changed or on the order they run in.
class TestCalendarState : public QObject
{
    Q_OBJECT

private:
    // Owned here and replaced by init(). The accessors below dereference it without a check, so
    // they may be used only between init() and cleanup().
    std::unique_ptr<MainWindowFixture> m_fixture;

    ContentView &view() const { return *m_fixture->view; }
    AppDataStore &store() const { return *m_fixture->store(); }
    // The cast gives null when the section is absent or of another class. init() checks this one
    // before it is used.
    CalendarState *calendar() const { return qobject_cast<CalendarState *>(view().section(QStringLiteral("calendar"))); }
    DocumentsState *documents() const { return qobject_cast<DocumentsState *>(view().section(QStringLiteral("documents"))); }
    ProjectsState *projects() const { return qobject_cast<ProjectsState *>(view().section(QStringLiteral("projects"))); }
    AccountingState *accounting() const
    {
        return qobject_cast<AccountingState *>(view().section(QStringLiteral("accounting")));
    }

    // The first entry of that kind; a subscription's payment, or its end without identifier.
    CalendarEventItem entry(CalendarEventCategory category, bool withIdentifier = true) const
    {
        for (const CalendarEventItem &e : calendar()->cache().events()) {
            // Personal events are passed over whatever their category, so the result comes from a
            // record of the store and can lead to that record's section.
            if (e.category() != category || e.isPersonal())
                continue;
            // Only the subscription category is split this way, since a payment and the
            // subscription's end share it. For the other categories withIdentifier has no effect,
            // which is why their rows can all pass true.
            if (category == CalendarEventCategory::recurringPayment && e.recurringPurchaseID().has_value() != withIdentifier)
                continue;
            return e;
        }
        // With no match the caller gets a default entry rather than a failure, so
        // openingEachKindOfEntry() checks the entry's menu key before it opens it.
        return {};
    }

private Q_SLOTS:
    void initTestCase() { useParis(); }

    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        // A failure here makes QtTest skip the test function, so the lines below and the tests can
        // use the section without another null check.
        QVERIFY(calendar());
        // Set before the store is filled and the cache loaded, so that the first build already
        // counts from noon. The function returns a constant: time stands still for the calendar
        // even while a test waits.
        calendar()->setClock([] { return noon; }, paris());
        fill(store());
        // Called directly, not left to the change handlers, which become active only below. The
        // tests thus start with a ready cache and can count revisions from there.
        calendar()->loadCalendarCacheIfNeeded();
        QVERIFY(calendar()->isCalendarCacheReady());
        // As with the layout on screen: the change handlers follow the store.
        view().changeHandlers()->setActive(true);
    }
    // Destroys the window and its store after each test, a failed one included, before the next
    // init() makes new ones.
    void cleanup() { m_fixture.reset(); }

    void changesRebuildOncePerTurn()
    {
        // The tests compare with a revision read at the start, since loading in init() may already
        // have advanced the counter.
        const int before = calendar()->cacheRevision();
        store().editDocuments([](QList<CommercialDocumentItem> &list) { list.removeFirst(); });
        store().editProjects([](QList<ProjectItem> &list) { list.clear(); });
        // Still the former revision right after both edits: the rebuild waits for the event loop,
        // which is what lets two changes share one.
        QCOMPARE(calendar()->cacheRevision(), before);
        QTRY_COMPARE(calendar()->cacheRevision(), before + 1);
        // Reaching before + 1 does not show that the count stops there. The short wait runs the
        // event loop, so a second rebuild for the projects' edit would be seen.
        QTest::qWait(20);
        QCOMPARE(calendar()->cacheRevision(), before + 1);
        // Reads events(), the entries before filtering, to show that the one rebuild took in the
        // second edit as well as the first.
        for (const CalendarEventItem &e : calendar()->cache().events())
            QVERIFY(!e.linkedProjectID());

        // A change of the filter keys rebuilds; another preference does not.
        store().editPreferences([](AppPreferences &p) { p.calendarDisabledCategories = {QStringLiteral("Achats")}; });
        QTRY_COMPARE(calendar()->cacheRevision(), before + 2);
        store().editPreferences([](AppPreferences &p) { p.calendarFilterOrder = {QStringLiteral("Achats")}; });
        // Nothing is expected to happen, so there is no condition to poll for. A fixed wait gives
        // an unwanted rebuild the time to appear.
        QTest::qWait(20);
        QCOMPARE(calendar()->cacheRevision(), before + 2);
        // The filter shows in filteredEvents(), so this list is read here and not events().
        for (const CalendarEventItem &e : calendar()->cache().filteredEvents())
            QVERIFY(e.category() != CalendarEventCategory::accountingPurchase);
    }

    // A calendar of many entries takes each change on its worker, the views
    // showing the former entries until the new ones come; a smaller one
    // takes it at once. Either way what did not change is kept.
    void aLargeCalendarTakesEachChangeOnItsWorker_data()
    {
        QTest::addColumn<int>("weeklyEvents");
        QTest::addColumn<bool>("onWorker");
        // Each weekly event gives some 65 entries, so 4000 of them make about 260,000 and 1200
        // about 78,000. The two rows must fall on either side of
        // CalendarState::workerRebuildEntries.
        QTest::newRow("about 260,000 entries") << 4000 << true;
        QTest::newRow("about 80,000 entries") << 1200 << false;
    }
    void aLargeCalendarTakesEachChangeOnItsWorker()
    {
        QFETCH(int, weeklyEvents);
        QFETCH(bool, onWorker);
        QList<CustomCalendarEvent> events;
        for (int i = 0; i < weeklyEvents; ++i) {
            CustomCalendarEvent e;
            // Starts far above the fixture's own numbers, so a generated event never shares an
            // identifier with one of its records.
            e.id = numbered(300000 + i);
            e.title = QStringLiteral("Séance %1").arg(i);
            // The minus binds before the remainder, so the offset runs from 0 to -59 days, with a
            // half-hour step of 0 to 11. For i = 61 that is one day back and 1800 s later: 31 May
            // at 12:30.
            e.date = noon.addDays(-i % 60).addSecs(1800 * (i % 12));
            e.recurrence = QStringLiteral("weekly");
            events.append(e);
        }
        // Replaces the whole list, so the yoga and dentist events are gone for this test and all
        // personal entries come from the loop.
        store().setCustomCalendarEvents(events);
        // This can hold at once, before the rebuild has begun, as the former cache is ready and no
        // worker runs. The wait for "Séance 0" below is what shows that the new events have
        // arrived.
        QTRY_VERIFY_WITH_TIMEOUT(!calendar()->isBuildingOnWorker() && calendar()->isCalendarCacheReady(), 30000);
        // Reads the cache again at each call, so the same lambda serves before, during and after a
        // rebuild. It counts occurrences, not events: one weekly event gives many.
        const auto titled = [this](const QString &title) {
            const QList<CalendarEventItem> &all = calendar()->cache().events();
            return std::count_if(all.cbegin(), all.cend(), [&](const CalendarEventItem &e) { return e.title() == title; });
        };
        QTRY_VERIFY(titled(QStringLiteral("Séance 0")) > 0);
        const qsizetype entries = calendar()->cache().events().size();
        // Checks the premise of the row: if the limit or the number of occurrences changes, the
        // test fails here instead of exercising the wrong path.
        QCOMPARE(entries > CalendarState::workerRebuildEntries, onWorker);
        const qsizetype occurrences = titled(QStringLiteral("Séance 0"));

        const int before = calendar()->cacheRevision();
        // Only the title changes, so the number of occurrences and the total must come out the
        // same afterwards.
        store().editCustomCalendarEvents([](QList<CustomCalendarEvent> &list) { list.first().title = QStringLiteral("Déplacée"); });
        // Leaves the wait as soon as either path shows itself: a worker that is running, or a
        // revision that has already advanced. The next line then tells which one was taken.
        QTRY_VERIFY(calendar()->isBuildingOnWorker() || calendar()->cacheRevision() > before);
        QCOMPARE(calendar()->isBuildingOnWorker(), onWorker);
        if (onWorker) {
            // Meanwhile the views show what they showed.
            QVERIFY(calendar()->isCalendarCacheReady());
            QCOMPARE(calendar()->cacheRevision(), before);
            QCOMPARE(titled(QStringLiteral("Séance 0")), occurrences);
            QTRY_VERIFY_WITH_TIMEOUT(!calendar()->isBuildingOnWorker(), 30000);
        }
        // Both paths publish the change as a single revision, however long the build took.
        QCOMPARE(calendar()->cacheRevision(), before + 1);
        QCOMPARE(titled(QStringLiteral("Séance 0")), 0);
        QCOMPARE(titled(QStringLiteral("Déplacée")), occurrences);
        QCOMPARE(calendar()->cache().events().size(), entries);
        // On the worker too, only the personal events are made again, and the
        // declarations' payments, which follow the instant.
        QCOMPARE(calendar()->cache().partsBuilt(), 2);
    }

    void openingEachKindOfEntry_data()
    {
        QTest::addColumn<int>("category");
        // Chooses between a subscription's payment and its end, as entry() does. The columns after
        // menuKey hold the expected state. An empty kindFilter is not checked, while an empty
        // document or project means that nothing is selected.
        QTest::addColumn<bool>("withIdentifier");
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<QString>("kindFilter");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("declarationHighlight");
        QTest::addColumn<QString>("subscriptionHighlight");

        const QString invoice = idText(invoiceID);
        const QString quote = idText(quoteID);
        const QString project = idText(projectID);
        // The return type is written out because a plain lambda would return the QTestData by
        // value. It must stay a reference for the values streamed after the call to reach the row
        // itself. The category goes in as an int to match its column.
        const auto row = [](const char *name, CalendarEventCategory c) -> QTestData & { return QTest::newRow(name) << int(c); };
        row("invoice due", CalendarEventCategory::invoiceDue)
            << true << "documents" << "Facture" << invoice << "" << "purchases" << "" << "";
        row("quote expiry", CalendarEventCategory::quoteExpiry)
            << true << "documents" << "Devis" << quote << "" << "purchases" << "" << "";
        row("payment received", CalendarEventCategory::encaissement)
            << true << "documents" << "Facture" << invoice << "" << "purchases" << "" << "";
        row("activity start", CalendarEventCategory::projectStart)
            << true << "projects" << "" << "" << project << "purchases" << "" << "";
        row("activity end", CalendarEventCategory::projectEnd)
            << true << "projects" << "" << "" << project << "purchases" << "" << "";
        row("contribution", CalendarEventCategory::urssaf)
            << true << "accounting" << "" << "" << "" << "urssaf" << idText(declarationID) << "";
        row("subscription payment", CalendarEventCategory::recurringPayment)
            << true << "accounting" << "" << "" << "" << "recurring" << "" << idText(subscriptionID);
        // The same category as the row above but without an identifier: the section opens, no card
        // is highlighted and the sub-tab stays on the one chosen beforehand.
        row("subscription end keeps the sub-tab", CalendarEventCategory::recurringPayment)
            << false << "accounting" << "" << "" << "" << "purchases" << "" << "";
        row("purchase keeps the sub-tab", CalendarEventCategory::accountingPurchase)
            << true << "accounting" << "" << "" << "" << "purchases" << "" << "";
    }
    void openingEachKindOfEntry()
    {
        QFETCH(int, category);
        QFETCH(bool, withIdentifier);
        QFETCH(QString, menuKey);
        QFETCH(QString, kindFilter);
        QFETCH(QString, document);
        QFETCH(QString, project);
        QFETCH(QString, tab);
        QFETCH(QString, declarationHighlight);
        QFETCH(QString, subscriptionHighlight);

        // A known starting point: "purchases" in the tab column means that opening the entry left
        // the sub-tab alone, and "urssaf" or "recurring" that it moved it.
        accounting()->selectAccountingTab(QStringLiteral("purchases"));
        // Starting from the calendar makes the change of section the work of
        // openLinkedCalendarItem() alone.
        view().setSelectedMenuKey(QStringLiteral("calendar"));
        const CalendarEventItem e = entry(CalendarEventCategory(category), withIdentifier);
        QVERIFY(!e.linkedMenuKey().isEmpty());
        calendar()->openLinkedCalendarItem(e);

        SheetsState *sheets = view().sheets();
        QCOMPARE(view().selectedMenuKey(), menuKey);
        if (!kindFilter.isEmpty())
            QCOMPARE(view().lists()->selectedDocumentKindFilter(), kindFilter);
        // Compared for each kind of entry: opening an activity must also leave the documents
        // without a selection, and the other way round.
        QCOMPARE(documents()->selectedDocumentID(), document);
        QCOMPARE(projects()->selectedProjectID(), project);
        QCOMPARE(accounting()->selectedAccountingTab(), tab);
        // One highlight for every kind of record, which each tab's cards read.
        const QString highlighted = document + project + declarationHighlight + subscriptionHighlight;
        // At most one of the four joined texts is filled in any row, so the joined text is that
        // one identifier, or empty when no highlight is expected.
        QCOMPARE(sheets->spotlightHighlightedID(), highlighted);
        QCOMPARE(accounting()->contributions()->highlightedURSSAFDeclarationID(), highlighted);
        QCOMPARE(accounting()->subscriptions()->highlightedRecurringPurchaseID(), highlighted);
        // It goes after 1.5 s (records) or 1.8 s (accounting).
        QTRY_VERIFY_WITH_TIMEOUT(sheets->spotlightHighlightedID().isEmpty(), 2500);
        QVERIFY(accounting()->contributions()->highlightedURSSAFDeclarationID().isEmpty());
        QVERIFY(accounting()->subscriptions()->highlightedRecurringPurchaseID().isEmpty());
    }

    void aDeletedRecordOnlySwitchesTheSection()
    {
        // Taken as a copy while the invoice still exists. It keeps the link to the record after
        // the store has been emptied, as a row still on screen would.
        const CalendarEventItem due = entry(CalendarEventCategory::invoiceDue);
        // The opposite of what opening an invoice normally sets. Finding "Devis" unchanged
        // afterwards shows that the filter was not touched for a missing record.
        view().lists()->setSelectedDocumentKindFilter(QStringLiteral("Devis"));
        store().setDocuments({});
        calendar()->openLinkedCalendarItem(due);
        QCOMPARE(view().selectedMenuKey(), QStringLiteral("documents"));
        QCOMPARE(view().lists()->selectedDocumentKindFilter(), QStringLiteral("Devis"));
        QVERIFY(documents()->selectedDocumentID().isEmpty());
        QVERIFY(view().sheets()->spotlightHighlightedID().isEmpty());
    }

    // A second entry opened soon after keeps its highlight its full time.
    void aLaterHighlightLivesItsFullTime()
    {
        calendar()->openLinkedCalendarItem(entry(CalendarEventCategory::projectStart));
        // The first highlight would end at 1.5 s and the second one starts at about 1 s, so their
        // times overlap.
        QTest::qWait(1000);
        calendar()->openLinkedCalendarItem(entry(CalendarEventCategory::quoteExpiry));
        QTest::qWait(800);
        // About 1.8 s after the first opening and 0.8 s after the second: the first one's end has
        // passed and must not have cleared the quote's highlight.
        QCOMPARE(view().sheets()->spotlightHighlightedID(), idText(quoteID));
        // The second highlight is due to end some 0.7 s from here, so the limit leaves it about as
        // long again.
        QTRY_VERIFY_WITH_TIMEOUT(view().sheets()->spotlightHighlightedID().isEmpty(), 1500);
    }

    void daysAndMonths()
    {
        CalendarState *c = calendar();
        QCOMPARE(c->monthTitle(), QStringLiteral("Juin 2026"));
        QCOMPARE(c->listContent(), QStringLiteral("upcoming"));
        // The fixture holds more coming entries than the limit, so the list is cut exactly there.
        QCOMPARE(c->upcomingEntries()->entries().size(), CalendarState::upcomingLimit);
        QCOMPARE(c->upcomingEntries()->entries().first().dateText, QStringLiteral("02/06/26"));

        // June 2026 starts on a Monday: cell 2 is the 3rd, with the payment received.
        c->tapDayCell(2);
        QCOMPARE(c->calendarSelectedDay(), std::optional<QDate>(QDate(2026, 6, 3)));
        QCOMPARE(c->dayListHeader(), QStringLiteral("MERCREDI 3 JUIN"));
        QCOMPARE(c->listContent(), QStringLiteral("day"));
        QCOMPARE(c->dayEntries()->entries().size(), 1);
        QCOMPARE(c->dayEntries()->entries().first().amountText, QStringLiteral("50,00\u00A0€"));
        // The header already names the day, so the rows leave the date out. In the upcoming list
        // above each row needs its own.
        QVERIFY(c->dayEntries()->entries().first().dateText.isEmpty());
        QVERIFY(c->monthCells()->cells().at(2).isSelected);
        // A second tap on the selected day clears the selection, so a helper that taps a cell must
        // first look at what is selected.
        c->tapDayCell(2);
        QVERIFY(!c->calendarSelectedDay());
        c->tapDayCell(6); // 7 June: nothing
        QCOMPARE(c->listContent(), QStringLiteral("dayEmpty"));

        c->changeCalendarMonth(1);
        QCOMPARE(c->monthTitle(), QStringLiteral("Juillet 2026"));
        QVERIFY(!c->calendarSelectedDay());
        // July 2026 starts on a Wednesday: two cells before it and 31 days make 33, rounded up to
        // five full weeks.
        QCOMPARE(c->monthCells()->cells().size(), 35);
        c->goToCalendarToday();
        QCOMPARE(c->monthTitle(), QStringLiteral("Juin 2026"));
        // Going back to today also selects the day, taken from the test's clock, whereas changing
        // the month clears the selection.
        QCOMPARE(c->calendarSelectedDay(), std::optional<QDate>(QDate(2026, 6, 1)));
        QVERIFY(c->monthCells()->cells().at(0).isToday);
    }

    // What the day list shows after edits of the records, in the month of
    // today and in one years away: a subscription's new schedule moves its
    // payments, a renamed personal event shows its new title, a deleted one goes.
    void recordEditsMoveTheirEntries()
    {
        CalendarState *c = calendar();
        // Turns a date into a cell of the displayed month, selects it and reads its rows, so the
        // checks below can be written with dates.
        const auto titlesOn = [c](const QDate &day) {
            const QList<QDate> days = CalendarRules::calendarMonthGridDays(c->calendarDisplayedMonth());
            const int cell = int(days.indexOf(day));
            // A day off the grid gives a text that no record bears, so a check for an empty list
            // cannot pass just because the wrong month is shown.
            if (cell < 0)
                return QStringList{QStringLiteral("(hors du mois)")};
            // Tapping the day already selected would unselect it and the list would no longer be
            // that day's, so it is tapped only when needed.
            if (c->calendarSelectedDay() != day)
                c->tapDayCell(cell);
            QStringList titles;
            for (const CalendarEntryValue &row : c->dayEntries()->entries())
                titles.append(row.title);
            return titles;
        };
        // Store edits reach the cache in a later turn. Waiting for the revision to rise keeps the
        // checks from reading the rows of before the edit.
        const auto edited = [&](const std::function<void()> &edit) {
            const int before = c->cacheRevision();
            edit();
            QTRY_VERIFY(c->cacheRevision() > before);
        };
        const QString hosting = QStringLiteral("Hébergement");
        // Uses contains() because the weekly yoga falls on this Monday as well.
        QVERIFY(titlesOn(QDate(2026, 6, 15)).contains(hosting));
        QVERIFY(!titlesOn(QDate(2026, 6, 20)).contains(hosting));

        edited([&] {
            QList<RecurringPurchase> subscriptions = store().recurringPurchases();
            subscriptions[0].startDate = at(2026, 5, 20, 9);
            // Without an end the payments run on past 20 August, which the check in December 2028
            // needs.
            subscriptions[0].endDate.reset();
            store().setRecurringPurchases(subscriptions);
        });
        QVERIFY(titlesOn(QDate(2026, 6, 20)).contains(hosting));
        QVERIFY(!titlesOn(QDate(2026, 6, 15)).contains(hosting));

        QCOMPARE(titlesOn(QDate(2026, 6, 9)), QStringList{QStringLiteral("Dentiste")});
        edited([&] {
            QList<CustomCalendarEvent> events = store().customCalendarEvents();
            events[1].title = QStringLiteral("Orthodontiste");
            store().setCustomCalendarEvents(events);
        });
        QCOMPARE(titlesOn(QDate(2026, 6, 9)), QStringList{QStringLiteral("Orthodontiste")});
        edited([&] {
            QList<CustomCalendarEvent> events = store().customCalendarEvents();
            events.removeAt(1);
            store().setCustomCalendarEvents(events);
        });
        QVERIFY(titlesOn(QDate(2026, 6, 9)).isEmpty());

        // Two and a half years ahead, the payments of that month are built for it.
        c->changeCalendarMonth(30);
        // 30 months from June 2026: two years to June 2028, then six months to December.
        QCOMPARE(c->monthTitle(), QStringLiteral("Décembre 2028"));
        // The exact list holds here: the 20th is a Wednesday, and the yoga series comes back on
        // Mondays.
        QCOMPARE(titlesOn(QDate(2028, 12, 20)), QStringList{hosting});
        edited([&] {
            QList<RecurringPurchase> subscriptions = store().recurringPurchases();
            subscriptions[0].startDate = at(2026, 5, 22, 9);
            store().setRecurringPurchases(subscriptions);
        });
        // The start moved from 20 to 22 May, so the payment follows to the 22nd, even in a month
        // this far from today.
        QCOMPARE(titlesOn(QDate(2028, 12, 22)), QStringList{hosting});
        QVERIFY(titlesOn(QDate(2028, 12, 20)).isEmpty());
    }

    void cellsShowWhatFits()
    {
        CalendarState *c = calendar();
        // Four entries on 16 June.
        store().editAccountingPurchases([](QList<AccountingPurchaseItem> &list) {
            for (int i = 0; i < 4; ++i) {
                AccountingPurchaseItem p;
                p.customProductName = QStringLiteral("Achat %1").arg(i);
                p.purchaseDate = at(2026, 6, 16, 8 + i);
                list.append(p);
            }
        });
        // Rebuilds at once instead of waiting for the handlers, so the cells can be read on the
        // next lines.
        c->rebuildCalendarCache();
        c->setGridPanelHeight(100); // cells of 48: one pill
        const CalendarCellValue small = c->monthCells()->cells().at(15);
        QCOMPARE(small.pills.size(), 1);
        // What is not shown is counted: four entries less one pill here, less three pills in the
        // taller cell below.
        QCOMPARE(small.overflowText, QStringLiteral("+3"));
        c->setGridPanelHeight(54 + 4 + 5 * 76); // cells of 76: three pills
        const CalendarCellValue tall = c->monthCells()->cells().at(15);
        QCOMPARE(tall.pills.size(), 3);
        QCOMPARE(tall.overflowText, QStringLiteral("+1"));
        QCOMPARE(tall.pills.first().value<CalendarPillValue>().colorHex, QStringLiteral("#FFD60A"));
    }

    // A six-week month shares the panel among six rows: the cells' height
    // and what fits in them follow the rows, both ways.
    void sixWeeksShareThePanel()
    {
        CalendarState *c = calendar();
        // 438 in all: 54 for the 22, 24 and 8 taken off in the check below, 4 for the gaps between
        // five rows, and five cells of 76.
        const qreal panel = 54 + 4 + 5 * 76;
        c->setGridPanelHeight(panel);
        c->changeCalendarMonth(6); // December 2026: five weeks
        QCOMPARE(c->monthTitle(), QStringLiteral("Décembre 2026"));
        QCOMPARE(c->monthRows(), 5);
        QCOMPARE(c->cellHeight(), CalendarRules::calendarCellHeight(panel, 5));
        // Created once December is displayed, so it records only the changes of height that come
        // from the month changes after it.
        QSignalSpy heights(c, &CalendarState::cellHeightChanged);
        c->changeCalendarMonth(-1); // November 2026: six weeks, the 30th on the sixth
        // 1 November 2026 is a Sunday: six cells before it and 30 days make 36, one more than five
        // weeks hold. The 30th lands on index 6 + 29 = 35.
        QCOMPARE(c->monthRows(), 6);
        QCOMPARE(c->monthCells()->cells().size(), 42);
        QCOMPARE(c->monthCells()->cells().at(35).dayNumber, 30);
        QVERIFY(heights.count() >= 1);
        QCOMPARE(c->cellHeight(), CalendarRules::calendarCellHeight(panel, 6));
        // Six rows and their gaps stay inside what the panel gives the grid.
        QVERIFY(6 * c->cellHeight() + 5 <= panel - 22 - 24 - 8 + 0.5);
        heights.clear();
        c->changeCalendarMonth(1);
        QCOMPARE(c->monthRows(), 5);
        // At least one signal, not exactly one: the test asks that the change be announced, not in
        // how many steps.
        QVERIFY(heights.count() >= 1);
        QCOMPARE(c->cellHeight(), CalendarRules::calendarCellHeight(panel, 5));
    }

    // How many pills a cell shows follows the rows of the month it is in.
    void pillsFollowTheRows()
    {
        CalendarState *c = calendar();
        store().editAccountingPurchases([](QList<AccountingPurchaseItem> &list) {
            for (int i = 0; i < 4; ++i) {
                AccountingPurchaseItem p;
                p.customProductName = QStringLiteral("Achat %1").arg(i);
                p.purchaseDate = at(2026, 11, 16, 8 + i);
                list.append(p);
            }
        });
        c->rebuildCalendarCache();
        // Five rows of 76 (three pills), six of about 63 (two).
        c->setGridPanelHeight(54 + 4 + 5 * 76);
        // Passes through December, which has five rows, before stepping back to November with six.
        // Pills still counted for the taller cells would show three instead of two.
        c->changeCalendarMonth(6);
        c->changeCalendarMonth(-1);
        const CalendarCellValue cell = c->monthCells()->cells().at(21); // 16 November
        QCOMPARE(cell.dayNumber, 16);
        // The padding above and below the cell's content is taken off before asking how many pills
        // fit.
        QCOMPARE(cell.pills.size(), CalendarRules::calendarVisibleCount(c->cellHeight() - 2 * CalendarState::cellPadding));
        QCOMPARE(cell.pills.size(), 2);
        // The 16th is a Monday, so the weekly yoga can join the four purchases. The overflow is
        // therefore worked out from the cell's own count and not from a fixed number.
        QVERIFY(cell.entryCount >= 4);
        QCOMPARE(cell.overflowText, QStringLiteral("+") + QString::number(cell.entryCount - 2));
    }

    void activityRowsFoldAndOthersOpen()
    {
        CalendarState *c = calendar();
        c->tapDayCell(1); // 2 June: the activity's start with its event
        // One row, not two: the event belongs to its activity and does not count as an entry of
        // its own in the day.
        QCOMPARE(c->dayEntries()->entries().size(), 1);
        CalendarEntryValue row = c->dayEntries()->entries().first();
        QVERIFY(row.hasSubEntries);
        QVERIFY(!row.isFolded);
        QCOMPARE(row.chevron, QStringLiteral("chevron.up"));
        // On a row with sub-entries a tap folds or unfolds it and opens no detail, which the check
        // on the popup below confirms.
        c->tapEntry(row.entryID);
        // Read again because row is a copy, which the tap does not change.
        row = c->dayEntries()->entries().first();
        QVERIFY(row.isFolded);
        QCOMPARE(row.chevron, QStringLiteral("chevron.down"));
        QVERIFY(!view().sheets()->chain()->isOpen(QStringLiteral("calendarEventPopup")));
        // The fold survives a rebuild, which gives the entries new identifiers.
        c->rebuildCalendarCache();
        QVERIFY(c->dayEntries()->entries().first().isFolded);
        // Takes the identifier from the list as it is now, since the one kept in row dates from
        // before the rebuild. This tap unfolds the activity again for the sub-entry.
        c->tapEntry(c->dayEntries()->entries().first().entryID);

        // The sub-entry opens its own detail, with its time.
        c->tapSubEntry(c->dayEntries()->entries().first().entryID, 0);
        QVERIFY(view().sheets()->chain()->isOpen(QStringLiteral("calendarEventPopup")));
        CalendarEventDetail detail = c->detail();
        QCOMPARE(detail.title, QStringLiteral("Atelier"));
        QCOMPARE(detail.kindLabel, QStringLiteral("Activités"));
        QCOMPARE(detail.timeText, QStringLiteral("14:30"));
        QCOMPARE(detail.location, QStringLiteral("Lyon"));
        // Compares only the 12 characters of the fixed start, so the name of the section that
        // follows is left open.
        QCOMPARE(detail.openLabel.left(12), QStringLiteral("Ouvrir dans "));
        c->closeDetail();
        QVERIFY(!view().sheets()->chain()->isOpen(QStringLiteral("calendarEventPopup")));
        QVERIFY(!c->detail().isPresent);
    }

    void personalEventDetail()
    {
        CalendarState *c = calendar();
        c->tapDayCell(7); // 8 June: yoga
        c->tapEntry(c->dayEntries()->entries().first().entryID);
        const CalendarEventDetail detail = c->detail();
        QVERIFY(detail.isPersonal);
        QCOMPARE(detail.kindLabel, QStringLiteral("Événement personnel"));
        QCOMPARE(detail.colorHex, QStringLiteral("#8E8E93"));
        // Although the event is stored at 18:00, the detail of a personal event shows no hour
        // here, unlike the activity's event at 14:30.
        QVERIFY(detail.timeText.isEmpty());
        QCOMPARE(detail.reminderText, QStringLiteral("45 minutes avant"));
        QCOMPARE(detail.repetitionText, QStringLiteral("Toutes les semaines"));
        QCOMPARE(detail.notes, QStringLiteral("Tapis"));
        QVERIFY(detail.openLabel.isEmpty());
        QStringList links;
        for (const QVariant &link : detail.links)
            links.append(link.value<CalendarLinkValue>().title);
        // The order is clients, activities, documents, and openDetailLink() takes a position in
        // this list. The unknown client leaves no gap, so the quote is at index 2.
        QCOMPARE(links, (QStringList{QStringLiteral("MARTIN"), QStringLiteral("Refonte"), QStringLiteral("Devis D-1")}));

        // The document link closes the detail and selects the quote.
        c->openDetailLink(2);
        QVERIFY(!c->detail().isPresent);
        QCOMPARE(view().selectedMenuKey(), QStringLiteral("documents"));
        QCOMPARE(documents()->selectedDocumentID(), idText(quoteID));
    }

    void deletingAPersonalEventAsksFirst_data()
    {
        QTest::addColumn<int>("day"); // cell of June 2026
        QTest::addColumn<QUuid>("event");
        QTest::addColumn<bool>("repeats");
        // Cells 7 and 8 are 8 and 9 June. Each event is the first row of its day, which is how the
        // test reaches it.
        QTest::newRow("repeating: the whole series") << 7 << yogaID << true;
        QTest::newRow("once") << 8 << dentistID << false;
    }
    void deletingAPersonalEventAsksFirst()
    {
        QFETCH(int, day);
        QFETCH(QUuid, event);
        QFETCH(bool, repeats);

        CalendarState *c = calendar();
        c->tapDayCell(day);
        c->tapEntry(c->dayEntries()->entries().first().entryID);
        // Only puts up the confirmation card. The store must still hold both events until one of
        // the card's buttons is run.
        c->deletePopupCustomEvent();
        AppAlertConfig *card = view().sectionAlertConfig();
        // Comes before the card is used, since the pointer is null when no alert is displayed.
        QVERIFY(card);
        QCOMPARE(card->title(), QStringLiteral("Supprimer cet événement ?"));
        QCOMPARE(card->message().contains(QStringLiteral("toutes ses occurrences")), repeats);
        QCOMPARE(store().customCalendarEvents().size(), 2);

        // "Annuler" keeps it.
        for (AppDialogButton *button : card->buttons()) {
            // Buttons are found by their role, so a change of wording or of order does not affect
            // the test.
            if (button->role() == AppDialogButton::Cancel)
                button->run();
        }
        view().dismissSectionAlert();
        QCOMPARE(store().customCalendarEvents().size(), 2);
        // Cancelling returns to the open detail, which the second request for deletion below
        // relies on to know its event.
        QVERIFY(c->detail().isPresent);

        c->deletePopupCustomEvent();
        // Asked for again: the pointer from the first request belongs to a card that has been
        // dismissed.
        card = view().sectionAlertConfig();
        QVERIFY(card);
        for (AppDialogButton *button : card->buttons()) {
            if (button->role() == AppDialogButton::Destructive)
                button->run();
        }
        QCOMPARE(store().customCalendarEvents().size(), 1);
        // The count alone would not tell which event went, so the identifier is looked up too.
        QVERIFY(!RecordLookups::storeItemByID(event, store().customCalendarEvents()));
        QVERIFY(!c->detail().isPresent);
        // The deletion stands only once the save has succeeded, so the calendar is checked after
        // the save has ended.
        QTRY_VERIFY(!view().sheets()->isSaving());
        // Every occurrence leaves the calendar.
        QTRY_VERIFY(std::none_of(c->cache().events().cbegin(), c->cache().events().cend(),
                                 [&event](const CalendarEventItem &e) { return e.customEventID() == event; }));
    }

    void editingAndCreatingGoThroughTheEditorHook()
    {
        CalendarState *c = calendar();
        QList<CalendarState::PersonalEventRequest> requests;
        // Stands in for the real editor and keeps each request, so the test sees what would be
        // edited without opening a sheet.
        c->setPersonalEventEditor([&requests](const CalendarState::PersonalEventRequest &r) { requests.append(r); });
        c->openNewCalendarEventSheet();
        c->tapDayCell(8);
        c->openNewCalendarEventSheet();
        // The day is still selected from the previous step, so the first row is the dentist's
        // event.
        c->tapEntry(c->dayEntries()->entries().first().entryID);
        c->editPopupCustomEvent();
        QCOMPARE(requests.size(), 3);
        // With no day selected a new event takes the clock's instant. Once 9 June is selected the
        // request carries that day instead.
        QCOMPARE(requests.at(0).date, noon);
        QVERIFY(!requests.at(0).eventID);
        QCOMPARE(requests.at(1).date, at(2026, 6, 9));
        // An edit carries the event's identifier, whereas the request for a new one has none. That
        // is how the editor tells them apart.
        QCOMPARE(requests.at(2).eventID, std::optional<QUuid>(dentistID));
        QVERIFY(!c->detail().isPresent);
        // "Nouveau" of the menu on the calendar page.
        view().setSelectedMenuKey(QStringLiteral("calendar"));
        // The shortcut goes to the section on screen, hence the switch to the calendar just
        // before. It ends in the same hook as the button, as a fourth request.
        view().handleShortcutNew();
        QCOMPARE(requests.size(), 4);
    }

    void filterItemsAndSwitches()
    {
        CalendarState *c = calendar();
        QStringList keys;
        for (const QVariant &item : c->filterItems())
            keys.append(item.toMap().value(QStringLiteral("key")).toString());
        QVERIFY(keys.contains(QStringLiteral("Achats")));
        QCOMPARE(keys.last(), QStringLiteral("custom_untagged"));
        // Changes the section's own choice. The call that follows writes it to the preferences,
        // where it is found at once.
        c->setCalendarDisabledCategories({QStringLiteral("Achats")});
        c->saveCalendarFiltersAndResync();
        QCOMPARE(store().preferences().calendarDisabledCategories, QStringList{QStringLiteral("Achats")});
        const auto purchaseShown = [c] {
            // Keeps a local list so that both iterators below come from the same container.
            const QList<CalendarEventItem> shown = c->cache().filteredEvents();
            return std::any_of(shown.cbegin(), shown.cend(), [](const CalendarEventItem &e) {
                return e.category() == CalendarEventCategory::accountingPurchase;
            });
        };
        // The preferences change at once but the entries only after the rebuild they trigger, so
        // this check has to poll.
        QTRY_VERIFY(!purchaseShown());
        QCOMPARE(c->syncState(), QStringLiteral("none"));
    }
};

// Makes the application object and runs the private slots as tests. The class is declared in this
// source file, so moc's output has to be included after it for Q_OBJECT to link.
QTEST_MAIN(TestCalendarState)
#include "tst_calendar_state.moc"
