/*
 * Exercises the subscription rules as plain functions: each test passes in fixed dates, ids and
 * records and compares what comes back, without a window or a store. The current moment and the
 * ids for new records are arguments, so results do not depend on the day the tests run. Most save
 * tests build a form with filled() or formFromRecord(), pass it to prepareSave(), and read the
 * refusal or the finished record from the SaveOutcome. Dates are worked out in local time, which
 * is why the Paris zone is set once before the first test.
 */
#include "local_time.h"

#include "accounting/accounting_summary.h"
#include "subscriptions/subscription_rules.h"

#include <QtTest>

using LocalTime::at;
using namespace SubscriptionRules;

// Makes the type known to Qt's meta-type system, through which addColumn() and QFETCH identify
// what a column holds.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(RecurringFrequency)

namespace {

// The three ids differ in their first group, so a test fails if the edited record's id, the id for
// a new record and the id for a new pause are mixed up.
const QUuid editedID = QUuid::fromString(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));
const QUuid newID = QUuid::fromString(QStringLiteral("{aaaaaaaa-2222-4333-8444-555555555555}"));
const QUuid pauseID = QUuid::fromString(QStringLiteral("{bbbbbbbb-2222-4333-8444-555555555555}"));

// A record as the list would hold it before an edit. The debit day is passed separately from the
// start because a record may lack one. createdAt lies in December 2024, before every "now" used
// here, so a test can tell a kept creation date from a new one.
RecurringPurchase stored(const QDateTime &start, std::optional<qint64> debitDay)
{
    RecurringPurchase r;
    r.id = editedID;
    r.name = QStringLiteral("Hébergement");
    r.amount = 10;
    r.startDate = start;
    r.debitDay = debitDay;
    r.createdAt = at(2024, 12, 1);
    return r;
}

// A form that prepareSave() accepts as it stands, so a refusal test needs to spoil just one thing.
// The start, 5 January 2025, lies before the usual "now" of 1 March, which makes the next due date
// something to be worked out and not simply the start.
SubscriptionForm filled(const QString &name = QStringLiteral("Serveur"))
{
    SubscriptionForm form = newForm(at(2025, 3, 1, 10));
    form.name = name;
    form.amount = QStringLiteral("12,5");
    form.startDate = at(2025, 1, 5, 9);
    return form;
}

} // namespace

