#include "store/store_defaults.h"

#include <QSettings>

namespace StoreDefaults {

namespace {

const QString bookmarkKey = QStringLiteral("defaultCDBFileBookmark");
const QString pathKey = QStringLiteral("defaultCDBFilePath");

QSettings settings()
{
    return QSettings(QStringLiteral("Velbra"), QStringLiteral("Velbra Zevi"));
}

} // namespace

std::optional<QByteArray> chosenFileBookmark()
{
    const QVariant value = settings().value(bookmarkKey);
    if (!value.isValid())
        return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

void setChosenFileBookmark(const QByteArray &bookmark)
{
    settings().setValue(bookmarkKey, bookmark);
}

void removeChosenFileBookmark()
{
    settings().remove(bookmarkKey);
}

std::optional<QUrl> chosenFilePath()
{
    const QString text = settings().value(pathKey).toString();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

void setChosenFilePath(const QUrl &url)
{
    settings().setValue(pathKey, url.toString(QUrl::FullyEncoded));
}

void setChosenFile(const std::optional<QByteArray> &bookmark, const QUrl &url)
{
    QSettings s = settings();
    if (bookmark)
        s.setValue(bookmarkKey, *bookmark);
    else
        s.remove(bookmarkKey);
    s.setValue(pathKey, url.toString(QUrl::FullyEncoded));
}

void removeChosenFile()
{
    QSettings s = settings();
    s.remove(bookmarkKey);
    s.remove(pathKey);
}

} // namespace StoreDefaults
