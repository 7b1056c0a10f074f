// The "Cotisations" tab's state over a real store and fake services: the
// section's commands, the declaration sheet's save, the row actions, the
// attachments, the viewer's export, the settings with their reminders, and
// the automatic declaration as the store changes.

#include "contributions_fixture.h"

#include "accounting/accounting_data.h"
#include "accounting/accounting_state.h"
#include "accounting/accounting_summary.h"
#include "components/app_alert.h"
#include "components/french_format.h"
#include "components/unsaved_changes.h"
#include "contributions/contribution_settings_state.h"
#include "contributions/contributions_state.h"
#include "contributions/declaration_form_state.h"
#include "contributions/declarations_model.h"
#include "model/record_ids.h"
#include "notifications/system_notifications.h"
#include "sheets/sheet_chain.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/fake_file_panels.h"
#include "support/fake_section_services.h"
#include "support/slow_saves.h"

#include <QtTest>

using namespace ContributionsFixture;

namespace {

// One moment shared by the two states' clocks and the fake notifications. Being in mid-June, it
// makes the last ended quarter the first one and the last ended month May, which the tests below
// count on.
const QDateTime fixedNow = at(2025, 6, 15, 12);

// Creates the parent folders and returns the path, so a test can write a file and name it in one
// expression.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A missing file reads as empty, so comparing with a non-empty content also proves that the file
// exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Drives the contributions tab as its screens would, over a real AppDataStore in a sandbox, with
// section services, notifications and file panels replaced by fakes. Each test gets a fresh set of
// objects from init(), which cleanup() takes down in dependency order. A typical test opens a
// sheet through m_state, edits the form or draft it exposes, asks for a save, then reads the
// store, the media folder and what the fakes recorded. Saves finish later, in the event loop, so
// their results are awaited with QTRY macros, while refusals are checked at once.
class TestContributionsState : public QObject
{
    Q_OBJECT

private:
    // Declared in the order in which they depend on each other: the states use the services and
    // the store, and the store works in the sandbox's folders.
    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<InMemoryNotifications> m_notifications;
    std::unique_ptr<AppDataStore> m_store;
    std::unique_ptr<FakeSectionServices> m_services;
    std::unique_ptr<AccountingState> m_accounting;
    // Belongs to m_accounting and is valid only as long as it; init() fetches it again for each
    // test.
    ContributionsState *m_state = nullptr;
    std::unique_ptr<FakeFilePanels> m_panels;

    SheetChain *chain() const { return m_services->sheets()->chain(); }
    QString mediaFolder() const { return m_store->sessionMediaFolderURL().toLocalFile(); }
    // A save of the section asked for and not finished yet.
    bool saving() const { return m_services->pendingSaves > 0; }

    // A declaration for the first quarter of 2025. The same key gives the same id, so a test can
    // name the record again with id(key).
    URSSAFDeclaration stored(const char *key, double cotisation)
    {
        URSSAFDeclaration d;
        d.id = id(key);
        d.year = 2025;
        d.periodIndex = 1;
        d.frequency = URSSAFDeclarationFrequency::trimestrial;
        d.cotisationAmount = cotisation;
        d.createdAt = fixedNow;
        return d;
    }

    // Runs the button of the alert card titled so.
    void pressAlertButton(const QString &label)
    {
        // A failed check here leaves only this helper, not the test that called it; QTest still
        // marks the test as failed.
        QVERIFY(m_services->alert);
        for (AppDialogButton *button : m_services->alert->buttons()) {
            if (button->label() == label) {
                // Returns at once, so the loop does not go back to the alert's buttons after an
                // action that may have changed the alert.
                button->run();
                return;
            }
        }
        QFAIL("no such button");
    }

private slots:
    void initTestCase() { LocalTime::useParis(); }

    // The order counts: the sandbox comes before the store that opens in it, and the current
    // notifications are set before the states that may schedule some.
    void init()
    {
        m_sandbox = std::make_unique<StoreSandbox>();
        m_notifications = std::make_unique<InMemoryNotifications>();
        m_notifications->now = fixedNow;
        // Hands over a plain pointer without ownership, so cleanup() has to clear it before the
        // object goes.
        SystemNotifications::setCurrent(m_notifications.get());
        m_panels = std::make_unique<FakeFilePanels>();
        m_store = std::make_unique<AppDataStore>();
        // The automatic declaration needs to know which status means paid, so the store gets the
        // fixture's statuses that its invoices refer to.
        m_store->setInvoiceStatuses(data().lists.invoiceStatuses);
        m_services = std::make_unique<FakeSectionServices>(m_store.get());
        m_services->setSelectedMenuKey(QStringLiteral("accounting"));
        m_accounting = std::make_unique<AccountingState>(m_store.get(), m_services.get());
        // The two states keep separate clocks. Leaving one on the real time would make the results
        // depend on the day of the run.
        m_accounting->setClock([] { return fixedNow; });
        m_state = m_accounting->contributions();
        m_state->setClock([] { return fixedNow; });
        // The section forwards its commands to the selected tab, so this tab has to be chosen
        // before openCreationForm() or openSettingsSheet() can reach it.
        m_accounting->selectAccountingTab(QStringLiteral("urssaf"));
    }

    // Takes the objects down from the users to the used: the states hold pointers to the services
    // and the store, and the services to the store. The sandbox goes last, when nothing works in
    // its folders any more.
    void cleanup()
    {
        m_accounting.reset();
        m_services.reset();
        m_store.reset();
        m_panels.reset();
        SystemNotifications::setCurrent(nullptr);
        m_notifications.reset();
        m_sandbox.reset();
    }

