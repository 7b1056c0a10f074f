#pragma once

// A mailer that keeps what it was handed, with the attachment's bytes and its
// folder's permissions read at once (before anything could remove them).

#include "documents/section/document_mailer.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

class RecordingMailer final : public DocumentMailer
{
public:
    RecordingMailer() { DocumentMailer::setCurrent(this); }
    ~RecordingMailer() override { DocumentMailer::setCurrent(nullptr); }

    struct Composed
    {
        DocumentEmail::Message message;
        QByteArray attachment;
        QFileDevice::Permissions folderPermissions;
    };

    bool accepts = true;
    QList<Composed> composed;
    QList<QUrl> opened;

    // Answers at the next turn of the event loop, as the desktop's does.
    void compose(const DocumentEmail::Message &message, QObject *context, std::function<void(bool)> done) override
    {
        Composed entry{message, {}, {}};
        QFile file(message.attachmentPath);
        if (file.open(QIODevice::ReadOnly))
            entry.attachment = file.readAll();
        entry.folderPermissions = QFileInfo(QFileInfo(message.attachmentPath).absolutePath()).permissions();
        composed << entry;
        QMetaObject::invokeMethod(context, [done = std::move(done), accepted = accepts] { done(accepted); },
                                  Qt::QueuedConnection);
    }
    bool openURL(const QUrl &url) override
    {
        opened << url;
        return true;
    }
};
