#pragma once

// The printed page of a quote or an invoice.
//
// One layout serves every place that shows it: the preview sheet and the form's
// live preview (paint() or image()), the PDF file and the e-mail attachment
// (document_pdf.h). Units are those of a 794 × 1123 A4 sheet at 96 dpi. A
// document whose content does not fit goes on over continuation pages; no line
// is ever dropped.
//
//     const DocumentPageLayout page = DocumentPageLayout::build(document,
//         documentPageSources(document, store), /*flat*/ false);
//     page.paint(painter, 0);

#include "model/company_records.h"
#include "model/tag_client_records.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class AppDataStore;
class QImage;
class QPainter;
class QTextLayout;
struct CommercialDocumentItem;
struct CommercialDocumentLine;

// Where the page takes the issuer, the client and the logo from.
struct DocumentPageSources
{
    CompanySettings issuer;
    std::optional<ClientItem> client;
    // The logo drawn (already resolved: the snapshot's, else the current one).
    std::optional<QUrl> logoURL;
    // The logo is still being read off the interface thread (the live page):
    // its frame is drawn empty meanwhile, neither read nor "VOTRE LOGO".
    bool logoPending = false;
    // The document belongs to a cancelled activity and is no longer a draft.
    bool cancelledActivity = false;
};

// The snapshot's issuer and client when the document has one (a snapshot
// without client or logo falls back to the store's), else the store's.
DocumentPageSources documentPageSources(const CommercialDocumentItem &document, const AppDataStore &store);

// The amounts of the totals block, all from the document-amount functions.
struct DocumentPageFigures
{
    double grossTTC = 0;     // every service line with tax, offered ones included
    double offeredTTC = 0;
    double subtotalHT = 0;
    double tvaTotal = 0;
    double discountTotal = 0;
    double depositTotal = 0;
    double netTTC = 0;       // CommercialDocumentItem::statedTotal()
    bool hasVAT = false;     // a service line, not offered, with a rate above 0
    bool hasDiscountLine = false;
    bool hasDepositLine = false;

    static DocumentPageFigures of(const QList<CommercialDocumentLine> &lines);
};

// The payment conditions sentence: the trimmed terms, else the delay sentence.
QString paymentTermsSentence(const CommercialDocumentItem &document, bool isQuote);
// Quantity of a line as printed: "3", "2.5", "0.25".
QString lineQuantityText(double quantity);

class DocumentPageLayout
{
public:
    static constexpr double pageWidth = 794;
    static constexpr double pageHeight = 1123;

    // One drawn element of a page.
    struct Item
    {
        enum class Kind { sheet, box, text, line, gradientLine, symbol, image };
        Kind kind = Kind::box;
        QString block;         // what the item belongs to: "issuer", "title", "lines", "totals", …
        QRectF rect;
        QColor fill;           // box fill, text ink, line colour
        QColor stroke;         // box outline (invalid: none)
        double radius = 0;
        double opacity = 1;
        bool shadow = false;   // sheet: drop shadow
        QString text;          // plain text of a text item, symbol name, image URL
        std::shared_ptr<QTextLayout> layout; // text items
        std::optional<QRectF> clip;          // rounded clip (radius) around the item
        double clipRadius = 0;
    };

    DocumentPageLayout();
    ~DocumentPageLayout();
    DocumentPageLayout(const DocumentPageLayout &);
    DocumentPageLayout &operator=(const DocumentPageLayout &);
    DocumentPageLayout(DocumentPageLayout &&) noexcept;
    DocumentPageLayout &operator=(DocumentPageLayout &&) noexcept;

    // Lays the document out. `flat` leaves out the sheet's drop shadow.
    static DocumentPageLayout build(const CommercialDocumentItem &document, const DocumentPageSources &sources,
                                    bool flat);

    int pageCount() const;
    // Draws one page in page units (the caller scales).
    void paint(QPainter &painter, int page) const;
    // One page as a picture, `scale` × 794 by `scale` × 1123 pixels.
    QImage image(int page, double scale = 1) const;

    // The title of the PDF: the document number, else "Devis" or "Facture".
    QString title() const;
    // "Facture" or "Devis".
    QString kindLabel() const;

    // Texts of a page in drawing order, and the blocks present on it.
    QList<Item> items(int page) const;
    QStringList texts(int page) const;
    QStringList blocks(int page) const;

private:
    struct Data;
    std::shared_ptr<Data> d;
};