    // "Nouveau" and the gear act on this tab through the section.
    void theSectionCommandsOpenTheSheets()
    {
        QVERIFY(m_accounting->showsSettingsButton());
        m_accounting->openCreationForm();
        QVERIFY(chain()->isOpenFor(ContributionsState::declarationSheet, false));
        // Quarterly by default: on 15 June, the first quarter.
        QCOMPARE(m_state->form()->urssafFormYear(), 2025);
        QCOMPARE(m_state->form()->urssafFormPeriodIndex(), 1);
        QVERIFY(!m_state->form()->isMonthly());
        // Closes the first sheet so that the settings are opened from a state with no sheet.
        chain()->closeAll();
        m_accounting->openSettingsSheet();
        QVERIFY(chain()->isOpen(ContributionsState::settingsSheet));
    }

    // 1234.50 at 22 % is 271.59, rounded to 272, and 0.2 % of it is 2.469, rounded to 2. The
    // estimate shows their sum, 274.
    void savesANewDeclaration()
    {
        m_state->openNewDeclaration();
        DeclarationFormState *form = m_state->form();
        form->setUrssafFormCAPrestaBNC(QStringLiteral("1 234,5"));
        // Typing marks the sheet as changed, which is what brings up the warning when it is closed
        // without saving.
        QVERIFY(m_services->sheets()->unsavedChanges()->settingsDirty());
        QCOMPARE(form->estimateText(), QStringLiteral("≈ ") + FrenchFormat::euro(274));
        // True means only that the save has started; the sheet closes when it has succeeded.
        QVERIFY(m_state->saveUrssafDeclaration());
        // Ignored while its save runs: no second declaration.
        QVERIFY(!m_state->saveUrssafDeclaration());
        QTRY_VERIFY(!chain()->isOpen(ContributionsState::declarationSheet));
        QCOMPARE(m_store->urssafDeclarations().size(), 1);
        const URSSAFDeclaration &d = m_store->urssafDeclarations().first();
        QCOMPARE(d.caPrestationsServicesBNC, 1234.5);
        QCOMPARE(d.cotisationAmount, 272.0);
        QCOMPARE(d.cfpAmount, 2.0);
        QVERIFY(!d.isAutoGenerated);
        QCOMPARE(m_state->declarations()->count(), 2); // the year and its row
        QVERIFY(m_state->hasDeclarations());
    }

    // The refusal comes before any save starts: the call returns false, one alert is shown, and
    // the sheet stays open with its text.
    void refusesAnUnreadableAmount()
    {
        m_state->openNewDeclaration();
        m_state->form()->setUrssafFormCAVente(QStringLiteral("12 abc"));
        QVERIFY(!m_state->saveUrssafDeclaration());
        QCOMPARE(m_services->alertTitles, QStringList{QStringLiteral("Montant invalide")});
        QVERIFY(m_store->urssafDeclarations().isEmpty());
        QVERIFY(chain()->isOpen(ContributionsState::declarationSheet));
    }

    void showsAFailedSave()
    {
        m_state->openNewDeclaration();
        const QString database = AppDataStore::defaultDatabaseURL().toLocalFile();
        // Replaces the database file with a folder of the same name, so writing the session fails
        // whatever the user's rights.
        QFile::remove(database);
        QVERIFY(QDir().mkpath(database));
        // Still true, as the form itself is valid. The failure is known only later and arrives as
        // a feedback, not as an alert.
        QVERIFY(m_state->saveUrssafDeclaration());
        QTRY_VERIFY(!saving());
        QCOMPARE(m_services->feedbacks.size(), 1);
        QCOMPARE(m_services->feedbacks.first().title, QStringLiteral("Enregistrement impossible"));
        // The sheet stays open so that the entry can be saved again.
        QVERIFY(chain()->isOpen(ContributionsState::declarationSheet));
    }

    // Each flip is saved on its own, and the next one waits for that save to finish.
    void flipsThePaidAndDeclaredFlags()
    {
        m_store->setUrssafDeclarations({stored("due", 100), stored("zero", 0)});
        m_state->toggleURSSAFPaid(idText(id("due")));
        QTRY_VERIFY(!saving());
        URSSAFDeclaration due = m_store->urssafDeclarations()[0];
        QVERIFY(due.isPaid);
        // The flip stamps the clock's time, and the store holds it in UTC.
        QCOMPARE(due.paidDate, std::optional<QDateTime>(fixedNow.toUTC()));
        m_state->toggleURSSAFPaid(idText(id("due")));
        QTRY_VERIFY(!saving());
        due = m_store->urssafDeclarations()[0];
        QVERIFY(!due.isPaid);
        // Clearing the flag keeps the date, unlike the form's save, which stores no paid date when
        // the flag is off.
        QVERIFY(due.paidDate.has_value());
        m_state->toggleURSSAFDeclared(idText(id("zero")));
        QTRY_VERIFY(!saving());
        QVERIFY(m_store->urssafDeclarations()[1].isDeclared);
        // A declaration no longer stored: nothing changes.
        m_state->toggleURSSAFPaid(idText(id("gone")));
        // saving() can be read at once here, since a save is counted as pending as soon as it is
        // asked for.
        QVERIFY(!saving());
    }

