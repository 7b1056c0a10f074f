/*
 * Turns the C++ catalogues and rules into variant maps and lists for QML, and wraps tag creation,
 * image import, file preview and status counts in objects that hand results back through signals
 * and properties. Stores and previews are held through QPointer, so a destroyed one reads as null.
 * For a PDF, FilePreviewModel loads the document and then sets the page count, whose change makes
 * PdfPageItem repaint through renderPage().
 */
#include "pickers/pickers_qml.h"

#include "components/record_views.h"
#include "model/enums.h"
#include "pickers/custom_image.h"
#include "pickers/dropdown_rules.h"
#include "pickers/icon_catalogues.h"
#include "pickers/quick_tag.h"
#include "section/file_panels.h"
#include "store/app_data_store.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QPdfDocument>
#include <QQuickWindow>
#include <QStringDecoder>

// Pickers ------------------------------------------------------------------------------

Pickers::Pickers(QObject *parent)
    : QObject(parent)
{
}

QVariantList Pickers::brandCategories()
{
    QVariantList categories;
    for (const IconCatalogues::BrandCategory &category : IconCatalogues::brandIconCatalogue()) {
        QVariantList icons;
        for (const QString &asset : category.icons) {
            // Starts from the map a single brandLogo() call gives, so both carry the same keys,
            // and adds the tooltip.
            QVariantMap icon = brandLogo(asset);
            icon.insert(QStringLiteral("tooltip"), IconCatalogues::brandTooltip(asset));
            icons.append(icon);
        }
        categories.append(QVariantMap{{QStringLiteral("name"), category.name}, {QStringLiteral("icons"), icons}});
    }
    return categories;
}

namespace {

QVariantList symbolList(const QList<IconCatalogues::SymbolEntry> &entries)
{
    QVariantList list;
    for (const IconCatalogues::SymbolEntry &entry : entries)
        list.append(QVariantMap{{QStringLiteral("name"), entry.name}, {QStringLiteral("label"), entry.label}});
    return list;
}

// Shared by the menu list and the single label, so both offer the same keys.
QVariantMap sortChoiceMap(const Dropdowns::SortOrderChoice &choice)
{
    return {{QStringLiteral("raw"), choice.raw},
            {QStringLiteral("title"), choice.title},
            {QStringLiteral("symbol"), choice.symbol}};
}

} // namespace

QVariantList Pickers::stockCategories()
{
    QVariantList categories;
    for (const IconCatalogues::StockIconCategory &category : IconCatalogues::stockIconCatalogue())
        categories.append(QVariantMap{{QStringLiteral("name"), category.name},
                                      {QStringLiteral("icons"), symbolList(category.icons)}});
    return categories;
}

QVariantList Pickers::symbolEntries()
{
    return symbolList(IconCatalogues::symbolIconCatalogue());
}

QVariantMap Pickers::brandLogo(const QString &assetName)
{
    // The resource ":/brandlogos/icon_github.svg" becomes the URL
    // "qrc:/brandlogos/icon_github.svg". An empty resource has to stay empty: "qrc" alone would
    // look like a logo and hide the monogram case.
    const IconCatalogues::BrandLogo logo = IconCatalogues::brandLogo(assetName);
    return {{QStringLiteral("asset"), logo.asset},
            {QStringLiteral("logo"), logo.resource.isEmpty() ? QString() : QStringLiteral("qrc") + logo.resource},
            {QStringLiteral("monogram"), logo.monogram},
            {QStringLiteral("color"), logo.color}};
}

QVariantList Pickers::sortOrderChoices()
{
    QVariantList list;
    for (const Dropdowns::SortOrderChoice &choice : Dropdowns::sortOrderChoices())
        list.append(sortChoiceMap(choice));
    return list;
}

QVariantMap Pickers::sortOrderLabel(const QString &raw)
{
    return sortChoiceMap(Dropdowns::sortOrderLabel(raw));
}

QVariantList Pickers::stockLevelChips(const QString &currentRaw, int total, int inStock, int almostOut,
                                      int outOfStock)
{
    QVariantList chips;
    // The values are filled by position, in the order StockLevelChipValue declares its fields. The
    // first three are all strings, so swapping them there would still compile and mix them up
    // here.
    for (const Dropdowns::LevelChip &chip :
         Dropdowns::stockLevelChips(currentRaw, total, inStock, almostOut, outOfStock))
        chips.append(QVariant::fromValue(
            StockLevelChipValue{chip.raw, chip.title, chip.tone, chip.count, chip.selected}));
    return chips;
}

// QuickTagModel --------------------------------------------------------------------------

QuickTagModel::QuickTagModel(QObject *parent)
    : QObject(parent)
{
    // A refusal leaves the name as it is, so its message stays until the next edit.
    connect(this, &QuickTagModel::newNameChanged, this, [this] { setMessage(QString()); });
}

