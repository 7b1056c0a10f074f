// The quote and invoice editor and the payment sheets, driven as their
// screens drive them: the wizard, the lines with the catalogue, typed numbers,
// the save (once, and undone when it fails), the payment paths and the late fees.

#include "document_fixture.h"

#include "components/system_alerts.h"
#include "documents/editor/document_editor.h"
#include "documents/editor/payment_sheets.h"
#include "components/unsaved_changes.h"
#include "sheets/sheet_chain.h"
#include "store/store_sandbox.h"
#include "support/fake_section_services.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using DocFixture::id;

namespace {

// Keeps the two texts of an alert in the order SystemAlerts hands them over. The style is dropped
// because the tests here compare wording only.
struct Alert
{
    QString message;
    QString text;
};

// Catches the modal alerts of the test.
class AlertCatcher
{
public:
    // The presenter is one setting shared by the whole program, so two catchers must not live at
    // once: the second would take over the alerts of the first, and whichever dies first would
    // leave the other deaf. A test that expects an alert creates its catcher before the call that
    // raises it.
    AlertCatcher()
    {
        // The lambda holds a bare pointer to this object, so the catcher must stay where it was
        // built and must unhook itself before it dies.
        SystemAlerts::setPresenter([this](const QString &message, const QString &text, SystemAlerts::Style) {
            alerts << Alert{message, text};
        });
    }
    // An empty function is put back, so that an alert raised after this test does not write into a
    // list that is gone.
    ~AlertCatcher() { SystemAlerts::setPresenter({}); }
    QList<Alert> alerts;
};

// The price is text, as the catalogue stores it, so a test can give one that cannot be read as a
// number. Each call draws a new id, which lets two services with the same title stay distinct.
ServiceItem catalogueService(const QString &title, const QString &price)
{
    ServiceItem service;
    service.id = QUuid::createUuid();
    service.title = title;
    service.description = title + QStringLiteral(" — détails");
    service.priceTTC = price;
    service.prestationType = ServicePrestationType::ventesMarchandises;
    return service;
}

// Builds an invoice that was made in the editor, with the fixture's id for statusKey as its
// status. The number is the same at each call, so a test that looks at numbering, or that needs a
// quote, changes the fields it cares about afterwards. The document is in no store until
// setDocuments is called.
CommercialDocumentItem storedInvoice(const char *statusKey, QList<CommercialDocumentLine> lines)
{
    CommercialDocumentItem document;
    document.id = QUuid::createUuid();
    document.kind = CommercialDocumentKind::invoice;
    document.sourceKind = CommercialDocumentSourceKind::editor;
    document.statusID = id(statusKey);
    document.number = QStringLiteral("F-2026-010");
    document.issueDate = QDateTime::currentDateTimeUtc();
    document.lines = std::move(lines);
    return document;
}

// The payload with which a screen opens a stored document. Braces are left out of the id, as in
// the other ids that these tests hand over as text.
QVariantMap payloadOf(const QUuid &documentID)
{
    return {{QStringLiteral("documentID"), documentID.toString(QUuid::WithoutBraces)}};
}

} // namespace

// Each test function runs between init and cleanup, and each row of a _data function counts as a
// run of its own. No documents, clients or settings pass from one test to the next. Calls to
// beginWithStore work on the store alone, while begin ties an editor to an open sheet and a
// background write.
class TestDocumentEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void wizardForwardAndBack();
    void wizardNeedsAChoiceAndKeepsIt();
    void payloadPrefillsAndOpensStoredDocuments();
    void workedExampleThroughTheLines();
    void catalogueFill();
    void lineRowsChangeInPlace();
    void typedNumbersOfLines_data();
    void typedNumbersOfLines();
    void createdDocumentIsStoredWithItsAmounts();
    void creationChecksNumberAndDepositClient();
    void saveActsOnceWhileASaveRuns();
    void closeAsksAndSavesThroughTheGuard();
    void failedCreationLeavesNoRecord();
    void snapshotTakenOnceNeverReplaced();
    void importedPDFOnlyFromLocalPDFFiles();

    void paidTransitionPaths_data();
    void paidTransitionPaths();
    void invalidPaymentAmountsAlert_data();
    void invalidPaymentAmountsAlert();
    void confirmationCanBeCancelled();
    void addPaymentSheet();
    void lateChargesAddedEditedRemoved();
    void paymentSheetsWaitForTheWrite_data();
    void paymentSheetsWaitForTheWrite();

private:
    // Declared before the store, so that even without cleanup the store is destroyed first and its
    // folder last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppDataStore> m_store;
};

// The order matters: the temporary folder must exist before its path goes into the environment,
// and the environment must be set before the store is built.
void TestDocumentEditor::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A data folder of its own: media copied by an earlier run never
    // renames what this one copies.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("data"))));
    // Created after XDG_DATA_HOME is set, so that a path worked out from that variable falls
    // inside the temporary folder and not in the data of the person running the tests. resetStore
    // then brings the store to the fixture's starting state.
    m_store = std::make_unique<AppDataStore>();
    DocFixture::resetStore(*m_store);
}

// The reverse of init: the store goes while its folder still exists, and then the folder is
// deleted with whatever the test wrote.
void TestDocumentEditor::cleanup()
{
    m_store.reset();
    m_dir.reset();
}

// Follows the wizard both ways. The stored invoice ends in 041 and the stored quote in 007, so the
// next numbers are F-2026-042 and D-2026-008: each kind continues its own series, and a count
// shared by both would show at once.
void TestDocumentEditor::wizardForwardAndBack()
{
    CommercialDocumentItem earlier = storedInvoice("i-sent", {});
    earlier.number = QStringLiteral("F-2026-041");
    CommercialDocumentItem quote = storedInvoice("q-sent", {});
    quote.kind = CommercialDocumentKind::quote;
    quote.number = QStringLiteral("D-2026-007");
    m_store->setDocuments({earlier, quote});

    DocumentEditor editor;
    // The second argument tells creation (false) from opening a stored document (true). With an
    // empty payload nothing is chosen beforehand and the wizard starts on page 1.
    editor.beginWithStore(m_store.get(), false, {});
    QCOMPARE(editor.step(), 1);
    QVERIFY(!editor.editing());

    editor.chooseKind(QStringLiteral("invoice"));
    editor.advance();
    QCOMPARE(editor.step(), 2);
    QCOMPARE(editor.kind(), QStringLiteral("invoice"));
    // Leaving page 1 gives the form what depends on the kind: a draft status from that kind's own
    // list and the next free number.
    QCOMPARE(editor.form().statusID, std::optional<QUuid>(id("i-draft")));
    QCOMPARE(editor.number(), QStringLiteral("F-2026-042"));
    QCOMPARE(editor.title(), QStringLiteral("Nouvelle facture"));

    // Back: the choice stays; another kind gives its own status and number.
    editor.goBack();
    QCOMPARE(editor.step(), 1);
    // goingBack tells the direction of the last move, so it must turn false again at the next
    // advance, as checked below.
    QVERIFY(editor.goingBack());
    QCOMPARE(editor.wizardKind(), QStringLiteral("invoice"));
    editor.chooseKind(QStringLiteral("quote"));
    editor.advance();
    QVERIFY(!editor.goingBack());
    QCOMPARE(editor.form().statusID, std::optional<QUuid>(id("q-draft")));
    QCOMPARE(editor.number(), QStringLiteral("D-2026-008"));

    editor.chooseSource(QStringLiteral("editor"));
    editor.advance();
    QCOMPARE(editor.step(), 3);
    QCOMPARE(editor.sourceKind(), QStringLiteral("editor"));
    QCOMPARE(editor.title(), QStringLiteral("Nouveau devis"));

    // A number typed by hand survives a change of kind.
    DocumentEditor typed;
    // A second editor starts from nothing here, because the first one already holds an automatic
    // number.
    typed.beginWithStore(m_store.get(), false, {});
    typed.setNumber(QStringLiteral("MON-1"));
    QVERIFY(!typed.numberIsAuto());
    typed.chooseKind(QStringLiteral("invoice"));
    typed.advance();
    QCOMPARE(typed.number(), QStringLiteral("MON-1"));
    // Asking for a number is the one step here that gives up the typed text: MON-1 is replaced by
    // the next of the invoice series, and the number counts as automatic again.
    typed.generateNumber();
    QCOMPARE(typed.number(), QStringLiteral("F-2026-042"));
    QVERIFY(typed.numberIsAuto());
}

