/*
 * Drives the real QML window through the onboarding wizard with synthetic clicks and key events,
 * then checks the wizard's state, the items on screen and the session file written at the end.
 * Each test builds a fixture and a content view, opens the window on the wizard's first step, and
 * moves on by waiting for a step to be both reached and settled. The helpers look items up by
 * object name on every call, so they follow pages that come and go. The fixture, the view and the
 * window are shared through members that are released in reverse order after each test.
 * Application-wide objects such as the notifier and the free space probe are used as well, so the
 * probe is set before and cleared after each test.
 */
#include "app/launch_fixture.h"

#include "app/launch_view_state.h"
#include "appcore/notifier.h"
#include "appcore/session_code.h"
#include "mainwindow/shell_state.h"
#include "navigation/navigation_state.h"
#include "onboarding/onboarding_rules.h"
#include "onboarding/onboarding_state.h"
#include "support/fake_file_panels.h"
#include "support/ui_test.h"

#include <QImage>
#include <QQuickWindow>
#include <QtTest>

// The wizard on screen, from a first launch on an empty machine to an open
// session, by clicks and typing only; and the same steps from the keyboard.
class TestOnboardingWizard : public QObject
{
    Q_OBJECT

    std::unique_ptr<LaunchFixture> m_fixture;
    // Made by the fixture and handed to the window as a QML property, so it has to outlive the
    // window and go before the fixture.
    std::unique_ptr<ContentView> m_contentView;
    std::unique_ptr<QQuickView> m_window;

    // Null until openWizard() has loaded the window; the helpers below use it unchecked.
    QQuickView *window() const { return m_window.get(); }

    // The visible item of that name (its parents shown too).
    QQuickItem *shown(const QString &name) const
    {
        // An item that is shown but disabled is still found, which lets the tests ask isEnabled()
        // on the result. Several items may bear the same name; the first visible one in the order
        // of allItems() wins.
        for (QQuickItem *item : UiTest::allItems(window()->contentItem())) {
            if (item->objectName() != name || !item->isVisible() || item->opacity() <= 0)
                continue;
            // Opacity has to be read on each ancestor, because an item's own value stays 1 while
            // its page fades. The item itself may be translucent, but a parent at 0.5, as in the
            // middle of a fade, makes it count as not shown.
            bool visible = true;
            for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
                visible = visible && p->isVisible() && p->opacity() > 0.99;
            if (visible)
                return item;
        }
        return nullptr;
    }

    // A visible text item showing exactly that text.
    QQuickItem *textItem(const QString &text) const
    {
        // Only Text elements match, so the same words typed into an input field are not found.
        // Opacity is not looked at here, unlike in shown().
        for (QQuickItem *item : UiTest::allItems(window()->contentItem())) {
            if (item->isVisible() && item->property("text").toString() == text && item->inherits("QQuickText"))
                return item;
        }
        return nullptr;
    }

    // Returns false with a warning when the item is not shown, so that a QVERIFY around the call
    // stops the test and the log names the item. It does not check that the item is enabled.
    bool click(const QString &name) const
    {
        QQuickItem *item = shown(name);
        if (!item) {
            qWarning("%s is not shown", qPrintable(name));
            return false;
        }
        UiTest::click(window(), item);
        return true;
    }