    // Nothing is deleted before the alert is confirmed. The record then leaves the store at once,
    // while its file goes later, hence the two kinds of check.
    void deletesAfterConfirmation()
    {
        const QString copy = writeFile(mediaFolder() + QStringLiteral("/recu.pdf"), "%PDF receipt");
        URSSAFDeclaration d = stored("with file", 10);
        d.declarationFileURL = QUrl::fromLocalFile(copy);
        m_store->setUrssafDeclarations({d});
        m_state->deleteURSSAFDeclaration(idText(d.id));
        QCOMPARE(m_services->alertTitles, QStringList{QStringLiteral("Supprimer la déclaration ?")});
        QCOMPARE(m_store->urssafDeclarations().size(), 1);
        // Cancelling must leave the declaration in place and still allow the question to be asked
        // again.
        pressAlertButton(QStringLiteral("Annuler"));
        QCOMPARE(m_store->urssafDeclarations().size(), 1);
        m_state->deleteURSSAFDeclaration(idText(d.id));
        pressAlertButton(QStringLiteral("Supprimer"));
        QVERIFY(m_store->urssafDeclarations().isEmpty());
        QTRY_VERIFY(!saving());
        // The attached copy lives in the session's media folder and has no other user once the
        // declaration is gone, so it is removed too.
        QTRY_VERIFY(!QFile::exists(copy));
        QVERIFY(!m_state->hasDeclarations());
    }

    // A picked file is copied by the save only; a dropped one at once; a
    // path already stored is kept and never copied again.
    void copiesOnlyFilesPickedOrDroppedHere()
    {
        const QString picked = writeFile(m_sandbox->userPath(QStringLiteral("scans/declaration.pdf")), "%PDF decl");
        const QString dropped = writeFile(m_sandbox->userPath(QStringLiteral("scans/paiement.png")), "PNG pay");
        // Takes the dropped file's name in advance, so the copy has to find another one,
        // paiement-2.png, and must not overwrite this file.
        writeFile(mediaFolder() + QStringLiteral("/paiement.png"), "taken");

        m_state->openNewDeclaration();
        // The fake panel gives its queued answers in order, so the answer has to be queued before
        // the call that opens the panel.
        m_panels->answers.enqueue(QUrl::fromLocalFile(picked));
        m_state->chooseURSSAFAttachment(ContributionsState::DeclarationFile);
        QCOMPARE(m_panels->titles, QStringList{QStringLiteral("Déclaration URSSAF")});
        QCOMPARE(m_state->form()->declarationFileName(), QStringLiteral("declaration.pdf"));
        // Choosing a file only remembers where it is. Leaving the sheet now would have nothing to
        // undo in the media folder.
        QVERIFY(!QFile::exists(mediaFolder() + QStringLiteral("/declaration.pdf")));

        // A drop without any file is refused and changes nothing.
        QVERIFY(!m_state->acceptAttachmentDrop(ContributionsState::PaymentFile, {}));
        // A slot holds one file: of the two dropped, the first is taken.
        QVERIFY(m_state->acceptAttachmentDrop(ContributionsState::PaymentFile,
                                              {QUrl::fromLocalFile(dropped), QUrl::fromLocalFile(picked)}));
        QCOMPARE(m_state->form()->paymentFileName(), QStringLiteral("paiement-2.png"));
        QCOMPARE(readFile(mediaFolder() + QStringLiteral("/paiement-2.png")), QByteArray("PNG pay"));

        QVERIFY(m_state->saveUrssafDeclaration());
        QTRY_VERIFY(!chain()->isOpen(ContributionsState::declarationSheet));
        // A copy and not a reference, because the store's list is replaced by the saves below
        // while d still serves for comparison.
        const URSSAFDeclaration d = m_store->urssafDeclarations().first();
        QCOMPARE(d.declarationFileURL, std::optional<QUrl>(QUrl::fromLocalFile(mediaFolder() + QStringLiteral("/declaration.pdf"))));
        QCOMPARE(d.paymentFileURL, std::optional<QUrl>(QUrl::fromLocalFile(mediaFolder() + QStringLiteral("/paiement-2.png"))));
        // Taken after the first save, so it holds both copies; any second copy of either file
        // would lengthen the list.
        const QStringList before = QDir(mediaFolder()).entryList(QDir::Files);

        // Saved again without touching its files: the same copies, no new one.
        m_state->editURSSAFDeclaration(idText(d.id));
        // Changes only the notes, to give the sheet something to save while both slots keep their
        // stored origin.
        m_state->form()->setUrssafFormNotes(QStringLiteral("revue"));
        QVERIFY(m_state->saveUrssafDeclaration());
        QTRY_VERIFY(!chain()->isOpen(ContributionsState::declarationSheet));
        QCOMPARE(m_store->urssafDeclarations().first().declarationFileURL, d.declarationFileURL);
        QCOMPARE(QDir(mediaFolder()).entryList(QDir::Files), before);

        // Cleared: the slot empties, the file stays until the save drops it.
        m_state->editURSSAFDeclaration(idText(d.id));
        m_state->clearAttachment(ContributionsState::PaymentFile);
        QCOMPARE(m_state->form()->paymentFileName(), QString());
        // The removal waits for the save, so someone who clears the slot and then leaves the sheet
        // still has the file.
        QVERIFY(QFile::exists(mediaFolder() + QStringLiteral("/paiement-2.png")));
        QVERIFY(m_state->saveUrssafDeclaration());
        QTRY_VERIFY(!saving());
        QVERIFY(!m_store->urssafDeclarations().first().paymentFileURL);
        QTRY_VERIFY(!QFile::exists(mediaFolder() + QStringLiteral("/paiement-2.png")));
    }

