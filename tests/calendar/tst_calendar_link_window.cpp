// The copy into the desktop's calendar as the shipped window makes it: the
// backend from the application's own factory, the connection sheet opened
// from the calendar page, access given and a copy made by clicks, then the
// copy read back from the session's iCalendar file with libical or, on a
// private session bus (with_private_eds.sh), from Evolution Data Server.

#include "calendar_fixture.h"

#include "calendar/calendar_copy.h"
#include "calendar/calendar_ownership.h"
#include "calendar/calendar_state.h"
#include "calendar/system_calendar_sync.h"
#include "components/app_alert.h"
#include "model/record_ids.h"
#include "platform/system_calendar_backends.h"
#include "support/main_window_fixture.h"
#include "support/journey.h"
#ifdef VELBRA_TEST_EDS
#include "platform/eds_system_calendar.h"
#endif

#include <libical/ical.h>

#include <QtTest>

class TestCalendarLinkWindow : public QObject
{
    Q_OBJECT

    // A session named `name` with one personal event in a few days.
    static AppDatabase sessionWith(const QString &name, const QString &title, const QDateTime &local,
                                   const QString &recurrence = QString())
    {
        AppDatabase db = CalendarFixture::session();
        db.sessionName = name;
        CustomCalendarEvent event;
        event.id = QUuid::createUuid();
        event.title = title;
        event.date = local.toUTC();
        if (!recurrence.isEmpty())
            event.recurrence = recurrence;
        db.customCalendarEvents = QList<CustomCalendarEvent>{event};
        return db;
    }

    // The connection sheet opened from the calendar page, or null.
    static QQuickItem *openConnectionSheet(Journey::Walker &walk)
    {
        if (!walk.click(QStringLiteral("calendarSyncButton")))
            return nullptr;
        return walk.waitShown(QStringLiteral("calendarConnectionSheet"));
    }

    // Presses the sheet's copy button once it is enabled; false when it never is.
    static bool copyNow(Journey::Walker &walk, QQuickItem *sheet)
    {
        QQuickItem *copy = walk.waitShown(QStringLiteral("calendarSyncButton"), 5000, sheet);
        return copy && QTest::qWaitFor([copy] { return copy->isEnabled(); }) && walk.clickItem(copy);
    }

private Q_SLOTS:
    void initTestCase() { CalendarFixture::useParis(); }