// Works on a copy parsed from the tags property, which is left unchanged. The receiver of
// tagsEdited must set the new list back, or the next call starts from the old one and loses this
// tag.
bool QuickTagModel::add()
{
    QList<TagItem> tags = RecordViews::tagsFrom(m_tags);
    // A colour text that is no raw value falls back to gray instead of refusing the tag.
    const TagColorOption color = fromRawValue<TagColorOption>(m_newColor).value_or(TagColorOption::gray);
    const QuickTag::Result result = QuickTag::append(tags, m_newName, color);
    if (!result.added) {
        // A blank name comes back with an empty message, so this also clears an earlier one.
        setMessage(result.message);
        return false;
    }
    setNewName(QString());
    Q_EMIT tagsEdited(RecordViews::tags(tags));
    return true;
}

// CustomImageImport ------------------------------------------------------------------------

CustomImageImport::CustomImageImport(QObject *parent)
    : QObject(parent)
{
}

AppDataStore *CustomImageImport::store() const
{
    return m_store;
}

void CustomImageImport::setStore(AppDataStore *store)
{
    // When the store is destroyed the pointer turns null without storeChanged being emitted.
    if (m_store == store)
        return;
    m_store = store;
    Q_EMIT storeChanged();
}

bool CustomImageImport::acceptFile(const QUrl &url)
{
    // With a store, the URL handed over is the one the import returns. The error text is set on
    // both outcomes, so a success does not keep the message of an earlier refusal.
    if (m_store) {
        const CustomImage::Imported result = CustomImage::import(*m_store, url, m_purposePrefix);
        setErrorText(result.error);
        if (result.url.isEmpty())
            return false;
        Q_EMIT imported(result.url);
        return true;
    }
    // Without a store there is no import: the given URL itself is handed over once no problem is
    // found.
    const std::optional<QString> problem = CustomImage::problem(url);
    setErrorText(problem.value_or(QString()));
    if (problem)
        return false;
    Q_EMIT imported(url);
    return true;
}

void CustomImageImport::chooseFile(const QString &title)
{
    // The panel may answer after this object is gone; the guarded pointer then reads null and the
    // answer is dropped. The second filter lets other files be picked, but acceptFile() still
    // decides.
    QPointer<CustomImageImport> self(this);
    FilePanels::current().chooseFileToOpen(
        title.isEmpty() ? QStringLiteral("Choisir une image") : title,
        {QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.svg *.tif *.tiff *.heic)"),
         QStringLiteral("Tous les fichiers (*)")},
        [self](const QUrl &url) {
            if (self && !url.isEmpty())
                self->acceptFile(url);
        });
}

// FilePreviewModel --------------------------------------------------------------------------

FilePreviewModel::FilePreviewModel(QObject *parent)
    : QObject(parent)
{
}

// The PDF document needs no delete here: it is created as a child of this object and goes with it.
FilePreviewModel::~FilePreviewModel() = default;

// Without a document or for a page out of range, a fixed nonzero size is returned, so a layout can
// compute proportions before a PDF is loaded.
QSizeF FilePreviewModel::pageSize(int page) const
{
    return m_pdf && page >= 0 && page < m_pdf->pageCount() ? m_pdf->pagePointSize(page) : QSizeF(595, 842);
}

QImage FilePreviewModel::renderPage(int page, const QSize &size) const
{
    // A width or height of zero or less counts as empty. The null image returned here is what
    // PdfPageItem::paint() tests for.
    if (!m_pdf || page < 0 || page >= m_pdf->pageCount() || size.isEmpty())
        return QImage();
    return m_pdf->render(page, size);
}

void FilePreviewModel::setUrl(const QUrl &url)
{
    if (m_url == url)
        return;
    // Loading comes before the signal, so a handler of urlChanged already finds the new file's
    // state.
    m_url = url;
    load();
    Q_EMIT urlChanged();
}

