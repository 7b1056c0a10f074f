#pragma once

// The printed receipts book: A4 pages laid out at 96 dpi (794 × 1123), the
// rows cut into pages so that none is lost, each page drawn with QPainter.
//
//   const QList<LivreRecettesPDFPage> pages = ReceiptsBookPage::paginate(settings, period, rows, today);
//   ReceiptsBookPage::writePDF(path, pages);   // or render(page) for a preview

#include "accounting/receipts_book_export.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

class QPainter;

namespace ReceiptsBookPage {

inline constexpr int pageWidth = 794;   // 210 mm at 96 dpi
inline constexpr int pageHeight = 1123; // 297 mm at 96 dpi

// The pages of the rows: at most 18 rows on the first page and 30 on the
// next ones, fewer when tall rows (several payment methods) would run into
// the footer; the total box always finds room on the last page.
QList<LivreRecettesPDFPage> paginate(const AccountingRecipeSettings &settings, const QString &periodText,
                                     const QList<LivreRecettesRow> &rows, const QString &generationDate);

// Where the table (and the total box on the last page) ends, in layout
// units; the footer starts at pageHeight − 25 mm.
qreal bodyBottom(const LivreRecettesPDFPage &page);
qreal footerTop();

// Draws the page into a 794 × 1123 coordinate system (the painter's
// transformation maps it onto the device).
void draw(QPainter &painter, const LivreRecettesPDFPage &page);

// The page as a picture, `scale` pixels per layout unit.
QImage render(const LivreRecettesPDFPage &page, qreal scale = 1);

// The table's columns in layout units (text area and paddings), scaled down
// together to the content width (174 mm) when they are wider.
QList<qreal> columnWidths(const LivreRecettesPDFPage &page);
qreal contentWidthInLayout();

// Whether the page can be drawn: six column titles or more, and a width
// (finite, above 0) for each.
bool canDraw(const LivreRecettesPDFPage &page);

// The PDF of the pages, one A4 page each; nothing when it cannot be made,
// also when one page cannot be drawn.
std::optional<QByteArray> pdfBytes(const QList<LivreRecettesPDFPage> &pages);
// Writes it atomically; the alert to show on failure ("Erreur de génération"
// or "Erreur d'enregistrement").
std::optional<ReceiptsBookExport::ExportAlert> writePDF(const QString &path,
                                                        const QList<LivreRecettesPDFPage> &pages);

} // namespace ReceiptsBookPage
