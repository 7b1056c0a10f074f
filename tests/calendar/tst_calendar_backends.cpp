// The two real system calendars: the iCalendar file written and read back
// through libical, and Evolution Data Server started on a private session bus
// (run through with_private_eds.sh; skipped elsewhere, so that no test ever
// touches the user's own calendars). Both keep the events a user added to our
// calendar, and write a repeating event in local time, so that it keeps its
// hour across the changes of daylight saving time. The factory the
// application uses picks the service when it answers, else the file.

#include "calendar_fixture.h"

#include "calendar/calendar_copy.h"
#include "platform/ics_system_calendar.h"
#include "platform/system_calendar_backends.h"
#ifdef VELBRA_TEST_EDS
#include "platform/eds_system_calendar.h"
#endif

#include <libical/ical.h>

#include <QTemporaryDir>
#include <QtTest>

using namespace CalendarFixture;
using Frequency = SystemCalendarEvent::Frequency;

namespace {

const QDateTime now = at(2026, 6, 15, 12);
const QString session = QStringLiteral("5D6E1F20-0000-4000-8000-000000000001");

bool edsOnPrivateBus()
{
    return qEnvironmentVariable("VELBRA_EDS_PRIVATE_BUS") == QLatin1String("1");
}

// A small session's entries: a repeating personal event (two occurrences), an invoice due, a workshop.
CalendarCopy::Input fixtureInput(const QString &calendarID, CustomCalendarEvent &yoga)
{
    yoga.title = QStringLiteral("Yoga « zen »");
    yoga.date = at(2026, 6, 16, 18);
    yoga.recurrence = QStringLiteral("monthly");
    yoga.alertMinutes = 30;
    yoga.location = QStringLiteral("Salle 2, Lyon");
    CalendarEventItem due = categoryEntry(CalendarEventCategory::invoiceDue, at(2026, 6, 20, 9), QStringLiteral("Facture F-1"));
    due.subtitle = QStringLiteral("Dupont; Fils");
    due.amount = 80;
    CalendarEventItem workshop = categoryEntry(CalendarEventCategory::projectEvent, at(2026, 6, 22, 14), QStringLiteral("Atelier"));
    workshop.linkedMenuKey = QStringLiteral("projects");
    workshop.location = QStringLiteral("Paris");
    workshop.durationString = QStringLiteral("2 h");
    return {calendarID, {}, {personalEntry(yoga, yoga.date), personalEntry(yoga, yoga.date.addMonths(1)), due, workshop},
            {yoga}, now, session, {calendarID}};
}

// A weekly meeting at 18:00 in Paris, made in summer.
CalendarCopy::Input weeklyInput(const QString &calendarID)
{
    CustomCalendarEvent meeting;
    meeting.id = QUuid::createUuid();
    meeting.title = QStringLiteral("Réunion");
    meeting.date = at(2026, 6, 16, 18);
    meeting.recurrence = QStringLiteral("weekly");
    meeting.alertMinutes = 10;
    return {calendarID, {}, {personalEntry(meeting, meeting.date)}, {meeting}, now, session, {calendarID}};
}

void checkCopied(QList<SystemCalendarEvent> events, const CustomCalendarEvent &yoga)
{
    QCOMPARE(events.size(), 3);
    std::sort(events.begin(), events.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    QCOMPARE(events[0].title, yoga.title);
    QCOMPARE(events[0].start, yoga.date);
    QCOMPARE(events[0].end, yoga.date.addSecs(3600));
    QCOMPARE(events[0].location, QStringLiteral("Salle 2, Lyon"));
    QCOMPARE(events[0].rule, std::optional<Frequency>(Frequency::monthly));
    QCOMPARE(events[0].alarmOffsetSeconds, std::optional<qint64>(-1800));
    QVERIFY(events[1].allDay);
    QCOMPARE(events[1].start.toLocalTime().date(), QDate(2026, 6, 20));
    QCOMPARE(events[1].end, events[1].start);
    QCOMPARE(events[1].notes, QStringLiteral("[Échéances factures] Dupont; Fils — 80.00 €"));
    QVERIFY(!events[1].rule && !events[1].alarmOffsetSeconds);
    QVERIFY(!events[2].allDay);
    QCOMPARE(events[2].end, at(2026, 6, 22, 16));
    QCOMPARE(events[2].location, QStringLiteral("Paris"));
    for (const SystemCalendarEvent &event : std::as_const(events))
        QVERIFY(event.uid.endsWith(CalendarCopy::uidSuffix(session)));
}

// The Paris wall-clock times of a VEVENT's occurrences, expanded by libical
// from what was written (its DTSTART with TZID, its RRULE).
QList<QDateTime> occurrences(icalcomponent *vevent, int count)
{
    QList<QDateTime> out;
    icalproperty *rrule = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY);
    const icaltimetype start = icalcomponent_get_dtstart(vevent);
    if (!rrule || !start.zone || icaltime_is_utc(start))
        return out;
    icalrecur_iterator *it = icalrecur_iterator_new(icalproperty_get_rrule(rrule), start);
    for (int i = 0; i < count; ++i) {
        const icaltimetype next = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(next))
            break;
        const time_t instant = icaltime_as_timet_with_zone(next, next.zone);
        out.append(QDateTime::fromSecsSinceEpoch(qint64(instant), QTimeZone(QByteArrayLiteral("Europe/Paris"))));
    }
    icalrecur_iterator_free(it);
    return out;
}

