// Writes the sample receipts book of a year as a PDF and as a CSV, to look at
// the printed page: receipts_book_sample <folder>

#include "receipts_book_sample.h"

#include "accounting/receipts_book_export.h"
#include "accounting/receipts_book_page.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <ctime>

// Usage is one optional argument, the output folder, which must already exist since nothing here
// creates it. Returns 1 as soon as an alert comes back from a writer, 0 otherwise.
int main(int argc, char **argv)
{
    // Set before any local time is converted; tzset() makes the C library take up the new zone.
    qputenv("TZ", "Europe/Paris");
    tzset();
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const AccountingData data = ReceiptsBookSample::year2025();
    const QList<RecipeEntry> book = ReceiptsBook::entries(data, 2025, std::nullopt);
    const QList<LivreRecettesPDFPage> pages = ReceiptsBookPage::paginate(
        data.accountingRecipeSettings, ReceiptsBookExport::periodLabel(2025, std::nullopt),
        ReceiptsBookExport::rows(data, book), QStringLiteral("17/12/2026"));
    const QString pdf = QDir(folder).filePath(ReceiptsBookExport::pdfFileName(2025, std::nullopt));
    const QString csv = QDir(folder).filePath(ReceiptsBookExport::csvFileName(2025, std::nullopt));
    // The braces run both writers, PDF then CSV, before the loop looks at either result, so a
    // failed PDF does not keep the CSV from being attempted.
    for (const auto &alert : {ReceiptsBookPage::writePDF(pdf, pages), ReceiptsBookExport::writeCSV(csv, data, book)}) {
        if (alert) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(alert->title), qPrintable(alert->message));
            return 1;
        }
    }
    std::printf("%s\n%s\n%d entries, %d pages\n", qPrintable(pdf), qPrintable(csv), int(book.size()),
                int(pages.size()));
    return 0;
}
