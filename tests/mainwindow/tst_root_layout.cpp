// The root of the main window loaded offscreen with a real main view on a
// private data folder: loading screen, launch screen, main layout, page
// dispatch, floating settings button, covers and alert cards. With
// VELBRA_SCREENSHOT_DIR set, the root is also saved as pictures in both
// appearances.

#include "appcore/launch_state.h"
#include "components/app_alert.h"
#include "mainwindow/content_view.h"
#include "mainwindow/shell_state.h"
#include "navigation/navigation_state.h"
#include "platform/settings_writes.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/screenshots.h"
#include "support/test_section.h"
#include "support/ui_test.h"

#include <QQmlProperty>
#include <QQuickItemGrabResult>
#include <QSettings>
#include <QtTest>

// Each test drives a ContentView through its C++ setters and reads the outcome from QML items
// looked up by object name. init() builds the sandbox, then the view, then the window that binds
// to it, and cleanup() takes them down in the opposite order. Most tests call enter() first, which
// brings the window from the loading screen to a finished main layout. Fades, slides and page
// loading end in later turns of the event loop, so results that need them are awaited with the
// QTRY macros, while plain checks state what must already hold when a call returns.
class TestRootLayout : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    // The three members below are declared in order of dependence. C++ destroys them in reverse,
    // so the window still goes before the view it binds to if a run ends without cleanup().
    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<ContentView> m_view;
    std::unique_ptr<QQuickView> m_window;

    // The tree is searched again at each call. A page change can bring another loader to the
    // front, so a pointer to "pageLoader" kept across one may no longer be the loader that holds
    // the page.
    QQuickItem *item(const QString &name) const { return UiTest::find(m_window.get(), name); }

    // Stricter than isVisible(): an item halfway through a fade, at opacity 0.5, does not count,
    // and a missing name gives false. The opacity read is the item's own, so a fading parent is
    // not noticed here.
    bool shown(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible() && found->opacity() > 0.99;
    }

    // Depth-first search of the visual tree below root, which must not be null and is not itself
    // tested. isVisible() is also false under a hidden parent, so a button of the same name inside
    // a closed card is passed over.
    static QQuickItem *descendant(QQuickItem *root, const QString &name)
    {
        for (QQuickItem *child : root->childItems()) {
            if (child->objectName() == name && child->isVisible())
                return child;
            if (QQuickItem *found = descendant(child, name))
                return found;
        }
        return nullptr;
    }

    // An absent loader and a loader that holds no item both give an empty name. That matches no
    // expected page, so a QTRY_COMPARE on it keeps waiting instead of crashing while a page is
    // made.
    QString pageName() const
    {
        auto *loader = item(QStringLiteral("pageLoader"));
        auto *page = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        return page ? page->objectName() : QString();
    }

    // The named card must exist in the window. A card that exists but has no config yet gives an
    // empty title.
    QString alertTitle(const QString &name) const
    {
        auto *config = item(name)->property("config").value<AppAlertConfig *>();
        return config ? config->title() : QString();
    }

    // Enters a session: the launch screen goes and the page comes in.
    void enter()
    {
        // The loading screen must be gone first: it hides the main layout, so completing the
        // launch under it would leave nothing to wait for below.
        QTRY_VERIFY(!m_view->isLoadingScreenVisible());
        m_view->completeLaunch(false);
        QTRY_VERIFY(!item(QStringLiteral("launchOverlay"))->isVisible());
        QTRY_VERIFY(shown(QStringLiteral("mainLayoutLoader")));
        // Waited for last, so that tests start once the view has recorded its entry animation. A
        // failed check in this helper returns from the helper alone: the test is marked as failed,
        // but its own next lines still run.
        QTRY_VERIFY(m_view->didAnimateEntry());
    }

    void saveScreenshot(const QString &name)
    {
        // Tests call this whether or not the screenshot folder is set, so the save has to report
        // success in both cases for them to pass.
        QVERIFY(Screenshots::save(m_window.get(), name, 600));
    }

