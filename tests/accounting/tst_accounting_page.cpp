// The accounting page in the main window, offscreen, on the sample session:
// switching sub-tabs by clicks, the page header's button following the tab,
// the summary's and the history filters' texts, an expense added through the
// sheet by typing, then found in the history and counted by the cards. With VELBRA_SCREENSHOT_DIR set, the tabs and sheets
// are saved as pictures in both appearances.
#include "accounting/accounting_state.h"
#include "accounting/expense_form_state.h"
#include "appcore/launch_state.h"
#include "components/unsaved_changes.h"
#include "mainwindow/content_view.h"
#include "model/record_ids.h"
#include "platform/settings_writes.h"
#include "sample/sample_session.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/journey.h"
#include "support/screenshots.h"
#include "support/ui_test.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QQuickWindow>
#include <QtTest>

// How long a tab being made, or the payments of a few thousand subscriptions
// worked out on the pool, may take on a two-core machine running the whole
// suite: well under a second alone, many times that when every core is taken.
constexpr int loadedMachine = 30000;

// Each test gets its own sandbox, view and window from init(), so none relies on what another one
// stored. The helpers check with the QtTest macros, which by default leave only the function they
// stand in: after a failure inside click() or typeInto() the test is marked failed, but its next
// lines still run.
class TestAccountingPage : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, unlike the three members below, which are made again for
    // each test.
    QTemporaryDir m_home;
    // Declared in the order they depend on each other: the view works on the sandbox's files, the
    // window on the view. Reverse destruction then takes the window down first, as cleanup() does
    // by hand.
    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<ContentView> m_view;
    std::unique_ptr<QQuickView> m_window;

    // Looked up at each call because the view is replaced between tests; a pointer kept from one
    // test would dangle in the next. The cast gives null if the section is of another type.
    AccountingState *accounting() const { return qobject_cast<AccountingState *>(m_view->section("accounting")); }

    // The shown item of that name, popups included.
    QQuickItem *shownItem(const QString &name) const
    {
        const QList<QQuickItem *> all = UiTest::allItems(m_window->contentItem());
        for (QQuickItem *item : all) {
            // isVisible() on a Quick item already takes its ancestors into account. An item of
            // zero width counts as not shown, which also leaves out one that is not laid out yet.
            // Opacity is not looked at: settled() is for that.
            if (item->objectName() == name && item->isVisible() && item->width() > 0)
                return item;
        }
        return nullptr;
    }
    // Same test as shownItem(), but keeps each match, in the order of the item tree, which need
    // not be the order on screen. Empty when nothing is shown.
    QList<QQuickItem *> shownItems(const QString &name) const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
            if (item->objectName() == name && item->isVisible() && item->width() > 0)
                found << item;
        }
        return found;
    }
    // Looks the item up again at each try, since it may be made only after the previous click. It
    // neither scrolls nor waits for animations, so an item that may lie outside the visible part
    // must be scrolled into view by the caller first.
    void click(const QString &name)
    {
        QQuickItem *item = nullptr;
        QTRY_VERIFY2_WITH_TIMEOUT((item = shownItem(name)) != nullptr, qPrintable(name), loadedMachine);
        UiTest::click(m_window.get(), item);
    }
    // Whether the item and its ancestors are done appearing (the sheet's
    // entrance animates their opacity and scale).
    static bool settled(QQuickItem *item)
    {
        // Goes up to the root, so a fading or growing sheet holds back the fields inside it. An
        // item kept below full opacity by design, or under a scaled parent, would never count as
        // settled.
        for (QQuickItem *i = item; i; i = i->parentItem()) {
            if (i->opacity() < 1.0 || i->scale() != 1.0)
                return false;
        }
        return true;
    }
    // Replaces the content of a field through the window, as a user would, and ends by checking
    // that the field holds exactly the text typed. A field that rewrites its text while it has the
    // focus would fail that last check.
    void typeInto(const QString &name, const QString &text)
    {
        QQuickItem *item = nullptr;
        QTRY_VERIFY2((item = shownItem(name)) != nullptr, qPrintable(name));
        // While the sheet is still growing the field moves under the pointer, and a click aimed at
        // its present place could miss it.
        QTRY_VERIFY2(settled(item), qPrintable(name));
        UiTest::scrollIntoView(m_window.get(), item);
        UiTest::click(m_window.get(), item);
        QTRY_VERIFY2(item->hasActiveFocus(), qPrintable(name));
        // Selects what the field already holds, so the first character typed replaces it instead
        // of being added to it.
        QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
        // Key events with their text, as a keyboard types them.
        for (const QChar ch : text) {
            // Checked before each character: if something takes the focus midway, the failure
            // names the field rather than showing only a shortened text at the end.
            QVERIFY2(item->hasActiveFocus(), qPrintable(name + QStringLiteral(" lost the focus")));
            // The key code is 0 and only the text counts, so accented letters such as the "é" of
            // "recyclé" pass without a key of their own. The events go to the window, which hands
            // them to the item in focus.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(m_window.get(), &press);
            QCoreApplication::sendEvent(m_window.get(), &release);
        }
        QCOMPARE(item->property("text").toString(), text);
    }
    // Opens the multi-select dropdown of that name, clicks the entry of that
    // title, and closes it again with Escape.
    void pick(const QString &picker, const QString &title)
    {
        // Clicking an entry toggles it, so a second call with the same title takes the choice
        // back. The dropdown must be closed again on return, or its popup would catch the next
        // click of the test.
        QQuickItem *dropdown = nullptr;
        QTRY_VERIFY2((dropdown = shownItem(picker)) != nullptr, qPrintable(picker));
        QQuickItem *field = nullptr;
        // Searched under this dropdown only, because several pickers in the sheet hold a field of
        // the same name.
        for (QQuickItem *item : UiTest::allItems(dropdown)) {
            if (item->objectName() == QLatin1String("multiSelectField"))
                field = item;
        }
        QVERIFY(field);
        UiTest::scrollIntoView(m_window.get(), field);
        QTRY_VERIFY(settled(field));
        UiTest::click(m_window.get(), field);
        QQuickItem *row = nullptr;
        // The rows are looked for in the whole window, since an open popup's content is not a
        // child of the dropdown's own item. The lambda runs again at each try and passes over rows
        // still fading in, so the click lands on one at its final place.
        QTRY_VERIFY2((row = [&]() -> QQuickItem * {
                         for (QQuickItem *item : shownItems(QStringLiteral("multiSelectRow"))) {
                             if (item->property("text").toString() == title && settled(item))
                                 return item;
                         }
                         return nullptr;
                     }()) != nullptr,
                     qPrintable(title));
        UiTest::click(m_window.get(), row);
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        // Gone once its closing transition is over.
        QTRY_VERIFY(!dropdown->property("isOpen").toBool());
        // isOpen turning false is not enough: the popup item stays visible during its closing
        // transition and could still lie over the next target.
        QTRY_VERIFY([&] {
            for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
                // Popups other than the ones the dropdown stands in (the sheet).
                if (item->isVisible() && QByteArray(item->metaObject()->className()) == "QQuickPopupItem"
                    && !item->isAncestorOf(dropdown))
                    return false;
            }
            return true;
        }());
    }
    void saveScreenshot(const QString &name)
    {
        QVERIFY(Screenshots::save(m_window.get(), QStringLiteral("accounting-") + name));
    }