    // Files dropped in a sheet that is then left, or replaced by another
    // drop, leave the media folder with it; the one saved stays.
    void aLeftSheetLeavesNoCopy()
    {
        const QString first = writeFile(m_sandbox->userPath(QStringLiteral("scans/recu.pdf")), "%PDF one");
        const QString second = writeFile(m_sandbox->userPath(QStringLiteral("scans/preuve.pdf")), "%PDF two");
        const QStringList before = QDir(mediaFolder()).entryList(QDir::Files);
        // Closes the sheet as a user would. The dropped file counts as a change, so the close may
        // first raise the warning, which is then confirmed.
        const auto leave = [this] {
            chain()->requestClose(chain()->keyOf(ContributionsState::declarationSheet));
            if (m_services->sheets()->unsavedChanges()->showUnsavedChangesAlert())
                m_services->sheets()->unsavedChanges()->runUnsavedChangesCloseAction();
        };

        m_state->openNewDeclaration();
        QVERIFY(m_state->acceptAttachmentDrop(ContributionsState::DeclarationFile, {QUrl::fromLocalFile(first)}));
        QVERIFY(m_state->acceptAttachmentDrop(ContributionsState::DeclarationFile, {QUrl::fromLocalFile(second)}));
        // The second drop takes the slot but does not delete the first copy yet; both stay until
        // the sheet ends.
        QCOMPARE(QDir(mediaFolder()).entryList(QDir::Files).size(), before.size() + 2);
        leave();
        QVERIFY(!chain()->isOpen(ContributionsState::declarationSheet));
        // Leaving without saving removes both copies, the replaced one included.
        QCOMPARE(QDir(mediaFolder()).entryList(QDir::Files), before);

        // The same two drops, this time saved: only the copy the declaration refers to may remain.
        m_state->openNewDeclaration();
        QVERIFY(m_state->acceptAttachmentDrop(ContributionsState::PaymentFile, {QUrl::fromLocalFile(first)}));
        QVERIFY(m_state->acceptAttachmentDrop(ContributionsState::PaymentFile, {QUrl::fromLocalFile(second)}));
        QVERIFY(m_state->saveUrssafDeclaration());
        QTRY_VERIFY(!chain()->isOpen(ContributionsState::declarationSheet));
        const std::optional<QUrl> kept = m_store->urssafDeclarations().first().paymentFileURL;
        QVERIFY(kept);
        // The folder listing comes sorted by name, so the expected list is sorted too before the
        // comparison.
        QStringList after = before;
        after << kept->fileName();
        after.sort();
        QCOMPARE(QDir(mediaFolder()).entryList(QDir::Files), after);
    }

    // A session from elsewhere naming a file of the user's home: the save
    // keeps the path as it is, copies nothing, and the viewer opens nothing.
    void neverCopiesAHostileStoredPath()
    {
        // A file outside the media folder. Only its name and path may show up in what follows,
        // never its content.
        const QString secret = writeFile(m_sandbox->userPath(QStringLiteral(".ssh/id_ed25519")), "PRIVATE KEY");
        URSSAFDeclaration d = stored("hostile", 10);
        d.declarationFileURL = QUrl::fromLocalFile(secret);
        m_store->setUrssafDeclarations({d});
        m_state->editURSSAFDeclaration(idText(d.id));
        // Nothing has been edited, yet the save runs. The slot's origin is stored, not picked, and
        // this is what keeps the file from being copied.
        QVERIFY(m_state->saveUrssafDeclaration());
        QTRY_VERIFY(!saving());
        QVERIFY(!QFile::exists(mediaFolder() + QStringLiteral("/id_ed25519")));
        // The content must not enter the session's embedded media either, since it would then
        // travel with the saved session.
        QVERIFY(m_store->embeddedMediaCache().isEmpty());
        QCOMPARE(m_store->urssafDeclarations().first().declarationFileURL, d.declarationFileURL);

        m_state->openURSSAFAttachments(idText(d.id));
        // The viewer still names the attachment, because the name comes from the stored path
        // without opening the file.
        QCOMPARE(m_state->viewerDeclarationFileName(), QStringLiteral("id_ed25519"));
        m_state->previewAttachment(ContributionsState::DeclarationFile);
        QVERIFY(!chain()->isOpen(ContributionsState::previewSheet));
        // A destination is ready for the panel, so the missing output file comes from the refused
        // source and not from a cancelled choice.
        m_panels->answers.enqueue(QUrl::fromLocalFile(m_sandbox->userPath(QStringLiteral("out/key"))));
        m_state->exportAttachmentAs(ContributionsState::DeclarationFile);
        QVERIFY(!QFile::exists(m_sandbox->userPath(QStringLiteral("out/key"))));
        // The refusal is told to the user through the same alert as a failed write.
        QCOMPARE(m_services->alertTitles.last(), QStringLiteral("Export impossible"));
    }

