// Session files in the main window: export, the open requests and their
// decision table, switch and reset, missing file, failed save and copy
// elsewhere, log-out and new session.

#include "appcore/launch_state.h"
#include "appcore/notifier.h"
#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/components_state.h"
#include "help/help_state.h"
#include "mainwindow/content_view.h"
#include "mainwindow/shell_state.h"
#include "navigation/navigation_state.h"
#include "platform/settings_writes.h"
#include "store/app_data_store.h"
#include "store/session_rules.h"
#include "store/store_sandbox.h"
#include "support/fake_file_panels.h"
#include "support/slow_saves.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Both the recent list and the menu state identify a session by this text, so expected values go
// through the same function instead of being spelled out by hand in each check.
QString urlKey(const QString &path)
{
    return RecentFilesStore::urlKey(QUrl::fromLocalFile(path));
}

// Reads the feedback as it stands at the moment of the call. A check made after a second action
// has to call it again, as the relocation test does once the copy is written.
ActionFeedback feedbackOf(const ContentView &view)
{
    return view.components()->appFeedback();
}

// Presses the button of a card with that label.
void press(AppAlertConfig *config, const QString &label)
{
    // The window's alert functions hand over a card that the caller must free. The owner lives
    // until this helper returns, so the card still exists while its button's action runs, and it
    // is freed on the early returns too.
    std::unique_ptr<AppAlertConfig> owned(config);
    // The label must match exactly, accents and the ellipsis character included, and the first
    // match wins. Tests thus depend on the French wording of the cards: a renamed button ends in
    // the failure below, not in a silent pass.
    for (AppDialogButton *button : config->buttons()) {
        if (button->label() == label) {
            button->run();
            return;
        }
    }
    QFAIL(qPrintable("no button " + label));
}

// Counts the old and the new name of the same status together. A list holding both "Validé" and
// "Accepté" gives 2, which is how the tests notice that a duplicate has crept in, whichever
// spelling it has.
int acceptedStatusCount(const QList<TagItem> &statuses)
{
    int count = 0;
    for (const TagItem &status : statuses) {
        const QString name = SessionRules::foldedName(status.name);
        // The comparison yields 0 or 1, which is added to the count. The literals are in lower
        // case, so the count relies on the folded name being in lower case with its accents kept.
        count += name == QStringLiteral("validé") || name == QStringLiteral("accepté");
    }
    return count;
}

} // namespace

// Each test builds its own sandbox and window, while the recent list, menu state, launch state and
// notifier are shared by the whole process. Where a test has a window, the sandbox is declared
// before it: locals are destroyed in reverse order, so the window goes while its folders still
// exist. Keep that order in new tests.
class TestSessionActions : public QObject
{
    Q_OBJECT

private:
    // Holds the settings folder for the whole run. As a member it is removed only with the test
    // object, after the last test has finished.
    QTemporaryDir m_home;

    // A window whose session is open and unlocked, on its own file.
    static void enterSession(ContentView &view, const QString &path)
    {
        bool done = false;
        // The answer comes through a callback, so the test has to keep the event loop turning
        // until it arrives. On an error the check leaves the callback before the flag is set, and
        // the wait below then runs out as well.
        view.store()->openDatabase(QUrl::fromLocalFile(path), [&](const std::optional<StoreOperationError> &error) {
            QVERIFY(!error);
            done = true;
        });
        QTRY_VERIFY(done);
        view.completeLaunch(false);
        QVERIFY(view.sessionIsConnected());
    }

    // Writes a session with one client and returns its path. The client's last name serves as the
    // mark of the file: finding "Autre" in the store later proves that this file was loaded, not
    // merely that its address was recorded.
    static QString writeSession(StoreSandbox &sandbox, const QString &name, const QString &client, int id)
    {
        const QString path = sandbox.userPath(name);
        StoreSandbox::writeSession(path, StoreSandbox::session(client, id));
        return path;
    }

private Q_SLOTS:
    // Runs once, before the tests build their first window. On Unix, Qt settings take the user's
    // folder from this variable, so setting it here keeps the tests out of the settings of the
    // person running them.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    }

    // Runs before each test and before each data row, since the shared objects outlive the window
    // of the previous one. For example, a wizard flag left by the row "file manager, wizard" would
    // make the next row, "file manager, no session", ask to abandon the wizard instead of opening
    // the file.
    void init()
    {
        SettingsWrites::clearAll();
        RecentFilesStore::shared().clear();
        MenuCommandsState::shared().setCurrentSessionURLString(QString());
        AppLaunchState::shared().setOnboardingInProgress(false);
    }

