#pragma once

// The printed page of a document inside the interface: the form's live
// preview (from the editor) or a stored document (by identifier). It draws
// the same layout as the PDF, scaled to the item's width.

#include "documents/page/document_page.h"

#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class DocumentEditor;
class SheetsState;

Q_MOC_INCLUDE("documents/editor/document_editor.h")
Q_MOC_INCLUDE("sheets/sheets_state.h")

class DocumentPageView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DocumentEditor *editor READ editor WRITE setEditor NOTIFY sourceChanged)
    Q_PROPERTY(SheetsState *sheets READ sheets WRITE setSheets NOTIFY sourceChanged)
    Q_PROPERTY(QString documentID READ documentID WRITE setDocumentID NOTIFY sourceChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY layoutChanged)
    // The logo is being read by the image cache, off the interface thread:
    // the page shows the logo's frame empty until the picture has come.
    Q_PROPERTY(bool logoPending READ logoPending NOTIFY layoutChanged)
    // A logo is drawn on the first page.
    Q_PROPERTY(bool drawsLogo READ drawsLogo NOTIFY layoutChanged)

public:
    explicit DocumentPageView(QQuickItem *parent = nullptr);

    DocumentEditor *editor() const { return m_editor; }
    void setEditor(DocumentEditor *editor);
    SheetsState *sheets() const;
    void setSheets(SheetsState *sheets);
    QString documentID() const { return m_documentID; }
    void setDocumentID(const QString &id);
    int page() const { return m_page; }
    void setPage(int page);
    int pageCount() const { return m_layout.pageCount(); }
    bool logoPending() const { return m_logoPending; }
    bool drawsLogo() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void pageChanged();
    void layoutChanged();

private:
    void rebuild();
    // The sources as the page may draw them now: a logo not yet in memory is
    // asked of the cache (read off the interface thread) and left out until
    // it has come, then the page is laid out again.
    DocumentPageSources readySources(DocumentPageSources sources);

    QPointer<DocumentEditor> m_editor;
    QPointer<SheetsState> m_sheets;
    QString m_documentID;
    int m_page = 0;
    DocumentPageLayout m_layout;
    QMetaObject::Connection m_editorConnection;
    bool m_logoPending = false;
    QSet<QUrl> m_askedLogos;
    QSet<QUrl> m_answeredLogos; // a refused logo is not asked again
};