    void previewsAndExportsAttachments()
    {
        // This file lies in the media folder, so preview and export both accept it, unlike the
        // path of the previous test.
        const QString copy = writeFile(mediaFolder() + QStringLiteral("/recu.pdf"), "%PDF receipt");
        URSSAFDeclaration d = stored("files", 10);
        d.paymentFileURL = QUrl::fromLocalFile(copy);
        m_store->setUrssafDeclarations({d});
        m_state->openURSSAFAttachments(idText(d.id));
        QVERIFY(chain()->isOpen(ContributionsState::viewerSheet));
        // An empty slot gives an empty name, while the other slot is shown as usual.
        QCOMPARE(m_state->viewerDeclarationFileName(), QString());
        QCOMPARE(m_state->viewerPaymentFileName(), QStringLiteral("recu.pdf"));
        m_state->previewAttachment(ContributionsState::PaymentFile);
        const QString previewKey = chain()->keyOf(ContributionsState::previewSheet);
        QVERIFY(!previewKey.isEmpty());
        // The preview is stacked on the viewer as its child, so closing it leads back to the list
        // of attachments.
        QCOMPARE(chain()->parentOf(previewKey), chain()->keyOf(ContributionsState::viewerSheet));
        // The address is looked up by the sheet's key, which ties it to this one opened preview.
        QCOMPARE(m_state->previewURL(previewKey), QUrl::fromLocalFile(copy));

        const QString target = m_sandbox->userPath(QStringLiteral("export/recu.pdf"));
        m_panels->answers.enqueue(QUrl::fromLocalFile(target));
        m_state->exportAttachmentAs(ContributionsState::PaymentFile);
        // The panel is offered the stored file's own name.
        QCOMPARE(m_panels->suggestedNames, QStringList{QStringLiteral("recu.pdf")});
        QCOMPARE(readFile(target), QByteArray("%PDF receipt"));
        QVERIFY(m_services->alertTitles.isEmpty());

        // A place that cannot be written: the failure is shown.
        m_panels->answers.enqueue(QUrl::fromLocalFile(m_sandbox->root() + QStringLiteral("/no/such/folder/recu.pdf")));
        m_state->exportAttachmentAs(ContributionsState::PaymentFile);
        QCOMPARE(m_services->alertTitles, QStringList{QStringLiteral("Export impossible")});
    }

    // One row for each kind of setting. The months column lists the reminders expected, in order,
    // and firingDay the day they fire.
    void schedulesTheReminders_data()
    {
        QTest::addColumn<bool>("monthly");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QList<int>>("months");
        QTest::addColumn<int>("firingDay");
        // A quarter is declared in the month after it ends: January for the fourth, April for the
        // first, then July and October.
        QTest::newRow("quarterly") << false << 5 << true << QList<int>{1, 4, 7, 10} << 5;
        // Day 31 does not exist in every month, so the reminder fires on the 28th, a day that even
        // February always has.
        QTest::newRow("monthly, day 31") << true << 31 << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << 28;
        // With reminders off no request is expected, so the firing day is never compared.
        QTest::newRow("off") << true << 1 << false << QList<int>{} << 0;
    }
    void schedulesTheReminders()
    {
        QFETCH(bool, monthly);
        QFETCH(int, day);
        QFETCH(bool, enabled);
        QFETCH(QList<int>, months);
        QFETCH(int, firingDay);
        // Reminders of an earlier setting are replaced.
        m_notifications->add(NotificationRequest{QStringLiteral("urssaf-declaration-reminder-month-2"), {}, {}, true,
                                                 NotificationTrigger::after(1000), {}});
        m_accounting->openSettingsSheet();
        ContributionSettingsState *draft = m_state->settingsDraft();
        draft->setIsMonthly(monthly);
        draft->setDeclarationDayOfMonth(day);
        draft->setReminderEnabled(enabled);
        QVERIFY(m_services->sheets()->unsavedChanges()->settingsDirty());
        // The notice names the day chosen, 31 for instance, and not the day 28 on which the
        // reminder really fires.
        QVERIFY(draft->reminderNotice().contains(QStringLiteral(" le ") + QString::number(day) + QStringLiteral(" de chaque")));
        QVERIFY(m_state->saveUrssafSettings());
        QTRY_VERIFY(!chain()->isOpen(ContributionsState::settingsSheet));
        // The setting is stored as chosen; only the trigger is limited to 28.
        QCOMPARE(m_store->urssafSettings().declarationDayOfMonth, day);
        QList<int> scheduled;
        for (const NotificationRequest &request : m_notifications->pendingRequests()) {
            QVERIFY(request.identifier.startsWith(QStringLiteral("urssaf-declaration-reminder-month-")));
            // The month is the last part of the identifier, after the final hyphen.
            const int month = request.identifier.section(QLatin1Char('-'), -1).toInt();
            QCOMPARE(request.trigger, NotificationTrigger::onDate(month, firingDay, 9, 0, true));
            QCOMPARE(request.title, QStringLiteral("📋 Rappel déclaration URSSAF"));
            scheduled.append(month);
        }
        QCOMPARE(scheduled, months);
        // Each save clears the delivered reminders of all twelve months, whatever the frequency
        // and even when reminders are off, so none is left from an earlier setting.
        QCOMPARE(m_notifications->removedDelivered.size(), 12);
    }

    // Rates are shown and typed with a comma, without needless decimals: 12.3 gives "12,3" and 22
    // gives "22".
    void readsRatesInFrenchForm()
    {
        m_accounting->openSettingsSheet();
        ContributionSettingsState *draft = m_state->settingsDraft();
        QCOMPARE(draft->rateText(ContributionSettingsState::Sales), QStringLiteral("12,3"));
        QCOMPARE(draft->rateText(ContributionSettingsState::Services), QStringLiteral("22"));
        QVERIFY(draft->setRateText(ContributionSettingsState::Sales, QStringLiteral("13,5")));
        // Unlike an amount, a blank rate is refused and not read as 0, which would silently cancel
        // the contribution.
        QVERIFY(!draft->setRateText(ContributionSettingsState::Cfp, QString()));
        QVERIFY(!draft->setRateText(ContributionSettingsState::Cfp, QStringLiteral("abc")));
        QCOMPARE(draft->draft().microRateSales, 13.5);
        // Both refused texts have left the previous rate in place.
        QCOMPARE(draft->draft().cfpRate, 0.2);
        // Switching the regime keeps every rate.
        draft->setRegime(QStringLiteral("bnc"));
        draft->setRegime(QStringLiteral("microEntrepreneur"));
        QCOMPARE(draft->draft().microRateSales, 13.5);
    }

