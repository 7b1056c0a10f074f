#pragma once

// The printed page of a document inside the interface: the form's live
// preview (from the editor) or a stored document (by identifier). It draws
// the same layout as the PDF, scaled to the item's width.

#include "documents/page/document_page.h"

#include <QPointer>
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

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void pageChanged();
    void layoutChanged();

private:
    void rebuild();

    QPointer<DocumentEditor> m_editor;
    QPointer<SheetsState> m_sheets;
    QString m_documentID;
    int m_page = 0;
    DocumentPageLayout m_layout;
    QMetaObject::Connection m_editorConnection;
};
