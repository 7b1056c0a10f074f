/*
 * Checks the status rules of quotes and invoices: how a status name is normalized, which moves the
 * menu offers, whether a change is made at once or needs a question first, when a document gets
 * its PDF snapshot and which quotes count as expired. Many tests build documents and status lists
 * from the fixture and hand them straight to the DocumentStatus functions. The snapshot tests go
 * through the shared store instead: they fill it with settings and documents, make the call, then
 * read the stored document back. That store is created once and reset before each test function
 * and data row, so a test must set up what it needs itself.
 */
#include "document_fixture.h"
#include "documents/document_status.h"

using namespace DocumentStatus;
using DocFixture::id;

namespace {

// Builds a new value on each call, so a test can append or remove statuses in its own copy without
// changing what the other tests see. The quote list comes first, then the invoice list.
Statuses statuses()
{
    return {DocFixture::quoteStatuses(), DocFixture::invoiceStatuses()};
}

// Keeps the order of the tags, so comparing the result with an expected list checks the order of
// the entries as well as their presence.
QStringList tagNames(const QList<TagItem> &tags)
{
    QStringList out;
    for (const TagItem &tag : tags)
        out << tag.name;
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, apart from initTestCase, init and the _data slots. A
// _data slot fills the table for the slot with the same base name, and the names and types in its
// QFETCH calls must match the columns declared there.
class TestDocumentStatus : public QObject
{
    Q_OBJECT

    AppDataStore *m_store = nullptr;

private Q_SLOTS:
    // The store is a child of the test object, which deletes it; nothing here has to free it.
    void initTestCase() { m_store = new AppDataStore(this); }
    void init() { DocFixture::resetStore(*m_store); }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("capitals") << "Payé" << "payé";
        QTest::newRow("spaces and tabs") << " \tPayé  " << "payé";
        // Trimming stops at the line break, so "Payé\n" and "Payé" remain two different names.
        // QString::trimmed() would drop the line break and fail this row.
        QTest::newRow("line break kept") << "Payé\n" << "payé\n";
        QTest::newRow("no-break space") << "\u00A0Envoyé" << "envoyé";
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, normalized);
        QCOMPARE(normalizedName(name), normalized);
    }

    void statusNamesOfDocuments()
    {
        // The nullptr gives the invoice no status. The display name then falls back to "sans
        // statut", while the normalized name is empty, so code that compares names does not meet
        // the fallback label.
        CommercialDocumentItem doc = DocFixture::invoice("a", nullptr);
        QCOMPARE(documentStatusName(doc, statuses()), "sans statut");
        QCOMPARE(normalizedDocumentStatusName(doc, statuses()), QString());
        // The id exists, but in the other list. An invoice is looked up among the invoice
        // statuses, so this gives the same two results as having no status at all.
        doc.statusID = id("q-sent"); // a quote status on an invoice
        QCOMPARE(documentStatusName(doc, statuses()), "sans statut");
        QCOMPARE(normalizedDocumentStatusName(doc, statuses()), QString());
        doc.statusID = id("i-paid");
        // The name comes back in its normalized form, whereas the menu entries tested below keep
        // the spelling of the tag, "Payé".
        QCOMPARE(documentStatusName(doc, statuses()), "payé");
        QVERIFY(isResolved("payé"));
        QVERIFY(!isResolved("envoyé"));
        QVERIFY(!isResolved("sans statut"));
        QVERIFY(!isResolved("à relancer"));
    }

