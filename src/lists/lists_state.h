#pragma once

// Filter state of the list screens and the lists computed from the store with
// it: QML reaches them as contentView.lists.<name>. The lists follow every
// change of the store, of the filters and of the sort orders kept in the user
// settings; changes made together are computed once, on the next turn of the
// event loop (refresh() computes at once).
//
// Identifier sets are lists of identifier texts (any case, with or without
// braces); an absent identifier is the empty text; an absent year or month is
// 0; an absent kind or alert state is the empty text.

#include "lists/client_service_lists.h"
#include "lists/document_list.h"
#include "lists/list_data.h"
#include "lists/project_list.h"
#include "lists/stock_list.h"
#include "platform/property.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AppDataStore;
class RecordListModel;
class SectionServices;

Q_MOC_INCLUDE("lists/record_list_model.h")

class ListsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")

    // The list search text of the page header, shared by every list; each
    // section opens with it empty.
    VZ_PROPERTY(QString, searchText, setSearchText)

    // Kept in the user settings; writing one writes its key at once.
    Q_PROPERTY(QString projectSortOrderRaw READ projectSortOrderRaw WRITE setProjectSortOrderRaw NOTIFY projectSortOrderRawChanged)
    Q_PROPERTY(QString serviceSortOrderRaw READ serviceSortOrderRaw WRITE setServiceSortOrderRaw NOTIFY serviceSortOrderRawChanged)
    Q_PROPERTY(QString stockSortOrderRaw READ stockSortOrderRaw WRITE setStockSortOrderRaw NOTIFY stockSortOrderRawChanged)
    Q_PROPERTY(QString stockLevelFilterRaw READ stockLevelFilterRaw WRITE setStockLevelFilterRaw NOTIFY stockLevelFilterRawChanged)

    // Activities.
    VZ_PROPERTY(bool, showArchivedProjects, setShowArchivedProjects, false)
    VZ_PROPERTY(QString, selectedProjectTab, setSelectedProjectTab, QStringLiteral("Tous"))
    VZ_PROPERTY(QStringList, selectedProjectStatusFilter, setSelectedProjectStatusFilter)
    VZ_PROPERTY(QStringList, selectedProjectTagFilter, setSelectedProjectTagFilter)
    VZ_PROPERTY(QString, selectedProjectClientFilter, setSelectedProjectClientFilter)
    VZ_PROPERTY(int, selectedProjectYearFilter, setSelectedProjectYearFilter, 0)
    VZ_PROPERTY(int, selectedProjectMonthFilter, setSelectedProjectMonthFilter, 0)

    // Clients ("Particulier", "Professionnel" or empty) and catalogue.
    VZ_PROPERTY(QStringList, selectedClientTagFilter, setSelectedClientTagFilter)
    VZ_PROPERTY(QString, selectedClientKindFilter, setSelectedClientKindFilter)
    VZ_PROPERTY(QStringList, selectedServiceTagFilter, setSelectedServiceTagFilter)

    // Documents: kind "Devis", "Facture" or empty.
    VZ_PROPERTY(QString, selectedDocumentKindFilter, setSelectedDocumentKindFilter)
    VZ_PROPERTY(QStringList, selectedDocumentStatusFilterID, setSelectedDocumentStatusFilterID)
    VZ_PROPERTY(QString, selectedDocumentClientFilter, setSelectedDocumentClientFilter)
    VZ_PROPERTY(int, selectedDocumentYearFilter, setSelectedDocumentYearFilter, 0)
    VZ_PROPERTY(int, selectedDocumentMonthFilter, setSelectedDocumentMonthFilter, 0)
    VZ_PROPERTY(QString, documentAlertFilter, setDocumentAlertFilter)
    VZ_PROPERTY(bool, documentSortAscending, setDocumentSortAscending, false)

    // Stock (its level filter is kept in the user settings, above).
    VZ_PROPERTY(QStringList, selectedStockCategoryFilterIDs, setSelectedStockCategoryFilterIDs)
    VZ_PROPERTY(QStringList, selectedStockSubCategoryFilterIDs, setSelectedStockSubCategoryFilterIDs)
    VZ_PROPERTY(QStringList, selectedStockTagFilterID, setSelectedStockTagFilterID)
    VZ_PROPERTY(QStringList, selectedStockSubTagFilterIDs, setSelectedStockSubTagFilterIDs)

    // The lists.
    Q_PROPERTY(RecordListModel *filteredProjects READ filteredProjects CONSTANT)
    Q_PROPERTY(RecordListModel *filteredClients READ filteredClients CONSTANT)
    Q_PROPERTY(RecordListModel *filteredServices READ filteredServices CONSTANT)
    Q_PROPERTY(RecordListModel *filteredDocuments READ filteredDocuments CONSTANT)
    Q_PROPERTY(RecordListModel *displayedStockItems READ displayedStockItems CONSTANT)

    // Menus, choices and counters, all notified by `choicesChanged`.
    Q_PROPERTY(QList<int> projectYears READ projectYears NOTIFY choicesChanged)
    Q_PROPERTY(QList<int> projectMonths READ projectMonths NOTIFY choicesChanged)
    Q_PROPERTY(QList<int> documentYears READ documentYears NOTIFY choicesChanged)
    Q_PROPERTY(QList<int> documentMonths READ documentMonths NOTIFY choicesChanged)
    // Maps {id, name} of the clients offered by the client filters, by name.
    Q_PROPERTY(QVariantList projectClientFilterChoices READ projectClientFilterChoices NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList documentClientFilterChoices READ documentClientFilterChoices NOTIFY choicesChanged)
    // Maps {key, label, color} of the alert-state dropdowns ("red", "orange", "green").
    Q_PROPERTY(QVariantList invoiceQuickFilters READ invoiceQuickFilters NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList quoteQuickFilters READ quoteQuickFilters CONSTANT)
    Q_PROPERTY(bool hasCancelledProjectInvoices READ hasCancelledProjectInvoices NOTIFY choicesChanged)
    // Maps {id, name, color} of the dependent stock dropdowns (color: the stored colour name).
    Q_PROPERTY(QVariantList stockTagFilterItems READ stockTagFilterItems NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList stockSubCategoryFilterItems READ stockSubCategoryFilterItems NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList stockSubTagFilterItems READ stockSubTagFilterItems NOTIFY choicesChanged)
    // The level chips: over the stock list before the level filter.
    Q_PROPERTY(int stockCount READ stockCount NOTIFY choicesChanged)
    Q_PROPERTY(int stockInStockCount READ stockInStockCount NOTIFY choicesChanged)
    Q_PROPERTY(int stockAlmostOutCount READ stockAlmostOutCount NOTIFY choicesChanged)
    Q_PROPERTY(int stockOutOfStockCount READ stockOutOfStockCount NOTIFY choicesChanged)
    // The client kind chips: over every client.
    Q_PROPERTY(int clientCount READ clientCount NOTIFY choicesChanged)
    Q_PROPERTY(int individualClientCount READ individualClientCount NOTIFY choicesChanged)
    Q_PROPERTY(int businessClientCount READ businessClientCount NOTIFY choicesChanged)

