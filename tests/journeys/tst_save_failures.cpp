// Saves that cannot be made, in the whole window, by clicks and typing only:
// a new subscription and a new client tag whose « Enregistrer » of
// « Quitter sans enregistrer ? » meets a session file that cannot be written
// keep their sheet with what was typed, and are stored once when the file
// can be written again; a photo that would make the session too large to be
// opened again is refused when it is picked; an invoice marked paid while
// the session is slow to write, and the window closed before the write is
// done, leaves the file with the payment and the declaration it brought.

#include "support/slow_saves.h"
#include "support/ui_test.h"

#include "journeys/failing_saves_window.h"

#include <QtTest>

class TestSaveFailures : public FailingSavesWindowTest
{
    Q_OBJECT

    // The sheet's close button with its changes, then « Enregistrer » of the card.
    bool closeAndSave(const QString &closeButton, const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return walk().click(closeButton, file, line) && answerTheGuard(QStringLiteral("Enregistrer"), file, line);
    }
    // A shown text, or a shown field holding it.
    bool shownTextOrInput(const QString &text) const
    {
        if (m_walk->textItem(text))
            return true;
        for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
            if ((item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
                && item->property("text").toString() == text && Journey::Walker::isShown(item))
                return true;
        }
        return false;
    }
    template<class Records, class Predicate>
    static qsizetype countIf(const Records &records, Predicate &&matches)
    {
        return std::count_if(records.cbegin(), records.cend(), std::forward<Predicate>(matches));
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void aSubscriptionAndATagSavedThroughTheCardAreStoredOnce()
    {
        const auto named = [](const QString &name) { return [name](const auto &record) { return record.name == name; }; };
        const QString subscription = QStringLiteral("Hébergement Zéphyr");

        QVERIFY(walk().goTo(QStringLiteral("accounting")));
        QVERIFY(walk().click(QStringLiteral("accountingTab_recurring")));
        QVERIFY(walk().click(QStringLiteral("headerAddButton")));
        QVERIFY(walk().waitShown(QStringLiteral("subscriptionEditorSheet")));
        QVERIFY(walk().typeInto(QStringLiteral("subscriptionNameField"), subscription));
        QVERIFY(walk().typeInto(QStringLiteral("subscriptionAmountField"), QStringLiteral("9,5")));

        QVERIFY(SlowSaves::blockSaves(databasePath()));
        QVERIFY(closeAndSave(QStringLiteral("subscriptionEditorClose")));
        QVERIFY(failureTold());
        // The sheet is still there with what was typed; the store has nothing of it.
        QVERIFY(walk().shown(QStringLiteral("subscriptionEditorSheet")));
        QCOMPARE(fieldText(QStringLiteral("subscriptionNameField")), subscription);
        QCOMPARE(fieldText(QStringLiteral("subscriptionAmountField")), QStringLiteral("9,5"));
        QCOMPARE(countIf(store().recurringPurchases(), named(subscription)), 0);

        QVERIFY(QDir(databasePath()).removeRecursively());
        QVERIFY(closeAndSave(QStringLiteral("subscriptionEditorClose")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("subscriptionEditorSheet")));
        QTRY_VERIFY(!m_view->isSaving());
        QCOMPARE(countIf(store().recurringPurchases(), named(subscription)), 1);
        const std::optional<AppDatabase> file = StoreSandbox::readSession(databasePath());
        QVERIFY(file && file->recurringPurchases);
        QCOMPARE(countIf(*file->recurringPurchases, named(subscription)), 1);

        // A tag typed in the clients' settings sheet, the same way.
        QVERIFY(walk().goTo(QStringLiteral("clients")));
        QVERIFY(walk().click(QStringLiteral("sectionSettingsButton")));
        QVERIFY(walk().waitShown(QStringLiteral("tagSettingsSheet")));
        QVERIFY(walk().typeInto(QStringLiteral("newTagName"), QStringLiteral("Habituée")));
        QVERIFY(walk().click(QStringLiteral("addTagButton")));
        QVERIFY(SlowSaves::blockSaves(databasePath()));
        QVERIFY(closeAndSave(QStringLiteral("sheetCloseButton")));
        QVERIFY(failureTold());
        QVERIFY(walk().shown(QStringLiteral("tagSettingsSheet")));
        QVERIFY(shownTextOrInput(QStringLiteral("Habituée")));
        QCOMPARE(countIf(store().clientTags(), named(QStringLiteral("Habituée"))), 0);

        QVERIFY(QDir(databasePath()).removeRecursively());
        QVERIFY(closeAndSave(QStringLiteral("sheetCloseButton")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("tagSettingsSheet")));
        QTRY_VERIFY(!m_view->isSaving());
        QCOMPARE(countIf(store().clientTags(), named(QStringLiteral("Habituée"))), 1);
        QCOMPARE(countIf(StoreSandbox::readSession(databasePath())->clientTags, named(QStringLiteral("Habituée"))), 1);
    }

    // « Payé » on a sent invoice while each write takes a while: the
    // automatic declaration of the month asks for its save while the
    // payment's is written, and the window closes (the application quits)
    // before either is done. Both reach the file.
    void aPaymentAndItsDeclarationReachTheFileWhenTheWindowClosesDuringTheSave()
    {
        SlowSaves::addHeavyClients(&store());
        SlowSaves::addHeavyClients(&store());
        const qsizetype clients = store().clients().size();
        const QList<URSSAFDeclaration> declarations = store().urssafDeclarations();
        const QString number = QStringLiteral("F-%1-001").arg(QDate::currentDate().year());
        const auto invoice = [&](const QList<CommercialDocumentItem> &documents) {
            return std::find_if(documents.cbegin(), documents.cend(),
                                [&](const CommercialDocumentItem &d) { return d.number == number; });
        };
        const auto statusName = [&](const std::optional<QUuid> &id) {
            for (const TagItem &status : store().invoiceStatuses())
                if (status.id == id)
                    return status.name;
            return QString();
        };
        QTRY_VERIFY(!m_view->isSaving());

        QVERIFY(walk().goTo(QStringLiteral("documents")));
        QVERIFY(walk().click(QStringLiteral("documentCard_") + number));
        QTRY_COMPARE(walk().shownText(QStringLiteral("detailNumber")), number);
        QVERIFY(walk().click(QStringLiteral("statusMenuButton")));
        QVERIFY(walk().click(QStringLiteral("statusEntry_Payé")));
        QVERIFY(walk().waitShown(QStringLiteral("paymentConfirmationSheet")));
        QVERIFY(walk().click(QStringLiteral("paymentConfirmButton")));
        if (QTest::qWaitFor([&] { return walk().shown(QStringLiteral("questionConfirmButton")) != nullptr; }, 1000))
            QVERIFY(walk().click(QStringLiteral("questionConfirmButton")));
        QTRY_COMPARE(statusName(invoice(store().documents())->statusID), QStringLiteral("Payé"));
        // The month's declaration follows the payment.
        QTRY_VERIFY(store().urssafDeclarations() != declarations);
        const QList<URSSAFDeclaration> declared = store().urssafDeclarations();
        const qsizetype payments = invoice(store().documents())->encaissements.size();
        QVERIFY(payments > 1);

        // The window and its session go at once; the file is read before the sandbox goes.
        m_sample.walk.reset();
        m_sample.window.reset();
        m_sample.view.reset();
        const std::optional<AppDatabase> file = StoreSandbox::readSession(databasePath());
        QVERIFY(file);
        QCOMPARE(file->clients.size(), clients);
        const auto saved = invoice(file->documents);
        QVERIFY(saved != file->documents.cend());
        QCOMPARE(saved->encaissements.size(), payments);
        QVERIFY(file->urssafDeclarations);
        // As the file stores them (dates to the millisecond).
        AppDatabase expected;
        expected.urssafDeclarations = declared;
        const QString stored = m_sample.sandbox->userPath(QStringLiteral("expected.cdb"));
        StoreSandbox::writeSession(stored, expected);
        QCOMPARE(*file->urssafDeclarations, *StoreSandbox::readSession(stored)->urssafDeclarations);
    }

    // The client form's "Choisir une photo" with a picture that would take
    // the next save past the largest file a session may have.
    void aPhotoTooLargeForTheSessionIsRefusedWhenPicked()
    {
        store().setSessionFileSizeLimit(QFileInfo(databasePath()).size() + 64 * 1024);
        const QString folder = store().sessionMediaFolderURL().toLocalFile();
        const QStringList mediaBefore = QDir(folder).entryList(QDir::Files);
        const QString picture = m_sample.sandbox->userPath("Images/vacances.png");
        StoreSandbox::writeBytes(picture, QByteArray(200 * 1024, 'v'));
        m_sample.panels->answers.enqueue(QUrl::fromLocalFile(picture));

        QVERIFY(walk().goTo(QStringLiteral("clients")));
        QVERIFY(walk().click(QStringLiteral("headerAddButton")));
        QVERIFY(walk().waitShown(QStringLiteral("clientFormSheet")));
        QVERIFY(walk().typeInto(QStringLiteral("clientLastName"), QStringLiteral("Durand")));
        QVERIFY(walk().click(QStringLiteral("clientPhotoButton")));
        QTRY_VERIFY2(cardText().startsWith("Fichier trop volumineux"), qPrintable(cardText()));
        QVERIFY2(cardText().contains("« vacances.png » (200 ko) n’a pas été ajouté"), qPrintable(cardText()));
        QVERIFY(clickCardButton(QStringLiteral("OK")));
        QCOMPARE(QDir(folder).entryList(QDir::Files), mediaBefore);
        QVERIFY(!walk().shown(QStringLiteral("clientPhotoRemove")));

        // The client itself is saved, without the photo.
        QVERIFY(walk().click(QStringLiteral("clientFormSave")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("clientFormSheet")));
        QTRY_VERIFY(!m_view->isSaving());
        const auto durand = std::find_if(store().clients().cbegin(), store().clients().cend(),
                                         [](const ClientItem &c) { return c.lastName == QStringLiteral("Durand"); });
        QVERIFY(durand != store().clients().cend());
        QVERIFY(!durand->photoURL);
    }
};

QTEST_MAIN(TestSaveFailures)
#include "tst_save_failures.moc"
