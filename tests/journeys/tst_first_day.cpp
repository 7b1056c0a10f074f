// A new user's first day in the whole main window, by clicks and typing only:
// the first launch and its wizard, the company's details, bank details, logo
// and payment methods, a client made in its form, a service, a quote for that
// client with a line taken from the catalogue, its conversion to an invoice, a
// payment and the status "Payé", the invoice's PDF read back, and the receipts
// book's CSV. With VELBRA_SCREENSHOT_DIR set, each step is saved as a picture.

#include "app/launch_fixture.h"

#include "app/launch_view_state.h"
#include "appcore/notifier.h"
#include "components/unsaved_changes.h"
#include "documents/document_status.h"
#include "onboarding/onboarding_rules.h"
#include "onboarding/onboarding_state.h"
#include "sample/sample_session.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "support/fake_file_panels.h"
#include "support/ui_test.h"

#include "support/journey.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Drives the whole main window as a user would, then checks each outcome where it lands: in the
// store, in the files written and on the screen. One slot reaches an open session through the
// first-launch wizard, the other by opening a generated sample session, and both then run the same
// day in walkTheDay(). The steps depend on their order: the service's title and price fill the
// quote, the quote's number finds the card to convert, and the invoice's number is looked for in
// the PDF and the CSV. init() gives each slot a new fixture, new panels and a new view, while the
// slot itself loads the window and makes the walker.
class TestFirstDay : public QObject
{
    Q_OBJECT

    std::unique_ptr<LaunchFixture> m_fixture;
    // Holds a queue of answers for the file panels. A step adds its URL before the click that asks
    // for a file, so that the answer is already there when the panel is wanted.
    std::unique_ptr<FakeFilePanels> m_panels;
    // The window receives this object as a plain pointer in its "contentView" property, so it has
    // to outlive m_window.
    std::unique_ptr<ContentView> m_view;
    std::unique_ptr<QQuickView> m_window;
    // Null until the slot has loaded its window. walk() dereferences it unchecked, so no step may
    // run before that.
    std::unique_ptr<Journey::Walker> m_walk;
    std::unique_ptr<Journey::WarningCollector> m_warnings;

    Journey::Walker &walk() const { return *m_walk; }
    AppDataStore *store() const { return m_view->store(); }
    // Looked up by object name at each call rather than kept. The result is null when the window
    // holds no such object, which atStep() tests before reading the phase.
    LaunchViewState *launch() const
    {
        return m_window->rootObject()->findChild<LaunchViewState *>(QStringLiteral("launchViewState"));
    }
    // Pages that cannot be found count as not settled, so a wait on this goes on until they exist
    // and have stopped being busy.
    bool launchSettled() const
    {
        QObject *pages = m_window->rootObject()->findChild<QObject *>(QStringLiteral("launchPages"));
        return pages && !pages->property("busy").toBool();
    }
    // The step number alone is not enough to go on: the launch must be in its onboarding phase,
    // its pages idle and the page shown, so that the next click or typing meets the fields of that
    // step.
    bool atStep(int step) const
    {
        return launch() && launch()->phase() == LaunchViewState::Onboarding && launch()->onboardingStep() == step
            && launchSettled() && walk().shown(QStringLiteral("launchOnboardingPage"));
    }
    SheetChain *chain() const { return m_view->sheets()->chain(); }

    // The text pdftotext reads from a PDF file.
    static QString pdfText(const QString &path)
    {
        // The final "-" makes pdftotext write to its standard output, which is read here. An empty
        // string comes back when the program does not start or takes more than 20 seconds, and
        // also when it finds no text; invoicePDF() treats that as a reason to try again.
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!process.waitForFinished(20000))
            return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The first launch, through the wizard, to an open session named
    // "Atelier Rivière" whose company is "Studio Créatif".
    void firstLaunchThroughTheWizard()
    {
        m_window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                {{QStringLiteral("contentView"), QVariant::fromValue(m_view.get())}}, QSize(1280, 860));
        QVERIFY(m_window);
        m_walk = std::make_unique<Journey::Walker>(m_window.get(), m_view.get());
        // Later steps check which field has the active focus and type without naming a field, and
        // both need this window to be the active one.
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        Notifier::shared().post(Notifier::velbraWindowExpand());

        // The beta welcome greets a first launch.
        QVERIFY(walk().waitShown(QStringLiteral("betaStartButton")));
        walk().screenshot(m_prefix + QStringLiteral("day-01-welcome"));
        QVERIFY(walk().click(QStringLiteral("betaStartButton")));
        // Three waits before the tile is clicked: the welcome card has gone, the picker is shown
        // and the pages are idle. A click made earlier could land on the card or on a page still
        // changing.
        QTRY_VERIFY(!walk().shown(QStringLiteral("betaCard")));
        QTRY_VERIFY(walk().shown(QStringLiteral("launchSessionPicker")));
        QTRY_VERIFY(launchSettled());
        QVERIFY(walk().click(QStringLiteral("newSessionTile")));
        // Each button that ends a step is followed by a wait for the next number, from 1 up to 8,
        // so nothing is typed into a page that is not yet in place.
        QTRY_VERIFY(atStep(1));