// Across the October 2026 and March 2027 changes, every week at 18:00, alarm 10 minutes before.
void checkWallClock(icalcomponent *vevent)
{
    QVERIFY(vevent);
    icalproperty *dtstart = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
    QVERIFY(dtstart);
    QVERIFY(icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER));
    const QList<QDateTime> weeks = occurrences(vevent, 45);
    QCOMPARE(weeks.size(), 45);
    QCOMPARE(weeks.first().date(), QDate(2026, 6, 16));
    QCOMPARE(weeks.last().date(), QDate(2027, 4, 20));
    for (const QDateTime &week : weeks)
        QCOMPARE(week.time(), QTime(18, 0));
    QCOMPARE(weeks.at(20).offsetFromUtc(), 3600);
    QCOMPARE(weeks.at(1).offsetFromUtc(), 7200);
    QCOMPARE(weeks.last().offsetFromUtc(), 7200);
    icalcomponent *alarm = icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT);
    QVERIFY(alarm);
    QCOMPARE(icaldurationtype_as_int(icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY)).duration),
             -600);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another application's event, put into the file as it would write it.
void addByHand(const QString &path)
{
    QByteArray text = readAll(path);
    const QByteArray event = "BEGIN:VEVENT\r\nUID:hand-1@example.org\r\nDTSTAMP:20260601T080000Z\r\n"
                             "DTSTART:20260701T080000Z\r\nDTEND:20260701T090000Z\r\nSUMMARY:Dentiste\r\nEND:VEVENT\r\n";
    text.insert(text.lastIndexOf("END:VCALENDAR"), event);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QStringList titlesOf(const QList<SystemCalendarEvent> &events)
{
    QStringList titles;
    for (const SystemCalendarEvent &event : events)
        titles.append(event.title);
    titles.sort();
    return titles;
}

} // namespace

