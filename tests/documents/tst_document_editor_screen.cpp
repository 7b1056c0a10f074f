// The quote and invoice editor on screen: a new invoice made through the
// wizard by clicks and typing, saved, and found in the store with its amounts;
// the payment sheets shown. With VELBRA_SCREENSHOT_DIR set, each step is
// grabbed in both appearances.

#include "document_fixture.h"

#include "components/appearance.h"
#include "clients/clients_state.h"
#include "documents/editor/document_editor.h"
#include "documents/editor/document_editor_sheets.h"
#include "documents/editor/payment_sheets.h"
#include "components/unsaved_changes.h"
#include "sheets/sheet_chain.h"
#include "support/fake_section_services.h"
#include "support/slow_saves.h"
#include "support/ui_test.h"
#include "support/journey.h"

#include "documents/page/document_page.h"
#include "documents/page/document_pdf.h"

#include <QDir>
#include <QFile>
#include <QQuickItemGrabResult>
#include <QTemporaryDir>
#include "support/source_paths.h"

using DocFixture::id;

namespace {

// Types plain ASCII text into the window's focused item.
void typeText(QQuickView *view, const QString &text)
{
    // One press and release is sent per character, to the window rather than to an item, so the
    // text lands wherever the keyboard focus is. Callers therefore wait for hasActiveFocus() or
    // click the field first. Accented text has no place here, which is why titles such as "Séance
    // 1" are set through the editor instead.
    for (const QChar c : text)
        QTest::keyClick(view, c.toLatin1());
}

} // namespace

// Drives the document and payment sheets with real clicks and keys, and checks each step twice: on
// the QML items, found by objectName, and on the C++ editor behind the sheet or the store. Every
// test and data row starts from a fresh store, services and client section. The view is a local of
// the test function, so it is gone before cleanup() destroys the services and store that its QML
// uses.
class TestDocumentEditorScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each test function, and around each row of a test
    // with a _data function, so one row's payment or invoice can't be counted by the next.
    void init();
    void cleanup();
    void createInvoiceThroughTheWizard();
    void paymentSheets();
    void theSpecificAmountTakesTheKeyboard_data();
    void theSpecificAmountTakesTheKeyboard();
    void paymentConfirmationWaitsForItsSave_data();
    void paymentConfirmationWaitsForItsSave();
    void issueDayPickedWithTheKeyboard();
    void previewSheetShowsThePage();
    void importedPDFForm();
    void opensInTheSheetChain();
    void theSaveButtonIsWholeAndTakesEveryClick_data();
    void theSaveButtonIsWholeAndTakesEveryClick();
    void theLastQuestionAnsweredNoKeepsTheSheet_data();
    void theLastQuestionAnsweredNoKeepsTheSheet();

private:
    // Opens the kind in the sheet chain first, then loads a test host that shows sheetQml under
    // the key it got. The caller owns the view and checks it for null before use.
    std::unique_ptr<QQuickView> show(const QString &sheetQml, const QString &kind, const QVariant &payload);
    void grab(QQuickView *view, const QString &name);
    void setAppearance(QQuickView *view, const QString &mode);
    // Finds an item by objectName whether or not it shows, or gives null. visibleItem() is the
    // stricter one, for anything to be clicked or read on screen.
    QQuickItem *item(QQuickView *view, const QString &name);
    QQuickItem *visibleItem(QQuickView *view, const QString &name);
    // Scrolls the form so that the item stands in its upper third.
    void scrollTo(QQuickView *view, QQuickItem *target);
    // A sent invoice of one line, the session's only document.
    CommercialDocumentItem storeSentInvoice(const QString &number, const CommercialDocumentLine &line);

    // Holds files that a test writes itself, such as the PDF to import. They are deleted with the
    // object in cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppDataStore> m_store;
    std::unique_ptr<FakeSectionServices> m_services;
    // The client picker reads the session's clients through their section.
    std::unique_ptr<ClientsState> m_clients;
    // The chain's key for the sheet last opened through show() or as a preview. The host needs it
    // to know which entry of the chain it stands for.
    QString m_key;
    // The client that the wizard test looks for by typing. It is kept so that the test can compare
    // the picked id with the stored one.
    ClientItem m_client;
};

void TestDocumentEditorScreen::initTestCase()
{
    UiTest::setupApplication();
    registerDocumentEditorSheets();
}

void TestDocumentEditorScreen::init()
{
    // The store comes before the services and the client section, since both are built on a raw
    // pointer to it. The clients and the company are set before either of them exists, so they
    // start with the data in place.
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<AppDataStore>();
    DocFixture::resetStore(*m_store);
    m_client = ClientItem{};
    m_client.id = QUuid::createUuid();
    m_client.kind = ClientKind::professionnel;
    m_client.company = QStringLiteral("Boulangerie Martin");
    ClientItem other;
    other.id = QUuid::createUuid();
    other.firstName = QStringLiteral("Nadia");
    other.lastName = QStringLiteral("Benali");
    // The wanted client is stored second. If the picker kept this order and the typed text
    // filtered nothing, Return would take Nadia Benali and the wizard test would fail.
    m_store->setClients({other, m_client});
    CompanySettings company;
    company.displayName = QStringLiteral("Atelier Lumière");
    company.tvaNote = QStringLiteral("TVA non applicable, art. 293 B du CGI");
    m_store->setCompanySettings(company);
    m_services = std::make_unique<FakeSectionServices>(m_store.get());
    m_clients = std::make_unique<ClientsState>(m_store.get(), m_services.get());
}

void TestDocumentEditorScreen::cleanup()
{
    // The reverse of the order in init(): the client section was given the store and the services,
    // and the services were given the store, so the store must outlive them both.
    m_clients.reset();
    m_services.reset();
    m_store.reset();
    m_dir.reset();
}

std::unique_ptr<QQuickView> TestDocumentEditorScreen::show(const QString &sheetQml, const QString &kind,
                                                           const QVariant &payload)
{
    SheetsState *sheets = m_services->sheets();
    // The sheet has to be in the chain before the host loads, because the host receives the key as
    // an initial property. The same payload goes to the chain and to the host. The wide size is
    // for the editor, which has a form and a preview; the payment sheets get a narrow, tall
    // window.
    m_key = sheets->chain()->open(kind, false, payload);
    return UiTest::load(SourcePaths::source("/tests/documents/qml/SheetHost.qml"),
                        {{QStringLiteral("sheets"), QVariant::fromValue(sheets)},
                         {QStringLiteral("payload"), payload},
                         {QStringLiteral("sheetKey"), m_key},
                         {QStringLiteral("source"), QUrl(QStringLiteral("qrc:/VelbraZevi/") + sheetQml)}},
                        kind == QLatin1String("documentForm") ? QSize(1160, 800) : QSize(520, 900));
}

