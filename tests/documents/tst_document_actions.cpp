/*
 * Runs the document actions against a real AppDataStore: conversion, duplication, removal, late
 * fees and quote links, along with due dates and the choice of action chips. A test builds records
 * with DocFixture, puts them in the store, calls an action and reads the store again, since the
 * returned value and the stored record must agree. Actions that change an existing document return
 * its index in the store's list, or nothing when the document is not there. New documents go to
 * the front of the list, which moves the others down by one.
 */
#include "document_fixture.h"
#include "documents/document_actions.h"
#include "documents/document_form.h"
#include "documents/document_numbering.h"

#include <QTemporaryDir>

using namespace DocumentActions;
using DocFixture::id;

class TestDocumentActions : public QObject
{
    Q_OBJECT

    AppDataStore *m_store = nullptr;

private Q_SLOTS:
    void initTestCase() { m_store = new AppDataStore(this); }
    // Qt Test calls this before each test function and each data row, so the single store made in
    // initTestCase never carries records from one to the next.
    void init() { DocFixture::resetStore(*m_store); }

    void conversion()
    {
        // Nearly every field gets a value that differs from its default, so that a field kept and
        // a field dropped by the conversion can be told apart.
        CommercialDocumentItem quote = DocFixture::quote(
            "q", "q-valid", {DocFixture::serviceLine(100, 20), DocFixture::discountLine(10, false), DocFixture::depositLine(30)});
        quote.number = "D-2026-004";
        quote.validityDate = Fixture::at(QDate(2026, 4, 1));
        quote.dueDays = 30;
        quote.clientID = id("client");
        quote.linkedProjectIDs = {id("p1")};
        quote.notes = "notes";
        quote.paymentTerms = "à réception";
        quote.encaissements = {DocFixture::payment(5)};
        quote.pdfSnapshot = DocumentSnapshot{};
        quote.paymentMethod = "Chèque";
        CommercialDocumentItem older = DocFixture::invoice("old", "i-paid");
        older.number = "F-2026-007";
        // The older invoice comes first. Once the new invoice is inserted in front, the quote is
        // at index 2.
        m_store->setDocuments({older, quote});

        // A fixed time makes the issue date comparable and keeps the year in the number at 2026
        // whenever the test runs.
        const QDateTime now(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC);
        const std::optional<CommercialDocumentItem> invoice = convertQuoteToInvoice(*m_store, quote, now);
        QVERIFY(invoice);
        QCOMPARE(m_store->documents().size(), 3);
        QCOMPARE(m_store->documents().first(), *invoice);
        QVERIFY(invoice->id != quote.id);
        QCOMPARE(invoice->kind, CommercialDocumentKind::invoice);
        QCOMPARE(invoice->statusID, id("i-draft"));
        // Numbering follows the invoices in the store: F-2026-007 leads to F-2026-008. The quote's
        // own D-2026-004 has no part in it.
        QCOMPARE(invoice->number, "F-2026-008");
        QCOMPARE(invoice->issueDate, now);
        // The validity date belongs to the quote and is dropped, while the payment delay is kept.
        QVERIFY(!invoice->validityDate);
        QCOMPARE(invoice->dueDays, qint64(30));
        QCOMPARE(invoice->clientID, id("client"));
        QCOMPARE(invoice->linkedProjectIDs, QList<QUuid>{id("p1")});
        QCOMPARE(invoice->linkedQuoteID, quote.id);
        QCOMPARE(invoice->notes, "notes");
        // Payment terms are not carried over, unlike the notes.
        QCOMPARE(invoice->paymentTerms, QString());
        QCOMPARE(invoice->lines, quote.lines);
        // Payments, snapshot and payment method describe what happened to the quote, so the
        // invoice starts without them.
        QVERIFY(invoice->encaissements.isEmpty());
        QVERIFY(!invoice->pdfSnapshot);
        QVERIFY(!invoice->paymentMethod);
        // The discount and deposit lines come along with the service line, so both documents have
        // the same net total.
        QVERIFY(DocFixture::sameCents(invoice->netTotal(), quote.netTotal()));
        QCOMPARE(m_store->documents().at(2), quote);

        // A quote can be converted more than once. F-2026-008 is now in the store, so the next
        // number is 009, and both invoices point to the same quote.
        const std::optional<CommercialDocumentItem> second = convertQuoteToInvoice(*m_store, quote, now);
        QCOMPARE(second->number, "F-2026-009");
        QCOMPARE(second->linkedQuoteID, quote.id);

        // Only a quote converts; an invoice passed in gives an empty result.
        QVERIFY(!convertQuoteToInvoice(*m_store, older, now));
        m_store->setInvoiceStatuses({});
        // Without any invoice status the conversion still succeeds, and the new invoice simply has
        // no status.
        QVERIFY(!convertQuoteToInvoice(*m_store, quote, now)->statusID);
    }

