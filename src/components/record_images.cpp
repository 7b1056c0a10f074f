#include "record_images.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QImage>

RecordImages::RecordImages(QObject *parent)
    : QObject(parent)
{
}

bool RecordImages::isAssetName(const QString &iconName)
{
    return iconName.startsWith(QLatin1String("icon_"));
}

QUrl RecordImages::assetSource(const QString &name)
{
    // Every folder may ship assets (velbra_qml RESOURCES assets/…): index them once.
    static const QHash<QString, QString> assets = [] {
        QHash<QString, QString> index;
        QDirIterator it(QStringLiteral(":/VelbraZevi"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            const QString suffix = file.suffix().toLower();
            if (file.dir().dirName() == QLatin1String("assets") && (suffix == QLatin1String("svg") || suffix == QLatin1String("png")))
                index.insert(file.completeBaseName(), file.filePath());
        }
        return index;
    }();
    // A name may carry the folder of its set ("Clair/image_mode"): the image
    // is found by its own name.
    const QString path = assets.value(name.section(QLatin1Char('/'), -1));
    return path.isEmpty() ? QUrl() : QUrl(QStringLiteral("qrc") + path);
}
