/*
 * Drives the search overlay: a change of query leads to rebuild, which searches the folded index
 * of the store's records and hands the resulting sections to a flat list model of headers and
 * hits. When too many records still have to be folded, the rows stay empty and a pool task folds a
 * copy of the index; its answer replaces the index and runs the waiting search again. Opening a
 * hit selects the record or sets a filter in its section, switches the menu to that section,
 * closes the overlay and, for most records, asks for a short highlight. The current hit counts
 * hits and not rows, so the model converts between the two.
 */
#include "search_state.h"

#include "accounting/accounting_state.h"
#include "clients/clients_state.h"
#include "clients/services_state.h"
#include "components/appearance.h"
#include "documents/section/documents_state.h"
#include "externaltools/external_tools_rules.h"
#include "externaltools/external_tools_state.h"
#include "lists/lists_state.h"
#include "platform/background.h"
#include "platform/pool.h"
#include "projects/projects_state.h"
#include "search/spotlight.h"
#include "section/section_services.h"
#include "stock/stock_state.h"
#include "store/app_data_store.h"
#include "subscriptions/subscriptions_state.h"

#include <QTimer>

#include <algorithm>

// Rows -----------------------------------------------------------------------------------

namespace {

// The hits' colour, readable on the panel of each appearance: yellow on the
// dark panel, a dark amber on the near-white one (yellow there reads at 1.3:1).
QColor markColour(AppAppearanceMode appearance)
{
    return appearance == AppAppearanceMode::light ? QColor(0x8A, 0x5C, 0x00) : QColor::fromRgbF(1.0f, 0.8f, 0.0f);
}

} // namespace

SpotlightRowsModel::SpotlightRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

SpotlightRowsModel::~SpotlightRowsModel() = default;

void SpotlightRowsModel::setSections(const QList<SpotlightSection> &sections, const QString &query,
                                     const QString &projectsTitle, const QString &servicesTitle,
                                     const QColor &mark)
{
    // The sections and the positions derived from them change together inside the reset, so a view
    // does not read new rows with old offsets.
    beginResetModel();
    m_mark = mark;
    m_query = query;
    m_sections = sections;
    m_titles.clear();
    m_headerRows.clear();
    m_firstHits.clear();
    m_hitCount = 0;
    m_rowCount = 0;
    // The kept hit belongs to the old sections; without this, hit 0 of the new results could show
    // the record of the old hit 0.
    m_madeHit = -1;
    m_made.reset();
    // Two sections of 3 and 2 hits give header rows 0 and 4, first hits 0 and 3, 7 rows and 5
    // hits.
    for (const SpotlightSection &section : sections) {
        m_titles << Spotlight::categoryTitle(section.category, projectsTitle, servicesTitle);
        m_headerRows << m_rowCount;
        m_firstHits << m_hitCount;
        m_rowCount += 1 + int(section.count());
        m_hitCount += int(section.count());
    }
    endResetModel();
}

int SpotlightRowsModel::hitCount() const
{
    return m_hitCount;
}

// Expects an index already checked against the hit count. With first hits 0 and 3, hit 2 gives
// section 0, position 2, and hit 3 gives section 1, position 0: upper_bound finds the first
// section starting after the hit, and the one before it holds the hit.
std::pair<qsizetype, int> SpotlightRowsModel::sectionOfHit(int hitIndex) const
{
    const auto after = std::upper_bound(m_firstHits.cbegin(), m_firstHits.cend(), hitIndex);
    const qsizetype section = (after - m_firstHits.cbegin()) - 1;
    return {section, hitIndex - m_firstHits.at(section)};
}

// A header belongs to its own section: with headers at rows 0 and 4, row 3 falls in section 0 and
// row 4 in section 1.
qsizetype SpotlightRowsModel::sectionOfRow(int row) const
{
    const auto after = std::upper_bound(m_headerRows.cbegin(), m_headerRows.cend(), row);
    return (after - m_headerRows.cbegin()) - 1;
}

// Does not go through the hit kept by data(), so the caller gets a value of its own that a later
// reset leaves alone.
std::optional<SpotlightHit> SpotlightRowsModel::hit(int hitIndex) const
{
    if (hitIndex < 0 || hitIndex >= m_hitCount)
        return std::nullopt;
    const auto [section, position] = sectionOfHit(hitIndex);
    return m_sections.at(section).hit(position);
}