// Qt Test runs the private slots as tests. A slot named with the suffix _data fills a table, and
// the slot of the same name without it runs once per row, so the two must be renamed together.
class TestSubscriptionRules : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other slots. Debit days and month steps are taken from local dates, so
    // another zone could shift a day or an hour in the expected values.
    void initTestCase() { LocalTime::useParis(); }

    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("expected");
        QTest::newRow("comma") << QStringLiteral("12,5") << std::optional<double>(12.5);
        QTest::newRow("point") << QStringLiteral("12.5") << std::optional<double>(12.5);
        QTest::newRow("negative") << QStringLiteral("-3") << std::optional<double>(-3);
        QTest::newRow("exponent") << QStringLiteral("1e2") << std::optional<double>(100);
        QTest::newRow("zero") << QStringLiteral("0") << std::optional<double>(0);
        // An optional without a value means that no amount could be read, which differs from the 0
        // read from "0".
        QTest::newRow("empty") << QString() << std::optional<double>();
        QTest::newRow("letters") << QStringLiteral("abc") << std::optional<double>();
        QTest::newRow("blanks") << QStringLiteral("  ") << std::optional<double>();
        // Read as the documents read their amounts.
        QTest::newRow("grouped thousands") << QStringLiteral("1 234,5") << std::optional<double>(1234.5);
        // When both separators appear, the comma groups and the point marks the decimals:
        // "1,234.5" is 1234.5. A comma alone is the decimal mark, as in "12,5".
        QTest::newRow("two separators") << QStringLiteral("1,234.5") << std::optional<double>(1234.5);
        QTest::newRow("space around") << QStringLiteral(" 12") << std::optional<double>(12);
        QTest::newRow("euro sign") << QStringLiteral("12,99 €") << std::optional<double>(12.99);
        QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF12") << std::optional<double>(12);
        // -1e12 is still read, whereas 1e308, a perfectly valid double, is not: the limit is on
        // the size of the amount and not on what the type can hold.
        QTest::newRow("at the bound") << QStringLiteral("-1e12") << std::optional<double>(-1e12);
        QTest::newRow("beyond the bound") << QStringLiteral("1e308") << std::optional<double>();
        QTest::newRow("infinity") << QStringLiteral("inf") << std::optional<double>();
    }

    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, expected);
        QCOMPARE(readAmount(text), expected);
        // A blank field has no amount but also no refusal message, so nothing is held against a
        // user who has not typed yet. For "  " the expected value is empty, yet the trimmed text
        // is empty too, so the message must be empty. For "abc" both conditions are false and a
        // message is required.
        QCOMPARE(amountRefusal(text).isEmpty(), expected.has_value() || text.trimmed().isEmpty());
    }

    // The text has two decimals, a point and no grouping, and is rounded: 9.999 becomes "10.00".
    // Zero and negative amounts give an empty text, not "0.00".
    void amountTexts()
    {
        QCOMPARE(amountText(12.5), QStringLiteral("12.50"));
        QCOMPARE(amountText(9.999), QStringLiteral("10.00"));
        QCOMPARE(amountText(1234.5), QStringLiteral("1234.50"));
        QCOMPARE(amountText(0), QString());
        QCOMPARE(amountText(-2), QString());
    }

    void nextDueDates_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<RecurringFrequency>("frequency");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("expected");
        // Each step starts from the previous date and not from the original one: 31 January, 28
        // February, 28 March, 28 April. The 28th therefore stays, and the result is not 30 April.
        // The hour remains 9 although the clocks change in between.
        QTest::newRow("a day lost to February stays lost")
            << at(2025, 1, 31, 9) << RecurringFrequency::monthly << at(2025, 4, 15) << at(2025, 4, 28, 9);
        // Three months at a time: 15 November, 15 February, then 15 May, the first one after 1
        // March.
        QTest::newRow("quarterly") << at(2024, 11, 15, 9) << RecurringFrequency::quarterly << at(2025, 3, 1)
                                   << at(2025, 5, 15, 9);
        // The first step turns 29 February 2024 into 28 February 2025, and the day stays there. 28
        // February 2026 is already past on 1 March 2026, so the answer falls in 2027.
        QTest::newRow("yearly from 29 February") << at(2024, 2, 29, 9) << RecurringFrequency::yearly
                                                 << at(2026, 3, 1) << at(2027, 2, 28, 9);
        // The due date must be strictly after now; a payment due at this very moment counts as
        // past.
        QTest::newRow("start equal to now moves one step") << at(2025, 3, 1, 9) << RecurringFrequency::monthly
                                                           << at(2025, 3, 1, 9) << at(2025, 4, 1, 9);
        QTest::newRow("future start unchanged") << at(2026, 3, 1, 9) << RecurringFrequency::monthly
                                                << at(2025, 3, 1, 9) << at(2026, 3, 1, 9);
    }

    void nextDueDates()
    {
        QFETCH(QDateTime, start);
        QFETCH(RecurringFrequency, frequency);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, expected);
        QCOMPARE(nextDueDateAfterNow(start, frequency, now), expected);
    }

    // A start long ago (from a session received from elsewhere) gives the
    // date a walk of every period, one step at a time, gives: the 31st and
    // 29 February, a time the change of offset skips, from the year 1 and
    // from 1970.
    void nextDueDatesFromLongAgo_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<RecurringFrequency>("frequency");
        // Builds the instant from Paris wall-clock parts and converts it to UTC, the form in which
        // the start is then handed to the function.
        const auto local = [](int year, int month, int day, int hour, int minute) {
            return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime).toUTC();
        };
        QTest::newRow("monthly on the 31st from the year 1") << local(1, 1, 31, 9, 0) << RecurringFrequency::monthly;
        // After the first February the day is the 28th. In a year such as 1999, when 28 March is
        // the Sunday of the clock change, 02:30 does not exist in Paris. The time Qt puts in its
        // place is carried into the following steps, so a shortcut that skips over periods must
        // land on the same hour as the walk.
        QTest::newRow("monthly at a skipped time from 1970") << local(1970, 1, 30, 2, 30) << RecurringFrequency::monthly;
        QTest::newRow("quarterly from the year 1") << local(1, 2, 28, 23, 30) << RecurringFrequency::quarterly;
        QTest::newRow("yearly from 29 February of the year 4") << local(4, 2, 29, 12, 0) << RecurringFrequency::yearly;
    }

    void nextDueDatesFromLongAgo()
    {
        QFETCH(QDateTime, start);
        QFETCH(RecurringFrequency, frequency);
        // The first moment is 03:00 on the day the clocks go forward in 2026, right where the
        // skipped hour ends. The other two lie in summer and in a later winter, so both offsets
        // are covered.
        for (const QDateTime &now : {at(2026, 3, 29, 3), at(2026, 6, 15, 12), at(2031, 1, 31, 9)}) {
            QDateTime expected = start;
            // The reference result: one period at a time until the date is strictly after now.
            // From the year 1 to 2026 that is about 24,300 monthly steps.
            while (expected <= now) {
                // Months and years are added to the local date, which keeps the wall-clock hour
                // when the offset changes. Adding them in UTC would move the payment by an hour in
                // summer.
                const QDateTime local = expected.toLocalTime();
                expected = frequency == RecurringFrequency::yearly ? local.addYears(1)
                           : local.addMonths(frequency == RecurringFrequency::quarterly ? 3 : 1);
            }
            QCOMPARE(nextDueDateAfterNow(start, frequency, now), expected.toUTC());
        }
    }

    // The four refusals, each with the first failing check's message.
    void saveRefusals_data()
    {
        QTest::addColumn<SubscriptionForm>("form");
        QTest::addColumn<QString>("message");

        // Spaces and line breaks alone do not make a name.
        SubscriptionForm blank = filled(QStringLiteral("  \n "));
        QTest::newRow("blank name") << blank << QStringLiteral("Le nom du service / abonnement est obligatoire.");

        SubscriptionForm sameInstant = filled();
        sameInstant.hasEndDate = true;
        // The end must be strictly after the start, so the same instant is refused.
        sameInstant.endDate = sameInstant.startDate;
        QTest::newRow("end at the start") << sameInstant
                                          << QStringLiteral("La date de fin doit être après la date de début de l'abonnement.");

        SubscriptionForm beforeExceptional = filled();
        beforeExceptional.hasEndDate = true;
        beforeExceptional.endDate = at(2025, 6, 20, 10);
        // The latest exceptional date comes first in the list, so the message names 20 June only
        // if the dates are compared; taking the list's last entry would give 3 February. The end
        // date equals that latest date, which shows that equality is refused here too.
        beforeExceptional.exceptionalDates = {ExceptionalPaymentDate{QUuid::createUuid(), at(2025, 6, 1), at(2025, 6, 20, 10)},
                                              ExceptionalPaymentDate{QUuid::createUuid(), at(2025, 2, 1), at(2025, 2, 3)}};
        QTest::newRow("end on the latest exceptional date")
            << beforeExceptional
            << QStringLiteral("La date de fin (20 juin 2025) doit être après toutes les dates de prélèvement exceptionnelles. La plus tardive est le 20 juin 2025.");

        SubscriptionForm inPause = filled();
        inPause.hasEndDate = true;
        inPause.pausePeriods = {RecurringPausePeriod{QUuid::createUuid(), at(2025, 6, 1), at(2025, 6, 10)}};
        // A pause includes its end moment: 10 June 00:00 is still inside a pause that ends then.
        // saveAccepts() checks the other bound, where the start moment lies outside.
        inPause.endDate = at(2025, 6, 10);
        QTest::newRow("end on a pause's end")
            << inPause
            << QStringLiteral("La date de fin est incluse dans une période de pause (1 juin 2025 – 10 juin 2025). Elle doit se situer avant ou après toute période de pause.");
        // A pause without an end covers everything after its start, so even 1 January 2027 is
        // inside it, and the message shows "en cours" where the end would stand.
        inPause.pausePeriods = {RecurringPausePeriod{QUuid::createUuid(), at(2025, 6, 1), std::nullopt}};
        inPause.endDate = at(2027, 1, 1);
        QTest::newRow("end after an open pause's start")
            << inPause
            << QStringLiteral("La date de fin est incluse dans une période de pause (1 juin 2025 – en cours). Elle doit se situer avant ou après toute période de pause.");
    }

    void saveRefusals()
    {
        QFETCH(SubscriptionForm, form);
        QFETCH(QString, message);
        // Saves as a creation: not updating, no edited id, an empty list and no logo, then the
        // current moment and the ids for a new record and a new pause.
        const SaveOutcome out = prepareSave(form, false, std::nullopt, {}, std::nullopt, at(2025, 3, 1), newID, pauseID);
        QCOMPARE(out.refusal, std::optional<QString>(message));
    }

    void saveAccepts()
    {
        // The blanks around the name are there to show that the stored name is trimmed.
        SubscriptionForm form = filled(QStringLiteral("  Serveur \n"));
        form.hasEndDate = false;
        form.endDate = at(2020, 1, 1); // ignored while the box is unticked
        form.pausePeriods = {RecurringPausePeriod{QUuid::createUuid(), at(2025, 6, 1), at(2025, 6, 10)}};
        SaveOutcome out = prepareSave(form, false, std::nullopt, {}, std::nullopt, at(2025, 3, 1), newID, pauseID);
        QVERIFY(!out.refusal);
        QCOMPARE(out.record.name, QStringLiteral("Serveur"));
        QCOMPARE(out.record.amount, 12.5);
        QVERIFY(!out.record.endDate);
        QCOMPARE(out.record.id, newID);
        QCOMPARE(out.record.createdAt, at(2025, 3, 1));
        // The debit day is the day of the month of the start date, here the 5th.
        QCOMPARE(out.record.debitDay, std::optional<qint64>(5));
        // A new record's history opens with one entry, dated at its start, so that payments from
        // the beginning on have a debit day to go by.
        QCOMPARE(out.record.debitDayHistory, (QList<DebitDayEntry>{{at(2025, 1, 5, 9), 5}}));
        // From 5 January by months: 5 February is past on 1 March, so 5 March is next.
        QCOMPARE(out.record.nextDueDate, at(2025, 3, 5, 9));
        // -1 says that no record in the list is replaced: the caller has a new one to append.
        QCOMPARE(out.replacedIndex, qsizetype(-1));

        // An end date on the pause's start moment passes.
        form.hasEndDate = true;
        form.endDate = at(2025, 6, 1);
        out = prepareSave(form, false, std::nullopt, {}, std::nullopt, at(2025, 3, 1), newID, pauseID);
        QVERIFY(!out.refusal);
        // The end date is set but lies three months after now, so the record stays active.
        QVERIFY(out.record.isActive);

        // Unreadable amounts are stored as 0.
        form.amount = QStringLiteral("douze");
        QCOMPARE(prepareSave(form, false, std::nullopt, {}, std::nullopt, at(2025, 3, 1), newID, pauseID).record.amount, 0.0);
    }

    // An end date already past at the time of saving makes the record inactive and opens a pause.
    // That pause starts at the end date, 20 February 18:00, and not at the moment of saving, 1
    // March.
    void endDateReachedDeactivatesOnce()
    {
        SubscriptionForm form = filled();
        form.hasEndDate = true;
        form.endDate = at(2025, 2, 20, 18);
        SaveOutcome out = prepareSave(form, false, std::nullopt, {}, std::nullopt, at(2025, 3, 1), newID, pauseID);
        QVERIFY(!out.record.isActive);
        QCOMPARE(out.record.pausePeriods, (QList<RecurringPausePeriod>{{pauseID, at(2025, 2, 20, 18), std::nullopt}}));
        // Saved again with the switch on: no second pause, still inactive.
        form.pausePeriods = out.pausePeriods;
        form.isActive = true;
        out = prepareSave(form, true, editedID, {out.record}, std::nullopt, at(2025, 3, 2), newID, QUuid::createUuid());
        QVERIFY(!out.record.isActive);
        QCOMPARE(out.record.pausePeriods.size(), 1);
    }

    // Rows for what an edit does to the history: nothing while the start is untouched; otherwise a
    // new entry dated now. If the history was empty, the former day is first recorded at the
    // former start.
    void debitDayHistory_data()
    {
        QTest::addColumn<RecurringPurchase>("original");
        QTest::addColumn<QDateTime>("newStart");
        QTest::addColumn<QList<DebitDayEntry>>("expected");
        // Must equal the moment debitDayHistory() passes to prepareSave(), since new entries carry
        // it.
        const QDateTime now = at(2025, 3, 1, 10);
        QTest::newRow("start untouched: history unchanged")
            << stored(at(2025, 1, 5, 9), 5) << at(2025, 1, 5, 9) << QList<DebitDayEntry>{};
        // The history then reads: the 5th from 5 January on, the 20th from 1 March on. Payments
        // before 1 March thus keep the day on which they were taken.
        QTest::newRow("start moved to the 20th: former day kept for the past")
            << stored(at(2025, 1, 5, 9), 5) << at(2025, 1, 20, 9)
            << QList<DebitDayEntry>{{at(2025, 1, 5, 9), 5}, {now, 20}};
        // Moving the start adds an entry even when the day of the month stays the same; the
        // comparison is on the start date, not on the day.
        QTest::newRow("moved by a month, same day of the month")
            << stored(at(2025, 1, 5, 9), 5) << at(2025, 2, 5, 9)
            << QList<DebitDayEntry>{{at(2025, 1, 5, 9), 5}, {now, 5}};
        // The history stays empty, yet the saved record does receive a debit day:
        // debitDayHistory() expects 5, read from the start date.
        QTest::newRow("older file without a debit day, start untouched")
            << stored(at(2025, 1, 5, 9), std::nullopt) << at(2025, 1, 5, 9) << QList<DebitDayEntry>{};
        // A history that already exists is not given its opening entry a second time; the new one
        // alone is added, giving two entries and not three.
        RecurringPurchase withHistory = stored(at(2025, 1, 5, 9), 5);
        withHistory.debitDayHistory = {{at(2025, 1, 5, 9), 5}};
        QTest::newRow("a history grows at its end")
            << withHistory << at(2025, 1, 12, 9) << QList<DebitDayEntry>{{at(2025, 1, 5, 9), 5}, {now, 12}};
    }

    void debitDayHistory()
    {
        QFETCH(RecurringPurchase, original);
        QFETCH(QDateTime, newStart);
        QFETCH(QList<DebitDayEntry>, expected);
        SubscriptionForm form = formFromRecord(original, at(2025, 3, 1, 10));
        form.startDate = newStart;
        const SaveOutcome out =
            prepareSave(form, true, editedID, {original}, std::nullopt, at(2025, 3, 1, 10), newID, pauseID);
        QCOMPARE(out.record.debitDayHistory, expected);
        QCOMPARE(out.record.debitDay, std::optional<qint64>(newStart.toLocalTime().date().day()));
        // An edit keeps the original creation date; only a record absent from the list gets the
        // current moment.
        QCOMPARE(out.record.createdAt, original.createdAt);
        // The record's position in the list passed in, found through its id.
        QCOMPARE(out.replacedIndex, qsizetype(0));
    }

    // The id being edited is no longer in the list. The outcome keeps that id but otherwise treats
    // the record as new: position -1, a history of one entry, and a creation date of now.
    void editingADeletedSubscriptionAppendsItAgain()
    {
        SubscriptionForm form = filled();
        const SaveOutcome out = prepareSave(form, true, editedID, {}, std::nullopt, at(2025, 3, 1), newID, pauseID);
        QCOMPARE(out.record.id, editedID);
        QCOMPARE(out.replacedIndex, qsizetype(-1));
        QCOMPARE(out.record.debitDayHistory.size(), 1);
        QCOMPARE(out.record.createdAt, at(2025, 3, 1));
    }

    // Confirmation is asked when an existing subscription's start moves to another date. A change
    // of hour within the day asks nothing, and neither does a creation, where there are no past
    // payments to explain.
    void startDateConfirmation()
    {
        const RecurringPurchase original = stored(at(2025, 3, 5, 9), 5);
        SubscriptionForm form = formFromRecord(original, at(2025, 3, 1));
        QVERIFY(!needsStartDateConfirmation(form, editedID, {original}));
        form.startDate = at(2025, 3, 5, 22); // same day, another hour
        QVERIFY(!needsStartDateConfirmation(form, editedID, {original}));
        // The day of the month is still the 5th, but the date differs, and that is enough to ask.
        form.startDate = at(2025, 4, 5, 9);
        QVERIFY(needsStartDateConfirmation(form, editedID, {original}));
        QVERIFY(!needsStartDateConfirmation(form, std::nullopt, {original})); // creating
        form.startDate = at(2025, 3, 12, 9);
        form.frequency = RecurringFrequency::yearly;
        QCOMPARE(startDateConfirmationMessage(form),
                 QStringLiteral("À partir d'aujourd'hui, le prélèvement sera effectué le 12 de chaque année. Les paiements passés resteront calculés avec l'ancien jour de prélèvement."));
        form.frequency = RecurringFrequency::quarterly;
        QVERIFY(startDateConfirmationMessage(form).contains(QStringLiteral("de chaque trimestre.")));
    }

    void brandIconAndLogo()
    {
        // The match ignores case and punctuation: "Git-Hub" finds the same icon as "GitHub". Blank
        // text and a name that resembles no brand give no icon.
        const std::optional<QString> github = matchingBrandIcon(QStringLiteral("Git-Hub"));
        QCOMPARE(github, std::optional<QString>(QStringLiteral("icon_github")));
        QVERIFY(!matchingBrandIcon(QStringLiteral("  ")));
        QVERIFY(!matchingBrandIcon(QStringLiteral("Mon serveur perso 42")));

        SubscriptionForm form = filled(QStringLiteral("GitHub"));
        form.logoURL = QUrl::fromLocalFile(QStringLiteral("/tmp/x.png"));
        // Creating under a brand's name: the brand stands in for the logo.
        QVERIFY(!logoURLForSave(form, false));
        SaveOutcome out = prepareSave(form, false, std::nullopt, {}, logoURLForSave(form, false), at(2025, 3, 1), newID, pauseID);
        QCOMPARE(out.record.brandIconName, github);
        // Updating: no lookup by name.
        QCOMPARE(logoURLForSave(form, true), form.logoURL);
        // An icon already chosen on the form wins over the logo file, even when updating.
        form.brandIconName = QStringLiteral("icon_notion");
        QVERIFY(!logoURLForSave(form, true));
    }

    // togglePause() finds the record in the list and changes it there, so the checks read the list
    // and not the copy passed in. Deactivating also sets an end date, and so reactivating must
    // remove it: an active subscription that has one can't be toggled.
    void pauseToggles()
    {
        RecurringPurchase s = stored(at(2025, 1, 5, 9), 5);
        QList<RecurringPurchase> list{s};
        // Deactivating opens a pause and sets the end date to the moment.
        PauseToggle t = togglePause(s, list, at(2025, 3, 1, 10), pauseID);
        QVERIFY(t.changed && !t.refusedName);
        QVERIFY(!list.first().isActive);
        QCOMPARE(list.first().endDate, std::optional<QDateTime>(at(2025, 3, 1, 10)));
        QCOMPARE(list.first().pausePeriods, (QList<RecurringPausePeriod>{{pauseID, at(2025, 3, 1, 10), std::nullopt}}));
        // Reactivating closes every open pause and removes the end date.
        list.first().pausePeriods.append(RecurringPausePeriod{QUuid::createUuid(), at(2025, 3, 2), std::nullopt});
        t = togglePause(list.first(), list, at(2025, 4, 1, 10), QUuid::createUuid());
        QVERIFY(t.changed);
        QVERIFY(list.first().isActive && !list.first().endDate);
        for (const RecurringPausePeriod &p : list.first().pausePeriods)
            QCOMPARE(p.endDate, std::optional<QDateTime>(at(2025, 4, 1, 10)));
        // An active subscription with an end date is refused, by name.
        RecurringPurchase ending = list.first();
        ending.endDate = at(2026, 1, 1);
        // With no name to show, the refusal falls back on "cet abonnement".
        ending.name.clear();
        list = {ending};
        t = togglePause(ending, list, at(2025, 4, 2), QUuid::createUuid());
        QCOMPARE(t.refusedName, std::optional<QString>(QStringLiteral("cet abonnement")));
        // A refusal leaves the record in the list exactly as it was.
        QCOMPARE(list.first(), ending);
        // Gone meanwhile: nothing.
        QList<RecurringPurchase> none;
        QVERIFY(!togglePause(s, none, at(2025, 4, 2), QUuid::createUuid()).changed);
    }

    void websites_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        QTest::newRow("bare domain") << QStringLiteral("example.com/abo") << QStringLiteral("https://example.com/abo");
        QTest::newRow("http kept") << QStringLiteral("http://example.com") << QStringLiteral("http://example.com");
        // The scheme and the host come back in lower case, which is how QUrl writes them.
        QTest::newRow("scheme in capitals") << QStringLiteral("HTTPS://Example.com") << QStringLiteral("https://example.com");
        // Read as a plain URL, "localhost" would be taken for a scheme, the part before the colon.
        // The row requires it to be taken as a host, with https put in front.
        QTest::newRow("host and port") << QStringLiteral("localhost:8080") << QStringLiteral("https://localhost:8080");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QString();
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << QString();
        QTest::newRow("another program") << QStringLiteral("vnc://host") << QString();
        // The scheme must match as a whole: a test for text that merely starts with "http" would
        // let this one through.
        QTest::newRow("httpfoo is no scheme of the web") << QStringLiteral("httpfoo://x") << QString();
        QTest::newRow("spaces only") << QStringLiteral("   ") << QString();
    }

    void websites()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        const std::optional<QUrl> url = websiteToOpen(typed);
        // No URL is compared as an empty string, which is what the refused rows expect.
        QCOMPARE(url ? url->toString() : QString(), opened);
    }

    void listFilters()
    {
        const TagItem soft{QUuid::createUuid(), QStringLiteral("Logiciels"), TagColorOption::blue};
        const TagItem bank{QUuid::createUuid(), QStringLiteral("Banque"), TagColorOption::green};
        auto make = [](const QString &name, RecurringFrequency f, QList<QUuid> tags, const QDateTime &due) {
            RecurringPurchase r;
            r.id = QUuid::createUuid();
            r.name = name;
            r.frequency = f;
            r.tagIDs = tags;
            r.nextDueDate = due;
            return r;
        };
        // Stored as B, A, C, D and due on 1 May, 1 April, 1 May and 1 June. D carries a tag that
        // is missing from the tag list.
        QList<RecurringPurchase> list{
            make(QStringLiteral("B"), RecurringFrequency::monthly, {soft.id}, at(2025, 5, 1)),
            make(QStringLiteral("A"), RecurringFrequency::yearly, {}, at(2025, 4, 1)),
            make(QStringLiteral("C"), RecurringFrequency::quarterly, {bank.id}, at(2025, 5, 1)),
            make(QStringLiteral("D"), RecurringFrequency::monthly, {QUuid::createUuid()}, at(2025, 6, 1)),
        };
        // Gives A a text that only the search by website can find.
        list[1].websiteURL = QStringLiteral("https://Exemple.fr");
        const QList<TagItem> tags{soft, bank};
        // Joins the names in the order of the returned indices, so one string checks both which
        // records pass and how they are sorted. The list is captured by reference, so records
        // appended later are seen.
        auto names = [&](const ListFilters &f) {
            QString s;
            for (qsizetype i : filteredIndices(list, tags, f))
                s += list.at(i).name;
            return s;
        };
        QCOMPARE(names({}), QStringLiteral("ABCD")); // by due date, equal dates in store order
        QCOMPARE(names({{RecurringFrequency::monthly}, {}, {}}), QStringLiteral("BD"));
        // Several frequencies in one filter are alternatives: a record passes if it has either.
        QCOMPARE(names({{RecurringFrequency::monthly, RecurringFrequency::yearly}, {}, {}}), QStringLiteral("ABD"));
        // D is left out: a tag that no longer resolves to a known one does not make a record
        // untagged.
        QCOMPARE(names({{}, {noTagID}, {}}), QStringLiteral("A"));
        // "No tag" combines with real tags as one more alternative, which gives A and C.
        QCOMPARE(names({{}, {noTagID, bank.id}, {}}), QStringLiteral("AC"));
        QCOMPARE(names({{}, {}, QStringLiteral("  ")}), QStringLiteral("ABCD"));
        QCOMPARE(names({{}, {}, QStringLiteral("exemple")}), QStringLiteral("A"));
        // None of the names contains this word; C is found through the name of its tag.
        QCOMPARE(names({{}, {}, QStringLiteral("BANQUE")}), QStringLiteral("C"));
        // An undated one first, then the oldest, before 1970 as after.
        list.append(make(QStringLiteral("F"), RecurringFrequency::yearly, {bank.id}, at(1965, 3, 1)));
        list.append(make(QStringLiteral("E"), RecurringFrequency::yearly, {bank.id}, QDateTime()));
        list.append(make(QStringLiteral("G"), RecurringFrequency::yearly, {bank.id}, at(2025, 4, 1)));
        // E has no date and comes first, then F from 1965, whose time since 1970 is negative. A
        // and G share 1 April and keep their store order, as B and C do for 1 May. Counting a
        // missing date as 1970 would put F before E.
        QCOMPARE(names({}), QStringLiteral("EFAGBCD"));
    }

    void totals()
    {
        RecurringPurchase quarterly;
        quarterly.amount = 30;
        quarterly.frequency = RecurringFrequency::quarterly;
        RecurringPurchase yearly;
        yearly.amount = 120;
        yearly.frequency = RecurringFrequency::yearly;
        RecurringPurchase inactive;
        inactive.amount = 50;
        inactive.isActive = false;
        const QList<RecurringPurchase> list{quarterly, yearly, inactive};
        // 30 a quarter is 10 a month and 120 a year is 10 a month, so 20 in all, and 240 over a
        // year. The inactive 50 is left out. The first two records leave isActive at its default,
        // so the sum also depends on that default being true.
        QCOMPARE(AccountingSummary::activeSubscriptionsMonthlyCost(list), 20.0);
        QCOMPARE(AccountingSummary::activeSubscriptionsYearlyCost(list), 240.0);
        QCOMPARE(quarterly.amount * monthlyFactor(quarterly.frequency), 10.0);
    }

    void badgeColours()
    {
        QCOMPARE(badgeColorOptions().size(), 9);
        QCOMPARE(badgeColorOptions().at(5).label, QStringLiteral("Rose"));
        QCOMPARE(badgeColorForKey(QStringLiteral("pink"), true), color(TagColorOption::pink, AppAppearanceMode::light));
        // Keys are matched with their case: "Pink" is not "pink" and falls back on blue.
        QCOMPARE(badgeColorForKey(QStringLiteral("Pink"), true), color(TagColorOption::blue, AppAppearanceMode::light));
        QCOMPARE(badgeColorForKey(QString(), false), color(TagColorOption::blue, AppAppearanceMode::dark));
    }
};

// Starts without a graphical application, since these rules return values and names and draw
// nothing. The generated moc file is included after it because the class with Q_OBJECT is declared
// in this source file.
QTEST_GUILESS_MAIN(TestSubscriptionRules)
#include "tst_subscription_rules.moc"
