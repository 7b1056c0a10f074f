/*
 * Checks the ways a payment reaches an invoice: the confirmation shown when its status becomes
 * paid, the locked deposit variant of it, and the sheet that adds one payment. Each form is a
 * plain value that is opened on a document, filled in, and then applied to the store, where the
 * tests read the result. One store serves all tests and is reset before each, so documents must be
 * set before a form is applied. The last tests cover bringing documents back into the receipts
 * book and the decision on deposits of a cancelled activity. Limits are compared with a tolerance
 * of one cent throughout.
 */
#include "document_fixture.h"
#include "documents/document_payments.h"

using namespace DocumentPayments;
using DocFixture::id;

// The test object owns the store shared by its slots; the forms themselves are built anew in each
// test.
class TestDocumentPayments : public QObject
{
    Q_OBJECT

    AppDataStore *m_store = nullptr;

private Q_SLOTS:
    // Runs once before all tests. The store has the test object as parent and is deleted with it.
    void initTestCase() { m_store = new AppDataStore(this); }
    // Runs before each test and each data row, so documents and preferences don't carry over.
    void init() { DocFixture::resetStore(*m_store); }

    void methods()
    {
        CompanySettings company;
        // Settings without a list offer five standard methods. A list of the company's own
        // replaces them instead of adding to them.
        QCOMPARE(paymentMethodChoices(company),
                 (QStringList{"Espèces", "Chèque", "Virement bancaire", "Carte bancaire", "PayPal"}));
        company.acceptedPaymentMethods = {"Lydia"};
        QCOMPARE(paymentMethodChoices(company), QStringList{"Lydia"});

        // Toggling adds a missing method at the end and removes a present one. Here the list goes
        // Chèque; Chèque, Espèces; Espèces; Espèces, Chèque, so the text follows the order of
        // ticking.
        QStringList ticked;
        toggleMethod(ticked, "Chèque");
        toggleMethod(ticked, "Espèces");
        toggleMethod(ticked, "Chèque");
        toggleMethod(ticked, "Chèque");
        QCOMPARE(methodsText(ticked), "Espèces + Chèque");
        QCOMPARE(methodsText({}), QString());
    }

    // The payment confirmation of the paid status ---------------------------------------------

    void confirmationAmounts_data()
    {
        // With partial false the typed text plays no part and the whole total is recorded. With
        // partial true the text decides, so an empty one is invalid.
        QTest::addColumn<bool>("partial");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("recorded");
        // Net total 100 (service 100, no VAT).
        QTest::newRow("whole") << false << "" << true << 100.0;
        QTest::newRow("comma") << true << "50,5" << true << 50.5;
        // One cent above the total is accepted, and recorded as typed, which absorbs rounding
        // differences. Two cents above is refused.
        QTest::newRow("one cent above") << true << "100.01" << true << 100.01;
        QTest::newRow("two cents above") << true << "100,02" << false << 0.0;
        QTest::newRow("zero") << true << "0" << false << 0.0;
        QTest::newRow("negative") << true << "-5" << false << 0.0;
        QTest::newRow("leading space") << true << " 50" << true << 50.0;
        // The text itself is readable as 1200; it is refused because it exceeds the total of 100.
        QTest::newRow("thousands above") << true << "1 200" << false << 0.0;
        QTest::newRow("euro sign") << true << "50€" << true << 50.0;
        QTest::newRow("non-breaking space and euro") << true << "50,5\u00a0€" << true << 50.5;
        QTest::newRow("overflow") << true << "1e999" << false << 0.0;
        QTest::newRow("unreadable") << true << "cinquante" << false << 0.0;
        QTest::newRow("empty") << true << "" << false << 0.0;
    }

