#pragma once

// Handing a quote or an invoice to the user's mail program.
//
// The documents screens build a Message (subject, greeting as the first line
// of the body, recipient, the PDF from DocumentPdf::writeTemporary) and call
// composeInBackground(): the desktop portal's Email interface when a portal answers, else
// xdg-email, started with an argument list. Nothing waits on the portal:
// composeInBackground() answers later; when a compose window took the message
// the screen moves a draft to its "envoyé" status (sentStatusAfterEmail).

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

class QObject;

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

// How long the portal may take to answer before xdg-email takes over.
inline constexpr int portalTimeoutMs = 10000;

struct ComposeOptions
{
    int timeoutMs = portalTimeoutMs;
    // Tests: another bus connection (by name), another portal service, another fallback.
    QString bus;
    QString service;
    QString fallbackProgram = QStringLiteral("xdg-email");
};
// The same without waiting: the portal is called asynchronously; when it
// fails or does not answer within the timeout, xdg-email is started. `done`
// runs once, later, on `context`'s thread (never inside this call), with
// whether a compose window was handed the message; dropped with `context`.
void composeInBackground(const Message &message, QObject *context, std::function<void(bool)> done,
                         const ComposeOptions &options = {});

// xdg-email alone (or another program taking the same arguments).
bool composeWithXdgEmail(const Message &message, const QString &program = QStringLiteral("xdg-email"));

} // namespace DocumentEmail