        QVERIFY(walk().click(QStringLiteral("appearanceCard_Clair")));
        QVERIFY(walk().click(QStringLiteral("appearanceContinueButton")));
        QTRY_VERIFY(atStep(2));
        QVERIFY(walk().typeInto(QStringLiteral("sessionNameField"), QStringLiteral("Atelier Rivière")));
        QVERIFY(walk().click(QStringLiteral("identityContinueButton")));
        QTRY_VERIFY(atStep(3));

        m_sessionFile = m_fixture->sandbox.userPath(QStringLiteral("Mes sessions/Atelier.cdb"));
        // Queued before the click on the location card, because that click is what asks for the
        // file.
        m_panels->answers.enqueue(QUrl::fromLocalFile(m_sessionFile));
        QVERIFY(walk().click(QStringLiteral("databaseLocationCard")));
        QVERIFY(walk().click(QStringLiteral("locationContinueButton")));
        QTRY_VERIFY(atStep(4));

        QVERIFY(walk().typeInto(QStringLiteral("codeField"), QStringLiteral("2468")));
        QVERIFY(walk().typeInto(QStringLiteral("codeConfirmField"), QStringLiteral("2468")));
        QVERIFY(walk().click(QStringLiteral("codeContinueButton")));
        QTRY_VERIFY(atStep(5));

        // Index 1 is the second predefined question. Its text is read from the rules, so the test
        // follows a change of wording there.
        const QString question = OnboardingRules::predefinedSecurityQuestions().at(1);
        QVERIFY(walk().click(QStringLiteral("questionPicker")));
        QVERIFY(walk().clickText(question));
        // The choice must have reached the wizard's state before the answer is typed. The first
        // entry is the one that the picker has just filled.
        QTRY_COMPARE(launch()->onboarding()->securityQAs().first().selection, question);
        QVERIFY(walk().typeInto(QStringLiteral("answerField"), QStringLiteral("Lyon")));
        QVERIFY(walk().click(QStringLiteral("questionsContinueButton")));
        QTRY_VERIFY(atStep(6));

        // No module is touched: the step is passed with what the page proposes.
        QVERIFY(walk().click(QStringLiteral("modulesContinueButton")));
        QTRY_VERIFY(atStep(7));

        QVERIFY(walk().typeInto(QStringLiteral("companyDisplayNameField"), QStringLiteral("Studio Créatif")));
        QVERIFY(walk().typeInto(QStringLiteral("companySiretField"), QStringLiteral("12345678900012")));
        QVERIFY(walk().typeInto(QStringLiteral("companyAddress1Field"), QStringLiteral("4 rue des Lilas")));
        QVERIFY(walk().typeInto(QStringLiteral("companyAddress2Field"), QStringLiteral("69001 Lyon")));
        walk().screenshot(m_prefix + QStringLiteral("day-02-company-step"));
        QVERIFY(walk().click(QStringLiteral("companySaveButton")));
        QTRY_VERIFY(atStep(8));
        QVERIFY(walk().click(QStringLiteral("startButton")));
        // Connecting the session and hiding the launch overlay are two separate conditions. Both
        // are waited for, since the page beneath cannot be used while the overlay covers it.
        QTRY_VERIFY(m_view->sessionIsConnected());
        QTRY_VERIFY(!m_view->showLaunchOverlay());

