// The copy into the system calendar against an in-memory calendar: the
// application's calendar found or created (only one this machine made),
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

// Lets a list of sources travel as a column of a QTest table: addColumn and QFETCH in sourceOrder
// go through Qt's meta-type system.
Q_DECLARE_METATYPE(QList<SystemCalendarSource>)

namespace {

// Fixed reference instant for the copy window, the run input and many entry dates, so the results
// do not depend on the day the tests are run.
const QDateTime now = at(2026, 6, 15, 12);

// A run of session "S1" into our calendar "ours".
CalendarCopy::Input input(const QList<CalendarEventItem> &entries)
{
    // Aggregate initialisation goes by position, so this list must follow the field order of
    // CalendarCopy::Input. "ours" appears twice on purpose: as the calendar to write to and in the
    // set of calendars this machine made, since run() treats a target outside that set as missing.
    // Tests that need another target overwrite calendarID and ours on the returned value.
    return {QStringLiteral("ours"), {}, entries, {}, now, QStringLiteral("S1"), {QStringLiteral("ours")}};
}

} // namespace

// The slots go from the pure helpers (duration text, choice of source) to ensureAppCalendar, then
// to eventsToCopy, and end with whole runs. Each slot that needs a service builds its own
// MemorySystemCalendar and the class has no fields, so a slot can be changed or run alone without
// touching the others.
class TestCalendarCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this once before the other slots, so what useParis() sets up is in place when
    // they build and compare their dates.
    void initTestCase() { useParis(); }

    // A bare number counts as minutes, and "h" or ":" separates hours from minutes. Text that
    // cannot be read gives 60 rather than an error, so callers get a usable length in each of
    // these cases.
    void durations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");
        QTest::newRow("1h30") << QStringLiteral("1h30") << 90;
        QTest::newRow("2 h") << QStringLiteral("2 h") << 120;
        QTest::newRow("1:30") << QStringLiteral("1:30") << 90;
        QTest::newRow("45") << QStringLiteral("45") << 45;
        QTest::newRow("45 min") << QStringLiteral("45 min") << 45;
        // A decimal is not read as hours: "1.5" falls back to the default 60, not 90.
        QTest::newRow("1.5") << QStringLiteral("1.5") << 60;
        QTest::newRow("empty") << QString() << 60;
        // Case and blanks do not matter: 1 hour and 15 minutes give 60 + 15 = 75.
        QTest::newRow("upper case, spaces") << QStringLiteral("  1H 15 ") << 75;
        QTest::newRow("words") << QStringLiteral("une journée") << 60;
    }
    void durations()
    {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QCOMPARE(CalendarCopy::parseDurationMinutes(text), minutes);
    }

    // The rows go down the order of preference: iCloud, another CalDAV source, the source of the
    // default calendar, a local one, then whatever is left. Lists are arranged so that the
    // expected source is often not the first, which shows that rank decides and not position.
    void sourceOrder_data()
    {
        QTest::addColumn<QList<SystemCalendarSource>>("sources");
        QTest::addColumn<QString>("defaultSource");
        QTest::addColumn<QString>("picked");
        const SystemCalendarSource local{QStringLiteral("local"), QStringLiteral("Sur cet ordinateur"), Type::local};
        const SystemCalendarSource nextcloud{QStringLiteral("nc"), QStringLiteral("Nextcloud"), Type::calDAV};
        // Has the same type as the Nextcloud source, so the type alone cannot put it first; what
        // sets it apart here is its identifier and its title.
        const SystemCalendarSource icloud{QStringLiteral("ic"), QStringLiteral("Mon iCloud"), Type::calDAV};
        const SystemCalendarSource other{QStringLiteral("ex"), QStringLiteral("Exchange"), Type::other};
        QTest::newRow("icloud first whatever the order")
            << QList<SystemCalendarSource>{local, nextcloud, icloud} << QString() << QStringLiteral("ic");
        QTest::newRow("first CalDAV") << QList<SystemCalendarSource>{local, nextcloud} << QString() << QStringLiteral("nc");
        QTest::newRow("default calendar's source before a local one")
            << QList<SystemCalendarSource>{local, other} << QStringLiteral("ex") << QStringLiteral("ex");
        QTest::newRow("local without default") << QList<SystemCalendarSource>{other, local} << QString()
                                               << QStringLiteral("local");
        // The default names a source that is not in the list, so it is ignored and the choice
        // falls through to the first source present.
        QTest::newRow("first of any type") << QList<SystemCalendarSource>{other} << QStringLiteral("gone")
                                           << QStringLiteral("ex");
        QTest::newRow("none") << QList<SystemCalendarSource>{} << QString() << QString();
    }
    void sourceOrder()
    {
        QFETCH(QList<SystemCalendarSource>, sources);
        QFETCH(QString, defaultSource);
        QFETCH(QString, picked);
        // An empty cell in the table stands for "no default calendar" and is passed as nullopt.
        const std::optional<QString> found = CalendarCopy::pickCalendarSource(
            sources, defaultSource.isEmpty() ? std::nullopt : std::optional<QString>(defaultSource));
        // value_or turns "no source found" into the empty text that the "none" row expects, so one
        // comparison serves all the rows.
        QCOMPARE(found.value_or(QString()), picked);
    }

    // Only a calendar this machine created and that still bears our title is
    // ours: the stored identifier is kept only then, another of ours is
    // adopted, else a new one is made beside the user's calendars.
    void whichCalendarIsOurs_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("ours");
        // The outcome is held as an int, here and in the comparison, so that the enum needs no
        // meta-type declaration of its own.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("calendar");
        using R = CalendarCopy::EnsureOutcome::Result;
        const QStringList mine{QStringLiteral("mine")};
        QTest::newRow("ours, kept") << "mine" << mine << int(R::kept) << "mine";
        // The stored identifier does lead to an existing calendar, but not to one in the set of
        // ours, so it is given up for "mine", which is in the set and bears the title.
        QTest::newRow("the user's Personnel: ours adopted") << "system-calendar" << mine << int(R::adopted) << "mine";
        // The title alone is not enough: "elsewhere" bears it but is missing from the set. "cal-1"
        // is the identifier the in-memory service gives to the calendar it creates.
        QTest::newRow("our title, made elsewhere: a new one") << "elsewhere" << QStringList() << int(R::created) << "cal-1";
        // The reverse case: the calendar is in the set, but its title is now "Travail", so it is
        // left to the user.
        QTest::newRow("ours, renamed by the user: a new one")
            << "renamed" << QStringList{QStringLiteral("renamed")} << int(R::created) << "cal-1";
        QTest::newRow("unknown: a new one") << "gone" << QStringList() << int(R::created) << "cal-1";
        QTest::newRow("empty: a new one") << "" << QStringList() << int(R::created) << "cal-1";
        QTest::newRow("none stored: ours adopted") << QString() << mine << int(R::adopted) << "mine";
    }
    void whichCalendarIsOurs()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, ours);
        QFETCH(int, result);
        QFETCH(QString, calendar);
        MemorySystemCalendar service;
        service.sourceList = {{QStringLiteral("local"), QStringLiteral("Local"), Type::local}};
        // The same four calendars exist in each row; what varies is the stored identifier and the
        // set of ours. Their order matters little, except that a created calendar is expected
        // after them.
        const auto add = [&](const QString &id, const QString &title) {
            service.calendarList.append(MemorySystemCalendar::Calendar{{id, title, QStringLiteral("local"), true}, {}});
        };
        add(QStringLiteral("system-calendar"), QStringLiteral("Personnel"));
        add(QStringLiteral("elsewhere"), QStringLiteral("Velbra Zevi"));
        add(QStringLiteral("renamed"), QStringLiteral("Travail"));
        add(QStringLiteral("mine"), QStringLiteral("Velbra Zevi"));
        // Tests isNull and not isEmpty: the row written "" must reach ensureAppCalendar as a
        // stored but empty identifier, while QString() means that nothing was stored.
        const std::optional<QString> storedID = stored.isNull() ? std::nullopt : std::optional<QString>(stored);
        const CalendarCopy::EnsureOutcome outcome =
            CalendarCopy::ensureAppCalendar(service, storedID, QSet<QString>(ours.cbegin(), ours.cend()));
        QCOMPARE(int(outcome.result), result);
        QCOMPARE(outcome.calendarID, calendar);
        // A created calendar must bear the application's title, because the title is half of the
        // test that recognises it on the next run. It goes into the one source the service offers.
        if (outcome.result == CalendarCopy::EnsureOutcome::Result::created) {
            QCOMPARE(service.calendarList.last().info.title, QStringLiteral("Velbra Zevi"));
            QCOMPARE(service.calendarList.last().info.sourceID, QStringLiteral("local"));
        }
    }

    // Two ways to fail: with no source the copy gives its own message, and with a source that
    // refuses the creation the service's text is passed on unchanged.
    void creationFailures()
    {
        MemorySystemCalendar calendar;
        CalendarCopy::EnsureOutcome outcome = CalendarCopy::ensureAppCalendar(calendar, std::nullopt, {});
        QCOMPARE(outcome.result, CalendarCopy::EnsureOutcome::Result::failed);
        QCOMPARE(outcome.error, QStringLiteral("Aucune source de calendrier trouvée"));
        calendar.sourceList = {{QStringLiteral("nc"), QStringLiteral("Nextcloud"), Type::calDAV}};
        calendar.createError = QStringLiteral("Le serveur a refusé");
        outcome = CalendarCopy::ensureAppCalendar(calendar, std::nullopt, {});
        QCOMPARE(outcome.error, QStringLiteral("Le serveur a refusé"));
    }

    // Entries that do not come from a personal event take the category form: notes made of the
    // filter name in brackets, the subtitle and the amount, with no alarm and no repetition.
    void categoryEntries()
    {
        CalendarEventItem due = categoryEntry(CalendarEventCategory::invoiceDue, at(2026, 6, 20, 9), QStringLiteral("Facture F-1"));
        due.setSubtitle(QStringLiteral("Dupont"));
        due.setAmount(1250.5);
        CalendarEventItem paris = categoryEntry(CalendarEventCategory::projectEvent, at(2026, 6, 21, 14), QStringLiteral("Atelier"));
        paris.setLinkedMenuKey(QStringLiteral("projects"));
        paris.setLocation(QStringLiteral("Paris"));
        // Each variant is a copy of "paris" with little changed. "paris" has a place but no
        // duration and "timed" a duration but no place, and both keep their clock time.
        CalendarEventItem timed = paris;
        timed.setDurationString(QStringLiteral("1h30"));
        timed.setLocation(QString());
        // Still carries the place "Paris" from the copy, which is what makes the check for an
        // empty location below meaningful.
        CalendarEventItem allDay = paris;
        allDay.setIsAllDay(true);

        const QList<SystemCalendarEvent> events =
            CalendarCopy::eventsToCopy({due, paris, timed, allDay}, {}, {}, now);
        QCOMPARE(events.size(), 4);
        // The amount 1250.5 is written with two decimals and a point, whatever the French text
        // around it.
        QCOMPARE(events[0].notes, QStringLiteral("[Échéances factures] Dupont — 1250.50 €"));
        QVERIFY(events[0].allDay);
        // An all-day event of one day has its end equal to its start, not the next midnight.
        QCOMPARE(events[0].end, events[0].start);
        QVERIFY(!events[0].alarmOffsetSeconds && !events[0].rule);
        QVERIFY(!events[1].allDay);
        QCOMPARE(events[1].location, QStringLiteral("Paris"));
        // Without a duration text the event lasts the default 60 minutes: 14:00 to 15:00. With
        // "1h30" the next one ends at 15:30.
        QCOMPARE(events[1].end, at(2026, 6, 21, 15));
        // With neither subtitle nor amount the bracketed name still keeps its trailing space; a
        // change there would alter the notes of such events.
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
        // The copy also takes the id of "yoga". It needs a new one, since entries are matched to
        // their personal event by id and this must be a series of its own.
        CustomCalendarEvent odd = yoga;
        odd.id = QUuid::createUuid();
        odd.title = QStringLiteral("Ancien");
        // This sets the repetition to a text, though an empty one. It is not the same as leaving
        // it unset, as "holiday" does, which gives no rule at all.
        odd.recurrence = QString();
        odd.alertMinutes = 0;
        CustomCalendarEvent holiday;
        holiday.title = QStringLiteral("Congés");
        holiday.date = at(2026, 7, 1, 0);
        holiday.isAllDay = true;

        // The calendar lists one entry per occurrence; the copy makes one series.
        QList<CalendarEventItem> entries;
        // Four occurrences, on 16, 23 and 30 June and 7 July, all pointing to the one event
        // "yoga".
        for (int week = 0; week < 4; ++week)
            entries.append(personalEntry(yoga, yoga.date.addDays(7 * week)));
        entries.append(personalEntry(odd, odd.date));
        entries.append(personalEntry(holiday, holiday.date));
        const QList<SystemCalendarEvent> events = CalendarCopy::eventsToCopy(entries, {yoga, odd, holiday}, {}, now);
        // Six entries make three events: the four weeks of Yoga collapse into one series that
        // starts on the event's own date.
        QCOMPARE(events.size(), 3);
        QCOMPARE(events[0].title, QStringLiteral("Yoga"));
        QCOMPARE(events[0].start, yoga.date);
        QCOMPARE(events[0].end, yoga.date.addSecs(3600));
        QCOMPARE(events[0].rule, std::optional<Frequency>(Frequency::weekly));
        // Offsets are in seconds relative to the start and negative before it: 15 minutes give -15
        // × 60 = -900.
        QCOMPARE(events[0].alarmOffsetSeconds, std::optional<qint64>(-900));
        QCOMPARE(events[0].notes, QStringLiteral("Tapis"));
        // A repetition text outside the four gives a weekly rule; 0 minutes an alarm at the start.
        QCOMPARE(events[1].rule, std::optional<Frequency>(Frequency::weekly));
        QCOMPARE(events[1].alarmOffsetSeconds, std::optional<qint64>(0));
        QVERIFY(events[2].allDay);
        QVERIFY(!events[2].rule);
        QCOMPARE(events[2].end, events[2].start);
    }

    // A hidden category name removes category entries, while a personal event is governed by the
    // key of its tag, or by "custom_untagged" if it has none.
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
        // Has an entry in the list but is never handed to eventsToCopy among the personal events,
        // as if it had been deleted after the entries were made.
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

    // The window runs from 30 days before now, that instant included, to five years after. With
    // now on 15 June 2026 at noon, the cut-off is 16 May 2026 at noon, and the last two entries
    // lie one day on either side of 15 June 2031.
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

    // Each run replaces the events this session wrote: nothing duplicated,
    // nothing left over from before the window moved; an event the user added
    // to our calendar and those of another session stay.
    void runsReplaceTheCalendar()
    {
        MemorySystemCalendar calendar;
        calendar.calendarList = {{{QStringLiteral("ours"), QStringLiteral("Velbra Zevi"), QStringLiteral("local"), true}, {}}};
        // A reference into the fake, so that the checks see what each run leaves. It stays valid
        // only while calendarList is not resized or replaced, so add no calendar after this line.
        QHash<QString, SystemCalendarEvent> &events = calendar.calendarList[0].events;
        const QString old = QStringLiteral("old") + CalendarCopy::uidSuffix(QStringLiteral("S1"));
        // Dated four years back, far outside the window of dates copied: a run must remove it
        // because of its uid, whatever its date.
        events.insert(old, SystemCalendarEvent{QStringLiteral("Vieux"), now.addYears(-4)});
        // Near misses for the session's suffix: none at all, another session's, one without a
        // session part, and one where more text follows the suffix. The match must therefore be on
        // the exact end of the uid.
        const QStringList kept{QStringLiteral("user-added-by-hand"), QStringLiteral("x") + CalendarCopy::uidSuffix(QStringLiteral("S2")),
                               QStringLiteral("no-session@velbra-zevi"), QStringLiteral("y.S1@velbra-zevi.example")};
        for (const QString &uid : kept)
            events.insert(uid, SystemCalendarEvent{uid, now});
        QList<CalendarEventItem> entries;
        for (int i = 0; i < 12; ++i)
            entries.append(categoryEntry(CalendarEventCategory::urssaf, now.addDays(i), QStringLiteral("E%1").arg(i)));
        CalendarCopy::Result result = CalendarCopy::run(calendar, input(entries));
        QCOMPARE(result.saved, 12);
        // The 12 saved events replace 1 old one. The message counts a replaced event as updated
        // and the surplus as added: 12 - 1 = 11 added, 1 updated.
        QCOMPARE(result.removed, 1);
        QCOMPARE(CalendarCopy::resultMessage(result.added(), result.updated()), QStringLiteral("11 événements ajoutés, 1 mis à jour."));
        QCOMPARE(events.size(), 12 + kept.size());
        QVERIFY(!events.contains(old));
        for (const QString &uid : events.keys())
            QVERIFY(kept.contains(uid) || uid.endsWith(QStringLiteral(".S1@velbra-zevi")));

        result = CalendarCopy::run(calendar, input(entries.mid(0, 10)));
        // Twelve are removed and ten written, so nothing counts as added and updated stops at the
        // 10 saved.
        QCOMPARE(CalendarCopy::resultMessage(result.added(), result.updated()), QStringLiteral("0 événements ajoutés, 10 mis à jour."));
        QCOMPARE(events.size(), 10 + kept.size());
        // One commit for each run, however many events it removes and saves.
        QCOMPARE(calendar.commits, 2);

        // A run without entries still clears what the session wrote before, and leaves exactly the
        // four foreign events.
        result = CalendarCopy::run(calendar, input({}));
        QCOMPARE(CalendarCopy::resultMessage(result.added(), result.updated()), QStringLiteral("0 événements ajoutés, 0 mis à jour."));
        QCOMPARE(QSet<QString>(events.keyBegin(), events.keyEnd()), QSet<QString>(kept.cbegin(), kept.cend()));
        // 1 takes the singular, while 0 in the messages above keeps the plural.
        QCOMPARE(CalendarCopy::resultMessage(1, 0), QStringLiteral("1 événement ajouté, 0 mis à jour."));
    }

    // A calendar that is not ours (not made here, or renamed) counts as
    // missing: nothing in it is read, removed or added.
    void aCalendarNotOursIsNeverWritten()
    {
        // Each calendar meets one of the two conditions and fails the other: "personal" will be
        // put in the set of ours but has another title, and "made-elsewhere" has the title but
        // stays out of the set.
        MemorySystemCalendar calendar;
        calendar.calendarList = {{{QStringLiteral("personal"), QStringLiteral("Personnel"), QString(), true}, {}},
                                 {{QStringLiteral("made-elsewhere"), QStringLiteral("Velbra Zevi"), QString(), true}, {}}};
        // Bears this session's suffix, so a run that went by uid alone would remove it from either
        // calendar.
        const QString ownUID = QStringLiteral("a") + CalendarCopy::uidSuffix(QStringLiteral("S1"));
        for (MemorySystemCalendar::Calendar &c : calendar.calendarList)
            c.events.insert(ownUID, SystemCalendarEvent{QStringLiteral("Anniversaire"), now});
        const QList<CalendarEventItem> entries{categoryEntry(CalendarEventCategory::urssaf, now, QStringLiteral("URSSAF"))};
        CalendarCopy::Input personal = input(entries);
        personal.calendarID = QStringLiteral("personal");
        personal.ours = {QStringLiteral("personal")};
        QVERIFY(CalendarCopy::run(calendar, personal).missingCalendar);
        CalendarCopy::Input elsewhere = input(entries);
        elsewhere.calendarID = QStringLiteral("made-elsewhere");
        QVERIFY(CalendarCopy::run(calendar, elsewhere).missingCalendar);
        QCOMPARE(calendar.commits, 0);
        // The same single uid in both calendars shows that nothing was removed and that the URSSAF
        // entry was not added.
        for (MemorySystemCalendar::Calendar &c : calendar.calendarList)
            QCOMPARE(c.events.keys(), QStringList{ownUID});
    }

    void failuresOfARun()
    {
        MemorySystemCalendar calendar;
        // No calendar exists yet, so the target cannot be found; this is reported through
        // missingCalendar.
        QVERIFY(CalendarCopy::run(calendar, input({})).missingCalendar);
        calendar.calendarList = {{{QStringLiteral("ours"), QStringLiteral("Velbra Zevi"), QString(), true}, {}}};
        calendar.saveError = QStringLiteral("Refusé");
        const QList<CalendarEventItem> entries{categoryEntry(CalendarEventCategory::urssaf, now, QStringLiteral("A!")),
                                               categoryEntry(CalendarEventCategory::urssaf, now, QStringLiteral("B"))};
        CalendarCopy::Result result = CalendarCopy::run(calendar, input(entries));
        QCOMPARE(result.error, std::optional<QString>(QStringLiteral("Refusé")));
        // A refused save does not hide the other one: the result carries both the error and the
        // count of what was saved.
        QCOMPARE(result.saved, 1);
        // Cleared first, so that the next error can come only from the commit.
        calendar.saveError.reset();
        calendar.commitError = QStringLiteral("Disque plein");
        result = CalendarCopy::run(calendar, input(entries));
        QCOMPARE(result.error, std::optional<QString>(QStringLiteral("Disque plein")));
    }

};

// The copy and the in-memory calendar need no window, so a main without a GUI application is
// enough. The .moc include after it is required because the Q_OBJECT class is defined in this
// .cpp.
QTEST_GUILESS_MAIN(TestCalendarCopy)
#include "tst_calendar_copy.moc"
