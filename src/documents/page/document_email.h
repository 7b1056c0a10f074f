#pragma once

// Handing a quote or an invoice to the user's mail program.
//
// The documents screens build a Message (subject, greeting as the first line
// of the body, recipient, the PDF from DocumentPdf::writeTemporary) and call
// compose(): the desktop portal's Email interface when a portal answers, else
// xdg-email, started with an argument list. When compose() returns true the
// screen moves a draft to its "envoyé" status (sentStatusAfterEmail).

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

struct ClientItem;
struct CommercialDocumentItem;
struct ListData;

namespace DocumentEmail {

// The client's own e-mail, trimmed; none without client, or when empty.
std::optional<QString> recipient(const CommercialDocumentItem &document, const QList<ClientItem> &clients);
// "Bonjour Prénom," with the first name as stored, else "Bonjour,".
QString greeting(const CommercialDocumentItem &document, const QList<ClientItem> &clients);
// For a draft: the first status of its kind whose name, trimmed of spaces and
// tabs and lower-cased, is "envoyé". None otherwise.
std::optional<QUuid> sentStatusAfterEmail(const ListData &data, const CommercialDocumentItem &document);

struct Message
{
    QString subject;
    QString body;
    std::optional<QString> recipient;
    QString attachmentPath; // empty: no attachment
};

// An address that can be handed on as it stands: "local@domain" with one "@",
// no scheme, "?", "&", "%", "/", separator, quote, white space or control
// character, not starting with "-".
bool isPlainAddress(const QString &address);

// Arguments of xdg-email for the message (an unusable address is left out).
QStringList xdgEmailArguments(const Message &message);

// Tries the desktop portal, then xdg-email. True when a compose window was
// handed the message.
bool compose(const Message &message);
// The portal alone: false when no portal answers or it refuses.
bool composeWithPortal(const Message &message);
// xdg-email alone (or another program taking the same arguments).
bool composeWithXdgEmail(const Message &message, const QString &program = QStringLiteral("xdg-email"));

} // namespace DocumentEmail
