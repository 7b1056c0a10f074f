// The subscriptions tab over a real store and fake services: cards and
// totals, the highlight and its clears, the card actions with their saves,
// the editor (alerts, confirmation, logo) and the settings sheet.
#include "local_time.h"

#include "accounting/accounting_state.h"
#include "components/app_alert.h"
#include "components/french_format.h"
#include "components/record_views.h"
#include "components/tag_list_editor_model.h"
#include "components/unsaved_changes.h"
#include "model/record_ids.h"
#include "sheets/sheet_chain.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "subscriptions/subscriptions_state.h"
#include "support/fake_section_services.h"

#include <QFile>
#include <QImage>
#include <QThreadPool>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtTest>

using LocalTime::at;

namespace {

// The noon every "next payment" of these tests is worked out from, through the clock set in init.
// Moving it changes expected texts such as "10/01/2026" below.
const QDateTime fixedNow = at(2025, 6, 15, 12);

// Each call makes a new identifier, so two records of the same name stay distinct. The dates don't
// depend on the frequency: the start is 10 January 2025 and the stored due date 10 July 2025, so a
// test where order matters sets nextDueDate itself. No end date, tag, logo or pause is set.
RecurringPurchase subscription(const QString &name, double amount, RecurringFrequency frequency, bool active = true)
{
    RecurringPurchase r;
    r.id = QUuid::createUuid();
    r.name = name;
    r.amount = amount;
    r.frequency = frequency;
    r.isActive = active;
    r.startDate = at(2025, 1, 10, 9);
    // The same day as startDate's. movedStartDayAsksFirst relies on it: picking the 12th has to
    // count as a change of debit day.
    r.debitDay = 10;
    r.nextDueDate = at(2025, 7, 10, 9);
    r.createdAt = at(2025, 1, 1);
    return r;
}

} // namespace

// Each test runs on its own sandbox, store, fake services and accounting state, rebuilt by init
// and dropped by cleanup, so no test sees another's records, alerts or files. Changes go in
// through the store or m_subs; results are read from the card models, the store and what the fake
// services recorded.
class TestSubscriptionsState : public QObject
{
    Q_OBJECT

private:
    // Created first and released last, so that it outlives the store working inside it.
    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<AppDataStore> m_store;
    std::unique_ptr<FakeSectionServices> m_services;
    std::unique_ptr<AccountingState> m_accounting;
    // Borrowed from m_accounting, not owned. init fetches it again for each test, and it must not
    // be used once cleanup has reset that object.
    SubscriptionsState *m_subs = nullptr;
    // The addresses the tab asked to open, recorded in place of starting a browser.
    QList<QUrl> m_opened;

    SheetChain *chain() const { return m_services->sheets()->chain(); }
    // A save of the section asked for and not finished yet.
    bool saving() const { return m_services->pendingSaves > 0; }
    // Runs the event loop until no save is pending, and returns at once if none is, so call it
    // after the action that asks for the save. On a timeout the macro leaves this helper only: the
    // test is marked failed, but its next lines still run.
    void waitForSave() { QTRY_VERIFY(!saving()); }
    // The fake services keep ownership; null means they hold no alert.
    AppAlertConfig *lastAlert() const { return m_services->alert.get(); }

private slots:
    // The tests compare calendar days and formatted dates, which depend on the time zone, so it is
    // set once before the first of them.
    void initTestCase() { LocalTime::useParis(); }

    // The order follows the dependencies: the services take the store, and the accounting state
    // takes both as plain pointers.
    void init()
    {
        m_sandbox = std::make_unique<StoreSandbox>();
        m_store = std::make_unique<AppDataStore>();
        m_services = std::make_unique<FakeSectionServices>(m_store.get());
        m_services->setSelectedMenuKey(QStringLiteral("accounting"));
        m_accounting = std::make_unique<AccountingState>(m_store.get(), m_services.get());
        // Set before any record is stored, so that no card is worked out from the machine's real
        // date.
        m_accounting->setClock([] { return fixedNow; });
        m_subs = m_accounting->subscriptions();
        m_opened.clear();
        m_subs->setWebsiteOpener([this](const QUrl &url) { m_opened << url; });
    }

