#include "engine_setup.h"

#include "components/symbol_image_provider.h"
#include "model/cached_image_provider.h"

#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTranslator>

namespace VelbraUi {

void setupApplication(QGuiApplication &app)
{
    // Qt's own texts (file dialogs, context menus of text fields) in French.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &catalogue : {QStringLiteral("qtbase"), QStringLiteral("qtdeclarative")}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(QLocale(QLocale::French), catalogue, QStringLiteral("_"), translations))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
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
    // The one tooltip that every attached ToolTip of the engine shares shows
    // texts of the session (addresses, names): drawn as plain text, never as
    // markup that could fetch an image.
    QQmlComponent plainToolTip(&engine);
    plainToolTip.setData("import QtQuick\nimport QtQuick.Controls\n"
                         "Item { Component.onCompleted: ToolTip.toolTip.contentItem.textFormat = Text.PlainText }",
                         QUrl());
    delete plainToolTip.create();
}

} // namespace VelbraUi