// Checks that advance itself refuses when the page has no choice, and not just that canAdvance
// says so. A call that bypasses a disabled button must therefore leave the step as it was.
void TestDocumentEditor::wizardNeedsAChoiceAndKeepsIt()
{
    // An empty status list is a state the wizard must get through: the kind can still be chosen,
    // and the missing status must not block page 1.
    m_store->setInvoiceStatuses({});
    DocumentEditor editor;
    editor.beginWithStore(m_store.get(), false, {});
    QVERIFY(!editor.canAdvance());
    editor.advance();
    QCOMPARE(editor.step(), 1);
    editor.chooseKind(QStringLiteral("invoice"));
    QVERIFY(editor.canAdvance());
    editor.advance();
    // No invoice status: the new invoice has none.
    QCOMPARE(editor.form().statusID, std::nullopt);
    // The choice made on page 1 does not count for page 2, so canAdvance is false again until a
    // source is picked.
    QVERIFY(!editor.canAdvance());
    editor.advance();
    QCOMPARE(editor.step(), 2);
    editor.chooseSource(QStringLiteral("importedPDF"));
    editor.goBack();
    editor.advance();
    // Back on page 2 the source is still chosen.
    QCOMPARE(editor.wizardSource(), QStringLiteral("importedPDF"));
    QVERIFY(editor.canAdvance());
    editor.advance();
    QCOMPARE(editor.sourceKind(), QStringLiteral("importedPDF"));
    // Nothing is saved before the form.
    QVERIFY(m_store->documents().isEmpty());
}

// Two ways in through the payload: one prepares a new document from a project, the other opens a
// stored document directly on the form.
void TestDocumentEditor::payloadPrefillsAndOpensStoredDocuments()
{
    ClientItem client;
    client.id = QUuid::createUuid();
    client.firstName = QStringLiteral("Nadia");
    client.lastName = QStringLiteral("Benali");
    ProjectItem project;
    project.id = QUuid::createUuid();
    project.title = QStringLiteral("Refonte du site");
    // The payload below names the project and not the client. The editor finds the client through
    // this link, so without it the form would have a project but no client.
    project.linkedClientID = client.id;
    m_store->setClients({client});
    m_store->setProjects({project});

    DocumentEditor fresh;
    fresh.beginWithStore(m_store.get(), false,
                         {{QStringLiteral("type"), QStringLiteral("invoice")},
                          {QStringLiteral("projectID"), project.id.toString(QUuid::WithoutBraces)}});
    // A kind given by the payload is a choice made in advance, not a page skipped: the wizard
    // still stands on page 1, and can move on at once.
    QCOMPARE(fresh.step(), 1);
    QCOMPARE(fresh.wizardKind(), QStringLiteral("invoice"));
    QVERIFY(fresh.canAdvance());
    QCOMPARE(fresh.form().projectIDs, QList<QUuid>{project.id});
    QCOMPARE(fresh.form().clientID, std::optional<QUuid>(client.id));
    QCOMPARE(fresh.clientName(), client.displayName());

    CommercialDocumentItem stored = storedInvoice("i-sent", {DocFixture::serviceLine(80)});
    m_store->setDocuments({stored});
    DocumentEditor editing;
    // With true and a known documentID the wizard is passed over: the editor stands on step 3 with
    // the number and lines of the stored document.
    editing.beginWithStore(m_store.get(), true, payloadOf(stored.id));
    QVERIFY(editing.editing());
    QCOMPARE(editing.step(), 3);
    QCOMPARE(editing.title(), QStringLiteral("Modifier le document"));
    QCOMPARE(editing.number(), stored.number);
    QCOMPARE(editing.lineCount(), 1);
    // The price is shown the French way, with a comma and one decimal, so 80 reads as 80,0. The
    // late fee sheet formats its own amount with two decimals.
    QCOMPARE(editing.lines()->data(editing.lines()->index(0), DocumentLinesModel::PriceTextRole).toString(),
             QStringLiteral("80,0"));
}