        // The guided tour's invitation: later.
        QVERIFY(walk().click(QStringLiteral("tutorialLaterButton")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("tutorialIntroCard")));
        walk().screenshot(m_prefix + QStringLiteral("day-03-first-page"));
    }

    // The documents settings sheet, reached by the section's settings button:
    // the company's details, the logo, the bank details and the methods.
    void documentSettings()
    {
        QVERIFY(walk().goTo(QStringLiteral("documents")));
        QVERIFY(walk().click(QStringLiteral("sectionSettingsButton")));
        QTRY_VERIFY(walk().shown(QStringLiteral("documentSettingsSheet")));
        // The section may be open already. Its header is clicked only when the field is not shown,
        // because a click on an open section could fold it away.
        if (!walk().shown(QStringLiteral("companyField_ownerName")))
            QVERIFY(walk().click(QStringLiteral("sectionHeader_company")));
        // This step also runs in the sample session, whose company may already have details, so
        // the fields are replaced rather than typed into.
        QVERIFY(walk().replaceIn(QStringLiteral("companyField_ownerName"), QStringLiteral("Camille Rivière")));
        QVERIFY(walk().replaceIn(QStringLiteral("companyField_legalStatus"), QStringLiteral("Micro-entrepreneur")));

        const QString logo = m_fixture->sandbox.userPath(QStringLiteral("Images/logo.png"));
        // QImage::save() does not create missing folders, so the logo's folder is made first. The
        // picture is a plain blue rectangle of 120 by 60 pixels, made here so that the test needs
        // no image file of its own.
        QDir().mkpath(QFileInfo(logo).absolutePath());
        QImage image(120, 60, QImage::Format_ARGB32);
        image.fill(QColor(30, 90, 200));
        QVERIFY(image.save(logo));
        m_panels->answers.enqueue(QUrl::fromLocalFile(logo));
        QVERIFY(walk().click(QStringLiteral("chooseLogoButton")));
        QTRY_VERIFY(walk().shown(QStringLiteral("invoiceLogoImage")));

        // Same rule as for the company section: unfold the bank details only if their field is not
        // already shown.
        if (!walk().shown(QStringLiteral("companyField_bankIBAN")))
            QVERIFY(walk().click(QStringLiteral("sectionHeader_bankInfo")));
        QVERIFY(walk().replaceIn(QStringLiteral("companyField_bankName"), QStringLiteral("Banque du Rhône")));
        QVERIFY(walk().replaceIn(QStringLiteral("companyField_bankIBAN"), QStringLiteral("FR76 3000 6000 0112 3456 7890 189")));
        QVERIFY(walk().replaceIn(QStringLiteral("companyField_bankBIC"), QStringLiteral("AGRIFRPP")));
        QVERIFY(walk().replaceIn(QStringLiteral("companyField_bankAccountName"), QStringLiteral("Camille Rivière")));
        // The cards are named after the method's label. One that is already selected is left
        // alone, since a click on it could take the method away again; the store's list is checked
        // for both after the save.
        for (const QString &method : {QStringLiteral("Virement bancaire"), QStringLiteral("Chèque")}) {
            QQuickItem *card = walk().waitShown(QStringLiteral("paymentMethodCard_") + method);
            QVERIFY(card);
            if (!card->property("modelData").toMap().value(QStringLiteral("selected")).toBool())
                QVERIFY(walk().clickItem(card));
        }
        walk().screenshot(m_prefix + QStringLiteral("day-04-document-settings"));
        QVERIFY(walk().click(QStringLiteral("settingsSaveButton")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("documentSettingsSheet")));
        // The comparison includes the spaces between the groups, so the store must keep the number
        // as it was typed; invoicePDF() later looks for the same grouping in the text of the PDF.
        // This is also the wait for the save to reach the store, after which the payment methods
        // are read at once.
        QTRY_COMPARE(store()->companySettings().bankIBAN, QStringLiteral("FR76 3000 6000 0112 3456 7890 189"));
        QVERIFY(store()->companySettings().acceptedPaymentMethods.contains(QStringLiteral("Virement bancaire")));
        QVERIFY(store()->companySettings().acceptedPaymentMethods.contains(QStringLiteral("Chèque")));
    }

    // A client through the clients section's form.
    void clientThroughItsForm()
    {
        QVERIFY(walk().goTo(QStringLiteral("clients")));
        QVERIFY(walk().click(QStringLiteral("headerAddButton")));
        QTRY_VERIFY(chain()->isOpen(QStringLiteral("clientForm")));
        QVERIFY(walk().typeInto(QStringLiteral("clientFirstName"), QStringLiteral("Léa")));
        QVERIFY(walk().typeInto(QStringLiteral("clientLastName"), QStringLiteral("Durand")));
        QVERIFY(walk().typeInto(QStringLiteral("clientEmail"), QStringLiteral("lea@exemple.fr")));
        QVERIFY(walk().typeInto(QStringLiteral("clientAddress1"), QStringLiteral("8 quai Saint-Vincent")));
        QVERIFY(walk().typeInto(QStringLiteral("clientAddress2"), QStringLiteral("69001 Lyon")));
        walk().screenshot(m_prefix + QStringLiteral("day-05-client-form"));
        QVERIFY(walk().click(QStringLiteral("clientFormSave")));
        QTRY_VERIFY(!chain()->isOpen(QStringLiteral("clientForm")));
        // clientNamed() returns a default item, whose identifier is null, while the client is
        // missing. A non-null identifier therefore means that the form's client is in the store.
        QTRY_VERIFY(!clientNamed(QStringLiteral("Durand")).id.isNull());
    }

    // A service through the catalogue's form.
    void serviceThroughItsForm()
    {
        QVERIFY(walk().goTo(QStringLiteral("services")));
        QVERIFY(walk().click(QStringLiteral("headerAddButton")));
        QTRY_VERIFY(walk().shown(QStringLiteral("serviceFormSheet")));
        // The name takes the keyboard as the sheet opens.
        QTRY_VERIFY(walk().window()->activeFocusItem()
                    && walk().shown(QStringLiteral("serviceTitleField"))->isAncestorOf(walk().window()->activeFocusItem()));
        // type() names no field: the text goes to whatever has the keyboard. Waiting for the focus
        // first also checks that the sheet hands it to the title without a click.
        walk().type(QStringLiteral("Identité visuelle complète"));
        QVERIFY(walk().typeInto(QStringLiteral("servicePriceField"), QStringLiteral("450")));
        walk().screenshot(m_prefix + QStringLiteral("day-06-service-form"));
        QVERIFY(walk().click(QStringLiteral("serviceFormSave")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("serviceFormSheet")));
        // The service is looked for by its title, not by a count or a position, because the sample
        // session's catalogue may hold others.
        QTRY_VERIFY(std::any_of(store()->services().cbegin(), store()->services().cend(),
                                [](const ServiceItem &service) { return service.title == QStringLiteral("Identité visuelle complète"); }));
    }

    // A quote for the client, its line filled from the catalogue.
    void quoteWithPickerAndCatalogue()
    {
        QVERIFY(walk().goTo(QStringLiteral("documents")));
        QVERIFY(walk().click(QStringLiteral("headerAddButton")));
        QTRY_VERIFY(chain()->isOpen(QStringLiteral("documentForm")));
        QVERIFY(walk().click(QStringLiteral("quoteCard")));
        QVERIFY(walk().click(QStringLiteral("wizardNextButton")));
        QVERIFY(walk().click(QStringLiteral("editorCard")));
        QVERIFY(walk().click(QStringLiteral("wizardNextButton")));
        QTRY_VERIFY(walk().shown(QStringLiteral("documentEditorTitle")));
        // The title confirms that the choice of a quote, made two pages earlier, has reached the
        // editor. The wait just before matters, as the item found is used here without a null
        // check.
        QCOMPARE(walk().shown(QStringLiteral("documentEditorTitle"))->property("text").toString(), QStringLiteral("Nouveau devis"));

        QVERIFY(walk().click(QStringLiteral("clientPickerButton")));
        QQuickItem *search = walk().waitShown(QStringLiteral("clientPickerSearch"));
        QVERIFY(search);
        QTRY_VERIFY(search->hasActiveFocus());
        // Three lowercase letters are enough to find "Durand". The comparison after the click,
        // with "DURAND Léa", would catch a wrong row having been chosen.
        walk().type(QStringLiteral("dur"));
        QVERIFY(walk().click(QStringLiteral("clientPickerClientRow")));
        QTRY_COMPARE(walk().shownText(QStringLiteral("clientPickerFieldText")), QStringLiteral("DURAND Léa"));

        QVERIFY(walk().click(QStringLiteral("catalogButton")));
        QVERIFY(walk().clickText(QStringLiteral("Identité visuelle complète")));
        // The catalogue closes with the choice.
        QTRY_VERIFY(!walk().textItem(QStringLiteral("Aucun")));
        // Shows that the service chosen has filled the line. Its price is checked further down,
        // through the total of the saved quote.
        QTRY_COMPARE(walk().shownText(QStringLiteral("lineTitleField")), QStringLiteral("Identité visuelle complète"));
        walk().screenshot(m_prefix + QStringLiteral("day-07-quote-form"));
        // Counted before the save, since the sample session starts with documents of its own: the
        // test expects one more, not a fixed number.
        const qsizetype before = store()->documents().size();
        QVERIFY(walk().click(QStringLiteral("documentSaveButton")));
        QTRY_VERIFY(!chain()->isOpen(QStringLiteral("documentForm")));
        QTRY_COMPARE(store()->documents().size(), before + 1);
        const CommercialDocumentItem quote = newest(CommercialDocumentKind::quote);
        QCOMPARE(quote.clientID, std::optional<QUuid>(clientNamed(QStringLiteral("Durand")).id));
        QCOMPARE(quote.lines.size(), 1);
        // The service was entered at 450 and the quote has a single line, so its total must be 450
        // too. The two payments made later, 150 and 300, are chosen to add up to it.
        QCOMPARE(CommercialDocumentLine::linesTotalTTC(quote.lines), 450.0);
        m_quoteNumber = quote.number;
    }

    // Returns a copy of the first client with that last name, or a default item with a null
    // identifier when there is none.
    ClientItem clientNamed(const QString &lastName) const
    {
        for (const ClientItem &client : store()->clients()) {
            if (client.lastName == lastName)
                return client;
        }
        return {};
    }
    // The document of that kind created last (its identifier is the newest
    // in the list the store appends to).
    CommercialDocumentItem newest(CommercialDocumentKind kind) const
    {
        // Documents listed in m_known are passed over and the last remaining match wins. With A
        // and B known, then a quote Q and an invoice F added, asking for a quote gives Q and
        // asking for an invoice gives F. With no match the item stays at its default, which is why
        // conversionAndPayments() checks that the number is not empty.
        CommercialDocumentItem found;
        for (const CommercialDocumentItem &document : store()->documents()) {
            if (document.kind == kind && !m_known.contains(document.id))
                found = document;
        }
        return found;
    }
    // Identifiers of the documents that were there before the day began. init() empties the set
    // and walkTheDay() fills it before its first step; filled any later, it would hide the day's
    // own documents from newest().
    QSet<QUuid> m_known;

    const CommercialDocumentItem *documentNumbered(const QString &number) const
    {
        for (const CommercialDocumentItem &document : store()->documents()) {
            if (document.number == number)
                return &document;
        }
        return nullptr;
    }
    // Gives the name as this session's own statuses define it, or an empty string when no document
    // has that number. A wait on the status then simply goes on instead of reading through a null
    // pointer.
    QString statusOf(const QString &number) const
    {
        const CommercialDocumentItem *document = documentNumbered(number);
        return document ? DocumentStatus::documentStatusName(*document, DocumentStatus::Statuses::of(*store())) : QString();
    }
    bool isStatus(const QString &number, const QString &status) const
    {
        // A session may call this status "Accepté" instead, so either name is taken when "Validé"
        // is asked for. Any other status must match by name, ignoring case: "envoyé" satisfies
        // "Envoyé", but "Accepté" does not.
        if (status == QStringLiteral("Validé") && statusOf(number).compare(QStringLiteral("Accepté"), Qt::CaseInsensitive) == 0)
            return true;
        return statusOf(number).compare(status, Qt::CaseInsensitive) == 0;
    }
    // Returns a bool because QVERIFY leaves its function with a plain return and so cannot stand
    // in one that gives back a value. The callers wrap the call in QVERIFY themselves.
    bool chooseStatus(const QString &status)
    {
        if (!walk().click(QStringLiteral("statusMenuButton")))
            return false;
        walk().screenshot(m_prefix + QStringLiteral("day-status-menu-") + status);
        // The session's own name for the status, when it has one.
        QString entry = QStringLiteral("statusEntry_") + status;
        // Up to one second is allowed for the menu to show "Validé" before the entry named
        // "Accepté" is tried. The other statuses have no second name.
        if (status == QStringLiteral("Validé")
            && !QTest::qWaitFor([&] { return walk().shown(entry) != nullptr; }, 1000))
            entry = QStringLiteral("statusEntry_Accepté");
        if (!walk().click(entry))
            return false;
        // Leaving the draft freezes the document: the card asks first.
        if (QTest::qWaitFor([&] { return walk().textItem(QStringLiteral("Confirmer")) != nullptr; }, 1000)) {
            walk().screenshot(m_prefix + QStringLiteral("day-freeze-") + status);
            return walk().clickText(QStringLiteral("Confirmer"));
        }
        // No question within one second is taken to mean that the change needs no confirmation.
        // True says that the clicks were made, not that the status has changed: that is for the
        // caller to check.
        return true;
    }

    // The quote accepted and converted; the invoice sent, partly paid by a
    // payment, then marked paid by bank transfer.
    void conversionAndPayments()
    {
        QVERIFY(walk().click(QStringLiteral("documentCard_") + m_quoteNumber));
        QTRY_VERIFY(walk().shown(QStringLiteral("documentDetailPanel")));
        walk().screenshot(m_prefix + QStringLiteral("day-08-quote-detail"));
        QVERIFY(chooseStatus(QStringLiteral("Validé")));
        QTRY_VERIFY2(isStatus(m_quoteNumber, QStringLiteral("Validé")), qPrintable(statusOf(m_quoteNumber)));
        walk().screenshot(m_prefix + QStringLiteral("day-08-quote-accepted"));
        const qsizetype before = store()->documents().size();
        QVERIFY(walk().click(QStringLiteral("convertChip")));
        QTRY_COMPARE(store()->documents().size(), before + 1);
        const QString invoiceNumber = newest(CommercialDocumentKind::invoice).number;
        QVERIFY(!invoiceNumber.isEmpty());
        m_invoiceNumber = invoiceNumber;
        QQuickItem *number = nullptr;
        // If the converted invoice has not taken the place of the quote in the panel within three
        // seconds, its card is clicked. In both cases the comparison that follows makes sure that
        // the panel shows the invoice before its status is changed.
        if (!QTest::qWaitFor([&] {
                number = walk().shown(QStringLiteral("detailNumber"));
                return number && number->property("text").toString() == invoiceNumber;
            }, 3000))
            QVERIFY(walk().click(QStringLiteral("documentCard_") + invoiceNumber));
        QTRY_COMPARE(walk().shownText(QStringLiteral("detailNumber")), invoiceNumber);

        QVERIFY(chooseStatus(QStringLiteral("Envoyé")));
        QTRY_VERIFY(isStatus(invoiceNumber, QStringLiteral("Envoyé")));

        // "Payé" with a first payment of 150 € by bank transfer.
        QVERIFY(chooseStatus(QStringLiteral("Payé")));
        QQuickItem *confirmation = walk().waitShown(QStringLiteral("paymentConfirmationSheet"));
        QVERIFY(confirmation);
        QVERIFY(walk().click(QStringLiteral("specificAmountButton")));
        // The amount takes the keyboard as it appears: the figures go straight into it.
        QQuickItem *amountField = walk().waitShown(QStringLiteral("paymentAmountField"), 5000, confirmation);
        QVERIFY(amountField);
        QTRY_VERIFY(amountField->hasActiveFocus());
        walk().type(QStringLiteral("150"));
        QVERIFY(walk().clickText(QStringLiteral("Virement bancaire")));
        walk().screenshot(m_prefix + QStringLiteral("day-09-paid-confirmation"));
        QVERIFY(walk().click(QStringLiteral("paymentConfirmButton")));
        // The sheet's own button does not end the matter: a further question has to be confirmed
        // before the status changes.
        QVERIFY(walk().click(QStringLiteral("questionConfirmButton")));
        // The invoice becomes "Payé" with 150 received out of 450. The status follows the user's
        // choice, and the payments are kept apart from it, so the remaining 300 can still be added
        // below.
        QTRY_VERIFY(isStatus(invoiceNumber, QStringLiteral("Payé")));
        // The document is looked up again for each check rather than kept, as a change in the
        // store may replace it. The status check just before has already shown that it exists,
        // since an unknown number has an empty status.
        QTRY_COMPARE(documentNumbered(invoiceNumber)->encaissements.size(), 1);
        QCOMPARE(documentNumbered(invoiceNumber)->encaissements.first().amount, 150.0);
        QTRY_VERIFY(!walk().shown(QStringLiteral("paymentConfirmationSheet")));

        // The rest, added in the settlement's section.
        QQuickItem *panel = walk().shown(QStringLiteral("documentDetailPanel"));
        // The panel and the sheet it opens both have an "addPaymentButton". Each search is limited
        // to one of them, as a search of the whole window could return the wrong button.
        QVERIFY(panel);
        if (!walk().shown(QStringLiteral("addPaymentButton"), panel))
            QVERIFY(walk().click(QStringLiteral("sectionHeader_reglement")));
        QQuickItem *add = nullptr;
        // Looked up again at each try, because the button may appear some time after the section's
        // header has been clicked.
        QTRY_VERIFY((add = walk().shown(QStringLiteral("addPaymentButton"), panel)));
        QVERIFY(walk().clickItem(add));
        QQuickItem *sheet = walk().waitShown(QStringLiteral("addEncaissementSheet"));
        QVERIFY(sheet);
        // The amount takes the keyboard as the sheet opens.
        QQuickItem *amount = walk().waitShown(QStringLiteral("addPaymentAmountField"), 5000, sheet);
        QVERIFY(amount);
        QTRY_VERIFY(amount->hasActiveFocus());
        walk().type(QStringLiteral("300"));
        walk().screenshot(m_prefix + QStringLiteral("day-10-payment"));
        // This is the sheet's button, which records the payment, and not the panel's, which opened
        // the sheet.
        QVERIFY(walk().clickItem(walk().waitShown(QStringLiteral("addPaymentButton"), 5000, sheet)));
        QTRY_COMPARE(documentNumbered(invoiceNumber)->encaissements.size(), 2);
        double received = 0;
        for (const auto &payment : documentNumbered(invoiceNumber)->encaissements)
            received += payment.amount;
        // 150 from the confirmation and 300 from the sheet make 450, the total of the quote. The
        // status is then read once more, as the second payment must leave it at "Payé".
        QCOMPARE(received, 450.0);
        QVERIFY(isStatus(invoiceNumber, QStringLiteral("Payé")));
        walk().screenshot(m_prefix + QStringLiteral("day-11-paid"));
    }

    // The invoice's PDF, downloaded from its panel and read back.
    void invoicePDF()
    {
        // The step goes nowhere first: it needs the invoice's panel as conversionAndPayments()
        // left it, with its download button shown.
        const QString pdf = m_fixture->sandbox.userPath(QStringLiteral("Factures/facture.pdf"));
        QDir().mkpath(QFileInfo(pdf).absolutePath());
        m_panels->answers.enqueue(QUrl::fromLocalFile(pdf));
        QVERIFY(walk().click(QStringLiteral("downloadButton")));
        QTRY_VERIFY(QFileInfo(pdf).size() > 0);
        QString text;
        // A size above zero shows that writing has begun, not that it is over. pdftotext is
        // therefore run again until it gives some text.
        QTRY_VERIFY(!(text = pdfText(pdf)).isEmpty());
        // The layout option keeps columns and line breaks, which could split an expected phrase.
        // simplified() turns each run of white space into one space, so "Banque   du", a line
        // break and "Rhône" become "Banque du Rhône".
        const QString flat = text.simplified();
        // The company's name is read from the store because the two slots work with different
        // companies. The amount is looked for with a decimal comma, as the document prints it.
        for (const QString &expected : {m_invoiceNumber, store()->companySettings().displayName, QStringLiteral("DURAND Léa"),
                                        QStringLiteral("Coordonnées bancaires"), QStringLiteral("Banque du Rhône"),
                                        QStringLiteral("FR76 3000 6000 0112 3456 7890 189"), QStringLiteral("AGRIFRPP"),
                                        QStringLiteral("Moyens de paiement acceptés"), QStringLiteral("Identité visuelle complète"),
                                        QStringLiteral("450,00")}) {
            QVERIFY2(flat.contains(expected), qPrintable(expected + QStringLiteral(" is missing from: ") + flat));
        }
    }

    // The receipts book's CSV, exported from its tab.
    void receiptsBookCSV()
    {
        QVERIFY(walk().goTo(QStringLiteral("accounting")));
        QQuickItem *tab = nullptr;
        QTRY_VERIFY((tab = walk().shown(QStringLiteral("accountingTab_recipeBook"))));
        QVERIFY(walk().clickItem(tab));
        QTRY_VERIFY(walk().shown(QStringLiteral("receiptsBookEntryCard")));
        walk().screenshot(m_prefix + QStringLiteral("day-12-receipts-book"));
        const QString csv = m_fixture->sandbox.userPath(QStringLiteral("Comptes/livre.csv"));
        QDir().mkpath(QFileInfo(csv).absolutePath());
        m_panels->answers.enqueue(QUrl::fromLocalFile(csv));
        // The floating settings button dims with the page under a card.
        QQuickItem *gear = walk().shown(QStringLiteral("sectionSettingsButtonArea"));
        QVERIFY(gear);
        const QPoint gearPoint = gear->mapToScene(QPointF(gear->width() / 2, 6)).toPoint();
        // Measured before the export card opens, as the reference for the second reading at the
        // same point.
        const int brightBefore = qGray(m_window->grabWindow().pixel(gearPoint));
        QVERIFY(walk().click(QStringLiteral("receiptsBookExportButton")));
        QTRY_VERIFY(walk().textItem(QStringLiteral("Exporter en CSV (Excel / Numbers)")));
        // The card's text can be found before the page beneath has finished dimming, so the second
        // picture is taken after a fixed pause.
        QTest::qWait(400);
        const int brightUnder = qGray(m_window->grabWindow().pixel(gearPoint));
        // The grey level must fall by more than 15 percent. From 200, for instance, the limit is
        // 170: a reading of 169 passes and 170 does not.
        QVERIFY2(brightUnder < brightBefore * 0.85, qPrintable(QStringLiteral("%1 -> %2").arg(brightBefore).arg(brightUnder)));
        walk().screenshot(m_prefix + QStringLiteral("day-12-export-card"));
        QVERIFY(walk().clickText(QStringLiteral("Exporter en CSV (Excel / Numbers)")));
        QTRY_VERIFY(QFileInfo(csv).size() > 0);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(file.readAll());
        QVERIFY2(content.contains(m_invoiceNumber), qPrintable(content));
        // The surname is accepted in either form, since the application shows it in capitals in
        // some places, such as the client picker.
        QVERIFY2(content.contains(QStringLiteral("Durand")) || content.contains(QStringLiteral("DURAND")), qPrintable(content));
        // The book is kept by payment, so both amounts must be there and not just the invoice's
        // total of 450.
        QVERIFY2(content.contains(QStringLiteral("150")) && content.contains(QStringLiteral("300")), qPrintable(content));
    }

    // From the settings to the receipts book's CSV, in the open session.
    void walkTheDay()
    {
        for (const CommercialDocumentItem &document : store()->documents())
            m_known.insert(document.id);
        documentSettings();
        // A failed QVERIFY returns from the step it stands in and not from this function. Without
        // this check after each step, the next would run on a window left half way and bury the
        // first failure under others.
        if (QTest::currentTestFailed())
            return;
        clientThroughItsForm();
        if (QTest::currentTestFailed())
            return;
        serviceThroughItsForm();
        if (QTest::currentTestFailed())
            return;
        quoteWithPickerAndCatalogue();
        if (QTest::currentTestFailed())
            return;
        conversionAndPayments();
        if (QTest::currentTestFailed())
            return;
        invoicePDF();
        if (QTest::currentTestFailed())
            return;
        receiptsBookCSV();
        if (QTest::currentTestFailed())
            return;
        // Checked last, so that it covers the launch as well as the day: init() creates the
        // collector before the view and the window exist.
        QVERIFY2(m_warnings->broken().isEmpty(), qPrintable(m_warnings->broken().join(QLatin1Char('\n'))));
    }

    // The receipts book of a long year: the year menu shows the years
    // whole, and the last card's "Retirer" is not under the floating
    // settings button.
    void receiptsBookOfALongYear()
    {
        // Carries on from the receipts book's tab, where receiptsBookCSV() ended, and does not go
        // there itself.
        QQuickItem *years = walk().waitShown(QStringLiteral("recipeYearDropdown"));
        QVERIFY(years);
        QVERIFY(walk().clickItem(walk().waitShown(QStringLiteral("dropdownPill"), 5000, years)));
        const QString year = QString::number(QDate::currentDate().year());
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = walk().textItem(year)));
        walk().screenshot(m_prefix + QStringLiteral("day-13-year-menu"));
        for (QQuickItem *label : walk().allShown(QStringLiteral("dropdownRowLabel")))
            QVERIFY2(!label->property("truncated").toBool(), qPrintable(label->property("text").toString()));
        QVERIFY(walk().clickText(year));
        // Choosing the year may or may not have closed the menu by now. Escape is sent only if a
        // row is still seen, so that the key does not reach the page when there is no menu to
        // close.
        if (QTest::qWaitFor([&] { return walk().shown(QStringLiteral("dropdownRowLabel")) != nullptr; }, 300))
            walk().key(Qt::Key_Escape);
        QTRY_VERIFY(!walk().shown(QStringLiteral("dropdownRowLabel")));
        QQuickItem *pillLabel = walk().shown(QStringLiteral("dropdownPillLabel"), years);
        QTRY_COMPARE(pillLabel->property("text").toString(), year);
        QVERIFY(!pillLabel->property("truncated").toBool());
        // A second way to see that the year fits: the label has at least the width that its text
        // asks for.
        QVERIFY(pillLabel->width() >= pillLabel->implicitWidth());

        // Down to the last card with the wheel.
        QQuickItem *list = walk().shown(QStringLiteral("receiptsBookList"));
        QVERIFY(list);
        // Each turn is one wheel notch, as Qt counts 120 for a notch. The limit of 80 turns keeps
        // a list that never reaches its end from looping for ever; the wait afterwards leaves time
        // for a movement still under way.
        for (int turn = 0; turn < 80 && !list->property("atYEnd").toBool(); ++turn)
            walk().wheel(list, -120);
        QTRY_VERIFY2(list->property("atYEnd").toBool(),
                     qPrintable(QStringLiteral("contentY %1 of %2, height %3, origin %4")
                                    .arg(list->property("contentY").toReal()).arg(list->property("contentHeight").toReal())
                                    .arg(list->height()).arg(list->property("originY").toReal())));
        QQuickItem *last = nullptr;
        qreal lowest = -1;
        for (QQuickItem *card : walk().allShown(QStringLiteral("receiptsBookEntryCard"), list)) {
            const QPointF corner = card->mapToScene(QPointF(card->width(), card->height()));
            // The lowest bottom edge wins, and among cards on the same row the one furthest right.
            // Corners at (600, 700) and (1200, 700) give 700.06 and 700.12, so the second is
            // taken. The horizontal part stays below 1 for any window narrower than 10000, so a
            // card one pixel lower still wins over it.
            if (corner.y() + corner.x() / 10000 > lowest) {
                lowest = corner.y() + corner.x() / 10000;
                last = card;
            }
        }
        QVERIFY(last);
        walk().screenshot(m_prefix + QStringLiteral("day-14-receipts-book-end"));
        // The count card's figure, looked up at each read: the card may be laid out anew.
        const auto receiptsCount = [&] {
            QQuickItem *card = walk().shown(QStringLiteral("receiptsCountCard"));
            return card ? walk().shownText(QStringLiteral("statCardValue"), card) : QString();
        };
        QTRY_VERIFY(!receiptsCount().isEmpty());
        // Read once a figure is shown and before the removal. From "25", the card must come to
        // show "24": one receipt gone, no more.
        const QString before = receiptsCount();
        QVERIFY(walk().clickItem(walk().waitShown(QStringLiteral("removeReceiptButton"), 5000, last)));
        QTRY_COMPARE(receiptsCount(), QString::number(before.toInt() - 1));
    }

    // Put before the name of each picture. It is empty for the wizard's slot and "sample-" for the
    // other, so that the two do not overwrite each other's pictures.
    QString m_prefix;
    QString m_sessionFile;
    QString m_quoteNumber;
    QString m_invoiceNumber;

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }
    void init()
    {
        // The collector comes first so that it is already there when the view is made. The window
        // is left to each slot, because the sample slot has to write a setting and a session file
        // before loading it.
        m_warnings = std::make_unique<Journey::WarningCollector>();
        m_fixture = std::make_unique<LaunchFixture>();
        m_panels = std::make_unique<FakeFilePanels>();
        m_view = m_fixture->makeView();
        m_known.clear();
        m_prefix.clear();
    }
    void cleanup()
    {
        // The order follows who points to whom: the walker holds the window and the view, the
        // window's QML holds the view, and the view was made by the fixture. The collector goes
        // last, after everything that might still warn.
        m_walk.reset();
        m_window.reset();
        m_view.reset();
        m_panels.reset();
        m_fixture.reset();
        m_warnings.reset();
    }

    void fromTheFirstLaunchToAPaidInvoice()
    {
        firstLaunchThroughTheWizard();
        if (QTest::currentTestFailed())
            return;
        walkTheDay();
    }

    // The same day in the sample session, opened from the session picker.
    void fromAnOpenedSampleSession()
    {
        m_prefix = QStringLiteral("sample-");
        // Written before the window is loaded, so that the welcome card does not stand in front of
        // the session picker; this slot has no step that would dismiss it.
        SettingsWrites::write({{LaunchViewState::betaWelcomeDismissedKey(), true}});
        // Generated from today's date, as receiptsBookOfALongYear() later looks for the current
        // year in the menu.
        AppDatabase sample = SampleSession::generate(QDate::currentDate());
        const QString file = m_fixture->sandbox.userPath(QStringLiteral("Sessions/Atelier Lumière.cdb"));
        StoreSandbox::writeSession(file, sample);
        m_window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                                {{QStringLiteral("contentView"), QVariant::fromValue(m_view.get())}}, QSize(1280, 860));
        QVERIFY(m_window);
        m_walk = std::make_unique<Journey::Walker>(m_window.get(), m_view.get());
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        Notifier::shared().post(Notifier::velbraWindowExpand());
        QTRY_VERIFY(walk().shown(QStringLiteral("launchSessionPicker")));
        QTRY_VERIFY(launchSettled());
        m_panels->answers.enqueue(QUrl::fromLocalFile(file));
        QVERIFY(walk().click(QStringLiteral("openExistingSessionButton")));
        // The code has to be the one that the generated session is locked with, otherwise the wait
        // for the connection below runs out.
        QVERIFY(walk().typeInto(QStringLiteral("lockCodeField"), QStringLiteral("1234")));
        walk().screenshot(m_prefix + QStringLiteral("day-02-lock"));
        QVERIFY(walk().click(QStringLiteral("lockValidateButton")));
        // Allowed 15 seconds instead of the usual 5 of the QTRY macros, as opening a full session
        // can take longer than a change of page.
        QTRY_VERIFY_WITH_TIMEOUT(m_view->sessionIsConnected(), 15000);
        QTRY_VERIFY(!m_view->showLaunchOverlay());
        // Unlike after the wizard, the tour's invitation is optional here: it is put off if it
        // appears within two seconds, and the slot goes on without it otherwise.
        if (QTest::qWaitFor([&] { return walk().shown(QStringLiteral("tutorialLaterButton")) != nullptr; }, 2000))
            QVERIFY(walk().click(QStringLiteral("tutorialLaterButton")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("tutorialIntroCard")));
        walk().screenshot(m_prefix + QStringLiteral("day-03-first-page"));
        walkTheDay();
        if (QTest::currentTestFailed())
            return;
        // Run in this slot alone, because it needs a list long enough to scroll. The wizard's new
        // session has just the day's two payments in its book.
        receiptsBookOfALongYear();
    }
};

QTEST_MAIN(TestFirstDay)
#include "tst_first_day.moc"