void TestDocumentEditorScreen::grab(QQuickView *view, const QString &name)
{
    const QString dir = qEnvironmentVariable("VELBRA_SCREENSHOT_DIR");
    // An unset and an empty variable count the same, and the method returns at once. An ordinary
    // run therefore pays none of the waits below, and a test can't rely on grab() for time to
    // settle.
    if (dir.isEmpty())
        return;
    QTest::qWait(350); // animations end
    for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
        // The mode is switched first and the short wait lets the scene repaint in it before the
        // picture is taken. The step "form" gives doceditor-form-dark.png, then
        // doceditor-form-light.png.
        setAppearance(view, mode);
        QTest::qWait(50);
        view->grabWindow().save(QDir(dir).filePath(QStringLiteral("doceditor-%1-%2.png").arg(name, mode == "Clair" ? "light" : "dark")));
    }
    // The test goes on in « Sombre » after a grab, whatever mode it was in before, so successive
    // grabs start from the same state.
    setAppearance(view, QStringLiteral("Sombre"));
}

void TestDocumentEditorScreen::setAppearance(QQuickView *view, const QString &mode)
{
    // A QML singleton belongs to its engine, so it has to be asked from this view's engine;
    // another instance would not change what the window shows. If the engine gives none, the
    // appearance is left as it is.
    if (auto *appearance = view->engine()->singletonInstance<Appearance *>(qmlTypeId("VelbraZevi.Components", 1, 0, "Appearance")))
        appearance->setMode(mode);
}

QQuickItem *TestDocumentEditorScreen::item(QQuickView *view, const QString &name)
{
    for (QQuickItem *candidate : UiTest::allItems(view->contentItem())) {
        if (candidate->objectName() == name)
            return candidate;
    }
    return nullptr;
}

QQuickItem *TestDocumentEditorScreen::visibleItem(QQuickView *view, const QString &name)
{
    // isVisible() also covers hidden parents, and the width test skips items that have not been
    // laid out yet. An item scrolled out of the form still counts as visible, so a click on one
    // needs scrollTo() or the wheel first. Null is a normal answer while a sheet is loading, hence
    // the many QTRY_VERIFY calls around this method.
    for (QQuickItem *candidate : UiTest::allItems(view->contentItem())) {
        if (candidate->objectName() == name && candidate->isVisible() && candidate->width() > 0)
            return candidate;
    }
    return nullptr;
}

void TestDocumentEditorScreen::scrollTo(QQuickView *view, QQuickItem *target)
{
    // Two steps down: the scroll view's contentItem is the flickable, and the flickable's own
    // contentItem is the long item that moves. Positions must be taken in the latter.
    QQuickItem *scroll = visibleItem(view, QStringLiteral("documentFormScroll"));
    auto *flickable = scroll ? scroll->property("contentItem").value<QQuickItem *>() : nullptr;
    auto *content = flickable ? flickable->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content || !target)
        return;
    // Mapped into the moving content, y doesn't depend on how far the form is already scrolled.
    // With a form 600 high, a target at y 900 gives contentY 700 and stands 200 below the top; a
    // target at y 100 would give -100, which is held at 0.
    const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
    flickable->setProperty("contentY", qMax(0.0, y - flickable->height() / 3));
    QTest::qWait(20);
}

