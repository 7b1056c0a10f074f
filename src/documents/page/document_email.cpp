/*
 * Turns a Message into a ComposeEmail call to the desktop portal or into a command line for
 * xdg-email, and works out recipient, greeting and follow-up status from the document's records.
 * composeInBackground() tries the portal first and starts the fallback program when the call
 * cannot be built, ends in an error or times out. Both routes pass the recipient through
 * isPlainAddress(); an address it refuses leaves the message without a recipient instead of
 * stopping it. The outcome reaches the caller through one shared callback that is emptied on first
 * use.
 */
#include "documents/page/document_email.h"

#include "lists/document_list.h"
#include "lists/list_data.h"
#include "model/document_records.h"
#include "model/tag_client_records.h"
#include "model/text_equality.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QProcess>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

namespace DocumentEmail {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");

// The result points into `clients`, so it is good only while that list is neither changed nor
// destroyed.
const ClientItem *clientOf(const CommercialDocumentItem &document, const QList<ClientItem> &clients)
{
    if (!document.clientID)
        return nullptr;
    for (const ClientItem &client : clients) {
        if (client.id == *document.clientID)
            return &client;
    }
    return nullptr;
}

} // namespace

std::optional<QString> recipient(const CommercialDocumentItem &document, const QList<ClientItem> &clients)
{
    const ClientItem *client = clientOf(document, clients);
    if (!client)
        return std::nullopt;
    // Trimming comes before the test for emptiness, so an address made of spaces counts as none.
    const QString email = client->email.trimmed();
    if (email.isEmpty())
        return std::nullopt;
    return email;
}

QString greeting(const CommercialDocumentItem &document, const QList<ClientItem> &clients)
{
    const ClientItem *client = clientOf(document, clients);
    if (client && !client->firstName.isEmpty())
        return QStringLiteral("Bonjour ") + client->firstName + QLatin1Char(',');
    return QStringLiteral("Bonjour,");
}

std::optional<QUuid> sentStatusAfterEmail(const ListData &data, const CommercialDocumentItem &document)
{
    // A document in another status gives none, so mailing it again offers no status to move to.
    if (documentStatusName(data, document) != QStringLiteral("brouillon"))
        return std::nullopt;
    // With two statuses of that name, the one earlier in the list wins.
    for (const TagItem &status : documentStatuses(data, document.kind)) {
        if (statusReading(status.name) == QStringLiteral("envoyé"))
            return status.id;
    }
    return std::nullopt;
}

bool isPlainAddress(const QString &address)
{
    // "local@domain" and nothing more: xdg-email and mail programs read a
    // scheme, "?" or "&" as fields of their own (attach=, cc=, body=).
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // The first test covers a missing "@" (-1) and an empty local part (0). "a@b" passes with `at`
    // 1 of size 3; "a@" fails because 1 is the last index. A leading "-" would be read as an
    // option on a command line.
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || at == address.size() - 1
        || address.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar ch : address) {
        if (ch.isSpace() || ch.category() == QChar::Other_Control || ch == QLatin1Char('?') || ch == QLatin1Char('&')
            || ch == QLatin1Char(':') || ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch == QLatin1Char(',')
            || ch == QLatin1Char(';') || ch == QLatin1Char('<') || ch == QLatin1Char('>') || ch == QLatin1Char('%')
            || ch == QLatin1Char('"'))
            return false;
    }
    return true;
}

QStringList xdgEmailArguments(const Message &message)
{
    // Subject, body and path each travel as an argument of their own, so spaces, quotes and line
    // breaks in them need no escaping. The address goes last, without an option name.
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    if (!message.attachmentPath.isEmpty())
        arguments << QStringLiteral("--attach") << message.attachmentPath;
    if (message.recipient && isPlainAddress(*message.recipient))
        arguments << *message.recipient;
    return arguments;
}

namespace {

// The portal's ComposeEmail call for the message; none when the attachment
// cannot be opened. The descriptor is copied into the call.
std::optional<QDBusMessage> portalCall(const Message &message, const QString &service)
{
    // Qt D-Bus can marshal this list only once its type is registered; doing it again on later
    // calls changes nothing.
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
    QVariantMap options;
    if (message.recipient && isPlainAddress(*message.recipient)) {
        options.insert(QStringLiteral("address"), *message.recipient);
        options.insert(QStringLiteral("addresses"), QStringList{*message.recipient});
    }
    if (!message.subject.isEmpty())
        options.insert(QStringLiteral("subject"), message.subject);
    if (!message.body.isEmpty())
        options.insert(QStringLiteral("body"), message.body);
    if (!message.attachmentPath.isEmpty()) {
        // The portal receives the open file rather than its path. O_CLOEXEC keeps the descriptor
        // out of programs started meanwhile.
        const int fd = ::open(QFile::encodeName(message.attachmentPath).constData(), O_RDONLY | O_CLOEXEC);
        // Giving up here sends the whole message to the fallback, which is handed the path, rather
        // than composing it without its attachment.
        if (fd < 0)
            return std::nullopt;
        QList<QDBusUnixFileDescriptor> fds{QDBusUnixFileDescriptor(fd)};
        ::close(fd); // QDBusUnixFileDescriptor holds its own copy
        options.insert(QStringLiteral("attachment_fds"), QVariant::fromValue(fds));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("org.freedesktop.portal.Email"),
                                                       QStringLiteral("ComposeEmail"));
    call << QString() << options;
    return call;
}

} // namespace

bool composeWithXdgEmail(const Message &message, const QString &program)
{
    // True means that the program was started, not that it went on to show a window.
    return QProcess::startDetached(program, xdgEmailArguments(message));
}

void composeInBackground(const Message &message, QObject *context, std::function<void(bool)> done,
                         const ComposeOptions &options)
{
    // One answer only: the portal's, or the fallback's after an error or a timeout.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto finish = [answer](bool composed) {
        // The slot is emptied before the reply runs, so a second call finds nothing to do, as does
        // a call when no `done` was given.
        if (const std::function<void(bool)> reply = std::exchange(*answer, {}))
            reply(composed);
    };
    const auto fallBack = [finish, message, program = options.fallbackProgram] {
        finish(composeWithXdgEmail(message, program));
    };

    QDBusConnection bus = options.bus.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(options.bus);
    const QString service = options.service.isEmpty() ? portalService : options.service;
    // No question to the bus beforehand (it would wait): a missing portal
    // answers the call itself with an error.
    const std::optional<QDBusMessage> call = bus.isConnected() ? portalCall(message, service) : std::nullopt;
    // Two cases end here: no connection to the bus, and an attachment that could not be opened.
    if (!call) {
        // Still never inside the call: the caller finishes its own work first.
        QMetaObject::invokeMethod(context, fallBack, Qt::QueuedConnection);
        return;
    }
    // The bus's own timeout ends the call with an error, which falls back too.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(*call, options.timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, finish, fallBack] {
                         // The watcher is still emitting its signal here, so it is deleted later,
                         // from the event loop.
                         watcher->deleteLater();
                         // A reply without error counts as composed; its content is not read.
                         if (watcher->isError())
                             fallBack();
                         else
                             finish(true);
                     });
}

} // namespace DocumentEmail
