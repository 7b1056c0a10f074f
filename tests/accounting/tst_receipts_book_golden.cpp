// The receipts book of a fixture session against files kept under
// tests/accounting/golden (VELBRA_UPDATE_REFERENCES=1 rewrites them), the PDF
// read back page by page, the pages that cannot be drawn and the table's fit,
// and the summary figures of a two-year fixture as a table.
#include "receipts_book_sample.h"

#include "accounting/accounting_summary.h"
#include "accounting/receipts_book_export.h"
#include "accounting/receipts_book_page.h"

#include <QPdfDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include "support/source_paths.h"

using namespace Fixture;

namespace {

// The name brings its own extension, since both .txt and .csv files are kept there.
QString goldenPath(const QString &name)
{
    return SourcePaths::source("/tests/accounting/golden/") + name;
}

// Compares the bytes with the kept file, or rewrites it on purpose.
void compareWithGolden(const QString &name, const QByteArray &bytes)
{
    const QString path = goldenPath(name);
    // The variable must be exactly "1". Such a run returns before the comparison, so it records
    // the present output and checks nothing against the old one. The folder is created first
    // because QFile does not create parents.
    if (qEnvironmentVariable("VELBRA_UPDATE_REFERENCES") == QLatin1String("1")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        // Truncate matters when the new text is shorter: the tail of the old file would otherwise
        // stay.
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        return;
    }
    QFile in(path);
    // A failed check in a helper leaves the helper, by default, and not the slot that called it.
    // The slot goes on, so one run can report a difference in the entries and another in the CSV.
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path + QStringLiteral(" is missing")));
    const QByteArray kept = in.readAll();
    // Goes line by line first, so that the failure shows the one line that differs and not two
    // whole files. value() gives an empty array past the end, which lets lists of different
    // lengths be walked together.
    if (kept != bytes) {
        const QList<QByteArray> keptLines = kept.split('\n');
        const QList<QByteArray> lines = bytes.split('\n');
        for (qsizetype i = 0; i < std::max(keptLines.size(), lines.size()); ++i)
            QCOMPARE(lines.value(i), keptLines.value(i));
        // Catches what the loop cannot see. "a\n" and "a\n\n" differ by one empty piece, which
        // equals the empty value() of the shorter list, so just the whole comparison tells them
        // apart.
        QCOMPARE(bytes, kept);
    }
}

// A session of 2024 and 2025: split payments, deposits, a paid invoice without
// payment, a quote, exclusions, a cancelled activity, and odd texts.
AccountingData fixtureSession()
{
    // The kept files depend on this session: changing a text, a date or an amount that reaches the
    // book means rewriting them.
    AccountingData d = ReceiptsBookSample::year2025(24);
    CommercialDocumentItem december = invoice("F2024-050", "sent", at(2024, 12, 18, 9), 900);
    december.clientID = d.lists.clients.at(3).id;
    // 750 at 20 % is 900, less the discount of 50 is 850, which the payments of 300 and 550
    // settle. The quotes and the semicolon in the first label exercise the CSV escaping.
    december.lines = {service(750, 20, QStringLiteral("Site \"e-boutique\"; lot 1")),
                      otherLine(CommercialDocumentLineKind::discount, 50, QStringLiteral("Remise")),
                      otherLine(CommercialDocumentLineKind::deposit, 300, QStringLiteral("Acompte"))};
    // The payments fall on either side of the new year, so one invoice feeds the books of two
    // years: 300 in 2024 and 550 in 2025, the latter also in the January book.
    december.encaissements = {payment("F2024-050-a", 300, at(2024, 12, 20, 10), QStringLiteral("Virement bancaire")),
                              payment("F2024-050-b", 550, at(2025, 1, 8, 10), QStringLiteral("Chèque"))};
    december.encaissements.first().isAcompte = true;
    CommercialDocumentItem quote = invoice("D2025-001", "q-paid", at(2025, 2, 2), 400);
    // Built like an invoice and then given another kind, this document has a payment of its own;
    // its kind is what sets it apart from the invoices around it.
    quote.kind = CommercialDocumentKind::quote;
    quote.encaissements = {payment("D2025-001-a", 400, at(2025, 2, 3), QStringLiteral("Espèces"))};
    CommercialDocumentItem excluded = invoice("F2025-900", "paid", at(2025, 5, 5), 250);
    excluded.encaissementDate = at(2025, 5, 6);
    // Two ways out of the book: a whole invoice by its id, or a single payment by the payment's
    // own id. The payment named next comes from the sample, so renaming it there would leave this
    // exclusion without effect.
    d.preferences.recipeBookExcludedIDs = {excluded.id};
    d.preferences.recipeBookExcludedEncaissementIDs = {id("F2025-004-a")};
    d.lists.documents << december << quote << excluded;
    return d;
}