public:
    ListsState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~ListsState() override;

    QString projectSortOrderRaw() const;
    void setProjectSortOrderRaw(const QString &value);
    QString serviceSortOrderRaw() const;
    void setServiceSortOrderRaw(const QString &value);
    QString stockSortOrderRaw() const;
    void setStockSortOrderRaw(const QString &value);
    QString stockLevelFilterRaw() const;
    void setStockLevelFilterRaw(const QString &value);
    // The header's clear button.
    Q_INVOKABLE void clearSearchText();

    RecordListModel *filteredProjects() const { return m_projects; }
    RecordListModel *filteredClients() const { return m_clients; }
    RecordListModel *filteredServices() const { return m_services; }
    RecordListModel *filteredDocuments() const { return m_documents; }
    RecordListModel *displayedStockItems() const { return m_stock; }

    QList<int> projectYears() const { return m_choices.projectYears; }
    QList<int> projectMonths() const { return m_choices.projectMonths; }
    QList<int> documentYears() const { return m_choices.documentYears; }
    QList<int> documentMonths() const { return m_choices.documentMonths; }
    QVariantList projectClientFilterChoices() const { return m_choices.projectClients; }
    QVariantList documentClientFilterChoices() const { return m_choices.documentClients; }
    QVariantList invoiceQuickFilters() const { return m_choices.invoiceQuickFilters; }
    QVariantList quoteQuickFilters() const;
    bool hasCancelledProjectInvoices() const { return m_choices.hasCancelledProjectInvoices; }
    QVariantList stockTagFilterItems() const { return m_choices.stockTags; }
    QVariantList stockSubCategoryFilterItems() const { return m_choices.stockSubCategories; }
    QVariantList stockSubTagFilterItems() const { return m_choices.stockSubTags; }
    int stockCount() const { return m_choices.stockLevels.total; }
    int stockInStockCount() const { return m_choices.stockLevels.inStock; }
    int stockAlmostOutCount() const { return m_choices.stockLevels.almostOut; }
    int stockOutOfStockCount() const { return m_choices.stockLevels.outOfStock; }
    int clientCount() const { return m_choices.clientKinds.total; }
    int individualClientCount() const { return m_choices.clientKinds.individuals; }
    int businessClientCount() const { return m_choices.clientKinds.businesses; }

    // The clear-all buttons of the filter bars.
    Q_INVOKABLE void resetProjectFilters();
    Q_INVOKABLE void resetClientFilters();
    Q_INVOKABLE void resetServiceFilters();
    Q_INVOKABLE void resetDocumentFilters();
    // Also clears the stock level filter and the search text.
    Q_INVOKABLE void resetStockFilters();
    // The invoice alert-state dropdown: choosing "cancelled" empties the status selection.
    Q_INVOKABLE void chooseInvoiceAlertFilter(const QString &key);
    // The colour of an activity status text (gray when no status has that name).
    Q_INVOKABLE QColor projectStatusColor(const QString &status) const;

    // The filter state as the list computations take it, and back.
    ProjectFilters projectFilters() const;
    void setProjectFilters(const ProjectFilters &filters);
    ClientFilters clientFilters() const;
    void setClientFilters(const ClientFilters &filters);
    ServiceFilters serviceFilters() const;
    void setServiceFilters(const ServiceFilters &filters);
    DocumentFilters documentFilters() const;
    void setDocumentFilters(const DocumentFilters &filters);
    StockFilters stockFilters() const;
    void setStockFilters(const StockFilters &filters);

    // The store's lists as the lists last read them.
    const ListData &listData() const { return m_data; }
    // The day the alert states count from; the current day unless a test sets it.
    void setTodayProvider(std::function<QDate()> today);
    // Computes whatever waits to be computed, now.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void choicesChanged();
    void projectSortOrderRawChanged();
    void serviceSortOrderRawChanged();
    void stockSortOrderRawChanged();
    void stockLevelFilterRawChanged();