// The worked example of the document amounts, typed line by line. The form
// has no control that ties a discount to one line, so the 10 % discount
// applies to the whole document here.
void TestDocumentEditor::workedExampleThroughTheLines()
{
    DocumentEditor editor;
    editor.beginWithStore(m_store.get(), false, {});
    editor.chooseKind(QStringLiteral("invoice"));
    editor.advance();
    editor.chooseSource(QStringLiteral("editor"));
    editor.advance();

    // A new document already has one service line, which is why row 0 is filled before any
    // addLine. This line is worth 100 × 2 = 200 before tax, and at 20 % it carries 40 of VAT.
    editor.setLineNumber(0, QStringLiteral("price"), QStringLiteral("100"));
    editor.setLineVatRate(0, 20);
    editor.setLineNumber(0, QStringLiteral("quantity"), QStringLiteral("2"));
    editor.addLine(QStringLiteral("service"));
    editor.setLineNumber(1, QStringLiteral("price"), QStringLiteral("50"));
    editor.setLineVatRate(1, 10);
    // The two flags make the 10 typed below a percentage of this line: 50 less 10 % is 45, and VAT
    // at 10 % on that is 4.5. Read as an amount, the discount would give 40.
    editor.setLineFlag(1, QStringLiteral("lineDiscountEnabled"), true);
    editor.setLineFlag(1, QStringLiteral("lineDiscountIsPercent"), true);
    editor.setLineNumber(1, QStringLiteral("lineDiscount"), QStringLiteral("10"));
    editor.addLine(QStringLiteral("service"));
    editor.setLineNumber(2, QStringLiteral("price"), QStringLiteral("30"));
    editor.setLineVatRate(2, 20);
    // An offered line is left out of the totals and counted apart with its tax: 30 plus 20 % gives
    // the 36 checked below.
    editor.setLineFlag(2, QStringLiteral("offered"), true);
    editor.addLine(QStringLiteral("discount"));
    editor.setLineNumber(3, QStringLiteral("price"), QStringLiteral("10"));
    // The first discount becomes a percentage through this flag. The second, without it, takes a
    // plain 20 off.
    editor.setLineFlag(3, QStringLiteral("discountIsPercent"), true);
    editor.addLine(QStringLiteral("discount"));
    editor.setLineNumber(4, QStringLiteral("price"), QStringLiteral("20"));
    // A document takes a single deposit line. canAddDeposit turns false once there is one, and the
    // second addLine for a deposit below is ignored, which is why six lines are counted and not
    // seven.
    QVERIFY(editor.canAddDeposit());
    editor.addLine(QStringLiteral("deposit"));
    editor.setLineNumber(5, QStringLiteral("price"), QStringLiteral("60"));
    QVERIFY(!editor.canAddDeposit());
    editor.addLine(QStringLiteral("deposit"));
    QCOMPARE(editor.lineCount(), 6);

    const QList<CommercialDocumentLine> lines = editor.document().lines;
    // The sums: 200 + 45 = 245 before tax, 40 + 4.5 = 44.5 of VAT, hence 289.5 with tax. The
    // discount and deposit lines do not lower these three figures; each has its own total.
    QCOMPARE(lines.at(1).netAmountHT(), 45.0);
    QCOMPARE(CommercialDocumentLine::linesSubtotalHT(lines), 245.0);
    QCOMPARE(CommercialDocumentLine::linesTVATotal(lines), 44.5);
    QCOMPARE(CommercialDocumentLine::linesTotalTTC(lines), 289.5);
    QCOMPARE(CommercialDocumentLine::linesOfferedTotalTTC(lines), 36.0);
    // The percentage applies to the total with tax: 10 % of 289.5 is 28.95, and the fixed 20 is
    // added. The comparison is fuzzy because 28.95 has no exact binary form, unlike the halves in
    // the other sums.
    QVERIFY(qFuzzyCompare(CommercialDocumentLine::linesDiscountTotal(lines), 28.95 + 20));
    QCOMPARE(CommercialDocumentLine::linesDepositTotal(lines), 60.0);

    // The labels of the rows count each kind.
    const auto label = [&](int row) {
        return editor.lines()->data(editor.lines()->index(row), DocumentLinesModel::LabelRole).toString();
    };
    // The position in a label is counted within the kind, not over all rows: row 4 is the second
    // discount and so becomes Remise 2, although it is the fifth line.
    QCOMPARE(label(2), QStringLiteral("Prestation 3"));
    QCOMPARE(label(4), QStringLiteral("Remise 2"));
    QCOMPARE(label(5), QStringLiteral("Acompte 1"));
}

void TestDocumentEditor::catalogueFill()
{
    // The two prices are chosen for how they read: 350,5 is a number with a decimal comma, while
    // the dollar sign makes the first one unreadable. That second case is used further down.
    const ServiceItem site = catalogueService(QStringLiteral("Site vitrine"), QStringLiteral("1 200 $"));
    const ServiceItem logo = catalogueService(QStringLiteral("Logo"), QStringLiteral("350,5"));
    m_store->setServices({site, logo});
    DocumentEditor editor;
    editor.beginWithStore(m_store.get(), false, {});

    const auto row = [](const CatalogPickerValue &picker, int i) {
        return picker.services.at(i).value<CatalogServiceRowValue>();
    };
    // The picker is built for one line, here row 0, with a search text. Empty text lists every
    // service, and Logo comes first although it is stored second.
    CatalogPickerValue picker = editor.catalogPicker(0, QString());
    QCOMPARE(picker.services.size(), 2);
    QVERIFY(picker.noneSelected);
    QCOMPARE(row(picker, 0).title, QStringLiteral("Logo"));
    QCOMPARE(row(picker, 0).priceText, QStringLiteral("350,5 € HT"));
    // The search ignores case: SITE finds the service titled Site vitrine and leaves Logo out.
    QCOMPARE(editor.catalogPicker(0, QStringLiteral("SITE")).services.size(), 1);

    // VAT rate and quantity are set before the fill, to show that filling leaves both alone. It
    // brings in the title, the details, the price and the type, and ties the line to the service.
    editor.setLineVatRate(0, 20);
    editor.setLineNumber(0, QStringLiteral("quantity"), QStringLiteral("3"));
    editor.fillLineFromService(0, logo.id.toString(QUuid::WithoutBraces));
    CommercialDocumentLine line = editor.document().lines.first();
    QCOMPARE(line.title, logo.title);
    QCOMPARE(line.details, logo.description);
    // The line had no price yet, so the catalogue text 350,5 is read and becomes 350.5.
    QCOMPARE(line.priceTTC, 350.5);
    QCOMPARE(line.prestationType, ServicePrestationType::ventesMarchandises);
    QCOMPARE(line.quantity, 3.0);
    QCOMPARE(line.tvaRate, 20.0);
    picker = editor.catalogPicker(0, QString());
    QVERIFY(row(picker, 0).selected);
    QVERIFY(!row(picker, 1).selected);
    QVERIFY(!picker.noneSelected);
    // A search hiding the tied service leaves "Aucun" without its tick.
    picker = editor.catalogPicker(0, QStringLiteral("site"));
    QCOMPARE(picker.services.size(), 1);
    QVERIFY(!row(picker, 0).selected);
    QVERIFY(!picker.noneSelected);

    // A price already typed stays; an unreadable catalogue price gives 0.
    editor.fillLineFromService(0, site.id.toString(QUuid::WithoutBraces));
    line = editor.document().lines.first();
    QCOMPARE(line.title, site.title);
    QCOMPARE(line.priceTTC, 350.5);
    // An emptied price no longer counts as typed, so the next fill takes the catalogue's. The text
    // with the dollar sign cannot be read, and the line gets 0 instead of a guess such as 1200.
    editor.setLineNumber(0, QStringLiteral("price"), QString());
    editor.fillLineFromService(0, site.id.toString(QUuid::WithoutBraces));
    QCOMPARE(editor.document().lines.first().priceTTC, 0.0);

    // Unlinking removes the tie alone. The title that came from the catalogue stays on the line,
    // while the picker and the row's catalogue label go back to the untied state.
    editor.unlinkLineService(0);
    QCOMPARE(editor.document().lines.first().linkedServiceID, std::nullopt);
    QCOMPARE(editor.document().lines.first().title, site.title);
    QCOMPARE(editor.lines()->data(editor.lines()->index(0), DocumentLinesModel::CatalogTitleRole).toString(),
             QStringLiteral("Remplir depuis le catalogue…"));
    QVERIFY(editor.catalogPicker(0, QString()).noneSelected);

    // Tied to a service since deleted: no row carries the tick, not even "Aucun".
    editor.fillLineFromService(0, logo.id.toString(QUuid::WithoutBraces));
    m_store->setServices({site});
    picker = editor.catalogPicker(0, QString());
    QCOMPARE(picker.services.size(), 1);
    // noneSelected follows the line's own tie and not the list: the line still holds the id of the
    // deleted service, so it is not untied, even though no row matches it.
    QVERIFY(!picker.noneSelected);
    QVERIFY(!row(picker, 0).selected);
    // An empty catalogue: "Aucun" alone.
    m_store->setServices({});
    QVERIFY(editor.catalogPicker(0, QString()).services.isEmpty());
}

