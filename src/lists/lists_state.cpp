/*
 * Keeps the rows of five record lists and the choices of their filter menus in step with the
 * store, the filters, the appearance and the calendar day. Changes go through invalidate(), which
 * collects dirty parts and starts a zero-delay timer, so that refresh() handles a burst of changes
 * in one run. refresh() rereads the m_data snapshot if the store has signalled, recomputes the
 * dirty parts and gives the models positions into that snapshot, from which their role functions
 * read. The filter properties hold plain texts, numbers and lists, which paired methods convert to
 * and from the typed structs that the filtering functions take. The sort orders and the stock
 * level filter live in the user's settings instead of in members.
 */
#include "lists_state.h"

#include "components/deadline_badges.h"
#include "components/record_lookups.h"
#include "components/record_views.h"
#include "lists/list_cache.h"
#include "lists/list_orders.h"
#include "lists/record_list_model.h"
#include "model/record_ids.h"
#include "platform/app_settings.h"
#include "platform/settings_writes.h"
#include "section/section_services.h"
#include "store/app_data_store.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// QUuid::fromString gives the null identifier for text it can't parse, so an empty text and a
// malformed one both come back as no identifier.
std::optional<QUuid> optionalID(const QString &text)
{
    const QUuid id = QUuid::fromString(text);
    return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
}

// The inverse of optionalID: no identifier becomes the empty text, which optionalID reads back as
// none.
QString optionalIDText(const std::optional<QUuid> &id)
{
    return id ? idText(*id) : QString();
}

// Zero and below stand for no choice: 0 gives nullopt, 3 gives 3. The filter setters write
// value_or(0), so a missing year or month survives the round trip.
std::optional<int> optionalNumber(int value)
{
    return value > 0 ? std::optional<int>(value) : std::nullopt;
}

// A missing date gives an invalid QVariant rather than a valid one that holds an invalid date, so
// a reader can tell that there is none.
QVariant optionalDate(const std::optional<QDateTime> &date)
{
    return date ? QVariant(*date) : QVariant();
}

template<class T>
QVariant optionalValue(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The clients at those positions with their names, kept by the lists' cache.
QVariantList clientChoices(const ListData &data, const QList<qsizetype> &positions)
{
    // shownNames runs parallel to data.clients, so one position indexes both. The positions must
    // therefore come from this same snapshot.
    const ClientNames &names = data.cache().clientNames(data.clients);
    QVariantList choices;
    choices.reserve(positions.size());
    for (const qsizetype position : positions)
        choices.append(QVariantMap{{QStringLiteral("id"), idText(data.clients.at(position).id)},
                                   {QStringLiteral("name"), names.shownNames.at(position)}});
    return choices;
}

template<class T>
QVariantList namedItems(const QList<T> &items)
{
    QVariantList out;
    for (const T &item : items) {
        QVariantMap entry{{QStringLiteral("id"), idText(item.id)}, {QStringLiteral("name"), item.name}};
        // Tested at compile time: a type without a color member still compiles here, and its
        // entries simply carry no "color" key.
        if constexpr (requires { item.color; })
            entry.insert(QStringLiteral("color"), rawValue(item.color));
        out.append(entry);
    }
    return out;
}

QVariantList alertChoices(const QList<AlertStateChoice> &choices)
{
    QVariantList out;
    for (const AlertStateChoice &choice : choices)
        out.append(QVariantMap{{QStringLiteral("key"), choice.key},
                               {QStringLiteral("label"), choice.label},
                               {QStringLiteral("color"), choice.color}});
    return out;
}

// The name under which the client at that identifier shows, or the empty text.
QString clientName(const ListData &data, const std::optional<QUuid> &id)
{
    // A record with no client and a record whose client is no longer in the list both end as the
    // empty text. The lookup below covers the second case.
    if (!id)
        return {};
    const ClientNames &names = data.cache().clientNames(data.clients);
    const auto it = names.positions.constFind(*id);
    return it == names.positions.cend() ? QString() : data.clients.at(it.value()).displayName();
}

// The closure captures the pointer to the member, not a list, so it reads whichever snapshot it is
// handed. The position must be valid in that snapshot, as at() does not accept one out of range.
template<class T>
std::function<QUuid(const ListData &, qsizetype)> idOf(QList<T> ListData::*list)
{
    return [list](const ListData &data, qsizetype position) { return (data.*list).at(position).id; };
}

} // namespace

