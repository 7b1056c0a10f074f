#pragma once

// The activities list: archive switch, type tab, status, tag, client and
// end-date period filters, the stored order, the list search; its year and
// month menus and the colour of a status text.

#include "lists/list_search.h"
#include "model/enums.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

struct ClientItem;
struct ListData;
struct ProjectItem;

struct ProjectFilters
{
    bool showArchivedProjects = false;                      // true: finished activities only
    QString selectedProjectTab = QStringLiteral("Tous");    // "Clients", "Autre", anything else: all
    QSet<QString> selectedProjectStatusFilter;              // status texts kept (current activities only)
    QSet<QUuid> selectedProjectTagFilter;                   // with ListIds::noTag
    std::optional<QUuid> selectedProjectClientFilter;
    std::optional<int> selectedProjectYearFilter;           // year of endDate
    std::optional<int> selectedProjectMonthFilter;          // 1…12, only with a year
    QString projectSortOrderRaw = QStringLiteral("recentFirst");
    QString searchText;

    // The clear-all button: year, month, statuses, tags and client. The archive
    // switch, the tab and the search text stay.
    void clearAll();

    bool operator==(const ProjectFilters &) const = default;
};

// Positions in data.projects of the listed activities, in display order.
QList<qsizetype> filteredProjectIndices(const ListData &data, const ProjectFilters &filters);
QList<ProjectItem> filteredProjects(const ListData &data, const ProjectFilters &filters);

// The search fields of one activity (tag names by identifier from the client
// then the personal activity tags).
SearchFields projectSearchFields(const ListData &data, const ProjectItem &project);
bool projectMatchesSearch(const ListData &data, const ProjectItem &project, const QString &searchText);

// Years of every activity's end date, newest first.
QList<int> projectYears(const ListData &data);
// No year: 1…12; else the months of the end dates in that year, ascending.
QList<int> projectMonths(const ListData &data, std::optional<int> selectedYear);

// Colour of the first project status whose name, trimmed of spaces and tabs and
// lower-cased, equals the text treated the same way; nothing (gray) otherwise.
std::optional<TagColorOption> projectStatusColor(const ListData &data, const QString &status);

// Client filter of the projects page: the clients that a non-personal activity
// links to, by sort name.
QList<ClientItem> projectClientFilterChoices(const ListData &data);
// The identifiers of those clients.
QSet<QUuid> projectFilterClientIDs(const ListData &data);