// Adding and removing lines inserts or removes their rows only; the rows after
// a removed one are told their new labels.
void TestDocumentEditor::lineRowsChangeInPlace()
{
    DocumentEditor editor;
    editor.beginWithStore(m_store.get(), false, {});
    DocumentLinesModel *model = editor.lines();
    // These spies tell a row inserted or removed apart from a whole reset. A reset would make a
    // view rebuild its rows, and a field being typed in could lose its focus, so their count must
    // stay at zero.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    editor.addLine(QStringLiteral("service"));
    editor.addLine(QStringLiteral("service"));
    QCOMPARE(inserted.size(), 2);
    // Three rows, because the new document started with one.
    QCOMPARE(model->rowCount(), 3);
    // Cleared so that the count below covers the text edit alone, whatever the two additions
    // signalled.
    changed.clear();
    editor.setLineText(2, QStringLiteral("title"), QStringLiteral("Troisième"));
    QCOMPARE(changed.size(), 1);
    // The first argument of dataChanged is the top left index, so this checks that the edit
    // announced its own row and no other.
    QCOMPARE(changed.first().first().value<QModelIndex>().row(), 2);
    editor.removeLine(0);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(model->rowCount(), 2);
    // The old row 2 moved up to row 1: its label goes from Prestation 3 to Prestation 2, and its
    // title travels with it.
    QCOMPARE(model->data(model->index(1), DocumentLinesModel::LabelRole).toString(), QStringLiteral("Prestation 2"));
    QCOMPARE(model->data(model->index(1), DocumentLinesModel::TitleRole).toString(), QStringLiteral("Troisième"));
    // Positions stay open or closed as they were, not renumbered.
    QVERIFY(model->data(model->index(0), DocumentLinesModel::ExpandedRole).toBool());
    QVERIFY(model->data(model->index(1), DocumentLinesModel::ExpandedRole).toBool());
    editor.toggleLine(1);
    QVERIFY(!model->data(model->index(1), DocumentLinesModel::ExpandedRole).toBool());
    // The last line cannot go.
    editor.removeLine(0);
    // Two rows were left before the last removal, so one remains now. The next removeLine must do
    // nothing by itself, since a document keeps at least one line.
    QVERIFY(!editor.canRemoveLines());
    editor.removeLine(0);
    QCOMPARE(model->rowCount(), 1);
}

// In the last column -1 marks a text that must be refused, so no row may use it as a real result.
// That is why the negative price that is kept is -3.
void TestDocumentEditor::typedNumbersOfLines_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");

    QTest::newRow("price with comma") << "price" << "150,50" << 150.5;
    QTest::newRow("negative price kept") << "price" << "-3" << -3.0;
    QTest::newRow("price nan") << "price" << "nan" << -1.0;
    QTest::newRow("price inf") << "price" << "inf" << -1.0;
    // 1e999 is beyond what a double can hold and would become infinity. It reads like a number, so
    // a check of the characters alone would let it through.
    QTest::newRow("price 1e999") << "price" << "1e999" << -1.0;
    // 1e308 still fits in a double but is refused for its size: multiplied by the quantity of 4
    // that the test types first, it would overflow to infinity in the totals.
    QTest::newRow("price 1e308") << "price" << "1e308" << -1.0;
    QTest::newRow("price with euro sign") << "price" << "12 €" << 12.0;
    // The digits are grouped with a narrow no-break space, and a no-break space stands before the
    // euro sign. Text copied from a formatted French amount must read back as 1234.56.
    QTest::newRow("grouped price") << "price" << "1\u202f234,56\u00a0€" << 1234.56;
    QTest::newRow("price -0") << "price" << "-0" << 0.0;
    QTest::newRow("quantity") << "quantity" << "2,5" << 2.5;
    // A negative quantity is not refused like an unreadable one: it is brought up to 0 and no
    // message is shown. A negative price, in contrast, is kept as typed.
    QTest::newRow("negative quantity") << "quantity" << "-2" << 0.0;
    QTest::newRow("quantity nan") << "quantity" << "nan" << -1.0;
    QTest::newRow("quantity -inf") << "quantity" << "-inf" << -1.0;
    QTest::newRow("quantity 1e999") << "quantity" << "1e999" << -1.0;
    QTest::newRow("quantity 1e13") << "quantity" << "1e13" << -1.0;
    QTest::newRow("line discount") << "lineDiscount" << "15" << 15.0;
    QTest::newRow("line discount infinity") << "lineDiscount" << "infinity" << -1.0;
    QTest::newRow("line discount 1e999") << "lineDiscount" << "1e999" << -1.0;
}

void TestDocumentEditor::typedNumbersOfLines()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    DocumentEditor editor;
    editor.beginWithStore(m_store.get(), false, {});
    // The three starting values differ from each other and from zero, so a refused text that reset
    // its field, or wrote into another, would be noticed.
    editor.setLineNumber(0, QStringLiteral("price"), QStringLiteral("7"));
    editor.setLineNumber(0, QStringLiteral("quantity"), QStringLiteral("4"));
    editor.setLineNumber(0, QStringLiteral("lineDiscount"), QStringLiteral("2"));
    editor.setLineNumber(0, field, typed);
    const CommercialDocumentLine line = editor.document().lines.first();
    const double value = field == "price" ? line.priceTTC : field == "quantity" ? line.quantity : line.lineDiscountValue;
    // A refused text (stored -1 here) leaves the value typed before, and says why in the field.
    const bool refused = stored == -1.0;
    QCOMPARE(value, refused ? (field == "price" ? 7.0 : field == "quantity" ? 4.0 : 2.0) : stored);
    // Catches a negative zero. For the text -0 the value must be a plain 0: a negative zero equals
    // 0 in the comparison above but has its sign bit set. For -3 the sign bit is right, hence the
    // second half of the condition.
    QVERIFY(!std::signbit(value) || value < 0);
    // Whatever was typed, the total must stay finite, since one infinite or nan line would spoil
    // every sum built on it.
    QVERIFY(std::isfinite(CommercialDocumentLine::linesTotalTTC(editor.document().lines)));
    DocumentLinesModel *model = editor.lines();
    // The role is looked up by its name, such as priceRefusal, as the screen does. QHash::key
    // gives 0 when nothing matches, so the next check catches a renamed role instead of reading
    // role 0.
    const int role = model->roleNames().key(field.toUtf8() + "Refusal");
    QVERIFY(role != 0);
    const QString refusal = model->data(model->index(0), role).toString();
    QCOMPARE(refusal.isEmpty(), !refused);
    if (refused) {
        QVERIFY2(refusal.contains("illisible") || refusal.contains("trop grand"), qPrintable(refusal));
        QVERIFY(!editor.save());
        // Typing a readable text takes the refusal away.
        editor.setLineNumber(0, field, QStringLiteral("3"));
        QVERIFY(model->data(model->index(0), role).toString().isEmpty());
    }
}

