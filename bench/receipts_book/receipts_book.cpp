// Times the receipts book of the large session: its entries, the CSV and the
// PDF of one year and of every year. Goals: entries and CSV within 50 ms, the
// PDF within 10 ms per page.
//
//   ./build/bench/receipts_book/receipts_book [repetitions]

#include "../common/bench_setup.h"
#include "../common/large_session.h"

#include "accounting/accounting_data.h"
#include "accounting/receipts_book.h"
#include "accounting/receipts_book_export.h"
#include "accounting/receipts_book_page.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Every document of the large session made an invoice (5,000, two payments
// each), a quarter of them marked paid, so that the book holds what a busy
// session holds.
AccountingData bookData()
{
    // Built in two steps: the generated database is turned into lists, then those lists are edited
    // in place, so the documents' new kind, status and payments exist in the returned data and not
    // in db.
    const AppDatabase db = LargeSession::generate();
    AccountingData data;
    data.lists = ListData::fromDatabase(db);
    // The ids are fixed rather than random because the documents below refer to a status by its
    // id.
    TagItem paid{QUuid(0x5a1du, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1), QStringLiteral("Payé"), TagColorOption::green};
    TagItem sent{QUuid(0x5a1du, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2), QStringLiteral("Envoyée"), TagColorOption::blue};
    data.lists.invoiceStatuses = {paid, sent};
    for (int i = 0; i < data.lists.documents.size(); ++i) {
        // A reference, so that the changes land in the list itself and not in a copy.
        CommercialDocumentItem &d = data.lists.documents[i];
        d.kind = CommercialDocumentKind::invoice;
        // A remainder other than 0 gives the sent status: documents 0, 4 and 8 are paid, while 1,
        // 2 and 3 are sent.
        d.statusID = i % 4 ? sent.id : paid.id;
        // A multiple of 8 is also a multiple of 4, so an invoice stripped of its payments is one
        // marked paid: 0 and 8 are paid without payments, 4 and 12 are paid and keep theirs.
        if (i % 8 == 0)
            d.encaissements.clear();
    }
    data.accountingRecipeSettings.companyName = QStringLiteral("Atelier Lumière");
    data.accountingRecipeSettings.ownerName = QStringLiteral("Jeanne Martin");
    data.accountingRecipeSettings.siret = QStringLiteral("812 345 678 00019");
    return data;
}

// Both figures are in milliseconds.
struct Timing
{
    double best = 0;
    double median = 0;
};

// Needs at least one repetition, since front() and at() read the sorted times. What run() assigns
// through its captures stays after the last repetition, and main relies on that to pass the book
// on to the CSV and the PDF.
Timing measure(int repetitions, const std::function<void()> &run)
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With an even number of runs this is the upper of the two middle times: of 10 sorted times,
    // index 5, the sixth.
    return {times.front(), times.at(times.size() / 2)};
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the application is built, because QGuiApplication picks its platform plugin in
    // its constructor. A value already present is written back unchanged.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int repetitions = BenchSetup::numberArgument(argc, argv, 1, 10, 1, "un nombre de répétitions");

    std::printf("Génération de la session…\n");
    const AccountingData data = bookData();
    std::printf("%lld factures\n", qint64(data.lists.documents.size()));
    std::printf("Meilleur et médian sur %d essais, en millisecondes\n\n", repetitions);
    std::printf("%-34s %9s %9s %8s %10s\n", "Période et sortie", "meilleur", "médian", "lignes", "ms / page");

    // "csv" as the second argument: the entries and the CSV only, and their goals.
    const bool csvOnly = argc > 2 && QByteArray(argv[2]) == "csv";
    bool ok = true;
    // The empty optional stands for no year filter and gives the line of all years.
    for (const std::optional<int> year : {std::optional<int>(2024), std::optional<int>()}) {
        const QString period = year ? QString::number(*year) : QStringLiteral("toutes années");
        QList<RecipeEntry> book;
        const Timing entries = measure(repetitions, [&] { book = ReceiptsBook::entries(data, year, std::nullopt); });
        // The label is padded as a QString, by characters, because printf counts bytes and an
        // accented letter takes two in UTF-8.
        std::printf("%-34s %9.3f %9.3f %8lld\n", qPrintable((period + QStringLiteral(" : écritures")).leftJustified(34)),
                    entries.best, entries.median, qint64(book.size()));
        QString csv;
        const Timing csvTime = measure(repetitions, [&] { csv = ReceiptsBookExport::csvText(data, book); });
        // The count is of line ends in the text, so it gives the lines of the CSV rather than the
        // entries of the book.
        std::printf("%-34s %9.3f %9.3f %8lld\n", qPrintable((period + QStringLiteral(" : CSV")).leftJustified(34)),
                    csvTime.best, csvTime.median, qint64(csv.count(QStringLiteral("\r\n"))));
        // The goals are judged on the medians, and a miss in one period is kept through the next.
        ok = ok && entries.median < 50 && csvTime.median < 50;
        if (csvOnly)
            continue;
        // Made outside the timing, for the row count printed below.
        const QList<LivreRecettesRow> rows = ReceiptsBookExport::rows(data, book);
        QList<LivreRecettesPDFPage> pages;
        std::optional<QByteArray> pdf;
        // At least five runs: of two, the "median" taken would be the slower one.
        const Timing pdfTime = measure(std::max(5, repetitions / 2), [&] {
            // The rows are made again inside the timed run, so the PDF time covers rows, page
            // layout and bytes together.
            pages = ReceiptsBookPage::paginate(data.accountingRecipeSettings,
                                               ReceiptsBookExport::periodLabel(year, std::nullopt),
                                               ReceiptsBookExport::rows(data, book), QStringLiteral("17/12/2026"));
            pdf = ReceiptsBookPage::pdfBytes(pages);
        });
        // The divisor is at least 1, so an empty book does not divide by zero. A median of 120 ms
        // over 15 pages gives 8 ms per page, within the goal.
        const double perPage = pdfTime.median / std::max<qsizetype>(1, pages.size());
        std::printf("%-34s %9.3f %9.3f %8lld %10.3f  (%lld pages, %.1f Mo)\n",
                    qPrintable((period + QStringLiteral(" : PDF")).leftJustified(34)), pdfTime.best, pdfTime.median,
                    qint64(rows.size()), perPage, qint64(pages.size()), pdf ? pdf->size() / 1e6 : 0.0);
        ok = ok && perPage < 10 && pdf.has_value();
    }
    std::printf(csvOnly ? "\nObjectifs : écritures et CSV < 50 ms : %s\n"
                        : "\nObjectifs : écritures et CSV < 50 ms, PDF < 10 ms par page : %s\n",
                ok ? "tenus" : "manqués");
    // 2 tells a missed goal from success in a script.
    return ok ? 0 : 2;
}