    // The run follows the documents; the same values save nothing.
    void keepsTheAutomaticDeclarationInStep()
    {
        AccountingData d = data();
        // Changing the documents is enough to start the run. It happens a little later, so the
        // result is awaited.
        m_store->setDocuments({invoice("june", paid, at(2025, 6, 2), {line(100, 2)})});
        QTRY_COMPARE(m_store->urssafDeclarations().size(), 1);
        const URSSAFDeclaration created = m_store->urssafDeclarations().first();
        QVERIFY(created.isAutoGenerated);
        // Automatic declarations are made per month and for the current one, June, although the
        // settings are quarterly by default.
        QCOMPARE(created.periodIndex, 6);
        // The identifier carries the year and the month, so each automatic declaration has its own
        // notification.
        QVERIFY(m_notifications->pending(QStringLiteral("auto-urssaf-2025-6")));
        // The run saves in the background, counted apart from the saves that the section shows.
        QTRY_COMPARE(m_services->backgroundSaves, 1);

        // An edit that changes nothing can still start the run, which has to notice that its
        // values are the same.
        m_store->editDocuments([](QList<CommercialDocumentItem> &) {});
        // That nothing happens cannot be awaited, so the event loop gets a short time in which an
        // unwanted save would show.
        QTest::qWait(20);
        QCOMPARE(m_services->backgroundSaves, 1);
        QCOMPARE(m_store->urssafDeclarations(), QList<URSSAFDeclaration>{created});

        // Excluded from the receipts book: the month has no revenue left.
        m_store->editPreferences([](AppPreferences &p) { p.recipeBookExcludedIDs = {id("june")}; });
        // Without revenue, the automatic declaration is removed and not kept at zero, and that
        // removal is saved as well.
        QTRY_VERIFY(m_store->urssafDeclarations().isEmpty());
        QCOMPARE(m_services->backgroundSaves, 2);

        // The main window coming up runs it too.
        m_store->editPreferences([](AppPreferences &p) { p.recipeBookExcludedIDs.clear(); });
        QTRY_COMPARE(m_store->urssafDeclarations().size(), 1);
        // Empties the list by hand, so that the declaration can be seen to come back after the
        // signal.
        m_store->setUrssafDeclarations({});
        Q_EMIT m_services->rootAppeared();
        QTRY_COMPARE(m_store->urssafDeclarations().size(), 1);
    }

    // "Nouveau" proposes the period just ended, whose months may hold
    // automatic estimates: the declaration saved replaces them, so the year
    // counts each month once. A failed save brings them back.
    void aDeclarationReplacesTheEstimatesOfItsMonths_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<QList<int>>("estimateMonths");
        QTest::addColumn<QList<int>>("keptMonths");
        // On 15 June the last ended month is May, so only the estimate of May gives way.
        QTest::newRow("last month") << int(URSSAFDeclarationFrequency::monthly) << QList<int>{4, 5, 6}
                                    << QList<int>{4, 6};
        // The first quarter covers months 1 to 3, whose estimates all go; April lies outside it
        // and stays.
        QTest::newRow("last quarter") << int(URSSAFDeclarationFrequency::trimestrial) << QList<int>{1, 2, 3, 4}
                                      << QList<int>{4};
        // The quarter replaces whatever estimates its months have, here February and March,
        // without needing all three.
        QTest::newRow("last quarter, two of its months estimated")
            << int(URSSAFDeclarationFrequency::trimestrial) << QList<int>{2, 3, 5} << QList<int>{5};
    }
    void aDeclarationReplacesTheEstimatesOfItsMonths()
    {
        QFETCH(int, frequency);
        QFETCH(QList<int>, estimateMonths);
        QFETCH(QList<int>, keptMonths);
        // Set before the sheet opens, because a new form takes its frequency and its proposed
        // period from the settings.
        m_store->editUrssafSettings(
            [&](URSSAFSettings &s) { s.declarationFrequency = URSSAFDeclarationFrequency(frequency); });
        QList<URSSAFDeclaration> estimates;
        for (int month : estimateMonths) {
            URSSAFDeclaration e;
            e.id = QUuid::createUuid();
            e.year = 2025;
            e.periodIndex = month;
            e.frequency = URSSAFDeclarationFrequency::monthly;
            // Each month has its own amount, so the year's total shows which estimates are left.
            // For the quarter with four estimates: 40 for April, plus 220 and 2 for the new
            // declaration, makes 262.
            e.cotisationAmount = 10 * month;
            e.createdAt = fixedNow;
            e.isAutoGenerated = true;
            estimates.append(e);
        }
        m_store->setUrssafDeclarations(estimates);
        const QString database = AppDataStore::defaultDatabaseURL().toLocalFile();

        m_state->openNewDeclaration();
        m_state->form()->setUrssafFormCAPrestaBNC(QStringLiteral("1000"));
        // Makes the first save fail, after the estimates have already given way to the new
        // declaration in memory.
        QVERIFY(SlowSaves::blockSaves(database));
        QVERIFY(m_state->saveUrssafDeclaration());
        QTRY_VERIFY(!saving());
        QVERIFY(chain()->isOpen(ContributionsState::declarationSheet));
        // The declaration added and the estimates removed are both undone, so the store again
        // holds only what it had before.
        QCOMPARE(m_store->urssafDeclarations().size(), estimates.size());

        // Frees the database's path, which a folder was occupying. The same open sheet can then be
        // saved again.
        QVERIFY(QDir(database).removeRecursively());
        QVERIFY(m_state->saveUrssafDeclaration());
        QTRY_VERIFY(!chain()->isOpen(ContributionsState::declarationSheet));
        // Summed from the store itself, to be compared with the two places that show the year's
        // total.
        double expected = 0;
        QList<int> kept;
        for (const URSSAFDeclaration &d : m_store->urssafDeclarations()) {
            expected += d.cotisationAmount + d.cfpAmount + d.versementLiberatoireAmount;
            if (d.isAutoGenerated)
                kept.append(int(d.periodIndex));
        }
        QCOMPARE(kept, keptMonths);
        QCOMPARE(m_store->urssafDeclarations().size(), keptMonths.size() + 1);
        // Row 0 is the header of the newest year, here the only one.
        const QModelIndex header = m_state->declarations()->index(0);
        QVERIFY(header.data(DeclarationsModel::IsHeaderRole).toBool());
        QCOMPARE(header.data(DeclarationsModel::YearContributionsTextRole).toString(),
                 QStringLiteral("Cotisations : ") + FrenchFormat::euro(expected));
        // The summary of the year counts each period once too.
        QCOMPARE(AccountingSummary::summaryContributions(AccountingData::fromStore(*m_store), 2025), expected);
        // Reads the file back, to prove that the estimates are gone from the saved session and not
        // just from memory.
        const std::optional<AppDatabase> file = StoreSandbox::readSession(database);
        QVERIFY(file && file->urssafDeclarations);
        QCOMPARE(file->urssafDeclarations->size(), keptMonths.size() + 1);
    }

