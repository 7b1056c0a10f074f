#pragma once

#include <QByteArray>
#include <QUrl>

#include <optional>

// A bookmark remembers one file across starts: its absolute path and its identity
// (device and inode). Resolving it tells whether the same file is still there.
// The bytes are meant to be stored (recent sessions, the chosen session file).
namespace Bookmark {

// The bookmark of an existing local file; nothing for a missing file, a folder
// or a URL that is not a local file.
std::optional<QByteArray> create(const QUrl &fileUrl);

struct Resolution
{
    // The file's URL when a file is at the remembered path; empty otherwise.
    QUrl url;
    // True when the file at the path is not the remembered one (it was replaced,
    // for example by an atomic save) or when no file is there any more (it was
    // moved or deleted). A stale bookmark that still gives a URL should be
    // created anew from that URL.
    bool stale = false;

    bool resolved() const { return !url.isEmpty(); }
};

// Resolves bookmark bytes; nothing when the bytes are not a bookmark.
std::optional<Resolution> resolve(const QByteArray &data);

} // namespace Bookmark