// One line of the kept entries files. It goes through the same text helpers as the export, so a
// change in a date, a number or an amount format shows in these files too. The last field tells a
// payment from an invoice that counts by being marked paid.
QString entryLine(const AccountingData &data, const RecipeEntry &entry)
{
    return QStringList{ReceiptsBookExport::dateText(entry.date()), ReceiptsBookExport::numberText(entry.document),
                       ReceiptsBookExport::clientText(data, entry.document), entry.paymentMethodLabel(),
                       ReceiptsBookExport::amountText(entry.amount()),
                       entry.isPaymentEntry() ? QStringLiteral("paiement") : QStringLiteral("facture payée")}
        .join(QStringLiteral(" | "));
}

// n invoices of one payment each, F-001 the oldest.
AccountingData bookOf(int n)
{
    AccountingData d = baseData();
    d.lists.clients = {business("c1", QStringLiteral("Atelier Roux"))};
    for (int i = 0; i < n; ++i) {
        // Three digits, because pdfPagesReadBack counts the rows by looking for an F followed by
        // exactly three; this holds up to 999 invoices.
        const QByteArray key = "F-" + QByteArray::number(i + 1).rightJustified(3, '0');
        CommercialDocumentItem doc = invoice(key.constData(), "sent", at(2025, 1, 1).addSecs(3600LL * 24 * i), 100);
        doc.lines = {service(100, 0, QStringLiteral("Séance"))};
        doc.clientID = d.lists.clients.first().id;
        // Invoice k is paid 99 + k, so F-001 gets 100 and F-030 gets 129, and each row can be
        // recognised by its amount. Payments start at noon and step by 24 hours: an hour's clock
        // change would not move one to another day.
        doc.encaissements = {payment((key + "-p").constData(), 100 + i, at(2025, 1, 1, 12).addSecs(3600LL * 24 * i),
                                     QStringLiteral("Virement bancaire"))};
        d.lists.documents.append(doc);
    }
    return d;
}

