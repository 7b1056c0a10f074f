/*
 * Starts the real shell inside the test process, drives its windows with simulated clicks and
 * keys, and checks what is shown and which notifications are posted. Most tests go through
 * startRunning, which posts the splash's end notification early, then look items up by object name
 * or text and record posts with a QSignalSpy; the splash tests build the shell themselves. Menu
 * state, recent files and launch state are process-wide singletons, so cleanup destroys the shell
 * and resets them after each test. The completed splash is not reset there, which is why the
 * timeline test has to stay first.
 */
#include "support/ui_test.h"

#include "app/app_delegate.h"
#include "app/cache_cleaner.h"
#include "app/shell.h"
#include "appcore/launch_state.h"
#include "appcore/notifier.h"
#include "appcore/recent_files_store.h"
#include "components/app_alert.h"
#include "components/appearance.h"
#include "mainwindow/content_view.h"
#include "mainwindow/shell_state.h"
#include "support/fake_file_panels.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPalette>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

// The application's windows and menu, loaded as the program loads them.
class TestShell : public QObject
{
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    // The tests create no file in this folder. They need only the paths, and some of them rely on
    // the file being missing.
    QTemporaryDir m_dir;
    // The main view answers "Ouvrir" and "Enregistrer sous" with file panels.
    FakeFilePanels m_panels;

    QQuickWindow *mainWindow() const { return m_shell->mainWindow(); }

    // Follows QObject children, so it also reaches actions and alerts that are not visual items.
    // It gives null for an unknown name.
    QObject *find(const QString &name) const { return mainWindow()->findChild<QObject *>(name); }

