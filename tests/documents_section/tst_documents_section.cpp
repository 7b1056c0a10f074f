// The documents section's state over a store and fake services: the status
// menu and its choices, the expired-quotes check, conversion and duplication
// (and what a failed save leaves), the document e-mail and the reminder URL,
// saving a copy of a stored PDF, the deposit counted once, and the deposit
// decisions still awaited.

#include "components/app_alert.h"
#include "components/french_format.h"
#include "documents/document_fixture.h"
#include "documents/document_status.h"
#include "documents/page/document_pdf.h"
#include "documents/section/documents_state.h"
#include "documents/section/documents_view.h"
#include "documents_section/recording_mailer.h"
#include "lists/list_data.h"
#include "lists/lists_state.h"
#include "components/unsaved_changes.h"
#include "sheets/sheet_chain.h"
#include "store/store_sandbox.h"
#include "support/fake_file_panels.h"
#include "support/fake_section_services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

using DocFixture::id;

namespace {

// The state's methods take document ids as text, and selectedDocumentID() is compared with this
// exact form. QUuid writes lower-case hex, so without toUpper() the comparisons on the selection
// would fail even for the right document.
QString idText(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

// Unpacks the menu entries the state hands over as variants. QVariant::value() gives a
// default-constructed value when the type does not match, so a changed entry type shows up as
// wrong names in the comparison, not as an error here.
QStringList names(const QVariantList &entries)
{
    QStringList result;
    for (const QVariant &entry : entries)
        result << entry.value<DocumentStatusEntryValue>().name;
    return result;
}

// The first name ends up in the "Bonjour Jeanne" greeting, and the plus sign in the address has to
// come out as %2B in the reminder URL. Changing either one breaks the e-mail tests.
ClientItem client()
{
    ClientItem c = Fixture::person("client", QStringLiteral("Jeanne"), QStringLiteral("Martin"));
    c.email = QStringLiteral("jeanne+compta@exemple.fr");
    return c;
}

} // namespace

// Each test puts documents in the store, calls the state with ids as text, then reads the store
// again or asks the state for a fresh detail or card. Alerts are not shown: the fake services keep
// the last one, and press() answers it. Saving and the selection that follows can finish later,
// which is why those checks use the QTRY macros while checks on the store's memory mostly do not.
class TestDocumentsSection : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreSandbox> m_sandbox;
    // Has the test object as parent, and that object lives for the whole run, so cleanup() deletes
    // the store itself to give every test a new one.
    AppDataStore *m_store = nullptr;
    std::unique_ptr<FakeSectionServices> m_services;
    std::unique_ptr<DocumentsState> m_state;
    // Neither init() nor cleanup() resets it, so titles and suggested names pile up from one test
    // to the next. Tests therefore look at last() or compare sizes before and after, and should
    // use up every answer they enqueue.
    FakeFilePanels m_panels;
    // Fixed day given to the state through its today provider, so expiry and lateness do not
    // depend on the clock of the machine.
    const QDate m_today{2026, 3, 20};

