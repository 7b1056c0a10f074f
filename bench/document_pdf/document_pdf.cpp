// Times per page of the document page: a one-page invoice and a 60-line
// invoice written as PDF, one page drawn as the form's live preview (screen
// scale), and a bare QPdfWriter page holding the same texts for comparison.
// Goals: a page to PDF within 10 ms, a preview within 16 ms (one frame).
//
//   ./build/bench/document_pdf/document_pdf [repetitions]

#include "documentpage/sample_documents.h"

#include "documents/page/document_page.h"
#include "documents/page/document_pdf.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timeMs(int repetitions, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

// The same texts, one under the other, on bare A4 pages of a QPdfWriter.
void writeBarePages(const QString &path, const QStringList &texts, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(96);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(10);
    painter.setFont(font);
    const qsizetype perPage = std::max<qsizetype>(1, texts.size() / std::max(1, pages));
    int y = 40;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0 && i % perPage == 0) {
            writer.newPage();
            y = 40;
        }
        painter.drawText(QPointF(40, y), texts.at(i));
        y += 14;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int repetitions = std::max(1, app.arguments().value(1, QStringLiteral("20")).toInt());
    QTemporaryDir dir;
    const DocumentPageSources sources = SampleDocuments::sources();

    struct Case
    {
        const char *name;
        CommercialDocumentItem document;
    };
    const std::vector<Case> cases{{"one-page invoice", SampleDocuments::invoice()},
                                  {"60-line invoice", SampleDocuments::longInvoice(60)}};

    std::printf("%d repetitions, median times\n", repetitions);
    std::printf("%-18s %6s %12s %14s %14s %16s\n", "document", "pages", "layout ms", "PDF ms/page", "bare ms/page",
                "preview ms/page");
    for (const Case &c : cases) {
        DocumentPageLayout layout;
        const double layoutMs = timeMs(repetitions, [&] { layout = DocumentPageLayout::build(c.document, sources, false); });
        const int pages = layout.pageCount();
        const QString path = dir.filePath(QStringLiteral("document.pdf"));
        const double pdfMs = timeMs(repetitions, [&] {
            const DocumentPageLayout built = DocumentPageLayout::build(c.document, sources, false);
            if (const auto error = DocumentPdf::write(path, built))
                std::fprintf(stderr, "%s\n", qPrintable(*error));
        });
        QStringList texts;
        for (int page = 0; page < pages; ++page)
            texts << layout.texts(page);
        const double bareMs = timeMs(repetitions, [&] { writeBarePages(dir.filePath(QStringLiteral("bare.pdf")), texts, pages); });
        // The form's live preview: a new layout of the form, then its first page
        // drawn at the scale of the preview column.
        const double previewMs = timeMs(repetitions, [&] {
            const DocumentPageLayout built = DocumentPageLayout::build(c.document, sources, false);
            const QImage image = built.image(0, 650.0 / DocumentPageLayout::pageHeight);
            Q_UNUSED(image);
        });
        std::printf("%-18s %6d %12.2f %14.2f %14.2f %16.2f\n", c.name, pages, layoutMs, pdfMs / pages, bareMs / pages,
                    previewMs);
    }
    std::printf("goals: PDF within 10 ms per page, preview within 16 ms\n");
    return 0;
}
