#pragma once

// Reading back PDF files with poppler's command-line tools.

#include <QString>
#include <QStringList>

namespace PdfTools {

// The text of the file (pdftotext, layout kept); empty when the tool fails.
QString text(const QString &pdfPath);
// The text of each page.
QStringList pageTexts(const QString &pdfPath, int pageCount);
// The value of one pdfinfo field ("Pages", "Title", "Page size").
QString info(const QString &pdfPath, const QString &field);

} // namespace PdfTools