    // The reverse of init: the accounting state was given pointers to the services and the store,
    // so it goes before them.
    void cleanup()
    {
        m_accounting.reset();
        m_services.reset();
        m_store.reset();
        m_sandbox.reset();
    }

    void theSectionsNewCommandAndGearActOnTheTab()
    {
        m_accounting->selectAccountingTab(QStringLiteral("recurring"));
        QVERIFY(m_accounting->showsSettingsButton());
        m_accounting->openCreationForm();
        QVERIFY(chain()->isOpenFor(QStringLiteral("recurringPurchaseForm"), false));
        // Leaves the chain empty, so that the check on the settings sheet doesn't run with the
        // creation form still open.
        chain()->closeAll();
        m_accounting->openSettingsSheet();
        QVERIFY(chain()->isOpen(QStringLiteral("recurringSettings")));
    }

    void cardsTotalsAndSections()
    {
        QVERIFY(!m_subs->hasSubscriptions());
        // 30 a quarter and 120 a year both come to 10 a month, hence 20 a month and 240 a year.
        // The inactive 50 a month counts in neither total.
        RecurringPurchase quarterly = subscription(QStringLiteral("Banque"), 30, RecurringFrequency::quarterly);
        RecurringPurchase yearly = subscription(QStringLiteral("Domaine"), 120, RecurringFrequency::yearly);
        // Nine days before the quarterly one's stored 10 July, which puts this card first although
        // it comes second in the list handed to the store.
        yearly.nextDueDate = at(2025, 7, 1);
        RecurringPurchase off = subscription(QStringLiteral("Ancien"), 50, RecurringFrequency::monthly, false);
        m_store->setRecurringPurchases({quarterly, yearly, off});
        QVERIFY(m_subs->hasSubscriptions());
        QCOMPARE(m_subs->monthlyTotalText(), QStringLiteral("20,00\u00A0€"));
        QCOMPARE(m_subs->yearlyTotalText(), QStringLiteral("240,00\u00A0€"));
        QCOMPARE(m_subs->activeCards()->count(), 2);
        QCOMPARE(m_subs->inactiveCards()->count(), 1);
        // Sorted by stored due date.
        QCOMPARE(m_subs->shownIDs().first(), yearly.id);
        const QModelIndex first = m_subs->activeCards()->index(0);
        // Looks a role up by its name, the way a QML delegate does, so the test doesn't depend on
        // role numbers.
        auto role = [&](const QByteArray &name) {
            const QHash<int, QByteArray> names = m_subs->activeCards()->roleNames();
            return m_subs->activeCards()->data(first, names.key(name));
        };
        QCOMPARE(role("monthlyCostText").toString(), QStringLiteral("10,00\u00A0€/mois"));
        QCOMPARE(role("amountLine").toString(), QStringLiteral("120,00\u00A0€ / annuel"));
        // Worked out from the start date and the frequency, not from the stored due date: yearly
        // from 10 January 2025, the first payment after 15 June 2025 is 10 January 2026, while
        // nextDueDate says 1 July 2025.
        QCOMPARE(role("nextPaymentText").toString(), QStringLiteral("10/01/2026"));
        QCOMPARE(role("badgeKey").toString(), QStringLiteral("pink"));
        // The chips narrow the list only.
        m_subs->toggleRecurringFrequencyFilter(QStringLiteral("Mensuel"));
        // The only monthly record is the inactive one, so it alone stays, while the total still
        // counts the two cards now hidden.
        QCOMPARE(m_subs->shownIDs(), QList<QUuid>{off.id});
        QCOMPARE(m_subs->monthlyTotalText(), QStringLiteral("20,00\u00A0€"));
        // The same call a second time takes the filter off, and the three cards are back.
        m_subs->toggleRecurringFrequencyFilter(QStringLiteral("Mensuel"));
        QCOMPARE(m_subs->shownIDs().size(), 3);
    }

