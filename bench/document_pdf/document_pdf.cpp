// Times per page of the document page: a one-page invoice, the same with a
// large logo, and a 60-line invoice written as PDF (the flat page of the
// exported and e-mailed files), one page drawn as the form's live preview
// (screen scale), and bare QPdfWriter pages holding the same texts for
// comparison: in one face, and in as many faces as the document uses (each
// face the writer embeds costs it the same, whatever draws the page).
// Goals: the one-page invoices (with or without a logo) within 1.2 × a bare
// page in the same faces, and a page of the long invoice within 10 ms (on an
// idle machine: the load is printed beside the verdict). Each goal missed
// makes the bench exit 2. The PDF and its bare pages are written in turn
// within each repetition, so that what else runs on the machine weighs on
// both alike. The preview's time is printed for information.
//
//   ./build/bench/document_pdf/document_pdf [repetitions] [folder]
//
// With a folder, the last files written are kept there to be looked at.

#include "../common/bench_setup.h"
#include "documentpage/sample_documents.h"

#include "documents/page/document_page.h"
#include "documents/page/document_pdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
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

// The same texts, one under the other, on bare A4 pages of a QPdfWriter; the
// texts take the weights in turn.
void writeBarePages(const QString &path, const QStringList &texts, int pages, const QList<int> &weights)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(96);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(10);
    const qsizetype perPage = std::max<qsizetype>(1, texts.size() / std::max(1, pages));
    int y = 40;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0 && i % perPage == 0) {
            writer.newPage();
            y = 40;
        }
        font.setWeight(QFont::Weight(weights.at(i % weights.size())));
        painter.setFont(font);
        painter.drawText(QPointF(40, y), texts.at(i));
        y += 14;
    }
}

// The font weights the texts of the layout are drawn in.
QList<int> weightsOf(const DocumentPageLayout &layout)
{
    QList<int> weights;
    auto add = [&weights](int weight) {
        if (!weights.contains(weight))
            weights << weight;
    };
    for (int page = 0; page < layout.pageCount(); ++page) {
        for (const DocumentPageLayout::Item &item : layout.items(page)) {
            if (item.kind != DocumentPageLayout::Item::Kind::text || !item.layout)
                continue;
            add(item.layout->font().weight());
            for (const QTextLayout::FormatRange &range : item.layout->formats()) {
                if (range.format.hasProperty(QTextFormat::FontWeight))
                    add(range.format.fontWeight());
            }
        }
    }
    return weights;
}