// Builds the models with their roles, then the timers and connections, and ends by marking all
// parts dirty. No rows are computed here: the first fill happens in refresh(), once the event loop
// runs the pending timer.
ListsState::ListsState(AppDataStore *store, SectionServices *services, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_window(services)
    , m_today([] { return QDate::currentDate(); })
{
    using Role = RecordListModel::Role;
    // The explicit reference return type matters: with a deduced one the lambda would copy a whole
    // ProjectItem for each role read. The accessors of the other four models do the same.
    auto project = [](const ListData &d, qsizetype p) -> const ProjectItem & { return d.projects.at(p); };
    m_projects = new RecordListModel(
        idOf(&ListData::projects),
        {
            Role{"title", [=](const ListData &d, qsizetype p) { return QVariant(project(d, p).title); }},
            Role{"info", [=](const ListData &d, qsizetype p) { return QVariant(project(d, p).info); }},
            Role{"type", [=](const ListData &d, qsizetype p) { return QVariant(project(d, p).type); }},
            Role{"status", [=](const ListData &d, qsizetype p) { return QVariant(project(d, p).status); }},
            Role{"statusColor",
                 [=, this](const ListData &d, qsizetype p) {
                     // The leading :: picks the free function over the member of the same name.
                     // tagColor() then applies the current appearance mode, which is why this role
                     // captures this.
                     return QVariant(tagColor(::projectStatusColor(d, project(d, p).status)));
                 }},
            Role{"clientName",
                 [=](const ListData &d, qsizetype p) { return QVariant(clientName(d, project(d, p).linkedClientID)); }},
            Role{"tagIDs", [=](const ListData &d, qsizetype p) { return QVariant(idTexts(project(d, p).tagIDs)); }},
            Role{"endDate", [=](const ListData &d, qsizetype p) { return optionalDate(project(d, p).endDate); }},
            Role{"isCancelled", [=](const ListData &d, qsizetype p) { return QVariant(project(d, p).isCancelled); }},
            Role{"iconName", [=](const ListData &d, qsizetype p) { return optionalValue(project(d, p).iconName); }},
            Role{"photoURL", [=](const ListData &d, qsizetype p) { return optionalValue(project(d, p).photoURL); }},
        },
        this);

    auto client = [](const ListData &d, qsizetype p) -> const ClientItem & { return d.clients.at(p); };
    m_clients = new RecordListModel(
        idOf(&ListData::clients),
        {
            Role{"displayName", [=](const ListData &d, qsizetype p) { return QVariant(client(d, p).displayName()); }},
            Role{"sortName", [=](const ListData &d, qsizetype p) { return QVariant(client(d, p).sortName()); }},
            Role{"kind", [=](const ListData &d, qsizetype p) { return QVariant(rawValue(client(d, p).kind)); }},
            Role{"company", [=](const ListData &d, qsizetype p) { return QVariant(client(d, p).company); }},
            Role{"email", [=](const ListData &d, qsizetype p) { return QVariant(client(d, p).email); }},
            Role{"phone", [=](const ListData &d, qsizetype p) { return QVariant(client(d, p).phone); }},
            Role{"tagIDs", [=](const ListData &d, qsizetype p) { return QVariant(idTexts(client(d, p).tagIDs)); }},
            Role{"photoURL", [=](const ListData &d, qsizetype p) { return optionalValue(client(d, p).photoURL); }},
        },
        this);

    auto service = [](const ListData &d, qsizetype p) -> const ServiceItem & { return d.services.at(p); };
    m_services = new RecordListModel(
        idOf(&ListData::services),
        {
            Role{"title", [=](const ListData &d, qsizetype p) { return QVariant(service(d, p).title); }},
            Role{"description", [=](const ListData &d, qsizetype p) { return QVariant(service(d, p).description); }},
            Role{"priceTTC", [=](const ListData &d, qsizetype p) { return QVariant(service(d, p).priceTTC); }},
            Role{"tagIDs", [=](const ListData &d, qsizetype p) { return QVariant(idTexts(service(d, p).tagIDs)); }},
            Role{"iconName", [=](const ListData &d, qsizetype p) { return optionalValue(service(d, p).iconName); }},
        },
        this);

    auto document = [](const ListData &d, qsizetype p) -> const CommercialDocumentItem & {
        return d.documents.at(p);
    };
    m_documents = new RecordListModel(
        idOf(&ListData::documents),
        {
            Role{"number", [=](const ListData &d, qsizetype p) { return QVariant(document(d, p).number); }},
            Role{"kind", [=](const ListData &d, qsizetype p) { return QVariant(rawValue(document(d, p).kind)); }},
            Role{"label", [=](const ListData &d, qsizetype p) { return QVariant(RecordLookups::documentLabel(document(d, p))); }},
            Role{"statusName",
                 [=](const ListData &d, qsizetype p) {
                     const std::optional<TagItem> tag = documentStatusTag(d, document(d, p));
                     return QVariant(tag ? tag->name : QStringLiteral("Sans statut"));
                 }},
            Role{"statusColor",
                 [=, this](const ListData &d, qsizetype p) {
                     const std::optional<TagItem> tag = documentStatusTag(d, document(d, p));
                     // A document without a status tag passes nullopt, which tagColor() shows as
                     // gray, next to the fallback text given by the role above.
                     return QVariant(tagColor(tag ? std::optional<TagColorOption>(tag->color) : std::nullopt));
                 }},
            Role{"clientName",
                 [=](const ListData &d, qsizetype p) { return QVariant(clientName(d, document(d, p).clientID)); }},
            Role{"issueDate", [=](const ListData &d, qsizetype p) { return QVariant(document(d, p).issueDate); }},
            Role{"validityDate",
                 [=](const ListData &d, qsizetype p) { return optionalDate(document(d, p).validityDate); }},
            Role{"dueDate", [=](const ListData &d, qsizetype p) { return QVariant(documentDueDay(document(d, p))); }},
            Role{"isInvoiceOfCancelledProject",
                 [=](const ListData &d, qsizetype p) { return QVariant(isInvoiceOfCancelledProject(d, document(d, p))); }},
            // The card's badge: the quote's validity, else the invoice's due date.
            Role{"deadlineBadge",
                 [=, this](const ListData &d, qsizetype p) {
                     const CommercialDocumentItem &doc = document(d, p);
                     const QString status = documentStatusName(d, doc);
                     // The day is asked for when the role is read, not when the rows were set. A
                     // new day or a new provider must therefore invalidate the documents as
                     // changed records, even if the same rows stay in the same order.
                     const QDate today = m_today();
                     std::optional<DeadlineBadges::Badge> badge = DeadlineBadges::quoteValidityBadge(doc, status, today);
                     if (!badge)
                         badge = DeadlineBadges::invoiceDueBadge(doc, status, today);
                     return QVariant(RecordViews::badge(badge));
                 }},
        },
        this);

    auto item = [](const ListData &d, qsizetype p) -> const StockItem & { return d.stockItems.at(p); };
    // The level and its label depend on the snapshot's stock settings as well as on the item, so a
    // change of those settings has to invalidate this list too.
    m_stock = new RecordListModel(
        idOf(&ListData::stockItems),
        {
            Role{"title", [=](const ListData &d, qsizetype p) { return QVariant(item(d, p).title); }},
            Role{"quantity", [=](const ListData &d, qsizetype p) { return optionalValue(item(d, p).quantity); }},
            Role{"level",
                 [=](const ListData &d, qsizetype p) { return QVariant(rawValue(stockLevel(d.stockSettings, item(d, p)))); }},
            Role{"levelLabel",
                 [=](const ListData &d, qsizetype p) { return QVariant(stockLevelLabel(d.stockSettings, item(d, p))); }},
            Role{"categoryNames",
                 [=](const ListData &d, qsizetype p) { return QVariant(stockCategoryNames(d, item(d, p))); }},
            Role{"tagIDs", [=](const ListData &d, qsizetype p) { return QVariant(idTexts(item(d, p).tagIDs)); }},
            Role{"iconName", [=](const ListData &d, qsizetype p) { return optionalValue(item(d, p).iconName); }},
            Role{"photoURL", [=](const ListData &d, qsizetype p) { return optionalValue(item(d, p).photoURL); }},
        },
        this);

    // A zero interval fires once control is back in the event loop, so several setters called in a
    // row lead to a single refresh.
    m_pending.setSingleShot(true);
    m_pending.setInterval(0);
    connect(&m_pending, &QTimer::timeout, this, &ListsState::refresh);
    // Single-shot because the delay to the next midnight is worked out afresh each time. The
    // handler has to arm it again or the day would change just once.
    m_midnight.setSingleShot(true);
    connect(&m_midnight, &QTimer::timeout, this, [this] {
        // The alert states and the deadline badges move with the calendar day.
        invalidate(DocumentsPart, true);
        scheduleMidnight();
    });
    scheduleMidnight();

    connectStore();
    connectFilters();
    invalidate(AllParts, true);
}

ListsState::~ListsState() = default;

// Links each store signal to the parts that read its data, with the records flag set. A change of
// clients, for example, also marks the projects and the documents, whose rows show client names,
// and the menus that list clients.
void ListsState::connectStore()
{
    AppDataStore *store = m_store;
    auto on = [this, store](auto signal, unsigned parts) {
        connect(store, signal, this, [this, parts] {
            // Makes the next refresh() read the store again. Several signals before that run cost
            // one reading.
            m_storeRead = false;
            // Needed because a renamed client leaves the set of client identifiers in a menu
            // unchanged. A change of client tags sets the flag too but does not mark the menus, so
            // it then stays set until a pass that includes them.
            if (parts & ClientsPart)
                m_clientMenusStale = true;
            invalidate(parts, true);
        });
    };
    // Documents are marked as well because their rows tell whether an invoice belongs to a
    // cancelled project, and the menus because their years, months and clients are drawn from the
    // projects.
    on(&AppDataStore::projectsChanged, ProjectsPart | DocumentsPart | MenusPart);
    on(&AppDataStore::clientsChanged, ClientsPart | ProjectsPart | DocumentsPart | MenusPart);
    on(&AppDataStore::servicesChanged, ServicesPart);
    on(&AppDataStore::documentsChanged, DocumentsPart | MenusPart);
    on(&AppDataStore::stockItemsChanged, StockPart | StockChipsPart);
    on(&AppDataStore::clientProjectTagsChanged, ProjectsPart);
    on(&AppDataStore::personalProjectTagsChanged, ProjectsPart);
    on(&AppDataStore::clientTagsChanged, ClientsPart);
    on(&AppDataStore::serviceTagsChanged, ServicesPart);
    on(&AppDataStore::projectStatusesChanged, ProjectsPart);
    on(&AppDataStore::quoteStatusesChanged, DocumentsPart | MenusPart);
    on(&AppDataStore::invoiceStatusesChanged, DocumentsPart | MenusPart);
    on(&AppDataStore::stockCategoriesChanged, StockPart | StockChipsPart);
    on(&AppDataStore::stockSubCategoriesChanged, StockPart | StockChipsPart);
    on(&AppDataStore::stockTagsChanged, StockPart | StockChipsPart);
    on(&AppDataStore::stockSubTagsChanged, StockPart | StockChipsPart);
    on(&AppDataStore::stockSettingsChanged, StockPart | StockChipsPart);
}

// Links the filter signals to the parts they affect. The records flag stays false for them: a
// filter changes which rows show and in what order, not what the records hold.
void ListsState::connectFilters()
{
    auto on = [this](auto signal, unsigned parts) { connect(this, signal, this, [this, parts] { invalidate(parts); }); };
    // The chips count the stock list before its level filter, searched.
    on(&ListsState::searchTextChanged, ListParts | StockChipsPart);
    // The braces deduce one common type, so the signals in such a loop must share the same
    // signature. One with other parameters needs a line of its own.
    for (auto signal : {&ListsState::showArchivedProjectsChanged, &ListsState::selectedProjectTabChanged,
                        &ListsState::selectedProjectStatusFilterChanged, &ListsState::selectedProjectTagFilterChanged,
                        &ListsState::selectedProjectClientFilterChanged, &ListsState::selectedProjectMonthFilterChanged})
        on(signal, ProjectsPart);
    // The months offered depend on the year chosen, so this filter marks the menus as well as the
    // list. The document year below does the same.
    on(&ListsState::selectedProjectYearFilterChanged, ProjectsPart | MenusPart);
    on(&ListsState::selectedClientTagFilterChanged, ClientsPart);
    on(&ListsState::selectedClientKindFilterChanged, ClientsPart);
    on(&ListsState::selectedServiceTagFilterChanged, ServicesPart);
    for (auto signal : {&ListsState::selectedDocumentKindFilterChanged, &ListsState::selectedDocumentStatusFilterIDChanged,
                        &ListsState::selectedDocumentClientFilterChanged, &ListsState::selectedDocumentMonthFilterChanged,
                        &ListsState::documentAlertFilterChanged, &ListsState::documentSortAscendingChanged})
        on(signal, DocumentsPart);
    on(&ListsState::selectedDocumentYearFilterChanged, DocumentsPart | MenusPart);
    for (auto signal : {&ListsState::selectedStockCategoryFilterIDsChanged,
                        &ListsState::selectedStockSubCategoryFilterIDsChanged,
                        &ListsState::selectedStockTagFilterIDChanged, &ListsState::selectedStockSubTagFilterIDsChanged})
        on(signal, StockPart | StockChipsPart);

    on(&ListsState::projectSortOrderRawChanged, ProjectsPart);
    on(&ListsState::serviceSortOrderRawChanged, ServicesPart);
    on(&ListsState::stockSortOrderRawChanged, StockPart);
    on(&ListsState::stockLevelFilterRawChanged, StockPart);
    // Status colours follow the appearance.
    connect(m_window, &SectionServices::appearanceModeChanged, this,
            [this] { invalidate(ProjectsPart | DocumentsPart, true); });
    // Every section opens with an empty list search.
    connect(m_window, &SectionServices::selectedMenuKeyChanged, this, &ListsState::clearSearchText);
}

// Adds to what is already waiting. A search followed by a store change leaves the union of both in
// m_dirty, while m_recordsChanged holds just the parts of the second. It stays a subset of
// m_dirty, and refresh() clears the two together.
void ListsState::invalidate(unsigned parts, bool records)
{
    m_dirty |= parts;
    if (records)
        m_recordsChanged |= parts;
    m_pending.start();
}

// Aims one second past the next midnight, so that the date has changed when the handler runs. At
// 23:59:30 the delay is 31 seconds.
void ListsState::scheduleMidnight()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime next(now.date().addDays(1), QTime(0, 0, 1));
    // The lower bound keeps the timer from firing in a tight loop close to its target, and the
    // upper one keeps the value within int on a day longer than 24 hours. Firing before midnight
    // does no harm: the date is still the old one, so the next delay aims at the same midnight.
    m_midnight.start(int(std::clamp<qint64>(now.msecsTo(next), 1000, 24 * 3600 * 1000)));
}

