// The copy into the system calendar against an in-memory calendar: the
// application's calendar found or created (only by its stored identifier),
// what each entry becomes, the dates copied, a run's counts and failures
// (the iCalendar file and Evolution Data Server: tst_calendar_backends).

#include "calendar_fixture.h"
#include "memory_system_calendar.h"

#include "calendar/calendar_copy.h"
#include "model/record_ids.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace CalendarFixture;
using Type = SystemCalendarSource::Type;
using Frequency = SystemCalendarEvent::Frequency;

Q_DECLARE_METATYPE(QList<SystemCalendarSource>)

namespace {

const QDateTime now = at(2026, 6, 15, 12);

} // namespace

class TestCalendarCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useParis(); }

    void durations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");
        QTest::newRow("1h30") << QStringLiteral("1h30") << 90;
        QTest::newRow("2 h") << QStringLiteral("2 h") << 120;
        QTest::newRow("1:30") << QStringLiteral("1:30") << 90;
        QTest::newRow("45") << QStringLiteral("45") << 45;
        QTest::newRow("45 min") << QStringLiteral("45 min") << 45;
        QTest::newRow("1.5") << QStringLiteral("1.5") << 60;
        QTest::newRow("empty") << QString() << 60;
        QTest::newRow("upper case, spaces") << QStringLiteral("  1H 15 ") << 75;
        QTest::newRow("words") << QStringLiteral("une journée") << 60;
    }
    void durations()
    {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QCOMPARE(CalendarCopy::parseDurationMinutes(text), minutes);
    }

    void sourceOrder_data()
    {
        QTest::addColumn<QList<SystemCalendarSource>>("sources");
        QTest::addColumn<QString>("defaultSource");
        QTest::addColumn<QString>("picked");
        const SystemCalendarSource local{QStringLiteral("local"), QStringLiteral("Sur cet ordinateur"), Type::local};
        const SystemCalendarSource nextcloud{QStringLiteral("nc"), QStringLiteral("Nextcloud"), Type::calDAV};
        const SystemCalendarSource icloud{QStringLiteral("ic"), QStringLiteral("Mon iCloud"), Type::calDAV};
        const SystemCalendarSource other{QStringLiteral("ex"), QStringLiteral("Exchange"), Type::other};
        QTest::newRow("icloud first whatever the order")
            << QList<SystemCalendarSource>{local, nextcloud, icloud} << QString() << QStringLiteral("ic");
        QTest::newRow("first CalDAV") << QList<SystemCalendarSource>{local, nextcloud} << QString() << QStringLiteral("nc");
        QTest::newRow("default calendar's source before a local one")
            << QList<SystemCalendarSource>{local, other} << QStringLiteral("ex") << QStringLiteral("ex");
        QTest::newRow("local without default") << QList<SystemCalendarSource>{other, local} << QString()
                                               << QStringLiteral("local");
        QTest::newRow("first of any type") << QList<SystemCalendarSource>{other} << QStringLiteral("gone")
                                           << QStringLiteral("ex");
        QTest::newRow("none") << QList<SystemCalendarSource>{} << QString() << QString();
    }
    void sourceOrder()
    {
        QFETCH(QList<SystemCalendarSource>, sources);
        QFETCH(QString, defaultSource);
        QFETCH(QString, picked);
        const std::optional<QString> found = CalendarCopy::pickCalendarSource(
            sources, defaultSource.isEmpty() ? std::nullopt : std::optional<QString>(defaultSource));
        QCOMPARE(found.value_or(QString()), picked);
    }

    // A calendar of the user titled "Velbra Zevi" is never adopted; only the
    // stored identifier names ours.
    void onlyTheStoredCalendarIsOurs()
    {
        MemorySystemCalendar calendar;
        calendar.sourceList = {{QStringLiteral("local"), QStringLiteral("Local"), Type::local}};
        calendar.calendarList = {{{QStringLiteral("user"), QStringLiteral("Velbra Zevi"), QStringLiteral("local"), true}, {}}};
        calendar.calendarList[0].events.insert(QStringLiteral("e1"), SystemCalendarEvent{QStringLiteral("Anniversaire")});

        CalendarCopy::EnsureOutcome outcome = CalendarCopy::ensureAppCalendar(calendar, std::nullopt);
        QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::created);
        QVERIFY(outcome.calendarID != QLatin1String("user"));
        QCOMPARE(calendar.calendarList.size(), 2);
        QCOMPARE(calendar.calendarList.last().info.title, QStringLiteral("Velbra Zevi"));
        QCOMPARE(calendar.calendarList.last().info.sourceID, QStringLiteral("local"));

        // The user's calendar keeps its event through a run of ours.
        CalendarCopy::Input input{outcome.calendarID, {}, {categoryEntry(CalendarEventCategory::urssaf, now, QStringLiteral("URSSAF"))}, {}, now};
        CalendarCopy::run(calendar, input);
        QCOMPARE(calendar.eventsOf(QStringLiteral("user")).size(), 1);

        outcome = CalendarCopy::ensureAppCalendar(calendar, outcome.calendarID);
        QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::kept);
        QCOMPARE(calendar.calendarList.size(), 2);

        // A stored identifier that no longer resolves: a new one beside the user's.
        outcome = CalendarCopy::ensureAppCalendar(calendar, QStringLiteral("deleted"));
        QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::created);
        QCOMPARE(calendar.calendarList.size(), 3);
    }

    void creationFailures()
    {
        MemorySystemCalendar calendar;
        CalendarCopy::EnsureOutcome outcome = CalendarCopy::ensureAppCalendar(calendar, std::nullopt);
        QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::failed);
        QCOMPARE(outcome.error, QStringLiteral("Aucune source de calendrier trouvée"));
        calendar.sourceList = {{QStringLiteral("nc"), QStringLiteral("Nextcloud"), Type::calDAV}};
        calendar.createError = QStringLiteral("Le serveur a refusé");
        outcome = CalendarCopy::ensureAppCalendar(calendar, std::nullopt);
        QCOMPARE(outcome.error, QStringLiteral("Le serveur a refusé"));
    }

    void categoryEntries()
    {
        CalendarEventItem due = categoryEntry(CalendarEventCategory::invoiceDue, at(2026, 6, 20, 9), QStringLiteral("Facture F-1"));
        due.subtitle = QStringLiteral("Dupont");
        due.amount = 1250.5;
        CalendarEventItem paris = categoryEntry(CalendarEventCategory::projectEvent, at(2026, 6, 21, 14), QStringLiteral("Atelier"));
        paris.linkedMenuKey = QStringLiteral("projects");
        paris.location = QStringLiteral("Paris");
        CalendarEventItem timed = paris;
        timed.durationString = QStringLiteral("1h30");
        timed.location.clear();
        CalendarEventItem allDay = paris;
        allDay.isAllDay = true;

        const QList<SystemCalendarEvent> events =
            CalendarCopy::eventsToCopy({due, paris, timed, allDay}, {}, {}, now);
        QCOMPARE(events.size(), 4);
        QCOMPARE(events[0].notes, QStringLiteral("[Échéances factures] Dupont — 1250.50 €"));
        QVERIFY(events[0].allDay);
        QCOMPARE(events[0].end, events[0].start);
        QVERIFY(!events[0].alarmOffsetSeconds && !events[0].rule);
        QVERIFY(!events[1].allDay);
        QCOMPARE(events[1].location, QStringLiteral("Paris"));
        QCOMPARE(events[1].end, at(2026, 6, 21, 15));
        QCOMPARE(events[1].notes, QStringLiteral("[Projets] "));
        QCOMPARE(events[2].end, at(2026, 6, 21, 15, 30));
        QVERIFY(events[3].allDay);
        QVERIFY(events[3].location.isEmpty());
    }

    void personalEvents()
    {
        CustomCalendarEvent yoga;
        yoga.title = QStringLiteral("Yoga");
        yoga.date = at(2026, 6, 16, 18);
        yoga.recurrence = QStringLiteral("weekly");
        yoga.alertMinutes = 15;
        yoga.notes = QStringLiteral("Tapis");
        CustomCalendarEvent odd = yoga;
        odd.id = QUuid::createUuid();
        odd.title = QStringLiteral("Ancien");
        odd.recurrence = QString();
        odd.alertMinutes = 0;
        CustomCalendarEvent holiday;
        holiday.title = QStringLiteral("Congés");
        holiday.date = at(2026, 7, 1, 0);
        holiday.isAllDay = true;

        // The calendar lists one entry per occurrence; the copy makes one series.
        QList<CalendarEventItem> entries;
        for (int week = 0; week < 4; ++week)
            entries.append(personalEntry(yoga, yoga.date.addDays(7 * week)));
        entries.append(personalEntry(odd, odd.date));
        entries.append(personalEntry(holiday, holiday.date));
        const QList<SystemCalendarEvent> events = CalendarCopy::eventsToCopy(entries, {yoga, odd, holiday}, {}, now);
        QCOMPARE(events.size(), 3);
        QCOMPARE(events[0].title, QStringLiteral("Yoga"));
        QCOMPARE(events[0].start, yoga.date);
        QCOMPARE(events[0].end, yoga.date.addSecs(3600));
        QCOMPARE(events[0].rule, std::optional<Frequency>(Frequency::weekly));
        QCOMPARE(events[0].alarmOffsetSeconds, std::optional<qint64>(-900));
        QCOMPARE(events[0].notes, QStringLiteral("Tapis"));
        // A repetition text outside the four gives a weekly rule; 0 minutes an alarm at the start.
        QCOMPARE(events[1].rule, std::optional<Frequency>(Frequency::weekly));
        QCOMPARE(events[1].alarmOffsetSeconds, std::optional<qint64>(0));
        QVERIFY(events[2].allDay);
        QVERIFY(!events[2].rule);
        QCOMPARE(events[2].end, events[2].start);
    }

    void hiddenFilters()
    {
        const QUuid sport = QUuid::createUuid();
        CustomCalendarEvent tagged;
        tagged.title = QStringLiteral("Match");
        tagged.date = at(2026, 6, 20, 10);
        tagged.customTagID = sport;
        CustomCalendarEvent untagged;
        untagged.title = QStringLiteral("Courses");
        untagged.date = at(2026, 6, 20, 11);
        CustomCalendarEvent gone;
        gone.title = QStringLiteral("Supprimé");
        gone.date = at(2026, 6, 20, 12);
        const QList<CalendarEventItem> entries{
            categoryEntry(CalendarEventCategory::urssaf, at(2026, 6, 20, 9), QStringLiteral("URSSAF")),
            categoryEntry(CalendarEventCategory::quoteExpiry, at(2026, 6, 20, 9), QStringLiteral("Devis")),
            personalEntry(tagged, tagged.date), personalEntry(untagged, untagged.date), personalEntry(gone, gone.date)};
        const auto titles = [&](const QStringList &hidden) {
            QStringList out;
            for (const SystemCalendarEvent &event : CalendarCopy::eventsToCopy(entries, {tagged, untagged}, hidden, now))
                out.append(event.title);
            return out;
        };
        QCOMPARE(titles({QStringLiteral("URSSAF")}),
                 (QStringList{QStringLiteral("Devis"), QStringLiteral("Match"), QStringLiteral("Courses"), QStringLiteral("Supprimé")}));
        // "Projets" leaves personal events alone; their tag keys govern them.
        QCOMPARE(titles({QStringLiteral("Projets")}).size(), 5);
        QCOMPARE(titles({idText(sport), QStringLiteral("custom_untagged")}),
                 (QStringList{QStringLiteral("URSSAF"), QStringLiteral("Devis"), QStringLiteral("Supprimé")}));
        // An entry whose personal event is gone takes the category form.
        const QList<SystemCalendarEvent> events = CalendarCopy::eventsToCopy(entries, {tagged, untagged}, {}, now);
        QCOMPARE(events.last().notes, QStringLiteral("[Projets] "));
    }

    void datesCopied()
    {
        const QList<CalendarEventItem> entries{
            categoryEntry(CalendarEventCategory::urssaf, now.addDays(-31), QStringLiteral("31 jours avant")),
            categoryEntry(CalendarEventCategory::urssaf, now.addDays(-30), QStringLiteral("à la coupure")),
            categoryEntry(CalendarEventCategory::urssaf, now.addDays(-29), QStringLiteral("29 jours avant")),
            categoryEntry(CalendarEventCategory::urssaf, now.addYears(5).addDays(-1), QStringLiteral("dans la fenêtre")),
            categoryEntry(CalendarEventCategory::urssaf, now.addYears(5).addDays(1), QStringLiteral("après la fenêtre"))};
        QStringList titles;
        for (const SystemCalendarEvent &event : CalendarCopy::eventsToCopy(entries, {}, {}, now))
            titles.append(event.title);
        QCOMPARE(titles, (QStringList{QStringLiteral("à la coupure"), QStringLiteral("29 jours avant"),
                                      QStringLiteral("dans la fenêtre")}));
    }

    // Each run replaces everything in our calendar: nothing duplicated, nothing
    // left over from before the window moved.
    void runsReplaceTheCalendar()
    {
        MemorySystemCalendar calendar;
        calendar.calendarList = {{{QStringLiteral("ours"), QStringLiteral("Velbra Zevi"), QStringLiteral("local"), true}, {}}};
        calendar.calendarList[0].events.insert(QStringLiteral("old"), SystemCalendarEvent{QStringLiteral("Vieux"), now.addYears(-4)});
        QList<CalendarEventItem> entries;
        for (int i = 0; i < 12; ++i)
            entries.append(categoryEntry(CalendarEventCategory::urssaf, now.addDays(i), QStringLiteral("E%1").arg(i)));
        CalendarCopy::Result result = CalendarCopy::run(calendar, {QStringLiteral("ours"), {}, entries, {}, now});
        QCOMPARE(result.saved, 12);
        QCOMPARE(result.removed, 1);
        QCOMPARE(CalendarCopy::resultMessage(result.added(), result.updated()), QStringLiteral("11 événements ajoutés, 1 mis à jour."));
        QCOMPARE(calendar.eventsOf(QStringLiteral("ours")).size(), 12);

        result = CalendarCopy::run(calendar, {QStringLiteral("ours"), {}, entries.mid(0, 10), {}, now});
        QCOMPARE(CalendarCopy::resultMessage(result.added(), result.updated()), QStringLiteral("0 événements ajoutés, 10 mis à jour."));
        QCOMPARE(calendar.eventsOf(QStringLiteral("ours")).size(), 10);
        QCOMPARE(calendar.commits, 2);

        result = CalendarCopy::run(calendar, {QStringLiteral("ours"), {}, {}, {}, now});
        QCOMPARE(CalendarCopy::resultMessage(result.added(), result.updated()), QStringLiteral("0 événements ajoutés, 0 mis à jour."));
        QVERIFY(calendar.eventsOf(QStringLiteral("ours")).isEmpty());
        QCOMPARE(CalendarCopy::resultMessage(1, 0), QStringLiteral("1 événement ajouté, 0 mis à jour."));
    }

    void failuresOfARun()
    {
        MemorySystemCalendar calendar;
        QVERIFY(CalendarCopy::run(calendar, {QStringLiteral("ours"), {}, {}, {}, now}).missingCalendar);
        calendar.calendarList = {{{QStringLiteral("ours"), QStringLiteral("Velbra Zevi"), QString(), true}, {}}};
        calendar.saveError = QStringLiteral("Refusé");
        const QList<CalendarEventItem> entries{categoryEntry(CalendarEventCategory::urssaf, now, QStringLiteral("A!")),
                                               categoryEntry(CalendarEventCategory::urssaf, now, QStringLiteral("B"))};
        CalendarCopy::Result result = CalendarCopy::run(calendar, {QStringLiteral("ours"), {}, entries, {}, now});
        QCOMPARE(result.error, std::optional<QString>(QStringLiteral("Refusé")));
        QCOMPARE(result.saved, 1);
        calendar.saveError.reset();
        calendar.commitError = QStringLiteral("Disque plein");
        result = CalendarCopy::run(calendar, {QStringLiteral("ours"), {}, entries, {}, now});
        QCOMPARE(result.error, std::optional<QString>(QStringLiteral("Disque plein")));
    }

};

QTEST_GUILESS_MAIN(TestCalendarCopy)
#include "tst_calendar_copy.moc"
