/*
 * Drives the lock screen and the code recovery steps through ShellState, and checks what they
 * leave in the view, the store, the shared menu and launch states, and the session files read back
 * from disk. The tests that need a view build their own LaunchFixture first and ask it for one, so
 * store content and files are set per test. Recovery moves through the values of forgotPhase: 0 to
 * choose a question, 1 to answer it, 2 to enter the new code, 3 once it is saved. The open session
 * is saved in the background, so its tests poll with the QTRY macros, while another file is
 * already written when saveRecoveredCode returns. Assertions placed right after a call therefore
 * check the state before the event loop runs again, and their order matters.
 */
#include "launch_fixture.h"

#include "app/launch_view_state.h"
#include "mainwindow/shell_state.h"
#include "navigation/navigation_state.h"
#include "support/ui_test.h"

#include <QSignalSpy>
#include <QtTest>

// The lock screen of an open session and code recovery: the code rule against
// the open session's stored forms, locking, leaving, and recovery of the open
// session's code or of a session file the launch screen is about to open.
class TestLockScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the application is set up before any view
    // exists.
    void initTestCase() { UiTest::setupApplication(); }

    // The rows pair a stored form with what is typed. A stored digest is matched against the
    // digest of the typed text, any other stored text against the typed text itself.
    void unlock_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("unlocks");
        const QString digest = LaunchFixture::digest(QStringLiteral("Code 7"));
        QTest::newRow("digest") << digest << "Code 7" << true;
        // Only the ends are trimmed: "\n Code 7 " becomes "Code 7", with its inner space kept, and
        // so gives the stored digest.
        QTest::newRow("digest, spaces around") << digest << "\n Code 7 " << true;
        // Case counts for the code, unlike for a recovery answer, which is folded before it is
        // compared.
        QTest::newRow("digest, wrong case") << digest << "code 7" << false;
        QTest::newRow("older plain code") << "7777" << "7777" << true;
        // The digest of a plain code is no substitute for it: "7777" is stored, so only "7777"
        // opens the session.
        QTest::newRow("older plain code, digest typed") << "7777" << LaunchFixture::digest(QStringLiteral("7777")) << false;
        QTest::newRow("no code, empty") << "" << "" << true;
        // Two spaces trim to nothing, which equals having no code; the next row shows that a real
        // character is still refused.
        QTest::newRow("no code, spaces") << "" << "  " << true;
        QTest::newRow("no code, something typed") << "" << "a" << false;
        // Only the lower-case form counts as a digest. In upper case it is compared as plain text,
        // and "Code 7" differs from it.
        QTest::newRow("upper-case digest is a plain code") << digest.toUpper() << "Code 7" << false;
    }
    void unlock()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, unlocks);
        LaunchFixture fixture;
        auto view = fixture.makeView();
        ShellState *shell = view->shell();
        // Loading replaces an older plain code by its digest; set the stored form as it stands.
        view->store()->editPreferences([&](AppPreferences &p) { p.appPassword = stored; });
        // A new view starts locked, so the result below comes from unlockSession and not from the
        // starting state.
        QVERIFY(shell->isLocked());

        shell->setUnlockPassword(typed);
        // Focus is set first so that its release can be seen; unlockSession drops it whether the
        // code is right or wrong.
        shell->setLockFieldFocused(true);
        shell->unlockSession();
        QVERIFY(!shell->lockFieldFocused());
        QCOMPARE(!shell->isLocked(), unlocks);
        QCOMPARE(view->sessionIsConnected(), unlocks);
        if (unlocks) {
            QCOMPARE(shell->unlockPassword(), QString());
            QCOMPARE(shell->unlockErrorMessage(), QString());
            // The menu state holds the session under the key form used by the recent files, not
            // the raw URL, so both sides have to go through urlKey to match.
            QCOMPARE(MenuCommandsState::shared().currentSessionURLString(),
                     RecentFilesStore::urlKey(AppDataStore::defaultDatabaseURL()));
            // Polled because the entry flag may turn true only once the event loop runs.
            QTRY_VERIFY(view->didAnimateEntry());
        } else {
            QCOMPARE(shell->unlockErrorMessage(), QStringLiteral("Code incorrect."));
            // A refused code stays in the field, so the user can correct it instead of typing it
            // again.
            QCOMPARE(shell->unlockPassword(), typed);
            // Earlier rows that unlocked have filled this shared value, so finding it empty also
            // shows that nothing carries over from one row to the next.
            QCOMPARE(MenuCommandsState::shared().currentSessionURLString(), QString());
        }
    }

    void lockingClearsTheFieldsAndFocusesAfterwards()
    {
        LaunchFixture fixture;
        auto view = fixture.makeView();
        ShellState *shell = view->shell();
        // Unlocks by the setter alone, then gives the fields values that differ from a fresh lock
        // screen, so that each reset made by lockSession is visible.
        shell->setIsLocked(false);
        view->setDidAnimateEntry(true);
        shell->setUnlockPassword(QStringLiteral("x"));
        shell->setUnlockErrorMessage(QStringLiteral("Code incorrect."));
        shell->setShowUnlockPassword(true);

        shell->lockSession();
        QVERIFY(shell->isLocked());
        QCOMPARE(shell->lockAnimationMs(), ShellState::lockAnimation);
        QVERIFY(!view->didAnimateEntry());
        QCOMPARE(shell->unlockPassword(), QString());
        QCOMPARE(shell->unlockErrorMessage(), QString());
        QVERIFY(shell->showUnlockPassword()); // the clear-text choice stays
        QCOMPARE(view->selectedMenuKey(), QStringLiteral("dashboard"));
        QVERIFY(!view->navigation()->isSidebarOpen());
        // Focus arrives after lockSession has returned. This check has to stay ahead of the
        // polling one, which runs the event loop and lets the focus come.
        QVERIFY(!shell->lockFieldFocused());
        QTRY_VERIFY(shell->lockFieldFocused());

        // With the dashboard turned off, the first section still on.
        view->store()->editPreferences([](AppPreferences &p) {
            p.sidebarMenuItems = SidebarMenuItemConfig::defaultItems();
            for (SidebarMenuItemConfig &item : p.sidebarMenuItems)
                item.isEnabled = item.defaultKey != QLatin1String("dashboard") && item.defaultKey != QLatin1String("calendar");
        });
        // Starts from a section other than the dashboard, with the sidebar open, so the second
        // lock has both a selection and a sidebar to reset.
        view->setSelectedMenuKey(QStringLiteral("settings"));
        shell->setIsLocked(false);
        view->navigation()->setIsSidebarOpen(true);
        shell->lockSession();
        // The expected key is read from the navigation instead of being written here, so the test
        // holds whatever the order of the default items.
        QCOMPARE(view->selectedMenuKey(), view->navigation()->enabledMenuKeys().first());
        QVERIFY(view->selectedMenuKey() != QLatin1String("dashboard"));
        QVERIFY(!view->navigation()->isSidebarOpen());
    }

    // The dashboard wins wherever it stands in the list: second of three in the first row, it is
    // still chosen. Without it the first enabled key is taken, and an empty list falls back to the
    // dashboard, so there is always a key to select.
    void landingSection_data()
    {
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("landing");
        QTest::newRow("dashboard enabled") << QStringList{"clients", "dashboard", "settings"} << "dashboard";
        QTest::newRow("dashboard disabled") << QStringList{"clients", "projects", "settings"} << "clients";
        QTest::newRow("nothing enabled") << QStringList{} << "dashboard";
    }
    // Calls the static rule directly, with no fixture or view, since the result depends only on
    // the list passed in.
    void landingSection()
    {
        QFETCH(QStringList, enabled);
        QFETCH(QString, landing);
        QCOMPARE(ShellState::landingMenuKey(enabled), landing);
    }

    void leavingGoesToThePickerAndSaves()
    {
        LaunchFixture fixture;
        auto view = fixture.makeView();
        ShellState *shell = view->shell();
        // The setup moves the shared states, the view and the fields away from their resting
        // values; otherwise the checks after leaving could pass without anything having been
        // reset.
        AppLaunchState::shared().setOnboardingInProgress(true);
        MenuCommandsState::shared().setCurrentSessionURLString(QStringLiteral("file:///x.cdb"));
        view->setSessionIsConnected(true);
        view->setShowLaunchOverlay(false);
        view->store()->setSessionName(QStringLiteral("Quittée"));
        shell->setShowUnlockPassword(true);
        shell->setUnlockPassword(QStringLiteral("abc"));
        view->navigation()->setIsSidebarOpen(true);
        view->setSelectedMenuKey(QStringLiteral("clients"));
        // Kept from before the call, because leaving has to give the launch view a new identifier.
        const QUuid launchID = view->launchViewID();

        shell->leaveLockedSession();
        // Leaving lifts the lock without a code, but the session is disconnected and the launch
        // overlay covers the view, as the next checks require.
        QVERIFY(!shell->isLocked());
        QCOMPARE(shell->lockAnimationMs(), ShellState::leaveAnimation);
        QVERIFY(view->showLaunchOverlay());
        QVERIFY(view->launchSessionPicker());
        QVERIFY(view->launchViewID() != launchID);
        QCOMPARE(view->launchTransition(), ContentView::TowardSessions);
        QVERIFY(!view->sessionIsConnected());
        // Leaving also resets the clear-text choice, whereas locking keeps it.
        QVERIFY(!shell->showUnlockPassword());
        QCOMPARE(shell->unlockPassword(), QString());
        QVERIFY(!view->navigation()->isSidebarOpen());
        QCOMPARE(view->selectedMenuKey(), QStringLiteral("dashboard"));
        QCOMPARE(MenuCommandsState::shared().currentSessionURLString(), QString());
        QVERIFY(!AppLaunchState::shared().onboardingInProgress());
        // Written by the writer, after the screen has moved on.
        QTRY_VERIFY(LaunchFixture::readSession(AppDataStore::defaultDatabaseURL())
                    && LaunchFixture::readSession(AppDataStore::defaultDatabaseURL())->sessionName
                           == std::optional<QString>(QStringLiteral("Quittée")));
    }

    // Recovery of the open session: questions of the store, answer folded,
    // new code trimmed, stored as its digest and saved.
    void recoveryOfTheOpenSession()
    {
        LaunchFixture fixture;
        auto view = fixture.makeView();
        ShellState *shell = view->shell();
        AppDataStore *store = view->store();
        store->setSecurityQuestions({LaunchFixture::question(1, QStringLiteral("Ville natale ?"), QStringLiteral("Saint-Étienne")),
                                     LaunchFixture::question(2, QStringLiteral("Premier animal ?"), QStringLiteral("Médor"))});
        // The stored code differs from anything typed below, so the later checks can tell whether
        // the store was touched.
        store->editPreferences([](AppPreferences &p) { p.appPassword = LaunchFixture::digest(QStringLiteral("oublié")); });
        QVERIFY(shell->hasSecurityQuestions());
        // Leftovers of a failed unlock; a successful recovery has to clear both, which is checked
        // near the end.
        shell->setUnlockPassword(QStringLiteral("essai"));
        shell->setUnlockErrorMessage(QStringLiteral("Code incorrect."));

        shell->openCodeRecovery();
        QVERIFY(shell->showForgotPassword());
        QCOMPARE(shell->forgotPhase(), 0);
        QCOMPARE(shell->recoveryQuestions(), store->securityQuestions());

        // The argument is a position in the list counted from zero, so 1 picks the second
        // question.
        shell->selectRecoveryQuestion(1);
        QCOMPARE(shell->forgotPhase(), 1);
        QCOMPARE(shell->forgotSelectedQuestionText(), QStringLiteral("Premier animal ?"));
        // The flag is false for an empty answer, yet verifyRecoveryAnswer can still be called from
        // the keyboard and has to refuse by itself.
        QVERIFY(!shell->canVerifyAnswer());
        shell->verifyRecoveryAnswer(); // Return in the empty field
        QCOMPARE(shell->forgotAnswerError(), QStringLiteral("Réponse incorrecte. Vérifiez la casse et les espaces."));
        // Accents count: "Medor" does not match "Médor". Case and surrounding blanks do not, so "
        // MÉDOR \n" is accepted below.
        shell->setForgotAnswer(QStringLiteral("Medor"));
        shell->verifyRecoveryAnswer();
        QCOMPARE(shell->forgotPhase(), 1);
        shell->setForgotAnswer(QStringLiteral("  MÉDOR \n"));
        QVERIFY(shell->canVerifyAnswer());
        shell->verifyRecoveryAnswer();
        QCOMPARE(shell->forgotPhase(), 2);
        QCOMPARE(shell->forgotAnswerError(), QString());

        shell->setForgotNewCode(QStringLiteral("   "));
        shell->setForgotNewCodeConfirm(QStringLiteral("   "));
        // The flag compares the fields as typed, so three spaces in both are enough for it. The
        // save trims them, finds nothing left and refuses, so the empty case is caught there.
        QVERIFY(shell->canSaveNewCode());
        shell->saveRecoveredCode();
        QCOMPARE(shell->forgotNewCodeError(), QStringLiteral("Le code ne peut pas être vide."));
        shell->setForgotNewCode(QStringLiteral("neuf"));
        shell->setForgotNewCodeConfirm(QStringLiteral("neu"));
        QVERIFY(!shell->canSaveNewCode());
        QVERIFY(shell->newCodeConfirmMismatch());
        // Called although canSaveNewCode is false, to show that the save checks the confirmation
        // itself.
        shell->saveRecoveredCode();
        QCOMPARE(shell->forgotNewCodeError(), QStringLiteral("Les codes ne correspondent pas."));
        QCOMPARE(shell->forgotPhase(), 2);
        // After two refused saves the store still holds the former digest: the checks run before
        // anything is changed.
        QCOMPARE(store->preferences().appPassword, LaunchFixture::digest(QStringLiteral("oublié")));

        // Created just before the valid save, so the count of 1 below shows that the ignored
        // second save sent no signal.
        QSignalSpy saved(shell, &ShellState::recoveredCodeSaved);
        // The spaces are trimmed before the digest is made, so " neuf " is stored as the digest of
        // "neuf" and the session later opens with "neuf".
        shell->setForgotNewCode(QStringLiteral(" neuf "));
        shell->setForgotNewCodeConfirm(QStringLiteral(" neuf "));
        shell->saveRecoveredCode();
        // Written in the background: the step waits for the file, and a
        // second save asked meanwhile does nothing.
        QVERIFY(shell->isSavingNewCode());
        QCOMPARE(shell->forgotPhase(), 2);
        shell->setForgotNewCode(QStringLiteral("autre"));
        shell->setForgotNewCodeConfirm(QStringLiteral("autre"));
        shell->saveRecoveredCode();
        QTRY_COMPARE(shell->forgotPhase(), 3);
        QVERIFY(!shell->isSavingNewCode());
        QCOMPARE(shell->forgotNewCodeError(), QString());
        QCOMPARE(store->preferences().appPassword, LaunchFixture::digest(QStringLiteral("neuf")));
        // The file can be read without polling here, since phase 3 is reached only once it is
        // written.
        QCOMPARE(LaunchFixture::readSession(AppDataStore::defaultDatabaseURL())->preferences.appPassword,
                 LaunchFixture::digest(QStringLiteral("neuf")));
        QCOMPARE(shell->unlockPassword(), QString());
        QCOMPARE(shell->unlockErrorMessage(), QString());
        QCOMPARE(saved.size(), 1);
        QVERIFY(shell->isLocked()); // recovery never unlocks

        // Closing leaves the lock screen locked and gives its field the focus.
        shell->setShowForgotPassword(false);
        // Polled, as the focus comes back after the recovery has closed.
        QTRY_VERIFY(shell->lockFieldFocused());
        shell->setUnlockPassword(QStringLiteral("neuf"));
        shell->unlockSession();
        QVERIFY(!shell->isLocked());

        // Reopening starts again at step 0 with empty fields.
        shell->openCodeRecovery();
        QCOMPARE(shell->forgotPhase(), 0);
        QCOMPARE(shell->forgotSelectedQuestionText(), QString());
        QCOMPARE(shell->forgotNewCode(), QString());
    }

    // Recovery of a session file that is not the open one: its own questions,
    // and the new code written into that file alone.
    void recoveryOfAPendingFileLeavesTheOpenSessionAlone()
    {
        LaunchFixture fixture;
        const QUrl fileA = fixture.writeSession(QStringLiteral("a.cdb"), LaunchFixture::digest(QStringLiteral("codeA")),
                                                QStringLiteral("Session A"),
                                                {LaunchFixture::question(1, QStringLiteral("Question A ?"), QStringLiteral("a"))}, 100);
        const QList<SecurityQuestion> questionsB{LaunchFixture::question(2, QStringLiteral("Question B ?"), QStringLiteral("b"))};
        const QUrl fileB = fixture.writeSession(QStringLiteral("b.cdb"), LaunchFixture::digest(QStringLiteral("codeB")),
                                                QStringLiteral("Session B"), questionsB, 200);
        auto view = fixture.makeView(fileA);
        AppDataStore *store = view->store();
        QCOMPARE(store->sessionName(), QStringLiteral("Session A"));
        // Taken after the view has opened the file, so anything written while loading is already
        // included and only a write made by the recovery would show as a difference.
        const QByteArray bytesA = StoreSandbox::readBytes(fileA.toLocalFile());
        ShellState *shell = view->shell();

        QSignalSpy saved(shell, &ShellState::recoveredCodeSaved);
        // The questions come with the call, because the store holds those of session A and knows
        // nothing of this file's.
        shell->openCodeRecoveryForFile(fileB, questionsB);
        QCOMPARE(shell->recoveryQuestions(), questionsB);
        shell->selectRecoveryQuestion(0);
        // "B" matches the stored answer "b" by the same folding as for the open session.
        shell->setForgotAnswer(QStringLiteral("B"));
        shell->verifyRecoveryAnswer();
        QCOMPARE(shell->forgotPhase(), 2);
        shell->setForgotNewCode(QStringLiteral("nouveauB"));
        shell->setForgotNewCodeConfirm(QStringLiteral("nouveauB"));
        shell->saveRecoveredCode();
        // Compared without polling: on this path the file is written before saveRecoveredCode
        // returns.
        QCOMPARE(shell->forgotPhase(), 3);

        QCOMPARE(LaunchFixture::readSession(fileB)->preferences.appPassword, LaunchFixture::digest(QStringLiteral("nouveauB")));
        // Only the code is replaced in the file; the session name written by the fixture is still
        // there.
        QCOMPARE(LaunchFixture::readSession(fileB)->sessionName, std::optional<QString>(QStringLiteral("Session B")));
        QCOMPARE(store->preferences().appPassword, LaunchFixture::digest(QStringLiteral("codeA")));
        QCOMPARE(StoreSandbox::readBytes(fileA.toLocalFile()), bytesA);
        QCOMPARE(saved.size(), 1);
        // The signal carries the file and the digest of the new code, not the code in clear text,
        // so a receiver has to compare or store it as a digest.
        QCOMPARE(saved.first().at(0).toUrl(), fileB);
        QCOMPARE(saved.first().at(1).toString(), LaunchFixture::digest(QStringLiteral("nouveauB")));
    }

    // A recent entry naming the store's own file is recovered through the
    // store: a code written behind its back would be lost at its next save.
    void recoveryOfTheStoresOwnFileGoesThroughTheStore()
    {
        LaunchFixture fixture;
        const QUrl fileA = fixture.writeSession(QStringLiteral("a.cdb"), LaunchFixture::digest(QStringLiteral("codeA")),
                                                QStringLiteral("Session A"),
                                                {LaunchFixture::question(1, QStringLiteral("Question A ?"), QStringLiteral("a"))}, 100);
        auto view = fixture.makeView(fileA);
        ShellState *shell = view->shell();
        // The empty list is passed on purpose: for the store's own file it is ignored and the
        // questions are taken from the store.
        shell->openCodeRecoveryForFile(fileA, {});
        QCOMPARE(shell->recoveryQuestions(), view->store()->securityQuestions());
        shell->selectRecoveryQuestion(0);
        shell->setForgotAnswer(QStringLiteral("a"));
        shell->verifyRecoveryAnswer();
        shell->setForgotNewCode(QStringLiteral("neuf"));
        shell->setForgotNewCodeConfirm(QStringLiteral("neuf"));
        shell->saveRecoveredCode();
        // Polled, unlike for another file, because this save goes through the store and ends in
        // the background.
        QTRY_COMPARE(shell->forgotPhase(), 3);
        QCOMPARE(view->store()->preferences().appPassword, LaunchFixture::digest(QStringLiteral("neuf")));
        // A further save writes the store's content again. Had the new code reached only the file,
        // this would bring the digest of "codeA" back.
        view->store()->save();
        QCOMPARE(LaunchFixture::readSession(fileA)->preferences.appPassword, LaunchFixture::digest(QStringLiteral("neuf")));
    }

    // A new code that cannot be written is told, and the step stays.
    void aFailedWriteIsShown()
    {
        LaunchFixture fixture;
        const QList<SecurityQuestion> questions{LaunchFixture::question(2, QStringLiteral("Question B ?"), QStringLiteral("b"))};
        const QUrl fileB = fixture.writeSession(QStringLiteral("b.cdb"), QString(), QStringLiteral("Session B"), questions, 200);
        auto view = fixture.makeView();
        ShellState *shell = view->shell();
        QSignalSpy saved(shell, &ShellState::recoveredCodeSaved);
        shell->openCodeRecoveryForFile(fileB, questions);
        shell->selectRecoveryQuestion(0);
        shell->setForgotAnswer(QStringLiteral("b"));
        shell->verifyRecoveryAnswer();
        shell->setForgotNewCode(QStringLiteral("neuf"));
        shell->setForgotNewCodeConfirm(QStringLiteral("neuf"));
        // Replaced after the answer has been accepted, so the recovery gets as far as the save and
        // fails there, on content that is no longer a session.
        StoreSandbox::writeBytes(fileB.toLocalFile(), "plus une session");

        shell->saveRecoveredCode();
        QCOMPARE(shell->forgotPhase(), 2);
        // Only the start of the message is compared, which leaves room for a cause after it. With
        // no signal sent, the launch screen is not told of a code that was not saved.
        QVERIFY(shell->forgotNewCodeError().startsWith(QStringLiteral("Le nouveau code n’a pas pu être enregistré")));
        QCOMPARE(saved.size(), 0);
    }

    // A new code that the open session's files cannot take is told, and the
    // former code stays the one that unlocks, in memory and on disk.
    void aFailedSaveOfTheOpenSessionKeepsTheFormerCode()
    {
        LaunchFixture fixture;
        const QList<SecurityQuestion> questions{LaunchFixture::question(1, QStringLiteral("Ville ?"), QStringLiteral("Lyon"))};
        const QUrl chosen = fixture.writeSession(QStringLiteral("a.cdb"), LaunchFixture::digest(QStringLiteral("ancien")),
                                                 QStringLiteral("Session A"), questions);
        auto view = fixture.makeView(chosen);
        ShellState *shell = view->shell();
        AppDataStore *store = view->store();
        QCOMPARE(store->securityQuestions(), questions);
        // The chosen file cannot be replaced any more: a folder took its name.
        QVERIFY(QFile::remove(chosen.toLocalFile()));
        QVERIFY(QDir().mkpath(chosen.toLocalFile()));

        shell->openCodeRecovery();
        shell->selectRecoveryQuestion(0);
        shell->setForgotAnswer(QStringLiteral("lyon"));
        shell->verifyRecoveryAnswer();
        shell->setForgotNewCode(QStringLiteral("neuf"));
        shell->setForgotNewCodeConfirm(QStringLiteral("neuf"));
        // Each call accounts for one message, so two errors are expected from the single save.
        // They have to be announced before it, and the test fails if either does not come.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Erreur sauvegarde")));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Erreur sauvegarde")));
        shell->saveRecoveredCode();
        QVERIFY(shell->isSavingNewCode());
        // Waits for the end of the save and not for a phase, since a failed save leaves the phase
        // at 2 and a wait for 3 would time out.
        QTRY_VERIFY(!shell->isSavingNewCode());
        QCOMPARE(shell->forgotPhase(), 2);
        QVERIFY(shell->forgotNewCodeError().startsWith(QStringLiteral("Le nouveau code n’a pas pu être enregistré")));
        // The store has to return to the former digest once the write fails; otherwise the session
        // would open in memory with a code that its files do not hold.
        QCOMPARE(store->preferences().appPassword, LaunchFixture::digest(QStringLiteral("ancien")));
        // Reads the default database, not the chosen file, whose name now belongs to a folder.
        QCOMPARE(LaunchFixture::readSession(AppDataStore::defaultDatabaseURL())->preferences.appPassword,
                 LaunchFixture::digest(QStringLiteral("ancien")));

        shell->setShowForgotPassword(false);
        shell->setUnlockPassword(QStringLiteral("ancien"));
        shell->unlockSession();
        QVERIFY(!shell->isLocked());
    }
};

// Supplies main and runs the private slots as tests. The moc output is included after it because a
// Q_OBJECT class defined in a .cpp file needs its meta-object code compiled in the same unit.
QTEST_MAIN(TestLockScreen)
#include "tst_lock_screen.moc"
