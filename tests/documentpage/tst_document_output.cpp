// PDF files of documents (names, temporary copies for e-mail) and the e-mail
// hand-off (recipient, greeting, status after sending, xdg-email arguments).

#include "documents/page/document_email.h"
#include "documents/page/document_page.h"
#include "documents/page/document_pdf.h"
#include "pdf_tools.h"
#include "sample_documents.h"

#include "lists/list_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace SampleDocuments;

// Qt Test runs a slot once for each row added by the slot of the same name ending in _data, so the
// two must agree on column names and types. Tests build their own records from the sample
// documents; the temporary file test also needs pdfinfo installed.
class TestDocumentOutput : public QObject
{
    Q_OBJECT

private slots:
    void fileNames_data();
    void fileNames();
    void temporaryFilesArePrivateAndDistinct();
    void writeFailureIsReported();
    void recipientAndGreeting_data();
    void recipientAndGreeting();
    void sentStatusAfterEmail_data();
    void sentStatusAfterEmail();
    void xdgEmailArguments_data();
    void xdgEmailArguments();
    void xdgEmailIsStartedWithArguments();
};

void TestDocumentOutput::fileNames_data()
{
    QTest::addColumn<bool>("isQuote");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("invoice") << false << "F-2026-014" << "Facture F-2026-014.pdf";
    QTest::newRow("quote") << true << "D-2026-009" << "Devis D-2026-009.pdf";
    // A number made of blanks leaves the prefix alone, with no space before the extension.
    QTest::newRow("blank number") << true << "  " << "Devis.pdf";
    // Separators become dashes, and the dots and dashes that would then lead the number are
    // dropped.
    QTest::newRow("path separators") << false << "../../etc/passwd" << "Facture etc-passwd.pdf";
    // Each forbidden character gives its own dash and runs are not merged: the three between 2 and
    // 3 give three dashes, the four between 3 and 4 give four.
    QTest::newRow("reserved and control characters") << false << "F:1*2?\"<3>|\n\t4" << "Facture F-1-2---3----4.pdf";
    QTest::newRow("leading dots") << false << "..cache" << "Facture cache.pdf";
    QTest::newRow("accents kept") << false << "Été n° 3" << "Facture Été n° 3.pdf";
    // The limit of 120 characters applies to the number, not to the whole name: with the prefix
    // and the extension the result has 132.
    QTest::newRow("long number cut") << false << QString(300, QLatin1Char('x'))
                                     << "Facture " + QString(120, QLatin1Char('x')) + ".pdf";
}

void TestDocumentOutput::fileNames()
{
    QFETCH(bool, isQuote);
    QFETCH(QString, number);
    QFETCH(QString, name);
    CommercialDocumentItem doc = invoice();
    doc.kind = isQuote ? CommercialDocumentKind::quote : CommercialDocumentKind::invoice;
    doc.number = number;
    QCOMPARE(DocumentPdf::fileName(doc), name);
    // Checked apart from the expected name, so that a row added with a wrong expectation still
    // cannot let a separator through.
    QVERIFY(!DocumentPdf::fileName(doc).contains(QLatin1Char('/')));
}

