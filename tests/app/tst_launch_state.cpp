/*
 * Drives LaunchViewState directly, with no QML page, and reads back its phase, messages and
 * alerts. Tests build a LaunchFixture and write their session files first, then make a view and
 * its state, since the store reads its session as the view is made. The recent files, the splash
 * flag, the notifier and the saved settings are shared objects that a test sets up for itself.
 * Reading or opening another file ends later and is waited for with the QTRY macros, while a check
 * against the session already held is asserted at once, which is itself part of what is tested.
 */
#include "launch_fixture.h"

#include "app/launch_view_state.h"
#include "appcore/notifier.h"
#include "mainwindow/shell_state.h"
#include "onboarding/onboarding_state.h"
#include "platform/app_settings.h"
#include "platform/settings_writes.h"
#include "store/session_files.h"
#include "support/fake_file_panels.h"
#include "support/ui_test.h"

#include <QSignalSpy>
#include <QtTest>

// The launch screen's state: its phases at appearing and after the splash, the
// beta welcome, the connect flow of a recent session, the open of an existing
// file, the tiles of the picker, and the alerts it owes the user.
class TestLaunchState : public QObject
{
    Q_OBJECT

    struct Launch
    {
        // Members are destroyed in reverse order, so the state goes before the view whose plain
        // pointer it was given. Swapping the two would leave the state with a dangling view during
        // its own destruction.
        std::unique_ptr<ContentView> view;
        std::unique_ptr<LaunchViewState> state;
    };

    // Stops short of calling appear, so that a test can still set the launch flags, the splash
    // flag or the preferences that decide the first phase.
    static Launch launch(LaunchFixture &fixture, const QUrl &chosenFile = QUrl())
    {
        Launch l;
        l.view = fixture.makeView(chosenFile);
        l.state = std::make_unique<LaunchViewState>();
        // Moving the pair out to the caller moves only the owning pointers. The view stays at its
        // address, so the pointer handed over here remains good.
        l.state->setContentView(l.view.get());
        return l;
    }

    // The picker shown, as after the splash.
    static Launch atPicker(LaunchFixture &fixture, const QUrl &chosenFile = QUrl())
    {
        Launch l = launch(fixture, chosenFile);
        // The flag has to be set before appear, which then goes to SessionPicker at once. Without
        // it the state would stay at Loading until the splash is over, as the rows of appearing
        // show.
        l.view->setLaunchSessionPicker(true);
        l.state->appear();
        return l;
    }

