/*
 * Lays a document out and paints one of its pages across the width of the item. A new editor,
 * sheets object or document identifier ends in rebuild, which makes a new layout and announces it;
 * paint then only reads that layout. A local logo that the image cache does not hold yet marks the
 * layout as pending, and the cache's answer runs rebuild again.
 */
#include "documents/editor/document_page_view.h"

#include "documents/editor/document_editor.h"
#include "model/image_cache.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

DocumentPageView::DocumentPageView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setOpaquePainting(false);
}

void DocumentPageView::setEditor(DocumentEditor *editor)
{
    if (m_editor == editor)
        return;
    // The earlier editor is let go first, or its changes would go on redrawing this page.
    disconnect(m_editorConnection);
    m_editor = editor;
    // Redrawn on every change of the form: the page follows typing.
    if (editor)
        m_editorConnection = connect(editor, &DocumentEditor::changed, this, &DocumentPageView::rebuild);
    Q_EMIT sourceChanged();
    rebuild();
}

void DocumentPageView::setSheets(SheetsState *sheets)
{
    if (m_sheets == sheets)
        return;
    m_sheets = sheets;
    Q_EMIT sourceChanged();
    rebuild();
}

void DocumentPageView::setDocumentID(const QString &id)
{
    if (m_documentID == id)
        return;
    m_documentID = id;
    Q_EMIT sourceChanged();
    rebuild();
}

void DocumentPageView::setPage(int page)
{
    if (m_page == page)
        return;
    // The layout already covers all the pages, so another page number needs a repaint and no
    // rebuild.
    m_page = page;
    Q_EMIT pageChanged();
    update();
}

DocumentPageSources DocumentPageView::readySources(DocumentPageSources sources)
{
    m_logoPending = false;
    // Nothing is left to wait for when there is no logo, when it is not a local file, when the
    // cache has already answered for it, or when its picture is in memory.
    if (!sources.logoURL || !sources.logoURL->isLocalFile() || m_answeredLogos.contains(*sources.logoURL)
        || !AppImageCache::shared().cached(*sources.logoURL).isNull())
        return sources;
    m_logoPending = true;
    sources.logoPending = true;
    const QUrl url = *sources.logoURL;
    // Typing can lead here many times while one logo is being read. Only the first pass sends a
    // request; the later ones just stay pending until its answer.
    if (m_askedLogos.contains(url))
        return sources;
    m_askedLogos.insert(url);
    AppImageCache::shared().request(url, this, [this, url](const QImage &) {
        m_answeredLogos.insert(url);
        rebuild();
    });
    return sources;
}

bool DocumentPageView::drawsLogo() const
{
    if (m_layout.pageCount() == 0)
        return false;
    const QList<DocumentPageLayout::Item> items = m_layout.items(0);
    return std::any_of(items.cbegin(), items.cend(), [](const DocumentPageLayout::Item &item) {
        return item.kind == DocumentPageLayout::Item::Kind::image && item.block == QLatin1String("logo");
    });
}

void DocumentPageView::rebuild()
{
    // Cleared here too, since the paths that find no document never reach readySources.
    m_logoPending = false;
    if (m_editor && m_editor->store()) {
        const CommercialDocumentItem document = m_editor->document();
        m_layout = DocumentPageLayout::build(document, readySources(documentPageSources(document, *m_editor->store())), false);
    } else if (m_sheets && m_sheets->store()) {
        const AppDataStore &store = *m_sheets->store();
        const QUuid id = QUuid::fromString(m_documentID);
        // Emptied before the search, so that an unknown identifier shows no page instead of the
        // previous document.
        m_layout = DocumentPageLayout();
        for (const CommercialDocumentItem &document : store.documents()) {
            if (document.id == id) {
                m_layout = DocumentPageLayout::build(document, readySources(documentPageSources(document, store)), false);
                break;
            }
        }
    } else {
        m_layout = DocumentPageLayout();
    }
    Q_EMIT layoutChanged();
    update();
}

void DocumentPageView::paint(QPainter *painter)
{
    if (m_layout.pageCount() == 0 || width() <= 0)
        return;
    // A page number past the end draws the last page: 4 with three pages gives index 2. The test
    // above keeps the upper bound from being -1.
    const int page = qBound(0, m_page, m_layout.pageCount() - 1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const double scale = width() / DocumentPageLayout::pageWidth;
    painter->scale(scale, scale);
    m_layout.paint(*painter, page);
    painter->restore();
}

SheetsState *DocumentPageView::sheets() const
{
    return m_sheets;
}
