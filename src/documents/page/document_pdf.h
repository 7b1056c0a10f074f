#pragma once

// PDF files of quotes and invoices.
//
// Export: DocumentPdf::write(path, layout) writes every page of the layout
// atomically and returns a French error text on failure. E-mail: writeTemporary()
// puts the file in a private folder of its own (0700) under the name of
// fileName(), so that the client receives a readable name.

#include <QByteArray>
#include <QString>

#include <optional>

class DocumentPageLayout;
struct CommercialDocumentItem;

namespace DocumentPdf {

// "Facture F-2026-001.pdf", "Devis.pdf" when the number is blank. Characters
// that cannot stand in a file name (path separators, control characters,
// reserved punctuation) become "-"; leading dots and blanks are dropped; the
// name is at most 120 characters before ".pdf".
QString fileName(const CommercialDocumentItem &document);
// The same rule for any text (without the extension).
QString sanitisedFileStem(const QString &text);

// Writes every page of the layout to `path`; the PDF's title is the layout's.
std::optional<QString> write(const QString &path, const DocumentPageLayout &layout);

// The PDF bytes of the layout (empty on failure).
QByteArray bytes(const DocumentPageLayout &layout);

struct TemporaryFile
{
    QString path;                // empty on failure
    QByteArray bytes;            // the file's content
    std::optional<QString> error;
};

// Writes the layout in a new private folder of the temporary location, as
// `name` (sanitised, ".pdf" added when missing). Each call makes a new folder,
// kept until releaseTemporary() and removed at the latest when the
// application quits; a folder that failed is removed at once.
TemporaryFile writeTemporary(const DocumentPageLayout &layout, const QString &name);
// Removes the folder of a temporary PDF `delayMs` later. Only folders made by
// writeTemporary() are ever removed; any other path is left alone.
void releaseTemporary(const QString &path, int delayMs = 0);
// Removes every temporary folder still kept (run when the application quits).
void removeAllTemporary();
// How many are kept.
int temporaryFolderCount();
// How long a PDF handed to a mail program stays: its compose window may
// read the attachment after the hand-off has answered.
inline constexpr int mailAttachmentKeepMs = 15 * 60 * 1000;

} // namespace DocumentPdf