class TestCalendarBackends : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useParis(); }

    void iCalendarFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Calendriers/Atelier Dupont.ics"));
        IcsSystemCalendar file(path);
        QVERIFY(file.calendars().isEmpty());
        const CalendarCopy::EnsureOutcome outcome = CalendarCopy::ensureAppCalendar(file, std::nullopt, {});
        QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::created);
        QCOMPARE(outcome.calendarID, QStringLiteral("Atelier Dupont.ics"));
        QVERIFY(QFileInfo::exists(path));
        addByHand(path);

        CustomCalendarEvent yoga;
        const CalendarCopy::Input input = fixtureInput(outcome.calendarID, yoga);
        QVERIFY(!CalendarCopy::run(file, input).error);
        const CalendarCopy::Result again = CalendarCopy::run(file, input);
        QVERIFY(!again.error);
        QCOMPARE(again.removed, 3);
        QList<SystemCalendarEvent> events = file.readEvents();
        QCOMPARE(events.size(), 4);
        const auto hand = std::find_if(events.begin(), events.end(),
                                       [](const SystemCalendarEvent &e) { return e.uid == QLatin1String("hand-1@example.org"); });
        QVERIFY(hand != events.end());
        QCOMPARE(hand->title, QStringLiteral("Dentiste"));
        events.erase(hand);
        checkCopied(events, yoga);
        // Whole and parseable: a calendar application reads what libical wrote.
        const QByteArray text = readAll(path);
        QVERIFY(text.startsWith("BEGIN:VCALENDAR"));
        QCOMPARE(text.count("BEGIN:VEVENT"), 4);
        QCOMPARE(text.count("BEGIN:VTIMEZONE"), 1);
    }

    void fileSeriesKeepsItsWallClockTime()
    {
        QTemporaryDir dir;
        IcsSystemCalendar file(dir.filePath(QStringLiteral("Séries.ics")));
        const QString id = CalendarCopy::ensureAppCalendar(file, std::nullopt, {}).calendarID;
        QVERIFY(!CalendarCopy::run(file, weeklyInput(id)).error);
        icalcomponent *root = icalparser_parse_string(readAll(file.path()).constData());
        QVERIFY(root);
        QVERIFY(icalcomponent_get_first_component(root, ICAL_VTIMEZONE_COMPONENT));
        checkWallClock(icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT));
        icalcomponent_free(root);
    }

    void unwritableFileSaysSo()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("plain")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The data folder is a file: nothing can be written under it.
        IcsSystemCalendar file(dir.filePath(QStringLiteral("plain/Velbra Zevi.ics")));
        const CalendarCopy::EnsureOutcome outcome = CalendarCopy::ensureAppCalendar(file, std::nullopt, {});
        QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::failed);
        QVERIFY(outcome.error.startsWith(QStringLiteral("Écriture du fichier « Velbra Zevi.ics » impossible")));
    }

    // The application's factory: the service on the private bus, else (no
    // session bus at all for this test) the session's file.
    void factoryPicksTheDesktopsCalendar()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Atelier.ics"));
        const std::shared_ptr<SystemCalendar> calendar = SystemCalendarBackends::makeDefault(path);
        QVERIFY(calendar);
        QVERIFY(SystemCalendarBackends::fileBuilt());
        if (edsOnPrivateBus()) {
            QVERIFY(SystemCalendarBackends::desktopServiceBuilt());
            QCOMPARE(calendar->kind(), SystemCalendar::Kind::desktopService);
        } else {
            QCOMPARE(calendar->kind(), SystemCalendar::Kind::file);
            QCOMPARE(calendar->filePath(), path);
        }
    }

    void evolutionDataServer()
    {
#ifndef VELBRA_TEST_EDS
        QSKIP("built without Evolution Data Server");
#else
        if (!edsOnPrivateBus())
            QSKIP("needs a private session bus (with_private_eds.sh)");
        QVERIFY(EdsSystemCalendar::registryAnswers());
        EdsSystemCalendar eds;
        QVERIFY(eds.isReachable());
        const QList<SystemCalendarSource> sources = eds.sources();
        QVERIFY(!sources.isEmpty());
        QCOMPARE(sources.first().type, SystemCalendarSource::Type::local);

        // A calendar of the user with the same title, holding an event of theirs.
        const SystemCalendar::Created users = eds.createCalendar(QStringLiteral("Velbra Zevi"), sources.first().id);
        QVERIFY2(!users.id.isEmpty(), qPrintable(users.error));
        QVERIFY(!eds.saveEvent(users.id, SystemCalendarEvent{QStringLiteral("Anniversaire"), now, now.addSecs(3600)}));
        QVERIFY(!eds.commit(users.id));

        const CalendarCopy::EnsureOutcome outcome = CalendarCopy::ensureAppCalendar(eds, users.id, {});
        QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::created);
        QVERIFY(outcome.calendarID != users.id);
        QVERIFY(eds.hasCalendar(outcome.calendarID));
        bool listed = false;
        for (const SystemCalendarInfo &info : eds.calendars()) {
            if (info.id == outcome.calendarID) {
                listed = true;
                QCOMPARE(info.title, QStringLiteral("Velbra Zevi"));
                QCOMPARE(info.sourceID, sources.first().id);
                QVERIFY(info.writable);
            }
        }
        QVERIFY(listed);
        // The user adds an event of their own to our calendar.
        SystemCalendarEvent dentist{QStringLiteral("Dentiste"), now.addDays(3), now.addDays(3).addSecs(3600)};
        dentist.uid = QStringLiteral("hand-1@example.org");
        QVERIFY(!eds.saveEvent(outcome.calendarID, dentist));
        QVERIFY(!eds.commit(outcome.calendarID));

        CustomCalendarEvent yoga;
        const CalendarCopy::Input input = fixtureInput(outcome.calendarID, yoga);
        CalendarCopy::Result result = CalendarCopy::run(eds, input);
        QVERIFY2(!result.error, qPrintable(result.error.value_or(QString())));
        QCOMPARE(result.saved, 3);
        result = CalendarCopy::run(eds, input);
        QVERIFY(!result.error);
        QCOMPARE(result.removed, 3);
        // Read back through libecal by a client of its own: no duplicate, the user's events kept.
        EdsSystemCalendar reader;
        QList<SystemCalendarEvent> events = reader.readEvents(outcome.calendarID);
        QCOMPARE(events.size(), 4);
        const auto hand = std::find_if(events.begin(), events.end(),
                                       [](const SystemCalendarEvent &e) { return e.uid == QLatin1String("hand-1@example.org"); });
        QVERIFY(hand != events.end());
        events.erase(hand);
        checkCopied(events, yoga);
        QCOMPARE(titlesOf(reader.readEvents(users.id)), QStringList{QStringLiteral("Anniversaire")});
        // A calendar that is not ours, even under our title, is never written.
        CalendarCopy::Input intoUsers = input;
        intoUsers.calendarID = users.id;
        QVERIFY(CalendarCopy::run(eds, intoUsers).missingCalendar);
        QCOMPARE(titlesOf(reader.readEvents(users.id)), QStringList{QStringLiteral("Anniversaire")});

        // A weekly series, written in local time with the service's copy of the zone.
        const CalendarCopy::Input weekly = weeklyInput(outcome.calendarID);
        QVERIFY(!CalendarCopy::run(eds, weekly).error);
        int series = 0;
        for (const QByteArray &text : reader.eventTexts(outcome.calendarID)) {
            icalcomponent *vevent = icalparser_parse_string(text.constData());
            if (QString::fromUtf8(icalcomponent_get_summary(vevent)) == QStringLiteral("Réunion")) {
                ++series;
                checkWallClock(vevent);
            }
            icalcomponent_free(vevent);
        }
        QCOMPARE(series, 1);
        QCOMPARE(titlesOf(reader.readEvents(outcome.calendarID)), (QStringList{QStringLiteral("Dentiste"), QStringLiteral("Réunion")}));
#endif
    }
};

QTEST_GUILESS_MAIN(TestCalendarBackends)
#include "tst_calendar_backends.moc"
