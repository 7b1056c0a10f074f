#include "search_state.h"

#include "accounting/accounting_state.h"
#include "clients/clients_state.h"
#include "clients/services_state.h"
#include "components/appearance.h"
#include "documents/section/documents_state.h"
#include "externaltools/external_tools_rules.h"
#include "externaltools/external_tools_state.h"
#include "lists/lists_state.h"
#include "projects/projects_state.h"
#include "search/spotlight.h"
#include "section/section_services.h"
#include "stock/stock_state.h"
#include "store/app_data_store.h"
#include "subscriptions/subscriptions_state.h"

#include <QTimer>

// Rows -----------------------------------------------------------------------------------

// A header row; a hit's row is drawn from its hit, marked when shown.
struct SpotlightRowsModel::Row
{
    int hitIndex = -1; // -1 for a header
    QString title;
    QString icon;
    QColor tint;
    int count = 0;
};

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
    beginResetModel();
    m_mark = mark;
    m_rows.clear();
    m_hits.clear();
    m_rowOfHit.clear();
    m_query = query;
    for (const SpotlightSection &section : sections) {
        m_rows << Row{-1, Spotlight::categoryTitle(section.category, projectsTitle, servicesTitle),
                      Spotlight::categoryIcon(section.category), Spotlight::categoryTint(section.category),
                      int(section.hits.size())};
        for (const SpotlightHit &hit : section.hits) {
            m_rowOfHit << int(m_rows.size());
            m_rows << Row{int(m_hits.size()), {}, {}, {}, 0};
            m_hits << hit;
        }
    }
    endResetModel();
}

int SpotlightRowsModel::hitCount() const
{
    return int(m_hits.size());
}

const SpotlightHit *SpotlightRowsModel::hit(int hitIndex) const
{
    return hitIndex >= 0 && hitIndex < m_hits.size() ? &m_hits.at(hitIndex) : nullptr;
}

int SpotlightRowsModel::rowOfHit(int hitIndex) const
{
    return hitIndex >= 0 && hitIndex < m_rowOfHit.size() ? m_rowOfHit.at(hitIndex) : -1;
}

int SpotlightRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SpotlightRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row &row = m_rows.at(index.row());
    if (row.hitIndex < 0) {
        switch (role) {
        case IsHeaderRole: return true;
        case TitleRole:
        case PlainTitleRole: return row.title;
        case SubtitleRole:
        case BadgeRole: return QString();
        case IconRole: return row.icon;
        case TintRole: return row.tint;
        case CountRole: return row.count;
        case HitIndexRole: return -1;
        default: return {};
        }
    }
    // Marked here, for the rows the list shows, rather than for every hit.
    const SpotlightHit &hit = m_hits.at(row.hitIndex);
    switch (role) {
    case IsHeaderRole: return false;
    case TitleRole: return Spotlight::highlightedStyledText(hit.title, m_query, m_mark);
    case SubtitleRole:
        return hit.subtitle && !hit.subtitle->isEmpty()
                 ? Spotlight::highlightedStyledText(*hit.subtitle, m_query, m_mark)
                 : QString();
    case IconRole: return hit.systemIcon;
    case TintRole: return hit.customTint.value_or(Spotlight::categoryTint(hit.category));
    case BadgeRole: return hit.badge.value_or(QString());
    case CountRole: return 0;
    case HitIndexRole: return row.hitIndex;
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
    , m_index(std::make_unique<Spotlight::Index>())
{
    connect(this, &SearchState::spotlightQueryChanged, this, &SearchState::rebuild);
    // The results follow the session's records while the overlay is open.
    for (auto signal : {&AppDataStore::projectsChanged, &AppDataStore::documentsChanged, &AppDataStore::clientsChanged,
                        &AppDataStore::servicesChanged, &AppDataStore::stockItemsChanged,
                        &AppDataStore::purchaseWishlistItemsChanged, &AppDataStore::accountingPurchasesChanged,
                        &AppDataStore::urssafDeclarationsChanged, &AppDataStore::recurringPurchasesChanged,
                        &AppDataStore::externalToolsChanged}) {
        connect(m_store, signal, this, [this] {
            if (m_isSpotlightOpen)
                rebuild();
        });
    }
    // The marks and the tags' colours are chosen for the panel of the
    // appearance: a change while the overlay is open draws them anew, on the
    // same hit.
    connect(m_services, &SectionServices::appearanceModeChanged, this, [this] {
        if (!m_isSpotlightOpen)
            return;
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
        m_index = std::make_unique<Spotlight::Index>();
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
    return QStringLiteral("Aucun résultat pour « %1 »").arg(m_spotlightQuery);
}

void SearchState::rebuild()
{
    Spotlight::Context context;
    context.projectsTitle = m_menuTitle(QStringLiteral("projects"));
    // The tools' own gate guards them: while a code is set, none is found
    // until the section is unlocked.
    const auto *tools = qobject_cast<ExternalToolsState *>(m_sections(QStringLiteral("externalTools")));
    context.externalToolsLocked = ExternalToolsRules::codeIsSet(m_store->preferences().externalToolsAccessCode)
                                  && !(tools && tools->isExternalToolsUnlocked());
    context.appearance = m_services->appearanceMode() == QLatin1String("Clair") ? AppAppearanceMode::light
                                                                                : AppAppearanceMode::dark;
    const QList<SpotlightSection> sections = Spotlight::sections(*m_store, m_spotlightQuery, context, m_index.get());
    m_rows->setSections(sections, m_spotlightQuery, context.projectsTitle, m_menuTitle(QStringLiteral("services")),
                        markColour(context.appearance));
    setCurrentHit(m_rows->hitCount() > 0 ? 0 : -1);
    Q_EMIT currentHitChanged();
    Q_EMIT resultsChanged();
}

void SearchState::openSpotlightFromHeader()
{
    setIsSpotlightOpen(true);
    QTimer::singleShot(focusDelayMs, this, &SearchState::focusSpotlightField);
}

void SearchState::focusSpotlightField()
{
    setSpotlightFieldFocused(true);
}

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
    if (count == 0)
        return;
    setCurrentHit(std::clamp(m_currentHit + step, 0, count - 1));
}

void SearchState::openCurrentHit()
{
    openHit(m_currentHit);
}

void SearchState::openHit(int hitIndex)
{
    const SpotlightHit *found = m_rows->hit(hitIndex);
    if (!found)
        return;
    const SpotlightTarget target = found->target;
    using K = SpotlightTarget::Kind;
    const QString id = target.id.toString(QUuid::WithoutBraces).toUpper();
    QString key;
    QString accountingTab;
    bool flash = false;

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
    case K::projectStatus:
        key = QStringLiteral("projects");
        m_lists->setSelectedProjectStatusFilter({target.name});
        break;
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
    if (!accountingTab.isEmpty()) {
        if (auto *section = qobject_cast<AccountingState *>(m_sections(key))) {
            section->selectAccountingTab(accountingTab);
            if (target.kind == K::recurring)
                section->subscriptions()->highlightAfterSwitch(target.id);
        }
    }
    dismissSpotlight();
    if (flash) {
        QTimer::singleShot(flashDelayMs, this, [this, record = target.id] { m_highlight(record, flashDurationMs); });
    }
}
