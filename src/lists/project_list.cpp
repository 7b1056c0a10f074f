/*
 * Walks the activities of one ListData snapshot, keeps the positions of those that pass the
 * filters and the search, then puts these in the stored order. The other functions read the same
 * kind of snapshot for the year, month and client menus, for a status colour and for the search
 * fields of a single activity. Nothing here keeps state of its own between calls, so positions are
 * meaningful only with the snapshot they were computed from.
 */
#include "lists/project_list.h"

#include "lists/client_service_lists.h"
#include "lists/list_cache.h"
#include "lists/list_data.h"
#include "lists/list_lookups.h"
#include "lists/list_orders.h"
#include "model/text_equality.h"

namespace {

// An activity counts as archived through this status text alone; there is no separate flag.
const QString finishedStatus = QStringLiteral("Terminé");
const QString personalType = QStringLiteral("Personnel");

// QSet compares code units, so "é" stored as one character and "e" followed by a combining accent
// would be two different keys. Both the set of wanted statuses and the status looked up must go
// through here.
QString composed(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

// Activity search, with the look-ups of one evaluation.
class ProjectSearch
{
public:
    // Holds a reference to `search`, which must outlive this object; the tag names are copied into
    // one map here so that matches() doesn't rebuild them per activity.
    ProjectSearch(const ListData &data, const ListSearch &search)
        : m_search(search)
        , m_tagNames(ListLookups::tagNames({&data.clientProjectTags, &data.personalProjectTags}))
        , m_clients(data.cache().clientNames(data.clients))
    {
    }

    // Title, info, notes and status are tested first, one field at a time, and the tag and client
    // look-ups run only when these fail.
    bool matches(const ProjectItem &project) const
    {
        if (m_search.matches({project.title}) || m_search.matches({project.info})
            || m_search.matches({project.notes}) || m_search.matches({project.status}))
            return true;
        m_search.beginField();
        // The names of all the activity's tags go into one field that is tested once; an
        // identifier without a known tag adds nothing.
        for (const QUuid &id : project.tagIDs) {
            const auto it = m_tagNames.constFind(id);
            if (it != m_tagNames.cend())
                m_search.appendText(it.value());
        }
        if (m_search.fieldMatches())
            return true;
        if (!project.linkedClientID)
            return false;
        // A link to a client that is absent from the snapshot is no match, not an error.
        const auto client = m_clients.positions.constFind(*project.linkedClientID);
        return client != m_clients.positions.cend() && m_search.matchesLowered(m_clients.displayNames.at(client.value()));
    }

private:
    const ListSearch &m_search;
    QHash<QUuid, QString> m_tagNames;
    const ClientNames &m_clients;
};

} // namespace

void ProjectFilters::clearAll()
{
    selectedProjectYearFilter.reset();
    selectedProjectMonthFilter.reset();
    selectedProjectStatusFilter.clear();
    selectedProjectTagFilter.clear();
    selectedProjectClientFilter.reset();
}

QList<qsizetype> filteredProjectIndices(const ListData &data, const ProjectFilters &filters)
{
    // Stays empty in the archive view, which turns the status test below off: the rows there all
    // have the finished status, so a selection left over from the current view would otherwise
    // empty the list.
    QSet<QString> statuses;
    if (!filters.showArchivedProjects) {
        for (const QString &status : filters.selectedProjectStatusFilter)
            statuses.insert(composed(status));
    }
    const bool clientsTab = filters.selectedProjectTab == QLatin1String("Clients");
    const bool otherTab = filters.selectedProjectTab == QLatin1String("Autre");
    const ListSearch search(filters.searchText);
    // Filled only when there is search text, so an unsearched list doesn't pay for the look-ups.
    std::optional<ProjectSearch> projectSearch;
    if (!search.isEmpty())
        projectSearch.emplace(data, search);

    const LocalCalendar calendar;
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < data.projects.size(); ++i) {
        const ProjectItem &project = data.projects.at(i);
        if (textsEqual(project.status, finishedStatus) != filters.showArchivedProjects)
            continue;
        // With "Autre" only personal activities pass, with "Clients" only the others; for any
        // other tab text both flags are false and the type isn't looked at.
        if ((clientsTab || otherTab) && textsEqual(project.type, personalType) != otherTab)
            continue;
        if (!statuses.isEmpty() && !statuses.contains(composed(project.status)))
            continue;
        if (!passesSelection(filters.selectedProjectTagFilter, ListIds::noTag, project.tagIDs))
            continue;
        // Both sides are optionals: an activity without a client differs from any chosen client
        // and is dropped.
        if (filters.selectedProjectClientFilter && project.linkedClientID != filters.selectedProjectClientFilter)
            continue;
        // The month is read only inside the year test, so a month without a year has no effect.
        // With year 2024 and month 3, an end date of 31 March 2024 passes, while April 2024 or no
        // end date is dropped.
        if (filters.selectedProjectYearFilter) {
            if (!project.endDate)
                continue;
            const QDate end = calendar.date(*project.endDate);
            if (end.year() != *filters.selectedProjectYearFilter)
                continue;
            if (filters.selectedProjectMonthFilter && end.month() != *filters.selectedProjectMonthFilter)
                continue;
        }
        // Searching before ordering keeps the same records in the same order
        // (the order is stable and the search a filter) and sorts fewer.
        if (projectSearch && !projectSearch->matches(project))
            continue;
        positions.append(i);
    }
    // Reorders the positions in place, so the title is fetched through the position and not
    // through the index within the filtered list.
    applyStoredOrder(positions, storedSortOrder(filters.projectSortOrderRaw),
                     [&](qsizetype i) { return data.projects.at(i).title; });
    return positions;
}