// Follows one invoice from the wizard to the store and compares what was typed with what was kept,
// then uses the same editor to look at how client and project depend on each other.
void TestDocumentEditor::createdDocumentIsStoredWithItsAmounts()
{
    ClientItem client;
    client.id = QUuid::createUuid();
    client.kind = ClientKind::professionnel;
    client.company = QStringLiteral("Boulangerie Martin");
    ProjectItem project;
    project.id = QUuid::createUuid();
    project.title = QStringLiteral("Site");
    project.linkedClientID = client.id;
    m_store->setClients({client});
    m_store->setProjects({project});

    DocumentEditor editor;
    editor.beginWithStore(m_store.get(), false, {});
    QVERIFY(!editor.save()); // not before the form
    editor.chooseKind(QStringLiteral("invoice"));
    editor.advance();
    editor.chooseSource(QStringLiteral("editor"));
    editor.advance();
    editor.setClient(client.id.toString(QUuid::WithoutBraces));
    editor.setProjectSelected(project.id.toString(QUuid::WithoutBraces), true);
    editor.setDueDays(30);
    QCOMPARE(editor.dueDaysLabel(), QStringLiteral("Délai : 30 jours"));
    editor.setLineText(0, QStringLiteral("title"), QStringLiteral("Atelier"));
    // The amount has a decimal comma: 120,5 is read as 120.5, and with a quantity of 2 the stored
    // total is 241.
    editor.setLineNumber(0, QStringLiteral("price"), QStringLiteral("120,5"));
    editor.setLineNumber(0, QStringLiteral("quantity"), QStringLiteral("2"));
    editor.setNotes(QStringLiteral("Relancer en janvier"));
    QVERIFY(editor.save());

    QCOMPARE(m_store->documents().size(), 1);
    const CommercialDocumentItem stored = m_store->documents().first();
    QCOMPARE(stored.kind, CommercialDocumentKind::invoice);
    QCOMPARE(stored.number, editor.number());
    QCOMPARE(stored.clientID, std::optional<QUuid>(client.id));
    QCOMPARE(stored.linkedProjectIDs, QList<QUuid>{project.id});
    QCOMPARE(stored.dueDays, 30);
    QCOMPARE(stored.notes, QStringLiteral("Relancer en janvier"));
    QCOMPARE(CommercialDocumentLine::linesTotalTTC(stored.lines), 241.0);
    // This invoice carries a payment delay of 30 days and no validity date.
    QCOMPARE(stored.validityDate, std::nullopt);
    // Saving writes the link on both sides: the document lists the project, and the project lists
    // the invoice. Changing one side without the other would leave them in disagreement.
    QVERIFY(m_store->projects().first().linkedInvoiceIDs.contains(stored.id));

    // Choosing another client unlinks the activity of the first.
    editor.setClient(QString());
    // Having no client contradicts no project, so the project stays. It goes only when a client is
    // chosen who is not the one the project belongs to.
    QCOMPARE(editor.form().projectIDs, QList<QUuid>{project.id});
    ClientItem other;
    other.id = QUuid::createUuid();
    m_store->setClients({client, other});
    editor.setClient(other.id.toString(QUuid::WithoutBraces));
    QVERIFY(editor.form().projectIDs.isEmpty());
}

// Two checks stop a creation before anything reaches the store. They are met one at a time: the
// number first, then the client that a deposit requires.
void TestDocumentEditor::creationChecksNumberAndDepositClient()
{
    AlertCatcher alerts;
    DocumentEditor editor;
    editor.beginWithStore(m_store.get(), false, {});
    editor.chooseKind(QStringLiteral("invoice"));
    editor.advance();
    editor.chooseSource(QStringLiteral("editor"));
    editor.advance();
    // Three spaces are not empty text, but they count as no number at all.
    editor.setNumber(QStringLiteral("   "));
    QVERIFY(!editor.save());
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts.first().message, QStringLiteral("Champ obligatoire"));
    QCOMPARE(alerts.alerts.first().text,
             QStringLiteral("Le numéro du document est obligatoire pour créer une facture ou un devis."));
    // The number is put right so that the next save gets past the first check and reaches the rule
    // on deposits.
    editor.generateNumber();
    editor.addLine(QStringLiteral("deposit"));
    editor.setLineNumber(1, QStringLiteral("price"), QStringLiteral("50"));
    QVERIFY(!editor.save());
    QCOMPARE(alerts.alerts.last().text,
             QStringLiteral("Un client doit être sélectionné avant de créer une facture avec acompte."));
    QVERIFY(m_store->documents().isEmpty());
}

// The first test with a real sheet: begin takes the sheets and the key, so save starts a
// background write instead of finishing within the call.
void TestDocumentEditor::saveActsOnceWhileASaveRuns()
{
    FakeSectionServices services(m_store.get());
    SheetsState *sheets = services.sheets();
    const QString key = sheets->chain()->open(QStringLiteral("documentForm"), false, QVariantMap());
    DocumentEditor editor;
    editor.begin(sheets, key, false, QVariantMap());
    editor.chooseKind(QStringLiteral("quote"));
    editor.advance();
    editor.chooseSource(QStringLiteral("editor"));
    editor.advance();
    QSignalSpy saving(&editor, &DocumentEditor::savingChanged);
    // True means that the save was accepted and has begun, not that the file is written. saving
    // stays true until the outcome is known.
    QVERIFY(editor.save());
    QVERIFY(editor.saving());
    // A second press while the first save runs does nothing.
    QVERIFY(!editor.save());
    // The document is in the store as soon as the save starts. A second save allowed at this
    // moment would add it twice.
    QCOMPARE(m_store->documents().size(), 1);
    // Lets the event loop run until the write has ended. Only then is the sheet closed, which the
    // last check relies on.
    QTRY_VERIFY(!editor.saving());
    QCOMPARE(m_store->documents().size(), 1);
    QVERIFY(!sheets->chain()->isOpen(QStringLiteral("documentForm")));
}

// Closing the form always asks; "Enregistrer" of the question creates the document.
void TestDocumentEditor::closeAsksAndSavesThroughTheGuard()
{
    FakeSectionServices services(m_store.get());
    SheetsState *sheets = services.sheets();
    const QString key = sheets->chain()->open(QStringLiteral("documentForm"), false, QVariantMap());
    DocumentEditor editor;
    editor.begin(sheets, key, false, QVariantMap());
    editor.chooseKind(QStringLiteral("invoice"));
    editor.advance();
    editor.chooseSource(QStringLiteral("editor"));
    editor.advance();
    // requestClose asks and does not close: the question appears and the sheet must still be open
    // behind it.
    sheets->chain()->requestClose(key);
    QVERIFY(sheets->unsavedChanges()->showUnsavedChangesAlert());
    QVERIFY(sheets->chain()->isOpen(QStringLiteral("documentForm")));
    // The guard's save goes through the editor's own save, so the same single document is created,
    // and the sheet closes once the write is done.
    sheets->unsavedChanges()->saveAndClose();
    QCOMPARE(m_store->documents().size(), 1);
    QTRY_VERIFY(!editor.saving());
    QVERIFY(!sheets->chain()->isOpen(QStringLiteral("documentForm")));
}

