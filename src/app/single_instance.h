#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running application per user: a second start hands its session files to
// the running instance over a local socket in the user's private runtime folder
// and exits.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        // This process is the running instance and listens for later starts.
        Primary,
        // A running instance took the files; this process should exit.
        Secondary,
        // Neither: run on without listening.
        Standalone,
    };

    // A message larger than this is dropped.
    static constexpr qint64 maxMessageBytes = 64 * 1024;
    static constexpr int maxFiles = 100;

    explicit SingleInstance(const QString &serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The server of this user: a socket in the private runtime folder.
    static QString defaultServerName();

    // Hands the absolute file paths to a running instance, or becomes the
    // running instance. Blocks for at most timeoutMs while handing over.
    Role start(const QStringList &filePaths, int timeoutMs = 3000);

Q_SIGNALS:
    // A later start asked to open these files (absolute paths; possibly none,
    // which asks to bring the application forward).
    void filesReceived(const QStringList &filePaths);

private:
    bool handOver(const QStringList &filePaths, int timeoutMs);
    bool listen();
    void serve(QLocalSocket *socket);

    QString m_serverName;
    QLocalServer *m_server = nullptr;
};