void TestDocumentEditorScreen::createInvoiceThroughTheWizard()
{
    // The empty payload names neither a type nor a document, so the wizard starts on page 1 with
    // nothing chosen. A payload with a type starts with the choice made, as importedPDFForm()
    // relies on.
    const auto view = show(QStringLiteral("documents/editor/qml/DocumentEditorSheet.qml"), QStringLiteral("documentForm"),
                           QVariantMap());
    QVERIFY(view);
    auto *sheet = item(view.get(), QStringLiteral("documentEditorSheet"));
    QVERIFY(sheet);
    // The editor is read from the sheet's own property, so the checks look at the very object that
    // the clicks change.
    auto *editor = sheet->property("editor").value<DocumentEditor *>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->active());

    // Page 1: the arrow does nothing until a card is chosen.
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("invoiceCard")));
    QQuickItem *next = visibleItem(view.get(), QStringLiteral("wizardNextButton"));
    QVERIFY(next);
    // Checked before a card is clicked: the same item must turn enabled below, which shows that
    // the choice is what enables it.
    QVERIFY(!next->isEnabled());
    grab(view.get(), QStringLiteral("wizard-1"));
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("invoiceCard")));
    QCOMPARE(editor->wizardKind(), QStringLiteral("invoice"));
    QTRY_VERIFY(next->isEnabled());
    UiTest::click(view.get(), next);
    QTRY_COMPARE(editor->step(), 2);

    // Page 2, back and forward again.
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("wizardBackButton")));
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("wizardBackButton")));
    QTRY_COMPARE(editor->step(), 1);
    // The button is looked up again after a page change instead of reusing the earlier pointer. No
    // card is clicked this time, so reaching page 2 also shows that the kind chosen before going
    // back was kept.
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("wizardNextButton")));
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("wizardNextButton")));
    QTRY_COMPARE(editor->step(), 2);
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("editorCard")));
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("editorCard")));
    grab(view.get(), QStringLiteral("wizard-2"));
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("wizardNextButton")));
    QTRY_COMPARE(editor->step(), 3);

    // The form.
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("documentEditorTitle")));
    QCOMPARE(visibleItem(view.get(), QStringLiteral("documentEditorTitle"))->property("text").toString(),
             QStringLiteral("Nouvelle facture"));
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("documentNumberField")));
    // The number shown must be the one the editor proposes. It is compared rather than written out
    // here, and the stored invoice is checked against the same value at the end.
    QCOMPARE(visibleItem(view.get(), QStringLiteral("documentNumberField"))->property("text").toString(),
             editor->number());

    // The client, searched by typing.
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("clientPickerButton")));
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("clientPickerButton")));
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("clientPickerSearch")));
    // typeText() writes to the focused item, so the search field must have the keyboard before the
    // first letter; keys sent earlier would go elsewhere.
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("clientPickerSearch"))->hasActiveFocus());
    typeText(view.get(), QStringLiteral("boul"));
    grab(view.get(), QStringLiteral("client-picker"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The editor holds the client's id as text without braces, so the stored QUuid has to be
    // written in the same form to compare equal.
    QTRY_COMPARE(editor->clientID(), m_client.id.toString(QUuid::WithoutBraces));
    QTRY_COMPARE(visibleItem(view.get(), QStringLiteral("clientPickerFieldText"))->property("text").toString(),
                 QStringLiteral("Boulangerie Martin"));

    // The first line, typed.
    const auto typeInto = [&](const QString &field, const QString &text) {
        // The check macros return from this lambda only, so it has to return nothing. Each field
        // is scrolled into view before the click, since an item outside the form's visible part
        // can't be pressed there, and typing waits for the focus.
        QQuickItem *target = visibleItem(view.get(), field);
        QVERIFY2(target, qPrintable(field));
        scrollTo(view.get(), target);
        UiTest::click(view.get(), target);
        QTRY_VERIFY(target->hasActiveFocus());
        typeText(view.get(), text);
    };
    typeInto(QStringLiteral("lineTitleField"), QStringLiteral("Atelier pain au levain"));
    // The price is typed with a decimal comma, as in French: "120,5" must reach the form as 120.5.
    // With the quantity 2, the line comes to 241.0, the total checked in the store and again from
    // disk.
    typeInto(QStringLiteral("linePriceField"), QStringLiteral("120,5"));
    typeInto(QStringLiteral("lineQuantityField"), QStringLiteral("2"));
    QCOMPARE(editor->form().lines.first().title, QStringLiteral("Atelier pain au levain"));
    QCOMPARE(editor->form().lines.first().priceTTC, 120.5);
    // Typing keeps what was typed under the cursor.
    QCOMPARE(visibleItem(view.get(), QStringLiteral("linePriceField"))->property("text").toString(),
             QStringLiteral("120,5"));

    // A second line by the button.
    scrollTo(view.get(), visibleItem(view.get(), QStringLiteral("addServiceLineButton")));
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("addServiceLineButton")));
    QTRY_COMPARE(editor->lineCount(), 2);
    // Only visible cards are counted, so that the count compares what the user sees with the
    // editor's lineCount().
    int cards = 0;
    for (QQuickItem *candidate : UiTest::allItems(view->contentItem()))
        cards += candidate->objectName() == QLatin1String("documentLineCard") && candidate->isVisible() ? 1 : 0;
    QCOMPARE(cards, 2);
    QQuickItem *preview = visibleItem(view.get(), QStringLiteral("livePreviewPage"));
    QVERIFY(preview);
    // One page with two lines is the starting point; the same preview item must then grow once the
    // lines below are added.
    QCOMPARE(preview->property("pageCount").toInt(), 1);
    grab(view.get(), QStringLiteral("form"));

    // Forty more lines go in through the editor, without clicks, just to overflow the first page:
    // one typed, one added by the button and these make 42. The new line is the last one, hence
    // lineCount() - 1 as its index.
    for (int i = 0; i < 40; ++i) {
        editor->addLine(QStringLiteral("service"));
        editor->setLineText(editor->lineCount() - 1, QStringLiteral("title"), QStringLiteral("Séance %1").arg(i + 1));
        editor->setLineNumber(editor->lineCount() - 1, QStringLiteral("price"), QStringLiteral("45"));
    }
    QTRY_VERIFY(preview->property("pageCount").toInt() >= 2);
    grab(view.get(), QStringLiteral("form-many-lines"));
    // Removal goes from the last index down, so the indexes still to be removed don't shift. It
    // stops at 1, which leaves the typed line at index 0 and the total at 241.0.
    for (int i = editor->lineCount() - 1; i >= 1; --i)
        editor->removeLine(i);
    QCOMPARE(editor->lineCount(), 1);

    scrollTo(view.get(), visibleItem(view.get(), QStringLiteral("documentSaveButton")));
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("documentSaveButton")));
    // The invoice is in the store's memory before the writing has ended, so these checks may run
    // while editor->saving() is still true. The file is looked at only after that.
    QTRY_COMPARE(m_store->documents().size(), 1);
    const CommercialDocumentItem stored = m_store->documents().first();
    QCOMPARE(stored.kind, CommercialDocumentKind::invoice);
    QCOMPARE(stored.number, editor->number());
    QCOMPARE(stored.clientID, std::optional<QUuid>(m_client.id));
    // The status was never chosen in the form: a new invoice starts as a draft.
    QCOMPARE(stored.statusID, std::optional<QUuid>(id("i-draft")));
    QCOMPARE(stored.lines.size(), 1);
    QCOMPARE(stored.lines.first().title, QStringLiteral("Atelier pain au levain"));
    QCOMPARE(CommercialDocumentLine::linesTotalTTC(stored.lines), 241.0);
    // Saved on disk, and the sheet closed.
    QTRY_VERIFY(!editor->saving());
    QVERIFY(!m_services->sheets()->chain()->isOpen(QStringLiteral("documentForm")));
    // A second store reads what was written to disk, independent of the one the sheet used. It
    // must be made after saving() has turned false, or it could read the file as it was before the
    // invoice.
    AppDataStore reread;
    QCOMPARE(reread.documents().size(), 1);
    QCOMPARE(reread.documents().first().number, stored.number);
    QCOMPARE(CommercialDocumentLine::linesTotalTTC(reread.documents().first().lines), 241.0);
}

CommercialDocumentItem TestDocumentEditorScreen::storeSentInvoice(const QString &number,
                                                                  const CommercialDocumentLine &line)
{
    CommercialDocumentItem invoice;
    invoice.id = QUuid::createUuid();
    invoice.kind = CommercialDocumentKind::invoice;
    invoice.statusID = id("i-sent");
    invoice.number = number;
    invoice.issueDate = QDateTime::currentDateTimeUtc();
    invoice.lines = {line};
    // setDocuments() replaces the whole list, so tests can read documents().first() and know it is
    // this invoice. The returned copy carries the new id, which callers need for their payload.
    m_store->setDocuments({invoice});
    return invoice;
}