void TestDocumentEditor::failedCreationLeavesNoRecord()
{
    // A folder stands where the session file goes: it cannot be written.
    const QString path = AppDataStore::defaultDatabaseURL().toLocalFile();
    // The file goes first because mkpath cannot create a folder where a file stands. The folder
    // then makes every write to that path fail, which also works for a user whom file permissions
    // would not stop.
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
    FakeSectionServices services(m_store.get());
    SheetsState *sheets = services.sheets();
    const QString key = sheets->chain()->open(QStringLiteral("documentForm"), false, QVariantMap());
    DocumentEditor editor;
    editor.begin(sheets, key, false, QVariantMap());
    editor.chooseKind(QStringLiteral("invoice"));
    editor.advance();
    editor.chooseSource(QStringLiteral("editor"));
    editor.advance();
    // The save still starts and returns true, as the failure is known only when the write ends.
    // Until then the new document is in the store, and it has to be taken out again.
    QVERIFY(editor.save());
    QTRY_VERIFY(!editor.saving());
    // Done before the checks, because a failing QVERIFY leaves the function at once and would skip
    // it.
    QDir(path).removeRecursively();
    QVERIFY(m_store->documents().isEmpty());
    // One message tells the user of the failure. Together with the empty list above, it shows that
    // nothing is left that a retry would duplicate.
    QCOMPARE(services.feedbacks.size(), 1);
    QCOMPARE(services.feedbacks.first().title, QStringLiteral("Enregistrement impossible"));
    // The sheet stays, and a retry can save again.
    QVERIFY(sheets->chain()->isOpen(QStringLiteral("documentForm")));
}

// The company details printed on a document are frozen when it is saved in a status past draft.
// Three saves are compared: as a draft, once sent, and after the company has changed its name.
void TestDocumentEditor::snapshotTakenOnceNeverReplaced()
{
    CompanySettings company;
    company.displayName = QStringLiteral("Atelier Lumière");
    m_store->setCompanySettings(company);
    const CommercialDocumentItem draft = storedInvoice("i-draft", {DocFixture::serviceLine(100)});
    m_store->setDocuments({draft});

    DocumentEditor editor;
    editor.beginWithStore(m_store.get(), true, payloadOf(draft.id));
    QVERIFY(editor.save());
    // A draft takes no snapshot, so it keeps following the company settings until it is sent.
    QCOMPARE(m_store->documents().first().pdfSnapshot, std::nullopt);

    // Sent: frozen at this save.
    m_store->editDocuments([](QList<CommercialDocumentItem> &documents) { documents[0].statusID = id("i-sent"); });
    // The status was changed in the store behind the editor's back. The document is opened again
    // so that the save works on the sent version and not on the draft read before.
    editor.beginWithStore(m_store.get(), true, payloadOf(draft.id));
    QVERIFY(editor.save());
    // Held as a copy, to be compared as a whole with what the last save leaves.
    const auto snapshot = m_store->documents().first().pdfSnapshot;
    QVERIFY(snapshot.has_value());
    QCOMPARE(snapshot->companySettings.displayName, QStringLiteral("Atelier Lumière"));

    // Later saves and company changes leave it as it was.
    company.displayName = QStringLiteral("Autre nom");
    m_store->setCompanySettings(company);
    editor.beginWithStore(m_store.get(), true, payloadOf(draft.id));
    // A real change to the document, so that the last save has something to write and could have
    // touched the snapshot.
    editor.setNotes(QStringLiteral("modifié"));
    QVERIFY(editor.save());
    QCOMPARE(m_store->documents().first().pdfSnapshot, snapshot);
}

void TestDocumentEditor::importedPDFOnlyFromLocalPDFFiles()
{
    // Both files get the same PDF bytes and differ in name alone. The .png is refused all the same
    // and the upper case .PDF accepted, so the choice rests on the extension, whatever its case.
    const auto write = [&](const QString &name) {
        QFile file(m_dir->filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("%PDF-1.4\n%%EOF\n");
        return QUrl::fromLocalFile(file.fileName());
    };
    const QUrl pdf = write(QStringLiteral("devis.PDF"));
    const QUrl image = write(QStringLiteral("photo.png"));
    DocumentEditor editor;
    editor.beginWithStore(m_store.get(), false, {});
    QVERIFY(!DocumentEditor::acceptsDrop({image}));
    // The name ends in .pdf, but the address is not a local file and is therefore refused.
    QVERIFY(!DocumentEditor::acceptsDrop({QUrl(QStringLiteral("https://example.org/a.pdf"))}));
    QVERIFY(DocumentEditor::acceptsDrop({image, pdf}));
    QVERIFY(!editor.dropURLs({image}));
    QVERIFY(editor.importedPDFURL().isEmpty());
    // One usable file in the drop is enough: the image is passed over and the PDF behind it is
    // taken.
    QVERIFY(editor.dropURLs({image, pdf}));
    QVERIFY(editor.importedPDFURL().isLocalFile());
    QCOMPARE(editor.importedPDFName(), QStringLiteral("devis.PDF"));
    QVERIFY(editor.importedPDFURL() != pdf); // a copy in the session's media
    editor.removePDF();
    QVERIFY(editor.importedPDFURL().isEmpty());
}

// Payments ---------------------------------------------------------------------------------------

void TestDocumentEditor::paidTransitionPaths_data()
{
    QTest::addColumn<bool>("deposit");
    QTest::addColumn<QString>("typed"); // empty: the whole amount
    QTest::addColumn<double>("recorded");
    QTest::addColumn<int>("payments");

    QTest::newRow("whole amount after an earlier payment") << false << "" << 200.0 << 2;
    QTest::newRow("partial amount") << false << "150,50" << 150.5 << 2;
    QTest::newRow("locked deposit") << true << "" << 60.0 << 2;
}

void TestDocumentEditor::paidTransitionPaths()
{
    QFETCH(bool, deposit);
    QFETCH(QString, typed);
    QFETCH(double, recorded);
    QFETCH(int, payments);
    // 300 of lines, a deposit line of 60 when asked; 40 already received.
    QList<CommercialDocumentLine> lines{DocFixture::serviceLine(300)};
    if (deposit)
        lines << DocFixture::depositLine(60);
    // A deposit is confirmed on a draft and an ordinary payment on a sent invoice. Both must end
    // up in the paid status.
    CommercialDocumentItem invoice = storedInvoice(deposit ? "i-draft" : "i-sent", lines);
    if (!deposit)
        invoice.encaissements << DocFixture::payment(100);
    else
        invoice.encaissements << DocFixture::payment(40);
    m_store->setDocuments({invoice});

    PaymentConfirmationEditor sheet;
    QVariantMap payload = payloadOf(invoice.id);
    // statusID is the status to reach, not the present one. The deposit flag next to it fixes the
    // amount, so the sheet offers no other.
    payload.insert(QStringLiteral("statusID"), id("i-paid").toString(QUuid::WithoutBraces));
    payload.insert(QStringLiteral("deposit"), deposit);
    sheet.beginWithStore(m_store.get(), payload);
    QVERIFY(sheet.found());
    QCOMPARE(sheet.amountIsLocked(), deposit);
    if (!typed.isEmpty()) {
        // The specific amount is chosen before it is typed. Without this step the sheet stays on
        // the whole amount, which is what the rows with empty text rely on.
        sheet.chooseSpecificAmount();
        sheet.setAmountText(typed);
    }
    // Cheque is ticked, cash is ticked, then cheque is unticked and ticked again. The methods are
    // listed in the order in which they were last ticked, hence Espèces before Chèque.
    sheet.toggleMethod(QStringLiteral("Chèque"));
    sheet.toggleMethod(QStringLiteral("Espèces"));
    sheet.toggleMethod(QStringLiteral("Chèque"));
    sheet.toggleMethod(QStringLiteral("Chèque"));
    // Recording takes two steps: requestConfirmation checks the amount and prepares the question,
    // and confirm writes. The question names the methods, so the user sees what is about to be
    // stored.
    QVERIFY(sheet.requestConfirmation());
    QVERIFY(sheet.question().contains(QStringLiteral("Mode(s) : Espèces + Chèque")));
    QVERIFY(sheet.question().endsWith(QStringLiteral("Cette action est définitive.")));
    QVERIFY(sheet.confirm());

    const CommercialDocumentItem stored = m_store->documents().first();
    QCOMPARE(stored.statusID, std::optional<QUuid>(id("i-paid")));
    QCOMPARE(stored.encaissements.size(), payments);
    // Earlier payments stay; the new one comes after them.
    QCOMPARE(stored.encaissements.first().id, invoice.encaissements.first().id);
    QCOMPARE(stored.encaissements.last().amount, recorded);
    QCOMPARE(stored.encaissements.last().paymentMethod, QStringLiteral("Espèces + Chèque"));
    // The method is kept on the payment and also on the document itself.
    QCOMPARE(stored.paymentMethod, std::optional<QString>(QStringLiteral("Espèces + Chèque")));
    QVERIFY(!sheet.found());
}

// The texts fail for different reasons: some are no number, some are too large or not finite, 0
// pays nothing, and 1 200 reads well as 1200 but exceeds the 300 due. In 1 20 the space does not
// group three digits. 300,02 is two cents over, while the next test shows that one cent over is
// accepted.
void TestDocumentEditor::invalidPaymentAmountsAlert_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("nan") << "nan";
    QTest::newRow("inf") << "inf";
    QTest::newRow("1e999") << "1e999";
    QTest::newRow("unreadable") << "dix euros";
    QTest::newRow("thousands space above the total") << "1 200";
    QTest::newRow("badly grouped") << "1 20";
    QTest::newRow("too large") << "1e13";
    QTest::newRow("zero") << "0";
    QTest::newRow("above the total") << "300,02";
}

