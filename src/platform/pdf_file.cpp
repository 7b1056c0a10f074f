/*
 * Draws pages with QPainter into a PDF and finds the font family for them. Path and in-memory
 * output both go through writeTo, which owns the page loop and the scaling; the callers differ in
 * the device they open and in what they do with a failure. A void callback is wrapped into one
 * that returns true, so the loop handles a single callback type.
 */
#include "platform/pdf_file.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace PdfFile {

namespace {

QString failure(const QString &path, const QString &reason)
{
    const QString name = QFileInfo(path).fileName();
    return QStringLiteral("Le fichier PDF « %1 » n’a pas pu être enregistré : %2").arg(name, reason);
}

} // namespace

bool writeTo(QIODevice &device, const Options &options, int pageCount, const DrawPage &draw)
{
    QPdfWriter writer(&device);
    writer.setTitle(options.title);
    writer.setCreator(options.creator);
    writer.setResolution(options.resolution);
    writer.setPageLayout(QPageLayout(QPageSize(options.pageSizeMillimetres, QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // A count of 0 or less still gives one page, so draw is then called with index 0.
    const int pages = qMax(1, pageCount);
    bool ok = true;
    for (int page = 0; page < pages && ok; ++page) {
        // Painting starts on the first page, so a new one is asked for only from index 1.
        if (page > 0 && !writer.newPage()) {
            ok = false;
            break;
        }
        // Without save and restore, each page's scale would multiply the previous one. At 300 dots
        // per inch, A4 is about 2480 pixels wide, so the factor is 2480 / 794, about 3.12.
        painter.save();
        // The writer's device pixels at its resolution; the layout is stretched onto them.
        painter.scale(writer.width() / options.layoutSize.width(), writer.height() / options.layoutSize.height());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        ok = draw(painter, page);
        painter.restore();
    }
    // end() comes first so that it runs even when a page failed.
    return painter.end() && ok;
}

std::optional<QString> write(const QString &path, const Options &options, int pageCount, const DrawPage &draw)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file.errorString());
    if (!writeTo(file, options, pageCount, draw)) {
        file.cancelWriting();
        return failure(path, QStringLiteral("le dessin des pages a échoué."));
    }
    if (file.error() != QFileDevice::NoError) {
        // Read before cancelWriting, which sets an error text of its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(path, reason);
    }
    if (!file.commit())
        return failure(path, file.errorString());
    return std::nullopt;
}

std::optional<QString> write(const QString &path, const Options &options, int pageCount,
                             const DrawPageSimple &draw)
{
    // Naming DrawPage selects the other overload: a bare lambda returning bool converts to both
    // callback types, making the call ambiguous.
    return write(path, options, pageCount, DrawPage([&draw](QPainter &painter, int page) {
                     draw(painter, page);
                     return true;
                 }));
}

QByteArray render(const Options &options, int pageCount, const DrawPageSimple &draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool ok = writeTo(buffer, options, pageCount, [&draw](QPainter &painter, int page) {
        draw(painter, page);
        return true;
    });
    buffer.close();
    // Bytes already written before a failure are dropped.
    return ok ? bytes : QByteArray();
}

QString interfaceFontFamily()
{
    static const QString family = [] {
        const QString inter = QStringLiteral("Inter");
        if (QFontDatabase::hasFamily(inter))
            return inter;
        bool loaded = false;
        QDirIterator it(QStringLiteral("/usr/share/fonts"), {QStringLiteral("Inter-*.otf"), QStringLiteral("Inter-*.ttf")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (QFontDatabase::addApplicationFont(file) >= 0)
                loaded = true;
        }
        // A matching file may register under another family name, so loading alone proves nothing.
        if (loaded && QFontDatabase::hasFamily(inter))
            return inter;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

} // namespace PdfFile
