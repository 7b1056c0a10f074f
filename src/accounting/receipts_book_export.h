#pragma once

// The receipts book of a period written out: its rows, the CSV text, the cut
// of the rows into PDF pages, the period label and file names, and the
// alerts of an export.
//
//   const QList<RecipeEntry> book = ReceiptsBook::entries(data, year, month);
//   if (const auto alert = ReceiptsBookExport::noEntriesAlert(book)) show(*alert);
//   else if (const auto alert = ReceiptsBookExport::writeCSV(path, data, book)) show(*alert);

#include "accounting/accounting_data.h"
#include "accounting/receipts_book.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One row of the printed table; every field but the amount is printed as it stands.
struct LivreRecettesRow
{
    QString date;
    QString number;
    QString client;
    QString nature;
    QString settlement; // methods joined by " + ", one per line when printed
    double amount = 0;
    bool operator==(const LivreRecettesRow &) const = default;
};

// One printed page.
struct LivreRecettesPDFPage
{
    AccountingRecipeSettings recipeSettings;
    QString periodText;
    QList<LivreRecettesRow> rows;
    bool showHeader = false; // title band and period box (first page)
    bool showTotal = false;  // total box (last page)
    double totalEncaisse = 0;
    int pageIndex = 0;
    int totalPages = 1;
    QString generationDate;
    bool firstRowIsAlt = false;
    QColor c_headerBg;
    QColor c_headerStroke;
    QColor c_innerBg;
    QColor c_innerStroke;
    QColor c_periodBg;
    QColor c_periodStroke;
    QColor c_tableHeadBg;
    QColor c_tableText;
    QColor c_tableAlt;
    QColor c_tableLine;
    QColor c_footerStroke;
    QColor c_footerText;
    QColor c_subtitleText;
    QList<double> colWidthsMm;
    QStringList headers;

    bool operator==(const LivreRecettesPDFPage &) const = default;
};

namespace ReceiptsBookExport {

// Rows on the first page (with the title band) and on each following page.
inline constexpr int firstPageRows = 18;
inline constexpr int otherPageRows = 30;

// "Période : 2025 — mars", "Période : toutes années — année complète".
QString periodLabel(std::optional<int> year, std::optional<int> month);
// "livre-recettes-2025.pdf", "livre-recettes-toutes-annees-03.csv": digits and
// fixed words only, so always a plain file name.
QString pdfFileName(std::optional<int> year, std::optional<int> month);
QString csvFileName(std::optional<int> year, std::optional<int> month);

// "dd/MM/yyyy" in the user's time zone.
QString dateText(const QDateTime &date);
// "%.2f" with a decimal comma, no grouping: 1234.5 gives "1234,50".
QString amountText(double amount);
// The number, or "—" when empty.
QString numberText(const CommercialDocumentItem &document);
// The client's display name, or "—".
QString clientText(const AccountingData &data, const CommercialDocumentItem &document);
// Line titles joined by " • " (service lines only for the CSV), or
// "Prestation de services".
QString natureText(const CommercialDocumentItem &document, bool serviceLinesOnly);

QList<LivreRecettesRow> rows(const AccountingData &data, const QList<RecipeEntry> &entries);

// The eight header texts.
const QStringList &csvHeader();
// A cell of the CSV: a text cell that a spreadsheet would read as a formula
// (first character =, +, - or @) gets a leading apostrophe; then a field
// holding ';', '"', CR or LF is quoted with its quotes doubled.
QString csvField(const QString &value, bool isText);
// The whole file: BOM, header, one line per entry with HT and TVA in
// proportion of the payment, the TOTAL line; CR LF after every line.
QString csvText(const AccountingData &data, const QList<RecipeEntry> &entries);

// The colours, titles and widths of every page.
LivreRecettesPDFPage pageTemplate();
// The rows cut into pages: 18 on the first, 30 on each next one; the total of
// every row on the last.
QList<LivreRecettesPDFPage> pages(const AccountingRecipeSettings &settings, const QString &periodText,
                                  const QList<LivreRecettesRow> &rows, const QString &generationDate);

// An alert of an export (warning style, one "OK" button).
struct ExportAlert
{
    QString title;
    QString message;
    bool operator==(const ExportAlert &) const = default;
};
// "Aucune recette trouvée" when the period holds no entry.
std::optional<ExportAlert> noEntriesAlert(const QList<RecipeEntry> &entries);
ExportAlert generationFailedAlert();
ExportAlert writeFailedAlert(const QString &reason);

// Writes the bytes atomically (temporary file, then rename). Nothing on
// success, else the reason.
std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes);
// The CSV of the entries to `path`; the alert to show on failure.
std::optional<ExportAlert> writeCSV(const QString &path, const AccountingData &data,
                                    const QList<RecipeEntry> &entries);

} // namespace ReceiptsBookExport
