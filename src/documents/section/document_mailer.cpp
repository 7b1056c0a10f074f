/*
 * Routes the documents screens' mail requests to a desktop mailer, or to a substitute while one is
 * set.
 */
#include "documents/section/document_mailer.h"

#include <QDesktopServices>

namespace {

class DesktopMailer final : public DocumentMailer
{
public:
    void compose(const DocumentEmail::Message &message, QObject *context, std::function<void(bool)> done) override
    {
        DocumentEmail::composeInBackground(message, context, std::move(done));
    }
    bool openURL(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

DocumentMailer *replacement = nullptr;

} // namespace

DocumentMailer &DocumentMailer::current()
{
    static DesktopMailer desktop;
    // Read on each call, so a substitute must be unset with nullptr before it is destroyed.
    return replacement ? *replacement : desktop;
}

void DocumentMailer::setCurrent(DocumentMailer *mailer)
{
    replacement = mailer;
}