// Three sheets work one after the other on the same stored invoice, and each block depends on the
// previous one: 480 due, 200 recorded, so 280 remains, then late charges add a line. Each block
// closes its view at its end, before the next sheet is loaded.
void TestDocumentEditorScreen::paymentSheets()
{
    const CommercialDocumentItem invoice =
        storeSentInvoice(QStringLiteral("F-2026-014"), DocFixture::serviceLine(480, 0, 1, QStringLiteral("Site vitrine")));
    const QString documentID = invoice.id.toString(QUuid::WithoutBraces);

    {
        // The confirmation sheet takes a map with the invoice and the status to move it to. The
        // other two sheets below take the bare document id as their payload.
        const QVariantMap payload{{QStringLiteral("documentID"), documentID},
                                  {QStringLiteral("statusID"), id("i-paid").toString(QUuid::WithoutBraces)}};
        const auto view = show(QStringLiteral("documents/editor/qml/PaymentConfirmationSheet.qml"),
                               QStringLiteral("paymentMethod"), payload);
        QVERIFY(view);
        auto *confirmation = item(view.get(), QStringLiteral("paymentConfirmationSheet"))
                                 ->property("confirmation").value<PaymentConfirmationEditor *>();
        QTRY_VERIFY(confirmation && confirmation->found());
        QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("specificAmountButton")));
        UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("specificAmountButton")));
        // Choosing the specific amount makes the payment partial, and only then is there an amount
        // field to look for.
        QTRY_VERIFY(confirmation->isPartial());
        QQuickItem *amount = visibleItem(view.get(), QStringLiteral("paymentAmountField"));
        QTRY_VERIFY(amount = visibleItem(view.get(), QStringLiteral("paymentAmountField")));
        UiTest::click(view.get(), amount);
        typeText(view.get(), QStringLiteral("200"));
        QTRY_COMPARE(confirmation->amountText(), QStringLiteral("200"));
        QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("paymentMethodRow")));
        // A payment method is picked before confirming. Several rows may share this name; the
        // first visible one is taken.
        UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("paymentMethodRow")));
        grab(view.get(), QStringLiteral("payment-confirmation"));
        QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("paymentConfirmButton")));
        UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("paymentConfirmButton")));
        QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("paymentQuestion")));
        grab(view.get(), QStringLiteral("payment-question"));
        UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("questionConfirmButton")));
        // The payment is recorded only after the question is confirmed, not by the sheet's own
        // button.
        QTRY_COMPARE(m_store->documents().first().encaissements.size(), 1);
        QCOMPARE(m_store->documents().first().encaissements.first().amount, 200.0);
        // The status comes from the payload, not from the sum: 200 of 480 was paid and the invoice
        // still moves to the paid status that was asked for.
        QCOMPARE(m_store->documents().first().statusID, std::optional<QUuid>(id("i-paid")));
    }
    {
        const auto view = show(QStringLiteral("sheets/qml/AddEncaissementSheet.qml"), QStringLiteral("addEncaissement"),
                               documentID);
        QVERIFY(view);
        QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("remainingText")));
        // 480 less the 200 recorded in the block above leaves 280. The text uses a decimal comma
        // and a no-break space before the euro sign, so an ordinary space here would not match.
        QTRY_COMPARE(visibleItem(view.get(), QStringLiteral("remainingText"))->property("text").toString(),
                     QStringLiteral("Reste à payer : 280,00\u00a0€"));
        grab(view.get(), QStringLiteral("add-payment"));
    }
    {
        const auto view = show(QStringLiteral("sheets/qml/LateChargesSheet.qml"), QStringLiteral("lateCharges"),
                               documentID);
        QVERIFY(view);
        QTRY_COMPARE(visibleItem(view.get(), QStringLiteral("lateChargesTitle"))->property("text").toString(),
                     QStringLiteral("Frais de retard"));
        // The sheet may still be coming in: click the field once it stands still,
        // and confirm only once it shows what was typed.
        QQuickItem *field = nullptr;
        // The assignment inside QTRY_VERIFY is deliberate: the lookup runs again at each try, and
        // the pointer is left set to the item once it is found.
        QTRY_VERIFY(field = visibleItem(view.get(), QStringLiteral("lateChargesAmountField")));
        UiTest::waitUntilStill(field);
        // The amount takes the keyboard as the sheet opens.
        QTRY_VERIFY(field->hasActiveFocus());
        typeText(view.get(), QStringLiteral("40"));
        QTRY_COMPARE(field->property("text").toString(), QStringLiteral("40"));
        grab(view.get(), QStringLiteral("late-charges"));
        UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("lateChargesConfirmButton")));
        // Late charges are added to the invoice as a line of their own, so its single line becomes
        // two.
        QTRY_COMPARE(m_store->documents().first().lines.size(), 2);
    }
}

void TestDocumentEditorScreen::theSpecificAmountTakesTheKeyboard_data()
{
    // Both rows must end in the same state; only the way to the button differs.
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("clicked") << false;
    QTest::newRow("keyboard") << true;
}

// « Montant spécifique » chosen by a click or by Tab and Space: the amount
// field appears with the keyboard focus, and the figures typed next land in it.
void TestDocumentEditorScreen::theSpecificAmountTakesTheKeyboard()
{
    QFETCH(bool, byKeyboard);
    const CommercialDocumentItem invoice =
        storeSentInvoice(QStringLiteral("F-2026-016"), DocFixture::serviceLine(480, 0, 1, QStringLiteral("Site vitrine")));
    const QVariantMap payload{{QStringLiteral("documentID"), invoice.id.toString(QUuid::WithoutBraces)},
                              {QStringLiteral("statusID"), id("i-paid").toString(QUuid::WithoutBraces)}};
    const auto view = show(QStringLiteral("documents/editor/qml/PaymentConfirmationSheet.qml"),
                           QStringLiteral("paymentMethod"), payload);
    QVERIFY(view);
    auto *confirmation = item(view.get(), QStringLiteral("paymentConfirmationSheet"))
                             ->property("confirmation").value<PaymentConfirmationEditor *>();
    QTRY_VERIFY(confirmation && confirmation->found());
    QQuickItem *specific = nullptr;
    QTRY_VERIFY(specific = visibleItem(view.get(), QStringLiteral("specificAmountButton")));
    // The field must be absent first, otherwise finding it later would not show that the choice
    // brought it up.
    QVERIFY(!visibleItem(view.get(), QStringLiteral("paymentAmountField")));
    if (byKeyboard) {
        // Tab is pressed until the button has the focus, at most 20 times, so a button outside the
        // Tab order ends in a failed check instead of an endless loop. The message then names the
        // item that has the focus.
        for (int press = 0; press < 20 && !specific->hasActiveFocus(); ++press)
            QTest::keyClick(view.get(), Qt::Key_Tab);
        QVERIFY2(specific->hasActiveFocus(), qPrintable(UiTest::detail::describe(view->activeFocusItem())));
        QTest::keyClick(view.get(), Qt::Key_Space);
    } else {
        // The click reports whether it was delivered, so a covered button fails here and not later
        // as a missing field.
        QVERIFY(UiTest::click(view.get(), specific));
    }
    QTRY_VERIFY(confirmation->isPartial());
    QQuickItem *amount = nullptr;
    QTRY_VERIFY(amount = visibleItem(view.get(), QStringLiteral("paymentAmountField")));
    QTRY_VERIFY2(amount->hasActiveFocus(), qPrintable(UiTest::detail::describe(view->activeFocusItem())));
    // Its frame shows where the keyboard is: thicker than a field without it.
    QCOMPARE(amount->property("background").value<QQuickItem *>()->property("border").value<QObject *>()
                 ->property("width").toReal(), 2.0);
    // Typed with no click on the field, unlike in paymentSheets(): the figures can reach it only
    // through the focus it was given.
    typeText(view.get(), QStringLiteral("120"));
    QCOMPARE(amount->property("text").toString(), QStringLiteral("120"));
    QCOMPARE(confirmation->amountText(), QStringLiteral("120"));
    grab(view.get(), QStringLiteral("payment-specific-amount"));
}

