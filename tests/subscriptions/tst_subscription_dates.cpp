/*
 * Checks the dates, identifiers, counts and messages worked out by SubscriptionDates in two ways:
 * tables of subscriptions with written-out dates, and seeded random or far-ranging subscriptions
 * compared with a slower walk. A subscription steps from anchor to anchor with nextAnchor, and
 * each anchor gives one payment, its exceptional date or the debit day of its month. The slow
 * walks call the library's own step functions, so it is the tables that pin down the calendar
 * rules and the comparisons that pin down the shortcuts. The time zone is state of the whole
 * process: instants are built and converted in whichever zone is set at that moment, so a test
 * that changes TZ calls tzset() and goes back to Paris when it is done.
 */
#include "local_time.h"

#include "model/purchase_records.h"
#include "model/recurring_records.h"
#include "subscriptions/subscription_dates.h"

#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

// QTest::addColumn and QFETCH carry table values through the meta-type system, so a type used as a
// column has to be known to it.
Q_DECLARE_METATYPE(RecurringPurchase)
Q_DECLARE_METATYPE(SubscriptionDates::NextPayment)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QDateTime>)
Q_DECLARE_METATYPE(QList<RecurringPausePeriod>)
Q_DECLARE_METATYPE(QList<ExceptionalPaymentDate>)

using LocalTime::at;
using namespace SubscriptionDates;

namespace {

// Builds the smallest subscription the tests need; a row then sets pauses, exceptional dates, an
// end date or a history on the copy it gets. Without a debit day, each payment falls on the anchor
// itself, at its time of day.
RecurringPurchase subscription(const QDateTime &start, RecurringFrequency frequency = RecurringFrequency::monthly,
                               std::optional<qint64> debitDay = std::nullopt, double amount = 10)
{
    RecurringPurchase s;
    // The identifier is fixed, so two subscriptions built here share it. A test that puts two in
    // one list gives one of them a new identifier, as generatedEntriesCarryTheSubscription does.
    s.id = QUuid::fromString(QStringLiteral("{8d6f2a10-1b2c-4d3e-9f40-5a6b7c8d9e0f}"));
    s.name = QStringLiteral("Hébergement");
    s.amount = amount;
    s.frequency = frequency;
    s.startDate = start;
    s.debitDay = debitDay;
    return s;
}

// An empty end means a pause still running. The end is not checked against the start, which lets a
// row build a pause that ends before it begins.
RecurringPausePeriod pause(const QDateTime &start, std::optional<QDateTime> end)
{
    return RecurringPausePeriod{QUuid::createUuid(), start, end};
}

// The period is named by an instant in the month whose payment moves, usually local midnight on
// the 1st; the replacement may lie in another month. The values are given by position, so they
// follow the order of the struct's fields.
ExceptionalPaymentDate exceptional(const QDateTime &periodStart, const QDateTime &replacement)
{
    return ExceptionalPaymentDate{QUuid::createUuid(), periodStart, replacement};
}

// The walk of the periods from the start, one step at a time with the
// calendar's conversions: where it stands at the first month from the month
// before `from`'s, or at a month whose exceptional date pays from `from` on.
QDateTime plainWalkStart(const RecurringPurchase &s, const QDateTime &from)
{
    // With no range, or one that begins no later than the subscription, there is nothing to step
    // over and the walk stands at the start.
    if (!from.isValid() || !s.startDate.isValid() || from <= s.startDate)
        return s.startDate;
    const QDate fromDay = from.toLocalTime().date();
    // Months are counted as year * 12 + month, and the -1 gives the month before. For 15 June 2026
    // this is 24312 + 6 - 1 = 24317, the number of May 2026; for January 2026 it is 24312, which
    // is 2025 * 12 + 12, December 2025.
    const int firstShown = fromDay.year() * 12 + fromDay.month() - 1;
    QDateTime anchor = s.startDate;
    for (;;) {
        const QDate day = anchor.toLocalTime().date();
        if (day.year() * 12 + day.month() >= firstShown)
            break;
        // A period of an old month can still pay inside the range when its payment was moved
        // forward. Stepping over it would lose that payment, so the walk stops there, and also
        // when the replacement is not a valid date.
        const ExceptionalPaymentDate *moved = exceptionalDateForAnchor(s, anchor);
        if (moved && (!moved->replacementDate.isValid() || moved->replacementDate >= from))
            break;
        const QDateTime next = nextAnchor(s, anchor);
        // A step that does not lead to a later anchor ends the walk, which would otherwise loop
        // for ever.
        if (!(anchor < next))
            break;
        anchor = next;
    }
    return anchor;
}

// The periods from there on, up to the first payment after `until` or after
// the end date, with the calendar's conversions at each step.
QList<PeriodPayment> plainPeriodPayments(const RecurringPurchase &s, const QDateTime &from, qint64 until)
{
    QList<PeriodPayment> payments;
    QDateTime anchor = plainWalkStart(s, from);
    while (anchor.isValid()) {
        const ExceptionalPaymentDate *moved = exceptionalDateForAnchor(s, anchor);
        // An exceptional date takes the place of the regular payment of its period; the two are
        // never both listed for one anchor. Neither is raised to the subscription's start here,
        // unlike in pastPaymentDates.
        const QDateTime payment = moved ? moved->replacementDate : paymentDateInMonth(s, anchor);
        const qint64 msecs = payment.toMSecsSinceEpoch();
        // A payment at the very instant of the end date is kept, since the comparison is strict.
        // The first one past it ends the whole walk and is not listed, even when it is a moved
        // payment.
        if (!payment.isValid() || (s.endDate && msecs > s.endDate->toMSecsSinceEpoch()))
            break;
        // A paused payment is marked and stays in the list, so a comparison also covers which
        // payments the pauses hold.
        bool paused = false;
        for (const RecurringPausePeriod &p : s.pausePeriods)
            paused = paused || pauseContains(p, payment);
        payments.append({msecs, moved != nullptr, paused});
        // The test comes after the append, so the list closes with the first payment beyond the
        // range. With monthly payments on the 10th and a range ending on 15 June, the last element
        // is 10 July.
        if (msecs > until)
            break;
        const QDateTime next = nextAnchor(s, anchor);
        if (!(anchor < next))
            break;
        anchor = next;
    }
    return payments;
}

// The next payment after `now`, walked from the start one step at a time.
QDateTime plainNextPayment(const RecurringPurchase &s, const QDateTime &now)
{
    // Pauses and the end date play no part here. The result is the first period, in the order of
    // the anchors, whose payment lies after `now`; an invalid date means the walk ended without
    // finding one.
    for (QDateTime anchor = s.startDate; anchor.isValid();) {
        const ExceptionalPaymentDate *moved = exceptionalDateForAnchor(s, anchor);
        const QDateTime effective = moved ? moved->replacementDate : paymentDateInMonth(s, anchor);
        // Strictly after: a payment falling exactly on `now` counts as past.
        if (effective > now)
            return effective.toUTC();
        const QDateTime next = nextAnchor(s, anchor);
        if (!(anchor < next))
            break;
        anchor = next;
    }
    return QDateTime();
}

// An instant at a local day and time of any year (the years before 100 too).
QDateTime localAt(int year, int month, int day, int hour, int minute)
{
    // The day is read in the zone set at the time of the call, so TZ has to be in place before a
    // row uses this.
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime).toUTC();
}

} // namespace

