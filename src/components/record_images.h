#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Which picture stands for a record: an icon name beginning with "icon_" names
// an image of the application's assets, any other name a symbol.
class RecordImages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RecordImages(QObject *parent = nullptr);

    // Case-sensitive: "Icon_x" is a symbol name.
    Q_INVOKABLE static bool isAssetName(const QString &iconName);
    // The asset image of that name: a file "<name>.svg" or "<name>.png" in an
    // "assets" folder of the module's resources; empty when there is none.
    Q_INVOKABLE static QUrl assetSource(const QString &name);
};