    // An edit that moves a declaration onto a month holding an automatic
    // declaration takes that one out too: the year counts the month once.
    void anEditedDeclarationReplacesTheEstimatesOfItsNewMonths()
    {
        // This local list hides the helper of the same name, so the records are built by hand
        // here.
        QList<URSSAFDeclaration> stored;
        URSSAFDeclaration own;
        own.id = QUuid::createUuid();
        own.year = 2025;
        // Starts in March, a month without an estimate, so the conflict appears only with the
        // move.
        own.periodIndex = 3;
        own.frequency = URSSAFDeclarationFrequency::monthly;
        own.cotisationAmount = 250;
        own.createdAt = fixedNow;
        stored << own;
        // May is the month the declaration moves to. June is a control that has to survive.
        for (int month : {5, 6}) {
            URSSAFDeclaration e;
            e.id = QUuid::createUuid();
            e.year = 2025;
            e.periodIndex = month;
            e.frequency = URSSAFDeclarationFrequency::monthly;
            e.cotisationAmount = 10 * month;
            e.createdAt = fixedNow;
            e.isAutoGenerated = true;
            stored << e;
        }
        m_store->setUrssafDeclarations(stored);
        m_state->editURSSAFDeclaration(idText(own.id));
        QVERIFY(chain()->isOpen(ContributionsState::declarationSheet));
        m_state->form()->selectURSSAFPeriod(5);
        QVERIFY(m_state->saveUrssafDeclaration());
        QTRY_VERIFY(!chain()->isOpen(ContributionsState::declarationSheet));
        QList<int> estimated;
        double expected = 0;
        for (const URSSAFDeclaration &d : m_store->urssafDeclarations()) {
            expected += d.cotisationAmount + d.cfpAmount + d.versementLiberatoireAmount;
            // The declaration without the automatic flag is the edited one: it has to be in May,
            // and still be a single record.
            if (d.isAutoGenerated)
                estimated << int(d.periodIndex);
            else
                QCOMPARE(d.periodIndex, 5);
        }
        QCOMPARE(estimated, QList<int>{6});
        // Three records become two: the edited declaration and the estimate for June.
        QCOMPARE(m_store->urssafDeclarations().size(), 2);
        QCOMPARE(AccountingSummary::summaryContributions(AccountingData::fromStore(*m_store), 2025), expected);
        // The replaced estimate has to be gone from the saved file too, or it would be back when
        // the session is next opened.
        const std::optional<AppDatabase> file = StoreSandbox::readSession(AppDataStore::defaultDatabaseURL().toLocalFile());
        QVERIFY(file && file->urssafDeclarations);
        QCOMPARE(file->urssafDeclarations->size(), 2);
    }