// Replaces the source of the current day for the document filter and the deadline badges. The
// function must not be empty, since both call it without a test. The midnight timer keeps
// following the system clock.
void ListsState::setTodayProvider(std::function<QDate()> today)
{
    m_today = std::move(today);
    invalidate(DocumentsPart, true);
}

namespace {

// Whether two versions of the documents list give the same period and client
// menus: the same issue dates and clients, in the same places.
bool sameIssueDatesAndClients(const QList<CommercialDocumentItem> &a, const QList<CommercialDocumentItem> &b)
{
    // Two lists that still share one buffer are equal, which spares the walk over the items.
    if (a.isSharedWith(b))
        return true;
    if (a.size() != b.size())
        return false;
    // Compared place by place, so the same documents in another order count as a change.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const CommercialDocumentItem &x = a.at(i);
        const CommercialDocumentItem &y = b.at(i);
        // QDateTime equality compares instants, and one instant can fall on different days: 23:30
        // UTC on 31 December is 00:30 on 1 January at UTC+1. The time spec is compared too,
        // because the period menus depend on the year and month as shown.
        if (x.clientID != y.clientID || x.issueDate != y.issueDate
            || x.issueDate.timeSpec() != y.issueDate.timeSpec())
            return false;
    }
    return true;
}

} // namespace