// The added 1 steps over the section's header: with headers at 0 and 4 and first hits 0 and 3, hit
// 3 stands on row 5. An index of -1, for no current hit, comes back as -1.
int SpotlightRowsModel::rowOfHit(int hitIndex) const
{
    if (hitIndex < 0 || hitIndex >= m_hitCount)
        return -1;
    const auto [section, position] = sectionOfHit(hitIndex);
    return m_headerRows.at(section) + 1 + position;
}

int SpotlightRowsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, and Qt expects a valid parent in such a model to have no children.
    return parent.isValid() ? 0 : m_rowCount;
}

QVariant SpotlightRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const qsizetype section = sectionOfRow(index.row());
    const SpotlightCategory category = m_sections.at(section).category;
    // Counted from the row after the header: for a header at row 4, row 4 gives -1 and row 6 gives
    // 1. The sign alone tells headers from hits below.
    const int position = index.row() - m_headerRows.at(section) - 1;
    if (position < 0) {
        switch (role) {
        case IsHeaderRole: return true;
        case TitleRole:
        case PlainTitleRole: return m_titles.at(section);
        case SubtitleRole:
        case BadgeRole: return QString();
        case IconRole: return Spotlight::categoryIcon(category);
        case TintRole: return Spotlight::categoryTint(category);
        case CountRole: return int(m_sections.at(section).count());
        case HitIndexRole: return -1;
        default: return {};
        }
    }
    // Made and marked here, for the rows the list shows, rather than for every hit.
    const int hitIndex = m_firstHits.at(section) + position;
    // One hit is kept, so the roles of one row cost a single making. The reference taken from it
    // holds until another row is read or the sections are replaced.
    if (m_madeHit != hitIndex) {
        m_made = std::make_unique<SpotlightHit>(m_sections.at(section).hit(position));
        m_madeHit = hitIndex;
    }
    const SpotlightHit &hit = *m_made;
    switch (role) {
    case IsHeaderRole: return false;
    // Styled text, with the record's own markup characters escaped; PlainTitleRole gives the same
    // title as stored, for uses that do not render tags.
    case TitleRole: return Spotlight::highlightedStyledText(hit.title, m_query, m_mark);
    case SubtitleRole:
        return hit.subtitle && !hit.subtitle->isEmpty()
                 ? Spotlight::highlightedStyledText(*hit.subtitle, m_query, m_mark)
                 : QString();
    case IconRole: return hit.systemIcon;
    // Tags bring a colour of their own; the other hits take their category's.
    case TintRole: return hit.customTint.value_or(Spotlight::categoryTint(hit.category));
    case BadgeRole: return hit.badge.value_or(QString());
    case CountRole: return 0;
    case HitIndexRole: return hitIndex;
    case PlainTitleRole: return hit.title;
    default: return {};
    }
}

QHash<int, QByteArray> SpotlightRowsModel::roleNames() const
{
    return {{IsHeaderRole, "isHeader"}, {TitleRole, "title"},     {SubtitleRole, "subtitle"},
            {IconRole, "icon"},         {TintRole, "tint"},       {BadgeRole, "badge"},
            {CountRole, "count"},       {HitIndexRole, "hitIndex"}, {PlainTitleRole, "plainTitle"}};
}

// State ----------------------------------------------------------------------------------

