#pragma once

// What the activities' detail panel and form draw, as typed values: a name
// QML reads that no value declares is caught when the file loads, not shown
// as an empty text.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// An invoice or a quote linked to the activity.
class ProjectLinkedDocumentValue
{
    Q_GADGET
    QML_VALUE_TYPE(projectLinkedDocument)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString clientName MEMBER clientName)

public:
    QString id;
    QString number;
    QString clientName;
    bool operator==(const ProjectLinkedDocumentValue &) const = default;
};

// The invoices or the quotes of the activity: the rows, and the link picker's
// entries ({id, title}, as the picker takes them) with its selection.
class ProjectDocumentLinksValue
{
    Q_GADGET
    QML_VALUE_TYPE(projectDocumentLinks)
    // projectLinkedDocument values, in the activity's order: the first ones
    // only; total counts them all.
    Q_PROPERTY(QVariantList rows MEMBER rows)
    Q_PROPERTY(int total MEMBER total)
    Q_PROPERTY(QVariantList choices MEMBER choices)
    Q_PROPERTY(QStringList selection MEMBER selection)

public:
    QVariantList rows;
    int total = 0;
    QVariantList choices;
    QStringList selection;
    bool operator==(const ProjectDocumentLinksValue &) const = default;
};

// An attached file, in the panel and in the form.
class ProjectAttachmentValue
{
    Q_GADGET
    QML_VALUE_TYPE(projectAttachment)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QUrl url MEMBER url)
    Q_PROPERTY(bool isImage MEMBER isImage)
    // The thumbnail of a picture, through the image cache (media folder only,
    // regular files of a bounded size, read off the window's thread); empty
    // for a document.
    Q_PROPERTY(QString thumbnailSource MEMBER thumbnailSource)
    // "Visuel" or "Document".
    Q_PROPERTY(QString kindLabel MEMBER kindLabel)
    // The symbol drawn when no picture shows.
    Q_PROPERTY(QString symbol MEMBER symbol)

public:
    QString id;
    QString name;
    QUrl url;
    QString thumbnailSource;
    bool isImage = false;
    QString kindLabel;
    QString symbol;
    bool operator==(const ProjectAttachmentValue &) const = default;
};

// A working-file shortcut.
class ProjectFilePathValue
{
    Q_GADGET
    QML_VALUE_TYPE(projectFilePath)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool isFile MEMBER isFile)
    // "Fichier" or "Dossier".
    Q_PROPERTY(QString typeLabel MEMBER typeLabel)
    Q_PROPERTY(QString path MEMBER path)
    // Whether the path names something on the disk (the panel only).
    Q_PROPERTY(bool found MEMBER found)

public:
    QString id;
    QString name;
    bool isFile = false;
    QString typeLabel;
    QString path;
    bool found = false;
    bool operator==(const ProjectFilePathValue &) const = default;
};

// An event of the activity's timeline.
class ProjectEventValue
{
    Q_GADGET
    QML_VALUE_TYPE(projectEvent)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString dateLine MEMBER dateLine)
    Q_PROPERTY(QString location MEMBER location)
    // "Durée : …", empty without a duration.
    Q_PROPERTY(QString durationLine MEMBER durationLine)

public:
    QString id;
    QString name;
    QString dateLine;
    QString location;
    QString durationLine;
    bool operator==(const ProjectEventValue &) const = default;
};

// A personal calendar event that names the activity.
class ProjectCalendarEventValue
{
    Q_GADGET
    QML_VALUE_TYPE(projectCalendarEvent)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString dateLine MEMBER dateLine)

public:
    QString id;
    QString title;
    QString dateLine;
    bool operator==(const ProjectCalendarEventValue &) const = default;
};

