/*
 * Lays out and draws the pages of the receipts book, to an image or to a PDF. paginate() measures
 * the rows at 96 dpi and decides where pages break; draw() then paints one page with the same
 * constants and the same rowHeight(), so that what was measured fits what is drawn. Positions are
 * in layout units, and pageFont() adapts font sizes to the device. Table texts pass through two
 * caches per thread that keep their shortened forms from page to page. writePDF() goes through
 * pdfBytes(), which refuses the whole book if canDraw() rejects a page, before the file is
 * written.
 */
#include "accounting/receipts_book_page.h"

#include "platform/pdf_file.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>

namespace ReceiptsBookPage {

namespace {

// Layout units are pixels at 96 dpi.
constexpr qreal mm = pageWidth / 210.0;
// A typographic point in layout units, about 1.33; used for stroke widths. Fonts are sized in
// pageFont() instead.
constexpr qreal pt = 96.0 / 72.0;

constexpr qreal margin = 18 * mm;
// 210 - 2 * 18 = 174 mm, the width shared by the boxes and the upper limit of the table.
constexpr qreal contentWidth = pageWidth - 2 * margin;
constexpr qreal contentTop = margin;
constexpr qreal contentBottom = pageHeight - margin;

// On the first page the band, its gap, the period box and its gap take 45 + 3 + 10 + 4 = 62 mm
// above the table. paginate(), bodyBottom() and draw() each add up these four, so a new element of
// the header must be counted in all three.
constexpr qreal bandHeight = 45 * mm;
constexpr qreal bandGap = 3 * mm;
constexpr qreal periodHeight = 10 * mm;
constexpr qreal periodGap = 4 * mm;
constexpr qreal headerRowHeight = 7 * mm;
constexpr qreal minimumRowHeight = 7 * mm;
constexpr qreal cellPadding = 1.5 * mm;
constexpr qreal settlementLineGap = 0.8 * mm;
// This gap and the box below it make up the 13 mm that paginate() keeps free under the last row of
// the book.
constexpr qreal totalGap = 3 * mm;
constexpr qreal totalHeight = 10 * mm;
constexpr qreal footerHeight = 7 * mm;

// A font of `size` points on a page of 96 dpi, whatever the resolution of the
// device that the layout is scaled onto.
// "Helvetica" of the printed book: Nimbus Sans, metric-compatible, so that the
// layout in millimetres holds; the interface font when it is missing.
QString bookFontFamily()
{
    // Worked out on the first call and kept for the run. The font database needs the application
    // object, so the first call must come after it exists.
    static const QString family = [] {
        const QString nimbus = QStringLiteral("Nimbus Sans");
        if (QFontDatabase::hasFamily(nimbus))
            return nimbus;
        // Tried when the system does not list the family. A file that cannot be loaded is not an
        // error here: the second hasFamily() then stays false and the interface font is taken.
        for (const char *file : {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf",
                                 "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return QFontDatabase::hasFamily(nimbus) ? nimbus : PdfFile::interfaceFontFamily();
    }();
    return family;
}

QFont pageFont(qreal size, bool bold, const QPaintDevice *device)
{
    QFont font(bookFontFamily());
    const int dpi = device ? device->logicalDpiY() : 96;
    // Qt turns points into pixels with the device's own resolution, which is cancelled here. For 9
    // points on a device of 1200 dpi the font is set to 0.72, and 0.72 * 1200 / 72 = 12 pixels,
    // the same as 9 points at 96 dpi. A missing device or a zero resolution counts as 96.
    font.setPointSizeF(size * 96.0 / (dpi > 0 ? dpi : 96));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setKerning(true);
    return font;
}

// Metrics at 96 dpi, for the layout computed before any drawing.
const QImage &metricsDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        // 3780 dots per metre is 96 dpi, the resolution of the layout units.
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return image;
}

QString euroText(double amount)
{
    return ReceiptsBookExport::amountText(amount) + QStringLiteral(" €");
}

QStringList settlementLines(const QString &settlement)
{
    // An empty text still gives one empty part, so a row counts at least one line.
    return settlement.split(QStringLiteral(" + "));
}

// The table's column widths: each text area plus its paddings, scaled down
// together so that the table takes the content width and stays on the page.
QList<qreal> columnWidthsOf(const LivreRecettesPDFPage &page)
{
    QList<qreal> widths;
    // A column without a width of its own takes 20 mm. With the template's widths the sum is 186
    // mm plus six times 3 mm of padding, 204 mm in all; it is scaled by 174 / 204, which brings
    // the first column from 41 mm to about 35 mm. A table narrower than the content is not
    // stretched.
    for (qsizetype i = 0; i < page.headers.size(); ++i)
        widths.append((i < page.colWidthsMm.size() ? page.colWidthsMm.at(i) : 20.0) * mm + 2 * cellPadding);
    const qreal total = std::accumulate(widths.cbegin(), widths.cend(), qreal(0));
    if (total > contentWidth) {
        for (qreal &width : widths)
            width *= contentWidth / total;
    }
    return widths;
}

// The only source of row heights: paginate(), bodyBottom() and drawTable() all call it, so a
// change here moves the page breaks and the drawing together. The payment methods alone can make a
// row taller, since the other cells keep to one line.
qreal rowHeight(const LivreRecettesRow &row, const QFontMetricsF &metrics)
{
    const qsizetype lines = settlementLines(row.settlement).size();
    const qreal text = lines * metrics.height() + (lines - 1) * settlementLineGap;
    return std::max(minimumRowHeight, text + 2 * cellPadding);
}

void roundedBox(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill, const QColor &stroke,
                qreal strokeWidth)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, fill);
    // The pen and brush stay changed on return, so a caller sets its text colour after drawing the
    // box.
    painter.setPen(QPen(stroke, strokeWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// One line of text, cut with an ellipsis to the width.
void drawLine(QPainter &painter, const QRectF &rect, const QString &text, Qt::Alignment alignment)
{
    // Measured on the painter's own device, so that the cut matches the text as it will be drawn
    // there.
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.drawText(rect, int(alignment | Qt::TextSingleLine), metrics.elidedText(text, Qt::ElideRight, rect.width()));
}

// The texts of the table cut with an ellipsis to their column, in one font on
// one device. The pages of a book repeat their dates, clients, methods and
// column titles: each is measured once. A text far longer than its column
// (the nature of an invoice of many lines) is measured on its start only.
class CellElider
{
public:
    // Must be called before elided(), which relies on the metrics set here. Kept texts are valid
    // for one font at one resolution, so a change of either empties the cache.
    void use(const QFont &font, const QPaintDevice *device)
    {
        const QString key = font.key();
        const int dpi = device ? device->logicalDpiY() : 0;
        if (m_metrics && key == m_fontKey && dpi == m_dpi)
            return;
        m_fontKey = key;
        m_dpi = dpi;
        m_metrics.emplace(font, device);
        m_kept.clear();
    }

    QString elided(const QString &text, qreal width)
    {
        // Bounds the memory over long books. Emptying it costs nothing but measuring again.
        if (m_kept.size() > 20000)
            m_kept.clear();
        // The width is part of the key because one text can stand in columns of different widths
        // and be cut differently.
        const auto key = std::make_pair(width, text);
        if (const auto found = m_kept.constFind(key); found != m_kept.cend())
            return found.value();
        const QString shown = measure(text, width);
        m_kept.insert(key, shown);
        return shown;
    }

private:
    QString measure(const QString &text, qreal width) const
    {
        // The start of the text, when it is cut well before the start's end,
        // is cut where the whole text is: the widths before the cut are the
        // same. Only for left-to-right texts of simple scripts, whose shaping
        // and direction do not depend on what follows.
        constexpr qsizetype spare = 12;
        // About twice the characters that fit, plus a reserve. For a width of 120 and an average
        // of 6 per character that is 20 * 2 + 24 = 64, and the shortcut is tried for texts of more
        // than 76 characters. The lower bound of 1 keeps the division away from zero.
        const qsizetype startLength = qsizetype(width / std::max<qreal>(1, m_metrics->averageCharWidth())) * 2 + 2 * spare;
        if (text.size() > startLength + spare) {
            const bool simple = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
                const char16_t u = c.unicode();
                // Latin, Greek, Cyrillic and their marks; dashes, quotes,
                // bullets and the euro sign. Not U+009C, which separates the
                // variants of a text to elide.
                return (u < 0x0590 && u != 0x009c) || (u >= 0x2010 && u <= 0x2027) || (u >= 0x2030 && u <= 0x205e)
                       || (u >= 0x20a0 && u <= 0x20cf);
            });
            if (simple) {
                const QString start = text.left(startLength);
                const QString cut = m_metrics->elidedText(start, Qt::ElideRight, width);
                // Accepted when at least 12 characters of the start were left out. If the start
                // fitted whole, it would come back without an ellipsis although the text goes on;
                // the test then fails and the whole text is measured.
                if (cut.size() + spare <= start.size())
                    return cut;
            }
        }
        return m_metrics->elidedText(text, Qt::ElideRight, width);
    }

    QString m_fontKey;
    int m_dpi = 0;
    std::optional<QFontMetricsF> m_metrics;
    QHash<std::pair<qreal, QString>, QString> m_kept;
};

// The elider of the table's cells and of its column titles, kept by the
// thread from page to page.
CellElider &cellElider()
{
    // One per thread, so no lock is needed.
    thread_local CellElider elider;
    return elider;
}

CellElider &titleElider()
{
    // Separate from the cells' elider because the titles are bold: a shared one would change font
    // twice per page and lose its kept texts each time.
    thread_local CellElider elider;
    return elider;
}

// A line already cut to the width.
void drawCut(QPainter &painter, const QRectF &rect, const QString &cut, Qt::Alignment alignment)
{
    painter.drawText(rect, int(alignment | Qt::TextSingleLine), cut);
}

// One column of the owner block. Too many or too long lines for its fixed
// height: the company name keeps one line, then the gaps narrow, then the
// texts get smaller, so that every line stays inside the block.
void drawOwnerColumn(QPainter &painter, const QRectF &area, QList<std::pair<QString, QFont>> items,
                     const QList<QColor> &colors, bool companyFirst)
{
    const QPaintDevice *device = painter.device();
    // The name may take a second line when it is wider than the column; this is withdrawn below if
    // the height does not allow it.
    int firstLines = 1;
    if (companyFirst && !items.isEmpty()
        && QFontMetricsF(items.first().second, device).horizontalAdvance(items.first().first) > area.width())
        firstLines = 2;
    // Reads `items` and `firstLines` by reference, so each call reflects the steps already taken
    // below.
    auto heights = [&] {
        QList<qreal> list;
        for (qsizetype i = 0; i < items.size(); ++i)
            list.append(QFontMetricsF(items.at(i).second, device).height() * (i == 0 ? firstLines : 1));
        return list;
    };
    const qreal gaps = qreal(std::max(qsizetype(0), items.size() - 1));
    auto needed = [&](qreal gap) {
        const QList<qreal> list = heights();
        return std::accumulate(list.cbegin(), list.cend(), qreal(0)) + gap * gaps;
    };
    // The steps go from the least visible to the most, each tried if the one before was not
    // enough. Take four lines of 4 mm in 17 mm: with gaps of 2 mm they need 22 mm, so the gap
    // falls to the larger of 0.6 and (17 - 16) / 3, that is 0.6. They still need 17.8 mm, so the
    // fonts shrink by (17 - 1.8) / 16 = 0.95.
    qreal gap = 2 * mm;
    if (firstLines == 2 && needed(gap) > area.height())
        firstLines = 1;
    const qreal smallestGap = 0.6 * mm;
    if (needed(gap) > area.height() && gaps > 0)
        gap = std::max(smallestGap, (area.height() - needed(0)) / gaps);
    if (needed(gap) > area.height()) {
        const qreal factor = (area.height() - gap * gaps) / needed(0);
        for (auto &item : items)
            item.second.setPointSizeF(item.second.pointSizeF() * factor);
    }
    // Measured again, since the fonts may just have been made smaller.
    const QList<qreal> lineHeights = heights();

    painter.save();
    // Metrics do not shrink exactly in step with the font size, so the clip holds back whatever
    // would still stick out.
    painter.setClipRect(area);
    qreal y = area.top();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QFont &font = items.at(i).second;
        const QFontMetricsF metrics(font, device);
        painter.setFont(font);
        painter.setPen(colors.at(i));
        const QString &text = items.at(i).first;
        if (i == 0 && firstLines == 2) {
            // Words on the first line as long as they fit; the rest on the second, cut.
            const QStringList words = text.split(QLatin1Char(' '));
            QString first;
            qsizetype fit = 0;
            for (const QString &word : words) {
                const QString candidate = first.isEmpty() ? word : first + QLatin1Char(' ') + word;
                // The first word is taken even if it is too wide by itself; drawLine() then cuts
                // it. Without that exception the first line could stay empty.
                if (!first.isEmpty() && metrics.horizontalAdvance(candidate) > area.width())
                    break;
                first = candidate;
                ++fit;
            }
            drawLine(painter, QRectF(area.left(), y, area.width(), metrics.height()), first,
                     Qt::AlignLeft | Qt::AlignTop);
            drawLine(painter, QRectF(area.left(), y + metrics.height(), area.width(), metrics.height()),
                     words.mid(fit).join(QLatin1Char(' ')), Qt::AlignLeft | Qt::AlignTop);
        } else {
            drawLine(painter, QRectF(area.left(), y, area.width(), lineHeights.at(i)), text,
                     Qt::AlignLeft | Qt::AlignTop);
        }
        y += lineHeights.at(i) + gap;
    }
    painter.restore();
}

void drawHeader(QPainter &painter, const LivreRecettesPDFPage &page, qreal top)
{
    const QPaintDevice *device = painter.device();
    const QRectF band(margin, top, contentWidth, bandHeight);
    roundedBox(painter, band, 6 * mm, page.c_headerBg, page.c_headerStroke, 0.4 * pt);

    const AccountingRecipeSettings &s = page.recipeSettings;
    const QString title = s.title.isEmpty() ? QStringLiteral("LIVRE DES RECETTES") : s.title.toUpper();
    // Placed from the bottom of the band: 45 - 6 - 23 leaves 16 mm above it. The title gets 8 of
    // them, after 5 mm at the top and before 3 mm of space.
    const QRectF owner(band.left() + 6 * mm, band.bottom() - 6 * mm - 23 * mm, band.width() - 12 * mm, 23 * mm);
    painter.setFont(pageFont(18, true, device));
    painter.setPen(Qt::white);
    drawLine(painter, QRectF(band.left() + 6 * mm, band.top() + 5 * mm, band.width() - 12 * mm, owner.top() - 3 * mm - band.top() - 5 * mm),
             title, Qt::AlignLeft | Qt::AlignVCenter);

    roundedBox(painter, owner, 4 * mm, page.c_innerBg, page.c_innerStroke, 0.4 * pt);
    // Leaves 17 mm of height, the room that drawOwnerColumn() has to fit its lines into, and 154
    // mm of width for two columns of 74 mm with 6 mm between them.
    const QRectF inner = owner.adjusted(4 * mm, 3 * mm, -4 * mm, -3 * mm);
    const qreal columnWidth = (inner.width() - 6 * mm) / 2;
    const QRectF left(inner.left(), inner.top(), columnWidth, inner.height());
    const QRectF right(inner.right() - columnWidth, inner.top(), columnWidth, inner.height());

    const QFont bold10 = pageFont(10, true, device);
    const QFont regular9 = pageFont(9, false, device);
    // Empty fields are left out so that they leave no blank line. Each text is appended together
    // with its colour, because drawOwnerColumn() reads the two lists by the same index.
    QList<std::pair<QString, QFont>> leftItems;
    QList<QColor> leftColors;
    if (!s.companyName.isEmpty()) {
        leftItems.append({s.companyName, bold10});
        leftColors.append(Qt::white);
    }
    if (!s.ownerName.isEmpty()) {
        leftItems.append({s.ownerName, regular9});
        leftColors.append(Qt::white);
    }
    if (!s.legalStatus.isEmpty()) {
        leftItems.append({s.legalStatus, regular9});
        leftColors.append(QColor(255, 255, 255, 191));
    }
    if (!s.siret.isEmpty()) {
        leftItems.append({QStringLiteral("SIRET : ") + s.siret, regular9});
        leftColors.append(Qt::white);
    }
    // The flag is true when the company name is really the first item; otherwise the owner's name
    // would be allowed to wrap in its place.
    drawOwnerColumn(painter, left, leftItems, leftColors, !s.companyName.isEmpty());

    QList<std::pair<QString, QFont>> rightItems;
    for (const QString &line : {s.addressLine1, s.addressLine2}) {
        if (!line.isEmpty())
            rightItems.append({line, regular9});
    }
    drawOwnerColumn(painter, right, rightItems, QList<QColor>(rightItems.size(), QColor(Qt::white)), false);

    const QRectF period(margin, band.bottom() + bandGap, contentWidth, periodHeight);
    roundedBox(painter, period, 4 * mm, page.c_periodBg, page.c_periodStroke, 0.4 * pt);
    painter.setFont(pageFont(10.5, true, device));
    painter.setPen(page.c_subtitleText);
    drawLine(painter, period.adjusted(6 * mm, 0, -6 * mm, 0), page.periodText, Qt::AlignLeft | Qt::AlignVCenter);
}

// Draws the title row and the data rows, and returns the bottom of the last row, where draw() goes
// on. It checks no page limit: the rows must already have been cut by paginate() or pages().
qreal drawTable(QPainter &painter, const LivreRecettesPDFPage &page, qreal top)
{
    const QPaintDevice *device = painter.device();
    const QList<qreal> widths = columnWidthsOf(page);
    const qreal tableWidth = std::accumulate(widths.cbegin(), widths.cend(), qreal(0));
    // The columns are known by position: 4 is the payment methods and 5 the amount. The order must
    // agree with the headers of pageTemplate() and with `texts` below.
    const qsizetype amountColumn = 5;
    auto alignment = [&](qsizetype column) {
        return column == amountColumn ? Qt::AlignRight : Qt::AlignLeft;
    };

    // Header row.
    const QRectF head(margin, top, tableWidth, headerRowHeight);
    painter.fillRect(head, page.c_tableHeadBg);
    const QFont titleFont = pageFont(8.5, true, device);
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    CellElider &titles = titleElider();
    titles.use(titleFont, device);
    qreal x = margin;
    for (qsizetype i = 0; i < page.headers.size(); ++i) {
        const qreal textWidth = widths.at(i) - 2 * cellPadding;
        drawCut(painter, QRectF(x + cellPadding, top, textWidth, headerRowHeight),
                titles.elided(page.headers.at(i), textWidth), alignment(i) | Qt::AlignVCenter);
        x += widths.at(i);
    }

    // Data rows.
    const QFont cellFont = pageFont(8.5, false, device);
    const QFontMetricsF metrics(cellFont, device);
    painter.setFont(cellFont);
    CellElider &cells = cellElider();
    cells.use(cellFont, device);
    qreal y = head.bottom();
    for (qsizetype r = 0; r < page.rows.size(); ++r) {
        const LivreRecettesRow &row = page.rows.at(r);
        const QStringList settlement = settlementLines(row.settlement);
        const qreal height = rowHeight(row, metrics);
        const QRectF rowRect(margin, y, tableWidth, height);
        // The flag inverts the stripes. On a page that starts with row 47 counted from 0, it is
        // true, so the first row is shaded and the second white, as if the table had not been cut.
        const bool alternate = (r % 2 == 1) != page.firstRowIsAlt;
        painter.fillRect(rowRect, alternate ? page.c_tableAlt : QColor(Qt::white));
        painter.setPen(QPen(page.c_tableLine, 0.2 * pt));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rowRect);

        // The cells stand at the top of a group centred in the row.
        const qreal groupHeight = std::max(qsizetype(1), settlement.size()) * metrics.height()
            + (settlement.size() - 1) * settlementLineGap + 2 * cellPadding;
        // When the text sets the row's height, the group fills it and this is just the padding. In
        // a row raised to the minimum height, the surplus is shared above and below.
        const qreal cellTop = y + (height - groupHeight) / 2 + cellPadding;
        painter.setPen(page.c_tableText);
        // The empty text holds the place of the payment methods, drawn line by line below, so that
        // the amount stays at index 5.
        const QStringList texts{row.date, row.number, row.client, row.nature, QString(), euroText(row.amount)};
        x = margin;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const qreal textWidth = widths.at(i) - 2 * cellPadding;
            if (i == 4) {
                qreal lineTop = cellTop;
                for (const QString &part : settlement) {
                    drawCut(painter, QRectF(x + cellPadding, lineTop, textWidth, metrics.height()),
                            cells.elided(part, textWidth), Qt::AlignLeft | Qt::AlignTop);
                    lineTop += metrics.height() + settlementLineGap;
                }
            } else if (i < texts.size()) {
                drawCut(painter, QRectF(x + cellPadding, cellTop, textWidth, metrics.height()),
                        cells.elided(texts.at(i), textWidth), alignment(i) | Qt::AlignTop);
            }
            x += widths.at(i);
        }
        y += height;
    }

    // The outer frame comes last; drawn earlier, it would be partly covered by the fills of the
    // rows.
    painter.setPen(QPen(page.c_tableLine, 0.3 * pt));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(margin, top, tableWidth, y - top));
    return y;
}

