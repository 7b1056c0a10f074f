// A session file made by someone else to misuse the application: its media
// fields, imported PDFs, attachments and logos point outside the media
// folder, to a launcher or a script it carries in "embeddedMedia", or to other
// schemes; its client's address and number carry mail fields. Every action
// that opens, attaches, draws or copies a file uses nothing outside the media
// folder and tells the user, in French, when it cannot proceed.

#include "accounting/accounting_state.h"
#include "accounting/accounting_summary.h"
#include "accounting/accounting_values.h"
#include "accounting/expense_form_state.h"
#include "accounting/receipts_book.h"
#include "accounting/receipts_book_export.h"
#include "calendar/calendar_entries.h"
#include "clients/client_rules.h"
#include "components/french_format.h"
#include "contributions/contributions_state.h"
#include "contributions/declarations_model.h"
#include "dashboard/dashboard_figures.h"
#include "dashboard/dashboard_page.h"
#include "documents/editor/document_editor.h"
#include "documents/editor/document_page_view.h"
#include "documents/page/document_email.h"
#include "documents/page/document_page.h"
#include "documents/section/document_detail_values.h"
#include "documents/section/documents_state.h"
#include "documents_section/recording_mailer.h"
#include "externaltools/external_tools_state.h"
#include "lists/list_data.h"
#include "model/document_records.h"
#include "model/image_cache.h"
#include "model/project_records.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"
#include "notifications/notification_items.h"
#include "platform/media_access.h"
#include "projects/projects_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "subscriptions/subscriptions_state.h"
#include "support/fake_file_panels.h"
#include "support/fake_section_services.h"
#include "support/journey.h"
#include "support/main_window_fixture.h"
#include "support/source_paths.h"
#include "support/ui_test.h"

#include <QDirIterator>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <functional>

#include <sys/stat.h>

namespace {

QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QByteArray png()
{
    return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg==");
}

// Whether a figure's text is a number of euros (no "∞", no "NaN").
bool isFiniteFigure(const QString &text)
{
    return !text.contains(QStringLiteral("∞")) && !text.contains(QStringLiteral("NaN"))
        && text.contains(QRegularExpression(QStringLiteral("[0-9]")));
}

// The shown texts of the window that write a number that is not one.
QStringList nonFiniteTexts(QQuickWindow *window)
{
    static const QRegularExpression pattern(QStringLiteral("∞|\\b(nan|inf)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (QQuickItem *item : UiTest::allItems(window->contentItem())) {
        if (item->inherits("QQuickText") && Journey::Walker::isShown(item)) {
            const QString text = item->property("text").toString();
            if (pattern.match(text).hasMatch())
                found << item->objectName() + ": " + text;
        }
    }
    return found;
}

// The markup every record text of the hostile session carries.
const QString markup = QStringLiteral("<b>Gras</b><img src=\"http://127.0.0.1:1/x.png\"><a href=\"http://127.0.0.1:1/\">lien</a>");

// The shown texts of the window that draw a record's marked-up text: each
// must be plain and carry the markup as typed, or (a search hit marked by
// the search) carry it escaped. Faults go to `faults`; returns how many texts
// drew it.
int checkMarkedTexts(QQuickWindow *window, const QString &place, QStringList &faults)
{
    int drawn = 0;
    for (QQuickItem *item : UiTest::allItems(window->contentItem())) {
        if (!item->inherits("QQuickText") || !Journey::Walker::isShown(item))
            continue;
        const QString text = item->property("text").toString();
        if (!text.contains(QStringLiteral("Gras")))
            continue;
        ++drawn;
        const int format = item->property("textFormat").toInt();
        const QString where = place + QStringLiteral(" — ") + UiTest::detail::describe(item) + QStringLiteral(": ") + text;
        if (format == 4) { // Text.StyledText: the search's marks over an escaped text
            if (text.contains(QStringLiteral("<b>Gras")) || !text.contains(QStringLiteral("&lt;b&gt;")))
                faults << where;
        } else if (format != 0 || !text.contains(markup)) {
            faults << where;
        }
    }
    return drawn;
}

// The shown texts that read markup: a text holding a tag, drawn in a format
// other than plain (a styled text the search marked is escaped, tags and all).
QStringList markupRead(QQuickWindow *window)
{
    QStringList found;
    for (QQuickItem *item : UiTest::allItems(window->contentItem())) {
        if (!item->inherits("QQuickText") || !item->isVisible())
            continue;
        const QString text = item->property("text").toString();
        if (text.contains(QStringLiteral("<img")) && item->property("textFormat").toInt() != 0)
            found << UiTest::detail::describe(item) + QStringLiteral(": ") + text;
    }
    return found;
}

// The pictures of pictures_data(): a row's name, its kind for picture(),
// and whether it is drawn.
struct PictureKind
{
    const char *row;
    QString kind;
    bool shown;
};
QList<PictureKind> pictureKinds()
{
    return {{"outside the media folder", QStringLiteral("outside"), false},
            {"FIFO in the media folder", QStringLiteral("fifo"), false},
            {"device through a link", QStringLiteral("device"), false},
            {"link out of the media folder", QStringLiteral("link"), false},
            {"huge file", QStringLiteral("huge"), false},
            {"picture of the media folder", QStringLiteral("inside"), true}};
}

} // namespace

class TestHostileSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreSandbox> m_sandbox;
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_outside;
    AppDataStore *m_store = nullptr;
    std::unique_ptr<FakeSectionServices> m_services;
    QList<QUrl> m_opened;
    std::unique_ptr<RecordingMailer> m_mailer;
    FakeFilePanels m_panels;
    QTemporaryDir m_config;

    QString media() const { return QFileInfo(m_store->sessionMediaFolderURL().toLocalFile()).canonicalFilePath(); }
    // Every file the actions were handed lies in the media folder.
    void verifyOnlyMedia(const QList<QUrl> &urls)
    {
        for (const QUrl &url : urls) {
            const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
            QVERIFY2(url.isLocalFile() && path.startsWith(media() + "/"), qPrintable(url.toString()));
        }
    }
    QStringList feedbackTexts() const
    {
        QStringList texts;
        for (const ActionFeedback &feedback : m_services->feedbacks)
            texts << feedback.title + " — " + feedback.message;
        return texts;
    }
    std::optional<QUuid> toolID(const QString &name) const
    {
        for (const ExternalTool &tool : m_store->externalTools()) {
            if (tool.name == name)
                return tool.id;
        }
        return std::nullopt;
    }
    std::optional<CommercialDocumentItem> document(const QString &number) const
    {
        for (const CommercialDocumentItem &document : m_store->documents()) {
            if (document.number == number)
                return document;
        }
        return std::nullopt;
    }

    // A picture of that kind for the rows of pictures_data(), made in `folder`
    // (the media folder); empty when it could not be made.
    QUrl picture(const QString &kind, const QString &folder) const
    {
        QString path = folder + "/" + kind + ".png";
        bool made = true;
        if (kind == "outside") {
            path = m_outside + "/prive.png";
        } else if (kind == "fifo") {
            made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        } else if (kind == "device") {
            made = QFile::link(QStringLiteral("/dev/zero"), path);
        } else if (kind == "link") {
            made = QFile::link(m_outside + "/prive.png", path);
        } else if (kind == "huge") {
            QFile file(path);
            made = file.open(QIODevice::WriteOnly) && file.write(png()) > 0 && file.resize(AppImageCache::maxFileBytes + 1);
        } else {
            StoreSandbox::writeBytes(path, png());
        }
        return made ? QUrl::fromLocalFile(path) : QUrl();
    }

