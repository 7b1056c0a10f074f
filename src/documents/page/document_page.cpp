/*
 * Turns a quote or an invoice into positioned drawing items on pages of fixed size, then paints
 * those items. documentPageSources() gathers issuer, client and logo, and build() lays the blocks
 * from the issuer header down to the payment terms through one Flow. The flow's y is the cursor
 * the blocks share: they ask it for a new page when a unit does not fit and move it past what they
 * placed. Page numbers are added last because they need the final page count. paint() and image()
 * only read the finished layout, which copies of a DocumentPageLayout share.
 */
#include "documents/page/document_page.h"

#include "components/french_format.h"
#include "documents/document_lines.h"
#include "lists/document_list.h"
#include "lists/list_data.h"
#include "model/document_records.h"
#include "model/image_cache.h"
#include "model/preferences_records.h"
#include "platform/media_access.h"
#include "platform/pdf_file.h"
#include "platform/symbols.h"
#include "store/app_data_store.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextLayout>

#include <cmath>
#include <functional>

// ---------------------------------------------------------------------------
// Data sources and figures

DocumentPageSources documentPageSources(const CommercialDocumentItem &document, const AppDataStore &store)
{
    DocumentPageSources sources;
    const std::optional<DocumentSnapshot> &snapshot = document.pdfSnapshot;
    // A snapshot stands in for the current settings as a whole, so a document that has one keeps
    // its issuer when the company settings change later.
    sources.issuer = snapshot ? snapshot->companySettings : store.companySettings();
    // The client is looked up in the store only when the snapshot holds none. If the identifier
    // matches no client either, `client` stays unset and the client box says that none is
    // selected.
    if (snapshot && snapshot->client) {
        sources.client = snapshot->client;
    } else if (document.clientID) {
        for (const ClientItem &client : store.clients()) {
            if (client.id == *document.clientID) {
                sources.client = client;
                break;
            }
        }
    }
    // A snapshot without a logo falls back to the logo of the current preferences, although its
    // other issuer data stay those of the snapshot.
    const std::optional<QUrl> logo =
        snapshot && snapshot->companyLogoURL ? snapshot->companyLogoURL : store.preferences().invoiceLogoURL;
    // Only a picture of the session's media is drawn: a session from elsewhere
    // must not put another file of this computer on the user's documents.
    if (logo) {
        const MediaAccess::Decision decision = MediaAccess::storedFile(
            *logo, store.sessionMediaFolderURL().toLocalFile(), MediaAccess::FileKind::picture);
        // When the file is refused, the URL stays unset and the header shows its "VOTRE LOGO"
        // placeholder instead of failing.
        if (decision.usable())
            sources.logoURL = QUrl::fromLocalFile(decision.path);
    }
    ListData data;
    data.readFrom(store);
    // The flag makes layTotals() strike out and fade the final row and print the notice below it.
    sources.cancelledActivity = isInvoiceOfCancelledProject(data, document);
    return sources;
}

DocumentPageFigures DocumentPageFigures::of(const QList<CommercialDocumentLine> &lines)
{
    DocumentPageFigures f;
    for (const CommercialDocumentLine &line : lines) {
        // Offered lines are passed over, so the VAT rows appear only when a line that is not
        // offered carries a rate. `anyTax` in build() does count offered lines: with one offered
        // line at 20 % as the only service, the first total is labelled TTC and no VAT rows
        // follow.
        if (line.kind == CommercialDocumentLineKind::service && !line.isOffered && line.tvaRate > 0)
            f.hasVAT = true;
        if (line.kind == CommercialDocumentLineKind::discount)
            f.hasDiscountLine = true;
        if (line.kind == CommercialDocumentLineKind::deposit)
            f.hasDepositLine = true;
    }
    // Every figure from the bounded totals of the lines, so that the rows add up.
    f.offeredTTC = CommercialDocumentLine::linesOfferedTotalTTC(lines);
    // Adding the offered amount back gives the figure before the gift: with a lines total of 100
    // and 20 offered, the first row of the totals shows 120 and the row "Remise" shows 20.
    f.grossTTC = DocumentLines::boundedAmount(CommercialDocumentLine::linesTotalTTC(lines) + f.offeredTTC);
    f.subtotalHT = CommercialDocumentLine::linesSubtotalHT(lines);
    f.tvaTotal = CommercialDocumentLine::linesTVATotal(lines);
    f.discountTotal = CommercialDocumentLine::linesDiscountTotal(lines);
    f.depositTotal = CommercialDocumentLine::linesDepositTotal(lines);
    // The net figure comes from the document's own statedTotal(), run on a bare document that
    // holds nothing but these lines, so the real document's other fields have no part in it.
    CommercialDocumentItem document;
    document.lines = lines;
    f.netTTC = document.statedTotal();
    return f;
}

QString paymentTermsSentence(const CommercialDocumentItem &document, bool isQuote)
{
    // Terms typed by the user replace the sentence completely; the number of days is then not
    // printed in it. Terms made of white space count as none.
    const QString terms = document.paymentTerms.trimmed();
    if (!terms.isEmpty())
        return terms;
    const QString end = isQuote ? QStringLiteral(" à compter de la date d’émission de la facture.")
                                : QStringLiteral(" à compter de la date d’émission.");
    if (document.dueDays == 0)
        return QStringLiteral("Paiement dû immédiatement") + end;
    // For an invoice with 30 days this reads "Paiement dû sous 30 jours à compter de la date
    // d’émission."; a quote counts from the date of the invoice instead.
    return QStringLiteral("Paiement dû sous %1 jours").arg(document.dueDays) + end;
}

