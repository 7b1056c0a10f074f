// The calendar cache (filtering by the switched-off and hidden keys, the day
// index, the upcoming entries) and the small rules the calendar views share:
// filter items, month cells, cell heights, labels.

#include "calendar_fixture.h"

#include "calendar/calendar_cache.h"
#include "dashboard/dashboard_page.h"
#include "model/app_database.h"
#include "model/calendar_records.h"
#include "model/project_records.h"
#include "model/urssaf_records.h"
#include "model/tag_client_records.h"
#include "model/stock_records.h"
#include "model/recurring_records.h"
#include "model/purchase_records.h"
#include "model/document_records.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

using namespace CalendarFixture;

namespace {

// The "now" most tests build from. Its window opens three months back, on 1 March 2026 at 12:00,
// so records dated 1 March between 12:00 and 17:00 are inside at noon and outside five hours
// later. Moving this instant shifts what the edge tests rely on.
const QDateTime noon = at(2026, 6, 1, 12);
// Filter keys for tags are these identifiers written without braces and in upper case, which is
// why the tests convert them before putting them in the preferences.
const QUuid sportTag = numbered(90);
const QUuid workTag = numbered(91);

// One entry of each kind a filter tells apart: an activity's start with its
// events, a grouped activity event, an activity's end, a purchase, personal
// events with a tag, without one, and with a tag no longer defined.
AppDatabase mixedSession()
{
    // Gives seven entries at `noon`, in date order: Refonte, Salon, Dépense, Yoga, Dentiste, Club
    // and Fin — Refonte. Several tests count on that seven, so a record added here changes their
    // expected values.
    AppDatabase db = session();
    ProjectItem started;
    started.id = numbered(30);
    started.title = QStringLiteral("Refonte");
    started.startDate = at(2026, 6, 2, 9);
    started.endDate = at(2026, 6, 9, 9);
    // Dated between the start on the 2nd and the end on the 9th. As the activity has a start date,
    // this event is carried by the start's entry and gets none of its own.
    started.events = {ProjectEvent{QUuid::createUuid(), QStringLiteral("Atelier"), at(2026, 6, 3, 9), {}, {}}};
    ProjectItem grouped;
    // No start date is set, so the two events below come out as one entry bearing the activity's
    // title. It sorts before the purchase of the 6th.
    grouped.id = numbered(31);
    grouped.title = QStringLiteral("Salon");
    grouped.events = {ProjectEvent{QUuid::createUuid(), QStringLiteral("Montage"), at(2026, 6, 4, 9), {}, {}},
                      ProjectEvent{QUuid::createUuid(), QStringLiteral("Démontage"), at(2026, 6, 5, 9), {}, {}}};
    db.projects = {started, grouped};
    // No supplier or product name is given, so the entry falls back to the title "Dépense" that
    // the expected lists contain.
    AccountingPurchaseItem purchase;
    purchase.purchaseDate = at(2026, 6, 6, 9);
    db.accountingPurchases = {purchase};
    // The third tag is carried by no event, and neither is "Travail" in this session, so both
    // check that a tag without events gives no filter item.
    db.customCalendarTags = QList<CustomCalendarTag>{
        CustomCalendarTag{sportTag, QStringLiteral("Sport"), QStringLiteral("#112233")},
        CustomCalendarTag{workTag, QStringLiteral("Travail"), QStringLiteral("#445566")},
        CustomCalendarTag{numbered(92), QStringLiteral("Inutilisé"), QStringLiteral("#778899")}};
    // The three personal events are copies of this one and share its instant, 7 June at 9:00.
    // Their order in the result therefore comes from the order of the list: Yoga, Dentiste, Club.
    CustomCalendarEvent sport;
    sport.id = numbered(70);
    sport.title = QStringLiteral("Yoga");
    sport.date = at(2026, 6, 7, 9);
    sport.customTagID = sportTag;
    CustomCalendarEvent plain = sport;
    plain.id = numbered(71);
    plain.title = QStringLiteral("Dentiste");
    // Without a tag the event answers to the key custom_untagged.
    plain.customTagID.reset();
    CustomCalendarEvent lost = sport;
    lost.id = numbered(72);
    lost.title = QStringLiteral("Club");
    // An identifier absent from the tag list above. The event counts as tagged all the same:
    // custom_untagged does not hide it, while the key made from this identifier does.
    lost.customTagID = numbered(99);
    db.customCalendarEvents = QList<CustomCalendarEvent>{sport, plain, lost};
    return db;
}

// Keeps the order of the entries, so a comparison of titles checks the sorting as well as the
// content.
QStringList titles(const QList<CalendarEventItem> &entries)
{
    QStringList list;
    for (const CalendarEventItem &entry : entries)
        list.append(entry.title());
    return list;
}

// Compares items by key, because the label can differ from it: the key "Projets" is labelled
// "Activités".
QStringList keys(const QList<CalendarRules::FilterItem> &items)
{
    QStringList list;
    for (const CalendarRules::FilterItem &item : items)
        list.append(item.key);
    return list;
}


// Everything an entry shows and links, without its identifier (new at each build).
QStringList shown(const QList<CalendarEventItem> &entries)
{
    // One line of text per entry, so that two builds can be compared with QCOMPARE and a failure
    // prints readable values. Including the entry's own identifier would make two equal builds
    // differ.
    QStringList list;
    for (const CalendarEventItem &e : entries) {
        // The events carried by an entry are written with their instant, so one that moves without
        // changing its title still shows up as a difference.
        QStringList subs;
        for (const CalendarEventItem &sub : e.subEvents())
            subs.append(sub.title() + QLatin1Char('@') + QString::number(sub.msecs()));
        // A missing optional becomes an empty field instead of being left out, which keeps each
        // field at its place: a lost tag colour cannot be mistaken for a lost event identifier.
        list.append(QStringList{QString::number(e.msecs()), e.title(), e.subtitle(),
                                e.amount() ? QString::number(*e.amount()) : QString(), rawValue(e.category()),
                                e.customTagHex().value_or(QString()),
                                e.customEventID() ? e.customEventID()->toString() : QString(),
                                e.recurringPurchaseID() ? e.recurringPurchaseID()->toString() : QString(),
                                e.linkedDocumentID() ? e.linkedDocumentID()->toString() : QString(), subs.join(QLatin1Char(','))}
                        .join(QLatin1Char('|')));
    }
    return list;
}

// The mixed session with records of every source, some of them at the edges
// of the window of `noon` and of the same instant five hours later.
AppDatabase everySource()
{
    // Adds to the mixed session what the rebuild tests edit by position: the invoice is document 0
    // and the quote document 1, and the personal events added last take places 3 and 4.
    AppDatabase db = mixedSession();
    ClientItem client;
    client.id = numbered(1);
    client.lastName = QStringLiteral("Durand");
    db.clients = {client};
    CommercialDocumentItem invoice;
    invoice.id = numbered(10);
    invoice.kind = CommercialDocumentKind::invoice;
    invoice.number = QStringLiteral("F-1");
    invoice.clientID = client.id;
    invoice.issueDate = at(2026, 5, 20, 9);
    invoice.dueDays = 30;
    invoice.statusID = sentInvoice;
    invoice.lines = {serviceLine(100)};
    // Paid on 2 June at 9:00, the very instant at which the activity "Refonte" starts, so entries
    // of two different sources tie and their relative order gets compared too.
    invoice.encaissements = {Encaissement{QUuid::createUuid(), 40, at(2026, 6, 2, 9), {}, false}};
    // A copy of the invoice, so whatever sets a quote apart has to be assigned again, and the
    // payment has to be cleared. Its expiry on 19 June is also the day the invoice falls due, 20
    // May plus 30 days.
    CommercialDocumentItem quote = invoice;
    quote.id = numbered(11);
    quote.kind = CommercialDocumentKind::quote;
    quote.number = QStringLiteral("D-1");
    quote.statusID = sentQuote;
    quote.validityDate = at(2026, 6, 19, 9);
    quote.encaissements.clear();
    db.documents = {invoice, quote};

    // A declared amount for the contribution payments to read; the "declarations" edit changes it
    // from 300 to 400.
    URSSAFDeclaration declaration;
    declaration.id = numbered(20);
    declaration.year = 2026;
    declaration.periodIndex = 2;
    declaration.cotisationAmount = 300;
    db.urssafDeclarations = QList<URSSAFDeclaration>{declaration};

    // Paid on the 1st at 14:00: the payment three months back leaves the
    // window between noon and 17:00, as the one 120 months on comes in.
    RecurringPurchase monthly;
    // The subscription the edge test looks for by its title on 1 March 2026 at 14:00. It must stay
    // first in the list, since edits reach it by position.
    monthly.id = numbered(40);
    monthly.name = QStringLiteral("Hébergement");
    monthly.amount = 9;
    monthly.startDate = at(2015, 1, 1, 14);
    RecurringPurchase yearly = monthly;
    yearly.id = numbered(41);
    yearly.name = QStringLiteral("Domaine");
    yearly.frequency = RecurringFrequency::yearly;
    // Ends between the two window starts compared, 12:00 and 17:00 on 1 March, so the end date
    // itself is on one side of the edge at noon and on the other five hours later.
    yearly.endDate = at(2026, 3, 1, 15);
    db.recurringPurchases = QList<RecurringPurchase>{monthly, yearly};

    // Every day at 14:00 since 2024: the same at both edges of the personal events' window.
    CustomCalendarEvent daily;
    // At noon the occurrence of 1 March 2026 at 14:00 is inside the window and that of 1 June 2027
    // at 14:00 is outside. At 17:00 it is the other way round, so the number of occurrences alone
    // would not reveal a window that failed to move.
    daily.id = numbered(73);
    daily.title = QStringLiteral("Marche");
    daily.date = at(2024, 1, 1, 14);
    daily.recurrence = QStringLiteral("daily");
    daily.customTagID = workTag;
    CustomCalendarEvent monthlyEvent = daily;
    monthlyEvent.id = numbered(74);
    monthlyEvent.title = QStringLiteral("Comptable");
    monthlyEvent.recurrence = QStringLiteral("monthly");
    // The first occurrence falls one hour after the window opens at noon and is already out of it
    // at 17:00.
    monthlyEvent.date = at(2026, 3, 1, 13);
    // Appended after the three events of the mixed session: the "events" edit turns the entry at
    // index 3, this daily one, into a weekly one.
    db.customCalendarEvents->append(daily);
    db.customCalendarEvents->append(monthlyEvent);
    return db;
}

// Subscriptions of every kind over ten years (debit days and their changes,
// pauses, end dates, moved payments, many moved ones so that a series
// reaches its cap), beside the other sources.
AppDatabase manySubscriptions(int count, quint32 seed)
{
    AppDatabase db = everySource();
    // The same seed gives the same session on each run, so a failure can be reproduced. The draws
    // below share one sequence: adding, removing or moving one changes all the values that follow
    // it.
    QRandomGenerator random(seed);
    QList<RecurringPurchase> list;
    for (int i = 0; i < count; ++i) {
        RecurringPurchase s;
        // Each sort of record has its own range of identifiers: subscriptions from 2000, pauses
        // from 5000, moved payments from 8000. A new sort of record needs a range that does not
        // run into these.
        s.id = numbered(2000 + i);
        s.name = QStringLiteral("Abonnement %1").arg(i);
        s.amount = 1 + random.bounded(90);
        s.frequency = RecurringFrequency(random.bounded(3));
        s.isActive = random.bounded(12) != 0;
        // From 4000 days before `noon` to 999 days after it, so some subscriptions have not
        // started yet. The division and multiplication by 60 round the time down to a whole
        // minute: 86399 becomes 86340.
        s.startDate = noon.addDays(random.bounded(5000) - 4000).addSecs(random.bounded(86400) / 60 * 60);
        // About a third keep no debit day. The others get 1 to 31, which includes days that
        // shorter months do not have.
        if (random.bounded(3))
            s.debitDay = 1 + random.bounded(31);
        if (random.bounded(5) == 0)
            s.debitDayHistory = {DebitDayEntry{noon.addDays(random.bounded(800) - 400), 1 + random.bounded(31)}};
        // A pause starts between 300 days before and 599 days after `noon`. One in three has no
        // end, and one with an end can last zero days, as the length drawn is 0 to 199.
        if (random.bounded(4) == 0) {
            const QDateTime from = noon.addDays(random.bounded(900) - 300);
            s.pausePeriods = {RecurringPausePeriod{
                numbered(5000 + i), from,
                random.bounded(3) ? std::optional<QDateTime>(from.addDays(random.bounded(200))) : std::nullopt}};
        }
        // About one subscription in ten gets 140 moved payments; the remaining ones get two in one
        // case out of four, otherwise none. The second draw is made only when the first one
        // misses.
        const int moved = random.bounded(10) == 0 ? 140 : random.bounded(4) == 0 ? 2 : 0;
        for (int m = 0; m < moved; ++m) {
            // From 40 months back to 119 months ahead. With 140 draws among 160 months, the same
            // month can come up more than once for one subscription.
            const QDate month = noon.toLocalTime().date().addMonths(random.bounded(160) - 40);
            // The identifiers advance by 200 per subscription, more than the 140 moves at most, so
            // they do not collide: subscription 0 uses 8000 to 8139 and subscription 1 starts at
            // 8200. The new date is drawn apart from the month it replaces, up to 2939 days ahead,
            // so a payment can land in a month shown years away from its own.
            s.exceptionalDates.append(ExceptionalPaymentDate{
                numbered(8000 + i * 200 + m), QDateTime(QDate(month.year(), month.month(), 1), QTime(0, 0), Qt::LocalTime).toUTC(),
                noon.addDays(random.bounded(3000) - 60).addSecs(random.bounded(86400))});
        }
        // From 200 days before `noon` to 3799 after, drawn apart from the start date, so a
        // subscription may end before it starts.
        if (random.bounded(5) == 0)
            s.endDate = noon.addDays(random.bounded(4000) - 200);
        list.append(s);
    }
    // Replaces the two subscriptions of everySource(). With a count of zero the list is present
    // but empty.
    db.recurringPurchases = list;
    return db;
}

} // namespace