    void duplication()
    {
        CommercialDocumentItem source = DocFixture::invoice("s", "i-paid", {DocFixture::serviceLine(80)});
        source.number = "A1";
        source.validityDate = Fixture::at(QDate(2026, 4, 1));
        source.dueDays = 15;
        source.clientID = id("client");
        source.linkedProjectIDs = {id("p1")};
        source.linkedQuoteID = id("q");
        source.linkedQuotePDFURL = QUrl::fromLocalFile("/tmp/q.pdf");
        source.notes = "n";
        source.paymentTerms = "t";
        source.encaissements = {DocFixture::payment(80)};
        source.encaissementDate = QDateTime::currentDateTimeUtc();
        source.paymentMethod = "Chèque";
        source.pdfSnapshot = DocumentSnapshot{};
        source.preCancelStatusID = id("i-sent");
        source.acompteRefundStatus = AcompteRefundStatus::kept;
        source.importedPDFURL = QUrl::fromLocalFile("/tmp/f.pdf");
        ProjectItem project = Fixture::project("p1", "Site");
        // The activity already lists the source, so the check further down can see the copy added
        // after it rather than in its place.
        project.linkedInvoiceIDs = {source.id};
        m_store->setProjects({project});
        m_store->setDocuments({source});

        const QDateTime now(QDate(2026, 6, 1), QTime(8, 0), Qt::UTC);
        const CommercialDocumentItem copy = duplicateDocument(*m_store, source, now);
        QCOMPARE(m_store->documents().first(), copy);
        // The suffix is added to the whole number, and a copy of a copy gets it twice. A duplicate
        // does not take the next number in the series.
        QCOMPARE(copy.number, "A1 - Copie");
        QCOMPARE(copy.statusID, id("i-draft"));
        QCOMPARE(copy.issueDate, now);
        // Unlike a conversion, a duplicate keeps the validity date.
        QCOMPARE(copy.validityDate, source.validityDate);
        QCOMPARE(copy.dueDays, qint64(15));
        QCOMPARE(copy.clientID, source.clientID);
        QCOMPARE(copy.linkedProjectIDs, source.linkedProjectIDs);
        QCOMPARE(copy.lines, source.lines);
        QCOMPARE(copy.importedPDFURL, source.importedPDFURL);
        QCOMPARE(copy.notes, "n");
        QCOMPARE(copy.paymentTerms, QString());
        // The copy loses what ties the source to its own history: the quote link in both forms,
        // the payments, the snapshot and the cancellation state.
        QVERIFY(!copy.linkedQuoteID && !copy.linkedQuotePDFURL);
        QVERIFY(copy.encaissements.isEmpty() && !copy.encaissementDate && !copy.paymentMethod);
        QVERIFY(!copy.pdfSnapshot && !copy.preCancelStatusID && !copy.acompteRefundStatus);
        QCOMPARE(m_store->projects().first().linkedInvoiceIDs, (QList<QUuid>{source.id, copy.id}));

        QCOMPARE(duplicateDocument(*m_store, copy, now).number, "A1 - Copie - Copie");
        // Only the local record is cleared, while the stored one keeps "A1". The empty result
        // shows that the action copies the document it is given, and that an empty number gets no
        // suffix.
        source.number.clear();
        QCOMPARE(duplicateDocument(*m_store, source, now).number, QString());

        // The draft status is found by its title, ignoring case and surrounding spaces, so "
        // BROUILLON\t" matches.
        m_store->setInvoiceStatuses({Fixture::tag("i-x", " BROUILLON\t"), Fixture::tag("i-y", "Payé")});
        QCOMPARE(duplicateDocument(*m_store, source, now).statusID, id("i-x"));
        // With no draft title among the statuses the copy has none, rather than taking the first
        // one available.
        m_store->setInvoiceStatuses({Fixture::tag("i-y", "Payé")});
        QVERIFY(!duplicateDocument(*m_store, source, now).statusID);
    }

