/*
 * Names the application, passes its files to an instance already running if there is one, and
 * otherwise starts the shell and runs the event loop.
 */
#include "app/shell.h"
#include "app/single_instance.h"
#include "components/engine_setup.h"
#include "velbra_qml_plugins.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velbra"));
    QApplication::setApplicationName(QStringLiteral("Velbra Zevi"));
    QApplication::setApplicationVersion(QStringLiteral(VELBRA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("velbra-zevi"));

    // A second start hands its session files to the running instance.
    const QStringList files = Shell::fileArguments(QApplication::arguments(), QDir::currentPath());
    SingleInstance instance(SingleInstance::defaultServerName());
    // Checked before the interface is set up, so a second start ends without building a shell.
    if (instance.start(files) == SingleInstance::Role::Secondary)
        return 0;

    VelbraUi::setupApplication(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/VelbraZevi/app/images/logo_vidurizaza.svg")));

    Shell shell;
    if (!shell.start())
        return 1;
    // Files from later starts and those of this start go through the same openFiles, once the
    // shell has started.
    QObject::connect(&instance, &SingleInstance::filesReceived, &shell, &Shell::openFiles);
    if (!files.isEmpty())
        shell.openFiles(files);
    return app.exec();
}
