/*
 * Checks the receipts book export without drawing anything: period labels, file names, CSV
 * escaping, amount formatting, page cuts and the file written to disk. Slots with a table of rows
 * pin the small text helpers down first. The later slots then build whole sessions from the
 * fixture, run them through ReceiptsBook::entries and compare the finished CSV rows character by
 * character. Those rows combine the escaping, the rounding and the split of tax, so a change in
 * one helper usually shows up in several slots. The sessions are built inside each slot and
 * nothing is shared between slots except the time zone set at the start.
 */
#include "accounting_fixture.h"

#include "accounting/receipts_book_export.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace Fixture;
using namespace ReceiptsBookExport;

namespace {

// Splits on the CR LF pair alone, so a bare line feed inside a quoted field does not cut a row in
// two.
QStringList lines(const QString &csv)
{
    QStringList list = csv.split(QStringLiteral("\r\n"));
    // The text ends with CR LF, which leaves one empty piece at the end. Just that one is dropped:
    // a stray blank row would still be counted and fail the size checks.
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

} // namespace

class TestReceiptsBookExport : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots, so that dates are made and printed under one zone whatever
    // the machine's own. A payment at 0:30, as in csvContent, is the kind a zone shift moves to
    // another day.
    void initTestCase() { LocalTime::useParis(); }

    // An empty optional means no filter: without a year the label reads "toutes années", without a
    // month "année complète", and the file name leaves the missing month out. QTestData stores a
    // streamed literal as a QString, which is why plain literals fit the QString columns.
    void periodLabelsAndFileNames_data()
    {
        QTest::addColumn<std::optional<int>>("year");
        QTest::addColumn<std::optional<int>>("month");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("csv");
        QTest::newRow("year") << std::optional<int>(2025) << std::optional<int>() << "Période : 2025 — année complète"
                              << "livre-recettes-2025.pdf" << "livre-recettes-2025.csv";
        QTest::newRow("year and month") << std::optional<int>(2025) << std::optional<int>(3) << "Période : 2025 — mars"
                                        << "livre-recettes-2025-03.pdf" << "livre-recettes-2025-03.csv";
        QTest::newRow("all years, a month") << std::optional<int>() << std::optional<int>(11)
                                            << "Période : toutes années — novembre"
                                            << "livre-recettes-toutes-annees-11.pdf"
                                            << "livre-recettes-toutes-annees-11.csv";
        QTest::newRow("everything") << std::optional<int>() << std::optional<int>()
                                    << "Période : toutes années — année complète" << "livre-recettes-toutes-annees.pdf"
                                    << "livre-recettes-toutes-annees.csv";
        // The two helpers differ on a month that does not exist: the label falls back to the full
        // year, while the file name still carries the 13.
        QTest::newRow("month out of range") << std::optional<int>(2025) << std::optional<int>(13)
                                            << "Période : 2025 — année complète" << "livre-recettes-2025-13.pdf"
                                            << "livre-recettes-2025-13.csv";
    }

    void periodLabelsAndFileNames()
    {
        QFETCH(std::optional<int>, year);
        QFETCH(std::optional<int>, month);
        QFETCH(QString, label);
        QFETCH(QString, pdf);
        QFETCH(QString, csv);
        QCOMPARE(periodLabel(year, month), label);
        QCOMPARE(pdfFileName(year, month), pdf);
        QCOMPARE(csvFileName(year, month), csv);
    }