// Text read back from a PDF has unpredictable gaps, so each run of characters other than letters,
// digits, underscores, commas and the euro sign becomes one space. "F-001" reads "F 001" and
// "17/12/2026" reads "17 12 2026", while "100,00" stays whole. Expected texts must be written in
// this reduced form.
QString words(const QString &text)
{
    // Without the Unicode option, accented letters would count as gaps and "Séance" would be cut
    // in two.
    static const QRegularExpression gaps(QStringLiteral("[^\\w,€]+"), QRegularExpression::UseUnicodePropertiesOption);
    return text.split(gaps, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(AccountingData)

class TestReceiptsBookGolden : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LocalTime::useParis(); }

    // 0 stands for no filter in these two columns. The name serves both the entries file and the
    // CSV file.
    void entriesAndCsvMatchTheKeptFiles_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("name");
        QTest::newRow("2025") << 2025 << 0 << "2025";
        QTest::newRow("every year") << 0 << 0 << "toutes-annees";
        QTest::newRow("January of every year") << 0 << 1 << "toutes-annees-01";
    }

    void entriesAndCsvMatchTheKeptFiles()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, name);
        const AccountingData d = fixtureSession();
        const std::optional<int> y = year ? std::optional<int>(year) : std::nullopt;
        const std::optional<int> m = month ? std::optional<int>(month) : std::nullopt;
        const QList<RecipeEntry> book = ReceiptsBook::entries(d, y, m);
        // An empty book would make the checks on each row below pass without looking at anything.
        QVERIFY(!book.isEmpty());
        QStringList lines;
        for (const RecipeEntry &entry : book)
            lines << entryLine(d, entry);
        lines << QStringLiteral("Total : ") + ReceiptsBookExport::amountText(ReceiptsBook::periodTotal(book));
        compareWithGolden(QStringLiteral("entries-%1.txt").arg(name), (lines.join(QLatin1Char('\n')) + '\n').toUtf8());
        const QByteArray csv = ReceiptsBookExport::csvText(d, book).toUtf8();
        // The CSV is kept under the name the export gives it. The name is checked first, and a
        // failure here stops the slot before another file is read or rewritten.
        QCOMPARE(ReceiptsBookExport::csvFileName(y, m), QStringLiteral("livre-recettes-%1.csv").arg(name));
        compareWithGolden(ReceiptsBookExport::csvFileName(y, m), csv);

        // HT + TVA = TTC on every row, as printed.
        const QStringList rows = QString::fromUtf8(csv).mid(1).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Leaves out the header and the total: of 6 rows, the 4 in the middle are read.
        for (const QString &row : rows.mid(1, rows.size() - 2)) {
            // This split ignores quotes, so a semicolon inside a client or a nature adds fields.
            // The amounts are therefore counted from the end, where no text can shift them.
            const QStringList fields = row.split(QLatin1Char(';'));
            const auto number = [](const QString &text) { return QString(text).replace(',', '.').toDouble(); };
            const double ht = number(fields.at(fields.size() - 3));
            const double tva = number(fields.at(fields.size() - 2));
            const double ttc = number(fields.at(fields.size() - 1));
            // The printed cents must add up exactly. The tolerance just absorbs the binary error
            // of the sum and is far below one cent.
            QVERIFY2(qAbs(ht + tva - ttc) < 0.001, qPrintable(row));
        }
    }

    void pdfPagesReadBack_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("perPage");
        QTest::newRow("18") << 18 << QList<int>{18};
        QTest::newRow("19") << 19 << QList<int>{18, 1};
        QTest::newRow("48") << 48 << QList<int>{18, 30};
        QTest::newRow("49") << 49 << QList<int>{18, 30, 1};
    }

    void pdfPagesReadBack()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, perPage);
        const AccountingData d = bookOf(count);
        const QList<RecipeEntry> book = ReceiptsBook::entries(d, 2025, std::nullopt);
        // One payment for each invoice, so the count of entries is also the count of rows to find.
        QCOMPARE(book.size(), count);
        const QList<LivreRecettesPDFPage> pages =
            ReceiptsBookPage::paginate(d.accountingRecipeSettings, ReceiptsBookExport::periodLabel(2025, std::nullopt),
                                       ReceiptsBookExport::rows(d, book), QStringLiteral("17/12/2026"));
        const std::optional<QByteArray> bytes = ReceiptsBookPage::pdfBytes(pages);
        QVERIFY(bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("livre.pdf"));
        // Here the optional holds an error text, and an empty one means success.
        QCOMPARE(ReceiptsBookExport::writeFileAtomically(path, *bytes), std::optional<QString>());
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), int(perPage.size()));

        // Adds up the payments made by bookOf: 18 invoices give 1800 + 153 = 1953.
        double total = 0;
        for (int i = 0; i < count; ++i)
            total += 100 + i;
        // Position in the book, newest first, of the first row of the current page.
        int first = 0;
        for (int k = 0; k < pdf.pageCount(); ++k) {
            const QString text = words(pdf.getAllText(k).text());
            // The sign between the page number and the page count is lost in words(), which leaves
            // "Page 2 3" for the second page of three.
            QVERIFY2(text.contains(QStringLiteral("Page %1 %2").arg(k + 1).arg(perPage.size())), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Document généré le 17 12 2026")));
            // Comparing two booleans checks both sides at once: the title and the period must be
            // on the first page and absent from the others, and the total must be on the last page
            // alone.
            QCOMPARE(text.contains(QStringLiteral("LIVRE DES RECETTES")), k == 0);
            QCOMPARE(text.contains(QStringLiteral("Période 2025 année complète")), k == 0);
            QCOMPARE(text.contains(QStringLiteral("Total encaissé ") + ReceiptsBookExport::amountText(total) + " €"),
                     k == pdf.pageCount() - 1);
            // The column heads are repeated on every page.
            QVERIFY(text.contains(QStringLiteral("Date d encaissement N facture Client Nature Règlement Montant")));
            // Newest first: the page holds exactly its slice of invoice numbers.
            const int rows = int(text.count(QRegularExpression(QStringLiteral("\\bF \\d{3}\\b"))));
            QCOMPARE(rows, perPage.at(k));
            for (int r = first; r < first + perPage.at(k); ++r) {
                // With 49 invoices the second page starts at position 18, which is F-031 paid
                // 130,00, and the third holds position 48, F-001 paid 100,00.
                const int invoiceNumber = count - r;
                // The row is searched as one run of words, so its cells must also come out in this
                // order, with nothing in between.
                QVERIFY2(text.contains(QStringLiteral("F %1 Atelier Roux Séance Virement bancaire %2 €")
                                           .arg(invoiceNumber, 3, 10, QLatin1Char('0'))
                                           .arg(ReceiptsBookExport::amountText(99 + invoiceNumber))),
                         qPrintable(text));
            }
            first += perPage.at(k);
        }
    }

    // Takes a good book, spoils its second page and expects the whole book to be refused.
    void aPageThatCannotBeDrawnFailsTheBook()
    {
        const AccountingData d = bookOf(30);
        QList<LivreRecettesPDFPage> pages = ReceiptsBookPage::paginate(
            {}, QStringLiteral("P"), ReceiptsBookExport::rows(d, ReceiptsBook::entries(d, 2025, std::nullopt)), "x");
        QCOMPARE(pages.size(), 2);
        // Checked before the change, so that the refusal below can come from the missing width and
        // nothing else.
        QVERIFY(ReceiptsBookPage::canDraw(pages.at(1)));
        pages[1].colWidthsMm.removeLast();
        QVERIFY(!ReceiptsBookPage::canDraw(pages.at(1)));
        // The first page could still be drawn, but a book with a page missing must not be handed
        // over.
        QVERIFY(!ReceiptsBookPage::pdfBytes(pages));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("livre.pdf"));
        QCOMPARE(ReceiptsBookPage::writePDF(path, pages), ReceiptsBookExport::generationFailedAlert());
        // The failure comes with an alert and leaves no partial file.
        QVERIFY(!QFile::exists(path));
        // The count is six again, so this time it is the value that must be refused. NaN makes
        // every comparison false: a check written as width <= 0 would let it through.
        pages[1].colWidthsMm.append(qQNaN());
        QVERIFY(!ReceiptsBookPage::canDraw(pages.at(1)));
    }

    void theTableFitsAndCellsKeepTheirText()
    {
        AccountingData d = bookOf(1);
        // Long enough to overflow its cell, which the end of this slot relies on.
        d.lists.clients.first().company =
            QStringLiteral("Cabinet d'architectes Moreau, Girard, Lambert, Fontaine & Associés de la Vallée du Rhône");
        const QList<LivreRecettesPDFPage> pages =
            ReceiptsBookPage::paginate({}, QStringLiteral("P"),
                                       ReceiptsBookExport::rows(d, ReceiptsBook::entries(d, 2025, std::nullopt)), "x");
        const QList<qreal> widths = ReceiptsBookPage::columnWidths(pages.first());
        QCOMPARE(widths.size(), 6);
        const qreal total = std::accumulate(widths.cbegin(), widths.cend(), qreal(0));
        // The six columns must fill the width of the content, with room for rounding and no more.
        QVERIFY(qAbs(total - ReceiptsBookPage::contentWidthInLayout()) < 0.01);
        // The product is about 657.89. The .0 keeps the division in floating point; whole numbers
        // would give 657 and miss the tolerance.
        QVERIFY(qAbs(ReceiptsBookPage::contentWidthInLayout() - 174 * 794 / 210.0) < 0.01);
        // The columns keep their proportions.
        QVERIFY(qAbs(widths.at(0) / widths.at(1) - 41.0 / 25.0) < 1e-9);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("livre.pdf"));
        QCOMPARE(ReceiptsBookPage::writePDF(path, pages), std::optional<ReceiptsBookExport::ExportAlert>());
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        // The raw text is used here because words() would swallow the ellipsis looked for below.
        const QString text = pdf.getAllText(0).text();
        // The long name is cut with an ellipsis inside its cell.
        QVERIFY2(text.contains(QStringLiteral("Cabinet")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Vallée du Rhône")), qPrintable(text));
        QVERIFY(text.contains(QChar(0x2026)));
    }

    // Every figure of the summary for the two years of the fixture session.
    void summaryFigures_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<double>("expected");

        // Counts money by the date it came in. 2024 has the deposit of 300 and the paid invoice of
        // 80; 2025 has the 550 of January, 200 and 120, without the excluded payment of 800.
        QTest::newRow("2024 ca") << 2024 << "ca" << 300.0 + 80.0;
        QTest::newRow("2025 ca") << 2025 << "ca" << 550.0 + 200.0 + 120.0;
        // Counts the invoices marked paid at their full amount. Invoice A is "sent" and adds
        // nothing although its payments cover it, and D counts for 1000 although one of its
        // payments is excluded.
        QTest::newRow("2024 caTotal") << 2024 << "caTotal" << 80.0;
        QTest::newRow("2025 caTotal") << 2025 << "caTotal" << 120.0 + 1000.0;
        // The subscription of 10 adds twelve months in 2024. In 2025 it stops at the date given as
        // today, 15 June, which makes six.
        QTest::newRow("2024 purchases") << 2024 << "purchases" << 40.0 + 12 * 10.0;
        QTest::newRow("2025 purchases") << 2025 << "purchases" << 60.0 + 6 * 10.0;
        QTest::newRow("2024 cotis") << 2024 << "cotis" << 25.0;
        // The three amounts of the declaration are added together: 100 + 10 + 5.
        QTest::newRow("2025 cotis") << 2025 << "cotis" << 100.0 + 10.0 + 5.0;
    }

    void summaryFigures()
    {
        QFETCH(int, year);
        QFETCH(QString, figure);
        QFETCH(double, expected);
        // The current date is passed in, so the months counted for 2025 do not depend on the day
        // the test runs.
        const SummaryFigures f = AccountingSummary::figures(twoYears(), year, at(2025, 6, 15, 12));
        // The last branch takes every name not matched before it, so a new figure needs its own
        // branch as well as its rows.
        const double value = figure == "ca" ? f.ca : figure == "caTotal" ? f.caTotal
                           : figure == "purchases" ? f.purchases : f.cotis;
        QVERIFY2(qAbs(value - expected) < 1e-9, qPrintable(QString::number(value, 'f', 4)));
    }