LivreRecettesPDFPage pageWith(const AccountingRecipeSettings &settings, const QString &periodText,
                              const QString &generationDate)
{
    LivreRecettesPDFPage page = ReceiptsBookExport::pageTemplate();
    page.recipeSettings = settings;
    page.periodText = periodText;
    page.generationDate = generationDate;
    return page;
}

} // namespace

// Cuts the rows by height as well as by number, so that a row with several payment methods does
// not push the table into the footer. The measuring uses a fixed 96 dpi image, which makes the
// breaks independent of the device drawn on later.
QList<LivreRecettesPDFPage> paginate(const AccountingRecipeSettings &settings, const QString &periodText,
                                     const QList<LivreRecettesRow> &rows, const QString &generationDate)
{
    const QFontMetricsF metrics(pageFont(8.5, false, &metricsDevice()), &metricsDevice());
    QList<qreal> heights;
    for (const LivreRecettesRow &row : rows)
        heights.append(rowHeight(row, metrics));

    const qreal bodyBottom = contentBottom - footerHeight;
    // The top of the first data row, with the table's title row already counted. The following
    // pages have the title row but no header.
    const qreal firstTop = contentTop + bandHeight + bandGap + periodHeight + periodGap + headerRowHeight;
    const qreal otherTop = contentTop + headerRowHeight;
    const qreal totalSpace = totalGap + totalHeight;

    QList<qsizetype> starts;
    qsizetype next = 0;
    // The body runs at least once, so an empty list still gives a page, with its header, a total
    // of zero and the footer.
    do {
        const bool first = starts.isEmpty();
        const qsizetype limit = first ? ReceiptsBookExport::firstPageRows : ReceiptsBookExport::otherPageRows;
        const qreal room = bodyBottom - (first ? firstTop : otherTop);
        starts.append(next);
        qreal used = 0;
        qsizetype end = next;
        // At least one row per page, so that a row taller than a page still moves on.
        while (end < rows.size() && end - next < limit && (end == next || used + heights.at(end) <= room)) {
            used += heights.at(end);
            ++end;
        }
        // With 100 mm of room and the last ten rows of 10 mm, the rows fill the page and the total
        // needs 13 mm more. Dropping one leaves 90 + 13 = 103, still too much; dropping two leaves
        // 93. Those two rows then open a new page, since `next` is again below the number of rows.
        // One row is kept in any case, so that the loop moves on.
        if (end == rows.size()) {
            // The last page needs room for the total: leave rows to one more page.
            while (end - next > 1 && used + totalSpace > room) {
                --end;
                used -= heights.at(end);
            }
        }
        next = end;
    } while (next < rows.size());

    QList<LivreRecettesPDFPage> pages;
    // Summed over the whole book and set on all the pages, of which the last alone shows it.
    double total = 0;
    for (const LivreRecettesRow &row : rows)
        total += row.amount;
    const int count = int(starts.size());
    for (int k = 0; k < count; ++k) {
        const qsizetype start = starts.at(k);
        // A page ends where the next one starts, so no row is lost or repeated between pages.
        const qsizetype end = k + 1 < count ? starts.at(k + 1) : rows.size();
        LivreRecettesPDFPage page = pageWith(settings, periodText, generationDate);
        page.rows = rows.mid(start, end - start);
        page.showHeader = k == 0;
        page.showTotal = k == count - 1;
        page.totalEncaisse = total;
        page.pageIndex = k;
        page.totalPages = count;
        // Pages broken by height can start on an odd row, which would be shaded in an uncut table.
        page.firstRowIsAlt = k != 0 && start % 2 == 1;
        pages.append(std::move(page));
    }
    return pages;
}