// The detail panel of the selected activity; `isPresent` false while none is.
class ProjectDetailValue
{
    Q_GADGET
    QML_VALUE_TYPE(projectDetail)
    Q_PROPERTY(bool isPresent MEMBER isPresent)
    Q_PROPERTY(QString id MEMBER id)
    // Header.
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString info MEMBER info)
    Q_PROPERTY(QString iconName MEMBER iconName)
    Q_PROPERTY(QUrl photoURL MEMBER photoURL)
    // Actions.
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString statusColorOption MEMBER statusColorOption)
    Q_PROPERTY(QString cancelledColorOption MEMBER cancelledColorOption)
    Q_PROPERTY(bool isCancelled MEMBER isCancelled)
    Q_PROPERTY(bool canEmail MEMBER canEmail)
    Q_PROPERTY(bool canMessage MEMBER canMessage)
    // General information; `tags` as the tag chips take them ({id, name, title, colorOption}).
    Q_PROPERTY(QVariantList tags MEMBER tags)
    Q_PROPERTY(QString startDateText MEMBER startDateText)
    // Empty when no client is found.
    Q_PROPERTY(QString clientID MEMBER clientID)
    Q_PROPERTY(QString clientName MEMBER clientName)
    Q_PROPERTY(bool showsCompletion MEMBER showsCompletion)
    Q_PROPERTY(QString completionText MEMBER completionText)
    Q_PROPERTY(QString endDateText MEMBER endDateText)
    // Sections.
    Q_PROPERTY(ProjectDocumentLinksValue invoices MEMBER invoices)
    Q_PROPERTY(ProjectDocumentLinksValue quotes MEMBER quotes)
    // projectAttachment values: the pictures, then the other files, each in
    // stored order; the first ones only, the counts count them all.
    Q_PROPERTY(QVariantList visuals MEMBER visuals)
    Q_PROPERTY(QVariantList documents MEMBER documents)
    Q_PROPERTY(int visualCount MEMBER visualCount)
    Q_PROPERTY(int documentCount MEMBER documentCount)
    // projectFilePath values.
    Q_PROPERTY(QVariantList filePaths MEMBER filePaths)
    // projectEvent values by date, then projectCalendarEvent values by date.
    Q_PROPERTY(QVariantList events MEMBER events)
    Q_PROPERTY(QVariantList calendarEvents MEMBER calendarEvents)
    // The calendar events all, of which calendarEvents holds the first ones.
    Q_PROPERTY(int calendarEventCount MEMBER calendarEventCount)
    // The badge of the events section: the activity's own events.
    Q_PROPERTY(int eventCount MEMBER eventCount)
    Q_PROPERTY(bool showsNoEventNote MEMBER showsNoEventNote)
    Q_PROPERTY(QString notes MEMBER notes)

public:
    bool isPresent = false;
    QString id;
    QString title;
    QString info;
    QString iconName;
    QUrl photoURL;
    QString status;
    QString statusColorOption;
    QString cancelledColorOption;
    bool isCancelled = false;
    bool canEmail = false;
    bool canMessage = false;
    QVariantList tags;
    QString startDateText;
    QString clientID;
    QString clientName;
    bool showsCompletion = false;
    QString completionText;
    QString endDateText;
    ProjectDocumentLinksValue invoices;
    ProjectDocumentLinksValue quotes;
    QVariantList visuals;
    QVariantList documents;
    int visualCount = 0;
    int documentCount = 0;
    QVariantList filePaths;
    QVariantList events;
    QVariantList calendarEvents;
    int calendarEventCount = 0;
    int eventCount = 0;
    bool showsNoEventNote = true;
    QString notes;
    bool operator==(const ProjectDetailValue &) const = default;
};

// What a card of the list adds to its row: chips, tags, deposit warning.
class ProjectCardValue
{
    Q_GADGET
    QML_VALUE_TYPE(projectCard)
    Q_PROPERTY(bool awaitingDeposit MEMBER awaitingDeposit)
    // The completion chip's text, empty when it does not show.
    Q_PROPERTY(QString completion MEMBER completion)
    Q_PROPERTY(QString statusColorOption MEMBER statusColorOption)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel)
    Q_PROPERTY(QString clientName MEMBER clientName)
    Q_PROPERTY(int attachmentCount MEMBER attachmentCount)
    Q_PROPERTY(QString startText MEMBER startText)
    Q_PROPERTY(QString dayBadge MEMBER dayBadge)
    // "blue", "orange" or empty.
    Q_PROPERTY(QString dayBadgeTone MEMBER dayBadgeTone)
    // As the tag chips take them ({id, name, title, colorOption}).
    Q_PROPERTY(QVariantList tags MEMBER tags)
    Q_PROPERTY(int hiddenTagCount MEMBER hiddenTagCount)

public:
    bool awaitingDeposit = false;
    QString completion;
    QString statusColorOption = QStringLiteral("gray");
    QString typeLabel;
    QString clientName;
    int attachmentCount = 0;
    QString startText;
    QString dayBadge;
    QString dayBadgeTone;
    QVariantList tags;
    int hiddenTagCount = 0;
    bool operator==(const ProjectCardValue &) const = default;
};

// The list's empty state.
class ProjectEmptyStateValue
{
    Q_GADGET
    QML_VALUE_TYPE(projectEmptyState)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(bool showsButton MEMBER showsButton)

public:
    QString title;
    QString message;
    bool showsButton = false;
    bool operator==(const ProjectEmptyStateValue &) const = default;
};

// An entry of the status menu.
class ProjectStatusOptionValue
{
    Q_GADGET
    QML_VALUE_TYPE(projectStatusOption)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString colorOption MEMBER colorOption)

public:
    QString text;
    QString colorOption;
    bool operator==(const ProjectStatusOptionValue &) const = default;
};

struct ProjectAttachment;
struct ProjectFilePath;

namespace ProjectValues {
ProjectAttachmentValue attachment(const ProjectAttachment &attachment);
// The pictures, or the other files, in stored order, as projectAttachment values.
QVariantList attachments(const QList<ProjectAttachment> &attachments, bool images);
// `found` is asked of the disk only when `checkDisk`.
ProjectFilePathValue filePath(const ProjectFilePath &entry, bool checkDisk);
} // namespace ProjectValues
