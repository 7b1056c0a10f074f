#pragma once

// The global search: its categories, the matching and highlighting rules,
// and the sections of hits built over every collection of the session.

#include "model/enums.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

class AppDataStore;

enum class SpotlightCategory {
    projects,
    documents,
    clients,
    services,
    stock,
    wishlist,
    accounting,
    urssaf,
    recurring,
    externalTools,
    tagsProjects,
    tagsDocuments,
    tagsClients,
    tagsServices,
    tagsStock,
    tagsExternalTools,
};

// What opening a hit shows: a record selected in its section, a page filtered
// by a tag or a status, or a page (or accounting tab) alone.
struct SpotlightTarget
{
    enum class Kind {
        project,
        document,
        client,
        service,
        stockItem,
        wishlistItem,
        purchase,
        declarations,
        recurring,
        externalTool,
        projectTag,
        projectStatus,
        documentStatus,
        clientTag,
        serviceTag,
        stockTag,
        externalToolTags,
    };
    Kind kind = Kind::declarations;
    QUuid id;
    QString name; // a project status's name
    CommercialDocumentKind documentKind = CommercialDocumentKind::quote;
};

struct SpotlightHit
{
    SpotlightCategory category = SpotlightCategory::projects;
    QString title;
    std::optional<QString> subtitle;
    QString systemIcon;
    std::optional<QString> badge;
    std::optional<QColor> customTint;
    SpotlightTarget target;
};

// Makes the hits of one section as they are read: a search of one letter
// finds thousands of records, and the overlay shows a few at a time.
class SpotlightHitSource
{
public:
    virtual ~SpotlightHitSource() = default;
    virtual qsizetype count() const = 0;
    virtual SpotlightHit hit(qsizetype position) const = 0;
};

struct SpotlightSection
{
    SpotlightCategory category = SpotlightCategory::projects;
    std::shared_ptr<const SpotlightHitSource> source;

    qsizetype count() const { return source ? source->count() : 0; }
    SpotlightHit hit(qsizetype position) const { return source->hit(position); }
    // Every hit made at once.
    QList<SpotlightHit> hits() const;
};

namespace Spotlight {

QString categoryKey(SpotlightCategory category);
std::optional<SpotlightCategory> categoryFromKey(const QString &key);
// The section title; projects and services follow their menu titles.
QString categoryTitle(SpotlightCategory category, const QString &projectsTitle, const QString &servicesTitle);
QString categoryIcon(SpotlightCategory category);
QColor categoryTint(SpotlightCategory category);

// Case, accents and compatibility forms folded away, for every script:
// canonical decomposition, marks dropped, full case folding.
QString fold(QStringView text);

// Whether one of the fields (absent or empty ones skipped) contains the
// query, both folded. An empty folded query matches nothing.
bool matches(QStringView query, std::initializer_list<const QString *> fields);

struct Range
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const Range &) const = default;
};
// Occurrences of the query in the text as shown, without overlaps; none when
// folding changes the number of characters (positions would not carry over).
QList<Range> highlightRanges(const QString &text, const QString &query);
// The text as Qt Quick styled text with every occurrence marked; the text's
// own characters are escaped, so a record never shows as markup.
QString highlightedStyledText(const QString &text, const QString &query, const QColor &mark);

struct Context
{
    QString projectsTitle = QStringLiteral("Activités");
    // No tool and no tool tag is found while the tools' access code guards them.
    bool externalToolsLocked = false;
    AppAppearanceMode appearance = AppAppearanceMode::dark;
};

// The records' searched fields, folded once and kept between keystrokes. A
// collection is folded again only when the store holds another version of it:
// the index keeps a copy of each list it folded, so an edit of the store's
// list detaches it and the two no longer share their data.
//
// Folding a large session takes long: a copy of the index (it shares the
// folded texts) is folded on the pool from the store's lists taken as they
// are (`Lists`), then replaces the one searched.
class Index
{
public:
    Index();
    ~Index();
    Index(const Index &other);
    Index &operator=(const Index &) = delete;

    // The store's searched lists, shared with it: read on any thread.
    struct Lists;
    static std::shared_ptr<const Lists> listsOf(const AppDataStore &store);

    // How many records a search of the store would fold first (the projects
    // and documents again when the clients' names changed).
    qsizetype unfoldedRecords(const AppDataStore &store) const;
    // Folds every list not folded yet. Touches nothing but this index, so it
    // runs on any thread while nothing else uses the index.
    void foldAll(const Lists &lists);

    struct Data;
    Data &data() { return *d; }

private:
    std::unique_ptr<Data> d;
};

// The sections for the query (trimmed first), in the fixed order. Without an
// index, every field is folded for this call alone.
QList<SpotlightSection> sections(const AppDataStore &store, const QString &query, const Context &context,
                                 Index *index = nullptr);

} // namespace Spotlight