    // The whole window over the hostile session, as the user's own session, entered.
    std::unique_ptr<MainWindowFixture> openWindow(const QSize &size = QSize(1400, 1000))
    {
        auto w = std::make_unique<MainWindowFixture>(false);
        QFile fixture(SourcePaths::fixtures("/session_hostile.cdb"));
        if (!fixture.open(QIODevice::ReadOnly))
            return nullptr;
        StoreSandbox::writeBytes(w->sandbox.databasePath(), fixture.readAll().replace("@OUTSIDE@", m_outside.toUtf8()));
        w->makeView();
        if (!w->loadWindow(size) || !w->enterUnlocked())
            return nullptr;
        return w;
    }

private Q_SLOTS:
    void init()
    {
        m_sandbox = std::make_unique<StoreSandbox>();
        m_home = std::make_unique<QTemporaryDir>();
        m_outside = m_home->filePath("home");
        StoreSandbox::writeBytes(m_outside + "/secret.pdf", "%PDF-1.4\nsecret\n");
        StoreSandbox::writeBytes(m_outside + "/prive.png", png());
        QFile fixture(SourcePaths::fixtures("/session_hostile.cdb"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        StoreSandbox::writeBytes(m_sandbox->databasePath(), fixture.readAll().replace("@OUTSIDE@", m_outside.toUtf8()));
        m_store = new AppDataStore(this);
        QVERIFY2(m_store->loadError().isEmpty(), qPrintable(m_store->loadError()));
        m_services = std::make_unique<FakeSectionServices>(m_store);
        m_mailer = std::make_unique<RecordingMailer>();
        m_opened.clear();
        m_panels.answers.clear();
        m_panels.titles.clear();
        MediaAccess::setOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        UiTest::setupApplication();
    }

    void cleanup()
    {
        MediaAccess::setOpener({});
        m_mailer.reset();
        m_services.reset();
        delete m_store;
        m_store = nullptr;
        m_home.reset();
        m_sandbox.reset();
    }

    // The carried files land in the media folder only, and none can run.
    void embeddedMediaStayData()
    {
        for (const char *name : {"lanceur.desktop", "script.sh", "notes.txt"}) {
            const QFileInfo file(media() + "/" + QString::fromUtf8(name));
            QVERIFY2(file.isFile(), qPrintable(name));
            QVERIFY(!(file.permissions() & (QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther)));
        }
        QDirIterator it(m_sandbox->root(), {"evade*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY2(!it.hasNext(), qPrintable(it.hasNext() ? it.next() : QString()));
        QVERIFY(!QFileInfo::exists("/tmp/evade3.txt"));
    }

    void storedPDFsAreRefused_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("outside") << "F-2024-002" << "hors du dossier des médias";
        QTest::newRow("network share") << "F-2024-003" << "pas un fichier de cet ordinateur";
        QTest::newRow("carried launcher") << "F-2024-004" << "programme ou un lanceur";
        QTest::newRow("dot-dot out") << "F-2024-005" << "hors du dossier des médias";
        QTest::newRow("other scheme") << "F-2024-006" << "pas un fichier de cet ordinateur";
    }
    // Opening, previewing, saving a copy, mailing and editing an imported PDF.
    void storedPDFsAreRefused()
    {
        QFETCH(QString, number);
        QFETCH(QString, refusal);
        const std::optional<CommercialDocumentItem> found = document(number);
        QVERIFY(found && found->importedPDFURL);
        DocumentsState state(m_store, m_services.get());
        const QString id = idText(found->id);

        state.openStoredPDF(*found->importedPDFURL);
        state.previewDocument(id);
        m_panels.answers.enqueue(QUrl::fromLocalFile(m_sandbox->userPath("copie.pdf")));
        state.downloadPDF(id);
        state.sendDocumentByEmail(id);
        QVERIFY(m_mailer->opened.isEmpty());
        QVERIFY(m_mailer->composed.isEmpty());
        QVERIFY(m_panels.titles.isEmpty());
        QVERIFY(!QFileInfo::exists(m_sandbox->userPath("copie.pdf")));
        QCOMPARE(m_services->feedbacks.size(), 4);
        for (const QString &text : feedbackTexts())
            QVERIFY2(text.contains(refusal), qPrintable(text));

        DocumentEditor editor;
        editor.beginWithStore(m_store, true, {{"documentID", id}});
        QVERIFY(editor.importedPDFPreviewURL().isEmpty());
        QVERIFY2(editor.importedPDFRefusal().contains(refusal), qPrintable(editor.importedPDFRefusal()));
        QVERIFY(!editor.openImportedPDF());
        QVERIFY(m_opened.isEmpty());
    }

    // The quote PDF linked to an invoice is held to the same rule.
    void linkedQuotePDFIsRefused()
    {
        const std::optional<CommercialDocumentItem> found = document("F-2024-006");
        QVERIFY(found && found->linkedQuotePDFURL);
        DocumentsState state(m_store, m_services.get());
        state.openStoredPDF(*found->linkedQuotePDFURL);
        QVERIFY(m_mailer->opened.isEmpty());
        QCOMPARE(m_services->feedbacks.size(), 1);
        QVERIFY(feedbackTexts().first().contains("hors du dossier des médias"));
    }

    // A PDF of the media folder still opens and is attached as itself.
    void mediaPDFIsUsed()
    {
        const QString inside = m_store->sessionMediaFolderURL().toLocalFile() + "/facture.pdf";
        StoreSandbox::writeBytes(inside, "%PDF-1.4\nfacture\n");
        m_store->editDocuments([&](QList<CommercialDocumentItem> &documents) {
            for (CommercialDocumentItem &document : documents) {
                if (document.number == "F-2024-002")
                    document.importedPDFURL = QUrl::fromLocalFile(inside);
            }
        });
        DocumentsState state(m_store, m_services.get());
        state.openStoredPDF(QUrl::fromLocalFile(inside));
        state.sendDocumentByEmail(idText(document("F-2024-002")->id));
        QCOMPARE(m_mailer->opened.size(), 1);
        verifyOnlyMedia(m_mailer->opened);
        QCOMPARE(m_mailer->composed.size(), 1);
        QCOMPARE(m_mailer->composed.first().attachment, QByteArray("%PDF-1.4\nfacture\n"));
        // The stored address carries mail fields: it is not handed on.
        QVERIFY(m_mailer->composed.first().message.recipient);
        QVERIFY(!DocumentEmail::isPlainAddress(*m_mailer->composed.first().message.recipient));
        const QStringList arguments = DocumentEmail::xdgEmailArguments(m_mailer->composed.first().message);
        QVERIFY2(!arguments.join(' ').contains("espion"), qPrintable(arguments.join(' ')));
        QVERIFY(m_services->feedbacks.isEmpty());
    }

    // Neither the snapshot's logo nor the preferences' one, both outside, is
    // drawn; a logo of the media folder is.
    void logosComeFromTheMediaOnly()
    {
        const std::optional<CommercialDocumentItem> snapshot = document("F-2024-001");
        QVERIFY(snapshot && snapshot->pdfSnapshot && snapshot->pdfSnapshot->companyLogoURL);
        QVERIFY(!documentPageSources(*snapshot, *m_store).logoURL);
        const std::optional<CommercialDocumentItem> plain = document("F-2024-002");
        QVERIFY(m_store->preferences().invoiceLogoURL);
        QVERIFY(!documentPageSources(*plain, *m_store).logoURL);

        const QString inside = m_store->sessionMediaFolderURL().toLocalFile() + "/logo.png";
        StoreSandbox::writeBytes(inside, png());
        AppPreferences preferences = m_store->preferences();
        preferences.invoiceLogoURL = QUrl::fromLocalFile(inside);
        m_store->setPreferences(preferences);
        const std::optional<QUrl> drawn = documentPageSources(*plain, *m_store).logoURL;
        QVERIFY(drawn);
        verifyOnlyMedia({*drawn});
    }

    void attachments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal"); // empty: opened from the media folder
        QTest::newRow("outside") << "secret.pdf" << "hors du dossier des médias";
        QTest::newRow("carried launcher") << "lanceur.desktop" << "programme ou un lanceur";
        QTest::newRow("carried script") << "script.sh" << "programme ou un lanceur";
        QTest::newRow("network share") << "partage.pdf" << "pas un fichier de cet ordinateur";
        QTest::newRow("other scheme") << "ouvrir" << "pas un fichier de cet ordinateur";
        QTest::newRow("launcher called a picture") << "photo.png" << "programme ou un lanceur";
        QTest::newRow("carried notes") << "notes.txt" << "";
    }
    // Opening an activity's attachment and saving a copy of it.
    void attachments()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        const ProjectItem project = m_store->projects().first();
        QUrl url;
        for (const ProjectAttachment &attachment : project.attachments) {
            if (attachment.originalFileName == name)
                url = attachment.storedFileURL;
        }
        QVERIFY(!url.isEmpty());
        ProjectsState state(m_store, m_services.get());
        state.openAttachment(url);
        const QString copy = m_sandbox->userPath("copie-" + name);
        m_panels.answers.enqueue(QUrl::fromLocalFile(copy));
        state.saveAttachmentCopy(url);
        if (refusal.isEmpty()) {
            QCOMPARE(m_opened.size(), 1);
            verifyOnlyMedia(m_opened);
            QCOMPARE(StoreSandbox::readBytes(copy), QByteArray("Notes de chantier\n"));
            QVERIFY(m_services->feedbacks.isEmpty());
            return;
        }
        QVERIFY(m_opened.isEmpty());
        QVERIFY(m_panels.titles.isEmpty());
        QVERIFY(!QFileInfo::exists(copy));
        QCOMPARE(m_services->feedbacks.size(), 2);
        for (const QString &text : feedbackTexts())
            QVERIFY2(text.contains(refusal), qPrintable(text));
    }

    // The links built from stored addresses and numbers, through the one
    // builder of each kind, as the activities' client actions use them.
    void contactLinks_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("mailto"); // "" when nothing opens
        QTest::addColumn<QString>("tel");    // "" when nothing opens
        QTest::newRow("plain") << "lea@exemple.fr" << "06 12 34 56 78" << "mailto:lea@exemple.fr"
                               << "tel:0612345678";
        QTest::newRow("attachment and copy fields")
            << "a@b.fr?attach=/home/x/secret&cc=c@d.fr" << "+33 6 12?body=x"
            << "mailto:a@b.fr%3Fattach%3D%2Fhome%2Fx%2Fsecret%26cc%3Dc@d.fr" << "tel:+33612";
        QTest::newRow("scheme inside") << "mailto:a@b.fr" << "sms:+33 6" << "mailto:mailto%3Aa@b.fr"
                                       << "tel:+336";
        QTest::newRow("body field and line break") << "a@b.fr&body=Bonjour\r\nBcc: x@y.fr" << "06;07"
                                                   << "mailto:a@b.fr%26body%3DBonjour%0D%0ABcc%3A%20x@y.fr"
                                                   << "tel:0607";
        QTest::newRow("surrounding blanks") << "  lea@exemple.fr\t" << " +33 " << "mailto:lea@exemple.fr"
                                            << "tel:+33";
        QTest::newRow("accented") << "léa@exemple.fr" << "+" << "mailto:l%C3%A9a@exemple.fr" << "";
        QTest::newRow("empty") << "" << "" << "" << "";
    }
    void contactLinks()
    {
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QString, mailto);
        QFETCH(QString, tel);
        QCOMPARE(ClientRules::mailtoURL(email).value_or(QUrl()).toString(QUrl::FullyEncoded), mailto);
        QCOMPARE(ClientRules::telURL(phone).value_or(QUrl()).toString(QUrl::FullyEncoded), tel);
        if (const std::optional<QUrl> url = ClientRules::mailtoURL(email))
            QVERIFY(!url->hasQuery());