    // Two separate rules meet here. A semicolon, a quote, a line feed or a carriage return puts
    // the field between quotes, with inner quotes doubled. A text whose first character is =, +,
    // -, @, a tab or a carriage return gets an apostrophe in front, so that a spreadsheet reads it
    // as text and not as a formula.
    void csvFields_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("isText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Dupont SARL" << true << "Dupont SARL";
        QTest::newRow("semicolon") << "Dupont; Fils" << true << "\"Dupont; Fils\"";
        QTest::newRow("quote") << "Le \"Petit\" Café" << true << "\"Le \"\"Petit\"\" Café\"";
        QTest::newRow("line feed") << "Ligne 1\nLigne 2" << true << "\"Ligne 1\nLigne 2\"";
        QTest::newRow("carriage return") << "A\rB" << true << "\"A\rB\"";
        // Both rules apply, and their order shows: the apostrophe is added to the value first,
        // then the whole is quoted, so it ends up inside the quotes.
        QTest::newRow("formula") << "=HYPERLINK(\"x\")" << true << "\"'=HYPERLINK(\"\"x\"\")\"";
        QTest::newRow("plus") << "+33 6 12" << true << "'+33 6 12";
        QTest::newRow("minus") << "-remise" << true << "'-remise";
        QTest::newRow("at") << "@cmd" << true << "'@cmd";
        // A tab in front calls for the apostrophe but not for quotes, whereas a carriage return in
        // front calls for both.
        QTest::newRow("tab") << "\t=1+1" << true << "'\t=1+1";
        QTest::newRow("carriage return first") << "\r=1+1" << true << "\"'\r=1+1\"";
        QTest::newRow("tab inside") << "a\tb" << true << "a\tb";
        // With isText false the leading minus is left alone; an apostrophe would turn the amount
        // into text and keep it out of a spreadsheet's sums.
        QTest::newRow("a negative amount stays a number") << "-12,50" << false << "-12,50";
        QTest::newRow("equals inside") << "a=b" << true << "a=b";
        // There is no first character to look at here, and the field stays empty, without quotes
        // or apostrophe.
        QTest::newRow("empty") << "" << true << "";
    }

    void csvFields()
    {
        QFETCH(QString, value);
        QFETCH(bool, isText);
        QFETCH(QString, expected);
        QCOMPARE(csvField(value, isText), expected);
    }

