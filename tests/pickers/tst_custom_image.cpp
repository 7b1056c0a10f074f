/*
 * Runs image import through both its entries: the static CustomImage functions, which return a
 * result with an error text, and a CustomImageImport object, which reports through a signal and
 * errorText. Files are written to real paths from a StoreSandbox, so the decoding and the copy
 * happen on disk. The refusal table expects an empty URL, an exact French message and no file in
 * the session's media folder. The last test keeps one importer through a success, a refusal and a
 * cancelled panel, so its steps depend on their order.
 */
#include "pickers/custom_image.h"
#include "pickers/pickers_qml.h"

#include "section/file_panels.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/fake_file_panels.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

// A custom picture is taken only when the file decodes as an image, and is
// copied into the session's media folder.
class TestCustomImage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("text named .png") << "logo.png" << QByteArray("not an image at all\n")
                                         << "Le fichier « logo.png » n'est pas une image lisible.";
        // The length 16 is passed because the data holds NUL bytes; without it the array would end
        // after the first 8. What remains is a valid PNG signature and the start of a header
        // chunk, so a check of the signature alone would accept it.
        QTest::newRow("truncated png") << "cut.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                       << "Le fichier « cut.png » n'est pas une image lisible.";
        QTest::newRow("empty .jpg") << "empty.jpg" << QByteArray() << "Le fichier « empty.jpg » n'est pas une image lisible.";
    }
    void refusals()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        StoreSandbox sandbox;
        AppDataStore store;
        const QString path = sandbox.userPath(file);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
        // Closing flushes the bytes to disk before the import reads the path.
        out.close();
        const CustomImage::Imported result = CustomImage::import(store, QUrl::fromLocalFile(path), QStringLiteral("tool_logo"));
        QVERIFY(result.url.isEmpty());
        QCOMPARE(result.error, message);
        // A refused file must leave nothing behind, so the folder is checked as well as the
        // message.
        QVERIFY(QDir(store.sessionMediaFolderURL().toLocalFile()).entryList(QDir::Files).isEmpty());
    }

    void otherProblems()
    {
        QVERIFY(CustomImage::problem(QUrl(QStringLiteral("https://example.org/a.png"))).has_value());
        // The message quotes the bare file name, not the full path.
        QCOMPARE(*CustomImage::problem(QUrl::fromLocalFile(QStringLiteral("/nonexistent/a.png"))),
                 QStringLiteral("Le fichier « a.png » est introuvable."));
    }

    void imageImported()
    {
        StoreSandbox sandbox;
        AppDataStore store;
        // A real picture whose name says nothing of its kind.
        const QString path = sandbox.userPath(QStringLiteral("picture.data"));
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The format is named because Qt would otherwise take it from the suffix, and .data tells
        // it nothing.
        QVERIFY(image.save(path, "PNG"));

        CustomImageImport importer;
        importer.setStore(&store);
        importer.setPurposePrefix(QStringLiteral("stock_photo"));
        // The spy must be connected before acceptFile, which emits the signal before it returns.
        QSignalSpy imported(&importer, &CustomImageImport::imported);
        QVERIFY(importer.acceptFile(QUrl::fromLocalFile(path)));
        QVERIFY(importer.errorText().isEmpty());
        QCOMPARE(imported.size(), 1);
        const QUrl copy = imported.first().first().toUrl();
        QVERIFY(store.relativeMediaPath(copy).has_value());
        QVERIFY(QFileInfo(copy.toLocalFile()).fileName().startsWith(QStringLiteral("stock_photo_")));
        QCOMPARE(QImage(copy.toLocalFile()).size(), QSize(20, 10));

        // Refused through the panel: a message, no signal.
        const QString fake = sandbox.userPath(QStringLiteral("fake.png"));
        QFile out(fake);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<html>not a picture</html>");
        out.close();
        {
            FakeFilePanels panels;
            // One queued answer serves one chooseFile call. The braces end this fake before the
            // next one is created.
            panels.answers.enqueue(QUrl::fromLocalFile(fake));
            importer.chooseFile();
            QCOMPARE(panels.titles, QStringList{QStringLiteral("Choisir une image")});
        }
        QCOMPARE(imported.size(), 1);
        QCOMPARE(importer.errorText(), QStringLiteral("Le fichier « fake.png » n'est pas une image lisible."));

        // A cancelled panel changes nothing.
        importer.clearError();
        {
            FakeFilePanels cancelled;
            importer.chooseFile();
        }
        QCOMPARE(imported.size(), 1);
        QVERIFY(importer.errorText().isEmpty());
    }
};

QTEST_MAIN(TestCustomImage)
#include "tst_custom_image.moc"