void TestDocumentOutput::temporaryFilesArePrivateAndDistinct()
{
    const CommercialDocumentItem doc = invoice();
    const DocumentPageLayout layout = DocumentPageLayout::build(doc, sources(), false);
    const DocumentPdf::TemporaryFile first = DocumentPdf::writeTemporary(layout, DocumentPdf::fileName(doc));
    // This name skips fileName() on purpose of the check: writeTemporary() itself has to clean the
    // name and add the extension, which gives "F-2026.pdf".
    const DocumentPdf::TemporaryFile second = DocumentPdf::writeTemporary(layout, "../F/2026");
    QVERIFY2(!first.error, qPrintable(first.error.value_or(QString())));
    QVERIFY(!second.error);
    QVERIFY(first.path != second.path);
    QCOMPARE(QFileInfo(first.path).fileName(), QStringLiteral("Facture F-2026-014.pdf"));
    QCOMPARE(QFileInfo(second.path).fileName(), QStringLiteral("F-2026.pdf"));
    for (const auto &file : {first, second}) {
        QVERIFY(QFile::exists(file.path));
        QVERIFY(file.bytes.startsWith("%PDF-"));
        const QFileInfo folder(QFileInfo(file.path).absolutePath());
        // Masks out the owner's bits and expects nothing to remain: group and others may not read,
        // write or enter the folder.
        QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                         | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        QVERIFY(folder.absoluteFilePath().startsWith(QDir::tempPath()));
    }
    // The title in the file is the bare document number, without the "Facture" prefix of the file
    // name. If pdfinfo cannot run, info() returns an empty string and this comparison fails.
    QCOMPARE(PdfTools::info(first.path, "Title"), QStringLiteral("F-2026-014"));

    // Kept until released, then the folder goes with its file; a path the
    // writer did not make is never removed.
    QTemporaryDir other;
    const QString foreign = other.filePath("Facture.pdf");
    QFile foreignFile(foreign);
    // Opening for writing creates the file; it has to exist for the later checks to show that it
    // was left in place.
    QVERIFY(foreignFile.open(QIODevice::WriteOnly));
    foreignFile.close();
    // Read after both writes and before any release, so that the check below can compare with it
    // and does not depend on folders made earlier.
    const int kept = DocumentPdf::temporaryFolderCount();
    QVERIFY(kept >= 2);
    DocumentPdf::releaseTemporary(first.path);
    DocumentPdf::releaseTemporary(foreign);
    // Polls instead of checking once, so the removal may finish a little after releaseTemporary()
    // returns. The count drops by one, not two, because the foreign path has no folder of the
    // writer's behind it.
    QTRY_VERIFY(!QFileInfo::exists(QFileInfo(first.path).absolutePath()));
    QCOMPARE(DocumentPdf::temporaryFolderCount(), kept - 1);
    QVERIFY(QFile::exists(second.path));
    QVERIFY(QFile::exists(foreign));
    // Whatever is left goes when the application quits.
    DocumentPdf::removeAllTemporary();
    // Checked without polling, unlike the release above: the folders must be gone by the time
    // removeAllTemporary() returns.
    QVERIFY(!QFileInfo::exists(QFileInfo(second.path).absolutePath()));
    QCOMPARE(DocumentPdf::temporaryFolderCount(), 0);
    QVERIFY(QFile::exists(foreign));
}

void TestDocumentOutput::writeFailureIsReported()
{
    QTemporaryDir dir;
    const DocumentPageLayout layout = DocumentPageLayout::build(invoice(), sources(), false);
    // The folder "absent" is never created, so the write fails whatever rights the user running
    // the test has. The error names the file without its folder, and nothing may be left at the
    // path.
    const QString path = dir.filePath("absent/Facture.pdf");
    const auto error = DocumentPdf::write(path, layout);
    QVERIFY(error);
    QVERIFY2(error->contains(QStringLiteral("« Facture.pdf » n’a pas pu être enregistré")), qPrintable(*error));
    QVERIFY(!QFile::exists(path));
}

void TestDocumentOutput::recipientAndGreeting_data()
{
    QTest::addColumn<bool>("withClient");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("recipient"); // empty: none
    QTest::addColumn<QString>("greeting");
    QTest::newRow("client") << true << "julien@exemple.fr" << "Julien" << "julien@exemple.fr" << "Bonjour Julien,";
    // Line breaks around the address are trimmed as well as spaces.
    QTest::newRow("address trimmed") << true << " \n julien@exemple.fr \n" << "Julien" << "julien@exemple.fr"
                                     << "Bonjour Julien,";
    // An address of nothing but whitespace counts as no address.
    QTest::newRow("blank address, no first name") << true << " \n " << "" << "" << "Bonjour,";
    // The first name is not trimmed, unlike the address: the space after "Bonjour" and the two of
    // the name make three before the comma.
    QTest::newRow("first name of blanks kept") << true << "a@b.fr" << "  " << "a@b.fr" << "Bonjour   ,";
    // The document still holds a client id here, but the list has no client to match it.
    QTest::newRow("no client") << false << "a@b.fr" << "Julien" << "" << "Bonjour,";
}

