/*
 * Loads QML screens into test windows over a ContentView from LaunchFixture, sends them clicks and
 * keys, then checks both the drawn items, found by objectName, and the C++ state behind them.
 * LaunchViewState holds the launch phase, ShellState the lock and recovery state, and AppDataStore
 * the open session. Session files, recent entries and settings are written before makeView(), and
 * the launch mode is set before the QML loads, since tests check the first page right after
 * loading. Pages change through animations, so a test waits for the page and for the transition to
 * end before it clicks. Locals stand in the order fixture, ContentView, view, so the view goes
 * first on exit.
 */
#include "launch_fixture.h"

#include "app/launch_view_state.h"
#include "appcore/notifier.h"
#include "mainwindow/shell_state.h"
#include "support/fake_file_panels.h"
#include "support/slow_saves.h"
#include "support/source_paths.h"
#include "support/ui_test.h"

#include <QBuffer>
#include <QQuickItemGrabResult>
#include <QSignalSpy>
#include <QtTest>

// The launch screen, the lock screen and code recovery drawn offscreen with a
// real store on a private data folder, used through clicks and keys.
class TestLaunchView : public QObject
{
    Q_OBJECT

    // The visible item of that name, under every page shown.
    static QQuickItem *shown(QQuickView *view, const QString &name)
    {
        // A name alone is not enough: a page on its way out can still be in the tree, with items
        // that are no longer usable. The first match in allItems() order wins, so a test that
        // expects two items of one name has to gather them itself.
        for (QQuickItem *item : UiTest::allItems(view->contentItem())) {
            // Opacity is not inherited by the property: a child of a page faded to 0.3 still reads
            // 1. That is why the parents are walked. The item itself needs only some opacity, but
            // each parent needs more than 0.99, so an item on a page still fading in does not
            // count as shown.
            if (item->objectName() == name && item->isVisible() && item->opacity() > 0) {
                bool visible = true;
                for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
                    visible = visible && p->isVisible() && p->opacity() > 0.99;
                // A rejected match does not end the search; a later item of the same name may
                // stand on the page that is really showing.
                if (visible)
                    return item;
            }
        }
        // Null is an ordinary answer here: waits poll on it, and negative checks rely on it.
        return nullptr;
    }

