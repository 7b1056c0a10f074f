// The guided tour in the main window: offered after an unlocked hand-over,
// walked from the invitation to the end card with the keyboard, its progress
// kept in the session, and the bubble's counter and buttons.

#include "support/fake_section_services.h"
#include "support/main_window_fixture.h"
#include "support/ui_test.h"

#include "app/app_settings.h"
#include "app/launch_state.h"
#include "app/notifier.h"
#include "help/help_state.h"
#include "mainwindow/content_view.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"

#include <QtTest>

// Drives the real main window with keys and clicks, finds items by object name, and compares what
// is on screen with HelpState and the stored preferences. The fixture is rebuilt for each test.
class TestGuidedTour : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Owns the window, the view and, through the view, the store and the help state. The accessors
    // below return plain pointers into it, valid only until cleanup().
    std::unique_ptr<MainWindowFixture> m_w;
    ContentView *view() const { return m_w->view.get(); }
    QQuickView *window() const { return m_w->window.get(); }

    HelpState *help() const { return view()->help(); }
    AppDataStore *store() const { return view()->store(); }

    // Finds an item that is fully on screen, or returns null. Names may occur more than once, so
    // the search goes on past hidden matches. An item still fading counts as not shown, which is
    // why callers usually repeat the check until it settles.
    QQuickItem *shownItem(const QString &name) const
    {
        for (QQuickItem *item : UiTest::allItems(window()->contentItem())) {
            if (item->objectName() != name)
                continue;
            bool shown = true;
            // An item's opacity property does not include that of its parents: a button at 1.0
            // inside a layer at 0.5 is still fading. The walk therefore goes up to the root.
            for (const QQuickItem *up = item; up && shown; up = up->parentItem())
                shown = up->isVisible() && up->opacity() > 0.99;
            if (shown)
                return item;
        }
        return nullptr;
    }

    // An empty result means either an empty text or an item not on screen, so tests wait for a
    // non-empty title before reading the rest of a bubble.
    QString text(const QString &name) const
    {
        QQuickItem *item = shownItem(name);
        return item ? item->property("text").toString() : QString();
    }

    // The button of the alert on screen that bears this label.
    QQuickItem *alertButton(const QString &label) const
    {
        for (QQuickItem *item : UiTest::allItems(window()->contentItem())) {
            if (item->objectName() != QLatin1String("alertButton") || !item->isVisible())
                continue;
            for (QQuickItem *part : UiTest::allItems(item)) {
                if (part->objectName() == QLatin1String("alertButtonLabel") && part->property("text").toString() == label)
                    return item;
            }
        }
        return nullptr;
    }

    // Loads the window's root on a session that asks for the tour, and hands
    // the session over unlocked.
    void enter(const std::function<void(AppPreferences &)> &prepare = {})
    {
        // Runs before the window is loaded, so the launch finds the preferences ready. The
        // caller's function comes last and can override the flag set here.
        store()->editPreferences([&](AppPreferences &preferences) {
            preferences.tutorialShouldShowIntro = true;
            if (prepare)
                prepare(preferences);
        });
        // A failed check returns from this helper only. That is why each caller tests
        // currentTestFailed() before going on with a window that may not be there.
        QVERIFY(m_w->loadWindow(QSize(1280, 920)));
        QTRY_VERIFY(!view()->isLoadingScreenVisible());
        view()->completeLaunch(false);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before the application is prepared, so that settings are read and written in the
        // temporary folder and not in the user's own configuration.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    void init()
    {
        m_w = std::make_unique<MainWindowFixture>(false);
        // Creates the view and its store but not yet the window, which leaves enter() the chance
        // to edit the preferences before loading.
        m_w->makeView();
    }

    void cleanup()
    {
        m_w.reset();
    }

    // Return on the invitation, then Return on every bubble: every section in
    // tour order, each selected under its bubble, the end card, then idle.
    void theWholeTourByKeyboard()
    {
        enter();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialStartButton")));
        // The invitation is not yet the tour: it becomes active only once accepted.
        QVERIFY(!help()->tutorialIsActive());
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialBubble")));
        QVERIFY(!store()->preferences().tutorialShouldShowIntro);
        QVERIFY(!shownItem(QStringLiteral("tutorialIntroCard")));

        QStringList titles;
        QString lastCounter;
        // The limit of 12 stops the loop if a key press no longer advances the tour; the
        // comparisons below then fail instead of the test hanging.
        for (int guard = 0; guard < 12 && !help()->tutorialShowEnd(); ++guard) {
            // Between two steps the bubble may be fading, and its title then reads as empty.
            // Waiting here keeps a key press from falling between two bubbles.
            QTRY_VERIFY(!text(QStringLiteral("tutorialStepTitle")).isEmpty());
            titles << text(QStringLiteral("tutorialStepTitle"));
            lastCounter = text(QStringLiteral("tutorialStepCounter"));
            // The settings step is left out because the selected menu key is not expected to
            // follow it.
            if (help()->tutorialCurrentSection() != QLatin1String("settings"))
                QCOMPARE(view()->selectedMenuKey(), help()->tutorialCurrentSection());
            QTest::keyClick(window(), Qt::Key_Return);
        }
        QCOMPARE(titles.first(), QStringLiteral("Tableau de bord"));
        QCOMPARE(titles.last(), QStringLiteral("Paramètres"));
        // Both %1 marks are replaced by the same number. With nine bubbles, the last counter must
        // read "Étape 9 sur 9".
        QCOMPARE(lastCounter, QStringLiteral("Étape %1 sur %1").arg(titles.size()));
        // As many completed sections as bubbles: each Return also marked its step as done.
        QCOMPARE(store()->preferences().tutorialCompletedSections.size(), titles.size());

        QTRY_VERIFY(shownItem(QStringLiteral("tutorialEndButton")));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(!help()->tutorialIsActive());
        QTRY_VERIFY(!shownItem(QStringLiteral("tutorialCoachLayer")));
    }

    // The bubble's buttons with the mouse: next, back, skip; the backdrop
    // takes the clicks meant for the window under it.
    void bubbleButtonsWithTheMouse()
    {
        enter();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialStartButton")));
        UiTest::click(window(), shownItem(QStringLiteral("tutorialStartButton")));
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialNextButton")));
        QVERIFY(!shownItem(QStringLiteral("tutorialBackButton")));
        // Eight characters take in the space after the number, so "Étape 10" would not pass for
        // step 1.
        QCOMPARE(text(QStringLiteral("tutorialStepCounter")).left(8), QStringLiteral("Étape 1 "));

        UiTest::click(window(), shownItem(QStringLiteral("tutorialNextButton")));
        QTRY_COMPARE(help()->tutorialCurrentSection(), QStringLiteral("clients"));
        // The section changes before the new bubble has finished appearing, and a click needs a
        // button that is on screen. The same wait comes before the other clicks.
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialNextButton")));
        UiTest::click(window(), shownItem(QStringLiteral("tutorialNextButton")));
        QTRY_COMPARE(help()->tutorialCurrentSection(), QStringLiteral("projects"));
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialBackButton")));
        UiTest::click(window(), shownItem(QStringLiteral("tutorialBackButton")));
        QTRY_COMPARE(help()->tutorialCurrentSection(), QStringLiteral("clients"));
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialBackButton")));
        UiTest::click(window(), shownItem(QStringLiteral("tutorialBackButton")));
        QTRY_COMPARE(help()->tutorialCurrentSection(), QStringLiteral("dashboard"));
        QTRY_VERIFY(!shownItem(QStringLiteral("tutorialBackButton")));
        // Going back keeps the completed marks: next jumps over "clients".
        QCOMPARE(store()->preferences().tutorialCompletedSections, (QStringList{"dashboard", "clients"}));
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialNextButton")));
        UiTest::click(window(), shownItem(QStringLiteral("tutorialNextButton")));
        QTRY_COMPARE(help()->tutorialCurrentSection(), QStringLiteral("projects"));

        // A click on the dimmed window changes nothing under it.
        const QString selected = view()->selectedMenuKey();
        // A point near the left edge of the window, under the backdrop. Neither the selected
        // section nor the tour may react.
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 300));
        QCOMPARE(view()->selectedMenuKey(), selected);
        QVERIFY(help()->tutorialIsActive());

        QTRY_VERIFY(shownItem(QStringLiteral("tutorialSkipButton")));
        UiTest::click(window(), shownItem(QStringLiteral("tutorialSkipButton")));
        QTRY_VERIFY(!help()->tutorialIsActive());
        // Skipping ends the tour without the end card, and the invitation stays switched off.
        QVERIFY(!help()->tutorialShowEnd());
        QVERIFY(!store()->preferences().tutorialShouldShowIntro);
    }

    // Both buttons close the invitation without starting the tour. They differ in what is stored:
    // "later" keeps the offer open, "never" withdraws it for good.
    void laterAndNever_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("offeredAgain");
        QTest::addColumn<bool>("neverShow");
        QTest::newRow("later") << "tutorialLaterButton" << true << false;
        QTest::newRow("never") << "tutorialNeverButton" << false << true;
    }

    void laterAndNever()
    {
        QFETCH(QString, button);
        QFETCH(bool, offeredAgain);
        QFETCH(bool, neverShow);
        enter();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(shownItem(button));
        UiTest::click(window(), shownItem(button));
        QTRY_VERIFY(!shownItem(QStringLiteral("tutorialIntroCard")));
        QVERIFY(!help()->tutorialIsActive());
        QCOMPARE(store()->preferences().tutorialNeverShow, neverShow);
        QCOMPARE(store()->preferences().tutorialShouldShowIntro, offeredAgain);
        // Asks again as a later occasion would: the invitation returns after "later" and stays
        // away after "never".
        help()->showTutorialIntroIfNeeded();
        QCOMPARE(help()->showTutorialIntroPopup(), offeredAgain);
    }

    // Sections completed by an earlier run: the tour starts after them and the
    // counter still counts them.
    void startsAtTheFirstSectionNotCompleted()
    {
        enter([](AppPreferences &preferences) { preferences.tutorialCompletedSections = {"dashboard", "clients"}; });
        if (QTest::currentTestFailed())
            return;
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialStartButton")));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialBubble")));
        // Starts at the first section not yet completed.
        QCOMPARE(help()->tutorialCurrentSection(), QStringLiteral("projects"));
        // Two sections already done make this step 3, although it is the first bubble of this run.
        QCOMPARE(text(QStringLiteral("tutorialStepCounter")),
                 QStringLiteral("Étape 3 sur %1").arg(help()->totalSteps()));
        // Back depends on the steps walked in this run, not on the counter: there is none to
        // return to yet.
        QVERIFY(!shownItem(QStringLiteral("tutorialBackButton")));
    }

    // Another session opened from the menu during the tour: no bubble follows
    // the user into it, and the keys of the tour write nothing into its file.
    void aSessionSwitchEndsTheTour()
    {
        AppDatabase other = StoreSandbox::session(QStringLiteral("Autre"), 300);
        // The other session also has its invitation pending and no completed section, so any write
        // by the old tour would show up in these two values.
        other.preferences.tutorialShouldShowIntro = true;
        const QString otherPath = m_w->sandbox.userPath(QStringLiteral("autre.cdb"));
        StoreSandbox::writeSession(otherPath, other);
        enter();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialStartButton")));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialNextButton")));
        UiTest::click(window(), shownItem(QStringLiteral("tutorialNextButton")));
        QTRY_COMPARE(help()->tutorialCurrentSection(), QStringLiteral("clients"));

        // The answer is queued before the shortcut is posted, so the file panel finds it as soon
        // as it asks.
        m_w->panels.answers.enqueue(QUrl::fromLocalFile(otherPath));
        Notifier::shared().post(Notifier::velbraShortcutOpenCDB());
        QQuickItem *change = nullptr;
        // The assignment is repeated at each try until the alert's button exists; the pointer is
        // then used for the click.
        QTRY_VERIFY((change = alertButton(QStringLiteral("Changer"))));
        QVERIFY(UiTest::click(window(), change));
        // The new session id shows that the switch took place, and the overlay's end that it is
        // complete. The tour's state is read only after both.
        QTRY_COMPARE(store()->sessionID(), other.sessionID);
        QTRY_VERIFY(!view()->showDisconnectingOverlay());

        QVERIFY(!help()->tutorialIsActive());
        QVERIFY(!help()->tutorialShowEnd());
        QVERIFY(!help()->showTutorialIntroPopup());
        QVERIFY(!help()->canGoBack());
        QCOMPARE(help()->tutorialCurrentSection(), QStringLiteral("dashboard"));
        // The bubble fades out.
        QTRY_VERIFY(!shownItem(QStringLiteral("tutorialCoachLayer")));
        QTest::keyClick(window(), Qt::Key_Return);
        // Waits a little longer than the tour's own delay, so that a start triggered by the key
        // would have had time to show.
        QTest::qWait(HelpState::tourLayerDelayMs + 100);
        QVERIFY(!help()->tutorialIsActive());
        QVERIFY(store()->preferences().tutorialCompletedSections.isEmpty());
        QVERIFY(store()->preferences().tutorialShouldShowIntro);
        // Read back from the file as well, since the store's values alone would not show what was
        // written to disk.
        const std::optional<AppDatabase> written = StoreSandbox::readSession(otherPath);
        QVERIFY(written);
        QVERIFY(written->preferences.tutorialCompletedSections.isEmpty());
        QVERIFY(written->preferences.tutorialShouldShowIntro);
    }

    // Another session opened while the end card shows: the card goes with the
    // session, so that a tour started in the new one opens on its first step.
    void aSessionSwitchAtTheEndCardLeavesNoEndCard()
    {
        AppDatabase other = StoreSandbox::session(QStringLiteral("Autre"), 301);
        other.preferences.tutorialShouldShowIntro = true;
        const QString otherPath = m_w->sandbox.userPath(QStringLiteral("autre.cdb"));
        StoreSandbox::writeSession(otherPath, other);
        enter();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialStartButton")));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialBubble")));
        for (int guard = 0; guard < 12 && !help()->tutorialShowEnd(); ++guard) {
            QTRY_VERIFY(!text(QStringLiteral("tutorialStepTitle")).isEmpty());
            QTest::keyClick(window(), Qt::Key_Return);
        }
        // Makes sure the card is really on screen before the session changes, and not merely
        // announced by the help state.
        QTRY_VERIFY(shownItem(QStringLiteral("tutorialEndButton")));

        m_w->panels.answers.enqueue(QUrl::fromLocalFile(otherPath));
        Notifier::shared().post(Notifier::velbraShortcutOpenCDB());
        QQuickItem *change = nullptr;
        QTRY_VERIFY((change = alertButton(QStringLiteral("Changer"))));
        QVERIFY(UiTest::click(window(), change));
        QTRY_COMPARE(store()->sessionID(), other.sessionID);
        QTRY_VERIFY(!view()->showDisconnectingOverlay());
        // The state must be cleared at once, while the button may still be fading and is therefore
        // polled.
        QVERIFY(!help()->tutorialShowEnd());
        QTRY_VERIFY(!shownItem(QStringLiteral("tutorialEndButton")));

        QVERIFY(!help()->tutorialIsActive());
        QCOMPARE(help()->tutorialCurrentSection(), QStringLiteral("dashboard"));
    }

    // A tour about to show when the session changes never shows.
    void aTourStartingAsTheSessionChangesNeverShows()
    {
        // A separate help state on the same store, with fake services and two sections. The test
        // can thus send the reset signal itself at a precise moment.
        FakeSectionServices services(store());
        HelpState tour(store(), &services, [] { return QStringList{QStringLiteral("dashboard"), QStringLiteral("clients")}; });
        tour.startTutorial();
        // Starting is not immediate: the tour becomes active only after tourLayerDelayMs. The
        // reset comes within that delay and has to cancel the pending start.
        QVERIFY(!tour.tutorialIsActive());
        Q_EMIT services.sessionFieldsReset();
        QTest::qWait(HelpState::tourLayerDelayMs + 100);
        QVERIFY(!tour.tutorialIsActive());
        // Nothing of the tour reacts any more.
        const AppPreferences before = store()->preferences();
        tour.advanceTutorial();
        tour.skipTutorial();
        tour.dismissTutorialEnd();
        QVERIFY(store()->preferences() == before);
    }
};

QTEST_MAIN(TestGuidedTour)
#include "tst_guided_tour.moc"
