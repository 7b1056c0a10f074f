#pragma once

// Projects (the activities of the interface) with their events, attached files
// and shortcuts to the user's own files.

#include "model/enums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

struct ProjectEvent
{
    QUuid id;
    QString name;
    QDateTime date;
    QString location;
    QString duration; // as typed
    bool operator==(const ProjectEvent &) const = default;
};

// A file copied into the session's media folder.
struct ProjectAttachment
{
    QUuid id;
    QString originalFileName;
    QUrl storedFileURL;
    ProjectAttachmentKind kind = ProjectAttachmentKind::document;
    bool operator==(const ProjectAttachment &) const = default;
};

// A shortcut to a folder or file on the user's disk.
struct ProjectFilePath
{
    QUuid id;
    QString name;
    ProjectFilePathType type = ProjectFilePathType::folder;
    QString path;
    bool operator==(const ProjectFilePath &) const = default;
};

struct ProjectItem
{
    QUuid id;
    QString title;
    QString info;
    QString type;   // one of the session's project type options
    QString status; // the name of one of the session's project statuses
    QString notes;
    std::optional<QUuid> linkedClientID;
    std::optional<QUuid> linkedServiceID;
    std::optional<QUrl> photoURL;
    std::optional<QString> iconName;
    QList<ProjectEvent> events;
    QList<QUuid> tagIDs;
    std::optional<QDateTime> endDate;
    std::optional<ProjectCompletionState> completionState;
    QList<ProjectAttachment> attachments;
    QList<ProjectFilePath> filePaths;
    bool isCancelled = false;
    std::optional<QDateTime> cancelledAt;
    std::optional<QString> preCancelStatus;
    QList<QUuid> linkedInvoiceIDs;
    QList<QUuid> linkedQuoteIDs;
    std::optional<QDateTime> startDate;

    bool operator==(const ProjectItem &) const = default;
};