// Brings the dirty parts up to date in one pass. A direct call does the work at once and cancels
// the queued run, and with nothing dirty it returns without reading the store.
void ListsState::refresh()
{
    m_pending.stop();
    if (!m_dirty)
        return;
    // A change of filter alone leaves m_storeRead set and reuses the snapshot. This must come
    // before any row is computed, as the positions below index into m_data.
    if (!m_storeRead) {
        m_data.readFrom(*m_store);
        m_storeRead = true;
    }
    // Both sets of flags are taken and cleared before the work starts, so an invalidate() caused
    // by the work itself, such as from a slot on choicesChanged, is kept for the next run instead
    // of being wiped at the end.
    const unsigned dirty = std::exchange(m_dirty, 0);
    const unsigned records = std::exchange(m_recordsChanged, 0);
    // The last argument tells the model whether the records behind the rows may have changed, as
    // opposed to just their selection or order.
    if (dirty & ProjectsPart)
        m_projects->setRows(m_data, filteredProjectIndices(m_data, projectFilters()), records & ProjectsPart);
    if (dirty & ClientsPart)
        m_clients->setRows(m_data, filteredClientIndices(m_data, clientFilters()), records & ClientsPart);
    if (dirty & ServicesPart)
        m_services->setRows(m_data, filteredServiceIndices(m_data, serviceFilters()), records & ServicesPart);
    if (dirty & DocumentsPart)
        m_documents->setRows(m_data, filteredDocumentIndices(m_data, documentFilters(), m_today()),
                             records & DocumentsPart);
    // The stock list and its level chips start from the same filtered items.
    const StockFilters stock = stockFilters();
    // Filled exactly when one of the two stock flags is set. Each dereference below sits under one
    // of those flags, and a new use outside them would read an empty optional.
    std::optional<QList<qsizetype>> filteredStock;
    if (dirty & (StockPart | StockChipsPart))
        filteredStock = filteredStockItemIndices(m_data, stock);
    if (dirty & StockPart)
        m_stock->setRows(m_data, displayedStockItemIndices(m_data, stock, *filteredStock), records & StockPart);
    if (dirty & (MenusPart | StockChipsPart)) {
        // Starts from the current choices, so entries not recomputed in this pass keep their value
        // and the comparison at the end finds real differences alone.
        Choices choices = m_choices;
        if (dirty & MenusPart) {
            // The periods follow the activities, the documents and the years chosen alone.
            PeriodMenus &periods = m_periodMenus;
            const int projectYear = selectedProjectYearFilter();
            const int documentYear = selectedDocumentYearFilter();
            // A document edited (a payment) mostly keeps its date and client:
            // the menus that read only those stay as they are.
            const bool projectsSame = periods.made && periods.projects.isSharedWith(m_data.projects);
            // On the first pass made is false, so neither list counts as the same and all the
            // menus get built. Projects are compared by shared buffer alone, which is stricter
            // than the item by item test used for documents.
            const bool documentsSame =
                periods.made && sameIssueDatesAndClients(periods.documents, m_data.documents);
            // A new year makes the months stale even when the projects are the same. A year of 0
            // goes in as nullopt, meaning no year chosen.
            if (!projectsSame || periods.projectYear != projectYear) {
                choices.projectYears = ::projectYears(m_data);
                choices.projectMonths = ::projectMonths(m_data, optionalNumber(projectYear));
            }
            if (!documentsSame || periods.documentYear != documentYear) {
                choices.documentYears = ::documentYears(m_data);
                choices.documentMonths = ::documentMonths(m_data, optionalNumber(documentYear));
            }
            // These copies share their buffers with m_data, which is what makes the isSharedWith
            // test work on the next pass. Holding them also forces a later write to the snapshot's
            // lists onto a new buffer, so changed data can't pass for the old.
            periods = PeriodMenus{m_data.projects, m_data.documents, projectYear, documentYear, true};
            // The clients named read only the activities and the documents: an
            // edit of the clients alone keeps them (their menus follow below).
            QSet<QUuid> projectClientIDs = projectsSame ? m_projectMenuClientIDs : ::projectFilterClientIDs(m_data);
            QSet<QUuid> documentClientIDs = documentsSame ? m_documentMenuClientIDs : ::documentFilterClientIDs(m_data);
            // The same clients under the same names: the menu as it was.
            const auto clientMenu = [this](ClientMenu &kept, QVariantList &menu, const QSet<QUuid> &ids) {
                // Works out the positions and names the menu would have now, and leaves the menu
                // alone if they match the kept ones. Editing a client's phone number, for example,
                // sets the stale flag and gets this far, but changes neither.
                ClientMenu made{clientPositionsByName(m_data, ids), {}};
                const ClientNames &names = m_data.cache().clientNames(m_data.clients);
                made.names.reserve(made.positions.size());
                for (const qsizetype position : std::as_const(made.positions))
                    made.names.append(names.shownNames.at(position));
                if (made.positions == kept.positions && made.names == kept.names
                    && menu.size() == made.positions.size())
                    return;
                // The menu is built before made is moved away, because it reads made.positions.
                // The menu and its kept description are replaced together so that the next
                // comparison is made against what is really shown.
                menu = clientChoices(m_data, made.positions);
                kept = std::move(made);
            };
            // A rename leaves the identifiers equal and shows up through the stale flag; a client
            // gaining its first project shows up through the identifiers. With neither, not even
            // the names are compared.
            if (m_clientMenusStale || projectClientIDs != m_projectMenuClientIDs)
                clientMenu(m_projectClientMenu, choices.projectClients, projectClientIDs);
            if (m_clientMenusStale || documentClientIDs != m_documentMenuClientIDs)
                clientMenu(m_documentClientMenu, choices.documentClients, documentClientIDs);
            if (m_clientMenusStale)
                choices.clientKinds = clientKindCounts(m_data.clients);
            // Stored after both comparisons above, which need the sets of the previous pass.
            m_projectMenuClientIDs = std::move(projectClientIDs);
            m_documentMenuClientIDs = std::move(documentClientIDs);
            // Cleared here, inside the menus branch, and nowhere else in this run, so a pass
            // without the menus can't lose the mark.
            m_clientMenusStale = false;
            choices.invoiceQuickFilters = alertChoices(::invoiceQuickFilters(m_data));
            choices.hasCancelledProjectInvoices = ::hasCancelledProjectInvoices(m_data);
        }
        if (dirty & StockChipsPart) {
            choices.stockTags = namedItems(::stockTagFilterItems(m_data, stock));
            choices.stockSubCategories = namedItems(::stockSubCategoryFilterItems(m_data, stock));
            choices.stockSubTags = namedItems(::stockSubTagFilterItems(m_data, stock));
            // Counts the items from before the level filter, so choosing one level does not bring
            // the counts of the others to zero.
            choices.stockLevels = stockLevelCounts(m_data, *filteredStock);
        }
        // Readers are told just when some choice differs. The new choices are stored before the
        // signal, so a slot that reads them gets the new values.
        if (!(choices == m_choices)) {
            m_choices = std::move(choices);
            Q_EMIT choicesChanged();
        }
    }
}