// A logo as a user may pick it: a picture of a few thousand pixels.
QString writeLargeLogo(const QDir &dir)
{
    QImage logo(2400, 1600, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 2400, 1600);
    gradient.setColorAt(0, QColor(200, 60, 40));
    gradient.setColorAt(1, QColor(40, 60, 180));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(0, 0, 2400, 1600));
    painter.end();
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    logo.save(path);
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    BenchSetup::offscreenUnlessAsked();
    QGuiApplication app(argc, argv);
    const int repetitions = std::max(1, app.arguments().value(1, QStringLiteral("20")).toInt());
    QTemporaryDir temporary;
    const QString keptFolder = app.arguments().value(2);
    const QDir dir(keptFolder.isEmpty() ? temporary.path() : keptFolder);
    if (!keptFolder.isEmpty())
        dir.mkpath(QStringLiteral("."));
    const DocumentPageSources sources = SampleDocuments::sources();
    DocumentPageSources withLogo = sources;
    withLogo.logoURL = QUrl::fromLocalFile(writeLargeLogo(dir));

    struct Case
    {
        const char *name;
        const char *file;
        CommercialDocumentItem document;
        DocumentPageSources sources;
    };
    const std::vector<Case> cases{{"one-page invoice", "invoice", SampleDocuments::invoice(), sources},
                                  {"with a 2400px logo", "invoice-logo", SampleDocuments::invoice(), withLogo},
                                  {"60-line invoice", "invoice-60", SampleDocuments::longInvoice(60), sources}};

    std::printf("%d repetitions, median times\n", repetitions);
    std::printf("%-18s %5s %9s %11s %11s %15s %10s\n", "document", "pages", "layout ms", "PDF ms/p", "bare ms/p",
                "same faces ms/p", "preview ms");
    struct Verdict
    {
        std::string line;
        bool met;
    };
    std::vector<Verdict> verdicts;
    for (const Case &c : cases) {
        DocumentPageLayout layout;
        const double layoutMs = timeMs(repetitions, [&] { layout = DocumentPageLayout::build(c.document, c.sources, true); });
        const int pages = layout.pageCount();
        const QString path = dir.filePath(QString::fromLatin1(c.file) + QStringLiteral(".pdf"));
        QStringList texts;
        for (int page = 0; page < pages; ++page)
            texts << layout.texts(page);
        const QList<int> weights = weightsOf(layout);
        const QString bare = dir.filePath(QString::fromLatin1(c.file) + QStringLiteral("-bare.pdf"));
        const QString sameFaces = dir.filePath(QString::fromLatin1(c.file) + QStringLiteral("-bare-faces.pdf"));
        // In turn within each repetition: the PDF, the bare page, the bare
        // page in the same faces.
        std::vector<double> pdfTimes, bareTimes, facesTimes;
        for (int r = 0; r < repetitions; ++r) {
            pdfTimes.push_back(timeMs(1, [&] {
                const DocumentPageLayout built = DocumentPageLayout::build(c.document, c.sources, true);
                if (const auto error = DocumentPdf::write(path, built))
                    std::fprintf(stderr, "%s\n", qPrintable(*error));
            }));
            bareTimes.push_back(timeMs(1, [&] { writeBarePages(bare, texts, pages, {QFont::Normal}); }));
            facesTimes.push_back(timeMs(1, [&] { writeBarePages(sameFaces, texts, pages, weights); }));
        }
        const double pdfMs = median(pdfTimes);
        const double bareMs = median(bareTimes);
        const double facesMs = median(facesTimes);
        // The form's live preview: a new layout of the form, then its first page
        // drawn at the scale of the preview column.
        const double previewMs = timeMs(repetitions, [&] {
            const DocumentPageLayout built = DocumentPageLayout::build(c.document, c.sources, false);
            const QImage image = built.image(0, 650.0 / DocumentPageLayout::pageHeight);
            Q_UNUSED(image);
        });
        std::printf("%-18s %5d %9.2f %11.2f %11.2f %10.2f (%lld) %10.2f\n", c.name, pages, layoutMs, pdfMs / pages,
                    bareMs / pages, facesMs / pages, static_cast<long long>(weights.size()), previewMs);
        char line[200];
        if (pages == 1) {
            constexpr double goal = 1.2;
            const double ratio = pdfMs / facesMs;
            std::snprintf(line, sizeof line, "%-18s PDF / bare page in the same faces %5.2f x  (goal <= %.1f x)", c.name,
                          ratio, goal);
            verdicts.push_back({line, ratio <= goal});
        } else {
            constexpr double goal = 10;
            const double perPage = pdfMs / pages;
            std::snprintf(line, sizeof line, "%-18s PDF per page                      %5.2f ms (goal <= %.0f ms)", c.name,
                          perPage, goal);
            verdicts.push_back({line, perPage <= goal});
        }
    }
    double load = -1;
    if (FILE *file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1;
        std::fclose(file);
    }
    std::printf("\ngoals (machine load over the last minute: %.2f, on %d cores; the times per page hold on an idle "
                "machine)\n",
                load, QThread::idealThreadCount());
    bool met = true;
    for (const Verdict &verdict : verdicts) {
        std::printf("%s  %s\n", verdict.line.c_str(), verdict.met ? "met" : "NOT met");
        met = met && verdict.met;
    }
    std::printf("preview of the first page: for information, no goal\n");
    return met ? 0 : 2;
}