private:
    enum Part : unsigned {
        ProjectsPart = 1,
        ClientsPart = 2,
        ServicesPart = 4,
        DocumentsPart = 8,
        StockPart = 16,
        MenusPart = 32,     // menus, client filter choices, alert choices, client counts
        StockChipsPart = 64, // dependent stock dropdowns and level counts
        ListParts = ProjectsPart | ClientsPart | ServicesPart | DocumentsPart | StockPart,
        AllParts = 127,
    };
    struct Choices
    {
        QList<int> projectYears;
        QList<int> projectMonths;
        QList<int> documentYears;
        QList<int> documentMonths;
        QVariantList projectClients;
        QVariantList documentClients;
        QVariantList invoiceQuickFilters;
        bool hasCancelledProjectInvoices = false;
        QVariantList stockTags;
        QVariantList stockSubCategories;
        QVariantList stockSubTags;
        StockLevelCounts stockLevels;
        ClientKindCounts clientKinds;
        bool operator==(const Choices &) const = default;
    };

    void connectStore();
    void connectFilters();
    // Marks parts to compute again; `records`: the store's records changed.
    void invalidate(unsigned parts, bool records = false);
    void scheduleMidnight();
    QColor tagColor(std::optional<TagColorOption> option) const;

    AppDataStore *m_store;
    SectionServices *m_window;
    ListData m_data;
    RecordListModel *m_projects = nullptr;
    RecordListModel *m_clients = nullptr;
    RecordListModel *m_services = nullptr;
    RecordListModel *m_documents = nullptr;
    RecordListModel *m_stock = nullptr;
    Choices m_choices;
    // The clients behind the two client filter menus: the menus (sorted,
    // one entry per client) are made again only when these or the clients
    // themselves change, not on every change of the documents or activities.
    QSet<QUuid> m_projectMenuClientIDs;
    QSet<QUuid> m_documentMenuClientIDs;
    bool m_clientMenusStale = true;
    // A client menu made again after a change of the clients is kept when it
    // lists the same clients under the same names.
    struct ClientMenu
    {
        QList<qsizetype> positions;
        QStringList names;
    };
    ClientMenu m_projectClientMenu;
    ClientMenu m_documentClientMenu;
    // The lists and filters the year and month menus were read from.
    struct PeriodMenus
    {
        QList<ProjectItem> projects;
        QList<CommercialDocumentItem> documents;
        int projectYear = -1;
        int documentYear = -1;
        bool made = false;
    };
    PeriodMenus m_periodMenus;
    unsigned m_dirty = 0;
    unsigned m_recordsChanged = 0;
    bool m_storeRead = false;
    QTimer m_pending{this};
    QTimer m_midnight{this};
    std::function<QDate()> m_today;
};