    // A window that exists but is hidden gives null, so this tells whether a window is shown, not
    // whether it is still alive.
    static QQuickWindow *topLevel(const QString &objectName)
    {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->objectName() == objectName && window->isVisible())
                return qobject_cast<QQuickWindow *>(window);
        }
        return nullptr;
    }

    // The first argument of each recorded signal is the notification's name and the second its
    // payload; names are returned in the order of posting.
    static QStringList namesPosted(const QSignalSpy &spy)
    {
        QStringList names;
        for (const QList<QVariant> &post : spy)
            names << post.first().toString();
        return names;
    }

    // Walks the tree of visual items and works on any window. Visibility is not checked, so a
    // splash word is found even at opacity 0.
    static QQuickItem *itemNamed(QQuickWindow *window, const QString &name)
    {
        for (QQuickItem *item : UiTest::allItems(window->contentItem())) {
            if (item->objectName() == name)
                return item;
        }
        return nullptr;
    }

    // The class is compared by name at run time, so no private Qt Quick header is needed. The text
    // must be equal as a whole, and an entry of a closed menu is not found because it is not
    // visible.
    QQuickItem *visibleItem(const char *className, const QString &text) const
    {
        for (QQuickItem *item : UiTest::allItems(mainWindow()->contentItem())) {
            if (item->inherits(className) && item->isVisible() && item->property("text").toString() == text)
                return item;
        }
        return nullptr;
    }

    // Shown, fully opaque and at its size, with every item that holds it: a
    // card that is still coming in (or a former one going out) takes no click.
    static bool settled(const QQuickItem *item)
    {
        // A parent's opacity and scale affect how a child is drawn without changing the child's
        // own values, so each ancestor has to be looked at. A null item returns true, as the loop
        // has nothing to check; callers test the pointer first.
        for (; item; item = item->parentItem()) {
            if (!item->isVisible() || item->opacity() < 1 || item->scale() != 1)
                return false;
        }
        return true;
    }

    // A button of a shown alert card.
    QQuickItem *alertButton(const QString &label) const
    {
        for (QQuickItem *item : UiTest::allItems(mainWindow()->contentItem())) {
            if (item->objectName() != QLatin1String("alertButton") || !settled(item))
                continue;
            // The label belongs to the object held in the item's button property, not to the item
            // itself.
            const auto *button = item->property("button").value<QObject *>();
            if (button && button->property("label").toString() == label)
                return item;
        }
        return nullptr;
    }

    // An alert card of the main window, coming, shown or going.
    bool cardShown() const
    {
        // A card in the middle of its animation counts here, whereas alertButton ignores it.
        // Waiting for false therefore means that the card has gone entirely.
        const QList<AppAlertPresenter *> presenters = mainWindow()->findChildren<AppAlertPresenter *>();
        return std::any_of(presenters.cbegin(), presenters.cend(),
                           [](const AppAlertPresenter *presenter) { return presenter->isVisible(); });
    }

    // An alert without a config gives an empty string, so a test fails on the comparison instead
    // of crashing.
    static QString alertText(QObject *alert, const char *name)
    {
        const auto *config = alert->property("config").value<QObject *>();
        return config ? config->property(name).toString() : QString();
    }

    static bool alertShown(QObject *alert) { return alert->property("shown").toBool(); }

    void click(QQuickItem *item) const { UiTest::click(mainWindow(), item); }

    // Opens a menu of the menu bar and chooses one of its items.
    void chooseMenuItem(const QString &menu, const QString &entry)
    {
        QQuickItem *bar = nullptr;
        // The inner parentheses hold an assignment: the lookup is repeated until the item exists,
        // and the result is kept for the click.
        QTRY_VERIFY((bar = visibleItem("QQuickMenuBarItem", menu)));
        click(bar);
        QQuickItem *item = nullptr;
        QTRY_VERIFY((item = visibleItem("QQuickMenuItem", entry)));
        click(item);
    }

    // Opens "Fichier", then "Ouvert récemment".
    void openRecentMenu()
    {
        QQuickItem *bar = nullptr;
        QTRY_VERIFY((bar = visibleItem("QQuickMenuBarItem", QStringLiteral("Fichier"))));
        click(bar);
        QQuickItem *recent = nullptr;
        QTRY_VERIFY((recent = visibleItem("QQuickMenuItem", QStringLiteral("Ouvert récemment"))));
        // Until the menu has laid out its items their y stays at 0, and a click sent then could
        // land on another entry.
        QTRY_VERIFY(recent->y() > 0);
        click(recent);
        // The submenu opens some time after the click. Callers look for its entries, which are
        // visible only once it is open.
        QTRY_VERIFY(find(QStringLiteral("recentMenu"))->property("opened").toBool());
    }

    // Starts the shell and ends its splash at once.
    void startRunning()
    {
        m_shell = std::make_unique<Shell>();
        QVERIFY(m_shell->start());
        // This is the notification the splash posts at the end of its timeline. Sending it now
        // brings the main window without the wait of about three seconds.
        Notifier::shared().post(Notifier::velbraWindowExpand());
        QTRY_VERIFY(mainWindow()->isVisible());
        // Shortcuts answer only in the active window, so activation has to be complete before a
        // test sends keys.
        mainWindow()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt builds its default settings and cache paths from these two names, so they are set
        // before anything asks for such a path.
        QCoreApplication::setOrganizationName(QStringLiteral("Velbra"));
        QCoreApplication::setApplicationName(QStringLiteral("Velbra Zevi"));
        // Several tests close the main window. By default Qt would ask the application to quit
        // when the last window closes, in the middle of the run.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        UiTest::setupApplication();
    }

    void cleanup()
    {
        // The shell goes first, so that none of its windows is left to react while the shared
        // states are put back.
        m_shell.reset();
        MenuCommandsState::shared().setCanNew(false);
        MenuCommandsState::shared().setCanEdit(false);
        MenuCommandsState::shared().setCanPDF(false);
        MenuCommandsState::shared().setCurrentSessionURLString(QString());
        RecentFilesStore::shared().clear();
        AppLaunchState::shared().setOnboardingInProgress(false);
    }

    // Runs first: the shared launch state is fresh.
    void theSplashEndsAfterItsTimeline()
    {
        // The spy and the clock are set up before the shell, so that a notification posted during
        // start is recorded and the measured time covers the whole splash.
        QSignalSpy posts(&Notifier::shared(), &Notifier::posted);
        QElapsedTimer clock;
        clock.start();
        m_shell = std::make_unique<Shell>();
        QVERIFY(m_shell->start());
        QVERIFY(!mainWindow()->isVisible());
        QQuickWindow *splash = topLevel(QStringLiteral("splashWindow"));
        QVERIFY(splash);
        QCOMPARE(splash->size(), QSize(460, 310));
        QVERIFY(splash->flags().testFlag(Qt::FramelessWindowHint));
        // In a Qt Quick ApplicationWindow the contentItem property is the area without the menu
        // bar, while the C++ contentItem() is the root item of the window. The property is
        // therefore read by name.
        QCOMPARE(mainWindow()->property("contentItem").value<QQuickItem *>()->size(), QSizeF(1280, 920));
        QVERIFY(!AppLaunchState::shared().splashCompleted());

        QObject *view = splash->contentItem()->childItems().first();
        QCOMPARE(view->objectName(), QStringLiteral("splashScreen"));
        QTRY_COMPARE(view->property("wordIndex").toInt(), 1);
        // The wait above sets only an upper limit. The clock adds the lower one: the first word
        // must have stayed for at least 750 ms.
        QVERIFY(clock.elapsed() >= 750);
        // Once the word has settled, only it is seen.
        QTest::qWait(400);
        QCOMPARE(itemNamed(splash, QStringLiteral("splashWord0"))->opacity(), 0.0);
        QCOMPARE(itemNamed(splash, QStringLiteral("splashWord1"))->opacity(), 1.0);
        QCOMPARE(itemNamed(splash, QStringLiteral("splashWord2"))->opacity(), 0.0);
        QTRY_COMPARE(view->property("wordIndex").toInt(), 2);
        QTRY_COMPARE(view->property("loadingProgress").toReal(), 1.0);

        QTRY_VERIFY_WITH_TIMEOUT(mainWindow()->isVisible(), 6000);
        // The lower limit shows that the timeline ran to its end and was not cut short by an early
        // notification.
        QVERIFY2(clock.elapsed() >= 2980, qPrintable(QString::number(clock.elapsed())));
        // The list is compared whole, so a second post of the splash's end would fail here.
        QCOMPARE(namesPosted(posts), QStringList{Notifier::velbraWindowExpand()});
        QVERIFY(AppLaunchState::shared().splashCompleted());
        QTRY_VERIFY(!topLevel(QStringLiteral("splashWindow")));
    }

    // The splash's very first frame is drawn in the appearance's colours (the
    // dark one at start), never on Qt's light default: caught as the window
    // swaps it, from an application palette put back to Qt's own.
    void theSplashsFirstFrameIsInTheAppearancesColours()
    {
        const QPalette before = QGuiApplication::palette();
        QGuiApplication::setPalette(QPalette());
        const QColor qtDefault = QGuiApplication::palette().color(QPalette::Window);
        QImage firstFrame;
        bool grabbing = false;
        QPointer<QQuickWindow> splash;
        // The splash is made and shown inside start(), so there is no window to connect to
        // beforehand. A filter on the application sees its Show event, which comes before the
        // first frame is swapped.
        struct ShowWatcher : QObject
        {
            std::function<void(QQuickWindow *)> shown;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("splashWindow"))
                    if (auto *window = qobject_cast<QQuickWindow *>(watched))
                        shown(window);
                return false;
            }
        } watcher;
        watcher.shown = [&](QQuickWindow *window) {
            // Only the first splash is followed; another Show event would add a second connection.
            if (splash)
                return;
            splash = window;
            // Grabbing draws the window again, and swaps once more: that one is not waited for.
            connect(window, &QQuickWindow::frameSwapped, window, [&firstFrame, &grabbing, window] {
                if (!firstFrame.isNull() || grabbing)
                    return;
                // firstFrame stays null until grabWindow returns, so the swap caused by the grab
                // would start another grab from within this one. The flag makes that inner call
                // return at once.
                grabbing = true;
                firstFrame = window->grabWindow();
                grabbing = false;
            }, Qt::DirectConnection);
        };
        qApp->installEventFilter(&watcher);
        m_shell = std::make_unique<Shell>();
        const bool started = m_shell->start();
        // The filter and the palette are both undone before the first check, because a failed
        // QVERIFY leaves the function at once and the next tests would run with the changed
        // palette.
        qApp->removeEventFilter(&watcher);
        QGuiApplication::setPalette(before);
        QVERIFY(started);
        QVERIFY(splash);
        QTRY_VERIFY(!firstFrame.isNull());
        // The grab is in device pixels: with a ratio of 2, the 460 × 310 window gives an image of
        // 920 × 620.
        QCOMPARE(firstFrame.size(), QSize(460, 310) * splash->effectiveDevicePixelRatio());
        // Counts the opaque pixels that have exactly Qt's default window colour; a single one
        // fails the test. Pixels that are partly transparent are left out.
        int alike = 0;
        for (int y = 0; y < firstFrame.height(); ++y) {
            for (int x = 0; x < firstFrame.width(); ++x)
                alike += QColor(firstFrame.pixel(x, y)).rgb() == qtDefault.rgb() && qAlpha(firstFrame.pixel(x, y)) == 255 ? 1 : 0;
        }
        QVERIFY2(alike == 0, qPrintable(QStringLiteral("%1 pixels of %2").arg(alike).arg(qtDefault.name())));
        // The card beside the logo, in the dark appearance's window colour.
        for (const QPoint at : {QPoint(30, 155), QPoint(430, 155), QPoint(230, 30)}) {
            // The points are in window coordinates and are scaled to device pixels. They lie left
            // of, right of and above the centre, which is at (230, 155).
            const QColor seen = firstFrame.pixelColor(at * splash->effectiveDevicePixelRatio());
            QCOMPARE(seen.name(), Appearance::paletteFor(false).color(QPalette::Window).name());
        }
        Notifier::shared().post(Notifier::velbraWindowExpand());
        QTRY_VERIFY(mainWindow()->isVisible());
    }

    void aFileOpenedDuringTheSplashStillEndsIt()
    {
        QSignalSpy posts(&Notifier::shared(), &Notifier::posted);
        m_shell = std::make_unique<Shell>();
        QVERIFY(m_shell->start());
        QVERIFY(topLevel(QStringLiteral("splashWindow")));
        m_shell->openFiles({m_dir.filePath(QStringLiteral("Atelier.cdb"))});
        QVERIFY(mainWindow()->isVisible());
        QTRY_VERIFY(!topLevel(QStringLiteral("splashWindow")));
        QCOMPARE(namesPosted(posts), QStringList{Notifier::velbraOpenCDBFile()});
        // The file travels as the second argument of the post, as a local file URL.
        QCOMPARE(posts.first().at(1).toUrl(), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Atelier.cdb"))));
        // The hidden splash still posts the end of its timeline.
        QTRY_VERIFY_WITH_TIMEOUT(posts.count() == 2, 6000);
        QCOMPARE(posts.last().first().toString(), Notifier::velbraWindowExpand());
        // topLevel already gives null for a hidden splash, so the delegate's pointer is used to
        // see that the window itself has been let go.
        QTRY_VERIFY(!m_shell->delegate().splashWindow());
    }

    // The session is entered after the splash has gone, as a user enters it:
    // the main interface is made over several frames, and comes. The engine
    // had taken the pacing of such work from the splash, the first window it
    // made when a shell had started before in the process: gone with the
    // splash, it left the engine making everything at once, and what was
    // still being made as the splash went (the interface entered just before)
    // never came.
    void theMainInterfaceIsMadeOverSeveralFramesAfterTheSplash()
    {
        // The second turn replaces the shell of the first. The new shell is built while the former
        // one still exists, and only then is the former one destroyed.
        for (int start = 0; start < 2; ++start)
            startRunning();
        // allWindows also lists hidden windows, so this becomes true only when the splash has been
        // destroyed.
        const auto splashLeft = [] {
            const QWindowList windows = QGuiApplication::allWindows();
            return std::none_of(windows.cbegin(), windows.cend(), [](const QWindow *window) {
                return window->objectName() == QLatin1String("splashWindow");
            });
        };
        QTRY_VERIFY(splashLeft());
        ContentView *view = m_shell->contentView();
        QTRY_VERIFY(!view->isLoadingScreenVisible());
        QQuickItem *loader = itemNamed(mainWindow(), QStringLiteral("mainLayoutLoader"));
        QVERIFY(loader);
        // These are the values of the QML Loader's status, which is read here as a plain number.
        constexpr int ready = 1;
        constexpr int loading = 2;
        view->completeLaunch(false);
        // No event is processed between the call and this line. If the interface were made in one
        // go, the status would already be ready.
        QCOMPARE(loader->property("status").toInt(), loading);
        QTRY_COMPARE(loader->property("status").toInt(), ready);
        QQuickItem *toggle = nullptr;
        QTRY_VERIFY((toggle = itemNamed(mainWindow(), QStringLiteral("sidebarToggleButton"))) && settled(toggle));
    }

    void shortcutsPostTheirNotification_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("name");
        // Keys and modifiers travel as int because the type named in QFETCH must be exactly that
        // of the column.
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Nouveau") << int(Qt::Key_N) << ctrl << Notifier::velbraShortcutNew();
        QTest::newRow("Modifier") << int(Qt::Key_E) << ctrl << Notifier::velbraShortcutEdit();
        QTest::newRow("Exporter en PDF") << int(Qt::Key_P) << ctrl << Notifier::velbraShortcutPDF();
        QTest::newRow("Enregistrer") << int(Qt::Key_S) << ctrl << Notifier::velbraShortcutSave();
        QTest::newRow("Enregistrer sous") << int(Qt::Key_S) << int(ctrl | Qt::ShiftModifier)
                                          << Notifier::velbraShortcutExportCDB();
        QTest::newRow("Ouvrir") << int(Qt::Key_O) << ctrl << Notifier::velbraShortcutOpenCDB();
        QTest::newRow("Rechercher") << int(Qt::Key_F) << ctrl << Notifier::velbraShortcutFocusSearch();
    }

    void shortcutsPostTheirNotification()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, name);
        startRunning();
        // A disabled action takes no shortcut, so the three that depend on the main view are
        // enabled first.
        MenuCommandsState::shared().setCanNew(true);
        MenuCommandsState::shared().setCanEdit(true);
        MenuCommandsState::shared().setCanPDF(true);
        // The spy is created after startRunning, whose own notification would otherwise be in the
        // list.
        QSignalSpy posts(&Notifier::shared(), &Notifier::posted);
        QTest::keyClick(mainWindow(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(namesPosted(posts), QStringList{name});
        // A shortcut carries no payload, so the second argument is an invalid QVariant.
        QVERIFY(!posts.first().at(1).isValid());
    }

    void threeCommandsWaitForTheMainView()
    {
        startRunning();
        QSignalSpy posts(&Notifier::shared(), &Notifier::posted);
        for (const char *name : {"newAction", "editAction", "pdfAction"})
            QCOMPARE(find(QString::fromLatin1(name))->property("enabled").toBool(), false);
        QTest::keyClick(mainWindow(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(mainWindow(), Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(mainWindow(), Qt::Key_P, Qt::ControlModifier);
        // keyClick delivers the key before it returns, so an unwanted post would already be
        // recorded and no wait is needed.
        QVERIFY(posts.isEmpty());

        MenuCommandsState::shared().setCanEdit(true);
        QCOMPARE(find(QStringLiteral("editAction"))->property("enabled").toBool(), true);
        // Each action follows its own state: enabling the edit action leaves the new action
        // disabled.
        QCOMPARE(find(QStringLiteral("newAction"))->property("enabled").toBool(), false);
    }

    void theFileMenuOpensWithTheMouse()
    {
        startRunning();
        // "Nouvelle session" is offered once the window is unlocked.
        m_shell->contentView()->shell()->setIsLocked(false);
        QSignalSpy posts(&Notifier::shared(), &Notifier::posted);
        QQuickItem *fileMenu = nullptr;
        QTRY_VERIFY((fileMenu = visibleItem("QQuickMenuBarItem", QStringLiteral("Fichier"))));
        click(fileMenu);
        QQuickItem *newSession = nullptr;
        QTRY_VERIFY((newSession = visibleItem("QQuickMenuItem", QStringLiteral("Nouvelle session"))));
        QTRY_VERIFY(visibleItem("QQuickMenuItem", QStringLiteral("Ouvrir une base de données…")));
        // Laid out below the first items.
        QTRY_VERIFY(newSession->y() > 0);
        click(newSession);
        QCOMPARE(namesPosted(posts), QStringList{Notifier::velbraShortcutNewSession()});
        QTRY_VERIFY(!visibleItem("QQuickMenuItem", QStringLiteral("Nouvelle session")));
    }

    void theRecentMenuLeavesOutTheOpenSession()
    {
        // The newest entry goes first. Added in this order, Atelier is entry 0 and Boutique entry
        // 1, and the comparison with entries().at(1) further down rests on that.
        RecentFilesStore::shared().add(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Boutique.cdb"))));
        RecentFilesStore::shared().add(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Atelier.cdb"))));
        // The open session is recognised by this key, so the shared state has to hold it in the
        // form that urlKey gives.
        const QString open = RecentFilesStore::urlKey(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Atelier.cdb"))));
        MenuCommandsState::shared().setCurrentSessionURLString(open);
        startRunning();

        openRecentMenu();
        QQuickItem *item = nullptr;
        QTRY_VERIFY((item = visibleItem("QQuickMenuItem", QStringLiteral("Boutique.cdb"))));
        QVERIFY(!visibleItem("QQuickMenuItem", QStringLiteral("Atelier.cdb")));
        QVERIFY(!visibleItem("QQuickMenuItem", QStringLiteral("Aucun fichier récent")));
        QVERIFY(visibleItem("QQuickMenuItem", QStringLiteral("Effacer les éléments récents")));

        QSignalSpy posts(&Notifier::shared(), &Notifier::posted);
        // The submenu must have taken its place beside the "Fichier" menu before the click; a
        // scene position beyond 200 shows that it has.
        QTRY_VERIFY(item->x() >= 0 && item->mapToScene(QPointF()).x() > 200);
        click(item);
        QCOMPARE(namesPosted(posts), QStringList{Notifier::velbraOpenRecentCDB()});
        const RecentEntry chosen = posts.first().at(1).value<RecentEntry>();
        QCOMPARE(chosen, RecentFilesStore::shared().entries().at(1));
        // The file is not there: "Fichier introuvable" shows at once, above
        // everything (menus included, the card is modal); "Supprimé" forgets it.
        QQuickItem *forget = nullptr;
        QTRY_VERIFY((forget = alertButton(QStringLiteral("Supprimé"))));
        click(forget);
        QTRY_VERIFY(!alertButton(QStringLiteral("Supprimé")));
        for (const RecentEntry &entry : RecentFilesStore::shared().entries())
            QVERIFY(entry.urlString != chosen.urlString);

        // With only the open session left, the menu says so.
        RecentFilesStore::shared().remove(chosen.urlString);
        // openRecentMenu clicks "Fichier" again, which would close a menu that is still open, so
        // the former one has to be gone first.
        QTRY_VERIFY(!visibleItem("QQuickMenuItem", QStringLiteral("Nouvelle session")));
        openRecentMenu();
        QTRY_VERIFY(visibleItem("QQuickMenuItem", QStringLiteral("Aucun fichier récent")));
        QVERIFY(!visibleItem("QQuickMenuItem", QStringLiteral("Effacer les éléments récents")));
        QVERIFY(!visibleItem("QQuickMenuItem", QStringLiteral("Boutique.cdb")));
    }

    void clearingTheRecentSessions()
    {
        RecentFilesStore::shared().add(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Boutique.cdb"))));
        startRunning();
        openRecentMenu();
        QQuickItem *clear = nullptr;
        QTRY_VERIFY((clear = visibleItem("QQuickMenuItem", QStringLiteral("Effacer les éléments récents"))));
        // Two conditions for the click: x shows that the submenu stands beside its parent menu, y
        // that its entries are laid out below one another.
        QTRY_VERIFY(clear->mapToScene(QPointF()).x() > 200 && clear->y() > 0);
        click(clear);
        QVERIFY(RecentFilesStore::shared().entries().isEmpty());
        // A newly built store must be empty as well, so the clearing is not limited to the entries
        // held by the shared one.
        QVERIFY(RecentFilesStore().entries().isEmpty());
    }

    void theHelpWindowOpensOnce()
    {
        startRunning();
        QTest::keyClick(mainWindow(), Qt::Key_Slash, Qt::ControlModifier);
        QQuickWindow *help = nullptr;
        QTRY_VERIFY((help = topLevel(QStringLiteral("velbra-help"))));
        QCOMPARE(help->size(), QSize(960, 680));
        QCOMPARE(help->title(), QStringLiteral("Aide — Velbra Zevi"));
        // Without a transient parent the help is a window of its own, which the window system does
        // not keep above the main one.
        QVERIFY(!help->transientParent());
        chooseMenuItem(QStringLiteral("Aide"), QStringLiteral("Aide Velbra Zevi"));
        // help still holds the first window. The second request, from the menu, must lead back to
        // it and not to a new one.
        QCOMPARE(help, topLevel(QStringLiteral("velbra-help")));

        // Opening a session file closes it and keeps the main window.
        QPointer<QQuickWindow> guard(help);
        m_shell->openFiles({m_dir.filePath(QStringLiteral("Atelier.cdb"))});
        // The guard turns null when the window is destroyed; hiding it would not be enough.
        QTRY_VERIFY(!guard);
        QVERIFY(mainWindow()->isVisible());
        // That file is not there: its card comes, and while it shows the
        // window takes no shortcut; the user puts it away first.
        QQuickItem *ok = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((ok = alertButton(QStringLiteral("OK"))), 10000);
        click(ok);
        QTRY_VERIFY(!cardShown());

        // Escape closes it, the main window stays. The window's shortcuts
        // answer in the window the user is in: the main one again, once the
        // help has gone.
        mainWindow()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        QTest::keyClick(mainWindow(), Qt::Key_Slash, Qt::ControlModifier);
        QTRY_VERIFY((help = topLevel(QStringLiteral("velbra-help"))));
        // Escape is meant for the help window, so that window has to be the active one before the
        // key is sent.
        help->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help, Qt::Key_Escape);
        QTRY_VERIFY(!topLevel(QStringLiteral("velbra-help")));
        QVERIFY(mainWindow()->isVisible());
    }

    void closingDuringSessionCreationAsksFirst()
    {
        startRunning();
        // The flag alone makes the window ask before closing; no session needs to be under way.
        AppLaunchState::shared().setOnboardingInProgress(true);
        QObject *alert = find(QStringLiteral("closeAlert"));
        mainWindow()->close();
        // The close is refused within the call itself, so the window is still visible here, before
        // the alert has come.
        QVERIFY(mainWindow()->isVisible());
        QTRY_VERIFY(alertShown(alert));
        QCOMPARE(alertText(alert, "title"), QStringLiteral("Quitter la création de session ?"));
        QQuickItem *keepGoing = nullptr;
        QTRY_VERIFY((keepGoing = alertButton(QStringLiteral("Continuer"))));
        click(keepGoing);
        QTRY_VERIFY(!alertShown(alert));
        QVERIFY(mainWindow()->isVisible());
        // "Continuer" leaves the flag set, which is why the next close asks again.
        QVERIFY(AppLaunchState::shared().onboardingInProgress());

        mainWindow()->close();
        QQuickItem *quit = nullptr;
        QTRY_VERIFY((quit = alertButton(QStringLiteral("Quitter quand même"))));
        click(quit);
        QTRY_VERIFY(!mainWindow()->isVisible());
        // Leaving also clears the flag, so the question would not come back at a later close.
        QVERIFY(!AppLaunchState::shared().onboardingInProgress());
    }

    void closingOtherwiseClosesAtOnce()
    {
        startRunning();
        // Closing hides the window but the shell keeps it, which lets openFiles show the same one
        // again below.
        mainWindow()->close();
        QTRY_VERIFY(!mainWindow()->isVisible());
        QVERIFY(!alertShown(find(QStringLiteral("closeAlert"))));
        // A later start without files brings it back.
        m_shell->openFiles({});
        QVERIFY(mainWindow()->isVisible());
    }

    void clearingTheCaches()
    {
        const QString folder = CacheCleaner::cacheFolder();
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/thumbnails")));
        QFile file(folder + QStringLiteral("/thumbnails/a.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2048, 'x'));
        file.close();
        // The thumbnail is written before the start, so that it counts in the size measured next.
        startRunning();
        // The drawing engine keeps its own files there too.
        const QString size = CacheCleaner::sizeText(CacheCleaner::folderSize(folder));

        chooseMenuItem(QStringLiteral("Velbra Zevi"), QStringLiteral("Vider les caches…"));
        QObject *confirm = find(QStringLiteral("cacheAlert"));
        QTRY_VERIFY(alertShown(confirm));
        QCOMPARE(alertText(confirm, "title"), QStringLiteral("Vider les caches ?"));
        // The size is looked for inside its parentheses, in the form sizeText gives, so the card
        // has to announce the total measured above.
        QVERIFY(alertText(confirm, "message").contains(QLatin1Char('(') + size + QLatin1Char(')')));
        QQuickItem *cancel = nullptr;
        QTRY_VERIFY((cancel = alertButton(QStringLiteral("Annuler"))));
        click(cancel);
        QTRY_VERIFY(!alertShown(confirm));
        // Cancelling must leave the file in place and bring no outcome card; the second pass then
        // confirms from the same state.
        QVERIFY(file.exists());
        QObject *outcome = find(QStringLiteral("cacheOutcomeAlert"));
        QVERIFY(!alertShown(outcome));

        chooseMenuItem(QStringLiteral("Velbra Zevi"), QStringLiteral("Vider les caches…"));
        QQuickItem *clear = nullptr;
        QTRY_VERIFY((clear = alertButton(QStringLiteral("Vider les caches"))));
        click(clear);
        QTRY_VERIFY(alertShown(outcome));
        QCOMPARE(alertText(outcome, "title"), QStringLiteral("Caches vidés"));
        // The message quotes the size from before the removal; measured afterwards, it would
        // describe an emptied folder.
        QCOMPARE(alertText(outcome, "message"),
                 QStringLiteral("Les ") + size + QStringLiteral(" de caches ont été supprimés avec succès."));
        QCOMPARE(alertText(outcome, "icon"), QStringLiteral("checkmark.circle.fill"));
        QVERIFY(!file.exists());
        QVERIFY(QDir(folder).exists());
        // The folder stays but must hold nothing. Hidden entries are asked for by name, since
        // AllEntries alone does not list them.
        QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        QQuickItem *ok = nullptr;
        QTRY_VERIFY((ok = alertButton(QStringLiteral("OK"))));
        click(ok);
        QTRY_VERIFY(!alertShown(outcome));
    }

    void commandLineFiles()
    {
        // The program's name and the argument that starts with a dash are left out. Relative paths
        // are joined to the working folder and simplified: "../b c.cdb" from /home/léa/docs
        // becomes /home/léa/b c.cdb. A file URL is decoded, so "d%20e.cdb" becomes "d e.cdb", and
        // an absolute path stays as it is.
        const QStringList arguments{QStringLiteral("velbra-zevi"), QStringLiteral("-style"), QStringLiteral("a.cdb"),
                                    QStringLiteral("../b c.cdb"), QStringLiteral("file:///srv/d%20e.cdb"),
                                    QStringLiteral("/abs/f.cdb")};
        // The expected list has parentheses of its own because the commas between its braces would
        // otherwise split the macro's arguments.
        QCOMPARE(Shell::fileArguments(arguments, QStringLiteral("/home/léa/docs")),
                 (QStringList{"/home/léa/docs/a.cdb", "/home/léa/b c.cdb", "/srv/d e.cdb", "/abs/f.cdb"}));
    }
};

// The windows need an application object with GUI support, which this macro creates before the
// tests run.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