    // An empty name is stored as no name at all, not as an empty one. The tile and the lock page
    // then fall back on the file's name, as "s4" for s4.cdb.
    static void addRecent(const QUrl &url, const QString &name = QString())
    {
        RecentFilesStore::shared().add(url, std::nullopt, name.isEmpty() ? std::nullopt : std::optional<QString>(name));
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    // Appearing ------------------------------------------------------------------------------

    void appearing_data()
    {
        // The first four columns are what the state is given, the last three what is expected of
        // it. The phase travels as an int and is compared as one.
        QTest::addColumn<bool>("lockScreen");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<bool>("splashDone");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("onboarding");
        // The rows fix an order of precedence: lock screen, then wizard, then picker, then splash.
        // The wizard row, for one, has both start and picker set and still ends in Onboarding at
        // step 1, with the shared onboarding flag raised.
        QTest::newRow("lock screen wins over the wizard") << true << true << false << false << int(LaunchViewState::LockScreen) << 0 << false;
        QTest::newRow("wizard") << false << true << true << false << int(LaunchViewState::Onboarding) << 1 << true;
        QTest::newRow("picker at once") << false << false << true << false << int(LaunchViewState::SessionPicker) << 0 << false;
        QTest::newRow("waits for the splash") << false << false << false << false << int(LaunchViewState::Loading) << 0 << false;
        QTest::newRow("splash already over") << false << false << false << true << int(LaunchViewState::SessionPicker) << 0 << false;
    }
    void appearing()
    {
        QFETCH(bool, lockScreen);
        QFETCH(bool, start);
        QFETCH(bool, picker);
        QFETCH(bool, splashDone);
        QFETCH(int, phase);
        QFETCH(int, step);
        QFETCH(bool, onboarding);
        LaunchFixture fixture;
        Launch l = launch(fixture);
        // Stored before appear, so that the checks below can find the light mode in the wizard, as
        // "Clair", and in isDark.
        l.view->store()->editPreferences([](AppPreferences &p) { p.appearanceMode = AppAppearanceMode::light; });
        l.view->setLaunchInstantLockScreen(lockScreen);
        l.view->setLaunchInstant(start);
        l.view->setLaunchSessionPicker(picker);
        // Written for the false rows too: the splash flag is shared by the whole process, and a
        // row must not depend on what it held before.
        AppLaunchState::shared().setSplashCompleted(splashDone);
        l.state->appear();
        QCOMPARE(int(l.state->phase()), phase);
        QCOMPARE(l.state->onboardingStep(), step);
        QCOMPARE(AppLaunchState::shared().onboardingInProgress(), onboarding);
        QCOMPARE(l.state->onboarding()->selectedAppearance(), QStringLiteral("Clair"));
        QVERIFY(!l.state->isDark());
        // Leaving the screen has to lower the shared flag even when the wizard was still open, as
        // in the wizard row, where it was raised just above.
        l.state->disappear();
        QVERIFY(!AppLaunchState::shared().onboardingInProgress());
    }

    // The notification that ends the splash moves the state on only from Loading. Posting it again
    // once the wizard is open must not throw the user back to the picker.
    void theSplashEndBringsThePickerOnce()
    {
        LaunchFixture fixture;
        Launch l = launch(fixture);
        l.state->appear();
        QCOMPARE(l.state->phase(), LaunchViewState::Loading);
        QCOMPARE(l.state->pageKey(), QStringLiteral("loading"));
        // The phase is compared on the next line with no wait, so the state has to react inside
        // the post itself.
        Notifier::shared().post(Notifier::velbraWindowExpand());
        QCOMPARE(l.state->phase(), LaunchViewState::SessionPicker);
        QCOMPARE(l.state->pageKey(), QStringLiteral("sessionPicker"));
        QCOMPARE(l.state->phaseAnimationMs(), LaunchViewState::quickAnimationMs);

        l.state->startNewSession();
        QCOMPARE(l.state->phase(), LaunchViewState::Onboarding);
        Notifier::shared().post(Notifier::velbraWindowExpand());
        QCOMPARE(l.state->phase(), LaunchViewState::Onboarding);
    }

    // Covers both ways out of the welcome: closed for now, which leaves the saved key unset, and
    // dismissed for good, which saves it and keeps the welcome from coming at a later start.
    void betaWelcome_data()
    {
        QTest::addColumn<bool>("dismissedForGood");
        QTest::newRow("shown after the picker") << false;
        QTest::newRow("never shown once dismissed for good") << true;
    }
    void betaWelcome()
    {
        QFETCH(bool, dismissedForGood);
        LaunchFixture fixture;
        if (dismissedForGood)
            SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
        Launch l = launch(fixture);
        l.state->appear();
        l.state->continueAfterSplash();
        // The welcome is not due at once: it comes betaWelcomeDelayMs after the picker. The 200 ms
        // added to the wait below give the timer some room.
        QVERIFY(!l.state->showBetaWelcome());
        QTest::qWait(LaunchViewState::betaWelcomeDelayMs + 200);
        QCOMPARE(l.state->showBetaWelcome(), !dismissedForGood);
        if (dismissedForGood)
            return;
        l.state->setBetaWelcomeVisible(false);
        // Settings are written off this thread. Waiting first makes sure that an unwanted write of
        // the key would have reached the disk by the time it is looked for.
        SettingsWrites::waitForWrites();
        QVERIFY(!AppSettings::open()->value(LaunchViewState::betaWelcomeDismissedKey()).toBool());
        // Shown again by hand, to take the other way out with the same state.
        l.state->setShowBetaWelcome(true);
        l.state->dismissBetaWelcomeForever();
        QVERIFY(!l.state->showBetaWelcome());
        // The new value can be read through SettingsWrites at once, before the write has ended.
        // AppSettings reads what is stored, so it is asked only after the wait.
        QVERIFY(SettingsWrites::value(LaunchViewState::betaWelcomeDismissedKey()).toBool());
        SettingsWrites::waitForWrites();
        QVERIFY(AppSettings::open()->value(LaunchViewState::betaWelcomeDismissedKey()).toBool());
    }

    // A session entered before the welcome's moment, or while it shows: the
    // welcome does not stay under the interface, where it would take the
    // keyboard unseen; it comes once the launch screen shows again.
    void theBetaWelcomeWaitsWhileTheSessionIsEntered()
    {
        LaunchFixture fixture;
        Launch l = launch(fixture);
        l.state->appear();
        l.state->continueAfterSplash();
        // Hidden before the delay has run, so that the welcome's moment passes, during the wait
        // below, while the session is entered.
        l.view->setShowLaunchOverlay(false);
        QTest::qWait(LaunchViewState::betaWelcomeDelayMs + 200);
        QVERIFY(!l.state->showBetaWelcome());
        l.view->setShowLaunchOverlay(true);
        // The welcome is still owed, and appears as the launch screen comes back, with no second
        // delay: nothing waits between the two lines.
        QVERIFY(l.state->showBetaWelcome());
        // Shown as the session is entered: it goes with the launch screen.
        l.view->setShowLaunchOverlay(false);
        QVERIFY(!l.state->showBetaWelcome());
        l.view->setShowLaunchOverlay(true);
        QVERIFY(l.state->showBetaWelcome());
    }

    // A session file that could not be read at start is told on the launch
    // screen, with what is wrong and where the copy is kept.
    void anUnreadableSessionIsReported()
    {
        LaunchFixture fixture;
        // Keeps the welcome out of the way, so that the alert is the one thing this launch has to
        // show.
        SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
        const QString database = fixture.sandbox.databasePath();
        // The array is never closed, so the text is not valid JSON. It has to be in place before
        // launch, as the store reads it while the view is made.
        StoreSandbox::writeBytes(database, "{\"projects\": [");
        Launch l = launch(fixture);
        QVERIFY(!l.view->store()->loadError().isEmpty());
        l.state->appear();
        // Appearing alone does not raise the alert; it is held until the splash is over and the
        // picker comes.
        QVERIFY(!l.state->showLoadErrorAlert());
        AppLaunchState::shared().setSplashCompleted(true);
        l.state->continueAfterSplash();
        QVERIFY(l.state->showLoadErrorAlert());
        // Before a save, the message names the file, the store's own error and only the beginning
        // of the copy's name. It is asked for again after the save, when the full path is known.
        QString message = l.state->loadErrorMessage();
        QVERIFY2(message.contains(QDir::toNativeSeparators(database)), qPrintable(message));
        QVERIFY2(message.contains(l.view->store()->loadError()), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("database.illisible-")), qPrintable(message));

        // Once a save has kept the file aside, the copy's place is given.
        QCOMPARE(l.view->store()->save(), std::nullopt);
        const QUrl copy = l.view->store()->unreadableFileCopyURL();
        QVERIFY(!copy.isEmpty());
        message = l.state->loadErrorMessage();
        QVERIFY2(message.contains(QDir::toNativeSeparators(copy.toLocalFile())), qPrintable(message));

        // A launch screen shown again later (after a log-out) does not tell it twice.
        LaunchViewState again;
        // A second state on the same view knows nothing of the first one, so that the alert was
        // told has to be remembered outside the state object.
        again.setContentView(l.view.get());
        again.appear();
        again.continueAfterSplash();
        QVERIFY(!again.showLoadErrorAlert());
    }