    void confirmationAmounts()
    {
        QFETCH(bool, partial);
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(double, recorded);
        const CommercialDocumentItem doc = DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(100)});
        // The form opens on the whole amount, so a specific one has to be chosen before the typed
        // text counts.
        PaymentConfirmation sheet = PaymentConfirmation::forPaidStatus(doc, id("i-paid"));
        if (partial)
            sheet.chooseSpecificAmount();
        sheet.amountText = typed;
        // An empty amount means the entry is invalid. A message is available only as text, so
        // validity is tested on the amount.
        QCOMPARE(sheet.amount().has_value(), valid);
        if (valid)
            QVERIFY(DocFixture::sameCents(*sheet.amount(), recorded));
        else
            QCOMPARE(sheet.invalidAmountMessage(),
                     "Le montant doit être supérieur à 0 et ne pas dépasser le total de la facture (100,00\u00A0€).");
    }

    // A total that overflowed (a price of 1e308 times 10 from a session made
    // elsewhere) is never recorded as a payment: every later save would fail.
    void overflowingTotalIsNeverRecorded()
    {
        // 1e308 × 10 exceeds the largest double and becomes infinity, which must be caught before
        // it is taken as an amount.
        CommercialDocumentItem doc = DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(1e308, 0, 10)});
        m_store->setDocuments({doc});
        PaymentConfirmation sheet = PaymentConfirmation::forPaidStatus(doc, id("i-paid"));
        QVERIFY(!sheet.amount());
        QVERIFY2(sheet.invalidAmountMessage().contains("trop grand"), qPrintable(sheet.invalidAmountMessage()));
        // Confirming has to refuse by itself, even if the caller didn't look at the amount first.
        // The stored document must stay without a payment.
        QVERIFY(!sheet.confirm(*m_store, QDateTime::currentDateTimeUtc()));
        QVERIFY(m_store->documents().first().encaissements.isEmpty());
        QVERIFY(!m_store->save());
    }

    void confirmationRecordsPaid()
    {
        CompanySettings company;
        company.displayName = "Atelier";
        // The settings go into the store before confirming, because the document snapshot taken
        // then copies them.
        m_store->setCompanySettings(company);
        m_store->setDocuments({DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(100, 20)})});
        // A fixed UTC instant makes the date text and the stored timestamps predictable.
        const QDateTime now(QDate(2026, 4, 2), QTime(8, 0), Qt::UTC);
        PaymentConfirmation sheet = PaymentConfirmation::forPaidStatus(m_store->documents().first(), id("i-paid"), now);
        // The amount includes VAT: 100 plus 20 % is 120.
        QCOMPARE(sheet.amountLine(), "Montant de la facture : 120,00\u00A0€");
        QCOMPARE(sheet.confirmationMessage(),
                 "Date : 2 avril 2026\nMode(s) : Non renseigné\n\nCette action est définitive.");

        // Here 0 is a success, not a failure. Tests that check the bare result ask only whether
        // there is one, so a caller must not treat 0 as false.
        QCOMPARE(sheet.confirm(*m_store, now), 0);
        // Fetched again after confirming, since the change to the store could leave an earlier
        // reference pointing at old data.
        const CommercialDocumentItem &doc = m_store->documents().first();
        QCOMPARE(doc.statusID, id("i-paid"));
        QVERIFY2(!doc.paymentMethod, "no method chosen: none stored on the document");
        QCOMPARE(doc.encaissementDate, now);
        QCOMPARE(doc.encaissements.size(), 1);
        const Encaissement &payment = doc.encaissements.first();
        QVERIFY(DocFixture::sameCents(payment.amount, 120));
        // The payment spells out that no method was given, while the document leaves its own
        // method unset.
        QCOMPARE(payment.paymentMethod, "Non renseigné");
        QVERIFY(!payment.isAcompte);
        QVERIFY(!payment.isRefunded);
        QCOMPARE(payment.createdAt, now);
        QVERIFY(doc.pdfSnapshot);
        QCOMPARE(doc.pdfSnapshot->companySettings.displayName, "Atelier");
        QVERIFY(doc.isFullyPaid());
    }

    void confirmationKeepsEarlierPayments()
    {
        CommercialDocumentItem stored = DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(100)});
        // Of the total of 100, a deposit of 30 and a payment of 20 are already in, so 50 is left.
        // The deposit also disables the deposit checkbox.
        stored.encaissements = {DocFixture::payment(30, true), DocFixture::payment(20)};
        const DocumentSnapshot old{QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC), CompanySettings{}, std::nullopt,
                                   std::nullopt};
        // A document that already has a snapshot must keep it. This one is dated 2025 so that a
        // replacement would show.
        stored.pdfSnapshot = old;
        m_store->setDocuments({stored});
        PaymentConfirmation sheet = PaymentConfirmation::forPaidStatus(stored, id("i-paid"));
        QVERIFY(sheet.alreadyHasDeposit());
        QVERIFY(!sheet.depositToggleEnabled());
        QCOMPARE(sheet.amountLine(), "Total HT : 100,00\u00A0€ — Reste dû : 50,00\u00A0€");
        sheet.methods = {"Chèque", "Espèces"};
        // The earlier payments stay as they are and only the 50 left is appended, with the two
        // methods joined in the order given.
        QVERIFY(sheet.confirm(*m_store));
        const CommercialDocumentItem &doc = m_store->documents().first();
        QCOMPARE(doc.encaissements.size(), 3);
        QCOMPARE(doc.encaissements.at(0), stored.encaissements.at(0));
        QVERIFY(DocFixture::sameCents(doc.encaissements.last().amount, 50));
        QCOMPARE(doc.encaissements.last().paymentMethod, "Chèque + Espèces");
        QCOMPARE(doc.paymentMethod, "Chèque + Espèces");
        QVERIFY(DocFixture::sameCents(doc.remainingAmount(), 0));
        QCOMPARE(*doc.pdfSnapshot, old);

        // What is left is the limit of a specific amount.
        PaymentConfirmation partial = PaymentConfirmation::forPaidStatus(stored, id("i-paid"));
        partial.chooseSpecificAmount();
        partial.amountText = "60";
        QVERIFY(!partial.amount());
        QCOMPARE(partial.invalidAmountMessage(),
                 "Le montant doit être supérieur à 0 et ne pas dépasser le reste à payer (50,00\u00A0€).");
        partial.amountText = "50";
        QCOMPARE(partial.amount(), 50.0);
    }

    void fullyPaidBeforeRecordsNothingMore()
    {
        // The payments already cover the total while the status is still sent. Confirming then
        // changes the status only and doesn't append a payment of zero.
        CommercialDocumentItem stored = DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(100)});
        stored.encaissements = {DocFixture::payment(100)};
        m_store->setDocuments({stored});
        const PaymentConfirmation sheet = PaymentConfirmation::forPaidStatus(stored, id("i-paid"));
        QVERIFY(sheet.confirm(*m_store));
        QCOMPARE(m_store->documents().first().encaissements.size(), 1);
        QCOMPARE(m_store->documents().first().statusID, id("i-paid"));
    }

    void specificDepositAmount()
    {
        m_store->setDocuments({DocFixture::invoice("d", "i-draft", {DocFixture::serviceLine(100)})});
        PaymentConfirmation sheet = PaymentConfirmation::forPaidStatus(m_store->documents().first(), id("i-paid"));
        sheet.chooseSpecificAmount();
        sheet.amountText = "40";
        sheet.isAcompte = true;
        // A specific amount gets a line of its own in the message, between the date and the
        // methods.
        QVERIFY(sheet.confirmationMessage().contains("\nMontant encaissé : 40,00\u00A0€\nMode(s) : "));
        QVERIFY(sheet.confirm(*m_store));
        const CommercialDocumentItem &doc = m_store->documents().first();
        QCOMPARE(doc.encaissements.size(), 1);
        QCOMPARE(doc.encaissements.first().amount, 40.0);
        QVERIFY(doc.encaissements.first().isAcompte);
        // The status becomes paid although 40 of 100 came in, so status alone doesn't tell whether
        // the total is covered.
        QCOMPARE(doc.statusID, id("i-paid"));

        // Going back to the whole amount clears the typed text, so an old entry can't come back
        // unnoticed.
        sheet.chooseWholeAmount();
        QVERIFY(sheet.amountText.isEmpty());
        QVERIFY(!sheet.isPartial);
    }

    void depositOpener()
    {
        const CommercialDocumentItem doc =
            DocFixture::invoice("d", "i-draft", {DocFixture::serviceLine(1000), DocFixture::depositLine(300)});
        // The deposit form finds the paid status in the list it is given and fixes its amount to
        // the deposit line, 300. Amount and deposit mark can't be changed by the user.
        std::optional<PaymentConfirmation> sheet = PaymentConfirmation::forDeposit(doc, DocFixture::invoiceStatuses());
        QVERIFY(sheet);
        QCOMPARE(sheet->paidStatusID, id("i-paid"));
        QVERIFY(sheet->isPartial);
        QVERIFY(sheet->isAcompte);
        QVERIFY(sheet->amountIsLocked);
        QVERIFY(!sheet->depositToggleEnabled());
        QCOMPARE(sheet->amountText, "300,00");
        QCOMPARE(sheet->amount(), 300.0);

        // The paid status is the last of the fixture's list. Without it there is no status to move
        // to, so no form is opened.
        QList<TagItem> noPaid = DocFixture::invoiceStatuses();
        noPaid.removeLast();
        QVERIFY(!PaymentConfirmation::forDeposit(doc, noPaid));
    }

    // The locked deposit stands for the deposit lines: it is measured against
    // the total after discounts, less what was paid before.
    void lockedDepositLimit_data()
    {
        // Each row has a locked deposit of 300. The last column is the limit it is measured
        // against, in the text form used by the refusal.
        QTest::addColumn<QList<CommercialDocumentLine>>("lines");
        QTest::addColumn<QList<double>>("earlier");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("limitText");
        using DocFixture::depositLine, DocFixture::discountLine, DocFixture::serviceLine;
        // The limit is 500, not the 200 left after the deposit line: subtracting the deposit first
        // would make it compete with itself.
        QTest::newRow("deposit above the net after deposits")
            << QList{serviceLine(500), depositLine(300)} << QList<double>{} << true << "500,00";
        QTest::newRow("deposit as large as the total")
            << QList{serviceLine(300), depositLine(300)} << QList<double>{} << true << "300,00";
        // 500 less a discount of 250 leaves 250, so a deposit of 300 is too large.
        QTest::newRow("deposit above the total after discounts")
            << QList{serviceLine(500), discountLine(250, false), depositLine(300)} << QList<double>{} << false
            << "250,00";
        QTest::newRow("deposit above what earlier payments left")
            << QList{serviceLine(500), depositLine(300)} << QList<double>{250} << false << "250,00";
        // 500 less 200 already paid leaves exactly 300, and the limit itself is allowed.
        QTest::newRow("deposit within what earlier payments left")
            << QList{serviceLine(500), depositLine(300)} << QList<double>{200} << true << "300,00";
    }
    void lockedDepositLimit()
    {
        QFETCH(QList<CommercialDocumentLine>, lines);
        QFETCH(QList<double>, earlier);
        QFETCH(bool, valid);
        QFETCH(QString, limitText);
        CommercialDocumentItem doc = DocFixture::invoice("d", "i-draft", lines);
        for (double amount : earlier)
            doc.encaissements.append(DocFixture::payment(amount));
        const std::optional<PaymentConfirmation> sheet = PaymentConfirmation::forDeposit(doc, DocFixture::invoiceStatuses());
        // Must hold before the sheet is dereferenced below.
        QVERIFY(sheet);
        QCOMPARE(sheet->amount().has_value(), valid);
        if (valid)
            QCOMPARE(*sheet->amount(), 300.0);
        else
            QVERIFY2(sheet->invalidAmountMessage().contains("(" + limitText + "\u00A0€)."),
                     qPrintable(sheet->invalidAmountMessage()));
        // The limit is checked in valid rows too, where no message would show it. The French
        // locale turns the expected text back into a number.
        QVERIFY(DocFixture::sameCents(sheet->amountLimit(), QLocale(QLocale::French).toDouble(limitText)));
    }

    // An invoice of 1,500 € with a deposit line of 300 €: once the deposit is
    // recorded as such, 1,200 € are left, on the document and in both sheets.
    void depositCountedOnce_data()
    {
        // Both routes must lead to the same remainder, so everything after the deposit is recorded
        // is shared between the two rows.
        QTest::addColumn<bool>("byHand");
        QTest::newRow("automatic paid transition") << false;
        QTest::newRow("deposit ticked in the add-payment sheet") << true;
    }
    void depositCountedOnce()
    {
        QFETCH(bool, byHand);
        // 1250 plus 20 % VAT is 1500, and the deposit line asks for 300 of it.
        m_store->setDocuments({DocFixture::invoice(
            "d", "i-draft", {DocFixture::serviceLine(1250, 20), DocFixture::depositLine(300)})});
        if (byHand) {
            AddPaymentDraft deposit;
            deposit.open(id("d"));
            deposit.isAcompte = true;
            deposit.amountText = "300";
            QCOMPARE(deposit.add(*m_store).outcome, AddPaymentDraft::Outcome::added);
        } else {
            const std::optional<PaymentConfirmation> sheet =
                PaymentConfirmation::forDeposit(m_store->documents().first(), m_store->invoiceStatuses());
            QVERIFY(sheet->confirm(*m_store));
            QCOMPARE(m_store->documents().first().statusID, id("i-paid"));
        }
        // This is a copy, so it keeps the state just after the deposit while later payments change
        // the store.
        const CommercialDocumentItem paidDeposit = m_store->documents().first();
        QCOMPARE(paidDeposit.encaissements.size(), 1);
        QVERIFY(paidDeposit.encaissements.first().isAcompte);
        // 1500 - 300 = 1200. Subtracting both the deposit line and the payment that settles it
        // would give 900.
        QVERIFY(DocFixture::sameCents(paidDeposit.remainingAmount(), 1200));
        // Being fully paid follows from the amounts: in the automatic route the status is already
        // paid, yet 1200 is still due.
        QVERIFY(!paidDeposit.isFullyPaid());

        // The payment confirmation offers the 1,200 € left as the whole amount.
        PaymentConfirmation whole = PaymentConfirmation::forPaidStatus(paidDeposit, id("i-paid"));
        QVERIFY(DocFixture::sameCents(*whole.amount(), 1200));
        QCOMPARE(whole.amountLine(), "Total HT : 1\u202F500,00\u00A0€ — Reste dû : 1\u202F200,00\u00A0€");
        whole.chooseSpecificAmount();
        whole.amountText = "1200,01";
        QVERIFY(whole.amount());
        whole.amountText = "1200,02";
        QVERIFY(!whole.amount());

        // The add-payment sheet takes up to 1,200 €, and then the invoice is paid.
        AddPaymentDraft rest;
        rest.open(id("d"));
        // Two cents over is refused here too. The draft keeps its target after a refusal, so a new
        // text is enough for the next attempt.
        rest.amountText = "1200,02";
        const AddPaymentDraft::Result refused = rest.add(*m_store);
        QCOMPARE(refused.outcome, AddPaymentDraft::Outcome::invalidAmount);
        QVERIFY2(refused.message.contains("1\u202F200,00"), qPrintable(refused.message));
        rest.amountText = "900";
        QCOMPARE(rest.add(*m_store).outcome, AddPaymentDraft::Outcome::added);
        QVERIFY(DocFixture::sameCents(m_store->documents().first().remainingAmount(), 300));
        QVERIFY(!m_store->documents().first().isFullyPaid());
        // A successful payment resets the draft, so it has to be opened again for the last 300.
        rest.open(id("d"));
        rest.amountText = "300";
        QCOMPARE(rest.add(*m_store).outcome, AddPaymentDraft::Outcome::added);
        QVERIFY(DocFixture::sameCents(m_store->documents().first().remainingAmount(), 0));
        QVERIFY(m_store->documents().first().isFullyPaid());
    }

    void depositCaption()
    {
        QCOMPARE(depositCheckboxTitle(), "Marquer comme acompte");
        QCOMPARE(depositCheckboxNote(true), "Un acompte a déjà été enregistré pour cette facture.");
        QCOMPARE(depositCheckboxNote(false), "Informatif — visible sur la fiche facture.");
        QCOMPARE(invalidAmountTitle(), "Montant invalide");
        QCOMPARE(PaymentConfirmation::confirmationTitle(), "Confirmer le passage en Payé ?");
    }

    void confirmationOfVanishedDocument()
    {
        const CommercialDocumentItem doc = DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(100)});
        // The document was never put in the store, so confirming finds nothing to change and
        // reports no result. A default-constructed form behaves the same.
        const PaymentConfirmation sheet = PaymentConfirmation::forPaidStatus(doc, id("i-paid"));
        QVERIFY(!sheet.confirm(*m_store));
        QVERIFY(!PaymentConfirmation{}.confirm(*m_store));
    }

    void offeredLinesShowTwoAmounts()
    {
        // The total shown counts the offered line, 120 + 50 = 170, but what is due doesn't,
        // leaving 120. The two figures differ, so both are displayed.
        CommercialDocumentLine offered = DocFixture::serviceLine(50);
        offered.isOffered = true;
        const CommercialDocumentItem doc =
            DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(100, 20), offered});
        const PaymentConfirmation sheet = PaymentConfirmation::forPaidStatus(doc, id("i-paid"));
        QCOMPARE(sheet.amountLine(), "Total HT : 170,00\u00A0€ — Reste dû : 120,00\u00A0€");
    }

    // The add-payment sheet ---------------------------------------------------------------------

    void addPaymentAmounts_data()
    {
        // The invoice is 150 with 50 already paid, so 100 is the limit behind these rows.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("added");
        QTest::newRow("comma") << "12,5" << true;
        QTest::newRow("point") << "12.5" << true;
        QTest::newRow("whole rest") << "100" << true;
        QTest::newRow("one cent above") << "100.01" << true;
        QTest::newRow("two cents above") << "100.02" << false;
        QTest::newRow("space inside") << "1 200" << false;
        QTest::newRow("space before") << " 12" << true;
        QTest::newRow("too large") << "1e13" << false;
        QTest::newRow("unreadable") << "douze" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("negative") << "-3" << false;
    }

    void addPaymentAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, added);
        m_store->setDocuments({DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(150)})});
        // The earlier payment is added inside the store, because the draft holds only the
        // document's id and looks the rest up there.
        m_store->editDocuments([](QList<CommercialDocumentItem> &docs) { docs[0].encaissements = {DocFixture::payment(50)}; });
        AddPaymentDraft draft;
        draft.open(id("d"));
        draft.amountText = typed;
        const AddPaymentDraft::Result result = draft.add(*m_store);
        QCOMPARE(result.outcome == AddPaymentDraft::Outcome::added, added);
        // A refusal must leave the list of payments untouched.
        QCOMPARE(m_store->documents().first().encaissements.size(), added ? 2 : 1);
        if (!added) {
            QCOMPARE(result.outcome, AddPaymentDraft::Outcome::invalidAmount);
            QCOMPARE(result.message,
                     "Le montant doit être supérieur à 0 et ne pas dépasser le reste à payer (100,00\u00A0€).");
            // The refused text stays in the draft so that the user can correct it.
            QCOMPARE(draft.amountText, typed);
        }
    }

    void addPaymentFillsDocument()
    {
        m_store->setDocuments({DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(200)})});
        const QDateTime first(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);
        AddPaymentDraft draft;
        // The opening time is passed in, so the payment date is known and doesn't depend on the
        // clock.
        draft.open(id("d"), first);
        draft.amountText = "50";
        draft.isAcompte = true;
        toggleMethod(draft.methods, "Chèque");
        toggleMethod(draft.methods, "Espèces");
        const AddPaymentDraft::Result result = draft.add(*m_store, first);
        QCOMPARE(result.outcome, AddPaymentDraft::Outcome::added);
        QCOMPARE(result.position, 0);
        const CommercialDocumentItem &doc = m_store->documents().first();
        // The first payment also gives the document its payment date and method. The status stays
        // as it was, unlike with the paid confirmation.
        QCOMPARE(doc.encaissementDate, first);
        QCOMPARE(doc.paymentMethod, "Chèque + Espèces");
        QCOMPARE(doc.encaissements.first().paymentMethod, "Chèque + Espèces");
        QVERIFY(doc.encaissements.first().isAcompte);
        QCOMPARE(doc.statusID, id("i-sent"));
        // The draft is reset.
        QVERIFY(!draft.targetDocID);
        // Ticked methods and the deposit mark must not leak into the next payment.
        QVERIFY(draft.methods.isEmpty());
        QVERIFY(!draft.isAcompte);

        draft.open(id("d"), first.addDays(5));
        draft.amountText = "25";
        draft.date = first.addDays(5);
        QCOMPARE(draft.add(*m_store).outcome, AddPaymentDraft::Outcome::added);
        const CommercialDocumentItem &after = m_store->documents().first();
        // The second payment, five days later and without a method, keeps its own values but
        // doesn't overwrite the date and method the document got from the first.
        QCOMPARE(after.encaissementDate, first);
        QCOMPARE(after.paymentMethod, "Chèque + Espèces");
        QCOMPARE(after.encaissements.last().paymentMethod, QString());
        QVERIFY(!after.encaissements.last().isAcompte);
        // 200 - 50 - 25 = 125.
        QVERIFY(DocFixture::sameCents(after.remainingAmount(), 125));
    }

    void addPaymentWithoutMethod()
    {
        m_store->setDocuments({DocFixture::invoice("d", "i-sent", {DocFixture::serviceLine(200)})});
        AddPaymentDraft draft;
        draft.open(id("d"));
        draft.amountText = "10";
        draft.add(*m_store);
        // Without a ticked method the document's method stays unset rather than becoming empty
        // text.
        QVERIFY(!m_store->documents().first().paymentMethod);
    }

    void addPaymentToMissingDocument()
    {
        AddPaymentDraft draft;
        draft.open(id("gone"));
        draft.amountText = "10";
        // A document that is gone has its own outcome, separate from an invalid amount, and the
        // typed text is kept.
        QCOMPARE(draft.add(*m_store).outcome, AddPaymentDraft::Outcome::missing);
        QCOMPARE(draft.amountText, "10");
    }

    void addPaymentSheetFigures()
    {
        const CommercialDocumentItem doc = DocFixture::invoice(
            "d", "i-sent", {DocFixture::serviceLine(100, 20), DocFixture::discountLine(10, true), DocFixture::depositLine(20)});
        // 100 less 10 % is 90, plus 18 of VAT makes 108. The deposit line isn't part of that total
        // but lowers what remains to 88.
        QVERIFY(DocFixture::sameCents(AddPaymentDraft::documentTotal(doc), 108));
        QVERIFY(DocFixture::sameCents(doc.remainingAmount(), 88));
        // A remainder of one cent counts as settled, in line with the one-cent tolerance on
        // amounts.
        QVERIFY(!AddPaymentDraft::canAdd(0.01));
        QVERIFY(AddPaymentDraft::canAdd(0.02));
    }

    // Receipts book --------------------------------------------------------------------------------

    void reintegrationButton_data()
    {
        // In these rows the button needs a paid invoice with at most one payment and something
        // excluded. The chip covers an excluded document where the button doesn't apply, such as
        // two payments or a status other than paid.
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<int>("payments");
        QTest::addColumn<bool>("documentExcluded");
        QTest::addColumn<bool>("paymentExcluded");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("chip");
        QTest::newRow("paid, both excluded") << QByteArray("i-paid") << 1 << true << true << true << false;
        QTest::newRow("paid, payment excluded") << QByteArray("i-paid") << 1 << false << true << true << false;
        QTest::newRow("paid, two payments") << QByteArray("i-paid") << 2 << true << false << false << true;
        QTest::newRow("paid, no payment") << QByteArray("i-paid") << 0 << true << false << true << false;
        QTest::newRow("sent, excluded") << QByteArray("i-sent") << 1 << true << false << false << true;
        QTest::newRow("paid, nothing excluded") << QByteArray("i-paid") << 1 << false << false << false << false;
    }

    void reintegrationButton()
    {
        QFETCH(QByteArray, status);
        QFETCH(int, payments);
        QFETCH(bool, documentExcluded);
        QFETCH(bool, paymentExcluded);
        QFETCH(bool, button);
        QFETCH(bool, chip);
        CommercialDocumentItem doc = DocFixture::invoice("d", status.constData(), {DocFixture::serviceLine(100)});
        for (int i = 0; i < payments; ++i)
            doc.encaissements.append(DocFixture::payment(10));
        AppPreferences prefs;
        if (documentExcluded)
            prefs.recipeBookExcludedIDs = {doc.id, id("other"), doc.id};
        if (paymentExcluded && payments > 0)
            prefs.recipeBookExcludedEncaissementIDs = {doc.encaissements.first().id};
        const QString name = status == "i-paid" ? QStringLiteral("payé") : QStringLiteral("envoyé");
        QCOMPARE(showsRecipeBookReintegration(doc, name, prefs), button);
        QCOMPARE(showsReintegrateChip(doc, name, prefs), chip);

        m_store->setPreferences(prefs);
        // This route lifts the exclusion of the document and of its payment together.
        reintegrateDocumentInRecipeBook(*m_store, doc);
        QVERIFY(!m_store->preferences().recipeBookExcludedIDs.contains(doc.id));
        QCOMPARE(m_store->preferences().recipeBookExcludedIDs, documentExcluded ? QList<QUuid>{id("other")} : QList<QUuid>{});
        QVERIFY(m_store->preferences().recipeBookExcludedEncaissementIDs.isEmpty());
    }

    void reintegrateChipKeepsExcludedPayments()
    {
        CommercialDocumentItem doc = DocFixture::invoice("d", "i-paid");
        doc.encaissements = {DocFixture::payment(10), DocFixture::payment(10)};
        AppPreferences prefs;
        prefs.recipeBookExcludedIDs = {doc.id, doc.id};
        prefs.recipeBookExcludedEncaissementIDs = {doc.encaissements.first().id};
        m_store->setPreferences(prefs);
        // This route lifts only the document's exclusion, both copies of it. A payment excluded on
        // its own stays excluded.
        reintegrateInvoiceRecipes(*m_store, doc.id);
        QVERIFY(m_store->preferences().recipeBookExcludedIDs.isEmpty());
        QCOMPARE(m_store->preferences().recipeBookExcludedEncaissementIDs.size(), 1);
        QVERIFY(!showsReintegrateChip(DocFixture::quote("q", "q-sent"), "envoyé", prefs));
    }

    // Deposit decision -------------------------------------------------------------------------------

    void banner()
    {
        // The second argument says whether the activity is cancelled. Without it nothing is shown,
        // and a quote gets no banner even with it.
        CommercialDocumentItem doc = DocFixture::invoice("d", "i-sent");
        QVERIFY(!cancelledActivityBanner(doc, false).shown);
        CancelledActivityBanner b = cancelledActivityBanner(doc, true);
        QVERIFY(b.shown);
        QVERIFY(!b.asksDecision);
        doc.encaissements = {DocFixture::payment(30, true)};
        // A deposit payment marked as refunded still asks for the decision, which is recorded on
        // the document and not on the payment.
        doc.encaissements.first().isRefunded = true;
        QVERIFY(cancelledActivityBanner(doc, true).asksDecision);
        doc.encaissements.clear();
        // A recorded decision is shown even with no payment left, and it ends the question.
        doc.acompteRefundStatus = AcompteRefundStatus::kept;
        b = cancelledActivityBanner(doc, true);
        QCOMPARE(b.decision, AcompteRefundStatus::kept);
        QVERIFY(!b.asksDecision);
        QVERIFY(!cancelledActivityBanner(DocFixture::quote("q", "q-sent"), true).shown);
    }

    void decisionIsRecordedOnce()
    {
        m_store->setDocuments({DocFixture::invoice("d", "i-sent")});
        // The first decision is final: the second call returns false and the stored value stays
        // refunded. An unknown id also gives false.
        QVERIFY(recordAcompteDecision(*m_store, id("d"), AcompteRefundStatus::refunded));
        QVERIFY(!recordAcompteDecision(*m_store, id("d"), AcompteRefundStatus::kept));
        QCOMPARE(m_store->documents().first().acompteRefundStatus, AcompteRefundStatus::refunded);
        QVERIFY(!recordAcompteDecision(*m_store, id("gone"), AcompteRefundStatus::kept));
    }
};

QTEST_GUILESS_MAIN(TestDocumentPayments)
#include "tst_document_payments.moc"