    // Keys go to the window, and so to whatever item has the focus: click or tab into a field
    // first. Each character travels as the text of the event, which lets accented letters such as
    // « è » through without a key code of their own; a space also carries its real key.
    void type(const QString &text) const
    {
        for (const QChar c : text) {
            const Qt::Key key = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, window(), key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, window(), key, QString(c), Qt::NoModifier);
        }
    }

    // Looked up anew on each call and null when the root has no such child; atStep() tests for
    // that, the other callers use it once a step has been reached.
    LaunchViewState *launch() const { return window()->rootObject()->findChild<LaunchViewState *>(QStringLiteral("launchViewState")); }

    // The page transition is over.
    bool settled() const
    {
        // Missing pages count as not settled, so a wait on this also covers the time before they
        // exist.
        QObject *pages = window()->rootObject()->findChild<QObject *>(QStringLiteral("launchPages"));
        return pages && !pages->property("busy").toBool();
    }

    // True once the state has reached the step and the page has stopped moving. The state alone
    // may change before the transition ends, and a click sent then could miss its target; hence
    // the QTRY_VERIFY(atStep(n)) after each move. The null test on launch() has to come first.
    bool atStep(int step) const
    {
        return launch() && launch()->phase() == LaunchViewState::Onboarding && launch()->onboardingStep() == step
            && settled() && shown(QStringLiteral("launchOnboardingPage"));
    }

    // Writes a picture of the window only when the environment variable names a folder; an
    // ordinary run grabs nothing.
    void save(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("VELBRA_SCREENSHOTS");
        if (!folder.isEmpty())
            window()->grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Null when no item in the window has the focus.
    QQuickItem *focused() const { return window()->activeFocusItem(); }

    // The first visible item of that name below the focused one's page, at `at`.
    bool focusIsIn(const QString &name) const
    {
        // Climbs from the focused item to the root, the focused item included. Text fields are
        // tested this way because the focus may sit on an input nested in the named item, where
        // comparing the name of focused() would fail.
        for (QQuickItem *item = focused(); item; item = item->parentItem()) {
            if (item->objectName() == name)
                return true;
        }
        return false;
    }

    // A first launch: empty data folder and settings, the beta welcome dismissed.
    LaunchFixture &makeFixture()
    {
        // The setting is written before the view is made, so it is already in place when the view
        // starts. The returned reference is good until cleanup() drops the fixture.
        m_fixture = std::make_unique<LaunchFixture>();
        SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
        m_contentView = m_fixture->makeView();
        return *m_fixture;
    }

    // From the first launch to the wizard's first step.
    void openWizard(ContentView *contentView)
    {
        // Expects the view from makeFixture(). The checks inside are QtTest macros that return
        // from the enclosing function, so this one has to return void.
        m_window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                {{QStringLiteral("contentView"), QVariant::fromValue(contentView)}}, QSize(1280, 920));
        QVERIFY(m_window);
        // Key events and focus checks need an active window, so the test waits for it before going
        // on.
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        Notifier::shared().post(Notifier::velbraWindowExpand());
        QTRY_VERIFY(shown(QStringLiteral("launchSessionPicker")));
        QTRY_VERIFY(settled());
        // This subtitle is the one for a machine without sessions, which confirms that the fixture
        // really started empty.
        QCOMPARE(shown(QStringLiteral("pickerSubtitle"))->property("text").toString(),
                 QStringLiteral("Créez votre première session ou ouvrez un fichier existant"));
        QVERIFY(click(QStringLiteral("newSessionTile")));
        QTRY_VERIFY(atStep(1));
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }
    // Runs before each test function and each data row, whereas initTestCase() runs once.
    void init()
    {
        // A fixed answer for any path, 1 << 33 = 8,589,934,592, keeps the result independent of
        // the disk the tests run on. The 64-bit constant is needed: shifting a 32-bit int by 33 is
        // undefined.
        OnboardingRules::setFreeSpaceProbe([](const QString &) { return std::optional<qint64>(Q_INT64_C(1) << 33); });
    }
    void cleanup()
    {
        // The window goes first because its QML still refers to the content view, then the view,
        // then the fixture it came from. QtTest calls this after a failed test too.
        m_window.reset();
        m_contentView.reset();
        m_fixture.reset();
        OnboardingRules::setFreeSpaceProbe({});
    }

    // Two rows, so the whole wizard runs twice, each time with its own fixture. The value serves
    // as the end of the card's object name, as the expected mode and as the suffix of the
    // screenshots.
    void wholeWizard_data()
    {
        QTest::addColumn<QString>("appearance");
        QTest::newRow("dark") << QStringLiteral("Sombre");
        QTest::newRow("light") << QStringLiteral("Clair");
    }
    void wholeWizard()
    {
        QFETCH(QString, appearance);
        LaunchFixture &fixture = makeFixture();
        // Stands in for the file dialogs and has to live until the end of the test, since step 3
        // takes its answer from it.
        FakeFilePanels panels;
        ContentView *contentView = m_contentView.get();
        openWizard(contentView);
        const QString suffix = QLatin1Char('-') + appearance;

        // 1. Appearance.
        QVERIFY(shown(QStringLiteral("onboardingBackButton")));
        QVERIFY(click(QStringLiteral("appearanceCard_") + appearance));
        QCOMPARE(launch()->isDark(), appearance == QLatin1String("Sombre"));
        // The window's cards and menus follow at once.
        QCOMPARE(contentView->appearanceMode(), appearance);
        save(QStringLiteral("wizard-1") + suffix);
        QVERIFY(click(QStringLiteral("appearanceContinueButton")));
        QTRY_VERIFY(atStep(2));

        // 2. Name and picture.
        QVERIFY(!shown(QStringLiteral("onboardingBackButton")));
        // The button is on screen but disabled as long as no name has been typed.
        QVERIFY(!shown(QStringLiteral("identityContinueButton"))->isEnabled());
        QVERIFY(click(QStringLiteral("profileAvatarButton")));
        QTRY_VERIFY(shown(QStringLiteral("presetTile_image_informatique")));
        // Escape has two possible meanings here: close the popover or leave the wizard. Only the
        // first may happen, so the leave alert is checked once the popover has gone.
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!shown(QStringLiteral("profileImagePopover")));
        QVERIFY(!launch()->onboarding()->showLeaveAlert());
        QVERIFY(click(QStringLiteral("profileAvatarButton")));
        QTRY_VERIFY(shown(QStringLiteral("presetTile_image_informatique")));
        save(QStringLiteral("wizard-2-popover") + suffix);
        QVERIFY(click(QStringLiteral("presetTile_image_informatique")));
        QTRY_VERIFY(!shown(QStringLiteral("profileImagePopover")));
        QVERIFY(shown(QStringLiteral("profileEditBadge")));
        QVERIFY(click(QStringLiteral("sessionNameField")));
        // The spaces around the name are deliberate: the saved file is expected to hold « Atelier
        // Rivière » without them.
        type(QStringLiteral("  Atelier Rivière "));
        QVERIFY(shown(QStringLiteral("identityContinueButton"))->isEnabled());
        save(QStringLiteral("wizard-2") + suffix);
        QVERIFY(click(QStringLiteral("identityContinueButton")));
        QTRY_VERIFY(atStep(3));

        // 3. The session file.
        const QString file = fixture.sandbox.userPath(QStringLiteral("Mes sessions/Atelier.cdb"));
        QVERIFY(!shown(QStringLiteral("locationContinueButton"))->isEnabled());
        // The answer has to be queued before the click, which opens the panel.
        panels.answers.enqueue(QUrl::fromLocalFile(file));
        QVERIFY(click(QStringLiteral("databaseLocationCard")));
        QCOMPARE(shown(QStringLiteral("databaseLocationTitle"))->property("text").toString(), QStringLiteral("Atelier.cdb"));
        save(QStringLiteral("wizard-3") + suffix);
        QVERIFY(click(QStringLiteral("locationContinueButton")));
        QTRY_VERIFY(atStep(4));
        // The file exists as soon as step 4 is reached, well before the wizard ends.
        QVERIFY(QFileInfo::exists(file));

        // 4. The code: Return in the first field goes to the second.
        QVERIFY(click(QStringLiteral("codeField")));
        type(QStringLiteral("4321"));
        QTest::keyClick(window(), Qt::Key_Return);
        QCOMPARE(launch()->onboardingStep(), 4);
        QVERIFY(focusIsIn(QStringLiteral("codeConfirmField")));
        // Same digits and same length as 4321, with only the order changed, so a comparison by
        // length or by set of digits would not pass.
        type(QStringLiteral("4312"));
        QVERIFY(!shown(QStringLiteral("codeContinueButton"))->isEnabled());
        // Return has to explain the mismatch even though the button is disabled, and must not move
        // on.
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(shown(QStringLiteral("codeErrorLine")));
        QCOMPARE(launch()->onboarding()->codeError(), QStringLiteral("Les codes ne correspondent pas."));
        save(QStringLiteral("wizard-4-error") + suffix);
        // Two deletions turn 4312 into 43, and typing 21 makes it 4321, equal to the first field.
        QTest::keyClick(window(), Qt::Key_Backspace);
        QTest::keyClick(window(), Qt::Key_Backspace);
        type(QStringLiteral("21"));
        QVERIFY(shown(QStringLiteral("codeContinueButton"))->isEnabled());
        QVERIFY(click(QStringLiteral("codeContinueButton")));
        QTRY_VERIFY(atStep(5));

        // 5. A question chosen in the menu, another typed. Escape closes
        // the menu only.
        const QString question = OnboardingRules::predefinedSecurityQuestions().at(1);
        QVERIFY(click(QStringLiteral("questionPicker")));
        QTRY_VERIFY(textItem(question));
        QTest::keyClick(window(), Qt::Key_Escape);
        // Nothing has been chosen yet, so the question's text is on screen only while the menu is
        // open, and its absence proves the menu closed.
        QTRY_VERIFY(!textItem(question));
        QVERIFY(!launch()->onboarding()->showLeaveAlert());
        QVERIFY(click(QStringLiteral("questionPicker")));
        QTRY_VERIFY(textItem(question));
        UiTest::click(window(), textItem(question));
        QTRY_COMPARE(launch()->onboarding()->securityQAs().first().selection, question);
        QVERIFY(click(QStringLiteral("answerField")));
        // Spaces and a capital on purpose: the digest compared at the end is that of « lyon ».
        type(QStringLiteral(" Lyon "));
        QVERIFY(click(QStringLiteral("addQuestionButton")));
        QTRY_VERIFY(shown(QStringLiteral("questionCard2")));
        // Both cards contain items with the same names, such as questionPicker and answerField.
        // From here on they are searched inside this card, because click() by name could land on
        // the first one.
        QQuickItem *second = shown(QStringLiteral("questionCard2"));
        UiTest::click(window(), second->findChild<QQuickItem *>(QStringLiteral("questionPicker")));
        QTRY_VERIFY(textItem(QStringLiteral("Question personnalisée…")));
        UiTest::click(window(), textItem(QStringLiteral("Question personnalisée…")));
        QTRY_VERIFY(second->findChild<QQuickItem *>(QStringLiteral("customQuestionField"))->isVisible());
        UiTest::click(window(), second->findChild<QQuickItem *>(QStringLiteral("customQuestionField")));
        type(QStringLiteral("Mon premier vélo ?"));
        UiTest::click(window(), second->findChild<QQuickItem *>(QStringLiteral("answerField")));
        type(QStringLiteral("Rouge"));
        save(QStringLiteral("wizard-5") + suffix);
        // Return in the answer field does the work of the main button and leads to step 6.
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(atStep(6));

        // 6. Modules. From the keyboard, a card keeps the focus through its
        // switch, off and on again, and Tab goes on to the next card.
        OnboardingState *onboarding = launch()->onboarding();
        // Tabs until a module card has the focus, at most 12 times so that a broken tab order ends
        // in a failed check instead of an endless loop. No key is sent if a card already has it.
        for (int i = 0; i < 12 && !(focused() && focused()->objectName().startsWith(QStringLiteral("moduleCard_"))); ++i)
            QTest::keyClick(window(), Qt::Key_Tab);
        QQuickItem *first = focused();
        QVERIFY(first && first->objectName().startsWith(QStringLiteral("moduleCard_")));
        // The identifier is what follows the prefix: moduleCard_stock gives stock.
        const QString firstID = first->objectName().mid(QStringLiteral("moduleCard_").size());
        // Reads the list again on each call, so it sees the state after the last key. An unknown
        // identifier counts as off.
        const auto isOn = [&](const QString &id) {
            for (const LaunchModuleCard &card : onboarding->modules()) {
                if (card.id == id)
                    return card.isEnabled;
            }
            return false;
        };
        const bool wasOn = isOn(firstID);
        QTest::keyClick(window(), Qt::Key_Space);
        QCOMPARE(isOn(firstID), !wasOn);
        // Compares the item itself, not its name: if switching a module rebuilt the cards, the
        // focus would be lost or sit on another object.
        QCOMPARE(focused(), first);
        // The second press also puts the module back as it was, which the check of the saved menu
        // items relies on: only stock may end up off.
        QTest::keyClick(window(), Qt::Key_Space);
        QCOMPARE(isOn(firstID), wasOn);
        QCOMPARE(focused(), first);
        QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(focused() && focused() != first && focused()->objectName().startsWith(QStringLiteral("moduleCard_")));
        // Stock off, by a click.
        QVERIFY(click(QStringLiteral("moduleCard_stock")));
        save(QStringLiteral("wizard-6") + suffix);
        QVERIFY(click(QStringLiteral("modulesContinueButton")));
        QTRY_VERIFY(atStep(7));

        // 7. Company.
        QVERIFY(click(QStringLiteral("companyDisplayNameField")));
        type(QStringLiteral("Studio Créatif "));
        QVERIFY(click(QStringLiteral("companySiretField")));
        type(QStringLiteral("12345678900012"));
        QVERIFY(click(QStringLiteral("companyAddress2Field")));
        type(QStringLiteral("75011 Paris"));
        save(QStringLiteral("wizard-7") + suffix);
        QVERIFY(click(QStringLiteral("companySaveButton")));
        QTRY_VERIFY(atStep(8));
        // The last step is a closing page without the progress indicator.
        QVERIFY(!shown(QStringLiteral("onboardingProgress")));
        save(QStringLiteral("wizard-8") + suffix);

        // The end: the session is open, unlocked, and its file holds what was typed.
        QVERIFY(click(QStringLiteral("startButton")));
        QTRY_VERIFY(contentView->sessionIsConnected());
        QVERIFY(!contentView->shell()->isLocked());
        // The overlay may go a little after the session opens, hence the wait.
        QTRY_VERIFY(!contentView->showLaunchOverlay());
        save(QStringLiteral("wizard-9-open") + suffix);
        // The tab strip shows the session's picture.
        QVERIFY(!contentView->navigation()->property("currentSessionAvatarSource").toString().isEmpty());
        QVERIFY(contentView->hasCompletedOnboarding());
        QCOMPARE(MenuCommandsState::shared().currentSessionURLString(), RecentFilesStore::urlKey(QUrl::fromLocalFile(file)));

        // The last save runs on the writer's thread: the file is read once it is done.
        QTRY_VERIFY(!contentView->store()->isWriting());
        // Read back from disk, not from the store in memory, so the checks below cover what was
        // really saved.
        const std::optional<AppDatabase> saved = StoreSandbox::readSession(file);
        QVERIFY(saved);
        // The fallback text makes a missing name readable in the failure message.
        QCOMPARE(saved->sessionName.value_or(QStringLiteral("(aucun)")), QStringLiteral("Atelier Rivière"));
        // The expected name begins with « Clair/ » in both rows: the chosen picture does not
        // depend on the appearance.
        QCOMPARE(saved->sessionProfileImageName, std::optional<QString>(QStringLiteral("Clair/image_informatique")));
        QCOMPARE(saved->preferences.appearanceMode,
                 appearance == QLatin1String("Sombre") ? AppAppearanceMode::dark : AppAppearanceMode::light);
        // The code must be recognised by the matching function, yet its digits must not appear in
        // the stored text.
        QVERIFY(SessionCode::matches(QStringLiteral("4321"), saved->preferences.appPassword));
        QVERIFY(!saved->preferences.appPassword.contains(QStringLiteral("4321")));
        const QList<SecurityQuestion> questions = saved->securityQuestions.value_or(QList<SecurityQuestion>());
        QCOMPARE(questions.size(), 2);
        QCOMPARE(questions.at(0).question, question);
        // Trimmed and in lower case before hashing: « Lyon » typed with spaces around it gives the
        // digest of « lyon », and « Rouge » below that of « rouge ».
        QCOMPARE(questions.at(0).answerHash, SessionRules::answerDigest(QStringLiteral("lyon")));
        QCOMPARE(questions.at(1).question, QStringLiteral("Mon premier vélo ?"));
        QCOMPARE(questions.at(1).answerHash, SessionRules::answerDigest(QStringLiteral("rouge")));
        // Checks every item, so a module switched off by mistake fails as surely as stock left on.
        for (const SidebarMenuItemConfig &item : saved->preferences.sidebarMenuItems)
            QCOMPARE(item.isEnabled, item.defaultKey != QLatin1String("stock"));
        QCOMPARE(saved->companySettings.displayName, QStringLiteral("Studio Créatif"));
        QCOMPARE(saved->companySettings.siret, QStringLiteral("12345678900012"));
        QCOMPARE(saved->companySettings.addressLine2, QStringLiteral("75011 Paris"));
        // The company name typed once in step 7 also reaches the accounting settings.
        QCOMPARE(saved->accountingRecipeSettings.companyName, QStringLiteral("Studio Créatif"));
        QVERIFY(saved->preferences.tutorialShouldShowIntro);
        QCOMPARE(RecentFilesStore::shared().entries().first().sessionName, std::optional<QString>(QStringLiteral("Atelier Rivière")));
    }

    // From the keyboard: Tab reaches every control and shows where it is;
    // Space and Return act; Escape leaves, asking first once under way.
    void fromTheKeyboard()
    {
        makeFixture();
        ContentView *contentView = m_contentView.get();
        openWizard(contentView);

        // Step 1: the back button, the two cards, the main button.
        QStringList order;
        // The focus is read after each Tab and the names are compared together, so a failure
        // concerns the order as a whole.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(window(), Qt::Key_Tab);
            QVERIFY(focused());
            order << focused()->objectName();
        }
        // The extra parentheses keep the commas between the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE(order, (QStringList{"onboardingBackButton", "appearanceCard_Sombre", "appearanceCard_Clair",
                                     "appearanceContinueButton"}));
        QTest::keyClick(window(), Qt::Key_Backtab);
        QCOMPARE(focused()->objectName(), QStringLiteral("appearanceCard_Clair"));
        QQuickItem *ring = nullptr;
        // The focus ring has no object name; it is recognised as a rectangle with z at 10 among
        // the direct children. If several match, the last one is kept; if none does, the check
        // below fails on null.
        for (QQuickItem *child : focused()->childItems())
            ring = child->inherits("QQuickRectangle") && child->property("z").toReal() == 10 ? child : ring;
        QVERIFY(ring && ring->isVisible());
        QTest::keyClick(window(), Qt::Key_Space);
        QCOMPARE(launch()->onboarding()->selectedAppearance(), QStringLiteral("Clair"));
        QVERIFY(!launch()->isDark());
        save(QStringLiteral("wizard-keyboard-1"));
        // Return acts on the focused card, then on the main button.
        QTest::keyClick(window(), Qt::Key_Return);
        // Return on a card must not move the wizard on: that is left to the main button, one Tab
        // further.
        QCOMPARE(launch()->onboardingStep(), 1);
        QTest::keyClick(window(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QStringLiteral("appearanceContinueButton"));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(atStep(2));

        // Step 2: the name field has the focus as the step arrives; the
        // picture comes before it. Return there goes on once a name is typed.
        QTRY_VERIFY(focusIsIn(QStringLiteral("sessionNameField")));
        // One step back reaches the picture and one Tab returns to the name, which shows the order
        // in both directions.
        QTest::keyClick(window(), Qt::Key_Backtab);
        QCOMPARE(focused()->objectName(), QStringLiteral("profileAvatarButton"));
        QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(focusIsIn(QStringLiteral("sessionNameField")));
        // The name is still empty, so Return stays on step 2; the same key goes on once « Clavier
        // » is typed.
        QTest::keyClick(window(), Qt::Key_Return);
        QCOMPARE(launch()->onboardingStep(), 2);
        type(QStringLiteral("Clavier"));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(atStep(3));

        // Escape on a later step asks first; Escape again stays.
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(launch()->onboarding()->showLeaveAlert());
        // Looked up once and used again for the second Escape below, so the alert object has to
        // stay alive between two showings.
        QObject *alert = window()->rootObject()->findChild<QObject *>(QStringLiteral("leaveOnboardingAlert"));
        QTRY_VERIFY(alert->property("shown").toBool());
        QCOMPARE(alert->property("config").value<QObject *>()->property("title").toString(),
                 QStringLiteral("Quitter la création de session ?"));
        QQuickItem *card = alert->findChild<QQuickItem *>(QStringLiteral("alertCardLoader"));
        // Waits for the end of the fade, so that the screenshot shows the finished card.
        QTRY_COMPARE(card->opacity(), 1.0);
        save(QStringLiteral("wizard-leave"));
        // With the alert open, Escape answers the alert instead of asking to leave again, and the
        // step does not change.
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!launch()->onboarding()->showLeaveAlert());
        QCOMPARE(launch()->onboardingStep(), 3);

        // Return confirms: back to the picker.
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(alert->property("shown").toBool());
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(launch()->phase(), LaunchViewState::SessionPicker);
        QVERIFY(!AppLaunchState::shared().onboardingInProgress());
        QTRY_VERIFY(shown(QStringLiteral("launchSessionPicker")));

        // The menu's command starts it again; on step 1 Escape goes straight back.
        QVERIFY(MenuCommandsState::shared().canNewSession());
        Notifier::shared().post(Notifier::velbraShortcutNewSession());
        QTRY_VERIFY(atStep(1));
        // The name « Clavier » typed in the abandoned run must not come back in the new one.
        QCOMPARE(launch()->onboarding()->sessionNameInput(), QString());
        // Nothing is under way on step 1, so no alert is expected between the key and the picker.
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_COMPARE(launch()->phase(), LaunchViewState::SessionPicker);
    }

    // Step 4 from the keyboard: the fields, then the buttons, in order.
    void codeStepFromTheKeyboard()
    {
        makeFixture();
        ContentView *contentView = m_contentView.get();
        openWizard(contentView);
        // Jumps straight to step 4: no name or file is chosen on the way, as this test is about
        // the code alone.
        launch()->onboarding()->goToOnboardingStep(true, 4);
        QTRY_VERIFY(atStep(4));
        QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(focusIsIn(QStringLiteral("codeField")));
        type(QStringLiteral("77"));
        QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(focusIsIn(QStringLiteral("codeConfirmField")));
        type(QStringLiteral("77"));
        QTest::keyClick(window(), Qt::Key_Tab);
        // The main button comes before the back button in the tab order. It can take the focus
        // because both codes are already equal.
        QCOMPARE(focused()->objectName(), QStringLiteral("codeContinueButton"));
        QVERIFY(focused()->findChild<QQuickItem *>(QStringLiteral("launchPrimaryButtonFocus"))->isVisible());
        QTest::keyClick(window(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QStringLiteral("codeBackButton"));
        QTest::keyClick(window(), Qt::Key_Space);
        QTRY_VERIFY(atStep(3));
        // Going back to step 3 and forward again shows that the codes live in the wizard's state
        // and not just in the page's fields.
        launch()->onboarding()->goToOnboardingStep(true, 4);
        QTRY_VERIFY(atStep(4));
        // The codes were kept: Space on the main button stores them.
        QTest::keyClick(window(), Qt::Key_Tab);
        // Three Tabs in all: the first field, the second, then the main button.
        QTest::keyClick(window(), Qt::Key_Tab);
        QTest::keyClick(window(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QStringLiteral("codeContinueButton"));
        QTest::keyClick(window(), Qt::Key_Space);
        QTRY_VERIFY(atStep(5));
        // Read from the store in memory, since no session file was chosen. The stored value is the
        // digest of the code, not « 77 ».
        QCOMPARE(contentView->store()->preferences().appPassword, SessionRules::codeDigest(QStringLiteral("77")));
    }

    // Step 5: « Continuer » with nothing filled in tells what is missing; the
    // message goes as soon as a question and its answer are filled in, without
    // pressing « Continuer » again. Two cards asking the same question: the
    // message goes once one of them asks another.
    void theQuestionsMessageGoesOnceItNoLongerHolds()
    {
        makeFixture();
        openWizard(m_contentView.get());
        launch()->onboarding()->goToOnboardingStep(true, 5);
        QTRY_VERIFY(atStep(5));
        const QString question = OnboardingRules::predefinedSecurityQuestions().at(1);
        // An entry of the picker's open list.
        const auto entry = [this](const QString &text) -> QQuickItem * {
            // Only text inside an open popup counts. The chosen question may also be written on a
            // card, and a plain text search would then find it with the list closed.
            for (QQuickItem *item : UiTest::allItems(window()->contentItem())) {
                if (!item->inherits("QQuickText") || !item->isVisible() || item->property("text").toString() != text)
                    continue;
                for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
                    if (up->inherits("QQuickPopupItem"))
                        return item;
                }
            }
            return nullptr;
        };
        // Takes the card because each one has its own questionPicker. It waits for the list to
        // close, so that the next click does not land on it.
        const auto pick = [this, &entry](QQuickItem *card, const QString &text) {
            UiTest::click(window(), card->findChild<QQuickItem *>(QStringLiteral("questionPicker")));
            QTRY_VERIFY(entry(text));
            UiTest::click(window(), entry(text));
            QTRY_VERIFY(!entry(text));
        };
        QVERIFY(click(QStringLiteral("questionsContinueButton")));
        QTRY_VERIFY(shown(QStringLiteral("questionsErrorLine")));
        QCOMPARE(shown(QStringLiteral("questionsErrorLine"))->property("text").toString(),
                 QStringLiteral("Veuillez renseigner au moins une question et sa réponse."));
        QQuickItem *first = shown(QStringLiteral("questionCard1"));
        QVERIFY(first);
        pick(first, question);
        // A question without its answer: the message holds.
        QTest::qWait(100);
        // The pause before this gives the message time to vanish if it were going to. A retrying
        // check would pass at once and prove nothing.
        QVERIFY(shown(QStringLiteral("questionsErrorLine")));
        UiTest::click(window(), first->findChild<QQuickItem *>(QStringLiteral("answerField")));
        type(QStringLiteral("Lyon"));
        QTRY_VERIFY(!shown(QStringLiteral("questionsErrorLine")));
        QCOMPARE(launch()->onboardingStep(), 5);

        QVERIFY(click(QStringLiteral("addQuestionButton")));
        QQuickItem *second = nullptr;
        // The assignment inside the macro is evaluated again at each try, so the pointer is filled
        // in once the card is shown.
        QTRY_VERIFY((second = shown(QStringLiteral("questionCard2"))));
        pick(second, question);
        UiTest::click(window(), second->findChild<QQuickItem *>(QStringLiteral("answerField")));
        // Another answer than the first card's: two cards clash by their question alone.
        type(QStringLiteral("Paris"));
        QVERIFY(click(QStringLiteral("questionsContinueButton")));
        QTRY_VERIFY(shown(QStringLiteral("questionsErrorLine")));
        QCOMPARE(shown(QStringLiteral("questionsErrorLine"))->property("text").toString(),
                 QStringLiteral("Deux questions identiques ont été saisies."));
        // The third predefined question differs from the second, used so far, and the message goes
        // without a new press on the button.
        pick(second, OnboardingRules::predefinedSecurityQuestions().at(2));
        QTRY_VERIFY(!shown(QStringLiteral("questionsErrorLine")));
        QCOMPARE(launch()->onboardingStep(), 5);
        QVERIFY(click(QStringLiteral("questionsContinueButton")));
        QTRY_VERIFY(atStep(6));
    }
};

// Provides main() and runs the private slots. The class is declared in a .cpp file, so its moc
// output has to be included after it.
QTEST_MAIN(TestOnboardingWizard)
#include "tst_onboarding_wizard.moc"
