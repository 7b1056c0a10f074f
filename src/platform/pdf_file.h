#pragma once

// Writing PDF files drawn with QPainter.
//
// Pages are A4 (portrait) by default, without margins, at 96 dots per inch, so
// that a layout of 794 × 1123 units fills a sheet: the painter handed to the
// drawing callback is already scaled so that `layoutSize` covers the page.
//
//     PdfFile::Options options;
//     options.title = QStringLiteral("F-2026-001");
//     const std::optional<QString> error = PdfFile::write(path, options, pageCount,
//         [&](QPainter &painter, int page) { drawPage(painter, page); });
//     if (error) showAlert(*error);
//
// Files are written atomically (QSaveFile): on any failure the destination is
// left as it was (no partial file) and a French error text is returned.
// Needs a QGuiApplication (fonts).

#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QByteArray;
class QIODevice;
class QPainter;

namespace PdfFile {

struct Options
{
    QString title;                                 // the document's title (metadata)
    QString creator = QStringLiteral("Velbra Zevi"); // producing application (metadata)
    QSizeF pageSizeMillimetres{210, 297};          // A4 portrait
    QSizeF layoutSize{794, 1123};                  // units the callback draws in, per page
    int resolution = 96;                           // dots per inch of the writer
};

// Draws one page (index from 0) in layout units. Returns false to give up
// (the file is then not written).
using DrawPage = std::function<bool(QPainter &painter, int page)>;
// Same, for callbacks that cannot fail.
using DrawPageSimple = std::function<void(QPainter &painter, int page)>;

// Writes `pageCount` pages (at least one) to `path` atomically. Returns
// nothing on success, else a French error text naming the file.
std::optional<QString> write(const QString &path, const Options &options, int pageCount, const DrawPage &draw);
std::optional<QString> write(const QString &path, const Options &options, int pageCount,
                             const DrawPageSimple &draw);

// Writes the pages to an open device (no atomicity). False when drawing failed.
bool writeTo(QIODevice &device, const Options &options, int pageCount, const DrawPage &draw);

// The PDF bytes of the pages; empty when drawing failed.
QByteArray render(const Options &options, int pageCount, const DrawPageSimple &draw);

// The family of the interface font (Inter), registered from
// /usr/share/fonts when the font database does not know it yet; the default
// sans-serif family when no Inter file is found. Cached after the first call.
QString interfaceFontFamily();

} // namespace PdfFile