// QtTest runs the private slots in the order they are declared and calls a test once for each row
// of its _data function. Each run builds its own session and its own cache, so the tests can be
// run alone or in any order.
class TestCalendarCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. Local time is read further on, for instance by
    // manySubscriptions(), so what useParis() sets has to be in place by then.
    void initTestCase() { useParis(); }

    // The readers have to answer with empty lists before any rebuild, without the caller asking
    // first. isReady() is what tells this state from a calendar that was built and has nothing to
    // show.
    void emptyBeforeTheFirstRebuild()
    {
        const CalendarCache cache(paris());
        QVERIFY(!cache.isReady());
        QVERIFY(cache.events().isEmpty());
        QVERIFY(cache.filteredEvents().isEmpty());
        QVERIFY(cache.dayKeys().isEmpty());
    }

    // Each row fills the two key lists of the preferences and names the titles left, in order.
    // Either list is enough to hide an entry.
    void filteringByKeys_data()
    {
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("visible");

        // Sorted by date; the activity's event "Atelier" rides inside its start.
        const QStringList base{"Refonte", "Salon", "Dépense", "Yoga", "Dentiste", "Club", "Fin — Refonte"};
        QTest::newRow("nothing switched off") << QStringList() << QStringList() << base;
        // "Projets" covers the grouped activity events only. "Refonte" stays, with its event
        // inside, because starts and ends answer to keys of their own.
        QTest::newRow("activities hide activity events, not personal ones")
            << QStringList{"Projets"} << QStringList() << QStringList{"Refonte", "Dépense", "Yoga", "Dentiste", "Club", "Fin — Refonte"};
        // Keys are the stored values of the categories, not the words on screen, so these two
        // labels hide nothing.
        QTest::newRow("a label is no key") << QStringList{"Fins d'activité", "Activités"} << QStringList() << base;
        // Given in the hidden list and not in the switched-off one, to show that both act the same
        // way on the entries.
        QTest::newRow("the end's key") << QStringList() << QStringList{"Fins de projet"}
                                       << QStringList{"Refonte", "Salon", "Dépense", "Yoga", "Dentiste", "Club"};
        // Hides "Yoga" alone: "Club" carries another tag identifier and "Dentiste" carries none.
        QTest::newRow("a tag's key, upper case") << QStringList{sportTag.toString(QUuid::WithoutBraces).toUpper()}
                                                 << QStringList()
                                                 << QStringList{"Refonte", "Salon", "Dépense", "Dentiste", "Club", "Fin — Refonte"};
        // QUuid::toString() writes lower case, so a caller that forgets toUpper() makes a key that
        // matches no entry.
        QTest::newRow("a tag's key, lower case matches nothing")
            << QStringList{sportTag.toString(QUuid::WithoutBraces)} << QStringList() << base;
        // Named twice, the key still takes out just the one untagged entry.
        QTest::newRow("untagged, in both sets") << QStringList{"custom_untagged"} << QStringList{"custom_untagged"}
                                                << QStringList{"Refonte", "Salon", "Dépense", "Yoga", "Club", "Fin — Refonte"};
        // Filtering goes by the identifier on the event, not by the list of defined tags, so
        // "Club" can still be hidden after its tag is gone.
        QTest::newRow("a tag no longer defined keeps its key")
            << QStringList{numbered(99).toString(QUuid::WithoutBraces).toUpper()} << QStringList()
            << QStringList{"Refonte", "Salon", "Dépense", "Yoga", "Dentiste", "Fin — Refonte"};
    }
    void filteringByKeys()
    {
        QFETCH(QStringList, disabled);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, visible);

        AppDatabase db = mixedSession();
        // The preferences have to be filled before the rebuild, which is where the cache receives
        // them.
        db.preferences.calendarDisabledCategories = disabled;
        db.preferences.calendarHiddenFilters = hidden;
        CalendarCache cache(paris());
        cache.rebuild(CalendarSources::of(db), db.preferences, noon);
        QVERIFY(cache.isReady());
        // Filtering leaves the full list alone: seven entries whichever keys are set.
        QCOMPARE(cache.events().size(), 7);
        QCOMPARE(titles(cache.filteredEvents()), visible);
        // Adds up the entries filed under each day. An entry missing from the index would make the
        // sum too small, and one filed under two days would make it too large.
        int indexed = 0;
        for (const QString &key : cache.dayKeys())
            indexed += int(cache.eventsOnDay(key).size());
        QCOMPARE(indexed, visible.size());
    }

    // The entries of the sources that did not change are kept, and the
    // rebuild gives exactly what a full build gives at that instant.
    void keptSourcesGiveWhatAFullBuildGives_data()
    {
        // partsBuilt is how many parts the second rebuild makes again, out of the eight made by
        // the first. A number higher than expected means that entries which could have been kept
        // were thrown away, even when the result is right.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<qint64>("laterSecs");
        QTest::addColumn<int>("partsBuilt");
        // The contribution payments follow the instant: made again at every rebuild.
        QTest::newRow("nothing, a minute later") << "" << qint64(60) << 1;
        // Still one, although entries enter and leave the window: following the edges within a day
        // must not cost another part.
        QTest::newRow("window edges crossed within the day") << "" << qint64(5 * 3600) << 1;
        // A change of day makes two more parts again beside the contribution payments.
        QTest::newRow("the next day") << "" << qint64(24 * 3600) << 3;
        // Three parts depend on the documents, plus the one made each time. The clients and
        // statuses in the next two rows give the same four, as the entries of documents read them.
        QTest::newRow("a document") << "documents" << qint64(60) << 4;
        QTest::newRow("a client renamed") << "clients" << qint64(60) << 4;
        QTest::newRow("a status renamed") << "statuses" << qint64(60) << 4;
        // From here to the tags, each edit costs its own part and the one made each time, hence
        // two.
        QTest::newRow("a subscription") << "subscriptions" << qint64(60) << 2;
        QTest::newRow("an activity") << "projects" << qint64(60) << 2;
        QTest::newRow("a purchase") << "purchases" << qint64(60) << 2;
        QTest::newRow("a stock item") << "stock" << qint64(60) << 2;
        QTest::newRow("a personal event") << "events" << qint64(60) << 2;
        QTest::newRow("a tag recoloured") << "tags" << qint64(60) << 2;
        // One and not two: the only part that reads the declarations is the one made again anyway.
        QTest::newRow("a declaration") << "declarations" << qint64(60) << 1;
    }
    // Builds once, applies a single edit, rebuilds the same cache at a later instant, then
    // compares it with buildCalendarEvents() run on the edited session at that same instant.
    void keptSourcesGiveWhatAFullBuildGives()
    {
        QFETCH(QString, edit);
        QFETCH(qint64, laterSecs);
        QFETCH(int, partsBuilt);
        AppDatabase db = everySource();
        CalendarCache cache(paris());
        cache.rebuild(CalendarSources::of(db), db.preferences, noon);
        // Nothing can be kept on the first rebuild, so this pins the total number of parts. A
        // source added to the cache changes this number and the rows above.
        QCOMPARE(cache.partsBuilt(), 8);
        QCOMPARE(shown(cache.events()), shown(buildCalendarEvents(CalendarSources::of(db), noon, paris())));

        if (edit == QLatin1String("documents"))
            db.documents[0].number = QStringLiteral("F-2");
        else if (edit == QLatin1String("clients"))
            db.clients[0].lastName = QStringLiteral("Martin");
        else if (edit == QLatin1String("statuses"))
            db.invoiceStatuses[0].name = QStringLiteral("Payé");
        else if (edit == QLatin1String("subscriptions"))
            (*db.recurringPurchases)[0].amount = 10;
        else if (edit == QLatin1String("projects"))
            db.projects[0].title = QStringLiteral("Refonte du site");
        else if (edit == QLatin1String("purchases"))
            db.accountingPurchases[0].supplier = QStringLiteral("Papeterie");
        else if (edit == QLatin1String("stock"))
            db.stockItems.append(StockItem());
        else if (edit == QLatin1String("events"))
            (*db.customCalendarEvents)[3].recurrence = QStringLiteral("weekly");
        else if (edit == QLatin1String("tags"))
            (*db.customCalendarTags)[1].hexColor = QStringLiteral("#000000");
        else if (edit == QLatin1String("declarations"))
            (*db.urssafDeclarations)[0].cotisationAmount = 400;
        // The later instant goes to both the rebuild and the full build: comparing across two
        // instants would show the window moving instead of a fault in what was kept.
        const QDateTime later = noon.addSecs(laterSecs);
        cache.rebuild(CalendarSources::of(db), db.preferences, later);
        QCOMPARE(cache.partsBuilt(), partsBuilt);
        const QList<CalendarEventItem> full = buildCalendarEvents(CalendarSources::of(db), later, paris());
        QCOMPARE(shown(cache.events()), shown(full));
        // Kept entries and new ones end up in one list, so no two of them may share an identifier.
        // shown() leaves identifiers out and would not notice.
        QSet<QUuid> ids;
        for (const CalendarEventItem &entry : cache.events())
            ids.insert(entry.id());
        QCOMPARE(ids.size(), cache.events().size());
    }

    // A cache that makes only the payments the screens show gives, for each
    // day of the month shown and of the stretch around now, for the coming
    // entries and the filter items, what a cache of the whole window gives;
    // every payment it makes is one of the whole window's, and the other
    // sources are all there. Checked for several sessions, instants, months
    // shown (this one, the next, far ahead, before the window) and for a
    // cache kept from one build to the next.
    void shownPaymentsGiveWhatTheWholeWindowGives_data()
    {
        // Few subscriptions leave gaps in the coming entries, many fill them: both have to give
        // the same eight as the whole window.
        QTest::addColumn<int>("count");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("none") << 0 << 1u;
        QTest::newRow("one") << 1 << 2u;
        QTest::newRow("three") << 3 << 3u;
        QTest::newRow("twenty") << 20 << 4u;
        QTest::newRow("a hundred and fifty") << 150 << 5u;
    }
    // Compares three caches at each step: `whole` has every payment of the window, `fresh` is
    // built for the month shown, and `kept` goes on from the previous month and instant.
    void shownPaymentsGiveWhatTheWholeWindowGives()
    {
        QFETCH(int, count);
        QFETCH(quint32, seed);
        const AppDatabase db = manySubscriptions(count, seed);
        // Payments are the one sort of entry a restricted cache may have fewer of, so they are set
        // aside before the full lists are compared.
        const auto withoutPayments = [](const QList<CalendarEventItem> &entries) {
            QList<CalendarEventItem> others;
            for (const CalendarEventItem &entry : entries) {
                if (entry.category() != CalendarEventCategory::recurringPayment)
                    others.append(entry);
            }
            return shown(others);
        };
        // Declared outside the loops on purpose: it goes through 36 rebuilds, four instants by
        // nine months, and must not hold on to payments made for an earlier month.
        CalendarCache kept(paris());
        const QDate thisMonth = noon.toLocalTime().date();
        for (const int later : {0, 1, 40, 400}) {
            // The added seconds shift the time of day as well as the date. For 40 they make 144520
            // s, or 1 day 16 h 8 min 40 s, so the window's edges do not keep falling at noon.
            const QDateTime now = noon.addDays(later).addSecs(later * 3613);
            CalendarCache whole(paris());
            whole.rebuild(CalendarSources::of(db), db.preferences, now);
            const QStringList all = shown(whole.events());
            // Chosen around the limits: 119 months ahead is just inside the ten years of payments
            // and 121 beyond them; two months back is inside the window and five months back is
            // before it.
            for (const int monthsAhead : {0, 1, 2, 5, 30, 119, 121, -2, -5}) {
                const QDate month = thisMonth.addDays(later).addMonths(monthsAhead);
                CalendarCache fresh(paris());
                // A month shown before the window holds the occurrences of
                // the repeating personal events in it besides.
                const qint64 windowStart = paris().addMonths(now, -3).toMSecsSinceEpoch();
                // True for an occurrence dated before the window that comes from a repeating
                // personal event. A single event of the same age is not an extra: it has to be in
                // the whole list as well.
                const auto isExtra = [&](const CalendarEventItem &entry) {
                    if (!entry.customEventID() || entry.msecs() >= windowStart)
                        return false;
                    for (const CustomCalendarEvent &event : *db.customCalendarEvents) {
                        if (event.id == *entry.customEventID())
                            return event.recurrence.has_value();
                    }
                    return false;
                };
                // Gathers the answer over all the calls of withoutExtras() for this month, with
                // both caches, and is checked once at the end of each pass.
                bool extrasInMonth = true;
                // Takes the extras out so that the rest can be compared, and notes for each
                // whether its Paris day falls in the month shown. One outside that month would be
                // an entry nobody asked for.
                const auto withoutExtras = [&](const QList<CalendarEventItem> &entries) {
                    QList<CalendarEventItem> others;
                    for (const CalendarEventItem &entry : entries) {
                        if (!isExtra(entry)) {
                            others.append(entry);
                            continue;
                        }
                        const QDate day = paris().localDay(entry.msecs());
                        extrasInMonth = extrasInMonth && day.year() == month.year() && day.month() == month.month();
                    }
                    return others;
                };
                for (CalendarCache *cache : {&fresh, &kept}) {
                    // The 8 here has to match the 8 asked of upcoming() below: the range makes
                    // enough payments for that many coming entries, not for more.
                    cache->rebuild(CalendarSources::of(db), db.preferences, now,
                                   PaymentRange::shown(month, 8));
                    QCOMPARE(withoutPayments(withoutExtras(cache->events())), withoutPayments(whole.events()));
                    QCOMPARE(shown(cache->upcoming(now, 8)), shown(whole.upcoming(now, 8)));
                    // The positions are indexes into the full list, so the two arguments have to
                    // come from the same cache and the same rebuild.
                    const DashboardPage::EventLists cards =
                        DashboardPage::eventLists(cache->events(), cache->filteredPositions(), now, paris());
                    const DashboardPage::EventLists wholeCards =
                        DashboardPage::eventLists(whole.events(), whole.filteredPositions(), now, paris());
                    for (int section = 0; section < DashboardPage::eventSectionCount; ++section)
                        QCOMPARE(shown(cards.sections[section]), shown(wholeCards.sections[section]));
                    // Filter items depend on which categories have entries. A restricted cache
                    // must not lose the payments' item because none of them falls in the month
                    // shown.
                    QCOMPARE(CalendarRules::calendarFilterChips(cache->events(), *db.customCalendarTags,
                                                                *db.customCalendarEvents, db.preferences),
                             CalendarRules::calendarFilterChips(whole.events(), *db.customCalendarTags,
                                                                *db.customCalendarEvents, db.preferences));
                    QList<QDate> days;
                    // The loop runs from the first of the month until the month number changes, so
                    // it needs no length of month.
                    const QDate first(month.year(), month.month(), 1);
                    for (QDate day = first; day.month() == first.month(); day = day.addDays(1))
                        days.append(day);
                    const QDate today = paris().localDay(now);
                    // The stretch around now, from three months back to 31 days ahead, has to be
                    // complete whatever month is shown. Days that are also in the month shown are
                    // simply compared twice.
                    for (QDate day = today.addMonths(-3); day <= today.addDays(31); day = day.addDays(1))
                        days.append(day);
                    for (const QDate &day : days)
                        QCOMPARE(shown(withoutExtras(cache->eventsOnDay(day))), shown(whole.eventsOnDay(day)));
                    // Every payment made is one of the whole window's, in its order.
                    qsizetype at = 0;
                    // Walks both lists forward together. The search resumes after the last match,
                    // so a payment made twice needs two matches: A, A against A, B fails on the
                    // second A.
                    for (const QString &entry : shown(withoutExtras(cache->events()))) {
                        at = all.indexOf(entry, at);
                        QVERIFY(at >= 0);
                        ++at;
                    }
                    QVERIFY(extrasInMonth);
                }
            }
        }
    }

    // Edits applied one after the other to one cache, each rebuild compared
    // with a cache built from nothing: records added, changed, deleted,
    // moved in time or in their list, and what their entries read (client,
    // status, tag, stock item, invoiced quote) changed beside them.
    void successiveEditsGiveWhatAFullBuildGives_data()
    {
        // Each row is a list of edits applied in turn to the same cache, so an error left by one
        // rebuild can surface in a later one.
        QTest::addColumn<QStringList>("edits");
        // Records put first push the others along, which checks that entries are not matched with
        // records by position alone.
        QTest::newRow("add") << QStringList{"event first", "event last", "purchase at the same instant",
                                            "subscription first", "document first"};
        QTest::newRow("change") << QStringList{"event title", "event tag", "invoice paid", "event title",
                                               "activity title"};
        QTest::newRow("delete") << QStringList{"daily event deleted", "purchase deleted", "subscription deleted",
                                               "quote deleted"};
        // The monthly event moves twice, from 1 March 13:00 to 10 March 12:00 and then to 19 March
        // 11:00.
        QTest::newRow("move date") << QStringList{"event moved", "activity event moved", "event moved",
                                                  "purchase moved"};
        QTest::newRow("change source") << QStringList{"client renamed", "status renamed", "tag recoloured",
                                                      "quote invoiced", "stock item renamed", "subscription paused"};
        QTest::newRow("reorder") << QStringList{"events swapped", "projects swapped", "events swapped"};
        // Two records with one identifier must both keep their entries, and still do after another
        // record is edited or added in front of them.
        QTest::newRow("same identifier twice") << QStringList{"event twice", "event title", "event first"};
        // Crosses the edits with each other and with two changes of day. Here "quote deleted"
        // comes after "quote invoiced", so the invoice is left naming a quote that is no longer
        // stored.
        QTest::newRow("everything in turn")
            << QStringList{"event first",        "events swapped",      "event title",       "next day",
                           "client renamed",     "event moved",         "invoice paid",      "quote invoiced",
                           "purchase at the same instant", "stock item renamed", "daily event deleted",
                           "projects swapped",   "subscription paused", "tag recoloured",    "event twice",
                           "subscription first", "document first",      "quote deleted",     "next day"};
    }
    void successiveEditsGiveWhatAFullBuildGives()
    {
        QFETCH(QStringList, edits);
        AppDatabase db = everySource();
        StockItem paper;
        paper.id = numbered(80);
        paper.title = QStringLiteral("Papier");
        db.stockItems = {paper};
        // Links the purchase to the stock item, so that renaming the item has an entry to reach.
        db.accountingPurchases[0].linkedStockID = paper.id;
        // Hides the daily and the monthly event. With entries left out, the filtered positions
        // differ from plain counting, and comparing them means something.
        db.preferences.calendarHiddenFilters = {workTag.toString(QUuid::WithoutBraces).toUpper()};
        QDateTime now = noon;
        CalendarCache cache(paris());
        cache.rebuild(CalendarSources::of(db), db.preferences, now);

        QList<CustomCalendarEvent> &events = *db.customCalendarEvents;
        // Finds an event by identifier because the edits move the events about; the first match
        // wins when there are two, and the first event stands in when there is none. The list must
        // not be empty. The reference lasts until the list grows or shrinks, so the edits that add
        // an event copy it first.
        const auto eventAt = [&](int id) -> CustomCalendarEvent & {
            for (CustomCalendarEvent &event : events) {
                if (event.id == numbered(id))
                    return event;
            }
            return events.first();
        };
        for (const QString &edit : edits) {
            if (edit == QLatin1String("event first")) {
                CustomCalendarEvent early = eventAt(70); // at the same instant as two others
                early.id = QUuid::createUuid();
                early.title = QStringLiteral("Réunion");
                // Put first among events of the same instant, it has to come before them in the
                // result.
                events.prepend(early);
            } else if (edit == QLatin1String("event last")) {
                CustomCalendarEvent weekly = eventAt(73);
                weekly.id = QUuid::createUuid();
                weekly.recurrence = QStringLiteral("weekly");
                events.append(weekly);
            } else if (edit == QLatin1String("event title")) {
                eventAt(71).title += QLatin1Char('!');
            } else if (edit == QLatin1String("event tag")) {
                eventAt(71).customTagID = sportTag;
            } else if (edit == QLatin1String("event moved")) {
                // Both the day and the time of day change, so the whole series shifts and not just
                // its first occurrence.
                eventAt(74).date = eventAt(74).date.addDays(9).addSecs(-3600);
            } else if (edit == QLatin1String("daily event deleted")) {
                events.removeIf([](const CustomCalendarEvent &event) { return event.id == numbered(73); });
            } else if (edit == QLatin1String("events swapped")) {
                // The records stay the same and only their places change. When the two share an
                // instant, as Yoga and Dentiste do, their entries have to change places as well.
                events.swapItemsAt(0, 1);
            } else if (edit == QLatin1String("event twice")) {
                CustomCalendarEvent twin = eventAt(70);
                twin.title = QStringLiteral("Jumeau");
                // Inserted at place 1 with the identifier of event 70 and another title, so a
                // lookup by identifier alone would give one of the two the other's entries.
                events.insert(1, twin);
            } else if (edit == QLatin1String("tag recoloured")) {
                (*db.customCalendarTags)[0].hexColor = QStringLiteral("#000000");
            } else if (edit == QLatin1String("purchase at the same instant")) {
                AccountingPurchaseItem copy = db.accountingPurchases.constFirst();
                copy.supplier = QStringLiteral("Autre");
                // Keeps the copied date and goes in front, so the new purchase has to come before
                // the one it ties with.
                db.accountingPurchases.prepend(copy);
            } else if (edit == QLatin1String("purchase deleted")) {
                // In the "delete" row this was the only purchase, so it also covers a source that
                // becomes empty.
                db.accountingPurchases.removeFirst();
            } else if (edit == QLatin1String("purchase moved")) {
                db.accountingPurchases[0].purchaseDate = at(2026, 5, 30, 8);
            } else if (edit == QLatin1String("stock item renamed")) {
                db.stockItems[0].title = QStringLiteral("Papier recyclé");
            } else if (edit == QLatin1String("subscription first")) {
                RecurringPurchase other = db.recurringPurchases->constFirst();
                other.id = QUuid::createUuid();
                other.name = QStringLiteral("Logiciel");
                db.recurringPurchases->prepend(other);
            } else if (edit == QLatin1String("subscription deleted")) {
                db.recurringPurchases->removeLast();
            } else if (edit == QLatin1String("subscription paused")) {
                db.recurringPurchases->first().pausePeriods = {
                    RecurringPausePeriod{QUuid::createUuid(), at(2026, 7, 1), at(2026, 9, 1)}};
            } else if (edit == QLatin1String("document first")) {
                CommercialDocumentItem other = db.documents.constFirst();
                other.id = QUuid::createUuid();
                other.number = QStringLiteral("F-0");
                db.documents.prepend(other);
            } else if (edit == QLatin1String("invoice paid")) {
                for (CommercialDocumentItem &document : db.documents) {
                    if (document.kind == CommercialDocumentKind::invoice)
                        document.statusID = paidInvoice;
                }
            } else if (edit == QLatin1String("quote deleted")) {
                db.documents.removeIf(
                    [](const CommercialDocumentItem &d) { return d.kind == CommercialDocumentKind::quote; });
            } else if (edit == QLatin1String("quote invoiced")) {
                // The quote itself is not touched; what changes is that an invoice now names it. A
                // cache that only compared the quote with its former state would miss this.
                for (CommercialDocumentItem &document : db.documents) {
                    if (document.kind == CommercialDocumentKind::invoice)
                        document.linkedQuoteID = numbered(11);
                }
            } else if (edit == QLatin1String("client renamed")) {
                db.clients[0].lastName = QStringLiteral("Martin");
            } else if (edit == QLatin1String("status renamed")) {
                // Renames the statuses of the quotes, not the quotes: their entries have to follow
                // from the status list alone.
                for (TagItem &status : db.quoteStatuses)
                    status.name = QStringLiteral("Accepté");
            } else if (edit == QLatin1String("activity title")) {
                db.projects[1].title = QStringLiteral("Salon d'automne");
            } else if (edit == QLatin1String("activity event moved")) {
                // Moves "Montage" from the 4th to the 6th, after "Démontage" on the 5th when the
                // projects are in their first order. The first event in the list is then no longer
                // the earliest, and it ties with the purchase of the 6th at 9:00.
                db.projects[1].events[0].date = at(2026, 6, 6, 9);
            } else if (edit == QLatin1String("projects swapped")) {
                db.projects.swapItemsAt(0, 1);
            } else if (edit == QLatin1String("next day")) {
                now = now.addDays(1);
            } else {
                // A misspelt edit has to fail here; otherwise the comparison would pass with
                // nothing changed.
                QFAIL(qPrintable(QStringLiteral("unknown edit ") + edit));
            }
            // Time moves on at each edit, so kept entries are checked against a new instant every
            // time.
            now = now.addSecs(60);
            cache.rebuild(CalendarSources::of(db), db.preferences, now);
            CalendarCache fresh(paris());
            fresh.rebuild(CalendarSources::of(db), db.preferences, now);
            QCOMPARE(shown(cache.events()), shown(fresh.events()));
            // The same positions are expected and not just the same titles, since the screens use
            // them as indexes into the full list.
            QCOMPARE(cache.filteredPositions(), fresh.filteredPositions());
            QStringList days = cache.dayKeys();
            QStringList freshDays = fresh.dayKeys();
            // The order of the day keys is not part of what is compared, so both lists are sorted
            // first.
            days.sort();
            freshDays.sort();
            QCOMPARE(days, freshDays);
            for (const QString &day : std::as_const(days))
                QCOMPARE(shown(cache.eventsOnDay(day)), shown(fresh.eventsOnDay(day)));
            QSet<QUuid> ids;
            for (const CalendarEventItem &entry : cache.events())
                ids.insert(entry.id());
            QCOMPARE(ids.size(), cache.events().size());
        }
    }

    // A session large enough that a few records changed in place are made
    // again alone: random edits of one or two records of a list at a time
    // (dates, amounts, statuses, recurrences, payments), beside changes of
    // what the entries read (client, status, tag, stock item) and invoices
    // coming to name a quote or leaving it; each rebuild gives what a build
    // from nothing gives, and the entries of the records left as they were
    // keep their identifiers.
    void editsInPlaceOfALargeSessionGiveWhatAFullBuildGives()
    {
        // Starts from sixty subscriptions with a fixed seed; the generator below has its own, so
        // the session and the edits can be changed apart from each other.
        AppDatabase db = manySubscriptions(60, 31);
        QRandomGenerator random(20261222);
        for (int i = 0; i < 6; ++i) {
            ClientItem client;
            client.id = numbered(100 + i);
            client.lastName = QStringLiteral("Client %1").arg(i);
            db.clients.append(client);
        }
        StockItem paper;
        paper.id = numbered(80);
        paper.title = QStringLiteral("Papier");
        db.stockItems = {paper};
        const QList<QUuid> invoiceStatuses{sentInvoice, paidInvoice, cancelledInvoice};
        const QList<QUuid> quoteStatuses{sentQuote, acceptedQuote, draftQuote};
        for (int i = 0; i < 160; ++i) {
            CommercialDocumentItem d;
            // Even numbers are quotes and odd ones invoices, which the link to a quote below
            // relies on.
            d.id = numbered(3000 + i);
            d.kind = i % 2 ? CommercialDocumentKind::invoice : CommercialDocumentKind::quote;
            d.number = QStringLiteral("N-%1").arg(i);
            d.clientID = numbered(100 + i % 7); // one in seven names no stored client
            d.issueDate = noon.addDays(random.bounded(300) - 200).addSecs(random.bounded(86400));
            // About one document in four has a due delay of zero days.
            d.dueDays = random.bounded(4) ? 30 : 0;
            d.statusID = (d.kind == CommercialDocumentKind::invoice ? invoiceStatuses : quoteStatuses).at(random.bounded(3));
            d.lines = {serviceLine(10 + random.bounded(500))};
            if (d.kind == CommercialDocumentKind::quote)
                d.validityDate = d.issueDate.addDays(30);
            else if (random.bounded(2))
                d.encaissements = {Encaissement{QUuid::createUuid(), 20, d.issueDate.addDays(10), {}, false}};
            // The number just before an odd one is a quote: invoice 7, identifier 3007, names
            // 3006.
            if (d.kind == CommercialDocumentKind::invoice && random.bounded(5) == 0)
                d.linkedQuoteID = numbered(3000 + i - 1);
            db.documents.append(d);
        }
        for (int i = 0; i < 80; ++i) {
            AccountingPurchaseItem purchase;
            purchase.id = numbered(4000 + i);
            purchase.supplier = QStringLiteral("Fournisseur %1").arg(i);
            purchase.priceTTC = 5 + i;
            purchase.purchaseDate = noon.addDays(random.bounded(200) - 120).addSecs(random.bounded(86400));
            // One purchase in five reads the stock item, so renaming it must change those entries
            // and leave the others as they were.
            if (i % 5 == 0)
                purchase.linkedStockID = paper.id;
            db.accountingPurchases.append(purchase);
        }
        // The empty first entry stands for an event that does not repeat; it leaves the recurrence
        // unset instead of storing an empty text.
        const QStringList recurrences{QString(), QStringLiteral("daily"), QStringLiteral("weekly"),
                                      QStringLiteral("monthly"), QStringLiteral("yearly")};
        for (int i = 0; i < 60; ++i) {
            CustomCalendarEvent event;
            event.id = numbered(6000 + i);
            event.title = QStringLiteral("Événement %1").arg(i);
            event.date = noon.addDays(random.bounded(500) - 300).addSecs(random.bounded(86400));
            if (const QString rule = recurrences.at(random.bounded(recurrences.size())); !rule.isEmpty())
                event.recurrence = rule;
            // A third of the events each: untagged, Sport, Travail.
            if (i % 3)
                event.customTagID = i % 3 == 1 ? sportTag : workTag;
            db.customCalendarEvents->append(event);
        }
        for (int i = 0; i < 40; ++i) {
            ProjectItem project;
            project.id = numbered(7000 + i);
            project.title = QStringLiteral("Activité %1").arg(i);
            project.startDate = noon.addDays(random.bounded(200) - 100);
            project.events = {ProjectEvent{QUuid::createUuid(), QStringLiteral("Séance"),
                                           noon.addDays(random.bounded(200) - 100), {}, {}}};
            db.projects.append(project);
        }

        QDateTime now = noon;
        // The month shown stays fixed. Sixty steps of 61 s move the clock by 1 h 1 min, from 12:00
        // to 13:01, so the day does not change either and the edits are the main cause of each
        // difference.
        const QDate month = paris().localDay(now);
        CalendarCache cache(paris());
        cache.rebuild(CalendarSources::of(db), db.preferences, now, PaymentRange::shown(month, 8));
        // Draws a place in a list, which must not be empty. None of the edits below removes a
        // record, so the lists only keep or change their content.
        const auto pick = [&random](qsizetype size) { return qsizetype(random.bounded(int(size))); };
        for (int step = 0; step < 60; ++step) {
            // The records an edit leaves alone keep their entries.
            QHash<QUuid, QUuid> before;
            // Notes for each entry identifier the record it came from: a personal event, a
            // document, or a null identifier for the other sources.
            for (const CalendarEventItem &entry : cache.events())
                before.insert(entry.id(), entry.customEventID().value_or(entry.linkedDocumentID().value_or(QUuid())));
            QSet<QUuid> touched;
            // Drawn once per step, so both edits of a step fall on the same list. Fourteen kinds:
            // 0 to 12 have their case, and 13 goes to the default.
            const int kind = random.bounded(14);
            for (int n = 1 + random.bounded(2); n > 0; --n) {
                switch (kind) {
                case 0: {
                    CommercialDocumentItem &d = db.documents[pick(db.documents.size())];
                    d.number += QLatin1Char('x');
                    touched.insert(d.id);
                    break;
                }
                case 1: {
                    CommercialDocumentItem &d = db.documents[pick(db.documents.size())];
                    // Moves the issue date by -20 to +19 days and nothing else; the expiry date of
                    // a quote stays where it was.
                    d.issueDate = d.issueDate.addDays(random.bounded(40) - 20);
                    touched.insert(d.id);
                    break;
                }
                case 2: {
                    CommercialDocumentItem &d = db.documents[pick(db.documents.size())];
                    d.statusID = (d.kind == CommercialDocumentKind::invoice ? invoiceStatuses : quoteStatuses)
                                     .at(random.bounded(3));
                    touched.insert(d.id);
                    break;
                }
                case 3: {
                    CommercialDocumentItem &d = db.documents[pick(db.documents.size())];
                    d.encaissements.append(Encaissement{QUuid::createUuid(), 5, now.addDays(-1), {}, false});
                    touched.insert(d.id);
                    break;
                }
                case 4: {
                    // An invoice comes to name a quote, or leaves it.
                    CommercialDocumentItem &d = db.documents[1 + 2 * pick(db.documents.size() / 2 - 1)];
                    // Sets the link when there is none and clears it otherwise, so the same
                    // document drawn twice in a step ends as it began.
                    d.linkedQuoteID = d.linkedQuoteID ? std::nullopt : std::optional<QUuid>(db.documents.at(pick(db.documents.size())).id);
                    touched.insert(d.id);
                    break;
                }
                case 5: {
                    // Not noted as touched, because the check on kept identifiers is skipped for
                    // this kind.
                    AccountingPurchaseItem &purchase = db.accountingPurchases[pick(db.accountingPurchases.size())];
                    purchase.purchaseDate = purchase.purchaseDate.addDays(random.bounded(20) - 10);
                    purchase.supplier += QLatin1Char('x');
                    break;
                }
                case 6: {
                    CustomCalendarEvent &event = (*db.customCalendarEvents)[pick(db.customCalendarEvents->size())];
                    event.title += QLatin1Char('x');
                    touched.insert(event.id);
                    break;
                }
                case 7: {
                    CustomCalendarEvent &event = (*db.customCalendarEvents)[pick(db.customCalendarEvents->size())];
                    // Moves the event by -15 to +14 days and draws its recurrence again, so a
                    // single event can become a series and a series a single event.
                    event.date = event.date.addDays(random.bounded(30) - 15);
                    if (const QString rule = recurrences.at(random.bounded(recurrences.size())); !rule.isEmpty())
                        event.recurrence = rule;
                    else
                        event.recurrence.reset();
                    touched.insert(event.id);
                    break;
                }
                case 8: {
                    ProjectItem &project = db.projects[pick(db.projects.size())];
                    project.title += QLatin1Char('x');
                    // Reads the first event without a check: each activity of this session has at
                    // least one.
                    project.events[0].date = project.events[0].date.addDays(3);
                    break;
                }
                case 9: {
                    RecurringPurchase &subscription = (*db.recurringPurchases)[pick(db.recurringPurchases->size())];
                    subscription.amount += 1;
                    subscription.startDate = subscription.startDate.addDays(random.bounded(60) - 30);
                    break;
                }
                case 10:
                    db.clients[pick(db.clients.size())].lastName += QLatin1Char('x');
                    break;
                case 11:
                    db.invoiceStatuses[pick(db.invoiceStatuses.size())].name += QLatin1Char('x');
                    break;
                // Picks between the first two tags, the ones the events carry. The number is
                // written as six hexadecimal digits with leading zeros: 255 gives #0000ff.
                case 12:
                    (*db.customCalendarTags)[pick(2)].hexColor = QStringLiteral("#%1").arg(random.bounded(0xffffff), 6, 16, QLatin1Char('0'));
                    break;
                default:
                    db.stockItems[0].title += QLatin1Char('x');
                    break;
                }
            }
            now = now.addSecs(61);
            cache.rebuild(CalendarSources::of(db), db.preferences, now, PaymentRange::shown(month, 8));
            CalendarCache fresh(paris());
            fresh.rebuild(CalendarSources::of(db), db.preferences, now, PaymentRange::shown(month, 8));
            QCOMPARE(shown(cache.events()), shown(fresh.events()));
            QCOMPARE(cache.filteredPositions(), fresh.filteredPositions());
            QSet<QUuid> ids;
            for (const CalendarEventItem &entry : cache.events())
                ids.insert(entry.id());
            QCOMPARE(ids.size(), cache.events().size());
            // Left out are the edits that reach entries beyond the records noted: linking an
            // invoice changes the quote it names, and a client, a status or a tag is read by many
            // records. The purchases, activities and subscriptions are not followed here.
            if (kind <= 3 || kind == 6 || kind == 7) {
                // The personal events and documents not edited keep their entries.
                for (const CalendarEventItem &entry : cache.events()) {
                    const QUuid record = entry.customEventID().value_or(entry.linkedDocumentID().value_or(QUuid()));
                    // Entries of other sources have no record here, and those of an edited record
                    // may be made again.
                    if (record.isNull() || touched.contains(record))
                        continue;
                    // Away from the window's edges, which move with the instant.
                    const qint64 days = (entry.msecs() - now.toMSecsSinceEpoch()) / 86400000;
                    // Personal events reach from three months back to a year ahead, so -80 to 300
                    // days stays clear of both ends, where occurrences come and go. Among the
                    // documents' entries, only the expiry of quotes is followed.
                    if ((entry.category() == CalendarEventCategory::quoteExpiry || entry.customEventID()) && days > -80
                        && days < 300) {
                        // The identifier must have existed before the rebuild and belong to the
                        // same record: one passed on to another record's entry would not count as
                        // kept.
                        const bool kept = before.contains(entry.id()) && before.value(entry.id()) == record;
                        // The seeds are fixed, so the step and the kind are enough to find the
                        // failing edit again.
                        QVERIFY2(kept, qPrintable(entry.title() + QStringLiteral(" step %1 kind %2").arg(step).arg(kind)));
                    }
                }
            }
        }
    }

    // The edges really move within the day: the payment and the occurrence of
    // 1 March at 14:00 leave the window between noon and 17:00.
    void windowEdgesFollowTheInstant()
    {
        AppDatabase db = everySource();
        CalendarCache cache(paris());
        // Looks for an entry by title and exact instant. The title alone would not do, since a
        // series repeats it.
        const auto on = [&](const QDateTime &instant, const QString &title) {
            for (const CalendarEventItem &entry : cache.events()) {
                if (entry.title() == title && entry.date() == instant)
                    return true;
            }
            return false;
        };
        cache.rebuild(CalendarSources::of(db), db.preferences, noon);
        QVERIFY(on(at(2026, 3, 1, 14), QStringLiteral("Hébergement")));
        QVERIFY(on(at(2026, 3, 1, 14), QStringLiteral("Marche")));
        // At noon the personal events stop at 1 June 2027, 12:00, two hours before this
        // occurrence.
        QVERIFY(!on(at(2027, 6, 1, 14), QStringLiteral("Marche")));
        cache.rebuild(CalendarSources::of(db), db.preferences, noon.addSecs(5 * 3600));
        // The edges moved, yet only the contribution payments count as made again: the kept parts
        // must give the right window without being rebuilt.
        QCOMPARE(cache.partsBuilt(), 1);
        QVERIFY(!on(at(2026, 3, 1, 14), QStringLiteral("Hébergement")));
        QVERIFY(!on(at(2026, 3, 1, 14), QStringLiteral("Marche")));
        QVERIFY(on(at(2027, 6, 1, 14), QStringLiteral("Marche")));
    }

    void hidingEverythingKeepsTheFullList()
    {
        AppDatabase db = mixedSession();
        // Switches off all the categories; the three hidden keys that follow are those of the
        // personal events: Dentiste without a tag, Yoga with Sport, Club with the undefined tag.
        db.preferences.calendarDisabledCategories = rawValues<CalendarEventCategory>();
        db.preferences.calendarHiddenFilters = {QStringLiteral("custom_untagged"),
                                               sportTag.toString(QUuid::WithoutBraces).toUpper(),
                                               numbered(99).toString(QUuid::WithoutBraces).toUpper()};
        CalendarCache cache(paris());
        cache.rebuild(CalendarSources::of(db), db.preferences, noon);
        // The full list has to survive, because the filter items are made from it: without it
        // nothing could be switched on again.
        QCOMPARE(cache.events().size(), 7);
        QVERIFY(cache.filteredEvents().isEmpty());
        QVERIFY(cache.dayKeys().isEmpty());
        QVERIFY(cache.upcoming(noon, 8).isEmpty());
    }

    // Entries are filed under their Paris day; a day keeps the list's order.
    void dayIndex()
    {
        AppDatabase db = session();
        CommercialDocumentItem d;
        d.id = numbered(10);
        d.kind = CommercialDocumentKind::invoice;
        d.number = QStringLiteral("F-10");
        d.issueDate = at(2026, 3, 31, 9);
        // In Paris, on summer time since 29 March, 0:30 on 1 April is 22:30 UTC on 31 March. An
        // index by UTC day would file this payment under the wrong date.
        d.encaissements = {Encaissement{QUuid::createUuid(), 10, at(2026, 4, 1, 0, 30), {}, false, {}, false},
                           Encaissement{QUuid::createUuid(), 20, at(2026, 3, 31, 23, 59), {}, false, {}, false},
                           Encaissement{QUuid::createUuid(), 30, at(2026, 4, 1, 23, 59), {}, false, {}, false}};
        db.documents = {d};
        CalendarCache cache(paris());
        cache.rebuild(CalendarSources::of(db), db.preferences, noon);
        QCOMPARE(cache.dayKeys().size(), 2);
        // The payments are stored as 10, 20, 30. April gets 10 and 30 in order of time, and 20,
        // one minute before midnight, stays in March.
        const QList<CalendarEventItem> april = cache.eventsOnDay(QStringLiteral("2026-04-01"));
        QCOMPARE(april.size(), 2);
        QCOMPARE(april.at(0).amount(), std::optional<double>(10));
        QCOMPARE(april.at(1).amount(), std::optional<double>(30));
        // A day can be asked for by its key or by its date; both forms have to lead to the same
        // entries.
        QCOMPARE(cache.eventsOnDay(QDate(2026, 3, 31)).size(), 1);
        QCOMPARE(cache.countOnDay(QDate(2026, 4, 1)), 2);
        QVERIFY(cache.eventsOnDay(QDate(2026, 4, 2)).isEmpty());
    }

    void upcomingStartsAtNow()
    {
        AppDatabase db = session();
        // Twelve purchases one second apart, from one second before `noon` to ten seconds after.
        for (int i = 0; i < 12; ++i) {
            AccountingPurchaseItem p;
            p.customProductName = QString::number(i);
            p.purchaseDate = noon.addSecs(i - 1); // one a second before now, one exactly now, …
            db.accountingPurchases.append(p);
        }
        CalendarCache cache(paris());
        cache.rebuild(CalendarSources::of(db), db.preferences, noon);
        const QList<CalendarEventItem> upcoming = cache.upcoming(noon, 8);
        // Number 0 is past and left out, number 1 falls exactly on now and is included, and the
        // limit of eight stops before 9, 10 and 11.
        QCOMPARE(titles(upcoming), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        QVERIFY(cache.upcoming(noon.addYears(1), 8).isEmpty());
    }

    void filterItems_data()
    {
        QTest::addColumn<bool>("withRecords");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("expected");

        const QString sport = sportTag.toString(QUuid::WithoutBraces).toUpper();
        // The untagged item is offered even though the session has no personal event.
        QTest::newRow("new session: only Sans tags") << false << QStringList() << QStringList()
                                                      << QStringList{"custom_untagged"};
        // With that one item hidden, the list is empty.
        QTest::newRow("new session, untagged hidden: no dropdown") << false << QStringList{"custom_untagged"}
                                                                   << QStringList() << QStringList();
        // Categories come first in a fixed order, then the tags in use, then the untagged item.
        // "Travail" and "Inutilisé" have no event here, and the tag that is no longer defined gets
        // no item.
        QTest::newRow("declaration order, used tags, untagged")
            << true << QStringList() << QStringList()
            << QStringList{"Débuts d'activité", "Projets", "Fins de projet", "Achats", sport, "custom_untagged"};
        QTest::newRow("hidden keys leave") << true << QStringList{"Achats", sport} << QStringList()
                                           << QStringList{"Débuts d'activité", "Projets", "Fins de projet", "custom_untagged"};
        // Keys of the saved order that match no item, such as "Nowhere", are passed over, and
        // items it does not name follow in their usual order.
        QTest::newRow("user order first, the rest as built")
            << true << QStringList() << QStringList{"custom_untagged", "Nowhere", "Achats"}
            << QStringList{"custom_untagged", "Achats", "Débuts d'activité", "Projets", "Fins de projet", sport};
    }
    void filterItems()
    {
        QFETCH(bool, withRecords);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, order);
        QFETCH(QStringList, expected);

        AppDatabase db = withRecords ? mixedSession() : session();
        db.preferences.calendarHiddenFilters = hidden;
        db.preferences.calendarFilterOrder = order;
        // Switched-off categories keep their items.
        db.preferences.calendarDisabledCategories = {QStringLiteral("Achats")};
        CalendarCache cache(paris());
        cache.rebuild(CalendarSources::of(db), db.preferences, noon);
        // Works from the full list, not the filtered one, so that a switched-off category can
        // still be offered. Both optionals are dereferenced, so session() has to give them a value
        // even when there are no records.
        const QList<CalendarRules::FilterItem> items = CalendarRules::calendarFilterChips(
            cache.events(), *db.customCalendarTags, *db.customCalendarEvents, db.preferences);
        QCOMPARE(keys(items), expected);
        // The cache's own categories give the same chips.
        QCOMPARE(CalendarRules::calendarFilterChips(cache, *db.customCalendarTags, *db.customCalendarEvents,
                                                    db.preferences),
                 items);
        // Keys and labels are separate: the stored key stays "Projets" while the screen says
        // "Activités".
        for (const CalendarRules::FilterItem &item : items) {
            if (item.key == QLatin1String("Projets"))
                QCOMPARE(item.label, QStringLiteral("Activités"));
            if (item.key == QLatin1String("Fins de projet"))
                QCOMPARE(item.hex, QStringLiteral("#64D2FF"));
            if (item.key == QLatin1String("custom_untagged"))
                QCOMPARE(item.label, QStringLiteral("Sans tags"));
        }
    }

    void toggledKeys()
    {
        QStringList keys{QStringLiteral("Achats"), QStringLiteral("URSSAF"), QStringLiteral("Achats")};
        // A key that is present is removed everywhere it occurs: both "Achats" go, not just the
        // first.
        keys = CalendarRules::toggledDisabledKeys(keys, QStringLiteral("Achats"));
        QCOMPARE(keys, QStringList{QStringLiteral("URSSAF")});
        // A key that is absent goes to the end, and the others keep their order.
        keys = CalendarRules::toggledDisabledKeys(keys, QStringLiteral("Projets"));
        QCOMPARE(keys, (QStringList{QStringLiteral("URSSAF"), QStringLiteral("Projets")}));
    }

    // Weeks start on Monday. The empty cells in front are the weekday of the first minus one, and
    // the total is rounded up to whole weeks: March 2026 has 6 + 31 = 37, hence 42 cells.
    void monthCells_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("leading");
        QTest::addColumn<int>("cells");

        // The exact fit: 28 days from a Monday need no empty cell at either end. The day given is
        // the 14th, as any day of the month may stand for it.
        QTest::newRow("February 2027 starts on a Monday") << QDate(2027, 2, 14) << 0 << 28;
        QTest::newRow("March 2026 starts on a Sunday") << QDate(2026, 3, 1) << 6 << 42;
        QTest::newRow("August 2026 starts on a Saturday") << QDate(2026, 8, 31) << 5 << 42;
        QTest::newRow("June 2026") << QDate(2026, 6, 1) << 0 << 35;
    }
    void monthCells()
    {
        QFETCH(QDate, month);
        QFETCH(int, leading);
        QFETCH(int, cells);

        const QList<QDate> days = CalendarRules::calendarMonthGridDays(month);
        QCOMPARE(days.size(), cells);
        // Empty cells are invalid dates, so whoever draws the grid has to test isValid() before
        // using one.
        for (int i = 0; i < leading; ++i)
            QVERIFY(!days.at(i).isValid());
        QCOMPARE(days.at(leading), QDate(month.year(), month.month(), 1));
        QCOMPARE(days.at(leading + month.daysInMonth() - 1), QDate(month.year(), month.month(), month.daysInMonth()));
        for (int i = leading + month.daysInMonth(); i < days.size(); ++i)
            QVERIFY(!days.at(i).isValid());
        // An invalid month gives no cells at all, not a grid of empty ones.
        QVERIFY(CalendarRules::calendarMonthGridDays(QDate()).isEmpty());
    }

    void cellSizes()
    {
        // A hundred pixels over six rows would leave less than 17 each, so the minimum of 48
        // applies. Zero rows on the next line must give the same minimum and not divide by zero.
        QCOMPARE(CalendarRules::calendarCellHeight(100, 6), 48.0);
        QCOMPARE(CalendarRules::calendarCellHeight(0, 0), 48.0);
        // The height is written as a sum to make the expected result visible: 438 for five rows
        // has to come out as 76 each.
        QCOMPARE(CalendarRules::calendarCellHeight(54 + 4 + 5 * 76, 5), 76.0);
        QCOMPARE(CalendarRules::calendarVisibleCount(48), 1);
        QCOMPARE(CalendarRules::calendarVisibleCount(76), 3);
        // A cell too small for any entry still counts one, so the result never drops to zero here.
        QCOMPARE(CalendarRules::calendarVisibleCount(20), 1);
    }

    void labels()
    {
        QCOMPARE(CalendarRules::reminderLabel(0), QStringLiteral("Au moment de l'événement"));
        // Delays are in minutes. 45 stays in minutes, 60 turns into one hour in the singular, and
        // 2880, which is 48 hours, is given in days.
        QCOMPARE(CalendarRules::reminderLabel(45), QStringLiteral("45 minutes avant"));
        QCOMPARE(CalendarRules::reminderLabel(60), QStringLiteral("1 heure avant"));
        QCOMPARE(CalendarRules::reminderLabel(2880), QStringLiteral("2 jours avant"));
        QCOMPARE(CalendarRules::recurrenceLabel(QStringLiteral("weekly")), QStringLiteral("Toutes les semaines"));
        // A recurrence the labels do not know is shown as it is stored.
        QCOMPARE(CalendarRules::recurrenceLabel(QStringLiteral("biweekly")), QStringLiteral("biweekly"));
        QCOMPARE(CalendarRules::monthTitle(QDate(2026, 8, 1)), QStringLiteral("Août 2026"));
        // The list header is in capitals and has no year, while the detail line is in lower case
        // and has one.
        QCOMPARE(CalendarRules::dayListHeader(QDate(2026, 6, 4)), QStringLiteral("JEUDI 4 JUIN"));
        QCOMPARE(CalendarRules::detailDate(QDate(2026, 6, 4)), QStringLiteral("jeudi 4 juin 2026"));

        AppPreferences preferences;
        preferences.sidebarMenuItems = {SidebarMenuItemConfig{QUuid::createUuid(), QStringLiteral("doc"),
                                                              QStringLiteral("documents"), QStringLiteral("Mes papiers"),
                                                              false}};
        // The name chosen in the sidebar settings wins; a tab that has no setting, as on the next
        // line, falls back to its key.
        QCOMPARE(CalendarRules::tabDisplayName(preferences, QStringLiteral("documents")), QStringLiteral("Mes papiers"));
        QCOMPARE(CalendarRules::tabDisplayName(preferences, QStringLiteral("accounting")), QStringLiteral("accounting"));
    }
};

// Runs without a graphical application, which is enough because eventLists() is called without
// creating a dashboard page. The include below is needed since a class with Q_OBJECT declared in a
// .cpp file has its generated code compiled with it.
QTEST_GUILESS_MAIN(TestCalendarCache)
#include "tst_calendar_cache.moc"
