#include "shell.h"

#include "app/app_delegate.h"
#include "app/shortcut_guard.h"
#include "appcore/launch_state.h"
#include "appcore/notifier.h"
#include "components/engine_setup.h"
#include "mainwindow/content_view.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QUrl>

namespace {

const char mainWindowPath[] = "qrc:/VelbraZevi/app/qml/MainWindow.qml";
const char splashWindowPath[] = "qrc:/VelbraZevi/app/qml/SplashWindow.qml";

} // namespace

Shell::Shell(QObject *parent)
    : QObject(parent)
    , m_engine(std::make_unique<QQmlApplicationEngine>())
    , m_delegate(std::make_unique<AppDelegate>(Notifier::shared(), AppLaunchState::shared()))
{
    VelbraUi::setupEngine(*m_engine);
}

Shell::~Shell()
{
    // The windows go before the engine that made them.
    m_shortcutGuard.reset();
    m_configurator.reset();
    m_delegate.reset();
    m_engine.reset();
}

bool Shell::start()
{
    // The splash comes first: making the main view loads the session and
    // every screen, which takes a while on a first start.
    m_delegate->setSplashFactory([this]() -> QWindow * {
        QQmlComponent component(m_engine.get(), QUrl(QString::fromLatin1(splashWindowPath)));
        QObject *object = component.create();
        if (!object) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        auto *window = qobject_cast<QWindow *>(object);
        if (!window)
            delete object;
        return window;
    });
    m_delegate->showSplashFirst();

    m_contentView = std::make_unique<ContentView>();
    m_engine->setInitialProperties({{QStringLiteral("contentView"), QVariant::fromValue(m_contentView.get())}});
    m_engine->load(QUrl(QString::fromLatin1(mainWindowPath)));
    const QList<QObject *> roots = m_engine->rootObjects();
    m_mainWindow = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!m_mainWindow)
        return false;
    // What is made over several frames is paced by the main window from now
    // on. The engine took the splash's pacing, the first window it made: gone
    // with the splash, it left the engine making everything at once, and
    // whatever was still being made (the main interface entered just before
    // the splash ended) never came.
    m_engine->setIncubationController(m_mainWindow->incubationController());
    m_shortcutGuard = std::make_unique<ShortcutGuard>(m_mainWindow);

    const QSize size = m_mainWindow->size();
    m_configurator = std::make_unique<MainWindowConfigurator>(m_mainWindow, size);
    m_delegate->setMainWindowSize(size);
    m_delegate->applicationDidFinishLaunching(m_mainWindow);
    return true;
}

void Shell::openFiles(const QStringList &filePaths)
{
    if (filePaths.isEmpty()) {
        m_delegate->handleReopen();
        return;
    }
    QList<QUrl> urls;
    for (const QString &path : filePaths)
        urls.append(QUrl::fromLocalFile(path));
    m_delegate->openUrls(urls);
}

QStringList Shell::fileArguments(const QStringList &arguments, const QString &workingDirectory)
{
    QStringList paths;
    const QDir base(workingDirectory);
    for (const QString &argument : arguments.mid(1)) {
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        if (argument.startsWith(QLatin1String("file:"))) {
            const QUrl url(argument);
            if (url.isLocalFile())
                paths.append(QDir::cleanPath(url.toLocalFile()));
            continue;
        }
        paths.append(QDir::cleanPath(base.absoluteFilePath(argument)));
    }
    return paths;
}
