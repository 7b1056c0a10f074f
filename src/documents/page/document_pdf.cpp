/*
 * Turns a laid-out quote or invoice into PDF output, either at a path the caller chooses, as bytes
 * in memory, or as a temporary file with a readable name. All three go through the same options
 * and the layout's paint(), so their pages match. Temporary files each live in a folder owned by a
 * registry shared across the process and guarded by a mutex. writeTemporary() hands a folder to
 * that registry after the file has been written and read back; releaseTemporary() and
 * removeAllTemporary() take it out again, which deletes it from disk.
 */
#include "documents/page/document_pdf.h"

#include "documents/page/document_page.h"
#include "model/document_records.h"
#include "platform/pdf_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>

namespace DocumentPdf {

namespace {

// Gives the PDF the same 794 × 1123 units that paint() draws in; another size here would shift or
// scale every page.
PdfFile::Options optionsFor(const DocumentPageLayout &layout)
{
    PdfFile::Options options;
    options.title = layout.title();
    options.layoutSize = QSizeF(DocumentPageLayout::pageWidth, DocumentPageLayout::pageHeight);
    return options;
}

// The private folders of the temporary PDFs still kept, by folder path. Each
// removes itself (and its file) when dropped; whatever is left goes when the
// application quits, at the latest with the program's end.
struct TemporaryFolders
{
    QMutex mutex;
    std::map<QString, std::unique_ptr<QTemporaryDir>> folders;
    bool quitHooked = false;
};

TemporaryFolders &temporaryFolders()
{
    static TemporaryFolders registry;
    return registry;
}

// Takes ownership of the folder. The quit hook is connected once, on the first call made while an
// application object exists; a call made before that leaves quitHooked false, so a later one can
// still connect it.
void keep(std::unique_ptr<QTemporaryDir> folder)
{
    TemporaryFolders &registry = temporaryFolders();
    QMutexLocker lock(&registry.mutex);
    if (!registry.quitHooked && QCoreApplication::instance()) {
        registry.quitHooked = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &removeAllTemporary);
    }
    // The path is copied before the move, because the folder pointer is null afterwards.
    const QString path = folder->path();
    registry.folders[path] = std::move(folder);
}

} // namespace

// Finds the folder by the text of the file's absolute parent path, which must equal the key stored
// by keep(). An unknown or already released path finds nothing, so releasing twice does no harm.
void releaseTemporary(const QString &path, int delayMs)
{
    const QString folder = QFileInfo(path).absolutePath();
    const auto remove = [folder] {
        TemporaryFolders &registry = temporaryFolders();
        // Declared before the lock so that it is destroyed after it: the folder is deleted from
        // disk once the mutex is free.
        std::unique_ptr<QTemporaryDir> dropped;
        QMutexLocker lock(&registry.mutex);
        if (const auto found = registry.folders.find(folder); found != registry.folders.end()) {
            dropped = std::move(found->second);
            registry.folders.erase(found);
        }
    };
    // A timer needs the application's event loop; without an application the folder goes at once,
    // whatever the delay. A negative delay counts as 0.
    if (QCoreApplication::instance())
        QTimer::singleShot(std::max(0, delayMs), QCoreApplication::instance(), remove);
    else
        remove();
}

void removeAllTemporary()
{
    TemporaryFolders &registry = temporaryFolders();
    // Swapped out under the lock and destroyed after it, as in releaseTemporary(). Timers still
    // pending then find no entry.
    std::map<QString, std::unique_ptr<QTemporaryDir>> dropped;
    QMutexLocker lock(&registry.mutex);
    dropped.swap(registry.folders);
}

int temporaryFolderCount()
{
    TemporaryFolders &registry = temporaryFolders();
    QMutexLocker lock(&registry.mutex);
    return int(registry.folders.size());
}

// Replaces first and trims second, so a leading separator goes too: "../F-12" becomes "..-F-12",
// then "F-12". Text made up of such characters alone, like "///", comes back empty, and callers
// must supply a fallback name.
QString sanitisedFileStem(const QString &text)
{
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format
            || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator || reserved.contains(ch))
            out += QLatin1Char('-');
        else
            out += ch;
    }
    out = out.simplified();
    while (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char('-')) || out.startsWith(QLatin1Char(' ')))
        out.remove(0, 1);
    if (out.size() > 120)
        out.truncate(120);
    // The cut at 120 can leave a space at the end, hence this second trim.
    return out.trimmed();
}

QString fileName(const CommercialDocumentItem &document)
{
    const QString kind =
        document.kind == CommercialDocumentKind::quote ? QStringLiteral("Devis") : QStringLiteral("Facture");
    const QString number = sanitisedFileStem(document.number);
    return (number.isEmpty() ? kind : kind + QLatin1Char(' ') + number) + QStringLiteral(".pdf");
}

std::optional<QString> write(const QString &path, const DocumentPageLayout &layout)
{
    return PdfFile::write(path, optionsFor(layout), layout.pageCount(),
                          PdfFile::DrawPageSimple([&layout](QPainter &painter, int page) { layout.paint(painter, page); }));
}

QByteArray bytes(const DocumentPageLayout &layout)
{
    return PdfFile::render(optionsFor(layout), layout.pageCount(),
                           [&layout](QPainter &painter, int page) { layout.paint(painter, page); });
}

TemporaryFile writeTemporary(const DocumentPageLayout &layout, const QString &name)
{
    TemporaryFile result;
    // QTemporaryDir makes the folder readable by its owner only.
    auto owned = std::make_unique<QTemporaryDir>(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                                     .filePath(QStringLiteral("velbra-zevi-XXXXXX")));
    QTemporaryDir &folder = *owned;
    if (!folder.isValid()) {
        result.error = QStringLiteral("Le dossier temporaire n’a pas pu être créé : %1").arg(folder.errorString());
        return result;
    }
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString stem = name;
    if (stem.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        stem.chop(4);
    stem = sanitisedFileStem(stem);
    if (stem.isEmpty())
        stem = layout.kindLabel();
    const QString path = QDir(folder.path()).filePath(stem + QStringLiteral(".pdf"));
    result.error = write(path, layout);
    if (result.error)
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Le fichier PDF « %1 » n’a pas pu être relu : %2").arg(stem + QStringLiteral(".pdf"),
                                                                                                 file.errorString());
        return result;
    }
    result.bytes = file.readAll();
    result.path = path;
    // Until this line the local pointer owns the folder, so each earlier return deletes it with
    // whatever it holds.
    keep(std::move(owned));
    return result;
}

} // namespace DocumentPdf
