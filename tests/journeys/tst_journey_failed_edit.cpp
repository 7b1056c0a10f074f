// An edit of a stored record whose save fails, in the whole window, by clicks
// and typing only: « Enregistrer » of « Quitter sans enregistrer ? » meets a
// session file that cannot be written, the sheet keeps what was typed while
// the list behind still shows the stored value, « Quitter » drops the edit,
// and a later save, once the file can be written, does not write it.

#include "model/record_ids.h"
#include "support/slow_saves.h"
#include "support/ui_test.h"

#include "journeys/failing_saves_window.h"

#include <QtTest>

// Takes two records, a subscription's amount and a client's last name, through a refused save and
// then an abandoned edit. Each test picks a shown card backed by a record in the store and keeps a
// copy of that record and of the card's text. It types a new value, blocks saves and answers the
// guard twice. The card, the store in memory and the session file are then each compared with what
// was kept. QtTest runs init and cleanup around each test function, so both tests open their own
// window.
class TestJourneyFailedEdit : public FailingSavesWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // Comptabilité → Abonnements → ⋯ → Modifier; Montant → 19,90; Escape →
    // « Enregistrer »: « Enregistrement impossible », OK; × → « Quitter ».
    void aSubscriptionsFailedAmountLeavesTheListAndTheFile()
    {
        QVERIFY(walk().goTo(QStringLiteral("accounting")));
        QVERIFY(walk().click(QStringLiteral("accountingTab_recurring")));
        // A shown card of an active monthly subscription.
        QQuickItem *card = nullptr;
        RecurringPurchase stored;
        // The lambda is called inside the macro, so the search runs again until a card matches or
        // the wait times out. The card and its record are set in the same pass and so belong
        // together.
        QTRY_VERIFY([&] {
            for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
                if (!item->objectName().startsWith(QStringLiteral("subscriptionCard_")) || !Journey::Walker::isShown(item))
                    continue;
                const QUuid id = QUuid::fromString(item->property("recordID").toString());
                for (const RecurringPurchase &s : store().recurringPurchases()) {
                    // An amount already at 19.9 is passed over: typing 19,90 would then change
                    // nothing, and the later comparisons would hold even if the edit had been
                    // written.
                    if (s.id == id && s.isActive && s.frequency == RecurringFrequency::monthly && s.amount != 19.9) {
                        card = item;
                        stored = s;
                        return true;
                    }
                }
            }
            return false;
        }());
        // The name is kept so that the card can be looked up afresh after the sheet has opened and
        // closed.
        const QString objectName = card->objectName();
        const QString amountLine = card->property("amountLine").toString();
        QVERIFY(!amountLine.contains(QStringLiteral("19,90")));

        QVERIFY(walk().clickItem(walk().shown(QStringLiteral("subscriptionMenuButton"), card)));
        QVERIFY(walk().click(QStringLiteral("subscriptionEdit")));
        QVERIFY(walk().waitShown(QStringLiteral("subscriptionEditorSheet")));
        QVERIFY(walk().replaceIn(QStringLiteral("subscriptionAmountField"), QStringLiteral("19,90")));
        QCOMPARE(fieldText(QStringLiteral("subscriptionAmountField")), QStringLiteral("19,90"));

        // Saves are blocked only once the value is typed and checked, so the save asked for by «
        // Enregistrer » is the one that fails.
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        walk().key(Qt::Key_Escape);
        QVERIFY(answerTheGuard(QStringLiteral("Enregistrer")));
        QVERIFY(failureTold());
        // The sheet keeps the amount typed; the list behind shows the stored one.
        QVERIFY(walk().shown(QStringLiteral("subscriptionEditorSheet")));
        QCOMPARE(fieldText(QStringLiteral("subscriptionAmountField")), QStringLiteral("19,90"));
        QQuickItem *behind = walk().shown(objectName);
        QVERIFY(behind);
        QCOMPARE(behind->property("amountLine").toString(), amountLine);

        // The failed save left the edit pending, so closing by the button meets the guard a second
        // time.
        QVERIFY(walk().click(QStringLiteral("subscriptionEditorClose")));
        QVERIFY(answerTheGuard(QStringLiteral("Quitter")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("subscriptionEditorSheet")));
        QTRY_VERIFY(walk().shown(objectName));
        QCOMPARE(walk().shown(objectName)->property("amountLine").toString(), amountLine);
        // Serves both the store's list and the file's. A missing record gives -1.0, so a
        // subscription that vanished fails the comparison: a stored 12.99 would be compared with
        // -1.0.
        const auto storedAmount = [](const QList<RecurringPurchase> &list, const QUuid &id) {
            for (const RecurringPurchase &s : list) {
                if (s.id == id)
                    return s.amount;
            }
            return -1.0;
        };
        QCOMPARE(storedAmount(store().recurringPurchases(), stored.id), stored.amount);

        // The blocked save could not change the file, so reading it now would prove little. A
        // later save that goes through would carry along an edit still held in memory.
        saveSomethingElse();
        const std::optional<AppDatabase> file = StoreSandbox::readSession(databasePath());
        // The list is itself optional in the file, so both levels are tested before the
        // dereference below.
        QVERIFY(file && file->recurringPurchases);
        QCOMPARE(storedAmount(*file->recurringPurchases, stored.id), stored.amount);
    }

    // Clients → a client → Modifier; Nom → Dupont-Lefèvre; Escape →
    // « Enregistrer »: « Enregistrement impossible », OK; × → « Quitter ».
    void aClientsFailedLastNameLeavesTheListAndTheFile()
    {
        const QString typed = QStringLiteral("Dupont-Lefèvre");
        QVERIFY(walk().goTo(QStringLiteral("clients")));
        QQuickItem *card = nullptr;
        ClientItem stored;
        QTRY_VERIFY([&] {
            for (QQuickItem *item : walk().allShown(QStringLiteral("clientCard"))) {
                const QUuid id = QUuid::fromString(item->property("clientID").toString());
                for (const ClientItem &c : store().clients()) {
                    // The last name must be part of the text on the card. A card showing something
                    // else would read the same whatever happened to the last name. Case is
                    // ignored, so "Dupont" also matches a card reading "DUPONT".
                    if (c.id == id && !c.lastName.isEmpty()
                        && item->property("displayName").toString().contains(c.lastName, Qt::CaseInsensitive)) {
                        card = item;
                        stored = c;
                        return true;
                    }
                }
            }
            return false;
        }());
        const QString shownName = card->property("displayName").toString();
        QVERIFY(walk().clickItem(card));
        QVERIFY(walk().click(QStringLiteral("clientEditButton")));
        QVERIFY(walk().waitShown(QStringLiteral("clientLastName")));
        QVERIFY(walk().replaceIn(QStringLiteral("clientLastName"), typed));
        QCOMPARE(fieldText(QStringLiteral("clientLastName")), typed);

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        walk().key(Qt::Key_Escape);
        QVERIFY(answerTheGuard(QStringLiteral("Enregistrer")));
        QVERIFY(failureTold());
        QCOMPARE(fieldText(QStringLiteral("clientLastName")), typed);
        // Client cards share one object name, so the right one is found by its clientID; null
        // means that no shown card has it.
        const auto cardOf = [&]() -> QQuickItem * {
            for (QQuickItem *item : walk().allShown(QStringLiteral("clientCard"))) {
                if (item->property("clientID").toString() == card->property("clientID").toString())
                    return item;
            }
            return nullptr;
        };
        QVERIFY(cardOf());
        QCOMPARE(cardOf()->property("displayName").toString(), shownName);
        // The client's detail must not show the refused name either, in whatever case it is
        // written.
        QVERIFY(!walk().shownText(QStringLiteral("clientDetailName")).contains(typed, Qt::CaseInsensitive));

        QVERIFY(walk().click(QStringLiteral("clientFormClose")));
        QVERIFY(answerTheGuard(QStringLiteral("Quitter")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("clientLastName")));
        QTRY_VERIFY(cardOf());
        QCOMPARE(cardOf()->property("displayName").toString(), shownName);
        // A missing client gives an empty string, which cannot equal the stored name, since the
        // card was picked for a last name that is not empty.
        const auto lastNameOf = [&](const QList<ClientItem> &clients) {
            for (const ClientItem &c : clients) {
                if (c.id == stored.id)
                    return c.lastName;
            }
            return QString();
        };
        QCOMPARE(lastNameOf(store().clients()), stored.lastName);

        saveSomethingElse();
        const std::optional<AppDatabase> file = StoreSandbox::readSession(databasePath());
        QVERIFY(file);
        QCOMPARE(lastNameOf(file->clients), stored.lastName);
    }
};

// The class is declared in a .cpp file, so the moc output that Q_OBJECT needs is included below,
// after the class.
QTEST_MAIN(TestJourneyFailedEdit)
#include "tst_journey_failed_edit.moc"
