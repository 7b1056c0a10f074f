// The "Abonnements" tab in the main window, offscreen, on the sample session:
// a monthly subscription typed into the editor is found on the tab with its
// next due date, then its payments in the purchase history, whose "Voir
// l'abonnement" leads back to its highlighted card. With
// VELBRA_SCREENSHOT_DIR set, the tab, a card with a logo, the editor and the
// settings sheet are saved in both appearances.
#include "accounting/accounting_state.h"
#include "appcore/launch_state.h"
#include "components/unsaved_changes.h"
#include "mainwindow/content_view.h"
#include "model/record_ids.h"
#include "platform/app_settings.h"
#include "sample/sample_session.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "subscriptions/subscription_dates.h"
#include "subscriptions/subscriptions_state.h"
#include "support/journey.h"
#include "support/main_window_fixture.h"
#include "support/screenshots.h"
#include "support/ui_test.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QtTest>

// Makes what QML makes asynchronously in short slices far apart.
class SlowMaking : public QObject, public QQmlIncubationController
{
public:
    // The timer fires from the event loop every 40 ms, so pending items advance only while the
    // test is waiting and processing events.
    SlowMaking() { m_timer = startTimer(40); }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        // Spends about 1 ms per tick on making items, and nothing when none are waiting. This
        // controls how late a page appears without blocking the event loop.
        if (event->timerId() == m_timer && incubatingObjectCount() > 0)
            incubateFor(1);
    }

private:
    int m_timer = 0;
};

// Each test gets its own window and store: init() builds them and cleanup() destroys them, so a
// subscription added by one test is not there for the next.
class TestSubscriptionsPage : public QObject
{
    Q_OBJECT

private:
    // Declared before the window so that it is destroyed after it: the configuration folder
    // outlives whatever may still use it.
    QTemporaryDir m_home;
    std::unique_ptr<MainWindowFixture> m_w;
    ContentView *view() const { return m_w->view.get(); }
    QQuickView *window() const { return m_w->window.get(); }

    // Looked up through the current view at each call, because the view is replaced between tests.
    AccountingState *accounting() const { return qobject_cast<AccountingState *>(view()->section("accounting")); }