void TestDocumentEditorScreen::paymentConfirmationWaitsForItsSave_data()
{
    // In the blocked row the file can't be written, so the same presses must end with the payment
    // taken back and the failure told.
    QTest::addColumn<bool>("blocked");
    QTest::newRow("saved") << false;
    QTest::newRow("failed") << true;
}

// The payment is recorded once, however often "Confirmer" is pressed while
// it is written; the sheet goes only when the file holds it, and stays with
// the failure told when it does not.
void TestDocumentEditorScreen::paymentConfirmationWaitsForItsSave()
{
    QFETCH(bool, blocked);
    const CommercialDocumentItem invoice =
        storeSentInvoice(QStringLiteral("F-2026-015"), DocFixture::serviceLine(300, 0, 1, QStringLiteral("Séance photo")));
    // A store full of clients takes longer to write, so the save is still running when isSaving()
    // is read right after the press. The invoice and these clients go in before the saves are
    // blocked, so that the block meets the payment's save.
    SlowSaves::addHeavyClients(m_store.get());
    const QString databasePath = AppDataStore::defaultDatabaseURL().toLocalFile();
    if (blocked)
        QVERIFY(SlowSaves::blockSaves(databasePath));

    const QVariantMap payload{{QStringLiteral("documentID"), invoice.id.toString(QUuid::WithoutBraces)},
                              {QStringLiteral("statusID"), id("i-paid").toString(QUuid::WithoutBraces)}};
    const auto view = show(QStringLiteral("documents/editor/qml/PaymentConfirmationSheet.qml"),
                           QStringLiteral("paymentMethod"), payload);
    QVERIFY(view);
    auto *confirmation = item(view.get(), QStringLiteral("paymentConfirmationSheet"))
                             ->property("confirmation").value<PaymentConfirmationEditor *>();
    QTRY_VERIFY(confirmation && confirmation->found());
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("paymentMethodRow")));
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("paymentMethodRow")));
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("paymentConfirmButton")));
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("paymentConfirmButton")));
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("paymentQuestion")));

    // The pointer is kept for both presses, so the second one goes to the same button while it
    // shows that it is saving.
    QQuickItem *confirm = visibleItem(view.get(), QStringLiteral("questionConfirmButton"));
    UiTest::click(view.get(), confirm);
    // Written in the background: the button says so and a second press does nothing.
    QVERIFY(confirmation->isSaving());
    QVERIFY(visibleItem(view.get(), QStringLiteral("questionConfirmSpinner")));
    QCOMPARE(confirm->property("text").toString(), QStringLiteral("Enregistrement…"));
    UiTest::click(view.get(), confirm);
    QVERIFY(confirmation->isSaving());
    // The payment is already in the store's memory while the file is being written. A count of 1
    // after two presses shows that the second one recorded nothing; in the blocked row this same
    // count goes back to 0 further down.
    QCOMPARE(m_store->documents().first().encaissements.size(), 1);
    QTRY_VERIFY(!confirmation->isSaving());

    // Read only after the save has ended, since whether the sheet stays depends on how it ended.
    const bool open = m_services->sheets()->chain()->isOpen(QStringLiteral("paymentMethod"));
    if (blocked) {
        // The directory standing at the database path is removed before the checks of this branch,
        // so that one of them failing doesn't leave it there for the tests that follow.
        QDir(databasePath).removeRecursively();
        // The sheet stays for another try, the invoice as it was, the failure told.
        QVERIFY(open);
        QVERIFY(!visibleItem(view.get(), QStringLiteral("paymentQuestion")));
        QVERIFY(visibleItem(view.get(), QStringLiteral("paymentConfirmButton")));
        QCOMPARE(m_store->documents().first().encaissements.size(), 0);
        QCOMPARE(m_store->documents().first().statusID, std::optional<QUuid>(id("i-sent")));
        // The fake services keep the messages they are given, so the failure can be counted: told
        // once, not once per press.
        QCOMPARE(m_services->feedbacks.size(), 1);
        QCOMPARE(m_services->feedbacks.first().title, QStringLiteral("Enregistrement impossible"));
    } else {
        QVERIFY(!open);
        QVERIFY(m_services->feedbacks.isEmpty());
        // Read back from disk, since the sheet may close only when the file holds both the payment
        // and the new status.
        AppDataStore reread;
        QCOMPARE(reread.documents().first().encaissements.size(), 1);
        QCOMPARE(reread.documents().first().statusID, std::optional<QUuid>(id("i-paid")));
    }
}

void TestDocumentEditorScreen::issueDayPickedWithTheKeyboard()
{
    CommercialDocumentItem quote;
    quote.id = QUuid::createUuid();
    quote.kind = CommercialDocumentKind::quote;
    quote.statusID = id("q-draft");
    quote.number = QStringLiteral("D-2026-003");
    // The last day of a month, so that one step to the right has to change the month as well as
    // the day.
    quote.issueDate = QDateTime(QDate(2026, 3, 31), QTime(10, 0));
    m_store->setDocuments({quote});
    const QVariantMap payload{{QStringLiteral("documentID"), quote.id.toString(QUuid::WithoutBraces)}};
    const auto view = show(QStringLiteral("documents/editor/qml/DocumentEditorSheet.qml"), QStringLiteral("documentForm"),
                           payload);
    QVERIFY(view);
    auto *editor = item(view.get(), QStringLiteral("documentEditorSheet"))->property("editor").value<DocumentEditor *>();
    // A payload with a documentID opens the stored quote for editing, with no wizard pages to go
    // through.
    QTRY_VERIFY(editor->editing());
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("issueDateField")));
    QQuickItem *field = visibleItem(view.get(), QStringLiteral("issueDateField"));
    // The date is shown in French words, with the month in lower case here and capitalised in the
    // picker's title.
    QCOMPARE(field->property("dateText").toString(), QStringLiteral("31 mars 2026"));
    UiTest::click(view.get(), field);
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("datePickerGrid")));
    QCOMPARE(visibleItem(view.get(), QStringLiteral("monthTitle"))->property("text").toString(), QStringLiteral("Mars 2026"));
    grab(view.get(), QStringLiteral("date-picker"));
    // Right moves to 1 April and shows that month; Return picks it.
    QTest::keyClick(view.get(), Qt::Key_Right);
    QTRY_COMPARE(visibleItem(view.get(), QStringLiteral("monthTitle"))->property("text").toString(),
                 QStringLiteral("Avril 2026"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The day is compared in local time. Midnight on 1 April in a zone two hours ahead of UTC is
    // still 31 March in UTC, so comparing the UTC date could be off by one day.
    QTRY_COMPARE(editor->issueDate().toLocalTime().date(), QDate(2026, 4, 1));
    QTRY_VERIFY(!visibleItem(view.get(), QStringLiteral("datePickerGrid")));
    QCOMPARE(field->property("dateText").toString(), QStringLiteral("1 avril 2026"));
    // The quote's validity: a month after the issue day.
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("validityButton")));
    // The button turns the validity on and proposes a date counted from the day just picked: 1
    // April gives 1 May. A date counted from the original 31 March would not.
    QTRY_VERIFY(editor->hasValidityDate());
    QCOMPARE(editor->validityDate().toLocalTime().date(), QDate(2026, 5, 1));
}

