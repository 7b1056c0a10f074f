// Writes the sample quote and invoices as PDF files into a folder, to look at
// the page: write_sample_pdfs <folder>, then pdftoppm -png -r 80 on each file.

#include "documents/page/document_page.h"
#include "documents/page/document_pdf.h"
#include "sample_documents.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QDir folder(args.value(1, QStringLiteral(".")));
    const QList<CommercialDocumentItem> documents{SampleDocuments::invoice(), SampleDocuments::quote(),
                                                  SampleDocuments::longInvoice(24)};
    QTextStream out(stdout);
    for (const CommercialDocumentItem &document : documents) {
        const DocumentPageLayout layout = DocumentPageLayout::build(document, SampleDocuments::sources(), false);
        const QString path = folder.filePath(DocumentPdf::fileName(document));
        if (const auto error = DocumentPdf::write(path, layout)) {
            out << *error << '\n';
            return 1;
        }
        out << path << " (" << layout.pageCount() << " page(s))\n";
    }
    return 0;
}