SearchState::SearchState(AppDataStore *store, SectionServices *services, ListsState *lists, SectionLookup sections,
                         MenuTitle menuTitle, RecordHighlight highlight, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
    , m_lists(lists)
    , m_sections(std::move(sections))
    , m_menuTitle(std::move(menuTitle))
    , m_highlight(std::move(highlight))
    , m_rows(new SpotlightRowsModel(this))
    , m_index(std::make_shared<Spotlight::Index>())
{
    connect(this, &SearchState::spotlightQueryChanged, this, &SearchState::rebuild);
    // A large session is folded as the overlay opens, while the user types.
    connect(this, &SearchState::isSpotlightOpenChanged, this, [this] {
        if (m_isSpotlightOpen)
            prepareIndex();
    });
    // The results follow the session's records while the overlay is open.
    for (auto signal : {&AppDataStore::projectsChanged, &AppDataStore::documentsChanged, &AppDataStore::clientsChanged,
                        &AppDataStore::servicesChanged, &AppDataStore::stockItemsChanged,
                        &AppDataStore::purchaseWishlistItemsChanged, &AppDataStore::accountingPurchasesChanged,
                        &AppDataStore::urssafDeclarationsChanged, &AppDataStore::recurringPurchasesChanged,
                        &AppDataStore::externalToolsChanged}) {
        // Changes made while the overlay is closed are not followed one by one: opening it
        // compares the index with the store again.
        connect(m_store, signal, this, [this] {
            if (!m_isSpotlightOpen)
                return;
            // Goes first because rebuild starts no fold for an empty query; with the overlay open
            // and nothing typed yet, a large replaced list is still folded ahead of the first
            // letter.
            prepareIndex();
            rebuild();
        });
    }
    // The marks and the tags' colours are chosen for the panel of the
    // appearance: a change while the overlay is open draws them anew, on the
    // same hit.
    connect(m_services, &SectionServices::appearanceModeChanged, this, [this] {
        if (!m_isSpotlightOpen)
            return;
        // Kept aside because rebuild puts the current hit back on the first one. If the search has
        // to wait for a fold, the rows are empty and the old position is not restored.
        const int current = m_currentHit;
        rebuild();
        if (current >= 0 && current < m_rows->hitCount()) {
            setCurrentHit(current);
            Q_EMIT currentHitChanged();
        }
    });
    connect(m_services, &SectionServices::sessionFieldsReset, this, [this] {
        closeSpotlight();
        // Another session: the old one's records are not kept alive by the index.
        ++m_session;
        // A fold still running keeps m_folding set, so the new session's large search waits for it
        // to return; its result is then dropped by the session test and a new fold starts if
        // needed.
        Background::releaseHeld(std::exchange(m_index, std::make_shared<Spotlight::Index>()));
    });
}

SearchState::~SearchState() = default;

bool SearchState::hasHits() const
{
    return m_rows->hitCount() > 0;
}

int SearchState::currentRow() const
{
    return m_rows->rowOfHit(m_currentHit);
}

QString SearchState::emptyText() const
{
    // Tested first: the rows are empty while the search waits, and saying that nothing was found
    // would be premature.
    if (m_searchPending)
        return QStringLiteral("Recherche…");
    return QStringLiteral("Aucun résultat pour « %1 »").arg(m_spotlightQuery);
}

// Counts whole lists, and compares them without reading their records, so it can run at each
// change. With 4999 records to fold nothing starts here and the search folds them itself; with
// 5000 the pool does.
void SearchState::prepareIndex()
{
    if (!m_folding && m_index->unfoldedRecords(*m_store) >= backgroundFoldRecords)
        startFold();
}

void SearchState::startFold()
{
    if (m_folding)
        return;
    m_folding = true;
    // A copy shares what is folded already: only the lists replaced since are
    // folded again, from the store's lists as they are now.
    auto work = std::make_shared<Spotlight::Index>(*m_index);
    // Taken before the task starts, so the task reads this snapshot and its own copy of the index,
    // and touches neither the store nor m_index.
    std::shared_ptr<const Spotlight::Index::Lists> lists = Spotlight::Index::listsOf(*m_store);
    Pool::run(this, [work, lists] {
        work->foldAll(*lists);
        return work;
    }, [this, session = m_session, lists](std::shared_ptr<Spotlight::Index> folded) mutable {
        // Cleared before the calls below: both look at it, and with the flag still set the waiting
        // search would go on waiting with no fold under way.
        m_folding = false;
        // A list replaced since the fold started is not searched in it: the
        // next search folds that list again (on the pool when it is large).
        Background::releaseHeld(std::move(lists));
        // The number was captured when the fold started: begun in session 3 and delivered in
        // session 4, the index holds records of the earlier session and is not installed.
        if (session == m_session)
            Background::releaseHeld(std::exchange(m_index, std::move(folded)));
        else
            Background::releaseHeld(std::move(folded));
        // The waiting search is run with the query as it is now, not as it was when the fold
        // began. Without one, lists replaced during the fold may call for another.
        if (m_searchPending)
            rebuild();
        else if (m_isSpotlightOpen)
            prepareIndex();
    });
}

void SearchState::rebuild()
{
    // Folding a large session here would hold the window: the results wait
    // for the pool's, and show no list's hits meanwhile.
    if (showsResults() && (m_folding || m_index->unfoldedRecords(*m_store) >= backgroundFoldRecords)) {
        // Letters typed during the wait find the rows already empty, so the model is reset on the
        // first of them and not at each one.
        const bool wasPending = m_searchPending;
        m_searchPending = true;
        if (!wasPending || m_rows->hitCount() > 0) {
            m_rows->setSections({}, m_spotlightQuery, {}, {}, {});
            setCurrentHit(-1);
            Q_EMIT currentHitChanged();
        }
        Q_EMIT resultsChanged();
        // Started last: a pool done before its answer is awaited answers
        // inside this call, and finds the search waiting for it.
        startFold();
        return;
    }
    // Reached with an empty query too: the search then returns no sections, which empties the rows
    // and leaves no current hit.
    m_searchPending = false;
    Spotlight::Context context;
    context.projectsTitle = m_menuTitle(QStringLiteral("projects"));
    // The tools' own gate guards them: while a code is set, none is found
    // until the section is unlocked.
    const auto *tools = qobject_cast<ExternalToolsState *>(m_sections(QStringLiteral("externalTools")));
    // A code with no tools section to ask leaves the cast null, and the tools then count as
    // locked.
    context.externalToolsLocked = ExternalToolsRules::codeIsSet(m_store->preferences().externalToolsAccessCode)
                                  && !(tools && tools->isExternalToolsUnlocked());
    // Any other stored value than "Clair" is taken as dark.
    context.appearance = m_services->appearanceMode() == QLatin1String("Clair") ? AppAppearanceMode::light
                                                                                : AppAppearanceMode::dark;
    // Fewer than backgroundFoldRecords records are left to fold at this point, and this call folds
    // them into m_index, where the next keystroke finds them ready.
    const QList<SpotlightSection> sections = Spotlight::sections(*m_store, m_spotlightQuery, context, m_index.get());
    m_rows->setSections(sections, m_spotlightQuery, context.projectsTitle, m_menuTitle(QStringLiteral("services")),
                        markColour(context.appearance));
    // Set after the rows are replaced, because currentRow is worked out from them. The explicit
    // signal below also covers a number that stays 0 while the hit behind it is a different one.
    setCurrentHit(m_rows->hitCount() > 0 ? 0 : -1);
    Q_EMIT currentHitChanged();
    Q_EMIT resultsChanged();
}

void SearchState::openSpotlightFromHeader()
{
    setIsSpotlightOpen(true);
    // The focus is asked for 50 ms after the overlay opens, and focusSpotlightField checks again
    // at that moment that it is still open.
    QTimer::singleShot(focusDelayMs, this, &SearchState::focusSpotlightField);
}

void SearchState::focusSpotlightField()
{
    // Closed meanwhile (Escape right after the header's button): the field,
    // gone inert, would take the keyboard from the button it went back to.
    if (isSpotlightOpen())
        setSpotlightFieldFocused(true);
}

// Emptying the query also empties the rows, through spotlightQueryChanged and rebuild. The field's
// focus flag is left as it is; dismissSpotlight is the variant that drops it.
void SearchState::closeSpotlight()
{
    setIsSpotlightOpen(false);
    setSpotlightQuery(QString());
}

void SearchState::dismissSpotlight()
{
    setSpotlightFieldFocused(false);
    closeSpotlight();
}

void SearchState::clearQuery()
{
    setSpotlightQuery(QString());
}

void SearchState::moveCurrentHit(int step)
{
    const int count = m_rows->hitCount();
    // With no hits the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (count == 0)
        return;
    // The ends hold and do not wrap: among 5 hits, a step of 1 from hit 4 stays on 4, and from -1
    // it reaches 0.
    setCurrentHit(std::clamp(m_currentHit + step, 0, count - 1));
}

void SearchState::openCurrentHit()
{
    openHit(m_currentHit);
}

void SearchState::openHit(int hitIndex)
{
    // A copy owned by this call, so it outlives the rows, which dismissSpotlight empties further
    // down. An index outside the hits, such as -1, opens nothing.
    const std::optional<SpotlightHit> found = m_rows->hit(hitIndex);
    if (!found)
        return;
    const SpotlightTarget target = found->target;
    using K = SpotlightTarget::Kind;
    // The text form used by the project and document selections and by the tag filters: capitals,
    // no braces. The other selections take the QUuid itself.
    const QString id = target.id.toString(QUuid::WithoutBraces).toUpper();
    QString key;
    QString accountingTab;
    bool flash = false;

    // Record kinds select their record where the section offers it and mostly ask for a flash; tag
    // and status kinds set a filter of the list instead and flash nothing. Each case sets the key
    // of the section to show.
    switch (target.kind) {
    case K::project:
        key = QStringLiteral("projects");
        if (auto *section = qobject_cast<ProjectsState *>(m_sections(key)))
            section->selectProject(id);
        flash = true;
        break;
    case K::document:
        key = QStringLiteral("documents");
        if (auto *section = qobject_cast<DocumentsState *>(m_sections(key)))
            section->selectDocument(id);
        flash = true;
        break;
    case K::client:
        key = QStringLiteral("clients");
        if (auto *section = qobject_cast<ClientsState *>(m_sections(key)))
            section->selectClient(std::optional<QUuid>(target.id));
        flash = true;
        break;
    case K::service:
        key = QStringLiteral("services");
        if (auto *section = qobject_cast<ServicesState *>(m_sections(key)))
            section->selectService(std::optional<QUuid>(target.id));
        flash = true;
        break;
    case K::stockItem:
    case K::wishlistItem:
        key = QStringLiteral("stock");
        if (auto *section = qobject_cast<StockState *>(m_sections(key))) {
            const bool wishlist = target.kind == K::wishlistItem;
            if (wishlist)
                section->selectWishlistItem(target.id);
            else
                section->selectStockItem(target.id);
            section->setShowWishlistMode(wishlist);
        }
        flash = true;
        break;
    case K::purchase:
        key = QStringLiteral("accounting");
        accountingTab = QStringLiteral("purchases");
        flash = true;
        break;
    // These hits carry no record id, so the tab is opened and no card is flashed.
    case K::declarations:
        key = QStringLiteral("accounting");
        accountingTab = QStringLiteral("urssaf");
        break;
    case K::recurring:
        // The tab draws its own highlight, not the list cards' one.
        key = QStringLiteral("accounting");
        accountingTab = QStringLiteral("recurring");
        break;
    case K::externalTool:
        key = QStringLiteral("externalTools");
        if (auto *section = qobject_cast<ExternalToolsState *>(m_sections(key)))
            section->selectExternalTool(std::optional<QUuid>(target.id));
        flash = true;
        break;
    case K::projectTag:
        key = QStringLiteral("projects");
        m_lists->setSelectedProjectTagFilter({id});
        break;
    // Filtered by the status's name, where the tags filter by id.
    case K::projectStatus:
        key = QStringLiteral("projects");
        m_lists->setSelectedProjectStatusFilter({target.name});
        break;
    // Quotes and invoices have separate statuses, so the kind is set along with the status id.
    case K::documentStatus:
        key = QStringLiteral("documents");
        m_lists->setSelectedDocumentKindFilter(rawValue(target.documentKind));
        m_lists->setSelectedDocumentStatusFilterID({id});
        break;
    case K::clientTag:
        key = QStringLiteral("clients");
        m_lists->setSelectedClientTagFilter({id});
        break;
    case K::serviceTag:
        key = QStringLiteral("services");
        m_lists->setSelectedServiceTagFilter({id});
        break;
    case K::stockTag:
        key = QStringLiteral("stock");
        m_lists->setSelectedStockTagFilterID({id});
        break;
    case K::externalToolTags:
        key = QStringLiteral("externalTools");
        break;
    }

    m_services->setSelectedMenuKey(key);
    // The tab is chosen once the menu already stands on accounting; the recurring highlight
    // follows the tab's switch, as it concerns a row of that tab.
    if (!accountingTab.isEmpty()) {
        if (auto *section = qobject_cast<AccountingState *>(m_sections(key))) {
            section->selectAccountingTab(accountingTab);
            if (target.kind == K::recurring)
                section->subscriptions()->highlightAfterSwitch(target.id);
        }
    }
    dismissSpotlight();
    if (flash) {
        // The id is captured by value, since this call's hit is gone when the timer fires 80 ms
        // later. With this object as context, the call is dropped if the state is destroyed first.
        QTimer::singleShot(flashDelayMs, this, [this, record = target.id] { m_highlight(record, flashDurationMs); });
    }
}