    // The one list of the tab: the active cards then the others, each found
    // by its identifier, and a card read once shows what the store holds
    // after a later change, never what it showed before.
    void theCardsListFollowsTheStoreRowByRow()
    {
        QList<RecurringPurchase> list;
        for (int i = 0; i < 300; ++i) {
            // Multiples of 3 are inactive: 0, 3, ... 297 make 100 of them, leaving 200 active. Row
            // 0 is therefore Service 1, and Service 0 opens the inactive part at row 200.
            RecurringPurchase s = subscription(QStringLiteral("Service %1").arg(i), 10 + i, RecurringFrequency::monthly,
                                               i % 3 != 0);
            // One day apart and rising with i, so each part has a single possible order.
            s.nextDueDate = at(2025, 7, 1).addDays(i);
            list.append(s);
        }
        m_store->setRecurringPurchases(list);
        SubscriptionRowsModel *cards = m_subs->cards();
        const QHash<int, QByteArray> names = cards->roleNames();
        auto role = [&](int row, const QByteArray &name) { return cards->data(cards->index(row), names.key(name)); };
        QCOMPARE(cards->count(), 300);
        QCOMPARE(m_subs->activeCards()->count(), 200);
        QCOMPARE(m_subs->inactiveCards()->count(), 100);
        const QList<QUuid> shown = m_subs->shownIDs();
        QCOMPARE(shown.size(), 300);
        // Both ends, a row inside, and the two rows on either side of the border between the
        // sections. rowOf has to undo what shownIDs gives.
        for (const int row : {0, 57, 199, 200, 299}) {
            QCOMPARE(role(row, "recordID").toString(), idText(shown.at(row)));
            QCOMPARE(role(row, "section").toString(), row < 200 ? QStringLiteral("Actifs") : QStringLiteral("Inactifs"));
            QCOMPARE(cards->rowOf(idText(shown.at(row))), row);
        }
        QCOMPARE(role(0, "name").toString(), QStringLiteral("Service 1"));
        QCOMPARE(role(200, "name").toString(), QStringLiteral("Service 0"));
        QCOMPARE(role(200, "isActive").toBool(), false);
        // An unknown identifier and a text that is no identifier at all both give -1.
        QCOMPARE(cards->rowOf(idText(QUuid::createUuid())), -1);
        QCOMPARE(cards->rowOf(QStringLiteral("pas un identifiant")), -1);
        // One past the last row: the model answers with an invalid value.
        QVERIFY(!role(300, "name").isValid());

        // list[1] is the card at row 0, already read above, so a value kept from that reading
        // would show here. Its due date is unchanged, so it keeps its row.
        list[1].name = QStringLiteral("Renommé");
        list[1].amount = 99;
        m_store->setRecurringPurchases(list);
        QCOMPARE(role(0, "name").toString(), QStringLiteral("Renommé"));
        QCOMPARE(role(0, "amountLine").toString(), QStringLiteral("99,00\u00A0€ / mensuel"));
        QCOMPARE(m_subs->activeCards()->data(m_subs->activeCards()->index(0), names.key("name")).toString(),
                 QStringLiteral("Renommé"));
        // Its colour follows the settings too.
        URSSAFSettings settings = m_store->urssafSettings();
        settings.recurringBadgeMonthlyColorKey = QStringLiteral("green");
        m_store->setUrssafSettings(settings);
        QCOMPARE(role(0, "badgeKey").toString(), QStringLiteral("green"));
        m_store->setRecurringPurchases({});
        QCOMPARE(cards->count(), 0);
        // The identifiers of removed cards must go too, not just the rows.
        QCOMPARE(cards->rowOf(idText(shown.at(0))), -1);
    }