// Takes no records, unlike the invoice filters, so it is answered directly and has no place in
// m_choices. Without the leading :: the name would resolve to this method itself.
QVariantList ListsState::quoteQuickFilters() const
{
    return alertChoices(::quoteQuickFilters());
}

// Reads the properties into a struct, lets clearAll() decide which fields go, and writes the whole
// struct back, so the fields it spares return with the value they had. The other four resets work
// the same way.
void ListsState::resetProjectFilters()
{
    ProjectFilters filters = projectFilters();
    filters.clearAll();
    setProjectFilters(filters);
}

void ListsState::resetClientFilters()
{
    ClientFilters filters = clientFilters();
    filters.clearAll();
    setClientFilters(filters);
}

void ListsState::resetServiceFilters()
{
    ServiceFilters filters = serviceFilters();
    filters.clearAll();
    setServiceFilters(filters);
}

void ListsState::resetDocumentFilters()
{
    DocumentFilters filters = documentFilters();
    filters.clearAll();
    setDocumentFilters(filters);
}

// The stock struct also carries the level filter and the sort order kept in the settings, so
// whatever clearAll() changes there is written to the settings as well.
void ListsState::resetStockFilters()
{
    StockFilters filters = stockFilters();
    filters.clearAll();
    setStockFilters(filters);
}

