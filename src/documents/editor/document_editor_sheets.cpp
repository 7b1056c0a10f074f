/*
 * Gives the shared sheet registry the QML pages of two whole sheets, documentForm and
 * paymentMethod, and of two sheet parts, documentPage and filePreview. The qrc addresses are plain
 * strings, so moving one of these QML files needs the same change here.
 */
#include "documents/editor/document_editor_sheets.h"

#include "sheets/sheet_registry.h"

void registerDocumentEditorSheets()
{
    SheetRegistry &registry = SheetRegistry::instance();
    registry.setContent(QStringLiteral("documentForm"),
                        QUrl(QStringLiteral("qrc:/VelbraZevi/documents/editor/qml/DocumentEditorSheet.qml")));
    registry.setContent(QStringLiteral("paymentMethod"),
                        QUrl(QStringLiteral("qrc:/VelbraZevi/documents/editor/qml/PaymentConfirmationSheet.qml")));
    registry.setPartContent(QStringLiteral("documentPage"),
                            QUrl(QStringLiteral("qrc:/VelbraZevi/documents/editor/qml/DocumentPagePart.qml")));
    // The pages of a document's imported PDF.
    registry.setPartContent(QStringLiteral("filePreview"), QUrl(QStringLiteral("qrc:/VelbraZevi/pickers/qml/FilePreview.qml")));
}
