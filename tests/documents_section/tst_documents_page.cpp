// The documents page in the main window, offscreen, on the sample session:
// the list of cards, a document opened in the detail panel, each of its
// sections opened and their texts read, a status changed through the status
// menu. With
// VELBRA_SCREENSHOT_DIR set, the list and every section are saved as
// pictures in both appearances.

#include "appcore/launch_state.h"
#include "components/french_format.h"
#include "components/host_view.h"
#include "components/record_lookups.h"
#include "components/unsaved_changes.h"
#include "documents/document_payments.h"
#include "documents/document_status.h"
#include "documents/editor/document_editor.h"
#include "documents/section/documents_state.h"
#include "documents/section/documents_view.h"
#include "documents_section/documents_session.h"
#include "documents_section/recording_mailer.h"
#include "lists/lists_state.h"
#include "lists/record_list_model.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "platform/settings_writes.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/fake_file_panels.h"
#include "support/journey.h"
#include "support/screenshots.h"
#include "support/ui_test.h"

#include <QSettings>
#include <QtTest>

// Qt Test runs init() and cleanup() around each test, so each one gets its own sandbox, stored
// session, view and window, and a status or payment written by one is not there for the next. The
// tests act through clicks and keys on items found by objectName, or straight on the state and the
// store, then wait with the QTRY macros because the interface may follow over later turns of the
// event loop. A document kept in a local variable is a copy from before the action, so checks on
// written data read the store again.
class TestDocumentsPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // These five are made in init() and released in cleanup() in an order that matters: the window
    // uses the view, and the view's store works on the sandbox's files.
    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<ContentView> m_view;
    std::unique_ptr<QQuickView> m_window;
    std::unique_ptr<FakeFilePanels> m_panels;
    std::unique_ptr<RecordingMailer> m_mailer;

    // The section comes back under a general type, and the cast gives null if it is not a
    // DocumentsState. The first test checks this once before relying on it.
    DocumentsState *state() const { return qobject_cast<DocumentsState *>(m_view->section(QStringLiteral("documents"))); }
    // Returns the first match in the order of the item tree. isVisible() is false when a parent is
    // hidden, so an item inside a hidden panel is passed over, but one merely scrolled out of
    // sight still counts as shown.
    QQuickItem *shownItem(const QString &name) const
    {
        for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
            if (item->objectName() == name && item->isVisible())
                return item;
        }
        return nullptr;
    }
    // The text of the shown item of that name, empty while none is shown.
    QString shownText(const QString &name) const
    {
        QQuickItem *item = shownItem(name);
        // An item without a text property also reads as an empty string, so an empty result alone
        // does not tell which case it was.
        return item ? item->property("text").toString() : QString();
    }
    void clickItem(const QString &name)
    {
        QQuickItem *item = nullptr;
        // The lookup is inside the macro, so it runs again at each try and finds an item made only
        // after the wait began. By default a timeout records the failure and leaves this helper,
        // while the calling test goes on with its next line.
        QTRY_VERIFY((item = shownItem(name)) != nullptr);
        UiTest::click(m_window.get(), item);
    }
    void saveScreenshot(const QString &name)
    {
        QVERIFY(Screenshots::save(m_window.get(), name));
    }
    // Goes through the launch in the order the window does: the loading screen has to be gone
    // before the launch is completed, and the overlay hidden and the entry animated before a
    // section is chosen. Choosing the section earlier could send later clicks to items still
    // covered by the overlay.
    void enterDocuments()
    {
        QTRY_VERIFY(!m_view->isLoadingScreenVisible());
        m_view->completeLaunch(false);
        QTRY_VERIFY(!UiTest::find(m_window.get(), QStringLiteral("launchOverlay"))->isVisible());
        QTRY_VERIFY(m_view->didAnimateEntry());
        m_view->setSelectedMenuKey(QStringLiteral("documents"));
        QTRY_VERIFY(shownItem(QStringLiteral("documentsPage")));
    }
    // The first stored document of that kind whose status has that name.
    CommercialDocumentItem documentIn(CommercialDocumentKind kind, const QString &statusName) const
    {
        // The name is worked out by DocumentStatus from the document and the status lists, not
        // compared by id. Limiting the search to documents made in the editor keeps the imported
        // PDF, itself a draft invoice, from being returned when a draft is asked for.
        const DocumentStatus::Statuses statuses = DocumentStatus::Statuses::of(*m_view->store());
        for (const CommercialDocumentItem &document : m_view->store()->documents()) {
            if (document.kind == kind && DocumentStatus::documentStatusName(document, statuses) == statusName
                && document.sourceKind == CommercialDocumentSourceKind::editor)
                return document;
        }
        // No match gives a default document with a null id, which callers test before using it.
        return {};
    }
    // Searches the number, then clicks its card once the list holds only what matches.
    void openCard(const QString &number)
    {
        // The unfiltered count is the reference: once fewer documents are listed, a search has
        // taken effect. If an earlier search is still set, that condition already holds, and it is
        // the wait for the named card in clickItem that covers the change.
        const int all = int(m_view->store()->documents().size());
        m_view->lists()->setSearchText(number);
        QTRY_VERIFY(m_view->lists()->filteredDocuments()->count() < all);
        clickItem(QStringLiteral("documentCard_") + number);
    }
    // Ids are compared with the state's as text, so braces and letter case count: {ab12...}
    // becomes AB12...
    static QString idText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // On Unix desktops QSettings takes its folder from this variable. It is set before the
        // application is prepared, so settings written by the tests land in the temporary folder
        // and not in the user's own.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }
    // The order counts: the PDF has to exist before a session points at it, the session has to be
    // on disk before the view that loads it is made, and the fake panels and mailer have to stand
    // in before anything in the view can call on them.
    void init()
    {
        SettingsWrites::clearAll();
        AppLaunchState::shared().setOnboardingInProgress(false);
        m_sandbox = std::make_unique<StoreSandbox>();
        m_panels = std::make_unique<FakeFilePanels>();
        m_mailer = std::make_unique<RecordingMailer>();
        const QString pdf = m_sandbox->userPath(QStringLiteral("Facture fournisseur mars.pdf"));
        StoreSandbox::writeBytes(pdf, "%PDF-1.4\n%%EOF\n");
        AppDatabase session = DocumentsSession::generate(QDate::currentDate(), pdf);
        // enterDocuments() has no step that types a password, so the stored session must not have
        // one.
        session.preferences.appPassword.clear();
        StoreSandbox::writeSession(m_sandbox->databasePath(), session);
        m_view = std::make_unique<ContentView>();
        // The view is handed to the root QML item as a property. The window does not own it, which
        // is why m_view has to outlive m_window.
        m_window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                {{QStringLiteral("contentView"), QVariant::fromValue(m_view.get())}}, QSize(1280, 920));
        QVERIFY(m_window);
        enterDocuments();
    }
    // Releases in the reverse order of use: the window's QML still refers to the view, so it goes
    // first. The mailer unregisters itself when destroyed, after the view that could call it, and
    // the sandbox folder goes last, once no store is working in it.
    void cleanup()
    {
        m_window.reset();
        m_view.reset();
        m_mailer.reset();
        m_panels.reset();
        m_sandbox.reset();
    }

    void selectOpenEachSectionAndChangeTheStatus()
    {
        QVERIFY(state());
        // With no search text every stored document is listed. Waiting for equal counts also makes
        // sure that the list has been filled before the search below narrows it.
        QTRY_COMPARE(m_view->lists()->filteredDocuments()->count(), int(m_view->store()->documents().size()));
        // The generator adds 29 documents, so this also requires at least one from the sample
        // session itself.
        QVERIFY(m_view->store()->documents().size() >= 30);
        const CommercialDocumentItem quote = documentIn(CommercialDocumentKind::quote, DocumentStatus::sent);
        QVERIFY(!quote.id.isNull());
        m_view->lists()->setSearchText(quote.number);
        clickItem(QStringLiteral("documentCard_") + quote.number);
        QTRY_COMPARE(state()->selectedDocumentID(), idText(quote.id));
        QTRY_VERIFY(shownItem(QStringLiteral("documentDetailPanel")));
        QTRY_COMPARE(shownText(QStringLiteral("detailNumber")), quote.number);

        // Each section opens, and only one at a time.
        const QVariantList sections = state()->detail().sections;
        QVERIFY(sections.size() >= 4);
        for (const QVariant &section : sections) {
            const QString key = section.value<DocumentSectionValue>().key;
            clickItem(QStringLiteral("sectionHeader_") + key);
            // The state holds a single open key, so each header clicked has to replace the one
            // before it.
            QTRY_COMPARE(state()->openDocumentSection(), key);
            QQuickItem *body = nullptr;
            QTRY_VERIFY((body = shownItem(QStringLiteral("documentSection_") + key)));
            // Visibility alone would pass for a section still at the start of its opening. Waiting
            // for a height makes sure that its content has been laid out.
            QTRY_VERIFY(body->height() > 90);
        }

        // The status menu offers the quote's next statuses; choosing one writes it.
        clickItem(QStringLiteral("statusMenuButton"));
        clickItem(QStringLiteral("statusEntry_Accepté"));
        // Reads the store anew at each try, so the comparison below proves that the choice was
        // written and not only displayed. If the quote had disappeared, the empty string would
        // never match and the wait would fail.
        const auto statusNow = [this, &quote] {
            for (const CommercialDocumentItem &document : m_view->store()->documents()) {
                if (document.id == quote.id)
                    return DocumentStatus::documentStatusName(document, DocumentStatus::Statuses::of(*m_view->store()));
            }
            return QString();
        };
        QTRY_COMPARE(statusNow(), DocumentStatus::accepted);
        QTRY_COMPARE(shownText(QStringLiteral("statusMenuLabel")), QStringLiteral("Accepté"));
    }

    // The texts of every section after a click on the card and on each
    // header: an invoice with payments, lines and a client; then the invoice
    // of a cancelled activity with its banner.
    void sectionsShowTheirTexts()
    {
        // Created before any step, so that warnings raised along the whole walk are gathered. They
        // are judged once, in the last line of the test.
        Journey::WarningCollector warnings;
        Journey::Walker walk(m_window.get(), m_view.get());
        // Waits up to three seconds for a text anywhere in the window. It returns a bool instead
        // of failing by itself, so each caller can attach its own message.
        const auto shows = [&walk](const QString &text) {
            return QTest::qWaitFor([&] { return walk.textItem(text) != nullptr; }, 3000);
        };
        const auto openSection = [&](const QString &key) {
            clickItem(QStringLiteral("sectionHeader_") + key);
            QTRY_COMPARE(state()->openDocumentSection(), key);
        };
        const AppDataStore &store = *m_view->store();
        CommercialDocumentItem invoice;
        // Each condition guards a later step: payments for the total, a client and lines for their
        // sections. Having no linked activity leaves out the cancelled activity's invoice, which
        // is checked separately. The test on the null id keeps the first match, since the loop
        // does not stop there.
        for (const CommercialDocumentItem &document : store.documents()) {
            if (document.kind == CommercialDocumentKind::invoice && !document.encaissements.isEmpty()
                && document.clientID && !document.lines.isEmpty() && document.linkedProjectIDs.isEmpty()
                && document.sourceKind == CommercialDocumentSourceKind::editor && invoice.id.isNull())
                invoice = document;
        }
        QVERIFY(!invoice.id.isNull());
        // Reached through the sidebar.
        QVERIFY(walk.goTo(QStringLiteral("clients")));
        QVERIFY(walk.goTo(QStringLiteral("documents")));
        // The card's texts, once the search keeps it.
        m_view->lists()->setSearchText(invoice.number);
        const QString cardName = QStringLiteral("documentCard_") + invoice.number;
        QVERIFY(walk.waitShown(cardName));
        // A card the search brings in fills its texts in the next frames, and
        // the list may make it again meanwhile: looked up at each try.
        const auto cardShows = [&](const QString &text) {
            QQuickItem *card = walk.shown(cardName);
            return card && walk.textItem(text, card);
        };
        // Expected texts are taken from the card value the state computes, so this part checks
        // that the card displays those values, not that the amounts themselves are right.
        const DocumentCardValue values = state()->card(idText(invoice.id));
        const auto client = RecordLookups::storeItemByID(*invoice.clientID, store.clients());
        QVERIFY(client);
        QTRY_VERIFY(cardShows(QStringLiteral("Facture")));
        QTRY_VERIFY(cardShows(values.netTotalText));
        QTRY_VERIFY(cardShows(client->displayName()));
        QTRY_VERIFY(cardShows(FrenchFormat::mediumDate(invoice.issueDate)));
        QVERIFY(!values.capsule.text.isEmpty());
        QTRY_VERIFY(cardShows(values.capsule.text));
        // Compares two booleans, so the mark has to be present when the value asks for it and
        // absent when it does not.
        QTRY_COMPARE(walk.shown(QStringLiteral("recipeBookMark"), walk.shown(cardName)) != nullptr,
                     values.recipeBook.shown);
        openCard(invoice.number);
        QTRY_COMPARE(state()->selectedDocumentID(), idText(invoice.id));
        QTRY_COMPARE(shownText(QStringLiteral("detailNumber")), invoice.number);

        openSection(QStringLiteral("general"));
        QVERIFY(shows(QStringLiteral("Facture")));
        QVERIFY(shows(FrenchFormat::mediumDate(invoice.issueDate)));
        // The date is stored in UTC and converted first, since around New Year the UTC year can
        // differ from the local one.
        QVERIFY(shows(QString::number(invoice.issueDate.toLocalTime().date().year())));
        openSection(QStringLiteral("reglement"));
        // Summed here from the stored payments, independently of the panel's own total: a
        // part-paid invoice from the generator gives 150.
        double received = 0;
        for (const Encaissement &payment : invoice.encaissements) {
            received += payment.amount;
            QVERIFY2(shows(FrenchFormat::mediumDate(payment.date)), qPrintable(payment.paymentMethod));
        }
        QCOMPARE(HostView::text(shownItem(QStringLiteral("paymentsTotal"))), FrenchFormat::euro(received));
        openSection(QStringLiteral("client"));
        QVERIFY(shows(client->displayName()));
        openSection(QStringLiteral("lines"));
        for (const CommercialDocumentLine &line : invoice.lines) {
            if (!line.title.isEmpty())
                QVERIFY2(shows(line.title), qPrintable(line.title));
        }
        openSection(QStringLiteral("notes"));
        // The generator gives its invoices no notes, so for those the placeholder is expected. A
        // sample invoice with notes takes the other branch.
        QVERIFY(shows(invoice.notes.isEmpty() ? QStringLiteral("Aucune note.") : invoice.notes));

        // Its preview sheet names it, frozen or live.
        clickItem(QStringLiteral("previewButton"));
        QTRY_COMPARE(HostView::text(shownItem(QStringLiteral("previewHeading"))),
                     QStringLiteral("Aperçu — Facture ") + invoice.number);
        QVERIFY(!HostView::text(shownItem(QStringLiteral("previewSubtitle"))).isEmpty());
        QQuickItem *preview = shownItem(QStringLiteral("documentPreviewSheet"));
        QVERIFY(preview);
        // The close button is searched for inside the preview, as its name is not specific to this
        // sheet.
        QQuickItem *close = walk.waitShown(QStringLiteral("sheetCloseButton"), 5000, preview);
        QVERIFY(close);
        UiTest::click(m_window.get(), close);
        QTRY_VERIFY(!m_view->sheets()->chain()->isOpen(QStringLiteral("documentPreview")));

        // The cancelled activity's invoice: its banner, what is lost, the status capsule.
        const QUuid cancelledID = DocumentsSession::key(QStringLiteral("invoice-cancelled"));
        const auto cancelled = RecordLookups::storeItemByID(cancelledID, store.documents());
        QVERIFY(cancelled);
        // Its card: "Annulé", and the mark of the deposit decision awaited.
        m_view->lists()->setSearchText(cancelled->number);
        const QString cancelledCard = QStringLiteral("documentCard_") + cancelled->number;
        QVERIFY(walk.waitShown(cancelledCard));
        // The card is looked up twice in each try, first as a guard: the list may remove it and
        // make it again between tries, and a pointer kept from an earlier one could dangle.
        QTRY_VERIFY(walk.shown(cancelledCard) && walk.textItem(QStringLiteral("Annulé"), walk.shown(cancelledCard)));
        QTRY_VERIFY(walk.shown(cancelledCard)
                    && walk.shown(QStringLiteral("pendingDepositMark"), walk.shown(cancelledCard)));
        openCard(cancelled->number);
        QTRY_COMPARE(state()->selectedDocumentID(), idText(cancelledID));
        QTRY_VERIFY(shownItem(QStringLiteral("cancelledActivityBanner")));
        QVERIFY(shows(QStringLiteral("Activité annulée")));
        QVERIFY(shownItem(QStringLiteral("depositKeptButton")));
        QVERIFY(shownItem(QStringLiteral("detailCancelledCapsule")));
        openSection(QStringLiteral("reglement"));
        // Only the beginning is compared here. The amount is checked through the total below,
        // against the same function that DocumentsView offers for counting payments, on an invoice
        // that holds 300 and 150.
        QTRY_VERIFY(HostView::text(shownItem(QStringLiteral("paymentsTopText"))).startsWith(QStringLiteral("Montant perdu : ")));
        QCOMPARE(HostView::text(shownItem(QStringLiteral("paymentsTotal"))),
                 FrenchFormat::euro(DocumentsView::countedPayments(*cancelled)));
        QVERIFY2(warnings.broken().isEmpty(), qPrintable(warnings.broken().join('\n')));
    }

    // An invoice of many payments: the panel shows 50, its button the next
    // ones, and the total counts them all while only some are shown.
    void manyPaymentsAreShownFiftyAtATime()
    {
        Journey::Walker walk(m_window.get(), m_view.get());
        AppDataStore *store = m_view->store();
        CommercialDocumentItem invoice;
        for (const CommercialDocumentItem &document : store->documents()) {
            if (document.kind == CommercialDocumentKind::invoice && !document.encaissements.isEmpty()
                && document.sourceKind == CommercialDocumentSourceKind::editor && invoice.id.isNull())
                invoice = document;
        }
        QVERIFY(!invoice.id.isNull());
        double received = 0;
        // The edit goes through the store and not through the local copy, which keeps its old
        // payments and serves only for its id and number. Existing payments are cleared first so
        // that the count is exactly 64. With an amount of 1 each, the sum in received is also 64,
        // and a total of 50 would show that only the displayed rows had been added.
        store->editDocuments([&](QList<CommercialDocumentItem> &documents) {
            for (CommercialDocumentItem &document : documents) {
                if (document.id != invoice.id)
                    continue;
                document.encaissements.clear();
                for (int i = 0; i < 64; ++i) {
                    Encaissement payment;
                    payment.id = QUuid::createUuid();
                    payment.amount = 1;
                    // One day apart, so no two payments share a date.
                    payment.date = QDateTime(QDate(2026, 1, 1).addDays(i), QTime(10, 0));
                    payment.createdAt = payment.date;
                    payment.paymentMethod = QStringLiteral("Virement");
                    document.encaissements << payment;
                    received += payment.amount;
                }
            }
        });
        openCard(invoice.number);
        QTRY_COMPARE(shownText(QStringLiteral("detailNumber")), invoice.number);
        clickItem(QStringLiteral("sectionHeader_reglement"));
        QTRY_COMPARE(state()->openDocumentSection(), QStringLiteral("reglement"));
        QQuickItem *panel = walk.waitShown(QStringLiteral("documentDetailPanel"));
        QVERIFY(panel);
        // 64 payments with 50 shown leave 14, the number expected on the button below.
        QTRY_COMPARE(walk.allShown(QStringLiteral("paymentRow"), panel).size(), 50);
        QTRY_COMPARE(walk.shownText(QStringLiteral("paymentsLeftOutNote"), panel),
                     QStringLiteral("Seuls les 50 premiers encaissements sont affichés sur 64 : le total les compte tous."));
        QCOMPARE(HostView::text(walk.shown(QStringLiteral("paymentsTotal"), panel)), FrenchFormat::euro(received));
        // Searched for inside the payments note, so that a similar button belonging to another
        // list is not taken.
        QQuickItem *more = walk.shown(QStringLiteral("leftOutMoreButton"), walk.shown(QStringLiteral("paymentsLeftOutNote")));
        QVERIFY(more);
        QCOMPARE(more->property("text").toString(), QStringLiteral("Afficher 14 de plus"));
        // A click has to land inside the window, so the panel is scrolled until the button's lower
        // edge is within its height. The limit of 40 turns keeps a panel that cannot scroll far
        // enough from looping for ever.
        for (int turn = 0; turn < 40 && more->mapToScene(QPointF(0, more->height())).y() > m_window->height(); ++turn)
            walk.wheel(panel, -1200);
        saveScreenshot(QStringLiteral("documents-many-payments"));
        QVERIFY(walk.clickItem(more));
        // The 14 rows are added to the 50 instead of replacing them, and with nothing left out the
        // note goes away.
        QTRY_COMPARE(walk.allShown(QStringLiteral("paymentRow"), panel).size(), 64);
        QTRY_VERIFY(!walk.shown(QStringLiteral("paymentsLeftOutNote"), panel));
    }

    // The new invoice made from a PDF: its button asks the open panel, and
    // the picked file lands in the session's media folder and shows.
    void importingAPDFAsksThePanel()
    {
        Journey::Walker walk(m_window.get(), m_view.get());
        const QString source = m_sandbox->userPath(QStringLiteral("Devis signé.pdf"));
        StoreSandbox::writeBytes(source, "%PDF-1.4\n%%EOF\n");
        // The answer is queued before the click, because the fake panel has to have it ready when
        // the button asks.
        m_panels->answers.enqueue(QUrl::fromLocalFile(source));
        QVERIFY(walk.click(QStringLiteral("headerAddButton")));
        QVERIFY(walk.click(QStringLiteral("invoiceCard")));
        QVERIFY(walk.click(QStringLiteral("wizardNextButton")));
        QVERIFY(walk.click(QStringLiteral("importCard")));
        QVERIFY(walk.click(QStringLiteral("wizardNextButton")));
        QVERIFY(walk.click(QStringLiteral("importPDFButton")));
        // Comparing the whole list also proves that one panel was asked, once.
        QCOMPARE(m_panels->titles, QStringList{QStringLiteral("Importer un PDF")});
        QQuickItem *form = walk.waitShown(QStringLiteral("documentFormView"));
        QVERIFY(form);
        auto *editor = form->property("editor").value<DocumentEditor *>();
        QVERIFY(editor);
        const QString media = m_view->store()->sessionMediaFolderURL().toLocalFile();
        // The separator is part of the prefix, so a neighbouring folder whose name merely begins
        // like the media folder does not match. Being under that folder shows that the form points
        // at the session's file and not at the one picked, while the name displayed remains the
        // original one.
        QTRY_VERIFY(editor->importedPDFURL().toLocalFile().startsWith(media + QLatin1Char('/')));
        QCOMPARE(editor->importedPDFName(), QStringLiteral("Devis signé.pdf"));
        QVERIFY(walk.waitShown(QStringLiteral("removePDFButton")));
        QTRY_VERIFY(editor->importedPDFRefusal().isEmpty());
        // The keyboard was not left to a panel that never showed.
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        // Either outcome proves that the key reached the window: the form closes, or it asks
        // before dropping the changes.
        QTRY_VERIFY(walk.textItem(QStringLiteral("Quitter sans enregistrer ?"))
                    || !walk.shown(QStringLiteral("documentFormView")));
    }

    // A session of many activities: the form's activity picker makes its
    // rows as they come into sight within a bounded height; the arrows and
    // Tab go through them, the focused row in sight, Space links it.
    void theActivityPickerOfManyActivitiesIsReachedByTheKeyboard()
    {
        // These replace the session's activities. Numbers padded to three digits make each title
        // distinct, and the row at index n is titled n + 1.
        QList<ProjectItem> projects;
        for (int i = 0; i < 400; ++i) {
            ProjectItem project;
            project.id = QUuid::createUuid();
            project.title = QStringLiteral("Activité %1").arg(i + 1, 3, 10, QLatin1Char('0'));
            projects << project;
        }
        m_view->store()->setProjects(projects);
        Journey::WarningCollector warnings;
        Journey::Walker walk(m_window.get(), m_view.get());
        for (const char *name : {"headerAddButton", "invoiceCard", "wizardNextButton", "editorCard", "wizardNextButton"})
            QVERIFY(walk.click(QString::fromLatin1(name)));
        QQuickItem *form = walk.waitShown(QStringLiteral("documentFormView"));
        QVERIFY(form);
        auto *editor = form->property("editor").value<DocumentEditor *>();
        QVERIFY(editor);
        QVERIFY(walk.click(QStringLiteral("projectsPickerButton")));
        QQuickItem *list = walk.waitShown(QStringLiteral("projectsPickerList"));
        QVERIFY(list);
        QTRY_VERIFY(walk.shown(QStringLiteral("projectsPickerRow"), list));
        // Counts every row that exists under the list, visible or not, because the rows created
        // are what costs time with 400 activities. A list that made them all at once would exceed
        // the bound.
        int made = 0;
        for (QQuickItem *item : UiTest::allItems(list))
            made += item->objectName() == QLatin1String("projectsPickerRow") ? 1 : 0;
        QVERIFY2(made < 60, qPrintable(QString::number(made)));
        QCOMPARE(list->height(), 320.0);

        const auto frameOf = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        // Gives null when the focus is elsewhere, so a focus that escapes the list fails the check
        // instead of being read as a row.
        const auto focusedRow = [&]() -> QQuickItem * {
            QQuickItem *focused = m_window->activeFocusItem();
            return focused && focused->objectName() == QLatin1String("projectsPickerRow") ? focused : nullptr;
        };
        walk.key(Qt::Key_Down);
        QTRY_VERIFY(focusedRow());
        QCOMPARE(focusedRow()->property("index").toInt(), 0);
        // Starting from row 0, 149 presses end on index 149, the row of "Activité 150". At each
        // step the row has to be the very next one and lie wholly inside the list, which requires
        // the list to scroll along with the focus.
        for (int i = 0; i < 149; ++i) {
            walk.key(Qt::Key_Tab);
            QVERIFY(focusedRow());
            QCOMPARE(focusedRow()->property("index").toInt(), i + 1);
            // The half pixel on each side allows for fractional positions while scrolling.
            QVERIFY(frameOf(list).adjusted(-0.5, -0.5, 0.5, 0.5).contains(frameOf(focusedRow())));
        }
        // visualFocus is true only when the focus came from the keyboard, so this tells that the
        // focus ring is displayed.
        QVERIFY(focusedRow()->property("visualFocus").toBool());
        walk.key(Qt::Key_Space);
        QTRY_COMPARE(editor->projectsSummary(), QStringLiteral("Activité 150"));
        // The list made again keeps the row toggled, in sight and focused.
        QTRY_VERIFY(focusedRow());
        QCOMPARE(focusedRow()->property("index").toInt(), 149);
        QVERIFY(focusedRow()->property("checked").toBool());
        walk.key(Qt::Key_Up);
        QTRY_VERIFY(focusedRow() && focusedRow()->property("index").toInt() == 148);
        QVERIFY(frameOf(list).adjusted(-0.5, -0.5, 0.5, 0.5).contains(frameOf(focusedRow())));
        walk.key(Qt::Key_Space);
        // Two activities are now linked. Looking for each title separately leaves their order in
        // the summary free.
        QTRY_VERIFY(editor->projectsSummary().contains(QStringLiteral("Activité 149")));
        QVERIFY(editor->projectsSummary().contains(QStringLiteral("Activité 150")));
        walk.screenshot(QStringLiteral("documents-activity-picker-many"));
        QVERIFY2(warnings.broken().isEmpty(), qPrintable(warnings.broken().join('\n')));
    }

    // A quote's PDF linked to a draft invoice is the session's copy, which
    // its row opens; the file picked elsewhere is left as it was.
    void aLinkedQuotePDFOpensItsCopy()
    {
        Journey::Walker walk(m_window.get(), m_view.get());
        const CommercialDocumentItem invoice = documentIn(CommercialDocumentKind::invoice, DocumentStatus::draft);
        QVERIFY(!invoice.id.isNull());
        // The invoice has to start with neither a linked quote nor a linked PDF, otherwise the
        // section would not be offering the import from an empty state.
        QVERIFY(!invoice.linkedQuoteID && !invoice.linkedQuotePDFURL);
        const QString source = m_sandbox->userPath(QStringLiteral("Documents/Devis client.pdf"));
        StoreSandbox::writeBytes(source, "%PDF-1.4\n%%EOF\n");
        openCard(invoice.number);
        QTRY_COMPARE(state()->selectedDocumentID(), idText(invoice.id));
        clickItem(QStringLiteral("sectionHeader_linkedQuote"));
        QTRY_COMPARE(state()->openDocumentSection(), QStringLiteral("linkedQuote"));
        m_panels->answers.enqueue(QUrl::fromLocalFile(source));
        QVERIFY(walk.click(QStringLiteral("importLinkedQuotePDFButton")));
        QCOMPARE(m_panels->titles, QStringList{QStringLiteral("Importer un PDF de devis")});
        const QString media = m_view->store()->sessionMediaFolderURL().toLocalFile();
        // Reads the invoice again from the store at each try. Until a PDF is linked it returns an
        // empty string, which cannot begin with the media folder, so the wait goes on.
        const auto stored = [&] {
            const auto found = RecordLookups::storeItemByID(invoice.id, m_view->store()->documents());
            return found && found->linkedQuotePDFURL ? found->linkedQuotePDFURL->toLocalFile() : QString();
        };
        QTRY_VERIFY(stored().startsWith(media + QLatin1Char('/')));
        // The picked file is still in its place, so the import copied it rather than moved it.
        QVERIFY(QFile::exists(source));
        QVERIFY(walk.click(QStringLiteral("linkedQuotePDFRow")));
        // The recording mailer keeps the address instead of launching a viewer. Exactly one
        // opening is expected, of the stored copy and not of the source.
        QCOMPARE(m_mailer->opened, QList<QUrl>{QUrl::fromLocalFile(stored())});
        QVERIFY(!walk.textItem(QStringLiteral("Fichier refusé")));
    }

    // The client of a document opens in a popup that is the clients section's
    // panel: its actions, its accordion, its documents opening over it (whose
    // close closes both), and "Ouvrir dans Clients".
    void theClientPopupIsTheClientsPanel()
    {
        Journey::Walker walk(m_window.get(), m_view.get());
        const AppDataStore &store = *m_view->store();
        CommercialDocumentItem invoice;
        // Any invoice with a client will do, paid or not. The nested part of the test then opens
        // one of that client's documents, which need not be this one.
        for (const CommercialDocumentItem &document : store.documents()) {
            if (document.kind == CommercialDocumentKind::invoice && document.clientID && invoice.id.isNull()
                && document.sourceKind == CommercialDocumentSourceKind::editor)
                invoice = document;
        }
        QVERIFY(!invoice.id.isNull());
        const auto client = RecordLookups::storeItemByID(*invoice.clientID, store.clients());
        QVERIFY(client);
        openCard(invoice.number);
        QTRY_COMPARE(state()->selectedDocumentID(), idText(invoice.id));
        clickItem(QStringLiteral("sectionHeader_client"));
        QVERIFY(walk.click(QStringLiteral("openClientButton")));
        QQuickItem *popup = walk.waitShown(QStringLiteral("clientPopup"));
        QVERIFY(popup);
        QTRY_COMPARE(walk.shownText(QStringLiteral("clientDetailName"), popup), client->displayName());
        for (const char *action : {"clientEditButton", "clientEmailButton", "clientDeleteButton"})
            QVERIFY2(walk.shown(QString::fromLatin1(action), popup), action);
        QVERIFY(walk.textItem(QStringLiteral("Ouvrir dans Clients"), popup));
        // Every control is reached by Tab, its focus shown.
        for (int press = 0; press < 4; ++press) {
            QTest::keyClick(m_window.get(), Qt::Key_Tab);
            QQuickItem *focused = m_window->activeFocusItem();
            // isAncestorOf() is false for the popup itself, so the focus has to be on something
            // inside it, and four presses must not carry it to the page behind.
            QVERIFY(focused && popup->isAncestorOf(focused));
        }

        // An invoice of the client opens over the popup; its close closes both.
        QQuickItem *invoices = walk.shown(QStringLiteral("detailSection_invoices"), popup);
        QVERIFY(invoices);
        QVERIFY(walk.clickItem(walk.shown(QStringLiteral("detailSectionButton"), invoices)));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = walk.shown(QStringLiteral("clientDocumentRow"), popup)) != nullptr);
        QVERIFY(walk.clickItem(row));
        SheetChain *chain = m_view->sheets()->chain();
        // The chain lists its sheets from the first opened to the last, so the document lies over
        // the client's popup.
        QTRY_COMPARE(chain->kinds(), (QStringList{QStringLiteral("clientPopup"), QStringLiteral("linkedDocumentPopup")}));
        QQuickItem *nested = nullptr;
        QTRY_VERIFY((nested = walk.shown(QStringLiteral("linkedDocumentPopup"))) != nullptr);
        // The button is taken from the nested sheet, since the name alone could also match one in
        // the popup underneath.
        QVERIFY(walk.clickItem(walk.shown(QStringLiteral("sheetCloseButton"), nested)));
        QTRY_COMPARE(chain->count(), 0);

        // "Modifier" in the popup opens the client's form.
        QVERIFY(walk.click(QStringLiteral("openClientButton")));
        // The earlier popup closed with the chain, so the pointer is looked up again before use.
        QTRY_VERIFY((popup = walk.shown(QStringLiteral("clientPopup"))) != nullptr);
        QVERIFY(walk.clickItem(walk.shown(QStringLiteral("clientEditButton"), popup)));
        QTRY_VERIFY(chain->isOpen(QStringLiteral("clientForm")));
    }

    void keyboardReachesTheCardsAndTheSections()
    {
        const CommercialDocumentItem invoice = documentIn(CommercialDocumentKind::invoice, DocumentStatus::paid);
        QVERIFY(!invoice.id.isNull());
        m_view->lists()->setSearchText(invoice.number);
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = shownItem(QStringLiteral("documentCard_") + invoice.number)) != nullptr);
        // The focus is given directly, with Tab as its reason, so the card behaves as if reached
        // by keyboard without depending on how many controls come before it.
        card->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QTRY_COMPARE(state()->selectedDocumentID(), idText(invoice.id));
        QQuickItem *header = nullptr;
        QTRY_VERIFY((header = shownItem(QStringLiteral("sectionHeader_general"))) != nullptr);
        header->forceActiveFocus(Qt::TabFocusReason);
        // The header is activated with Return and the card with Space, so both usual keys are
        // exercised.
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_COMPARE(state()->openDocumentSection(), QStringLiteral("general"));
    }

    void sidebarCountersFollowTheDepositDecisions()
    {
        NavigationState *navigation = m_view->navigation();
        // The one decision awaited is that of the cancelled activity's deposit. It counts once for
        // its invoice and once for the activity, which requires that the sample session brings
        // none of its own.
        QCOMPARE(navigation->menuItemCounter(QStringLiteral("documents")), 1);
        QCOMPARE(navigation->menuItemCounter(QStringLiteral("projects")), 1);
        // The spy is attached before the decision is recorded, otherwise the signal could be
        // missed. At least one emission is required, since the number of notifications is not
        // fixed.
        QSignalSpy changed(navigation, &NavigationState::countersChanged);
        // Written straight to the store, without the banner's button, so the counters have to
        // follow the data and not a click.
        QVERIFY(DocumentPayments::recordAcompteDecision(*m_view->store(), DocumentsSession::key(QStringLiteral("invoice-cancelled")),
                                                        AcompteRefundStatus::kept));
        QVERIFY(changed.count() >= 1);
        QCOMPARE(navigation->menuItemCounter(QStringLiteral("documents")), 0);
        QCOMPARE(navigation->menuItemCounter(QStringLiteral("projects")), 0);
    }

    void screenshotsInBothAppearances()
    {
        // The pictures are not compared with anything, so without a folder to receive them the
        // test is skipped.
        if (qEnvironmentVariableIsEmpty("VELBRA_SCREENSHOT_DIR"))
            QSKIP("VELBRA_SCREENSHOT_DIR is not set");
        for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
            const QString suffix = mode == QStringLiteral("Sombre") ? QStringLiteral("-dark") : QStringLiteral("-light");
            m_view->setAppearanceMode(mode);
            // The previous appearance ends with a document open, so the detail is closed and the
            // search cleared to start both series from the same list.
            state()->closeDocumentDetail();
            m_view->lists()->setSearchText(QString());
            saveScreenshot(QStringLiteral("documents-list") + suffix);
            clickItem(QStringLiteral("clientFilterButton"));
            QTRY_VERIFY(shownItem(QStringLiteral("clientFilterSearch")));
            for (const char letter : {'b', 'o', 'u'})
                QTest::keyClick(m_window.get(), letter);
            saveScreenshot(QStringLiteral("documents-client-filter") + suffix);
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
            QTRY_VERIFY(!shownItem(QStringLiteral("clientFilterSearch")));
            // A late invoice with a deposit and a fee, a cancelled activity's invoice, an
            // imported draft, a quote linked to an event, a paid invoice.
            const QList<QUuid> picks{DocumentsSession::key(QStringLiteral("invoice-late")),
                                     DocumentsSession::key(QStringLiteral("invoice-cancelled")),
                                     DocumentsSession::key(QStringLiteral("invoice-imported")),
                                     DocumentsSession::key(QStringLiteral("quote-1")),
                                     DocumentsSession::key(QStringLiteral("invoice-2"))};
            // Numbering starts again for each appearance, so pictures of the same document differ
            // only by their suffix: documents-detail-0-dark and documents-detail-0-light.
            int n = 0;
            for (const QUuid &document : picks) {
                // Selects through the state instead of clicking cards, so no search is needed and
                // the list behind stays unfiltered in the pictures.
                state()->selectDocument(idText(document));
                state()->setOpenDocumentSection(QString());
                saveScreenshot(QStringLiteral("documents-detail-%1").arg(n) + suffix);
                // The status menu is taken once per appearance, on the late invoice. Escape closes
                // it so that it does not cover the sections that follow.
                if (n == 0) {
                    clickItem(QStringLiteral("statusMenuButton"));
                    saveScreenshot(QStringLiteral("documents-status-menu") + suffix);
                    QTest::keyClick(m_window.get(), Qt::Key_Escape);
                }
                for (const QVariant &section : state()->detail().sections) {
                    const QString key = section.value<DocumentSectionValue>().key;
                    state()->setOpenDocumentSection(key);
                    saveScreenshot(QStringLiteral("documents-detail-%1-").arg(n) + key + suffix);
                }
                ++n;
            }
        }
    }
};

// Supplies main() for this class. The moc output is included after it because the class with
// Q_OBJECT is declared in a .cpp file and not in a header.
QTEST_MAIN(TestDocumentsPage)
#include "tst_documents_page.moc"
