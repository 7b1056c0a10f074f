// The copy into the desktop's calendar as the shipped window makes it: the
// backend from the application's own factory, the connection sheet opened
// from the calendar page, access given and a copy made by clicks, then the
// copy read back from the session's iCalendar file with libical or, on a
// private session bus (with_private_eds.sh), from Evolution Data Server.
// The copy goes on after a log-out and a change of session, with no click;
// two files of one session are two sessions with copies of their own; what
// stands in place of the file, or a stopped service, never holds the exit.

#include "calendar_fixture.h"

#include "appcore/notifier.h"
#include "calendar/calendar_copy.h"
#include "calendar/calendar_ownership.h"
#include "calendar/calendar_state.h"
#include "calendar/system_calendar_sync.h"
#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/components_state.h"
#include "model/record_ids.h"
#include "platform/ical_events.h"
#include "platform/system_calendar_backends.h"
#include "support/journey.h"
#include "support/main_window_fixture.h"
#ifdef VELBRA_TEST_EDS
#include "platform/eds_system_calendar.h"
#endif

#include <libical/ical.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QtTest>

#include <signal.h>
#include <sys/stat.h>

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
        QQuickItem *copy = walk.waitShown(QStringLiteral("calendarSyncButton"), Journey::patience, sheet);
        return copy && QTest::qWaitFor([copy] { return copy->isEnabled(); }, Journey::patience) && walk.clickItem(copy);
    }

    // The copy of the session open in the window.
    static SystemCalendarSync *syncOf(MainWindowFixture &w)
    {
        return qobject_cast<CalendarState *>(w.view->section(QStringLiteral("calendar")))->systemCalendar();
    }

    // The calendar page, once the title of its copy reads `expected`.
    static bool calendarSaysItIs(Journey::Walker &walk, const QString &expected)
    {
        if (!walk.goTo(QStringLiteral("calendar")))
            return false;
        QQuickItem *title = walk.waitShown(QStringLiteral("calendarSyncTitle"));
        return title && QTest::qWaitFor([&] { return title->property("text").toString() == expected; }, Journey::patience);
    }

    static bool onEds() { return qEnvironmentVariable("VELBRA_EDS_PRIVATE_BUS") == QLatin1String("1"); }

    // Access given through the connection sheet of the calendar page, then a
    // copy by its button; the result card's title, dismissed.
    static QString connectAndCopy(Journey::Walker &walk, ContentView &view, SystemCalendarSync *sync)
    {
        if (!walk.goTo(QStringLiteral("calendar")))
            return QStringLiteral("no calendar page");
        QQuickItem *sheet = openConnectionSheet(walk);
        if (!sheet)
            return QStringLiteral("no sheet");
        QQuickItem *access = walk.waitShown(QStringLiteral("calendarAccessButton"), Journey::patience, sheet);
        if (!access || !QTest::qWaitFor([access] { return access->isEnabled(); }, Journey::patience) || !walk.clickItem(access))
            return QStringLiteral("no access button");
        if (!copyNow(walk, sheet))
            return QStringLiteral("no copy button");
        if (!QTest::qWaitFor([&] { return view.sectionAlertConfig() && sync->isIdle(); }, Journey::patience))
            return QStringLiteral("no result");
        const QString title = view.sectionAlertConfig()->title();
        view.dismissSectionAlert();
        return title;
    }

    // Where the copy of the session on screen goes: its file, or its calendar of the service.
    static QString placeOf(AppDataStore *store, SystemCalendarSync *sync)
    {
        return onEds() ? store->preferences().calendarICloudCalendarID.value_or(QString()) : sync->calendarFilePath();
    }

    // The titles of the events a session wrote there, sorted; `others`: the rest.
    static QStringList titlesIn(const QString &place, const QUuid &session, QStringList *others = nullptr)
    {
        QList<SystemCalendarEvent> events;
        if (onEds()) {
#ifdef VELBRA_TEST_EDS
            EdsSystemCalendar reader;
            events = reader.readEvents(place);
#endif
        } else {
            QFile file(place);
            if (file.open(QIODevice::ReadOnly)) {
                icalcomponent *root = icalparser_parse_string(file.readAll().constData());
                for (icalcomponent *c = root ? icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT) : nullptr; c;
                     c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
                    if (const std::optional<SystemCalendarEvent> event = ICalEvents::readVEvent(c))
                        events.append(*event);
                }
                if (root)
                    icalcomponent_free(root);
            }
        }
        QStringList titles;
        for (const SystemCalendarEvent &event : std::as_const(events)) {
            if (event.uid.endsWith(CalendarCopy::uidSuffix(idText(session))))
                titles.append(event.title);
            else if (others)
                others->append(event.title);
        }
        titles.sort();
        if (others)
            others->sort();
        return titles;
    }

    static void addPersonalEvent(AppDataStore *store, const QString &title)
    {
        CustomCalendarEvent event;
        event.id = QUuid::createUuid();
        event.title = title;
        event.date = QDateTime(QDate::currentDate().addDays(4), QTime(9, 0)).toUTC();
        store->editCustomCalendarEvents([&](QList<CustomCalendarEvent> &events) { events.append(event); });
    }

    // Past the lock page the launch screen shows, into the session.
    static bool enterThroughTheLock(Journey::Walker &walk, ContentView &view)
    {
        // Once the page takes the keyboard, as a user waits for the field to type the code.
        QQuickItem *input = walk.inputOf(walk.waitShown(QStringLiteral("lockCodeField")));
        if (!input || !QTest::qWaitFor([input] { return input->hasActiveFocus(); }, Journey::patience))
            return false;
        // The launch pages take no press while they change.
        QQuickItem *pages = walk.shown(QStringLiteral("launchPages"));
        if (!pages || !QTest::qWaitFor([pages] { return !pages->property("busy").toBool(); }, Journey::patience))
            return false;
        if (!walk.click(QStringLiteral("lockValidateButton")))
            return false;
        return QTest::qWaitFor([&view] { return view.sessionIsConnected() && !view.showLaunchOverlay(); }, Journey::patience);
    }

    // « Ouvrir une base de données… » from the menu, « Changer » in the card, then in.
    static bool switchTo(Journey::Walker &walk, MainWindowFixture &w, const QString &path)
    {
        w.panels.answers.enqueue(QUrl::fromLocalFile(path));
        Notifier::shared().post(Notifier::velbraShortcutOpenCDB());
        if (!walk.clickText(QStringLiteral("Changer")))
            return false;
        if (!QTest::qWaitFor([&w] { return !w.view->sessionIsConnected(); }, Journey::patience))
            return false;
        return enterThroughTheLock(walk, *w.view);
    }

