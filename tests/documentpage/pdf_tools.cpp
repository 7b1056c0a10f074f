/*
 * Runs poppler's command-line tools on a PDF and turns their standard output into strings and
 * records. Each public function goes through one helper that blocks until the tool ends, so a tool
 * that fails looks the same as one that printed nothing.
 */
#include "pdf_tools.h"

#include <QProcess>

namespace PdfTools {

namespace {

// Gives up after 30 seconds; a program that cannot start, a timeout and a non-zero exit code each
// give an empty string.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString text(const QString &pdfPath)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

// Pages count from 1, so page n lands at index n - 1; a failed page adds an empty string and keeps
// that alignment.
QStringList pageTexts(const QString &pdfPath, int pageCount)
{
    QStringList pages;
    for (int page = 1; page <= pageCount; ++page)
        pages << run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                                   QStringLiteral("-l"), QString::number(page), pdfPath,
                                                   QStringLiteral("-")});
    return pages;
}

QString info(const QString &pdfPath, const QString &field)
{
    const QString out = run(QStringLiteral("pdfinfo"), {pdfPath});
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        // The colon stops "Page" from matching "Pages: 3".
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

QList<Picture> pictures(const QString &pdfPath)
{
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    QList<Picture> out;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath}).split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2)) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        // "object ID" fills two columns, which puts x-ppi at index 12.
        if (f.size() < 14 || f.at(2) != QLatin1String("image"))
            continue;
        out << Picture{QSize(f.at(3).toInt(), f.at(4).toInt()), f.at(12).toInt()};
    }
    return out;
}

} // namespace PdfTools