    // Paths are relative to the sandbox root. An empty current path stands for a window with no
    // open session, which must never count as the same file.
    void sameSessionFileFollowsLinksAndDots_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("same");
        QTest::newRow("same path") << "user/a.cdb" << "user/a.cdb" << true;
        QTest::newRow("link to it") << "user/link.cdb" << "user/a.cdb" << true;
        // The single dot drops out and "sub/.." cancels itself, so "user/./sub/../a.cdb" names
        // user/a.cdb. A plain comparison of the two texts would call them different.
        QTest::newRow("dot and double dot") << "user/./sub/../a.cdb" << "user/a.cdb" << true;
        QTest::newRow("other file") << "user/b.cdb" << "user/a.cdb" << false;
        // Both spellings are written as separate files by the test, so this row expects a file
        // system that tells capitals from small letters.
        QTest::newRow("letter case") << "user/A.cdb" << "user/a.cdb" << false;
        QTest::newRow("no open session") << "user/a.cdb" << "" << false;
    }
    void sameSessionFileFollowsLinksAndDots()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, current);
        QFETCH(bool, same);
        StoreSandbox sandbox;
        StoreSandbox::writeBytes(sandbox.userPath("a.cdb"), "{}");
        StoreSandbox::writeBytes(sandbox.userPath("b.cdb"), "{}");
        StoreSandbox::writeBytes(sandbox.userPath("A.cdb"), "{}");
        // The folder exists so that the path passing through "sub/.." can be followed on disk and
        // not only as text.
        QDir().mkpath(sandbox.root() + "/user/sub");
        // QFile::link takes the existing file first and the name of the new link second. The check
        // matters because, without the link, the second row would compare against a name that
        // leads nowhere.
        QVERIFY(QFile::link(sandbox.root() + "/user/a.cdb", sandbox.root() + "/user/link.cdb"));
        const QUrl url = QUrl::fromLocalFile(sandbox.root() + "/" + chosen);
        // The open session is passed as its key text and the chosen file as a URL. No session
        // gives a null text, because joining an empty name to the root would produce the key of
        // the sandbox folder instead.
        const QString text = current.isEmpty() ? QString() : urlKey(sandbox.root() + "/" + current);
        QCOMPARE(ContentView::isSameSessionFile(url, text), same);
        // Checked in every row: a text that does not name a local file never matches, even though
        // its last part is also "a.cdb".
        QVERIFY(!ContentView::isSameSessionFile(url, QStringLiteral("http://example.org/a.cdb")));
    }

    // One row for each tested pair of request and window state. The source of the request matters
    // as well as the state: a file from the file manager or the recent list has to ask before it
    // ends the wizard, while the menu command opens at once.
    void openRequestsFollowTheDecisionTable_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("menu, no session") << "menu" << "none" << "open";
        // The same state as in the row "file manager, wizard", with another outcome. Choosing a
        // file in the panel from the menu is taken as the decision itself, so no question follows.
        QTest::newRow("menu, wizard, no session") << "menu" << "wizard" << "open";
        QTest::newRow("menu, same file") << "menu" << "same" << "already open";
        QTest::newRow("menu, other file") << "menu" << "other" << "switch";
        QTest::newRow("file manager, wizard") << "file" << "wizard" << "abandon";
        QTest::newRow("file manager, no session") << "file" << "none" << "open";
        QTest::newRow("file manager, same file") << "file" << "same" << "already open";
        QTest::newRow("file manager, other file") << "file" << "other" << "switch";
        QTest::newRow("recent, wizard") << "recent" << "wizard" << "abandon";
        QTest::newRow("recent, no session") << "recent" << "none" << "open";
        // The entry stays in the recent list while its file is deleted just before the request.
        // The outcome must be the missing-file card and not a failed open.
        QTest::newRow("recent gone, no session") << "recent gone" << "none" << "missing";
        QTest::newRow("recent, other file") << "recent" << "other" << "switch";
    }
    void openRequestsFollowTheDecisionTable()
    {
        QFETCH(QString, request);
        QFETCH(QString, state);
        QFETCH(QString, outcome);
        StoreSandbox sandbox;
        FakeFilePanels panels;
        const QString current = writeSession(sandbox, "current.cdb", "Actuel", 100);
        const QString other = writeSession(sandbox, "other.cdb", "Autre", 200);
        ContentView view;
        // Only these two states need a session that has been entered. For "none" and "wizard" the
        // window stays on its launch screen.
        if (state == "same" || state == "other")
            enterSession(view, current);
        if (state == "wizard")
            AppLaunchState::shared().setOnboardingInProgress(true);
        // Newer entries come first in the recent list. With this one added beforehand, the later
        // check that the chosen file leads the list passes for menu and file manager requests only
        // if handling the request recorded that file.
        RecentFilesStore::shared().add(QUrl::fromLocalFile(sandbox.userPath("older.cdb")));
        const QString chosen = state == "same" ? current : other;
        // Taken after the session has been entered, as a baseline. An open that goes through
        // changes this identifier, while a mere question must leave it alone.
        const QUuid launchID = view.launchViewID();

        if (request == "menu") {
            // The answer is queued before the command is posted, because the panel is asked during
            // the post itself. The title is checked on the line right after it, without any wait.
            panels.answers.enqueue(QUrl::fromLocalFile(chosen));
            Notifier::shared().post(Notifier::velbraShortcutOpenCDB());
            QCOMPARE(panels.titles, QStringList{"Ouvrir une base de données"});
        } else if (request == "file") {
            Notifier::shared().post(Notifier::velbraOpenCDBFile(), QUrl::fromLocalFile(chosen));
        } else {
            RecentFilesStore::shared().add(QUrl::fromLocalFile(chosen), std::nullopt, QStringLiteral("Autre"));
            // A copy of the entry is taken while the file still exists, and the notification
            // carries that copy. Deleting the file afterwards therefore leaves the request itself
            // unchanged.
            const RecentEntry entry = *RecentFilesStore::shared().entry(urlKey(chosen));
            if (request == "recent gone")
                QVERIFY(QFile::remove(chosen));
            Notifier::shared().post(Notifier::velbraOpenRecentCDB(), QVariant::fromValue(entry));
        }

        if (outcome == "open") {
            // The open finishes later, so this line waits for the store to adopt the file, and the
            // checks below rely on that wait. The session is then loaded but not entered: the
            // launch screen comes back in its lock form.
            QTRY_COMPARE(view.store()->defaultCDBFileURL(), QUrl::fromLocalFile(chosen));
            QCOMPARE(view.store()->clients().first().lastName, QStringLiteral("Autre"));
            QVERIFY(view.launchViewID() != launchID);
            QVERIFY(view.launchInstantLockScreen());
            QCOMPARE(RecentFilesStore::shared().entries().first().urlString, urlKey(chosen));
        } else {
            // Nothing is expected to happen here, so there is no condition to wait for. The pause
            // gives an open started by mistake some time to show itself.
            QTest::qWait(50);
            QVERIFY(view.launchViewID() == launchID);
        }
        // The five flags are compared in each row, not only the one expected. For "recent, wizard"
        // only the question about an entry may be true and the other four must be false, so two
        // cards raised at once would fail.
        QCOMPARE(view.showAlreadyOpenAlert(), outcome == "already open");
        QCOMPARE(view.showSwitchSessionForRecentAlert(), outcome == "switch");
        QCOMPARE(view.showAbandonOnboardingForFile(), outcome == "abandon" && request == "file");
        QCOMPARE(view.showAbandonOnboardingForEntry(), outcome == "abandon" && request == "recent");
        QCOMPARE(view.showMissingFileAlert(), outcome == "missing");
        if (outcome == "switch") {
            // Recorded at once, with what the list knew of it.
            QCOMPARE(RecentFilesStore::shared().entries().first().urlString, urlKey(chosen));
            // Checked before the next line reads through it, since the pending entry may be empty.
            QVERIFY(view.pendingOpenEntry());
            QCOMPARE(view.pendingOpenEntry()->urlString, urlKey(chosen));
        }
        if (outcome == "missing")
            QCOMPARE(view.missingFileEntry()->urlString, urlKey(chosen));
        if (outcome == "abandon" && request == "file")
            QCOMPARE(view.pendingOpenURL(), QUrl::fromLocalFile(chosen));
    }

    // No answer is queued, which the fake panels treat as a cancelled choice. Both panels must
    // have been asked, and after that nothing may change: no new launch view, no feedback and no
    // error card.
    void cancelledPanelsDoNothing()
    {
        StoreSandbox sandbox;
        FakeFilePanels panels;
        ContentView view;
        const QUuid launchID = view.launchViewID();
        view.handleShortcutOpenCDB();
        view.handleShortcutExportCDB();
        QCOMPARE(panels.titles, (QStringList{"Ouvrir une base de données", "Exporter la base de données"}));
        // The list holds a single name although two panels were shown, because only the export
        // panel proposes one. A session without a file is offered as "Session sans titre.cdb".
        QCOMPARE(panels.suggestedNames, QStringList{"Session sans titre.cdb"});
        QVERIFY(view.launchViewID() == launchID);
        QVERIFY(!feedbackOf(view).isPresent());
        QVERIFY(!view.showSessionFileErrorAlert());
    }

    // An export is a copy. The session does not move to the exported file, so the store still has
    // no file of its own and the recent list stays empty after a success.
    void exportWritesTheChosenFileOrTellsWhy()
    {
        StoreSandbox sandbox;
        FakeFilePanels panels;
        ContentView view;
        view.store()->setSessionName(QStringLiteral("Atelier"));
        // The space, the apostrophe and the accent in the folder name make sure that the success
        // message shows the plain path and not its percent-encoded URL form.
        const QString target = sandbox.userPath("Exports d'été/copie.cdb");
        panels.answers.enqueue(QUrl::fromLocalFile(target));
        view.handleShortcutExportCDB();
        QCOMPARE(StoreSandbox::readSession(target)->sessionName, std::optional<QString>("Atelier"));
        const ActionFeedback feedback = feedbackOf(view);
        QCOMPARE(feedback.title, QStringLiteral("Export réussi"));
        QCOMPARE(feedback.message, "Base de données exportée dans :\n" + target);
        QVERIFY(view.store()->defaultCDBFileURL().isEmpty());
        QVERIFY(RecentFilesStore::shared().entries().isEmpty());

        // Nothing creates the folder "gone", so the file cannot be written. The failure must be
        // told on the session file error card, under the title for exports.
        panels.answers.enqueue(QUrl::fromLocalFile(sandbox.root() + "/gone/copie.cdb"));
        view.handleShortcutExportCDB();
        QVERIFY(view.showSessionFileErrorAlert());
        std::unique_ptr<AppAlertConfig> card(view.sessionFileErrorAlertConfig());
        QCOMPARE(card->title(), QStringLiteral("Export impossible"));
        QVERIFY(!card->message().isEmpty());
    }

    // A name typed in the save panel without the extension still gives a
    // session file that the open panels and the file manager recognise.
    void savedFileNamesCarryTheSessionExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("typed without extension") << "/tmp/Sauvegarde" << "/tmp/Sauvegarde.cdb";
        QTest::newRow("with extension") << "/tmp/Sauvegarde.cdb" << "/tmp/Sauvegarde.cdb";
        // The extension is recognised whatever its case, and the user's capitals are kept: the
        // name becomes neither "Sauvegarde.cdb" nor "Sauvegarde.CDB.cdb".
        QTest::newRow("extension in capitals") << "/tmp/Sauvegarde.CDB" << "/tmp/Sauvegarde.CDB";
        QTest::newRow("other extension kept, session one added") << "/tmp/mars.json" << "/tmp/mars.json.cdb";
        // A dot is not enough to make an extension. The name "v1.2 été" keeps its whole text and
        // gains ".cdb"; cutting at the last dot would have produced "v1.cdb".
        QTest::newRow("dots inside the name") << "/tmp/v1.2 été" << "/tmp/v1.2 été.cdb";
        // A cancelled panel gives an empty URL, which must stay empty. Adding the extension to it
        // would turn a cancelled choice into a file name.
        QTest::newRow("cancelled") << "" << "";
    }
    void savedFileNamesCarryTheSessionExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        // The extension is derived from the filters and not given separately, so this line first
        // makes sure that the session filters yield "cdb". The rows below depend on it.
        QCOMPARE(FilePanels::filterSuffix(FilePanels::sessionFileFilters()), QStringLiteral("cdb"));
        const QUrl url = chosen.isEmpty() ? QUrl() : QUrl::fromLocalFile(chosen);
        const QUrl expected = saved.isEmpty() ? QUrl() : QUrl::fromLocalFile(saved);
        QCOMPARE(FilePanels::withFilterSuffix(url, FilePanels::sessionFileFilters()), expected);
        // Filters that name no extension leave the name alone.
        QCOMPARE(FilePanels::withFilterSuffix(url, {QStringLiteral("Tous les fichiers (*)")}), url);
    }

    // A file that cannot be read must leave the session in memory untouched. The session
    // identifier taken before the open is the proof, and the window must not move to the lock
    // screen either.
    void failedOpenIsShown()
    {
        StoreSandbox sandbox;
        ContentView view;
        const QString broken = sandbox.userPath("broken.cdb");
        StoreSandbox::writeBytes(broken, "not a session");
        const QUuid sessionID = view.store()->sessionID();
        Notifier::shared().post(Notifier::velbraOpenCDBFile(), QUrl::fromLocalFile(broken));
        QTRY_VERIFY(view.showSessionFileErrorAlert());
        QCOMPARE(view.sessionFileErrorTitle(), QStringLiteral("Ouverture impossible"));
        QCOMPARE(view.store()->sessionID(), sessionID);
        QVERIFY(!view.launchInstantLockScreen());
    }

    // Covers the three ways out of the wizard question: cancelling it, accepting it, and accepting
    // it when the file has disappeared in the meantime.
    void abandoningTheWizardOpensTheFile()
    {
        StoreSandbox sandbox;
        const QString other = writeSession(sandbox, "other.cdb", "Autre", 200);
        ContentView view;
        AppLaunchState::shared().setOnboardingInProgress(true);
        view.handleOpenCDBFile(QUrl::fromLocalFile(other));
        press(view.abandonOnboardingForFileAlertConfig(), "Annuler");
        // Cancelling must drop the pending file. Otherwise it would remain attached to a question
        // that the user has already answered.
        QVERIFY(view.pendingOpenURL().isEmpty());

        view.handleOpenCDBFile(QUrl::fromLocalFile(other));
        press(view.abandonOnboardingForFileAlertConfig(), "Ouvrir");
        // The pending file is cleared as soon as the button is pressed, before the open has
        // finished. The next line still has to wait for the store.
        QVERIFY(view.pendingOpenURL().isEmpty());
        QTRY_COMPARE(view.store()->defaultCDBFileURL(), QUrl::fromLocalFile(other));
        QVERIFY(!AppLaunchState::shared().onboardingInProgress());
        QVERIFY(view.launchInstantLockScreen());

        // A recent session whose file has gone meanwhile is told, not opened.
        AppLaunchState::shared().setOnboardingInProgress(true);
        const QString gone = writeSession(sandbox, "gone.cdb", "Parti", 300);
        RecentFilesStore::shared().add(QUrl::fromLocalFile(gone));
        view.handleOpenRecentCDB(*RecentFilesStore::shared().entry(urlKey(gone)));
        QVERIFY(view.showAbandonOnboardingForEntry());
        // The file is deleted while the question is on screen, after the request was accepted as
        // valid. The window must therefore look for the file again when "Ouvrir" is pressed, and
        // the session opened earlier stays in place.
        QVERIFY(QFile::remove(gone));
        press(view.abandonOnboardingForEntryAlertConfig(), "Ouvrir");
        QVERIFY(!view.pendingOpenEntry());
        QVERIFY(view.showMissingFileAlert());
        QCOMPARE(view.store()->defaultCDBFileURL(), QUrl::fromLocalFile(other));
    }

    // Before the switch, the window is given a second tab, an open sidebar and an unsaved edit.
    // The edit must reach the old file, and the tab and sidebar must be gone when the new session
    // appears.
    void switchSavesCoversOpensAndResetsTheWindow()
    {
        StoreSandbox sandbox;
        const QString current = writeSession(sandbox, "current.cdb", "Actuel", 100);
        const QString other = writeSession(sandbox, "other.cdb", "Autre", 200);
        ContentView view;
        enterSession(view, current);
        view.navigation()->openNewTab(QStringLiteral("stock"));
        view.navigation()->setIsSidebarOpen(true);
        view.store()->editClients([](QList<ClientItem> &clients) { clients.first().lastName = QStringLiteral("Modifié"); });
        RecentFilesStore::shared().add(QUrl::fromLocalFile(other));
        const QUuid launchID = view.launchViewID();

        view.askToSwitchToRecent(urlKey(other));
        QVERIFY(view.showSwitchSessionForRecentAlert());
        // The three checks that follow do not wait. By the time the button's action returns, the
        // pending entry is cleared, the cover is up and the edit is already in the old session's
        // file, so the save comes before the new session is loaded.
        press(view.switchSessionAlertConfig(), "Changer");
        QVERIFY(!view.pendingOpenEntry());
        QVERIFY(view.showDisconnectingOverlay());
        QCOMPARE(StoreSandbox::readSession(current)->clients.first().lastName, QStringLiteral("Modifié"));

        QTRY_VERIFY(!view.showDisconnectingOverlay());
        QCOMPARE(view.store()->clients().first().lastName, QStringLiteral("Autre"));
        QCOMPARE(view.selectedMenuKey(), QStringLiteral("dashboard"));
        QCOMPARE(view.navigation()->tabStrip().tabs.size(), 1);
        QCOMPARE(view.navigation()->tabStrip().tabs.first().selectedMenuKey, QStringLiteral("dashboard"));
        QVERIFY(!view.navigation()->isSidebarOpen());
        // The new session is loaded but not yet entered. The window goes to the lock screen and
        // not to the session picker, which is where a log-out leads.
        QVERIFY(!view.sessionIsConnected());
        QVERIFY(view.showLaunchOverlay());
        QVERIFY(view.launchInstantLockScreen());
        QVERIFY(!view.launchSessionPicker());
        QCOMPARE(view.launchTransition(), ContentView::TowardLock);
        QVERIFY(view.launchViewID() != launchID);
        // The open session's text changes only when the window enters the new session.
        QCOMPARE(MenuCommandsState::shared().currentSessionURLString(), urlKey(current));
        view.completeLaunch(false);
        QCOMPARE(MenuCommandsState::shared().currentSessionURLString(), urlKey(other));
        QVERIFY(view.sessionIsConnected());
        // The entry animation starts some time after the session has been entered, so this flag
        // needs a wait while the checks before it do not.
        QTRY_VERIFY(view.didAnimateEntry());
    }

    // The file exists when the switch is asked for and is gone when it is confirmed. The cover
    // goes up first and the missing file is told afterwards; the window must then still be in the
    // old session, connected and with its client.
    void switchToAVanishedFileTellsSo()
    {
        StoreSandbox sandbox;
        const QString current = writeSession(sandbox, "current.cdb", "Actuel", 100);
        const QString other = writeSession(sandbox, "other.cdb", "Autre", 200);
        ContentView view;
        enterSession(view, current);
        RecentFilesStore::shared().add(QUrl::fromLocalFile(other));
        view.askToSwitchToRecent(urlKey(other));
        QVERIFY(QFile::remove(other));
        view.confirmSwitchSession();
        QVERIFY(view.showDisconnectingOverlay());
        QTRY_VERIFY(view.showMissingFileAlert());
        QVERIFY(!view.showDisconnectingOverlay());
        QCOMPARE(view.missingFileEntry()->urlString, urlKey(other));
        QVERIFY(view.sessionIsConnected());
        QCOMPARE(view.store()->clients().first().lastName, QStringLiteral("Actuel"));
        std::unique_ptr<AppAlertConfig> card(view.missingFileAlertConfig());
        QCOMPARE(card->message(), QStringLiteral("Le fichier « other.cdb » n'a pas pu être localisé. Il a peut-être "
                                                 "été déplacé ou supprimé."));
    }

    // A session is never left with work it could not save.
    void leavingStopsWhenTheSaveFails_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("switch") << "switch";
        QTest::newRow("log-out") << "logout";
        QTest::newRow("new session") << "new session";
        QTest::newRow("menu new session") << "menu new session";
        QTest::newRow("locate") << "locate";
    }
    // Five ways of leaving a session, all against a file that cannot be written. Whatever the way,
    // the save failure must be shown and the same session must stay open with its one client.
    void leavingStopsWhenTheSaveFails()
    {
        QFETCH(QString, action);
        StoreSandbox sandbox;
        FakeFilePanels panels;
        const QString other = writeSession(sandbox, "other.cdb", "Autre", 200);
        ContentView view;
        // The session is entered without opening a file, so its contents are known: the client
        // appended next is the only one, which the count at the end relies on.
        view.completeLaunch(false);
        view.store()->editClients([](QList<ClientItem> &clients) { clients.append(StoreSandbox::client(7, "Nouveau")); });
        const QUuid sessionID = view.store()->sessionID();
        // The user's file lies on a drive that was removed.
        view.store()->setDefaultCDBFile(QUrl::fromLocalFile(sandbox.root() + "/removed/usb.cdb"));
        // Must be set before the action that fails. Qt Test also fails the test if the announced
        // message never comes, so this line proves that a save was really tried.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde fichier choisi"));
        RecentFilesStore::shared().add(QUrl::fromLocalFile(other));

        if (action == "switch") {
            view.askToSwitchToRecent(urlKey(other));
            view.confirmSwitchSession();
        } else if (action == "logout") {
            // Log-out puts the cover up first and tries the save when the cover's time is over,
            // hence the wait before the checks. The switch, the menu command and the locate panel
            // report the failure without such a wait.
            press(view.logoutAlertConfig(), "Se déconnecter");
            QVERIFY(view.showDisconnectingOverlay());
            QTRY_VERIFY(!view.showDisconnectingOverlay());
        } else if (action == "new session") {
            // The action is handed over to run once the cover has had its time, so the failed save
            // shows up only after the wait on the next line.
            view.runAfterDisconnectOverlay([&view] { view.startNewSession(); });
            QTRY_VERIFY(!view.showDisconnectingOverlay());
        } else if (action == "menu new session") {
            Notifier::shared().post(Notifier::velbraShortcutNewSession());
            QVERIFY(view.showNewSessionAlert());
            press(view.newSessionAlertConfig(), "Créer une session");
        } else {
            panels.answers.enqueue(QUrl::fromLocalFile(other));
            view.locateSessionFile(std::nullopt);
        }

        QVERIFY(view.showSaveFailedAlert());
        QVERIFY(!view.saveFailedMessage().isEmpty());
        QVERIFY(!view.showDisconnectingOverlay());
        // Gives a step still waiting on a timer the time to run. If one of the ways out went on
        // despite the failed save, the session would be replaced or disconnected by the checks
        // that follow.
        QTest::qWait(400);
        QVERIFY(view.sessionIsConnected());
        QVERIFY(!view.showLaunchOverlay());
        QCOMPARE(view.store()->sessionID(), sessionID);
        QCOMPARE(view.store()->clients().size(), 1);
    }

    void logoutSavesAndReturnsToThePicker()
    {
        StoreSandbox sandbox;
        const QString current = writeSession(sandbox, "current.cdb", "Actuel", 100);
        ContentView view;
        enterSession(view, current);
        view.setSelectedMenuKey(QStringLiteral("clients"));
        view.store()->editClients([](QList<ClientItem> &clients) { clients.first().lastName = QStringLiteral("Sauvé"); });
        // Locks the window on purpose, so that the check after the log-out shows the lock being
        // lifted and not merely never having been set.
        view.shell()->setIsLocked(true);

        view.setShowQuitSessionAlert(true);
        press(view.logoutAlertConfig(), "Se déconnecter");
        QVERIFY(view.showDisconnectingOverlay());
        // The session must still be connected 300 ms after the press: the cover hides the window
        // first, and only then is the session left. Disconnecting earlier would change the page
        // while the cover is still appearing.
        QTest::qWait(300);
        QVERIFY(view.sessionIsConnected());
        QTRY_VERIFY(!view.showDisconnectingOverlay());
        QCOMPARE(StoreSandbox::readSession(current)->clients.first().lastName, QStringLiteral("Sauvé"));
        QVERIFY(!view.sessionIsConnected());
        QVERIFY(MenuCommandsState::shared().currentSessionURLString().isEmpty());
        QVERIFY(!view.shell()->isLocked());
        QCOMPARE(view.selectedMenuKey(), QStringLiteral("dashboard"));
        QVERIFY(view.showLaunchOverlay());
        // This is where a log-out differs from a switch: it leads to the picker with a fade, while
        // a switch leads straight to the lock screen of the new session.
        QVERIFY(view.launchSessionPicker());
        QVERIFY(!view.launchInstant());
        QCOMPARE(view.launchTransition(), ContentView::Fade);
        QVERIFY(!view.didAnimateEntry());
    }

    // The edit stays in memory only. Cancelling must not save it either, so the file on disk still
    // has the name it was written with.
    void cancellingLogoutChangesNothing()
    {
        StoreSandbox sandbox;
        const QString current = writeSession(sandbox, "current.cdb", "Actuel", 100);
        ContentView view;
        enterSession(view, current);
        view.store()->editClients([](QList<ClientItem> &clients) { clients.first().lastName = QStringLiteral("Pas sauvé"); });
        press(view.logoutAlertConfig(), "Annuler");
        QTest::qWait(50);
        QVERIFY(!view.showDisconnectingOverlay());
        QVERIFY(view.sessionIsConnected());
        QCOMPARE(StoreSandbox::readSession(current)->clients.first().lastName, QStringLiteral("Actuel"));
    }

    void newSessionFromTheTabStripStartsTheWizard()
    {
        StoreSandbox sandbox;
        const QString current = writeSession(sandbox, "current.cdb", "Actuel", 100);
        ContentView view;
        enterSession(view, current);
        view.setHasCompletedOnboarding(true);
        const QUuid sessionID = view.store()->sessionID();
        view.store()->editClients([](QList<ClientItem> &clients) { clients.first().lastName = QStringLiteral("Sauvé"); });

        // An undefined script value gives the window no action to run after the cover. The test
        // then plays the caller's part itself: it waits for the cover, takes it down and starts
        // the new session.
        view.runAfterDisconnectOverlay(QJSValue());
        QTRY_VERIFY(view.showDisconnectingOverlay());
        view.setShowDisconnectingOverlay(false);
        QVERIFY(view.startNewSession());
        // The old file holds the edit although nothing here saved it explicitly, so starting a new
        // session writes the old one before the blank one takes its place.
        QCOMPARE(StoreSandbox::readSession(current)->clients.first().lastName, QStringLiteral("Sauvé"));
        QVERIFY(view.store()->sessionID() != sessionID);
        QVERIFY(view.store()->defaultCDBFileURL().isEmpty());
        QVERIFY(view.store()->clients().isEmpty());
        QVERIFY(!view.hasCompletedOnboarding());
        // The launch screen comes without its entrance and without the picker. Together with the
        // cleared onboarding flag, this makes a new session start in the wizard.
        QVERIFY(view.launchInstant());
        QVERIFY(!view.launchSessionPicker());
        QVERIFY(view.showLaunchOverlay());
        QVERIFY(!view.sessionIsConnected());
        QVERIFY(MenuCommandsState::shared().currentSessionURLString().isEmpty());
    }

    // The session kept only in the application's own file cannot be set aside
    // before the blank one replaces it: the wizard opens, and the user is told.
    void failedNewSessionSaveIsShown_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("tab strip") << false;
        QTest::newRow("menu") << true;
    }
    void failedNewSessionSaveIsShown()
    {
        QFETCH(bool, fromMenu);
        StoreSandbox sandbox;
        ContentView view;
        view.completeLaunch(false);
        // The starting point of this test: the session has no file chosen by the user, so it can
        // only be set aside as a copy in the backup folder.
        QVERIFY(view.store()->defaultCDBFileURL().isEmpty());
        const QString backups = AppDataStore::applicationFolderURL().toLocalFile() + QStringLiteral("/Backups");
        // The folder is replaced by a plain file of the same name, so that no copy can be written
        // below it. Removing a folder that does not exist also counts as success, so this line
        // holds whether or not a backup was made before.
        QVERIFY(QDir(backups).removeRecursively());
        QFile blocker(backups);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur sauvegarde"));

        // Both ways must end alike. Unlike a failed save to a file the user chose, which keeps the
        // session open, this failure does not stop the new session: startNewSession still answers
        // true and the error is shown over the wizard.
        if (fromMenu)
            press(view.newSessionAlertConfig(), "Créer une session");
        else
            QVERIFY(view.startNewSession());
        QVERIFY(view.showLaunchOverlay());
        QVERIFY(view.launchInstant());
        QVERIFY(view.showSessionFileErrorAlert());
        QCOMPARE(view.sessionFileErrorTitle(), QStringLiteral("Enregistrement impossible"));
        QVERIFY(!view.sessionFileErrorMessage().isEmpty());
    }

    // Goes through the command three times: refused while the window is locked, cancelled on the
    // card, then accepted. Only the last may replace the session.
    void newSessionMenuCommandAsksAndIsRefusedWhileLocked()
    {
        StoreSandbox sandbox;
        const QString current = writeSession(sandbox, "current.cdb", "Actuel", 100);
        ContentView view;
        enterSession(view, current);
        view.setHasCompletedOnboarding(true);
        const QUuid sessionID = view.store()->sessionID();
        view.store()->editClients([](QList<ClientItem> &clients) { clients.first().lastName = QStringLiteral("Sauvé"); });

        QVERIFY(MenuCommandsState::shared().canNewSession());
        view.shell()->setIsLocked(true);
        QVERIFY(!MenuCommandsState::shared().canNewSession());
        Notifier::shared().post(Notifier::velbraShortcutNewSession());
        QVERIFY(!view.showNewSessionAlert());
        // Calls the confirmation directly, without the card. A lock that comes while the card is
        // already open must still stop the new session, so the refusal cannot rest on the menu
        // item and the card alone.
        view.confirmNewSession();
        QCOMPARE(view.store()->sessionID(), sessionID);

        view.shell()->setIsLocked(false);
        QVERIFY(MenuCommandsState::shared().canNewSession());
        Notifier::shared().post(Notifier::velbraShortcutNewSession());
        QVERIFY(view.showNewSessionAlert());
        press(view.newSessionAlertConfig(), "Annuler");
        QCOMPARE(view.store()->sessionID(), sessionID);

        const QUuid launchID = view.launchViewID();
        // Accepting saves the edit to the old file first and then replaces the session. The new
        // launch identifier shows that the launch screen was built afresh.
        press(view.newSessionAlertConfig(), "Créer une session");
        QCOMPARE(StoreSandbox::readSession(current)->clients.first().lastName, QStringLiteral("Sauvé"));
        QVERIFY(view.store()->sessionID() != sessionID);
        QVERIFY(!view.hasCompletedOnboarding());
        QVERIFY(view.launchInstant());
        QVERIFY(view.launchViewID() != launchID);
        QVERIFY(view.showLaunchOverlay());
    }

    // The quote status renamed at each open and the status the loader adds agree.
    void reopeningKeepsOneAcceptedQuoteStatus()
    {
        StoreSandbox sandbox;
        const QString current = writeSession(sandbox, "current.cdb", "Actuel", 100);
        ContentView view;
        // One open would not be enough. If the renaming produced a name that the loader did not
        // recognise as its own, each open would add another status, and the count would reach 2 on
        // a later turn.
        for (int i = 0; i < 3; ++i) {
            view.handleOpenCDBFile(QUrl::fromLocalFile(current));
            QTRY_COMPARE(view.launchInstantLockScreen(), true);
            // Cleared by hand so that the wait in the next turn is satisfied by its own open and
            // not by the flag left over from this one.
            view.setLaunchInstantLockScreen(false);
            QCOMPARE(acceptedStatusCount(view.store()->quoteStatuses()), 1);
        }
        QStringList names;
        for (const TagItem &status : view.store()->quoteStatuses())
            names << status.name;
        QCOMPARE(names, (QStringList{"Brouillon", "Envoyé", "Accepté", "Refusé"}));
        // The renamed list is written in the background, so the file may be read only once the
        // saving has ended.
        QTRY_VERIFY(!view.isSaving());
        QCOMPARE(acceptedStatusCount(StoreSandbox::readSession(current)->quoteStatuses), 1);
    }

    void quoteStatusesNamedValideBecomeAccepte()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        // Two statuses need renaming, one with a capital and surrounding white space, the other in
        // small letters. Both must be found, and the second has its own colour to show that only
        // the name changes.
        db.quoteStatuses = {StoreSandbox::tag(1, "Brouillon"), StoreSandbox::tag(2, " Validé\t"),
                            StoreSandbox::tag(3, "validé", TagColorOption::mint), StoreSandbox::tag(4, "Refusé")};
        const QString path = sandbox.userPath("two.cdb");
        StoreSandbox::writeSession(path, db);
        ContentView view;
        // Watches from before the open, so that the whole saving is counted. One save gives two
        // signals, on and off; a count of 4 would mean that the file was written twice.
        QSignalSpy saving(&view, &ContentView::isSavingChanged);
        view.handleOpenCDBFile(QUrl::fromLocalFile(path));
        QTRY_VERIFY(view.launchInstantLockScreen());
        // Written by the writer, with the saving capsule, once the window is free again.
        QTRY_VERIFY(!view.isSaving());
        QCOMPARE(saving.size(), 2);
        // The loader put "Envoyé" after "Brouillon"; identifiers and colours stay.
        const QList<TagItem> statuses = StoreSandbox::readSession(path)->quoteStatuses;
        // Four statuses were written and the loader added one. The renamed ones, at positions 1
        // and 2 in the file as first written, are therefore found at 2 and 3.
        QCOMPARE(statuses.size(), 5);
        QCOMPARE(statuses.at(2), StoreSandbox::tag(2, "Accepté"));
        QCOMPARE(statuses.at(3), StoreSandbox::tag(3, "Accepté", TagColorOption::mint));

        // Nothing to rename: nothing is written.
        view.store()->setSessionName(QStringLiteral("Pas sauvé"));
        // The unsaved session name set just above is the trap: any write would carry it to the
        // file. The name read back must still be empty, so a second renaming with nothing to do
        // has not saved.
        view.migrateQuoteStatusNames();
        QVERIFY(StoreSandbox::readSession(path)->sessionName.value_or(QString()).isEmpty());
    }

    // The renaming's save fails: it is told over the launch screen, where
    // the session opened waits for its code.
    void aFailedRenamingSaveIsToldOverTheLaunchScreen()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        db.quoteStatuses = {StoreSandbox::tag(1, "Brouillon"), StoreSandbox::tag(2, "Validé")};
        const QString path = sandbox.userPath("renamed.cdb");
        StoreSandbox::writeSession(path, db);
        ContentView view;
        // Saves of the window's own session have to finish before the database file is blocked, so
        // that the failure seen later belongs to the renaming.
        QTRY_VERIFY(!view.isSaving());
        // The session left lives in a file of its own: "database.cdb" need not be kept aside first.
        view.store()->setDefaultCDBFile(QUrl::fromLocalFile(writeSession(sandbox, "current.cdb", "Actuel", 100)));
        QVERIFY(SlowSaves::blockSaves(sandbox.databasePath()));
        view.handleOpenCDBFile(QUrl::fromLocalFile(path));
        QTRY_VERIFY(view.showSessionFileErrorAlert());
        QVERIFY(view.showLaunchOverlay());
        QCOMPARE(view.sessionFileErrorTitle(), QStringLiteral("Enregistrement impossible"));
        // The failure goes to the session file error card, not to the save-failed card that
        // protects a session already entered.
        QVERIFY(!view.showSaveFailedAlert());
        // Position 2 because the loader puts "Envoyé" between the two statuses written above. The
        // new name stays in memory even though it could not be saved.
        QCOMPARE(view.store()->quoteStatuses().at(2).name, QStringLiteral("Accepté"));
    }

    // An open waits for the session left to be written without holding the
    // window: it answers meanwhile, under the cover "Ouverture de la
    // session…", and a second open asked meanwhile is not started.
    void anOpenWaitingForTheWriterKeepsTheWindowAnswering()
    {
        StoreSandbox sandbox;
        const QString other = writeSession(sandbox, "other.cdb", "Autre", 200);
        const QString third = writeSession(sandbox, "third.cdb", "Troisième", 300);
        ContentView view;
        QTRY_VERIFY(!view.isSaving());
        // Some hundred megabytes to write for the session left.
        for (int i = 0; i < 5; ++i)
            SlowSaves::addHeavyClients(view.store());
        // A timer with a zero interval fires each time the event loop is free, so this count rises
        // only while the window can still answer. If the open blocked the thread, it would stand
        // still.
        int turns = 0;
        QTimer ticking;
        ticking.setInterval(0);
        connect(&ticking, &QTimer::timeout, [&] { ++turns; });
        ticking.start();
        view.handleOpenCDBFile(QUrl::fromLocalFile(other));
        // The cover must be up as soon as the call returns. The request for the third file on the
        // next line thus arrives during the first open and has to be ignored.
        QVERIFY(view.showOpeningOverlay());
        view.handleOpenCDBFile(QUrl::fromLocalFile(third));
        int turnsUnderTheCover = 0;
        // The condition is evaluated again at each poll and notes the count while the cover is
        // still up, so turns made after the open has ended do not pass for proof. The long limit
        // leaves time for the heavy file to be written.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (view.showOpeningOverlay())
                    turnsUnderTheCover = turns;
                return !view.showOpeningOverlay();
            }(),
            60000);
        QVERIFY(turnsUnderTheCover > 0);
        QCOMPARE(view.store()->defaultCDBFileURL(), QUrl::fromLocalFile(other));
        QCOMPARE(view.store()->clients().first().lastName, QStringLiteral("Autre"));
        QVERIFY(view.launchInstantLockScreen());
        QVERIFY(!view.showSessionFileErrorAlert());
        // The session left reached its file before the other took its place.
        QTRY_VERIFY(!view.isSaving());
        // The session left had no file of its own, so it is kept as a copy in the backup folder
        // before the opened one takes its place.
        const QStringList kept = QDir(sandbox.backupFolder()).entryList({"copie-database-*.cdb"}, QDir::Files);
        // Exactly one copy: the ignored second request must not have set anything aside. The 200
        // clients checked below come from the five calls above, 40 from each.
        QCOMPARE(kept.size(), 1);
        // The first session of the data folder: its heavy clients only.
        QCOMPARE(StoreSandbox::readSession(sandbox.backupFolder() + "/" + kept.first())->clients.size(), qsizetype(200));
    }

    // Follows both answers to the missing-file card. "Supprimé" drops the entry from the recent
    // list, and the other button opens a panel and then the file found there.
    void missingFileIsForgottenOrLocated()
    {
        StoreSandbox sandbox;
        FakeFilePanels panels;
        const QString moved = writeSession(sandbox, "moved/new place.cdb", "Déplacé", 300);
        const QString gone = sandbox.userPath("old/gone.cdb");
        RecentFilesStore::shared().add(QUrl::fromLocalFile(sandbox.userPath("kept.cdb")));
        RecentFilesStore::shared().add(QUrl::fromLocalFile(gone));
        const RecentEntry entry = RecentFilesStore::shared().entries().first();
        ContentView view;

        view.openRecentEntry(entry);
        QVERIFY(view.showMissingFileAlert());
        press(view.missingFileAlertConfig(), "Supprimé");
        QVERIFY(!view.missingFileEntry());
        // Two entries were added and one is left. The remaining file was never written either, so
        // only the entry the card was about is removed, not each one whose file is missing.
        QCOMPARE(RecentFilesStore::shared().entries().size(), 1);

        // The first answer cleared the entry, so it is put back by hand to obtain the same card
        // again.
        view.setMissingFileEntry(entry);
        panels.answers.enqueue(QUrl::fromLocalFile(moved));
        press(view.missingFileAlertConfig(), "Choisir le nouvel emplacement");
        QVERIFY(!view.missingFileEntry());
        QCOMPARE(panels.titles.last(), QStringLiteral("Localiser le fichier"));
        // The panel starts in the folder where the file used to be, derived from the entry:
        // user/old/gone.cdb gives user/old/, with its final slash.
        QCOMPARE(panels.startFolders.last(), QUrl::fromLocalFile(sandbox.root() + "/user/old/"));
        QTRY_COMPARE(view.store()->defaultCDBFileURL(), QUrl::fromLocalFile(moved));
        QCOMPARE(RecentFilesStore::shared().entries().first().urlString, urlKey(moved));

        // An entry whose text is no URL: the panel opens where the system puts it.
        view.locateSessionFile(RecentEntry{QStringLiteral("::"), QStringLiteral("x"), {}, {}, {}, {}});
        QCOMPARE(panels.startFolders.last(), QUrl());
    }

    // The copy after a failed save never replaces a file of the chosen folder.
    void relocationPicksAFreeName()
    {
        StoreSandbox sandbox;
        FakeFilePanels panels;
        ContentView view;
        view.store()->setSessionName(QStringLiteral("Atelier"));
        const QString folder = sandbox.root() + "/big drive";
        const QString taken = folder + "/Session sans titre.cdb";
        StoreSandbox::writeBytes(taken, "another session");

        // The answer is a folder and not a file, since this panel asks only where to save. The
        // window chooses the file name itself.
        panels.answers.enqueue(QUrl::fromLocalFile(folder));
        press(view.saveFailedAlertConfig(), "Choisir un emplacement…");
        QCOMPARE(panels.titles, QStringList{"Choisir l'emplacement de sauvegarde"});
        // "Session sans titre.cdb" is already taken in that folder, so the copy gets "-2" before
        // the extension. The bytes of the file already there are compared next, to show that it
        // was not touched.
        const QString copy = folder + "/Session sans titre-2.cdb";
        QCOMPARE(StoreSandbox::readBytes(taken), QByteArray("another session"));
        QCOMPARE(view.store()->defaultCDBFileURL(), QUrl::fromLocalFile(copy));
        QCOMPARE(RecentFilesStore::shared().entries().first().urlString, urlKey(copy));
        // The new address and the recent entry are in place while the copy is still being written.
        // The file can be read, and the success message expected, only after the wait below.
        QVERIFY(view.isSaving());
        QTRY_VERIFY(!view.isSaving());
        QCOMPARE(StoreSandbox::readSession(copy)->sessionName, std::optional<QString>("Atelier"));
        QCOMPARE(feedbackOf(view).title, QStringLiteral("Fichier déplacé"));
        QCOMPARE(feedbackOf(view).message, "La base de données est maintenant enregistrée dans :\n" + copy);

        // This folder does not exist, so the second copy fails. The store must keep the address of
        // the first copy and not the one that could not be written.
        panels.answers.enqueue(QUrl::fromLocalFile(sandbox.root() + "/no such folder"));
        view.relocateDatabase();
        QCOMPARE(view.sessionFileErrorTitle(), QStringLiteral("Copie impossible"));
        QCOMPARE(view.store()->defaultCDBFileURL(), QUrl::fromLocalFile(copy));
    }

    void enteringASessionNamesItsFile()
    {
        StoreSandbox sandbox;
        ContentView view;
        view.store()->editPreferences([](AppPreferences &p) { p.tutorialShouldShowIntro = true; });
        view.completeLaunch(false);
        // A session without a file of its own is named by the application's default database, so
        // the menu state has a text for it as well.
        QCOMPARE(MenuCommandsState::shared().currentSessionURLString(),
                 RecentFilesStore::urlKey(AppDataStore::defaultDatabaseURL()));
        QVERIFY(!view.showLaunchOverlay());
        QVERIFY(!view.shell()->isLocked());
        QTRY_VERIFY(view.help()->showTutorialIntroPopup());

        // Kept locked: no session text, the page waits for the unlock.
        ContentView locked;
        // The first window has set this shared text by entering its session. It is emptied here,
        // otherwise the check that a locked window names no session would read the first one's
        // text.
        MenuCommandsState::shared().setCurrentSessionURLString(QString());
        locked.store()->editPreferences([](AppPreferences &p) {
            p.tutorialShouldShowIntro = true;
            p.tutorialNeverShow = true;
        });
        locked.completeLaunch(true);
        QVERIFY(locked.shell()->isLocked());
        QCOMPARE(locked.launchTransition(), ContentView::TowardLock);
        QVERIFY(MenuCommandsState::shared().currentSessionURLString().isEmpty());
        // Long enough for the entry animation and the introduction to have started if they were
        // going to. Nothing signals that they stay away, so a fixed wait is the only test.
        QTest::qWait(900);
        QVERIFY(!locked.didAnimateEntry());
        QVERIFY(!locked.help()->showTutorialIntroPopup());
    }
};

// Creates the application object and runs the private slots as tests. The include after it is
// needed because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestSessionActions)
#include "tst_session_actions.moc"
