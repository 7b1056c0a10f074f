#include "documents/page/document_email.h"

#include "lists/document_list.h"
#include "lists/list_data.h"
#include "model/document_records.h"
#include "model/tag_client_records.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QProcess>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

namespace DocumentEmail {

namespace {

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

QString trimmedSpacesAndTabs(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace

std::optional<QString> recipient(const CommercialDocumentItem &document, const QList<ClientItem> &clients)
{
    const ClientItem *client = clientOf(document, clients);
    if (!client)
        return std::nullopt;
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
    if (documentStatusName(data, document) != QStringLiteral("brouillon"))
        return std::nullopt;
    for (const TagItem &status : documentStatuses(data, document.kind)) {
        if (trimmedSpacesAndTabs(status.name).toLower() == QStringLiteral("envoyé"))
            return status.id;
    }
    return std::nullopt;
}

bool isPlainAddress(const QString &address)
{
    // "local@domain" and nothing more: xdg-email and mail programs read a
    // scheme, "?" or "&" as fields of their own (attach=, cc=, body=).
    const qsizetype at = address.indexOf(QLatin1Char('@'));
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

bool composeWithPortal(const Message &message)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(service))
        return false;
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
    int fd = -1;
    if (!message.attachmentPath.isEmpty()) {
        fd = ::open(QFile::encodeName(message.attachmentPath).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        QList<QDBusUnixFileDescriptor> fds{QDBusUnixFileDescriptor(fd)};
        options.insert(QStringLiteral("attachment_fds"), QVariant::fromValue(fds));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("org.freedesktop.portal.Email"),
                                                       QStringLiteral("ComposeEmail"));
    call << QString() << options;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
    if (fd >= 0)
        ::close(fd); // QDBusUnixFileDescriptor holds its own copy
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool composeWithXdgEmail(const Message &message, const QString &program)
{
    return QProcess::startDetached(program, xdgEmailArguments(message));
}

bool compose(const Message &message)
{
    return composeWithPortal(message) || composeWithXdgEmail(message);
}

} // namespace DocumentEmail