    // A long list is worked out on the pool: the cards and totals follow, an
    // answer about a list replaced since is dropped, and the cards of the
    // session left go as soon as another session is opened.
    void aLongListIsWorkedOutAwayFromTheWindow()
    {
        // Just above the size from which the work goes to the pool, so the results have to be
        // waited for with QTRY. Lists below it, like the three cards further down, are compared at
        // once.
        const int count = int(SubscriptionsState::workerListSize) + 10;
        auto many = [](int n, const QString &name) {
            QList<RecurringPurchase> list;
            for (int i = 0; i < n; ++i)
                list.append(subscription(name.arg(i), 1, RecurringFrequency::monthly, i % 2 == 0));
            return list;
        };
        m_store->setRecurringPurchases(many(count, QStringLiteral("Long %1")));
        QTRY_COMPARE(m_subs->cards()->count(), count);
        QCOMPARE(m_subs->activeCards()->count(), count / 2);
        QCOMPARE(m_subs->shownIDs().size(), count);
        QCOMPARE(m_subs->monthlyTotalText(), FrenchFormat::euro(count / 2));
        QCOMPARE(m_subs->cards()->data(m_subs->cards()->index(count - 1), m_subs->cards()->roleNames().key("section")),
                 QVariant(QStringLiteral("Inactifs")));

        // Searched in the long list (111 cards), then a short list: what the
        // short one shows stays.
        m_subs->setSearchText(QStringLiteral("Long 12"));
        const QList<RecurringPurchase> shortList = many(3, QStringLiteral("Court %1"));
        m_store->setRecurringPurchases(shortList);
        QCOMPARE(m_subs->cards()->count(), 0);
        // Lets the work on the replaced list finish, then delivers the answer it may have queued.
        // Without both steps the next check could pass merely because that answer had not come
        // yet.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(m_subs->cards()->count(), 0);
        // With the search gone, the short list shows whole and without waiting.
        m_subs->setSearchText(QString());
        QCOMPARE(m_subs->cards()->count(), 3);
        QCOMPARE(m_subs->monthlyTotalText(), FrenchFormat::euro(2));

        // Another session of many: nothing of this one shows meanwhile.
        m_store->setRecurringPurchases(many(count, QStringLiteral("Long %1")));
        QTRY_COMPARE(m_subs->cards()->count(), count);
        AppDatabase other;
        other.sessionID = QUuid::createUuid();
        // Five more records than the open session and another name, so that the count and the
        // first card each tell which session is shown.
        other.recurringPurchases = many(count + 5, QStringLiteral("Autre %1"));
        const QString path = m_sandbox->userPath(QStringLiteral("Autre.cdb"));
        StoreSandbox::writeSession(path, other);
        bool opened = false;
        // The callback writes to a local variable, so the test waits for opened before going on. A
        // QVERIFY failing inside leaves the lambda only: opened then stays false and the wait
        // below fails.
        m_store->openDatabase(QUrl::fromLocalFile(path), [&](const std::optional<StoreOperationError> &error) {
            QVERIFY(!error);
            opened = true;
            // The new list may already be worked out by then; the old one never shows.
            const int shown = m_subs->cards()->count();
            if (shown > 0) {
                QCOMPARE(shown, count + 5);
                QCOMPARE(m_subs->cards()->data(m_subs->cards()->index(0), m_subs->cards()->roleNames().key("name")).toString(),
                         QStringLiteral("Autre 0"));
            }
        });
        QTRY_VERIFY(opened);
        QTRY_COMPARE(m_subs->cards()->count(), count + 5);
        QCOMPARE(m_subs->cards()->data(m_subs->cards()->index(0), m_subs->cards()->roleNames().key("name")).toString(),
                 QStringLiteral("Autre 0"));
    }

    void anEndedSubscriptionShowsNoNextPayment()
    {
        RecurringPurchase ending = subscription(QStringLiteral("Fin"), 10, RecurringFrequency::monthly);
        // Still ahead of the fixed 15 June, so the card remains among the active ones, but before
        // the next debit of 10 July: no payment is left to announce, even though that date is
        // stored in nextDueDate.
        ending.endDate = at(2025, 6, 20);
        m_store->setRecurringPurchases({ending});
        const QHash<int, QByteArray> names = m_subs->activeCards()->roleNames();
        const QModelIndex row = m_subs->activeCards()->index(0);
        QCOMPARE(m_subs->activeCards()->data(row, names.key("nextPaymentText")).toString(), QString());
        QCOMPARE(m_subs->activeCards()->data(row, names.key("endDateText")).toString(), QStringLiteral("Fin : 20/06/2025"));
    }