void TestDocumentOutput::recipientAndGreeting()
{
    QFETCH(bool, withClient);
    QFETCH(QString, email);
    QFETCH(QString, firstName);
    QFETCH(QString, recipient);
    QFETCH(QString, greeting);
    ClientItem c = client();
    c.email = email;
    c.firstName = firstName;
    CommercialDocumentItem doc = invoice();
    const QList<ClientItem> clients = withClient ? QList<ClientItem>{c} : QList<ClientItem>{};
    // A missing recipient is turned into an empty string, so that the empty column in the data can
    // stand for none.
    QCOMPARE(DocumentEmail::recipient(doc, clients).value_or(QString()), recipient);
    QCOMPARE(DocumentEmail::greeting(doc, clients), greeting);
    // The reverse of the "no client" row: the client is in the list but the document no longer
    // refers to it, so its address and name must not be used.
    doc.clientID.reset();
    QVERIFY(!DocumentEmail::recipient(doc, {c}));
    QCOMPARE(DocumentEmail::greeting(doc, {c}), QStringLiteral("Bonjour,"));
}

void TestDocumentOutput::sentStatusAfterEmail_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<int>("target"); // index in statuses, -1: none
    // Blanks and tabs around a name are ignored and the first match in list order wins, so index 1
    // is expected although index 2 matches exactly.
    QTest::newRow("draft to sent") << "Brouillon" << QStringList{"Brouillon", " \tEnvoyé ", "Envoyé"} << 1;
    QTest::newRow("not a draft") << "Payée" << QStringList{"Brouillon", "Envoyé", "Payée"} << -1;
    QTest::newRow("no accent") << "Brouillon" << QStringList{"Brouillon", "Envoye"} << -1;
    // A line break is not trimmed here, whereas recipient() does trim it from an address.
    QTest::newRow("line break not trimmed") << "Brouillon" << QStringList{"Brouillon", "Envoyé\n"} << -1;
    // An empty current name matches no status, so the document keeps the status that invoice()
    // gave it.
    QTest::newRow("no status") << "" << QStringList{"Brouillon", "Envoyé"} << -1;
}

void TestDocumentOutput::sentStatusAfterEmail()
{
    QFETCH(QString, current);
    QFETCH(QStringList, statuses);
    QFETCH(int, target);
    ListData data;
    for (const QString &name : statuses)
        data.invoiceStatuses << TagItem{QUuid::createUuid(), name, TagColorOption::blue};
    CommercialDocumentItem doc = invoice();
    // Links the document to its current status by id, since the ids are created anew for each row.
    for (const TagItem &status : std::as_const(data.invoiceStatuses)) {
        if (status.name == current)
            doc.statusID = status.id;
    }
    const std::optional<QUuid> result = DocumentEmail::sentStatusAfterEmail(data, doc);
    // A target of -1 has to be handled before the list is indexed. In the other branch a missing
    // result becomes a null id, which no created id equals, so the comparison fails.
    if (target < 0)
        QVERIFY(!result);
    else
        QCOMPARE(result.value_or(QUuid()), data.invoiceStatuses[target].id);
}