private:
    // A December invoice paid in December (deposit) and January; an excluded
    // payment; paid invoices without payments; expenses of both years; a
    // monthly subscription of 10 since January 2024; declarations.
    static AccountingData twoYears()
    {
        AccountingData d = baseData();
        CommercialDocumentItem december = invoice("A", "sent", at(2024, 12, 10), 850);
        // 300 + 550 make up the 850 of the invoice, one part in each year.
        december.encaissements = {payment("A1", 300, at(2024, 12, 12)), payment("A2", 550, at(2025, 1, 9))};
        december.encaissements.first().isAcompte = true;
        CommercialDocumentItem paid2024 = invoice("B", "paid", at(2024, 11, 2), 80);
        CommercialDocumentItem paid2025 = invoice("C", "paid", at(2025, 2, 2), 120);
        CommercialDocumentItem big = invoice("D", "paid", at(2025, 3, 3), 1000);
        big.encaissements = {payment("D1", 200, at(2025, 3, 4)), payment("D2", 800, at(2025, 3, 5))};
        // Excludes one payment of D and not the invoice, which is why its other payment of 200
        // still counts.
        d.preferences.recipeBookExcludedEncaissementIDs = {id("D2")};
        d.lists.documents = {december, paid2024, paid2025, big};

        AccountingPurchaseItem p2024;
        p2024.id = id("p2024");
        p2024.priceTTC = 40;
        p2024.purchaseDate = at(2024, 5, 1, 12);
        // A copy, so the id, the price and the date must each be replaced for it to be a purchase
        // of its own.
        AccountingPurchaseItem p2025 = p2024;
        p2025.id = id("p2025");
        p2025.priceTTC = 60;
        p2025.purchaseDate = at(2025, 2, 1, 12);
        d.accountingPurchases = {p2024, p2025};

        RecurringPurchase cloud;
        cloud.id = id("cloud");
        cloud.name = QStringLiteral("Cloud");
        cloud.amount = 10;
        cloud.frequency = RecurringFrequency::monthly;
        // Starting on the 5th, it has fallen due in June by the 15th, the date used as today.
        cloud.startDate = at(2024, 1, 5, 9);
        cloud.isActive = true;
        d.recurringPurchases = {cloud};

        URSSAFDeclaration q1;
        q1.id = id("q1");
        q1.year = 2025;
        q1.cotisationAmount = 100;
        q1.cfpAmount = 10;
        q1.versementLiberatoireAmount = 5;
        // Copied from q1, so the two smaller amounts have to be set back to zero: left as they
        // are, they would bring 2024 from 25 to 40.
        URSSAFDeclaration old = q1;
        old.id = id("old");
        old.year = 2024;
        old.cotisationAmount = 25;
        old.cfpAmount = 0;
        old.versementLiberatoireAmount = 0;
        d.urssafDeclarations = {q1, old};
        return d;
    }
};

// Unlike the CSV tests, drawing text into a PDF needs fonts and therefore a GUI application, which
// this macro creates.
QTEST_MAIN(TestReceiptsBookGolden)
#include "tst_receipts_book_golden.moc"
