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

private Q_SLOTS:
    void initTestCase() { CalendarFixture::useParis(); }

    void aCopyReachesTheDesktopsCalendar()
    {
        const bool eds = qEnvironmentVariable("VELBRA_EDS_PRIVATE_BUS") == QLatin1String("1");
        MainWindowFixture w(false);
        AppDatabase db = CalendarFixture::session();
        db.sessionName = QStringLiteral("Atelier Dupont/Lyon");
        CustomCalendarEvent lesson;
        lesson.id = QUuid::createUuid();
        lesson.title = QStringLiteral("Cours de poterie");
        lesson.date = QDateTime(QDate::currentDate().addDays(2), QTime(18, 0)).toUTC();
        lesson.recurrence = QStringLiteral("weekly");
        db.customCalendarEvents = QList<CustomCalendarEvent>{lesson};
        QVERIFY(w.open(db));
        auto *calendar = qobject_cast<CalendarState *>(w.view->section(QStringLiteral("calendar")));
        SystemCalendarSync *sync = calendar->systemCalendar();
        Journey::Walker walk(w.window.get(), w.view.get());

        QVERIFY(walk.goTo(QStringLiteral("calendar")));
        QQuickItem *title = walk.waitShown(QStringLiteral("calendarSyncTitle"));
        QVERIFY(title);
        QTRY_COMPARE(title->property("text").toString(), QStringLiteral("Connecter le calendrier du système"));
        QVERIFY(walk.click(QStringLiteral("calendarSyncButton")));
        QQuickItem *sheet = walk.waitShown(QStringLiteral("calendarConnectionSheet"));
        QVERIFY(sheet);
        QQuickItem *access = walk.waitShown(QStringLiteral("calendarAccessButton"), 5000, sheet);
        QVERIFY(access);
        // The backend the build has: the button waits only for the service's answer.
        QTRY_VERIFY(access->isEnabled());
        QCOMPARE(sync->backendKind(), eds ? QStringLiteral("desktopService") : QStringLiteral("file"));
        const QString intro = walk.shown(QStringLiteral("calendarIntro"), sheet)->property("text").toString();
        QVERIFY(intro.startsWith(eds ? QStringLiteral("Une fois l'accès autorisé") : QStringLiteral("Aucun service")));
        QVERIFY(!intro.contains(QStringLiteral("n'est pas disponible")));
        if (!eds) {
            // One file a session, named after it, and the sheet says which.
            const QString path = QDir(SystemCalendarBackends::fileFolderPath()).filePath(QStringLiteral("Atelier Dupont-Lyon.ics"));
            QCOMPARE(sync->calendarFilePath(), path);
            QVERIFY(intro.contains(QStringLiteral("« Atelier Dupont-Lyon.ics »")));
            QCOMPARE(walk.shown(QStringLiteral("calendarFilePath"), sheet)->property("text").toString(), path);
            QVERIFY(!QFileInfo::exists(path));
        }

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
};

QTEST_MAIN(TestCalendarLinkWindow)
#include "tst_calendar_link_window.moc"
