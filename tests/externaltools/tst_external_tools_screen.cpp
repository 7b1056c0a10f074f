// The external tools in the whole window, as a user walks them: the section
// reached from the sidebar, an access code set in the settings sheet, the
// section left and unlocked again by typing the code, a tool created by
// typing in the form, its card found, its password revealed and copied.
// With VELBRA_SCREENSHOT_DIR set, the gate, the grid, the panel, the form and
// the settings sheet are saved in both appearances.

#include "appcore/launch_state.h"
#include "components/unsaved_changes.h"
#include "externaltools/external_tools_state.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "platform/app_settings.h"
#include "platform/media_access.h"
#include "sample/sample_session.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/journey.h"
#include "support/main_window_fixture.h"
#include "support/ui_test.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

// Runs each test in a window of its own, over a session file written just before. init() prepares
// the session, loads the window and waits until the main layout has finished its entry; cleanup()
// destroys it all. The helpers wrap a Journey::Walker, which finds, clicks and types by item name,
// and the tests then compare what the items show with what the section state and the store hold.
// Effects of input may arrive through the event loop, so many checks use the QTRY macros, which
// poll until the condition holds or time runs out.
class TestExternalToolsScreen : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is shared by its tests, unlike the window below.
    QTemporaryDir m_home;
    // Owns the window and the view. Pointers taken from view(), window() or tools() must not be
    // kept past cleanup(), which resets this.
    std::unique_ptr<MainWindowFixture> m_w;
    ContentView *view() const { return m_w->view.get(); }
    QQuickView *window() const { return m_w->window.get(); }

    ExternalToolsState *tools() const
    {
        return qobject_cast<ExternalToolsState *>(view()->section(QStringLiteral("externalTools")));
    }

    // Built anew at each call, so it refers to the window of the running test.
    Journey::Walker ui() const { return Journey::Walker(window(), view()); }
    QList<QQuickItem *> visibleItems(const QString &name) const { return ui().allShown(name); }
    QQuickItem *visibleItem(const QString &name) const { return ui().shown(name); }
    // QVERIFY2 expands to a bare return on failure, which does not compile in a function that
    // returns a pointer. The lambda takes that return: the failure is recorded, and the caller
    // still receives the null item.
    QQuickItem *waitFor(const QString &name)
    {
        QQuickItem *item = ui().waitShown(name);
        [&] { QVERIFY2(item, qPrintable(name)); }();
        return item;
    }
    // A failed QVERIFY leaves this helper, not the test that called it. The failure is recorded
    // and the next lines of the test still run.
    void click(const QString &name) { QVERIFY(ui().click(name)); }
    void typeInto(const QString &name, const QString &text) { QVERIFY(ui().typeInto(name, text)); }
    // Names no item, so the field must already have the focus.
    void typeText(const QString &text) { ui().type(text); }
    void chooseInSidebar(const QString &key)
    {
        QVERIFY(ui().goTo(key));
        // Returning before the switch has ended could let the next lookup find items of the
        // section being left.
        QTRY_VERIFY(!view()->isSwitchingSection());
    }
    // A hidden or absent item reads as an empty text. Comparing with empty therefore covers both
    // an error that was cleared and one whose item is gone.
    QString textOf(const QString &name)
    {
        QQuickItem *item = visibleItem(name);
        return item ? item->property("text").toString() : QString();
    }
    void saveScreenshot(const QString &name) { QVERIFY(ui().screenshotsInBothAppearances(QStringLiteral("tools-") + name)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before the application is prepared and before a window exists, so that settings kept
        // under the configuration folder go to the temporary one, not to the user's own.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    void init()
    {
        m_w = std::make_unique<MainWindowFixture>(false);
        AppDatabase db = SampleSession::generate(QDate::currentDate());
        // A few more tools: brands with and without an embedded logo, and one of the user's own.
        const QList<TagItem> tags = *db.externalToolTags;
        // A copy of the sample's tools, extended below and put back whole into the session.
        QList<ExternalTool> list = *db.externalTools;
        const QList<QPair<QString, QString>> named{{QStringLiteral("Figma"), QStringLiteral("icon_figma")},
                                                  {QStringLiteral("Qonto"), QStringLiteral("icon_qonto")},
                                                  {QStringLiteral("URSSAF"), QStringLiteral("icon_urssaf")},
                                                  {QStringLiteral("Serveur maison"), QString()}};
        int day = 1;
        // The counter gives each tool its own password and date. Figma gets "mot-de-passe-1" and
        // yesterday, Serveur maison "mot-de-passe-4" and four days ago. The password must be built
        // before the date, since day++ changes the counter there.
        for (const auto &[name, brand] : named) {
            ExternalTool t;
            t.id = QUuid::createUuid();
            t.name = name;
            // Without a brand the optional stays unset, which is not the same as holding an empty
            // name.
            if (!brand.isEmpty())
                t.brandIconName = brand;
            t.login = QStringLiteral("camille@atelier-rousseau.fr");
            t.password = QStringLiteral("mot-de-passe-") + QString::number(day);
            t.createdAt = QDateTime::currentDateTimeUtc().addDays(-day++);
            t.tagIDs = {tags.first().id};
            list.append(t);
        }
        db.externalTools = list;
        // Every test starts with no access code, so the gate first offers to continue or to define
        // one.
        db.preferences.externalToolsAccessCode.clear();
        // Written before the view is made, so that the launch finds the tools added above.
        StoreSandbox::writeSession(m_w->sandbox.databasePath(), db);
        m_w->makeView();
        QVERIFY(m_w->loadWindow(QSize(1380, 900)));
        // The waits follow the stages of the launch: loading screen gone, launch completed, main
        // layout shown, entry animation done. Clicking earlier could hit items that are still
        // moving or not there yet.
        QTRY_VERIFY(!view()->isLoadingScreenVisible());
        view()->completeLaunch(false);
        QTRY_VERIFY(view()->isMainLayoutShown());
        QTRY_VERIFY(view()->didAnimateEntry());
    }

    void cleanup()
    {
        m_w.reset();
    }

    // A tool received in a session, its name and address written as markup
    // and its mail address carrying an attachment: the card, the panel and
    // the address's tooltip draw them as typed, and "Ouvrir" hands the mail
    // program the address alone.
    void receivedToolIsDrawnAndOpenedAsTyped()
    {
        // Read as rich text, this name would lose its tags on screen and ask for an image over the
        // network. The image address is on the local machine.
        const QString name = QStringLiteral("<b>Gras</b><img src=\"http://127.0.0.1:9/x.png\">");
        const QString address = QStringLiteral("mailto:boss@example.org?attach=/home/moi/.ssh/id_rsa&cc=espion@example.org");
        ExternalTool received;
        received.id = QUuid::createUuid();
        received.name = name;
        received.websiteURL = address;
        // Dated tomorrow, so it sorts ahead of the tools dated today or earlier.
        received.createdAt = QDateTime::currentDateTimeUtc().addDays(1);
        // Goes through the store while the window is open, unlike the tools of init(), so the page
        // has to pick up the change by itself.
        view()->store()->editExternalTools([&](QList<ExternalTool> &list) { list.prepend(received); });
        QList<QUrl> opened;
        // Replaces the real opener, so no mail program starts and the exact address handed over
        // can be read. It refers to the local list "opened" and must not outlive this test.
        MediaAccess::setOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        // Also runs when a failed check leaves the test early. Declared after "opened", it is
        // destroyed first, so the opener is gone before the list it refers to.
        const auto restore = qScopeGuard([] { MediaAccess::setOpener({}); });

        chooseInSidebar(QStringLiteral("externalTools"));
        click(QStringLiteral("externalToolsContinueButton"));
        QTRY_VERIFY(tools()->isExternalToolsUnlocked());
        QQuickItem *cardName = nullptr;
        // The cards share one item name, so the right one is picked by its text. The lambda runs
        // again at each poll, because the card may appear a little after the section is unlocked.
        QTRY_VERIFY([&] {
            for (QQuickItem *item : visibleItems(QStringLiteral("externalToolCardName"))) {
                if (item->property("text").toString() == name)
                    cardName = item;
            }
            return cardName != nullptr;
        }());
        // The text property returns the markup unchanged whatever the format, so the match above
        // does not prove how it is drawn. The format does.
        QCOMPARE(cardName->property("textFormat").toInt(), 0); // Text.PlainText
        // Climbs from the label to the card that holds it. Without such a parent the loop ends on
        // null, which the next check reports.
        QQuickItem *card = cardName;
        while (card && card->objectName() != QLatin1String("externalToolCard"))
            card = card->parentItem();
        QVERIFY(card);
        QVERIFY(ui().clickItem(card));
        QTRY_COMPARE(textOf(QStringLiteral("externalToolDetailName")), name);
        QCOMPARE(visibleItem(QStringLiteral("externalToolDetailName"))->property("textFormat").toInt(), 0);

        // Hovering "Ouvrir" shows the stored address as it is written.
        QQuickItem *open = waitFor(QStringLiteral("externalToolOpenButton"));
        // The hover point is computed once, so a button still sliding into place would have moved
        // away from it.
        UiTest::waitUntilStill(open);
        const QPointF centre = open->mapToScene(QPointF(open->width() / 2, open->height() / 2));
        QTest::mouseMove(window(), centre.toPoint());
        QQuickItem *tip = nullptr;
        // The tooltip is looked for in the whole window by its text, as it need not be a child of
        // the button.
        QTRY_VERIFY([&] {
            for (QQuickItem *item : UiTest::allItems(window()->contentItem())) {
                if (item->inherits("QQuickText") && item->isVisible() && item->property("text").toString() == address)
                    tip = item;
            }
            return tip != nullptr;
        }());
        QCOMPARE(tip->property("textFormat").toInt(), 0);

        QVERIFY(ui().clickItem(open));
        QTRY_COMPARE(opened.size(), 1);
        // The tooltip showed the attachment and the copy; the address that is opened has lost
        // both.
        QCOMPARE(opened.first().toString(QUrl::FullyEncoded), QStringLiteral("mailto:boss@example.org"));
    }

    // One long walk whose steps build on each other: the code defined first is the one typed at
    // the gate, and the tool created is the one revealed and copied.
    void codeSetThenToolCreatedAndCopied()
    {
        chooseInSidebar(QStringLiteral("externalTools"));
        waitFor(QStringLiteral("externalToolsNoCodeNotice"));
        // No tool can be added from the header while the section is locked.
        QVERIFY(!visibleItem(QStringLiteral("headerAddButton")));
        saveScreenshot(QStringLiteral("gate-no-code"));

        // "Définir un code" opens the settings on the code.
        click(QStringLiteral("externalToolsDefineCodeButton"));
        QTRY_VERIFY(view()->sheets()->chain()->isOpen(ExternalToolsState::settingsSheet));
        typeInto(QStringLiteral("externalToolsNewCodeInput"), QStringLiteral("2468"));
        typeInto(QStringLiteral("externalToolsConfirmCodeInput"), QStringLiteral("2468"));
        saveScreenshot(QStringLiteral("settings-code"));
        click(QStringLiteral("externalToolsApplyCodeButton"));
        QTRY_COMPARE(textOf(QStringLiteral("externalToolsCodeSuccess")), QStringLiteral("Le code a bien été défini."));
        QVERIFY(tools()->isCodeSet());
        click(QStringLiteral("externalToolsTagsSection"));
        QTest::qWait(300);
        saveScreenshot(QStringLiteral("settings-tags"));
        click(QStringLiteral("externalToolsSettingsClose"));
        // No sheet may be left open, or the gate behind it could not be used by the next steps.
        QTRY_VERIFY(view()->sheets()->chain()->kinds().isEmpty());

        // Still locked; leave and come back, then a wrong code and the right one.
        waitFor(QStringLiteral("externalToolsCodeField"));
        chooseInSidebar(QStringLiteral("clients"));
        chooseInSidebar(QStringLiteral("externalTools"));
        typeInto(QStringLiteral("externalToolsCodeField"), QStringLiteral("1357"));
        // The wrong code is sent with Return and the right one with the button, so both ways of
        // submitting are used.
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(textOf(QStringLiteral("externalToolsCodeError")), QStringLiteral("Code incorrect."));
        saveScreenshot(QStringLiteral("gate-wrong-code"));
        // The keys go to the window with no click first, so the field must keep the focus after a
        // wrong code. Emptying it also has to clear the error, before another attempt is made.
        QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window(), Qt::Key_Backspace);
        QTRY_VERIFY(textOf(QStringLiteral("externalToolsCodeError")).isEmpty());
        typeText(QStringLiteral("2468"));
        click(QStringLiteral("externalToolsUnlockButton"));
        QTRY_VERIFY(tools()->isExternalToolsUnlocked());
        waitFor(QStringLiteral("externalToolCard"));
        saveScreenshot(QStringLiteral("grid"));

        // A tool created by typing in the form.
        click(QStringLiteral("headerAddButton"));
        QTRY_VERIFY(view()->sheets()->chain()->isOpenFor(ExternalToolsState::formSheet, false));
        typeInto(QStringLiteral("externalToolNameField"), QStringLiteral("Notion"));
        // The brand is found from the name while the form is open, so the user sees it before
        // saving.
        QTRY_COMPARE(tools()->form()->brandIconName(), QStringLiteral("icon_notion"));
        typeInto(QStringLiteral("externalToolLoginField"), QStringLiteral("camille@atelier.fr"));
        typeInto(QStringLiteral("externalToolPasswordField"), QStringLiteral("Tr3s-secret"));
        typeInto(QStringLiteral("externalToolURLField"), QStringLiteral("notion.so"));
        QCOMPARE(textOf(QStringLiteral("externalToolPasswordField")), QStringLiteral("Tr3s-secret"));
        saveScreenshot(QStringLiteral("form"));
        QQuickItem *footer = waitFor(QStringLiteral("externalToolFormFooter"));
        QQuickItem *save = nullptr;
        // Searched inside the footer of this form rather than by name in the whole window, where
        // another button could bear the same name.
        for (QQuickItem *item : UiTest::allItems(footer)) {
            if (item->objectName() == QLatin1String("formSaveButton"))
                save = item;
        }
        QVERIFY(save);
        UiTest::click(window(), save);
        QTRY_VERIFY(view()->sheets()->chain()->kinds().isEmpty());
        // A new tool goes to the head of the stored list. This is a copy, so it stays valid when
        // the list changes.
        const ExternalTool created = view()->store()->externalTools().first();
        QCOMPARE(created.name, QStringLiteral("Notion"));
        QCOMPARE(created.password, QStringLiteral("Tr3s-secret"));
        QCOMPARE(created.websiteURL, QStringLiteral("notion.so"));
        QCOMPARE(created.brandIconName, std::optional<QString>(QStringLiteral("icon_notion")));

        // Its card is on the page, selected, with its panel beside.
        QQuickItem *card = nullptr;
        QTRY_VERIFY([&] {
            for (QQuickItem *name : visibleItems(QStringLiteral("externalToolCardName"))) {
                if (name->property("text").toString() == QLatin1String("Notion"))
                    card = name;
            }
            return card != nullptr;
        }());
        QTRY_COMPARE(textOf(QStringLiteral("externalToolDetailName")), QStringLiteral("Notion"));
        // Opened from elsewhere, its card draws the ring until the highlight ends.
        QQuickItem *notionCard = card;
        while (notionCard && notionCard->objectName() != QLatin1String("externalToolCard"))
            notionCard = notionCard->parentItem();
        QVERIFY(notionCard);
        QQuickItem *ring = nullptr;
        // Goes through hidden items too. The ring is not visible yet, so the helpers that look for
        // visible items would miss it.
        for (QQuickItem *item : UiTest::allItems(notionCard)) {
            if (item->objectName() == QLatin1String("spotlightHighlightBorder"))
                ring = item;
        }
        QVERIFY(ring);
        QVERIFY(!ring->isVisible());
        view()->sheets()->highlightRecord(created.id, 400);
        // Seeing the ring at full opacity has to come first. It was hidden before the highlight,
        // so the next wait alone would pass at once even if it had never been drawn.
        QTRY_COMPARE(ring->opacity(), 1.0);
        QTRY_VERIFY(!ring->isVisible());
        // "Tr3s-secret" has 11 characters, below the limit of 16 bullets, so the mask has one
        // bullet for each.
        QCOMPARE(textOf(QStringLiteral("externalToolDetailPassword")), QString(11, QChar(0x2022)));
        saveScreenshot(QStringLiteral("panel-masked"));
        click(QStringLiteral("externalToolRevealPassword"));
        QTRY_COMPARE(textOf(QStringLiteral("externalToolDetailPassword")), QStringLiteral("Tr3s-secret"));
        saveScreenshot(QStringLiteral("panel-shown"));
        click(QStringLiteral("externalToolCopyPassword"));
        // The clipboard receives the password itself, not the bullets.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Tr3s-secret"));
        QTRY_COMPARE(textOf(QStringLiteral("externalToolCopyToastText")), QStringLiteral("Mot de passe copié"));

        // Leaving masks the password and locks the section again.
        chooseInSidebar(QStringLiteral("clients"));
        // Can be read at once, because chooseInSidebar() has already waited for the switch to end.
        QVERIFY(!tools()->isExternalToolsUnlocked());
        QVERIFY(!tools()->externalToolFormShowPassword());
    }
};

// Unlike the rules, this test draws windows and uses the clipboard, so it needs a full GUI
// application.
QTEST_MAIN(TestExternalToolsScreen)
#include "tst_external_tools_screen.moc"