    // The sheet's status block follows the amount due (paid above zero,
    // declared at zero, none below); the year stepper stops at its bounds.
    void theSheetOffersTheStatusOfItsAmountAndStepsWithinItsYears()
    {
        m_state->openNewDeclaration();
        DeclarationFormState *form = m_state->form();
        // With nothing typed the total is 0. There is nothing to pay, only a declaration to make.
        QCOMPARE(form->statusBlock(), DeclarationFormState::DeclaredStatus);
        form->setUrssafFormCAPrestaBNC(QStringLiteral("1000"));
        // 1000 gives 220 and 2, a total of 222, so the payment status is offered.
        QCOMPARE(form->statusBlock(), DeclarationFormState::PaidStatus);
        // Has to come first: while the calculation is automatic, the contributions follow the
        // revenue and not the typed texts.
        form->setUrssafFormAutoCalculate(false);
        form->setUrssafFormCotisation(QStringLiteral("0"));
        form->setUrssafFormCFP(QStringLiteral("0"));
        QCOMPARE(form->statusBlock(), DeclarationFormState::DeclaredStatus);
        // A total below zero (a rate read from a session made elsewhere)
        // offers neither block.
        chain()->closeAll();
        // Typed negative amounts are reset to 0, so a negative rate is the way to get below zero:
        // 1000 at -10 % is -100, plus 2 of CFP, which makes -98.
        m_store->editUrssafSettings([](URSSAFSettings &s) { s.microRateServices = -10; });
        m_state->openNewDeclaration();
        // The form object is the same for every opening of the sheet, so the pointer fetched at
        // the start is still good.
        form->setUrssafFormCAPrestaBNC(QStringLiteral("1000"));
        QVERIFY(form->totalDue() < 0);
        QCOMPARE(form->statusBlock(), DeclarationFormState::NoStatus);
        chain()->closeAll();
        m_state->openNewDeclaration();

        form->setUrssafFormYear(DeclarationFormState::firstYear + 1);
        QVERIFY(form->canStepYearDown());
        // Two steps down from one year above the limit: the first reaches it, the second has no
        // effect.
        form->stepYear(-1);
        form->stepYear(-1);
        QCOMPARE(form->urssafFormYear(), DeclarationFormState::firstYear);
        QVERIFY(!form->canStepYearDown());
        QVERIFY(form->canStepYearUp());
        form->setUrssafFormYear(DeclarationFormState::lastYear);
        QVERIFY(!form->canStepYearUp());
        form->stepYear(1);
        QCOMPARE(form->urssafFormYear(), DeclarationFormState::lastYear);
    }

    // The list reads a header per year, newest first, then that year's
    // declarations by period, newest first, equal periods in store order;
    // the rows follow a change of the store and find their declaration.
    void listsTheDeclarationsByYearNewestFirst()
    {
        struct Stored
        {
            const char *key;
            int year;
            int period;
            double cotisation;
        };
        const QList<Stored> session{{"a", 2023, 2, 10}, {"b", 2025, 1, 20}, {"c", 2024, 4, 30},
                                    {"d", 2025, 3, 40}, {"e", 2023, 4, 50}, {"f", 2025, 1, 60}};
        QList<URSSAFDeclaration> list;
        for (const Stored &s : session) {
            URSSAFDeclaration d = stored(s.key, s.cotisation);
            d.year = s.year;
            d.periodIndex = s.period;
            list.append(d);
        }
        m_store->setUrssafDeclarations(list);
        // Turns the model into a flat list of texts, a header as year and total, a row as its
        // declaration's id, so that one comparison checks order, grouping and sums.
        const auto rows = [this] {
            QStringList read;
            bool found = true;
            DeclarationsModel *model = m_state->declarations();
            for (int i = 0; i < model->rowCount(); ++i) {
                const QModelIndex index = model->index(i);
                if (index.data(DeclarationsModel::IsHeaderRole).toBool()) {
                    read.append(index.data(DeclarationsModel::YearTextRole).toString() + QLatin1Char(' ')
                                + index.data(DeclarationsModel::YearContributionsTextRole).toString());
                } else {
                    const QString declaration = index.data(DeclarationsModel::DeclarationIDRole).toString();
                    // Checks the way back as well: looking up the id has to give the row it was
                    // read from.
                    found = found && model->rowOf(declaration) == i;
                    read.append(declaration);
                }
            }
            // A failed lookup is added as an extra line, so the comparison fails and says why.
            if (!found)
                read.append(QStringLiteral("a row not found by its declaration"));
            return read;
        };
        const auto due = [](double amount) { return QStringLiteral("Cotisations : ") + FrenchFormat::euro(amount); };
        const QString b = idText(id("b")), d = idText(id("d")), f = idText(id("f"));
        // In 2025, d comes first with period 3, then b and f, both of period 1, in store order.
        // The total is 40 + 20 + 60 = 120.
        QCOMPARE(rows(), (QStringList{QStringLiteral("2025 ") + due(120), d, b, f, QStringLiteral("2024 ") + due(30),
                                      idText(id("c")), QStringLiteral("2023 ") + due(60), idText(id("e")),
                                      idText(id("a"))}));
        QCOMPARE(m_state->declarations()->rowOf(idText(id("none"))), -1);

        // A row read before the change reads the new declaration after it.
        list[3].periodIndex = 0;
        list[3].cotisationAmount = 5;
        // Removed after the edits above, since taking out index 2 shifts d from index 3. It was
        // the only declaration of 2024, so that year's header has to vanish too.
        list.removeAt(2);
        m_store->setUrssafDeclarations(list);
        // The 2025 total is now 20 + 60 + 5 = 85, while 2023 is unchanged.
        QCOMPARE(rows(), (QStringList{QStringLiteral("2025 ") + due(85), b, f, d, QStringLiteral("2023 ") + due(60),
                                      idText(id("e")), idText(id("a"))}));
        // Row 3 held f before the change and holds d now, so the model must not serve an amount
        // kept from the earlier order.
        QCOMPARE(m_state->declarations()->index(3).data(DeclarationsModel::DueTextRole).toString(),
                 FrenchFormat::euro(5));
    }
};

QTEST_MAIN(TestContributionsState)
#include "tst_contributions_state.moc"