void TestDocumentOutput::xdgEmailArguments_data()
{
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QStringList>("arguments");
    // The arguments expected in every row, in this order. An accepted address comes last; a
    // refused one is left out while the subject, body and attachment stay.
    const QStringList base{"--utf8", "--subject", "Facture F-2026-014", "--body", "Bonjour Julien,\n\nVeuillez trouver…",
                           "--attach", "/tmp/velbra-zevi-abc/Facture F-2026-014.pdf"};
    QTest::newRow("address") << "julien@exemple.fr" << (base + QStringList{"julien@exemple.fr"});
    // A leading dash would make the tool read the address as an option.
    QTest::newRow("option-like address dropped") << "--help@x" << base;
    QTest::newRow("address with blank dropped") << "a@b.fr x" << base;
    QTest::newRow("not an address") << "julien" << base;
    QTest::newRow("no address") << "" << base;
    // Text after "?" or "&" in a mail link sets further fields, such as an attachment or a copy,
    // so an address with either sign is dropped whole, not shortened.
    QTest::newRow("mail link with an attachment") << "mailto:a@b.fr?attach=/home/x/secret&subject=x" << base;
    QTest::newRow("attachment field") << "a@b.fr?attach=/home/x/secret" << base;
    QTest::newRow("second field") << "a@b.fr&cc=c@d.fr" << base;
    QTest::newRow("two addresses") << "a@b.fr,c@d.fr" << base;
    QTest::newRow("two at signs") << "a@b@c.fr" << base;
    // "%3F" is an encoded "?", so the percent sign has to be refused as well.
    QTest::newRow("encoded field") << "a@b.fr%3Fattach=x" << base;
    QTest::newRow("nothing before the at") << "@b.fr" << base;
    QTest::newRow("non-breaking space") << "a@b.fr\u00a0x" << base;
    // The checks must not go as far as plain ASCII: accented letters and "+" are kept.
    QTest::newRow("accented address kept") << "léa+devis@exemple.fr" << (base + QStringList{"léa+devis@exemple.fr"});
}

void TestDocumentOutput::xdgEmailArguments()
{
    QFETCH(QString, recipient);
    QFETCH(QStringList, arguments);
    DocumentEmail::Message message;
    message.subject = "Facture F-2026-014";
    message.body = "Bonjour Julien,\n\nVeuillez trouver…";
    // The empty row leaves the recipient unset instead of setting it to an empty string.
    if (!recipient.isEmpty())
        message.recipient = recipient;
    message.attachmentPath = "/tmp/velbra-zevi-abc/Facture F-2026-014.pdf";
    QCOMPARE(DocumentEmail::xdgEmailArguments(message), arguments);
}

void TestDocumentOutput::xdgEmailIsStartedWithArguments()
{
    // A stand-in for xdg-email that writes its arguments, one per line.
    QTemporaryDir dir;
    const QString script = dir.filePath("fake-xdg-email");
    const QString output = dir.filePath("args.txt");
    {
        // The inner block closes the file before the script is started: its content must be
        // flushed, and Linux can refuse to run a file still open for writing.
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The arguments go to a ".part" file that is renamed once complete, so the polling below
        // cannot read half a list.
        file.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part' && mv '%1.part' '%1'\n").arg(output).toUtf8());
    }
    // A newly written file is not executable, and the script is started directly as a program.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DocumentEmail::Message message;
    // Shell syntax in the subject must arrive unchanged as one argument, which shows that no shell
    // interprets the command line.
    message.subject = "Devis D-1; rm -rf ~ $(echo non)";
    message.recipient = "julien@exemple.fr";
    message.attachmentPath = dir.filePath("Devis D-1.pdf");
    QVERIFY(DocumentEmail::composeWithXdgEmail(message, script));
    // The script runs as a separate process, so its output is waited for instead of being expected
    // at once.
    QTRY_VERIFY(QFile::exists(output) && QFileInfo(output).size() > 0);
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the one after the last line break. An empty argument, or one with
    // a line break inside, would not survive this round trip, so keep both out of the message
    // above.
    const QStringList got = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(got, DocumentEmail::xdgEmailArguments(message));
}

// Creates the application object before the tests run. The include below is needed because the
// class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestDocumentOutput)
#include "tst_document_output.moc"