private Q_SLOTS:
    void initTestCase() { CalendarFixture::useParis(); }

    void aCopyReachesTheDesktopsCalendar()
    {
        const bool eds = qEnvironmentVariable("VELBRA_EDS_PRIVATE_BUS") == QLatin1String("1");
        MainWindowFixture w(false);
        QVERIFY(w.open(sessionWith(QStringLiteral("Atelier Dupont/Lyon"), QStringLiteral("Cours de poterie"),
                                   QDateTime(QDate::currentDate().addDays(2), QTime(18, 0)), QStringLiteral("weekly"))));
        SystemCalendarSync *sync = syncOf(w);
        Journey::Walker walk(w.window.get(), w.view.get());

        QVERIFY(calendarSaysItIs(walk, QStringLiteral("Connecter le calendrier du système")));
        QQuickItem *sheet = openConnectionSheet(walk);
        QVERIFY(sheet);
        QQuickItem *access = walk.waitShown(QStringLiteral("calendarAccessButton"), Journey::patience, sheet);
        QVERIFY(access);
        // The backend the build has: the button waits only for the service's answer.
        QTRY_VERIFY_WITH_TIMEOUT(access->isEnabled(), Journey::patience);
        QCOMPARE(sync->backendKind(), eds ? QStringLiteral("desktopService") : QStringLiteral("file"));
        QQuickItem *introText = walk.waitShown(QStringLiteral("calendarIntro"), Journey::patience, sheet);
        QVERIFY(introText);
        const QString intro = introText->property("text").toString();
        QVERIFY(intro.startsWith(eds ? QStringLiteral("Une fois l'accès autorisé") : QStringLiteral("Aucun service")));
        QVERIFY(!intro.contains(QStringLiteral("n'est pas disponible")));
        if (!eds) {
            // One file a session, named after it, and the sheet says which.
            const QString path = QDir(SystemCalendarBackends::fileFolderPath()).filePath(QStringLiteral("Atelier Dupont-Lyon.ics"));
            QCOMPARE(sync->calendarFilePath(), path);
            QVERIFY(intro.contains(QStringLiteral("« Atelier Dupont-Lyon.ics »")));
            QTRY_COMPARE_WITH_TIMEOUT(walk.shownText(QStringLiteral("calendarFilePath"), sheet), path, Journey::patience);
            QVERIFY(!QFileInfo::exists(path));
        }

        // What the button will do, and no more: ours is made, nothing is copied yet.
        QQuickItem *noteText = walk.waitShown(QStringLiteral("calendarAccessNote"), Journey::patience, sheet);
        QVERIFY(noteText);
        const QString note = noteText->property("text").toString();
        QVERIFY2(note.startsWith(eds ? QStringLiteral("Un calendrier « Velbra Zevi » sera créé")
                                     : QStringLiteral("Le fichier « Atelier Dupont-Lyon.ics » sera créé")),
                 qPrintable(note));
        QVERIFY(note.contains(QStringLiteral("« Synchroniser les événements »")));

        QVERIFY(walk.clickItem(access));
        QQuickItem *copy = walk.waitShown(QStringLiteral("calendarSyncButton"), Journey::patience, sheet);
        QVERIFY(copy);
        QTRY_VERIFY_WITH_TIMEOUT(copy->isEnabled(), Journey::patience);
        const QString calendarID = w.store()->preferences().calendarICloudCalendarID.value_or(QString());
        QVERIFY(!calendarID.isEmpty());
        QVERIFY(CalendarOwnership::created(eds ? SystemCalendar::Kind::desktopService : SystemCalendar::Kind::file)
                    .contains(calendarID));
        QVERIFY(walk.clickItem(copy));
        QTRY_VERIFY_WITH_TIMEOUT(w.view->sectionAlertConfig(), Journey::patience);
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
        SystemCalendarSync *sync = syncOf(w);
        Journey::Walker walk(w.window.get(), w.view.get());
        QVERIFY(walk.goTo(QStringLiteral("calendar")));

        // Connected, and a first copy made.
        QQuickItem *sheet = openConnectionSheet(walk);
        QVERIFY(sheet);
        QQuickItem *access = walk.waitShown(QStringLiteral("calendarAccessButton"), Journey::patience, sheet);
        QVERIFY(access);
        QTRY_VERIFY_WITH_TIMEOUT(access->isEnabled(), Journey::patience);
        QVERIFY(walk.clickItem(access));
        QVERIFY(copyNow(walk, sheet));
        QTRY_VERIFY_WITH_TIMEOUT(w.view->sectionAlertConfig(), Journey::patience);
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
        QTRY_VERIFY_WITH_TIMEOUT(!w.view->sectionAlertConfig(), Journey::patience);
        sheet = openConnectionSheet(walk);
        QVERIFY(sheet);
        QVERIFY(copyNow(walk, sheet));
        QTRY_VERIFY_WITH_TIMEOUT(w.view->sectionAlertConfig(), Journey::patience);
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

    // Connected, logged out, back into the same session from the session
    // picker: the copy goes on with no click, at the next change.
    void theCopyGoesOnAfterALogOut()
    {
        MainWindowFixture w(false);
        QVERIFY(w.open(sessionWith(QStringLiteral("Atelier Roux"), QStringLiteral("Cours de poterie"),
                                   QDateTime(QDate::currentDate().addDays(2), QTime(18, 0)))));
        SystemCalendarSync *sync = syncOf(w);
        sync->setDebounceInterval(300);
        Journey::Walker walk(w.window.get(), w.view.get());
        QCOMPARE(connectAndCopy(walk, *w.view, sync), QStringLiteral("Synchronisation terminée"));
        const QString place = placeOf(w.store(), sync);
        const QUuid session = w.store()->sessionID();
        QCOMPARE(titlesIn(place, session), QStringList{QStringLiteral("Cours de poterie")});
        const QString file = w.store()->defaultCDBFileURL().toLocalFile();
        RecentFilesStore::shared().clear();
        RecentFilesStore::shared().add(QUrl::fromLocalFile(file), std::nullopt, w.store()->sessionName(), std::nullopt);

        QVERIFY(walk.click(QStringLiteral("logoutButton")));
        QVERIFY(walk.clickText(QStringLiteral("Se déconnecter")));
        QTRY_VERIFY_WITH_TIMEOUT(!w.view->sessionIsConnected(), Journey::patience);
        QTRY_VERIFY_WITH_TIMEOUT(walk.shown(QStringLiteral("launchSessionPicker")), Journey::patience);
        QVERIFY(!sync->calendarICloudAuthorized());
        // The session's tile, as the picker shows the sessions opened here.
        QVERIFY(walk.click(QStringLiteral("recentTile_Atelier Roux")));
        QVERIFY(enterThroughTheLock(walk, *w.view));
        QCOMPARE(w.store()->sessionID(), session);

        QVERIFY(calendarSaysItIs(walk, QStringLiteral("Connecté au calendrier du système")));
        addPersonalEvent(w.store(), QStringLiteral("Atelier du soir"));
        QTRY_COMPARE_WITH_TIMEOUT(titlesIn(place, session),
                                  (QStringList{QStringLiteral("Atelier du soir"), QStringLiteral("Cours de poterie")}), Journey::patience);
        RecentFilesStore::shared().clear();
    }

    // « Enregistrer sous… », then both files opened in turn: two sessions.
    // The second asks for its own consent and copies into a place of its
    // own; each one's events stay where they are after the other copies;
    // switching back to a session connected earlier copies with no click.
    void twoFilesOfOneSessionKeepTheirOwnCopies()
    {
        MainWindowFixture w(false);
        QVERIFY(w.open(sessionWith(QStringLiteral("Atelier Dupont"), QStringLiteral("Cours de poterie"),
                                   QDateTime(QDate::currentDate().addDays(2), QTime(18, 0)))));
        SystemCalendarSync *sync = syncOf(w);
        sync->setDebounceInterval(300);
        Journey::Walker walk(w.window.get(), w.view.get());
        QCOMPARE(connectAndCopy(walk, *w.view, sync), QStringLiteral("Synchronisation terminée"));
        const QString fileA = w.store()->defaultCDBFileURL().toLocalFile();
        const QUuid sessionA = w.store()->sessionID();
        const QString placeA = placeOf(w.store(), sync);

        const QString fileB = w.sandbox.userPath(QStringLiteral("Copies/Atelier Dupont copie.cdb"));
        w.panels.answers.enqueue(QUrl::fromLocalFile(fileB));
        Notifier::shared().post(Notifier::velbraShortcutExportCDB());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(fileB).isFile(), Journey::patience);
        QTRY_COMPARE_WITH_TIMEOUT(w.view->components()->appFeedback().title, QStringLiteral("Export réussi"), Journey::patience);
        QVERIFY(walk.clickText(QStringLiteral("OK")));
        QTRY_VERIFY_WITH_TIMEOUT(!w.view->components()->appFeedback().isPresent(), Journey::patience);

        QVERIFY(switchTo(walk, w, fileB));
        const QUuid sessionB = w.store()->sessionID();
        QVERIFY(sessionB != sessionA);
        QVERIFY(!sync->calendarICloudAuthorized());
        QVERIFY(calendarSaysItIs(walk, QStringLiteral("Connecter le calendrier du système")));
        addPersonalEvent(w.store(), QStringLiteral("Cours de B"));
        QCOMPARE(connectAndCopy(walk, *w.view, sync), QStringLiteral("Synchronisation terminée"));
        const QString placeB = placeOf(w.store(), sync);
        if (onEds()) {
            // One calendar "Velbra Zevi" on this machine, each session's events in it.
            QCOMPARE(placeB, placeA);
        } else {
            QCOMPARE(QFileInfo(placeB).fileName(), QStringLiteral("Atelier Dupont 2.ics"));
        }
        const QStringList bothInB{QStringLiteral("Cours de B"), QStringLiteral("Cours de poterie")};
        QCOMPARE(titlesIn(placeB, sessionB), bothInB);
        QCOMPARE(titlesIn(placeA, sessionA), QStringList{QStringLiteral("Cours de poterie")});
        if (!onEds()) {
            QStringList others;
            QVERIFY(titlesIn(placeA, sessionB, &others).isEmpty());
            QCOMPARE(others, QStringList{QStringLiteral("Cours de poterie")});
        }

        // Back to the first: copied with no click, the second's events kept.
        QVERIFY(switchTo(walk, w, fileA));
        QCOMPARE(w.store()->sessionID(), sessionA);
        QTRY_VERIFY_WITH_TIMEOUT(sync->calendarICloudAuthorized(), Journey::patience);
        addPersonalEvent(w.store(), QStringLiteral("Cours de A"));
        QTRY_COMPARE_WITH_TIMEOUT(titlesIn(placeA, sessionA),
                                  (QStringList{QStringLiteral("Cours de A"), QStringLiteral("Cours de poterie")}), Journey::patience);
        QCOMPARE(titlesIn(placeB, sessionB), bothInB);

        // And to the second again, connected earlier.
        QVERIFY(switchTo(walk, w, fileB));
        QCOMPARE(w.store()->sessionID(), sessionB);
        QTRY_VERIFY_WITH_TIMEOUT(sync->calendarICloudAuthorized(), Journey::patience);
        addPersonalEvent(w.store(), QStringLiteral("Cours de B, suite"));
        QTRY_COMPARE_WITH_TIMEOUT(titlesIn(placeB, sessionB),
                                  (QStringList{QStringLiteral("Cours de B"), QStringLiteral("Cours de B, suite"),
                                               QStringLiteral("Cours de poterie")}),
                                  Journey::patience);
        QCOMPARE(titlesIn(placeA, sessionA), (QStringList{QStringLiteral("Cours de A"), QStringLiteral("Cours de poterie")}));
    }

    // What stands in place of the session's file once it was copied: a FIFO
    // is left alone and the copy says why; a link is replaced by our file,
    // its target left as it was. Either way quitting does not wait.
    void aFifoOrALinkInPlaceOfTheFile_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to a calendar of the user") << "link";
    }
    void aFifoOrALinkInPlaceOfTheFile()
    {
        if (onEds())
            QSKIP("the calendar service has no file");
        QFETCH(QString, place);
        MainWindowFixture w(false);
        QVERIFY(w.open(sessionWith(QStringLiteral("Atelier Martin"), QStringLiteral("Cours de dessin"),
                                   QDateTime(QDate::currentDate().addDays(3), QTime(10, 0)))));
        SystemCalendarSync *sync = syncOf(w);
        Journey::Walker walk(w.window.get(), w.view.get());
        QCOMPARE(connectAndCopy(walk, *w.view, sync), QStringLiteral("Synchronisation terminée"));
        const QString path = sync->calendarFilePath();
        const QString users = w.sandbox.userPath(QStringLiteral("Documents/mon-agenda.ics"));
        const QByteArray usersText = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Autre//FR\r\nEND:VCALENDAR\r\n";
        StoreSandbox::writeBytes(users, usersText);
        QVERIFY(QFile::remove(path));
        if (place == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(users, path));

        QQuickItem *sheet = openConnectionSheet(walk);
        QVERIFY(sheet);
        QVERIFY(copyNow(walk, sheet));
        QTRY_VERIFY_WITH_TIMEOUT(w.view->sectionAlertConfig() && sync->isIdle(), Journey::patience);
        if (place == QLatin1String("fifo")) {
            QCOMPARE(w.view->sectionAlertConfig()->title(), QStringLiteral("Synchronisation impossible"));
            QCOMPARE(w.view->sectionAlertConfig()->message(),
                     QStringLiteral("« Atelier Martin.ics » n'est pas un fichier ordinaire : Velbra Zevi n'y a rien écrit."));
            struct stat info;
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
            QVERIFY(S_ISFIFO(info.st_mode));
        } else {
            QCOMPARE(w.view->sectionAlertConfig()->title(), QStringLiteral("Synchronisation terminée"));
            QVERIFY(!QFileInfo(path).isSymLink());
            QCOMPARE(titlesIn(path, w.store()->sessionID()), QStringList{QStringLiteral("Cours de dessin")});
        }
        w.view->dismissSectionAlert();
        QCOMPARE(StoreSandbox::readBytes(users), usersText);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Atelier Martin.ics")});
        // The window closes: nothing of the copy is left to wait for.
        QElapsedTimer quitting;
        quitting.start();
        w.window.reset();
        w.view.reset();
        QVERIFY2(quitting.elapsed() < SystemCalendarSync::defaultQuitWaitMs, qPrintable(QString::number(quitting.elapsed())));
    }

    // The service's source registry stopped (SIGSTOP) while a copy runs:
    // quitting waits its few seconds, cuts the calls short, and leaves even
    // when the service never answers the cut.
    void quittingWithTheServiceStoppedEndsInTime()
    {
        if (!onEds())
            QSKIP("needs Evolution Data Server on a private bus (with_private_eds.sh)");
        MainWindowFixture w(false);
        QVERIFY(w.open(sessionWith(QStringLiteral("Atelier Lenoir"), QStringLiteral("Cours de chant"),
                                   QDateTime(QDate::currentDate().addDays(3), QTime(10, 0)))));
        SystemCalendarSync *sync = syncOf(w);
        Journey::Walker walk(w.window.get(), w.view.get());
        QCOMPARE(connectAndCopy(walk, *w.view, sync), QStringLiteral("Synchronisation terminée"));
        const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(
            QStringLiteral("org.gnome.evolution.dataserver.Sources5"));
        QVERIFY(pid.isValid() && pid.value() > 0);
        // Going on again whatever happens below: the later tests use it.
        struct Resumed
        {
            pid_t pid;
            ~Resumed() { ::kill(pid, SIGCONT); }
        } resumed{pid_t(pid.value())};
        QCOMPARE(::kill(resumed.pid, SIGSTOP), 0);

        QQuickItem *sheet = openConnectionSheet(walk);
        QVERIFY(sheet);
        QVERIFY(copyNow(walk, sheet));
        QVERIFY(sync->isSyncingToICloud());
        // Well inside the service's calls.
        QTest::qWait(500);
        QVERIFY(sync->isSyncingToICloud());
        QElapsedTimer quitting;
        quitting.start();
        w.window.reset();
        w.view.reset();
        const qint64 bound = SystemCalendarSync::defaultQuitWaitMs + SystemCalendarSync::defaultCutWaitMs;
        QVERIFY2(quitting.elapsed() < bound + 1500, qPrintable(QString::number(quitting.elapsed())));
    }
};

QTEST_MAIN(TestCalendarLinkWindow)
#include "tst_calendar_link_window.moc"
