#include "documents/section/document_mailer.h"

#include <QDesktopServices>

namespace {

class DesktopMailer final : public DocumentMailer
{
public:
    bool compose(const DocumentEmail::Message &message) override { return DocumentEmail::compose(message); }
    bool openURL(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

DocumentMailer *replacement = nullptr;

} // namespace

DocumentMailer &DocumentMailer::current()
{
    static DesktopMailer desktop;
    return replacement ? *replacement : desktop;
}

void DocumentMailer::setCurrent(DocumentMailer *mailer)
{
    replacement = mailer;
}
