// A new user's first day in the whole main window, by clicks and typing only:
// the first launch and its wizard, the company's details, bank details, logo
// and payment methods, a client made in its form, a service, a quote for that
// client with a line taken from the catalogue, its conversion to an invoice, a
// payment and the status "Payé", the invoice's PDF read back, and the receipts
// book's CSV. With VELBRA_SCREENSHOT_DIR set, each step is saved as a picture.

#include "app/launch_fixture.h"

#include "app/launch_view_state.h"
#include "app/notifier.h"
#include "documents/document_status.h"
#include "components/unsaved_changes.h"
#include "onboarding/onboarding_rules.h"
#include "onboarding/onboarding_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "support/fake_file_panels.h"
#include "support/ui_test.h"

#include "journeys/journey.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestFirstDay : public QObject
{
    Q_OBJECT

    std::unique_ptr<LaunchFixture> m_fixture;
    std::unique_ptr<FakeFilePanels> m_panels;
    std::unique_ptr<ContentView> m_view;
    std::unique_ptr<QQuickView> m_window;
    std::unique_ptr<Journey::Walker> m_walk;
    std::unique_ptr<Journey::WarningCollector> m_warnings;

    Journey::Walker &walk() const { return *m_walk; }
    AppDataStore *store() const { return m_view->store(); }
    LaunchViewState *launch() const
    {
        return m_window->rootObject()->findChild<LaunchViewState *>(QStringLiteral("launchViewState"));
    }
    bool launchSettled() const
    {
        QObject *pages = m_window->rootObject()->findChild<QObject *>(QStringLiteral("launchPages"));
        return pages && !pages->property("busy").toBool();
    }
    bool atStep(int step) const
    {
        return launch() && launch()->phase() == LaunchViewState::Onboarding && launch()->onboardingStep() == step
            && launchSettled() && walk().shown(QStringLiteral("launchOnboardingPage"));
    }
    SheetChain *chain() const { return m_view->sheets()->chain(); }

    // The text pdftotext reads from a PDF file.
    static QString pdfText(const QString &path)
    {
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
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        Notifier::shared().post(Notifier::velbraWindowExpand());

        // The beta welcome greets a first launch.
        QVERIFY(walk().waitShown(QStringLiteral("betaStartButton")));
        walk().screenshot(QStringLiteral("day-01-welcome"));
        QVERIFY(walk().click(QStringLiteral("betaStartButton")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("betaCard")));
        QTRY_VERIFY(walk().shown(QStringLiteral("launchSessionPicker")));
        QTRY_VERIFY(launchSettled());
        QVERIFY(walk().click(QStringLiteral("newSessionTile")));
        QTRY_VERIFY(atStep(1));

        QVERIFY(walk().click(QStringLiteral("appearanceCard_Clair")));
        QVERIFY(walk().click(QStringLiteral("appearanceContinueButton")));
        QTRY_VERIFY(atStep(2));
        QVERIFY(walk().typeInto(QStringLiteral("sessionNameField"), QStringLiteral("Atelier Rivière")));
        QVERIFY(walk().click(QStringLiteral("identityContinueButton")));
        QTRY_VERIFY(atStep(3));

        m_sessionFile = m_fixture->sandbox.userPath(QStringLiteral("Mes sessions/Atelier.cdb"));
        m_panels->answers.enqueue(QUrl::fromLocalFile(m_sessionFile));
        QVERIFY(walk().click(QStringLiteral("databaseLocationCard")));
        QVERIFY(walk().click(QStringLiteral("locationContinueButton")));
        QTRY_VERIFY(atStep(4));

        QVERIFY(walk().typeInto(QStringLiteral("codeField"), QStringLiteral("2468")));
        QVERIFY(walk().typeInto(QStringLiteral("codeConfirmField"), QStringLiteral("2468")));
        QVERIFY(walk().click(QStringLiteral("codeContinueButton")));
        QTRY_VERIFY(atStep(5));

        const QString question = OnboardingRules::predefinedSecurityQuestions().at(1);
        QVERIFY(walk().click(QStringLiteral("questionPicker")));
        QVERIFY(walk().clickText(question));
        QTRY_COMPARE(launch()->onboarding()->securityQAs().first().selection, question);
        QVERIFY(walk().typeInto(QStringLiteral("answerField"), QStringLiteral("Lyon")));
        QVERIFY(walk().click(QStringLiteral("questionsContinueButton")));
        QTRY_VERIFY(atStep(6));

        QVERIFY(walk().click(QStringLiteral("modulesContinueButton")));
        QTRY_VERIFY(atStep(7));

        QVERIFY(walk().typeInto(QStringLiteral("companyDisplayNameField"), QStringLiteral("Studio Créatif")));
        QVERIFY(walk().typeInto(QStringLiteral("companySiretField"), QStringLiteral("12345678900012")));
        QVERIFY(walk().typeInto(QStringLiteral("companyAddress1Field"), QStringLiteral("4 rue des Lilas")));
        QVERIFY(walk().typeInto(QStringLiteral("companyAddress2Field"), QStringLiteral("69001 Lyon")));
        walk().screenshot(QStringLiteral("day-02-company-step"));
        QVERIFY(walk().click(QStringLiteral("companySaveButton")));
        QTRY_VERIFY(atStep(8));
        QVERIFY(walk().click(QStringLiteral("startButton")));
        QTRY_VERIFY(m_view->sessionIsConnected());
        QTRY_VERIFY(!m_view->showLaunchOverlay());

        // The guided tour's invitation: later.
        QVERIFY(walk().click(QStringLiteral("tutorialLaterButton")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("tutorialIntroCard")));
        walk().screenshot(QStringLiteral("day-03-first-page"));
    }

    // The documents settings sheet, reached by the section's settings button:
    // the company's details, the logo, the bank details and the methods.
    void documentSettings()
    {
        QVERIFY(walk().goTo(QStringLiteral("documents")));
        QVERIFY(walk().click(QStringLiteral("sectionSettingsButton")));
        QTRY_VERIFY(walk().shown(QStringLiteral("documentSettingsSheet")));
        if (!walk().shown(QStringLiteral("companyField_ownerName")))
            QVERIFY(walk().click(QStringLiteral("sectionHeader_company")));
        QVERIFY(walk().typeInto(QStringLiteral("companyField_ownerName"), QStringLiteral("Camille Rivière")));
        QVERIFY(walk().typeInto(QStringLiteral("companyField_legalStatus"), QStringLiteral("Micro-entrepreneur")));

        const QString logo = m_fixture->sandbox.userPath(QStringLiteral("Images/logo.png"));
        QDir().mkpath(QFileInfo(logo).absolutePath());
        QImage image(120, 60, QImage::Format_ARGB32);
        image.fill(QColor(30, 90, 200));
        QVERIFY(image.save(logo));
        m_panels->answers.enqueue(QUrl::fromLocalFile(logo));
        QVERIFY(walk().click(QStringLiteral("chooseLogoButton")));
        QTRY_VERIFY(walk().shown(QStringLiteral("invoiceLogoImage")));

        QVERIFY(walk().click(QStringLiteral("sectionHeader_bankInfo")));
        QVERIFY(walk().typeInto(QStringLiteral("companyField_bankName"), QStringLiteral("Banque du Rhône")));
        QVERIFY(walk().typeInto(QStringLiteral("companyField_bankIBAN"), QStringLiteral("FR76 3000 6000 0112 3456 7890 189")));
        QVERIFY(walk().typeInto(QStringLiteral("companyField_bankBIC"), QStringLiteral("AGRIFRPP")));
        QVERIFY(walk().typeInto(QStringLiteral("companyField_bankAccountName"), QStringLiteral("Camille Rivière")));
        for (const QString &method : {QStringLiteral("Virement bancaire"), QStringLiteral("Chèque")}) {
            QQuickItem *card = walk().waitShown(QStringLiteral("paymentMethodCard_") + method);
            QVERIFY(card);
            if (!card->property("modelData").toMap().value(QStringLiteral("selected")).toBool())
                QVERIFY(walk().clickItem(card));
        }
        walk().screenshot(QStringLiteral("day-04-document-settings"));
        QVERIFY(walk().click(QStringLiteral("settingsSaveButton")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("documentSettingsSheet")));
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
        walk().screenshot(QStringLiteral("day-05-client-form"));
        QVERIFY(walk().click(QStringLiteral("clientFormSave")));
        QTRY_VERIFY(!chain()->isOpen(QStringLiteral("clientForm")));
        QTRY_COMPARE(store()->clients().size(), 1);
        QCOMPARE(store()->clients().first().lastName, QStringLiteral("Durand"));
    }

    // A service through the catalogue's form.
    void serviceThroughItsForm()
    {
        QVERIFY(walk().goTo(QStringLiteral("services")));
        QVERIFY(walk().click(QStringLiteral("headerAddButton")));
        QTRY_VERIFY(walk().shown(QStringLiteral("serviceFormSheet")));
        QVERIFY(walk().typeInto(QStringLiteral("serviceTitleField"), QStringLiteral("Création de logo")));
        QVERIFY(walk().typeInto(QStringLiteral("servicePriceField"), QStringLiteral("450")));
        walk().screenshot(QStringLiteral("day-06-service-form"));
        QVERIFY(walk().click(QStringLiteral("serviceFormSave")));
        QTRY_VERIFY(!walk().shown(QStringLiteral("serviceFormSheet")));
        QTRY_COMPARE(store()->services().size(), 1);
        QCOMPARE(store()->services().first().title, QStringLiteral("Création de logo"));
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
        QCOMPARE(walk().shown(QStringLiteral("documentEditorTitle"))->property("text").toString(), QStringLiteral("Nouveau devis"));

        QVERIFY(walk().click(QStringLiteral("clientPickerButton")));
        QQuickItem *search = walk().waitShown(QStringLiteral("clientPickerSearch"));
        QVERIFY(search);
        QTRY_VERIFY(search->hasActiveFocus());
        walk().type(QStringLiteral("dur"));
        QVERIFY(walk().click(QStringLiteral("clientPickerClientRow")));
        QTRY_COMPARE(walk().shown(QStringLiteral("clientPickerFieldText"))->property("text").toString(),
                     QStringLiteral("DURAND Léa"));

        QVERIFY(walk().click(QStringLiteral("catalogButton")));
        QVERIFY(walk().clickText(QStringLiteral("Création de logo")));
        // The catalogue closes with the choice.
        QTRY_VERIFY(!walk().textItem(QStringLiteral("Aucun")));
        QTRY_COMPARE(walk().shown(QStringLiteral("lineTitleField"))->property("text").toString(),
                     QStringLiteral("Création de logo"));
        walk().screenshot(QStringLiteral("day-07-quote-form"));
        QVERIFY(walk().click(QStringLiteral("documentSaveButton")));
        QTRY_VERIFY(!chain()->isOpen(QStringLiteral("documentForm")));
        QTRY_COMPARE(store()->documents().size(), 1);
        const CommercialDocumentItem quote = store()->documents().first();
        QCOMPARE(quote.kind, CommercialDocumentKind::quote);
        QCOMPARE(quote.clientID, std::optional<QUuid>(store()->clients().first().id));
        QCOMPARE(quote.lines.size(), 1);
        QCOMPARE(CommercialDocumentLine::linesTotalTTC(quote.lines), 450.0);
        m_quoteNumber = quote.number;
    }

    const CommercialDocumentItem *documentNumbered(const QString &number) const
    {
        for (const CommercialDocumentItem &document : store()->documents()) {
            if (document.number == number)
                return &document;
        }
        return nullptr;
    }
    QString statusOf(const QString &number) const
    {
        const CommercialDocumentItem *document = documentNumbered(number);
        return document ? DocumentStatus::documentStatusName(*document, DocumentStatus::Statuses::of(*store())) : QString();
    }
    bool isStatus(const QString &number, const QString &status) const
    {
        return statusOf(number).compare(status, Qt::CaseInsensitive) == 0;
    }
    bool chooseStatus(const QString &status)
    {
        if (!walk().click(QStringLiteral("statusMenuButton")))
            return false;
        walk().screenshot(QStringLiteral("day-status-menu-") + status);
        if (!walk().click(QStringLiteral("statusEntry_") + status))
            return false;
        // Leaving the draft freezes the document: the card asks first.
        if (QTest::qWaitFor([&] { return walk().textItem(QStringLiteral("Confirmer")) != nullptr; }, 1000)) {
            walk().screenshot(QStringLiteral("day-freeze-") + status);
            return walk().clickText(QStringLiteral("Confirmer"));
        }
        return true;
    }

    // The quote accepted and converted; the invoice sent, partly paid by a
    // payment, then marked paid by bank transfer.
    void conversionAndPayments()
    {
        QVERIFY(walk().click(QStringLiteral("documentCard_") + m_quoteNumber));
        QTRY_VERIFY(walk().shown(QStringLiteral("documentDetailPanel")));
        walk().screenshot(QStringLiteral("day-08-quote-detail"));
        QVERIFY(chooseStatus(QStringLiteral("Validé")));
        QTRY_VERIFY2(isStatus(m_quoteNumber, QStringLiteral("Validé")), qPrintable(statusOf(m_quoteNumber)));
        walk().screenshot(QStringLiteral("day-08-quote-accepted"));
        QVERIFY(walk().click(QStringLiteral("convertChip")));
        QTRY_COMPARE(store()->documents().size(), 2);
        QString invoiceNumber;
        for (const CommercialDocumentItem &document : store()->documents()) {
            if (document.kind == CommercialDocumentKind::invoice)
                invoiceNumber = document.number;
        }
        QVERIFY(!invoiceNumber.isEmpty());
        m_invoiceNumber = invoiceNumber;
        QQuickItem *number = nullptr;
        if (!QTest::qWaitFor([&] {
                number = walk().shown(QStringLiteral("detailNumber"));
                return number && number->property("text").toString() == invoiceNumber;
            }, 3000))
            QVERIFY(walk().click(QStringLiteral("documentCard_") + invoiceNumber));
        QTRY_COMPARE(walk().shown(QStringLiteral("detailNumber"))->property("text").toString(), invoiceNumber);

        QVERIFY(chooseStatus(QStringLiteral("Envoyé")));
        QTRY_VERIFY(isStatus(invoiceNumber, QStringLiteral("Envoyé")));

        // "Payé" with a first payment of 150 € by bank transfer.
        QVERIFY(chooseStatus(QStringLiteral("Payé")));
        QQuickItem *confirmation = walk().waitShown(QStringLiteral("paymentConfirmationSheet"));
        QVERIFY(confirmation);
        QVERIFY(walk().click(QStringLiteral("specificAmountButton")));
        QVERIFY(walk().typeInto(QStringLiteral("paymentAmountField"), QStringLiteral("150")));
        QVERIFY(walk().clickText(QStringLiteral("Virement bancaire")));
        walk().screenshot(QStringLiteral("day-09-paid-confirmation"));
        QVERIFY(walk().click(QStringLiteral("paymentConfirmButton")));
        QVERIFY(walk().click(QStringLiteral("questionConfirmButton")));
        QTRY_VERIFY(isStatus(invoiceNumber, QStringLiteral("Payé")));
        QTRY_COMPARE(documentNumbered(invoiceNumber)->encaissements.size(), 1);
        QCOMPARE(documentNumbered(invoiceNumber)->encaissements.first().amount, 150.0);
        QTRY_VERIFY(!walk().shown(QStringLiteral("paymentConfirmationSheet")));

        // The rest, added in the settlement's section.
        QQuickItem *panel = walk().shown(QStringLiteral("documentDetailPanel"));
        QVERIFY(panel);
        if (!walk().shown(QStringLiteral("addPaymentButton"), panel))
            QVERIFY(walk().click(QStringLiteral("sectionHeader_reglement")));
        QQuickItem *add = nullptr;
        QTRY_VERIFY((add = walk().shown(QStringLiteral("addPaymentButton"), panel)));
        QVERIFY(walk().clickItem(add));
        QQuickItem *sheet = walk().waitShown(QStringLiteral("addEncaissementSheet"));
        QVERIFY(sheet);
        QVERIFY(walk().typeIntoItem(walk().shown(QStringLiteral("addPaymentAmountField"), sheet), QStringLiteral("300")));
        walk().screenshot(QStringLiteral("day-10-payment"));
        QVERIFY(walk().clickItem(walk().shown(QStringLiteral("addPaymentButton"), sheet)));
        QTRY_COMPARE(documentNumbered(invoiceNumber)->encaissements.size(), 2);
        double received = 0;
        for (const auto &payment : documentNumbered(invoiceNumber)->encaissements)
            received += payment.amount;
        QCOMPARE(received, 450.0);
        QVERIFY(isStatus(invoiceNumber, QStringLiteral("Payé")));
        walk().screenshot(QStringLiteral("day-11-paid"));
    }

    // The invoice's PDF, downloaded from its panel and read back.
    void invoicePDF()
    {
        const QString pdf = m_fixture->sandbox.userPath(QStringLiteral("Factures/facture.pdf"));
        QDir().mkpath(QFileInfo(pdf).absolutePath());
        m_panels->answers.enqueue(QUrl::fromLocalFile(pdf));
        QVERIFY(walk().click(QStringLiteral("downloadButton")));
        QTRY_VERIFY(QFileInfo(pdf).size() > 0);
        QString text;
        QTRY_VERIFY(!(text = pdfText(pdf)).isEmpty());
        const QString flat = text.simplified();
        for (const QString &expected : {m_invoiceNumber, QStringLiteral("Studio Créatif"), QStringLiteral("DURAND Léa"),
                                        QStringLiteral("Coordonnées bancaires"), QStringLiteral("Banque du Rhône"),
                                        QStringLiteral("FR76 3000 6000 0112 3456 7890 189"), QStringLiteral("AGRIFRPP"),
                                        QStringLiteral("Moyens de paiement acceptés"), QStringLiteral("Création de logo"),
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
        walk().screenshot(QStringLiteral("day-12-receipts-book"));
        const QString csv = m_fixture->sandbox.userPath(QStringLiteral("Comptes/livre.csv"));
        QDir().mkpath(QFileInfo(csv).absolutePath());
        m_panels->answers.enqueue(QUrl::fromLocalFile(csv));
        QVERIFY(walk().click(QStringLiteral("receiptsBookExportButton")));
        QVERIFY(walk().clickText(QStringLiteral("Exporter en CSV (Excel / Numbers)")));
        QTRY_VERIFY(QFileInfo(csv).size() > 0);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(file.readAll());
        QVERIFY2(content.contains(m_invoiceNumber), qPrintable(content));
        QVERIFY2(content.contains(QStringLiteral("Durand")) || content.contains(QStringLiteral("DURAND")), qPrintable(content));
        QVERIFY2(content.contains(QStringLiteral("150")) && content.contains(QStringLiteral("300")), qPrintable(content));
    }

    QString m_sessionFile;
    QString m_quoteNumber;
    QString m_invoiceNumber;

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }
    void init()
    {
        m_warnings = std::make_unique<Journey::WarningCollector>();
        m_fixture = std::make_unique<LaunchFixture>();
        m_panels = std::make_unique<FakeFilePanels>();
        m_view = m_fixture->makeView();
    }
    void cleanup()
    {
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
        documentSettings();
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
        QVERIFY2(m_warnings->broken().isEmpty(), qPrintable(m_warnings->broken().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestFirstDay)
#include "tst_first_day.moc"
