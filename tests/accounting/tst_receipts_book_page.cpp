/*
 * Checks how the receipts book is split into pages, drawn and saved as a PDF. Rows go through
 * ReceiptsBookPage::paginate, and the resulting pages are counted, rendered to images and probed
 * at single pixels, or written to disk and read back. The layout tests use made-up rows, while the
 * last test takes a sample year through ReceiptsBook and ReceiptsBookExport first. Expected
 * positions are worked out from a page of 794 by 1123 pixels.
 */
#include "receipts_book_sample.h"

#include "accounting/receipts_book_page.h"

#include <QTemporaryDir>
#include <QtMath>
#include <QtTest>

using namespace Fixture;

namespace {

// Each row differs from the others by its number, so comparing lists reveals a lost, repeated or
// swapped row. Each amount is 10, which makes the expected total ten times the count. A long
// settlement text is the way to get taller rows.
QList<LivreRecettesRow> rows(int count, const QString &settlement = QStringLiteral("Virement bancaire"))
{
    QList<LivreRecettesRow> list;
    for (int i = 0; i < count; ++i)
        list.append(LivreRecettesRow{"12/03/2025", QString::number(i), "Boulangerie Lefèvre", "Site", settlement, 10});
    return list;
}

QList<int> rowsPerPage(const QList<LivreRecettesPDFPage> &pages)
{
    QList<int> counts;
    for (const LivreRecettesPDFPage &page : pages)
        counts.append(int(page.rows.size()));
    return counts;
}

// Counts the page objects in the raw bytes. The lookahead rejects "/Type /Pages", the node that
// groups pages, which would otherwise add to the count. Latin-1 turns each byte into one
// character, so binary streams do no harm. The count relies on page dictionaries being written
// uncompressed.
int pdfPageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    int count = 0;
    // hasNext() only peeks; the next() in the loop header is what moves on, and without it the
    // loop would not end.
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++count;
    return count;
}

} // namespace

class TestReceiptsBookPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LocalTime::useParis(); }

    void pagesOfPlainRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("expected");
        // The counts sit on the page limits: the first page takes 18 plain rows and the second 30.
        // So 48 rows fill two pages exactly, and the 49th opens a third.
        QTest::newRow("18") << 18 << QList<int>{18};
        QTest::newRow("19") << 19 << QList<int>{18, 1};
        QTest::newRow("48") << 48 << QList<int>{18, 30};
        QTest::newRow("49") << 49 << QList<int>{18, 30, 1};
        // An empty book still gives one page, with no rows on it, rather than an empty list.
        QTest::newRow("none") << 0 << QList<int>{0};
    }

    void pagesOfPlainRows()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, expected);
        const QList<LivreRecettesPDFPage> pages = ReceiptsBookPage::paginate({}, "P", rows(count), "17/12/2026");
        QCOMPARE(rowsPerPage(pages), expected);
        QCOMPARE(pages, ReceiptsBookExport::pages({}, "P", rows(count), "17/12/2026"));
    }

    void tallRowsGoOnMorePagesAndNoneIsLost()
    {
        // Forty plain rows would need only two pages, 18 and 22. Getting more than three with this
        // long settlement shows that the height of each row counts, not just the number of rows.
        const QString many = QStringLiteral("Espèces + Chèque + Virement bancaire + Carte bancaire + PayPal + Lydia");
        const QList<LivreRecettesRow> list = rows(40, many);
        const QList<LivreRecettesPDFPage> pages = ReceiptsBookPage::paginate({}, "P", list, "17/12/2026");
        QVERIFY(pages.size() > 3);
        QList<LivreRecettesRow> all;
        for (const LivreRecettesPDFPage &page : pages) {
            QVERIFY(!page.rows.isEmpty());
            // Added before the alternation check, which therefore subtracts this page's rows again
            // to get the index of its first row. If the first page held 7 rows, the second would
            // start at index 7, which is odd, and so with the alternate background.
            all += page.rows;
            QCOMPARE(page.totalPages, int(pages.size()));
            // Each page carries the total of the whole book, 40 rows of 10, and not the sum of its
            // own rows.
            QCOMPARE(page.totalEncaisse, 400.0);
            // Alternate backgrounds go on across pages.
            QCOMPARE(page.firstRowIsAlt, (all.size() - page.rows.size()) % 2 == 1);
        }
        QCOMPARE(all, list);

        // Every page's rows and total end above its footer, and nothing is drawn between.
        for (const LivreRecettesPDFPage &page : pages) {
            const qreal bottom = ReceiptsBookPage::bodyBottom(page);
            QVERIFY2(bottom <= ReceiptsBookPage::footerTop(), qPrintable(QString::number(bottom)));
            const QImage image = ReceiptsBookPage::render(page);
            // The scan keeps a pixel or two away from both edges, so that blended border pixels do
            // not fail it. Column 400 runs near the middle of the page.
            for (int y = qCeil(bottom) + 2; y < qFloor(ReceiptsBookPage::footerTop()) - 1; ++y)
                QCOMPARE(image.pixelColor(400, y), QColor(Qt::white));
        }
    }

    void drawsTheBlocksWhereTheyBelong()
    {
        LivreRecettesPDFPage page = ReceiptsBookPage::paginate({}, "Période : 2025 — mars", rows(3), "17/12/2026").first();
        QImage image = ReceiptsBookPage::render(page);
        QCOMPARE(image.size(), QSize(794, 1123));
        // Millimetres become pixels at 794 for the 210 of the page width: 5 mm gives 19 pixels and
        // the 18 mm margin gives 68.
        const int mm5 = qRound(5 * 794 / 210.0);
        const int margin = qRound(18 * 794 / 210.0);
        // The dark title band at the top, the dark footer at the bottom.
        QCOMPARE(image.pixelColor(400, margin + mm5).red(), 21);
        QCOMPARE(image.pixelColor(400, 1123 - margin - 2).red(), 28);
        // Without the title band the table header starts at the top margin.
        page.showHeader = false;
        // The flag takes effect at drawing time, so the same page can be rendered again without a
        // new pagination.
        image = ReceiptsBookPage::render(page);
        QCOMPARE(image.pixelColor(400, margin + 3).red(), 35);
        QCOMPARE(image.pixelColor(margin + 5, margin + 3).red(), 35);
        // The table stays on the page.
        QCOMPARE(image.pixelColor(794 - margin + 3, margin + 8), QColor(Qt::white));
    }

    void longTextsCutAsWhole_data()
    {
        QTest::addColumn<QString>("nature");
        const QString titles = QStringLiteral("Création du logo • Charte graphique • Site vitrine • Maintenance "
                                              "annuelle • Déplacement à Besançon • Photographies du magasin");
        QTest::newRow("titles and bullets") << titles + QStringLiteral(" • ") + titles;
        QTest::newRow("one long word") << QString(300, QLatin1Char('m'));
        QTest::newRow("narrow letters") << QString(300, QLatin1Char('i'));
        // Each letter is followed by a separate accent mark, 300 code units for 150 visible
        // letters. A cut between a letter and its mark would change what is drawn.
        QTest::newRow("combining accents") << QString(150, QLatin1Char('e')).replace(QLatin1String("e"), QStringLiteral("e\u0301"));
        QTest::newRow("dashes and quotes") << QString(40, QChar(0x2014)) + QStringLiteral("« ") + titles + QStringLiteral(" »");
        QTest::newRow("cyrillic") << QStringLiteral("Разработка сайта • ").repeated(12);
    }

    // A nature far longer than its column shows the start the whole text
    // shows: the same page as with a text whose end (a Hebrew letter) makes it
    // measured whole.
    void longTextsCutAsWhole()
    {
        QFETCH(QString, nature);
        QList<LivreRecettesRow> list = rows(1);
        list[0].nature = nature;
        const QImage cut = ReceiptsBookPage::render(ReceiptsBookPage::paginate({}, "Période", list, "17/12/2026").first());
        list[0].nature = nature + QChar(0x05d0);
        const QImage whole = ReceiptsBookPage::render(ReceiptsBookPage::paginate({}, "Période", list, "17/12/2026").first());
        QVERIFY(cut == whole);
        // Guards the comparison above, which would also hold if the nature were not drawn at all:
        // three letters must give a different picture.
        list[0].nature = nature.left(3);
        const QImage shortText = ReceiptsBookPage::render(ReceiptsBookPage::paginate({}, "Période", list, "17/12/2026").first());
        QVERIFY(cut != shortText);
    }

    void samplePdf()
    {
        const AccountingData data = ReceiptsBookSample::year2025(64);
        const QList<RecipeEntry> book = ReceiptsBook::entries(data, 2025, std::nullopt);
        const QList<LivreRecettesPDFPage> pages = ReceiptsBookPage::paginate(
            data.accountingRecipeSettings, ReceiptsBookExport::periodLabel(2025, std::nullopt),
            ReceiptsBookExport::rows(data, book), "17/12/2026");
        QTemporaryDir dir;
        const QString path = dir.filePath(ReceiptsBookExport::pdfFileName(2025, std::nullopt));
        // An empty optional means that the file was written; a failure comes back as the alert to
        // show.
        QCOMPARE(ReceiptsBookPage::writePDF(path, pages), std::optional<ReceiptsBookExport::ExportAlert>());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdfPageCount(pdf), int(pages.size()));
        QVERIFY(pages.size() >= 3);

        QCOMPARE(ReceiptsBookPage::writePDF(path, {}), ReceiptsBookExport::generationFailedAlert());
        // The folder "missing" is never created, so the file cannot be opened for writing. The
        // check that follows must come before the alert is dereferenced.
        const auto failed = ReceiptsBookPage::writePDF(dir.filePath("missing/x.pdf"), pages);
        QVERIFY(failed);
        QCOMPARE(failed->title, QStringLiteral("Erreur d'enregistrement"));
    }
};

// Drawing text into images needs a GUI application object, which this macro creates.
QTEST_MAIN(TestReceiptsBookPage)
#include "tst_receipts_book_page.moc"