// Resets the state, then tries PDF, image and text in turn, ending in a message when none fits.
// Each branch sets the kind last, after the text, message or page count that goes with it.
void FilePreviewModel::load()
{
    setLoadCount(m_loadCount + 1);
    // Going through 0 makes the count change even between two PDFs of equal length: 3, 0, 3
    // notifies twice, where 3 to 3 would leave the old page drawn. It also comes before the
    // delete, while the old document still exists.
    setPageCount(0);
    delete m_pdf;
    m_pdf = nullptr;
    setText(QString());
    setMessage(QString());
    // A URL that is not a local file gives an empty path and ends as "Fichier introuvable"; an
    // empty URL shows no message at all.
    const QString path = m_url.isLocalFile() ? m_url.toLocalFile() : QString();
    setFileName(QFileInfo(path).fileName());
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        setMessage(m_url.isEmpty() ? QString() : QStringLiteral("Fichier introuvable"));
        setKind(QStringLiteral("message"));
        return;
    }
    // The type comes from the bytes, not the extension, so a PDF named "notes.txt" still opens as
    // a PDF.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    if (mime.inherits(QStringLiteral("application/pdf"))) {
        m_pdf = new QPdfDocument(this);
        // A PDF that needs a password fails here too. The page count then stays 0.
        if (m_pdf->load(path) != QPdfDocument::Error::None) {
            setMessage(QStringLiteral("Lecture du PDF impossible"));
            setKind(QStringLiteral("message"));
            return;
        }
        setPageCount(m_pdf->pageCount());
        setKind(QStringLiteral("pdf"));
        return;
    }
    QImageReader reader(path);
    // Ignores the extension, as for the PDF test. canRead() does not decode the whole picture, so
    // a file damaged further on can still be given the kind "image".
    reader.setDecideFormatFromContent(true);
    if (reader.canRead()) {
        setKind(QStringLiteral("image"));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setMessage(QStringLiteral("Lecture du fichier impossible"));
        setKind(QStringLiteral("message"));
        return;
    }
    // Reads at most 262144 bytes; the rest of a longer file is not shown.
    const QByteArray bytes = file.read(textLimit);
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The QString type matters: decode() returns a lazy object, and hasError() means something
    // only once it has been converted. The decoder keeps state, so a character cut in two by the
    // size limit is not counted as an error.
    const QString text = decoder.decode(bytes);
    // A zero byte is valid UTF-8, so it needs its own test to rule out binary files. An empty file
    // passes and shows as empty text.
    if (bytes.contains('\0') || decoder.hasError()) {
        setMessage(QStringLiteral("Aperçu indisponible pour ce type de fichier"));
        setKind(QStringLiteral("message"));
        return;
    }
    setText(text);
    setKind(QStringLiteral("text"));
}

// DocumentStatusChoices ---------------------------------------------------------------------

DocumentStatusChoices::DocumentStatusChoices(QObject *parent)
    : QObject(parent)
{
    // Both the items and the counts depend on the kind.
    connect(this, &DocumentStatusChoices::kindChanged, this, &DocumentStatusChoices::choicesChanged);
}

AppDataStore *DocumentStatusChoices::store() const
{
    return m_store;
}

void DocumentStatusChoices::setStore(AppDataStore *store)
{
    if (m_store == store)
        return;
    // Drops the connections to the previous store, whose changes would otherwise keep refreshing
    // the choices.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &AppDataStore::quoteStatusesChanged, this, &DocumentStatusChoices::choicesChanged);
        connect(m_store, &AppDataStore::invoiceStatusesChanged, this, &DocumentStatusChoices::choicesChanged);
        connect(m_store, &AppDataStore::documentsChanged, this, &DocumentStatusChoices::choicesChanged);
    }
    Q_EMIT storeChanged();
    Q_EMIT choicesChanged();
}

QVariantList DocumentStatusChoices::items() const
{
    if (!m_store)
        return {};
    // A text that is no known kind, the empty one included, gives no value: both lists are then
    // joined, quotes first.
    const auto kind = fromRawValue<CommercialDocumentKind>(m_kind);
    QList<TagItem> statuses;
    if (!kind || *kind == CommercialDocumentKind::quote)
        statuses += m_store->quoteStatuses();
    if (!kind || *kind == CommercialDocumentKind::invoice)
        statuses += m_store->invoiceStatuses();
    return RecordViews::tags(statuses);
}

ItemCountsValue DocumentStatusChoices::counts() const
{
    ItemCountsValue counts;
    if (!m_store)
        return counts;
    const auto kind = fromRawValue<CommercialDocumentKind>(m_kind);
    // The listed statuses are registered first, so the loop below can leave out documents whose
    // status is not among them.
    for (const QVariant &item : items())
        counts.know(QUuid::fromString(item.toMap().value(QStringLiteral("id")).toString()));
    for (const CommercialDocumentItem &document : m_store->documents()) {
        // Also skips documents without a status, which makes the dereferences below valid.
        if ((kind && document.kind != *kind) || !document.statusID)
            continue;
        if (counts.knows(*document.statusID))
            counts.add(*document.statusID);
    }
    return counts;
}

// PdfPageItem -----------------------------------------------------------------------------

PdfPageItem::PdfPageItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(this, &PdfPageItem::pageChanged, this, [this] { update(); });
}

void PdfPageItem::setPreview(FilePreviewModel *preview)
{
    if (m_preview == preview)
        return;
    if (m_preview)
        disconnect(m_preview, nullptr, this, nullptr);
    m_preview = preview;
    // The page count is set only after the document has loaded, so a repaint asked for here finds
    // the new pages.
    if (m_preview)
        connect(m_preview, &FilePreviewModel::pageCountChanged, this, [this] { update(); });
    update();
    Q_EMIT previewChanged();
}

void PdfPageItem::paint(QPainter *painter)
{
    if (!m_preview)
        return;
    // The page is rendered in device pixels and drawn into the item's logical rectangle to stay
    // sharp: a 300 by 400 item at ratio 2 asks for 600 by 800. Outside a window the ratio is 1.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (size() * ratio).toSize();
    const QImage image = m_preview->renderPage(m_page, pixels);
    if (!image.isNull())
        painter->drawImage(boundingRect(), image);
}