    // The same name can count for one kind and not for the other: "payé" settles an invoice but
    // not a quote, and "validé" a quote but not an invoice. A refused quote does not count either,
    // although its menu is empty too.
    void sentOrSettled_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("expected");
        QTest::newRow("sent quote") << false << "envoyé" << true;
        QTest::newRow("accepted quote") << false << "accepté" << true;
        QTest::newRow("validated quote") << false << "validé" << true;
        QTest::newRow("refused quote") << false << "refusé" << false;
        QTest::newRow("paid quote") << false << "payé" << false;
        QTest::newRow("paid invoice") << true << "payé" << true;
        QTest::newRow("validated invoice") << true << "validé" << false;
        QTest::newRow("draft") << true << "brouillon" << false;
        QTest::newRow("own name") << true << "à relancer" << false;
    }

    void sentOrSettled()
    {
        QFETCH(bool, invoice);
        QFETCH(QString, name);
        QFETCH(bool, expected);
        QCOMPARE(isSentOrSettled(invoice ? CommercialDocumentKind::invoice : CommercialDocumentKind::quote, name),
                 expected);
    }

    // The expected lists show how the current status, the kind and completeness combine. A
    // complete draft may move to any other status of its list, and the current status is not among
    // the entries.
    void menuEntries_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("complete draft quote") << false << "brouillon" << true
                                              << QStringList{"Envoyé", "Validé", "Refusé", "À relancer"};
        // A draft that still lacks something cannot leave its status, so the menu is empty.
        QTest::newRow("incomplete draft") << false << "brouillon" << false << QStringList{};
        QTest::newRow("paid invoice") << true << "payé" << true << QStringList{};
        QTest::newRow("refused quote") << false << "refusé" << true << QStringList{};
        // A validated quote can no longer go to the other usual statuses; what remains is the
        // status the user added, here "À relancer".
        QTest::newRow("validated quote") << false << "validé" << true << QStringList{"À relancer"};
        // Completeness is false here, yet "Payé" is still offered: the block on incomplete
        // documents does not hold back an invoice that was already sent.
        QTest::newRow("sent invoice") << true << "envoyé" << false << QStringList{"Payé"};
        QTest::newRow("own status, complete") << false << "à relancer" << true
                                              << QStringList{"Brouillon", "Envoyé", "Validé", "Refusé"};
        // From an added status, an incomplete document can go back to draft and nowhere else. The
        // complete one in the row above may take any of the other four.
        QTest::newRow("own status, incomplete") << false << "à relancer" << false << QStringList{"Brouillon"};
    }

    void menuEntries()
    {
        QFETCH(bool, invoice);
        QFETCH(QString, current);
        QFETCH(bool, complete);
        QFETCH(QStringList, expected);
        Statuses all = statuses();
        // Appended at the end, so it comes last in the expected menus. It goes into the quote list
        // alone, which is why no invoice row expects it.
        all.quoteStatuses.append(Fixture::tag("q-own", QStringLiteral("À relancer")));
        const CommercialDocumentKind kind = invoice ? CommercialDocumentKind::invoice : CommercialDocumentKind::quote;
        // The menu function does not work out by itself whether the document is sent or settled;
        // the caller passes that in. The kind and the name must be the same in both calls, or the
        // flag would describe another status.
        QCOMPARE(tagNames(statusMenuEntries(current, kind, all, isSentOrSettled(kind, current), complete)), expected);
    }

    void choices_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<bool>("imported");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<bool>("hasSnapshot");
        QTest::addColumn<int>("expected");
        // The choices are held as int in the table, and choices() casts its result the same way,
        // so the column type and the QFETCH type agree.
        const int pay = int(StatusChoice::openPaymentConfirmation);
        const int ask = int(StatusChoice::askFreezeConfirmation);
        const int now = int(StatusChoice::setNow);
        // Leaving draft would freeze the document, so the user is asked first. The next two rows
        // change one condition each, an imported document or an existing snapshot, and the
        // question goes away because there is nothing to freeze.
        QTest::newRow("draft quote sent") << false << false << QByteArray("q-draft") << QByteArray("q-sent") << false << ask;
        QTest::newRow("imported draft sent") << false << true << QByteArray("q-draft") << QByteArray("q-sent") << false << now;
        QTest::newRow("draft with snapshot") << false << false << QByteArray("q-draft") << QByteArray("q-sent") << true << now;
        QTest::newRow("sent to validated") << false << false << QByteArray("q-sent") << QByteArray("q-valid") << false << now;
        QTest::newRow("back to draft") << false << false << QByteArray("q-sent") << QByteArray("q-draft") << false << now;
        QTest::newRow("invoice paid") << true << false << QByteArray("i-sent") << QByteArray("i-paid") << false << pay;
        // Payment comes before freezing: this draft has no snapshot and would otherwise lead to
        // the freeze question, but the paid status of an invoice opens the payment confirmation.
        QTest::newRow("draft invoice paid") << true << false << QByteArray("i-draft") << QByteArray("i-paid") << false << pay;
        // An id found in no list brings up no question, even when the document leaves draft
        // without a snapshot.
        QTest::newRow("unknown status") << false << false << QByteArray("q-draft") << QByteArray("nowhere") << false << now;
    }

    void choices()
    {
        QFETCH(bool, invoice);
        QFETCH(bool, imported);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(bool, hasSnapshot);
        QFETCH(int, expected);
        CommercialDocumentItem doc =
            invoice ? DocFixture::invoice("d", from.constData()) : DocFixture::quote("d", from.constData());
        if (imported)
            doc.sourceKind = CommercialDocumentSourceKind::importedPDF;
        // An empty snapshot is enough, because the choice depends on whether one is present and
        // not on its content.
        if (hasSnapshot)
            doc.pdfSnapshot = DocumentSnapshot{};
        QCOMPARE(int(chooseStatus(doc, id(to.constData()), statuses())), expected);
    }

    // The payment confirmation belongs to invoices. A quote status that happens to be named "Payé"
    // is set at once, so the name alone must not decide.
    void paidQuoteTakesStatusLikeAnyOther()
    {
        Statuses all = statuses();
        all.quoteStatuses.append(Fixture::tag("q-paid", QStringLiteral("Payé")));
        const CommercialDocumentItem doc = DocFixture::quote("d", "q-sent");
        QCOMPARE(chooseStatus(doc, id("q-paid"), all), StatusChoice::setNow);
    }

    void messages()
    {
        QCOMPARE(freezeAlertTitle(), "Figer définitivement ce document ?");
        const QString quoteText = freezeAlertMessage(CommercialDocumentKind::quote, "D-2026-004");
        QVERIFY(quoteText.startsWith("Ce devis D-2026-004 va passer hors du statut Brouillon."));
        QVERIFY(quoteText.contains("plus tard, le devis conservera ses valeurs d'origine. Cette action est irréversible."));
        QVERIFY(quoteText.contains(".\n\nMême si"));
        QVERIFY(freezeAlertMessage(CommercialDocumentKind::invoice, "F-1").startsWith("Cette facture F-1 va passer"));
        // With no kind the text uses the wording for a quote, and an empty number leaves two
        // spaces in a row. The comparison depends on both.
        QVERIFY(freezeAlertMessage(std::nullopt, "").startsWith("Ce devis  va passer"));

        CommercialDocumentItem editorDraft = DocFixture::quote("d", "q-draft");
        // Both flags are false, so both missing items are listed, the client and a titled line.
        QCOMPARE(draftNotReadyMessage(editorDraft, false, false),
                 "Avant de pouvoir changer le statut de ce devis (envoyé, validé, payé…), vous devez compléter les "
                 "éléments suivants :\n\n• Sélectionner un client\n• Ajouter au moins une ligne avec un titre\n\n"
                 "Ouvrez la fiche en édition (« Modifier ») pour les renseigner.");
        CommercialDocumentItem importedDraft = DocFixture::invoice("e", "i-draft");
        importedDraft.sourceKind = CommercialDocumentSourceKind::importedPDF;
        // The flags are the same as above, but an imported document is asked for its PDF and not
        // for a client or lines. The article also follows the kind: "cette facture" instead of "ce
        // devis".
        QCOMPARE(draftNotReadyMessage(importedDraft, false, false),
                 "Avant de pouvoir changer le statut de cette facture (envoyé, validé, payé…), vous devez compléter "
                 "les éléments suivants :\n\n• Importer un PDF dans le document\n\nOuvrez la fiche en édition "
                 "(« Modifier ») pour les renseigner.");

        CommercialDocumentItem deposit = DocFixture::invoice("f", "i-draft", {DocFixture::depositLine(300)});
        deposit.number = "F-2026-007";
        const QString autoPaid = depositAutoPaidAlertMessage(&deposit);
        // The amount of 300 is written with a decimal comma and a no-break space before the euro
        // sign; an ordinary space would fail here. On failure the whole message is printed, since
        // startsWith alone would not show it.
        QVERIFY2(autoPaid.startsWith("Un acompte de 300,00\u00A0€ a été ajouté à cette facture (F-2026-007). "),
                 qPrintable(autoPaid));
        // A null document is accepted: the amount and the number are left empty and the rest of
        // the sentence stays.
        QVERIFY(depositAutoPaidAlertMessage(nullptr).startsWith("Un acompte de  a été ajouté à cette facture (). "));
    }

    // Follows one quote from empty to complete, changing one thing at a time, then does the same
    // for an imported invoice, which is judged by its PDF.
    void completenessRules()
    {
        CommercialDocumentItem doc = DocFixture::quote("d", "q-draft", {DocFixture::serviceLine(10, 0, 1, " \t")});
        QVERIFY(!completeness(doc).hasContent);
        // A deposit line does not count as content, even with a title, so the quote still has none
        // after this.
        doc.lines.append(DocFixture::depositLine(10));
        doc.lines.last().title = "Acompte";
        QVERIFY(!completeness(doc).hasContent);
        doc.lines.first().title = "\n";
        QVERIFY2(completeness(doc).hasContent, "a line break is not a space or a tab");
        // Content alone is not enough: the client is still missing, and setting it below completes
        // the quote.
        QVERIFY(!completeness(doc).complete);
        doc.clientID = id("client");
        QVERIFY(completeness(doc).complete);
        QVERIFY(!isIncompleteDraft(doc, "brouillon"));

        CommercialDocumentItem imported = DocFixture::invoice("i", "i-draft");
        imported.sourceKind = CommercialDocumentSourceKind::importedPDF;
        // The same imported document is incomplete under the name "brouillon" but not under
        // "envoyé", so this check concerns drafts alone, whatever else is missing.
        QVERIFY(isIncompleteDraft(imported, "brouillon"));
        QVERIFY(!isIncompleteDraft(imported, "envoyé"));
        imported.importedPDFURL = QUrl::fromLocalFile("/tmp/x.pdf");
        QVERIFY(completeness(imported).complete);
    }

    // The proposal needs a draft invoice with a deposit above zero that has not been recorded as a
    // deposit payment. Each step below breaks or restores one of these conditions.
    void automaticPaidProposal()
    {
        CommercialDocumentItem doc = DocFixture::invoice("d", "i-draft", {DocFixture::serviceLine(1000), DocFixture::depositLine(300)});
        QVERIFY(proposesAutomaticPaid(doc, statuses()));
        doc.encaissements.append(DocFixture::payment(300, true));
        QVERIFY(!proposesAutomaticPaid(doc, statuses()));
        // The 300 is still recorded, but no longer as a deposit, so it does not cover the deposit
        // line and the proposal returns. Matching on the amount alone would miss this.
        doc.encaissements.first().isAcompte = false;
        QVERIFY(proposesAutomaticPaid(doc, statuses()));
        doc.statusID = id("i-sent");
        QVERIFY(!proposesAutomaticPaid(doc, statuses()));
        CommercialDocumentItem zero = DocFixture::invoice("z", "i-draft", {DocFixture::depositLine(0)});
        QVERIFY(!proposesAutomaticPaid(zero, statuses()));
        CommercialDocumentItem quote = DocFixture::quote("q", "q-draft", {DocFixture::depositLine(300)});
        QVERIFY(!proposesAutomaticPaid(quote, statuses()));
    }

    void snapshotFreezing_data()
    {
        QTest::addColumn<bool>("imported");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("frozen");
        QTest::newRow("sent editor invoice") << false << QByteArray("i-sent") << true;
        QTest::newRow("draft") << false << QByteArray("i-draft") << false;
        QTest::newRow("no status") << false << QByteArray() << false;
        // The id is a quote status, so on this invoice it resolves to no name and nothing is
        // frozen, just as with no status.
        QTest::newRow("unknown status") << false << QByteArray("q-sent") << false;
        QTest::newRow("imported paid") << true << QByteArray("i-paid") << false;
    }

    void snapshotFreezing()
    {
        QFETCH(bool, imported);
        QFETCH(QByteArray, status);
        QFETCH(bool, frozen);
        CompanySettings company;
        company.displayName = "Atelier";
        m_store->setCompanySettings(company);
        m_store->setClients({Fixture::person("client", "Ana", "Lopez")});
        // An empty byte array in the table stands for no status and has to become nullptr, because
        // constData() would give a pointer to an empty string instead.
        CommercialDocumentItem doc = DocFixture::invoice("d", status.isEmpty() ? nullptr : status.constData());
        doc.clientID = id("client");
        if (imported)
            doc.sourceKind = CommercialDocumentSourceKind::importedPDF;
        // The tested document sits at position 1 behind another one, so the last check can show
        // that freezing leaves the neighbour untouched.
        m_store->setDocuments({DocFixture::quote("other", "q-draft"), doc});
        // The time is passed in rather than read from the clock, which lets capturedAt be compared
        // exactly.
        const QDateTime when = QDateTime(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
        const QUrl logo = QUrl::fromLocalFile("/media/logo.png");
        AppPreferences preferences;
        preferences.invoiceLogoURL = logo;
        m_store->setPreferences(preferences);
        QCOMPARE(freezeDocumentSnapshot(*m_store, 1, when), frozen);
        const CommercialDocumentItem &stored = m_store->documents().at(1);
        QCOMPARE(stored.pdfSnapshot.has_value(), frozen);
        if (frozen) {
            QCOMPARE(stored.pdfSnapshot->capturedAt, when);
            QCOMPARE(stored.pdfSnapshot->companySettings.displayName, "Atelier");
            QCOMPARE(stored.pdfSnapshot->client->firstName, "Ana");
            QCOMPARE(stored.pdfSnapshot->companyLogoURL, logo);
        }
        QVERIFY(!m_store->documents().at(0).pdfSnapshot);
    }

    // Once taken, a snapshot outlives later status changes, including a return to draft, and does
    // not follow changes to the company settings.
    void snapshotIsNeverReplaced()
    {
        CompanySettings company;
        company.addressLine1 = "1 rue Haute";
        m_store->setCompanySettings(company);
        m_store->setDocuments({DocFixture::quote("d", "q-draft")});
        const QDateTime first = QDateTime(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
        // Freezing a draft directly is refused and stores nothing, so the snapshot read below must
        // come from the status change.
        QVERIFY(!freezeDocumentSnapshot(*m_store, 0, first));
        QCOMPARE(setDocumentStatus(*m_store, id("d"), id("q-sent"), first), 0);
        // Copied by value, because the stored document changes again below and the copy is what
        // the later state is compared with.
        const DocumentSnapshot taken = *m_store->documents().at(0).pdfSnapshot;
        QVERIFY(!taken.client);

        // The new address makes a second capture visible: if either status change below took a new
        // snapshot, it would hold "2 rue Basse".
        company.addressLine1 = "2 rue Basse";
        m_store->setCompanySettings(company);
        QCOMPARE(setDocumentStatus(*m_store, id("d"), id("q-valid"), first.addDays(1)), 0);
        QCOMPARE(setDocumentStatus(*m_store, id("d"), id("q-draft"), first.addDays(2)), 0);
        QCOMPARE(m_store->documents().at(0).statusID, id("q-draft"));
        QCOMPARE(*m_store->documents().at(0).pdfSnapshot, taken);
        QCOMPARE(m_store->documents().at(0).pdfSnapshot->companySettings.addressLine1, "1 rue Haute");
    }

    void outOfRangePositions()
    {
        m_store->setDocuments({DocFixture::quote("d", "q-sent")});
        QVERIFY(!freezeDocumentSnapshot(*m_store, -1));
        // With one document, 1 is the first position past the end. It is refused like -1, with no
        // change to the store.
        QVERIFY(!freezeDocumentSnapshot(*m_store, 1));
        QVERIFY(!m_store->documents().at(0).pdfSnapshot);
        // An unknown id yields an empty result and leaves the other document's status alone.
        QVERIFY(!setDocumentStatus(*m_store, id("gone"), id("q-valid")));
        QCOMPARE(m_store->documents().at(0).statusID, id("q-sent"));
    }

    // Removing the status is a valid change, but it freezes nothing: the document ends up with
    // neither a status nor a snapshot.
    void clearingTheStatus()
    {
        m_store->setDocuments({DocFixture::quote("d", "q-sent")});
        QCOMPARE(setDocumentStatus(*m_store, id("d"), std::nullopt), 0);
        QVERIFY(!m_store->documents().at(0).statusID);
        QVERIFY(!m_store->documents().at(0).pdfSnapshot);
    }

    // The snapshot takes the logo of the saved preferences, whatever else is
    // pending, and keeps it when the preferences change afterwards.
    void logoComesFromSavedPreferences_data()
    {
        // The column is optional so that having no logo is a value of its own, distinct from an
        // empty URL.
        QTest::addColumn<std::optional<QUrl>>("saved");
        QTest::newRow("saved logo") << std::optional<QUrl>(QUrl::fromLocalFile("/m/saved.png"));
        QTest::newRow("no logo saved") << std::optional<QUrl>();
    }
    void logoComesFromSavedPreferences()
    {
        QFETCH(std::optional<QUrl>, saved);
        AppPreferences preferences;
        preferences.invoiceLogoURL = saved;
        m_store->setPreferences(preferences);
        QCOMPARE(effectiveInvoiceLogoURL(*m_store), saved);
        m_store->setDocuments({DocFixture::quote("d", "q-draft")});
        QCOMPARE(setDocumentStatus(*m_store, id("d"), id("q-sent")), 0);
        QCOMPARE(m_store->documents().at(0).pdfSnapshot->companyLogoURL, saved);

        // The snapshot now exists, so the second status change must keep the earlier logo, or the
        // absence of one, in spite of these new preferences.
        preferences.invoiceLogoURL = QUrl::fromLocalFile("/m/later.png");
        m_store->setPreferences(preferences);
        QCOMPARE(setDocumentStatus(*m_store, id("d"), id("q-valid")), 0);
        QCOMPARE(m_store->documents().at(0).pdfSnapshot->companyLogoURL, saved);
    }

    void emailMovesDraftToSent()
    {
        QCOMPARE(statusAfterEmail(DocFixture::quote("d", "q-draft"), statuses()), id("q-sent"));
        // A quote that has already left draft keeps its status after an email; nullopt means there
        // is nothing to change.
        QCOMPARE(statusAfterEmail(DocFixture::quote("d", "q-valid"), statuses()), std::nullopt);
        Statuses none = statuses();
        // This relies on the sent status being second in the fixture's invoice list. If that order
        // changed, another status would be removed and the draft could still move to sent.
        none.invoiceStatuses.removeAt(1);
        QCOMPARE(statusAfterEmail(DocFixture::invoice("d", "i-draft"), none), std::nullopt);
    }

    void expiredQuotesCheck()
    {
        const QDate today(2026, 6, 10);
        // The key doubles as the number, so the list of results can be read by case name.
        auto expiring = [&](const char *key, const char *status, QDate validity, QTime time = QTime(12, 0)) {
            CommercialDocumentItem q = DocFixture::quote(key, status);
            q.number = key;
            q.validityDate = Fixture::at(validity, time);
            return q;
        };
        Statuses all = statuses();
        all.quoteStatuses.append(Fixture::tag("q-own", QStringLiteral("À relancer")));
        all.quoteStatuses.append(Fixture::tag("q-acc", QStringLiteral("Accepté")));
        CommercialDocumentItem invoiceLate = DocFixture::invoice("inv", "i-sent");
        // Three days late like an expired quote, so the document's kind is the reason it is left
        // out.
        invoiceLate.validityDate = Fixture::at(today.addDays(-3));
        // The first two dates lie two minutes apart, either side of midnight: a quote valid until
        // today at 00:01 is still good, while one valid until yesterday at 23:59 has expired. Days
        // are compared, not times. Among the older ones, draft, accepted, validated and refused
        // quotes are skipped, while an added status or none at all still counts.
        const QList<CommercialDocumentItem> documents{
            expiring("today", "q-sent", today, QTime(0, 1)),
            expiring("yesterday", "q-sent", today.addDays(-1), QTime(23, 59)),
            expiring("own", "q-own", today.addDays(-5)),
            expiring("none", nullptr, today.addDays(-5)),
            expiring("draft", "q-draft", today.addDays(-5)),
            expiring("accepted", "q-acc", today.addDays(-5)),
            expiring("validated", "q-valid", today.addDays(-5)),
            expiring("refused", "q-refused", today.addDays(-5)),
            invoiceLate,
            DocFixture::quote("no date", "q-sent"),
        };
        QStringList found;
        for (const CommercialDocumentItem &q : expiredQuotes(documents, all, today))
            found << q.number;
        QCOMPARE(found, (QStringList{"yesterday", "own", "none"}));
    }

    void expiredQuotesOnce()
    {
        const QDate today(2026, 6, 10);
        CommercialDocumentItem late = DocFixture::quote("late", "q-sent");
        late.validityDate = Fixture::at(today.addDays(-2));
        const QUuid none = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-000000000001"));
        QSet<QUuid> filter{none, id("q-sent")};
        ExpiredQuotesCheck check;
        // The call edits the filter it is given: the id held in none is removed, while q-sent
        // stays even though the switch is to invoices. A switch to invoices does not use up the
        // check.
        QVERIFY(!check.kindFilterChanged(CommercialDocumentKind::invoice, filter, {late}, statuses(), today));
        QCOMPARE(filter, QSet<QUuid>{id("q-sent")});
        QVERIFY(!check.hasChecked);

        // The first switch to quotes finds nothing: the check is spent all the same.
        QVERIFY(!check.kindFilterChanged(CommercialDocumentKind::quote, filter, {}, statuses(), today));
        QVERIFY(check.hasChecked);
        filter.insert(none);
        // There is a late quote this time, but the check was spent on the empty list, so nothing
        // is reported. The filter is still tidied, which shows that this part runs on every one of
        // these calls.
        QVERIFY(!check.kindFilterChanged(CommercialDocumentKind::quote, filter, {late}, statuses(), today));
        QCOMPARE(filter, QSet<QUuid>{id("q-sent")});

        ExpiredQuotesCheck fresh;
        QVERIFY(fresh.kindFilterChanged(CommercialDocumentKind::quote, filter, {late}, statuses(), today));
        QCOMPARE(fresh.pending.size(), 1);
        QVERIFY(!fresh.kindFilterChanged(std::nullopt, filter, {late}, statuses(), today));
        // The result is true once, when expired quotes are found. Later calls return false but
        // leave the pending quote in place.
        QVERIFY(!fresh.kindFilterChanged(CommercialDocumentKind::quote, filter, {late}, statuses(), today));
        QCOMPARE(fresh.pending.size(), 1);
    }

    void expiredQuotesCard()
    {
        QList<TagItem> quoteStatuses = DocFixture::quoteStatuses();
        // The leading space shows that the accepted status is found by its normalized name; an
        // exact comparison with "Accepté" would miss it.
        quoteStatuses.prepend(Fixture::tag("q-acc", QStringLiteral(" Accepté")));
        CommercialDocumentItem one = DocFixture::quote("a", "q-sent");
        one.number = "D-2026-003";
        const ExpiredQuotesAlert single = expiredQuotesAlert({one}, quoteStatuses);
        QCOMPARE(single.title, "Devis D-2026-003 expiré");
        QCOMPARE(single.message,
                 "Ce devis a dépassé sa date de validité sans changement de statut. Que souhaitez-vous faire ?");
        QVERIFY(single.offersAnswers);
        QCOMPARE(single.refusedStatusID, id("q-refused"));
        QCOMPARE(single.acceptedStatusID, id("q-acc"));

        // The same quote passed three times counts as three, so duplicates are not merged. The
        // plural card offers no answers, and the empty status list leaves both ids unset.
        const ExpiredQuotesAlert three = expiredQuotesAlert({one, one, one}, {});
        QCOMPARE(three.title, "3 devis expirés sans suite");
        QCOMPARE(three.message, "3 devis ont dépassé leur date de validité sans changement de statut.");
        QVERIFY(!three.offersAnswers);
        QVERIFY(!three.refusedStatusID);
        QVERIFY(!three.acceptedStatusID);
    }
};

// Runs the tests on a QCoreApplication, without a window system. The .moc include after it is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDocumentStatus)
#include "tst_document_status.moc"