void TestDocumentEditor::invalidPaymentAmountsAlert()
{
    QFETCH(QString, typed);
    AlertCatcher alerts;
    const CommercialDocumentItem invoice = storedInvoice("i-sent", {DocFixture::serviceLine(300)});
    m_store->setDocuments({invoice});

    PaymentConfirmationEditor sheet;
    QVariantMap payload = payloadOf(invoice.id);
    payload.insert(QStringLiteral("statusID"), id("i-paid").toString(QUuid::WithoutBraces));
    sheet.beginWithStore(m_store.get(), payload);
    sheet.chooseSpecificAmount();
    sheet.setAmountText(typed);
    QVERIFY(!sheet.requestConfirmation());
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts.first().message, QStringLiteral("Montant invalide"));
    // The alert states the highest amount allowed, so the user can correct the entry without
    // leaving the sheet.
    QVERIFY(alerts.alerts.first().text.contains(QStringLiteral("300,00")));
    // A refusal asks no question, keeps the sheet on its document and leaves the stored invoice
    // equal to the original in every compared field.
    QVERIFY(sheet.question().isEmpty());
    QVERIFY(sheet.found());
    QCOMPARE(m_store->documents().first(), invoice);

    // The add-payment sheet refuses the same texts.
    AddPaymentEditor add;
    // This sheet takes the document's id as text rather than a payload, and has no question in
    // between: add checks and records in one call.
    add.beginWithStore(m_store.get(), invoice.id.toString(QUuid::WithoutBraces));
    add.setAmountText(typed);
    QVERIFY(!add.add());
    QCOMPARE(alerts.alerts.size(), 2);
    QCOMPARE(alerts.alerts.last().message, QStringLiteral("Montant invalide"));
    QCOMPARE(m_store->documents().first(), invoice);
}

void TestDocumentEditor::confirmationCanBeCancelled()
{
    const CommercialDocumentItem invoice = storedInvoice("i-sent", {DocFixture::serviceLine(100)});
    m_store->setDocuments({invoice});
    PaymentConfirmationEditor sheet;
    QVariantMap payload = payloadOf(invoice.id);
    payload.insert(QStringLiteral("statusID"), id("i-paid").toString(QUuid::WithoutBraces));
    sheet.beginWithStore(m_store.get(), payload);
    sheet.chooseSpecificAmount();
    // One cent above the total of 100 is let through, which leaves room for rounding.
    sheet.setAmountText(QStringLiteral("100,01"));
    sheet.toggleMethod(QStringLiteral("Virement bancaire"));
    QVERIFY(sheet.requestConfirmation());
    sheet.dismissQuestion();
    // Back on the sheet with every draft.
    QVERIFY(sheet.question().isEmpty());
    QCOMPARE(sheet.amountText(), QStringLiteral("100,01"));
    bool ticked = false;
    // Each row is a map with a name and a tick. The loop accepts the tick wherever the method
    // stands in the list.
    for (const QVariant &row : sheet.methods())
        ticked = ticked || (row.toMap().value("name") == "Virement bancaire" && row.toMap().value("ticked").toBool());
    QVERIFY(ticked);
    QCOMPARE(m_store->documents().first(), invoice);
    // cancel lets go of the document without writing, whereas dismissing the question had kept it.
    sheet.cancel();
    QVERIFY(!sheet.found());
    QCOMPARE(m_store->documents().first(), invoice);
    // A document that vanished records nothing.
    sheet.beginWithStore(m_store.get(), payload);
    m_store->setDocuments({});
    // The question can still be asked, since it is built from what the sheet took when it was
    // opened. confirm looks the document up again, finds it gone and returns false without
    // creating anything.
    QVERIFY(sheet.requestConfirmation());
    QVERIFY(!sheet.confirm());
    QVERIFY(m_store->documents().isEmpty());
}

void TestDocumentEditor::addPaymentSheet()
{
    CommercialDocumentItem invoice = storedInvoice("i-sent", {DocFixture::serviceLine(500)});
    // An earlier payment of 200 on an invoice of 500 leaves the 300 shown below. With it in place
    // the deposit choice is no longer offered.
    invoice.encaissements << DocFixture::payment(200, true);
    m_store->setDocuments({invoice});
    AddPaymentEditor add;
    add.beginWithStore(m_store.get(), invoice.id.toString(QUuid::WithoutBraces));
    QVERIFY(add.found());
    QCOMPARE(add.remainingText(), QStringLiteral("Reste à payer : 300,00\u00a0€"));
    QVERIFY(!add.depositToggleEnabled());
    // The sheet can be confirmed as soon as it opens, before an amount is typed or a method is
    // ticked.
    QVERIFY(add.canAdd());
    add.setAmountText(QStringLiteral("120,25"));
    add.toggleMethod(QStringLiteral("Chèque"));
    QVERIFY(add.add());
    const CommercialDocumentItem stored = m_store->documents().first();
    QCOMPARE(stored.encaissements.size(), 2);
    // Less than the remaining 300 may be paid: 120,25 is stored as it stands, after the first
    // payment.
    QCOMPARE(stored.encaissements.last().amount, 120.25);
    QCOMPARE(stored.paymentMethod, std::optional<QString>(QStringLiteral("Chèque")));
    QVERIFY(stored.encaissementDate.has_value());
}