void TestDocumentEditorScreen::previewSheetShowsThePage()
{
    const CommercialDocumentItem invoice =
        storeSentInvoice(QStringLiteral("F-2026-020"), DocFixture::serviceLine(90, 0, 1, QStringLiteral("Conseil")));
    SheetsState *sheets = m_services->sheets();
    // The preview is opened by its own call, which puts the sheet in the chain and returns the
    // key, so show() isn't used. An empty key would mean that there is nothing for the host to
    // show.
    m_key = sheets->openDocumentPreview(invoice.id.toString(QUuid::WithoutBraces));
    QVERIFY(!m_key.isEmpty());
    const auto view = UiTest::load(SourcePaths::source("/tests/documents/qml/SheetHost.qml"),
                                   {{QStringLiteral("sheets"), QVariant::fromValue(sheets)},
                                    {QStringLiteral("sheetKey"), m_key},
                                    {QStringLiteral("source"), QUrl(QStringLiteral("qrc:/VelbraZevi/sheets/qml/DocumentPreviewSheet.qml"))}},
                                   QSize(600, 860));
    QVERIFY(view);
    // item() is enough here, as the page only has to exist; its page count is what shows that the
    // invoice has been laid out.
    QTRY_VERIFY(item(view.get(), QStringLiteral("documentPagePart")));
    QQuickItem *page = item(view.get(), QStringLiteral("documentPagePart"));
    QTRY_COMPARE(page->property("pageCount").toInt(), 1);
    grab(view.get(), QStringLiteral("preview-sheet"));
}

void TestDocumentEditorScreen::importedPDFForm()
{
    // This quote is never put in the store. It serves only to produce a real PDF to import, laid
    // out by the program's own page code.
    CommercialDocumentItem outside;
    outside.id = QUuid::createUuid();
    outside.kind = CommercialDocumentKind::quote;
    outside.number = QStringLiteral("D-EXT-7");
    outside.issueDate = QDateTime::currentDateTimeUtc();
    outside.lines = {DocFixture::serviceLine(300, 0, 1, QStringLiteral("Audit"))};
    const QString pdf = m_dir->filePath(QStringLiteral("devis-fournisseur.pdf"));
    // write() returns something that tests as false when it succeeds, hence the negation.
    QVERIFY(!DocumentPdf::write(pdf, DocumentPageLayout::build(outside, documentPageSources(outside, *m_store), true)));

    const auto view = show(QStringLiteral("documents/editor/qml/DocumentEditorSheet.qml"), QStringLiteral("documentForm"),
                           QVariantMap{{QStringLiteral("type"), QStringLiteral("quote")}});
    QVERIFY(view);
    auto *editor = item(view.get(), QStringLiteral("documentEditorSheet"))->property("editor").value<DocumentEditor *>();
    QTRY_VERIFY(editor->active());
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("wizardNextButton")));
    // The type came with the payload, so the arrow works at once and no card has to be clicked on
    // page 1.
    QVERIFY(visibleItem(view.get(), QStringLiteral("wizardNextButton"))->isEnabled());
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("wizardNextButton")));
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("importCard")));
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("importCard")));
    UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("wizardNextButton")));
    QTRY_COMPARE(editor->step(), 3);
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("importedPDFPreview")));
    // An imported document shows its PDF in place of the live preview, so the two must not be
    // there together.
    QVERIFY(!visibleItem(view.get(), QStringLiteral("livePreview")));
    QCOMPARE(visibleItem(view.get(), QStringLiteral("dropMessage"))->property("text").toString(),
             QStringLiteral("Ou glissez-déposez un fichier PDF ici."));
    // With no file yet there is nothing to remove. The button and the changed message after
    // importPDF() are what tell the two states apart.
    QVERIFY(!visibleItem(view.get(), QStringLiteral("removePDFButton")));
    // The file is handed to the editor directly, standing in for a drop on the sheet; the sheet
    // must follow from the editor's state alone.
    QVERIFY(editor->importPDF(QUrl::fromLocalFile(pdf)));
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("removePDFButton")));
    QCOMPARE(visibleItem(view.get(), QStringLiteral("dropMessage"))->property("text").toString(),
             QStringLiteral("PDF importé. Vous pouvez en déposer un nouveau pour remplacer."));
    grab(view.get(), QStringLiteral("imported-pdf"));
}

// The window's sheet host shows the editor for "documentForm" and the
// confirmation for "paymentMethod".
void TestDocumentEditorScreen::opensInTheSheetChain()
{
    const CommercialDocumentItem invoice =
        storeSentInvoice(QStringLiteral("F-2026-030"), DocFixture::serviceLine(75));
    SheetsState *sheets = m_services->sheets();
    // Here the host is loaded first, on an empty chain, and the sheets are opened afterwards, the
    // reverse of show(). This checks that the host picks the right sheet from the kind by itself.
    const auto view = UiTest::load(QStringLiteral("sheets/qml/SheetChainHost.qml"),
                                   {{QStringLiteral("sheets"), QVariant::fromValue(sheets)}}, QSize(1280, 900));
    QVERIFY(view);
    const QString documentID = invoice.id.toString(QUuid::WithoutBraces);
    sheets->chain()->open(QStringLiteral("documentForm"), true, QVariantMap{{QStringLiteral("documentID"), documentID}});
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("documentEditorSheet")));
    auto *editor = visibleItem(view.get(), QStringLiteral("documentEditorSheet"))->property("editor").value<DocumentEditor *>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->editing());
    QCOMPARE(editor->number(), invoice.number);
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("documentSaveButton")));
    // The editor's sheet goes before the next one opens. The editor pointer belongs to that sheet
    // and must not be used from here on.
    sheets->chain()->closeAll();

    sheets->chain()->open(QStringLiteral("paymentMethod"), false,
                          QVariantMap{{QStringLiteral("documentID"), documentID},
                                      {QStringLiteral("statusID"), id("i-paid").toString(QUuid::WithoutBraces)}});
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("paymentConfirmationSheet")));
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("amountLine")));
    QTRY_COMPARE(visibleItem(view.get(), QStringLiteral("amountLine"))->property("text").toString(),
                 QStringLiteral("Montant de la facture : 75,00\u00a0€"));
}