// An empty key means no alert and is passed on as nullopt. The free function works on the whole
// struct rather than on the alert alone, so all the document filters are written back.
void ListsState::chooseInvoiceAlertFilter(const QString &key)
{
    DocumentFilters filters = documentFilters();
    ::chooseInvoiceAlertFilter(filters, key.isEmpty() ? std::nullopt : std::optional<QString>(key));
    setDocumentFilters(filters);
}

QColor ListsState::projectStatusColor(const QString &status) const
{
    // Holds nothing but the statuses, taken straight from the store, so the answer is current even
    // when a refresh is still pending and m_data is older.
    ListData statuses;
    statuses.projectStatuses = m_store->projectStatuses();
    return tagColor(::projectStatusColor(statuses, status));
}

QColor ListsState::tagColor(std::optional<TagColorOption> option) const
{
    // An appearance mode that matches no known value is treated as dark, and a missing colour
    // option as gray, so a colour always comes out.
    const AppAppearanceMode mode =
        fromRawValue<AppAppearanceMode>(m_window->appearanceMode()).value_or(AppAppearanceMode::dark);
    return color(option.value_or(TagColorOption::gray), mode);
}

ProjectFilters ListsState::projectFilters() const
{
    ProjectFilters f;
    f.showArchivedProjects = showArchivedProjects();
    f.selectedProjectTab = selectedProjectTab();
    f.selectedProjectStatusFilter = QSet<QString>(selectedProjectStatusFilter().cbegin(),
                                                  selectedProjectStatusFilter().cend());
    f.selectedProjectTagFilter = idSet(selectedProjectTagFilter());
    f.selectedProjectClientFilter = optionalID(selectedProjectClientFilter());
    f.selectedProjectYearFilter = optionalNumber(selectedProjectYearFilter());
    f.selectedProjectMonthFilter = optionalNumber(selectedProjectMonthFilter());
    f.projectSortOrderRaw = projectSortOrderRaw();
    // One search text serves all five filter structs. Writing back any one of them with a cleared
    // text therefore lifts the search from the other lists too.
    f.searchText = searchText();
    return f;
}

