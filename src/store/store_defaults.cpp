#include "store/store_defaults.h"

#include "platform/settings_writes.h"

namespace StoreDefaults {

namespace {

const QString bookmarkKey = QStringLiteral("defaultCDBFileBookmark");
const QString pathKey = QStringLiteral("defaultCDBFilePath");

// Written in the order of every other write of the store's settings, and on
// disk when it returns.
void writeNow(std::vector<SettingsWrites::Change> changes)
{
    SettingsWrites::write(std::move(changes));
    SettingsWrites::waitForWrites();
}

} // namespace

void waitForWrites()
{
    SettingsWrites::waitForWrites();
}

std::optional<QByteArray> chosenFileBookmark()
{
    const QVariant value = SettingsWrites::value(bookmarkKey);
    if (!value.isValid())
        return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

void setChosenFileBookmark(const QByteArray &bookmark)
{
    writeNow({{bookmarkKey, QVariant(bookmark)}});
}

void removeChosenFileBookmark()
{
    writeNow({{bookmarkKey, std::nullopt}});
}

std::optional<QUrl> chosenFilePath()
{
    const QString text = SettingsWrites::value(pathKey).toString();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

void setChosenFilePath(const QUrl &url)
{
    writeNow({{pathKey, QVariant(url.toString(QUrl::FullyEncoded))}});
}

void setChosenFile(const std::optional<QByteArray> &bookmark, const QUrl &url)
{
    // The choice of a file is made on the interface thread as a session
    // opens, while a large session may be being written.
    SettingsWrites::write({{bookmarkKey, bookmark ? std::optional<QVariant>(*bookmark) : std::nullopt},
                           {pathKey, QVariant(url.toString(QUrl::FullyEncoded))}});
}

void removeChosenFile()
{
    writeNow({{bookmarkKey, std::nullopt}, {pathKey, std::nullopt}});
}

} // namespace StoreDefaults
