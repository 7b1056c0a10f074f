#pragma once

// What the clients screens compute from the store: the grouping by initial,
// the picker's search, the counters of the cards, the records linked to a
// client, the rows of the detail panel, and the contact hand-off addresses.

#include "model/enums.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

struct ClientItem;
struct CommercialDocumentItem;
struct CustomCalendarEvent;
struct ProjectItem;
struct TagItem;

namespace ClientRules {

// The upper-cased first grapheme of the client's sort name; "#" when blank.
QString initial(const ClientItem &client);
QString initialOf(const QString &sortName);

struct ClientGroup
{
    QString letter;
    QList<ClientItem> clients;
};
// Runs of consecutive clients sharing an initial, in list order (never merged).
QList<ClientGroup> groupByInitial(const QList<ClientItem> &clients);

// The clients whose display name holds the search text (case aside, accents
// count); the whole list for an empty text (not trimmed).
QList<ClientItem> pickerMatches(const QList<ClientItem> &clients, const QString &searchText);

// Counters of a client card.
struct ClientStats
{
    int active = 0;
    int quotes = 0;
    int invoices = 0;
    bool operator==(const ClientStats &) const = default;
};
// By client: projects whose status is not exactly "Terminé", quotes and
// invoices. A client without projects or documents has no entry.
QHash<QUuid, ClientStats> clientStats(const QList<ProjectItem> &projects,
                                      const QList<CommercialDocumentItem> &documents);

// The tags of the client in the order of the tag list.
QList<TagItem> tagsOfClient(const ClientItem &client, const QList<TagItem> &clientTags);

// Linked records, in store order.
QList<ProjectItem> linkedProjects(const ClientItem &client, const QList<ProjectItem> &projects);
QList<CommercialDocumentItem> linkedDocuments(const ClientItem &client,
                                              const QList<CommercialDocumentItem> &documents);

struct DocumentLists
{
    QList<CommercialDocumentItem> quotes;
    QList<CommercialDocumentItem> invoices;
};
DocumentLists splitDocuments(const QList<CommercialDocumentItem> &documents);

struct ActivityLists
{
    QList<ProjectItem> active;
    QList<ProjectItem> upcoming;
    QList<ProjectItem> finished;
    QList<ProjectItem> cancelled;
    int total() const;
};
// Cancelled first, then "Terminé", then "À venir" (exact texts), else active.
ActivityLists splitProjects(const QList<ProjectItem> &projects);

// The calendar events linked to the client, earliest first (stable).
QList<CustomCalendarEvent> linkedEvents(const ClientItem &client, const QList<CustomCalendarEvent> &events);

// The activity sub-tabs: key, title, empty symbol, empty text.
struct ActivityTab
{
    QString key;
    QString title;
    QString emptySymbol;
    QString emptyText;
};
const QList<ActivityTab> &activityTabs();
// "En cours (3)", or the title alone below 1.
QString activityTabLabel(const QString &title, int count);

// Label and value rows of the general section (the tags row aside).
QList<QPair<QString, QString>> generalInfoRows(const ClientItem &client);

// The links built from stored addresses and numbers, for every screen: one
// builder per kind of link.
// "mailto:" with the address (trimmed) and the optional subject and body
// percent-encoded, so that stored text cannot add recipients, headers or
// attachments; nothing for an empty address without subject or body.
std::optional<QUrl> mailtoURL(const QString &email, const QString &subject = QString(), const QString &body = QString());
// "tel:" with the number's digits and a leading "+" only; nothing when no digit is left.
std::optional<QUrl> telURL(const QString &phone);

} // namespace ClientRules