    void aCopyReachesTheDesktopsCalendar()
    {
        const bool eds = qEnvironmentVariable("VELBRA_EDS_PRIVATE_BUS") == QLatin1String("1");
        MainWindowFixture w(false);
        QVERIFY(w.open(sessionWith(QStringLiteral("Atelier Dupont/Lyon"), QStringLiteral("Cours de poterie"),
                                   QDateTime(QDate::currentDate().addDays(2), QTime(18, 0)), QStringLiteral("weekly"))));
        auto *calendar = qobject_cast<CalendarState *>(w.view->section(QStringLiteral("calendar")));
        SystemCalendarSync *sync = calendar->systemCalendar();
        Journey::Walker walk(w.window.get(), w.view.get());

        QVERIFY(walk.goTo(QStringLiteral("calendar")));
        QQuickItem *title = walk.waitShown(QStringLiteral("calendarSyncTitle"));
        QVERIFY(title);
        QTRY_COMPARE(title->property("text").toString(), QStringLiteral("Connecter le calendrier du système"));
        QQuickItem *sheet = openConnectionSheet(walk);
        QVERIFY(sheet);
        QQuickItem *access = walk.waitShown(QStringLiteral("calendarAccessButton"), 5000, sheet);
        QVERIFY(access);
        // The backend the build has: the button waits only for the service's answer.
        QTRY_VERIFY(access->isEnabled());
        QCOMPARE(sync->backendKind(), eds ? QStringLiteral("desktopService") : QStringLiteral("file"));
        QQuickItem *introText = walk.waitShown(QStringLiteral("calendarIntro"), 5000, sheet);
        QVERIFY(introText);
        const QString intro = introText->property("text").toString();
        QVERIFY(intro.startsWith(eds ? QStringLiteral("Une fois l'accès autorisé") : QStringLiteral("Aucun service")));
        QVERIFY(!intro.contains(QStringLiteral("n'est pas disponible")));
        if (!eds) {
            // One file a session, named after it, and the sheet says which.
            const QString path = QDir(SystemCalendarBackends::fileFolderPath()).filePath(QStringLiteral("Atelier Dupont-Lyon.ics"));
            QCOMPARE(sync->calendarFilePath(), path);
            QVERIFY(intro.contains(QStringLiteral("« Atelier Dupont-Lyon.ics »")));
            QTRY_COMPARE(walk.shownText(QStringLiteral("calendarFilePath"), sheet), path);
            QVERIFY(!QFileInfo::exists(path));
        }

        // What the button will do, and no more: ours is made, nothing is copied yet.
        QQuickItem *noteText = walk.waitShown(QStringLiteral("calendarAccessNote"), 5000, sheet);
        QVERIFY(noteText);
        const QString note = noteText->property("text").toString();
        QVERIFY2(note.startsWith(eds ? QStringLiteral("Un calendrier « Velbra Zevi » sera créé")
                                     : QStringLiteral("Le fichier « Atelier Dupont-Lyon.ics » sera créé")),
                 qPrintable(note));
        QVERIFY(note.contains(QStringLiteral("« Synchroniser les événements »")));

        QVERIFY(walk.clickItem(access));
        QQuickItem *copy = walk.waitShown(QStringLiteral("calendarSyncButton"), 5000, sheet);
        QVERIFY(copy);
        QTRY_VERIFY(copy->isEnabled());
        const QString calendarID = w.store()->preferences().calendarICloudCalendarID.value_or(QString());
        QVERIFY(!calendarID.isEmpty());
        QVERIFY(CalendarOwnership::created(eds ? SystemCalendar::Kind::desktopService : SystemCalendar::Kind::file)
                    .contains(calendarID));
        QVERIFY(walk.clickItem(copy));
        QTRY_VERIFY(w.view->sectionAlertConfig());
        QCOMPARE(w.view->sectionAlertConfig()->title(), QStringLiteral("Synchronisation terminée"));
        QCOMPARE(w.view->sectionAlertConfig()->message(), QStringLiteral("1 événement ajouté, 0 mis à jour."));
        QVERIFY(w.store()->preferences().calendarLastSyncDate);

        QStringList summaries;
        QStringList uids;
        if (!eds) {
            QFile file(sync->calendarFilePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            icalcomponent *root = icalparser_parse_string(file.readAll().constData());
            QVERIFY(root);
            for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); c;
                 c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
                summaries.append(QString::fromUtf8(icalcomponent_get_summary(c)));
                uids.append(QString::fromUtf8(icalcomponent_get_uid(c)));
            }
            icalcomponent_free(root);
        } else {
#ifdef VELBRA_TEST_EDS
            EdsSystemCalendar reader;
            for (const SystemCalendarEvent &event : reader.readEvents(calendarID)) {
                summaries.append(event.title);
                uids.append(event.uid);
            }
#endif
        }
        QCOMPARE(summaries, QStringList{QStringLiteral("Cours de poterie")});
        QVERIFY(uids.first().endsWith(CalendarCopy::uidSuffix(idText(w.store()->sessionID()))));
        w.view->dismissSectionAlert();
    }

    // The session's iCalendar file, damaged since the last copy: the next copy
    // keeps it aside under a name of its own, says so, and writes ours.
    void aDamagedFileIsKeptAsideAndTheUserTold()
    {
        if (qEnvironmentVariable("VELBRA_EDS_PRIVATE_BUS") == QLatin1String("1"))
            QSKIP("the calendar service has no file");
        MainWindowFixture w(false);
        QVERIFY(w.open(sessionWith(QStringLiteral("Atelier Martin"), QStringLiteral("Cours de dessin"),
                                   QDateTime(QDate::currentDate().addDays(3), QTime(10, 0)))));
        auto *calendar = qobject_cast<CalendarState *>(w.view->section(QStringLiteral("calendar")));
        SystemCalendarSync *sync = calendar->systemCalendar();
        Journey::Walker walk(w.window.get(), w.view.get());
        QVERIFY(walk.goTo(QStringLiteral("calendar")));

        // Connected, and a first copy made.
        QQuickItem *sheet = openConnectionSheet(walk);
        QVERIFY(sheet);
        QQuickItem *access = walk.waitShown(QStringLiteral("calendarAccessButton"), 5000, sheet);
        QVERIFY(access);
        QTRY_VERIFY(access->isEnabled());
        QVERIFY(walk.clickItem(access));
        QVERIFY(copyNow(walk, sheet));
        QTRY_VERIFY(w.view->sectionAlertConfig());
        QCOMPARE(w.view->sectionAlertConfig()->title(), QStringLiteral("Synchronisation terminée"));
        w.view->dismissSectionAlert();
        const QString path = sync->calendarFilePath();
        QVERIFY(QFileInfo::exists(path));

        // Damaged by something else.
        const QByteArray damaged("BEGIN:VCALENDAR\r\n\x01\x02 pas du tout un calendrier");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
        }
        QTRY_VERIFY(!w.view->sectionAlertConfig());
        sheet = openConnectionSheet(walk);
        QVERIFY(sheet);
        QVERIFY(copyNow(walk, sheet));
        QTRY_VERIFY(w.view->sectionAlertConfig());
        QCOMPARE(w.view->sectionAlertConfig()->title(), QStringLiteral("Synchronisation terminée"));
        const QString message = w.view->sectionAlertConfig()->message();
        QVERIFY2(message.contains(QStringLiteral("« Atelier Martin.ics » était illisible")), qPrintable(message));
        // Kept aside whole, under the name the message gives.
        const QStringList aside = QDir(QFileInfo(path).absolutePath())
                                      .entryList({QStringLiteral("Atelier Martin.illisible-*.ics")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY(message.contains(QStringLiteral("« ") + aside.first() + QStringLiteral(" »")));
        QFile kept(QFileInfo(path).absolutePath() + QLatin1Char('/') + aside.first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        // Ours again, whole.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        icalcomponent *root = icalparser_parse_string(file.readAll().constData());
        QVERIFY(root);
        QCOMPARE(icalcomponent_count_errors(root), 0);
        icalcomponent *vevent = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
        QVERIFY(vevent);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(vevent)), QStringLiteral("Cours de dessin"));
        icalcomponent_free(root);
        w.view->dismissSectionAlert();
    }
};

QTEST_MAIN(TestCalendarLinkWindow)
#include "tst_calendar_link_window.moc"
