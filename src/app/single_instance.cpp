#include "single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// The message: a header line, one encoded file URL per line, an empty line.
// Encoded URLs hold no line breaks, whatever the file names.
const QByteArray header = QByteArrayLiteral("VELBRA-OPEN 1\n");
const QByteArray terminator = QByteArrayLiteral("\n\n");
const QByteArray acknowledgement = QByteArrayLiteral("OK\n");

QByteArray encode(const QStringList &filePaths)
{
    QByteArray message = header;
    for (const QString &path : filePaths)
        message += QUrl::fromLocalFile(path).toEncoded() + '\n';
    message += '\n';
    return message;
}

// The files of a complete message; nothing for anything else.
std::optional<QStringList> decode(const QByteArray &message)
{
    if (!message.startsWith(header) || !message.endsWith(terminator))
        return std::nullopt;
    const QByteArray body = message.mid(header.size(), message.size() - header.size() - 1);
    QStringList paths;
    for (const QByteArray &line : body.split('\n')) {
        if (line.isEmpty())
            continue;
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (!url.isLocalFile() || !QDir::isAbsolutePath(url.toLocalFile()))
            return std::nullopt;
        paths.append(url.toLocalFile());
        if (paths.size() > SingleInstance::maxFiles)
            return std::nullopt;
    }
    return paths;
}

} // namespace

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(serverName)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName()
{
    // The runtime folder belongs to the user alone (mode 0700).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return QStringLiteral("velbra-zevi");
    return QDir(runtime).filePath(QStringLiteral("velbra-zevi.socket"));
}

SingleInstance::Role SingleInstance::start(const QStringList &filePaths, int timeoutMs)
{
    if (handOver(filePaths, timeoutMs))
        return Role::Secondary;
    return listen() ? Role::Primary : Role::Standalone;
}

bool SingleInstance::handOver(const QStringList &filePaths, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encode(filePaths));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running instance answers once it has taken the files.
    QByteArray answer;
    while (answer.size() < acknowledgement.size() && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    return answer.startsWith(acknowledgement);
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        // Nobody answered on the name (handOver failed): the socket was left
        // behind by an instance that has ended.
        if (m_server->serverError() != QAbstractSocket::AddressInUseError
            || !QLocalServer::removeServer(m_serverName) || !m_server->listen(m_serverName)) {
            qWarning("Velbra Zevi: single instance server unavailable: %s", qPrintable(m_server->errorString()));
            delete m_server;
            m_server = nullptr;
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return true;
}

void SingleInstance::serve(QLocalSocket *socket)
{
    // A client that never finishes its message is dropped.
    auto *deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, &QLocalSocket::abort);
    deadline->start(5000);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        if (buffer->size() > maxMessageBytes) {
            socket->abort();
            return;
        }
        if (!buffer->endsWith(terminator) || buffer->size() <= header.size())
            return;
        const std::optional<QStringList> paths = decode(*buffer);
        if (!paths) {
            socket->abort();
            return;
        }
        socket->write(acknowledgement);
        socket->flush();
        socket->disconnectFromServer();
        Q_EMIT filesReceived(*paths);
    });
}