    void amounts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("decimal") << 1234.5 << "1234,50";
        QTest::newRow("zero") << 0.0 << "0,00";
        // 0.125 is exactly one eighth, so this is a true tie, and it goes away from zero. The row
        // for -0.125 expects the same on the negative side.
        QTest::newRow("half a cent held exactly") << 0.125 << "0,13";
        QTest::newRow("negative") << -3.5 << "-3,50";
        // 1.005 and 2.675 are held a little below: they round down.
        QTest::newRow("just below half a cent") << 1.005 << "1,00";
        QTest::newRow("just below half a cent, larger") << 2.675 << "2,67";
        QTest::newRow("just above half a cent") << 0.135 << "0,14";
        QTest::newRow("negative half a cent") << -0.125 << "-0,13";
        // A small negative keeps its sign after rounding to zero, but the negative zero of the
        // next row loses it. A test such as amount < 0 tells them apart, since -0.0 < 0 is false.
        QTest::newRow("negative, rounds to zero") << -0.001 << "-0,00";
        QTest::newRow("negative zero") << -0.0 << "0,00";
        QTest::newRow("rounds up to the next unit") << 9.999 << "10,00";
        QTest::newRow("cents below ten") << 7.05 << "7,05";
        // 1e12 is 1e14 cents, under 2^53 (about 9.0e15), so whole cents are still exact in a
        // double. The row for 1.5e15 gives 1.5e17 cents, past that limit, where counting in cents
        // can no longer be relied on.
        QTest::newRow("bound of a typed amount") << 1e12 << "1000000000000,00";
        QTest::newRow("negative bound") << -1e12 << "-1000000000000,00";
        QTest::newRow("beyond the bound") << 1.5e15 << "1500000000000000,00";
        QTest::newRow("tiny") << 1e-300 << "0,00";
        // Values that are not finite come out as bare words, with no decimals and no comma.
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "inf";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "nan";
    }

    // The figures of the CSV and the PDF read as printf's "%.2f" reads them,
    // with a decimal comma.
    void amounts()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(amountText(amount), expected);
        // Ties the expected column to Qt's own formatter, so a row cannot drift away from it.
        // Going through QString::asprintf matters for ties: C libraries commonly print 0.125 as
        // 0.12.
        QCOMPARE(amountText(amount), QString::asprintf("%.2f", amount).replace(QLatin1Char('.'), QLatin1Char(',')));
    }

    // Many figures in a row, each as the general formatter writes it.
    void amountsAsTheFormatter()
    {
        // A fixed seed gives the same figures on each run, so a failure can be reproduced.
        quint64 state = 42;
        auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The low bits of such a generator repeat after short cycles, so the eleven lowest are
            // dropped.
            return state >> 11;
        };
        for (int i = 0; i < 20000; ++i) {
            // Gives a whole number from -1e12 to 1e12 - 1. The remainder is made signed before the
            // subtraction; left unsigned, it would wrap around instead of going negative.
            const qint64 thousandths = qint64(next() % 2000000000000ULL) - 1000000000000LL;
            // Each draw gives four amounts close to where rounding turns. With 125 thousandths
            // they are 0.125, 1.255, 1.25 and the double just under 0.125: the first reads 0,13
            // and the last 0,12.
            for (const double amount : {thousandths / 1000.0, (thousandths + 0.5) / 100.0, thousandths / 100.0,
                                        std::nextafter(thousandths / 1000.0, 0.0)}) {
                const QString expected = QString::asprintf("%.2f", amount).replace(QLatin1Char('.'), QLatin1Char(','));
                // Compared by hand so that the message can show the amount with 17 significant
                // digits, enough to identify the exact double.
                if (amountText(amount) != expected)
                    QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                         .arg(QString::number(amount, 'g', 17), amountText(amount), expected)));
            }
        }
    }

    // The payments of an invoice repeat its number, client and nature; an
    // invoice copied from another keeps its own number and client.
    void paymentsOfOneInvoice()
    {
        AccountingData d = baseData();
        d.lists.clients = {business("c1", QStringLiteral("Atelier")), business("c2", QStringLiteral("=Studio"))};
        CommercialDocumentItem f1 = invoice("F2025-010", "sent", at(2025, 4, 1), 0);
        f1.clientID = id("c1");
        // 100 at 20 % is 120 and 50 at 0 % is 50, so the invoice is 170 with 20 of tax. The
        // semicolon in the first label forces quotes around the joined nature.
        f1.lines = {service(100, 20, QStringLiteral("Logo; charte")), service(50, 0, QStringLiteral("Cartes"))};
        f1.encaissements = {payment("p1", 60, at(2025, 4, 10), QStringLiteral("Chèque")),
                            payment("p2", 90, at(2025, 4, 20), QStringLiteral("Espèces"))};
        CommercialDocumentItem f2 = f1; // same lines, shared
        f2.id = id("F2025-011");
        f2.number = QStringLiteral("F2025-011");
        f2.clientID = id("c2");
        f2.encaissements = {payment("p3", 170, at(2025, 4, 15), QStringLiteral("Virement bancaire"))};
        // Only the id, the client and the payments change, so this copy keeps the number
        // F2025-010. Its row must still show no client: anything remembered from one payment to
        // the next has to go by the id, as going by the number would print "Atelier" here.
        CommercialDocumentItem f3 = f1;
        f3.id = id("F2025-012");
        f3.clientID.reset();
        f3.encaissements = {payment("p4", 10, at(2025, 4, 5), QString())};
        d.lists.documents = {f1, f2, f3};
        // The text starts with a byte order mark, a single QChar, which mid(1) removes before the
        // first row is read.
        const QStringList rows = lines(csvText(d, ReceiptsBook::entries(d, 2025, std::nullopt)).mid(1));
        // Header, four payments and the total.
        QCOMPARE(rows.size(), 6);
        // 120 TTC of 170 carries 20 of tax: a payment of 60 carries 60 × 20 / 170.
        QCOMPARE(rows.at(1), QStringLiteral("20/04/2025;F2025-010;Atelier;\"Logo; charte • Cartes\";Espèces;79,41;10,59;90,00"));
        // Rows run from the newest payment to the oldest across invoices, so this one falls
        // between two payments of F2025-010. It pays all 170 and therefore carries all 20 of tax.
        QCOMPARE(rows.at(2), QStringLiteral("15/04/2025;F2025-011;'=Studio;\"Logo; charte • Cartes\";Virement bancaire;150,00;20,00;170,00"));
        // 60 × 20 / 170 is 7.0588, printed 7,06; the amount before tax is the rest, 52,94, so the
        // printed figures add up to 60.
        QCOMPARE(rows.at(3), QStringLiteral("10/04/2025;F2025-010;Atelier;\"Logo; charte • Cartes\";Chèque;52,94;7,06;60,00"));
        QCOMPARE(rows.at(4), QStringLiteral("05/04/2025;F2025-010;—;\"Logo; charte • Cartes\";Non renseigné;8,82;1,18;10,00"));
        // 90 + 170 + 60 + 10. The total row fills the column with tax and leaves the two others
        // empty.
        QCOMPARE(rows.at(5), QStringLiteral(";;;;TOTAL;;;330,00"));
    }

    // An invoice at the bound of an amount, marked paid: its row reads the
    // figures its printed page reads (before tax, tax, with tax), which add up.
    void extremeInvoicesReadAsTheirPages_data()
    {
        QTest::addColumn<QList<CommercialDocumentLine>>("invoiceLines");
        QTest::addColumn<QString>("amounts");
        // 1e308 × 10 overflows a double to infinity, yet the row must read the bound of 1e12. The
        // quantity is set afterwards, hence the lambda.
        QTest::newRow("1e308 × 10 without VAT") << QList{[] {
            CommercialDocumentLine line = service(1e308);
            line.quantity = 10;
            return line;
        }()} << "1000000000000,00;0,00;1000000000000,00";
        // With tax this would be 1.2e12, above the bound. The total is held at 1e12 and split
        // again at the same rate: 1e12 / 1.2 is 833333333333,33 and the tax is the rest.
        QTest::newRow("the bound with 20 % of VAT")
            << QList{service(1e12, 20)} << "833333333333,33;166666666666,67;1000000000000,00";
        // Each line is 7.2e11 with tax, under the bound, and it is their sum of 2.16e12 that
        // passes it. The bound must therefore hold for the sum too, not just line by line.
        QTest::newRow("three lines whose sum with VAT passes the bound")
            << QList{service(6e11, 20), service(6e11, 20), service(6e11, 20)}
            << "833333333333,33;166666666666,67;1000000000000,00";
        // The 100 before tax is kept and the tax takes what remains up to 1e12.
        QTest::newRow("a rate of 1e308 %") << QList{service(100, 1e308)} << "100,00;999999999900,00;1000000000000,00";
    }
    void extremeInvoicesReadAsTheirPages()
    {
        QFETCH(QList<CommercialDocumentLine>, invoiceLines);
        QFETCH(QString, amounts);
        AccountingData d = baseData();
        CommercialDocumentItem f = invoice("F2025-900", "paid", at(2025, 5, 2), 0);
        f.lines = invoiceLines;
        d.lists.documents = {f};
        const QStringList rows = lines(csvText(d, ReceiptsBook::entries(d, 2025, std::nullopt)).mid(1));
        QCOMPARE(rows.size(), 3);
        // The semicolon in front makes the first amount match as a whole field; without it,
        // 1100,00 would pass for 100,00.
        QVERIFY2(rows.at(1).endsWith(QLatin1Char(';') + amounts), qPrintable(rows.at(1)));
        // section from index 2 keeps the third figure, the amount with tax, which is also the
        // total of a book of one row.
        QCOMPARE(rows.at(2), QStringLiteral(";;;;TOTAL;;;") + amounts.section(QLatin1Char(';'), 2));
    }

    void csvContent()
    {
        AccountingData d = baseData();
        d.lists.clients = {business("c1", QStringLiteral("Martin; Fils & \"Cie\"")), person("c2", "Élodie", "Bernard")};
        CommercialDocumentItem f1 = invoice("F2025-001", "sent", at(2025, 3, 1), 0);
        f1.clientID = id("c1");
        f1.lines = {service(100, 20, QStringLiteral("Site vitrine")), service(20, 20, QString()),
                    otherLine(CommercialDocumentLineKind::discount, 24, QStringLiteral("Remise fidélité"))};
        // Lines: 120 HT + 24 TVA = 144; net total 144 - 24 = 120. A payment of
        // 60 is 60/144 of the lines: 50 HT and 10 TVA, adding up to 60.
        f1.encaissements = {payment("p1", 60, at(2025, 3, 15, 0, 30), QStringLiteral("Virement bancaire + Chèque"))};
        // An empty number must print as a dash, so the id is given separately. The client id set
        // below matches no client of the session and prints as a dash as well.
        CommercialDocumentItem f2 = invoice("", "paid", at(2025, 2, 2), 0);
        f2.id = id("F2");
        f2.lines = {otherLine(CommercialDocumentLineKind::deposit, 50, QStringLiteral("Acompte"))};
        f2.clientID = id("deleted");
        d.lists.documents = {f1, f2};
        const QList<RecipeEntry> book = ReceiptsBook::entries(d, 2025, std::nullopt);

        const QString csv = csvText(d, book);
        const QByteArray bytes = csv.toUtf8();
        // Spreadsheets use this mark to recognise UTF-8; without it accents may be misread.
        // Checked on the bytes because mid(1) below takes it for granted.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        const QStringList rows = lines(csv.mid(1));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0), QStringLiteral("Date d'encaissement;N° facture;Client;Nature;Règlement;Montant HT;TVA;Montant TTC"));
        // The nature names the described service alone: the service with an empty text adds
        // nothing and the discount is left out.
        QCOMPARE(rows.at(1), QStringLiteral("15/03/2025;F2025-001;\"Martin; Fils & \"\"Cie\"\"\";Site vitrine;"
                                            "Virement bancaire + Chèque;50,00;10,00;60,00"));
        // No counted line: nothing of tax; a deposit line alone is no service.
        QCOMPARE(rows.at(2), QStringLiteral("02/02/2025;—;—;Prestation de services;Non renseigné;0,00;0,00;0,00"));
        QCOMPARE(rows.at(3), QStringLiteral(";;;;TOTAL;;;60,00"));

        // The PDF rows name every line and keep the amounts as numbers.
        const QList<LivreRecettesRow> pdfRows = ReceiptsBookExport::rows(d, book);
        // The discount is named here, unlike in the CSV, and the service with an empty text still
        // leaves no empty item between bullets.
        QCOMPARE(pdfRows.at(0).nature, QStringLiteral("Site vitrine • Remise fidélité"));
        QCOMPARE(pdfRows.at(1).nature, QStringLiteral("Acompte"));
        // The PDF gets the plain name: quoting and doubled quotes belong to the CSV.
        QCOMPARE(pdfRows.at(0).client, QStringLiteral("Martin; Fils & \"Cie\""));
        QCOMPARE(pdfRows.at(0).amount, 60.0);
    }

    // The first page holds 18 rows and the later ones 30. The counts sit on the edges: 48 fills
    // two pages exactly and must not open an empty third, while 49 puts a single row on it.
    void pageCuts_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("perPage");
        QTest::newRow("1") << 1 << QList<int>{1};
        QTest::newRow("18") << 18 << QList<int>{18};
        QTest::newRow("19") << 19 << QList<int>{18, 1};
        QTest::newRow("48") << 48 << QList<int>{18, 30};
        QTest::newRow("49") << 49 << QList<int>{18, 30, 1};
        // An empty book still gives one page, which carries both the header and the total.
        QTest::newRow("0") << 0 << QList<int>{0};
    }

    void pageCuts()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, perPage);
        QList<LivreRecettesRow> list;
        // Each row is numbered by its position so that the cuts can be followed. 1.25 has an exact
        // binary form, so the totals compared below are exact too: 49 rows give 61.25.
        for (int i = 0; i < rows; ++i)
            list.append(LivreRecettesRow{"01/01/2025", QString::number(i), "C", "N", "S", 1.25});
        AccountingRecipeSettings settings;
        settings.title = QStringLiteral("Mes recettes");
        // The qualifier is needed: the variable being declared is already in scope in its own
        // initialiser and hides the function of the same name.
        const QList<LivreRecettesPDFPage> pages = ReceiptsBookExport::pages(settings, "P", list, "17/12/2026");
        QCOMPARE(pages.size(), perPage.size());
        int next = 0;
        for (int k = 0; k < pages.size(); ++k) {
            const LivreRecettesPDFPage &page = pages.at(k);
            QCOMPARE(page.rows.size(), perPage.at(k));
            // The page of an empty book has no first row to read.
            if (!page.rows.isEmpty())
                QCOMPARE(page.rows.first().number, QString::number(next));
            next += int(page.rows.size());
            QCOMPARE(page.showHeader, k == 0);
            QCOMPARE(page.showTotal, k == pages.size() - 1);
            // Each page carries the total of the whole book, not of its own rows.
            QCOMPARE(page.totalEncaisse, rows * 1.25);
            QCOMPARE(page.pageIndex, k);
            QCOMPARE(page.totalPages, int(pages.size()));
            // 18 and 30 are both even, so carrying the row shading on from the page before gives
            // the same answer as starting afresh.
            QVERIFY(!page.firstRowIsAlt);
            QCOMPARE(page.headers.size(), 6);
            QCOMPARE(page.colWidthsMm.size(), 6);
            QCOMPARE(page.c_tableAlt, QColor(247, 247, 247));
        }
        // Together with the check on each first row, this shows that no row is lost or repeated at
        // a cut.
        QCOMPARE(next, rows);
    }

    void writesAtomically()
    {
        AccountingData d = baseData();
        d.lists.documents = {invoice("F1", "paid", at(2025, 1, 2), 10)};
        const QList<RecipeEntry> book = ReceiptsBook::entries(d, std::nullopt, std::nullopt);
        QTemporaryDir dir;
        const QString path = dir.filePath(csvFileName(2025, std::nullopt));
        // An empty optional means the file was written; otherwise it holds the alert to show.
        QCOMPARE(writeCSV(path, d, book), std::optional<ExportAlert>());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), csvText(d, book).toUtf8());
        // A temporary file left behind under a visible name would appear as a second entry; hidden
        // files are not listed by this filter.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"livre-recettes-2025.csv"});

        // A book without entries is answered with an alert.
        const std::optional<ExportAlert> none = writeCSV(path, d, {});
        QCOMPARE(none->title, QStringLiteral("Aucune recette trouvée"));
        QCOMPARE(none->message, QStringLiteral("Aucune facture ne correspond à la période sélectionnée."));
        // The parent folder does not exist, so the file cannot be created. The message is checked
        // for being there, not for its wording.
        const std::optional<ExportAlert> failed = writeCSV(dir.filePath("missing/x.csv"), d, book);
        QVERIFY(failed);
        QCOMPARE(failed->title, QStringLiteral("Erreur d'enregistrement"));
        QVERIFY(!failed->message.isEmpty());
    }
};

// No GUI application is needed, as QColor is a plain value and nothing is drawn. The .moc include
// that follows is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestReceiptsBookExport)
#include "tst_receipts_book_export.moc"