// Adds up the page in the order draw() paints it, with the metrics of paginate(), so that the
// result can be compared with footerTop(). A new block in draw() must be added here as well.
qreal bodyBottom(const LivreRecettesPDFPage &page)
{
    const QFontMetricsF metrics(pageFont(8.5, false, &metricsDevice()), &metricsDevice());
    qreal y = contentTop + headerRowHeight;
    if (page.showHeader)
        y += bandHeight + bandGap + periodHeight + periodGap;
    for (const LivreRecettesRow &row : page.rows)
        y += rowHeight(row, metrics);
    if (page.showTotal)
        y += totalGap + totalHeight;
    return y;
}

qreal footerTop()
{
    return contentBottom - footerHeight;
}

void draw(QPainter &painter, const LivreRecettesPDFPage &page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, pageWidth, pageHeight), Qt::white);
    const QPaintDevice *device = painter.device();

    // The table starts lower when the header is shown, by the same sum that paginate() took off
    // the first page's room.
    qreal y = contentTop;
    if (page.showHeader) {
        drawHeader(painter, page, y);
        y += bandHeight + bandGap + periodHeight + periodGap;
    }
    // The total box hangs from the end of the table and not from the foot of the page, so it moves
    // up when the last page has few rows.
    y = drawTable(painter, page, y);

    if (page.showTotal) {
        const QRectF box(margin, y + totalGap, contentWidth, totalHeight);
        roundedBox(painter, box, 4 * mm, page.c_periodBg, page.c_periodStroke, 0.4 * pt);
        painter.setFont(pageFont(11, true, device));
        painter.setPen(Qt::white);
        drawLine(painter, box.adjusted(6 * mm, 0, -6 * mm, 0),
                 QStringLiteral("Total encaissé : ") + euroText(page.totalEncaisse), Qt::AlignLeft | Qt::AlignVCenter);
    }

    const QRectF footer(margin, contentBottom - footerHeight, contentWidth, footerHeight);
    roundedBox(painter, footer, 2 * mm, page.c_periodBg, page.c_footerStroke, 0.3 * pt);
    painter.setFont(pageFont(8, false, device));
    painter.setPen(page.c_footerText);
    const QRectF footerText = footer.adjusted(4 * mm, 0, -4 * mm, 0);
    const QString pageText = QStringLiteral("Page %1 / %2").arg(page.pageIndex + 1).arg(page.totalPages);
    // The page number is measured so that the text on the left can be cut 4 mm before it; a long
    // generation date is shortened and does not run into it.
    const qreal pageTextWidth = QFontMetricsF(painter.font(), device).horizontalAdvance(pageText);
    painter.drawText(footerText, int(Qt::AlignRight | Qt::AlignVCenter), pageText);
    drawLine(painter, footerText.adjusted(0, 0, -pageTextWidth - 4 * mm, 0),
             QStringLiteral("Document généré le ") + page.generationDate, Qt::AlignLeft | Qt::AlignVCenter);
    painter.restore();
}

