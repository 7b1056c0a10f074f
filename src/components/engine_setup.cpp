#include "engine_setup.h"

#include "components/symbol_image_provider.h"
#include "model/cached_image_provider.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>

namespace VelbraUi {

void setupApplication(QGuiApplication &app)
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(13);
    app.setFont(font);
}

void setupEngine(QQmlEngine &engine)
{
    // The module's qmldir lives at qrc:/VelbraZevi/: without this import path a
    // QML file sees the module's C++ types but not the QML types of other folders.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
    engine.addImageProvider(QStringLiteral("cachedimage"), new CachedImageProvider);
}

} // namespace VelbraUi
