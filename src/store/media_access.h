#pragma once

// The one place that decides whether a file or an address read from a session
// may be used: opened, attached, drawn or copied. A session file may come from
// anyone, so a path it names is used only inside the session's media folder
// (once links are followed), of the kind the record holds, and never when it
// is a program or a desktop launcher. Addresses open only as web or mail links.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace MediaAccess {

enum class FileKind {
    pdf,     // a document's PDF
    picture, // a photo or a logo
    any,     // an attachment of any kind but a program
};

struct Decision
{
    QString path;    // the file's resolved path when usable
    QString title;   // French title of the refusal
    QString refusal; // French text of the refusal; empty when usable
    bool usable() const { return refusal.isEmpty(); }
};

// Whether the local file `url` names may be used. A file no longer at its
// stored path is looked for by its name in the media folder (a session moved
// from another computer). `otherFolders` are further folders the caller
// trusts, such as a working folder the user chose.
Decision storedFile(const QUrl &url, const QString &mediaFolder, FileKind kind, const QStringList &otherFolders = {});

// The path of the regular file at `path`, links followed, when it lies in
// `folder` (links followed too); nothing otherwise, a link leading out of the
// folder included. The check storedFile() makes; any thread.
std::optional<QString> resolvedWithin(const QString &path, const QString &folder);

// http or https with a host.
bool isWebAddress(const QUrl &url);

// Opens a link with the desktop: only http, https, mailto, tel and sms.
bool openLink(const QUrl &url);
// Opens a file that storedFile() accepted; false for any other decision.
bool openFile(const Decision &decision);

// Replaces the desktop's opener (tests); an empty one restores it.
using Opener = std::function<bool(const QUrl &)>;
void setOpener(Opener opener);

} // namespace MediaAccess
