#include "components/engine_setup.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelbraZeviPlugin)

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velbra"));
    QApplication::setApplicationName(QStringLiteral("Velbra Zevi"));
    QApplication::setApplicationVersion(QStringLiteral(VELBRA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("velbra-zevi"));
    VelbraUi::setupApplication(app);

    QQmlApplicationEngine engine;
    VelbraUi::setupEngine(engine);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/VelbraZevi/app/qml/MainWindow.qml")));
    return app.exec();
}