    // A converted or duplicated document joins the lists of its activities, as
    // a created one does; taken out after a failed save, it leaves them again
    // and nothing else changes.
    void createdDocumentsJoinTheirActivities_data()
    {
        QTest::addColumn<QString>("creation");
        QTest::addColumn<bool>("fromQuote");
        QTest::newRow("quote converted") << "convert" << true;
        QTest::newRow("quote duplicated") << "duplicate" << true;
        QTest::newRow("invoice duplicated") << "duplicate" << false;
        QTest::newRow("created from the form") << "form" << false;
    }
    void createdDocumentsJoinTheirActivities()
    {
        QFETCH(QString, creation);
        QFETCH(bool, fromQuote);
        CommercialDocumentItem source = fromQuote ? DocFixture::quote("s", "q-valid", {DocFixture::serviceLine(100)})
                                                  : DocFixture::invoice("s", "i-sent", {DocFixture::serviceLine(100)});
        // Links are kept on both sides: the document lists its activities and each activity lists
        // its documents. Both sides are filled in here, so the store starts out consistent.
        source.linkedProjectIDs = {id("p1"), id("p2")};
        ProjectItem p1 = Fixture::project("p1", "Site");
        ProjectItem p2 = Fixture::project("p2", "Boutique");
        (fromQuote ? p1.linkedQuoteIDs : p1.linkedInvoiceIDs) = {source.id};
        (fromQuote ? p2.linkedQuoteIDs : p2.linkedInvoiceIDs) = {source.id};
        const ProjectItem other = Fixture::project("p3", "Autre");
        m_store->setProjects({p1, p2, other});
        m_store->setDocuments({source});
        // Both lists are kept whole, so the comparison after the removal also notices a change in
        // order or in an unrelated record.
        const QList<ProjectItem> projectsBefore = m_store->projects();
        const QList<CommercialDocumentItem> documentsBefore = m_store->documents();

        QUuid created;
        CommercialDocumentKind kind = source.kind;
        if (creation == "convert") {
            created = convertQuoteToInvoice(*m_store, source)->id;
            // A converted quote becomes an invoice, so its identifier is looked for among the
            // invoices of the activity, not beside the source quote.
            kind = CommercialDocumentKind::invoice;
        } else if (creation == "duplicate") {
            created = duplicateDocument(*m_store, source).id;
        } else {
            DocumentForm form = DocumentForm::prepared(m_store->documents(), m_store->invoiceStatuses());
            form.setKind(CommercialDocumentKind::invoice, m_store->documents(), m_store->invoiceStatuses());
            // The form takes only the activities from the source. The document it creates must be
            // linked to p1 and p2 just like a converted or duplicated one.
            form.projectIDs = source.linkedProjectIDs;
            const DocumentFormSave saved = createDocumentFromForm(*m_store, form);
            QCOMPARE(saved.outcome, DocumentFormSave::Outcome::written);
            created = saved.documentID;
        }
        // Only the first two activities are linked. The count rules out an identifier added twice,
        // which contains() would not notice.
        for (int i = 0; i < 2; ++i) {
            const ProjectItem &project = m_store->projects().at(i);
            const QList<QUuid> &ids =
                kind == CommercialDocumentKind::invoice ? project.linkedInvoiceIDs : project.linkedQuoteIDs;
            QVERIFY2(ids.contains(created), qPrintable(project.title));
            QCOMPARE(ids.count(created), 1);
        }
        QCOMPARE(m_store->projects().at(2), other);

        // The save failed: the record and its links go, the rest stays.
        QVERIFY(removeCreatedDocument(*m_store, created));
        QCOMPARE(m_store->documents(), documentsBefore);
        QCOMPARE(m_store->projects(), projectsBefore);
        // A second removal finds no such document, returns false and leaves the store alone.
        QVERIFY(!removeCreatedDocument(*m_store, created));
        QCOMPARE(m_store->documents(), documentsBefore);
    }

    void dueDates()
    {
        CommercialDocumentItem doc = DocFixture::invoice("d", "i-sent");
        doc.issueDate = Fixture::at(QDate(2026, 1, 31), QTime(22, 0));
        // With no payment delay set, the document is due on its issue date.
        QCOMPARE(documentDueDate(doc), doc.issueDate);
        doc.dueDays = 30;
        // January 31 plus 30 days is March 2, as February 2026 has 28 days.
        QCOMPARE(documentDueDate(doc).toLocalTime().date(), QDate(2026, 3, 2));
        // Days are counted between calendar dates: 0 on the due day itself, whatever the hour of
        // issue, 1 the day after and -1 the day before.
        QCOMPARE(daysOverdue(doc, QDate(2026, 3, 2)), qint64(0));
        QCOMPARE(daysOverdue(doc, QDate(2026, 3, 3)), qint64(1));
        QCOMPARE(daysOverdue(doc, QDate(2026, 3, 1)), qint64(-1));
    }