    // Made anew for each use, so it refers to the window of the running test.
    Journey::Walker ui() const { return Journey::Walker(window(), view()); }
    QQuickItem *shownItem(const QString &name) const { return ui().shown(name); }
    QList<QQuickItem *> shownItems(const QString &name) const { return ui().allShown(name); }
    // A failing QVERIFY returns from this helper only: the test is marked as failed, but its
    // caller goes on. The same holds for typeInto() and saveScreenshot().
    void click(const QString &name) { QVERIFY(ui().click(name)); }
    void typeInto(const QString &name, const QString &text)
    {
        QVERIFY(ui().replaceIn(name, text));
        // Reads the field back, so that text the field dropped or changed shows up here and not
        // later as an odd saved record.
        QCOMPARE(shownItem(name)->property("text").toString(), text);
    }
    void saveScreenshot(const QString &name)
    {
        QVERIFY(Screenshots::save(window(), QStringLiteral("subscriptions-") + name));
    }

private slots:
    // Runs once. The configuration folder and the time zone are set before the application is set
    // up and the first window made, so settings kept under that folder go to the temporary
    // directory and dates are shown in Paris time.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("TZ", "Europe/Paris");
        UiTest::setupApplication();
    }

    void init()
    {
        m_w = std::make_unique<MainWindowFixture>(false);
        // The sample is generated relative to today, so its payments do not grow old, and it is
        // written before the view is made and the session entered. Each test then starts on the
        // accounting page.
        m_w->sandbox.writeOwnFile(QStringLiteral("sample.cdb"), SampleSession::generate(QDate::currentDate()));
        m_w->makeView();
        QVERIFY(m_w->loadWindow(QSize(1400, 1000)));
        QVERIFY(m_w->enterUnlocked());
        view()->setSelectedMenuKey(QStringLiteral("accounting"));
        QTRY_VERIFY(shownItem(QStringLiteral("accountingPage")));
    }

    void cleanup()
    {
        // Also runs after a failed test. Without it, the assignment in init() would build the new
        // window while the former one still existed.
        m_w.reset();
    }

    void aTypedSubscriptionReachesTheTabAndThePurchaseHistory()
    {
        click(QStringLiteral("accountingTab_recurring"));
        QTRY_VERIFY(shownItem(QStringLiteral("subscriptionsTab")));
        QVERIFY(!shownItem(QStringLiteral("accountingLaterTab")));
        // Counted first, so the test does not depend on how many subscriptions the sample holds.
        const int before = int(view()->store()->recurringPurchases().size());

        click(QStringLiteral("headerAddButton"));
        QTRY_VERIFY(shownItem(QStringLiteral("subscriptionEditorSheet")));
        QCOMPARE(shownItem(QStringLiteral("subscriptionEditorTitle"))->property("text").toString(),
                 QStringLiteral("Ajouter un abonnement"));
        typeInto(QStringLiteral("subscriptionNameField"), QStringLiteral("Hébergement Zéphyr"));
        typeInto(QStringLiteral("subscriptionAmountField"), QStringLiteral("9,5"));
        // The frequency is left as the editor offers it, monthly, so the equivalent equals the
        // amount: "9,5" is shown as 9,50. A no-break space precedes the euro sign, and a plain one
        // would not compare equal.
        QTRY_COMPARE(shownItem(QStringLiteral("monthlyEquivalent"))->property("text").toString(),
                     QStringLiteral("9,50\u00A0€/mois"));
        click(QStringLiteral("formSaveButton"));
        QTRY_VERIFY(!shownItem(QStringLiteral("subscriptionEditorSheet")));
        QCOMPARE(int(view()->store()->recurringPurchases().size()), before + 1);

        // On the tab, under "Actifs", with its next due date.
        const RecurringPurchase created = view()->store()->recurringPurchases().last();
        QCOMPARE(created.name, QStringLiteral("Hébergement Zéphyr"));
        QCOMPARE(created.frequency, RecurringFrequency::monthly);
        const QString cardName = QStringLiteral("subscriptionCard_") + idText(created.id);
        QQuickItem *card = nullptr;
        // The assignment is inside the condition, so it is repeated at each retry until the card
        // has been made.
        QTRY_VERIFY((card = shownItem(cardName)) != nullptr);
        // The expected date comes from the same calculation applied to the stored record, then is
        // put into local time, in which the card writes it.
        const QDateTime next = SubscriptionDates::nextPayment(created, QDateTime::currentDateTimeUtc()).date;
        QCOMPARE(card->property("nextPaymentText").toString(), next.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
        // Many cards carry a text with this object name, so all of them are searched. This checks
        // that the date is really drawn, while the property compared above ties it to this card.
        bool shownDate = false;
        for (QQuickItem *text : shownItems(QStringLiteral("nextPaymentText")))
            shownDate = shownDate || text->property("text").toString() == next.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
        QVERIFY(shownDate);

        // Its first payment (today, at its start) is in the purchase history.
        click(QStringLiteral("accountingTab_purchases"));
        QTRY_VERIFY(shownItem(QStringLiteral("purchaseHistoryTab")));
        accounting()->setSelectedAccountingYear(0);
        accounting()->setSelectedAccountingMonth(0);
        QQuickItem *row = nullptr;
        // The shown items are asked for again at each retry, because the history's cards may still
        // be in the making. The row is set only when its name matches.
        QTRY_VERIFY([&] {
            for (QQuickItem *name : shownItems(QStringLiteral("purchaseCardName"))) {
                if (name->property("text").toString() == QStringLiteral("Hébergement Zéphyr")) {
                    row = name;
                    return true;
                }
            }
            return false;
        }());
        // "Voir l'abonnement" leads back to the highlighted card.
        QQuickItem *entryCard = row;
        // Climbs from the name's text to the nearest ancestor that has an "entry" property, which
        // is the payment's card. The button is then searched for inside that card, since other
        // payments have a button of the same name.
        while (entryCard && !entryCard->property("entry").isValid())
            entryCard = entryCard->parentItem();
        QVERIFY(entryCard);
        QQuickItem *button = nullptr;
        for (QQuickItem *item : UiTest::allItems(entryCard)) {
            if (item->objectName() == QLatin1String("openSubscriptionButton") && item->isVisible())
                button = item;
        }
        QVERIFY(button);
        // Clicked as an item and not by name, because the name is shared between payments.
        UiTest::click(window(), button);
        QTRY_VERIFY(shownItem(QStringLiteral("subscriptionsTab")));
        SubscriptionsState *subs = accounting()->subscriptions();
        // The highlight is temporary, so the order matters: wait for the id to be set, then for
        // the card to show it, and only then for the id to be cleared by itself.
        QTRY_COMPARE(subs->highlightedRecurringPurchaseID(), idText(created.id));
        QTRY_VERIFY(shownItem(cardName)->property("highlighted").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(subs->highlightedRecurringPurchaseID(), QString(), 2000);
    }

    // On a slow machine the tab comes long after « Voir l'abonnement » is
    // pressed (here it is made in short slices far apart): the highlight
    // starts once the card is drawn in sight, and lasts its whole time.
    void theHighlightWaitsForATabMadeLate()
    {
        click(QStringLiteral("accountingTab_purchases"));
        QTRY_VERIFY(shownItem(QStringLiteral("purchaseHistoryTab")));
        // The history must be quiet before the timing starts, or its own late cards would use up
        // the slow making meant for the subscriptions tab.
        QTRY_VERIFY(UiTest::pagesSettled(window()));
        // The history's payments are worked out, then its cards made.
        QTRY_VERIFY(!accounting()->historyPaymentsPending());
        // A subscription's payment in sight, with its « Voir l'abonnement ».
        const auto inSight = [this]() -> QQuickItem * {
            for (QQuickItem *item : shownItems(QStringLiteral("openSubscriptionButton"))) {
                const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
                if (centre.y() > 0 && centre.y() < window()->height() - 40)
                    return item;
            }
            return nullptr;
        };
        QTRY_VERIFY(inSight() != nullptr);
        UiTest::waitUntilStill(inSight());
        // Asked for again after the wait, as the button in sight may no longer be the one found
        // while the page was moving.
        QQuickItem *button = inSight();
        QVERIFY(button);
        QQuickItem *entryCard = button;
        while (entryCard && !entryCard->property("entry").isValid())
            entryCard = entryCard->parentItem();
        QVERIFY(entryCard);
        // The id is read from the entry itself, so whichever payment happens to be in sight will
        // do.
        const QString id = entryCard->property("entry").toMap().value(QStringLiteral("recurringPurchaseID")).toString();
        QVERIFY(!id.isEmpty());
        const QString cardName = QStringLiteral("subscriptionCard_") + id;
        SubscriptionsState *subs = accounting()->subscriptions();

        // The tab is made slowly, as on a loaded machine: 1 ms of making
        // every 40 ms, from the event loop.
        QQmlEngine *engine = window()->engine();
        // Kept so that it can be put back: the engine does not own its controller, and the slow
        // one lives only as long as this function.
        QQmlIncubationController *usual = engine->incubationController();
        SlowMaking slow;
        engine->setIncubationController(&slow);
        QQuickView *w = window();
        // What each frame showed: the card in the list's sight, highlighted or not.
        QElapsedTimer clock;
        // -1 stands for "not yet"; only the first occurrence is recorded, in milliseconds from the
        // click.
        qint64 firstInSight = -1;
        qint64 firstHighlighted = -1;
        // The card's rectangle is brought into the list's coordinates and compared with the
        // visible area, so a card that is made but scrolled away does not count, while one partly
        // visible does. Null until both the tab and the card exist.
        const auto cardInSight = [&]() -> QQuickItem * {
            QQuickItem *card = shownItem(cardName);
            QQuickItem *list = shownItem(QStringLiteral("subscriptionsList"));
            if (!card || !list)
                return nullptr;
            const QRectF inList = card->mapRectToItem(list, QRectF(0, 0, card->width(), card->height()));
            return inList.intersects(QRectF(0, 0, list->width(), list->height())) ? card : nullptr;
        };
        // Sampled after each frame is presented, which tells what was on screen and not merely
        // what the state says. With this object as the context, the lambda runs in the test's own
        // thread.
        const QMetaObject::Connection watch = connect(w, &QQuickWindow::frameSwapped, this, [&] {
            QQuickItem *card = cardInSight();
            if (!card)
                return;
            if (firstInSight < 0)
                firstInSight = clock.elapsed();
            QQuickItem *ring = nullptr;
            for (QQuickItem *item : UiTest::allItems(card)) {
                if (item->objectName() == QLatin1String("subscriptionHighlight"))
                    ring = item;
            }
            // The ring counts as drawn once it is more than half opaque, so the very start of a
            // fade does not.
            if (ring && ring->opacity() > 0.5 && firstHighlighted < 0)
                firstHighlighted = clock.elapsed();
        });
        // When the state sets the highlight and clears it.
        qint64 set = -1;
        qint64 cleared = -1;
        bool inSightWhenSet = false;
        // Follows the state apart from the frames. Whether the card is in sight is noted at the
        // very moment the highlight is set; asked after the waits, the answer would be yes even
        // for a highlight that started too early.
        const QMetaObject::Connection follow = connect(subs, &SubscriptionsState::highlightChanged, this, [&] {
            if (subs->highlightedRecurringPurchaseID() == id && set < 0) {
                set = clock.elapsed();
                inSightWhenSet = cardInSight() != nullptr;
            } else if (set >= 0 && cleared < 0 && subs->highlightedRecurringPurchaseID().isEmpty()) {
                cleared = clock.elapsed();
            }
        });
        // Started just before the click, with no events processed in between, so all the times
        // count from the press.
        clock.start();
        QVERIFY(UiTest::click(window(), button));
        // The long limit is for making the tab 1 ms at a time; once the card is in sight, the
        // highlight has to follow at its normal pace.
        QTRY_VERIFY_WITH_TIMEOUT(firstInSight >= 0, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(firstHighlighted >= 0, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(cleared >= 0, 3000);
        // Put back before the slow controller goes out of scope. The two connections are cut as
        // well, because their lambdas refer to local variables of this function.
        engine->setIncubationController(usual);
        disconnect(watch);
        disconnect(follow);
        const QString times = QStringLiteral("card in sight at %1 ms, highlight set at %2 ms, first drawn at %3 ms, cleared at %4 ms")
                                  .arg(firstInSight).arg(set).arg(firstHighlighted).arg(cleared);
        // The tab came late (well after the 80 ms at which a highlight used
        // to start, card shown or not), the highlight started with the card
        // in sight, was drawn, and lasted its time from there.
        QVERIFY2(firstInSight > 150, qPrintable(times));
        QVERIFY2(inSightWhenSet, qPrintable(times));
        QVERIFY2(firstHighlighted >= set, qPrintable(times));
        // Measured from set to cleared in the state, so time spent waiting for the card can't be
        // counted as highlight time.
        QVERIFY2(cleared - set >= 650, qPrintable(times));
    }

    // The editor's two badges on a logo stand well apart (a finger's gap), in
    // both appearances, and
    // the remove badge takes its own click.
    void logoBadgesStandApart_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("dark") << QStringLiteral("Sombre");
        QTest::newRow("light") << QStringLiteral("Clair");
    }
    void logoBadgesStandApart()
    {
        QFETCH(QString, mode);
        view()->setAppearanceMode(mode);
        // The sample's subscription with a brand's logo.
        std::optional<QUuid> withLogo;
        // Any subscription with a brand icon will do; the loop keeps the last one it meets, and
        // the test stops if the sample has none.
        for (const RecurringPurchase &subscription : view()->store()->recurringPurchases()) {
            if (subscription.brandIconName && !subscription.brandIconName->isEmpty())
                withLogo = subscription.id;
        }
        QVERIFY(withLogo);
        accounting()->selectAccountingTab(QStringLiteral("recurring"));
        accounting()->subscriptions()->startEditingRecurringPurchase(idText(*withLogo));

        QQuickItem *remove = ui().waitShown(QStringLiteral("subscriptionLogoRemove"));
        QQuickItem *picker = ui().waitShown(QStringLiteral("subscriptionLogoPickerButton"));
        QVERIFY(remove && picker);
        // The positions are measured once the badge has stopped moving; before that, the
        // rectangles would be those of an opening sheet.
        UiTest::waitUntilStill(remove);
        const QRectF removeRect = remove->mapRectToScene(QRectF(0, 0, remove->width(), remove->height()));
        const QRectF pickerRect = picker->mapRectToScene(QRectF(0, 0, picker->width(), picker->height()));
        // The remove badge is grown by 6 pixels on every side before the comparison. If its right
        // edge is at 100, it counts as 106: a picker at the same height starting at 104 fails, one
        // starting at 107 passes.
        QVERIFY2(!removeRect.adjusted(-6, -6, 6, 6).intersects(pickerRect),
                 qPrintable(QStringLiteral("remove %1,%2 picker %3,%4")
                                .arg(removeRect.x()).arg(removeRect.y()).arg(pickerRect.x()).arg(pickerRect.y())));
        // The logo badge goes away while the picker stays, which shows that the click reached the
        // remove badge.
        QVERIFY(ui().clickItem(remove));
        QTRY_VERIFY(!ui().shown(QStringLiteral("subscriptionLogoRemove")));
        QVERIFY(ui().shown(QStringLiteral("subscriptionLogoPickerButton")));
    }

    void screenshotsInBothAppearances()
    {
        if (qEnvironmentVariableIsEmpty("VELBRA_SCREENSHOT_DIR"))
            QSKIP("VELBRA_SCREENSHOT_DIR is not set");
        SubscriptionsState *subs = accounting()->subscriptions();
        // A copy of the store's list: the two records are added to it and the whole list is set
        // back in one go.
        QList<RecurringPurchase> list = view()->store()->recurringPurchases();
        RecurringPurchase github;
        github.id = QUuid::createUuid();
        github.name = QStringLiteral("GitHub");
        github.amount = 4;
        github.frequency = RecurringFrequency::monthly;
        github.startDate = QDateTime::currentDateTimeUtc().addMonths(-3);
        github.debitDay = 5;
        github.brandIconName = QStringLiteral("icon_github");
        github.endDate = QDateTime::currentDateTimeUtc().addYears(1);
        list.append(github);
        // Starts as a copy of the first record, so the id must be replaced and the brand icon and
        // end date removed, or the second card would show them too. It is inactive, to have both
        // kinds in the picture.
        RecurringPurchase yearly = github;
        yearly.id = QUuid::createUuid();
        yearly.name = QStringLiteral("Nom de domaine");
        yearly.amount = 15;
        yearly.frequency = RecurringFrequency::yearly;
        yearly.brandIconName.reset();
        yearly.endDate.reset();
        yearly.isActive = false;
        list.append(yearly);
        view()->store()->setRecurringPurchases(list);
        for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
            view()->setAppearanceMode(mode);
            const QString suffix = mode == QLatin1String("Clair") ? QStringLiteral("-light") : QStringLiteral("-dark");
            accounting()->selectAccountingTab(QStringLiteral("recurring"));
            // Lit for 5 seconds, so that the ring is still there when the picture is taken.
            subs->flashRecurringPurchaseHighlight(idText(github.id), 5000);
            saveScreenshot(QStringLiteral("tab") + suffix);
            subs->startEditingRecurringPurchase(idText(github.id));
            saveScreenshot(QStringLiteral("editor") + suffix);
            // The editor is closed before the settings open, and the settings before the next
            // appearance, so each picture shows one sheet or the bare tab.
            view()->sheets()->chain()->closeAll();
            subs->openSettings();
            saveScreenshot(QStringLiteral("settings") + suffix);
            view()->sheets()->chain()->closeAll();
        }
    }
};

// Unlike the rules' tests, this one needs a graphical application, as it loads a real window and
// clicks in it.
QTEST_MAIN(TestSubscriptionsPage)
#include "tst_subscriptions_page.moc"
