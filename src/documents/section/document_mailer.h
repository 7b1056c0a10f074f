#pragma once

// Where the documents screens hand their e-mails: the document e-mail with
// its PDF to the desktop's mail composer, the payment reminder as a mailto:
// URL. Tests replace it with a recording one.

#include "documents/page/document_email.h"

#include <QUrl>

#include <functional>

class QObject;

class DocumentMailer
{
public:
    virtual ~DocumentMailer() = default;

    // Hands the message on without waiting; `done` runs later on `context`'s
    // thread with whether a compose window took it (dropped with `context`).
    virtual void compose(const DocumentEmail::Message &message, QObject *context, std::function<void(bool)> done) = 0;
    // Opens a mailto: URL or a local file with the desktop's application.
    virtual bool openURL(const QUrl &url) = 0;

    // The mailer in use: the desktop's, unless a test set another.
    static DocumentMailer &current();
    // Replaces it (nullptr restores the desktop's); the caller keeps ownership.
    static void setCurrent(DocumentMailer *mailer);
};