    // The highlight is set at once and cleared after its delay; from the
    // purchase history it waits for the tab to show the card, however long
    // that takes, then lasts its whole time.
    void highlightClears()
    {
        const QString id = idText(QUuid::createUuid());
        // The second argument is the delay in milliseconds, kept short here so the test need not
        // wait for the usual one.
        m_subs->flashRecurringPurchaseHighlight(id, 60);
        QCOMPARE(m_subs->highlightedRecurringPurchaseID(), id);
        QTRY_COMPARE(m_subs->highlightedRecurringPurchaseID(), QString());

        const QUuid other = QUuid::createUuid();
        // Opens the tab and notes the awaited card. The highlight itself starts only when
        // cardShown is called with that identifier.
        m_accounting->openSubscriptionOfEntry(idText(other));
        QCOMPARE(m_accounting->selectedAccountingTab(), QStringLiteral("recurring"));
        QCOMPARE(m_subs->awaitedHighlightID(), idText(other));
        // Time alone must start nothing: the card is still awaited after this pause.
        QTest::qWait(300);
        QCOMPARE(m_subs->highlightedRecurringPurchaseID(), QString());
        // Another card shown starts nothing.
        m_subs->cardShown(id);
        QCOMPARE(m_subs->highlightedRecurringPurchaseID(), QString());
        QElapsedTimer lasted;
        // Started before cardShown, so the measured time covers the whole highlight. The checks
        // bound it on both sides: at least 650 ms, and gone within 2 seconds.
        lasted.start();
        m_subs->cardShown(idText(other));
        QCOMPARE(m_subs->highlightedRecurringPurchaseID(), idText(other));
        QCOMPARE(m_subs->awaitedHighlightID(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(m_subs->highlightedRecurringPurchaseID(), QString(), 2000);
        QVERIFY(lasted.elapsed() >= 650);
        // Shown again later, it is not highlighted again.
        m_subs->cardShown(idText(other));
        QCOMPARE(m_subs->highlightedRecurringPurchaseID(), QString());

        // A tab that goes without showing it ends the wait.
        m_accounting->openSubscriptionOfEntry(idText(other));
        m_subs->dropAwaitedHighlight();
        m_subs->cardShown(idText(other));
        QCOMPARE(m_subs->highlightedRecurringPurchaseID(), QString());

        // A later flash lives its own time: an earlier one's delay does not end it.
        m_subs->flashRecurringPurchaseHighlight(id, 50);
        m_subs->flashRecurringPurchaseHighlight(idText(other), 400);
        QTest::qWait(150);
        QCOMPARE(m_subs->highlightedRecurringPurchaseID(), idText(other));
        QTRY_COMPARE(m_subs->highlightedRecurringPurchaseID(), QString());
    }

    // The store changes at once and the write to disk follows, so the new state is checked before
    // the event loop has run. Pausing opens one pause period and moves the card to the inactive
    // ones; the same call resumes it. A save that succeeds gives no feedback.
    void pauseFromTheCardSavesInTheBackground()
    {
        RecurringPurchase s = subscription(QStringLiteral("Serveur"), 10, RecurringFrequency::monthly);
        m_store->setRecurringPurchases({s});
        m_subs->toggleRecurringPause(idText(s.id));
        QVERIFY(saving());
        QVERIFY(!m_store->recurringPurchases().first().isActive);
        QCOMPARE(m_store->recurringPurchases().first().pausePeriods.size(), 1);
        QCOMPARE(m_subs->inactiveCards()->count(), 1);
        waitForSave();
        m_subs->toggleRecurringPause(idText(s.id));
        waitForSave();
        QVERIFY(m_store->recurringPurchases().first().isActive);
        QVERIFY(m_services->saveFailures.isEmpty());
        QVERIFY(m_services->feedbacks.isEmpty());
    }

    void deactivationRefusedWithAnEndDate()
    {
        // The empty name makes the message fall back to "cet abonnement".
        RecurringPurchase s = subscription(QString(), 10, RecurringFrequency::monthly);
        // After the fixed date, so the subscription is still running when its pause is refused.
        // The refusal comes before any save is asked for.
        s.endDate = at(2026, 1, 1);
        m_store->setRecurringPurchases({s});
        m_subs->toggleRecurringPause(idText(s.id));
        QVERIFY(!saving());
        QVERIFY(lastAlert());
        QCOMPARE(lastAlert()->title(), QStringLiteral("Désactivation impossible"));
        QVERIFY(lastAlert()->message().startsWith(QStringLiteral("« cet abonnement » a une date de fin définie")));
    }

    void websites()
    {
        RecurringPurchase s = subscription(QStringLiteral("Site"), 10, RecurringFrequency::monthly);
        // An address without a scheme is opened as https.
        s.websiteURL = QStringLiteral("exemple.fr");
        RecurringPurchase local = subscription(QStringLiteral("Local"), 10, RecurringFrequency::monthly);
        // A file address is not passed to the opener: the list compared below holds the https
        // address alone.
        local.websiteURL = QStringLiteral("file:///home/user/.ssh/id_rsa");
        m_store->setRecurringPurchases({s, local});
        m_subs->openRecurringWebsite(idText(s.id));
        m_subs->openRecurringWebsite(idText(local.id));
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://exemple.fr"))});
    }

    void deletionGoesThroughTheOneRoutine()
    {
        QTemporaryDir dir;
        RecurringPurchase s = subscription(QStringLiteral("Logo"), 10, RecurringFrequency::monthly);
        m_store->setRecurringPurchases({s});
        // Only names the target and prepares the card; the record stays in the store until
        // performDeletion.
        m_subs->requestDeletion(idText(s.id));
        SheetsState *sheets = m_services->sheets();
        QVERIFY(sheets->deletionTarget());
        // The config is handed over to the caller, hence the unique_ptr.
        std::unique_ptr<AppAlertConfig> card(sheets->deletionAlertConfig());
        QCOMPARE(card->title(), QStringLiteral("Supprimer cet abonnement ?"));
        QCOMPARE(card->message(), QStringLiteral("Cette action est irréversible. L'abonnement et tout son historique de paiements calculés seront supprimés définitivement."));
        sheets->performDeletion(*sheets->deletionTarget());
        QVERIFY(m_store->recurringPurchases().isEmpty());
        QVERIFY(!m_subs->hasSubscriptions());
    }

    // A refused save returns false and leaves the sheet open, so the same editor can then be
    // completed and submitted.
    void creatingThroughTheEditor()
    {
        m_subs->openNewSubscription();
        SubscriptionEditor *editor = m_subs->editor();
        QCOMPARE(editor->frequency(), QStringLiteral("Mensuel"));
        QVERIFY(editor->isActive() && !editor->hasEndDate());
        // A blank name is refused by the card, the sheet stays.
        QVERIFY(!m_subs->saveRecurringPurchase());
        QCOMPARE(lastAlert()->title(), QStringLiteral("Champ obligatoire manquant"));
        QVERIFY(chain()->isOpen(QStringLiteral("recurringPurchaseForm")));
        editor->editName(QStringLiteral("Hébergeur"));
        QVERIFY(m_services->sheets()->unsavedChanges()->settingsDirty());
        // A French decimal comma: 12,5 is read as 12.5, which gives 12,50 a month and 12 × 12.5 =
        // 150 a year.
        editor->editAmount(QStringLiteral("12,5"));
        QCOMPARE(editor->monthlyCostText(), QStringLiteral("12,50\u00A0€/mois"));
        QCOMPARE(editor->yearlyCostText(), QStringLiteral("150,00\u00A0€/an"));
        // Listens before the submit, so that a signal sent during the call is counted too. The
        // form is expected to be closed by the time it arrives.
        QSignalSpy saved(m_subs, &SubscriptionsState::editorSaved);
        m_subs->submitRecurringForm();
        QTRY_COMPARE(saved.size(), 1);
        QVERIFY(!chain()->isOpen(QStringLiteral("recurringPurchaseForm")));
        QCOMPARE(m_store->recurringPurchases().size(), 1);
        QCOMPARE(m_store->recurringPurchases().first().amount, 12.5);
    }

    void movedStartDayAsksFirst()
    {
        RecurringPurchase s = subscription(QStringLiteral("Serveur"), 10, RecurringFrequency::monthly);
        m_store->setRecurringPurchases({s});
        m_subs->startEditingRecurringPurchase(idText(s.id));
        // From the 10th to the 12th of the same month. The submit stops at the question, so
        // nothing is being saved until its button is run.
        m_subs->editor()->pickStartDay(2025, 1, 12);
        m_subs->submitRecurringForm();
        QVERIFY(!saving());
        QCOMPARE(lastAlert()->title(), QStringLiteral("Modifier la date de début ?"));
        QVERIFY(lastAlert()->message().contains(QStringLiteral("le 12 de chaque mois")));
        // The button that confirms: running it starts the save held back by the question.
        lastAlert()->buttonAt(1)->run();
        waitForSave();
        QCOMPARE(m_store->recurringPurchases().first().debitDay, std::optional<qint64>(12));
        // The record began without any history, so this single change leaves two entries.
        QCOMPARE(m_store->recurringPurchases().first().debitDayHistory.size(), 2);
    }

    // A logo path stored in a session is never copied by a save; a picture
    // picked in the editor was copied when it was picked.
    void aStoredLogoIsNeverCopiedAgain()
    {
        QTemporaryDir home;
        const QString secret = home.filePath(QStringLiteral("secret.png"));
        QImage(4, 4, QImage::Format_ARGB32).save(secret);
        RecurringPurchase s = subscription(QStringLiteral("Serveur perso"), 10, RecurringFrequency::monthly);
        // Points outside the session's media folder, as a path read from a session file can.
        s.logoURL = QUrl::fromLocalFile(secret);
        m_store->setRecurringPurchases({s});
        const QDir media(m_store->sessionMediaFolderURL().toLocalFile());
        const QStringList before = media.entryList(QDir::Files);
        m_subs->startEditingRecurringPurchase(idText(s.id));
        // Only the name changes, so a new file in the media folder could come from nothing but the
        // logo.
        m_subs->editor()->editName(QStringLiteral("Serveur perso 2"));
        QVERIFY(m_subs->saveRecurringPurchase());
        waitForSave();
        QCOMPARE(media.entryList(QDir::Files), before);
        QCOMPARE(m_store->recurringPurchases().first().logoURL, s.logoURL);
        // The original is left in place as well, neither moved nor removed.
        QVERIFY(QFile::exists(secret));
    }

    // Two ways of saving live in this sheet: a badge colour goes straight to the store, while tags
    // are edited in a draft that reaches it with saveRecurringSettings only. The dirty flag speaks
    // for the draft alone.
    void settingsSheet()
    {
        const TagItem tag{QUuid::createUuid(), QStringLiteral("Logiciels"), TagColorOption::blue};
        m_store->setRecurringPurchaseTags({tag});
        m_subs->openSettings();
        QVERIFY(!m_services->sheets()->unsavedChanges()->settingsDirty());
        // A colour is stored at once, the sheet stays clean.
        m_subs->setBadgeColor(QStringLiteral("Annuel"), QStringLiteral("green"));
        waitForSave();
        QCOMPARE(m_store->urssafSettings().recurringBadgeYearlyColorKey, QStringLiteral("green"));
        QCOMPARE(m_subs->yearlyBadgeKey(), QStringLiteral("green"));
        QVERIFY(!m_services->sheets()->unsavedChanges()->settingsDirty());
        // A tag edit marks the draft; "Enregistrer" stores it and closes.
        QVERIFY(m_subs->tagsDraft()->appendTag(QStringLiteral("Banque")));
        QVERIFY(m_services->sheets()->unsavedChanges()->settingsDirty());
        // The store still has its one tag while the draft already has two.
        QCOMPARE(m_store->recurringPurchaseTags().size(), 1);
        QVERIFY(m_subs->saveRecurringSettings());
        waitForSave();
        QCOMPARE(m_store->recurringPurchaseTags().size(), 2);
        QVERIFY(!chain()->isOpen(QStringLiteral("recurringSettings")));
    }

    // What the editor made takes effect with its save only: a tag created in
    // it, pictures copied for it and then replaced or left.
    void aLeftEditorLeavesNoTagNorFile()
    {
        const QDir media(m_store->sessionMediaFolderURL().toLocalFile());
        const QStringList before = media.entryList(QDir::Files);
        QTemporaryDir home;
        const QString picture = home.filePath(QStringLiteral("logo.png"));
        QVERIFY(QImage(4, 4, QImage::Format_ARGB32).save(picture));
        // Each call adds a separate file to the media folder, even from the same picture. A failed
        // import gives an empty URL, and the file count checked below would then be wrong.
        const auto copy = [&] {
            return m_store->importMediaFile(QUrl::fromLocalFile(picture), QStringLiteral("recurring_logo"), false)
                .value_or(QUrl());
        };
        const TagItem tag{QUuid::createUuid(), QStringLiteral("Hébergement"), TagColorOption::green};
        // The same editor object serves both rounds, so the pointer can be taken before the sheet
        // is opened.
        SubscriptionEditor *editor = m_subs->editor();

        m_subs->openNewSubscription();
        editor->editName(QStringLiteral("Hébergeur"));
        m_subs->addEditorTags(RecordViews::tags({tag}));
        QCOMPARE(editor->selectedTagIDs(), QStringList{idText(tag.id)});
        QCOMPARE(m_subs->editorTagItems().size(), 1);
        // Until the save, the new tag is known to the editor's own list only, not to the store nor
        // to the tab's filters.
        QVERIFY(m_store->recurringPurchaseTags().isEmpty());
        QVERIFY(m_subs->tagItems().isEmpty());
        // Two pictures, then a brand in their place.
        editor->selectLogoFile(copy());
        editor->selectLogoFile(copy());
        editor->selectBrandIcon(QStringLiteral("github"));
        // A replaced picture isn't deleted on the spot: both copies are still there after the
        // brand is chosen, and they go when the editor is left or saved.
        QCOMPARE(media.entryList(QDir::Files).size(), before.size() + 2);
        // "Quitter" in the unsaved-changes card.
        m_subs->requestCloseEditor();
        QVERIFY(m_services->sheets()->unsavedChanges()->showUnsavedChangesAlert());
        m_services->sheets()->unsavedChanges()->runUnsavedChangesCloseAction();
        QVERIFY(!chain()->isOpen(QStringLiteral("recurringPurchaseForm")));
        QVERIFY(m_store->recurringPurchaseTags().isEmpty());
        QVERIFY(m_subs->editorTagItems().isEmpty());
        QCOMPARE(media.entryList(QDir::Files), before);

        // Saved: the tag is stored with the subscription; of the two pictures
        // only the one it shows stays.
        m_subs->openNewSubscription();
        editor->editName(QStringLiteral("Hébergeur"));
        m_subs->addEditorTags(RecordViews::tags({tag}));
        const QUrl replaced = copy();
        editor->selectLogoFile(replaced);
        const QUrl kept = copy();
        editor->selectLogoFile(kept);
        QVERIFY(m_subs->saveRecurringPurchase());
        // The form closes when the background save has finished, so this is waited for before
        // reading the store and the files.
        QTRY_VERIFY(!chain()->isOpen(QStringLiteral("recurringPurchaseForm")));
        QCOMPARE(m_store->recurringPurchaseTags(), QList<TagItem>{tag});
        QCOMPARE(m_store->recurringPurchases().size(), 1);
        QCOMPARE(m_store->recurringPurchases().first().tagIDs, QList<QUuid>{tag.id});
        QCOMPARE(m_store->recurringPurchases().first().logoURL, std::optional<QUrl>(kept));
        QVERIFY(!QFile::exists(replaced.toLocalFile()));
        QVERIFY(QFile::exists(kept.toLocalFile()));
    }

    // A failed save must still end as a pending one, or waitForSave would time out, and must tell
    // the user once.
    void aFailedSaveIsShown()
    {
        RecurringPurchase s = subscription(QStringLiteral("Serveur"), 10, RecurringFrequency::monthly);
        m_store->setRecurringPurchases({s});
        const QString database = AppDataStore::defaultDatabaseURL().toLocalFile();
        // A folder put in the place of the database file makes the write fail whatever rights the
        // test runs with. The file has to go first, as mkpath cannot create a folder over it; if
        // there was none, the remove does nothing.
        QFile::remove(database);
        QVERIFY(QDir().mkpath(database));
        m_subs->toggleRecurringPause(idText(s.id));
        waitForSave();
        QCOMPARE(m_services->feedbacks.size(), 1);
        QCOMPARE(m_services->feedbacks.first().title, QStringLiteral("Enregistrement impossible"));
    }
};

// Supplies main with the application object and event loop that the timers and waits need. The
// .moc include after it is required because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestSubscriptionsState)
#include "tst_subscriptions_state.moc"