// QtTest runs a slot ending in _data first and then calls the slot of the same name once per row.
// Several slots bear the name of the function they test, which hides it inside the class; that is
// why those calls are written with SubscriptionDates:: in front.
class TestSubscriptionDates : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before the other slots and their tables, so the dates written with at() in
    // the rows are Paris dates.
    void initTestCase() { LocalTime::useParis(); }

    // The payments listed up to "now", for the calendar rules of anchors, month
    // ends, debit days, pauses, exceptional dates and end dates.
    void pastPayments_data()
    {
        // `now` is included: a payment due at that instant is listed. The expected dates are in
        // the order of the periods.
        QTest::addColumn<RecurringPurchase>("sub");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QList<QDateTime>>("expected");

        // The anchors shrink to the 29th after February, yet the debit day is applied to each
        // month afresh, so March pays on the 31st and April on the 30th, at local midnight. The
        // first payment would be 31 January at 00:00, before the 09:00 start, and so takes the
        // start's instant.
        QTest::newRow("debit day 31 follows month ends, 29 February")
            << subscription(at(2024, 1, 31, 9), RecurringFrequency::monthly, 31) << at(2024, 5, 1, 12)
            << QList<QDateTime>{at(2024, 1, 31, 9), at(2024, 2, 29), at(2024, 3, 31), at(2024, 4, 30)};
        // Each anchor is derived from the one before, not from the start: 31 January gives 28
        // February, which gives 28 March and not 31 March. A walk that counted months from the
        // start would fail here.
        QTest::newRow("no debit day: anchors keep time and a shortened day")
            << subscription(at(2025, 1, 31, 10, 30)) << at(2025, 4, 1)
            << QList<QDateTime>{at(2025, 1, 31, 10, 30), at(2025, 2, 28, 10, 30), at(2025, 3, 28, 10, 30)};
        // Same loss of the day in steps of three months: April has 30 days, so July and October
        // stay on the 30th although both have 31.
        QTest::newRow("quarterly from 31 January")
            << subscription(at(2025, 1, 31, 8), RecurringFrequency::quarterly) << at(2025, 12, 31)
            << QList<QDateTime>{at(2025, 1, 31, 8), at(2025, 4, 30, 8), at(2025, 7, 30, 8), at(2025, 10, 30, 8)};
        QTest::newRow("yearly from 29 February stays on the 28th")
            << subscription(at(2024, 2, 29, 8), RecurringFrequency::yearly) << at(2027, 3, 1)
            << QList<QDateTime>{at(2024, 2, 29, 8), at(2025, 2, 28, 8), at(2026, 2, 28, 8), at(2027, 2, 28, 8)};
        // Debit day 5 falls before the start on 20 January, so the first payment is the start
        // itself. The payment of 5 March is already past on 15 March, but its anchor, 20 March at
        // 09:00, is not, so it is missing until then.
        QTest::newRow("first payment moved to the start; a period listed once its anchor passed")
            << subscription(at(2025, 1, 20, 9), RecurringFrequency::monthly, 5) << at(2025, 3, 15)
            << QList<QDateTime>{at(2025, 1, 20, 9), at(2025, 2, 5)};
        // One hour after the anchor of 20 March at 09:00, the payment of 5 March appears with its
        // own earlier date.
        QTest::newRow("that period's payment once the anchor has passed")
            << subscription(at(2025, 1, 20, 9), RecurringFrequency::monthly, 5) << at(2025, 3, 20, 10)
            << QList<QDateTime>{at(2025, 1, 20, 9), at(2025, 2, 5), at(2025, 3, 5)};
        // Midnight of the 10th precedes the 14:00 start, so the payment takes the start's instant,
        // which is also `now`: both limits are inclusive. The next row asks one minute earlier and
        // gets nothing.
        QTest::newRow("start today after the debit day's midnight")
            << subscription(at(2025, 6, 10, 14), RecurringFrequency::monthly, 10) << at(2025, 6, 10, 14)
            << QList<QDateTime>{at(2025, 6, 10, 14)};
        QTest::newRow("start not reached yet")
            << subscription(at(2025, 6, 10, 14), RecurringFrequency::monthly, 10) << at(2025, 6, 10, 13, 59)
            << QList<QDateTime>{};
        // An amount of zero or below generates no payment at all, whatever the dates.
        QTest::newRow("amount zero") << subscription(at(2025, 1, 1), RecurringFrequency::monthly, 1, 0)
                                     << at(2025, 6, 1) << QList<QDateTime>{};
        QTest::newRow("negative amount") << subscription(at(2025, 1, 1), RecurringFrequency::monthly, 1, -5)
                                         << at(2025, 6, 1) << QList<QDateTime>{};

        // Pauses are compared with the payment's instant, not its day. The payment of 3 March at
        // 00:00 comes before the pause opens at 16:00 and stays; those from 3 April on are held.
        RecurringPurchase deactivated = subscription(at(2025, 1, 1, 9), RecurringFrequency::monthly, 3);
        deactivated.pausePeriods = {pause(at(2025, 3, 3, 16), std::nullopt)};
        QTest::newRow("open pause from 16:00 keeps that day's payment at 00:00")
            << deactivated << at(2025, 7, 1)
            << QList<QDateTime>{at(2025, 1, 3), at(2025, 2, 3), at(2025, 3, 3)};

        RecurringPurchase reactivated = deactivated;
        // The pause now ends on 3 May at 10:00. The payments of 3 April and 3 May, both at 00:00,
        // lie inside it, and 3 June is the first one back.
        reactivated.pausePeriods = {pause(at(2025, 3, 3, 16), at(2025, 5, 3, 10))};
        QTest::newRow("a closed pause holds the midnight payment of its last day")
            << reactivated << at(2025, 7, 1)
            << QList<QDateTime>{at(2025, 1, 3), at(2025, 2, 3), at(2025, 3, 3), at(2025, 6, 3)};

        RecurringPurchase backwards = deactivated;
        backwards.pausePeriods = {pause(at(2025, 4, 1), at(2025, 2, 1))};
        QTest::newRow("a pause ending before it starts holds nothing")
            << backwards << at(2025, 4, 10)
            << QList<QDateTime>{at(2025, 1, 3), at(2025, 2, 3), at(2025, 3, 3), at(2025, 4, 3)};

        // Only pause periods hold payments back. The flag alone changes nothing, so code that
        // deactivates a subscription needs an open pause to stop its payments.
        RecurringPurchase inactive = subscription(at(2025, 1, 1, 9), RecurringFrequency::monthly, 3);
        inactive.isActive = false;
        QTest::newRow("the active flag is not consulted")
            << inactive << at(2025, 2, 10) << QList<QDateTime>{at(2025, 1, 3), at(2025, 2, 3)};

        // The replacement takes over the whole month: on 15 February neither the regular 3
        // February nor the moved 20 February is listed.
        RecurringPurchase moved = subscription(at(2025, 1, 1, 9), RecurringFrequency::monthly, 3);
        moved.exceptionalDates = {exceptional(at(2025, 2, 1), at(2025, 2, 20, 11))};
        QTest::newRow("exceptional date later than now: that month not listed yet")
            << moved << at(2025, 2, 15) << QList<QDateTime>{at(2025, 1, 3)};
        QTest::newRow("exceptional date replaces the month's payment")
            << moved << at(2025, 3, 10) << QList<QDateTime>{at(2025, 1, 3), at(2025, 2, 20, 11), at(2025, 3, 3)};

        // The replacement of 2 January lies before the start on 15 January at 09:00, so it is
        // raised to the start just as a regular debit day would be.
        RecurringPurchase earlyException = subscription(at(2025, 1, 15, 9), RecurringFrequency::monthly, 20);
        earlyException.exceptionalDates = {exceptional(at(2025, 1, 1), at(2025, 1, 2))};
        QTest::newRow("an exceptional first payment never precedes the start")
            << earlyException << at(2025, 1, 31) << QList<QDateTime>{at(2025, 1, 15, 9)};

        // The end is compared by instant. An end on 3 March at 00:00 keeps the payment of that
        // same instant; one minute earlier, at 23:59 on the 2nd, drops it.
        RecurringPurchase ended = subscription(at(2025, 1, 1, 9), RecurringFrequency::monthly, 3);
        ended.endDate = at(2025, 3, 3);
        QTest::newRow("no payment after the end date (payment on the end instant kept)")
            << ended << at(2025, 8, 1) << QList<QDateTime>{at(2025, 1, 3), at(2025, 2, 3), at(2025, 3, 3)};
        ended.endDate = at(2025, 3, 2, 23, 59);
        QTest::newRow("end date the evening before a payment")
            << ended << at(2025, 8, 1) << QList<QDateTime>{at(2025, 1, 3), at(2025, 2, 3)};

        // In UTC the payments are at 09:30 in February and March but 08:30 in April. Adding months
        // to the UTC value instead of the local one would shift April to 11:30 local time.
        QTest::newRow("no debit day: the local time of day kept across summer time")
            << subscription(at(2025, 2, 15, 10, 30)) << at(2025, 5, 1)
            << QList<QDateTime>{at(2025, 2, 15, 10, 30), at(2025, 3, 15, 10, 30), at(2025, 4, 15, 10, 30)};
        // In 2025 the clocks go from 02:00 to 03:00 on 30 March, so 02:30 does not exist and the
        // anchor becomes 03:30. The 2026 anchor is derived from that one and keeps 03:30, although
        // 02:30 exists on that day.
        QTest::newRow("an anchor in the hour that summer time skips moves past it and stays there")
            << subscription(at(2024, 3, 30, 2, 30), RecurringFrequency::yearly) << at(2026, 12, 1)
            << QList<QDateTime>{at(2024, 3, 30, 2, 30), at(2025, 3, 30, 3, 30), at(2026, 3, 30, 3, 30)};
        // Summer time ends at 03:00 on 26 October, so that day's midnight is still two hours ahead
        // of UTC, while 26 November's is one hour ahead.
        QTest::newRow("debit day on the night summer time ends")
            << subscription(at(2025, 9, 26, 9), RecurringFrequency::monthly, 26) << at(2025, 11, 30)
            << QList<QDateTime>{at(2025, 9, 26, 9), at(2025, 10, 26), at(2025, 11, 26)};

        // The same subscription is asked before and after its end of 15 April. The rows below add
        // the inactive flag and a pause from that end on, and the list must stay the same, so an
        // end works whether or not a pause was recorded for it.
        RecurringPurchase ongoing = subscription(at(2025, 1, 1, 9), RecurringFrequency::monthly, 3);
        ongoing.endDate = at(2025, 4, 15);
        QTest::newRow("an end date reached after the last save bounds the payments")
            << ongoing << at(2025, 8, 1)
            << QList<QDateTime>{at(2025, 1, 3), at(2025, 2, 3), at(2025, 3, 3), at(2025, 4, 3)};
        QTest::newRow("an end date still ahead bounds nothing yet")
            << ongoing << at(2025, 3, 10) << QList<QDateTime>{at(2025, 1, 3), at(2025, 2, 3), at(2025, 3, 3)};
        RecurringPurchase endedAndPaused = ongoing;
        endedAndPaused.isActive = false;
        endedAndPaused.pausePeriods = {pause(at(2025, 4, 15), std::nullopt)};
        QTest::newRow("an end date reached before the save (with its pause)")
            << endedAndPaused << at(2025, 8, 1)
            << QList<QDateTime>{at(2025, 1, 3), at(2025, 2, 3), at(2025, 3, 3), at(2025, 4, 3)};

        // The anchors are on the 5th at 09:00. Those up to 5 March come before the change of 10
        // March and pay on the 5th; the anchor of 5 April is the first after it and pays on the
        // 25th. March is thus paid once, not on both days.
        RecurringPurchase daysChanged = subscription(at(2025, 1, 5, 9), RecurringFrequency::monthly, 25);
        daysChanged.debitDayHistory = {DebitDayEntry{at(2025, 1, 1), 5}, DebitDayEntry{at(2025, 3, 10, 15), 25}};
        QTest::newRow("a new debit day applies from the first anchor on or after its day")
            << daysChanged << at(2025, 5, 1)
            << QList<QDateTime>{at(2025, 1, 5, 9), at(2025, 2, 5), at(2025, 3, 5), at(2025, 4, 25)};
    }

    void pastPayments()
    {
        QFETCH(RecurringPurchase, sub);
        QFETCH(QDateTime, now);
        QFETCH(QList<QDateTime>, expected);
        // Compares the dates, their number and their order.
        QCOMPARE(pastPaymentDates(sub, now), expected);
    }

    // From any instant on, the windowed walk lists what the whole walk lists
    // from that instant on: at each payment, just after it, a month and a
    // year before, at the start of each local year.
    void windowsMatchTheWholeWalk_data() { pastPayments_data(); }

    void windowsMatchTheWholeWalk()
    {
        QFETCH(RecurringPurchase, sub);
        QFETCH(QDateTime, now);
        QFETCH(QList<QDateTime>, expected);
        // Also covers a range that begins three years before the subscription and one that begins
        // a millisecond after `now`, which has to be empty.
        QList<QDateTime> starts{sub.startDate, sub.startDate.addYears(-3), now, now.addMSecs(1)};
        // The instants one millisecond either side of each payment show that the start of a range
        // is inclusive: the payment is in for `payment` and out for `payment` + 1 ms.
        for (const QDateTime &payment : std::as_const(expected))
            starts << payment << payment.addMSecs(1) << payment.addMSecs(-1) << payment.addMonths(-1)
                   << payment.addYears(-1) << at(payment.toLocalTime().date().year(), 1, 1)
                   << at(payment.toLocalTime().date().year(), payment.toLocalTime().date().month(), 1);
        for (const QDateTime &from : std::as_const(starts)) {
            QList<QDateTime> shown = expected;
            // The range is cut out of the full list by the payment's final date. A payment moved
            // or raised to the start is thus judged by where it lands, not by its anchor.
            shown.removeIf([&from](const QDateTime &date) { return date < from; });
            QCOMPARE(paymentDatesBetween(sub, from, now), shown);
        }
    }

    // The instant the generated payments change next: an anchor passing, or
    // a payment of a passed anchor falling due.
    void nextGeneratedChange_data()
    {
        // A period enters the list at the later of two instants, its anchor and its payment, and
        // the rows take each case in turn. No value means that the list will not change.
        QTest::addColumn<RecurringPurchase>("sub");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<std::optional<QDateTime>>("expected");

        QTest::newRow("not started: its start")
            << subscription(at(2025, 6, 10, 14)) << at(2025, 6, 10, 13, 59)
            << std::optional<QDateTime>(at(2025, 6, 10, 14));
        // The anchors go 31 January, 28 February, 28 March, so on 1 March the next one is the 28th
        // at 10:30, not the 31st.
        QTest::newRow("no debit day: the next anchor")
            << subscription(at(2025, 1, 31, 10, 30)) << at(2025, 3, 1)
            << std::optional<QDateTime>(at(2025, 3, 28, 10, 30));
        // The payment of 5 March is already behind `now`, yet it is not listed before its anchor
        // passes on 20 March at 09:00. The anchor is the later instant here.
        QTest::newRow("debit day before the anchor: the anchor lists it")
            << subscription(at(2025, 1, 20, 9), RecurringFrequency::monthly, 5) << at(2025, 3, 15)
            << std::optional<QDateTime>(at(2025, 3, 20, 9));
        // The opposite case: the anchor of 5 March has passed and the payment of the 25th is still
        // ahead, so the payment's midnight is the later instant.
        QTest::newRow("debit day after the anchor: the payment falls due at midnight")
            << subscription(at(2025, 1, 5, 9), RecurringFrequency::monthly, 25) << at(2025, 3, 10)
            << std::optional<QDateTime>(at(2025, 3, 25));
        QTest::newRow("yearly, years ago: next year's anchor")
            << subscription(at(2015, 2, 10, 8), RecurringFrequency::yearly) << at(2025, 3, 1)
            << std::optional<QDateTime>(at(2026, 2, 10, 8));
        // The anchor of 1 February has passed, so the change comes with the moved payment on 20
        // February, ahead of the next anchor on 1 March.
        RecurringPurchase moved = subscription(at(2025, 1, 1, 9), RecurringFrequency::monthly, 3);
        moved.exceptionalDates = {exceptional(at(2025, 2, 1), at(2025, 2, 20, 11))};
        QTest::newRow("an exceptional date ahead of a passed anchor")
            << moved << at(2025, 2, 15) << std::optional<QDateTime>(at(2025, 2, 20, 11));
        QTest::newRow("amount zero: never") << subscription(at(2025, 1, 1), RecurringFrequency::monthly, 1, 0)
                                            << at(2025, 6, 1) << std::optional<QDateTime>();
    }

    void nextGeneratedChange()
    {
        QFETCH(RecurringPurchase, sub);
        QFETCH(QDateTime, now);
        QFETCH(std::optional<QDateTime>, expected);
        QCOMPARE(SubscriptionDates::nextGeneratedChange({sub}, now), expected);
        // Links the instant to pastPaymentDates to the millisecond, so the two functions cannot
        // drift apart on when a payment enters the list.
        if (expected) {
            // Nothing changes before it; something does at it.
            QCOMPARE(pastPaymentDates(sub, expected->addMSecs(-1)), pastPaymentDates(sub, now));
            QVERIFY(pastPaymentDates(sub, *expected) != pastPaymentDates(sub, now));
        }
    }

    void debitDayInForce_data()
    {
        QTest::addColumn<RecurringPurchase>("sub");
        QTest::addColumn<QDateTime>("anchor");
        QTest::addColumn<std::optional<qint64>>("expected");

        // One subscription is altered from row to row; a row keeps the values it was given, so
        // later changes do not reach it.
        RecurringPurchase s = subscription(at(2025, 1, 5, 9), RecurringFrequency::monthly, 25);
        QTest::newRow("no history: the debit day") << s << at(2025, 3, 5, 9) << std::optional<qint64>(25);
        s.debitDayHistory = {DebitDayEntry{at(2025, 1, 1), 5}, DebitDayEntry{at(2025, 3, 10, 15), 25}};
        QTest::newRow("before the change") << s << at(2025, 3, 5, 9) << std::optional<qint64>(5);
        // The entry dates from 15:00 and the anchor from 09:00 of the same day, yet the new day 25
        // applies: the two are compared by local day, not by instant.
        QTest::newRow("on the change's day, earlier hour") << s << at(2025, 3, 10, 9) << std::optional<qint64>(25);
        QTest::newRow("after the change") << s << at(2025, 4, 5, 9) << std::optional<qint64>(25);
        // An anchor older than the history falls back to the subscription's own debit day, 25, and
        // not to the oldest entry's 5.
        QTest::newRow("before every entry: the debit day") << s << at(2024, 12, 5) << std::optional<qint64>(25);
        // With equal instants the first stored entry wins, so the order of the list matters for
        // ties, while the next row shows that it does not matter otherwise.
        s.debitDayHistory = {DebitDayEntry{at(2025, 3, 10, 15), 12}, DebitDayEntry{at(2025, 3, 10, 15), 18}};
        QTest::newRow("equal instants: the one stored first") << s << at(2025, 4, 1) << std::optional<qint64>(12);
        s.debitDayHistory = {DebitDayEntry{at(2025, 3, 10, 15), 18}, DebitDayEntry{at(2025, 1, 10), 12}};
        QTest::newRow("newest wins whatever the stored order") << s << at(2025, 4, 1) << std::optional<qint64>(18);
        // Without a debit day the history is ignored, and payments follow the anchors.
        s.debitDay.reset();
        QTest::newRow("no debit day: none, whatever the history") << s << at(2025, 4, 1) << std::optional<qint64>();
    }

    void debitDayInForce()
    {
        QFETCH(RecurringPurchase, sub);
        QFETCH(QDateTime, anchor);
        QFETCH(std::optional<qint64>, expected);
        QCOMPARE(SubscriptionDates::debitDayInForce(sub, anchor), expected);
    }

    void paymentDateInMonth_data()
    {
        // The day is cut to the length of the month and placed at local midnight, and the time of
        // `date` is dropped: 31 with 2 April 15:00 gives 30 April 00:00. Without a debit day
        // `date` comes back with its time.
        QTest::addColumn<std::optional<qint64>>("debitDay");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("31 in April") << std::optional<qint64>(31) << at(2025, 4, 2, 15) << at(2025, 4, 30);
        QTest::newRow("31 in a leap February") << std::optional<qint64>(31) << at(2024, 2, 2) << at(2024, 2, 29);
        QTest::newRow("30 in a common February") << std::optional<qint64>(30) << at(2025, 2, 27) << at(2025, 2, 28);
        // Midnight of 30 March comes two hours before the clocks change, so it still has the
        // winter offset, 23:00 UTC on the 29th.
        QTest::newRow("day across daylight saving") << std::optional<qint64>(30) << at(2025, 3, 2, 12)
                                                    << at(2025, 3, 30);
        QTest::newRow("no debit day: the date itself") << std::optional<qint64>() << at(2025, 4, 2, 15)
                                                       << at(2025, 4, 2, 15);
    }

    void paymentDateInMonth()
    {
        QFETCH(std::optional<qint64>, debitDay);
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, expected);
        // The start lies well before the dates in the table; the month comes from `date` alone.
        const RecurringPurchase s = subscription(at(2020, 1, 1), RecurringFrequency::monthly, debitDay);
        QCOMPARE(SubscriptionDates::paymentDateInMonth(s, date), expected);
    }

    void nextPayment_data()
    {
        QTest::addColumn<RecurringPurchase>("sub");
        QTest::addColumn<QDateTime>("now");
        // The expected value holds the date, whether it is exceptional, and for an exceptional one
        // the regular date it replaces.
        QTest::addColumn<NextPayment>("expected");

        // Payments are at midnight, so at 10:00 on the debit day that day's payment is already
        // past, and the answer is 10 July.
        QTest::newRow("due today at midnight, asked at 10:00: next month")
            << subscription(at(2025, 1, 10, 9), RecurringFrequency::monthly, 10) << at(2025, 6, 10, 10)
            << NextPayment{at(2025, 7, 10), false, std::nullopt};
        // Unlike the list of past payments, this does not raise the first payment to the start: 5
        // July is given although the subscription starts on 20 July.
        QTest::newRow("start next month on the 20th, debit day 5: the 5th of that month")
            << subscription(at(2025, 7, 20, 9), RecurringFrequency::monthly, 5) << at(2025, 6, 10)
            << NextPayment{at(2025, 7, 5), false, std::nullopt};
        // However far ahead the start lies, the answer comes from the start's own month rather
        // than being empty.
        QTest::newRow("start beyond five years: the start month's payment")
            << subscription(at(2031, 3, 20, 9), RecurringFrequency::monthly, 5) << at(2025, 6, 10)
            << NextPayment{at(2031, 3, 5), false, std::nullopt};

        RecurringPurchase moved = subscription(at(2025, 1, 1, 9), RecurringFrequency::monthly, 25);
        moved.exceptionalDates = {exceptional(at(2025, 6, 1), at(2025, 6, 28, 8))};
        QTest::newRow("exceptional date ahead, with the date it replaces")
            << moved << at(2025, 6, 12) << NextPayment{at(2025, 6, 28, 8), true, at(2025, 6, 25)};
        // Once the replacement of 3 June is past, the regular date of 25 June does not come back;
        // the answer moves on to 25 July.
        moved.exceptionalDates = {exceptional(at(2025, 6, 1), at(2025, 6, 3, 8))};
        QTest::newRow("exceptional date already past: the month counts as paid")
            << moved << at(2025, 6, 12) << NextPayment{at(2025, 7, 25), false, std::nullopt};
        // The entries name 1 June and 15 June, so a period is matched by its month and not by its
        // exact instant. Of two for the same month, the first stored is used.
        moved.exceptionalDates = {exceptional(at(2025, 6, 1), at(2025, 6, 28, 8)),
                                  exceptional(at(2025, 6, 15), at(2025, 6, 29, 8))};
        QTest::newRow("two exceptional dates of one month: the first stored")
            << moved << at(2025, 6, 12) << NextPayment{at(2025, 6, 28, 8), true, at(2025, 6, 25)};

        RecurringPurchase quarterly = subscription(at(2025, 1, 10, 9), RecurringFrequency::quarterly, 10);
        // The anchors fall in January, April and July. An exceptional date is looked up from an
        // anchor, so one for May is never reached and the answer stays 10 July.
        quarterly.exceptionalDates = {exceptional(at(2025, 5, 1), at(2025, 5, 20))};
        QTest::newRow("quarterly: an exceptional date in a month without anchor is never used")
            << quarterly << at(2025, 4, 12) << NextPayment{at(2025, 7, 10), false, std::nullopt};
    }

    void nextPayment()
    {
        QFETCH(RecurringPurchase, sub);
        QFETCH(QDateTime, now);
        QFETCH(NextPayment, expected);
        QCOMPARE(SubscriptionDates::nextPayment(sub, now), expected);
    }

    void generatedEntriesCarryTheSubscription()
    {
        RecurringPurchase s = subscription(at(2025, 1, 1, 9), RecurringFrequency::monthly, 3, 12.5);
        s.tagIDs = {QUuid::createUuid()};
        RecurringPurchase free = subscription(at(2025, 1, 1), RecurringFrequency::monthly, 3, 0);
        free.id = QUuid::createUuid();
        // The free subscription comes first in the list and adds nothing, so the three entries are
        // those of `s` for 3 January, 3 February and 3 March.
        const QList<AccountingPurchaseItem> entries = generatedEntries({free, s}, at(2025, 3, 10));
        QCOMPARE(entries.size(), 3);
        const AccountingPurchaseItem &first = entries.first();
        QVERIFY(first.isRecurringEntry);
        QCOMPARE(first.recurringPurchaseID, std::optional<QUuid>(s.id));
        QCOMPARE(first.customProductName, s.name);
        QCOMPARE(first.priceTTC, 12.5);
        QCOMPARE(first.purchaseDate, at(2025, 1, 3));
        // The subscription has a tag, but the entry does not copy it; it refers to the
        // subscription by recurringPurchaseID instead.
        QVERIFY(first.tagIDs.isEmpty() && first.categoryIDs.isEmpty() && !first.quantity && !first.linkedStockID);
        QVERIFY(first.supplier.isEmpty() && first.notes.isEmpty() && !first.priceHT && !first.unitPrice);
        // The same payment keeps its identifier from one computation to the next,
        // and in a window that starts after the subscription's start.
        QCOMPARE(generatedEntries({s}, at(2026, 1, 1)).first().id, first.id);
        // The third argument is the start of the range. March alone remains, with the identifier
        // it has in the full list, so an identifier must not depend on an entry's position in the
        // result.
        const QList<AccountingPurchaseItem> march = generatedEntries({free, s}, at(2025, 3, 10), at(2025, 3, 1));
        QCOMPARE(march.size(), 1);
        QCOMPARE(march.first().id, entries.last().id);
        QCOMPARE(march.first().purchaseDate, at(2025, 3, 3));
        QVERIFY(entries.at(0).id != entries.at(1).id);
    }

    // The first eight bytes are those of the subscription's identifier, the last eight the
    // payment's seconds since 1970 with the highest byte first. Here 1700000000 is 6553f100 in
    // hexadecimal and the 999 ms are dropped. Changing this layout would change the identifiers of
    // entries already computed.
    void generatedIdentifierLayout()
    {
        const QUuid sub = QUuid::fromString(QStringLiteral("{01020304-0506-0708-090a-0b0c0d0e0f10}"));
        const QDateTime payment = QDateTime::fromMSecsSinceEpoch(qint64(1700000000) * 1000 + 999, Qt::UTC);
        const QByteArray bytes = generatedEntryID(sub, payment).toRfc4122();
        QCOMPARE(bytes.left(8), QByteArray::fromHex("0102030405060708"));
        QCOMPARE(bytes.mid(8), QByteArray::fromHex("000000006553f100"));
        // Before 1970 the seconds are truncated toward zero.
        const QDateTime early = QDateTime::fromMSecsSinceEpoch(-1500, Qt::UTC);
        // -1500 ms becomes -1 s, which is eight ff bytes in two's complement. Rounding down would
        // give -2 and end in fe.
        QCOMPARE(generatedEntryID(sub, early).toRfc4122().mid(8), QByteArray::fromHex("ffffffffffffffff"));
    }

    // A session may hold an exceptional date that lands on another period's
    // regular payment: both are paid, and each entry keeps its own identifier.
    void paymentsInTheSameSecondKeepDistinctIdentifiers()
    {
        RecurringPurchase s = subscription(at(2025, 1, 1, 9), RecurringFrequency::monthly, 3);
        s.exceptionalDates = {exceptional(at(2025, 2, 1), at(2025, 3, 3))};
        // The four entries are 3 January, February's payment moved to 3 March, March's own on 3
        // March, and 3 April. The second and third share subscription and second, so the plain
        // layout alone would give them one identifier.
        const QList<AccountingPurchaseItem> entries = generatedEntries({s}, at(2025, 4, 10));
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries.at(1).purchaseDate, at(2025, 3, 3));
        QCOMPARE(entries.at(2).purchaseDate, at(2025, 3, 3));
        QSet<QUuid> ids;
        for (const AccountingPurchaseItem &entry : entries)
            ids.insert(entry.id);
        QCOMPARE(ids.size(), entries.size());
        // The first of the two keeps the plain layout; the identities hold from
        // one computation to the next, also once more payments have passed.
        QCOMPARE(entries.at(1).id, generatedEntryID(s.id, at(2025, 3, 3)));
        // Five more months of payments must not change which of the two equal dates keeps the
        // plain identifier.
        const QList<AccountingPurchaseItem> later = generatedEntries({s}, at(2025, 9, 10));
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(later.at(i).id, entries.at(i).id);
    }

    // The user's time zone is read at each call: the debit day is midnight
    // where the user is when the dates are computed.
    void theTimeZoneOfTheCallPlacesTheDebitDay()
    {
        const RecurringPurchase s = subscription(at(2025, 1, 1, 9), RecurringFrequency::monthly, 10);
        const QDateTime now = at(2025, 4, 1);
        const QList<QDateTime> paris = pastPaymentDates(s, now);
        // Changing the variable is not enough: tzset() makes the C library read it again.
        qputenv("TZ", "America/New_York");
        tzset();
        const QList<QDateTime> newYork = pastPaymentDates(s, now);
        // Paris comes back before the checks because at() builds their expected values in the
        // current zone.
        LocalTime::useParis();
        QCOMPARE(paris.size(), 3);
        QCOMPARE(newYork.size(), 3);
        // Index 1 is February and index 2 is March. Midnight in New York is 05:00 UTC on 10
        // February and 04:00 UTC on 10 March, since its summer time began on 9 March, while Paris
        // was still on winter time.
        for (int i = 1; i < 3; ++i) {
            QCOMPARE(paris.at(i), at(2025, 1 + i, 10));
            QCOMPARE(newYork.at(i).toUTC().time(), i == 1 ? QTime(5, 0) : QTime(4, 0));
            QCOMPARE(newYork.at(i).toUTC().date(), QDate(2025, 1 + i, 10));
        }
    }

    // The walk through the zone's offset changes gives what the calendar's
    // conversions give at each step, in zones with and without summer time.
    void theZonedWalkMatchesTheCalendar_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Paris") << QByteArray("Europe/Paris");
        QTest::newRow("New York") << QByteArray("America/New_York");
        QTest::newRow("Lord Howe (half-hour change)") << QByteArray("Australia/Lord_Howe");
        QTest::newRow("UTC") << QByteArray("UTC");
    }

    void theZonedWalkMatchesTheCalendar()
    {
        QFETCH(QByteArray, zone);
        qputenv("TZ", zone);
        tzset();
        // A fixed seed draws the same dates and options on each run, so the number of a failing
        // subscription can be reproduced. Adding or moving a draw changes those that follow.
        QRandomGenerator random(20251217);
        // Half an hour after the clocks changed in Paris, which happens at 01:00 UTC that day.
        const QDateTime now = QDateTime(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC);
        for (int i = 0; i < 400; ++i) {
            RecurringPurchase s;
            s.id = QUuid::createUuid();
            s.amount = 1;
            // The number 0, 1 or 2 is cast straight to the enum, so a frequency with a higher
            // value would need a wider draw.
            s.frequency = RecurringFrequency(random.bounded(3));
            // Starts at any minute of any day, some in skipped or repeated hours.
            s.startDate = QDateTime::fromSecsSinceEpoch(qint64(1262304000) + random.bounded(500000000) / 60 * 60, Qt::UTC);
            if (random.bounded(4))
                s.debitDay = 1 + random.bounded(31);
            if (random.bounded(3) == 0)
                s.debitDayHistory = {DebitDayEntry{s.startDate.addDays(random.bounded(900)), 1 + random.bounded(31)}};
            if (random.bounded(3) == 0) {
                const QDateTime moved = s.startDate.addDays(random.bounded(1500)).addSecs(random.bounded(86400));
                const QDate day = moved.toLocalTime().date();
                // The period is the local month of the moved date itself, so these payments move
                // within their own month. The next test moves them across months.
                s.exceptionalDates = {exceptional(QDateTime(QDate(day.year(), day.month(), 1), QTime(0, 0), Qt::LocalTime).toUTC(), moved)};
            }
            if (random.bounded(3) == 0) {
                const QDateTime from = s.startDate.addDays(random.bounded(1500)).addSecs(random.bounded(86400));
                s.pausePeriods = {pause(from, random.bounded(2) ? std::optional<QDateTime>(from.addDays(random.bounded(200))) : std::nullopt)};
            }
            if (random.bounded(4) == 0)
                s.endDate = s.startDate.addDays(random.bounded(3000));
            const QList<QDateTime> whole = referencePastPaymentDates(s, now);
            QCOMPARE(pastPaymentDates(s, now), whole);
            // The range has its own generator, seeded with the subscription's number, so its draws
            // do not shift those of the following subscriptions.
            QRandomGenerator windows{quint32(i)};
            const QDateTime from = s.startDate.addDays(windows.bounded(3000)).addSecs(windows.bounded(86400));
            QList<QDateTime> shown = whole;
            shown.removeIf([&from](const QDateTime &date) { return date < from; });
            QCOMPARE(paymentDatesBetween(s, from, now), shown);
            // The next payment, stepping over the periods well before now,
            // is the one a walk from the start finds.
            QDateTime anchor = s.startDate;
            QDateTime expectedNext;
            // The cap keeps the walk finite should an anchor stop advancing; 1000 monthly steps
            // cover more than 83 years, far beyond the ranges drawn here.
            for (int step = 0; step < 1000 && anchor.isValid(); ++step) {
                const ExceptionalPaymentDate *moved = SubscriptionDates::exceptionalDateForAnchor(s, anchor);
                const QDateTime effective = moved ? moved->replacementDate : SubscriptionDates::paymentDateInMonth(s, anchor);
                if (effective > from) {
                    expectedNext = effective.toUTC();
                    break;
                }
                anchor = SubscriptionDates::nextAnchor(s, anchor);
            }
            // A payment more than five years ahead, or none, is left out of the comparison.
            if (expectedNext.isValid() && expectedNext <= from.toLocalTime().addYears(5))
                QCOMPARE(SubscriptionDates::nextPayment(s, from).date, expectedNext);
        }
        LocalTime::useParis();
    }

    // The calendar's walk of the periods and the next payment, worked out on
    // the zone's offset changes, are what the walk through the calendar's
    // conversions gives: zones whose clocks change at midnight or skip a whole day,
    // debit days out of range, several debit days and moved payments, open
    // pauses, end dates, instants with seconds and milliseconds.
    void theCalendarWalkMatchesItsReference_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Paris") << QByteArray("Europe/Paris");
        QTest::newRow("New York") << QByteArray("America/New_York");
        QTest::newRow("Santiago (changes at midnight)") << QByteArray("America/Santiago");
        QTest::newRow("Apia (a day skipped)") << QByteArray("Pacific/Apia");
        QTest::newRow("Lord Howe (half-hour change)") << QByteArray("Australia/Lord_Howe");
        QTest::newRow("UTC") << QByteArray("UTC");
    }

    void theCalendarWalkMatchesItsReference()
    {
        QFETCH(QByteArray, zone);
        qputenv("TZ", zone);
        tzset();
        QRandomGenerator random(20261219);
        // Dividing by 60 and multiplying again cuts the time to a whole minute: 125 s becomes 120
        // s. About one instant in ten then gets up to 59.999 s more, to exercise seconds and
        // milliseconds.
        const auto instant = [&random](qint64 fromSecs, int spanDays) {
            QDateTime date = QDateTime::fromSecsSinceEpoch(fromSecs + qint64(random.bounded(spanDays)) * 86400
                                                               + random.bounded(86400) / 60 * 60,
                                                           Qt::UTC);
            if (random.bounded(10) == 0)
                date = date.addMSecs(random.bounded(60000));
            return date;
        };
        for (int i = 0; i < 600; ++i) {
            RecurringPurchase s;
            s.id = QUuid::createUuid();
            s.amount = 1;
            s.frequency = RecurringFrequency(random.bounded(3));
            // From 1995 to 2035.
            s.startDate = instant(788918400, 40 * 365);
            if (random.bounded(4)) {
                const int kind = random.bounded(10);
                // Four of the ten kinds are set values: 0, -3 and 40 lie outside any month, and 31
                // is too long for some. The other kinds draw an ordinary day from 1 to 31.
                s.debitDay = kind == 0 ? 0 : kind == 1 ? 40 : kind == 2 ? -3 : kind == 3 ? 31 : 1 + random.bounded(31);
            }
            // Up to three entries, from 100 days before the start to 3899 days after it and in no
            // order, so the lookup cannot rely on a sorted history.
            for (int h = random.bounded(4); h > 0; --h)
                s.debitDayHistory.append(DebitDayEntry{s.startDate.addDays(random.bounded(4000) - 100), 1 + random.bounded(31)});
            for (int e = random.bounded(3) == 0 ? 1 + random.bounded(4) : 0; e > 0; --e) {
                const QDateTime period = s.startDate.addDays(random.bounded(4000));
                const QDate day = period.toLocalTime().date();
                // Half of the replacements move by up to 300 days either way, past the payments of
                // other periods, and so break the order of dates. The others stay within a day of
                // the drawn instant.
                const QDateTime replacement = random.bounded(2) ? period.addDays(random.bounded(600) - 300)
                                                                : period.addSecs(random.bounded(86400));
                s.exceptionalDates.append(
                    exceptional(QDateTime(QDate(day.year(), day.month(), 1), QTime(0, 0), Qt::LocalTime).toUTC(),
                                replacement));
            }
            for (int p = random.bounded(3) == 0 ? 1 + random.bounded(2) : 0; p > 0; --p) {
                const QDateTime from = s.startDate.addDays(random.bounded(4000)).addSecs(random.bounded(86400));
                s.pausePeriods.append(
                    pause(from, random.bounded(3) ? std::optional<QDateTime>(from.addDays(random.bounded(300))) : std::nullopt));
            }
            if (random.bounded(4) == 0)
                s.endDate = s.startDate.addDays(random.bounded(5000)).addSecs(random.bounded(86400));
            for (int w = 0; w < 3; ++w) {
                // The first range has no start, which means from the beginning of the
                // subscription. The two others begin between 300 days before it and 5699 days
                // after it.
                const QDateTime from = w == 0 ? QDateTime() : s.startDate.addDays(random.bounded(6000) - 300);
                // The product is worked out in 64 bits, since a few weeks in milliseconds already
                // overflow an int.
                const qint64 until =
                    (from.isValid() ? from : s.startDate).toMSecsSinceEpoch() + qint64(random.bounded(6000)) * 86400000;
                const QList<PeriodPayment> expected = referencePeriodPayments(s, from, until);
                const QList<PeriodPayment> walked = periodPayments(s, from, until);
                // The checks below would not say which payment differs, so the first difference is
                // printed before they fail.
                if (walked != expected) {
                    qWarning() << "subscription" << i << "window" << w << "start" << s.startDate << "from" << from;
                    // Runs to the longer of the two lists. value() gives a default payment past
                    // the end of the shorter one, so a missing or extra payment shows up as a
                    // difference.
                    for (qsizetype k = 0; k < std::max(walked.size(), expected.size()); ++k) {
                        const PeriodPayment a = walked.value(k);
                        const PeriodPayment b = expected.value(k);
                        if (!(a == b)) {
                            qWarning() << k << QDateTime::fromMSecsSinceEpoch(a.msecs, Qt::UTC) << a.exceptional
                                       << a.paused << "expected" << QDateTime::fromMSecsSinceEpoch(b.msecs, Qt::UTC)
                                       << b.exceptional << b.paused;
                            break;
                        }
                    }
                }
                QCOMPARE(walked.size(), expected.size());
                QVERIFY(walked == expected);
                // The next payment after an instant, pauses and end aside.
                const QDateTime instant = (from.isValid() ? from : s.startDate).addSecs(random.bounded(90000) - 3600);
                QCOMPARE(SubscriptionDates::nextPayment(s, instant), referenceNextPayment(s, instant));
            }
        }
        LocalTime::useParis();
    }

    // The years of the payments, found without walking a subscription whose
    // years are all known and from the first and last payments of one
    // without pauses or moved payments, are the years of every payment; the
    // counts of each year are those of the generated entries.
    void paymentYearsAreThoseOfEveryPayment()
    {
        QRandomGenerator random(20261220);
        const QDateTime now = at(2026, 6, 15, 12);
        for (int round = 0; round < 80; ++round) {
            QList<RecurringPurchase> list;
            for (int n = 1 + random.bounded(6); n > 0; --n) {
                RecurringPurchase s;
                s.id = QUuid::createUuid();
                // About one subscription in ten costs nothing and must add no year and no count.
                s.amount = random.bounded(10) ? 1 + random.bounded(50) : 0;
                s.frequency = RecurringFrequency(random.bounded(3));
                s.startDate = QDateTime::fromSecsSinceEpoch(qint64(788918400) + qint64(random.bounded(12000)) * 86400
                                                                + random.bounded(86400) / 60 * 60,
                                                            Qt::UTC);
                if (random.bounded(3))
                    s.debitDay = 1 + random.bounded(31);
                if (random.bounded(4) == 0)
                    s.debitDayHistory = {DebitDayEntry{s.startDate.addDays(random.bounded(3000)), 1 + random.bounded(31)}};
                if (random.bounded(4) == 0) {
                    // Some pauses hold whole years.
                    const QDateTime from = s.startDate.addDays(random.bounded(3000));
                    s.pausePeriods = {pause(from, random.bounded(3) ? std::optional<QDateTime>(from.addDays(random.bounded(900)))
                                                                    : std::nullopt)};
                }
                if (random.bounded(5) == 0) {
                    const QDateTime moved = s.startDate.addDays(random.bounded(3000));
                    const QDate day = moved.toLocalTime().date();
                    // A move of up to 400 days can carry a payment into another year, so its year
                    // has to come from the payment and not from the period.
                    s.exceptionalDates = {exceptional(QDateTime(QDate(day.year(), day.month(), 1), QTime(0, 0), Qt::LocalTime).toUTC(),
                                                      moved.addDays(random.bounded(800) - 400))};
                }
                // The end can fall up to 30 days before the start.
                if (random.bounded(4) == 0)
                    s.endDate = s.startDate.addDays(random.bounded(5000) - 30);
                list.append(s);
            }
            QCOMPARE(paymentYears(list, now), referencePaymentYears(list, now));
            QMap<int, qsizetype> counts;
            // The year is the local one: a payment on 1 January at 00:00 in Paris is still 31
            // December in UTC. The maps must match as they are, so a year without payments must be
            // absent and not held with a count of 0.
            for (const AccountingPurchaseItem &entry : generatedEntries(list, now))
                ++counts[entry.purchaseDate.toLocalTime().date().year()];
            QCOMPARE(paymentCountsByYear(list, now), counts);
        }
    }

    void exceptionalDateChecks_data()
    {
        QTest::addColumn<QList<RecurringPausePeriod>>("pauses");
        QTest::addColumn<QList<ExceptionalPaymentDate>>("existing");
        QTest::addColumn<QDateTime>("replacement");
        // An empty text stands for an accepted date. Otherwise the message only has to begin with
        // it, so a row can stop where the rest does not matter.
        QTest::addColumn<QString>("messageStart");

        // The pause ends at 10:00 on 31 March. 09:00 that day is refused and 11:00 accepted, while
        // the message shows days only.
        const QList<RecurringPausePeriod> closed{pause(at(2025, 3, 1, 10), at(2025, 3, 31, 10))};
        QTest::newRow("just inside a pause's end") << closed << QList<ExceptionalPaymentDate>{} << at(2025, 3, 31, 9)
                                                   << QStringLiteral("La date choisie est incluse dans une période de pause (1 mars 2025 → 31 mars 2025)");
        QTest::newRow("just after a pause's end") << closed << QList<ExceptionalPaymentDate>{} << at(2025, 3, 31, 11)
                                                  << QString();
        const QList<RecurringPausePeriod> open{pause(at(2025, 2, 1), std::nullopt)};
        QTest::newRow("open pause") << open << QList<ExceptionalPaymentDate>{} << at(2027, 1, 1)
                                    << QStringLiteral("La date choisie est incluse dans une période de pause (1 févr. 2025 → en cours). Choisissez une date hors des pauses.");
        // The conflict is on year and month together: 28 April 2025 clashes with the date stored
        // for that month, 28 April 2026 does not.
        const QList<ExceptionalPaymentDate> april{exceptional(at(2025, 4, 1), at(2025, 4, 12))};
        QTest::newRow("a second date for a month") << QList<RecurringPausePeriod>{} << april << at(2025, 4, 28, 23)
                                                   << QStringLiteral("Il existe déjà une date exceptionnelle pour avril 2025. Supprimez-la d'abord.");
        QTest::newRow("same month, another year") << QList<RecurringPausePeriod>{} << april << at(2026, 4, 28)
                                                  << QString();
        // This date breaks both rules, being in the pause and in a month already taken. The
        // pause's message is the one expected, so the order of the two checks counts.
        QTest::newRow("pause checked before the month")
            << QList<RecurringPausePeriod>{pause(at(2025, 4, 20), std::nullopt)} << april << at(2025, 4, 28)
            << QStringLiteral("La date choisie est incluse");
    }

    void exceptionalDateChecks()
    {
        QFETCH(QList<RecurringPausePeriod>, pauses);
        QFETCH(QList<ExceptionalPaymentDate>, existing);
        QFETCH(QDateTime, replacement);
        QFETCH(QString, messageStart);
        // The function adds to the list it is given, so it works on a copy and `existing` stays
        // available for comparison.
        QList<ExceptionalPaymentDate> dates = existing;
        const ExceptionalDateCheck check = addExceptionalPaymentDate(pauses, dates, replacement);
        if (messageStart.isEmpty()) {
            QVERIFY2(check.accepted(), qPrintable(check.conflictMessage));
            QCOMPARE(dates.size(), existing.size() + 1);
            QCOMPARE(dates.last().replacementDate, replacement);
            const QDate day = replacement.toLocalTime().date();
            // The period stored is local midnight on the 1st of the replacement's month, worked
            // out by the function itself.
            QCOMPARE(dates.last().periodStart, at(day.year(), day.month(), 1));
        } else {
            QVERIFY2(check.conflictMessage.startsWith(messageStart), qPrintable(check.conflictMessage));
            // A refusal must leave the list as it was.
            QCOMPARE(dates, existing);
        }
    }

    // Stepping over the periods before a range on their count gives what a
    // walk of every period from the start, one step at a time, gives: where
    // the walk stands, the periods from there, the next payment, the
    // payments of the range, the counts and years of every payment. Monthly,
    // quarterly and yearly; the 31st, the 30th and 29 February; times the
    // change of offset skips or repeats, starts just before and after one;
    // starts in the year 1, 4 and 1970; ranges near and far.
    void theJumpIsThePlainWalk_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<RecurringPurchase>("s");
        QTest::addColumn<QDateTime>("from");
        // The zone travels with the row because the test sets it again. It has to match the zone
        // in force when the row's dates are built.
        const auto row = [](const char *name, const char *zone, RecurringPurchase s, const QDateTime &from) {
            QTest::newRow(name) << QByteArray(zone) << s << from;
        };
        qputenv("TZ", "Europe/Paris");
        tzset();
        const QDateTime june2026 = localAt(2026, 6, 15, 12, 0);
        using F = RecurringFrequency;
        row("monthly on the 31st from the year 1", "Europe/Paris", subscription(localAt(1, 1, 31, 10, 0)), june2026);
        // The 31st at 02:30: some of them fall in the hour skipped on the last Sunday of March.
        row("monthly at a skipped time from the year 1", "Europe/Paris", subscription(localAt(1, 1, 31, 2, 30)), june2026);
        row("monthly at a skipped time from 1970", "Europe/Paris", subscription(localAt(1970, 1, 30, 2, 30)), june2026);
        row("monthly at a repeated time from 1970", "Europe/Paris", subscription(localAt(1970, 1, 26, 2, 30)), june2026);
        row("monthly from 29 February", "Europe/Paris", subscription(localAt(2024, 2, 29, 8, 0)), localAt(2030, 3, 1, 0, 0));
        row("quarterly at the end of the day from the year 1", "Europe/Paris",
            subscription(localAt(1, 1, 31, 23, 59), F::quarterly), june2026);
        row("yearly from 29 February of the year 4", "Europe/Paris",
            subscription(localAt(4, 2, 29, 12, 0), F::yearly), june2026);
        row("yearly on the last Sunday of March at a skipped time", "Europe/Paris",
            subscription(localAt(1970, 3, 29, 2, 30), F::yearly), june2026);
        // 01:59 and 03:01 are two real minutes apart, 00:59 and 01:01 UTC, on either side of the
        // change.
        row("just before a change", "Europe/Paris", subscription(localAt(2025, 3, 30, 1, 59)), localAt(2031, 1, 1, 0, 0));
        row("just after a change", "Europe/Paris", subscription(localAt(2025, 3, 30, 3, 1)), localAt(2031, 1, 1, 0, 0));
        // Written in UTC because 02:30 local time happens twice that night; 00:30 UTC is the first
        // of the two, still in summer time.
        row("in the hour repeated", "Europe/Paris",
            subscription(QDateTime(QDate(2025, 10, 26), QTime(0, 30), Qt::UTC)), localAt(2031, 1, 1, 0, 0));
        row("with a debit day from 1970", "Europe/Paris", subscription(localAt(1970, 1, 1, 0, 0), F::monthly, 31), june2026);
        {
            // The day is 20 until the year 500, 5 until 2020 and 29 from then on, so a jump over
            // the centuries has to land on the right entry.
            RecurringPurchase s = subscription(localAt(1, 3, 15, 9, 0), F::monthly, 20);
            s.debitDayHistory = {DebitDayEntry{localAt(500, 1, 1, 0, 0), 5}, DebitDayEntry{localAt(2020, 1, 1, 0, 0), 29}};
            row("with debit days changed from the year 1", "Europe/Paris", s, june2026);
        }
        {
            RecurringPurchase s = subscription(localAt(1, 1, 10, 9, 0));
            // The payment of December 2025 is moved to 3 July 2026, after the range begins on 15
            // June. The walk has to stand at December, not at May, or that payment is lost. The
            // move in the year 5 stays far behind and must not hold the walk back.
            s.exceptionalDates = {exceptional(localAt(5, 4, 1, 0, 0), localAt(5, 4, 20, 9, 0)),
                                  exceptional(localAt(2025, 12, 1, 0, 0), localAt(2026, 7, 3, 9, 0))};
            s.pausePeriods = {pause(localAt(100, 1, 1, 0, 0), localAt(2000, 6, 1, 0, 0))};
            row("moved payments and a pause from the year 1", "Europe/Paris", s, june2026);
        }
        {
            RecurringPurchase s = subscription(localAt(1, 1, 10, 9, 0), F::quarterly);
            // Nothing is left to pay in the range, but the counts and years up to 1500 still have
            // to be right.
            s.endDate = localAt(1500, 1, 1, 0, 0);
            row("ended long ago", "Europe/Paris", s, june2026);
        }
        // Past the zone's table (2037), where its rule goes on.
        row("far away", "Europe/Paris", subscription(localAt(1, 1, 31, 10, 0)), localAt(2300, 7, 1, 0, 0));
        row("far away, quarterly at a skipped time", "Europe/Paris",
            subscription(localAt(1970, 1, 31, 2, 30), F::quarterly), localAt(2400, 7, 1, 0, 0));
        // About 1462 days lie between start and range, just under the 1464 from which the test
        // compares where the walk stands, so this row checks the payments only.
        row("near its start", "Europe/Paris", subscription(localAt(1, 1, 31, 10, 0)), localAt(5, 2, 1, 0, 0));
        // The rows below are built in New York time, so the zone changes before localAt is called
        // for them.
        qputenv("TZ", "America/New_York");
        tzset();
        row("New York, a skipped time on the second Sunday of March", "America/New_York",
            subscription(localAt(1970, 1, 10, 2, 30)), localAt(2026, 6, 15, 12, 0));
        row("New York, a repeated time", "America/New_York", subscription(localAt(1970, 1, 4, 1, 30)),
            localAt(2026, 6, 15, 12, 0));
        LocalTime::useParis();
    }

    void theJumpIsThePlainWalk()
    {
        QFETCH(QByteArray, zone);
        QFETCH(RecurringPurchase, s);
        QFETCH(QDateTime, from);
        qputenv("TZ", zone);
        tzset();
        QVERIFY(s.startDate.isValid() && from.isValid());
        const QDateTime start = SubscriptionDates::walkStartFor(s, from);
        // Below 4 * 366 = 1464 days the library may stand at another period than the plain walk,
        // so the position is compared for longer spans only.
        if (from.toMSecsSinceEpoch() - s.startDate.toMSecsSinceEpoch() > qint64(4) * 366 * 86400000)
            QCOMPARE(start.toMSecsSinceEpoch(), plainWalkStart(s, from).toMSecsSinceEpoch());
        const qint64 until = from.addYears(3).toMSecsSinceEpoch();
        const QList<PeriodPayment> walked = SubscriptionDates::periodPayments(s, from, until);
        QList<PeriodPayment> plain = plainPeriodPayments(s, from, until);
        // A short span is walked from the start.
        plain.removeIf([&](const PeriodPayment &p) { return p.msecs < start.toMSecsSinceEpoch() - 62 * qint64(86400000); });
        // Both lists are cut at the same instant, so the comparison covers the same stretch even
        // if one begins at an earlier period.
        QList<PeriodPayment> shown = walked;
        shown.removeIf([&](const PeriodPayment &p) { return p.msecs < start.toMSecsSinceEpoch() - 62 * qint64(86400000); });
        QCOMPARE(shown.size(), plain.size());
        QVERIFY(shown == plain);
        const QDateTime next = plainNextPayment(s, from);
        // A next payment further than five years ahead is not compared.
        if (next.isValid() && next <= from.toLocalTime().addYears(5))
            QCOMPARE(SubscriptionDates::nextPayment(s, from).date, next);

        // Up to a year after `from`: the range's payments, the counts and
        // years of every payment since the start.
        const QDateTime now = from.addDays(365);
        // This list runs from the subscription's start with no range, and what follows is derived
        // from it: the payments in the range, the counts and the years.
        const QList<QDateTime> every = SubscriptionDates::referencePastPaymentDates(s, now);
        QList<QDateTime> inRange = every;
        inRange.removeIf([&from](const QDateTime &date) { return date < from; });
        QCOMPARE(SubscriptionDates::paymentDatesBetween(s, from, now), inRange);
        QMap<int, qsizetype> counts;
        QSet<int> years;
        for (const QDateTime &date : every) {
            ++counts[date.toLocalTime().date().year()];
            years.insert(date.toLocalTime().date().year());
        }
        QCOMPARE(SubscriptionDates::paymentCountsByYear({s}, now), counts);
        // A set has no order, so the years are sorted here; paymentYears gives each year once,
        // newest first.
        QList<int> newestFirst(years.cbegin(), years.cend());
        std::sort(newestFirst.begin(), newestFirst.end(), std::greater<int>());
        QCOMPARE(SubscriptionDates::paymentYears({s}, now), newestFirst);
        QCOMPARE(SubscriptionDates::generatedEntries({s}, now, from).size(), inRange.size());
        LocalTime::useParis();
    }

    void deletingTheMonthsDateAllowsANewOne()
    {
        // The second April date is refused as long as the first is in the list. The check looks at
        // the list it is given and nothing else, so removing the entry is enough to free the
        // month.
        QList<ExceptionalPaymentDate> dates{exceptional(at(2025, 4, 1), at(2025, 4, 12))};
        QVERIFY(!addExceptionalPaymentDate({}, dates, at(2025, 4, 3)).accepted());
        dates.clear();
        QVERIFY(addExceptionalPaymentDate({}, dates, at(2025, 4, 3)).accepted());
        QCOMPARE(dates.size(), 1);
    }
};

// Runs the tests on a QCoreApplication, without a display. The moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSubscriptionDates)
#include "tst_subscription_dates.moc"
