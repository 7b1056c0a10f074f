#pragma once

// Reading back PDF files with poppler's command-line tools.

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace PdfTools {

// The text of the file (pdftotext, layout kept); empty when the tool fails.
QString text(const QString &pdfPath);
// The text of each page.
QStringList pageTexts(const QString &pdfPath, int pageCount);
// The value of one pdfinfo field ("Pages", "Title", "Page size").
QString info(const QString &pdfPath, const QString &field);

// A picture as the file holds it (pdfimages), masks left out.
struct Picture
{
    QSize pixels;
    int dotsPerInch = 0; // across, as placed on its page
};
QList<Picture> pictures(const QString &pdfPath);

} // namespace PdfTools