private slots:
    // Runs once, before the first init(), so the settings folder and the time zone are in place
    // before any store or view is made. Settings then go under the temporary folder instead of the
    // user's own.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("TZ", "Europe/Paris");
        UiTest::setupApplication();
    }

    // Brings the window to the accounting page before each test. The order matters: settings are
    // cleared and the sample file written before the ContentView is made, then the loading screen
    // and the entry animation must be over before the section is chosen.
    void init()
    {
        SettingsWrites::clearAll();
        AppLaunchState::shared().setOnboardingInProgress(false);
        m_sandbox = std::make_unique<StoreSandbox>();
        // The sample is generated around today, which is why the tests below compare with the
        // current year and month rather than fixed ones.
        m_sandbox->writeOwnFile(QStringLiteral("sample.cdb"), SampleSession::generate(QDate::currentDate()));
        m_view = std::make_unique<ContentView>();
        m_window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                {{QStringLiteral("contentView"), QVariant::fromValue(m_view.get())}}, QSize(1400, 1000));
        QVERIFY(m_window);
        QTRY_VERIFY(!m_view->isLoadingScreenVisible());
        // The launch is completed by hand once loading is over; the entry animation is awaited
        // because clicks made during it could miss their targets.
        m_view->completeLaunch(false);
        QTRY_VERIFY(m_view->didAnimateEntry());
        m_view->setSelectedMenuKey(QStringLiteral("accounting"));
        QTRY_VERIFY(shownItem(QStringLiteral("accountingPage")));
    }

    // The window goes first because its QML holds a plain pointer to the view, and the sandbox
    // last because the view's store works on its files.
    void cleanup()
    {
        m_window.reset();
        m_view.reset();
        m_sandbox.reset();
    }

    void tabsSwitchAndTheHeaderFollows()
    {
        // A new session opens on the summary, the one sub-tab checked here with neither header
        // button. The negative checks are made at once, without a retry, so they come after the
        // tab itself is known to be shown.
        QVERIFY(shownItem(QStringLiteral("summaryTab")));
        QVERIFY(!shownItem(QStringLiteral("headerAddButton")));
        QVERIFY(!shownItem(QStringLiteral("receiptsBookExportButton")));

        click(QStringLiteral("accountingTab_recipeBook"));
        QTRY_VERIFY(shownItem(QStringLiteral("receiptsBookTab")));
        QCOMPARE(accounting()->selectedAccountingTab(), QStringLiteral("recipeBook"));
        QTRY_VERIFY(shownItem(QStringLiteral("receiptsBookExportButton")));
        // The book's cards are made over the frames after its header.
        QTRY_VERIFY(!shownItems(QStringLiteral("receiptsBookEntryCard")).isEmpty());

        click(QStringLiteral("accountingTab_purchases"));
        QTRY_VERIFY(shownItem(QStringLiteral("purchaseHistoryTab")));
        QTRY_VERIFY(shownItem(QStringLiteral("headerAddButton")));
        QVERIFY(!shownItem(QStringLiteral("receiptsBookExportButton")));
        // The tab is laid out over the frames that make it.
        for (int i = 0; i < 4; ++i)
            QTRY_VERIFY(shownItem(QStringLiteral("purchaseStatCard%1").arg(i)));

        // Leaving the section and coming back keeps the tab.
        m_view->setSelectedMenuKey(QStringLiteral("dashboard"));
        // Setting the menu key twice in a row does not go through the sidebar; the test below
        // covers the way by clicks.
        m_view->setSelectedMenuKey(QStringLiteral("accounting"));
        QTRY_VERIFY(shownItem(QStringLiteral("purchaseHistoryTab")));
    }

    // Reached through the sidebar and the tab bar by clicks, the summary shows
    // the year's cards, best client and subscriptions as the section works
    // them out; a card hidden in edit mode waits in the strip under its title.
    // A name the tab reads that its value lacks warns, and fails here.
    void summaryShowsItsTexts()
    {
        // Made before the first move, so warnings given while the tab is being built are collected
        // too; they are checked on the last line, after the edit mode has also been used.
        Journey::WarningCollector warnings;
        Journey::Walker walk(m_window.get(), m_view.get());
        // init() has already chosen accounting, so the walk goes to another section first;
        // otherwise reaching it through the sidebar would prove nothing.
        QVERIFY(walk.goTo(QStringLiteral("clients")));
        QVERIFY(walk.goTo(QStringLiteral("accounting")));
        QVERIFY(walk.click(QStringLiteral("accountingTab_summary")));
        QVERIFY(walk.waitShown(QStringLiteral("summaryTab")));

        // A copy taken once: the texts on screen are compared with what the section worked out,
        // not with figures written into the test, so the sample may change without breaking it.
        const AccountingSummaryValue summary = accounting()->summary();
        QCOMPARE(walk.waitShown(QStringLiteral("summaryYearText"))->property("text").toString(),
                 QString::number(QDate::currentDate().year()));
        QVERIFY(!summary.shownCards.isEmpty());
        for (const QVariant &entry : summary.shownCards) {
            const SummaryCardValue card = entry.value<SummaryCardValue>();
            // The card's key is part of its object name, and the texts are searched inside that
            // card only, so the same amount shown on another card cannot satisfy the check.
            QQuickItem *face = walk.waitShown(QStringLiteral("summaryCard_") + card.key);
            QVERIFY2(face, qPrintable(card.key));
            QVERIFY2(walk.textItem(card.title, face), qPrintable(card.title));
            QVERIFY2(walk.textItem(card.valueText, face), qPrintable(card.valueText));
            QVERIFY2(walk.textItem(card.description, face), qPrintable(card.description));
        }
        // Checked only if the sample yields a best client; theBestClientShowsTheirPhoto() is the
        // test that requires one.
        if (summary.hasBestClient) {
            QCOMPARE(walk.waitShown(QStringLiteral("bestClientName"))->property("text").toString(),
                     summary.bestClient.name);
            QVERIFY(!summary.bestClient.name.isEmpty());
            QVERIFY(walk.textItem(summary.bestClient.amountText));
            QVERIFY(walk.textItem(summary.bestClient.kindText));
            QVERIFY(walk.textItem(summary.bestClientLabel));
        }
        // The sample's two subscriptions.
        QVERIFY(summary.showSubscriptions);
        QVERIFY(walk.waitShown(QStringLiteral("activeSubscriptionsRow")));
        QVERIFY(walk.textItem(summary.subscriptionsText));

        // Read before the card is hidden, since it leaves the shown cards afterwards; its key and
        // title are still needed to find the chip and the card once it is back.
        const SummaryCardValue first = summary.shownCards.first().value<SummaryCardValue>();
        QVERIFY(walk.click(QStringLiteral("summaryEditModeButton")));
        QQuickItem *face = nullptr;
        // Looked up again after the switch to edit mode rather than reusing an item from before,
        // which the page may have replaced.
        QTRY_VERIFY((face = walk.shown(QStringLiteral("summaryCard_") + first.key)) != nullptr);
        QQuickItem *hide = nullptr;
        // Every card can have a button of this name in edit mode, so the search is limited to the
        // first card.
        QTRY_VERIFY((hide = walk.shown(QStringLiteral("hideSummaryCardButton"), face)) != nullptr);
        QVERIFY(walk.clickItem(hide));
        QQuickItem *chip = walk.waitShown(QStringLiteral("hiddenCardChip_") + first.key);
        QVERIFY(chip);
        QVERIFY(walk.textItem(first.title, chip));
        QVERIFY(!walk.shown(QStringLiteral("summaryCard_") + first.key));
        // The way back: clicking the chip shows the card again and the chip leaves the strip, so
        // the test ends with the cards it began with.
        QVERIFY(walk.clickItem(chip));
        QVERIFY(walk.waitShown(QStringLiteral("summaryCard_") + first.key));
        QTRY_VERIFY(!walk.shown(QStringLiteral("hiddenCardChip_") + first.key));
        QVERIFY2(warnings.broken().isEmpty(), qPrintable(warnings.broken().join('\n')));
    }

    // In edit mode a card's name and description take every key typed into
    // them, though each key is stored at once; once left, the field shows
    // what the card displays.
    void summaryCardTextsTakeEveryKey_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("suffix");
        // Each row pairs a field with the suffix of its key in the custom titles: names and
        // descriptions share one map, so a card of key "x" uses "x_label" and "x_desc".
        QTest::newRow("nom") << QStringLiteral("summaryCardTitleField") << QStringLiteral("_label");
        QTest::newRow("description") << QStringLiteral("summaryCardDescriptionField") << QStringLiteral("_desc");
    }
    void summaryCardTextsTakeEveryKey()
    {
        QFETCH(QString, field);
        QFETCH(QString, suffix);
        Journey::Walker walk(m_window.get(), m_view.get());
        QVERIFY(walk.waitShown(QStringLiteral("summaryTab")));
        const AccountingSummaryValue summary = accounting()->summary();
        // The second card is the one edited, so at least two must be shown.
        QVERIFY(summary.shownCards.size() > 1);
        const SummaryCardValue card = summary.shownCards.at(1).value<SummaryCardValue>();
        // The text the card displays before any typing. The field is expected to start from it, as
        // the comparisons below look for this text followed by the typed one.
        const QString before = suffix == QLatin1String("_label") ? card.title : card.description;
        QVERIFY(!before.isEmpty());
        QVERIFY(walk.click(QStringLiteral("summaryEditModeButton")));
        QTRY_VERIFY(accounting()->summaryEditMode());
        QQuickItem *face = walk.waitShown(QStringLiteral("summaryCard_") + card.key);
        QVERIFY(face);
        QQuickItem *input = nullptr;
        QTRY_VERIFY((input = walk.shown(field, face)) != nullptr);
        QVERIFY(walk.clickItem(input));
        QTRY_VERIFY(input->hasActiveFocus());
        // The click puts the cursor wherever it lands in the text; End makes the typed characters
        // follow the existing ones.
        QTest::keyClick(m_window.get(), Qt::Key_End);
        const QString typed = QStringLiteral(" pro test");
        // The short wait lets pending events run between two keys. A field refilled or made again
        // after a key was stored would then lose its focus or text here, which typing all at once
        // could hide.
        for (const QChar ch : typed) {
            QVERIFY2(input->hasActiveFocus(), qPrintable(QStringLiteral("lost the focus before « %1 »").arg(ch)));
            // keyClick() takes a single-byte character, so the typed text must keep to plain
            // letters and spaces; typeInto() shows the way for accented ones.
            QTest::keyClick(m_window.get(), ch.toLatin1());
            QTest::qWait(5);
        }
        QTRY_COMPARE(input->property("text").toString(), before + typed);
        QVERIFY(input->hasActiveFocus());
        const QString key = card.key + suffix;
        // The whole new text is stored, not just the part added.
        QTRY_COMPARE(m_view->store()->urssafSettings().summaryCardCustomTitles.value(key), before + typed);
        // The file holds it too.
        const QString file = m_sandbox->userPath(QStringLiteral("sample.cdb"));
        // A file that cannot be read yet, or has no such settings, falls back to empty values: the
        // comparison is then simply false and tried again until the write has reached the disk or
        // the time runs out.
        QTRY_COMPARE(StoreSandbox::readSession(file)
                         .value_or(AppDatabase())
                         .urssafSettings.value_or(URSSAFSettings())
                         .summaryCardCustomTitles.value(key),
                     before + typed);
        // Left with a trailing space: the field shows what the card keeps.
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        // Tab moves the focus away, and only then is the field expected to drop the trailing
        // space; while it has the focus it keeps what was typed.
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QTRY_VERIFY(!input->hasActiveFocus());
        QTRY_COMPARE(input->property("text").toString(), before + typed);
    }

    // The floating gear acts by the sub-tab: on the summary it switches the
    // edit mode, on the expenses it opens their categories' settings.
    void theGearActsByTheSubTab()
    {
        Journey::Walker walk(m_window.get(), m_view.get());
        QVERIFY(walk.waitShown(QStringLiteral("summaryTab")));
        // The starting state is checked because the gear is a toggle: if the mode were already on,
        // the first click would turn it off.
        QVERIFY(!accounting()->summaryEditMode());
        QVERIFY(walk.click(QStringLiteral("sectionSettingsButtonArea")));
        QTRY_VERIFY(accounting()->summaryEditMode());
        // The state alone could change without the page following, so a control that belongs to
        // the edit mode must also appear.
        QVERIFY(walk.waitShown(QStringLiteral("hideSummaryCardButton")));
        QVERIFY(walk.click(QStringLiteral("sectionSettingsButtonArea")));
        QTRY_VERIFY(!accounting()->summaryEditMode());

        QVERIFY(walk.click(QStringLiteral("accountingTab_purchases")));
        QVERIFY(walk.waitShown(QStringLiteral("purchaseHistoryTab")));
        QVERIFY(walk.click(QStringLiteral("sectionSettingsButtonArea")));
        // The chain knows the sheet by its key; the title is checked as well because it tells that
        // the sheet was opened for the expenses.
        QTRY_VERIFY(m_view->sheets()->chain()->isOpen(QStringLiteral("stockSettings")));
        QQuickItem *title = walk.waitShown(QStringLiteral("sheetTitle"));
        QVERIFY(title);
        QTRY_VERIFY(title->property("text").toString().contains(QStringLiteral("dépenses")));
    }

    // At the window's own size the summary's last row ends under the floating
    // gear: its « Voir » stays clear of it, and opens the subscriptions.
    void theLastRowStaysClearOfTheGear()
    {
        Journey::Walker walk(m_window.get(), m_view.get());
        QVERIFY(walk.waitShown(QStringLiteral("summaryTab")));
        // init() opens the window at 1400 by 1000, so the size under test has to be set here.
        m_window->resize(1280, 920);
        QQuickItem *see = walk.waitShown(QStringLiteral("activeSubscriptionsSeeButton"));
        QQuickItem *gear = walk.waitShown(QStringLiteral("sectionSettingsButton"));
        // Both are checked before they are used below, since the waits and the geometry need real
        // items.
        QVERIFY(see && gear);
        // Once the window has laid itself out at that size.
        UiTest::waitUntilStill(see);
        UiTest::waitUntilStill(gear);
        // Both rectangles are brought into scene coordinates before they are compared. For the
        // gear only the square from 12 to 58 in its own coordinates counts, so the button may
        // overlap the margin around it.
        QVERIFY(!see->mapRectToScene(QRectF(0, 0, see->width(), see->height()))
                     .intersects(gear->mapRectToScene(QRectF(12, 12, 46, 46))));
        // A real click at the same place: if the gear covered the button, it would take the click
        // and the tab would not change.
        QVERIFY(walk.clickItem(see));
        QTRY_COMPARE(accounting()->selectedAccountingTab(), QStringLiteral("recurring"));
    }

    // The year's best client shows the client's photo, read from the media
    // folder through the image cache.
    void theBestClientShowsTheirPhoto()
    {
        AppDataStore *store = m_view->store();
        const AccountingSummaryValue summary = accounting()->summary();
        // Needed for the rest: the photo is given to the client the summary names, found by the
        // text form of its id.
        QVERIFY(summary.hasBestClient);
        const QString photo = store->sessionMediaFolderURL().toLocalFile() + QStringLiteral("/client_photo_best.png");
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // QImage::save() does not create folders, so the media folder is made first. The file must
        // exist before the client points to it, or the avatar could look for a photo that is not
        // there yet.
        QVERIFY(QDir().mkpath(QFileInfo(photo).absolutePath()) && image.save(photo));
        // Edited through the store while the page is shown, so the avatar has to follow the change
        // without the tab being opened again.
        store->editClients([&](QList<ClientItem> &clients) {
            for (ClientItem &client : clients) {
                if (idText(client.id) == summary.bestClient.clientID)
                    client.photoURL = QUrl::fromLocalFile(photo);
            }
        });
        Journey::Walker walk(m_window.get(), m_view.get());
        QQuickItem *avatar = walk.waitShown(QStringLiteral("bestClientAvatar"));
        QVERIFY(avatar);
        // Retried because the picture may arrive after the avatar is shown; the placeholder is
        // checked only once the photo is there.
        QTRY_VERIFY(avatar->property("hasPhoto").toBool());
        QVERIFY(!walk.shown(QStringLiteral("clientAvatarPlaceholder"), avatar));
    }

    // The purchase history offers a chip per category its expenses use; a
    // click on one keeps the expenses of that category.
    void historyCategoryChipsFilter()
    {
        // Two different categories of the sample are needed: one to filter by, the other to see
        // its expense disappear.
        const StockCategoryItem paper = m_view->store()->stockCategories().at(0);
        const StockCategoryItem tools = m_view->store()->stockCategories().at(1);
        // Two expenses of today, whatever the day the sample was made.
        QList<AccountingPurchaseItem> purchases = m_view->store()->accountingPurchases();
        AccountingPurchaseItem paperToday;
        paperToday.id = QUuid::createUuid();
        paperToday.customProductName = QStringLiteral("Bloc de papier");
        paperToday.priceTTC = 6;
        paperToday.purchaseDate = QDateTime::currentDateTime();
        paperToday.categoryIDs = {paper.id};
        // A copy keeps the price and the date; the id must be new, or the two expenses would be
        // the same record.
        AccountingPurchaseItem toolToday = paperToday;
        toolToday.id = QUuid::createUuid();
        toolToday.customProductName = QStringLiteral("Agrafeuse");
        toolToday.categoryIDs = {tools.id};
        // Added to the sample's own expenses rather than replacing them, then the whole list is
        // handed back to the store, since this one is a copy.
        purchases << paperToday << toolToday;
        m_view->store()->setAccountingPurchases(purchases);

        Journey::WarningCollector warnings;
        Journey::Walker walk(m_window.get(), m_view.get());
        QVERIFY(walk.click(QStringLiteral("accountingTab_purchases")));
        QVERIFY(walk.waitShown(QStringLiteral("purchaseCategoryRow")));
        const PurchaseFilterOptionsValue options = accounting()->purchaseFilterOptions();
        QVERIFY(options.showCategoryRow);
        QStringList names;
        for (const QVariant &entry : options.categories)
            names << entry.value<PurchaseCategoryChipValue>().name;
        // The names come from the options the section works out; the two new expenses guarantee
        // that at least these two categories are among them.
        QVERIFY(names.contains(paper.name) && names.contains(tools.name));
        QQuickItem *row = walk.waitShown(QStringLiteral("purchaseCategoryRow"));
        for (const QString &name : names)
            QVERIFY2(walk.textItem(name, row), qPrintable(name));
        QVERIFY(walk.textItem(QStringLiteral("Sans catégorie"), row));

        // The chip holding the title (the cards show category names too);
        // the row draws its chips again at each change.
        const auto chipOf = [&](const QString &name) {
            QQuickItem *row = walk.waitShown(QStringLiteral("purchaseCategoryRow"));
            QQuickItem *chip = row ? walk.textItem(name, row) : nullptr;
            // textItem() finds the label, so the search climbs to the ancestor whose title is the
            // name. An item without such a property reads as an empty text and is passed over; the
            // result is null if the root is reached.
            while (chip && chip->property("title").toString() != name)
                chip = chip->parentItem();
            return chip;
        };
        QVERIFY(chipOf(tools.name));
        // Checked before the click, since a click on a selected chip would remove the filter
        // instead of setting it.
        QVERIFY(!chipOf(tools.name)->property("selected").toBool());
        QVERIFY(walk.clickItem(chipOf(tools.name)));
        QTRY_COMPARE(accounting()->selectedAccountingCategoryFilter(), QStringList{idText(tools.id)});
        // chipOf() is called again on both sides rather than keeping an item, because the click
        // makes the row draw its chips anew.
        QTRY_VERIFY(chipOf(tools.name) && chipOf(tools.name)->property("selected").toBool());
        QVERIFY(!chipOf(paper.name)->property("selected").toBool());
        QTRY_VERIFY(walk.textItem(QStringLiteral("Agrafeuse")));
        // Checked without a retry, so it relies on the line before: once the tool is listed, the
        // paper expense must already be out.
        QVERIFY(!walk.textItem(QStringLiteral("Bloc de papier")));
        QVERIFY2(warnings.broken().isEmpty(), qPrintable(warnings.broken().join('\n')));
    }

    // A period whose expenses name thousands of categories: the row makes
    // the chips it shows, not one for each, and Tab goes on from chip to
    // chip past the row's end, each one it reaches shown whole.
    void thousandsOfCategoriesMakeOnlyTheChipsShown()
    {
        constexpr int many = 5000;
        QList<StockCategoryItem> categories;
        QList<AccountingPurchaseItem> purchases;
        for (int i = 0; i < many; ++i) {
            StockCategoryItem category;
            category.id = QUuid::createUuid();
            // Padded to four digits, so sorting by name gives the order of creation: "Rayon 0002"
            // stands before "Rayon 0010", where "Rayon 10" would come before "Rayon 2". The Tab
            // loop below counts on that order.
            category.name = QStringLiteral("Rayon %1").arg(i, 4, 10, QLatin1Char('0'));
            categories << category;
            AccountingPurchaseItem purchase;
            purchase.id = QUuid::createUuid();
            purchase.customProductName = QStringLiteral("Article %1").arg(i);
            purchase.priceTTC = 2;
            purchase.purchaseDate = QDateTime::currentDateTime();
            // One expense per category, dated now, so each category is in use in the period shown
            // and gets its place in the row.
            purchase.categoryIDs = {category.id};
            purchases << purchase;
        }
        m_view->store()->setStockCategories(categories);
        m_view->store()->setAccountingPurchases(purchases);

        Journey::WarningCollector warnings;
        Journey::Walker walk(m_window.get(), m_view.get());
        QVERIFY(walk.click(QStringLiteral("accountingTab_purchases")));
        QQuickItem *chips = walk.waitShown(QStringLiteral("purchaseCategoryChips"));
        QVERIFY(chips);
        // The view's count is the size of its model, 5000 here, whatever the number of chips
        // really made.
        QTRY_COMPARE(chips->property("count").toInt(), many);
        QQuickItem *content = chips->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        QTRY_VERIFY(!content->childItems().isEmpty());
        // The children of the content item are the chips that exist; 60 is a ceiling well above
        // what the row can show at once and far below 5000.
        QVERIFY2(content->childItems().size() < 60, qPrintable(QString::number(content->childItems().size())));

        // From the first chip, clicked twice (its filter on, then off), by Tab.
        QQuickItem *first = walk.textItem(QStringLiteral("Rayon 0000"), chips);
        QVERIFY(first);
        QVERIFY(walk.clickItem(first));
        QTRY_COMPARE(accounting()->selectedAccountingCategoryFilter().size(), 1);
        // Looked up again after the first click, since the change of filter may have replaced the
        // chip. After this second click the filter is empty again and the keyboard walk starts
        // from the first chip.
        QVERIFY(walk.clickItem(walk.textItem(QStringLiteral("Rayon 0000"), chips)));
        QTRY_VERIFY(accounting()->selectedAccountingCategoryFilter().isEmpty());
        // The row itself does not move while its chips scroll, so its rectangle is worked out
        // once, in scene coordinates.
        const QRectF view = chips->mapRectToScene(QRectF(0, 0, chips->width(), chips->height()));
        // Forty steps are enough to leave the part shown at first. Each Tab must land on the very
        // next category, so i = 1 expects "Rayon 0001" and i = 40 "Rayon 0040"; a chip passed over
        // fails at once.
        for (int i = 1; i <= 40; ++i) {
            QTest::keyClick(m_window.get(), Qt::Key_Tab);
            QQuickItem *focused = m_window->activeFocusItem();
            QVERIFY(focused);
            QCOMPARE(focused->property("title").toString(), QStringLiteral("Rayon %1").arg(i, 4, 10, QLatin1Char('0')));
            // Retried because the row may still be scrolling to the chip; one pixel is allowed on
            // each side for rounding.
            QTRY_VERIFY(view.adjusted(-1, -1, 1, 1).contains(focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()))));
        }
        // Counted again after the walk: chips left behind must not pile up as new ones are made.
        QVERIFY2(content->childItems().size() < 60, qPrintable(QString::number(content->childItems().size())));
        QVERIFY2(warnings.broken().isEmpty(), qPrintable(warnings.broken().join('\n')));
    }

    // The focus the launch screen left is dropped a moment after entering;
    // a field the user has clicked by then keeps it.
    void aFieldFocusedRightAfterEntryKeepsTheFocus()
    {
        QQuickItem *search = nullptr;
        QTRY_VERIFY((search = shownItem(QStringLiteral("headerSearchField"))) != nullptr);
        UiTest::click(m_window.get(), search);
        QQuickItem *focused = m_window->activeFocusItem();
        // The click gives the focus to an item inside the search field, not to the named one, so
        // that inner item is the one followed from here on.
        QVERIFY(focused && search->isAncestorOf(focused));
        // The delay comes from the view's own constant, so the test follows if it changes; 150 ms
        // more leave the reset time to happen.
        QTest::qWait(ContentView::focusResetDelayMs + 150);
        // The same item, not merely some item: a focus dropped and given elsewhere would fail. The
        // keys typed next show that it also still takes text.
        QCOMPARE(m_window->activeFocusItem(), focused);
        for (const QChar ch : QStringLiteral("papier"))
            QTest::keyClick(m_window.get(), ch.toLatin1());
        QCOMPARE(focused->property("text").toString(), QStringLiteral("papier"));
    }

    void anExpenseTypedInTheSheetReachesTheHistoryAndTheCards()
    {
        click(QStringLiteral("accountingTab_purchases"));
        QTRY_VERIFY(shownItem(QStringLiteral("purchaseHistoryTab")));
        // Counted before the sheet opens, so the check after saving holds whatever number of
        // expenses the sample has.
        const int before = int(m_view->store()->accountingPurchases().size());

        click(QStringLiteral("headerAddButton"));
        QTRY_VERIFY(shownItem(QStringLiteral("addExpenseSheet")));
        // The sheet is made of sections opened by their header, so a field's section has to be
        // opened before typing into it.
        click(QStringLiteral("expenseSectionHeader_product"));
        typeInto(QStringLiteral("expenseProductNameField"), QStringLiteral("Rame de papier recyclé"));
        typeInto(QStringLiteral("expenseSupplierField"), QStringLiteral("Bureau Vallée"));
        // Compared with the form's state and not just the field, as the form is what gets saved.
        QCOMPARE(accounting()->expenseForm()->customProductName(), QStringLiteral("Rame de papier recyclé"));
        click(QStringLiteral("expenseSectionHeader_purchase"));
        typeInto(QStringLiteral("expenseUnitPriceField"), QStringLiteral("4,2"));
        // The field keeps "4,2" as typed, while the form holds the price with two decimals,
        // "4,20"; the comma is the decimal sign.
        QTRY_COMPARE(accounting()->expenseForm()->priceTTC(), QStringLiteral("4,20"));
        // The total is shown but cannot be typed into, so its field must be present and disabled.
        QVERIFY(!shownItem(QStringLiteral("expenseTotalField"))->isEnabled());
        saveScreenshot(QStringLiteral("add-sheet-dark"));

        click(QStringLiteral("sheetSaveButton"));
        // The sheet gone means the save went through, so the store can be counted right after
        // without a retry.
        QTRY_VERIFY(!shownItem(QStringLiteral("addExpenseSheet")));
        QCOMPARE(int(m_view->store()->accountingPurchases().size()), before + 1);

        // The history shows the month of the expense, with it first.
        const QDate today = QDate::currentDate();
        QCOMPARE(accounting()->selectedAccountingYear(), today.year());
        QCOMPARE(accounting()->selectedAccountingMonth(), today.month());
        bool found = false;
        // The cards may be made some frames after the sheet closes; without this wait the loop
        // below could run over an empty list.
        QTRY_VERIFY(!shownItems(QStringLiteral("purchaseCardName")).isEmpty());
        QQuickItem *card = nullptr;
        for (QQuickItem *name : shownItems(QStringLiteral("purchaseCardName"))) {
            if (name->property("text").toString() == QStringLiteral("Rame de papier recyclé")) {
                found = true;
                // Climbs from the name to the card that holds it, and leaves null if no ancestor
                // is a card, which the check below reports.
                for (card = name; card && card->objectName() != QLatin1String("purchaseHistoryCard");)
                    card = card->parentItem();
            }
        }
        QVERIFY(found);
        QVERIFY(card);
        // Its card: the supplier's chip and the expense's own actions, not a subscription's.
        const auto shownIn = [](QQuickItem *within, const QString &name) -> QQuickItem * {
            for (QQuickItem *item : UiTest::allItems(within)) {
                bool shown = item->objectName() == name && item->isVisible() && item->width() > 0;
                for (QQuickItem *up = item; shown && up != within; up = up->parentItem())
                    shown = up->isVisible();
                if (shown)
                    return item;
            }
            return nullptr;
        };
        QQuickItem *supplier = shownIn(card, QStringLiteral("cardIconLabel"));
        QVERIFY(supplier);
        QCOMPARE(supplier->property("text").toString(), QStringLiteral("Bureau Vallée"));
        QVERIFY(shownIn(card, QStringLiteral("deletePurchaseButton")));
        QVERIFY(!shownIn(card, QStringLiteral("openSubscriptionButton")));
        QVERIFY(shownIn(card, QStringLiteral("editPurchaseButton")));
        // "Produits / mois" counts it.
        QQuickItem *monthCard = nullptr;
        QTRY_VERIFY((monthCard = shownItem(QStringLiteral("purchaseStatCard2"))) != nullptr);
        const QVariantList cards = accounting()->purchaseStatistics();
        // The card's place in the row matches its index in the statistics, 2 being the third.
        // Comparing with the state shows the page is up to date, and the next line that a figure
        // is given rather than a dash.
        QCOMPARE(monthCard->property("value").toString(), cards.at(2).toMap().value("valueText").toString());
        QVERIFY(cards.at(2).toMap().value("valueText").toString() != QStringLiteral("—"));
    }

    // "Catégories & tags" of an expense: the four pickers, a chosen category
    // adds its tags, dropping it prunes its sub-categories; every level is saved.
    void expenseClassificationThroughThePickers()
    {
        // "Papiers" names the tag "Papeterie", parent of the sub-tag "Recyclé".
        QList<StockCategoryItem> categories = m_view->store()->stockCategories();
        // Given its tag before the form is opened, because choosing the category must bring that
        // tag along; the sample must have at least one of each kind of record used here.
        categories[0].tagIDs = {m_view->store()->stockTags().at(0).id};
        m_view->store()->setStockCategories(categories);
        // Taken after the tag was added, so paper.tagIDs holds exactly that one and first() below
        // is valid.
        const StockCategoryItem paper = categories.at(0);
        const QUuid a4 = m_view->store()->stockSubCategories().at(0).id;
        const QUuid recycled = m_view->store()->stockSubTags().at(0).id;

        click(QStringLiteral("accountingTab_purchases"));
        QTRY_VERIFY(shownItem(QStringLiteral("purchaseHistoryTab")));
        click(QStringLiteral("headerAddButton"));
        QTRY_VERIFY(shownItem(QStringLiteral("addExpenseSheet")));
        click(QStringLiteral("expenseSectionHeader_product"));
        typeInto(QStringLiteral("expenseProductNameField"), QStringLiteral("Ramette"));
        click(QStringLiteral("expenseSectionHeader_categories"));
        // Only the categories, and every stock tag while none is chosen.
        QTRY_VERIFY(shownItem(QStringLiteral("stockCategoriesPicker")));
        QVERIFY(!shownItem(QStringLiteral("stockSubCategoriesPicker")));
        QVERIFY(!shownItem(QStringLiteral("stockSubTagsPicker")));
        QVERIFY(shownItem(QStringLiteral("stockTagsPicker")));

        // The pickers are checked through the form's selections, which hold ids as text, hence
        // idText() on the expected side.
        ExpenseFormState *form = accounting()->expenseForm();
        pick(QStringLiteral("stockCategoriesPicker"), paper.name);
        QTRY_COMPARE(form->selectedCategoryIDs(), QStringList{idText(paper.id)});
        // Nobody picked this tag: it came with the category, and it is what makes the sub-tag
        // picker usable a few lines below.
        QCOMPARE(form->selectedTagIDs(), QStringList{idText(paper.tagIDs.first())});
        pick(QStringLiteral("stockSubCategoriesPicker"), QStringLiteral("Format A4"));
        QTRY_COMPARE(form->selectedSubCategoryIDs(), QStringList{idText(a4)});
        pick(QStringLiteral("stockSubTagsPicker"), QStringLiteral("Recyclé"));
        QTRY_COMPARE(form->selectedSubTagIDs(), QStringList{idText(recycled)});

        // Dropping the category keeps its tag and drops its sub-category.
        pick(QStringLiteral("stockCategoriesPicker"), paper.name);
        // The second pick of the same title unselects it. The pruning of the sub-category is
        // checked without a retry, so it must be done in the same step as the removal.
        QTRY_VERIFY(form->selectedCategoryIDs().isEmpty());
        QVERIFY(form->selectedSubCategoryIDs().isEmpty());
        QCOMPARE(form->selectedTagIDs(), QStringList{idText(paper.tagIDs.first())});
        QCOMPARE(form->selectedSubTagIDs(), QStringList{idText(recycled)});
        // Chosen again so that the saved expense has something at each of the four levels.
        pick(QStringLiteral("stockCategoriesPicker"), paper.name);
        pick(QStringLiteral("stockSubCategoriesPicker"), QStringLiteral("Format A4"));
        QTRY_COMPARE(form->selectedSubCategoryIDs(), QStringList{idText(a4)});

        // click() does not scroll, and the open categories section may push the following headers
        // out of view.
        UiTest::scrollIntoView(m_window.get(), shownItem(QStringLiteral("expenseSectionHeader_notes")));
        click(QStringLiteral("expenseSectionHeader_notes"));
        QQuickItem *hint = nullptr;
        QTRY_VERIFY((hint = shownItem(QStringLiteral("expenseNotesHint"))) != nullptr);
        QCOMPARE(hint->property("text").toString(), QStringLiteral("Notes personnelles — accessibles uniquement par vous."));
        UiTest::scrollIntoView(m_window.get(), shownItem(QStringLiteral("expenseSectionHeader_purchase")));
        click(QStringLiteral("expenseSectionHeader_purchase"));
        typeInto(QStringLiteral("expenseUnitPriceField"), QStringLiteral("5"));
        click(QStringLiteral("sheetSaveButton"));
        QTRY_VERIFY(!shownItem(QStringLiteral("addExpenseSheet")));
        // The new expense is expected at the head of the store's list; the name is compared first
        // so that a wrong record shows at once.
        const AccountingPurchaseItem saved = m_view->store()->accountingPurchases().first();
        QCOMPARE(saved.customProductName, QStringLiteral("Ramette"));
        QCOMPARE(saved.categoryIDs, QList<QUuid>{paper.id});
        QCOMPARE(saved.subCategoryIDs, QList<QUuid>{a4});
        QCOMPARE(saved.tagIDs, paper.tagIDs);
        QCOMPARE(saved.subTagIDs, QList<QUuid>{recycled});
    }

    // A session of many subscriptions, reached by clicks: the purchase
    // history waits for their payments, made away from the window, then lists
    // them; a subscription deleted through its card's menu takes its payment
    // out of the history, which never shows the list of before meanwhile.
    void manySubscriptionsFillTheHistoryAndFollowADeletion()
    {
        const QDateTime now(QDate(2025, 6, 15), QTime(12, 0));
        // Just above the limit up to which the section works payments out at once, so the path
        // through the pool is taken even if that limit changes.
        const int count = int(AccountingState::paymentsAtOnce) + 100;
        QList<RecurringPurchase> many;
        for (int i = 0; i < count; ++i) {
            RecurringPurchase s;
            // Built from the index, so the ids are distinct and the same at each run.
            s.id = QUuid(uint(i), 6, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 3);
            s.name = QStringLiteral("Forfait %1").arg(i);
            s.amount = 2;
            s.frequency = RecurringFrequency::yearly;
            // Each subscription starts on 10 June 2025, one second after the one before. Being
            // yearly, it has a single payment up to "now", so the number of payments equals the
            // number of subscriptions, and the last one made has the newest.
            s.startDate = now.addDays(-5).addSecs(i);
            s.createdAt = s.startDate;
            s.nextDueDate = s.startDate;
            s.isActive = true;
            many.append(s);
        }
        m_view->store()->setRecurringPurchases(many);
        // "Now" in that year: its payments are the history's.
        accounting()->setClock([now] { return now; });
        QTRY_COMPARE_WITH_TIMEOUT(accounting()->selectedAccountingYear(), 2025, loadedMachine);
        click(QStringLiteral("accountingTab_purchases"));
        QTRY_VERIFY_WITH_TIMEOUT(shownItem(QStringLiteral("purchaseHistoryTab")), loadedMachine);
        const QLocale french(QLocale::French);
        // Gives an empty text while no notice is shown, so contains() is then false and the waits
        // go on.
        const auto notice = [this]() -> QString {
            QQuickItem *item = shownItem(QStringLiteral("purchaseHistoryNotice"));
            return item ? item->property("text").toString() : QString();
        };
        // The newest payments, each with its subscription's name.
        QTRY_VERIFY_WITH_TIMEOUT(notice().contains(french.toString(count)), loadedMachine);
        QVERIFY(!shownItem(QStringLiteral("purchaseHistoryLoadingView")));
        QTRY_VERIFY_WITH_TIMEOUT(!shownItems(QStringLiteral("purchaseHistoryCard")).isEmpty(), loadedMachine);
        // Reads the cards that exist and are shown, not the whole history, which is why the test
        // looks for the newest payment: it is at the top.
        const auto shownNames = [this] {
            QStringList names;
            for (QQuickItem *card : shownItems(QStringLiteral("purchaseHistoryCard")))
                names.append(card->property("entry").toMap().value(QStringLiteral("name")).toString());
            return names;
        };
        QVERIFY2(shownNames().contains(QStringLiteral("Forfait %1").arg(count - 1)), qPrintable(shownNames().join(',')));

        // The first subscription card of the tab, deleted through its menu.
        click(QStringLiteral("accountingTab_recurring"));
        QQuickItem *card = nullptr;
        // Takes the first shown card whose top lies below the window's upper edge, so its menu can
        // be reached. The assignment inside the return keeps the card and ends the wait at the
        // same time.
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
                if (item->objectName().startsWith(QLatin1String("subscriptionCard_")) && item->isVisible()
                    && item->width() > 0 && item->mapToScene(QPointF(0, 0)).y() > 0)
                    return (card = item) != nullptr;
            }
            return false;
        }(), loadedMachine);
        // Both are read now because the card goes away with its subscription; the id and the name
        // are used afterwards to check the history.
        const QString goneID = card->property("recordID").toString();
        const QString goneName = card->property("name").toString();
        QQuickItem *menuButton = nullptr;
        for (QQuickItem *item : UiTest::allItems(card)) {
            if (item->objectName() == QLatin1String("subscriptionMenuButton"))
                menuButton = item;
        }
        QVERIFY(menuButton);
        UiTest::click(m_window.get(), menuButton);
        click(QStringLiteral("subscriptionDelete"));
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            // An alert has several buttons of the same object name, so the right one is told by
            // its label.
            for (QQuickItem *button : shownItems(QStringLiteral("alertButton"))) {
                for (QQuickItem *label : UiTest::allItems(button)) {
                    if (label->objectName() == QLatin1String("alertButtonLabel")
                        && label->property("text").toString() == QStringLiteral("Supprimer"))
                        return (confirm = button) != nullptr;
                }
            }
            return false;
        }(), loadedMachine);
        UiTest::click(m_window.get(), confirm);
        // The store must have dropped the record before the tab is changed, or the history could
        // rightly still show it.
        QTRY_COMPARE(m_view->store()->recurringPurchases().size(), qsizetype(count - 1));

        // Back to the history: loading, or the list without it, never the list of before.
        click(QStringLiteral("accountingTab_purchases"));
        QTRY_VERIFY_WITH_TIMEOUT(shownItem(QStringLiteral("purchaseHistoryTab")), loadedMachine);
        QTRY_VERIFY_WITH_TIMEOUT(notice().contains(french.toString(count - 1)), loadedMachine);
        QElapsedTimer watched;
        watched.start();
        // Watches for 300 ms after the new count has appeared, so a late result worked out from
        // the former list would be caught if it replaced the new one.
        while (watched.elapsed() < 300) {
            QVERIFY(!notice().contains(french.toString(count)));
            QVERIFY(!shownNames().contains(goneName));
            QTest::qWait(10);
        }
        QVERIFY(!shownItem(QStringLiteral("purchaseHistoryLoadingView")));
        // The id is compared as well as the name, since it is what ties a payment to its
        // subscription.
        for (QQuickItem *shown : shownItems(QStringLiteral("purchaseHistoryCard")))
            QVERIFY(shown->property("entry").toMap().value(QStringLiteral("recurringPurchaseID")).toString() != goneID);
    }

    void screenshotsInBothAppearances()
    {
        if (qEnvironmentVariableIsEmpty("VELBRA_SCREENSHOT_DIR"))
            QSKIP("VELBRA_SCREENSHOT_DIR is not set");
        for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
            m_view->setAppearanceMode(mode);
            const QString suffix = mode == QLatin1String("Clair") ? QStringLiteral("-light") : QStringLiteral("-dark");
            accounting()->selectAccountingTab(QStringLiteral("summary"));
            saveScreenshot(QStringLiteral("summary") + suffix);
            accounting()->setSummaryEditMode(true);
            saveScreenshot(QStringLiteral("summary-edit") + suffix);
            // Switched off again before leaving, or the summary of the second appearance would be
            // taken in edit mode.
            accounting()->setSummaryEditMode(false);
            accounting()->selectAccountingTab(QStringLiteral("recipeBook"));
            accounting()->setSelectedRecipeYear(0);
            saveScreenshot(QStringLiteral("receipts") + suffix);
            accounting()->selectAccountingTab(QStringLiteral("purchases"));
            accounting()->setSelectedAccountingYear(0);
            saveScreenshot(QStringLiteral("purchases") + suffix);
            accounting()->openNewExpense();
            accounting()->expenseForm()->setOpenSection(QStringLiteral("purchase"));
            saveScreenshot(QStringLiteral("add-sheet") + suffix);
            // The new expense is dropped before another is opened for editing, so the next picture
            // shows one sheet alone.
            m_view->sheets()->chain()->closeAll();
            // Needs at least one expense in the session, which the sample must provide.
            const QString first = m_view->store()->accountingPurchases().first().id.toString();
            accounting()->beginEditingAccountingPurchase(first);
            accounting()->expenseForm()->setOpenSection(QStringLiteral("product"));
            saveScreenshot(QStringLiteral("edit-sheet") + suffix);
            m_view->sheets()->chain()->closeAll();
        }
    }
};

QTEST_MAIN(TestAccountingPage)
#include "tst_accounting_page.moc"