// A late fee is an ordinary line of the invoice that the sheet recognises again. The test goes
// round once: added, changed in place, removed in the form, then offered as new.
void TestDocumentEditor::lateChargesAddedEditedRemoved()
{
    const CommercialDocumentItem invoice = storedInvoice("i-sent", {DocFixture::serviceLine(500)});
    m_store->setDocuments({invoice});
    const QString documentID = invoice.id.toString(QUuid::WithoutBraces);

    LateChargesEditor sheet;
    sheet.beginWithStore(m_store.get(), documentID);
    QCOMPARE(sheet.title(), QStringLiteral("Frais de retard"));
    QCOMPARE(sheet.confirmTitle(), QStringLiteral("Ajouter la ligne"));
    sheet.setAmountText(QStringLiteral("1e999"));
    QVERIFY(!sheet.canConfirm());
    // confirm repeats the check of canConfirm, so an unreadable or endless amount adds no line
    // even if the button is bypassed.
    QVERIFY(!sheet.confirm());
    sheet.setAmountText(QStringLiteral("40"));
    QVERIFY(sheet.confirm());
    QCOMPARE(m_store->documents().first().lines.size(), 2);
    QCOMPARE(m_store->documents().first().lines.last().title, QStringLiteral("Frais de retard"));
    QCOMPARE(m_store->documents().first().lines.last().priceTTC, 40.0);

    // Opened again: the line's amount, changed in place.
    sheet.beginWithStore(m_store.get(), documentID);
    // The title shows which case the sheet is in. It found its own line in the stored invoice, so
    // confirming now changes that line, and the count stays at two instead of growing to three.
    QCOMPARE(sheet.title(), QStringLiteral("Modifier les frais de retard"));
    QCOMPARE(sheet.amountText(), QStringLiteral("40,00"));
    sheet.setAmountText(QStringLiteral("55,5"));
    QVERIFY(sheet.confirm());
    QCOMPARE(m_store->documents().first().lines.size(), 2);
    QCOMPARE(m_store->documents().first().lines.last().priceTTC, 55.5);

    // Removed in the form: the sheet adds a line again.
    DocumentEditor editor;
    editor.beginWithStore(m_store.get(), true, payloadOf(invoice.id));
    // Row 1 is the late fee and row 0 the service. The save is needed because the sheet reads the
    // store and not the open form.
    editor.removeLine(1);
    QVERIFY(editor.save());
    QCOMPARE(m_store->documents().first().lines.size(), 1);
    sheet.beginWithStore(m_store.get(), documentID);
    QCOMPARE(sheet.title(), QStringLiteral("Frais de retard"));
}

void TestDocumentEditor::paymentSheetsWaitForTheWrite_data()
{
    // The value is also the name under which the sheet is opened, and isOpen is asked for the same
    // name. A new row needs a branch of its own in the test, since anything unknown falls into the
    // late fee case.
    QTest::addColumn<QString>("kind");
    QTest::newRow("paiement confirmé") << "paymentMethod";
    QTest::newRow("encaissement ajouté") << "addEncaissement";
    QTest::newRow("frais de retard") << "lateCharges";
}

// Each payment sheet writes in the background: the sheet stays until the file
// holds the change; a failed write takes the change out again (a retry must
// not record it twice) and keeps the sheet; a second click meanwhile does nothing.
void TestDocumentEditor::paymentSheetsWaitForTheWrite()
{
    QFETCH(QString, kind);
    const CommercialDocumentItem invoice = storedInvoice("i-sent", {DocFixture::serviceLine(300)});
    m_store->setDocuments({invoice});
    FakeSectionServices services(m_store.get());
    SheetsState *sheets = services.sheets();
    const QString documentID = invoice.id.toString(QUuid::WithoutBraces);

    // All three editors are created, so that the function below can refer to them, but only the
    // one for this row is begun.
    PaymentConfirmationEditor confirmation;
    AddPaymentEditor payment;
    LateChargesEditor lateCharges;
    QString key;
    if (kind == QLatin1String("paymentMethod")) {
        QVariantMap payload = payloadOf(invoice.id);
        payload.insert(QStringLiteral("statusID"), id("i-paid").toString(QUuid::WithoutBraces));
        // This sheet is opened directly on the chain with its payload, while the other two have an
        // opening function of their own. Each way returns the key that ties the editor to its
        // sheet.
        key = sheets->chain()->open(kind, false, payload);
        confirmation.begin(sheets, key, payload);
        confirmation.toggleMethod(QStringLiteral("Espèces"));
    } else if (kind == QLatin1String("addEncaissement")) {
        key = sheets->openAddEncaissement(documentID);
        payment.begin(sheets, key, documentID);
        payment.setAmountText(QStringLiteral("120"));
    } else {
        key = sheets->openLateCharges(documentID);
        lateCharges.begin(sheets, key, documentID);
        lateCharges.setAmountText(QStringLiteral("40"));
    }
    QVERIFY(!key.isEmpty());
    // One click of the user, whichever sheet is tested. For the confirmation it covers both steps,
    // and confirm is not called when the request is refused.
    const auto act = [&] {
        if (kind == QLatin1String("paymentMethod"))
            return confirmation.requestConfirmation() && confirmation.confirm();
        if (kind == QLatin1String("addEncaissement"))
            return payment.add();
        return lateCharges.confirm();
    };

    // The same obstacle as in the failed creation: a folder in place of the session file makes the
    // write fail.
    const QString path = AppDataStore::defaultDatabaseURL().toLocalFile();
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
    QVERIFY(act());
    // The change shows in the store at once, while the write is still running.
    QVERIFY(m_store->documents().first() != invoice);
    QVERIFY(!act()); // pending: the second click does nothing
    QTRY_COMPARE(services.feedbacks.size(), 1);
    QCOMPARE(services.feedbacks.first().title, QStringLiteral("Enregistrement impossible"));
    // The whole document must equal the original, not just its number of payments: the status and
    // the payment method changed by the confirmation have to go back as well.
    QCOMPARE(m_store->documents(), QList<CommercialDocumentItem>{invoice});
    QVERIFY(sheets->chain()->isOpen(kind));

    // Once the disk is back the same click records it once and closes the sheet.
    QVERIFY(QDir(path).removeRecursively());
    // The amount and the methods typed before the failure are still in the sheet, so the click is
    // repeated without entering anything again.
    QVERIFY(act());
    // Still open right after the click: the sheet closes on the outcome of the write and not on
    // the click.
    QVERIFY(sheets->chain()->isOpen(kind));
    QTRY_VERIFY(!sheets->chain()->isOpen(kind));
    // The count is still the one message of the failure, so a successful write adds none.
    QCOMPARE(services.feedbacks.size(), 1);
    const CommercialDocumentItem stored = m_store->documents().first();
    if (kind == QLatin1String("lateCharges"))
        QCOMPARE(stored.lines.size(), invoice.lines.size() + 1);
    else
        QCOMPARE(stored.encaissements.size(), 1);
    // Read back from the file, since the store alone would look right even if nothing had been
    // written.
    const std::optional<AppDatabase> saved = StoreSandbox::readSession(path);
    QVERIFY(saved);
    QCOMPARE(saved->documents.first().lines.size(), stored.lines.size());
    QCOMPARE(saved->documents.first().encaissements.size(), stored.encaissements.size());
}

// Supplies the main function with an application object, whose event loop the waiting checks need.
// The moc file is included below because the test class, with its Q_OBJECT, is declared in a
// source file and not in a header.
QTEST_MAIN(TestDocumentEditor)
#include "tst_document_editor.moc"