    void chips_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<bool>("imported");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("issuedDaysAgo");
        QTest::addColumn<double>("paid");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("convert");
        QTest::addColumn<bool>("lateFees");
        QTest::addColumn<int>("reminderDays");
        // Invoices of 100 due 30 days after issue.
        QTest::newRow("editor draft quote") << false << false << "brouillon" << 0 << 0.0 << true << true << false << 0;
        QTest::newRow("editor refused quote") << false << false << "refusé" << 0 << 0.0 << true << true << false << 0;
        QTest::newRow("editor sent quote") << false << false << "envoyé" << 0 << 0.0 << false << true << false << 0;
        // In these rows an imported quote never offers conversion, whereas an editor quote offers
        // it in all three statuses. Being a draft makes either one editable.
        QTest::newRow("imported draft quote") << false << true << "brouillon" << 0 << 0.0 << true << false << false << 0;
        QTest::newRow("imported sent quote") << false << true << "envoyé" << 0 << 0.0 << false << false << false << 0;
        // Paid within the cent but left "envoyé": no late fees, no days overdue.
        QTest::newRow("overdue by a day, paid up") << true << false << "envoyé" << 31 << 100.0 << false << false << false << 0;
        // 100 less 99.995 leaves half a cent, which counts as paid. With 99.98 two cents remain,
        // and late fees and the reminder appear.
        QTest::newRow("overdue, half a cent left") << true << false << "envoyé" << 31 << 99.995 << false << false << false << 0;
        QTest::newRow("overdue, two cents left") << true << false << "envoyé" << 31 << 99.98 << false << false << true << 1;
        // Late fees are offered from the due day on, while the reminder still counts 0 days.
        QTest::newRow("due today, unpaid") << true << false << "envoyé" << 30 << 0.0 << false << false << true << 0;
        // Issued 40 days ago, this invoice is 10 days past due, yet a draft gets neither late fees
        // nor a reminder.
        QTest::newRow("draft invoice unpaid") << true << false << "brouillon" << 40 << 0.0 << true << false << false << 0;
        QTest::newRow("paid, half a cent left") << true << false << "payé" << 40 << 99.995 << false << false << false << 0;
        // The two chips follow different rules: an invoice marked paid with two cents left still
        // offers late fees, but no overdue days are reported.
        QTest::newRow("paid, two cents left") << true << false << "payé" << 40 << 99.98 << false << false << true << 0;
    }

    void chips()
    {
        QFETCH(bool, invoice);
        QFETCH(bool, imported);
        QFETCH(QString, status);
        QFETCH(int, issuedDaysAgo);
        QFETCH(double, paid);
        QFETCH(bool, edit);
        QFETCH(bool, convert);
        QFETCH(bool, lateFees);
        QFETCH(int, reminderDays);
        const QDate today(2026, 6, 15);
        // The document needs no status of its own, since actionChips receives the status title as
        // an argument.
        CommercialDocumentItem doc = invoice ? DocFixture::invoice("d", nullptr, {DocFixture::serviceLine(100)})
                                             : DocFixture::quote("d", nullptr, {DocFixture::serviceLine(100)});
        if (imported)
            doc.sourceKind = CommercialDocumentSourceKind::importedPDF;
        // Ages are counted back from the fixed day above: issued 31 days ago with a delay of 30
        // gives one day overdue.
        doc.issueDate = Fixture::at(today.addDays(-issuedDaysAgo));
        doc.dueDays = 30;
        if (paid > 0)
            doc.encaissements = {DocFixture::payment(paid)};
        const ActionChips chips = actionChips(doc, status, AppPreferences{}, CompanySettings{}, today);
        QCOMPARE(chips.edit, edit);
        QCOMPARE(chips.convertToInvoice, convert);
        QCOMPARE(chips.lateFees, lateFees);
        QCOMPARE(chips.reminderDaysOverdue, qint64(reminderDays));
        QVERIFY(!chips.reintegrateRecipes);
    }

    void lateFeeLine()
    {
        CompanySettings company;
        company.lateChargeLineTitle.clear();
        company.lateChargeLineDescription.clear();
        // Empty settings fall back to built-in texts, so a late fee line always has a title to be
        // found by.
        QCOMPARE(lateChargeTitle(company), "Frais de retard");
        QCOMPARE(lateChargeDescription(company), "Pénalités de retard de paiement");
        // The title must match exactly. This line differs only by its lower-case first letter and
        // is not taken for a late fee line.
        CommercialDocumentItem doc = DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(10, 0, 1, "frais de retard")});
        QVERIFY(!lateChargeLine(doc, company));
        doc.lines.append(DocFixture::serviceLine(40, 0, 1, "Frais de retard"));
        QCOMPARE(lateChargeLine(doc, company)->priceTTC, 40.0);
        QVERIFY(actionChips(doc, "envoyé", {}, company).lateFeeLineExists);
        // The line is looked up by the title in the current settings, so changing that setting
        // hides a line added under the old one.
        company.lateChargeLineTitle = "Indemnité";
        QVERIFY(!lateChargeLine(doc, company));

        const LateChargesDraft editing = LateChargesDraft::editing(doc.id, *lateChargeLine(doc, CompanySettings{}));
        // The amount is put in the field with a decimal comma and two decimals, so 40 becomes
        // "40,00" and 12.5 becomes "12,50".
        QCOMPARE(editing.amountText, "40,00");
        QVERIFY(editing.isEditing);
        QCOMPARE(editing.title(), "Modifier les frais de retard");
        QCOMPARE(editing.confirmTitle(), "Mettre à jour");
        const LateChargesDraft adding = LateChargesDraft::adding(doc.id);
        QCOMPARE(adding.amountText, QString());
        QVERIFY(!adding.editingLineID);
        QCOMPARE(adding.title(), "Frais de retard");
        QCOMPARE(adding.confirmTitle(), "Ajouter la ligne");
        QCOMPARE(LateChargesDraft::editing(doc.id, DocFixture::serviceLine(12.5)).amountText, "12,50");
    }

    void lateFeeConfirmation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("whole") << "40" << true;
        QTest::newRow("comma") << "40,00" << true;
        // Any text that reads as a number is accepted, including zero and negative amounts. Only
        // empty or unreadable text is refused.
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("negative") << "-5" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("space") << "4 0" << false;
        QTest::newRow("letters") << "quarante" << false;
    }

    void lateFeeConfirmation()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        m_store->setDocuments({DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(100)})});
        LateChargesDraft draft = LateChargesDraft::adding(id("d"));
        draft.amountText = typed;
        QCOMPARE(draft.canConfirm(), accepted);
        // apply() makes the same check as canConfirm(), so refused text leaves the lines as they
        // were even if it is called directly.
        QCOMPARE(draft.apply(*m_store).has_value(), accepted);
        QCOMPARE(m_store->documents().first().lines.size(), accepted ? 2 : 1);
    }

    void lateFeeLineAdded()
    {
        CompanySettings company;
        company.lateChargeLineTitle.clear();
        company.lateChargeLineDescription.clear();
        m_store->setCompanySettings(company);
        // The quote in front puts the invoice at index 1, so a result of 1 shows that the right
        // document was found and not just the first.
        m_store->setDocuments({DocFixture::quote("x", "q-sent"), DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(100)})});
        LateChargesDraft draft = LateChargesDraft::adding(id("d"));
        draft.amountText = "40";
        QCOMPARE(draft.apply(*m_store), 1);
        // Taken as a copy, because the store's own line changes in the steps below.
        const CommercialDocumentLine line = m_store->documents().at(1).lines.last();
        QCOMPARE(line.kind, CommercialDocumentLineKind::service);
        QCOMPARE(line.title, "Frais de retard");
        QCOMPARE(line.details, "Pénalités de retard de paiement");
        QCOMPARE(line.priceTTC, 40.0);
        QCOMPARE(line.tvaRate, 0.0);
        QCOMPARE(line.quantity, 1.0);
        QVERIFY(!line.isOffered);
        // Nothing has been paid, so the remaining amount is 100 plus the 40 just added.
        QVERIFY(DocFixture::sameCents(m_store->documents().at(1).remainingAmount(), 140));

        // Editing changes only the amount, even after the title setting changed.
        company.lateChargeLineTitle = "Indemnité";
        m_store->setCompanySettings(company);
        // The draft remembers the line by its identifier, so it still finds it although the title
        // setting no longer matches.
        LateChargesDraft editing = LateChargesDraft::editing(id("d"), line);
        editing.amountText = "55,5";
        QCOMPARE(editing.apply(*m_store), 1);
        QCOMPARE(m_store->documents().at(1).lines.size(), 2);
        QCOMPARE(m_store->documents().at(1).lines.last().priceTTC, 55.5);
        QCOMPARE(m_store->documents().at(1).lines.last().title, "Frais de retard");

        // The edited line is gone: a new line is added, with the current title.
        m_store->editDocuments([](QList<CommercialDocumentItem> &docs) { docs[1].lines.removeLast(); });
        // The draft still holds the identifier of the removed line. apply() then adds a line
        // instead of failing, so the typed amount is not lost.
        QCOMPARE(editing.apply(*m_store), 1);
        QCOMPARE(m_store->documents().at(1).lines.last().title, "Indemnité");

        // Cancelling leaves edit mode and forgets the line but keeps the typed text.
        editing.cancel();
        QVERIFY(!editing.isEditing);
        QVERIFY(!editing.editingLineID);
        QCOMPARE(editing.amountText, "55,5");
        LateChargesDraft gone = LateChargesDraft::adding(id("gone"));
        gone.amountText = "1";
        // Nothing is returned when the document is no longer in the store, even with a valid
        // amount.
        QVERIFY(!gone.apply(*m_store));
    }

    void linkedQuote()
    {
        CommercialDocumentItem quote = DocFixture::quote("q", "q-valid");
        quote.number.clear();
        CommercialDocumentItem invoice = DocFixture::invoice("i", "i-draft");
        invoice.linkedQuotePDFURL = QUrl::fromLocalFile("/tmp/devis.pdf");
        m_store->setDocuments({invoice, quote, DocFixture::quote("q2", "q-sent")});

        QCOMPARE(quoteLabel(quote), "Devis sans numéro");
        // Two of the three stored documents are quotes; the invoice is left out.
        QCOMPARE(existingQuotes(m_store->documents()).size(), 2);
        // A link to a PDF file alone does not count as a linked quote, which has to be a record in
        // the store.
        QVERIFY(!DocumentActions::linkedQuote(invoice, m_store->documents()));

        // An invoice has one kind of quote link at a time: linking a stored quote clears the PDF
        // link, and linking a PDF below clears the stored quote.
        QCOMPARE(linkExistingQuote(*m_store, id("i"), id("q")), 0);
        QCOMPARE(m_store->documents().first().linkedQuoteID, id("q"));
        QVERIFY(!m_store->documents().first().linkedQuotePDFURL);
        QCOMPARE(DocumentActions::linkedQuote(m_store->documents().first(), m_store->documents())->id, id("q"));

        QCOMPARE(linkQuotePDF(*m_store, id("i"), QUrl::fromLocalFile("/tmp/autre.pdf")), 0);
        QVERIFY(!m_store->documents().first().linkedQuoteID);
        QCOMPARE(m_store->documents().first().linkedQuotePDFURL, QUrl::fromLocalFile("/tmp/autre.pdf"));

        QCOMPARE(removeLinkedQuotePDF(*m_store, id("i")), 0);
        QVERIFY(!m_store->documents().first().linkedQuotePDFURL);
        linkExistingQuote(*m_store, id("i"), id("q"));
        QCOMPARE(dissociateLinkedQuote(*m_store, id("i")), 0);
        QVERIFY(!m_store->documents().first().linkedQuoteID);
        // Dissociating removes only the link; the quote itself stays in the store.
        QCOMPARE(m_store->documents().size(), 3);
        QVERIFY(!linkExistingQuote(*m_store, id("gone"), id("q")));

        // A stale link to a deleted quote, or to an invoice, shows nothing.
        CommercialDocumentItem stale = invoice;
        stale.linkedQuoteID = id("deleted");
        QVERIFY(!DocumentActions::linkedQuote(stale, m_store->documents()));
        // This identifier exists but belongs to an invoice, so the lookup has to check the kind as
        // well as the identifier.
        stale.linkedQuoteID = id("i");
        QVERIFY(!DocumentActions::linkedQuote(stale, m_store->documents()));
    }
};

QTEST_GUILESS_MAIN(TestDocumentActions)
#include "tst_document_actions.moc"