    // Looks the document up again at each call, so a check sees the store as it is now and no
    // pointer is kept across a change of the list. Callers dereference the result at once: the
    // document has to be in the store.
    const CommercialDocumentItem *stored(const QUuid &documentID) const { return DocFixture::find(*m_store, documentID); }
    // Saves fail until unblocked: the session file's place is a folder.
    void blockSaves()
    {
        // The file goes first because mkpath() cannot make a folder where a file stands. The inner
        // folder keeps the place from being empty, so it cannot simply be replaced by a file or
        // removed as an empty folder.
        QFile::remove(m_sandbox->databasePath());
        QDir().mkpath(m_sandbox->databasePath() + QStringLiteral("/blocked"));
    }
    // Frees the path again so that the next save can create its file. The documents held in the
    // store's memory are not touched.
    void unblockSaves() { QDir(m_sandbox->databasePath()).removeRecursively(); }
    // Runs the button of the last alert card with that label.
    void press(const QString &label)
    {
        // A failing QVERIFY leaves press() but not the test that called it: the failure is
        // recorded and the caller's next lines still run.
        QVERIFY(m_services->alert);
        for (AppDialogButton *button : m_services->alert->buttons()) {
            if (button->label() == label) {
                // Returns right after the action, since a button may raise another alert and the
                // list being walked would then belong to the former one.
                button->run();
                return;
            }
        }
        // Reached when no label is equal to the requested text, so a changed wording makes the
        // test fail instead of leaving the alert unanswered.
        QFAIL(qPrintable(QStringLiteral("no button ") + label));
    }
    // Labels in the order of the alert's buttons, so comparisons check the order too. An alert
    // must have been raised before the call; the tests compare the alert titles first.
    QStringList buttonLabels() const
    {
        QStringList labels;
        for (AppDialogButton *button : m_services->alert->buttons())
            labels << button->label();
        return labels;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so rows share no
    // documents. The sandbox is made before the store, the services are built on the store, and
    // the state on both.
    void init()
    {
        m_sandbox = std::make_unique<StoreSandbox>();
        m_store = new AppDataStore(this);
        DocFixture::resetStore(*m_store);
        m_store->setClients({client()});
        m_services = std::make_unique<FakeSectionServices>(m_store);
        m_state = std::make_unique<DocumentsState>(m_store, m_services.get());
        // The provider is called later, so it captures the test object, which outlives the state,
        // and not a local copy of the date.
        m_state->setTodayProvider([this] { return m_today; });
    }
    void cleanup()
    {
        // Takes things down in the reverse order of init(): the state was given the services and
        // the store, and the services the store, so each one goes before what it relies on. The
        // sandbox is last, once nothing of the store is left.
        m_state.reset();
        m_services.reset();
        delete m_store;
        m_store = nullptr;
        m_sandbox.reset();
    }

    // Status menu ------------------------------------------------------------------------------
    void statusMenu_data()
    {
        // The column names and types have to match the QFETCH lines of statusMenu(), which look
        // them up by name while the test runs.
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QStringList>("entries");

        // A complete draft is offered each status but its own. The user's own status comes last
        // because statusMenu() appends it to the standard list.
        QTest::newRow("complete draft quote") << false << "q-draft" << true << "menu" << QStringList{"Envoyé", "Validé", "Refusé", "En négociation"};
        // An incomplete draft gets another area, not just an empty menu, which lets the panel tell
        // it from a refused quote below, whose area is still "menu" with no entries.
        QTest::newRow("incomplete draft quote") << false << "q-draft" << false << "incompleteDraft" << QStringList{};
        QTest::newRow("sent quote") << false << "q-sent" << true << "menu" << QStringList{"Validé", "Refusé", "En négociation"};
        // Neither back to "envoyé" or "brouillon", nor "refusé".
        QTest::newRow("validated quote") << false << "q-valid" << true << "menu" << QStringList{"En négociation"};
        QTest::newRow("refused quote") << false << "q-refused" << true << "menu" << QStringList{};
        // A status of the user's own does not lock the quote: unlike a sent or validated quote, it
        // can go back to "Brouillon".
        QTest::newRow("own status, complete") << false << "q-own" << true << "menu"
                                              << QStringList{"Brouillon", "Envoyé", "Validé", "Refusé"};
        // Without a client the quote may only return to draft; the statuses that need a complete
        // document are left out.
        QTest::newRow("own status, incomplete") << false << "q-own" << false << "menu" << QStringList{"Brouillon"};
        // Invoices only move forward: draft to sent or paid, sent to paid, and paid to nothing.
        // The user's own quote status exists in these rows too but does not appear in an invoice's
        // menu.
        QTest::newRow("complete draft invoice") << true << "i-draft" << true << "menu" << QStringList{"Envoyé", "Payé"};
        QTest::newRow("sent invoice") << true << "i-sent" << true << "menu" << QStringList{"Payé"};
        QTest::newRow("paid invoice") << true << "i-paid" << true << "menu" << QStringList{};
    }
    void statusMenu()
    {
        QFETCH(bool, invoice);
        QFETCH(QString, status);
        QFETCH(bool, complete);
        QFETCH(QString, area);
        QFETCH(QStringList, entries);

        QList<TagItem> quoteStatuses = DocFixture::quoteStatuses();
        quoteStatuses << Fixture::tag("q-own", QStringLiteral("En négociation"));
        m_store->setQuoteStatuses(quoteStatuses);
        // Kept in a variable because constData() points into it; a temporary would be gone before
        // the fixture reads the key.
        const QByteArray key = status.toUtf8();
        CommercialDocumentItem document = invoice ? DocFixture::invoice("doc", key.constData(), {DocFixture::serviceLine(100)})
                                                  : DocFixture::quote("doc", key.constData(), {DocFixture::serviceLine(100)});
        // Every row has a service line, so the client alone decides whether the document is
        // complete.
        if (complete)
            document.clientID = id("client");
        m_store->setDocuments({document});
        m_state->selectDocument(idText(document.id));
        const DocumentDetailValue detail = m_state->detail();
        QCOMPARE(detail.statusArea, area);
        // Compares whole lists, so a missing entry, an extra one or a different order all fail.
        QCOMPARE(names(detail.statusMenu), entries);
    }

    void choosingAStatus()
    {
        CommercialDocumentItem quote = DocFixture::quote("q", "q-draft", {DocFixture::serviceLine(100)});
        quote.clientID = id("client");
        CommercialDocumentItem imported = DocFixture::quote("imp", "q-draft");
        imported.sourceKind = CommercialDocumentSourceKind::importedPDF;
        imported.importedPDFURL = QUrl::fromLocalFile(m_sandbox->userPath("devis.pdf"));
        CommercialDocumentItem invoice = DocFixture::invoice("i", "i-sent", {DocFixture::serviceLine(100)});
        invoice.clientID = id("client");
        m_store->setDocuments({quote, imported, invoice});

        // Leaving the draft asks first: "Annuler" keeps the draft.
        m_state->chooseStatus(idText(quote.id), idText(id("q-sent")));
        QCOMPARE(m_services->alertTitles.last(), "Figer définitivement ce document ?");
        QVERIFY(m_services->alert->message().startsWith("Ce devis D-2026-001 va passer hors du statut Brouillon."));
        QVERIFY(m_services->alert->message().contains(", le devis conservera"));
        press("Annuler");
        QCOMPARE(stored(quote.id)->statusID, id("q-draft"));
        // "Confirmer" writes the status and the snapshot, then shows the quote.
        m_state->chooseStatus(idText(quote.id), idText(id("q-sent")));
        press("Confirmer");
        QCOMPARE(stored(quote.id)->statusID, id("q-sent"));
        // The status and the PDF snapshot are both there as soon as the button has run, whereas
        // the selection on the next line is waited for.
        QVERIFY(stored(quote.id)->pdfSnapshot);
        QTRY_COMPARE(m_state->selectedDocumentID(), idText(quote.id));

        // An imported PDF changes at once.
        const int alerts = m_services->alertTitles.size();
        // This quote has neither client nor lines and still moves to "sent": the completeness rule
        // and the freeze question concern documents composed in the application. An unchanged
        // alert count shows that nothing was asked.
        m_state->chooseStatus(idText(imported.id), idText(id("q-sent")));
        QCOMPARE(m_services->alertTitles.size(), alerts);
        QCOMPARE(stored(imported.id)->statusID, id("q-sent"));

        // "Payé" on an invoice opens the payment confirmation; the status waits.
        m_state->chooseStatus(idText(invoice.id), idText(id("i-paid")));
        // The invoice keeps "sent" until the payment is confirmed. The sheet's payload carries the
        // document and the target status, so the choice is not lost in between.
        QCOMPARE(stored(invoice.id)->statusID, id("i-sent"));
        SheetChain *chain = m_services->sheets()->chain();
        QVERIFY(chain->isOpen("paymentMethod"));
        const QVariantMap payload = chain->payload(chain->keyOf("paymentMethod")).toMap();
        QCOMPARE(payload.value("documentID").toString(), idText(invoice.id));
        QCOMPARE(payload.value("statusID").toString(), idText(id("i-paid")));
        // The flag is false when the user picks "Payé" by hand on an invoice without a deposit
        // line; incompleteDraftAndAutomaticPaid() covers the case where it is true.
        QVERIFY(!payload.value("deposit").toBool());

        // A failed save keeps the status in memory and says so.
        QTRY_COMPARE(m_services->pendingSaves, 0);
        blockSaves();
        // This entry point takes the id itself, asks nothing and applies the status directly, here
        // from sent to draft, a move the menu does not offer.
        m_state->setDocumentStatus(invoice.id, id("i-draft"));
        QTRY_COMPARE(m_services->feedbacks.size(), 1);
        QCOMPARE(m_services->feedbacks.last().title, "Mise à jour impossible");
        // A status change stays in memory after a failed save, unlike a conversion or a
        // duplication, which is undone.
        QCOMPARE(stored(invoice.id)->statusID, id("i-draft"));
    }

    void incompleteDraftAndAutomaticPaid()
    {
        // The draft has a line, but a discount line does not meet the need for one with a title,
        // and no client is set, so both reasons are expected in the message.
        CommercialDocumentItem draft = DocFixture::quote("q", "q-draft", {DocFixture::discountLine(5, false)});
        CommercialDocumentItem invoice
            = DocFixture::invoice("i", "i-draft", {DocFixture::serviceLine(1500), DocFixture::depositLine(300)});
        invoice.clientID = id("client");
        m_store->setDocuments({draft, invoice});

        m_state->showDraftNotReady(idText(draft.id));
        QCOMPARE(m_services->alertTitles.last(), "Document incomplet");
        // Searching for both reasons in one string also checks that they follow each other in this
        // order, with a single line break between them.
        QVERIFY(m_services->alert->message().contains("• Sélectionner un client\n• Ajouter au moins une ligne avec un titre"));

        // The editor's completion proposes the paid status of a draft invoice with a deposit line.
        m_services->sheets()->finishDocumentUpdate(invoice.id);
        QCOMPARE(m_services->alertTitles.last(), "Passage automatique en Payé");
        // The amount is the deposit's 300, not the service line's 1500, and it goes through the
        // same formatter as the message so that spaces and the currency sign agree.
        QVERIFY(m_services->alert->message().contains(FrenchFormat::euro(300)));
        press("Continuer");
        SheetChain *chain = m_services->sheets()->chain();
        const QVariantMap payload = chain->payload(chain->keyOf("paymentMethod")).toMap();
        // Here the payment sheet opens for a deposit, still with "i-paid" as the status to set
        // once it is confirmed.
        QVERIFY(payload.value("deposit").toBool());
        QCOMPARE(payload.value("statusID").toString(), idText(id("i-paid")));
    }

    // Expired quotes ---------------------------------------------------------------------------
    void expiredQuotesCheckRunsOnce()
    {
        CommercialDocumentItem expired = DocFixture::quote("old", "q-sent");
        expired.number = QStringLiteral("D-2026-003");
        // Expiry goes by day, not by hour. With today at 20 March, a validity of 19 March 23:30
        // has expired, while 20 March 00:05 is still valid all day.
        expired.validityDate = Fixture::at(m_today.addDays(-1), QTime(23, 30));
        CommercialDocumentItem today = DocFixture::quote("today", "q-sent");
        today.validityDate = Fixture::at(m_today, QTime(0, 5));
        CommercialDocumentItem accepted = DocFixture::quote("done", "q-valid");
        // Ten days past its date, but already validated, so it must not count: otherwise the alert
        // would speak of two quotes instead of naming one.
        accepted.validityDate = Fixture::at(m_today.addDays(-10));
        m_store->setDocuments({expired, today, accepted});

        ListsState lists(m_store, m_services.get());
        lists.setSelectedDocumentStatusFilterID({"00000000-0000-0000-0000-000000000001", idText(id("q-sent"))});
        lists.setSelectedDocumentKindFilter("Facture");
        m_state->kindFilterChanged(&lists);
        // Showing invoices does not use up the single check; it stays available for the first time
        // quotes are shown.
        QVERIFY(!m_state->hasCheckedExpiredQuotes());
        // A change of kind also tidies the status filter: of the two ids set above, only the one
        // of the sent status remains.
        QCOMPARE(lists.selectedDocumentStatusFilterID(), QStringList{idText(id("q-sent"))});
        QVERIFY(m_services->alertTitles.isEmpty());

        lists.setSelectedDocumentKindFilter("Devis");
        m_state->kindFilterChanged(&lists);
        QCOMPARE(m_services->alertTitles, QStringList{"Devis D-2026-003 expiré"});
        QVERIFY(!m_services->alert->showBackdrop());
        QCOMPARE(buttonLabels(), (QStringList{"Refusé", "Accepté", "Ne rien faire"}));
        // The answer writes the validated status at once, with no second question, since the quote
        // had already left the draft. The selection then moves to it.
        press("Accepté");
        QCOMPARE(stored(expired.id)->statusID, id("q-valid"));
        QTRY_COMPARE(m_state->selectedDocumentID(), idText(expired.id));

        // Never again in the life of the section.
        CommercialDocumentItem later = DocFixture::quote("later", "q-sent");
        later.validityDate = Fixture::at(m_today.addDays(-3));
        // Appends in place so that the quotes already handled stay in the store. This one expired
        // on 17 March and would raise an alert if the check ran again.
        m_store->editDocuments([&](auto &documents) { documents.append(later); });
        // The filter passes through the empty value first, so that going back to "Devis" is a real
        // change and not the same value set twice.
        lists.setSelectedDocumentKindFilter("");
        m_state->kindFilterChanged(&lists);
        lists.setSelectedDocumentKindFilter("Devis");
        m_state->kindFilterChanged(&lists);
        QCOMPARE(m_services->alertTitles.size(), 1);
    }

    void severalExpiredQuotesOnlyInform()
    {
        QList<CommercialDocumentItem> documents;
        // Quotes with no status at all count as expired without an answer too. With three of them
        // the alert gives the number and a single button, since one choice could not apply to
        // several quotes.
        for (const char *key : {"a", "b", "c"}) {
            CommercialDocumentItem quote = DocFixture::quote(key, nullptr);
            quote.validityDate = Fixture::at(m_today.addDays(-5));
            documents << quote;
        }
        m_store->setDocuments(documents);
        ListsState lists(m_store, m_services.get());
        lists.setSelectedDocumentKindFilter("Devis");
        m_state->kindFilterChanged(&lists);
        QCOMPARE(m_services->alertTitles, QStringList{"3 devis expirés sans suite"});
        QCOMPARE(buttonLabels(), QStringList{"J'ai compris"});
    }

    // Conversion and duplication ---------------------------------------------------------------
    void conversionAndDuplicationAreSavedLinkedAndSelected()
    {
        ProjectItem project = Fixture::project("p", QStringLiteral("Identité visuelle"));
        CommercialDocumentItem quote = DocFixture::quote("q", "q-valid", {DocFixture::serviceLine(100, 20)});
        quote.number = QStringLiteral("D-2026-004");
        // The link is held on both sides, by the quote and by the project. The conversion has to
        // carry it to the new invoice and also add that invoice to the project.
        quote.linkedProjectIDs = {project.id};
        project.linkedQuoteIDs = {quote.id};
        CommercialDocumentItem earlier = DocFixture::invoice("old", "i-paid");
        // Gives the numbering something to follow: after F-2026-007 the new invoice is F-2026-008.
        // The quote's own D-2026-004 plays no part, as invoices have their own series.
        earlier.number = QStringLiteral("F-2026-007");
        m_store->setProjects({project});
        m_store->setDocuments({earlier, quote});
        m_state->selectDocument(idText(quote.id));

        m_state->convertQuoteToInvoice(idText(quote.id));
        // New documents go to the front of the list. The item is taken by value, so it stays
        // usable after the duplication below changes that list.
        const CommercialDocumentItem invoice = m_store->documents().first();
        QCOMPARE(invoice.kind, CommercialDocumentKind::invoice);
        QCOMPARE(invoice.number, "F-2026-008");
        QCOMPARE(invoice.linkedQuoteID, quote.id);
        QCOMPARE(invoice.lines, quote.lines);
        QTRY_COMPARE(m_state->selectedDocumentID(), idText(invoice.id));
        QVERIFY(m_store->projects().first().linkedInvoiceIDs.contains(invoice.id));
        // Compares every field: converting leaves the quote exactly as it was, and the link is
        // stored on the invoice alone.
        QCOMPARE(*stored(quote.id), quote);

        m_state->duplicateDocument(idText(invoice.id));
        const CommercialDocumentItem copy = m_store->documents().first();
        // A copy takes the source's number with a suffix instead of the next free number. It
        // starts again as a draft and loses the link to the quote, but it stays attached to the
        // project.
        QCOMPARE(copy.number, "F-2026-008 - Copie");
        QCOMPARE(copy.statusID, id("i-draft"));
        QVERIFY(!copy.linkedQuoteID);
        QTRY_COMPARE(m_state->selectedDocumentID(), idText(copy.id));
        QVERIFY(m_store->projects().first().linkedInvoiceIDs.contains(copy.id));
        QVERIFY(m_services->feedbacks.isEmpty());
    }

    void failedCreationsLeaveNothingBehind_data()
    {
        QTest::addColumn<bool>("convert");
        QTest::addColumn<QString>("title");
        QTest::newRow("conversion") << true << "Conversion impossible";
        QTest::newRow("duplication") << false << "Duplication impossible";
    }
    void failedCreationsLeaveNothingBehind()
    {
        QFETCH(bool, convert);
        QFETCH(QString, title);
        ProjectItem project = Fixture::project("p", QStringLiteral("Site"));
        CommercialDocumentItem quote = DocFixture::quote("q", "q-sent", {DocFixture::serviceLine(100)});
        quote.linkedProjectIDs = {project.id};
        project.linkedQuoteIDs = {quote.id};
        m_store->setProjects({project});
        m_store->setDocuments({quote});
        m_state->selectDocument(idText(quote.id));

        // Blocked only after the project and the quote are in place, so the failure concerns the
        // creation being tested.
        blockSaves();
        if (convert)
            m_state->convertQuoteToInvoice(idText(quote.id));
        else
            m_state->duplicateDocument(idText(quote.id));
        // The failure is reported later, so this waits for it. Once it is there the undo must be
        // complete: the list, the project's links and the selection are checked without further
        // waiting.
        QTRY_COMPARE(m_services->feedbacks.size(), 1);
        QCOMPARE(m_services->feedbacks.first().title, title);
        QCOMPARE(m_services->feedbacks.first().style, ActionFeedback::Error);
        QCOMPARE(m_store->documents(), QList<CommercialDocumentItem>{quote});
        QCOMPARE(m_store->projects().first(), project);
        QCOMPARE(m_state->selectedDocumentID(), idText(quote.id));

        // A retry once the disk is back makes exactly one.
        unblockSaves();
        if (convert)
            m_state->convertQuoteToInvoice(idText(quote.id));
        else
            m_state->duplicateDocument(idText(quote.id));
        QTRY_VERIFY(m_state->selectedDocumentID() != idText(quote.id));
        // The source and one new document. A third would mean that the failed attempt had come
        // back with the retry.
        QCOMPARE(m_store->documents().size(), 2);
    }

    // E-mails ------------------------------------------------------------------------------------
    void documentEmailHandsThePDFToTheComposer()
    {
        // Passed to nobody: while it exists it receives what would go to the mail application or a
        // viewer, so it has to be declared before the first send.
        RecordingMailer mailer;
        CompanySettings company;
        company.displayName = QStringLiteral("Atelier Lumen");
        company.ownerName = QStringLiteral("Claire Dubois");
        m_store->setCompanySettings(company);
        CommercialDocumentItem quote = DocFixture::quote("q", "q-draft", {DocFixture::serviceLine(250)});
        // The slashes and dots must stay as typed in the subject and the body, yet must not act as
        // folders in the attachment's name.
        quote.number = QStringLiteral("D-2026/../007");
        quote.clientID = id("client");
        m_store->setDocuments({quote});

        m_state->sendDocumentByEmail(idText(quote.id));
        QCOMPARE(mailer.composed.size(), 1);
        const RecordingMailer::Composed &sent = mailer.composed.first();
        QCOMPARE(sent.message.subject, "Devis D-2026/../007 — Atelier Lumen");
        QCOMPARE(sent.message.body, "Bonjour Jeanne,\n\nVeuillez trouver ci-joint le devis D-2026/../007.\n\nCordialement,\n"
                                    "Claire Dubois\nAtelier Lumen");
        QCOMPARE(sent.message.recipient, "jeanne+compta@exemple.fr");
        QVERIFY(sent.attachment.startsWith("%PDF"));
        // A private folder, and a file name without the number's path separators.
        QCOMPARE(sent.folderPermissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther
                                           | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // Entering a folder needs the execute right, so the owner must keep it for the attachment
        // to be readable.
        QVERIFY(sent.folderPermissions & QFileDevice::ExeOwner);
        const QFileInfo attachment(sent.message.attachmentPath);
        QVERIFY(attachment.fileName().endsWith(".pdf"));
        QVERIFY(!attachment.fileName().contains('/'));
        QVERIFY(attachment.absolutePath().startsWith(QDir::tempPath()));
        // The draft went to "envoyé"; the PDF stays for the compose window to
        // read, and goes at the latest when the application quits.
        QTRY_COMPARE(stored(quote.id)->statusID, id("q-sent"));
        QVERIFY(QFile::exists(sent.message.attachmentPath));
        DocumentPdf::removeAllTemporary();
        // Checks the folder and not just the file: each temporary PDF has a folder to itself, and
        // both have to go.
        QVERIFY(!QFileInfo::exists(attachment.absolutePath()));

        // A composer that does not answer: the PDF opens, the status stays.
        mailer.accepts = false;
        CommercialDocumentItem other = DocFixture::invoice("i", "i-draft", {DocFixture::serviceLine(90)});
        m_store->editDocuments([&](auto &documents) { documents.append(other); });
        m_state->sendDocumentByEmail(idText(other.id));
        QVERIFY(mailer.opened.isEmpty()); // the answer comes later
        QTRY_COMPARE(mailer.opened.size(), 1);
        QCOMPARE(m_services->feedbacks.last().title, "Envoi automatique impossible");
        QVERIFY(mailer.opened.first().isLocalFile());
        QCOMPARE(stored(other.id)->statusID, id("i-draft"));
        // Opened in a viewer: kept while the application runs.
        QVERIFY(QFile::exists(mailer.opened.first().toLocalFile()));
        // The folder of the first message was removed above, so the one counted here belongs to
        // the PDF that was just opened.
        QCOMPARE(DocumentPdf::temporaryFolderCount(), 1);
        DocumentPdf::removeAllTemporary();
        QVERIFY(!QFile::exists(mailer.opened.first().toLocalFile()));
    }

    void importedDocumentEmail()
    {
        RecordingMailer mailer;
        CommercialDocumentItem without = DocFixture::invoice("a", "i-draft");
        without.sourceKind = CommercialDocumentSourceKind::importedPDF;
        CommercialDocumentItem with = DocFixture::invoice("b", "i-sent");
        with.sourceKind = CommercialDocumentSourceKind::importedPDF;
        // Only a PDF of the session's media folder is attached.
        const QString path = m_store->sessionMediaFolderURL().toLocalFile() + "/facture.pdf";
        StoreSandbox::writeBytes(path, "%PDF-1.4 imported");
        with.importedPDFURL = QUrl::fromLocalFile(path);
        m_store->setDocuments({without, with});

        m_state->sendDocumentByEmail(idText(without.id));
        QCOMPARE(m_services->feedbacks.last().title, "PDF manquant");
        QVERIFY(mailer.composed.isEmpty());
        m_state->sendDocumentByEmail(idText(with.id));
        QCOMPARE(mailer.composed.size(), 1);
        // The stored file itself is attached, not a temporary copy. The canonical form is expected
        // because the sandbox's path may go through a symbolic link.
        QCOMPARE(mailer.composed.first().message.attachmentPath, QFileInfo(path).canonicalFilePath());
        QCOMPARE(mailer.composed.first().attachment, QByteArray("%PDF-1.4 imported"));
        QCOMPARE(stored(with.id)->statusID, id("i-sent"));
        // The session's own file is never taken for a temporary one.
        DocumentPdf::releaseTemporary(path);
        DocumentPdf::removeAllTemporary();
        // Lets the event loop run for a moment, so that a removal put off until later would have
        // happened before the file is looked for.
        QTest::qWait(20);
        QVERIFY(QFile::exists(path));
    }

    void reminderURL_data()
    {
        QTest::addColumn<int>("daysLate");
        QTest::addColumn<QString>("body");
        // The three amounts belong together: 1200 invoiced less 300 received leaves 900. They come
        // from the shared formatter, so the expected text follows its spaces and currency sign.
        const QString paid = FrenchFormat::euro(300);
        const QString total = FrenchFormat::euro(1200);
        const QString left = FrenchFormat::euro(900);
        // The same block serves all three rows. It starts and ends with a line break, which gives
        // the blank lines around it once the sentences before and after are joined.
        const QString payments = "\nRèglements déjà reçus :\n  - " + FrenchFormat::mediumDate(Fixture::at(QDate(2026, 2, 10)))
            + " : " + paid + " (Virement bancaire)\n";
        // An invoice due today is not late yet: the text asks for a date and mentions neither a
        // delay nor penalties.
        QTest::newRow("not overdue") << 0
                                     << "Bonjour,\n\nNous vous contactons concernant votre facture F-2026-001 d'un montant total de "
                                            + total + ".\n" + payments + "\nUn solde de " + left
                                            + " reste à régler. Pourriez-vous nous confirmer la date de règlement prévue ?"
                                              "\n\nCordialement,\nVotre prestataire";
        QTest::newRow("one day") << 1
                                 << "Bonjour,\n\nSauf erreur de notre part, votre facture F-2026-001 d'un montant total de "
                                        + total + " présente un solde impayé de " + left + " depuis 1 jour.\n" + payments
                                        + "\nNous vous serions reconnaissants de bien vouloir procéder au règlement du solde de "
                                        + left
                                        + " dans les meilleurs délais.\n\nPassé ce délai, des pénalités de retard pourront être "
                                          "appliquées conformément à nos conditions générales de vente.\n\nCordialement,\n"
                                          "Votre prestataire";
        // Differs from the row above by the number and the plural: "1 jour" but "12 jours".
        QTest::newRow("twelve days") << 12
                                     << "Bonjour,\n\nSauf erreur de notre part, votre facture F-2026-001 d'un montant total de "
                                            + total + " présente un solde impayé de " + left + " depuis 12 jours.\n" + payments
                                            + "\nNous vous serions reconnaissants de bien vouloir procéder au règlement du solde de "
                                            + left
                                            + " dans les meilleurs délais.\n\nPassé ce délai, des pénalités de retard pourront être "
                                              "appliquées conformément à nos conditions générales de vente.\n\nCordialement,\n"
                                              "Votre prestataire";
    }
    void reminderURL()
    {
        QFETCH(int, daysLate);
        QFETCH(QString, body);
        RecordingMailer mailer;
        CommercialDocumentItem invoice = DocFixture::invoice("i", "i-sent", {DocFixture::serviceLine(1200)});
        invoice.clientID = id("client");
        invoice.dueDays = 30;
        // Places the due date exactly daysLate days before today. For 12, the issue date is 42
        // days before 20 March, that is 6 February; thirty days later is 8 March, twelve days ago.
        invoice.issueDate = Fixture::at(m_today.addDays(-30 - daysLate));
        Encaissement payment = DocFixture::payment(300);
        payment.date = Fixture::at(QDate(2026, 2, 10));
        payment.paymentMethod = QStringLiteral("Virement bancaire");
        invoice.encaissements = {payment};
        m_store->setDocuments({invoice});

        m_state->sendPaymentReminder(idText(invoice.id));
        QCOMPARE(mailer.opened.size(), 1);
        const QUrl url = mailer.opened.first();
        const QByteArray encoded = url.toEncoded();
        // The plus sign becomes %2B because mail programs may read a bare one as a space, while
        // the @ stays as it is. Comparing the encoded bytes matters, as QUrl's readable forms may
        // decode part of it.
        const QByteArray expected = "mailto:jeanne%2Bcompta@exemple.fr?subject="
            + QUrl::toPercentEncoding(QStringLiteral("Relance : facture F-2026-001 — solde restant à régler"))
            + "&body=" + QUrl::toPercentEncoding(body);
        QCOMPARE(encoded, expected);
        // Nothing of the texts can add an item or a recipient.
        QCOMPARE(QUrlQuery(url).queryItems(QUrl::FullyDecoded).size(), 2);
        QCOMPARE(QUrlQuery(url).queryItemValue("body", QUrl::FullyDecoded), body);
        QVERIFY(!encoded.contains(' '));
        QVERIFY(!encoded.contains('\n'));
    }

    void reminderAddressIsEncoded()
    {
        RecordingMailer mailer;
        ClientItem odd = client();
        // Left as they are, the "?" and "&" in this address would begin a query with a copy
        // recipient and a second body. Encoded, the whole text stays in the path, and the query
        // still has its two items.
        odd.email = QStringLiteral("a@b.fr?cc=x@y.fr&body=z");
        m_store->setClients({odd});
        CommercialDocumentItem invoice = DocFixture::invoice("i", "i-sent", {DocFixture::serviceLine(10)});
        invoice.clientID = id("client");
        m_store->setDocuments({invoice});
        m_state->sendPaymentReminder(idText(invoice.id));
        QCOMPARE(mailer.opened.size(), 1);
        const QUrl url = mailer.opened.first();
        QCOMPARE(url.path(QUrl::FullyDecoded), odd.email);
        QCOMPARE(QUrlQuery(url).queryItems().size(), 2);
        QVERIFY(!QUrlQuery(url).hasQueryItem("cc"));
    }

    // Saving a copy of a stored PDF -------------------------------------------------------------
    void savingACopy()
    {
        const QString source = m_sandbox->userPath("stock/devis.pdf");
        StoreSandbox::writeBytes(source, "%PDF source");
        // The source itself is refused and stays whole.
        QVERIFY(DocumentsView::savePDFCopy(source, source));
        QCOMPARE(StoreSandbox::readBytes(source), QByteArray("%PDF source"));
        // The same file written another way: "stock/../stock" leads back to the source, which
        // comparing the two texts would miss.
        QVERIFY(DocumentsView::savePDFCopy(source, m_sandbox->userPath("stock/../stock/devis.pdf")));
        QCOMPARE(StoreSandbox::readBytes(source), QByteArray("%PDF source"));
        // An existing file is replaced.
        const QString destination = m_sandbox->userPath("copies/devis.pdf");
        StoreSandbox::writeBytes(destination, "older");
        QVERIFY(!DocumentsView::savePDFCopy(source, destination));
        QCOMPARE(StoreSandbox::readBytes(destination), QByteArray("%PDF source"));
        // A destination that cannot be written is not removed first.
        const QString folder = m_sandbox->userPath("copies/dossier.pdf");
        // A folder with something in it stands where the copy should go. The copy has to fail and
        // leave its content in place.
        QDir().mkpath(folder + "/contenu");
        QVERIFY(DocumentsView::savePDFCopy(source, folder));
        QVERIFY(QFileInfo(folder + "/contenu").isDir());
        // Lists the files only, so the folder does not show. Anything besides devis.pdf would be a
        // partial file left by the refused copy.
        QCOMPARE(QDir(m_sandbox->userPath("copies")).entryList(QDir::Files), QStringList{"devis.pdf"});

        // Through the panel, for an imported document of the media folder.
        const QString inMedia = m_store->sessionMediaFolderURL().toLocalFile() + "/devis.pdf";
        StoreSandbox::writeBytes(inMedia, "%PDF-1.4 source");
        CommercialDocumentItem imported = DocFixture::invoice("i", "i-sent");
        imported.sourceKind = CommercialDocumentSourceKind::importedPDF;
        imported.importedPDFURL = QUrl::fromLocalFile(inMedia);
        m_store->setDocuments({imported});
        // The user picks the very file being copied. The refusal seen above must reach the user as
        // a feedback, with the stored PDF unchanged.
        m_panels.answers.enqueue(QUrl::fromLocalFile(inMedia));
        m_state->downloadPDF(idText(imported.id));
        QCOMPARE(m_panels.suggestedNames.last(), "devis.pdf");
        QVERIFY(!m_services->feedbacks.isEmpty());
        QCOMPARE(m_services->feedbacks.last().title, "Échec");
        QCOMPARE(StoreSandbox::readBytes(inMedia), QByteArray("%PDF-1.4 source"));
        m_panels.answers.enqueue(QUrl::fromLocalFile(m_sandbox->userPath("copies/envoi.pdf")));
        m_state->downloadPDF(idText(imported.id));
        QCOMPARE(StoreSandbox::readBytes(m_sandbox->userPath("copies/envoi.pdf")), QByteArray("%PDF-1.4 source"));

        // One that lies outside it is refused, and no panel is shown.
        imported.importedPDFURL = QUrl::fromLocalFile(source);
        // The store has to be given the document again, since changing the local item does not
        // change the stored one. The file exists and is readable; its place alone makes it
        // refused.
        m_store->setDocuments({imported});
        const qsizetype panels = m_panels.titles.size();
        m_state->downloadPDF(idText(imported.id));
        QCOMPARE(m_panels.titles.size(), panels);
        QCOMPARE(m_services->feedbacks.last().title, "Fichier refusé");
    }

    void downloadingTheRenderedPDF()
    {
        CommercialDocumentItem quote = DocFixture::quote("q", "q-sent", {DocFixture::serviceLine(120)});
        quote.number = QStringLiteral("D-2026/014");
        m_store->setDocuments({quote});
        // Given without an extension: the file is expected at "devis.pdf", so the export adds the
        // suffix itself.
        const QString target = m_sandbox->userPath("exports/devis");
        m_panels.answers.enqueue(QUrl::fromLocalFile(target));
        // exportPDF() takes no id and works on the selected document, so the selection comes
        // first.
        m_state->selectDocument(idText(quote.id));
        // "Exporter en PDF" of the menu reaches the same action.
        QVERIFY(m_state->canExportPDF());
        m_state->exportPDF();
        QCOMPARE(m_panels.titles.last(), "Enregistrer le PDF");
        QVERIFY(!m_panels.suggestedNames.last().contains('/'));
        QVERIFY(m_panels.suggestedNames.last().endsWith(".pdf"));
        QVERIFY(StoreSandbox::readBytes(target + ".pdf").startsWith("%PDF"));
        QVERIFY(m_services->feedbacks.isEmpty());
    }

    // The deposit counted once -------------------------------------------------------------------
    void depositIsCountedOnce()
    {
        // The same 300 appears twice, as a deposit line and as a payment marked as a deposit. What
        // is left is 1500 - 300 = 1200; taking both off would give 900.
        CommercialDocumentItem invoice
            = DocFixture::invoice("i", "i-sent", {DocFixture::serviceLine(1500), DocFixture::depositLine(300)});
        invoice.encaissements = {DocFixture::payment(300, /*deposit*/ true)};
        m_store->setDocuments({invoice});
        m_state->selectDocument(idText(invoice.id));

        const QString remaining = FrenchFormat::euro(1200);
        const DocumentCapsuleValue capsule = m_state->card(idText(invoice.id)).capsule;
        QCOMPARE(capsule.type, "remaining");
        QCOMPARE(capsule.text, "Reste " + remaining);
        QCOMPARE(capsule.tone, "orange");
        const DocumentPaymentsValue payments = m_state->detail().payments;
        QVERIFY(payments.top.shown);
        QCOMPARE(payments.top.text, "Reste à payer : " + remaining);
        QVERIFY(payments.showsAddButton);
        // The deposit is still shown as money received, even though it must not lower the balance
        // a second time.
        QCOMPARE(payments.totalText, FrenchFormat::euro(300));
        QVERIFY(m_state->detail().chips.lateFees);
    }

    // Cancelled activities -----------------------------------------------------------------------
    void awaitedDepositDecisions()
    {
        ProjectItem first = Fixture::project("p1", QStringLiteral("Salon"));
        first.isCancelled = true;
        ProjectItem second = Fixture::project("p2", QStringLiteral("Catalogue"));
        second.isCancelled = true;
        ProjectItem open = Fixture::project("p3", QStringLiteral("Site"));
        CommercialDocumentItem invoice = DocFixture::invoice("i", "i-sent", {DocFixture::serviceLine(1000)});
        invoice.linkedProjectIDs = {first.id, second.id, open.id};
        invoice.encaissements = {DocFixture::payment(300, true)};
        // Same links and same payment, but a draft: it does not count among the documents awaiting
        // a decision. It needs an id of its own so that looking up the invoice finds the right
        // one.
        CommercialDocumentItem draft = invoice;
        draft.id = id("draft");
        draft.statusID = id("i-draft");
        m_store->setProjects({first, second, open});
        m_store->setDocuments({invoice, draft});

        QCOMPARE(DocumentsState::documentsAwaitingDecision(*m_store), 1);
        // Activities are counted, not documents: the two cancelled ones count, and the open one
        // linked to the same invoice does not.
        QCOMPARE(DocumentsState::projectsAwaitingDecision(*m_store), 2);

        m_state->selectDocument(idText(invoice.id));
        DocumentDetailValue detail = m_state->detail();
        QVERIFY(detail.banner.asksDecision);
        QCOMPARE(detail.statusArea, "cancelled");
        // Until something is decided, the whole 1000 counts as lost. Once the deposit is marked as
        // kept, the loss falls to 1000 - 300 = 700.
        QCOMPARE(detail.payments.top.text,
                 "Montant perdu : " + FrenchFormat::euro(1000));
        DocumentCardValue card = m_state->card(idText(invoice.id));
        QVERIFY(card.pendingDeposit);
        QVERIFY(card.cancelled);
        // While the decision is pending the card shows no capsule; the "acompte" capsule appears
        // once the answer is stored.
        QVERIFY(card.capsule.type.isEmpty());
        // The first two activities named, no deadline badge.
        QCOMPARE(card.projectTitles, QStringList({"Salon", "Catalogue"}));
        QVERIFY(!card.badge.shown);

        m_state->requestAcompteDecision(idText(invoice.id), "kept");
        QCOMPARE(m_services->alertTitles.last(), "Marquer l'acompte comme conservé ?");
        press("Annuler");
        QVERIFY(!stored(invoice.id)->acompteRefundStatus);
        m_state->requestAcompteDecision(idText(invoice.id), "kept");
        press("Confirmer");
        QCOMPARE(stored(invoice.id)->acompteRefundStatus, AcompteRefundStatus::kept);
        // The detail and the card are values taken at one moment, so both are asked for again
        // after the decision.
        detail = m_state->detail();
        QCOMPARE(detail.payments.top.text,
                 "Montant perdu : " + FrenchFormat::euro(700));
        QCOMPARE(DocumentsState::documentsAwaitingDecision(*m_store), 0);
        card = m_state->card(idText(invoice.id));
        QVERIFY(!card.pendingDeposit);
        QCOMPARE(card.capsule.type, "acompte");
        QCOMPARE(card.capsule.text, "Acompte conservé");
        QCOMPARE(card.capsule.tone, "green");
        // Written once: the other decision changes nothing.
        m_state->requestAcompteDecision(idText(invoice.id), "refunded");
        press("Confirmer");
        QCOMPARE(stored(invoice.id)->acompteRefundStatus, AcompteRefundStatus::kept);
    }

    // Changes made from the panel ---------------------------------------------------------------------
    void linkedQuoteChanges()
    {
        CommercialDocumentItem quote = DocFixture::quote("q", "q-sent");
        CommercialDocumentItem invoice = DocFixture::invoice("i", "i-draft");
        m_store->setDocuments({invoice, quote});
        m_state->selectDocument(idText(invoice.id));
        QCOMPARE(m_state->detail().linkedQuote.mode, "none");

        m_state->linkExistingQuote(idText(invoice.id), idText(quote.id));
        QCOMPARE(stored(invoice.id)->linkedQuoteID, quote.id);
        QCOMPARE(m_state->detail().linkedQuote.quoteLabel, "D-2026-001");
        // Importing a PDF takes the quote's place; cancelling the panel changes nothing.
        m_state->importLinkedQuotePDF(idText(invoice.id));
        QCOMPARE(stored(invoice.id)->linkedQuoteID, quote.id);
        // The invoice keeps the session's own copy of the picked file; a file
        // that cannot be read links nothing.
        m_panels.answers.enqueue(QUrl::fromLocalFile(m_sandbox->userPath("absent.pdf")));
        m_state->importLinkedQuotePDF(idText(invoice.id));
        QCOMPARE(stored(invoice.id)->linkedQuoteID, quote.id);
        const QString picked = m_sandbox->userPath("devis-externe.pdf");
        StoreSandbox::writeBytes(picked, "%PDF-1.4\n%%EOF\n");
        m_panels.answers.enqueue(QUrl::fromLocalFile(picked));
        m_state->importLinkedQuotePDF(idText(invoice.id));
        const QUrl pdf = QUrl::fromLocalFile(m_store->sessionMediaFolderURL().toLocalFile() + "/devis-externe.pdf");
        QCOMPARE(stored(invoice.id)->linkedQuotePDFURL, pdf);
        QCOMPARE(StoreSandbox::readBytes(pdf.toLocalFile()), StoreSandbox::readBytes(picked));
        // An invoice refers either to a quote of the store or to an outside PDF. Setting the PDF
        // clears the other link, so the two do not exist together.
        QVERIFY(!stored(invoice.id)->linkedQuoteID);
        // Undoing asks first.
        m_state->confirmDissociation(idText(invoice.id), "pdf");
        QCOMPARE(m_services->alertTitles.last(), "Dissocier le devis ?");
        press("Annuler");
        QCOMPARE(stored(invoice.id)->linkedQuotePDFURL, pdf);
        m_state->confirmDissociation(idText(invoice.id), "pdf");
        press("Dissocier");
        QVERIFY(!stored(invoice.id)->linkedQuotePDFURL);
        // Linking, replacing and undoing all act on the invoice; the quote has to be identical in
        // every field at the end.
        QCOMPARE(*stored(quote.id), quote);
    }

    void receiptsBookAndRefunds()
    {
        ProjectItem cancelled = Fixture::project("p", QStringLiteral("Salon"));
        cancelled.isCancelled = true;
        CommercialDocumentItem invoice = DocFixture::invoice("i", "i-paid", {DocFixture::serviceLine(500)});
        invoice.encaissements = {DocFixture::payment(500)};
        AppPreferences preferences;
        // The id is there twice on purpose for the check below: putting the invoice back has to
        // remove each occurrence, and its payment's id from the other list as well.
        preferences.recipeBookExcludedIDs = {invoice.id, invoice.id};
        preferences.recipeBookExcludedEncaissementIDs = {invoice.encaissements.first().id};
        m_store->setPreferences(preferences);
        m_store->setDocuments({invoice});
        m_state->selectDocument(idText(invoice.id));
        QVERIFY(m_state->detail().showsReintegration);
        QVERIFY(m_state->card(idText(invoice.id)).recipeBook.removed);
        m_state->reintegrateDocumentInRecipeBook(idText(invoice.id));
        QVERIFY(m_store->preferences().recipeBookExcludedIDs.isEmpty());
        QVERIFY(m_store->preferences().recipeBookExcludedEncaissementIDs.isEmpty());
        QVERIFY(!m_state->detail().showsReintegration);
        QCOMPARE(m_state->card(idText(invoice.id)).recipeBook.tooltip, "Dans le livre de recettes");

        // An ordinary payment of a cancelled activity's invoice is kept or refunded, as often as wished.
        invoice.linkedProjectIDs = {cancelled.id};
        m_store->setProjects({cancelled});
        // Stores the invoice again now that it is linked to the cancelled activity. Its id is
        // unchanged, so the selection made above still points to it.
        m_store->setDocuments({invoice});
        const QString paymentID = idText(invoice.encaissements.first().id);
        QVERIFY(m_state->detail().payments.payments.first().value<DocumentPaymentValue>().refundChoice);
        m_state->setEncaissementRefunded(idText(invoice.id), paymentID, true);
        QVERIFY(stored(invoice.id)->encaissements.first().isRefunded);
        // A refunded payment stays in the list but no longer counts in the total: 500 becomes 0,
        // then 500 again when the refund is undone.
        QCOMPARE(m_state->detail().payments.totalText, FrenchFormat::euro(0));
        m_state->setEncaissementRefunded(idText(invoice.id), paymentID, false);
        QVERIFY(!stored(invoice.id)->encaissements.first().isRefunded);
        QCOMPARE(m_state->detail().payments.totalText, FrenchFormat::euro(500));
    }

    void importedPDFReplacedAndRemoved()
    {
        const QString source = m_sandbox->userPath("Facture Dupont.pdf");
        StoreSandbox::writeBytes(source, "%PDF new");
        CommercialDocumentItem imported = DocFixture::invoice("i", "i-draft");
        imported.sourceKind = CommercialDocumentSourceKind::importedPDF;
        // Nothing is written at this path: replacing the PDF does not need the former file to
        // exist.
        imported.importedPDFURL = QUrl::fromLocalFile(m_sandbox->userPath("ancien.pdf"));
        m_store->setDocuments({imported});
        m_panels.answers.enqueue(QUrl::fromLocalFile(source));
        m_state->replaceImportedPDF(idText(imported.id));
        const QUrl copy = stored(imported.id)->importedPDFURL.value_or(QUrl());
        QCOMPARE(copy.fileName(), "Facture Dupont.pdf");
        QVERIFY(copy.toLocalFile().startsWith(m_store->sessionMediaFolderURL().toLocalFile()));
        QCOMPARE(StoreSandbox::readBytes(copy.toLocalFile()), QByteArray("%PDF new"));

        m_state->removeImportedPDF(idText(imported.id));
        QVERIFY(!stored(imported.id)->importedPDFURL);
        // Removing the PDF clears the document's reference and leaves the file in the media
        // folder.
        QVERIFY(QFileInfo::exists(copy.toLocalFile()));
        // A stored file that is gone is told, not opened.
        RecordingMailer mailer;
        m_state->openStoredPDF(QUrl::fromLocalFile(m_sandbox->userPath("nulle-part.pdf")));
        QCOMPARE(m_services->feedbacks.last().title, "Fichier introuvable");
        QVERIFY(mailer.opened.isEmpty());
    }

    void clientFilterSearch()
    {
        const QVariantList choices{QVariantMap{{"id", "A"}, {"name", "Boulangerie Le Fournil"}},
                                   QVariantMap{{"id", "B"}, {"name", "LEFÈVRE François"}}};
        // A search made only of spaces counts as no search and gives back the whole list.
        QCOMPARE(DocumentsState::matchingClientChoices(choices, "  "), choices);
        QCOMPARE(DocumentsState::matchingClientChoices(choices, "fournil"), QVariantList{choices.first()});
        // Matching ignores case for accented letters too: "lefèvre" has to find "LEFÈVRE". The
        // search above shows that the text may also sit in the middle of the name.
        QCOMPARE(DocumentsState::matchingClientChoices(choices, "lefèvre"), QVariantList{choices.last()});
        QVERIFY(DocumentsState::matchingClientChoices(choices, "zoé").isEmpty());
    }

    // The panel's sections -------------------------------------------------------------------------
    void sectionsOfTheDetailPanel()
    {
        CommercialDocumentItem quote = DocFixture::quote("q", "q-draft", {DocFixture::serviceLine(100)});
        // Points to a project this test does not create; the "project" section is expected all the
        // same.
        quote.linkedProjectIDs = {id("gone")};
        CommercialDocumentItem invoice = DocFixture::invoice("i", "i-paid");
        invoice.sourceKind = CommercialDocumentSourceKind::importedPDF;
        invoice.importedPDFURL = QUrl::fromLocalFile(m_sandbox->userPath("f.pdf"));
        invoice.dueDays = 45;
        m_store->setDocuments({quote, invoice});
        const auto keys = [this](const QUuid &documentID) {
            // Selects the document as well as reading it. The rows read after the two calls are
            // therefore those of the invoice, the last one asked for.
            m_state->selectDocument(idText(documentID));
            QStringList result;
            for (const QVariant &section : m_state->detail().sections)
                result << section.value<DocumentSectionValue>().key;
            return result;
        };
        QCOMPARE(keys(quote.id), (QStringList{"general", "client", "project", "lines", "notes"}));
        QCOMPARE(keys(invoice.id), (QStringList{"general", "reglement", "client", "linkedQuote", "pdf", "notes"}));
        const QVariantList rows = m_state->detail().infoRows;
        // Rows are found by their position, so adding or moving one in the panel changes these
        // indexes: 1 for the status and 5 for the payment delay.
        QCOMPARE(rows.at(5).value<DocumentInfoRowValue>().value, "45 jours");
        QCOMPARE(rows.at(1).value<DocumentInfoRowValue>().value, "Payé");

        // One section open at a time; the key carries over to the next document.
        m_state->toggleSection("lines");
        QCOMPARE(m_state->openDocumentSection(), "lines");
        // Toggling the section that is already open closes it and leaves an empty key.
        m_state->toggleSection("lines");
        QCOMPARE(m_state->openDocumentSection(), QString());
        m_state->toggleSection("notes");
        m_state->selectDocument(idText(quote.id));
        QCOMPARE(m_state->openDocumentSection(), "notes");
    }
};

// Supplies main(), which runs the private slots as tests. The moc output is included below it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestDocumentsSection)
#include "tst_documents_section.moc"