void ListsState::setProjectFilters(const ProjectFilters &f)
{
    setShowArchivedProjects(f.showArchivedProjects);
    setSelectedProjectTab(f.selectedProjectTab);
    QStringList statuses(f.selectedProjectStatusFilter.cbegin(), f.selectedProjectStatusFilter.cend());
    // A QSet has no stable order, so the texts are sorted before they are stored. The test below
    // compares sets: a property holding b, a against the set of a and b is left as it is, without
    // a call to its setter.
    statuses.sort();
    if (QSet<QString>(selectedProjectStatusFilter().cbegin(), selectedProjectStatusFilter().cend())
        != f.selectedProjectStatusFilter)
        setSelectedProjectStatusFilter(statuses);
    if (idSet(selectedProjectTagFilter()) != f.selectedProjectTagFilter)
        setSelectedProjectTagFilter(idTexts(f.selectedProjectTagFilter));
    setSelectedProjectClientFilter(optionalIDText(f.selectedProjectClientFilter));
    setSelectedProjectYearFilter(f.selectedProjectYearFilter.value_or(0));
    setSelectedProjectMonthFilter(f.selectedProjectMonthFilter.value_or(0));
    setProjectSortOrderRaw(f.projectSortOrderRaw);
    setSearchText(f.searchText);
}

ClientFilters ListsState::clientFilters() const
{
    // A kind text that matches no ClientKind gives nullopt, and so no filter by kind.
    return {idSet(selectedClientTagFilter()), fromRawValue<ClientKind>(selectedClientKindFilter()), searchText()};
}

void ListsState::setClientFilters(const ClientFilters &f)
{
    if (idSet(selectedClientTagFilter()) != f.selectedClientTagFilter)
        setSelectedClientTagFilter(idTexts(f.selectedClientTagFilter));
    setSelectedClientKindFilter(f.selectedClientKindFilter ? rawValue(*f.selectedClientKindFilter) : QString());
    setSearchText(f.searchText);
}

ServiceFilters ListsState::serviceFilters() const
{
    // The values fill the struct by position. The sort order and the search text are both texts,
    // so swapping those two fields in the struct would still compile and mix them up here.
    return {idSet(selectedServiceTagFilter()), serviceSortOrderRaw(), searchText()};
}

void ListsState::setServiceFilters(const ServiceFilters &f)
{
    if (idSet(selectedServiceTagFilter()) != f.selectedServiceTagFilter)
        setSelectedServiceTagFilter(idTexts(f.selectedServiceTagFilter));
    setServiceSortOrderRaw(f.serviceSortOrderRaw);
    setSearchText(f.searchText);
}

DocumentFilters ListsState::documentFilters() const
{
    DocumentFilters f;
    f.selectedDocumentKindFilter = fromRawValue<CommercialDocumentKind>(selectedDocumentKindFilter());
    f.selectedDocumentStatusFilterID = idSet(selectedDocumentStatusFilterID());
    f.selectedDocumentClientFilter = optionalID(selectedDocumentClientFilter());
    f.selectedDocumentYearFilter = optionalNumber(selectedDocumentYearFilter());
    f.selectedDocumentMonthFilter = optionalNumber(selectedDocumentMonthFilter());
    // The optional stays unset for an empty text, as one holding an empty key would count as an
    // alert chosen. setDocumentFilters() turns the unset value back into the empty text.
    if (!documentAlertFilter().isEmpty())
        f.documentAlertFilter = documentAlertFilter();
    f.documentSortAscending = documentSortAscending();
    f.searchText = searchText();
    return f;
}