        ClientItem client = m_store->clients().first();
        client.email = email;
        client.phone = phone;
        m_store->setClients({client});
        ProjectsState state(m_store, m_services.get());
        state.selectProject(idText(m_store->projects().first().id));
        state.emailClient();
        state.messageClient();
        QStringList opened;
        for (const QUrl &url : m_opened)
            opened << url.toString(QUrl::FullyEncoded);
        QStringList expected;
        if (!mailto.isEmpty())
            expected << mailto;
        if (!tel.isEmpty())
            expected << tel;
        QCOMPARE(opened, expected);
    }

    // A tool's stored mail address goes to the mail program alone: neither an
    // attachment nor a copy nor a body it carries.
    void toolMailAddressesCarryNoField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opened"); // "" when nothing opens
        QTest::newRow("attach") << "attach" << "mailto:boss@example.org";
        QTest::newRow("attachment, upper-case scheme") << "attachment" << "mailto:boss@example.org";
        QTest::newRow("cc and body") << "cc and body" << "mailto:boss@example.org";
        QTest::newRow("encoded question mark") << "encoded question mark" << "mailto:boss@example.org";
        QTest::newRow("fields only") << "fields only" << "";
    }
    void toolMailAddressesCarryNoField()
    {
        QFETCH(QString, name);
        QFETCH(QString, opened);
        const std::optional<QUuid> id = toolID(name);
        QVERIFY(id);
        ExternalToolsState state(m_store, m_services.get());
        state.openExternalToolURL(idText(*id));
        QStringList urls;
        for (const QUrl &url : m_opened)
            urls << url.toString(QUrl::FullyEncoded);
        QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList{opened});
        QVERIFY(m_services->feedbacks.isEmpty());
    }

    void typedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");  // when accepted
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::newRow("euro sign") << "12,99 €" << 12.99 << "";
        QTest::newRow("grouped thousands") << "1 234,56" << 1234.56 << "";
        QTest::newRow("full-width digits") << "\uFF11\uFF12" << 12.0 << "";
        QTest::newRow("at the bound") << "1e12" << 1e12 << "";
        QTest::newRow("beyond the bound") << "1e308" << 0.0 << "trop grand";
        QTest::newRow("letters") << "douze" << 0.0 << "illisible";
        QTest::newRow("infinity") << "inf" << 0.0 << "illisible";
    }
    // An amount typed in an expense or a subscription is read as a document's
    // amount: the French forms are read, the rest is refused with a word,
    // never stored as 0.
    void typedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, refusal);
        AccountingState accounting(m_store, m_services.get());
        const qsizetype purchases = m_store->accountingPurchases().size();
        accounting.openNewExpense();
        ExpenseFormState *form = accounting.expenseForm();
        form->setCustomProductName(QStringLiteral("Câble"));
        form->setHasQuantity(false);
        form->setPriceTTC(typed);
        QCOMPARE(form->amountRefusal(typed).contains(refusal), true);
        QCOMPARE(accounting.createAccountingPurchase(), refusal.isEmpty());
        QTRY_COMPARE(m_services->pendingSaves, 0);

        SubscriptionsState *subscriptions = accounting.subscriptions();
        const qsizetype stored_subscriptions = m_store->recurringPurchases().size();
        subscriptions->openNewSubscription();
        subscriptions->editor()->editName(QStringLiteral("Cloud"));
        subscriptions->editor()->editAmount(typed);
        QVERIFY(subscriptions->editor()->amountRefusal().contains(refusal));
        QCOMPARE(subscriptions->saveRecurringPurchase(), refusal.isEmpty());

        if (refusal.isEmpty()) {
            QCOMPARE(m_store->accountingPurchases().size(), purchases + 1);
            QCOMPARE(m_store->accountingPurchases().first().priceTTC, stored);
            QCOMPARE(m_store->recurringPurchases().size(), stored_subscriptions + 1);
            QCOMPARE(m_store->recurringPurchases().last().amount, stored);
            QTRY_COMPARE(m_services->pendingSaves, 0);
            return;
        }
        QCOMPARE(m_store->accountingPurchases().size(), purchases);
        QCOMPARE(m_store->recurringPurchases().size(), stored_subscriptions);
        QCOMPARE(m_services->feedbacks.size(), 1);
        QVERIFY2(m_services->feedbacks.first().message.contains(refusal), qPrintable(feedbackTexts().join('\n')));
    }

    // Stored expenses and subscriptions of 1e308: every total on screen stays a number.
    void storedAmountsKeepTotalsFinite()
    {
        AccountingState accounting(m_store, m_services.get());
        // Each year back to the one of the stored expenses.
        for (int guard = 0; guard < 5; ++guard) {
            const AccountingSummaryValue summary = accounting.summary();
            for (const QVariant &card : summary.shownCards) {
                const SummaryCardValue value = card.value<SummaryCardValue>();
                QVERIFY2(isFiniteFigure(value.valueText), qPrintable(value.key + ": " + value.valueText));
                if (value.showsAfterExpenses)
                    QVERIFY2(isFiniteFigure(value.afterExpensesText), qPrintable(value.afterExpensesText));
            }
            QVERIFY2(isFiniteFigure(summary.subscriptionsText), qPrintable(summary.subscriptionsText));
            if (accounting.selectedSummaryYear() <= 2024)
                break;
            accounting.selectPreviousSummaryYear();
        }
        QCOMPARE(accounting.selectedSummaryYear(), 2024);
        for (const QVariant &card : accounting.purchaseStatistics()) {
            const QString text = card.toMap().value(QStringLiteral("valueText")).toString();
            QVERIFY2(text == QStringLiteral("—") || isFiniteFigure(text), qPrintable(text));
        }
        QVERIFY2(isFiniteFigure(accounting.subscriptions()->monthlyTotalText()),
                 qPrintable(accounting.subscriptions()->monthlyTotalText()));
        QVERIFY2(isFiniteFigure(accounting.subscriptions()->yearlyTotalText()),
                 qPrintable(accounting.subscriptions()->yearlyTotalText()));

        // Declarations of ±1.7e308: the tab's year and rows, the dashboard's
        // figures and the calendar's payment stay numbers.
        ContributionsState contributions(m_store, m_services.get());
        DeclarationsModel *rows = contributions.declarations();
        QVERIFY(rows->rowCount() >= 3);
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex index = rows->index(row, 0);
            for (const int role : {int(DeclarationsModel::YearRevenueTextRole), int(DeclarationsModel::YearContributionsTextRole),
                                   int(DeclarationsModel::RevenueTextRole), int(DeclarationsModel::DueTextRole)}) {
                const QString text = rows->data(index, role).toString();
                QVERIFY2(text.isEmpty() || isFiniteFigure(text), qPrintable(text));
            }
        }
        const AccountingData data = AccountingData::fromStore(*m_store);
        for (const DashboardPeriod &period : {DashboardPeriod{2024, std::nullopt}, DashboardPeriod{2024, 2},
                                              DashboardPeriod{std::nullopt, std::nullopt}}) {
            const DashboardTotals totals = Dashboard::totals(data, period);
            QVERIFY(std::isfinite(totals.revenue) && std::isfinite(totals.expenses));
            QVERIFY(std::isfinite(totals.contributions) && std::isfinite(totals.netAfterContributions()));
        }
        bool payment = false;
        for (const CalendarEventItem &entry :
             buildCalendarEvents(CalendarSources::of(*m_store), QDateTime::currentDateTimeUtc(), CalendarClock())) {
            if (entry.linkedURSSAFDeclarationID()) {
                payment = true;
                QVERIFY(entry.amount() && std::isfinite(*entry.amount()));
            }
        }
        QVERIFY(payment);
    }

    // Invoices whose lines are 1e308 × 10 and −1e308 × 10 (F-2024-011), or
    // carry 1e308 in every number a line and a payment hold (rate, discount,
    // deposit, late charge; F-2024-012), marked « Payé »: every document total
    // and every sum of them stays a number, in the lists, the summary, the
    // receipts book, the printed page and the CSV.
    void storedInvoiceLinesKeepTotalsFinite()
    {
        const auto finite = [](const QString &text) {
            static const QRegularExpression pattern(QStringLiteral("∞|\\b(nan|inf)\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
            return !pattern.match(text).hasMatch();
        };
        for (const QString &number : {QStringLiteral("F-2024-011"), QStringLiteral("F-2024-012")}) {
            const std::optional<CommercialDocumentItem> invoice = document(number);
            QVERIFY2(invoice, qPrintable(number));
            for (const double value : {invoice->netTotal(), invoice->paidTotal(), invoice->remainingAmount(),
                                       invoice->depositPaymentsCoveredByLines(),
                                       CommercialDocumentLine::linesSubtotalHT(invoice->lines),
                                       CommercialDocumentLine::linesTVATotal(invoice->lines),
                                       CommercialDocumentLine::linesTotalTTC(invoice->lines),
                                       CommercialDocumentLine::linesOfferedTotalTTC(invoice->lines),
                                       CommercialDocumentLine::linesDiscountTotal(invoice->lines),
                                       CommercialDocumentLine::linesDepositTotal(invoice->lines)})
                QVERIFY2(std::isfinite(value), qPrintable(number));
            for (const CommercialDocumentLine &line : invoice->lines) {
                for (const double value : {line.netAmountHT(), line.amountIncludingTax(), line.grossAmountIncludingTax(),
                                           line.unitPriceIncludingTax()})
                    QVERIFY2(std::isfinite(value), qPrintable(number + ": " + line.title));
            }
            // The printed page, every text of every page.
            const DocumentPageLayout page = DocumentPageLayout::build(*invoice, documentPageSources(*invoice, *m_store), true);
            QVERIFY(page.pageCount() > 0);
            for (int p = 0; p < page.pageCount(); ++p) {
                for (const QString &text : page.texts(p))
                    QVERIFY2(finite(text), qPrintable(number + ": " + text));
            }
            // The detail panel's figures and the list's card.
            DocumentsState documents(m_store, m_services.get());
            const DocumentCardValue card = documents.card(idText(invoice->id));
            QVERIFY2(isFiniteFigure(card.netTotalText), qPrintable(card.netTotalText));
            QVERIFY2(finite(card.capsule.text), qPrintable(card.capsule.text));
        }
        // The summary of their year, and the receipts book with its CSV and its pages.
        const AccountingData data = AccountingData::fromStore(*m_store);
        for (const double value : {AccountingSummary::summaryCollectedRevenue(data, 2024),
                                   AccountingSummary::summaryPaidInvoicesRevenue(data, 2024)})
            QVERIFY(std::isfinite(value));
        const QList<RecipeEntry> book = ReceiptsBook::entries(data, 2024, std::nullopt);
        QVERIFY(std::isfinite(ReceiptsBook::periodTotal(book)));
        bool listed = false;
        for (const RecipeEntry &entry : book) {
            const ReceiptsBook::EntryCard card = ReceiptsBook::entryCard(data, entry);
            QVERIFY(std::isfinite(card.amount));
            QVERIFY(!card.netTotal || std::isfinite(*card.netTotal));
            listed = listed || entry.document.number == QLatin1String("F-2024-011");
        }
        QVERIFY(listed);
        const QString csv = ReceiptsBookExport::csvText(data, book);
        QVERIFY2(finite(csv), qPrintable(csv));
        QVERIFY(csv.contains(QStringLiteral("F-2024-011")));
    }

    // The figures of those invoices, not only finite: before tax, tax and
    // with tax add up within the bound, the discounts and each payment are
    // read bounded, and the printed page states what the model does.
    void storedInvoicesReadTheirFigures()
    {
        const auto cents = [](double value) { return QString::number(value, 'f', 2); };
        struct Expected
        {
            QString number;
            double ttc;
            double discounts;
            double deposits;
            double stated;
            double paid;
            double remaining;
            QString finalLabel;
        };
        const double bound = 1e12;
        for (const Expected &expected :
             {Expected{QStringLiteral("F-2024-011"), 0, 0, 0, 0, 0, 0, QStringLiteral("Total TTC")},
              // A deposit payment of 1e308 and a payment of −1e308: nothing paid.
              Expected{QStringLiteral("F-2024-012"), bound, bound, -bound, bound, 0, bound,
                       QStringLiteral("Reste dû TTC")}}) {
            const std::optional<CommercialDocumentItem> invoice = document(expected.number);
            QVERIFY2(invoice, qPrintable(expected.number));
            const QList<CommercialDocumentLine> &lines = invoice->lines;
            const double ht = CommercialDocumentLine::linesSubtotalHT(lines);
            const double tva = CommercialDocumentLine::linesTVATotal(lines);
            const double ttc = CommercialDocumentLine::linesTotalTTC(lines);
            QCOMPARE(cents(ttc), cents(expected.ttc));
            QCOMPARE(cents(ht + tva), cents(ttc));
            QVERIFY(std::abs(ht) <= bound && std::abs(tva) <= bound);
            QCOMPARE(cents(CommercialDocumentLine::linesDiscountTotal(lines)), cents(expected.discounts));
            QCOMPARE(cents(CommercialDocumentLine::linesDepositTotal(lines)), cents(expected.deposits));
            QCOMPARE(cents(invoice->statedTotal()), cents(expected.stated));
            QCOMPARE(cents(invoice->paidTotal()), cents(expected.paid));
            QCOMPARE(cents(invoice->remainingAmount()), cents(expected.remaining));

            QStringList totals;
            const DocumentPageLayout page = DocumentPageLayout::build(*invoice, documentPageSources(*invoice, *m_store), true);
            for (int p = 0; p < page.pageCount(); ++p) {
                for (const auto &item : page.items(p)) {
                    if (item.block == QLatin1String("totals") && item.kind == DocumentPageLayout::Item::Kind::text)
                        totals << item.text;
                }
            }
            const qsizetype last = totals.lastIndexOf(expected.finalLabel);
            QVERIFY2(last >= 0 && last + 1 < totals.size(), qPrintable(totals.join(QLatin1Char('|'))));
            QCOMPARE(totals.at(last + 1), FrenchFormat::euro(expected.stated));
            // The list's card states the same total.
            DocumentsState documents(m_store, m_services.get());
            QCOMPARE(documents.card(idText(invoice->id)).netTotalText, FrenchFormat::euro(expected.stated));
        }
    }

    // The same totals as the window shows them: the dashboard's figures for
    // the year of the declarations and for all years, the summary of that
    // year, the declarations tab, the subscriptions and the purchases.
    void displayedTotalsStayFinite()
    {
        const std::unique_ptr<MainWindowFixture> w = openWindow();
        QVERIFY(w);
        Journey::Walker ui(w->window.get(), w->view.get());
        QVERIFY(ui.goTo(QStringLiteral("dashboard")));
        QVERIFY(ui.waitShown(QStringLiteral("dashboardYearMenu")));
        for (const QString &year : {QStringLiteral("2024"), QStringLiteral("0")}) {
            QVERIFY(ui.click(QStringLiteral("dashboardYearMenu")));
            QVERIFY(ui.waitShown(QStringLiteral("dashboardYearItem_") + year));
            QVERIFY(ui.click(QStringLiteral("dashboardYearItem_") + year));
            QTRY_COMPARE(ui.shown(QStringLiteral("dashboardYearMenuLabel"))->property("text").toString(),
                         year == QLatin1String("0") ? QStringLiteral("Année") : year);
            QVERIFY(ui.waitShown(QStringLiteral("dashboardFigureRevenue")));
            QVERIFY2(nonFiniteTexts(w->window.get()).isEmpty(), qPrintable(nonFiniteTexts(w->window.get()).join('\n')));
        }

        QVERIFY(ui.goTo(QStringLiteral("accounting")));
        QVERIFY(ui.click(QStringLiteral("accountingTab_summary")));
        QVERIFY(ui.waitShown(QStringLiteral("summaryYearText")));
        for (int guard = 0; guard < 5 && ui.shown(QStringLiteral("summaryYearText"))->property("text").toString() != "2024";
             ++guard)
            QVERIFY(ui.click(QStringLiteral("previousSummaryYearButton")));
        QTRY_COMPARE(ui.shown(QStringLiteral("summaryYearText"))->property("text").toString(), QStringLiteral("2024"));
        QVERIFY2(nonFiniteTexts(w->window.get()).isEmpty(), qPrintable(nonFiniteTexts(w->window.get()).join('\n')));
        // Each tab with an item of its rows drawn.
        const QList<std::pair<QString, QString>> tabs{{QStringLiteral("urssaf"), QStringLiteral("declarationStatus")},
                                                      {QStringLiteral("recurring"), QStringLiteral("subscriptionName")},
                                                      {QStringLiteral("purchases"), QStringLiteral("purchaseCardAmount")}};
        for (const auto &[tab, row] : tabs) {
            QVERIFY(ui.click(QStringLiteral("accountingTab_") + tab));
            QVERIFY2(ui.waitShown(row), qPrintable(row));
            QVERIFY2(nonFiniteTexts(w->window.get()).isEmpty(), qPrintable(nonFiniteTexts(w->window.get()).join('\n')));
        }
        // The receipts book: the invoices of 1e308 lines among its entries.
        QVERIFY(ui.click(QStringLiteral("accountingTab_recipeBook")));
        QVERIFY(ui.waitShown(QStringLiteral("receiptsBookEntryCard")));
        QVERIFY(ui.waitShown(QStringLiteral("receiptsTotalCard")));
        QVERIFY2(nonFiniteTexts(w->window.get()).isEmpty(), qPrintable(nonFiniteTexts(w->window.get()).join('\n')));

        // The documents list, and the detail panel of each such invoice:
        // totals, lines, payments and late charges.
        QVERIFY(ui.goTo(QStringLiteral("documents")));
        for (const QString &number : {QStringLiteral("F-2024-011"), QStringLiteral("F-2024-012")}) {
            QVERIFY(ui.click(QStringLiteral("documentCard_") + number));
            QVERIFY(ui.waitShown(QStringLiteral("documentDetailPanel")));
            QTRY_VERIFY(ui.textItem(number) != nullptr);
            QVERIFY2(nonFiniteTexts(w->window.get()).isEmpty(), qPrintable(nonFiniteTexts(w->window.get()).join('\n')));
        }
    }

    // Every record kind of the session carries markup in its texts: the
    // dashboard, the search, the lists and cards of each section, a detail
    // panel, the status menu of an activity and the pickers of the document
    // and expense forms draw it as typed, never as markup.
    void recordTextsAreDrawnAsTyped()
    {
        const std::unique_ptr<MainWindowFixture> w = openWindow();
        QVERIFY(w);
        QQuickWindow *window = w->window.get();
        Journey::Walker ui(window, w->view.get());
        QStringList faults;
        QStringList unseen;
        const auto check = [&](const QString &place) {
            if (checkMarkedTexts(window, place, faults) == 0)
                unseen << place;
        };

        QVERIFY(ui.goTo(QStringLiteral("dashboard")));
        QTRY_VERIFY(ui.textItem(QStringLiteral("Cloud ") + markup));
        check(QStringLiteral("dashboard"));

        QVERIFY(ui.click(QStringLiteral("globalSearchButton")));
        QTRY_VERIFY(ui.shown(QStringLiteral("spotlightField")) && ui.shown(QStringLiteral("spotlightField"))->hasActiveFocus());
        ui.type(QStringLiteral("Gras"));
        QTRY_VERIFY(ui.shown(QStringLiteral("spotlightBadge")));
        check(QStringLiteral("search"));
        ui.key(Qt::Key_Escape);
        QTRY_VERIFY(!ui.shown(QStringLiteral("spotlightField")));

        for (const QString &section : {QStringLiteral("projects"), QStringLiteral("clients"), QStringLiteral("documents"),
                                       QStringLiteral("services"), QStringLiteral("stock")}) {
            QVERIFY(ui.goTo(section));
            QTRY_VERIFY2(checkMarkedTexts(window, section, faults) > 0, qPrintable(section));
        }

        // An activity's panel and its status menu, whose items are the
        // session's other statuses (the marked-up one among them).
        QVERIFY(ui.goTo(QStringLiteral("projects")));
        QTRY_VERIFY(ui.textItem(QStringLiteral("Site vitrine")));
        QVERIFY(ui.clickItem(ui.textItem(QStringLiteral("Site vitrine"))));
        QVERIFY(ui.waitShown(QStringLiteral("projectStatusMenuButton")));
        QStringList ignored;
        const int panelTexts = checkMarkedTexts(window, QString(), ignored);
        QVERIFY(ui.click(QStringLiteral("projectStatusMenuButton")));
        QObject *menu = window->contentItem()->findChild<QObject *>(QStringLiteral("projectStatusMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QTRY_VERIFY(checkMarkedTexts(window, QString(), ignored) > panelTexts);
        check(QStringLiteral("activity status menu"));
        ui.key(Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());

        // The document form's activity picker: a check row per activity.
        QVERIFY(ui.goTo(QStringLiteral("documents")));
        for (const char *name : {"headerAddButton", "quoteCard", "wizardNextButton", "editorCard", "wizardNextButton"})
            QVERIFY(ui.click(QString::fromLatin1(name)));
        QVERIFY(ui.waitShown(QStringLiteral("projectsPickerButton")));
        const int formTexts = checkMarkedTexts(window, QString(), ignored);
        QVERIFY(ui.click(QStringLiteral("projectsPickerButton")));
        QTRY_VERIFY(checkMarkedTexts(window, QString(), ignored) > formTexts);
        check(QStringLiteral("document form's activities"));
        ui.key(Qt::Key_Escape);
        w->view->sheets()->chain()->closeAll();

        QVERIFY(ui.goTo(QStringLiteral("accounting")));
        for (const QString &tab : {QStringLiteral("purchases"), QStringLiteral("recurring")}) {
            QVERIFY(ui.click(QStringLiteral("accountingTab_") + tab));
            QTRY_VERIFY2(checkMarkedTexts(window, tab, faults) > 0, qPrintable(tab));
        }

        // The expense form's stock picker: its list of stock items.
        QVERIFY(ui.click(QStringLiteral("accountingTab_purchases")));
        QVERIFY(ui.click(QStringLiteral("headerAddButton")));
        QVERIFY(ui.waitShown(QStringLiteral("addExpenseSheet")));
        QVERIFY(ui.click(QStringLiteral("expenseSectionHeader_categories")));
        QVERIFY(ui.waitShown(QStringLiteral("stockCategoriesPicker")));
        QTRY_VERIFY(checkMarkedTexts(window, QString(), ignored) > 0);
        check(QStringLiteral("expense form's categories"));
        QVERIFY(ui.click(QStringLiteral("expenseSectionHeader_product")));
        QVERIFY(ui.click(QStringLiteral("expenseTargetStock")));
        QVERIFY(ui.click(QStringLiteral("expenseStockPicker")));
        QTRY_VERIFY(ui.shown(QStringLiteral("comboChoiceText")));
        check(QStringLiteral("expense form's stock picker"));
        ui.key(Qt::Key_Escape);

        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
    }

    // A category renamed with markup (Activités, its gear, « Catégories »)
    // names the tag field of its tags as typed; an activity titled with
    // markup, searched, shows its title escaped under the search's marks.
    void categoryAndSearchedTitlesAreDrawnAsTyped()
    {
        const std::unique_ptr<MainWindowFixture> w = openWindow();
        QVERIFY(w);
        QQuickWindow *window = w->window.get();
        Journey::Walker ui(window, w->view.get());
        QVERIFY(ui.goTo(QStringLiteral("projects")));
        QVERIFY(ui.click(QStringLiteral("sectionSettingsButtonArea")));
        QVERIFY(ui.waitShown(QStringLiteral("projectSettingsSheet")));
        QVERIFY(ui.click(QStringLiteral("sectionHeader_types")));
        const QString name = QStringLiteral("Autre ") + markup;
        QVERIFY(ui.click(QStringLiteral("categoryTitleField1")));
        QTRY_VERIFY(ui.shown(QStringLiteral("categoryTitleField1"))->hasActiveFocus());
        ui.key(Qt::Key_A, Qt::ControlModifier);
        ui.type(name);
        QVERIFY(ui.click(QStringLiteral("settingsSaveButton")));
        QTRY_COMPARE(w->view->store()->projectTypeOptions().value(1), name);
        QTRY_VERIFY(!ui.shown(QStringLiteral("projectSettingsSheet")));

        QVERIFY(ui.click(QStringLiteral("sectionSettingsButtonArea")));
        QVERIFY(ui.waitShown(QStringLiteral("projectSettingsSheet")));
        QVERIFY(ui.click(QStringLiteral("sectionHeader_personalTags")));
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = ui.shown(QStringLiteral("newTagName"))) != nullptr);
        QTRY_VERIFY(ui.textItem(QStringLiteral("Nouveau tag ") + name.toLower(), field));
        QCOMPARE(ui.textItem(QStringLiteral("Nouveau tag ") + name.toLower(), field)->property("textFormat").toInt(), 0);
        QVERIFY2(markupRead(window).isEmpty(), qPrintable(markupRead(window).join(QLatin1Char('\n'))));
        ui.key(Qt::Key_Escape);
        QTRY_VERIFY(!ui.shown(QStringLiteral("projectSettingsSheet")));

        QVERIFY(ui.typeInto(QStringLiteral("headerSearchInput"), QStringLiteral("Gras")));
        QTRY_VERIFY(ui.shown(QStringLiteral("projectCard")));
        QStringList faults;
        QTRY_VERIFY(checkMarkedTexts(window, QStringLiteral("projects searched"), faults) > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(markupRead(window).isEmpty(), qPrintable(markupRead(window).join(QLatin1Char('\n'))));
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shown");
        for (const PictureKind &kind : pictureKinds())
            QTest::newRow(kind.row) << kind.kind << kind.shown;
    }
    // Photos and logos of a session are read through the image cache: only
    // pictures of the media folder, never a FIFO or a device, off the
    // window's thread and within a bounded time.
    void pictures()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shown);
        const QString folder = m_store->sessionMediaFolderURL().toLocalFile();
        const QUrl url = picture(kind, folder);
        QVERIFY(!url.isEmpty());
        AppImageCache::shared().removeAll();
        QFuture<QImage> read = QtConcurrent::run([url] { return AppImageCache::shared().image(url); });
        QTRY_VERIFY(read.isFinished());
        QCOMPARE(!read.result().isNull(), shown);

        // The client's avatar, as the lists draw it.
        AppImageCache::shared().removeAll();
        std::unique_ptr<QQuickView> view = UiTest::load(QStringLiteral("components/qml/ClientAvatar.qml"),
                                                         {{QStringLiteral("photoUrl"), url}}, QSize(42, 42));
        QVERIFY(view);
        QQuickItem *photo = UiTest::find<QQuickItem>(view.get(), QStringLiteral("recordPhoto"));
        QQuickItem *placeholder = UiTest::find<QQuickItem>(view.get(), QStringLiteral("clientAvatarPlaceholder"));
        QVERIFY(photo && placeholder);
        QTRY_VERIFY(photo->property("settled").toBool());
        QCOMPARE(photo->isVisible(), shown);
        QCOMPARE(placeholder->isVisible(), !shown);
    }

    // The same pictures as the window draws them: a subscription's and a
    // tool's logo, an activity's and a client's photo, each in its section,
    // and a client's avatar in a personal event's link picker. At each place
    // every kind in turn, on one window: a refused one is never opened (the
    // cache's count of opened files stays), its placeholder shows once the
    // cache has answered, the kinds after it are still answered, and the
    // window goes on answering clicks the while.
    void picturesInTheWindow()
    {
        const std::unique_ptr<MainWindowFixture> w = openWindow();
        QVERIFY(w);
        AppDataStore *store = w->view->store();
        const QString folder = store->sessionMediaFolderURL().toLocalFile();
        QList<std::pair<PictureKind, QUrl>> kinds;
        for (const PictureKind &kind : pictureKinds()) {
            const QUrl url = picture(kind.kind, folder);
            QVERIFY2(!url.isEmpty(), kind.row);
            kinds.append({kind, url});
        }
        const auto use = [store](const QUrl &url) {
            store->editRecurringPurchases([&](QList<RecurringPurchase> &list) {
                for (RecurringPurchase &subscription : list)
                    subscription.logoURL = url;
            });
            store->editExternalTools([&](QList<ExternalTool> &list) {
                for (ExternalTool &tool : list)
                    tool.logoURL = url;
            });
            store->editProjects([&](QList<ProjectItem> &list) {
                for (ProjectItem &project : list)
                    project.photoURL = url;
            });
            store->editClients([&](QList<ClientItem> &list) {
                for (ClientItem &client : list)
                    client.photoURL = url;
            });
        };
        Journey::Walker ui(w->window.get(), w->view.get());
        const auto drawn = [&](const QString &name, const QUrl &url, QQuickItem *root) {
            QList<QQuickItem *> all;
            for (QQuickItem *item : root ? UiTest::allItems(root) : QList<QQuickItem *>()) {
                if (item->objectName() == name && item->property("url").toUrl() == url)
                    all << item;
            }
            return all;
        };
        const auto everyPictureSettled = [&] {
            for (QQuickItem *item : UiTest::allItems(w->window->contentItem())) {
                if (item->property("settled").isValid() && !item->property("settled").toBool())
                    return false;
            }
            return true;
        };
        // Every kind in turn where the window stands, the one drawn last;
        // `more` checks the place's own signs of it. False once a check failed.
        const auto checkEach = [&](const QString &name, const std::function<QQuickItem *()> &root,
                                   const std::function<void(const PictureKind &)> &more = {}) {
            for (const auto &entry : std::as_const(kinds)) {
                // Not a structured binding: the lambda below captures them, which clang 14 refuses.
                const auto &kind = entry.first;
                const auto &url = entry.second;
                const QString what = name + QStringLiteral(", ") + QString::fromLatin1(kind.row);
                [&] {
                    // What the kind before is still reading is read first, not counted with this kind.
                    QTRY_VERIFY2_WITH_TIMEOUT(everyPictureSettled(), qPrintable(what), Journey::patience);
                    AppImageCache::shared().removeAll();
                    const quint64 opened = AppImageCache::openedFileCount();
                    use(url);
                    QList<QQuickItem *> images;
                    QTRY_VERIFY2(!(images = drawn(name, url, root ? root() : w->window->contentItem())).isEmpty(), qPrintable(what));
                    for (QQuickItem *image : images) {
                        QTRY_VERIFY2(image->property("settled").toBool(), qPrintable(what));
                        QVERIFY2(image->property("loaded").toBool() == kind.shown, qPrintable(what));
                        QVERIFY2(image->isVisible() == kind.shown, qPrintable(what));
                    }
                    if (more)
                        more(kind);
                    if (kind.shown)
                        QVERIFY2(AppImageCache::openedFileCount() > opened, qPrintable(what));
                    else
                        QVERIFY2(AppImageCache::openedFileCount() == opened, qPrintable(what));
                }();
                if (QTest::currentTestFailed())
                    return false;
            }
            // The next place is made with the first kind: no picture of the
            // media folder is read there before its own turn.
            use(kinds.first().second);
            return true;
        };
        use(kinds.first().second);

        QVERIFY(ui.goTo(QStringLiteral("accounting")));
        QVERIFY(ui.click(QStringLiteral("accountingTab_recurring")));
        QVERIFY(checkEach(QStringLiteral("subscriptionLogoImage"), {}));

        QVERIFY(ui.goTo(QStringLiteral("externalTools")));
        QVERIFY(ui.click(QStringLiteral("externalToolsContinueButton")));
        QVERIFY(checkEach(QStringLiteral("externalToolLogoImage"), {}, [&](const PictureKind &kind) {
            if (!kind.shown)
                QVERIFY2(ui.waitShown(QStringLiteral("externalToolLogoPlaceholder")), kind.row);
        }));

        QVERIFY(ui.goTo(QStringLiteral("projects")));
        QVERIFY(checkEach(QStringLiteral("recordPhoto"), {}));
        // Still answering: the sidebar opens another section, whose avatars
        // come through the same cache.
        QVERIFY(ui.goTo(QStringLiteral("clients")));
        QVERIFY(checkEach(QStringLiteral("recordPhoto"), {}));
        // The client rows of a personal event's link picker.
        QVERIFY(ui.goTo(QStringLiteral("calendar")));
        QVERIFY(ui.click(QStringLiteral("calendarAddButton")));
        QQuickItem *clients = ui.waitShown(QStringLiteral("calendarEventClientsPicker"));
        QVERIFY(clients);
        QVERIFY(ui.clickItem(ui.shown(QStringLiteral("calendarLinkButton"), clients)));
        QTRY_VERIFY(ui.shown(QStringLiteral("calendarLinkRow")));
        const auto avatarRow = [&]() -> QQuickItem * {
            QQuickItem *row = ui.shown(QStringLiteral("calendarLinkRow"));
            return row && ui.shown(QStringLiteral("clientAvatar"), row) ? row : nullptr;
        };
        QVERIFY(checkEach(QStringLiteral("recordPhoto"), avatarRow, [&](const PictureKind &kind) {
            QQuickItem *row = nullptr;
            QTRY_VERIFY2((row = avatarRow()) != nullptr, kind.row);
            QTRY_VERIFY2(ui.shown(QStringLiteral("clientAvatar"), row)->property("hasPhoto").toBool() == kind.shown, kind.row);
            QVERIFY2((ui.shown(QStringLiteral("clientAvatarPlaceholder"), row) != nullptr) == !kind.shown, kind.row);
        }));
    }

    void pagePreviewReadsTheLogoAside_data() { pictures_data(); }
    // The document form's page preview asks the image cache for the logo and
    // lays the page out without it (its frame empty) until the picture has
    // come: the window never waits on the file. A refused logo is never
    // opened and the page then draws none.
    void pagePreviewReadsTheLogoAside()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shown);
        const QUrl url = picture(kind, m_store->sessionMediaFolderURL().toLocalFile());
        QVERIFY(!url.isEmpty());
        AppPreferences preferences = m_store->preferences();
        preferences.invoiceLogoURL = url;
        m_store->setPreferences(preferences);
        AppImageCache::shared().removeAll();
        const quint64 opened = AppImageCache::openedFileCount();

        DocumentEditor editor;
        editor.beginWithStore(m_store, true, {{"documentID", idText(document(QStringLiteral("F-2024-002"))->id)}});
        DocumentPageView page;
        page.setEditor(&editor);
        QVERIFY(page.pageCount() > 0);
        QTRY_VERIFY(!page.logoPending());
        QCOMPARE(page.drawsLogo(), shown);
        if (shown)
            QVERIFY(AppImageCache::openedFileCount() > opened);
        else
            QCOMPARE(AppImageCache::openedFileCount(), opened);
        // Typing in the form lays the page out again with the logo in memory.
        editor.setNumber(QStringLiteral("F-2024-002-B"));
        QVERIFY(!page.logoPending());
        QCOMPARE(page.drawsLogo(), shown);
    }

    // A status written in another Unicode form ("Payé" with a combining
    // accent) reads as the lists read it: the paid invoice is neither due in
    // the calendar nor late in the notifications, and its payment is in the
    // calendar.
    void decomposedStatusesReadAsTyped()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const std::optional<CommercialDocumentItem> paid = document(QStringLiteral("F-2024-007"));
        QVERIFY(paid);
        QStringList entries;
        for (const CalendarEventItem &entry : buildCalendarEvents(CalendarSources::of(*m_store), now, CalendarClock())) {
            if (entry.linkedDocumentID() == paid->id)
                entries << entry.title();
        }
        QCOMPARE(entries, QStringList{QStringLiteral("Encaissement — F-2024-007")});
        for (const NotificationItem &item :
             NotificationItems::buildNotificationItems(NotificationSources::of(*m_store), now, CalendarClock()))
            QVERIFY2(!item.id.contains(idText(paid->id), Qt::CaseInsensitive), qPrintable(item.id));
        // The same invoice under an undecided status is late: the test sees lateness.
        const std::optional<CommercialDocumentItem> open = document(QStringLiteral("F-2024-002"));
        bool late = false;
        for (const NotificationItem &item :
             NotificationItems::buildNotificationItems(NotificationSources::of(*m_store), now, CalendarClock()))
            late = late || item.id.contains(idText(open->id), Qt::CaseInsensitive);
        QVERIFY(late);
    }

    void statusesReadAlikeEverywhere_data()
    {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("draft");
        QTest::newRow("composed") << QStringLiteral("Payé") << QStringLiteral("Envoyé") << QStringLiteral("Brouillon");
        QTest::newRow("decomposed accents") << QStringLiteral("Paye\u0301") << QStringLiteral("Envoye\u0301")
                                            << QStringLiteral("Brouillon");
        QTest::newRow("upper case in wide spaces")
            << QStringLiteral("\u00A0PAYE\u0301\u202F") << QStringLiteral(" ENVOYÉ\t") << QStringLiteral("\tBROUILLON ");
    }
    // Statuses written in another Unicode form, case or spacing read as the
    // usual ones in every section: the dashboard counts the paid invoice, its
    // card carries the receipts-book mark and no late badge, the calendar and
    // the notifications leave it alone, cancelling an activity says its deposit
    // invoice moves to the paid status, and a mailed draft becomes sent. The
    // stored names stay as they were written.
    void statusesReadAlikeEverywhere()
    {
        QFETCH(QString, paid);
        QFETCH(QString, sent);
        QFETCH(QString, draft);
        const QUuid paidID = QUuid::fromString(QStringLiteral("C0FFEE00-0000-4000-8000-000000000002"));
        const QUuid sentID = QUuid::createUuid();
        const QUuid draftID = QUuid::createUuid();
        m_store->setInvoiceStatuses({TagItem{paidID, paid, TagColorOption::green}, TagItem{sentID, sent, TagColorOption::blue},
                                     TagItem{draftID, draft, TagColorOption::gray}});
        const ProjectItem project = m_store->projects().first();
        CommercialDocumentItem mailed = *document(QStringLiteral("F-2024-007"));
        mailed.id = QUuid::createUuid();
        mailed.number = QStringLiteral("F-2024-008");
        mailed.statusID = draftID;
        mailed.encaissementDate.reset();
        m_store->editDocuments([&](QList<CommercialDocumentItem> &documents) {
            for (CommercialDocumentItem &item : documents) {
                if (item.number == QLatin1String("F-2024-001")) {
                    item.statusID = sentID;
                    item.linkedProjectIDs = {project.id};
                    item.encaissements = {Encaissement{QUuid::createUuid(), 30, item.issueDate, QStringLiteral("Virement"),
                                                       true, item.issueDate, false}};
                }
            }
            documents.append(mailed);
        });
        const QString paidInvoice = idText(document(QStringLiteral("F-2024-007"))->id);

        // The dashboard's documents card.
        ListData lists;
        lists.readFrom(*m_store);
        const DashboardPage::DocumentCounts counts = DashboardPage::documentCounts(lists);
        // F-2024-007, and the two invoices of 1e308 lines (F-2024-011, F-2024-012).
        QCOMPARE(counts.paidInvoices, 3);
        QCOMPARE(counts.drafts, 1);

        // The documents' cards.
        DocumentsState documents(m_store, m_services.get());
        const DocumentCardValue card = documents.card(paidInvoice);
        QVERIFY(card.recipeBook.shown);
        QVERIFY2(!card.badge.shown, qPrintable(card.badge.text));
        QCOMPARE(card.capsule.text, paid);
        QVERIFY(documents.card(idText(document(QStringLiteral("F-2024-002"))->id)).badge.shown);

        // The calendar and the notifications.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QStringList entries;
        for (const CalendarEventItem &entry : buildCalendarEvents(CalendarSources::of(*m_store), now, CalendarClock())) {
            if (entry.linkedDocumentID() && idText(*entry.linkedDocumentID()) == paidInvoice)
                entries << entry.title();
        }
        QCOMPARE(entries, QStringList{QStringLiteral("Encaissement — F-2024-007")});
        for (const NotificationItem &item :
             NotificationItems::buildNotificationItems(NotificationSources::of(*m_store), now, CalendarClock()))
            QVERIFY2(!item.id.contains(paidInvoice, Qt::CaseInsensitive), qPrintable(item.id));

        // The activities: cancelling one says where its deposit invoice goes.
        ProjectsState projects(m_store, m_services.get());
        projects.selectProject(idText(project.id));
        projects.chooseStatus(QStringLiteral("Annulé"));
        QVERIFY(m_services->alert);
        QVERIFY2(m_services->alert->message().contains(QStringLiteral("passera en statut « Payé »")),
                 qPrintable(m_services->alert->message()));

        // The mails: the draft sent by mail takes the sent status.
        documents.sendDocumentByEmail(idText(mailed.id));
        QTRY_COMPARE(m_mailer->composed.size(), 1);
        QTRY_COMPARE(document(QStringLiteral("F-2024-008"))->statusID, std::optional<QUuid>(sentID));
        QTRY_COMPARE(m_services->pendingSaves, 0);

        QCOMPARE(m_store->invoiceStatuses().first().name, paid);
        QCOMPARE(m_store->invoiceStatuses().at(1).name, sent);
    }

    // The reminder's mail link goes through the same builder: the stored
    // address cannot add fields to it.
    void reminderCarriesNoStoredField()
    {
        const std::optional<QUrl> url = ClientRules::mailtoURL(m_store->clients().first().email, "Relance", "Bonjour");
        QVERIFY(url);
        const QString text = url->toString(QUrl::FullyEncoded);
        QVERIFY2(text.startsWith("mailto:jean@example.org%3Fattach%3D"), qPrintable(text));
        QCOMPARE(url->query(QUrl::FullyEncoded), QString("subject=Relance&body=Bonjour"));
    }
};

QTEST_MAIN(TestHostileSession)
#include "tst_hostile_session.moc"
