// The calendar entries built from each source of a session, in Paris, on a
// fixed "now" (1 June 2026 at noon unless a case says otherwise).

#include "calendar_fixture.h"

#include "calendar/calendar_entries.h"
#include "model/app_database.h"

#include <QRandomGenerator>
#include <QtTest>

#include <random>

using namespace CalendarFixture;

// Builds small sessions by hand, turns them into calendar entries and compares dates, titles,
// amounts and links with values worked out in advance. Each record type is tried through the same
// path: a record put in an empty session, the sources taken from it, the entries built for a given
// "now" and filtered by category. Later cases compare two ways to one answer, such as kept walks
// with fresh ones, or a jump over old occurrences with a plain step-by-step walk. The declarations
// here let optional values and records travel through the data columns of Qt Test to QFETCH.
Q_DECLARE_METATYPE(std::optional<QDateTime>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QUuid>)
Q_DECLARE_METATYPE(QList<QDateTime>)
Q_DECLARE_METATYPE(RecurringPurchase)
Q_DECLARE_METATYPE(CustomCalendarEvent)

namespace {

// The "now" used by build() unless a case passes another. The bounds in the tables below are
// counted from it: three months back is 1 March 2026 at noon, ten years on is 1 June 2036 at noon.
const QDateTime noon = at(2026, 6, 1, 12);

// Passes the zone explicitly and keeps nothing from one call to the next, so two calls on one
// session are two independent builds.
QList<CalendarEventItem> build(const AppDatabase &db, const QDateTime &now = noon)
{
    return buildCalendarEvents(CalendarSources::of(db), now, paris());
}

// Keeps the order of the build, which the tests rely on when they read entries by position.
QList<CalendarEventItem> ofCategory(const QList<CalendarEventItem> &entries, CalendarEventCategory category)
{
    QList<CalendarEventItem> found;
    for (const CalendarEventItem &entry : entries) {
        if (entry.category() == category)
            found.append(entry);
    }
    return found;
}

QList<QDateTime> datesOf(const QList<CalendarEventItem> &entries)
{
    QList<QDateTime> dates;
    for (const CalendarEventItem &entry : entries)
        dates.append(entry.date());
    return dates;
}

// A document with one line of 100, so its amount is 100 until a case adds a deposit. The
// identifier and the number come from the same n: 10 gives F-10. It has no client and no payment
// unless the case sets them.
CommercialDocumentItem invoice(int n, const QDateTime &issue, qint64 dueDays, std::optional<QUuid> status)
{
    CommercialDocumentItem d;
    d.id = numbered(n);
    d.kind = CommercialDocumentKind::invoice;
    d.number = QStringLiteral("F-%1").arg(n);
    d.issueDate = issue;
    d.dueDays = dueDays;
    d.statusID = status;
    d.lines = {serviceLine(100)};
    return d;
}

// An active subscription of 12 with no end, no pause and no debit day, so its payments follow the
// start date alone. The identifier is fixed, so one session should hold no more than one of these.
RecurringPurchase subscription(const QDateTime &start, RecurringFrequency frequency = RecurringFrequency::monthly)
{
    RecurringPurchase s;
    s.id = numbered(500);
    s.name = QStringLiteral("Hébergement");
    s.amount = 12;
    s.frequency = frequency;
    s.startDate = start;
    return s;
}

// Without a recurrence the event happens once; otherwise the text names the rule. The notes "Salle
// 2" come back as the subtitle of each entry.
CustomCalendarEvent personal(const QDateTime &date, std::optional<QString> recurrence)
{
    CustomCalendarEvent e;
    e.id = numbered(700);
    e.title = QStringLiteral("Yoga");
    e.notes = QStringLiteral("Salle 2");
    e.date = date;
    e.recurrence = recurrence;
    return e;
}

} // namespace

class TestCalendarEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the first case. The windowed walk test below converts with Qt::LocalTime, so its
    // months depend on the zone of the process and not only on the clock passed in.
    void initTestCase() { useParis(); }

    // An empty "due" means that no entry is expected at all, and the subtitle of such a row is not
    // looked at.
    void invoicesFallingDue_data()
    {
        QTest::addColumn<qint64>("dueDays");
        QTest::addColumn<std::optional<QUuid>>("status");
        QTest::addColumn<bool>("withClient");
        QTest::addColumn<std::optional<QDateTime>>("due");
        QTest::addColumn<QString>("subtitle");

        // 15 March 10:00 winter time + 30 days: 14 April 10:00 summer time.
        QTest::newRow("due after the clocks change") << qint64(30) << std::optional<QUuid>(sentInvoice) << true
                                                     << std::optional<QDateTime>(at(2026, 4, 14, 10)) << "DUPONT Marie";
        // A document without a status still counts as unpaid, and a missing client gives a
        // replacement text instead of an empty subtitle. 15 March plus one day is 16 March, with
        // the hour of issue kept.
        QTest::newRow("no status, no client") << qint64(1) << std::optional<QUuid>() << false
                                              << std::optional<QDateTime>(at(2026, 3, 16, 10)) << "Client non renseigné";
        // Zero or fewer days means no due date: the invoice is left out, not listed on its day of
        // issue.
        QTest::newRow("dueDays 0") << qint64(0) << std::optional<QUuid>(sentInvoice) << true << std::optional<QDateTime>()
                                   << "";
        QTest::newRow("negative dueDays") << qint64(-5) << std::optional<QUuid>() << true << std::optional<QDateTime>()
                                          << "";
        // A settled invoice leaves the list even when its status label is written with spaces
        // around it and a capital, so the label cannot be compared letter for letter.
        QTest::newRow("\" Payé \" with spaces and capital") << qint64(30) << std::optional<QUuid>(paidInvoice) << true
                                                            << std::optional<QDateTime>() << "";
        QTest::newRow("cancelled") << qint64(30) << std::optional<QUuid>(cancelledInvoice) << true
                                   << std::optional<QDateTime>() << "";
    }
    void invoicesFallingDue()
    {
        QFETCH(qint64, dueDays);
        QFETCH(std::optional<QUuid>, status);
        QFETCH(bool, withClient);
        QFETCH(std::optional<QDateTime>, due);
        QFETCH(QString, subtitle);

        AppDatabase db = session();
        ClientItem client;
        client.id = numbered(1);
        client.firstName = QStringLiteral("Marie");
        client.lastName = QStringLiteral("Dupont");
        db.clients = {client};
        CommercialDocumentItem d = invoice(10, at(2026, 3, 15, 10), dueDays, status);
        // A deposit of 30 on a line of 100 leaves 70, the amount expected below: the entry shows
        // what remains to be paid, not the total of the lines.
        d.lines.append(depositLine(30));
        if (withClient)
            d.clientID = client.id;
        db.documents = {d};

        const QList<CalendarEventItem> entries = ofCategory(build(db), CalendarEventCategory::invoiceDue);
        // Returns here because reading the first entry of an empty list is not allowed.
        if (!due) {
            QVERIFY(entries.isEmpty());
            return;
        }
        QCOMPARE(entries.size(), 1);
        const CalendarEventItem &entry = entries.first();
        QCOMPARE(entry.date(), *due);
        QCOMPARE(entry.title(), QStringLiteral("Échéance — F-10"));
        QCOMPARE(entry.subtitle(), subtitle);
        QCOMPARE(entry.amount(), std::optional<double>(70));
        QCOMPARE(entry.linkedMenuKey(), QStringLiteral("documents"));
        QCOMPARE(entry.linkedDocumentID(), std::optional<QUuid>(d.id));
    }

    // A quote is listed when it has a validity date, its status leaves it open and no invoice was
    // made from it. Each row after the first two breaks one of these conditions.
    void quotesExpiring_data()
    {
        QTest::addColumn<bool>("withValidity");
        QTest::addColumn<std::optional<QUuid>>("status");
        QTest::addColumn<std::optional<QUuid>>("invoiceStatus"); // an invoice made from the quote
        QTest::addColumn<bool>("listed");

        QTest::newRow("sent") << true << std::optional<QUuid>(sentQuote) << std::optional<QUuid>() << true;
        // As with invoices, no status at all does not take the quote off the calendar.
        QTest::newRow("without status") << true << std::optional<QUuid>() << std::optional<QUuid>() << true;
        QTest::newRow("no validity date") << false << std::optional<QUuid>(sentQuote) << std::optional<QUuid>() << false;
        QTest::newRow("accepted") << true << std::optional<QUuid>(acceptedQuote) << std::optional<QUuid>() << false;
        QTest::newRow("draft") << true << std::optional<QUuid>(draftQuote) << std::optional<QUuid>() << false;
        QTest::newRow("invoiced, invoice sent") << true << std::optional<QUuid>(sentQuote)
                                                << std::optional<QUuid>(sentInvoice) << false;
        // Even a cancelled invoice takes the quote off the list: the link alone counts, whatever
        // became of the invoice.
        QTest::newRow("invoiced, invoice cancelled") << true << std::optional<QUuid>(sentQuote)
                                                     << std::optional<QUuid>(cancelledInvoice) << false;
    }
    void quotesExpiring()
    {
        QFETCH(bool, withValidity);
        QFETCH(std::optional<QUuid>, status);
        QFETCH(std::optional<QUuid>, invoiceStatus);
        QFETCH(bool, listed);

        AppDatabase db = session();
        CommercialDocumentItem quote;
        quote.id = numbered(20);
        quote.kind = CommercialDocumentKind::quote;
        quote.number = QStringLiteral("D-20");
        quote.issueDate = at(2026, 5, 1, 9);
        quote.statusID = status;
        quote.lines = {serviceLine(250)};
        // 31 May at 09:00 is already past for a "now" of 1 June at noon, so the listed rows also
        // show that an expired date stays on the calendar.
        if (withValidity)
            quote.validityDate = at(2026, 5, 31, 9);
        db.documents = {quote};
        if (invoiceStatus) {
            // The invoice has 0 due days, so it brings no due date of its own; what matters is its
            // link back to the quote.
            CommercialDocumentItem made = invoice(21, at(2026, 5, 10, 9), 0, invoiceStatus);
            made.linkedQuoteID = quote.id;
            db.documents.append(made);
        }
        const QList<CalendarEventItem> entries = ofCategory(build(db), CalendarEventCategory::quoteExpiry);
        QCOMPARE(entries.size(), listed ? 1 : 0);
        if (listed) {
            QCOMPARE(entries.first().date(), at(2026, 5, 31, 9));
            QCOMPARE(entries.first().title(), QStringLiteral("Expiration devis — D-20"));
            QCOMPARE(entries.first().amount(), std::optional<double>(250));
            QCOMPARE(entries.first().linkedDocumentID(), std::optional<QUuid>(quote.id));
        }
    }

    // The window runs from 1 March 2026 noon to 1 June 2036 noon.
    void subscriptionPayments_data()
    {
        // The count covers the payments alone; the entry for the end of the subscription is
        // checked apart, through the last column.
        QTest::addColumn<RecurringPurchase>("sub");
        QTest::addColumn<int>("payments");
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<std::optional<QDateTime>>("end"); // the "Fin de l'abonnement" entry

        RecurringPurchase old = subscription(at(2015, 3, 15, 9));
        // Counted from the window: every month from 15 March 2026 to 15 May 2036.
        QTest::newRow("monthly since 2015") << old << 123 << at(2026, 3, 15, 9) << std::optional<QDateTime>();
        // Payments fall in January, April, July and October. The first in the window is 10 April
        // 2026 and the last 10 April 2036: forty quarters apart, so 41 payments.
        RecurringPurchase quarterly = subscription(at(2020, 1, 10, 9), RecurringFrequency::quarterly);
        QTest::newRow("quarterly since 2020") << quarterly << 41 << at(2026, 4, 10, 9) << std::optional<QDateTime>();
        // 1 July 2026 to 1 July 2035 makes ten; 1 July 2036 falls a month after the window closes.
        RecurringPurchase yearly = subscription(at(2010, 7, 1, 9), RecurringFrequency::yearly);
        QTest::newRow("yearly since 2010") << yearly << 10 << at(2026, 7, 1, 9) << std::optional<QDateTime>();

        // The debit day replaces the day of the start date and drops its hour too: the first
        // payment is 31 March at midnight. A shorter month still has its payment, so the count
        // stays at 123, one for each month from March 2026 to May 2036.
        RecurringPurchase debit = subscription(at(2026, 1, 20, 9));
        debit.debitDay = 31;
        QTest::newRow("debit day 31, April has 30") << debit << 123 << at(2026, 3, 31) << std::optional<QDateTime>();

        // A pause without an end stops every later payment, which leaves the 15th of March, April,
        // May, June and July. The end date does not depend on the pause.
        RecurringPurchase paused = subscription(at(2026, 1, 15, 9));
        paused.endDate = at(2026, 12, 31, 18);
        paused.pausePeriods = {RecurringPausePeriod{QUuid::createUuid(), at(2026, 8, 1), std::nullopt}};
        // March to July, then nothing; the end is still listed.
        QTest::newRow("open pause, then the end") << paused << 5 << at(2026, 3, 15, 9)
                                                  << std::optional<QDateTime>(at(2026, 12, 31, 18));

        // April and May fall inside the pause, so 123 becomes 121. The payments resume on their
        // usual day and are not shifted to make up for the two lost.
        RecurringPurchase closedPause = subscription(at(2026, 1, 15, 9));
        closedPause.pausePeriods = {RecurringPausePeriod{QUuid::createUuid(), at(2026, 4, 1), at(2026, 5, 31)}};
        QTest::newRow("two months paused") << closedPause << 121 << at(2026, 3, 15, 9) << std::optional<QDateTime>();

        // An end before the window gives neither payments nor an end entry.
        RecurringPurchase ended = subscription(at(2025, 1, 15, 9));
        ended.endDate = at(2026, 2, 1);
        QTest::newRow("ended before the window") << ended << 0 << QDateTime() << std::optional<QDateTime>();

        // The end of 1 September lies inside the window, so its absence comes from the inactive
        // state and not from the dates.
        RecurringPurchase inactive = subscription(at(2026, 1, 15, 9));
        inactive.isActive = false;
        inactive.endDate = at(2026, 9, 1);
        QTest::newRow("inactive") << inactive << 0 << QDateTime() << std::optional<QDateTime>();

        // The first payment falls exactly on the opening instant and the last on the closing one.
        // The extra payment of June 2036 brings the 123 of the monthly case to 124; an exclusive
        // bound on either side would lose one.
        RecurringPurchase boundary = subscription(at(2026, 3, 1, 12));
        // Both bounds are inside the window: 1 March 2026 to 1 June 2036.
        QTest::newRow("payments at the window's bounds") << boundary << 124 << at(2026, 3, 1, 12)
                                                            << std::optional<QDateTime>();
    }
    void subscriptionPayments()
    {
        QFETCH(RecurringPurchase, sub);
        QFETCH(int, payments);
        QFETCH(QDateTime, first);
        QFETCH(std::optional<QDateTime>, end);

        AppDatabase db = session();
        db.recurringPurchases = QList<RecurringPurchase>{sub};
        QList<CalendarEventItem> paid;
        QList<CalendarEventItem> ends;
        // Payments and the end of the subscription share a category. They are told apart by the
        // link to the subscription, which the end entry does not carry.
        for (const CalendarEventItem &entry : ofCategory(build(db), CalendarEventCategory::recurringPayment))
            (entry.recurringPurchaseID() ? paid : ends).append(entry);
        QCOMPARE(paid.size(), payments);
        if (payments > 0) {
            QCOMPARE(paid.first().date(), first);
            QCOMPARE(paid.first().subtitle(), rawValue(sub.frequency));
            QCOMPARE(paid.first().amount(), std::optional<double>(12));
            QCOMPARE(paid.first().linkedMenuKey(), QStringLiteral("accounting"));
            // Ten years after "now" is the closing instant, and a payment on it is still accepted.
            QVERIFY(paid.last().date() <= noon.addYears(10));
        }
        QCOMPARE(ends.size(), end ? 1 : 0);
        if (end) {
            QCOMPARE(ends.first().date(), *end);
            QCOMPARE(ends.first().subtitle(), QStringLiteral("Fin de l'abonnement"));
            // The end entry has no amount at all, which differs from an amount of zero.
            QCOMPARE(ends.first().amount(), std::optional<double>());
        }
    }

    void exceptionalPaymentNamesItself()
    {
        AppDatabase db = session();
        RecurringPurchase sub = subscription(at(2026, 1, 15, 9));
        // The payment of July is moved: the first date names the month it belongs to, the second
        // the day it is really taken.
        sub.exceptionalDates = {ExceptionalPaymentDate{QUuid::createUuid(), at(2026, 7, 1), at(2026, 7, 22, 8)}};
        db.recurringPurchases = QList<RecurringPurchase>{sub};
        const QList<CalendarEventItem> paid = ofCategory(build(db), CalendarEventCategory::recurringPayment);
        // Counting from March at index 0, July is index 4. It moves to 22 July at 08:00 and its
        // subtitle says so, while August at index 5 is back on the 15th with the plain subtitle:
        // the move does not carry over.
        QCOMPARE(paid.at(4).date(), at(2026, 7, 22, 8));
        QCOMPARE(paid.at(4).subtitle(), QStringLiteral("Mensuel · Date exceptionnelle"));
        QCOMPARE(paid.at(5).date(), at(2026, 8, 15, 9));
        QCOMPARE(paid.at(5).subtitle(), QStringLiteral("Mensuel"));
    }

    // The payments of one subscription (and the occurrences of one personal
    // event) share what they show; a copy changed keeps the others as they were.
    void entriesOfOneRecordShareTheirDetail_data()
    {
        QTest::addColumn<QString>("change");
        // Each name stands for one setter called on a copy below. A new setter on the entry needs
        // a name here and a branch in the test.
        for (const char *change : {"subtitle", "amount", "no amount", "colour", "no colour", "place", "title", "date",
                                   "identifier", "second link", "menu key"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void entriesOfOneRecordShareTheirDetail()
    {
        QFETCH(QString, change);
        AppDatabase db = session();
        RecurringPurchase sub = subscription(at(2026, 1, 15, 9));
        // The moved payment of July is there to give one entry of the series a different subtitle,
        // so that it cannot share its detail with the others.
        sub.exceptionalDates = {ExceptionalPaymentDate{QUuid::createUuid(), at(2026, 7, 1), at(2026, 7, 22, 8)}};
        db.recurringPurchases = QList<RecurringPurchase>{sub};
        db.customCalendarTags = QList<CustomCalendarTag>{
            CustomCalendarTag{numbered(90), QStringLiteral("Sport"), QStringLiteral("#112233")}};
        CustomCalendarEvent weekly = personal(at(2026, 6, 2, 9), QStringLiteral("weekly"));
        weekly.customTagID = numbered(90);
        db.customCalendarEvents = QList<CustomCalendarEvent>{weekly};
        const QList<CalendarEventItem> entries = build(db);
        const QList<CalendarEventItem> paid = ofCategory(entries, CalendarEventCategory::recurringPayment);
        QList<CalendarEventItem> yoga;
        // Personal events have the same category as project events, so they are picked by their
        // own link instead.
        for (const CalendarEventItem &entry : entries) {
            if (entry.customEventID())
                yoga.append(entry);
        }
        // Both lists must be long enough for the positions read below. There are 123 payments, and
        // the weekly event gives 53 entries, from 2 June 2026 to 1 June 2027, which is exactly 52
        // weeks later.
        QVERIFY(paid.size() > 100);
        QVERIFY(yoga.size() > 50);
        QVERIFY(paid.at(0).sharesDetailWith(paid.at(1)));
        // Positions 3 and 5 stand on either side of the moved payment, so sharing must survive an
        // exception in the middle of the series.
        QVERIFY(paid.at(3).sharesDetailWith(paid.at(5)));
        // The exceptional payment shows another subtitle.
        QVERIFY(!paid.at(4).sharesDetailWith(paid.at(3)));
        QVERIFY(yoga.at(0).sharesDetailWith(yoga.at(1)));
        // Sharing stops at the identifier: each entry has its own, and none is null.
        QSet<QUuid> ids;
        for (const CalendarEventItem &entry : entries)
            ids.insert(entry.id());
        QCOMPARE(ids.size(), entries.size());
        QVERIFY(!ids.contains(QUuid()));

        // The list holds pointers, so both series are read in place. They complete each other: the
        // payments have an amount, the personal event a colour, so each setter meets an entry with
        // something to change.
        for (const QList<CalendarEventItem> *shared : std::initializer_list<const QList<CalendarEventItem> *>{&paid, &yoga}) {
            // Position 1 is copied twice, once to change and once as a witness; positions 0 and 2
            // are the siblings that must not move.
            const CalendarEventItem before = shared->at(1);
            CalendarEventItem changed = shared->at(1);
            if (change == QLatin1String("subtitle"))
                changed.setSubtitle(QStringLiteral("Autre"));
            else if (change == QLatin1String("amount"))
                changed.setAmount(99);
            else if (change == QLatin1String("no amount"))
                changed.setAmount(std::nullopt);
            else if (change == QLatin1String("colour"))
                changed.setCustomTagHex(QStringLiteral("#445566"));
            else if (change == QLatin1String("no colour"))
                changed.setCustomTagHex(std::nullopt);
            else if (change == QLatin1String("place"))
                changed.setLocation(QStringLiteral("Lyon"));
            else if (change == QLatin1String("title"))
                changed.setTitle(QStringLiteral("Autre titre"));
            else if (change == QLatin1String("date"))
                changed.setDate(at(2030, 1, 1, 8));
            else if (change == QLatin1String("identifier"))
                changed.setId(QUuid::createUuid());
            else if (change == QLatin1String("second link"))
                changed.setLinkedProjectID(numbered(3));
            else if (change == QLatin1String("menu key"))
                changed.setLinkedMenuKey(QStringLiteral("stock"));
            // Turns what the entry shows into a list of texts, so one comparison covers every
            // field that a setter could disturb. A missing amount or colour becomes "-", which
            // keeps it apart from a zero or an empty text.
            const auto shown = [](const CalendarEventItem &entry) {
                return QStringList{entry.id().toString(),
                                   entry.date().toString(Qt::ISODateWithMs),
                                   entry.title(),
                                   entry.subtitle(),
                                   entry.amount() ? QString::number(*entry.amount()) : QStringLiteral("-"),
                                   entry.customTagHex().value_or(QStringLiteral("-")),
                                   entry.location(),
                                   entry.linkedMenuKey(),
                                   entry.linkedProjectID().value_or(QUuid()).toString(),
                                   entry.recurringPurchaseID().value_or(QUuid()).toString(),
                                   entry.customEventID().value_or(QUuid()).toString()};
            };
            // Removing an amount or a colour from an entry that has none changes nothing, so for
            // that pair the copy must stay equal to the witness. For instance "no amount" has no
            // effect on the personal event.
            const bool nothingToTake = (change == QLatin1String("no amount") && !before.amount())
                                       || (change == QLatin1String("no colour") && !before.customTagHex());
            QCOMPARE(shown(changed) != shown(before), !nothingToTake);
            // The entry it was copied from and its siblings show what they showed.
            QCOMPARE(shown(shared->at(1)), shown(before));
            QCOMPARE(shared->at(0).subtitle(), before.subtitle());
            QCOMPARE(shared->at(0).amount(), before.amount());
            QCOMPARE(shared->at(0).customTagHex(), before.customTagHex());
            QCOMPARE(shared->at(0).location(), QString());
            QCOMPARE(shared->at(2).title(), before.title());
        }
        // Read again after both rounds of changes, the first entries still hold the values of
        // their records: the shared detail itself was not written to.
        QCOMPARE(yoga.at(0).customTagHex(), std::optional<QString>(QStringLiteral("#112233")));
        QCOMPARE(yoga.at(0).subtitle(), QStringLiteral("Salle 2"));
        QCOMPARE(paid.at(0).amount(), std::optional<double>(12));
    }

    // What an entry keeps in less room reads back as it was set.
    void anEntryReadsBackWhatWasSet()
    {
        // A new entry has a null identifier and an invalid date, not a date of 1970.
        CalendarEventItem entry;
        QCOMPARE(entry.id(), QUuid());
        QVERIFY(!entry.date().isValid());
        const QUuid other = QUuid::createUuid();
        // Identifiers made during a build differ from one call to the next, and their version and
        // variant read like those of any random identifier, so they can be used in the same
        // places.
        const QUuid ofBuild = CalendarEventItem::nextBuildId();
        QVERIFY(ofBuild != CalendarEventItem::nextBuildId());
        QCOMPARE(ofBuild.version(), QUuid::Random);
        QCOMPARE(ofBuild.variant(), QUuid::DCE);
        // Identifiers from a build, from elsewhere and null ones are set in turn on one entry.
        // Going back and forth shows that nothing of the previous kind is left behind when the
        // next is set.
        for (const QUuid &id : {other, ofBuild, other, QUuid(), ofBuild, QUuid()}) {
            entry.setId(id);
            QCOMPARE(entry.id(), id);
        }

        // Kept as an instant: read back in UTC.
        const QDateTime local(QDate(2026, 3, 29), QTime(3, 30), QTimeZone(QByteArrayLiteral("Europe/Paris")));
        // 03:30 on that day comes just after Paris skips the hour from 02:00 to 03:00, so it is
        // 01:30 UTC. The comparison below is on the instant and holds although the zones differ.
        entry.setDate(local);
        QCOMPARE(entry.date(), local);
        QCOMPARE(entry.date().timeSpec(), Qt::UTC);
        QCOMPARE(entry.msecs(), local.toMSecsSinceEpoch());
        // An invalid date must clear the one set before it, not leave it in place.
        entry.setDate(QDateTime());
        QVERIFY(!entry.date().isValid());
        // Midnight of the year 1 lies far below zero in milliseconds since 1970. It has to read
        // back as a true date and not be taken for the invalid one.
        entry.setDate(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
        QCOMPARE(entry.date(), QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));

        // An empty colour and no colour are two different values and must stay so. The order also
        // goes from a set colour to none and back, so a leftover would show.
        for (const std::optional<QString> &hex :
             {std::optional<QString>(QStringLiteral("#8E8E93")), std::optional<QString>(QStringLiteral("#112233")),
              std::optional<QString>(QString()), std::optional<QString>(), std::optional<QString>(QStringLiteral("#8E8E93")),
              std::optional<QString>()}) {
            entry.setCustomTagHex(hex);
            QCOMPARE(entry.customTagHex(), hex);
        }
        // Zero is a real amount, distinct from none, and a negative one keeps its sign.
        for (const std::optional<double> &amount : {std::optional<double>(0), std::optional<double>(-3.5), std::optional<double>()}) {
            entry.setAmount(amount);
            QCOMPARE(entry.amount(), amount);
        }
        // Set and then emptied, so that the second call is seen to erase the first text.
        entry.setSubtitle(QStringLiteral("Sous-titre"));
        entry.setSubtitle(QString());
        QCOMPARE(entry.subtitle(), QString());
    }

    void contributionPayments_data()
    {
        QTest::addColumn<qint64>("year");
        QTest::addColumn<qint64>("period");
        QTest::addColumn<bool>("monthly");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<double>("cotisation");
        QTest::addColumn<std::optional<QDateTime>>("date");

        // A quarter is payable on the first day of the second month after it: the fourth of 2025
        // ends in December, which gives 1 February 2026, and so crosses the year. The first of
        // 2026 gives 1 May.
        QTest::newRow("fourth quarter of 2025") << qint64(2025) << qint64(4) << false << false << 100.0
                                                << std::optional<QDateTime>(at(2026, 2, 1));
        QTest::newRow("first quarter") << qint64(2026) << qint64(1) << false << false << 100.0
                                       << std::optional<QDateTime>(at(2026, 5, 1));
        // A monthly period is payable on the first day of the next month, so December also passes
        // into the new year.
        QTest::newRow("December, monthly") << qint64(2025) << qint64(12) << true << false << 100.0
                                           << std::optional<QDateTime>(at(2026, 1, 1));
        // The month starts in winter time and the payment falls in summer time; the entry must
        // still be at midnight in Paris, and not an hour off.
        QTest::newRow("March, monthly, across the clock change") << qint64(2026) << qint64(3) << true << false << 100.0
                                                                 << std::optional<QDateTime>(at(2026, 4, 1));
        QTest::newRow("paid") << qint64(2026) << qint64(1) << false << true << 100.0 << std::optional<QDateTime>();
        // The other two amounts set in the test are not zero, so it is the main contribution that
        // decides whether there is anything to list.
        QTest::newRow("nothing to pay") << qint64(2026) << qint64(1) << false << false << 0.0
                                        << std::optional<QDateTime>();
        // There is no month 13, so the date falls back on "now" plus one month: 1 June at noon
        // gives 1 July at noon, the hour included.
        QTest::newRow("impossible period counts from now") << qint64(2026) << qint64(13) << true << false << 100.0
                                                           << std::optional<QDateTime>(at(2026, 7, 1, 12));
    }
    void contributionPayments()
    {
        QFETCH(qint64, year);
        QFETCH(qint64, period);
        QFETCH(bool, monthly);
        QFETCH(bool, paid);
        QFETCH(double, cotisation);
        QFETCH(std::optional<QDateTime>, date);

        AppDatabase db = session();
        URSSAFDeclaration declaration;
        declaration.id = numbered(60);
        declaration.year = year;
        declaration.periodIndex = period;
        declaration.frequency = monthly ? URSSAFDeclarationFrequency::monthly : URSSAFDeclarationFrequency::trimestrial;
        declaration.isPaid = paid;
        declaration.cotisationAmount = cotisation;
        // These two add 12.5 to the contribution, so a contribution of 100 is expected as 112.5.
        declaration.cfpAmount = 2.5;
        declaration.versementLiberatoireAmount = 10;
        db.urssafDeclarations = QList<URSSAFDeclaration>{declaration};
        const QList<CalendarEventItem> entries = ofCategory(build(db), CalendarEventCategory::urssaf);
        QCOMPARE(entries.size(), date ? 1 : 0);
        if (date) {
            QCOMPARE(entries.first().date(), *date);
            QCOMPARE(entries.first().title(), QStringLiteral("Cotisation URSSAF"));
            QCOMPARE(entries.first().subtitle(), declaration.periodLabel());
            QCOMPARE(entries.first().amount(), std::optional<double>(cotisation + 12.5));
            QCOMPARE(entries.first().linkedURSSAFDeclarationID(), std::optional<QUuid>(declaration.id));
        }
    }

    void activities()
    {
        AppDatabase db = session();
        ProjectItem started;
        started.id = numbered(30);
        started.title = QStringLiteral("Refonte");
        started.status = QStringLiteral("En cours");
        started.startDate = at(2026, 5, 1, 9);
        started.endDate = at(2026, 9, 1, 9);
        // Stored as 20, 5, 12 on purpose: the stored order and the order of dates differ, so the
        // checks below can tell which one is used.
        for (int day : {20, 5, 12})
            started.events.append(ProjectEvent{QUuid::createUuid(), QStringLiteral("Atelier %1").arg(day),
                                               at(2026, 6, day, 14), QStringLiteral("Lyon"), QStringLiteral("2 h")});
        // The same three events without start or end dates. With no start entry to carry them,
        // they have to appear on their own.
        ProjectItem grouped = started;
        grouped.id = numbered(31);
        grouped.startDate.reset();
        grouped.endDate.reset();
        ProjectItem single = grouped;
        single.id = numbered(32);
        // A single event, the one of 20 June, which needs no grouping.
        single.events = {started.events.first()};
        db.projects = {started, grouped, single};

        const QList<CalendarEventItem> entries = build(db);
        const QList<CalendarEventItem> starts = ofCategory(entries, CalendarEventCategory::projectStart);
        // Three projects but one start: the two copies had their dates removed.
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.first().title(), QStringLiteral("Refonte"));
        QCOMPARE(starts.first().subtitle(), QStringLiteral("En cours"));
        // The events ride inside the start, in stored order.
        QCOMPARE(starts.first().subEvents().size(), 3);
        QCOMPARE(starts.first().subEvents().first().title(), QStringLiteral("Atelier 20"));
        QCOMPARE(starts.first().subEvents().first().location(), QStringLiteral("Lyon"));
        QCOMPARE(starts.first().subEvents().first().durationString(), QStringLiteral("2 h"));

        const QList<CalendarEventItem> events = ofCategory(entries, CalendarEventCategory::projectEvent);
        QCOMPARE(events.size(), 2);
        // Grouped on the earliest event, then the single event itself (later date).
        QCOMPARE(events.at(0).subtitle(), QStringLiteral("3 événements"));
        // The group takes the date of its earliest event, the 5th, and lists its events by date.
        // This is not the order inside the start entry, where the 20th comes first as stored.
        QCOMPARE(events.at(0).date(), at(2026, 6, 5, 14));
        QCOMPARE(events.at(0).subEvents().first().date(), at(2026, 6, 5, 14));
        QCOMPARE(events.at(0).linkedProjectID(), std::optional<QUuid>(grouped.id));
        // A lone event is shown under its own title with the project's as subtitle, and has no
        // inner events.
        QCOMPARE(events.at(1).title(), QStringLiteral("Atelier 20"));
        QCOMPARE(events.at(1).subtitle(), QStringLiteral("Refonte"));
        QVERIFY(events.at(1).subEvents().isEmpty());

        const QList<CalendarEventItem> ends = ofCategory(entries, CalendarEventCategory::projectEnd);
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.first().title(), QStringLiteral("Fin — Refonte"));
    }

    void paymentsReceived()
    {
        AppDatabase db = session();
        CommercialDocumentItem withPayments = invoice(40, at(2026, 2, 1, 9), 0, sentInvoice);
        // Two payments on one invoice give two entries, each with its own amount, 30 then 70, and
        // not one of 100.
        withPayments.encaissements = {Encaissement{QUuid::createUuid(), 30, at(2026, 2, 10, 9), {}, true, {}, false},
                                      Encaissement{QUuid::createUuid(), 70, at(2026, 2, 20, 9), {}, false, {}, true}};
        // With no payment recorded one by one, a paid invoice gives one entry on its payment date
        // for the whole 100.
        CommercialDocumentItem paidOnce = invoice(41, at(2026, 2, 1, 9), 0, paidInvoice);
        paidOnce.encaissementDate = at(2026, 2, 15, 9);
        // It has a payment date too, but its status is not paid, so the date alone does not make
        // an entry.
        CommercialDocumentItem unpaid = invoice(42, at(2026, 2, 1, 9), 0, sentInvoice);
        unpaid.encaissementDate = at(2026, 2, 16, 9);
        db.documents = {withPayments, paidOnce, unpaid};

        const QList<CalendarEventItem> entries = ofCategory(build(db), CalendarEventCategory::encaissement);
        // The 15th falls between the two payments of the other invoice, so the order comes from
        // the dates and not from the documents. The parentheses keep the commas of the list from
        // being read as macro arguments.
        QCOMPARE(datesOf(entries), (QList<QDateTime>{at(2026, 2, 10, 9), at(2026, 2, 15, 9), at(2026, 2, 20, 9)}));
        QCOMPARE(entries.at(0).amount(), std::optional<double>(30));
        QCOMPARE(entries.at(1).amount(), std::optional<double>(100));
        QCOMPARE(entries.at(1).title(), QStringLiteral("Encaissement — F-41"));
        QCOMPARE(entries.at(2).linkedDocumentID(), std::optional<QUuid>(withPayments.id));
    }

    void purchases()
    {
        AppDatabase db = session();
        StockItem paper;
        paper.id = numbered(80);
        paper.title = QStringLiteral("Papier A4");
        db.stockItems = {paper};
        AccountingPurchaseItem linked;
        // The title comes from the first source that has one: the linked stock item, then the name
        // typed, then "Dépense". Here the stock item exists, so the typed name must not show.
        linked.linkedStockID = paper.id;
        linked.customProductName = QStringLiteral("ignoré");
        linked.supplier = QStringLiteral("Bureau Vallée");
        linked.priceTTC = 24.9;
        linked.purchaseDate = at(2026, 5, 2, 10);
        AccountingPurchaseItem custom = linked;
        // The link points to an item that is not in the session, so the typed name takes over and
        // the purchase is not lost.
        custom.linkedStockID = numbered(81); // no such stock item
        custom.customProductName = QStringLiteral("Cartouches");
        custom.purchaseDate = at(2026, 5, 3, 10);
        AccountingPurchaseItem plain = custom;
        // A broken link and no name are left, which gives the general word. The three dates, one
        // day apart, fix the order read below.
        plain.customProductName.clear();
        plain.purchaseDate = at(2026, 5, 4, 10);
        db.accountingPurchases = {linked, custom, plain};

        const QList<CalendarEventItem> entries = ofCategory(build(db), CalendarEventCategory::accountingPurchase);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0).title(), QStringLiteral("Papier A4"));
        QCOMPARE(entries.at(0).subtitle(), QStringLiteral("Bureau Vallée"));
        QCOMPARE(entries.at(0).amount(), std::optional<double>(24.9));
        QCOMPARE(entries.at(1).title(), QStringLiteral("Cartouches"));
        QCOMPARE(entries.at(2).title(), QStringLiteral("Dépense"));
    }

    // Occurrences are listed from the window's start (1 March 2026, noon) to
    // the horizon (1 June 2027, noon), at most 500 of them.
    void personalEvents_data()
    {
        QTest::addColumn<CustomCalendarEvent>("event");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("last");

        // An event without a rule is listed whatever its date: neither the start of the window nor
        // the horizon applies to it.
        QTest::newRow("once, long ago") << personal(at(2019, 4, 2, 18), std::nullopt) << 1 << at(2019, 4, 2, 18)
                                        << at(2019, 4, 2, 18);
        QTest::newRow("once, beyond the horizon") << personal(at(2030, 4, 2, 18), std::nullopt) << 1
                                                  << at(2030, 4, 2, 18) << at(2030, 4, 2, 18);
        // A daily event created long ago still shows this week (and keeps 07:00 across the clock change).
        QTest::newRow("daily since 2019") << personal(at(2019, 1, 1, 7), QStringLiteral("daily")) << 457
                                          << at(2026, 3, 2, 7) << at(2027, 6, 1, 7);
        // The same 457 days as the row before, although this event starts six years later. 1 March
        // at 07:00 comes before the window's noon, so the first is 2 March; 365 days lead to 2
        // March 2027 and 91 more to 1 June, both ends counted.
        QTest::newRow("daily dated 200 days ago") << personal(at(2025, 11, 13, 7), QStringLiteral("daily")) << 457
                                                  << at(2026, 3, 2, 7) << at(2027, 6, 1, 7);
        // This event starts inside the window, so it is listed from its own date. 4 May 2026 to 31
        // May 2027 is 392 days, 56 weeks, hence 57 occurrences.
        QTest::newRow("weekly") << personal(at(2026, 5, 4, 9), QStringLiteral("weekly")) << 57 << at(2026, 5, 4, 9)
                                << at(2027, 5, 31, 9);
        // A rule the calendar does not know gives exactly the weekly result, so the event neither
        // disappears nor shows a single time.
        QTest::newRow("unknown rule repeats weekly") << personal(at(2026, 5, 4, 9), QStringLiteral("biweekly")) << 57
                                                     << at(2026, 5, 4, 9) << at(2027, 5, 31, 9);
        // 31 January, then 28 February, and the shortened day stays.
        QTest::newRow("monthly from a 31st") << personal(at(2026, 1, 31, 9), QStringLiteral("monthly")) << 15
                                             << at(2026, 3, 28, 9) << at(2027, 5, 28, 9);
        // 11:00 on 1 June 2027 comes an hour before the horizon, so the second occurrence is just
        // included.
        QTest::newRow("yearly") << personal(at(2020, 6, 1, 11), QStringLiteral("yearly")) << 2 << at(2026, 6, 1, 11)
                                << at(2027, 6, 1, 11);
        // Unlike a single event, a repeating one that starts past the horizon gives nothing.
        QTest::newRow("repeating, after the horizon") << personal(at(2027, 7, 1, 9), QStringLiteral("daily")) << 0
                                                      << QDateTime() << QDateTime();
    }
    void personalEvents()
    {
        QFETCH(CustomCalendarEvent, event);
        QFETCH(int, count);
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, last);

        AppDatabase db = session();
        db.customCalendarEvents = QList<CustomCalendarEvent>{event};
        const QList<CalendarEventItem> entries = build(db);
        QCOMPARE(entries.size(), count);
        if (count == 0)
            return;
        QCOMPARE(entries.first().date(), first);
        QCOMPARE(entries.last().date(), last);
        // Personal events borrow the category of project events; the menu key "custom" and the
        // link to the event set them apart. They carry no amount.
        for (const CalendarEventItem &entry : entries) {
            QCOMPARE(entry.category(), CalendarEventCategory::projectEvent);
            QCOMPARE(entry.linkedMenuKey(), QStringLiteral("custom"));
            QCOMPARE(entry.customEventID(), std::optional<QUuid>(event.id));
            QCOMPARE(entry.subtitle(), QStringLiteral("Salle 2"));
            QVERIFY(!entry.amount());
        }
    }

    // A month shown before the window (three months back) holds the
    // occurrences of the repeating events in it, each once, up to the window
    // and on into it; leaving the month gives the window alone again.
    void aMonthShownBeforeTheWindowHoldsItsOccurrences_data()
    {
        // These rows go with a "now" of 19 December 2026 at noon, set in the test, which puts the
        // start of the window on 19 September at noon.
        QTest::addColumn<CustomCalendarEvent>("event");
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QList<QDateTime>>("inMonth");
        // 2 March 2026 is a Monday, so the expected days are the Mondays of the month shown.
        const CustomCalendarEvent weekly = personal(at(2026, 3, 2, 18), QStringLiteral("weekly"));
        QTest::newRow("weekly, June") << weekly << QDate(2026, 6, 1)
                                      << QList<QDateTime>{at(2026, 6, 1, 18), at(2026, 6, 8, 18), at(2026, 6, 15, 18),
                                                          at(2026, 6, 22, 18), at(2026, 6, 29, 18)};
        // The window starts on 19 September at noon.
        QTest::newRow("weekly, the month the window starts in")
            << weekly << QDate(2026, 9, 1)
            << QList<QDateTime>{at(2026, 9, 7, 18), at(2026, 9, 14, 18), at(2026, 9, 21, 18), at(2026, 9, 28, 18)};
        // 08:00 on the 19th, before the window's noon, is the month's; 12:00 is the window's.
        for (const int hour : {8, 12, 16}) {
            // Thirty days are expected at each hour, so the day on which the month meets the
            // window must be neither lost nor listed twice, whether its occurrence falls before
            // the limit, on it or after it.
            QTest::addRow("daily at %d, on the window's first day", hour)
                << personal(at(2026, 9, 1, hour), QStringLiteral("daily")) << QDate(2026, 9, 1) << [hour] {
                       QList<QDateTime> days;
                       for (int d = 1; d <= 30; ++d)
                           days << at(2026, 9, d, hour);
                       return days;
                   }();
        }
        // One step of the rule falls in this month, on the event's own date: the first occurrence
        // counts as well.
        QTest::newRow("monthly, March") << personal(at(2026, 3, 2, 18), QStringLiteral("monthly")) << QDate(2026, 3, 1)
                                        << QList<QDateTime>{at(2026, 3, 2, 18)};
        // The series starts in March, so February must stay empty and not be filled by counting
        // backwards.
        QTest::newRow("before the event's date") << weekly << QDate(2026, 2, 1) << QList<QDateTime>{};
        // Years of a daily event before: the month still holds its days.
        QTest::newRow("daily since 2019, April 2020")
            << personal(at(2019, 1, 1, 7), QStringLiteral("daily")) << QDate(2020, 4, 1) << [] {
                   QList<QDateTime> days;
                   for (int d = 1; d <= 30; ++d)
                       days << at(2020, 4, d, 7);
                   return days;
               }();
    }
    void aMonthShownBeforeTheWindowHoldsItsOccurrences()
    {
        QFETCH(CustomCalendarEvent, event);
        QFETCH(QDate, month);
        QFETCH(QList<QDateTime>, inMonth);
        const QDateTime now = at(2026, 12, 19, 12);
        const CalendarClock clock = paris();
        AppDatabase db = session();
        db.customCalendarEvents = QList<CustomCalendarEvent>{event};
        const CalendarSources sources = CalendarSources::of(db);
        // Picks the dates of one month by the day in the clock's zone. A month read in UTC would
        // misplace an occurrence close to midnight at either end.
        const auto ofMonth = [&](const QList<CalendarEventItem> &entries, const QDate &shown) {
            QList<QDateTime> dates;
            for (const CalendarEventItem &entry : entries) {
                const QDate day = clock.localDay(entry.msecs());
                if (day.year() == shown.year() && day.month() == shown.month())
                    dates << entry.date();
            }
            return dates;
        };
        const QList<CalendarEventItem> window = buildCalendarEvents(sources, now, clock);
        // The same parts and the same result list serve both builds below, so the second has to
        // remove what the first one added.
        CalendarEntryParts parts;
        QList<CalendarEventItem> result;
        parts.build(sources, now, clock, result, PaymentRange::shown(month, 8));
        QCOMPARE(ofMonth(result, month), inMonth);
        // Nothing else changes: the window's entries are all there, once.
        QList<qint64> windowed;
        for (const CalendarEventItem &entry : window)
            windowed << entry.msecs();
        QList<qint64> beyondMonth;
        for (const CalendarEventItem &entry : result) {
            // Leaves out the entries of the shown month that come before the window's first entry.
            // What remains must equal the plain window, so a doubled entry fails the comparison,
            // and so does an occurrence lying between the shown month and the window.
            if (!ofMonth({entry}, month).isEmpty() && entry.msecs() < window.value(0).msecs())
                continue;
            beyondMonth << entry.msecs();
        }
        QCOMPARE(beyondMonth, windowed);
        // Back to this month, by the same parts.
        parts.build(sources, now, clock, result, PaymentRange::shown(now.date(), 8));
        QCOMPARE(result.size(), window.size());
    }

    // Stepping over the occurrences before the window on the count of days
    // or months gives what a walk of every occurrence, one step at a time,
    // gives: daily, weekly, monthly and yearly; the 31st and 29 February;
    // times the change of offset skips (a monthly or yearly series ends at
    // the first one) or repeats, starts just before and after one; starts in
    // the year 1, 4 and 1970; windows near and far.
    void personalRecurrencesJumpAsTheyStep_data()
    {
        // The first column gives the series and the second the "now" that places the window. The
        // rows far from each other make a walk of every step long and a jump worthwhile.
        QTest::addColumn<CustomCalendarEvent>("event");
        QTest::addColumn<QDateTime>("now");
        const QString daily = QStringLiteral("daily");
        const QString weekly = QStringLiteral("weekly");
        const QString monthly = QStringLiteral("monthly");
        const QString yearly = QStringLiteral("yearly");
        QTest::newRow("daily from the year 1") << personal(at(1, 1, 1, 10), daily) << noon;
        QTest::newRow("weekly from the year 1") << personal(at(1, 1, 7, 23, 30), weekly) << noon;
        QTest::newRow("monthly on the 31st from the year 1") << personal(at(1, 1, 31, 10), monthly) << noon;
        QTest::newRow("monthly at a skipped time from the year 1") << personal(at(1, 1, 31, 2, 30), monthly) << noon;
        QTest::newRow("monthly on the 30th from 1970") << personal(at(1970, 1, 30, 2, 30), monthly) << noon;
        QTest::newRow("yearly from 29 February of the year 4") << personal(at(4, 2, 29, 12), yearly) << noon;
        QTest::newRow("yearly on the last Sunday of March") << personal(at(1970, 3, 29, 2, 30), yearly) << noon;
        QTest::newRow("daily from 1970") << personal(at(1970, 1, 1, 0), daily) << noon;
        // The series starts on a day that exists in leap years only, but weeks are counted in
        // days, so the date needs no shortening.
        QTest::newRow("weekly from 29 February") << personal(at(2024, 2, 29, 8), weekly) << at(2031, 1, 1, 12);
        // The clocks in Paris go from 02:00 to 03:00 on 30 March 2025. This row and the next start
        // a minute before the gap and a minute after it.
        QTest::newRow("monthly just before a change") << personal(at(2025, 3, 30, 1, 59), monthly) << at(2031, 1, 1, 12);
        QTest::newRow("monthly just after a change") << personal(at(2025, 3, 30, 3, 1), monthly) << at(2031, 1, 1, 12);
        // 02:30 happens twice on 26 October 2025, so the start is given in UTC: 00:30 is the first
        // of the two.
        QTest::newRow("monthly in the hour repeated")
            << personal(QDateTime(QDate(2025, 10, 26), QTime(0, 30), Qt::UTC), monthly) << at(2031, 1, 1, 12);
        // More than two thousand years of months separate the start from the window, and the day
        // of the 31st has long since been shortened.
        QTest::newRow("monthly far away") << personal(at(1, 1, 31, 10), monthly) << at(2300, 7, 1, 12);
        QTest::newRow("daily far away") << personal(at(1970, 1, 1, 10), daily) << at(2300, 7, 1, 12);
    }

    // Works out the expected instants by the slow way, one step at a time, then asks the builder
    // for the same ones. The loop below is the definition of the rules, so a change in how events
    // repeat has to be made here as well.
    void personalRecurrencesJumpAsTheyStep()
    {
        QFETCH(CustomCalendarEvent, event);
        QFETCH(QDateTime, now);
        const CalendarClock clock = paris();
        // Every occurrence from the event's date, kept from the window's start
        // (three months back) to the horizon (a year on), at most 500.
        const qint64 start = clock.addMonths(now, -3).toMSecsSinceEpoch();
        const qint64 last = clock.addMonths(now, 12).toMSecsSinceEpoch();
        const QString &rule = *event.recurrence;
        // Zero months means that the rule steps in days, 1 for daily and 7 for weekly. A year is
        // twelve months, so yearly and monthly events follow the same path.
        const int months = rule == QLatin1String("monthly") ? 1 : rule == QLatin1String("yearly") ? 12 : 0;
        const qint64 days = rule == QLatin1String("daily") ? 1 : 7;
        const qint64 first = event.date.toMSecsSinceEpoch();
        const QTime time = clock.localTime(first);
        QDate day = clock.localDay(first);
        QDateTime occurrence = event.date;
        QList<qint64> expected;
        // Ends at the horizon, at 500 kept occurrences, or at a date that cannot be reached. The
        // occurrences before the window are walked over but do not count towards the 500.
        while (occurrence.isValid() && expected.size() < 500) {
            const qint64 msecs = occurrence.toMSecsSinceEpoch();
            if (msecs > last)
                break;
            if (msecs >= start)
                expected.append(msecs);
            // Steps from the day reached and not from the first one, so a shortened day stays
            // short: 31 January, 28 February, 28 March.
            day = months == 0 ? day.addDays(days) : day.addMonths(months);
            // The wall-clock time of the first occurrence is applied again to each day, so the
            // hour does not drift when the offset changes.
            const QDateTime next = clock.instant(day, time);
            // A time that has no instant on that day, or one that does not move forward, ends the
            // series. The second test also protects the loop from going round for ever.
            if (!next.isValid() || next.toMSecsSinceEpoch() <= msecs)
                break;
            occurrence = next;
        }
        AppDatabase db = session();
        db.customCalendarEvents = QList<CustomCalendarEvent>{event};
        QList<qint64> built;
        for (const CalendarEventItem &entry : buildCalendarEvents(CalendarSources::of(db), now, clock))
            built.append(entry.msecs());
        // Compared as instants, in order, so a missing, extra or misplaced occurrence fails.
        QCOMPARE(built, expected);
    }

    void personalEventColours()
    {
        AppDatabase db = session();
        db.customCalendarTags = QList<CustomCalendarTag>{
            CustomCalendarTag{numbered(90), QStringLiteral("Sport"), QStringLiteral("#112233")}};
        // Three cases of colour, a day apart to fix their order: a tag that exists, a tag no
        // longer in the session and no tag. The last two get the same grey, so a lost tag does not
        // leave the event without a colour.
        CustomCalendarEvent tagged = personal(at(2026, 6, 2, 9), std::nullopt);
        tagged.customTagID = numbered(90);
        CustomCalendarEvent lostTag = personal(at(2026, 6, 3, 9), std::nullopt);
        lostTag.customTagID = numbered(91);
        CustomCalendarEvent untagged = personal(at(2026, 6, 4, 9), std::nullopt);
        db.customCalendarEvents = QList<CustomCalendarEvent>{tagged, lostTag, untagged};
        const QList<CalendarEventItem> entries = build(db);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0).customTagHex(), std::optional<QString>(QStringLiteral("#112233")));
        QCOMPARE(entries.at(1).customTagHex(), std::optional<QString>(QStringLiteral("#8E8E93")));
        QCOMPARE(entries.at(2).customTagHex(), std::optional<QString>(QStringLiteral("#8E8E93")));
        // The colour used for display is the tag's own when the entry carries one, not that of its
        // category.
        QCOMPARE(CalendarEntries::entryHex(entries.at(0)), QStringLiteral("#112233"));
    }

    void orderAndIdentity()
    {
        AppDatabase db = session();
        // An invoice falling due and a payment received at the same instant,
        // a purchase earlier: sorted by date, the sources' order kept on ties.
        CommercialDocumentItem d = invoice(50, at(2026, 4, 1, 9), 9, sentInvoice);
        // 1 April at 09:00 plus 9 days is 10 April at 09:00, the very instant of this payment,
        // which creates the tie.
        d.encaissements = {Encaissement{QUuid::createUuid(), 10, at(2026, 4, 10, 9), {}, false, {}, false}};
        db.documents = {d};
        AccountingPurchaseItem purchase;
        purchase.purchaseDate = at(2026, 4, 2, 9);
        db.accountingPurchases = {purchase};

        const QList<CalendarEventItem> first = build(db);
        QCOMPARE(first.size(), 3);
        // The purchase comes first by its date. On the tie the invoice falling due stays ahead of
        // the payment, so the sort must be a stable one.
        QCOMPARE(first.at(0).category(), CalendarEventCategory::accountingPurchase);
        QCOMPARE(first.at(1).category(), CalendarEventCategory::invoiceDue);
        QCOMPARE(first.at(2).category(), CalendarEventCategory::encaissement);
        QCOMPARE(first.at(1).date(), first.at(2).date());

        // The same session built again gives the same entries in the same order but under new
        // identifiers. An identifier is therefore good for one build and cannot be used to find an
        // entry in the next.
        const QList<CalendarEventItem> second = build(db);
        QSet<QUuid> ids;
        for (const CalendarEventItem &entry : first)
            ids.insert(entry.id());
        QCOMPARE(ids.size(), first.size());
        for (int i = 0; i < second.size(); ++i) {
            QCOMPARE(second.at(i).date(), first.at(i).date());
            QCOMPARE(second.at(i).title(), first.at(i).title());
            QVERIFY(!ids.contains(second.at(i).id()));
        }
    }

    // A walk kept between builds follows a changed subscription and a moving window.
    void keptWalksFollowChanges()
    {
        AppDatabase db = session();
        RecurringPurchase sub = subscription(at(2026, 1, 15, 9));
        db.recurringPurchases = QList<RecurringPurchase>{sub};
        // Passed by pointer to each build, so what one call learned is there for the next. This is
        // what the test puts under strain: the subscription changes while the walks stay.
        SubscriptionWalks walks;
        // Takes the sources from the session again at each call, so the edits made between two
        // calls are seen.
        const auto payments = [&](const QDateTime &now) {
            return ofCategory(buildCalendarEvents(CalendarSources::of(db), now, paris(), &walks),
                              CalendarEventCategory::recurringPayment);
        };
        QCOMPARE(payments(noon).size(), 123);
        (*db.recurringPurchases)[0].pausePeriods = {RecurringPausePeriod{QUuid::createUuid(), at(2026, 1, 1), std::nullopt}};
        // The open pause starts before the first payment, so every one of them goes. A walk reused
        // without looking at the pause would still give 123.
        QCOMPARE(payments(noon).size(), 0);
        (*db.recurringPurchases)[0].pausePeriods.clear();
        // Two years on, the window has moved past what the first walk covered.
        const QList<CalendarEventItem> later = payments(noon.addYears(2));
        // The window now runs from 1 March 2028 to 1 June 2038 and has the same length, hence 123
        // again, the last on 15 May 2038. The earlier walk ended in 2036 and must have been
        // extended.
        QCOMPARE(later.size(), 123);
        QCOMPARE(later.last().date(), at(2038, 5, 15, 9));
    }

    // Kept walks give what a fresh walk gives after a change of any date the
    // payments follow, and after a change of none.
    void keptWalksFollowEveryDate_data()
    {
        QTest::addColumn<QString>("edit");
        // Each name is one edit made in the test below. A new field that moves payments needs a
        // row and a branch, or a stale walk could go unnoticed.
        for (const char *edit : {"name and amount", "start", "no start", "end", "invalid end", "frequency", "debit day",
                                 "no debit day", "debit day history", "exceptional date", "pause"})
            QTest::newRow(edit) << QString::fromLatin1(edit);
    }
    void keptWalksFollowEveryDate()
    {
        QFETCH(QString, edit);
        AppDatabase db = session();
        RecurringPurchase sub = subscription(at(2026, 1, 15, 9));
        sub.debitDay = 20;
        // The history agrees with the debit day at first, so each edit below departs from one
        // known state.
        sub.debitDayHistory = {DebitDayEntry{at(2025, 1, 1), 20}};
        db.recurringPurchases = QList<RecurringPurchase>{sub};
        SubscriptionWalks walks;
        // With walks the build may reuse what it kept; with null it starts afresh. Date, title,
        // subtitle and amount are all compared, and a missing amount reads as -1.
        const auto shown = [&](SubscriptionWalks *kept) {
            QStringList list;
            for (const CalendarEventItem &entry : ofCategory(buildCalendarEvents(CalendarSources::of(db), noon, paris(), kept),
                                                             CalendarEventCategory::recurringPayment))
                list.append(entry.date().toString(Qt::ISODate) + QLatin1Char(' ') + entry.title() + QLatin1Char(' ')
                            + entry.subtitle() + QLatin1Char(' ') + QString::number(entry.amount().value_or(-1)));
            return list;
        };
        // This first build is needed: it fills the walks before the edit. Without it both sides of
        // the last comparison would be fresh and the test would prove nothing.
        QVERIFY(!shown(&walks).isEmpty());
        RecurringPurchase &kept = (*db.recurringPurchases)[0];
        // No date moves here, so the walk may be kept, but the entries must still show the new
        // name and amount.
        if (edit == QLatin1String("name and amount")) {
            kept.name = QStringLiteral("Serveur");
            kept.amount = 30;
        } else if (edit == QLatin1String("start")) {
            kept.startDate = at(2026, 2, 3, 9);
        } else if (edit == QLatin1String("no start")) {
            // An invalid start is the extreme case. Whatever a fresh walk makes of it, the kept
            // one must agree.
            kept.startDate = QDateTime();
        } else if (edit == QLatin1String("end")) {
            kept.endDate = at(2026, 9, 1);
        } else if (edit == QLatin1String("invalid end")) {
            // The end is present but invalid, which is not the same value as no end, so the two
            // must not be confused when looking for a change.
            kept.endDate = QDateTime();
        } else if (edit == QLatin1String("frequency")) {
            kept.frequency = RecurringFrequency::quarterly;
        } else if (edit == QLatin1String("debit day")) {
            kept.debitDay = 5;
            // The history is emptied as well, so that the new day alone decides the payments.
            kept.debitDayHistory.clear();
        } else if (edit == QLatin1String("no debit day")) {
            kept.debitDay = std::nullopt;
        } else if (edit == QLatin1String("debit day history")) {
            kept.debitDayHistory.append(DebitDayEntry{at(2026, 7, 1), 28});
        } else if (edit == QLatin1String("exceptional date")) {
            kept.exceptionalDates = {ExceptionalPaymentDate{QUuid::createUuid(), at(2026, 8, 1), at(2026, 8, 11, 9)}};
        } else if (edit == QLatin1String("pause")) {
            kept.pausePeriods = {RecurringPausePeriod{QUuid::createUuid(), at(2026, 7, 1), at(2026, 10, 1)}};
        }
        // The two lists are compared with each other and not with fixed dates, so the test asks
        // for agreement and leaves the dates themselves to the cases above.
        QCOMPARE(shown(&walks), shown(nullptr));
    }

    // A walk stepped over the periods before the window places from the
    // window's start what the walk from the subscription's start places:
    // old starts, month-end debit days, pauses, end dates, moved payments.
    void aWindowedWalkMatchesTheWholeWalk()
    {
        // A fixed seed gives the same 400 subscriptions at each run, so a failure can be
        // reproduced. Adding or removing a draw changes all the cases after it.
        QRandomGenerator random(20261218);
        const QDateTime until = at(2027, 1, 1);
        for (int i = 0; i < 400; ++i) {
            RecurringPurchase s;
            s.id = QUuid::createUuid();
            s.amount = 1;
            s.frequency = RecurringFrequency(random.bounded(3));
            // Starts are spread over some fifteen years from the beginning of 2010. Dividing by 60
            // and multiplying back cuts the seconds, so each start falls on a whole minute.
            s.startDate = QDateTime::fromSecsSinceEpoch(qint64(1262304000) + random.bounded(480000000) / 60 * 60, Qt::UTC);
            // Three subscriptions in four have a debit day, and one in three of those is forced to
            // the 31st, since month ends of different lengths are where a jump is most likely to
            // go wrong.
            if (random.bounded(4))
                s.debitDay = random.bounded(3) ? 1 + random.bounded(31) : 31;
            if (random.bounded(3) == 0)
                s.debitDayHistory = {DebitDayEntry{s.startDate.addDays(random.bounded(3000)), 1 + random.bounded(31)}};
            if (random.bounded(3) == 0) {
                // Moved within its month, or far from it.
                const QDateTime period = s.startDate.addDays(random.bounded(4000));
                // The month is read in local time because an exception is filed under the first
                // day of its month at local midnight. A payment late on the 31st could otherwise
                // be filed under the wrong month.
                const QDate day = period.toLocalTime().date();
                // Half of the moved payments go up to 599 days later, well past their own month,
                // the others by less than a day. A walk that starts at the window must still find
                // a payment moved into it from an earlier period.
                const QDateTime replacement = random.bounded(2) ? period.addDays(random.bounded(600))
                                                                : period.addSecs(random.bounded(86400));
                s.exceptionalDates = {ExceptionalPaymentDate{
                    QUuid::createUuid(), QDateTime(QDate(day.year(), day.month(), 1), QTime(0, 0), Qt::LocalTime).toUTC(),
                    replacement}};
            }
            if (random.bounded(3) == 0) {
                const QDateTime from = s.startDate.addDays(random.bounded(4000));
                // One pause in two has no end; the others last from 0 to 299 days, so some of them
                // contain no payment at all.
                s.pausePeriods = {RecurringPausePeriod{
                    QUuid::createUuid(), from,
                    random.bounded(2) ? std::optional<QDateTime>(from.addDays(random.bounded(300))) : std::nullopt}};
            }
            if (random.bounded(4) == 0)
                s.endDate = s.startDate.addDays(random.bounded(5000));
            // The reference: an invalid lower bound asks for the walk from the subscription's
            // start, with nothing stepped over.
            SubscriptionWalks whole;
            const SubscriptionWalks::Periods all = whole.anchors(s, QDateTime(), until);
            for (int w = 0; w < 4; ++w) {
                // The window opens between 200 days before the start and about thirteen years
                // after it, at any second of the day, so it can also open past the end of the
                // subscription.
                const QDateTime from = s.startDate.addDays(random.bounded(5000) - 200).addSecs(random.bounded(86400));
                // New walks for each window. With kept ones the answer could come from the
                // previous window and the jump would not be tried.
                SubscriptionWalks windowed;
                const SubscriptionWalks::Periods some = windowed.anchors(s, from, until);
                // A windowed walk may place some periods before the window, but not more than the
                // whole walk has.
                QVERIFY(some.size() <= all.size());
                // Drops what lies before the window, where the two walks are free to differ, and
                // keeps for the rest the instant and the moved and paused marks.
                const auto fromOn = [&from](const SubscriptionWalks::Periods &anchors) {
                    QStringList list;
                    for (const SubscriptionWalks::Anchor &anchor : anchors) {
                        if (anchor.msecs >= from.toMSecsSinceEpoch())
                            list << QStringLiteral("%1 %2 %3").arg(anchor.msecs).arg(anchor.exceptional).arg(anchor.paused);
                    }
                    return list;
                };
                QCOMPARE(fromOn(some), fromOn(all));
            }
        }
    }

    void dayKeysFollowTheZone()
    {
        const CalendarClock clock = paris();
        // 00:30 in Paris on 1 April is still 31 March in UTC, so a key taken from UTC would give
        // the wrong day. The next two checks cover the last minute of a day and midnight itself.
        QCOMPARE(clock.dayKey(at(2026, 4, 1, 0, 30)), QStringLiteral("2026-04-01"));
        QCOMPARE(clock.dayKey(at(2026, 3, 31, 23, 59)), QStringLiteral("2026-03-31"));
        QCOMPARE(clock.dayKey(at(2026, 1, 1, 0, 0)), QStringLiteral("2026-01-01"));
        // The day of the clock change lasts 23 hours: the wall-clock time stays.
        QCOMPARE(clock.addDays(at(2026, 3, 28, 10), 1), at(2026, 3, 29, 10));
        // The day added is a calendar day: 10:00 to 10:00 across the change is 23 hours, not 24.
        QCOMPARE(clock.addDays(at(2026, 3, 28, 10), 1).toMSecsSinceEpoch() - at(2026, 3, 28, 10).toMSecsSinceEpoch(),
                 qint64(23) * 3600 * 1000);
        // 20:00 in Paris is 18:00 UTC and 03:00 the next day in Tokyo: the same instant has
        // another key under another zone.
        const CalendarClock tokyo(QTimeZone(QByteArrayLiteral("Asia/Tokyo")));
        QCOMPARE(tokyo.dayKey(at(2026, 4, 1, 20)), QStringLiteral("2026-04-02"));
    }

    // The clock learns the zone's offsets as it is asked, in any order: every
    // answer matches Qt's own conversion, on both sides of each clock change.
    void theClockAgreesWithTheZoneInAnyOrder()
    {
        // Paris and New York change by an hour on different dates, Lord Howe by half an hour, and
        // UTC has no change at all, so neither a one-hour step nor the presence of a change can be
        // taken for granted.
        for (const QByteArray &name : {QByteArrayLiteral("Europe/Paris"), QByteArrayLiteral("America/New_York"),
                                       QByteArrayLiteral("Australia/Lord_Howe"), QByteArrayLiteral("UTC")}) {
            const QTimeZone zone(name);
            QVERIFY(zone.isValid());
            // One clock is kept for all the instants of a zone. What it learned from one question
            // is thus used, and tested, in the next.
            const CalendarClock clock(zone);
            QList<qint64> instants;
            const qint64 from = QDateTime(QDate(2019, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
            // Eight years in quarters of an hour, one in seven kept, so an instant every 1 h 45.
            // The added 0, 1 or 2 seconds show that seconds are not cut off.
            for (qint64 step = 0; step < 8 * 365 * 24 * 4; step += 7)
                instants << from + step * 15 * 60 * 1000 + (step % 3) * 1000;
            for (const QTimeZone::OffsetData &change :
                 zone.transitions(QDateTime::fromMSecsSinceEpoch(from, Qt::UTC), QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC))) {
                const qint64 at = change.atUtc.toMSecsSinceEpoch();
                // The millisecond before a change, the change itself and the one after it: a limit
                // placed one millisecond wrong is caught here and would slip between the regular
                // instants.
                instants << at - 1 << at << at + 1;
            }
            // A fixed shuffle: later instants asked before earlier ones.
            std::mt19937 order(7);
            std::shuffle(instants.begin(), instants.end(), order);
            for (const qint64 msecs : std::as_const(instants)) {
                const QDateTime local = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toTimeZone(zone);
                // Compares by hand and fails once with the zone and the local time, which says
                // more than a pair of differing days would among some forty thousand instants per
                // zone.
                if (clock.localDay(msecs) != local.date() || clock.localTime(msecs) != local.time())
                    QFAIL(qPrintable(QStringLiteral("%1 at %2").arg(QString::fromLatin1(name), local.toString(Qt::ISODateWithMs))));
            }
        }
    }
};

// No window is opened here, so a core application is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestCalendarEntries)
#include "tst_calendar_entries.moc"
