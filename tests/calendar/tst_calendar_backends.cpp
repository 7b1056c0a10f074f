// The two real system calendars: the iCalendar file written and read back
// through libical, and Evolution Data Server started on a private session bus
// (run through with_private_eds.sh; skipped elsewhere, so that no test ever
// touches the user's own calendars).

#include "calendar_fixture.h"

#include "calendar/calendar_copy.h"
#include "platform/ics_system_calendar.h"
#ifdef VELBRA_TEST_EDS
#include "platform/eds_system_calendar.h"
#endif

#include <QTemporaryDir>
#include <QtTest>

using namespace CalendarFixture;
using Frequency = SystemCalendarEvent::Frequency;

namespace {

const QDateTime now = at(2026, 6, 15, 12);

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
    return {calendarID, {}, {personalEntry(yoga, yoga.date), personalEntry(yoga, yoga.date.addMonths(1)), due, workshop}, {yoga}, now};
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
        const QString path = dir.filePath(QStringLiteral("Velbra Zevi/Velbra Zevi.ics"));
        IcsSystemCalendar file(path);
        QVERIFY(file.calendars().isEmpty());
        const CalendarCopy::EnsureOutcome outcome = CalendarCopy::ensureAppCalendar(file, std::nullopt);
        QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::created);
        QVERIFY(QFileInfo::exists(path));

        CustomCalendarEvent yoga;
        const CalendarCopy::Input input = fixtureInput(outcome.calendarID, yoga);
        QVERIFY(!CalendarCopy::run(file, input).error);
        const CalendarCopy::Result again = CalendarCopy::run(file, input);
        QVERIFY(!again.error);
        QCOMPARE(again.removed, 3);
        checkCopied(file.readEvents(), yoga);
        // Whole and parseable: a calendar application reads what libical wrote.
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QVERIFY(text.startsWith("BEGIN:VCALENDAR"));
        QCOMPARE(text.count("BEGIN:VEVENT"), 3);
    }

    void unwritableFileSaysSo()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("plain")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The data folder is a file: nothing can be written under it.
        IcsSystemCalendar file(dir.filePath(QStringLiteral("plain/Velbra Zevi.ics")));
        const CalendarCopy::EnsureOutcome outcome = CalendarCopy::ensureAppCalendar(file, std::nullopt);
        QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::failed);
        QVERIFY(outcome.error.startsWith(QStringLiteral("Écriture du fichier « Velbra Zevi.ics » impossible")));
    }

    void evolutionDataServer()
    {
#ifndef VELBRA_TEST_EDS
        QSKIP("built without Evolution Data Server");
#else
        if (qEnvironmentVariable("VELBRA_EDS_PRIVATE_BUS") != QLatin1String("1"))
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

        const CalendarCopy::EnsureOutcome outcome = CalendarCopy::ensureAppCalendar(eds, std::nullopt);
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

        CustomCalendarEvent yoga;
        const CalendarCopy::Input input = fixtureInput(outcome.calendarID, yoga);
        CalendarCopy::Result result = CalendarCopy::run(eds, input);
        QVERIFY2(!result.error, qPrintable(result.error.value_or(QString())));
        QCOMPARE(result.saved, 3);
        result = CalendarCopy::run(eds, input);
        QVERIFY(!result.error);
        QCOMPARE(result.removed, 3);
        // Read back through libecal by a client of its own: no duplicate.
        EdsSystemCalendar reader;
        checkCopied(reader.readEvents(outcome.calendarID), yoga);
        QCOMPARE(reader.readEvents(users.id).size(), 1);
#endif
    }
};

QTEST_GUILESS_MAIN(TestCalendarBackends)
#include "tst_calendar_backends.moc"