    // The connect flow -----------------------------------------------------------------------

    // Reading, parked, known, opening, and the hand-over with the refreshed entry.
    void aRecentSessionOpensOnceItsCodeIsAccepted()
    {
        LaunchFixture fixture;
        // A has no code and is held by the store, B has one and is only listed. What is asked of
        // the lock page can therefore come from B alone.
        const QUrl fileA = fixture.writeSession(QStringLiteral("a.cdb"), QString(), QStringLiteral("Session A"), {}, 100);
        const QUrl fileB = fixture.writeSession(QStringLiteral("b.cdb"), LaunchFixture::digest(QStringLiteral("codeB")),
                                                QStringLiteral("Session B"), {}, 200);
        // Listed under an outdated name on purpose: the lock page shows "Ancien nom" until the
        // open, which then has to put "Session B" in the entry.
        addRecent(fileB, QStringLiteral("Ancien nom"));
        Launch l = atPicker(fixture, fileA);
        LaunchViewState *s = l.state.get();
        QSignalSpy completed(s, &LaunchViewState::completed);

        s->chooseSessionEntry(RecentFilesStore::urlKey(fileB));
        // Reading: the lock page of B at once, its code not known yet.
        QCOMPARE(s->phase(), LaunchViewState::LockScreen);
        QCOMPARE(s->pendingSessionURL(), fileB);
        // An empty optional means that the code has not been read yet. That differs from a session
        // whose code is an empty text, where the optional holds a value.
        QVERIFY(!s->pendingSessionPassword());
        QVERIFY(!s->isConnecting());
        QVERIFY(s->lockScreenAdjacent());
        QCOMPARE(s->lockTitle(), QStringLiteral("Ancien nom"));

        // Parked: a code typed before the read ended waits for it.
        s->setLockPassword(QStringLiteral(" mauvais "));
        s->submitLockCode();
        QCOMPARE(s->pendingSubmittedPassword(), std::optional<QString>(QStringLiteral("mauvais")));
        QVERIFY(s->isConnecting());
        // The end of the read settles the parked code without a second submit. A wrong one ends
        // the connecting view and leaves the field as it was, for the user to correct.
        QTRY_VERIFY(!s->isConnecting());
        QCOMPARE(s->lockErrorMessage(), QStringLiteral("Code incorrect."));
        QCOMPARE(s->lockPassword(), QStringLiteral(" mauvais "));
        QCOMPARE(s->pendingSessionPassword(), std::optional<QString>(LaunchFixture::digest(QStringLiteral("codeB"))));
        // Raised as the page was chosen, this falls by itself a little later, hence the wait.
        QTRY_VERIFY(!s->lockScreenAdjacent());

        // Known: a right code opens B; the store keeps A until then.
        QCOMPARE(l.view->store()->sessionName(), QStringLiteral("Session A"));
        s->setLockPassword(QStringLiteral("codeB"));
        // With the code known, the comparison is made inside the call: the field and the error
        // line are cleared at once. The open itself ends later, and only then is completed sent.
        s->submitLockCode();
        QVERIFY(s->isConnecting());
        QCOMPARE(s->lockErrorMessage(), QString());
        QCOMPARE(s->lockPassword(), QString());
        QTRY_COMPARE(completed.size(), 1);
        QCOMPARE(completed.first().first().toBool(), false);
        // The connecting view stays as the launch screen goes.
        QVERIFY(s->isConnecting());
        QCOMPARE(l.view->store()->sessionName(), QStringLiteral("Session B"));
        QCOMPARE(l.view->store()->defaultCDBFileURL(), fileB);
        // Nothing is pending any more once the session is handed over, and the entry in the list
        // has taken the name read from the file.
        QVERIFY(s->pendingSessionURL().isEmpty());
        QCOMPARE(RecentFilesStore::shared().entries().first().sessionName,
                 std::optional<QString>(QStringLiteral("Session B")));
    }

