/*
 * Computes what the clients screens show from the records handed in; the functions keep no results
 * between calls and leave their input unchanged. Clients are searched and grouped for the picker,
 * counted and matched with tags for the cards, and joined with their projects, documents and
 * events for the detail panel. For the panel, the linked functions first pick one client's records
 * and the split functions then sort them into lists. Projects are classed by exact French status
 * texts, and the link builders return nothing when no link can be made.
 */
#include "client_rules.h"

#include "model/calendar_records.h"
#include "model/document_records.h"
#include "model/project_records.h"
#include "model/tag_client_records.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace ClientRules {

namespace {

// Both texts are compared with ==, so case and accents count: "Termine" or "terminé" is not a
// finished status.
const QString finishedStatus = QStringLiteral("Terminé");
const QString upcomingStatus = QStringLiteral("À venir");

} // namespace

QString initial(const ClientItem &client)
{
    return initialOf(client.sortName());
}

QString initialOf(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("#");
    // A grapheme can span several QChars: an "e" followed by a combining acute accent stays one
    // letter here, where a plain left(1) would lose the accent. "élan" gives "É".
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = finder.toNextBoundary();
    return name.left(end > 0 ? end : 1).toUpper();
}

QList<ClientGroup> groupByInitial(const QList<ClientItem> &clients)
{
    QList<ClientGroup> groups;
    for (const ClientItem &client : clients) {
        const QString letter = initial(client);
        // Only the last group is compared, so the order of the input decides. Initials A, A, B, A
        // give three groups: A with two clients, B with one, then a second A. A caller that wants
        // one group per letter must pass a list where equal initials are adjacent.
        if (groups.isEmpty() || groups.constLast().letter != letter)
            groups.append({letter, {}});
        groups.last().clients.append(client);
    }
    return groups;
}

QList<ClientItem> pickerMatches(const QList<ClientItem> &clients, const QString &searchText)
{
    if (searchText.isEmpty())
        return clients;
    QList<ClientItem> matches;
    for (const ClientItem &client : clients) {
        // "dup" finds "Dupont", but "helene" does not find "Hélène".
        if (client.displayName().contains(searchText, Qt::CaseInsensitive))
            matches.append(client);
    }
    return matches;
}

QHash<QUuid, ClientStats> clientStats(const QList<ProjectItem> &projects,
                                      const QList<CommercialDocumentItem> &documents)
{
    QHash<QUuid, ClientStats> stats;
    for (const ProjectItem &project : projects) {
        if (!project.linkedClientID)
            continue;
        // operator[] creates the entry, so a client whose projects are all finished has one with
        // active at 0. The status text alone decides; isCancelled is not read here.
        ClientStats &entry = stats[*project.linkedClientID];
        if (project.status != finishedStatus)
            ++entry.active;
    }
    for (const CommercialDocumentItem &document : documents) {
        if (!document.clientID)
            continue;
        ClientStats &entry = stats[*document.clientID];
        // Any kind other than invoice counts as a quote. splitDocuments makes the same choice, and
        // the two must stay alike for the card's counters to match the panel's lists.
        if (document.kind == CommercialDocumentKind::invoice)
            ++entry.invoices;
        else
            ++entry.quotes;
    }
    return stats;
}

QList<TagItem> tagsOfClient(const ClientItem &client, const QList<TagItem> &clientTags)
{
    const QSet<QUuid> ids(client.tagIDs.cbegin(), client.tagIDs.cend());
    QList<TagItem> tags;
    QSet<QUuid> seen;
    // Walking the tag list rather than the client's identifiers gives the order: a client with C,
    // A and a tag list A, B, C gets A, C. An identifier that the list does not hold yields
    // nothing, and a tag listed twice is taken once.
    for (const TagItem &tag : clientTags) {
        if (ids.contains(tag.id) && !seen.contains(tag.id)) {
            seen.insert(tag.id);
            tags.append(tag);
        }
    }
    return tags;
}

QList<ProjectItem> linkedProjects(const ClientItem &client, const QList<ProjectItem> &projects)
{
    QList<ProjectItem> linked;
    for (const ProjectItem &project : projects) {
        if (project.linkedClientID && *project.linkedClientID == client.id)
            linked.append(project);
    }
    return linked;
}

QList<CommercialDocumentItem> linkedDocuments(const ClientItem &client,
                                              const QList<CommercialDocumentItem> &documents)
{
    QList<CommercialDocumentItem> linked;
    for (const CommercialDocumentItem &document : documents) {
        if (document.clientID && *document.clientID == client.id)
            linked.append(document);
    }
    return linked;
}

DocumentLists splitDocuments(const QList<CommercialDocumentItem> &documents)
{
    DocumentLists lists;
    for (const CommercialDocumentItem &document : documents)
        (document.kind == CommercialDocumentKind::invoice ? lists.invoices : lists.quotes).append(document);
    return lists;
}

int ActivityLists::total() const
{
    return int(active.size() + upcoming.size() + finished.size() + cancelled.size());
}

ActivityLists splitProjects(const QList<ProjectItem> &projects)
{
    ActivityLists lists;
    for (const ProjectItem &project : projects) {
        // The first test that fits wins, so a cancelled project whose status is "Terminé" goes to
        // cancelled only. Each project lands in exactly one list, which lets total() add the four
        // sizes without counting one twice. An unknown or empty status ends in active.
        if (project.isCancelled)
            lists.cancelled.append(project);
        else if (project.status == finishedStatus)
            lists.finished.append(project);
        else if (project.status == upcomingStatus)
            lists.upcoming.append(project);
        else
            lists.active.append(project);
    }
    return lists;
}