QImage render(const LivreRecettesPDFPage &page, qreal scale)
{
    QImage image(qRound(pageWidth * scale), qRound(pageHeight * scale), QImage::Format_ARGB32_Premultiplied);
    // The declared resolution stays at 96 dpi whatever the scale. The enlargement comes from
    // painter.scale() alone, which makes the fonts grow exactly once, along with the boxes.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    draw(painter, page);
    return image;
}

namespace {

PdfFile::Options pdfOptions()
{
    PdfFile::Options options;
    options.title = QStringLiteral("Livre des recettes");
    options.layoutSize = QSizeF(pageWidth, pageHeight);
    return options;
}

} // namespace

QList<qreal> columnWidths(const LivreRecettesPDFPage &page)
{
    return columnWidthsOf(page);
}

qreal contentWidthInLayout()
{
    return contentWidth;
}

bool canDraw(const LivreRecettesPDFPage &page)
{
    // drawTable() draws the payment methods in the fifth column and the amount in the sixth; with
    // fewer headers those cells would be missing from the table.
    if (page.headers.size() < 6 || page.colWidthsMm.size() < page.headers.size())
        return false;
    // A single infinite or NaN width would spoil the sum that scales the columns, and with it the
    // position of all of them.
    return std::all_of(page.colWidthsMm.cbegin(), page.colWidthsMm.cend(),
                       [](double width) { return std::isfinite(width) && width > 0; });
}

std::optional<QByteArray> pdfBytes(const QList<LivreRecettesPDFPage> &pages)
{
    // A book with a page missing would still count it in every footer: one
    // page that cannot be drawn fails the whole document.
    if (pages.isEmpty() || !std::all_of(pages.cbegin(), pages.cend(), canDraw))
        return std::nullopt;
    const QByteArray bytes = PdfFile::render(pdfOptions(), int(pages.size()),
                                             [&](QPainter &painter, int index) { draw(painter, pages.at(index)); });
    // An empty result is taken as a failed rendering, so that no empty file is written.
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

std::optional<ReceiptsBookExport::ExportAlert> writePDF(const QString &path, const QList<LivreRecettesPDFPage> &pages)
{
    // The whole document is made in memory before `path` is touched, so a failed generation leaves
    // an earlier file in place. The two alerts tell the user which of the steps failed.
    const std::optional<QByteArray> bytes = pdfBytes(pages);
    if (!bytes)
        return ReceiptsBookExport::generationFailedAlert();
    if (const std::optional<QString> reason = ReceiptsBookExport::writeFileAtomically(path, *bytes))
        return ReceiptsBookExport::writeFailedAlert(*reason);
    return std::nullopt;
}

} // namespace ReceiptsBookPage
