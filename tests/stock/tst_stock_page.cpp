// The stock page in the main window, offscreen, over the sample session: a
// product created through the form shows under its level; the dropdowns,
// the cards and the popup show their texts. With
// VELBRA_SCREENSHOT_DIR set, the list, the popup and the form are also saved
// as pictures in both appearances.

#include "appcore/launch_state.h"
#include "components/unsaved_changes.h"
#include "lists/lists_state.h"
#include "lists/record_list_model.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "platform/settings_writes.h"
#include "sample/sample_session.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "stock/stock_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/journey.h"
#include "support/screenshots.h"
#include "support/ui_test.h"

#include <QtTest>

// Each test gets its own sandbox, ContentView and window from init(). The helpers look items up by
// object name at each call instead of keeping pointers, because cards, popups and forms come and
// go while the page changes.
class TestStockPage : public QObject
{
    Q_OBJECT

private:
    // Belongs to the test object and so lasts for the whole run: the environment variable set in
    // initTestCase() points into this folder until the last test has ended.
    QTemporaryDir m_home;
    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<ContentView> m_view;
    std::unique_ptr<QQuickView> m_window;

    // Depth-first search through the visual tree, which also reaches items whose QObject parent
    // lies elsewhere. Hidden items do not match, so null means "not on screen" as well as "not
    // made"; with several matches the first one met is returned.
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
    QQuickItem *item(const QString &name) const { return descendant(m_window->contentItem(), name); }
    // A missing item gives an empty string, so comparing with a real text also proves that the
    // item is there.
    QString textOf(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    // False for a missing item as well as for a disabled one; a test that expects "disabled" has
    // to check the item's presence separately.
    bool enabled(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isEnabled();
    }
    // Like descendant(), but it gathers every visible match and goes on searching below each of
    // them.
    static QList<QQuickItem *> all(QQuickItem *root, const QString &name)
    {
        QList<QQuickItem *> found;
        for (QQuickItem *child : root->childItems()) {
            if (child->objectName() == name && child->isVisible())
                found << child;
            found << all(child, name);
        }
        return found;
    }
    StockState *stock() const { return qobject_cast<StockState *>(m_view->section(QStringLiteral("stock"))); }
    // Lists the cards that exist as items on screen, in the order of the item tree. That need not
    // be the order of the list, so the tests use its size or contains() and ask the model for
    // positions.
    QStringList cardTitles() const
    {
        QStringList titles;
        for (QQuickItem *card : all(m_window->contentItem(), QStringLiteral("stockCard")))
            titles << card->property("title").toString();
        return titles;
    }
    // Being a set, it equals {"En stock"} exactly when there are cards and each of them has that
    // level; this is how the tests check a filter.
    QSet<QString> cardLevels() const
    {
        QSet<QString> levels;
        for (QQuickItem *card : all(m_window->contentItem(), QStringLiteral("stockCard")))
            levels.insert(card->property("levelLabel").toString());
        return levels;
    }
    // Waits until the item is on screen, then clicks it. A failed wait leaves this helper alone,
    // but the test is already marked as failed.
    void click(const QString &name)
    {
        QQuickItem *target = nullptr;
        QTRY_VERIFY((target = item(name)) != nullptr);
        UiTest::click(m_window.get(), target);
    }
    void saveScreenshot(const QString &name)
    {
        QVERIFY(Screenshots::save(m_window.get(), name));
    }
    void enterStockPage()
    {
        // The steps depend on each other: loading has to end before the launch can be completed,
        // and the entry animation before the page is chosen, so each one is waited for.
        QTRY_VERIFY(!m_view->isLoadingScreenVisible());
        m_view->completeLaunch(false);
        QTRY_VERIFY(m_view->didAnimateEntry());
        m_view->setSelectedMenuKey(QStringLiteral("stock"));
        QTRY_VERIFY(item(QStringLiteral("stockPage")) != nullptr);
        // The window lets go of the keyboard focus a moment after the session opens.
        QTest::qWait(ContentView::focusResetDelayMs + 100);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before setupApplication(), so that whatever reads the configuration folder from then
        // on finds the temporary one and not the user's.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    void init()
    {
        // Settings outlive a ContentView, so a filter or an appearance left by one test would
        // otherwise carry over into the next.
        SettingsWrites::clearAll();
        AppLaunchState::shared().setOnboardingInProgress(false);
        m_sandbox = std::make_unique<StoreSandbox>();
        // The session has to be on disk before the ContentView is built, and the sandbox has to
        // exist before the session is written. The fixed date keeps the sample the same on every
        // run.
        StoreSandbox::writeSession(AppDataStore::defaultDatabaseURL().toLocalFile(),
                                   SampleSession::generate(QDate(2026, 6, 15)));
        m_view = std::make_unique<ContentView>();
        m_window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                {{QStringLiteral("contentView"), QVariant::fromValue(m_view.get())}}, QSize(1280, 920));
        QVERIFY(m_window);
        m_window->requestActivate();
        // Key events and focus checks need an active window; without this wait the first typed
        // characters could be lost.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup()
    {
        // Torn down in the reverse order of init(): the window's QML refers to the content view,
        // and the view's store works on the sandbox.
        m_window.reset();
        m_view.reset();
        m_sandbox.reset();
    }

    // The form, typed into and saved, makes a product that the level chip of
    // its quantity shows, and no other.
    void productCreatedThroughTheFormShowsUnderItsLevel()
    {
        enterStockPage();
        // The sample session has three products; waiting for their cards makes sure that the list
        // is filled before anything is counted.
        QTRY_COMPARE(cardTitles().size(), 3);

        m_view->handleShortcutNew();
        QQuickItem *name = nullptr;
        QTRY_VERIFY((name = item(QStringLiteral("stockFormNameField"))) != nullptr);
        QCOMPARE(textOf(QStringLiteral("stockFormTitle")), QStringLiteral("Ajouter un produit"));
        UiTest::click(m_window.get(), name);
        // Each character travels as the text of a key event with an unknown key, so the result
        // does not depend on a keyboard layout.
        for (const QChar c : QStringLiteral("Feutres pastel"))
            QTest::sendKeyEvent(QTest::Click, m_window.get(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        // The form's state follows each keystroke, so the title is complete at once, without
        // waiting for the field to lose focus.
        QCOMPARE(stock()->form().title, QStringLiteral("Feutres pastel"));
        click(QStringLiteral("stockFormTracksQuantity"));
        QTRY_VERIFY(item(QStringLiteral("stockQuantityPlus")) != nullptr);
        // With the default thresholds (out at 0, low at 2), 2 is almost out.
        click(QStringLiteral("stockQuantityPlus"));
        click(QStringLiteral("stockQuantityPlus"));
        // The quantity is an optional, which keeps "not tracked" apart from 0. Once tracking is
        // on, two clicks on plus give 2.
        QCOMPARE(stock()->form().quantity, std::optional<qint64>(2));
        QVERIFY(m_view->sheets()->unsavedChanges()->settingsDirty());
        click(QStringLiteral("stockFormSaveButton"));

        // Saving closes the form, so the product is looked for in the store once the sheet has
        // gone.
        QTRY_VERIFY(!m_view->sheets()->chain()->isOpen(QStringLiteral("stockForm")));
        const StockItem created = m_view->store()->stockItems().first();
        QCOMPARE(created.title, QStringLiteral("Feutres pastel"));
        QCOMPARE(created.quantity, std::optional<qint64>(2));
        QTRY_VERIFY(cardTitles().contains(QStringLiteral("Feutres pastel")));
        // Newest first.
        QCOMPARE(m_view->lists()->displayedStockItems()->rowOf(created.id.toString()), 0);

        // The header's level chips narrow the list to the new product's level.
        const auto chipOf = [this](const QString &title) -> QQuickItem * {
            for (QQuickItem *chip : all(m_window->contentItem(), QStringLiteral("stockLevelChip"))) {
                if (chip->property("text").toString() == title)
                    return chip;
            }
            return nullptr;
        };
        const auto clickChip = [&](const QString &title) {
            QQuickItem *chip = chipOf(title);
            // False when there is no such chip, so that QVERIFY reports a missing chip instead of
            // a null item being clicked.
            return chip && UiTest::click(m_window.get(), chip);
        };
        QTRY_VERIFY(chipOf(QStringLiteral("Presque épuisé")));
        QVERIFY(clickChip(QStringLiteral("Presque épuisé")));
        QTRY_COMPARE(cardLevels(), QSet<QString>{QStringLiteral("Presque épuisé")});
        QVERIFY(cardTitles().contains(QStringLiteral("Feutres pastel")));
        // The sample has one product per level; the new one, with a quantity of 2, brings this
        // level to two.
        QCOMPARE(m_view->lists()->stockAlmostOutCount(), 2);
        QVERIFY(clickChip(QStringLiteral("En stock")));
        QTRY_COMPARE(cardLevels(), QSet<QString>{QStringLiteral("En stock")});
        QVERIFY(!cardTitles().contains(QStringLiteral("Feutres pastel")));
        QVERIFY(clickChip(QStringLiteral("En rupture")));
        QTRY_COMPARE(cardLevels(), QSet<QString>{QStringLiteral("En rupture")});
        QVERIFY(!cardTitles().contains(QStringLiteral("Feutres pastel")));
        // The chosen chip clicked again keeps its level; "Tous" shows every level.
        QVERIFY(clickChip(QStringLiteral("En rupture")));
        // A fixed wait, because nothing is expected to change: a retrying check would pass at
        // once, before a wrongly cleared filter had had time to show.
        QTest::qWait(50);
        QCOMPARE(cardLevels(), QSet<QString>{QStringLiteral("En rupture")});
        QVERIFY(clickChip(QStringLiteral("Tous")));
        QTRY_COMPARE(cardLevels().size(), 3);
    }

    // The filter bar: the dependent dropdowns wait for a real category, the
    // reset button shows with a filter and clears it; an empty result says so.
    void filterBarAndEmptyStates()
    {
        enterStockPage();
        QTRY_COMPARE(cardTitles().size(), 3);
        QVERIFY(!item(QStringLiteral("stockResetFilters")));
        QVERIFY(item(QStringLiteral("stockSubCategoryFilter")));
        // The item was found just above, so false here means disabled and not missing.
        QVERIFY(!enabled(QStringLiteral("stockSubCategoryFilter")));
        QVERIFY(!enabled(QStringLiteral("stockTagFilter")));

        m_view->lists()->setSearchText(QStringLiteral("introuvable"));
        QTRY_COMPARE(textOf(QStringLiteral("stockEmptyTitle")), QStringLiteral("Aucun produit trouvé"));
        // The button for a first product belongs to an empty stock; here there are products and
        // the search merely hides them.
        QVERIFY(!item(QStringLiteral("stockAddFirstProduct")));
        click(QStringLiteral("stockResetFilters"));
        QTRY_COMPARE(cardTitles().size(), 3);
        QVERIFY(m_view->lists()->searchText().isEmpty());

        // "Papiers" offers its sub-category.
        const QString papiers = m_view->store()->stockCategories().first().id.toString(QUuid::WithoutBraces);
        stock()->setCategoryFilter(m_view->lists(), {papiers});
        QTRY_VERIFY(enabled(QStringLiteral("stockSubCategoryFilter")));
        // The ids are written without braces for the filter. One of the three sample products is
        // in this category.
        QTRY_COMPARE(cardTitles().size(), 1);

        m_view->store()->setStockItems({});
        // The filters are cleared along with the products, since a filter still set would call for
        // the "nothing found" message instead of the one for an empty stock.
        m_view->lists()->resetStockFilters();
        QTRY_COMPARE(textOf(QStringLiteral("stockEmptyTitle")), QStringLiteral("Aucun produit en stock"));
        click(QStringLiteral("stockAddFirstProduct"));
        QTRY_VERIFY(m_view->sheets()->chain()->isOpenFor(QStringLiteral("stockForm"), false));
    }

    // Reached through the sidebar, the page titles its dropdowns from the
    // stock settings, a card shows its tags and its order link, and the popup
    // a click opens shows the item's texts section by section.
    void dropdownsCardsAndPopupShowTheirTexts()
    {
        // The labels are changed before the page is reached; the dropdowns must take their titles
        // from the settings.
        m_view->store()->editStockSettings([](StockSettings &settings) {
            settings.labelCategories = QStringLiteral("Familles");
            settings.labelTags = QStringLiteral("Étiquettes");
        });
        // Gathers warnings from here to the end of the test, where the last check asks that none
        // of them points to something broken.
        Journey::WarningCollector warnings;
        Journey::Walker walk(m_window.get(), m_view.get());
        QTRY_VERIFY(!m_view->isLoadingScreenVisible());
        m_view->completeLaunch(false);
        QTRY_VERIFY(m_view->didAnimateEntry());
        // Goes to another section first, so that the stock page is reached by a real change of
        // page through the sidebar.
        QVERIFY(walk.goTo(QStringLiteral("clients")));
        QVERIFY(walk.goTo(QStringLiteral("stock")));
        QTRY_COMPARE(cardTitles().size(), 3);

        QVERIFY(walk.textItem(QStringLiteral("Familles"), walk.waitShown(QStringLiteral("stockCategoryFilter"))));
        QVERIFY(walk.textItem(QStringLiteral("Étiquettes"), walk.waitShown(QStringLiteral("stockTagFilter"))));

        const AppDataStore &store = *m_view->store();
        const auto cardOf = [&](const QString &title) -> QQuickItem * {
            for (QQuickItem *card : walk.allShown(QStringLiteral("stockCard"))) {
                if (card->property("title").toString() == title)
                    return card;
            }
            return nullptr;
        };
        QQuickItem *ramette = cardOf(QStringLiteral("Ramette papier 120 g"));
        QQuickItem *cartouche = cardOf(QStringLiteral("Cartouche d'encre cyan"));
        QVERIFY(ramette && cartouche);
        QVERIFY(walk.textItem(store.stockTags().at(0).name, ramette));
        // The two cards are a pair: this product has no order link and must not show the label,
        // while the cartouche has one and must.
        QVERIFY(!walk.shown(QStringLiteral("stockCardOrderLabel"), ramette));
        QVERIFY(walk.textItem(store.stockTags().at(1).name, cartouche));
        QVERIFY(walk.waitShown(QStringLiteral("stockCardOrderLabel"), 5000, cartouche));

        QVERIFY(walk.clickItem(ramette));
        QQuickItem *popup = walk.waitShown(QStringLiteral("stockItemPopup"));
        QVERIFY(popup);
        QTRY_COMPARE(walk.waitShown(QStringLiteral("stockPopupTitle"))->property("text").toString(),
                     QStringLiteral("Ramette papier 120 g"));
        // The state holds a single key for the open section, so comparing it after the click also
        // shows that the section opened before has given way.
        const auto openSection = [&](const QString &key) {
            QQuickItem *section = walk.waitShown(QStringLiteral("stockPopupSection_") + key);
            QVERIFY(section);
            QVERIFY(walk.clickItem(walk.waitShown(QStringLiteral("stockPopupSectionHeader"), 5000, section)));
            QTRY_COMPARE(stock()->popupOpenSection(), key);
        };
        // The texts of a section may be made after it opens, so the search is repeated for up to
        // three seconds, starting from the popup as it is at each try.
        const auto shows = [&](const QString &text) {
            return QTest::qWaitFor([&] { return walk.textItem(text, walk.shown(QStringLiteral("stockItemPopup"))) != nullptr; },
                                   3000);
        };
        openSection(QStringLiteral("general"));
        QVERIFY(shows(QStringLiteral("6")));
        QVERIFY(shows(QStringLiteral("Papiers")));
        openSection(QStringLiteral("tags"));
        QVERIFY(shows(store.stockTags().at(0).name));
        openSection(QStringLiteral("characteristics"));
        QVERIFY(shows(QStringLiteral("Grammage")));
        QVERIFY(shows(QStringLiteral("120 g/m²")));
        openSection(QStringLiteral("order"));
        // Agrees with the card: the product whose card has no order label says in its popup that
        // there is no order link.
        QVERIFY(shows(QStringLiteral("Aucun lien de commande")));
        QVERIFY2(warnings.broken().isEmpty(), qPrintable(warnings.broken().join('\n')));
    }

    // Each card draws its level in the level's colour of the appearance on
    // screen, and follows a switch of appearance.
    void levelColoursFollowTheAppearance()
    {
        enterStockPage();
        QTRY_COMPARE(cardTitles().size(), 3);
        // Three cards with three different levels, so every entry of the table below is put to the
        // test.
        QCOMPARE(cardLevels().size(), 3);
        const QHash<QString, TagColorOption> tones{{QStringLiteral("En rupture"), TagColorOption::red},
                                                   {QStringLiteral("Presque épuisé"), TagColorOption::orange},
                                                   {QStringLiteral("En stock"), TagColorOption::green}};
        const auto coloursMatch = [&](AppAppearanceMode mode) {
            for (QQuickItem *card : all(m_window->contentItem(), QStringLiteral("stockCard"))) {
                const QString label = card->property("levelLabel").toString();
                // A label missing from the table counts as a mismatch, because the default value
                // it would look up could otherwise pass for a tone.
                if (!tones.contains(label) || card->property("levelColor").value<QColor>() != color(tones.value(label), mode))
                    return false;
            }
            return true;
        };
        // The window can start in one of the two appearances at most, so at least one of these
        // settings is a real switch that the cards already on screen have to follow.
        for (const AppAppearanceMode mode : {AppAppearanceMode::light, AppAppearanceMode::dark}) {
            m_view->setAppearanceMode(rawValue(mode));
            QTRY_VERIFY(coloursMatch(mode));
        }
    }

    // A click on a card opens its popup; "Modifier" turns it into the editor.
    void cardOpensThePopup()
    {
        enterStockPage();
        QTRY_COMPARE(cardTitles().size(), 3);
        // Opened on purpose, so that the later check can show that opening the popup closes the
        // sidebar. The cards are counted again because the list is laid out anew beside it.
        m_view->navigation()->setIsSidebarOpen(true);
        QTRY_COMPARE(cardTitles().size(), 3);
        UiTest::click(m_window.get(), all(m_window->contentItem(), QStringLiteral("stockCard")).first());
        QTRY_VERIFY(item(QStringLiteral("stockItemPopup")) != nullptr);
        QVERIFY(!m_view->navigation()->isSidebarOpen());
        QTRY_VERIFY(!textOf(QStringLiteral("stockPopupTitle")).isEmpty());
        // Which card comes first is left open: the popup's title just has to be one of the titles
        // on the page.
        QVERIFY(cardTitles().contains(textOf(QStringLiteral("stockPopupTitle"))));
        // Kept as it was before editing: it is what the name field must show, and the start of the
        // title expected after the save.
        const QString title = textOf(QStringLiteral("stockPopupTitle"));
        click(QStringLiteral("stockPopupEdit"));
        QTRY_VERIFY(stock()->popupIsEditing());
        QTRY_VERIFY(item(QStringLiteral("stockPopupSave")) != nullptr);
        click(QStringLiteral("stockPopupCancel"));
        QTRY_VERIFY(!stock()->popupIsEditing());

        // The general section's editor fields, made as editing starts, carry
        // the item's values and what is typed is saved.
        QQuickItem *general = item(QStringLiteral("stockPopupSection_general"));
        QVERIFY(general);
        UiTest::click(m_window.get(), descendant(general, QStringLiteral("stockPopupSectionHeader")));
        QTRY_VERIFY(item(QStringLiteral("stockPopupQuantityRow")));
        // Reading and editing use different items: the quantity row gives way to the fields when
        // editing starts, and comes back after the save.
        QVERIFY(!item(QStringLiteral("stockPopupNameField")));
        click(QStringLiteral("stockPopupEdit"));
        QTRY_VERIFY(stock()->popupIsEditing());
        QTRY_COMPARE(textOf(QStringLiteral("stockPopupNameField")), title);
        QVERIFY(item(QStringLiteral("stockPopupQuantity")));
        QVERIFY(item(QStringLiteral("stockCategoriesPicker")));
        QVERIFY(!item(QStringLiteral("stockPopupQuantityRow")));
        click(QStringLiteral("stockPopupNameField"));
        QTRY_VERIFY(item(QStringLiteral("stockPopupNameField"))->hasActiveFocus());
        // The click may put the cursor anywhere in the name; End makes sure that " bis" is added
        // after it.
        QTest::keyClick(m_window.get(), Qt::Key_End);
        for (const char c : {' ', 'b', 'i', 's'})
            QTest::keyClick(m_window.get(), c);
        click(QStringLiteral("stockPopupSave"));
        QTRY_VERIFY(!stock()->popupIsEditing());
        QTRY_COMPARE(textOf(QStringLiteral("stockPopupTitle")), title + QStringLiteral(" bis"));
        QTRY_VERIFY(cardTitles().contains(title + QStringLiteral(" bis")));
        // The section stays open through the save and shows its reading form again.
        QVERIFY(item(QStringLiteral("stockPopupQuantityRow")));
        click(QStringLiteral("stockPopupCloseButton"));
        QTRY_VERIFY(!m_view->sheets()->chain()->isOpen(QStringLiteral("stockPopup")));
    }

    // The list takes the focus with Tab and opens the current card with
    // Return; in the popup "Modifier" has the focus and answers Space.
    void keyboardReachesCardsAndPopup()
    {
        enterStockPage();
        QTRY_COMPARE(cardTitles().size(), 3);
        QQuickItem *list = item(QStringLiteral("stockList"));
        QVERIFY(list && list->activeFocusOnTab());
        // Given the Tab reason, so that the list takes the focus as it would from the keyboard.
        list->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Down);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_VERIFY(item(QStringLiteral("stockItemPopup")) != nullptr);
        // The list starts on row 0, so one press of Down makes row 1 the current card, and Return
        // must open that record.
        QCOMPARE(stock()->selectedStockItemID(), m_view->lists()->displayedStockItems()->recordID(1));
        QQuickItem *edit = nullptr;
        QTRY_VERIFY((edit = item(QStringLiteral("stockPopupEdit"))) && edit->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QTRY_VERIFY(stock()->popupIsEditing());
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        // Editing was started but nothing was changed, so a single Escape closes the popup without
        // a question.
        QTRY_VERIFY(!m_view->sheets()->chain()->isOpen(QStringLiteral("stockPopup")));
    }

    // Tab goes through the form's controls up to its save button.
    void formIsReachedWithTab()
    {
        enterStockPage();
        m_view->handleShortcutNew();
        QTRY_VERIFY(item(QStringLiteral("stockFormNameField")) && item(QStringLiteral("stockFormNameField"))->hasActiveFocus());
        QStringList reached;
        // The limit of 20 presses ends the loop if the focus goes round without ever reaching the
        // save button; the check below then prints the route it took.
        for (int press = 0; press < 20 && !reached.contains(QStringLiteral("stockFormSaveButton")); ++press) {
            QTest::keyClick(m_window.get(), Qt::Key_Tab);
            QQuickItem *focused = m_window->activeFocusItem();
            QVERIFY(focused);
            // The focus may sit on an unnamed inner item, so the nearest named ancestor stands for
            // the control; an empty string is noted if there is none.
            while (focused && focused->objectName().isEmpty())
                focused = focused->parentItem();
            reached << (focused ? focused->objectName() : QString());
        }
        QVERIFY2(reached.contains(QStringLiteral("stockFormSaveButton")), qPrintable(reached.join(QLatin1Char(' '))));
        QVERIFY2(reached.contains(QStringLiteral("stockFormOrderField")), qPrintable(reached.join(QLatin1Char(' '))));
        QVERIFY2(reached.contains(QStringLiteral("stockFormTracksQuantity")), qPrintable(reached.join(QLatin1Char(' '))));
        QVERIFY(m_window->activeFocusItem()->property("activeFocus").toBool());
    }

    void screenshotsInBothAppearances()
    {
        // Without a folder there is nowhere to save to, so the test is reported as skipped and not
        // as passed.
        if (qEnvironmentVariableIsEmpty("VELBRA_SCREENSHOT_DIR"))
            QSKIP("VELBRA_SCREENSHOT_DIR is not set");
        enterStockPage();
        QTRY_COMPARE(cardTitles().size(), 3);
        for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
            const QString suffix = mode == QLatin1String("Sombre") ? QStringLiteral("dark") : QStringLiteral("light");
            m_view->setAppearanceMode(mode);
            saveScreenshot(QStringLiteral("stock-list-") + suffix);
            stock()->openStockItemPopup(m_view->store()->stockItems().first().id.toString());
            QTRY_VERIFY(item(QStringLiteral("stockItemPopup")) != nullptr);
            stock()->togglePopupSection(QStringLiteral("general"));
            saveScreenshot(QStringLiteral("stock-popup-") + suffix);
            // Editing starts with the general section open; toggling "tags" then moves the open
            // section, so that the picture shows the tags being edited.
            stock()->editPopup();
            stock()->togglePopupSection(QStringLiteral("tags"));
            saveScreenshot(QStringLiteral("stock-popup-edit-") + suffix);
            // An empty characteristic is added first, so that the section has a row to show when
            // it opens.
            stock()->addPopupCharacteristic();
            stock()->togglePopupSection(QStringLiteral("characteristics"));
            saveScreenshot(QStringLiteral("stock-popup-characteristics-") + suffix);
            // Editing is cancelled before the popup is closed; the added characteristic would
            // otherwise count as an unsaved change and raise the question.
            stock()->cancelPopupEdit();
            stock()->requestClosePopup();
            QTRY_VERIFY(!item(QStringLiteral("stockItemPopup")));
            // editSelectedStockItem() takes no argument and works on the selection, so the product
            // has to be selected first.
            stock()->selectStockItem(m_view->store()->stockItems().first().id);
            stock()->editSelectedStockItem();
            QTRY_VERIFY(item(QStringLiteral("stockFormSheet")) != nullptr);
            saveScreenshot(QStringLiteral("stock-form-") + suffix);
            stock()->requestCloseForm();
            QTRY_VERIFY(!item(QStringLiteral("stockFormSheet")));
        }
        m_view->store()->setStockItems({});
        QTRY_VERIFY(item(QStringLiteral("stockAddFirstProduct")) != nullptr);
        // The loop ended on "Clair", so the empty page is saved in the light appearance alone, as
        // the name says.
        saveScreenshot(QStringLiteral("stock-empty-light"));
    }
};

QTEST_MAIN(TestStockPage)
#include "tst_stock_page.moc"
