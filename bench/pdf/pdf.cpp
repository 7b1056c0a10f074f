// Times the layout and the PDF file of an invoice that runs over five pages,
// and the preview picture of its first page. The goal: a saved PDF or an
// e-mail attachment in well under a second. The page is the flat one of the
// exported and e-mailed files.
//
//   ./build/bench/pdf/pdf [repetitions]

#include "../common/bench_setup.h"
#include "documentpage/sample_documents.h"

#include "documents/page/document_page.h"
#include "documents/page/document_pdf.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    BenchSetup::offscreenUnlessAsked();
    QGuiApplication app(argc, argv);
    const int repetitions = std::max(1, app.arguments().value(1, QStringLiteral("10")).toInt());
    QTemporaryDir dir;

    // Find the line count that fills five pages.
    int lines = 40;
    while (DocumentPageLayout::build(SampleDocuments::longInvoice(lines), SampleDocuments::sources(), true).pageCount()
           < 5)
        lines += 5;
    const CommercialDocumentItem document = SampleDocuments::longInvoice(lines);
    const DocumentPageSources sources = SampleDocuments::sources();

    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> layoutTimes, pdfTimes, previewTimes;
    int pages = 0;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        const DocumentPageLayout layout = DocumentPageLayout::build(document, sources, true);
        layoutTimes.push_back(timer.nsecsElapsed() / 1e6);
        pages = layout.pageCount();

        timer.restart();
        const auto error = DocumentPdf::write(dir.filePath(QStringLiteral("facture.pdf")), layout);
        pdfTimes.push_back(timer.nsecsElapsed() / 1e6);
        if (error) {
            std::fprintf(stderr, "%s\n", qPrintable(*error));
            return 1;
        }

        timer.restart();
        const QImage preview = layout.image(0, 650.0 / 1123);
        previewTimes.push_back(timer.nsecsElapsed() / 1e6);
        Q_UNUSED(preview);
    }
    std::printf("%d lines, %d pages, %d repetitions (median)\n", lines, pages, repetitions);
    std::printf("layout            %8.2f ms\n", median(layoutTimes));
    std::printf("PDF file (5 p.)   %8.2f ms\n", median(pdfTimes));
    std::printf("preview page 1    %8.2f ms\n", median(previewTimes));
    return 0;
}