QList<CustomCalendarEvent> linkedEvents(const ClientItem &client, const QList<CustomCalendarEvent> &events)
{
    QList<CustomCalendarEvent> linked;
    for (const CustomCalendarEvent &event : events) {
        if (event.linkedClientIDs.contains(client.id))
            linked.append(event);
    }
    std::stable_sort(linked.begin(), linked.end(),
                     [](const CustomCalendarEvent &a, const CustomCalendarEvent &b) { return a.date < b.date; });
    return linked;
}

const QList<ActivityTab> &activityTabs()
{
    // The order matters beyond display: ClientsState::detail pairs these entries by position with
    // its own array of project lists, so a tab added, removed or moved here needs the same change
    // there. The list is built on the first call and shared by later ones.
    static const QList<ActivityTab> tabs = {
        {QStringLiteral("active"), QStringLiteral("En cours"), QStringLiteral("clock"),
         QStringLiteral("Associez une activité à ce client pour la visualiser ici.")},
        {QStringLiteral("upcoming"), QStringLiteral("À venir"), QStringLiteral("clock.badge"),
         QStringLiteral("Les activités planifiées mais pas encore démarrées apparaîtront ici.")},
        {QStringLiteral("finished"), QStringLiteral("Finalisé"), QStringLiteral("checkmark.circle"),
         QStringLiteral("Les activités finalisées de ce client apparaîtront ici.")},
        {QStringLiteral("cancelled"), QStringLiteral("Annulé"), QStringLiteral("xmark.circle"),
         QStringLiteral("Les activités annulées de ce client apparaîtront ici.")},
    };
    return tabs;
}

QString activityTabLabel(const QString &title, int count)
{
    return count < 1 ? title : QStringLiteral("%1 (%2)").arg(title).arg(count);
}

QList<QPair<QString, QString>> generalInfoRows(const ClientItem &client)
{
    const bool business = client.kind == ClientKind::professionnel;
    const auto orUnset = [](const QString &value, const QString &unset) { return value.isEmpty() ? unset : value; };
    const QString unset = QStringLiteral("Non renseigné");
    QList<QPair<QString, QString>> rows;
    if (business)
        rows.append({QStringLiteral("Entreprise"), orUnset(client.company, QStringLiteral("Non renseignée"))});
    else
        rows.append({QStringLiteral("Nom"), client.displayName()});
    // Email and phone keep their row when empty, with the unset text as value; the address row
    // below is left out when both of its lines are empty.
    rows.append({QStringLiteral("Email"), orUnset(client.email, unset)});
    rows.append({QStringLiteral("Téléphone"), orUnset(client.phone, unset)});
    QStringList address;
    for (const QString &line : {client.addressLine1, client.addressLine2}) {
        if (!line.isEmpty())
            address.append(line);
    }
    if (!address.isEmpty())
        rows.append({QStringLiteral("Adresse"), address.join(QStringLiteral(", "))});
    if (business)
        rows.append({QStringLiteral("SIRET"), orUnset(client.siret, unset)});
    return rows;
}

std::optional<QUrl> mailtoURL(const QString &email, const QString &subject, const QString &body)
{
    const QString trimmed = email.trimmed();
    // A message without recipient still opens when it has a text to carry.
    if (trimmed.isEmpty() && subject.isEmpty() && body.isEmpty())
        return std::nullopt;
    // Every character but the unreserved ones and "@" is escaped, so that an
    // address cannot add headers ("?subject=…") or another recipient.
    QByteArray text = QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(trimmed, QByteArrayLiteral("@"));
    // The first part that has a text takes "?" and the next one "&": subject "Devis" with body
    // "Bonjour" gives "?subject=Devis&body=Bonjour", and a body alone gives "?body=Bonjour".
    QByteArray separator = QByteArrayLiteral("?");
    for (const auto &[name, value] : {std::pair{QByteArrayLiteral("subject"), subject}, std::pair{QByteArrayLiteral("body"), body}}) {
        if (value.isEmpty())
            continue;
        text += separator + name + '=' + QUrl::toPercentEncoding(value);
        separator = QByteArrayLiteral("&");
    }
    // The text is already percent-encoded, so it is parsed as such; strict mode refuses malformed
    // input instead of repairing it.
    const QUrl url = QUrl::fromEncoded(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

namespace {

// The digits of a number and a leading "+": nothing else reaches a link.
std::optional<QString> dialledNumber(const QString &phone)
{
    // A "+" is kept only while nothing has been collected, so "+33 6-12" gives "+33612" and
    // "06+12" gives "0612". Only the ASCII digits 0 to 9 pass.
    QString number;
    for (const QChar c : phone) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            number.append(c);
        else if (c == QLatin1Char('+') && number.isEmpty())
            number.append(c);
    }
    // A lone "+" has no digit to dial and counts as no number.
    if (number.isEmpty() || number == QLatin1String("+"))
        return std::nullopt;
    return number;
}

} // namespace

std::optional<QUrl> telURL(const QString &phone)
{
    const std::optional<QString> number = dialledNumber(phone);
    if (!number)
        return std::nullopt;
    return QUrl(QStringLiteral("tel:") + *number, QUrl::StrictMode);
}

} // namespace ClientRules