    // QVERIFY returns from this helper only. A window that does not become active is recorded as a
    // failure, but the calling test still goes on to its next line.
    static void activate(QQuickView *view)
    {
        view->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(view));
    }

    static void type(QQuickView *view, const QString &text)
    {
        // The keys go to whatever holds the focus, so the caller must have put it in the right
        // field first. toLatin1() gives 0 for a character outside Latin-1, so the text typed has
        // to stay within that set.
        for (const QChar c : text)
            QTest::keyClick(view, c.toLatin1());
    }

    // Clicks the visible item of that name.
    static bool clickShown(QQuickView *view, const QString &name)
    {
        QQuickItem *item = shown(view, name);
        // The warning gives the name, which a failed QVERIFY(clickShown(...)) would print only as
        // source text. A true result means that the click was sent, not that the page took it:
        // wait for settled() first when a transition may be running.
        if (!item) {
            qWarning("%s is not shown", qPrintable(name));
            return false;
        }
        UiTest::click(view, item);
        return true;
    }

    // An item that is not shown and an item with no text both give an empty string. Comparing with
    // a real text therefore also proves that the item shows, while comparing with QString() does
    // not.
    static QString text(QQuickView *view, const QString &name)
    {
        QQuickItem *item = shown(view, name);
        return item ? item->property("text").toString() : QString();
    }

    static void save(QQuickView *view, const QString &name)
    {
        // Pictures are written only when the variable names a folder. The folder must already
        // exist, and the result of the save is not looked at, so a failed picture does not fail a
        // test.
        const QString folder = qEnvironmentVariable("VELBRA_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        view->grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // The page transition is over (the pages take no click while it runs).
    static bool settled(QQuickView *view)
    {
        // Without a pages object the answer is false, so a QTRY_VERIFY on it keeps waiting instead
        // of passing on a view that is not built yet.
        QObject *pages = view->rootObject()->findChild<QObject *>(QStringLiteral("launchPages"));
        return pages && !pages->property("busy").toBool();
    }

    // The state lives in the loaded QML tree, so the pointer is good only as long as the view. It
    // is null when the root has no such child.
    static LaunchViewState *stateOf(QQuickView *view)
    {
        return view->rootObject()->findChild<LaunchViewState *>(QStringLiteral("launchViewState"));
    }

    // The QML gets a bare pointer to the ContentView, so the caller keeps it alive for longer than
    // the returned view. Tests do so by declaring the ContentView first.
    static std::unique_ptr<QQuickView> loadLaunch(ContentView *contentView)
    {
        return UiTest::load(QStringLiteral("app/qml/LaunchView.qml"),
                            {{QStringLiteral("contentView"), QVariant::fromValue(contentView)}}, QSize(1280, 920));
    }

private Q_SLOTS:
    // Qt Test runs this once, before the first test function.
    void initTestCase() { UiTest::setupApplication(); }

    // Cold start: nothing until the splash ends, then the picker and the beta
    // welcome; a recent tile leads to its lock page, whose code opens it.
    void throughThePhases()
    {
        LaunchFixture fixture;
        const QUrl fileB = fixture.writeSession(QStringLiteral("Atelier.cdb"), LaunchFixture::digest(QStringLiteral("1234")),
                                                QStringLiteral("Atelier Rivière"), {}, 200);
        // The name given here ends up in the tile's objectName, hence "recentTile_Atelier Rivière"
        // below. Without a name, as in the tests that use b.cdb, the tile is called after the
        // file.
        RecentFilesStore::shared().add(fileB, std::nullopt, QStringLiteral("Atelier Rivière"));
        auto contentView = fixture.makeView();
        auto view = loadLaunch(contentView.get());
        QVERIFY(view);
        LaunchViewState *state = stateOf(view.get());
        QVERIFY(state);
        QCOMPARE(state->phase(), LaunchViewState::Loading);
        QVERIFY(shown(view.get(), QStringLiteral("launchLoadingPage")));
        QVERIFY(!shown(view.get(), QStringLiteral("launchSessionPicker")));

        // The test posts the notification itself instead of waiting for a real window to expand.
        // The two waits after it are separate because the old and the new page can overlap while
        // they change.
        Notifier::shared().post(Notifier::velbraWindowExpand());
        QTRY_VERIFY(shown(view.get(), QStringLiteral("launchSessionPicker")));
        QTRY_VERIFY(!shown(view.get(), QStringLiteral("launchLoadingPage")));
        QCOMPARE(text(view.get(), QStringLiteral("pickerSubtitle")),
                 QStringLiteral("Sélectionnez votre session ou créez-en une nouvelle"));
        // The welcome shows here because this test leaves betaWelcomeDismissedKey unset; tests
        // that want the bare picker write it as true beforehand.
        QTRY_VERIFY(shown(view.get(), QStringLiteral("betaCard")));
        save(view.get(), QStringLiteral("launch-beta"));
        // The welcome holds the keyboard: its main button has the focus, Tab
        // goes round its own buttons only, and Return acts on the focused one,
        // never on the picker under it.
        FakeFilePanels panels;
        // Found with findChild and not with shown(), because the pointer is needed again once the
        // welcome is hidden, to check that it has gone.
        QQuickItem *welcome = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("betaWelcomePopup"));
        // Reads the name of the exact item that has the focus, or an empty string when there is
        // none. Unlike focusedName(), it does not climb to a named parent.
        const auto focusName = [&view] {
            return view->activeFocusItem() ? view->activeFocusItem()->objectName() : QString();
        };
        QTRY_COMPARE(focusName(), QStringLiteral("betaStartButton"));
        QStringList order;
        // Three buttons and four presses: starting on betaStartButton, the fourth Tab lands on
        // betaNeverShowButton for the second time, which proves that the round closes.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(view.get(), Qt::Key_Tab);
            order << focusName();
        }
        QCOMPARE(order, (QStringList{"betaNeverShowButton", "betaCloseButton", "betaStartButton", "betaNeverShowButton"}));
        // From betaNeverShowButton, two steps back pass betaStartButton and end on
        // betaCloseButton. The Tab that follows returns to betaStartButton, so Return presses that
        // one.
        QTest::keyClick(view.get(), Qt::Key_Backtab);
        QTest::keyClick(view.get(), Qt::Key_Backtab);
        QCOMPARE(focusName(), QStringLiteral("betaCloseButton"));
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QTest::keyClick(view.get(), Qt::Key_Return);
        QTRY_VERIFY(!welcome->isVisible());
        // The fake panels noted no title, so the Return that closed the welcome did not also open
        // a file panel from the picker.
        QVERIFY(panels.titles.isEmpty());
        // Settings writes can still be under way. Without this wait, the false read next could
        // just mean that the write had not landed yet. Leaving by the start button must not record
        // the welcome as dismissed for good.
        SettingsWrites::waitForWrites();
        QVERIFY(!AppSettings::open()->value(LaunchViewState::betaWelcomeDismissedKey()).toBool());
        QTRY_VERIFY(settled(view.get()));
        save(view.get(), QStringLiteral("launch-picker"));

        QQuickItem *tile = shown(view.get(), QStringLiteral("recentTile_Atelier Rivière"));
        QVERIFY(tile);
        UiTest::click(view.get(), tile);
        QTRY_VERIFY(shown(view.get(), QStringLiteral("launchLockPage")));
        QTRY_VERIFY(settled(view.get()));
        QCOMPARE(text(view.get(), QStringLiteral("lockSessionTitle")), QStringLiteral("Atelier Rivière"));
        // The password to check against may arrive after the page itself, so both it and the focus
        // are waited for before any key is typed.
        QTRY_VERIFY(state->pendingSessionPassword());
        QTRY_VERIFY(state->lockFieldFocused());
        QQuickItem *field = shown(view.get(), QStringLiteral("lockCodeField"));
        QVERIFY(field->hasActiveFocus());
        type(view.get(), QStringLiteral("12"));
        // The error is compared without a wait, so a wrong code has to be refused within the key
        // press itself. The text typed stays in the field: the second half of the code is added to
        // it further down.
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(text(view.get(), QStringLiteral("lockErrorMessage")), QStringLiteral("Code incorrect."));
        QCOMPARE(field->property("text").toString(), QStringLiteral("12"));
        save(view.get(), QStringLiteral("launch-lock-error"));

        // The eye shows the code in clear; the text stays.
        QVERIFY(clickShown(view.get(), QStringLiteral("lockEyeButton")));
        QVERIFY(state->lockShowPassword());
        // 0 is TextInput.Normal, the echo mode that draws the characters as they are.
        QCOMPARE(field->property("echoMode").toInt(), 0);

        // The eye was clicked last, so the field is clicked again before typing. The caret has to
        // land after "12" for "34" to complete the code, which the next check confirms as "1234".
        UiTest::click(view.get(), field);
        type(view.get(), QStringLiteral("34"));
        QCOMPARE(state->lockPassword(), QStringLiteral("1234"));
        QSignalSpy opened(contentView->store(), &AppDataStore::sessionNameChanged);
        QVERIFY(clickShown(view.get(), QStringLiteral("lockValidateButton")));
        // The connecting state must be set by the click itself, while the session is opened later;
        // that is why the view and the session name are waited for.
        QVERIFY(state->isConnecting());
        QTRY_VERIFY(shown(view.get(), QStringLiteral("connectingView")));
        QTRY_COMPARE(contentView->store()->sessionName(), QStringLiteral("Atelier Rivière"));
    }

    void theLockPageGoesBackToThePicker()
    {
        LaunchFixture fixture;
        const QUrl fileB = fixture.writeSession(QStringLiteral("b.cdb"), QString(), QStringLiteral("B"), {}, 200);
        RecentFilesStore::shared().add(fileB);
        // Dismissed beforehand, so that the welcome does not come up over the picker and take the
        // clicks and keys meant for the tiles.
        SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
        auto contentView = fixture.makeView();
        // Must come before the QML is loaded: the phase is compared right after loading, with no
        // splash notification posted.
        contentView->setLaunchSessionPicker(true);
        auto view = loadLaunch(contentView.get());
        QVERIFY(view);
        LaunchViewState *state = stateOf(view.get());
        QCOMPARE(state->phase(), LaunchViewState::SessionPicker);
        QVERIFY(clickShown(view.get(), QStringLiteral("recentTile_b")));
        QTRY_VERIFY(shown(view.get(), QStringLiteral("lockBackButton")));
        QTRY_VERIFY(settled(view.get()));
        // The file was written with an empty list of security questions, so there is nothing to
        // recover the code with and no link is offered. The keyboard test of the lock pages writes
        // one question and finds the link.
        QVERIFY(!shown(view.get(), QStringLiteral("lockForgotLink")));
        QVERIFY(clickShown(view.get(), QStringLiteral("lockBackButton")));
        QCOMPARE(state->phase(), LaunchViewState::SessionPicker);
        QTRY_VERIFY(shown(view.get(), QStringLiteral("launchSessionPicker")));
        // Looks for the object itself and not for a visible one: after the transition the lock
        // page must be gone from the tree, not just hidden.
        QTRY_VERIFY(!view->rootObject()->findChild<QQuickItem *>(QStringLiteral("launchLockPage")));
    }

    // How much of an item shows through its own opacity and its parents'.
    static qreal shownOpacity(const QQuickItem *item)
    {
        // Multiplies opacities up to the root: an item at 0.8 in a page at 0.5 gives 0.4, and one
        // hidden parent brings the result to 0. This follows a fade step by step, where shown()
        // only says yes or no. A null item skips the loop and gives 1.
        qreal opacity = 1;
        for (; item; item = item->parentItem())
            opacity *= item->isVisible() ? item->opacity() : 0;
        return opacity;
    }

    // A session chosen on the picker, its code typed and Return pressed: the
    // connecting view says what the open is doing (the session left is
    // written first), and stays once the session is taken, while the launch
    // screen goes: the lock page never fades back in on the way.
    void theConnectingViewStaysUntilTheSessionIsTaken()
    {
        LaunchFixture fixture;
        const QUrl fileB = fixture.writeSession(QStringLiteral("b.cdb"), LaunchFixture::digest(QStringLiteral("1234")),
                                                QStringLiteral("Atelier"), {}, 200);
        RecentFilesStore::shared().add(fileB, std::nullopt, QStringLiteral("Atelier"));
        SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
        auto contentView = fixture.makeView();
        // The session left takes a while to write.
        SlowSaves::addHeavyClients(contentView->store());
        contentView->setLaunchSessionPicker(true);
        auto view = loadLaunch(contentView.get());
        QVERIFY(view);
        activate(view.get());
        LaunchViewState *state = stateOf(view.get());
        // The spy is in place before the tile is clicked, so a completion cannot slip by before
        // the count is read.
        QSignalSpy completed(state, &LaunchViewState::completed);
        QTRY_VERIFY(settled(view.get()));
        QVERIFY(clickShown(view.get(), QStringLiteral("recentTile_Atelier")));
        QTRY_VERIFY(shown(view.get(), QStringLiteral("lockCodeField")));
        QTRY_VERIFY(settled(view.get()));
        // This pointer is used again after the session is taken, to follow the fade of the lock
        // page, so the field has to outlive the open even when nobody can see it any more.
        QQuickItem *field = shown(view.get(), QStringLiteral("lockCodeField"));
        UiTest::click(view.get(), field);
        QTRY_VERIFY(field->hasActiveFocus());
        type(view.get(), QStringLiteral("1234"));
        // Each step the connecting view shows, as it shows it.
        auto *step = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("connectingStep"));
        QVERIFY(step);
        QStringList steps;
        // Records the label's text and not the store's value, so the list holds what the user
        // could read at each change. With step as the context object, the connection ends if the
        // label is destroyed.
        connect(contentView->store(), &AppDataStore::openingStepChanged, step, [&] {
            steps.append(step->property("text").toString());
            // The picture is taken inside the handler because the label is empty again by the time
            // the waits below are over.
            if (steps.size() == 2)
                save(view.get(), QStringLiteral("launch-connecting"));
        });
        QTest::keyClick(view.get(), Qt::Key_Return);

        QTRY_VERIFY(shown(view.get(), QStringLiteral("connectingView")));
        QTRY_COMPARE(completed.size(), 1);
        // value(0) gives an empty string on an empty list, so a run with no step at all fails the
        // comparison instead of reading past the end. Reading the chosen file comes first; the
        // place of the saving step among the later ones is left open.
        QCOMPARE(steps.value(0), QStringLiteral("Lecture de « b.cdb »…"));
        QVERIFY2(steps.contains(QStringLiteral("Enregistrement de la session en cours…")), qPrintable(steps.join(" | ")));
        // The last change clears the label. last() needs a list that is not empty, which the check
        // above has already ensured.
        QCOMPARE(steps.last(), QString());
        QCOMPARE(contentView->store()->sessionName(), QStringLiteral("Atelier"));
        // Still going away, perhaps, but never coming back.
        QElapsedTimer watched;
        watched.start();
        qreal lockShown = shownOpacity(field);
        // Samples about every 10 ms for 600 ms, while qWait lets the animations run. The opacity
        // may fall or stay but not rise: 0.4, 0.2, 0 passes, while 0 followed by 0.1 fails at once
        // with both values in the message.
        while (watched.elapsed() < 600) {
            QTest::qWait(10);
            const qreal now = shownOpacity(field);
            QVERIFY2(now <= lockShown, qPrintable(QStringLiteral("%1 after %2").arg(now).arg(lockShown)));
            lockShown = now;
        }
        // Falling is not enough: by the end of the watch the lock page must be fully gone, with
        // the connecting view still at full strength.
        QCOMPARE(lockShown, 0.0);
        QVERIFY(shownOpacity(view->rootObject()->findChild<QQuickItem *>(QStringLiteral("connectingView"))) > 0.99);
        QCOMPARE(text(view.get(), QStringLiteral("connectingStep")), QString());
    }

    // The name of the item holding the keyboard focus, or of the nearest named
    // item holding it (an area inside a drawn button).
    static QString focusedName(QQuickView *view)
    {
        // Climbs from the focused item until a name turns up, because the focus may sit on an
        // unnamed area inside a button. The result is empty when nothing has the focus or when no
        // item on the way up has a name.
        for (QQuickItem *item = view->activeFocusItem(); item; item = item->parentItem()) {
            if (!item->objectName().isEmpty())
                return item->objectName();
        }
        return {};
    }
    // Whether a focus ring shows inside the item.
    static bool ringShown(QQuickItem *item)
    {
        for (QQuickItem *child : UiTest::allItems(item)) {
            // A type defined in QML gets a generated suffix on its class name, so only the start
            // can be compared. The ring may lie at any depth inside the item.
            if (QString::fromLatin1(child->metaObject()->className()).startsWith(QStringLiteral("FocusRing"))
                && child->isVisible())
                return true;
        }
        return false;
    }

    // Both lock pages from the keyboard alone: Tab goes round every control
    // of the page, each shows its ring, and Space or Return acts on it.
    void theLockPagesFromTheKeyboard_data()
    {
        // Qt Test runs the function below once for each row. Both rows go through the same steps
        // on two different QML pages.
        QTest::addColumn<bool>("inSession");
        QTest::newRow("launch lock page") << false;
        QTest::newRow("lock screen of an open session") << true;
    }
    void theLockPagesFromTheKeyboard()
    {
        QFETCH(bool, inSession);
        LaunchFixture fixture;
        // The items of the two pages share their endings and differ in this prefix, as in
        // lockCodeField and unlockCodeField. The way out does not follow the rule and gets its own
        // name further down.
        const QString prefix = inSession ? QStringLiteral("unlock") : QStringLiteral("lock");
        // Both are declared ahead of the branches, in this order, so that whichever branch fills
        // them the view is destroyed before the ContentView it points to.
        std::unique_ptr<ContentView> contentView;
        std::unique_ptr<QQuickView> view;
        if (inSession) {
            contentView = fixture.makeView();
            // For an open session, the question and the code are set straight on the store. The
            // other branch has to put them in a file, because the launch page reads them from the
            // session picked.
            contentView->store()->setSecurityQuestions({LaunchFixture::question(
                1, QStringLiteral("Nom de votre première école ?"), QStringLiteral("Jules Ferry"))});
            contentView->store()->editPreferences(
                [](AppPreferences &p) { p.appPassword = LaunchFixture::digest(QStringLiteral("1234")); });
            view = UiTest::load(QStringLiteral("app/qml/LockScreenView.qml"),
                                {{QStringLiteral("contentView"), QVariant::fromValue(contentView.get())}}, QSize(1280, 920));
        } else {
            const QUrl file = fixture.writeSession(QStringLiteral("Atelier.cdb"), LaunchFixture::digest(QStringLiteral("1234")),
                                                   QStringLiteral("Atelier Rivière"),
                                                   {LaunchFixture::question(1, QStringLiteral("Nom de votre première école ?"),
                                                                            QStringLiteral("Jules Ferry"))},
                                                   200);
            RecentFilesStore::shared().add(file, std::nullopt, QStringLiteral("Atelier Rivière"));
            SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
            contentView = fixture.makeView();
            contentView->setLaunchSessionPicker(true);
            view = loadLaunch(contentView.get());
        }
        QVERIFY(view);
        activate(view.get());
        if (!inSession) {
            QTRY_VERIFY(shown(view.get(), QStringLiteral("recentTile_Atelier Rivière")));
            QTRY_VERIFY(settled(view.get()));
            QVERIFY(clickShown(view.get(), QStringLiteral("recentTile_Atelier Rivière")));
            QTRY_VERIFY(shown(view.get(), QStringLiteral("launchLockPage")));
            QTRY_VERIFY(settled(view.get()));
            QTRY_VERIFY(stateOf(view.get())->pendingSessionPassword());
        }
        QQuickItem *field = shown(view.get(), prefix + QStringLiteral("CodeField"));
        QVERIFY(field);
        UiTest::click(view.get(), field);
        QTRY_VERIFY(field->hasActiveFocus());
        type(view.get(), QStringLiteral("1234"));

        const QString back = inSession ? QStringLiteral("lockLeaveButton") : QStringLiteral("lockBackButton");
        // Each entry is the stop after one more Tab, starting from the code field. For an open
        // session that gives unlockEyeButton, unlockValidateButton, unlockForgotLink,
        // lockLeaveButton, then unlockCodeField again, which closes the round.
        const QStringList round{prefix + QStringLiteral("EyeButton"), prefix + QStringLiteral("ValidateButton"),
                                prefix + QStringLiteral("ForgotLink"), back, prefix + QStringLiteral("CodeField")};
        for (const QString &name : round) {
            QTest::keyClick(view.get(), Qt::Key_Tab);
            QCOMPARE(focusedName(view.get()), name);
            // The code field ends the round and is left out of the ring check.
            if (name != round.last())
                QVERIFY2(ringShown(shown(view.get(), name)), qPrintable(name));
        }
        // Back on the eye, Space shows the code in clear.
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QTest::keyClick(view.get(), Qt::Key_Space);
        // The text must survive both the round of Tabs and the change of echo mode, since Return
        // on the validate button will check it.
        QCOMPARE(field->property("echoMode").toInt(), 0);
        QCOMPARE(field->property("text").toString(), QStringLiteral("1234"));
        save(view.get(), prefix + QStringLiteral("-keyboard"));

        QTest::keyClick(view.get(), Qt::Key_Tab);
        QCOMPARE(focusedName(view.get()), prefix + QStringLiteral("ValidateButton"));
        QTest::keyClick(view.get(), Qt::Key_Return);
        // Unlocking an open session takes effect within the key press, so it is checked at once.
        // The launch page still has a file to open: it is first connecting, and the session name
        // follows later.
        if (inSession) {
            QVERIFY(!contentView->shell()->isLocked());
        } else {
            QVERIFY(stateOf(view.get())->isConnecting());
            QTRY_COMPARE(contentView->store()->sessionName(), QStringLiteral("Atelier Rivière"));
        }
    }

    // The picker works from the keyboard: Tab reaches each tile with its ring,
    // Return opens the session.
    void thePickerFromTheKeyboard()
    {
        LaunchFixture fixture;
        const QUrl fileB = fixture.writeSession(QStringLiteral("b.cdb"), QString(), QStringLiteral("B"), {}, 200);
        RecentFilesStore::shared().add(fileB);
        SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
        auto contentView = fixture.makeView();
        contentView->setLaunchSessionPicker(true);
        auto view = loadLaunch(contentView.get());
        QVERIFY(view);
        activate(view.get());
        LaunchViewState *state = stateOf(view.get());
        QQuickItem *tile = nullptr;
        // The assignment is evaluated again at each poll, so tile holds the item as soon as it
        // shows. The second pair of parentheses makes it plain that an assignment is meant.
        QTRY_VERIFY((tile = shown(view.get(), QStringLiteral("recentTile_b"))));
        QQuickItem *newTile = shown(view.get(), QStringLiteral("newSessionTile"));
        QQuickItem *open = shown(view.get(), QStringLiteral("openExistingSessionButton"));
        QVERIFY(newTile && open);
        for (QQuickItem *item : {tile, newTile, open})
            QVERIFY2(item->activeFocusOnTab(), qPrintable(item->objectName()));
        // Where the focus starts is not assumed: Tab is pressed until the tile has it. The limit
        // of 8 keeps the loop from running on when the tile cannot be reached, and the check after
        // it then fails.
        for (int i = 0; i < 8 && !tile->hasActiveFocus(); ++i)
            QTest::keyClick(view.get(), Qt::Key_Tab);
        QVERIFY(tile->hasActiveFocus());
        // This local takes the name of the static helper and hides it in this function, so the
        // search for the ring is written out here.
        bool ringShown = false;
        for (QQuickItem *item : UiTest::allItems(tile))
            ringShown = ringShown
                        || (QString::fromLatin1(item->metaObject()->className()).startsWith(QStringLiteral("FocusRing"))
                            && item->isVisible());
        QVERIFY(ringShown);
        QTest::keyClick(view.get(), Qt::Key_Return);
        // Return only leads to the tile's lock page; the session itself is not opened by this
        // test.
        QTRY_COMPARE(state->phase(), LaunchViewState::LockScreen);
    }

    // Two tiles of one name show, each under its name, what tells them
    // apart; a click on the second opens that file's lock page.
    void tilesOfOneNameShowWhatTellsThemApart_data()
    {
        // Each row gives two paths within the private folder and the lines expected, newest tile
        // first. Different file names are enough to tell the tiles apart; when both files are
        // called "Atelier Un.cdb", the folder is shown instead, as in "Dossier Copies".
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("file names") << QStringLiteral("Atelier Un.cdb") << QStringLiteral("Copies/Atelier Un copie.cdb")
                                    << QStringList{"Atelier Un copie.cdb", "Atelier Un.cdb"};
        QTest::newRow("folders") << QStringLiteral("Documents/Atelier Un.cdb") << QStringLiteral("Copies/Atelier Un.cdb")
                                 << QStringList{"Dossier Copies", "Dossier Documents"};
    }
    void tilesOfOneNameShowWhatTellsThemApart()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, lines);
        LaunchFixture fixture;
        const QString name = QStringLiteral("Atelier Un");
        const QUrl original = fixture.writeSession(first, QString(), name, {}, 301);
        const QUrl copy = fixture.writeSession(second, QString(), name, {}, 302);
        // The copy is added second and is therefore expected as the first tile; the lines in the
        // data rows and the tile clicked at the end both depend on this order.
        RecentFilesStore::shared().add(original, std::nullopt, name);
        RecentFilesStore::shared().add(copy, std::nullopt, name);
        SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
        auto contentView = fixture.makeView();
        contentView->setLaunchSessionPicker(true);
        auto view = loadLaunch(contentView.get());
        QVERIFY(view);
        LaunchViewState *state = stateOf(view.get());
        QTRY_VERIFY(shown(view.get(), QStringLiteral("launchSessionPicker")));
        QTRY_VERIFY(settled(view.get()));
        QList<QQuickItem *> tiles;
        // Both tiles have the same objectName, since it is made from the session name, and shown()
        // would return only the first. The order found is taken as the order of the tiles.
        for (QQuickItem *item : UiTest::allItems(view->contentItem())) {
            if (item->objectName() == QLatin1String("recentTile_") + name && item->isVisible())
                tiles << item;
        }
        QCOMPARE(tiles.size(), 2);
        // Caption, line and tile have different parents, so their frames can be compared only in
        // scene coordinates.
        const auto frameOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        QStringList seen;
        for (QQuickItem *tile : tiles) {
            QQuickItem *caption = nullptr;
            QQuickItem *line = nullptr;
            for (QQuickItem *item : UiTest::allItems(tile)) {
                if (item->objectName() == QLatin1String("tileCaption"))
                    caption = item;
                if (item->objectName() == QLatin1String("tileDistinction"))
                    line = item;
            }
            QVERIFY(caption && line);
            QVERIFY(line->isVisible());
            QCOMPARE(caption->property("text").toString(), name);
            // An elided line could cut off the very part that differs, such as "copie" near the
            // end of the file name.
            QVERIFY(!line->property("truncated").toBool());
            // Under the name, inside the tile.
            QVERIFY(frameOf(line).top() >= frameOf(caption).bottom() - 0.5);
            QVERIFY(frameOf(tile).adjusted(-0.5, -0.5, 0.5, 0.5).contains(frameOf(line)));
            seen << line->property("text").toString();
        }
        QCOMPARE(seen, lines);
        save(view.get(), QStringLiteral("launch-picker-same-names-") + QString::fromLatin1(QTest::currentDataTag()));

        // The tiles stand newest first: the second is the original.
        UiTest::click(view.get(), tiles.at(1));
        QTRY_COMPARE(state->phase(), LaunchViewState::LockScreen);
        // Both lock pages would carry the same session name, so the file's URL is what tells which
        // tile was opened.
        QCOMPARE(state->pendingSessionURL(), original);
    }

    // The recovery card holds the keyboard while it shows: Tab turns among its
    // own controls (never the lock page under it), each showing its ring, at
    // every step; Space acts, and once closed the focus is back on the link.
    void theRecoveryCardFromTheKeyboard()
    {
        LaunchFixture fixture;
        auto contentView = fixture.makeView();
        AppDataStore *store = contentView->store();
        store->setSecurityQuestions(
            {LaunchFixture::question(1, QStringLiteral("Nom de votre première école ?"), QStringLiteral("Jules Ferry")),
             LaunchFixture::question(2, QStringLiteral("Ville de naissance ?"), QStringLiteral("Lyon"))});
        store->editPreferences([](AppPreferences &p) { p.appPassword = LaunchFixture::digest(QStringLiteral("ancien")); });
        // The host page holds the lock screen and the recovery card in one window, so that the
        // focus can be followed from the link to the card and back. lockScreenAndRecovery() loads
        // them as two windows.
        auto view = UiTest::load(SourcePaths::source("/tests/app/qml/RecoveryHost.qml"),
                                 {{QStringLiteral("contentView"), QVariant::fromValue(contentView.get())}}, QSize(1280, 920));
        QVERIFY(view);
        activate(view.get());
        ShellState *shell = contentView->shell();
        QQuickItem *field = shown(view.get(), QStringLiteral("unlockCodeField"));
        QVERIFY(field);
        UiTest::click(view.get(), field);
        QTRY_VERIFY(field->hasActiveFocus());
        // At most 6 Tabs are allowed to get from the code field to the link; the comparison below
        // reports where the focus stopped if that is not enough.
        for (int i = 0; i < 6 && focusedName(view.get()) != QLatin1String("unlockForgotLink"); ++i)
            QTest::keyClick(view.get(), Qt::Key_Tab);
        QCOMPARE(focusedName(view.get()), QStringLiteral("unlockForgotLink"));
        QTest::keyClick(view.get(), Qt::Key_Space);
        QVERIFY(shell->showForgotPassword());
        QTRY_VERIFY(shown(view.get(), QStringLiteral("recoveryCard")));
        // The card takes the keyboard at once.
        QTRY_COMPARE(focusedName(view.get()), QStringLiteral("recoveryCloseButton"));

        // The key is pressed before each comparison, so a list begins with the stop after the
        // current one. Names ending in "Field" need no ring. Returning false with a warning lets
        // the calling QVERIFY stop the test and still tells which stop was wrong.
        const auto goesRound = [&](const QStringList &round, Qt::Key key) {
            for (const QString &name : round) {
                QTest::keyClick(view.get(), key);
                if (focusedName(view.get()) != name) {
                    qWarning() << "expected" << name << "got" << focusedName(view.get());
                    return false;
                }
                if (!name.endsWith(QLatin1String("Field")) && !ringShown(view->activeFocusItem())) {
                    qWarning() << name << "shows no ring";
                    return false;
                }
            }
            return true;
        };
        // Starts on the close button, so the third stop is the close button again and the fourth
        // shows that the round begins anew. Two steps back from recoveryQuestion0 then end on
        // recoveryQuestion1, the question about the town, which Return chooses.
        QVERIFY(goesRound({QStringLiteral("recoveryQuestion0"), QStringLiteral("recoveryQuestion1"),
                           QStringLiteral("recoveryCloseButton"), QStringLiteral("recoveryQuestion0")},
                          Qt::Key_Tab));
        QVERIFY(goesRound({QStringLiteral("recoveryCloseButton"), QStringLiteral("recoveryQuestion1")}, Qt::Key_Backtab));
        save(view.get(), QStringLiteral("recovery-keyboard"));

        // The chosen question's step: the field first, the inactive button skipped.
        QTest::keyClick(view.get(), Qt::Key_Return);
        QTRY_COMPARE(shell->forgotPhase(), 1);
        QTRY_COMPARE(focusedName(view.get()), QStringLiteral("recoveryAnswerField"));
        // With no answer typed, the round is back, close, field, without the verify button. Once
        // "lyon" is typed, that button follows the back button.
        QVERIFY(goesRound({QStringLiteral("recoveryBackButton"), QStringLiteral("recoveryCloseButton"),
                           QStringLiteral("recoveryAnswerField")},
                          Qt::Key_Tab));
        // The stored answer is "Lyon": it has to be accepted whatever the case of the letters.
        type(view.get(), QStringLiteral("lyon"));
        QVERIFY(goesRound({QStringLiteral("recoveryBackButton"), QStringLiteral("recoveryVerifyButton")}, Qt::Key_Tab));
        QTest::keyClick(view.get(), Qt::Key_Space);
        QTRY_COMPARE(shell->forgotPhase(), 2);
        QTRY_COMPARE(focusedName(view.get()), QStringLiteral("recoveryNewCodeField"));
        type(view.get(), QStringLiteral("neuf"));
        // One Tab leads from the new code to its confirmation. Both must hold the same text for
        // the save button to join the round.
        QTest::keyClick(view.get(), Qt::Key_Tab);
        type(view.get(), QStringLiteral("neuf"));
        QVERIFY(goesRound({QStringLiteral("recoverySaveButton"), QStringLiteral("recoveryCloseButton")}, Qt::Key_Tab));
        // The focus stands on the close button after the line above, so one step back returns it
        // to the save button, which Return then presses.
        QVERIFY(goesRound({QStringLiteral("recoverySaveButton")}, Qt::Key_Backtab));
        QTest::keyClick(view.get(), Qt::Key_Return);
        QTRY_COMPARE(shell->forgotPhase(), 3);
        QTRY_COMPARE(focusedName(view.get()), QStringLiteral("recoveryCloseButton"));
        QVERIFY(goesRound({QStringLiteral("recoveryUnlockNowButton")}, Qt::Key_Tab));
        QTest::keyClick(view.get(), Qt::Key_Space);
        QVERIFY(!shell->showForgotPassword());
        QTRY_COMPARE(focusedName(view.get()), QStringLiteral("unlockForgotLink"));
        // The button closes the card but does not open the session: the user still has to type the
        // new code on the lock screen.
        QVERIFY(shell->isLocked());
    }

    // The picker names the version that the update check compares with the
    // manifest's.
    void thePickerShowsTheRunningVersion()
    {
        LaunchFixture fixture;
        SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
        auto contentView = fixture.makeView();
        contentView->setLaunchSessionPicker(true);
        auto view = loadLaunch(contentView.get());
        QVERIFY(view);
        QTRY_VERIFY(shown(view.get(), QStringLiteral("versionLabel")));
        // VELBRA_VERSION comes from the build and has to be a quoted string for QStringLiteral to
        // take it. Comparing with the macro keeps the test valid when the version changes.
        QCOMPARE(text(view.get(), QStringLiteral("versionLabel")),
                 QStringLiteral("v.%1 bêta").arg(QStringLiteral(VELBRA_VERSION)));
    }

    // The missing-file alert removes the entry; a failed open shows its card.
    void thePickersAlerts()
    {
        LaunchFixture fixture;
        const QUrl gone = fixture.writeSession(QStringLiteral("parti.cdb"), QString(), QStringLiteral("Parti"), {}, 200);
        RecentFilesStore::shared().add(gone);
        // Deleted after being added, so the recent list holds an entry whose file no longer exists
        // when the picker is built.
        QFile::remove(gone.toLocalFile());
        SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
        auto contentView = fixture.makeView();
        contentView->setLaunchSessionPicker(true);
        auto view = loadLaunch(contentView.get());
        QVERIFY(view);
        LaunchViewState *state = stateOf(view.get());

        QVERIFY(clickShown(view.get(), QStringLiteral("recentTile_parti")));
        QObject *alert = view->rootObject()->findChild<QObject *>(QStringLiteral("missingFileAlert"));
        QTRY_VERIFY(alert->property("shown").toBool());
        QQuickItem *card = alert->findChild<QQuickItem *>(QStringLiteral("alertCardLoader"));
        // The card is waited for at full opacity and size, because a button on a card still
        // growing is not yet where the click would be aimed.
        QTRY_COMPARE(card->opacity(), 1.0);
        QTRY_COMPARE(card->scale(), 1.0);
        save(view.get(), QStringLiteral("launch-missing-file"));
        QQuickItem *removeButton = nullptr;
        for (QQuickItem *item : UiTest::allItems(view->contentItem())) {
            // The object name does not say which button of the alert this is, so the label is read
            // from the object in its "button" property. That value is null for an item without
            // such a property, hence the check before it is used.
            const auto *button = item->property("button").value<QObject *>();
            if (item->objectName() == QLatin1String("alertButton") && button
                && button->property("label").toString() == QStringLiteral("Supprimé"))
                removeButton = item;
        }
        QVERIFY(removeButton);
        UiTest::click(view.get(), removeButton);
        QTRY_VERIFY(!alert->property("shown").toBool());
        // Both sides are checked: the entry has left the store behind the picker, and the state no
        // longer asks for the alert.
        QVERIFY(RecentFilesStore::shared().entries().isEmpty());
        QVERIFY(!state->showMissingFileAlert());

        FakeFilePanels panels;
        const QString bad = fixture.sandbox.userPath(QStringLiteral("bad.cdb"));
        // A lone brace is not complete JSON, so the file exists and can be chosen but cannot be
        // read as a session. The fake panel hands out its path when the open button asks for a
        // file.
        StoreSandbox::writeBytes(bad, "{");
        panels.answers.enqueue(QUrl::fromLocalFile(bad));
        QVERIFY(clickShown(view.get(), QStringLiteral("openExistingSessionButton")));
        QObject *failed = view->rootObject()->findChild<QObject *>(QStringLiteral("openFailedAlert"));
        QTRY_VERIFY(failed->property("shown").toBool());
        QCOMPARE(failed->property("config").value<QObject *>()->property("title").toString(),
                 QStringLiteral("Ouverture impossible"));
    }

    // A card that tells of the session at start (an unreadable file) and the
    // beta welcome, both due after the splash: the welcome waits for the card
    // to go, so that the keyboard is in what the user sees. Return closes the
    // card; then the welcome shows, with the keyboard.
    void theWelcomeWaitsForTheCardOfTheStart()
    {
        LaunchFixture fixture;
        // The broken file must be in place before makeView(), which builds the store that loads
        // it.
        StoreSandbox::writeBytes(fixture.sandbox.databasePath(), "{\"projects\": [");
        // Has to come before the message is logged. It also works as a check: Qt Test fails the
        // function if the expected message does not appear.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Erreur chargement"));
        auto contentView = fixture.makeView();
        auto view = loadLaunch(contentView.get());
        QVERIFY(view);
        Notifier::shared().post(Notifier::velbraWindowExpand());
        QObject *alert = view->rootObject()->findChild<QObject *>(QStringLiteral("loadErrorAlert"));
        QTRY_VERIFY(alert->property("shown").toBool());
        QQuickItem *card = alert->findChild<QQuickItem *>(QStringLiteral("alertCardLoader"));
        QTRY_COMPARE(card->opacity(), 1.0);
        QQuickItem *welcome = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("betaWelcomePopup"));
        // Waits 300 ms beyond the welcome's own delay. Had the delay alone decided, the welcome
        // would be up by now, so its absence shows that the card is holding it back.
        QTest::qWait(LaunchViewState::betaWelcomeDelayMs + 300);
        QVERIFY(!welcome->isVisible());
        QVERIFY(alert->property("shown").toBool());

        // Return reaches the card without a click first, so the card must have taken the keyboard
        // by itself.
        QTest::keyClick(view.get(), Qt::Key_Return);
        QTRY_VERIFY(!alert->property("shown").toBool());
        QTRY_VERIFY(shown(view.get(), QStringLiteral("betaCard")));
        QTRY_COMPARE(view->activeFocusItem() ? view->activeFocusItem()->objectName() : QString(),
                     QStringLiteral("betaStartButton"));
    }

    void theWizardFrame()
    {
        LaunchFixture fixture;
        auto contentView = fixture.makeView();
        // Leads straight to the first session's setup: the fixture has no session written to it,
        // and no splash notification is posted.
        contentView->setLaunchInstant(true);
        auto view = loadLaunch(contentView.get());
        QVERIFY(view);
        LaunchViewState *state = stateOf(view.get());
        QTRY_VERIFY(shown(view.get(), QStringLiteral("launchOnboardingPage")));
        QTRY_VERIFY(settled(view.get()));
        // Even a first session can go back: the picker also opens existing files.
        QVERIFY(shown(view.get(), QStringLiteral("onboardingBackButton")));
        // The current step's capsule is 22 wide and the next one 8. The second is waited for, as
        // its width may still be changing.
        QCOMPARE(shown(view.get(), QStringLiteral("progressCapsule1"))->width(), 22.0);
        QTRY_COMPARE(shown(view.get(), QStringLiteral("progressCapsule2"))->width(), 8.0);
        // The window is 1280 wide, so this checks that the column keeps its own limit and does not
        // stretch with the page.
        QVERIFY(shown(view.get(), QStringLiteral("onboardingStepColumn"))->width() <= 520);

        QVERIFY(clickShown(view.get(), QStringLiteral("onboardingBackButton")));
        QCOMPARE(state->phase(), LaunchViewState::SessionPicker);
        QTRY_VERIFY(shown(view.get(), QStringLiteral("launchSessionPicker")));
    }

    // The session's picture on the lock page: its photo when the bytes give an
    // image, else the placeholder.
    void theLockPagePicture()
    {
        LaunchFixture fixture;
        auto contentView = fixture.makeView();
        // One flat colour, so that cropping or scaling the picture to the avatar leaves the centre
        // unchanged. PNG loses nothing, which allows an exact comparison of the colour.
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(photo.save(&buffer, "PNG"));
        contentView->store()->setSessionProfilePhotoData(png);
        contentView->store()->setSessionProfileImageName(QStringLiteral("icon_absent"));
        contentView->setLaunchInstantLockScreen(true);
        auto view = loadLaunch(contentView.get());
        QVERIFY(view);
        QQuickItem *avatar = shown(view.get(), QStringLiteral("lockAvatar"));
        QVERIFY(avatar);
        QQuickItem *picture = avatar->findChild<QQuickItem *>(QStringLiteral("avatarPhoto"));
        QVERIFY(picture->property("ready").toBool());
        QVERIFY(picture->isVisible());
        QVERIFY(!avatar->findChild<QQuickItem *>(QStringLiteral("avatarPlaceholder"))->isVisible());
        const QImage drawn = view->grabWindow();
        const QPointF centre = avatar->mapToScene(QPointF(avatar->width() / 2, avatar->height() / 2));
        // The scene position is used directly as a pixel of the grab, which holds at a device
        // pixel ratio of 1.
        QCOMPARE(drawn.pixelColor(centre.toPoint()), QColor(Qt::darkGreen));

        // The same page must follow the change: bytes that do not decode bring the placeholder
        // back at once, with no reload and no wait.
        contentView->store()->setSessionProfilePhotoData(QByteArray("not an image"));
        QVERIFY(!picture->property("ready").toBool());
        QVERIFY(avatar->findChild<QQuickItem *>(QStringLiteral("avatarPlaceholder"))->isVisible());
    }

    void launchButtons()
    {
        auto view = UiTest::load(QStringLiteral("app/qml/LaunchPrimaryButton.qml"),
                                 {{QStringLiteral("title"), QStringLiteral("Continuer")},
                                  {QStringLiteral("icon"), QStringLiteral("arrow.right")}},
                                 QSize(300, 46));
        QVERIFY(view);
        QObject *button = view->rootObject();
        // The signal is declared in QML and has no C++ member to point to, so the spy takes it by
        // its signature.
        QSignalSpy action(button, SIGNAL(action()));
        // No click comes first: the button must accept Return as soon as it is loaded.
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(action.size(), 1);
        UiTest::click(view.get(), view->rootObject());
        QCOMPARE(action.size(), 2);
        button->setProperty("disabled", true);
        QTest::keyClick(view.get(), Qt::Key_Return);
        UiTest::click(view.get(), view->rootObject());
        // Still 2: neither the key nor the click may act once "disabled" is set, which is the
        // button's own property and not Item's "enabled".
        QCOMPARE(action.size(), 2);
    }

    // The lock screen of an open session, its recovery card, and the way back in.
    void lockScreenAndRecovery()
    {
        LaunchFixture fixture;
        auto contentView = fixture.makeView();
        AppDataStore *store = contentView->store();
        store->setSessionName(QStringLiteral("Atelier"));
        store->setSecurityQuestions({LaunchFixture::question(1, QStringLiteral("Nom de votre première école ?"),
                                                             QStringLiteral("Jules Ferry"))});
        store->editPreferences([](AppPreferences &p) { p.appPassword = LaunchFixture::digest(QStringLiteral("ancien")); });

        auto view = UiTest::load(QStringLiteral("app/qml/LockScreenView.qml"),
                                 {{QStringLiteral("contentView"), QVariant::fromValue(contentView.get())}}, QSize(1280, 920));
        QVERIFY(view);
        // The card gets its own window over the same ContentView. The two windows share nothing
        // but that object and its ShellState, so a click in one shows its effect in the other.
        auto recovery = UiTest::load(QStringLiteral("app/qml/CodeRecoveryView.qml"),
                                     {{QStringLiteral("contentView"), QVariant::fromValue(contentView.get())}},
                                     QSize(1280, 920));
        QVERIFY(recovery);
        ShellState *shell = contentView->shell();
        QVERIFY(!shown(recovery.get(), QStringLiteral("recoveryCard")));

        activate(view.get());
        QQuickItem *field = shown(view.get(), QStringLiteral("unlockCodeField"));
        UiTest::click(view.get(), field);
        type(view.get(), QStringLiteral("faux"));
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(text(view.get(), QStringLiteral("unlockErrorMessage")), QStringLiteral("Code incorrect."));
        save(view.get(), QStringLiteral("lock-error"));

        // The link only sets a flag on the shell; the card in the other window appears because it
        // follows that flag.
        QVERIFY(clickShown(view.get(), QStringLiteral("unlockForgotLink")));
        QVERIFY(shell->showForgotPassword());
        QTRY_VERIFY(shown(recovery.get(), QStringLiteral("recoveryCard")));
        activate(recovery.get());
        save(recovery.get(), QStringLiteral("recovery-questions"));
        QVERIFY(clickShown(recovery.get(), QStringLiteral("recoveryQuestion0")));
        QTRY_VERIFY(shown(recovery.get(), QStringLiteral("recoveryAnswerField")));
        // Typed with no click on the field, which must take the focus when its step opens. Small
        // letters again match the stored "Jules Ferry".
        type(recovery.get(), QStringLiteral("jules ferry"));
        QTest::keyClick(recovery.get(), Qt::Key_Return);
        QTRY_VERIFY(shown(recovery.get(), QStringLiteral("recoveryNewCodeField")));
        type(recovery.get(), QStringLiteral("neuf"));
        UiTest::click(recovery.get(), shown(recovery.get(), QStringLiteral("recoveryConfirmField")));
        type(recovery.get(), QStringLiteral("neu"));
        // "neuf" against "neu" differs, so saving stays off; the "f" typed next makes the two
        // equal and the same button can then be clicked.
        QCOMPARE(shown(recovery.get(), QStringLiteral("recoverySaveButton"))->property("active").toBool(), false);
        type(recovery.get(), QStringLiteral("f"));
        save(recovery.get(), QStringLiteral("recovery-new-code"));
        QVERIFY(clickShown(recovery.get(), QStringLiteral("recoverySaveButton")));
        QTRY_COMPARE(shell->forgotPhase(), 3);
        QTRY_VERIFY(shown(recovery.get(), QStringLiteral("recoveryUnlockNowButton")));
        QVERIFY(clickShown(recovery.get(), QStringLiteral("recoveryUnlockNowButton")));
        QVERIFY(!shell->showForgotPassword());
        QVERIFY(shell->isLocked());
        // The earlier "Code incorrect." must not be left standing after a recovery that succeeded.
        QCOMPARE(text(view.get(), QStringLiteral("unlockErrorMessage")), QString());
        activate(view.get());
        // Closing the card asks for the focus to return to the code field, so the new code can be
        // typed without a click.
        QTRY_VERIFY(shell->lockFieldFocused());
        QVERIFY(shown(view.get(), QStringLiteral("unlockCodeField"))->hasActiveFocus());
        // The new code opens the session, which shows that the recovery replaced the digest of
        // "ancien" and did not just close the card.
        type(view.get(), QStringLiteral("neuf"));
        QVERIFY(clickShown(view.get(), QStringLiteral("unlockValidateButton")));
        QVERIFY(!shell->isLocked());
    }
};

// Supplies main() for the test program. The class is declared in a .cpp file, so the moc output
// for its Q_OBJECT has to be included below it.
QTEST_MAIN(TestLaunchView)
#include "tst_launch_view.moc"
