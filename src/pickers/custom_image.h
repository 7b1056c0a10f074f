#pragma once

// A picture chosen by the user for a record: only a file that decodes as an
// image is taken, whatever its name says; it is copied into the session's
// media folder through the store.

#include <QString>
#include <QUrl>

#include <optional>

class AppDataStore;

namespace CustomImage {

// Why the file cannot serve as a picture (French, for the user); nothing when it can.
std::optional<QString> problem(const QUrl &url);

struct Imported
{
    QUrl url;      // the copy in the media folder; empty on failure
    QString error; // what to show on failure
};
// Checks the file, then copies it as "<purposePrefix>_<UUID>.<extension>".
Imported import(AppDataStore &store, const QUrl &url, const QString &purposePrefix);

} // namespace CustomImage
