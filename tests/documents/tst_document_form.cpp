/*
 * Fills a document form the way an editor would, then checks either the form itself or what saving
 * it leaves in the data store. Saving goes through createDocumentFromForm and
 * updateDocumentFromForm, whose result carries an outcome and, depending on it, a position, a
 * document id or a message. One store serves the whole run and is reset before every test, and
 * several tests rely on its document list being empty at that point. Expected texts are the French
 * strings shown to the user, so rewording them in the form breaks these tests.
 */
#include "document_fixture.h"
#include "documents/document_form.h"

using DocFixture::id;

// Qt Test runs the private slots as tests, apart from initTestCase, init and the slots ending in
// _data, which feed rows to their namesake. The helper stays outside that section so that it is
// not run as a test.
class TestDocumentForm : public QObject
{
    Q_OBJECT

    AppDataStore *m_store = nullptr;

    // A prepared form starts as a quote, so an invoice form is obtained by switching the kind,
    // which also brings in the invoice statuses and number.
    DocumentForm newInvoiceForm()
    {
        DocumentForm form = DocumentForm::prepared(m_store->documents(), m_store->quoteStatuses());
        form.setKind(CommercialDocumentKind::invoice, m_store->documents(), m_store->invoiceStatuses());
        return form;
    }

private Q_SLOTS:
    // The store is a child of the test object, which therefore deletes it.
    void initTestCase() { m_store = new AppDataStore(this); }
    // Qt Test calls this before each test function and before each data row.
    void init() { DocFixture::resetStore(*m_store); }

    void preparedForm()
    {
        const QDateTime now(QDate(2026, 2, 3), QTime(9, 0), Qt::UTC);
        const DocumentForm form = DocumentForm::prepared({}, DocFixture::quoteStatuses(), now);
        QVERIFY(!form.editingDocumentID);
        QCOMPARE(form.kind, CommercialDocumentKind::quote);
        QCOMPARE(form.sourceKind, CommercialDocumentSourceKind::editor);
        QCOMPARE(form.statusID, id("q-draft"));
        // The year in the number is today's, not the one from the fixed time passed in, so the
        // expected text is built from the current date.
        QCOMPARE(form.number, "D-" + QString::number(QDate::currentDate().year()) + "-001");
        QVERIFY(form.numberIsAuto);
        QCOMPARE(form.issueDate, now);
        QCOMPARE(form.lines.size(), 1);
        QCOMPARE(form.lines.first().kind, CommercialDocumentLineKind::service);
        QCOMPARE(form.expandedLineIndices, QSet<qsizetype>{0});
        QCOMPARE(form.editorTitle(), "Nouveau devis");
        // With no statuses to choose from, the form is still built but its status stays unset.
        QVERIFY(!DocumentForm::prepared({}, {}).statusID);
    }

    // numberIsAuto tells whether the number is still the form's own proposal. While it is set,
    // changing the kind replaces the number; once the user has typed another one, only
    // generateNumber brings a proposal back.
    void numberFlag()
    {
        QList<CommercialDocumentItem> documents{DocFixture::invoice("a", "i-sent")};
        // Invoice 004 is taken, so switching the form to invoice must propose 005.
        documents.first().number = "F-2026-004";
        DocumentForm form = DocumentForm::prepared(documents, DocFixture::quoteStatuses());
        form.setKind(CommercialDocumentKind::invoice, documents, DocFixture::invoiceStatuses());
        QCOMPARE(form.number, "F-2026-005");
        QCOMPARE(form.statusID, id("i-draft"));
        QCOMPARE(form.editorTitle(), "Nouvelle facture");

        // Reporting the text the form already holds is not a change, so the flag survives.
        form.numberEdited("F-2026-005", documents);
        QVERIFY(form.numberIsAuto);
        form.numberEdited("F-2026-050", documents);
        QVERIFY(!form.numberIsAuto);
        form.numberEdited("F-2026-005", documents);
        QVERIFY2(!form.numberIsAuto, "typing the proposal again keeps the number the user's");
        // The status list and kind change here, but the typed number stays even with its invoice
        // prefix.
        form.setKind(CommercialDocumentKind::quote, documents, DocFixture::quoteStatuses());
        QCOMPARE(form.number, "F-2026-005");
        form.generateNumber(documents);
        QVERIFY(form.numberIsAuto);
        QCOMPARE(form.number.left(2), "D-");
    }

