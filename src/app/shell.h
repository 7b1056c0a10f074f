#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class AppDelegate;
class ContentView;
class MainWindowConfigurator;
class QQmlApplicationEngine;
class ShortcutGuard;
class QQuickWindow;

// The application's windows: loads the main window, hands it to the
// application delegate with the splash, and takes session files to open.
class Shell : public QObject
{
    Q_OBJECT

public:
    explicit Shell(QObject *parent = nullptr);
    ~Shell() override;

    // Creates the windows and starts the launch; false when the QML fails to load.
    bool start();

    // Session files from the command line or a later start (absolute paths);
    // none brings the application forward.
    void openFiles(const QStringList &filePaths);

    // The session files named on a command line, as absolute paths.
    static QStringList fileArguments(const QStringList &arguments, const QString &workingDirectory);

    QQmlApplicationEngine &engine() const { return *m_engine; }
    QQuickWindow *mainWindow() const { return m_mainWindow; }
    AppDelegate &delegate() const { return *m_delegate; }
    ContentView *contentView() const { return m_contentView.get(); }

private:
    // The main view outlives the windows that show it.
    std::unique_ptr<ContentView> m_contentView;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<MainWindowConfigurator> m_configurator;
    // The window's shortcuts held while a panel or an alert covers it.
    std::unique_ptr<ShortcutGuard> m_shortcutGuard;
    QQuickWindow *m_mainWindow = nullptr;
};