void ListsState::setDocumentFilters(const DocumentFilters &f)
{
    setSelectedDocumentKindFilter(f.selectedDocumentKindFilter ? rawValue(*f.selectedDocumentKindFilter) : QString());
    // Identifier lists are compared as sets before they are written, because idTexts() on a set
    // may give another order than the property holds, and that alone should not count as a new
    // filter.
    if (idSet(selectedDocumentStatusFilterID()) != f.selectedDocumentStatusFilterID)
        setSelectedDocumentStatusFilterID(idTexts(f.selectedDocumentStatusFilterID));
    setSelectedDocumentClientFilter(optionalIDText(f.selectedDocumentClientFilter));
    setSelectedDocumentYearFilter(f.selectedDocumentYearFilter.value_or(0));
    setSelectedDocumentMonthFilter(f.selectedDocumentMonthFilter.value_or(0));
    setDocumentAlertFilter(f.documentAlertFilter.value_or(QString()));
    setDocumentSortAscending(f.documentSortAscending);
    setSearchText(f.searchText);
}

StockFilters ListsState::stockFilters() const
{
    StockFilters f;
    f.selectedStockCategoryFilterIDs = idSet(selectedStockCategoryFilterIDs());
    f.selectedStockSubCategoryFilterIDs = idSet(selectedStockSubCategoryFilterIDs());
    f.selectedStockTagFilterID = idSet(selectedStockTagFilterID());
    f.selectedStockSubTagFilterIDs = idSet(selectedStockSubTagFilterIDs());
    // This and the sort order below are read from the settings at each call, so there is no copy
    // in the object to keep in step.
    f.stockLevelFilterRaw = stockLevelFilterRaw();
    f.stockSortOrderRaw = stockSortOrderRaw();
    f.searchText = searchText();
    return f;
}

void ListsState::setStockFilters(const StockFilters &f)
{
    if (idSet(selectedStockCategoryFilterIDs()) != f.selectedStockCategoryFilterIDs)
        setSelectedStockCategoryFilterIDs(idTexts(f.selectedStockCategoryFilterIDs));
    if (idSet(selectedStockSubCategoryFilterIDs()) != f.selectedStockSubCategoryFilterIDs)
        setSelectedStockSubCategoryFilterIDs(idTexts(f.selectedStockSubCategoryFilterIDs));
    if (idSet(selectedStockTagFilterID()) != f.selectedStockTagFilterID)
        setSelectedStockTagFilterID(idTexts(f.selectedStockTagFilterID));
    if (idSet(selectedStockSubTagFilterIDs()) != f.selectedStockSubTagFilterIDs)
        setSelectedStockSubTagFilterIDs(idTexts(f.selectedStockSubTagFilterIDs));
    // The two settings setters compare with the stored value themselves, so they need no test
    // here, unlike the identifier lists above.
    setStockLevelFilterRaw(f.stockLevelFilterRaw);
    setStockSortOrderRaw(f.stockSortOrderRaw);
    setSearchText(f.searchText);
}

// Settings kept by the user ---------------------------------------------------------------

namespace {

// The sort order that the project, service and stock lists share as fallback while nothing is
// stored.
const QString recentFirst = QStringLiteral("recentFirst");

// Tests whether a value is stored, not whether it is empty: an empty text kept by the user is
// returned as it is, and the fallback serves for a missing key alone.
QString settingText(const QString &key, const QString &fallback)
{
    const QVariant stored = SettingsWrites::value(key);
    return stored.isValid() ? stored.toString() : fallback;
}

} // namespace

// Defines a getter and setter pair over one settings key. The setter compares with the getter,
// fallback included: choosing recentFirst while nothing is stored writes nothing and emits
// nothing. The write comes before the signal, so that slots which read the getter get the new
// value.
#define VZ_SETTING_TEXT(getter, setter, key, fallback)                                                                 \
    QString ListsState::getter() const { return settingText(AppSettings::key(), fallback); }                            \
    void ListsState::setter(const QString &value)                                                                      \
    {                                                                                                                  \
        if (value == getter())                                                                                         \
            return;                                                                                                    \
        SettingsWrites::write({{AppSettings::key(), value}});                                                          \
        Q_EMIT getter##Changed();                                                                                      \
    }

// This line, for example, reads and writes the key AppSettings::projectSortOrder() and emits
// projectSortOrderRawChanged, a name pasted together from the getter's. The signal must be
// declared under exactly that name.
VZ_SETTING_TEXT(projectSortOrderRaw, setProjectSortOrderRaw, projectSortOrder, recentFirst)
VZ_SETTING_TEXT(serviceSortOrderRaw, setServiceSortOrderRaw, serviceSortOrder, recentFirst)
VZ_SETTING_TEXT(stockSortOrderRaw, setStockSortOrderRaw, stockSortOrder, recentFirst)
VZ_SETTING_TEXT(stockLevelFilterRaw, setStockLevelFilterRaw, stockLevelFilter, QString())

#undef VZ_SETTING_TEXT

void ListsState::clearSearchText()
{
    // Leaves the other filters as they are, unlike the reset methods, which go through clearAll().
    setSearchText(QString());
}
