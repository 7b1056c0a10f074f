#pragma once

// Where the documents screens hand their e-mails: the document e-mail with
// its PDF to the desktop's mail composer, the payment reminder as a mailto:
// URL. Tests replace it with a recording one.

#include "documents/page/document_email.h"

#include <QUrl>

class DocumentMailer
{
public:
    virtual ~DocumentMailer() = default;

    // True when a compose window took the message.
    virtual bool compose(const DocumentEmail::Message &message) = 0;
    // Opens a mailto: URL or a local file with the desktop's application.
    virtual bool openURL(const QUrl &url) = 0;

    // The mailer in use: the desktop's, unless a test set another.
    static DocumentMailer &current();
    // Replaces it (nullptr restores the desktop's); the caller keeps ownership.
    static void setCurrent(DocumentMailer *mailer);
};