    // The last two columns hold the message expected on creation and on update; an empty one means
    // the form is accepted.
    void validation_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<QString>("number");
        QTest::addColumn<double>("deposit");
        QTest::addColumn<bool>("client");
        QTest::addColumn<QString>("creation");
        QTest::addColumn<QString>("update");
        const QString noNumber = "Le numéro du document est obligatoire pour créer une facture ou un devis.";
        const QString createDeposit = "Un client doit être sélectionné avant de créer une facture avec acompte.";
        const QString saveDeposit = "Un client doit être sélectionné avant d'enregistrer une facture avec acompte.";
        QTest::newRow("fine") << true << "F-1" << 0.0 << false << "" << "";
        // Whitespace alone counts as no number. Only creation demands one, so the update column is
        // empty.
        QTest::newRow("blank number") << false << " \n\t" << 0.0 << false << noNumber << "";
        // Both problems are present: creation reports the number first, while update ignores it
        // and reports the deposit.
        QTest::newRow("empty number") << true << "" << 100.0 << false << noNumber << saveDeposit;
        QTest::newRow("deposit without client") << true << "F-1" << 100.0 << false << createDeposit << saveDeposit;
        QTest::newRow("deposit with client") << true << "F-1" << 100.0 << true << "" << "";
        QTest::newRow("zero deposit") << true << "F-1" << 0.0 << false << "" << "";
        // Only an amount above zero makes a client necessary, and only on an invoice, as the next
        // row shows.
        QTest::newRow("negative deposit") << true << "F-1" << -5.0 << false << "" << "";
        QTest::newRow("quote with deposit") << false << "D-1" << 100.0 << false << "" << "";
    }

    void validation()
    {
        QFETCH(bool, invoice);
        QFETCH(QString, number);
        QFETCH(double, deposit);
        QFETCH(bool, client);
        QFETCH(QString, creation);
        QFETCH(QString, update);
        DocumentForm form;
        form.kind = invoice ? CommercialDocumentKind::invoice : CommercialDocumentKind::quote;
        form.number = number;
        // The deposit comes second, so the check has to look past the first line.
        form.lines = {DocFixture::serviceLine(10), DocFixture::depositLine(deposit)};
        if (client)
            form.clientID = id("client");
        // An absent error becomes an empty string here, matching the empty cells of the rows.
        QCOMPARE(form.creationError().value_or(QString()), creation);
        QCOMPARE(form.updateError().value_or(QString()), update);
    }

    void createdDocument()
    {
        m_store->setProjects({Fixture::project("p1", "Site"), Fixture::project("p2", "Logo")});
        DocumentForm form = newInvoiceForm();
        // The surrounding spaces must reach the stored document unchanged: the blank check does
        // not rewrite the number.
        form.number = " F-2026-001 ";
        form.validityDate = QDateTime::currentDateTimeUtc();
        form.dueDays = 30;
        form.paymentTerms = "30 jours";
        form.notes = "note";
        form.clientID = id("client");
        form.setProjectSelection({id("p1")});
        form.lines = {DocFixture::serviceLine(100, 20), DocFixture::depositLine(30)};

        const DocumentFormSave saved = createDocumentFromForm(*m_store, form);
        QCOMPARE(saved.outcome, DocumentFormSave::Outcome::written);
        // New documents go to the front of the list.
        QCOMPARE(saved.position, 0);
        const CommercialDocumentItem &doc = m_store->documents().first();
        QCOMPARE(doc.id, saved.documentID);
        QVERIFY(!doc.id.isNull());
        QCOMPARE(doc.number, " F-2026-001 ");
        QVERIFY2(!doc.validityDate, "an invoice keeps no validity date");
        QCOMPARE(doc.dueDays, qint64(30));
        QCOMPARE(doc.paymentTerms, "30 jours");
        QCOMPARE(doc.lines, form.lines);
        QVERIFY(doc.encaissements.isEmpty());
        QVERIFY(!doc.linkedQuoteID);
        QVERIFY2(!doc.pdfSnapshot, "a draft is not frozen");
        // Saving also writes the link on the project side, in the list matching the document's
        // kind, and only for selected projects.
        QCOMPARE(m_store->projects().at(0).linkedInvoiceIDs, QList<QUuid>{doc.id});
        QVERIFY(m_store->projects().at(0).linkedQuoteIDs.isEmpty());
        QVERIFY(m_store->projects().at(1).linkedInvoiceIDs.isEmpty());

        // A second creation is another document, first in the list.
        QCOMPARE(createDocumentFromForm(*m_store, form).outcome, DocumentFormSave::Outcome::written);
        QCOMPARE(m_store->documents().size(), 2);
        QVERIFY(m_store->documents().first().id != doc.id);
    }

    void refusedCreationChangesNothing()
    {
        DocumentForm form = newInvoiceForm();
        // A deposit of 100 with no client is enough for a refusal, which must come before anything
        // is written to the store.
        form.lines = {DocFixture::depositLine(100)};
        const DocumentFormSave refused = createDocumentFromForm(*m_store, form);
        QCOMPARE(refused.outcome, DocumentFormSave::Outcome::refused);
        QCOMPARE(*refused.message, "Un client doit être sélectionné avant de créer une facture avec acompte.");
        QVERIFY(m_store->documents().isEmpty());
    }

    void createdOutOfDraftIsFrozen()
    {
        DocumentForm form = DocumentForm::prepared({}, DocFixture::quoteStatuses());
        form.statusID = id("q-sent");
        AppPreferences preferences;
        preferences.invoiceLogoURL = QUrl::fromLocalFile("/m/logo.png");
        // The snapshot takes its logo from the preferences, so they must be set before the
        // document is created.
        m_store->setPreferences(preferences);
        createDocumentFromForm(*m_store, form);
        QVERIFY(m_store->documents().first().pdfSnapshot);
        QCOMPARE(m_store->documents().first().pdfSnapshot->companyLogoURL, QUrl::fromLocalFile("/m/logo.png"));

        // The status is still the sent one, so only the imported source explains the missing
        // snapshot. Payment delay and terms are dropped as well, while the lines are kept.
        form.sourceKind = CommercialDocumentSourceKind::importedPDF;
        form.dueDays = 15;
        form.paymentTerms = "à réception";
        createDocumentFromForm(*m_store, form);
        const CommercialDocumentItem &imported = m_store->documents().first();
        QVERIFY(!imported.pdfSnapshot);
        QCOMPARE(imported.dueDays, qint64(0));
        QCOMPARE(imported.paymentTerms, QString());
        QCOMPARE(imported.lines, form.lines);
    }

    void editedDocument()
    {
        ProjectItem p1 = Fixture::project("p1", "Site");
        ProjectItem p2 = Fixture::project("p2", "Logo");
        CommercialDocumentItem stored = DocFixture::quote("q", "q-draft", {DocFixture::serviceLine(50)});
        stored.linkedProjectIDs = {p1.id};
        stored.linkedQuoteID = id("other");
        stored.encaissements = {DocFixture::payment(10)};
        stored.paymentMethod = "Chèque";
        p1.linkedQuoteIDs = {stored.id};
        // The quote is deliberately listed under invoices too: deselecting the project must clear
        // the document from both lists.
        p1.linkedInvoiceIDs = {stored.id};
        m_store->setProjects({p1, p2});
        // The edited quote sits second, so position 1 proves that an update keeps its place
        // instead of moving to the front.
        m_store->setDocuments({DocFixture::invoice("first", "i-draft"), stored});

        DocumentForm form = DocumentForm::loaded(stored);
        QCOMPARE(form.editingDocumentID, stored.id);
        QVERIFY(!form.numberIsAuto);
        QCOMPARE(form.editorTitle(), "Modifier le document");
        // An update accepts an empty number, unlike a creation.
        form.number.clear();
        form.notes = "modifié";
        form.setProjectSelection({id("p2")});
        form.statusID = id("q-sent");

        const DocumentFormSave saved = updateDocumentFromForm(*m_store, form);
        QCOMPARE(saved.outcome, DocumentFormSave::Outcome::written);
        QCOMPARE(saved.position, 1);
        const CommercialDocumentItem &doc = m_store->documents().at(1);
        QCOMPARE(doc.number, QString());
        QCOMPARE(doc.notes, "modifié");
        // The quote link, the payment and the payment method were not touched on the form, and the
        // save must carry them over from the stored document.
        QCOMPARE(doc.linkedQuoteID, id("other"));
        QCOMPARE(doc.encaissements.size(), 1);
        QCOMPARE(doc.paymentMethod, "Chèque");
        // Leaving the draft status through an edit freezes the document, just as creating it
        // outside draft does.
        QVERIFY(doc.pdfSnapshot);
        QVERIFY(m_store->projects().at(0).linkedQuoteIDs.isEmpty());
        QVERIFY(m_store->projects().at(0).linkedInvoiceIDs.isEmpty());
        QCOMPARE(m_store->projects().at(1).linkedQuoteIDs, QList<QUuid>{doc.id});
        QVERIFY(m_store->projects().at(1).linkedInvoiceIDs.isEmpty());
    }

    // Two ways to have nothing to update: no id at all, then an id the store does not hold.
    // Neither may insert a document.
    void editOfMissingDocument()
    {
        DocumentForm form = DocumentForm::prepared({}, {});
        QCOMPARE(updateDocumentFromForm(*m_store, form).outcome, DocumentFormSave::Outcome::missing);
        form.editingDocumentID = id("gone");
        QCOMPARE(updateDocumentFromForm(*m_store, form).outcome, DocumentFormSave::Outcome::missing);
        QVERIFY(m_store->documents().isEmpty());
    }

    // A form holds at least one line, so a document without any gets a blank one. Repeated project
    // ids collapse in order: p1, p1, p2 becomes p1, p2.
    void loadedWithoutLines()
    {
        CommercialDocumentItem stored = DocFixture::quote("q", "q-draft");
        stored.linkedProjectIDs = {id("p1"), id("p1"), id("p2")};
        const DocumentForm form = DocumentForm::loaded(stored);
        QCOMPARE(form.lines.size(), 1);
        QCOMPARE(form.lines.first().title, QString());
        QCOMPARE(form.projectIDs, (QList<QUuid>{id("p1"), id("p2")}));
    }

    // The default validity is one calendar month after issue, cut back to the last day of a
    // shorter month: 31 January gives 28 February, or 29 in a leap year.
    void validityDate_data()
    {
        QTest::addColumn<QDate>("issued");
        QTest::addColumn<QDate>("validUntil");
        QTest::newRow("end of January") << QDate(2026, 1, 31) << QDate(2026, 2, 28);
        QTest::newRow("leap year") << QDate(2028, 1, 31) << QDate(2028, 2, 29);
        QTest::newRow("middle of month") << QDate(2026, 3, 15) << QDate(2026, 4, 15);
        QTest::newRow("end of year") << QDate(2026, 12, 31) << QDate(2027, 1, 31);
    }

    void validityDate()
    {
        QFETCH(QDate, issued);
        QFETCH(QDate, validUntil);
        DocumentForm form;
        // Half past eleven at night is close enough to midnight for a time zone conversion to
        // shift the day, hence the comparison in local time.
        form.issueDate = Fixture::at(issued, QTime(23, 30));
        form.addDefaultValidityDate();
        QVERIFY(form.validityDate);
        QCOMPARE(form.validityDate->toLocalTime().date(), validUntil);
        form.clearValidityDate();
        QVERIFY(!form.validityDate);
    }

    // The delay is clamped to 0 to 120 days: 500 becomes 120 and -4 becomes 0. Zero has its own
    // label.
    void dueDays()
    {
        DocumentForm form;
        QCOMPARE(form.dueDaysLabel(), "Paiement immédiat");
        form.setDueDays(1);
        QCOMPARE(form.dueDaysLabel(), "Délai : 1 jours");
        form.setDueDays(500);
        QCOMPARE(form.dueDays, 120);
        form.setDueDays(-4);
        QCOMPARE(form.dueDays, 0);
    }

    void activities()
    {
        ProjectItem mine = Fixture::project("mine", "A");
        mine.linkedClientID = id("client");
        ProjectItem theirs = Fixture::project("theirs", "B");
        theirs.linkedClientID = id("other");
        const ProjectItem loose = Fixture::project("loose", "C");
        const QList<ProjectItem> projects{mine, theirs, loose};

        DocumentForm form;
        QCOMPARE(form.offeredProjects(projects).size(), 3);
        // At most three projects can be selected, so the fourth id is dropped.
        form.setProjectSelection({id("mine"), id("theirs"), id("loose"), id("extra")});
        QCOMPARE(form.projectIDs, (QList<QUuid>{id("mine"), id("theirs"), id("loose")}));

        form.clientID = id("client");
        // With a client set, only that client's projects remain; one linked to nobody goes too.
        form.restrictProjectsToClient(form.clientID, projects);
        QCOMPARE(form.projectIDs, QList<QUuid>{id("mine")});
        QCOMPARE(Fixture::titles(form.offeredProjects(projects)), QStringList{"A"});

        form.setProjectSelection({id("mine"), id("deleted")});
        form.clientID.reset();
        // Without a client no project is excluded by ownership, but ids absent from the project
        // list are still removed.
        form.restrictProjectsToClient(std::nullopt, projects);
        QCOMPARE(form.projectIDs, QList<QUuid>{id("mine")});
    }

    void lineButtons()
    {
        DocumentForm form = newInvoiceForm();
        QVERIFY(form.canAddDiscount());
        QVERIFY(form.canAddDeposit());
        QVERIFY(!form.canRemoveLines());
        // Removing the only line does nothing, so the form never becomes empty.
        form.removeLine(0);
        QCOMPARE(form.lines.size(), 1);
        form.addLine(CommercialDocumentLineKind::deposit);
        QVERIFY(!form.canAddDeposit());
        QCOMPARE(form.expandedLineIndices, (QSet<qsizetype>{0, 1}));
        // This leaves the deposit alone on the invoice. A discount is then unavailable, and
        // addLine ignores the request rather than trusting the caller to have asked first.
        form.removeLine(0);
        QVERIFY(!form.canAddDiscount());
        form.addLine(CommercialDocumentLineKind::discount);
        QCOMPARE(form.lines.size(), 1);
        form.removeLine(0);
        QCOMPARE(form.lines.size(), 1);
        form.kind = CommercialDocumentKind::quote;
        // There is no deposit line any more, so the refusal below comes from the quote kind alone.
        form.lines = {DocFixture::serviceLine(1)};
        QVERIFY(!form.canAddDeposit());
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include after it is required because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDocumentForm)
#include "tst_document_form.moc"