void TestDocumentEditorScreen::theSaveButtonIsWholeAndTakesEveryClick_data()
{
    // addedLines counts lines beyond the one a new invoice already has, so 3 gives four cards.
    // More lines and a discount make the form longer, which changes where the save button lands.
    QTest::addColumn<int>("addedLines");
    QTest::addColumn<bool>("discount");
    QTest::addColumn<bool>("atTheEdge");
    QTest::newRow("one line, at the form's edge") << 0 << false << true;
    QTest::newRow("one line, at the end") << 0 << false << false;
    QTest::newRow("lines added, at the form's edge") << 3 << false << true;
    QTest::newRow("lines added, at the end") << 3 << false << false;
    QTest::newRow("a discount, at the form's edge") << 1 << true << true;
}

// A new invoice in the window's sheet chain, made through the wizard by
// clicks, lines added by « + Prestation »: « Créer le document » cut off by
// the form's bottom edge, or whole at the form's end, takes a press anywhere
// the form shows it, down to its lowest pixels there, and creates the document.
void TestDocumentEditorScreen::theSaveButtonIsWholeAndTakesEveryClick()
{
    QFETCH(int, addedLines);
    QFETCH(bool, discount);
    QFETCH(bool, atTheEdge);
    SheetsState *sheets = m_services->sheets();
    const auto view = UiTest::load(QStringLiteral("sheets/qml/SheetChainHost.qml"),
                                   {{QStringLiteral("sheets"), QVariant::fromValue(sheets)}}, QSize(1280, 920));
    QVERIFY(view);
    sheets->chain()->open(QStringLiteral("documentForm"), false, QVariantMap());
    const auto clickNamed = [&](const QString &name) {
        // Waits until the item shows and is enabled, then until it stops moving, because a press
        // aimed at a sheet still sliding in would miss. As in the first test, the checks leave
        // this lambda only.
        QQuickItem *target = nullptr;
        QTRY_VERIFY2((target = visibleItem(view.get(), name)) && target->isEnabled(), qPrintable(name));
        UiTest::waitUntilStill(target);
        QVERIFY(UiTest::click(view.get(), target));
    };
    clickNamed(QStringLiteral("invoiceCard"));
    clickNamed(QStringLiteral("wizardNextButton"));
    clickNamed(QStringLiteral("editorCard"));
    clickNamed(QStringLiteral("wizardNextButton"));
    QTRY_VERIFY(visibleItem(view.get(), QStringLiteral("documentSaveButton")));
    QQuickItem *scroll = visibleItem(view.get(), QStringLiteral("documentFormScroll"));
    QVERIFY(scroll);
    // The wheel over the form, down, until the item stands in it.
    Journey::Walker walk(view.get(), nullptr);
    // Frames are in scene coordinates, so the button, the cards and the form can be compared with
    // each other and a point taken from them can be pressed as it is.
    const auto frameOf = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const auto wheelTo = [&](QQuickItem *target) {
        // One notch down per turn, until the whole item lies within the form. The limit of 40
        // turns ends the loop for an item that never fits; the checked click after it then tells.
        for (int turn = 0; turn < 40 && !frameOf(scroll).contains(frameOf(target)); ++turn)
            walk.wheel(scroll, -120);
        UiTest::waitUntilStill(target);
    };
    for (int i = 0; i < addedLines; ++i) {
        QQuickItem *add = visibleItem(view.get(), QStringLiteral("addServiceLineButton"));
        QVERIFY(add);
        wheelTo(add);
        QVERIFY(UiTest::click(view.get(), add));
        // Leaves time for the new card to be laid out and push the button down before it is looked
        // up and measured again.
        QTest::qWait(50);
    }
    if (discount) {
        QList<QQuickItem *> switches;
        for (QQuickItem *candidate : UiTest::allItems(view->contentItem())) {
            if (candidate->objectName() == QLatin1String("lineDiscountSwitch") && candidate->isVisible())
                switches << candidate;
        }
        QVERIFY(!switches.isEmpty());
        // The last switch found is used. Its frame must be within the form before the click, just
        // like the add button's.
        wheelTo(switches.last());
        QVERIFY(UiTest::click(view.get(), switches.last()));
    }
    QQuickItem *save = visibleItem(view.get(), QStringLiteral("documentSaveButton"));
    QVERIFY(save);
    QQuickItem *flick = scroll->property("contentItem").value<QQuickItem *>();
    QVERIFY(flick);
    // Taken once: the wheel moves the content inside the form, while the form's own frame stays
    // put, so the loops below measure the button against a fixed edge.
    const QRectF form = frameOf(scroll);
    if (atTheEdge) {
        // Turned from where the form is until the button comes in at its
        // bottom edge, cut off by it: as a user does, each turn is watched to
        // its end (the form glides on over the next frames, further when they
        // come late), the turns smaller as the button nears the edge, and
        // turned back when it went past.
        const auto cutByTheEdge = [&] {
            // At least 12 pixels of the button show and some of it is cut off. With the form
            // ending at 860, a button at 836-876 fits, while one at 850-890 shows too little and
            // one at 810-850 isn't cut.
            return frameOf(save).top() < form.bottom() - 12 && frameOf(save).bottom() > form.bottom();
        };
        // Full notches bring the button near, until its top is less than 200 pixels below the
        // edge. Only from there on is each turn waited for.
        for (int turn = 0; turn < 80 && frameOf(save).top() >= form.bottom() + 200; ++turn)
            walk.wheel(scroll, -120);
        UiTest::waitUntilStill(save);
        for (int turn = 0; turn < 60 && !cutByTheEdge(); ++turn) {
            // How far the button stands below (> 0) or above (< 0) the middle of where it is cut.
            const qreal off = frameOf(save).top() - (form.bottom() - 24);
            // The aim is a top 24 pixels above the edge. With the form ending at 860 the aim is
            // 836: a top at 900 is 64 too low and gets 60 downwards, a top at 820 is 16 too high
            // and gets 30 back up. Smaller notches near the aim keep the form from swinging past
            // it again and again.
            const qreal far = std::abs(off);
            const int notch = far > 100 ? 120 : far > 25 ? 60 : far > 6 ? 30 : 15;
            walk.wheel(scroll, off > 0 ? -notch : notch);
            UiTest::waitUntilStill(save);
        }
        // Tested again because the loop also ends when its 60 turns are used up; the message then
        // gives the positions that were reached.
        QVERIFY2(frameOf(save).top() < form.bottom() - 12 && frameOf(save).bottom() > form.bottom(),
                 qPrintable(QStringLiteral("the button stands at %1-%2 in a form ending at %3")
                                .arg(frameOf(save).top()).arg(frameOf(save).bottom()).arg(form.bottom())));
    } else {
        // To the end, as a user turns the wheel until the form stops.
        for (int turn = 0; turn < 80 && !(flick->property("atYEnd").toBool() && turn > 4); ++turn) {
            walk.wheel(scroll, -120);
            if (flick->property("atYEnd").toBool())
                UiTest::waitUntilStill(save);
        }
        UiTest::waitUntilStill(save);
        QVERIFY(flick->property("atYEnd").toBool());
        // The half pixel on each side allows for fractional positions, which would otherwise make
        // a whole button count as cut.
        QVERIFY2(form.adjusted(-0.5, -0.5, 0.5, 0.5).contains(frameOf(save)),
                 qPrintable(QStringLiteral("the button at %1-%2 is cut by the form ending at %3")
                                .arg(frameOf(save).top()).arg(frameOf(save).bottom()).arg(form.bottom())));
    }
    // Pending layout work must be done first, since a button moved by it after being measured
    // would make the points below wrong.
    QTRY_VERIFY(!QQuickTest::qIsPolishScheduled(view.get()));
    QTest::qWait(200);

    // Whatever of the button the form shows takes a press, over its whole width.
    const QRectF button = frameOf(save).intersected(form);
    QVERIFY(button.height() >= 8);
    for (QQuickItem *candidate : UiTest::allItems(scroll)) {
        // A card ending below the button's top would lie over it and take its presses.
        if (candidate->objectName() == QLatin1String("documentLineCard") && candidate->isVisible())
            QVERIFY2(frameOf(candidate).bottom() < button.top(), "a line card reaches over the button");
    }
    for (qreal fy : {0.1, 0.5, 0.9}) {
        for (qreal fx : {0.1, 0.5, 0.9}) {
            // Nine points, at a tenth, half and nine tenths of each side. For a button 400 wide
            // starting at x 100 these are 140, 300 and 460. Nothing is pressed yet: reaches() only
            // tells which item would get the press, and hit names it if that isn't the button.
            const QPointF at(button.x() + button.width() * fx, button.y() + button.height() * fy);
            QQuickItem *hit = nullptr;
            QVERIFY2(UiTest::detail::reaches(view.get(), at, save, &hit),
                     qPrintable(QStringLiteral("a press at %1, %2 reaches %3").arg(at.x()).arg(at.y())
                                    .arg(UiTest::detail::describe(hit))));
        }
    }
    // The one real press is 3 pixels above the lowest shown row, the place nearest to the form's
    // edge. Exactly one document must come of it.
    QVERIFY(UiTest::clickAt(view.get(), QPointF(button.center().x(), button.bottom() - 3), save));
    QTRY_COMPARE(m_store->documents().size(), 1);
}

