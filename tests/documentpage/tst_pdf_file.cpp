/*
 * Writes PDF files through PdfFile into temporary folders and reads them back, checking page
 * count, metadata, paper size and text. The failure test runs once for each way of failing and
 * checks that the target is left as it was, with nothing beside it. The last two tests cover
 * rendering to memory and the interface font. The tests share no state, so their order does not
 * matter.
 */
#include "pdf_tools.h"
#include "platform/pdf_file.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

class TestPdfFile : public QObject
{
    Q_OBJECT

private slots:
    void writesPagesWithTitleOnA4();
    void failureLeavesNoFile_data();
    void failureLeavesNoFile();
    void renderGivesBytes();
    void interfaceFontIsInter();
};

void TestPdfFile::writesPagesWithTitleOnA4()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sortie.pdf"));
    PdfFile::Options options;
    options.title = QStringLiteral("F-2026-007");
    QList<int> drawn;
    // DrawPageSimple wraps a callback that returns nothing, while DrawPage, used in the failure
    // test, takes one that returns whether to go on.
    const auto error = PdfFile::write(path, options, 3, PdfFile::DrawPageSimple([&](QPainter &painter, int page) {
                                          drawn << page;
                                          painter.setFont(QFont(PdfFile::interfaceFontFamily(), 12));
                                          // Page indexes start at 0 and the printed numbers at 1,
                                          // so index 2 prints "Page numéro 3". The accent also
                                          // makes the text check cover a non-ASCII letter.
                                          painter.drawText(QPointF(40, 60), QStringLiteral("Page numéro %1").arg(page + 1));
                                          // The layout's bottom-right corner is on the page.
                                          painter.drawText(QPointF(700, 1110), QStringLiteral("Fin"));
                                      }));
    // The result is an optional message, empty on success, and is shown if the check fails.
    QVERIFY2(!error, qPrintable(error.value_or(QString())));
    // The callback runs once for each page, in order.
    QCOMPARE(drawn, (QList<int>{0, 1, 2}));
    QCOMPARE(PdfTools::info(path, QStringLiteral("Pages")), QStringLiteral("3"));
    QCOMPARE(PdfTools::info(path, QStringLiteral("Title")), QStringLiteral("F-2026-007"));
    QCOMPARE(PdfTools::info(path, QStringLiteral("Creator")), QStringLiteral("Velbra Zevi"));
    QVERIFY(PdfTools::info(path, QStringLiteral("Page size")).contains(QStringLiteral("A4")));
    const QStringList pages = PdfTools::pageTexts(path, 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(pages[i].contains(QStringLiteral("Page numéro %1").arg(i + 1)), qPrintable(pages[i]));
        QVERIFY(pages[i].contains(QStringLiteral("Fin")));
    }
    // The PDF must be alone in the folder, so no working file may outlive a successful write.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("sortie.pdf")});
}

void TestPdfFile::failureLeavesNoFile_data()
{
    QTest::addColumn<bool>("missingFolder");
    QTest::addColumn<bool>("drawingFails");
    QTest::newRow("folder missing") << true << false;
    QTest::newRow("drawing gives up") << false << true;
}

void TestPdfFile::failureLeavesNoFile()
{
    QFETCH(bool, missingFolder);
    QFETCH(bool, drawingFails);
    QTemporaryDir dir;
    const QString folder = missingFolder ? dir.filePath(QStringLiteral("absent")) : dir.path();
    const QString path = folder + QStringLiteral("/facture.pdf");
    // A file already in place shows that a failed write does not damage what it was meant to
    // replace.
    if (!missingFolder) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("ancien contenu");
    }
    int calls = 0;
    const auto error = PdfFile::write(path, PdfFile::Options(), 4, PdfFile::DrawPage([&](QPainter &, int page) {
                                          ++calls;
                                          // Page 0 returns true and page 1 returns false, so
                                          // drawing stops there: two calls, though four pages were
                                          // asked for.
                                          return !(drawingFails && page == 1);
                                      }));
    QVERIFY(error);
    // Only the start of the message is checked, which leaves room for a reason after it. It names
    // the file without its folder.
    QVERIFY2(error->startsWith(QStringLiteral("Le fichier PDF « facture.pdf » n’a pas pu être enregistré")),
             qPrintable(*error));
    if (missingFolder) {
        // A missing folder is noticed before any page is drawn.
        QCOMPARE(calls, 0);
        QVERIFY(!QFile::exists(path));
    } else {
        QCOMPARE(calls, 2);
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("ancien contenu"));
    }
    // No temporary file left beside it.
    if (!missingFolder)
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("facture.pdf")});
}

void TestPdfFile::renderGivesBytes()
{
    const QByteArray bytes = PdfFile::render(PdfFile::Options(), 1, [](QPainter &painter, int) {
        painter.drawLine(0, 0, 794, 1123);
    });
    QVERIFY(bytes.startsWith("%PDF-"));
    // A PDF ends with the %%EOF marker, possibly followed by a line break, which trimmed()
    // removes. Finding it shows that the document was finished before the bytes were returned.
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
}

void TestPdfFile::interfaceFontIsInter()
{
    if (!QFile::exists(QStringLiteral("/usr/share/fonts/opentype/inter/Inter-Regular.otf")))
        QSKIP("Inter is not installed");
    QCOMPARE(PdfFile::interfaceFontFamily(), QStringLiteral("Inter"));
}

// Fonts and painting need a GUI application object, so the guiless main would not do here.
QTEST_MAIN(TestPdfFile)
#include "tst_pdf_file.moc"