public Q_SLOTS:
    // Each status a page loader passes through, in order, by loader.
    void recordLoaderStatus()
    {
        // The value of Loader.Ready in Qt Quick, where 0 is Null, 2 is Loading and 3 is Error.
        // This slot is public because QtTest runs private slots as tests, and it must not be taken
        // for one.
        constexpr int ready = 1;
        // Other statuses are dropped, so the list holds pages that were completely made, in the
        // order they became ready. A direct call has no sender and records nothing.
        if (sender() && sender()->property("status").toInt() == ready) {
            auto *page = sender()->property("item").value<QQuickItem *>();
            m_madePages.append(page ? page->objectName() : QString());
        }
    }

private:
    // Filled by recordLoaderStatus(). The test that uses it clears it once the dashboard is up, so
    // the list starts with the first page that test asks for.
    QStringList m_madePages;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before the application setup, so that settings files opened from then on lie in the
        // temporary folder. Settings opened earlier could already point at the user's own
        // configuration.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    void init()
    {
        // Settings and the shared launch state belong to the process, not to the view, so they are
        // reset here; otherwise one test's choices would decide how the next one starts.
        SettingsWrites::clearAll();
        AppLaunchState::shared().setOnboardingInProgress(false);
        // The sandbox comes before the view, so that the store the view works with finds the
        // private data folder already in place.
        m_sandbox = std::make_unique<StoreSandbox>();
        m_view = std::make_unique<ContentView>();
        // QML receives the view as a plain pointer and does not keep it alive, so m_view has to
        // outlive this window.
        m_window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                {{QStringLiteral("contentView"), QVariant::fromValue(m_view.get())}}, QSize(1280, 920));
        // A failed check in init() makes QtTest skip the test function, so the tests can use the
        // window without testing it for null.
        QVERIFY(m_window);
    }

    void cleanup()
    {
        // The window goes first because its bindings read the view, and the sandbox last because
        // the view's store works in its folder. Taking the view down first would leave live
        // bindings without their object.
        m_window.reset();
        m_view.reset();
        m_sandbox.reset();
    }

    void startsOnTheLoadingScreenUnderTheLaunchScreen()
    {
        // Plain checks, without waiting: a turn of the event loop here could let the start-up
        // finish and take the loading screen away.
        QVERIFY(shown(QStringLiteral("loadingScreen")));
        QVERIFY(item(QStringLiteral("launchOverlay"))->isVisible());
        QVERIFY(!item(QStringLiteral("mainLayoutLoader"))->isVisible());
        QVERIFY(!item(QStringLiteral("disconnectingOverlay"))->isVisible());
        QVERIFY(!item(QStringLiteral("savingCapsule"))->isVisible());
        QVERIFY(item(QStringLiteral("launchView")));
        // The loading screen wins over the lock overlay.
        QVERIFY(m_view->shell()->isLocked());
        QVERIFY(!item(QStringLiteral("lockOverlay"))->isVisible());
        // The start-up ran when the root came on screen.
        QTRY_VERIFY(!m_view->isLoadingScreenVisible());
        QTRY_VERIFY(!item(QStringLiteral("loadingScreen"))->isVisible());
        QTRY_VERIFY(m_view->isDataLoaded());
        // Nothing was locked in between: the overlay appears because the loading screen left while
        // the session was still locked. The main layout stays hidden, since the launch has not
        // been completed.
        QVERIFY(item(QStringLiteral("lockOverlay"))->isVisible());
        QVERIFY(!item(QStringLiteral("mainLayoutLoader"))->isVisible());
        QVERIFY(item(QStringLiteral("lockScreenView")));
    }

    void lockOverlayTakesThePlaceOfTheMainLayout()
    {
        enter();
        QQuickItem *lock = item(QStringLiteral("lockOverlay"));
        QVERIFY(!lock->isVisible());
        m_view->shell()->lockSession();
        // One condition for all three, so the wait ends when the overlay has both finished its
        // slide and reached full opacity.
        QTRY_VERIFY(lock->isVisible() && lock->x() == 0 && lock->opacity() == 1);
        // The layout may go after the lock overlay has arrived, hence a wait of its own before the
        // plain check on the view's flag.
        QTRY_VERIFY(!item(QStringLiteral("mainLayoutLoader"))->isVisible());
        QVERIFY(!m_view->isMainLayoutShown());
        saveScreenshot(QStringLiteral("lock-dark"));
        m_view->shell()->setIsLocked(false);
        QTRY_VERIFY(!lock->isVisible());
        QTRY_VERIFY(m_view->isMainLayoutShown());
    }

    void aNewLaunchIdentityBuildsAFreshLaunchScreen()
    {
        // QPointer turns null when the item is deleted, so the wait below proves that the old
        // launch screen was destroyed and not merely hidden.
        QPointer<QQuickItem> first = item(QStringLiteral("launchView"));
        QVERIFY(first);
        m_view->setLaunchViewID(QUuid::createUuid());
        QTRY_VERIFY(!first);
        QVERIFY(item(QStringLiteral("launchView")));
    }

    void pageFollowsTheMenuKey()
    {
        enter();
        QList<std::pair<QString, QString>> cases;
        // Each expected page name is the key followed by "Page": "stock" gives "stockPage",
        // "externalTools" gives "externalToolsPage".
        for (const char *key : {"dashboard", "projects", "documents", "clients", "services", "stock", "accounting",
                                "externalTools", "calendar", "settings"})
            cases.append({QString::fromLatin1(key), QString::fromLatin1(key) + QStringLiteral("Page")});
        // Keys are exact texts; any other shows the settings.
        cases.append({QStringLiteral("Clients"), QStringLiteral("settingsPage")});
        cases.append({QString(), QStringLiteral("settingsPage")});
        // A name that every plain JavaScript object inherits. If keys were looked up in such an
        // object without care, this one would find a function instead of falling through to the
        // settings.
        cases.append({QStringLiteral("toString"), QStringLiteral("settingsPage")});
        for (const auto &[menuKey, page] : cases) {
            // Taken before the key changes, to check that the setter itself swaps nothing: the old
            // page must still be in front when it returns.
            const QString before = pageName();
            m_view->setSelectedMenuKey(menuKey);
            // The page is made over several frames; the one shown stays until then.
            QCOMPARE(pageName(), before);
            QTRY_COMPARE(pageName(), page);
            // The page it replaced is gone.
            QCOMPARE(item(QStringLiteral("nextpageLoader"))->property("item").value<QQuickItem *>(), nullptr);
            // Under the header with a gap of 20, none on the accounting page.
            QQuickItem *area = item(QStringLiteral("pageArea"));
            // The gap is the top of the page area less the bottom edge of the header. With a
            // header at y 0 and 60 high, the area has to start at 80, or at 60 on the accounting
            // page.
            QQuickItem *header = item(QStringLiteral("pageHeaderBar"));
            QCOMPARE(area->y() - (header->y() + header->height()), menuKey == "accounting" ? 0.0 : 20.0);
        }
    }

    // Pages asked for faster than they are made: the window ends on the last
    // one asked for, and no page is taken down before it is whole.
    void pagesAskedForWhileOneIsMadeEndOnTheLast()
    {
        enter();
        // The dashboard must be finished before the list is cleared, or it could become ready
        // afterwards and be recorded as the first page made.
        QTRY_COMPARE(pageName(), QStringLiteral("dashboardPage"));
        m_madePages.clear();
        // Both loaders have to be watched, because they take turns making pages. "nextpageLoader"
        // also ends in "pageLoader", so one suffix finds the pair. The loader is recognised by
        // class name and connected through QQmlProperty, which needs no Loader header.
        for (QQuickItem *loader : UiTest::allItems(m_window->contentItem())) {
            if (loader->objectName().endsWith(QLatin1String("pageLoader")) && loader->inherits("QQuickLoader"))
                QQmlProperty(loader, QStringLiteral("status")).connectNotifySignal(this, SLOT(recordLoaderStatus()));
        }
        for (const char *key : {"documents", "calendar", "stock", "accounting", "clients"}) {
            m_view->setSelectedMenuKey(QString::fromLatin1(key));
            // The short pause runs the event loop, so that "documents" is already being made when
            // "calendar", "stock", "accounting" and "clients" arrive.
            QTest::qWait(5);
        }
        QTRY_COMPARE(pageName(), QStringLiteral("clientsPage"));
        // The right name in front is not enough: a page still being made would be recorded after
        // the comparison below, so the loaders have to be at rest first.
        QTRY_VERIFY(UiTest::pagesSettled(m_window.get()));
        QCOMPARE(item(QStringLiteral("nextpageLoader"))->property("item").value<QQuickItem *>(), nullptr);
        // The first page asked for was being made when the others came: it was
        // finished, then the newest request was made; those between were skipped.
        QCOMPARE(m_madePages, (QStringList{QStringLiteral("documentsPage"), QStringLiteral("clientsPage")}));
    }

    // A moment after entry the window lets go of the keyboard: no control is
    // left holding it (and showing its ring), the first one in the Tab order
    // included.
    void noControlKeepsTheKeyboardAfterEntry()
    {
        enter();
        // Goes 200 ms past the view's own delay, so the reset has run by the time the focus is
        // read.
        QTest::qWait(ContentView::focusResetDelayMs + 200);
        QQuickItem *focused = m_window->activeFocusItem();
        // Text for the failure message alone: the class of the item that kept the keyboard and the
        // name of its parent.
        const QString where = focused ? QString::fromLatin1(focused->metaObject()->className()) + QLatin1Char(' ')
                                            + (focused->parentItem() ? focused->parentItem()->objectName() : QString())
                                      : QString();
        // Three states are accepted: no item focused, the window's content item, or an item that
        // Tab cannot stop at. The last covers focus resting on a container that draws no ring.
        QVERIFY2(!focused || focused == m_window->contentItem() || !focused->activeFocusOnTab(), qPrintable(where));
        // Tab still starts the walk from the first control.
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QTRY_VERIFY(m_window->activeFocusItem() && m_window->activeFocusItem()->activeFocusOnTab());
    }

    void settingsButtonFloatsWhereTheSectionHasSettings()
    {
        int opened = 0;
        auto *stock = new TestSection(m_view->store(), m_view->services(), QStringList{QStringLiteral("stock")});
        // The empty condition sets no limit, so the sheet applies whenever the stock section is
        // current. The counter is held by reference and shows that the click reached the section.
        stock->setSettingsSheet({}, [&opened] { ++opened; });
        m_view->addSection(stock);
        enter();
        // Entry leads to the dashboard, so registering a stock section with settings must not
        // bring the button up yet.
        QTRY_VERIFY(!item(QStringLiteral("sectionSettingsButton"))->isVisible());
        m_view->setSelectedMenuKey("stock");
        QTRY_VERIFY(shown(QStringLiteral("sectionSettingsButton")));
        // The right edge of the button meets the right edge of the page area. It is awaited
        // because the layout may settle after the button is shown.
        QTRY_COMPARE(item(QStringLiteral("sectionSettingsButton"))->x() + item(QStringLiteral("sectionSettingsButton"))->width(),
                     item(QStringLiteral("pageArea"))->width());
        UiTest::click(m_window.get(), item(QStringLiteral("sectionSettingsButtonArea")));
        QCOMPARE(opened, 1);
        saveScreenshot(QStringLiteral("root-stock-dark"));
        m_view->setSelectedMenuKey("calendar");
        QTRY_VERIFY(!item(QStringLiteral("sectionSettingsButton"))->isVisible());
    }

    void sidebarColumnOpensAndCloses()
    {
        enter();
        QQuickItem *column = item(QStringLiteral("sidebarColumn"));
        QQuickItem *page = item(QStringLiteral("pageColumn"));
        QCOMPARE(column->width(), 0.0);
        QCOMPARE(page->width(), 1280.0);
        m_view->navigation()->setIsSidebarOpen(true);
        // The column's width is awaited because it opens over time. The page follows it by
        // binding, so its own numbers can be compared at once: 300 + 980 fills the 1280 wide
        // window.
        QTRY_COMPARE(column->width(), 300.0);
        QCOMPARE(page->x(), 300.0);
        QCOMPARE(page->width(), 980.0);
        m_view->navigation()->setIsSidebarOpen(false);
        QTRY_COMPARE(column->width(), 0.0);
    }

    void coversComeAndGoWithTheirFlags()
    {
        enter();
        m_view->setIsSwitchingSection(true);
        QTRY_VERIFY(shown(QStringLiteral("sectionSwitchCover")));
        m_view->setIsSwitchingSection(false);
        QTRY_VERIFY(!item(QStringLiteral("sectionSwitchCover"))->isVisible());

        m_view->setIsSaving(true);
        QTRY_VERIFY(shown(QStringLiteral("savingCapsule")));
        QQuickItem *capsule = item(QStringLiteral("savingCapsule"));
        // The capsule's bottom edge rests 24 above the bottom of the 920 high window, at 896.
        QTRY_COMPARE(capsule->y() + capsule->height(), 920.0 - 24.0);
        m_view->setIsSaving(false);
        QTRY_VERIFY(!capsule->isVisible());

        m_view->setShowDisconnectingOverlay(true);
        QTRY_VERIFY(shown(QStringLiteral("disconnectingOverlay")));
        saveScreenshot(QStringLiteral("disconnecting-dark"));
        m_view->setShowDisconnectingOverlay(false);
        QTRY_VERIFY(!item(QStringLiteral("disconnectingOverlay"))->isVisible());
    }

    void pageEntersWhenTheSessionIsEntered()
    {
        // The spy is set before the launch is completed, so the count of 1 further down covers the
        // first appearance of the layout.
        QSignalSpy appeared(m_view.get(), &ContentView::rootAppeared);
        QQuickItem *column = item(QStringLiteral("mainLayoutLoader"));
        QVERIFY(!m_view->isMainLayoutShown());
        QTRY_VERIFY(!m_view->isLoadingScreenVisible());
        // The end of loading is not an entry: the launch screen is still up, so the entry
        // animation must not have been spent behind it.
        QVERIFY(!m_view->didAnimateEntry());
        m_view->completeLaunch(false);
        QTRY_VERIFY(column->isVisible());
        QQuickItem *page = item(QStringLiteral("pageColumn"));
        QVERIFY(page);
        QTRY_VERIFY(m_view->didAnimateEntry());
        // The first child of the page column fades in on entry, and full opacity marks the end of
        // that fade.
        QTRY_COMPARE(page->childItems().first()->opacity(), 1.0);
        QVERIFY(m_view->isMainLayoutShown());
        QCOMPARE(appeared.count(), 1);
        // The loading screen in its place: the layout goes.
        m_view->setIsLoadingScreenVisible(true);
        QTRY_VERIFY(!m_view->isMainLayoutShown());
        m_view->setIsLoadingScreenVisible(false);
        // The signal comes once per appearance, not once per window: hiding the layout and
        // bringing it back adds a second.
        QTRY_COMPARE(appeared.count(), 2);
    }

    // Leaving the session puts the launch screen in place at once behind the
    // disconnection cover, so nothing of the session shows while the cover fades.
    void launchScreenStandsAtOnceBehindTheDisconnectionCover_data()
    {
        QTest::addColumn<bool>("newSession");
        QTest::newRow("log-out") << false;
        QTest::newRow("new session") << true;
    }
    void launchScreenStandsAtOnceBehindTheDisconnectionCover()
    {
        QFETCH(bool, newSession);
        enter();
        QQuickItem *launch = item(QStringLiteral("launchOverlay"));
        QQuickItem *content = item(QStringLiteral("launchOverlayContent"));
        QVERIFY(!launch->isVisible());
        m_view->setShowDisconnectingOverlay(true);
        QVERIFY(newSession ? m_view->startNewSession() : m_view->logout());
        // No event loop turn has passed since the call, so these checks hold only if the launch
        // screen is placed without a transition.
        QVERIFY(launch->isVisible());
        QCOMPARE(content->opacity(), 1.0);
        QCOMPARE(content->x(), 0.0);
        // Looks again a little later, to catch a fade or slide that would start after the call had
        // returned.
        QTest::qWait(100);
        QCOMPARE(content->opacity(), 1.0);
        QCOMPARE(content->x(), 0.0);

        // Later ways in keep their transition: a switch slides toward the lock page.
        m_view->completeLaunch(false);
        QTRY_VERIFY(!launch->isVisible());
        m_view->resetWindowStateForSessionSwitch(QUrl());
        QVERIFY(launch->isVisible());
        // Here the opposite is expected: right after the call the content stands off to the right,
        // then slides to 0. This proves that the immediate placement above did not switch the
        // transition off for good.
        QVERIFY(content->x() > 0);
        QTRY_COMPARE(content->x(), 0.0);
    }

    void sessionAlertsShowAboveTheLaunchScreen()
    {
        m_view->setShowAlreadyOpenAlert(true);
        QTRY_VERIFY(item(QStringLiteral("alreadyOpenAlert"))->property("shown").toBool());
        QCOMPARE(alertTitle(QStringLiteral("alreadyOpenAlert")), QStringLiteral("Session déjà ouverte"));
        // Every card of the window lies in the window's overlay, above the
        // launch screen and the sheets: one raised under the launch screen
        // (a missing recent session) is seen at once.
        QVERIFY(item(QStringLiteral("launchOverlay"))->isVisible());
        // Climbs the visual parents until one is Qt Quick's overlay. The class name has to match
        // exactly, and reaching the top of the tree without it means the card lies in the ordinary
        // content.
        const auto inOverlay = [](QQuickItem *card) {
            for (QQuickItem *up = card; up; up = up->parentItem()) {
                if (qstrcmp(up->metaObject()->className(), "QQuickOverlay") == 0)
                    return true;
            }
            return false;
        };
        for (const char *name : {"alreadyOpenAlert", "windowMissingFileAlert", "saveFailedAlert", "sectionAlert"})
            QVERIFY2(inOverlay(item(QString::fromLatin1(name))), name);

        // "OK" closes the card and lowers its flag.
        QQuickItem *ok = nullptr;
        // The assignment sits inside the awaited condition, so each retry searches again and the
        // pointer is set once the button is visible. The inner parentheses mark it as intended.
        QTRY_VERIFY((ok = descendant(item(QStringLiteral("alreadyOpenAlert")), QStringLiteral("alertButton"))));
        QTest::qWait(300);
        UiTest::click(m_window.get(), ok);
        QTRY_VERIFY(!m_view->showAlreadyOpenAlert());
    }

    // Escape closes a card of the window as its « Annuler » does: the card
    // goes with its flag, its other choice is not taken, and the keyboard
    // goes back to what held it.
    void escapeCancelsTheWindowsCards_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("opening"); // "click", "keys" (Tab to the logout button, Space) or "flag"
        QTest::newRow("logout clicked") << QStringLiteral("quitSessionAlert") << QByteArray("showQuitSessionAlert")
                                        << QStringLiteral("Se déconnecter ?") << QStringLiteral("click");
        QTest::newRow("logout from the keyboard") << QStringLiteral("quitSessionAlert") << QByteArray("showQuitSessionAlert")
                                                  << QStringLiteral("Se déconnecter ?") << QStringLiteral("keys");
        QTest::newRow("new session") << QStringLiteral("newSessionAlert") << QByteArray("showNewSessionAlert")
                                     << QStringLiteral("Nouvelle session ?") << QStringLiteral("flag");
        QTest::newRow("save failed") << QStringLiteral("saveFailedAlert") << QByteArray("showSaveFailedAlert")
                                     << QStringLiteral("Enregistrement impossible") << QStringLiteral("flag");
    }
    void escapeCancelsTheWindowsCards()
    {
        QFETCH(QString, card);
        QFETCH(QByteArray, flag);
        QFETCH(QString, title);
        QFETCH(QString, opening);
        enter();
        QQuickItem *logout = nullptr;
        if (opening == QLatin1String("flag")) {
            // setProperty() returns true only for a property the class declares, so a misspelt
            // flag in the table fails here instead of creating a dynamic property that no card
            // follows.
            QVERIFY(m_view->setProperty(flag.constData(), true));
        } else {
            QTRY_VERIFY((logout = descendant(m_window->contentItem(), QStringLiteral("logoutButton"))));
            // The entry moves the layout, and a click aimed at a moving button could land beside
            // it.
            UiTest::waitUntilStill(logout);
            if (opening == QLatin1String("click")) {
                QVERIFY(UiTest::click(m_window.get(), logout));
            } else {
                // Stops after 80 presses, so a button that Tab cannot reach fails the check below
                // instead of looping forever. isAncestorOf() is false for a null focus item and
                // for the button itself: the focus has to be on something inside it.
                for (int press = 0; press < 80 && !logout->isAncestorOf(m_window->activeFocusItem()); ++press)
                    QTest::keyClick(m_window.get(), Qt::Key_Tab);
                QVERIFY2(logout->isAncestorOf(m_window->activeFocusItem()),
                         qPrintable(UiTest::detail::describe(m_window->activeFocusItem())));
                QTest::keyClick(m_window.get(), Qt::Key_Space);
            }
        }
        QTRY_VERIFY(item(card)->property("shown").toBool());
        QCOMPARE(alertTitle(card), title);
        // Escape goes to whatever holds the keyboard, so the focus must be inside the card before
        // the key is pressed.
        QTRY_VERIFY2(item(card)->isAncestorOf(m_window->activeFocusItem()),
                     qPrintable(UiTest::detail::describe(m_window->activeFocusItem())));

        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!m_view->property(flag.constData()).toBool());
        // The flag drops before the card has necessarily finished closing. Waiting until it takes
        // no input makes the second Escape below a true test of an empty window.
        QTRY_VERIFY(!item(card)->property("takesInput").toBool());
        // Taking the other choice would have raised the disconnection cover or the launch screen,
        // or hidden the layout; these three checks rule that out.
        QVERIFY(!m_view->showDisconnectingOverlay());
        QVERIFY(!m_view->showLaunchOverlay());
        QVERIFY(m_view->isMainLayoutShown());
        // The return of the focus is checked for the keyboard row, where the logout button is
        // known to have held it before the card opened.
        if (opening == QLatin1String("keys"))
            QTRY_VERIFY2(logout->isAncestorOf(m_window->activeFocusItem()),
                         qPrintable(UiTest::detail::describe(m_window->activeFocusItem())));
        // A second Escape finds no card to close and changes nothing.
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        // Nothing is expected to change, so there is no condition to wait for: the pause gives an
        // unwanted reaction time to appear.
        QTest::qWait(50);
        QVERIFY(!m_view->property(flag.constData()).toBool());
        QVERIFY(!m_view->showDisconnectingOverlay());
    }

    void feedbackCardShowsUntilOK()
    {
        enter();
        m_view->showSavedFeedback();
        QTRY_VERIFY(item(QStringLiteral("feedbackAlert"))->property("shown").toBool());
        QCOMPARE(alertTitle(QStringLiteral("feedbackAlert")), QStringLiteral("Enregistré"));
        saveScreenshot(QStringLiteral("feedback-dark"));
    }

    void screenshotsInBothAppearances()
    {
        if (qEnvironmentVariableIsEmpty("VELBRA_SCREENSHOT_DIR"))
            QSKIP("VELBRA_SCREENSHOT_DIR is not set");
        // Taken before enter(), which waits for the loading screen to go.
        saveScreenshot(QStringLiteral("loading-dark"));
        enter();
        m_view->navigation()->setIsSidebarOpen(true);
        saveScreenshot(QStringLiteral("root-dark"));
        m_view->setAppearanceMode(QStringLiteral("Clair"));
        saveScreenshot(QStringLiteral("root-light"));
        m_view->navigation()->setIsSidebarOpen(false);
        m_view->setIsSwitchingSection(true);
        saveScreenshot(QStringLiteral("switch-cover-light"));
        // Covers are lowered before the next one is raised, so a picture shows one state. The last
        // picture is the exception: it keeps the saving flag up together with the failure alert.
        m_view->setIsSwitchingSection(false);
        m_view->setShowDisconnectingOverlay(true);
        saveScreenshot(QStringLiteral("disconnecting-light"));
        m_view->setShowDisconnectingOverlay(false);
        m_view->setIsSaving(true);
        m_view->setShowSaveFailedAlert(true);
        saveScreenshot(QStringLiteral("save-failed-light"));
    }
};

// The class is declared in a source file, so the .moc include that follows has to stay: without it
// the meta-object code for Q_OBJECT would be missing when the test is linked.
QTEST_MAIN(TestRootLayout)
#include "tst_root_layout.moc"