QList<ProjectItem> filteredProjects(const ListData &data, const ProjectFilters &filters)
{
    return recordsAt(data.projects, filteredProjectIndices(data, filters));
}

// Builds the tag map on each call, which suits one activity; the list goes through ProjectSearch
// to build it once for all.
SearchFields projectSearchFields(const ListData &data, const ProjectItem &project)
{
    const QHash<QUuid, QString> names = ListLookups::tagNames({&data.clientProjectTags, &data.personalProjectTags});
    QStringList tags;
    for (const QUuid &id : project.tagIDs) {
        const auto it = names.constFind(id);
        if (it != names.cend())
            tags.append(it.value());
    }
    // A missing client name becomes an empty text, so the field is present either way.
    return {
        {SearchScopeField::title, {project.title}},
        {SearchScopeField::description, {project.info}},
        {SearchScopeField::tags, tags},
        {SearchScopeField::notes, {project.notes}},
        {SearchScopeField::linkedClient, {clientDisplayName(data, project.linkedClientID).value_or(QString())}},
        {SearchScopeField::status, {project.status}},
    };
}

bool projectMatchesSearch(const ListData &data, const ProjectItem &project, const QString &searchText)
{
    return ListSearch(searchText).matches(projectSearchFields(data, project));
}

// Activities without an end date add no year. End dates in 2023, 2025 and 2023 give 2025, 2023.
QList<int> projectYears(const ListData &data)
{
    const LocalCalendar calendar;
    QList<int> years;
    for (const ProjectItem &project : data.projects) {
        if (project.endDate)
            years.append(calendar.date(*project.endDate).year());
    }
    return distinctDescending(years);
}

QList<int> projectMonths(const ListData &data, std::optional<int> selectedYear)
{
    // The full year is offered even when no activity has an end date.
    if (!selectedYear)
        return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const LocalCalendar calendar;
    QList<int> months;
    for (const ProjectItem &project : data.projects) {
        if (!project.endDate)
            continue;
        const QDate end = calendar.date(*project.endDate);
        if (end.year() == *selectedYear)
            months.append(end.month());
    }
    return distinctAscending(months);
}

std::optional<TagColorOption> projectStatusColor(const ListData &data, const QString &status)
{
    // The wanted text is prepared once, before the loop; each status name gets the same treatment,
    // so " En Cours" finds "en cours". When two names become equal this way, the earlier one in
    // projectStatuses gives the colour.
    const QString wanted = loweredText(trimmedSpacesAndTabs(status));
    for (const TagItem &tag : data.projectStatuses) {
        if (textsEqual(loweredText(trimmedSpacesAndTabs(tag.name)), wanted))
            return tag.color;
    }
    return std::nullopt;
}

// Personal activities are left out even when they carry a client link. The identifiers aren't
// checked against data.clients here.
QSet<QUuid> projectFilterClientIDs(const ListData &data)
{
    QSet<QUuid> linked;
    for (const ProjectItem &project : data.projects) {
        if (project.linkedClientID && !textsEqual(project.type, personalType))
            linked.insert(*project.linkedClientID);
    }
    return linked;
}

QList<ClientItem> projectClientFilterChoices(const ListData &data)
{
    return clientsByName(data, projectFilterClientIDs(data));
}
