// The two real system calendars: the iCalendar file written and read back
// through libical, and Evolution Data Server started on a private session bus
// (run through with_private_eds.sh; skipped elsewhere, so that no test ever
// touches the user's own calendars). Both keep the events a user added to our
// calendar, and write a repeating event in local time, so that it keeps its
// hour across the changes of daylight saving time. The factory the
// application uses picks the service when it answers, else the file.

#include "calendar_fixture.h"

#include "calendar/calendar_copy.h"
#include "platform/ical_events.h"
#include "platform/ics_system_calendar.h"
#include "platform/system_calendar_backends.h"
#ifdef VELBRA_TEST_EDS
#include "platform/eds_system_calendar.h"
#endif

#include <libical/ical.h>

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    due.setSubtitle(QStringLiteral("Dupont; Fils"));
    due.setAmount(80);
    CalendarEventItem workshop = categoryEntry(CalendarEventCategory::projectEvent, at(2026, 6, 22, 14), QStringLiteral("Atelier"));
    workshop.setLinkedMenuKey(QStringLiteral("projects"));
    workshop.setLocation(QStringLiteral("Paris"));
    workshop.setDurationString(QStringLiteral("2 h"));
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

    // A file libical cannot read whole is never written over: it is kept
    // aside, byte for byte, the copy says so once, and what could be read of
    // it (an event of the user) goes on in the new file.
    void aDamagedFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("not a calendar") << QByteArray("\x01\x02 ceci n'est pas un calendrier\n") << QStringList();
        QTest::newRow("another component") << QByteArray("BEGIN:VEVENT\r\nUID:x\r\nEND:VEVENT\r\n") << QStringList();
        QTest::newRow("a broken line") << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Autre//FR\r\n"
                                                     "BEGIN:VEVENT\r\nUID:hand-2@example.org\r\nDTSTAMP:20260601T080000Z\r\n"
                                                     "DTSTART:20260702T080000Z\r\nDTEND:20260702T090000Z\r\nSUMMARY:Kiné\r\n"
                                                     "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:hand-3@example.org\r\n"
                                                     "DTSTART:pas une date\r\nSUMMARY:Cassé\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                                      << QStringList{QStringLiteral("Cassé"), QStringLiteral("Kiné")};
    }
    void aDamagedFileIsKeptAside()
    {
        QFETCH(QByteArray, damaged);
        QFETCH(QStringList, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Atelier Dupont.ics"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        IcsSystemCalendar file(path);
        const CalendarCopy::EnsureOutcome outcome = CalendarCopy::ensureAppCalendar(file, std::nullopt, {});
        QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::created);
        QCOMPARE(readAll(path), damaged);

        CustomCalendarEvent yoga;
        const CalendarCopy::Input input = fixtureInput(outcome.calendarID, yoga);
        const CalendarCopy::Result result = CalendarCopy::run(file, input);
        QVERIFY(!result.error);
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("Atelier Dupont.illisible-*.ics")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readAll(dir.filePath(aside.first())), damaged);
        QCOMPARE(result.notice, QStringLiteral("Le fichier « Atelier Dupont.ics » était illisible : il a été conservé sous le nom « ")
                                    + aside.first() + QStringLiteral(" », et Velbra Zevi a écrit un nouveau fichier."));
        // Ours now, whole, with what could be read of the old one.
        QList<SystemCalendarEvent> events = file.readEvents();
        QCOMPARE(events.size(), 3 + kept.size());
        QStringList others;
        for (const SystemCalendarEvent &event : std::as_const(events)) {
            if (!event.uid.endsWith(CalendarCopy::uidSuffix(input.sessionKey)))
                others.append(event.title);
        }
        others.sort();
        QCOMPARE(others, kept);
        icalcomponent *root = icalparser_parse_string(readAll(path).constData());
        QVERIFY(root);
        QCOMPARE(icalcomponent_count_errors(root), 0);
        icalcomponent_free(root);

        // The next run finds the file whole: nothing more is kept aside, nothing said.
        const CalendarCopy::Result again = CalendarCopy::run(file, input);
        QVERIFY(!again.error);
        QVERIFY(again.notice.isEmpty());
        QCOMPARE(again.removed, 3);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    // A damaged file that cannot be moved aside is left as it is.
    void aDamagedFileThatCannotMoveStays()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        const QString path = dir.filePath(QStringLiteral("locked/Atelier.ics"));
        const QByteArray damaged("\x01 illisible");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        // A folder nothing can be renamed in (root may still: then the file is kept aside as above).
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        IcsSystemCalendar file(path);
        CustomCalendarEvent yoga;
        const CalendarCopy::Result result = CalendarCopy::run(file, fixtureInput(QStringLiteral("Atelier.ics"), yoga));
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (QDir(dir.filePath(QStringLiteral("locked"))).entryList(QDir::Files).size() > 1)
            QSKIP("this user may write in a read-only folder");
        QVERIFY(result.error);
        QCOMPARE(*result.error, QStringLiteral("Le fichier « Atelier.ics » est illisible et n'a pas pu être mis de côté : "
                                               "il n'a pas été modifié."));
        QCOMPARE(readAll(path), damaged);
    }

    // Where the local zone comes from → the zone times are written in. A zone
    // libical knows by one of the names is used when it agrees with the
    // system's; else one is made from the system's changes; UTC only when the
    // local time is UTC. A weekly 18:00 in Paris keeps its hour either way.
    void zoneResolution_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QByteArray>("systemId");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("system"); // the zone Qt reads; empty: none, "-": invalid
        QTest::addColumn<QString>("expected");  // "known:<location>", "made:<tzid>" or "utc"
        QTest::addColumn<int>("summerHour");    // 2026-07-01 16:00 UTC, local
        QTest::addColumn<int>("winterHour");    // 2027-01-05 17:00 UTC, local
        const QByteArray cet("CET-1CEST,M3.5.0,M10.5.0/3");
        QTest::newRow("Qt's name") << QByteArray() << QByteArray("Europe/Paris") << QString() << QByteArray()
                                   << QByteArray("Europe/Paris") << "known:Europe/Paris" << 18 << 18;
        QTest::newRow("TZ with a colon") << QByteArray(":Europe/Paris") << QByteArray() << QString() << QByteArray()
                                         << QByteArray("Europe/Paris") << "known:Europe/Paris" << 18 << 18;
        QTest::newRow("TZ as a path") << QByteArray("/usr/share/zoneinfo/Europe/Paris") << QByteArray() << QString()
                                      << QByteArray() << QByteArray("Europe/Paris") << "known:Europe/Paris" << 18 << 18;
        QTest::newRow("Qt says UTC, /etc/localtime says Paris")
            << QByteArray() << QByteArray("UTC") << QStringLiteral("/usr/share/zoneinfo/Europe/Paris") << QByteArray()
            << QByteArray("-") << "known:Europe/Paris" << 18 << 18;
        QTest::newRow("/etc/timezone alone") << QByteArray() << QByteArray() << QString() << QByteArray("Europe/Paris")
                                             << QByteArray("-") << "known:Europe/Paris" << 18 << 18;
        QTest::newRow("a stale name, the system in Paris")
            << QByteArray() << QByteArray("America/New_York") << QString() << QByteArray() << QByteArray("Europe/Paris")
            << "known:Europe/Paris" << 18 << 18;
        QTest::newRow("a POSIX rule") << cet << cet << QString() << QByteArray() << cet << "made:/velbra-zevi/local" << 18 << 18;
        QTest::newRow("a POSIX rule, /etc/localtime elsewhere")
            << cet << cet << QStringLiteral("/usr/share/zoneinfo/America/New_York") << QByteArray("America/New_York") << cet
            << "made:/velbra-zevi/local" << 18 << 18;
        QTest::newRow("a name libical does not know")
            << QByteArray() << QByteArray("Velbra/Atelier") << QString() << QByteArray() << cet
            << "made:/velbra-zevi/Velbra/Atelier" << 18 << 18;
        QTest::newRow("a fixed offset") << QByteArray() << QByteArray("Etc/GMT-3") << QString() << QByteArray()
                                        << QByteArray("Etc/GMT-3") << "known:Etc/GMT-3" << 19 << 20;
        QTest::newRow("UTC") << QByteArray() << QByteArray("UTC") << QString() << QByteArray() << QByteArray("UTC") << "utc"
                             << 16 << 17;
        QTest::newRow("Etc/UTC everywhere") << QByteArray("Etc/UTC") << QByteArray("Etc/UTC")
                                            << QStringLiteral("/usr/share/zoneinfo/Etc/UTC") << QByteArray("Etc/UTC")
                                            << QByteArray("Etc/UTC") << "utc" << 16 << 17;
        QTest::newRow("nothing") << QByteArray() << QByteArray() << QString() << QByteArray() << QByteArray("-") << "utc"
                                 << 16 << 17;
    }
    void zoneResolution()
    {
        QFETCH(QByteArray, tz);
        QFETCH(QByteArray, systemId);
        QFETCH(QString, link);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, system);
        QFETCH(QString, expected);
        QFETCH(int, summerHour);
        QFETCH(int, winterHour);
        ICalEvents::ZoneInputs inputs{tz, systemId, link, file, system == "-" ? QTimeZone() : QTimeZone(system)};
        if (system != "-")
            QVERIFY(inputs.system.isValid());
        icaltimezone *zone = ICalEvents::zoneFor(inputs);
        if (expected == QLatin1String("utc")) {
            QVERIFY(!zone);
        } else {
            QVERIFY(zone);
            if (expected.startsWith(QLatin1String("known:")))
                QCOMPARE(QString::fromUtf8(icaltimezone_get_location(zone)), expected.mid(6));
            else
                QCOMPARE(QString::fromUtf8(icaltimezone_get_tzid(zone)), expected.mid(5));
        }
        // Local times as written.
        const auto hourAt = [zone](const QDateTime &instant) {
            return icaltime_from_timet_with_zone(time_t(instant.toSecsSinceEpoch()), 0,
                                                 zone ? zone : icaltimezone_get_utc_timezone()).hour;
        };
        QCOMPARE(hourAt(at(2026, 7, 1, 18)), summerHour); // at() is Paris time: 16:00 UTC
        QCOMPARE(hourAt(at(2027, 1, 5, 18)), winterHour); // 17:00 UTC
        if (!zone || summerHour != 18)
            return;
        // The weekly series in a file holding this zone, read back and expanded by libical.
        const CalendarCopy::Input input = weeklyInput(QStringLiteral("x"));
        const QList<SystemCalendarEvent> weekly = CalendarCopy::eventsToCopy(input.entries, input.personalEvents, {}, now);
        QCOMPARE(weekly.size(), 1);
        icalcomponent *calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
        icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
        icalcomponent_add_component(calendar, icalcomponent_new_clone(icaltimezone_get_component(zone)));
        SystemCalendarEvent meeting = weekly.first();
        meeting.uid = QStringLiteral("m@velbra-zevi");
        icalcomponent_add_component(calendar, ICalEvents::makeVEvent(meeting, zone));
        char *text = icalcomponent_as_ical_string_r(calendar);
        icalcomponent_free(calendar);
        icalcomponent *read = icalparser_parse_string(text);
        free(text);
        QVERIFY(read);
        checkWallClock(icalcomponent_get_first_component(read, ICAL_VEVENT_COMPONENT));
        icalcomponent_free(read);
    }

    // What stands at the file's place → what the copy does. Only a regular
    // file is read or written, never waited on: a link is replaced by our
    // file, its target left as it was; a FIFO or a folder is left alone, the
    // copy failing with the reason. Nothing is written outside our file.
    void whatStandsInPlaceOfTheFile_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("written");
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a link to a calendar of the user") << "link" << true;
        QTest::newRow("a link to nothing") << "dangling" << true;
        QTest::newRow("a link to a device") << "device" << true;
    }
    void whatStandsInPlaceOfTheFile()
    {
        QFETCH(QString, place);
        QFETCH(bool, written);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Calendriers")));
        const QString path = dir.filePath(QStringLiteral("Calendriers/Atelier.ics"));
        const QString users = dir.filePath(QStringLiteral("Documents/mon-agenda.ics"));
        const QByteArray usersText = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Autre//FR\r\nBEGIN:VEVENT\r\n"
                                     "UID:hand-9@example.org\r\nDTSTAMP:20260601T080000Z\r\nDTSTART:20260703T080000Z\r\n"
                                     "DTEND:20260703T090000Z\r\nSUMMARY:Mon agenda\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Documents")));
        {
            QFile file(users);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(usersText);
        }
        if (place == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (place == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (place == QLatin1String("link"))
            QVERIFY(QFile::link(users, path));
        else if (place == QLatin1String("dangling"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("Documents/parti.ics")), path));
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));

        // On a thread of its own, as on the application's worker: a read
        // that waited would fail the test instead of holding it.
        IcsSystemCalendar file(path);
        CustomCalendarEvent yoga;
        CalendarCopy::EnsureOutcome outcome;
        CalendarCopy::Result result;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            outcome = CalendarCopy::ensureAppCalendar(file, std::nullopt, {});
            result = CalendarCopy::run(file, fixtureInput(QStringLiteral("Atelier.ics"), yoga));
        }));
        worker->start();
        if (!worker->wait(10000)) {
            // Lets the copy go on, at whichever end of the FIFO it waits, before failing.
            do {
                const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
                if (fd >= 0) {
                    char drained[4096];
                    while (::read(fd, drained, sizeof drained) > 0) {
                    }
                    ::close(fd);
                }
            } while (!worker->wait(50));
            QFAIL("the copy waited on what stands at the file's place");
        }
        const QFileInfo info(path);
        QCOMPARE(readAll(users), usersText);
        if (written) {
            QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::created);
            QVERIFY2(!result.error, qPrintable(result.error.value_or(QString())));
            QVERIFY(!info.isSymLink());
            QVERIFY(info.isFile());
            QList<SystemCalendarEvent> events = file.readEvents();
            checkCopied(events, yoga);
            QVERIFY(!readAll(path).contains("Mon agenda"));
        } else {
            const QString why = QStringLiteral("« Atelier.ics » n'est pas un fichier ordinaire : Velbra Zevi n'y a rien écrit.");
            QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::failed);
            QCOMPARE(outcome.error, why);
            QCOMPARE(result.error, std::optional<QString>(why));
            QCOMPARE(info.isDir(), place == QLatin1String("folder"));
            QVERIFY(info.exists() && !info.isFile());
        }
        // No staging file left, nothing else made beside ours.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("Calendriers"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Atelier.ics")});
        QCOMPARE(QDir(dir.filePath(QStringLiteral("Documents"))).entryList(QDir::Files), QStringList{QStringLiteral("mon-agenda.ics")});
    }

    // Series name their zone by its IANA name, with its VTIMEZONE, which every
    // reader takes, not by libical's prefixed name; a zone an earlier copy
    // wrote under that name goes once no event names it, and one the user's
    // own event names stays.
    void seriesNameTheirZoneByItsName()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Séries.ics"));
        const QByteArray earlier =
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velbra//Velbra Zevi//FR\r\n"
            "BEGIN:VTIMEZONE\r\nTZID:/freeassociation.sourceforge.net/Europe/Paris\r\nX-LIC-LOCATION:Europe/Paris\r\n"
            "BEGIN:STANDARD\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
            "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\nTZNAME:CEST\r\n"
            "DTSTART:19700329T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
            "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
            "BEGIN:VTIMEZONE\r\nTZID:/freeassociation.sourceforge.net/America/New_York\r\n"
            "X-LIC-LOCATION:America/New_York\r\nBEGIN:STANDARD\r\nTZNAME:EST\r\nDTSTART:19701101T020000\r\n"
            "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
            "BEGIN:DAYLIGHT\r\nTZNAME:EDT\r\nDTSTART:19700308T020000\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\n"
            "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
            "BEGIN:VEVENT\r\nUID:old.5D6E1F20-0000-4000-8000-000000000001@velbra-zevi\r\nDTSTAMP:20260601T080000Z\r\n"
            "DTSTART;TZID=/freeassociation.sourceforge.net/Europe/Paris:20260616T180000\r\n"
            "DTEND;TZID=/freeassociation.sourceforge.net/Europe/Paris:20260616T190000\r\nSUMMARY:Ancienne\r\n"
            "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:hand-4@example.org\r\nDTSTAMP:20260601T080000Z\r\n"
            "DTSTART;TZID=/freeassociation.sourceforge.net/America/New_York:20260705T090000\r\n"
            "DTEND;TZID=/freeassociation.sourceforge.net/America/New_York:20260705T100000\r\nSUMMARY:Appel\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        IcsSystemCalendar file(path);
        CalendarCopy::Input input = weeklyInput(QStringLiteral("Séries.ics"));
        const CalendarCopy::Result result = CalendarCopy::run(file, input);
        QVERIFY2(!result.error, qPrintable(result.error.value_or(QString())));
        QCOMPARE(result.removed, 1);
        // Unfolded: lines longer than 75 octets go on over the next.
        const QByteArray text = readAll(path).replace("\r\n ", "");
        QVERIFY(text.contains("DTSTART;TZID=Europe/Paris:20260616T180000"));
        QCOMPARE(text.count("TZID:Europe/Paris\r\n"), 1);
        QVERIFY(!text.contains("/freeassociation.sourceforge.net/Europe/Paris"));
        // The user's event and its zone stay as they were.
        QVERIFY(text.contains("DTSTART;TZID=/freeassociation.sourceforge.net/America/New_York:20260705T090000"));
        QCOMPARE(text.count("BEGIN:VTIMEZONE"), 2);
        icalcomponent *root = icalparser_parse_string(text.constData());
        QVERIFY(root);
        QCOMPARE(icalcomponent_count_errors(root), 0);
        for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); c;
             c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
            if (QString::fromUtf8(icalcomponent_get_summary(c)) == QStringLiteral("Réunion"))
                checkWallClock(c);
        }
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
                QVERIFY2(text.contains("DTSTART;TZID=Europe/Paris:"), text.constData());
                QVERIFY(!text.contains("freeassociation"));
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