    // The tile of the session the store read at start, its file as it was
    // read: its code is the store's, known at once, and the right code hands
    // the session over there and then, nothing read, opened or written. Its
    // file replaced meanwhile by another (synced from another computer): the
    // code is that file's, and the file is opened.
    void theSessionHeldIsEnteredWithoutAnOpen_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("as read") << false;
        QTest::newRow("replaced meanwhile") << true;
    }

    void theSessionHeldIsEnteredWithoutAnOpen()
    {
        QFETCH(bool, replaced);
        LaunchFixture fixture;
        const QUrl file = fixture.writeSession(QStringLiteral("Atelier.cdb"), LaunchFixture::digest(QStringLiteral("1234")),
                                               QStringLiteral("Atelier"), {}, 300);
        addRecent(file, QStringLiteral("Atelier"));
        Launch l = atPicker(fixture, file);
        AppDataStore *store = l.view->store();
        QCOMPARE(store->sessionName(), QStringLiteral("Atelier"));
        // Precondition of the short way tested here: the store must recognise the file as the one
        // it holds. Otherwise the session would go through a read and an open.
        QVERIFY(store->holdsSessionOf(file));
        LaunchViewState *s = l.state.get();
        QSignalSpy completed(s, &LaunchViewState::completed);
        // Taken before the choice, to compare at the end: an equal stamp shows that entering the
        // session did not rewrite its file.
        const std::optional<SessionFiles::Stamp> before = SessionFiles::stamp(file.toLocalFile());

        s->chooseSessionEntry(RecentFilesStore::urlKey(file));
        // Compared without a wait. For another file the optional would still be empty here, as its
        // read would not have ended.
        QCOMPARE(s->pendingSessionPassword(), std::optional<QString>(LaunchFixture::digest(QStringLiteral("1234"))));
        QVERIFY(!s->pendingSessionUnreadable());
        if (replaced) {
            AppDatabase other = StoreSandbox::session(QStringLiteral("Durand"), 300);
            other.sessionName = QStringLiteral("Atelier, ailleurs");
            other.preferences.appPassword = LaunchFixture::digest(QStringLiteral("5678"));
            const QString staged = fixture.sandbox.userPath(QStringLiteral("staged.cdb"));
            StoreSandbox::writeSession(staged, other);
            // QFile::rename does not replace an existing file, so the old one is removed first.
            // The new session is written under another name and put in place whole.
            QVERIFY(QFile::remove(file.toLocalFile()) && QFile::rename(staged, file.toLocalFile()));
            // The old code is not that file's.
            s->setLockPassword(QStringLiteral("1234"));
            s->submitLockCode();
            // The digest known since the choice does match 1234, yet the code is refused, because
            // the file is no longer the one that was read. The answer takes a wait here, unlike in
            // the other row.
            QTRY_COMPARE(s->lockErrorMessage(), QStringLiteral("Code incorrect."));
            QVERIFY(!s->isConnecting());
            s->setLockPassword(QStringLiteral("5678"));
            s->submitLockCode();
            QTRY_COMPARE(completed.size(), 1);
            QCOMPARE(store->sessionName(), QStringLiteral("Atelier, ailleurs"));
            // What follows holds only for the file as it was read, where answers come inside the
            // call.
            return;
        }
        s->setLockPassword(QStringLiteral("4321"));
        s->submitLockCode();
        QCOMPARE(s->lockErrorMessage(), QStringLiteral("Code incorrect."));
        s->setLockPassword(QStringLiteral("1234"));
        s->submitLockCode();
        // Exactly one signal, counted right after the submit with no event loop in between: the
        // hand-over is made within the call.
        QCOMPARE(completed.size(), 1);
        // Nothing was opened, so there is no connecting view to keep. After a real open,
        // isConnecting stays true as the launch screen goes.
        QVERIFY(!s->isConnecting());
        QVERIFY(s->pendingSessionURL().isEmpty());
        QVERIFY(!store->isWriting());
        QCOMPARE(SessionFiles::stamp(file.toLocalFile()), before);
        QCOMPARE(store->defaultCDBFileURL(), file);
    }

    // A file whose code cannot be read must not be entered with an empty field, whether the submit
    // comes before the end of the read or after it.
    void anUnreadableSessionNeverOpens()
    {
        LaunchFixture fixture;
        const QString path = fixture.sandbox.userPath(QStringLiteral("c.cdb"));
        // Valid JSON, but the code is a number where a text is expected, so the read ends without
        // a code to compare with.
        StoreSandbox::writeBytes(path, "{\"preferences\": {\"appPassword\": 12}}");
        addRecent(QUrl::fromLocalFile(path));
        Launch l = atPicker(fixture);
        LaunchViewState *s = l.state.get();
        QSignalSpy completed(s, &LaunchViewState::completed);

        // Before the read ended, and after.
        s->chooseSessionEntry(RecentFilesStore::urlKey(QUrl::fromLocalFile(path)));
        // Submitted with nothing typed while the read still runs. The parked attempt ends with the
        // loading error and not with "Code incorrect.", since no code was ever compared.
        s->submitLockCode();
        QTRY_VERIFY(!s->isConnecting());
        QCOMPARE(s->lockErrorMessage(), QStringLiteral("Erreur lors du chargement de la session."));
        QVERIFY(s->pendingSessionUnreadable());
        // The read has failed by now, so this refusal comes at once and no open is started.
        s->submitLockCode();
        QCOMPARE(s->lockErrorMessage(), QStringLiteral("Erreur lors du chargement de la session."));
        QVERIFY(!s->isConnecting());
        // Leaves time for an open started by mistake to end and send its signal, which the count
        // below would then show.
        QTest::qWait(100);
        QCOMPARE(completed.size(), 0);
    }

    // The preview accepts the code, the store refuses the file: the error line,
    // and "Valider" tries again.
    void aFailedOpenStaysOnTheLockPage()
    {
        LaunchFixture fixture;
        const QString path = fixture.sandbox.userPath(QStringLiteral("d.cdb"));
        // The empty code is readable, so an empty field is accepted. The rest of what a session
        // needs is absent, and it is the open that fails.
        StoreSandbox::writeBytes(path, "{\"preferences\": {\"appPassword\": \"\"}}");
        addRecent(QUrl::fromLocalFile(path));
        Launch l = atPicker(fixture);
        LaunchViewState *s = l.state.get();
        QSignalSpy completed(s, &LaunchViewState::completed);
        s->chooseSessionEntry(RecentFilesStore::urlKey(QUrl::fromLocalFile(path)));
        // Waits until the code is known, so that the submit below starts the open itself and is
        // not parked.
        QTRY_VERIFY(s->pendingSessionPassword());
        s->submitLockCode();
        QVERIFY(s->isConnecting());
        QTRY_VERIFY(!s->isConnecting());
        QCOMPARE(s->lockErrorMessage(), QStringLiteral("Erreur lors du chargement de la session."));
        // The session stays pending after the failure. This is what gives the next submit a file
        // to open.
        QCOMPARE(s->pendingSessionURL(), QUrl::fromLocalFile(path));

        // A whole session now stands at the same path. The second submit succeeds without going
        // back to the picker, so the failure was not kept as final.
        StoreSandbox::writeSession(path, StoreSandbox::session());
        s->submitLockCode();
        QTRY_COMPARE(completed.size(), 1);
    }

    // Two listed sessions are chosen in turn, to check that the pending one decides: it blocks
    // another choice while it lasts, and a result that belongs to a session already left is not
    // taken for it.
    void goingBackDropsALateResultAndFreesThePicker()
    {
        LaunchFixture fixture;
        // Neither session has a name and their codes are short plain texts, so a code or a title
        // from the wrong file is easy to tell: "b" against "c".
        const QUrl fileB = fixture.writeSession(QStringLiteral("b.cdb"), QStringLiteral("b"), QString(), {}, 200);
        const QUrl fileC = fixture.writeSession(QStringLiteral("c.cdb"), QStringLiteral("c"), QString(), {}, 300);
        addRecent(fileB);
        addRecent(fileC);
        Launch l = atPicker(fixture);
        LaunchViewState *s = l.state.get();

        s->chooseSessionEntry(RecentFilesStore::urlKey(fileB));
        // A choice while a session is pending does nothing.
        s->chooseSessionEntry(RecentFilesStore::urlKey(fileC));
        QCOMPARE(s->pendingSessionURL(), fileB);

        s->setLockPassword(QStringLiteral("x"));
        // Going back drops the pending session and the typed code, and turns the slide around.
        // Without the first, the choice of C below would do nothing.
        s->leaveLockScreen();
        QCOMPARE(s->phase(), LaunchViewState::SessionPicker);
        QVERIFY(!s->slideForward());
        QVERIFY(s->lockScreenAdjacent());
        QVERIFY(s->pendingSessionURL().isEmpty());
        QCOMPARE(s->lockPassword(), QString());

        s->chooseSessionEntry(RecentFilesStore::urlKey(fileC));
        // Hands over B's code by hand while C is pending, as a slow read would. The URL does not
        // match, so it is dropped: the optional is still empty on the next line, and the wait then
        // brings C's own code.
        s->receiveStoredCode(fileB, QStringLiteral("b"), {});
        QVERIFY(!s->pendingSessionPassword());
        QTRY_COMPARE(s->pendingSessionPassword(), std::optional<QString>(QStringLiteral("c")));
        QCOMPARE(s->lockTitle(), QStringLiteral("c"));
    }

    // Follows an entry whose file is gone through both answers of the alert: forgotten, which
    // takes it off the list, and found elsewhere, which replaces it. In the end one entry is left,
    // at the new place.
    void aMissingRecentFileRaisesItsAlert()
    {
        LaunchFixture fixture;
        const QUrl gone = fixture.writeSession(QStringLiteral("gone.cdb"), QString());
        const QUrl other = fixture.writeSession(QStringLiteral("other.cdb"), QString());
        addRecent(gone);
        addRecent(other);
        // Removed only after it was listed, so that the list holds an entry with no file behind
        // it.
        QFile::remove(gone.toLocalFile());
        Launch l = atPicker(fixture);
        LaunchViewState *s = l.state.get();

        s->chooseSessionEntry(RecentFilesStore::urlKey(gone));
        // The absence is noticed inside the choice: the alert is up at once and the picker stays,
        // with no lock page shown in between.
        QVERIFY(s->showMissingFileAlert());
        QCOMPARE(s->phase(), LaunchViewState::SessionPicker);
        QCOMPARE(s->missingFileMessage(), QStringLiteral("Le fichier « gone.cdb » n'a pas pu être localisé. Il a peut-être "
                                                         "été déplacé ou supprimé."));
        s->forgetMissingFile();
        QVERIFY(!s->missingFileEntry());
        QCOMPARE(RecentFilesStore::shared().entries().size(), 1);
        QCOMPARE(RecentFilesStore::shared().entries().first().urlString, RecentFilesStore::urlKey(other));
        // With no missing entry left, a second call must change nothing: the other session is
        // still listed.
        s->forgetMissingFile();
        QCOMPARE(RecentFilesStore::shared().entries().size(), 1);

        // "Choisir le nouvel emplacement" opens the panel in the file's folder.
        FakeFilePanels panels;
        // While its file exists, this entry opens the lock page as usual. Leaving it frees the
        // picker, since a choice made with a session pending is ignored.
        s->chooseSessionEntry(RecentFilesStore::urlKey(other));
        s->leaveLockScreen();
        // The file was moved: the entry found at its new place replaces the old one.
        const QUrl moved = QUrl::fromLocalFile(other.toLocalFile() + QStringLiteral(".moved.cdb"));
        QVERIFY(QFile::rename(other.toLocalFile(), moved.toLocalFile()));
        s->chooseSessionEntry(RecentFilesStore::urlKey(other));
        // The answer has to be queued before the call, because the panel is asked, and the missing
        // entry cleared, before relocateMissingFile returns.
        panels.answers.enqueue(moved);
        s->relocateMissingFile();
        QVERIFY(!s->missingFileEntry());
        QCOMPARE(panels.titles, QStringList{QStringLiteral("Ouvrir une base de données")});
        // The folder is worked out from the old path, which still tells where to begin looking
        // although the file has left it.
        QCOMPARE(panels.startFolders, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(other.toLocalFile()).absolutePath())});
        QTRY_COMPARE(s->phase(), LaunchViewState::LockScreen);
        // One entry, as before the move: the new place takes over from the old one and is not
        // added next to it.
        QCOMPARE(RecentFilesStore::shared().entries().size(), 1);
        QCOMPARE(RecentFilesStore::shared().entries().first().urlString, RecentFilesStore::urlKey(moved));
    }

    // Recovery from the launch screen's lock page acts on the pending session:
    // its questions, its file; the session held by the store is untouched, and
    // the lock page then takes the new code.
    void recoveryFromTheLockPageActsOnThePendingSession()
    {
        LaunchFixture fixture;
        // A has no question and B has one. The link to the recovery therefore tells which of the
        // two sessions the lock page is asking about.
        const QUrl fileA = fixture.writeSession(QStringLiteral("a.cdb"), LaunchFixture::digest(QStringLiteral("codeA")),
                                                QStringLiteral("Session A"), {}, 100);
        const QUrl fileB = fixture.writeSession(QStringLiteral("b.cdb"), LaunchFixture::digest(QStringLiteral("codeB")),
                                                QStringLiteral("Session B"),
                                                {LaunchFixture::question(7, QStringLiteral("Couleur ?"), QStringLiteral("Bleu"))}, 200);
        addRecent(fileB);
        Launch l = atPicker(fixture, fileA);
        LaunchViewState *s = l.state.get();
        ShellState *shell = l.view->shell();
        QSignalSpy completed(s, &LaunchViewState::completed);
        QVERIFY(!s->showForgotLink()); // the store's session A has no question

        s->chooseSessionEntry(RecentFilesStore::urlKey(fileB));
        // The link can only show once the read of B has brought its questions, hence the wait.
        QTRY_VERIFY(s->showForgotLink());
        // The code of the session held by the store must not open the pending one.
        s->setLockPassword(QStringLiteral("codeA"));
        s->submitLockCode();
        QCOMPARE(s->lockErrorMessage(), QStringLiteral("Code incorrect."));

        s->forgotPassword();
        QVERIFY(shell->showForgotPassword());
        QCOMPARE(shell->recoveryFile(), fileB);
        QCOMPARE(shell->recoveryQuestions().size(), 1);
        shell->selectRecoveryQuestion(0);
        // Typed in small letters while the stored answer is "Bleu": the case of an answer does not
        // count.
        shell->setForgotAnswer(QStringLiteral("bleu"));
        shell->verifyRecoveryAnswer();
        shell->setForgotNewCode(QStringLiteral("nouveauB"));
        shell->setForgotNewCodeConfirm(QStringLiteral("nouveauB"));
        shell->saveRecoveredCode();
        QCOMPARE(shell->forgotPhase(), 3);
        // The "Code incorrect." of the earlier attempt is cleared by the recovery, so it does not
        // greet the user back on the lock page.
        QCOMPARE(s->lockErrorMessage(), QString());
        shell->setShowForgotPassword(false);

        // Three places hold a code here: the store's memory and A's file, both of which keep
        // codeA, and B's file, the only one to take the new code.
        QCOMPARE(l.view->store()->preferences().appPassword, LaunchFixture::digest(QStringLiteral("codeA")));
        QCOMPARE(LaunchFixture::readSession(fileA)->preferences.appPassword, LaunchFixture::digest(QStringLiteral("codeA")));
        QCOMPARE(LaunchFixture::readSession(fileB)->preferences.appPassword, LaunchFixture::digest(QStringLiteral("nouveauB")));

        // The tile is not chosen again, so the pending code itself must have followed the
        // recovery. Otherwise the old code would still pass and the new one be refused.
        s->setLockPassword(QStringLiteral("codeB"));
        s->submitLockCode();
        QCOMPARE(s->lockErrorMessage(), QStringLiteral("Code incorrect."));
        s->setLockPassword(QStringLiteral("nouveauB"));
        s->submitLockCode();
        QTRY_COMPARE(completed.size(), 1);
        QCOMPARE(l.view->store()->sessionName(), QStringLiteral("Session B"));
        QCOMPARE(l.view->store()->preferences().appPassword, LaunchFixture::digest(QStringLiteral("nouveauB")));
        // Checked again after the open, which must not bring the former code back into the file.
        QCOMPARE(LaunchFixture::readSession(fileB)->preferences.appPassword, LaunchFixture::digest(QStringLiteral("nouveauB")));
    }

    // The loaded session's lock page checks the store's code.
    void theLoadedSessionUnlocksAgainstTheStore()
    {
        LaunchFixture fixture;
        // The code is stored here as plain text and not as a digest, and the lock page has to
        // accept it in that form as well. With no session name, the title is the file's, "a".
        const QUrl fileA = fixture.writeSession(QStringLiteral("a.cdb"), QStringLiteral("plain"), QString(), {}, 100);
        Launch l = launch(fixture, fileA);
        l.view->setLaunchInstantLockScreen(true);
        l.state->appear();
        LaunchViewState *s = l.state.get();
        QSignalSpy completed(s, &LaunchViewState::completed);
        QCOMPARE(s->lockTitle(), QStringLiteral("a"));
        s->setLockPassword(QStringLiteral("nope"));
        s->submitLockCode();
        QCOMPARE(s->lockErrorMessage(), QStringLiteral("Code incorrect."));
        QCOMPARE(completed.size(), 0);
        // Spaces around the code are left out of the comparison: "  plain " passes for "plain".
        s->setLockPassword(QStringLiteral("  plain "));
        s->submitLockCode();
        // The session is already loaded, so nothing has to be opened and the signal has come by
        // the time submitLockCode returns.
        QCOMPARE(completed.size(), 1);
        QCOMPARE(s->lockErrorMessage(), QString());
        QCOMPARE(s->lockPassword(), QString());
    }

    // Opening an existing file -----------------------------------------------------------------

    void openingAnExistingFile()
    {
        LaunchFixture fixture;
        const QUrl fileB = fixture.writeSession(QStringLiteral("b.cdb"), LaunchFixture::digest(QStringLiteral("codeB")),
                                                QStringLiteral("Session B"), {}, 200);
        const QString bad = fixture.sandbox.userPath(QStringLiteral("bad.cdb"));
        StoreSandbox::writeBytes(bad, "pas une session");
        Launch l = atPicker(fixture);
        LaunchViewState *s = l.state.get();
        FakeFilePanels panels;

        // Cancelled: nothing.
        s->openExistingSessionFile();
        QCOMPARE(s->phase(), LaunchViewState::SessionPicker);

        // A file that cannot be opened is told, and the picker stays.
        panels.answers.enqueue(QUrl::fromLocalFile(bad));
        s->openExistingSessionFile();
        QTRY_VERIFY(s->showOpenFailedAlert());
        QVERIFY(!s->openFailedMessage().isEmpty());
        QCOMPARE(s->phase(), LaunchViewState::SessionPicker);
        // A file that failed to open must not find its way into the recent files.
        QVERIFY(RecentFilesStore::shared().entries().isEmpty());

        panels.answers.enqueue(fileB);
        s->openExistingSessionFile();
        // The lock page comes only once the file has been opened, and the entry is then listed
        // with the name found inside it.
        QTRY_COMPARE(s->phase(), LaunchViewState::LockScreen);
        QCOMPARE(RecentFilesStore::shared().entries().first().urlString, RecentFilesStore::urlKey(fileB));
        QCOMPARE(RecentFilesStore::shared().entries().first().sessionName, std::optional<QString>(QStringLiteral("Session B")));
        // Written off this thread, then on disk.
        SettingsWrites::waitForWrites();
        QVERIFY(AppSettings::open()->value(AppSettings::recentCDBEntries()).toByteArray().contains(
            RecentFilesStore::urlKey(fileB).toUtf8()));
        // Unlike a session chosen by its tile, this one is already in the store before its code is
        // asked. Nothing is pending, the code is checked against the store, and completed comes
        // within the submit.
        QVERIFY(s->pendingSessionURL().isEmpty());
        QCOMPARE(s->lockTitle(), QStringLiteral("Session B"));
        s->setLockPassword(QStringLiteral("codeB"));
        QSignalSpy completed(s, &LaunchViewState::completed);
        s->submitLockCode();
        QCOMPARE(completed.size(), 1);
    }

    // Tiles and wizard ---------------------------------------------------------------------------

    void tilesOfThePicker()
    {
        // Checks what the picker derives from the list: its subtitle, how many tiles it shows and
        // in which order, their names, and the path shown under the pointer.
        LaunchFixture fixture;
        Launch l = atPicker(fixture);
        LaunchViewState *s = l.state.get();
        QCOMPARE(s->pickerSubtitle(), QStringLiteral("Créez votre première session ou ouvrez un fichier existant"));
        // Six files are listed, s0 to s5, and only the last is given a name, with spaces around
        // it.
        for (int i = 0; i < 6; ++i)
            addRecent(fixture.writeSession(QStringLiteral("s%1.cdb").arg(i), QString()), i == 5 ? QStringLiteral("  Atelier  ") : QString());
        QCOMPARE(s->pickerSubtitle(), QStringLiteral("Sélectionnez votre session ou créez-en une nouvelle"));
        const QVariantList tiles = s->recentTiles();
        // Four tiles at most, the latest entry first: s5 comes under its trimmed name "Atelier",
        // then s4 under its file's name, and the two oldest are left out.
        QCOMPARE(tiles.size(), 4);
        QCOMPARE(tiles.at(0).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Atelier"));
        QCOMPARE(tiles.at(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("s4"));

        RecentEntry unformed;
        // With no URL to take a name from, the tile uses the display name and strips the extension
        // as often as it is there: "vieux.cdb.cdb" gives "vieux".
        unformed.urlString = QStringLiteral("");
        unformed.displayName = QStringLiteral("vieux.cdb.cdb");
        QCOMPARE(LaunchViewState::tileName(unformed), QStringLiteral("vieux"));

        // The tile is known by its URL key, while the path shown is a local one with the
        // separators of the platform. Leaving the tile clears it.
        s->updateHoveredSession(true, tiles.at(1).toMap().value(QStringLiteral("urlString")).toString());
        QCOMPARE(s->hoveredPath(), QDir::toNativeSeparators(fixture.sandbox.userPath(QStringLiteral("s4.cdb"))));
        s->updateHoveredSession(false, QString());
        QCOMPARE(s->hoveredPath(), QString());
    }

    // Two files of one session (a copy exported, then opened) show its name
    // both: their tiles say what tells them apart, here their folders; a tile
    // of a name of its own says nothing more. The distinction follows the list.
    void tilesOfOneSessionSayWhatTellsThemApart()
    {
        LaunchFixture fixture;
        Launch l = atPicker(fixture);
        LaunchViewState *s = l.state.get();
        const QUrl other = fixture.writeSession(QStringLiteral("Autre.cdb"), QString(), QStringLiteral("Autre"));
        // The same file name and the same session name as the copy below: only the folders,
        // Documents and Copies, can tell the two apart.
        const QUrl original = fixture.writeSession(QStringLiteral("Documents/Atelier Un.cdb"), QString(), QStringLiteral("Atelier Un"));
        const QUrl copy = fixture.writeSession(QStringLiteral("Copies/Atelier Un.cdb"), QString(), QStringLiteral("Atelier Un"));
        // The order of these calls is the order of the tiles turned around: the copy, added last,
        // comes first.
        addRecent(other, QStringLiteral("Autre"));
        addRecent(original, QStringLiteral("Atelier Un"));
        addRecent(copy, QStringLiteral("Atelier Un"));
        // Asks for the tiles anew at each call, so the second comparison sees the list as changed.
        // A tile with nothing to add reads "Autre / ", with an empty end.
        const auto lines = [s] {
            QStringList found;
            for (const QVariant &tile : s->recentTiles())
                found << tile.toMap().value(QStringLiteral("name")).toString() + QStringLiteral(" / ")
                             + tile.toMap().value(QStringLiteral("distinction")).toString();
            return found;
        };
        QCOMPARE(lines(), (QStringList{"Atelier Un / Dossier Copies", "Atelier Un / Dossier Documents", "Autre / "}));

        // Once the copy goes from the list, the original is alone with its name.
        RecentFilesStore::shared().remove(RecentFilesStore::urlKey(copy));
        QCOMPARE(lines(), (QStringList{"Atelier Un / ", "Autre / "}));
    }

    // The current file tile: a session being created whose file is not listed.
    // It resumes the wizard at the code step only while the session has no code.
    void theCurrentFileTile_data()
    {
        QTest::addColumn<QString>("storedCode");
        QTest::addColumn<int>("phase");
        // A code that is already stored must not be passed over by resuming the wizard, so the
        // second row expects the lock page in its place.
        QTest::newRow("no code yet: the code step") << QString() << int(LaunchViewState::Onboarding);
        QTest::newRow("a code: the lock page") << LaunchFixture::digest(QStringLiteral("1234")) << int(LaunchViewState::LockScreen);
    }
    void theCurrentFileTile()
    {
        QFETCH(QString, storedCode);
        QFETCH(int, phase);
        LaunchFixture fixture;
        const QUrl file = fixture.writeSession(QStringLiteral("En création.cdb"), storedCode, QString(), {}, 400);
        Launch l = atPicker(fixture, file);
        LaunchViewState *s = l.state.get();
        QVERIFY(s->showCurrentFileTile());
        // Shown without its extension, like the names of the other tiles.
        QCOMPARE(s->currentFileName(), QStringLiteral("En création"));

        s->resumeCurrentFileSetup();
        QCOMPARE(int(s->phase()), phase);
        QVERIFY(s->slideForward());
        if (phase == LaunchViewState::Onboarding) {
            // Step 4 is the one that asks for the code: the steps before it are not gone through
            // again.
            QCOMPARE(s->onboardingStep(), 4);
            QVERIFY(AppLaunchState::shared().onboardingInProgress());
        } else {
            QVERIFY(!AppLaunchState::shared().onboardingInProgress());
            // The file is the one the store holds, so nothing is pending. The code is checked
            // against the store and completed comes within the call.
            QVERIFY(s->pendingSessionURL().isEmpty());
            QSignalSpy completed(s, &LaunchViewState::completed);
            s->setLockPassword(QStringLiteral("1234"));
            s->submitLockCode();
            QCOMPARE(completed.size(), 1);
        }

        // Once listed, the file has a tile among the recent ones and would otherwise show twice.
        addRecent(file);
        QVERIFY(!s->showCurrentFileTile());
        // The list is emptied so that the finished onboarding is left as the only reason to hide
        // the tile.
        RecentFilesStore::shared().clear();
        l.view->setHasCompletedOnboarding(true);
        QVERIFY(!s->showCurrentFileTile());
    }

    // A new session starts from a clean wizard and an empty store, whatever was typed or loaded
    // before, and the file of the session let go must stay as it was.
    void startingANewSession()
    {
        LaunchFixture fixture;
        const QUrl file = fixture.writeSession(QStringLiteral("a.cdb"), QString(), QStringLiteral("Session A"), {}, 100);
        addRecent(file);
        Launch l = atPicker(fixture, file);
        LaunchViewState *s = l.state.get();
        // The flag, the name, the code and the modules are all moved away from their starting
        // values, so that the checks after startNewSession show a real reset and not values never
        // touched.
        l.view->setHasCompletedOnboarding(true);
        s->onboarding()->setSessionNameInput(QStringLiteral("brouillon"));
        s->onboarding()->setCode(QStringLiteral("1"));
        s->onboarding()->setModules({});

        s->startNewSession();
        QCOMPARE(s->phase(), LaunchViewState::Onboarding);
        QCOMPARE(s->onboardingStep(), 1);
        QCOMPARE(s->pageKey(), QStringLiteral("step_1"));
        QVERIFY(AppLaunchState::shared().onboardingInProgress());
        // The store lets go of the file as well as the name. If it kept the URL, what is entered
        // for the new session could be saved over Session A.
        QVERIFY(l.view->store()->defaultCDBFileURL().isEmpty());
        QCOMPARE(l.view->store()->sessionName(), QString());
        QVERIFY(!l.view->hasCompletedOnboarding());
        QCOMPARE(s->onboarding()->sessionNameInput(), QString());
        QCOMPARE(s->onboarding()->code(), QString());
        // One question is there from the start, ready to be filled in, so the reset list is not
        // empty.
        QCOMPARE(s->onboarding()->securityQAs().size(), 1);
        QCOMPARE(s->onboarding()->modules(), LaunchModules::defaultModuleCards());

        // Leaving slides back to the picker and lowers the shared flag raised by startNewSession.
        s->leaveOnboarding();
        QCOMPARE(s->phase(), LaunchViewState::SessionPicker);
        QVERIFY(!s->slideForward());
        QVERIFY(!AppLaunchState::shared().onboardingInProgress());
        // Read back from disk: emptying the store did not write its empty state into the former
        // file.
        QCOMPARE(StoreSandbox::readSession(file.toLocalFile())->sessionName, std::optional<QString>(QStringLiteral("Session A")));
    }
};

QTEST_MAIN(TestLaunchState)
#include "tst_launch_state.moc"