void TestDocumentEditorScreen::theLastQuestionAnsweredNoKeepsTheSheet_data()
{
    // Both ways of saying no must leave the same state behind.
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Escape") << true;
    QTest::newRow("« Annuler »") << false;
}

// « Confirmer le passage en Payé ? » answered by Escape or « Annuler », in
// the window's sheet chain: the question goes, the sheet stays with the amount
// typed, nothing is recorded, and the keyboard is back in the sheet, on the
// button that asked; a second Escape then closes the sheet.
void TestDocumentEditorScreen::theLastQuestionAnsweredNoKeepsTheSheet()
{
    QFETCH(bool, byEscape);
    const CommercialDocumentItem invoice =
        storeSentInvoice(QStringLiteral("F-2026-031"), DocFixture::serviceLine(480, 0, 1, QStringLiteral("Site vitrine")));
    SheetsState *sheets = m_services->sheets();
    const auto view = UiTest::load(QStringLiteral("sheets/qml/SheetChainHost.qml"),
                                   {{QStringLiteral("sheets"), QVariant::fromValue(sheets)}}, QSize(1280, 900));
    QVERIFY(view);
    sheets->chain()->open(QStringLiteral("paymentMethod"), false,
                          QVariantMap{{QStringLiteral("documentID"), invoice.id.toString(QUuid::WithoutBraces)},
                                      {QStringLiteral("statusID"), id("i-paid").toString(QUuid::WithoutBraces)}});
    QQuickItem *specific = nullptr;
    QTRY_VERIFY(specific = visibleItem(view.get(), QStringLiteral("specificAmountButton")));
    // The sheet comes in with a movement, so the button's position is good for a click only once
    // it has stopped.
    UiTest::waitUntilStill(specific);
    QVERIFY(UiTest::click(view.get(), specific));
    QQuickItem *amount = nullptr;
    QTRY_VERIFY(amount = visibleItem(view.get(), QStringLiteral("paymentAmountField")));
    QTRY_VERIFY(amount->hasActiveFocus());
    typeText(view.get(), QStringLiteral("120"));
    QVERIFY(UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("paymentMethodRow"))));
    // Kept for the end of the test, where this same button must have the focus again.
    QQuickItem *confirmButton = visibleItem(view.get(), QStringLiteral("paymentConfirmButton"));
    QVERIFY(UiTest::click(view.get(), confirmButton));
    QQuickItem *questionConfirm = nullptr;
    QTRY_VERIFY(questionConfirm = visibleItem(view.get(), QStringLiteral("questionConfirmButton")));
    // The question has the keyboard while it shows.
    QTRY_VERIFY2(questionConfirm->hasActiveFocus(), qPrintable(UiTest::detail::describe(view->activeFocusItem())));

    if (byEscape)
        QTest::keyClick(view.get(), Qt::Key_Escape);
    else
        QVERIFY(UiTest::click(view.get(), visibleItem(view.get(), QStringLiteral("questionCancelButton"))));
    QTRY_VERIFY(!visibleItem(view.get(), QStringLiteral("paymentQuestion")));
    // Time for an Escape that also reached the sheet to close it; without the wait, the next check
    // could pass too early.
    QTest::qWait(100);
    QVERIFY(sheets->chain()->isOpen(QStringLiteral("paymentMethod")));
    QVERIFY(visibleItem(view.get(), QStringLiteral("paymentConfirmationSheet")));
    QCOMPARE(visibleItem(view.get(), QStringLiteral("paymentAmountField"))->property("text").toString(), QStringLiteral("120"));
    // Neither the payment nor the status may change without a yes, although an amount and a method
    // were already chosen.
    QVERIFY(m_store->documents().first().encaissements.isEmpty());
    QCOMPARE(m_store->documents().first().statusID, std::optional<QUuid>(id("i-sent")));
    // The focus must be back in the sheet before the next key, since the second Escape is sent to
    // the window and acts through the focused item.
    QTRY_VERIFY2(confirmButton->hasActiveFocus(), qPrintable(UiTest::detail::describe(view->activeFocusItem())));

    // The sheet's own Escape again.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QTRY_VERIFY(!sheets->chain()->isOpen(QStringLiteral("paymentMethod")));
    QVERIFY(m_store->documents().first().encaissements.isEmpty());
}

// Provides main() and runs the private slots. The include after it brings in the generated
// meta-object code, needed here because the Q_OBJECT class is declared in a source file and not in
// a header.
QTEST_MAIN(TestDocumentEditorScreen)
#include "tst_document_editor_screen.moc"
