// What the editors decide around their saves: project links of a document,
// the deposit auto-pay offer, status names, the invoice logo, the project
// photo, and the project status menu.

#include "sheets/editor_completions.h"

#include "sheets_fixture.h"

#include <QtTest>

using namespace SheetsFixture;

// The tests that need a store make their own StoreSandbox and then their AppDataStore as locals,
// so the store is destroyed before the sandbox it was opened in, and no test sees what another
// wrote.
class TestEditorCompletions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void projectLinksFollowTheDocument_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::newRow("invoice") << true;
        QTest::newRow("quote") << false;
    }
    void projectLinksFollowTheDocument()
    {
        QFETCH(bool, invoice);
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        // The same number as the document made below, which is what ties the projects' lists to
        // it.
        const QUuid docID = id(10);
        ProjectItem a = project(1, "A");
        ProjectItem b = project(2, "B");
        ProjectItem c = project(3, "C");
        ProjectItem untouched = project(4, "D");
        // A lists the document twice, in both lists (a stray entry).
        a.linkedInvoiceIDs = {docID, id(99), docID};
        a.linkedQuoteIDs = {docID};
        (invoice ? b.linkedInvoiceIDs : b.linkedQuoteIDs) = {docID};
        untouched.linkedInvoiceIDs = {id(98)};
        CommercialDocumentItem doc
            = document(10, invoice ? CommercialDocumentKind::invoice : CommercialDocumentKind::quote, "N1");
        // B already lists the document, C does not yet, and A lists it without being named here.
        doc.linkedProjectIDs = {b.id, c.id};
        db.projects = {a, b, c, untouched};
        db.documents = {doc};
        auto store = storeOver(db);

        // A and B are passed in while the document names B and C: A has to lose the document, B to
        // stay as it is, C to gain it.
        EditorCompletions::syncDocumentProjectLinks(*store, docID, {a.id, b.id});
        const QList<ProjectItem> &projects = store->projects();
        // Both occurrences go, and id(99), which belongs to another document, stays.
        QCOMPARE(projects.at(0).linkedInvoiceIDs, QList<QUuid>{id(99)});
        QVERIFY(projects.at(0).linkedQuoteIDs.isEmpty());
        // Compared as a whole record, so a second entry for the document or any other changed
        // field would fail.
        QCOMPARE(projects.at(1), b);
        // The kind of the document picks the list: an invoice goes to linkedInvoiceIDs alone, a
        // quote to linkedQuoteIDs alone.
        QCOMPARE(invoice ? projects.at(2).linkedInvoiceIDs : projects.at(2).linkedQuoteIDs, QList<QUuid>{docID});
        QVERIFY((invoice ? projects.at(2).linkedQuoteIDs : projects.at(2).linkedInvoiceIDs).isEmpty());
        QCOMPARE(projects.at(3), untouched);

        // Linking again does not list it twice; an unknown document does nothing.
        EditorCompletions::syncDocumentProjectLinks(*store, docID, {});
        QCOMPARE((invoice ? store->projects().at(2).linkedInvoiceIDs : store->projects().at(2).linkedQuoteIDs).size(), 1);
        // A copy of the list, so the comparison after the call is made with the earlier state and
        // not with the store's own list.
        const QList<ProjectItem> before = store->projects();
        EditorCompletions::syncDocumentProjectLinks(*store, id(77), {a.id});
        QCOMPARE(store->projects(), before);
    }

    void depositAutoPay_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("deposit");
        QTest::addColumn<bool>("depositPaid");
        QTest::addColumn<bool>("offered");
        // The padding is deliberate input: a comparison with the raw name would miss this draft.
        // Apart from it, the rows below differ from this one by a single condition: the status,
        // the deposit already paid, the kind, the amount.
        QTest::newRow("draft invoice with deposit") << true << " Brouillon " << 100.0 << false << true;
        QTest::newRow("sent") << true << "Envoyé" << 100.0 << false << false;
        QTest::newRow("deposit already paid") << true << "Brouillon" << 100.0 << true << false;
        QTest::newRow("quote") << false << "Brouillon" << 100.0 << false << false;
        QTest::newRow("no deposit") << true << "Brouillon" << 0.0 << false << false;
    }
    void depositAutoPay()
    {
        QFETCH(bool, invoice);
        QFETCH(QString, status);
        QFETCH(double, deposit);
        QFETCH(bool, depositPaid);
        QFETCH(bool, offered);
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        const TagItem statusTag = StoreSandbox::tag(50, status);
        // The tag is put in both lists so that the quote row finds its status as well, and is
        // refused for its kind rather than for a status that cannot be resolved.
        db.invoiceStatuses = {statusTag};
        db.quoteStatuses = {statusTag};
        CommercialDocumentItem doc
            = document(10, invoice ? CommercialDocumentKind::invoice : CommercialDocumentKind::quote, "F1");
        doc.statusID = statusTag.id;
        CommercialDocumentLine line;
        line.kind = CommercialDocumentLineKind::deposit;
        line.priceTTC = deposit;
        doc.lines = {line};
        // What marks the deposit as paid is a payment with isAcompte set; it is given dates but no
        // amount.
        if (depositPaid) {
            Encaissement payment;
            payment.isAcompte = true;
            payment.date = payment.createdAt = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
            doc.encaissements = {payment};
        }
        db.documents = {doc};
        auto store = storeOver(db);
        QCOMPARE(EditorCompletions::depositAutoPayCandidate(*store, doc.id).has_value(), offered);
        // An id that no document has gives no candidate, whatever the row.
        QVERIFY(!EditorCompletions::depositAutoPayCandidate(*store, id(77)));
    }

    void statusNames()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        // The stored names carry spaces and capitals; the lookup is expected to trim and lower
        // them, the accented É of "PAYÉ" included, and to search the list of the kind it is given.
        db.quoteStatuses = {StoreSandbox::tag(50, "  Accepté ")};
        db.invoiceStatuses = {StoreSandbox::tag(51, "PAYÉ")};
        auto store = storeOver(db);
        QCOMPARE(EditorCompletions::normalizedStatusName(*store, id(50), CommercialDocumentKind::quote), "accepté");
        QCOMPARE(EditorCompletions::normalizedStatusName(*store, id(51), CommercialDocumentKind::invoice), "payé");
        // A status of the other kind, a dangling one, none.
        QCOMPARE(EditorCompletions::normalizedStatusName(*store, id(50), CommercialDocumentKind::invoice), "");
        QCOMPARE(EditorCompletions::normalizedStatusName(*store, id(77), CommercialDocumentKind::quote), "");
        QCOMPARE(EditorCompletions::normalizedStatusName(*store, std::nullopt, CommercialDocumentKind::quote), "");
    }

    void invoiceLogo()
    {
        AppPreferences preferences;
        preferences.invoiceLogoURL = QUrl("file:///m/saved.png");
        const QUrl draft("file:///m/draft.png");
        // The flag wins over both URLs. Without it the draft comes first, and the saved preference
        // serves only when there is no draft. No store is needed, as the preferences are passed
        // in.
        QCOMPARE(EditorCompletions::effectiveInvoiceLogoURL(draft, true, preferences), std::nullopt);
        QCOMPARE(EditorCompletions::effectiveInvoiceLogoURL(draft, false, preferences), draft);
        QCOMPARE(EditorCompletions::effectiveInvoiceLogoURL(std::nullopt, false, preferences), preferences.invoiceLogoURL);
    }
};

// Runs on a QCoreApplication, with no display needed.
QTEST_GUILESS_MAIN(TestEditorCompletions)
#include "tst_editor_completions.moc"