QString lineQuantityText(double quantity)
{
    // Whole quantities print without decimals; others with at most two,
    // trailing zeros dropped, never in exponent form (150.5, 0.33).
    if (std::isfinite(quantity) && std::abs(quantity) < 9.2e18 && quantity == std::round(quantity))
        return QString::number(qint64(std::round(quantity)));
    // Infinity and NaN are written as words and leave here, since the trimming below expects a
    // number with a decimal point.
    if (!std::isfinite(quantity))
        return QString::number(quantity);
    // Whole quantities of 9.2e18 and more also come this way, because the conversion to qint64
    // above could not hold them.
    QString text = QString::number(quantity, 'f', 2);
    // The loop stops at the decimal point, so zeros before it are kept: 150.5 goes from "150.50"
    // to "150.5", and 1.999, rounded to "2.00", becomes "2." and then "2".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative quantity such as -0.001 is rounded to "-0.00" and would otherwise be
    // printed as "-0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// ---------------------------------------------------------------------------
// Drawing primitives

namespace {

using Item = DocumentPageLayout::Item;
using Kind = DocumentPageLayout::Item::Kind;

constexpr double kPad = 40;
constexpr double kContentWidth = DocumentPageLayout::pageWidth - 2 * kPad;
// The flow breaks pages at this height. The bottom margin below it holds the page numbers, which
// build() puts there itself.
constexpr double kContentBottom = DocumentPageLayout::pageHeight - kPad;

QColor rgb(double r, double g, double b, double a = 1)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

const QColor ink = rgb(0.12, 0.10, 0.09);
const QColor fadedInk = rgb(0.12, 0.10, 0.09, 0.38);
const QColor mutedGrey = rgb(0.44, 0.40, 0.36);
const QColor tableGrey = rgb(0.54, 0.50, 0.46);
const QColor legalInk = rgb(0.24, 0.20, 0.18);
const QColor captionBrown = rgb(0.40, 0.36, 0.32);
const QColor chipFill = rgb(0.92, 0.90, 0.87, 0.7);
const QColor headerFill = rgb(0.96, 0.95, 0.94);
const QColor offeredGold = rgb(0.61, 0.48, 0.25);
const QColor hairline = rgb(0, 0, 0, 0.08);
const QColor noticeRed = rgb(1.0, 0.23, 0.19, 0.85);

// Text is measured on a 96 dpi device, so that a point of the layout is one
// device pixel wherever the page is drawn.
QPaintDevice *referenceDevice()
{
    // The image is static because callers receive a pointer to it and go on using it. 3780 dots
    // per metre times 0.0254 is about 96 dots per inch, the resolution that image() also gives its
    // picture, so that text is drawn there at the size it was measured.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

QFont pageFont(double size, QFont::Weight weight = QFont::Normal)
{
    QFont font(PdfFile::interfaceFontFamily());
    // Sizes are given in layout units and converted to points: 10 becomes 7.5 points, which is 10
    // pixels again at 96 dpi.
    font.setPointSizeF(size * 72.0 / 96.0);
    font.setWeight(weight);
    // Without hinting, glyph widths grow in proportion to the scale, so lines broken at one size
    // still fit when the page is drawn larger or smaller.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    // Contextual alternates of the interface font (hyphen, colon, minus next to
    // digits) carry no character: a PDF reader would read "F 2025 001".
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Runs are joined with nothing between them, so the caller supplies the space after a bold label.
struct Run
{
    QString text;
    QFont::Weight weight = QFont::Normal;
};

struct TextLook
{
    double size = 10;
    QFont::Weight weight = QFont::Normal; // of runs given as plain text
    Qt::Alignment align = Qt::AlignLeft;
    // False gives a text that is not broken to the width and reports its own natural width, as the
    // words of the logo placeholder and the payment chips need.
    bool wrap = true;
    bool strike = false;
};

struct LaidText
{
    // The page items share this layout, so the line breaks that were measured are the ones
    // painted.
    std::shared_ptr<QTextLayout> layout;
    QString plain;
    QSizeF size;
};

LaidText layText(const QList<Run> &runs, const TextLook &textStyle, double width)
{
    LaidText out;
    QList<QTextLayout::FormatRange> formats;
    for (const Run &run : runs) {
        // A run in the layout's own font needs no format: the layout would
        // resolve it to that font again, at some cost for each text.
        if (run.weight != textStyle.weight) {
            QTextLayout::FormatRange range;
            // The offset is the length of the runs so far, so it has to be read before this run is
            // appended. The bold "Numéro :" in front of a plain number gives start 0 and length 8.
            range.start = int(out.plain.size());
            range.length = int(run.text.size());
            range.format.setFontWeight(run.weight);
            range.format.setFontStrikeOut(textStyle.strike);
            formats << range;
        }
        out.plain += run.text;
    }
    // Line separators keep their meaning; the layout wants U+2028.
    QString shown = out.plain;
    // One character replaces one, so a position in the layout is the same position in `plain`.
    // textFromLine() and textBeforeLine() cut `plain` at positions taken from the layout and rely
    // on this.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QFont font = pageFont(textStyle.size, textStyle.weight);
    font.setStrikeOut(textStyle.strike);
    out.layout = std::make_shared<QTextLayout>(shown, font, referenceDevice());
    if (!formats.isEmpty())
        out.layout->setFormats(formats);
    QTextOption option(textStyle.align);
    option.setWrapMode(textStyle.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    out.layout->setTextOption(option);
    out.layout->setCacheEnabled(true);
    out.layout->beginLayout();
    double y = 0;
    double natural = 0;
    // Text that must not wrap gets a width no real text reaches, and its natural width is read
    // from the result.
    const double lineWidth = textStyle.wrap ? width : 1e6;
    // Qt leaves the stacking of lines to the caller: y is the top of the next line while the loop
    // runs and the height of the whole text after it.
    for (QTextLine line = out.layout->createLine(); line.isValid(); line = out.layout->createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        natural = std::max(natural, line.naturalTextWidth());
    }
    out.layout->endLayout();
    if (!textStyle.wrap) {
        // Re-lay at the natural width so that alignment works inside it.
        out.layout->beginLayout();
        QTextLine line = out.layout->createLine();
        if (line.isValid()) {
            line.setLineWidth(std::max(natural, width));
            line.setPosition(QPointF(0, 0));
        }
        out.layout->endLayout();
    }
    // Wrapped text reports the width it was given, not the width it fills. Callers place it at the
    // left edge of its column, and the alignment inside the layout moves it to the right or the
    // centre.
    out.size = QSizeF(textStyle.wrap ? width : std::max(natural, width), y);
    if (!textStyle.wrap)
        out.size.setWidth(natural);
    return out;
}

LaidText layPlain(const QString &text, const TextLook &textStyle, double width)
{
    return layText({Run{text, textStyle.weight}}, textStyle, width);
}

// Width a single-line text needs.
double naturalWidth(const QString &text, double size, QFont::Weight weight)
{
    // Font and device are those of layText(), so a width measured here agrees with the text laid
    // out later.
    return QFontMetricsF(pageFont(size, weight), referenceDevice()).horizontalAdvance(text);
}

// The heights of the lines of a laid text.
QList<double> lineBottoms(const LaidText &text)
{
    // The values run from the top of the text, not from line to line: three lines of 12 give 12,
    // 24 and 36.
    QList<double> bottoms;
    for (int i = 0; i < text.layout->lineCount(); ++i) {
        const QTextLine line = text.layout->lineAt(i);
        bottoms << line.y() + line.height();
    }
    return bottoms;
}

// The text of the lines from `first` on.
QString textFromLine(const LaidText &text, int first)
{
    // Past the last line nothing is left over, which callers read as the end of the text.
    if (first >= text.layout->lineCount())
        return {};
    return text.plain.mid(text.layout->lineAt(first).textStart());
}

// Counterpart of textFromLine(): called with the same line number, the two split the text without
// losing or repeating a character.
QString textBeforeLine(const LaidText &text, int end)
{
    if (end >= text.layout->lineCount())
        return text.plain;
    return text.plain.left(text.layout->lineAt(end).textStart());
}

} // namespace

// ---------------------------------------------------------------------------
// The layout

struct DocumentPageLayout::Data
{
    // Within a page the items stand in painting order, so a later one covers an earlier one.
    QList<QList<Item>> pages;
    QString title;
    QString kindLabel;
};

// Copying a layout copies the pointer, not the pages. build() fills the data before it returns the
// layout, and the other methods here only read it.
DocumentPageLayout::DocumentPageLayout() : d(std::make_shared<Data>()) {}
DocumentPageLayout::~DocumentPageLayout() = default;
DocumentPageLayout::DocumentPageLayout(const DocumentPageLayout &) = default;
DocumentPageLayout &DocumentPageLayout::operator=(const DocumentPageLayout &) = default;
DocumentPageLayout::DocumentPageLayout(DocumentPageLayout &&) noexcept = default;
DocumentPageLayout &DocumentPageLayout::operator=(DocumentPageLayout &&) noexcept = default;

namespace {

// Places items page after page; a new page starts when a unit does not fit.
class Flow
{
public:
    // The pages are held by reference and must outlive the flow. The constructor opens the first
    // page at once because items() takes the last page of the list and needs one to exist.
    Flow(QList<QList<Item>> &pages, bool flat, QString continuationTitle)
        : m_pages(pages), m_flat(flat), m_continuationTitle(std::move(continuationTitle))
    {
        startPage();
    }

    double y = kPad;
    // Adding a page may move the lists in memory, so a reference obtained here must not be kept
    // across ensure() or startPage().
    QList<Item> &items() { return m_pages.last(); }
    int page() const { return int(m_pages.size()) - 1; }
    double available() const { return kContentBottom - y; }
    bool atTop() const { return isPageTop(y); }
    // The page top lies below the continuation heading where there is one, so a page that holds
    // just that heading still counts as empty. The 0.01 absorbs rounding in the sums of heights.
    bool isPageTop(double at) const { return at <= m_top + 0.01; }

    // Moves to a new page when `height` does not fit below y (unless the page
    // is still empty: then it goes here and may be cut by the caller).
    bool ensure(double height)
    {
        // A height that no page can hold, such as the 1e9 passed by some callers, forces a break
        // wherever the page has content and does nothing on an empty page. That second part is
        // what stops oversized content from producing one blank page after another.
        if (y + height <= kContentBottom + 0.01 || atTop())
            return false;
        startPage();
        if (onNewPage)
            onNewPage();
        return true;
    }

    void startPage()
    {
        // The page is appended first because items() writes to the last one. The sheet comes
        // before all other items so that it is painted under them.
        m_pages.append(QList<Item>());
        Item sheet;
        sheet.kind = Kind::sheet;
        sheet.block = QStringLiteral("sheet");
        sheet.rect = QRectF(0, 0, DocumentPageLayout::pageWidth, DocumentPageLayout::pageHeight);
        sheet.fill = Qt::white;
        sheet.radius = 24;
        sheet.shadow = !m_flat;
        items() << sheet;
        y = kPad;
        // The new page is already counted here, so the heading appears from the second page on.
        if (m_pages.size() > 1) {
            const LaidText head = layPlain(m_continuationTitle, TextLook{10, QFont::Bold}, kContentWidth);
            addText(QStringLiteral("continuation"), QPointF(kPad, y), head, mutedGrey);
            y += head.size.height() + 12;
        }
        // Taken after the heading, so that atTop() is true until a block moves y.
        m_top = y;
    }

    void addText(const QString &block, QPointF at, const LaidText &text, const QColor &color, double opacity = 1)
    {
        Item item;
        item.kind = Kind::text;
        item.block = block;
        item.rect = QRectF(at, text.size);
        // Text items carry their colour in `fill`; paintItem() uses it as the pen.
        item.fill = color;
        item.opacity = opacity;
        // The string serves texts(), while painting uses the layout.
        item.text = text.plain;
        item.layout = text.layout;
        items() << item;
    }

    void addBox(const QString &block, const QRectF &rect, const QColor &fill, const QColor &stroke, double radius)
    {
        Item item;
        item.kind = Kind::box;
        item.block = block;
        item.rect = rect;
        // An invalid colour stands for none: paintItem() then leaves out the fill or the outline.
        // Callers pass QColor() for that.
        item.fill = fill;
        item.stroke = stroke;
        item.radius = radius;
        items() << item;
    }

    void addLine(const QString &block, const QRectF &rect, const QColor &color, Kind kind = Kind::line)
    {
        Item item;
        item.kind = kind;
        item.block = block;
        // A line is a filled rectangle, and the height of the rectangle is its thickness.
        item.rect = rect;
        item.fill = color;
        items() << item;
    }

    std::function<void()> onNewPage;

private:
    QList<QList<Item>> &m_pages;
    bool m_flat;
    QString m_continuationTitle;
    double m_top = kPad;
};

// A column of laid texts stacked with a spacing.
struct Stack
{
    struct Entry
    {
        LaidText text;
        QColor color;
        double x = 0; // offset inside the stack
        double opacity = 1;
    };
    QList<Entry> entries;
    double spacing = 0;
    double height() const
    {
        double h = 0;
        // Spacing counts between entries and not after the last one: two texts of 12 with a
        // spacing of 2 make 26.
        for (int i = 0; i < entries.size(); ++i)
            h += entries[i].text.size.height() + (i ? spacing : 0);
        return h;
    }
    void place(Flow &flow, const QString &block, QPointF at) const
    {
        double y = at.y();
        // The position is local; placing a stack does not move the flow, so the caller adds
        // height() to y afterwards.
        for (const Entry &e : entries) {
            flow.addText(block, QPointF(at.x() + e.x, y), e.text, e.color, e.opacity);
            y += e.text.size.height() + spacing;
        }
    }
};

// Issuer header: logo box on the left, issuer lines on the right.
void layIssuerHeader(Flow &flow, const DocumentPageSources &sources)
{
    const CompanySettings &c = sources.issuer;
    // Placeholders are shown only while all six fields are empty. Once one of them is filled, the
    // remaining empty ones are left out instead of showing sample text on a real document.
    const bool blank = c.displayName.isEmpty() && c.ownerName.isEmpty() && c.legalStatus.isEmpty()
                       && c.siret.isEmpty() && c.addressLine1.isEmpty() && c.addressLine2.isEmpty();
    const double columnWidth = 260;
    Stack column;
    column.spacing = 2;
    auto addLine = [&](const QString &value, const QString &shown, const QString &placeholder, double size,
                       QFont::Weight weight) {
        QString text;
        QColor color = ink;
        // The bare value decides and `shown` is printed. Testing `shown` would make an empty SIRET
        // look filled because of its "SIRET : " prefix.
        if (!value.isEmpty()) {
            text = shown;
        } else if (blank) {
            text = placeholder;
            color = fadedInk;
        } else {
            return;
        }
        LaidText laid = layPlain(text, TextLook{size, weight, Qt::AlignRight}, columnWidth);
        column.entries << Stack::Entry{laid, color, 0, 1};
    };
    addLine(c.displayName, c.displayName, QStringLiteral("Nom entreprise"), 11, QFont::Bold);
    addLine(c.ownerName, c.ownerName, QStringLiteral("Nom du gérant"), 10, QFont::Normal);
    addLine(c.legalStatus, c.legalStatus, QStringLiteral("Forme juridique"), 10, QFont::Normal);
    addLine(c.siret, QStringLiteral("SIRET : ") + c.siret, QStringLiteral("SIRET : —"), 10, QFont::Normal);
    addLine(c.addressLine1, c.addressLine1, QStringLiteral("Adresse ligne 1"), 10, QFont::Normal);
    addLine(c.addressLine2, c.addressLine2, QStringLiteral("Adresse ligne 2"), 10, QFont::Normal);

    // Logo box and issuer column hang from the same top, so it is kept while y still has its old
    // value.
    const double top = flow.y;
    const QRectF logoRect(kPad, top, 92, 66);
    flow.addBox(QStringLiteral("logo"), logoRect, Qt::white, QColor(), 14);
    QImage logo;
    // While the logo is pending, neither picture nor placeholder is drawn and the white box stays
    // empty.
    if (sources.logoURL && sources.logoURL->isLocalFile() && !sources.logoPending)
        logo = AppImageCache::shared().image(*sources.logoURL);
    if (!logo.isNull() && logo.width() > 0 && logo.height() > 0) {
        // The picture fits inside 72 by 50 with its proportions kept, and a small one is enlarged:
        // 1440 by 500 becomes 72 by 25, limited by its width.
        const QSizeF fitted = QSizeF(logo.size()).scaled(QSizeF(72, 50), Qt::KeepAspectRatio);
        Item image;
        image.kind = Kind::image;
        image.block = QStringLiteral("logo");
        image.rect = QRectF(logoRect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        // The item carries the address of the picture, not its pixels; pagePicture() fetches them
        // from the image cache when the page is painted.
        image.text = sources.logoURL->toString();
        image.clip = logoRect;
        image.clipRadius = 14;
        flow.items() << image;
    } else if (!sources.logoPending) {
        // "VOTRE" over "LOGO", each shrunk to fit the 76-wide frame.
        auto word = [](const QString &text, double size) {
            const double width = naturalWidth(text, size, QFont::Black);
            // The size shrinks in proportion to the excess width but not below half: a word 95
            // wide at size 20 is set at 20 * 76 / 95 = 16.
            const double shown = width > 76 ? std::max(size / 2, size * 76 / width) : size;
            return layPlain(text, TextLook{shown, QFont::Black, Qt::AlignHCenter, false}, 0);
        };
        const LaidText votre = word(QStringLiteral("VOTRE"), 0.2 * 66);
        const LaidText logoWord = word(QStringLiteral("LOGO"), 0.28 * 66);
        const double h = votre.size.height() + 1 + logoWord.size.height();
        double y = logoRect.center().y() - h / 2;
        flow.addText(QStringLiteral("logo"), QPointF(logoRect.center().x() - votre.size.width() / 2, y), votre, fadedInk);
        y += votre.size.height() + 1;
        flow.addText(QStringLiteral("logo"), QPointF(logoRect.center().x() - logoWord.size.width() / 2, y), logoWord,
                     fadedInk);
    }
    column.place(flow, QStringLiteral("issuer"), QPointF(kPad + kContentWidth - columnWidth, top));
    // The next block starts below the taller of the two sides: with an issuer column of 80 beside
    // the logo box of 66, y moves by 98.
    flow.y = top + std::max(66.0, column.height()) + 18;
}

// One box of the parties row, content only; returns its stack.
Stack partyBoxContent(const QString &title, const QList<LaidText> &lines, const QList<QColor> &colors)
{
    Stack stack;
    stack.spacing = 3;
    Q_UNUSED(title);
    // Both lists are read at the same index, so `colors` needs at least as many entries as
    // `lines`.
    for (int i = 0; i < lines.size(); ++i)
        stack.entries << Stack::Entry{lines[i], colors[i], 0, 1};
    return stack;
}

void layPartiesRow(Flow &flow, const CommercialDocumentItem &document, const DocumentPageSources &sources, bool isQuote)
{
    // Two equal boxes share the content width with a gap of 10 between them; the text keeps 10
    // from each side of its box.
    const double boxWidth = (kContentWidth - 10) / 2;
    const double inner = boxWidth - 20;
    auto boldLead = [&](const QString &label, const QString &value) {
        return layText({Run{label, QFont::Bold}, Run{QStringLiteral(" ") + value, QFont::Normal}}, TextLook{10}, inner);
    };
    QList<LaidText> infoLines;
    infoLines << boldLead(QStringLiteral("Numéro :"), document.number);
    infoLines << boldLead(QStringLiteral("Date d’émission :"), FrenchFormat::mediumDate(document.issueDate));
    // A quote shows its validity date only when it has one, while an invoice has a payment delay
    // line in both cases, with 0 days written as immediate payment.
    if (isQuote) {
        if (document.validityDate)
            infoLines << boldLead(QStringLiteral("Valable jusqu’au :"), FrenchFormat::mediumDate(*document.validityDate));
    } else {
        infoLines << boldLead(QStringLiteral("Délai :"), document.dueDays != 0
                                                             ? QString::number(document.dueDays) + QStringLiteral(" jours")
                                                             : QStringLiteral("Paiement immédiat"));
    }
    QList<LaidText> clientLines;
    // Without a client the box is still drawn and says so, which keeps the row in its usual shape.
    const QString clientLabel =
        sources.client ? sources.client->displayName() : QStringLiteral("Aucun client sélectionné.");
    clientLines << layPlain(clientLabel, TextLook{10, QFont::Bold}, inner);
    if (sources.client) {
        const ClientItem &c = *sources.client;
        for (const QString &field : {c.email, c.phone, c.addressLine1, c.addressLine2}) {
            if (!field.isEmpty())
                clientLines << layPlain(field, TextLook{10}, inner);
        }
        // The SIRET is printed for professional clients only, even if another kind of client has
        // one stored.
        if (c.kind == ClientKind::professionnel && !c.siret.isEmpty())
            clientLines << layPlain(QStringLiteral("SIRET : ") + c.siret, TextLook{10}, inner);
    }
    const QList<QColor> infoColors(infoLines.size(), ink);
    const QList<QColor> clientColors(clientLines.size(), ink);
    const Stack info = partyBoxContent(QString(), infoLines, infoColors);
    const Stack client = partyBoxContent(QString(), clientLines, clientColors);
    const LaidText infoTitle =
        layPlain((isQuote ? QStringLiteral("Devis") : QStringLiteral("Facturation")).toUpper(), TextLook{9, QFont::Bold}, inner);
    const LaidText clientTitle = layPlain(QStringLiteral("Client").toUpper(), TextLook{9, QFont::Bold}, inner);
    const double infoH = infoTitle.size.height() + 5 + info.height();
    const double clientH = clientTitle.size.height() + 5 + client.height();
    // Both boxes take the height of the fuller one, with 10 of padding above and below. It has to
    // be known before ensure(), as the row is placed in one piece.
    const double height = std::max(infoH, clientH) + 20;
    flow.ensure(height);
    // Read after ensure(), which may have moved y to the top of a new page.
    const double top = flow.y;
    const QRectF left(kPad, top, boxWidth, height);
    const QRectF right(kPad + boxWidth + 10, top, boxWidth, height);
    flow.addBox(QStringLiteral("documentBox"), left, QColor(), hairline, 16);
    flow.addBox(QStringLiteral("clientBox"), right, QColor(), hairline, 16);
    flow.addText(QStringLiteral("documentBox"), left.topLeft() + QPointF(10, 10), infoTitle, mutedGrey);
    info.place(flow, QStringLiteral("documentBox"), left.topLeft() + QPointF(10, 10 + infoTitle.size.height() + 5));
    flow.addText(QStringLiteral("clientBox"), right.topLeft() + QPointF(10, 10), clientTitle, mutedGrey);
    client.place(flow, QStringLiteral("clientBox"), right.topLeft() + QPointF(10, 10 + clientTitle.size.height() + 5));
    flow.y = top + height + 12;
}

struct Column
{
    QString title;
    double width;
    Qt::Alignment align;
};

// The line table, cut into fragments over as many pages as it needs.
class LinesTable
{
public:
    LinesTable(Flow &flow, const QList<CommercialDocumentLine> &lines) : m_flow(flow)
    {
        for (const CommercialDocumentLine &line : lines) {
            // Discount and deposit lines are left out of the table; they show up as rows of the
            // totals.
            if (line.kind == CommercialDocumentLineKind::service)
                m_services << line;
        }
        bool anyTax = false;
        for (const CommercialDocumentLine &line : std::as_const(m_services)) {
            // One line with a quantity above 1 brings in the unit price and quantity columns for
            // the whole table. With none, the table has three columns.
            if (line.quantity > 1)
                m_showsQuantity = true;
            if (line.tvaRate > 0)
                anyTax = true;
        }
        // The quantity column widens to hold the widest quantity on one line
        // ("150.5" needs more than its 26 points of text); the description gives the room.
        double quantityWidth = 50;
        if (m_showsQuantity) {
            const QFontMetricsF metrics(pageFont(10.5, QFont::Normal), referenceDevice());
            // The 25 added to the text are the 24 of cell padding plus 1 to spare, so a quantity
            // 30 wide asks for a column of 55.
            for (const CommercialDocumentLine &line : std::as_const(m_services))
                quantityWidth = std::max(quantityWidth,
                                         std::ceil(metrics.horizontalAdvance(lineQuantityText(line.quantity))) + 25);
            // The cap protects the description column, which pays for the extra width; a longer
            // quantity wraps inside its cell.
            quantityWidth = std::min(quantityWidth, 160.0);
        }
        // These are the widths of all columns but the description. The description takes the rest,
        // so that the columns add up to the content width that frame and row lines span.
        const double fixed = 170 + 130 + (m_showsQuantity ? 90 + quantityWidth : 0);
        m_columns << Column{QStringLiteral("Nom"), 170, Qt::AlignLeft};
        m_columns << Column{QStringLiteral("Description"), kContentWidth - fixed, Qt::AlignLeft};
        if (m_showsQuantity) {
            // The unit price is printed with its tax: say so when there is some.
            m_columns << Column{anyTax ? QStringLiteral("P.U. TTC") : QStringLiteral("P.U. HT"), 90, Qt::AlignRight};
            m_columns << Column{QStringLiteral("Qté"), quantityWidth, Qt::AlignRight};
        }
        m_columns << Column{QStringLiteral("Prix TTC"), 130, Qt::AlignRight};
    }

    void lay()
    {
        const double headerH = 34;
        // Start the table where its header and a first row fit.
        m_flow.ensure(headerH + 76);
        // A fragment is the part of the table on one page, under its own header. It stays open
        // until endFragment() frames it or ensureRow() takes its lone header back.
        beginFragment();
        if (m_services.isEmpty()) {
            layEmptyRow();
        } else {
            for (const CommercialDocumentLine &line : std::as_const(m_services))
                layRow(line);
        }
        endFragment();
        m_flow.y += 12;
    }

private:
    double columnX(int index) const
    {
        double x = kPad;
        for (int i = 0; i < index; ++i)
            x += m_columns[i].width;
        return x;
    }

    void beginFragment()
    {
        // Both marks describe the start of the fragment on the current page: endFragment() clips
        // the items from there on, and ensureRow() can remove them again.
        m_fragmentTop = m_flow.y;
        m_fragmentFirstItem = m_flow.items().size();
        // The same 34 stands in lay() and, as 34.01, in ensureRow(), where it tells whether
        // anything follows the header. The three must change together.
        const double h = 34;
        for (int i = 0; i < m_columns.size(); ++i) {
            const QRectF cell(columnX(i), m_flow.y, m_columns[i].width, h);
            m_flow.addBox(QStringLiteral("linesHeader"), cell, headerFill, QColor(), 0);
            m_flow.addLine(QStringLiteral("linesHeader"), QRectF(cell.left(), cell.bottom() - 1, cell.width(), 1), hairline);
            const LaidText title =
                layPlain(m_columns[i].title, TextLook{10, QFont::Bold, m_columns[i].align}, cell.width() - 22);
            m_flow.addText(QStringLiteral("linesHeader"),
                           QPointF(cell.left() + 11, cell.center().y() - title.size.height() / 2), title, ink);
        }
        m_flow.y += h;
    }

    void endFragment()
    {
        // The frame can be set only now, when the height of the fragment is known. Clipping to it
        // rounds the corners of the header fill and of the last row.
        const QRectF frame(kPad, m_fragmentTop, kContentWidth, m_flow.y - m_fragmentTop);
        QList<Item> &items = m_flow.items();
        for (qsizetype i = m_fragmentFirstItem; i < items.size(); ++i) {
            items[i].clip = frame;
            items[i].clipRadius = 16;
        }
        // The outline is added after the loop, so it is not clipped itself and lies on top of the
        // rows.
        m_flow.addBox(QStringLiteral("linesFrame"), frame, QColor(), hairline, 16);
    }

    // Moves the table on to the next page when `height` does not fit.
    void ensureRow(double height)
    {
        // The row fits as it is, by far the usual path; the tolerance is the one Flow::ensure()
        // uses.
        if (m_flow.y + height <= kContentBottom + 0.01)
            return;
        if (m_flow.y <= m_fragmentTop + 34.01) {
            // Only the header is here: a row that a fresh page holds whole
            // takes the header along; a taller one is cut here.
            if (m_flow.isPageTop(m_fragmentTop) || height > kContentBottom - kPad - 80)
                return;
            // The header has no row under it, so its items are removed and y goes back. Otherwise
            // the page would end with a header alone, and the next page would repeat it.
            QList<Item> &items = m_flow.items();
            items.erase(items.begin() + m_fragmentFirstItem, items.end());
            m_flow.y = m_fragmentTop;
        } else {
            // Rows have been placed already, so this part is framed before the page is left;
            // endFragment() works on the last page and would miss it afterwards.
            endFragment();
        }
        // The flow is below the top of its page in both cases that get here, so this starts a new
        // page. The row then follows under a fresh header.
        m_flow.ensure(1e9);
        beginFragment();
    }

    void layEmptyRow()
    {
        const LaidText name = layPlain(QStringLiteral("—"), TextLook{10.5}, m_columns[0].width - 24);
        const LaidText desc =
            layPlain(QStringLiteral("Aucune prestation sélectionnée."), TextLook{10.5}, m_columns[1].width - 24);
        const LaidText amount =
            layPlain(QStringLiteral("0,00 €"), TextLook{10.5, QFont::Normal, Qt::AlignRight}, m_columns.last().width - 24);
        // Rows are at least 76 high, the same minimum as in layRow() and the height lay() reserves
        // below the header.
        const double h = std::max({76.0, name.size.height() + 20, desc.size.height() + 20});
        ensureRow(h);
        // Read after ensureRow(), which may have changed the page.
        const double top = m_flow.y;
        const QString block = QStringLiteral("linesEmpty");
        m_flow.addText(block, QPointF(columnX(0) + 12, top + h / 2 - name.size.height() / 2), name, ink);
        m_flow.addText(block, QPointF(columnX(1) + 12, top + h / 2 - desc.size.height() / 2), desc, ink);
        const int last = int(m_columns.size()) - 1;
        m_flow.addText(block, QPointF(columnX(last) + 12, top + h / 2 - amount.size.height() / 2), amount, ink);
        m_flow.addLine(block, QRectF(kPad, top + h - 1, kContentWidth, 1), hairline);
        m_flow.y += h;
    }

    // The amount cell of a line: one or two texts, stacked and right-aligned.
    Stack amountCell(const CommercialDocumentLine &line) const
    {
        const double width = m_columns.last().width - 24;
        const double total = line.amountIncludingTax();
        Stack stack;
        stack.spacing = 2;
        // An offered line shows its usual price struck out above "Offert" and a zero amount. This
        // is tested first, so a discount on an offered line is not shown.
        if (line.isOffered) {
            stack.entries << Stack::Entry{
                layPlain(FrenchFormat::euro(total), TextLook{9, QFont::Normal, Qt::AlignRight, true, true}, width),
                tableGrey};
            stack.entries << Stack::Entry{layPlain(QStringLiteral("Offert — ") + FrenchFormat::euro(0),
                                                   TextLook{11, QFont::Bold, Qt::AlignRight}, width),
                                          offeredGold};
        } else if (line.lineDiscountEnabled && line.lineDiscountValue > 0) {
            // The amount before the line's discount is struck out above the one charged: a line
            // brought from 100 down to 90 shows both.
            stack.entries << Stack::Entry{layPlain(FrenchFormat::euro(line.grossAmountIncludingTax()),
                                                   TextLook{9, QFont::Normal, Qt::AlignRight, true, true}, width),
                                          tableGrey};
            stack.entries << Stack::Entry{
                layPlain(FrenchFormat::euro(total), TextLook{11, QFont::Bold, Qt::AlignRight}, width), ink};
        } else {
            stack.entries << Stack::Entry{
                layPlain(FrenchFormat::euro(total), TextLook{10.5, QFont::Normal, Qt::AlignRight}, width), ink};
        }
        return stack;
    }

    void layRow(const CommercialDocumentLine &line)
    {
        // A dash takes the place of an empty name or description, so the cell does not look
        // forgotten.
        const QString nameText = line.title.isEmpty() ? QStringLiteral("—") : line.title;
        const QString descText = line.details.isEmpty() ? QStringLiteral("—") : line.details;
        const Stack amount = amountCell(line);
        QList<LaidText> fixedCells; // unit price and quantity
        if (m_showsQuantity) {
            fixedCells << layPlain(FrenchFormat::euro(line.unitPriceIncludingTax()),
                                   TextLook{10.5, QFont::Normal, Qt::AlignRight}, m_columns[2].width - 24);
            fixedCells << layPlain(lineQuantityText(line.quantity), TextLook{10.5, QFont::Normal, Qt::AlignRight},
                                   m_columns[3].width - 24);
        }
        QString nameRest = nameText;
        QString descRest = descText;
        bool first = true;
        // A row taller than a page is cut between text lines; the figures stay
        // on its first part.
        while (first || !nameRest.isEmpty() || !descRest.isEmpty()) {
            // Both cells are laid again in each pass from what is left of them. A cell that is
            // finished while the other goes on is laid empty.
            LaidText name = layPlain(nameRest, TextLook{10.5, QFont::Bold}, m_columns[0].width - 24);
            LaidText desc = layPlain(descRest, TextLook{10.5}, m_columns[1].width - 24);
            double cellsH = std::max(name.size.height() + 20, desc.size.height() + 24);
            // Amount, unit price and quantity count towards the height only in the first part,
            // where they are drawn.
            if (first) {
                cellsH = std::max(cellsH, amount.height());
                for (const LaidText &t : fixedCells)
                    cellsH = std::max(cellsH, t.size.height() + 20);
            }
            double h = std::max(76.0, cellsH);
            ensureRow(h);
            // Measured after ensureRow(), since the row may now stand on another page.
            const double room = kContentBottom - m_flow.y;
            // Both rests are emptied before the cut fills them again. For a row that fits they
            // stay empty, and the loop ends.
            nameRest.clear();
            descRest.clear();
            if (h > room + 0.01) {
                // Keep the lines that fit; the rest goes on the next page.
                auto cut = [](LaidText &text, double maxHeight, QString &rest) {
                    const QList<double> bottoms = lineBottoms(text);
                    int keep = 0;
                    // With line bottoms at 12, 24 and 36 and a limit of 30, two lines are kept.
                    while (keep < bottoms.size() && bottoms[keep] <= maxHeight)
                        ++keep;
                    // At least one line is taken even if it does not fit; otherwise the rest would
                    // stay the same and the loop would not end.
                    keep = std::max(keep, 1);
                    if (keep < bottoms.size()) {
                        rest = textFromLine(text, keep);
                        // The helper serves the bold name and the plain description alike, so it
                        // reads the weight back from the layout before laying the shortened text
                        // again.
                        const TextLook textStyle = text.layout->font().bold() ? TextLook{10.5, QFont::Bold} : TextLook{10.5};
                        text = layPlain(textBeforeLine(text, keep), textStyle, text.size.width());
                    }
                };
                cut(name, room - 20, nameRest);
                cut(desc, room - 24, descRest);
                // The part fills the page to the bottom, so the next pass finds no room and
                // ensureRow() carries the table over.
                h = room;
            }
            const double top = m_flow.y;
            const QString block = QStringLiteral("lineRow");
            const double nameCellH = std::max(76.0, name.size.height() + 20);
            const double descCellH = std::max(76.0, desc.size.height() + 24);
            const double nameTop = top + (h - nameCellH) / 2;
            m_flow.addText(block, QPointF(columnX(0) + 12, nameTop + nameCellH / 2 - name.size.height() / 2), name, ink);
            // Here the cell, at least 76 high, is centred and the text starts 12 below its top. In
            // a row of 100 a description of 30 starts at (100 - 76) / 2 + 12 = 24. The other cells
            // centre the text itself.
            m_flow.addText(block, QPointF(columnX(1) + 12, top + std::max(0.0, (h - descCellH) / 2) + 12), desc, ink);
            if (first) {
                // Unit price and quantity are columns 2 and 3, in the order in which they were
                // added to `fixedCells`.
                for (int i = 0; i < fixedCells.size(); ++i) {
                    m_flow.addText(block, QPointF(columnX(2 + i) + 12, top + h / 2 - fixedCells[i].size.height() / 2),
                                   fixedCells[i], ink);
                }
                amount.place(m_flow, block,
                             QPointF(columnX(int(m_columns.size()) - 1) + 12, top + h / 2 - amount.height() / 2));
            }
            // The rule lies on the last unit of the row's height and takes no room of its own.
            m_flow.addLine(block, QRectF(kPad, top + h - 1, kContentWidth, 1), hairline);
            m_flow.y += h;
            first = false;
        }
    }

    Flow &m_flow;
    QList<CommercialDocumentLine> m_services;
    bool m_showsQuantity = false;
    QList<Column> m_columns;
    double m_fragmentTop = 0;
    qsizetype m_fragmentFirstItem = 0;
};

void layTotals(Flow &flow, const DocumentPageFigures &f, bool cancelled, bool anyTax)
{
    const double width = 300;
    const double left = kPad + kContentWidth - width;
    const double inner = width - 24;
    struct Row
    {
        QString label;
        QString amount;
    };
    QList<Row> rows;
    // Lines with tax make this first figure an amount with tax: label it so.
    rows << Row{anyTax ? QStringLiteral("Montant TTC") : QStringLiteral("Total HT"), FrenchFormat::euro(f.grossTTC)};
    if (f.offeredTTC > 0)
        rows << Row{QStringLiteral("Remise"), FrenchFormat::euro(f.offeredTTC)};
    // Net and tax are shown apart only when tax is charged; otherwise the first row already says
    // all there is to say.
    if (f.hasVAT) {
        rows << Row{QStringLiteral("Sous-total HT"), FrenchFormat::euro(f.subtotalHT)};
        rows << Row{QStringLiteral("TVA"), FrenchFormat::euro(f.tvaTotal)};
    }
    const QString minus = QStringLiteral("\u2212 ");
    // The row depends on the presence of such a line and not on its amount, so a discount of zero
    // is still listed.
    if (f.hasDiscountLine)
        rows << Row{QStringLiteral("Remise commerciale"), minus + FrenchFormat::euro(f.discountTotal)};
    if (f.hasDepositLine)
        rows << Row{QStringLiteral("Acompte versé"), minus + FrenchFormat::euro(f.depositTotal)};

    // Final row.
    const LaidText finalLabel = layPlain(f.hasDepositLine ? QStringLiteral("Reste dû TTC") : QStringLiteral("Total TTC"),
                                         TextLook{11, QFont::Bold, Qt::AlignLeft, true, cancelled}, inner);
    Stack finalAmount;
    finalAmount.spacing = 1;
    const double netOpacity = cancelled ? 0.55 : 1;
    // With offered lines the final row repeats the gross amount, struck out, above what is really
    // due.
    if (f.offeredTTC > 0) {
        finalAmount.entries << Stack::Entry{
            layPlain(FrenchFormat::euro(f.grossTTC), TextLook{10, QFont::Normal, Qt::AlignRight, true, true}, inner),
            tableGrey};
    }
    // A cancelled activity keeps its figure readable: it is struck out and drawn at 0.55 opacity
    // rather than removed.
    finalAmount.entries << Stack::Entry{
        layPlain(FrenchFormat::euro(f.netTTC), TextLook{11, QFont::Bold, Qt::AlignRight, true, cancelled}, inner), ink, 0,
        netOpacity};
    const double finalH = std::max(finalLabel.size.height(), finalAmount.height()) + 20;
    LaidText notice;
    if (cancelled)
        notice = layPlain(QStringLiteral("Activité annulée — le solde n'est plus exigible."),
                          TextLook{9, QFont::DemiBold}, width);

    QList<std::pair<LaidText, LaidText>> laid;
    // The full height is added up before anything is placed, because ensure() moves only the
    // cursor and not items already on the page.
    double total = finalH + (cancelled ? 4 + notice.size.height() : 0);
    for (const Row &row : rows) {
        LaidText label = layPlain(row.label, TextLook{10}, inner);
        LaidText amount = layPlain(row.amount, TextLook{10, QFont::Normal, Qt::AlignRight}, inner);
        // The same formula sets the row height when the rows are drawn below. If the two differed,
        // the block could run past the bottom of the page.
        total += std::max(label.size.height(), amount.size.height()) + 16;
        laid << std::make_pair(label, amount);
    }
    // The block stays in one piece.
    flow.ensure(total);
    const QString block = QStringLiteral("totals");
    for (const auto &[label, amount] : laid) {
        const double h = std::max(label.size.height(), amount.size.height()) + 16;
        const QRectF rect(left, flow.y, width, h);
        flow.addText(block, QPointF(left + 12, rect.center().y() - label.size.height() / 2), label, ink);
        flow.addText(block, QPointF(left + 12, rect.center().y() - amount.size.height() / 2), amount, ink);
        // This box has no fill, so it can follow its texts. The box of the final row is filled and
        // has to come before them.
        flow.addBox(block, rect, QColor(), hairline, 16);
        flow.y += h;
    }
    const QRectF finalRect(left, flow.y, width, finalH);
    flow.addBox(block, finalRect, headerFill, QColor(), 16);
    flow.addText(block, QPointF(left + 12, finalRect.center().y() - finalLabel.size.height() / 2), finalLabel, ink,
                 netOpacity);
    const double amountTop = finalRect.center().y() - finalAmount.height() / 2;
    finalAmount.place(flow, block, QPointF(left + 12, amountTop));
    flow.y += finalH;
    if (cancelled) {
        flow.y += 4;
        flow.addText(QStringLiteral("cancelledNotice"), QPointF(left, flow.y), notice, noticeRed);
        flow.y += notice.size.height();
    }
}

void layPaymentBlock(Flow &flow, const CommercialDocumentItem &document, const CompanySettings &c, bool isQuote)
{
    const double W = kContentWidth;
    // Divider.
    flow.y += 14;
    // Asks for 33: the divider, its gap of 12 and some room for text after it.
    flow.ensure(1 + 12 + 20);
    flow.addLine(QStringLiteral("divider"), QRectF(kPad, flow.y, W, 1), rgb(0, 0, 0, 0.1));
    flow.y += 1 + 12 + 4;

    auto paragraph = [&](const QString &block, const LaidText &text) {
        // A paragraph moves to the next page whole when it does not fit. After this call it can be
        // too tall only if it starts at the top of an empty page.
        flow.ensure(text.size.height());
        // A paragraph taller than a whole page goes on line by line.
        if (text.size.height() > flow.available() + 0.01) {
            // Only possible for a text longer than a whole page.
            const QList<double> bottoms = lineBottoms(text);
            int from = 0;
            double offset = 0;
            while (from < bottoms.size()) {
                int to = from;
                // The bottoms belong to the whole text, so the part already placed is subtracted:
                // with lines of 12 and ten of them done, the offset is 120 and the next line,
                // ending at 132, needs 12.
                while (to < bottoms.size() && bottoms[to] - offset <= flow.available())
                    ++to;
                // Taking one line in any case makes sure the loop moves on.
                to = std::max(to, from + 1);
                // The last part uses a length of -1, which means up to the end of the text.
                const QString part = text.plain.mid(text.layout->lineAt(from).textStart(),
                                                    to < bottoms.size() ? text.layout->lineAt(to).textStart()
                                                                              - text.layout->lineAt(from).textStart()
                                                                        : -1);
                const LaidText laid = layPlain(part, TextLook{9}, W);
                flow.addText(block, QPointF(kPad, flow.y), laid, legalInk);
                flow.y += laid.size.height();
                offset = bottoms[to - 1];
                from = to;
                // No new page is opened after the last part, so what follows continues right below
                // it.
                if (from < bottoms.size())
                    flow.ensure(1e9);
            }
            flow.y += 4;
            return;
        }
        flow.addText(block, QPointF(kPad, flow.y), text, legalInk);
        flow.y += text.size.height() + 4;
    };

    // The test is the one paymentTermsSentence() makes, so the label always matches the sentence:
    // "Conditions de règlement" for the user's own text, "Délai de paiement" for the built one.
    const bool hasTerms = !document.paymentTerms.trimmed().isEmpty();
    paragraph(QStringLiteral("paymentTerms"),
              layText({Run{(hasTerms ? QStringLiteral("Conditions de règlement") : QStringLiteral("Délai de paiement"))
                               + QStringLiteral(" :"),
                           QFont::Bold},
                       Run{QStringLiteral(" ") + paymentTermsSentence(document, isQuote), QFont::Normal}},
                      TextLook{9}, W));
    paragraph(QStringLiteral("latePenalty"),
              layText({Run{QStringLiteral("Pénalités de retard :"), QFont::Bold},
                       Run{QStringLiteral(" ") + c.latePenaltyText, QFont::Normal}},
                      TextLook{9}, W));
    if (!c.additionalLegalText.trimmed().isEmpty())
        paragraph(QStringLiteral("additionalLegal"), layPlain(c.additionalLegalText, TextLook{9}, W));

    auto separator = [&](const QString &block, double opacity, double space, double following) {
        flow.y += space;
        // `following` is the height of the block after the rule. Asking for both together keeps
        // the rule from staying at the foot of a page while its block goes to the next.
        flow.ensure(1 + space + 4 + following);
        flow.addLine(block, QRectF(kPad, flow.y, W, 1), rgb(0.60, 0.55, 0.50, opacity), Kind::gradientLine);
        flow.y += 1 + space + 4;
    };

    if (!c.acceptedPaymentMethods.isEmpty()) {
        const LaidText caption =
            layPlain(QStringLiteral("Moyens de paiement acceptés"), TextLook{8, QFont::DemiBold}, W);
        // One row of chips, in stored order; a row wider than the page is
        // drawn smaller rather than cut or wrapped.
        double rowWidth = 0;
        // Per chip this counts 14 of side padding, 8 for the icon, 4 between icon and name, and
        // the name. It must match `chipW` below at scale 1, or the row would miss the page width.
        for (const QString &method : c.acceptedPaymentMethods)
            rowWidth += 14 + 8 + 4 + naturalWidth(method, 8, QFont::Medium);
        rowWidth += 6 * (c.acceptedPaymentMethods.size() - 1);
        // Font, icon, paddings and gaps all take this factor: a row twice as wide as the page is
        // drawn at half size.
        const double scale = rowWidth > W ? W / rowWidth : 1;
        const double size = 8 * scale;
        const double chipH = QFontMetricsF(pageFont(size, QFont::Medium), referenceDevice()).height() + 6 * scale;
        separator(QStringLiteral("methods"), 0.4, 5, caption.size.height() + 5 + chipH);
        flow.addText(QStringLiteral("methods"), QPointF(kPad, flow.y), caption, captionBrown);
        flow.y += caption.size.height() + 5;
        double x = kPad;
        for (const QString &method : c.acceptedPaymentMethods) {
            const LaidText name = layPlain(method, TextLook{size, QFont::Medium, Qt::AlignLeft, false}, 0);
            const double iconSize = size;
            const double chipW = (7 + 7) * scale + iconSize + 4 * scale + name.size.width();
            const QRectF chip(x, flow.y, chipW, chipH);
            flow.addBox(QStringLiteral("methods"), chip, chipFill, QColor(), 6 * scale);
            Item icon;
            icon.kind = Kind::symbol;
            icon.block = QStringLiteral("methods");
            icon.text = paymentMethodSymbol(method, c.customPaymentMethodIcons);
            icon.fill = legalInk;
            icon.rect = QRectF(x + 7 * scale, chip.center().y() - iconSize / 2, iconSize, iconSize);
            flow.items() << icon;
            flow.addText(QStringLiteral("methods"),
                         QPointF(icon.rect.right() + 4 * scale, chip.center().y() - name.size.height() / 2), name,
                         legalInk);
            x += chipW + 6 * scale;
        }
        flow.y += chipH + 4;
    }

    // Bank details appear on invoices only, when the accepted methods include exactly this name
    // and at least one of the four fields is filled.
    const bool bank = !isQuote && c.acceptedPaymentMethods.contains(QStringLiteral("Virement bancaire"))
                      && (!c.bankName.isEmpty() || !c.bankIBAN.isEmpty() || !c.bankBIC.isEmpty()
                          || !c.bankAccountName.isEmpty());
    if (bank) {
        Stack stack;
        stack.spacing = 3;
        stack.entries << Stack::Entry{layPlain(QStringLiteral("Coordonnées bancaires"), TextLook{9, QFont::Bold}, W),
                                      legalInk};
        const std::pair<QString, QString> fields[] = {{QStringLiteral("Banque : "), c.bankName},
                                                      {QStringLiteral("IBAN : "), c.bankIBAN},
                                                      {QStringLiteral("BIC : "), c.bankBIC},
                                                      {QStringLiteral("Titulaire : "), c.bankAccountName}};
        for (const auto &[label, value] : fields) {
            // Empty fields are skipped, so no label stands without a value.
            if (!value.isEmpty())
                stack.entries << Stack::Entry{layPlain(label + value, TextLook{9}, W), legalInk};
        }
        separator(QStringLiteral("bank"), 0.5, 6, stack.height());
        stack.place(flow, QStringLiteral("bank"), QPointF(kPad, flow.y));
        flow.y += stack.height() + 4;
    }
}

void paintShadowedSheet(QPainter &painter, const Item &item)
{
    if (item.shadow) {
        // A soft shadow 8 below the sheet, built from a few faint layers.
        const int layers = 8;
        painter.setPen(Qt::NoPen);
        // The widest layer comes first: the growth falls from 12.5 at i = 8 to about 1.6 at i = 1.
        // Each has an opacity of 0.0125, so the shadow darkens towards the sheet, to roughly 0.1
        // where all eight overlap.
        for (int i = layers; i >= 1; --i) {
            const double grow = 25.0 * i / layers / 2;
            QColor c(0, 0, 0);
            c.setAlphaF(float(0.1 / layers));
            painter.setBrush(c);
            painter.drawRoundedRect(item.rect.translated(0, 8).adjusted(-grow, -grow, grow, grow), item.radius + grow,
                                    item.radius + grow);
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(item.fill);
    painter.drawRoundedRect(item.rect, item.radius, item.radius);
}

QByteArray tintedSymbol(const QString &name, const QColor &color)
{
    static QHash<QString, QByteArray> cache;
    // Name and colour form the key together, so one symbol used in two colours gets two entries.
    const QString key = name + color.name(QColor::HexArgb);
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    QFile file(Symbols::svgPath(name));
    QByteArray svg;
    if (file.open(QIODevice::ReadOnly))
        svg = file.readAll();
    // SVG files that draw with "currentColor" take the tint; colours written out in a file stay as
    // they are.
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    // A file that cannot be read is kept as empty data. It is not tried again, and paintItem()
    // draws nothing for it.
    cache.insert(key, svg);
    return svg;
}

// The picture drawn in `drawn` (page units): the file's picture, or a copy
// of it reduced to 600 dots per inch on paper. A PDF holds every picture it
// draws whole and encodes it again in each file; a logo of a few thousand
// pixels would cost tens of milliseconds and its weight in every document.
// The copy is made once and kept while its source picture is the cached one.
QImage pagePicture(const QUrl &url, const QSizeF &drawn)
{
    constexpr double pixelsPerUnit = 600.0 / 96.0;
    const QImage source = AppImageCache::shared().image(url);
    // At 6.25 pixels per unit, a logo drawn at 72 by 36 is bounded by 450 by 225 pixels. The lower
    // limit of 1 keeps a very thin picture from ending up with a side of zero.
    const QSize bound = (drawn * pixelsPerUnit).toSize().expandedTo(QSize(1, 1));
    // A picture within the bound is used as it is; scaling would only enlarge it.
    if (source.isNull() || (source.width() <= bound.width() && source.height() <= bound.height()))
        return source;
    struct Reduced
    {
        // The cache key of a QImage changes with its content, so a replaced logo no longer matches
        // and gets a new copy.
        qint64 sourceKey;
        QSize bound;
        QImage image;
    };
    // The list is shared by all calls, which may come from different threads, so it is read and
    // changed only under this lock.
    static QMutex mutex;
    static QList<Reduced> kept; // most recent first; a page holds one logo
    QMutexLocker lock(&mutex);
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (kept[i].sourceKey == source.cacheKey() && kept[i].bound == bound) {
            kept.move(i, 0);
            return kept.first().image;
        }
    }
    // Scaling runs without the lock, so other pages need not wait for it. Two threads may then
    // make the same copy twice, which costs time but gives the same picture.
    lock.unlock();
    const QImage image = source.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    lock.relock();
    kept.prepend(Reduced{source.cacheKey(), bound, image});
    // The copies used longest ago go first, which limits the memory held to four pictures.
    while (kept.size() > 4)
        kept.removeLast();
    return image;
}

// Draws one item; the painter's opacity, pen and brush are left as it set them.
void paintItem(QPainter &painter, const Item &item)
{
    painter.setOpacity(item.opacity);
    switch (item.kind) {
    case Kind::sheet:
        paintShadowedSheet(painter, item);
        break;
    case Kind::box:
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        if (item.stroke.isValid())
            painter.setPen(QPen(item.stroke, 1));
        else
            painter.setPen(Qt::NoPen);
        if (item.stroke.isValid()) {
            // Half a unit inwards, the outline one unit wide stays within the item's rectangle
            // instead of straddling its edge.
            const QRectF r = item.rect.adjusted(0.5, 0.5, -0.5, -0.5);
            painter.drawRoundedRect(r, item.radius, item.radius);
        } else if (item.radius > 0) {
            painter.drawRoundedRect(item.rect, item.radius, item.radius);
        } else {
            painter.drawRect(item.rect);
        }
        break;
    case Kind::line:
        painter.fillRect(item.rect, item.fill);
        break;
    case Kind::gradientLine: {
        // Clear, full, clear from left to right; drawn as short steps since
        // PDF output does not keep the transparency of gradients.
        const int steps = 64;
        const double step = item.rect.width() / steps;
        for (int i = 0; i < steps; ++i) {
            const double middle = (i + 0.5) / steps;
            QColor c = item.fill;
            // The factor rises from about 0.02 at the ends to about 0.98 in the middle: for i = 0
            // the middle of the step is 0.0078, which gives 1 - 0.984.
            c.setAlphaF(float(item.fill.alphaF() * (1 - std::abs(middle * 2 - 1))));
            // The extra 0.05 makes neighbouring steps overlap, so no thin gaps show between them.
            painter.fillRect(QRectF(item.rect.left() + i * step, item.rect.top(), step + 0.05, item.rect.height()), c);
        }
        break;
    }
    case Kind::text:
        painter.setPen(item.fill);
        if (item.layout)
            item.layout->draw(&painter, item.rect.topLeft());
        break;
    case Kind::symbol: {
        QSvgRenderer renderer(tintedSymbol(item.text, item.fill));
        if (renderer.isValid())
            renderer.render(&painter, item.rect);
        break;
    }
    case Kind::image: {
        // The rectangle is in page units whatever the painter's scale, so the reduced copy is the
        // same for screen and PDF.
        const QImage image = pagePicture(QUrl(item.text), item.rect.size());
        if (!image.isNull())
            painter.drawImage(item.rect, image);
        break;
    }
    }
}

} // namespace

DocumentPageLayout DocumentPageLayout::build(const CommercialDocumentItem &document, const DocumentPageSources &sources,
                                             bool flat)
{
    DocumentPageLayout layout;
    // The reference reaches into the data that the returned layout goes on holding. Nothing else
    // has a copy yet, so filling it here affects no other layout.
    Data &data = *layout.d;
    const bool isQuote = document.kind == CommercialDocumentKind::quote;
    data.kindLabel = isQuote ? QStringLiteral("Devis") : QStringLiteral("Facture");
    const QString number = document.number.trimmed();
    // A document without a number is titled by its kind, "Devis" or "Facture".
    data.title = number.isEmpty() ? data.kindLabel : number;
    const QString continuation =
        data.kindLabel + (number.isEmpty() ? QString() : QStringLiteral(" ") + number) + QStringLiteral(" (suite)");

    // From here on the order of calls is the order on the page, since each block starts where the
    // one before left y.
    Flow flow(data.pages, flat, continuation);
    layIssuerHeader(flow, sources);
    const LaidText title = layPlain(data.kindLabel, TextLook{22, QFont::Bold}, kContentWidth);
    flow.addText(QStringLiteral("title"), QPointF(kPad, flow.y), title, ink);
    flow.y += title.size.height() + 14;
    layPartiesRow(flow, document, sources, isQuote);
    LinesTable(flow, document.lines).lay();
    const DocumentPageFigures figures = DocumentPageFigures::of(document.lines);
    bool anyTax = false;
    // Offered lines count here, unlike in `hasVAT`. This value chooses the label of the first
    // total and drops the exemption note.
    for (const CommercialDocumentLine &line : document.lines)
        anyTax = anyTax || (line.kind == CommercialDocumentLineKind::service && line.tvaRate > 0);
    layTotals(flow, figures, sources.cancelledActivity, anyTax);

    // VAT exemption note, right-aligned across the width (printed even when
    // empty), only on a page where no line carries VAT: it would contradict it.
    flow.y += 8;
    if (!anyTax) {
        const LaidText note = layPlain(sources.issuer.tvaNote, TextLook{9, QFont::Normal, Qt::AlignRight}, kContentWidth);
        flow.ensure(note.size.height());
        flow.addText(QStringLiteral("tvaNote"), QPointF(kPad, flow.y), note, mutedGrey);
        flow.y += note.size.height();
    }

    layPaymentBlock(flow, document, sources.issuer, isQuote);

    // Page numbers once the document runs over several pages.
    const int count = int(data.pages.size());
    // The numbers go straight into the pages, because the flow writes to the last page only. A
    // document of one page gets none.
    if (count > 1) {
        for (int page = 0; page < count; ++page) {
            const LaidText footer = layPlain(QStringLiteral("Page %1 / %2").arg(page + 1).arg(count),
                                             TextLook{8, QFont::Normal, Qt::AlignRight}, kContentWidth);
            Item item;
            item.kind = Kind::text;
            item.block = QStringLiteral("pageNumber");
            // In the bottom margin, 12 below the line where the flow stops, so the number takes no
            // room from the content.
            item.rect = QRectF(QPointF(kPad, kContentBottom + 12), footer.size);
            item.fill = mutedGrey;
            item.text = footer.plain;
            item.layout = footer.layout;
            data.pages[page] << item;
        }
    }
    return layout;
}

int DocumentPageLayout::pageCount() const
{
    return int(d->pages.size());
}

QString DocumentPageLayout::title() const
{
    return d->title;
}

QString DocumentPageLayout::kindLabel() const
{
    return d->kindLabel;
}

QList<DocumentPageLayout::Item> DocumentPageLayout::items(int page) const
{
    // A page out of range gives an empty list; texts() and blocks() look the page up in the same
    // way.
    return d->pages.value(page);
}

QStringList DocumentPageLayout::texts(int page) const
{
    QStringList out;
    // Texts come in the order they were placed, which is not strictly from top to bottom: the logo
    // placeholder precedes the issuer lines beside it.
    for (const Item &item : d->pages.value(page)) {
        if (item.kind == Kind::text)
            out << item.text;
    }
    return out;
}

QStringList DocumentPageLayout::blocks(int page) const
{
    QStringList out;
    for (const Item &item : d->pages.value(page)) {
        // A name is listed once, at its first appearance, so "sheet" opens the list on each page.
        if (!out.contains(item.block))
            out << item.block;
    }
    return out;
}

void DocumentPageLayout::paint(QPainter &painter, int page) const
{
    if (page < 0 || page >= d->pages.size())
        return;
    // Paired with the restore at the end: the caller's painter gets its hints, opacity, pen and
    // brush back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QList<Item> &items = d->pages[page];
    // Each item sets the opacity, pen and brush it draws with, so none needs
    // a state of its own. Items in a row under the same clip (the rows of the
    // line table) share one: a PDF writes a clip path out each time one is set.
    for (qsizetype first = 0; first < items.size();) {
        const Item &lead = items[first];
        qsizetype end = first + 1;
        if (lead.clip) {
            // Only neighbours are grouped, since reordering items would change what covers what.
            // Clip and corner radius both have to be equal.
            while (end < items.size() && items[end].clip == lead.clip && items[end].clipRadius == lead.clipRadius)
                ++end;
            painter.save();
            QPainterPath path;
            path.addRoundedRect(*lead.clip, lead.clipRadius, lead.clipRadius);
            // Intersecting keeps a clip the caller has already set on the painter in force.
            painter.setClipPath(path, Qt::IntersectClip);
        }
        for (qsizetype index = first; index < end; ++index)
            paintItem(painter, items[index]);
        if (lead.clip)
            painter.restore();
        // `end` is at least one past `first`, so the loop moves on even for a single item without
        // a clip.
        first = end;
    }
    painter.restore();
}

QImage DocumentPageLayout::image(int page, double scale) const
{
    QImage image(QSize(qRound(pageWidth * scale), qRound(pageHeight * scale)), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened, as fonts in points take their pixel size from the device.
    // With the resolution of the reference device, text keeps its measured size and `scale` alone
    // enlarges the page.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // The sheet has rounded corners, and without this fill the area outside them would hold
    // undefined pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paint(painter, page);
    // Ended before the image is handed back, so that no painter is still active on it.
    painter.end();
    return image;
}
