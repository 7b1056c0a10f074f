#pragma once

// State of the global search overlay: open or not, the query, its sections as
// a list model, the keyboard's current hit, and the opening of a hit in its
// section with a short highlight of the record.

#include "platform/property.h"

#include <QAbstractListModel>
#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppDataStore;
class ListsState;
class SectionServices;
class SectionState;
struct SpotlightHit;
struct SpotlightSection;
namespace Spotlight {
class Index;
}

// The rows of the overlay: a header row per section, then its hits.
class SpotlightRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the search state.")

public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        TitleRole,       // a hit's title, highlighted (styled text); a header's title
        SubtitleRole,    // highlighted, empty when none
        IconRole,
        TintRole,
        BadgeRole,       // empty when none
        CountRole,       // a header's number of hits
        HitIndexRole,    // a hit's position among the hits, -1 for a header
        PlainTitleRole,
    };

    explicit SpotlightRowsModel(QObject *parent = nullptr);
    ~SpotlightRowsModel() override;

    // `mark`: the colour of the query's hits in the titles, read on the panel.
    void setSections(const QList<SpotlightSection> &sections, const QString &query, const QString &projectsTitle,
                     const QString &servicesTitle, const QColor &mark);
    int hitCount() const;
    // The hit made afresh; none outside the hits.
    std::optional<SpotlightHit> hit(int hitIndex) const;
    int rowOfHit(int hitIndex) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // The section of a hit, or of a row; its position in the section.
    std::pair<qsizetype, int> sectionOfHit(int hitIndex) const;
    qsizetype sectionOfRow(int row) const;

    // Each section's hits are made only when a row shows them.
    QList<SpotlightSection> m_sections;
    QList<QString> m_titles;  // of the sections
    QList<int> m_headerRows;  // the row of each section's header
    QList<int> m_firstHits;   // the index of each section's first hit
    int m_hitCount = 0;
    int m_rowCount = 0;
    // The hit a row's roles were last read from: a delegate reads them in turn.
    mutable int m_madeHit = -1;
    mutable std::unique_ptr<SpotlightHit> m_made;
    QString m_query;
    QColor m_mark;
};

class SearchState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")

    VZ_READONLY_PROPERTY(bool, isSpotlightOpen, setIsSpotlightOpen, false)
    VZ_PROPERTY(QString, spotlightQuery, setSpotlightQuery)
    VZ_READONLY_PROPERTY(bool, spotlightFieldFocused, setSpotlightFieldFocused, false)
    // The hit the arrows stand on, -1 for none.
    VZ_READONLY_PROPERTY(int, currentHit, setCurrentHit, -1)
    Q_PROPERTY(SpotlightRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool showsResults READ showsResults NOTIFY resultsChanged)
    Q_PROPERTY(bool hasHits READ hasHits NOTIFY resultsChanged)
    Q_PROPERTY(int currentRow READ currentRow NOTIFY currentHitChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY resultsChanged)
    // The query's results wait for the session's records, folded on the pool.
    Q_PROPERTY(bool isSearchPending READ isSearchPending NOTIFY resultsChanged)

public:
    static constexpr int focusDelayMs = 50;
    static constexpr int flashDelayMs = 80;
    static constexpr int flashDurationMs = 700;
    // From this many records to fold, they are folded on the pool; fewer
    // take a few milliseconds, folded as the query is searched.
    static constexpr qsizetype backgroundFoldRecords = 5000;

    using SectionLookup = std::function<SectionState *(const QString &key)>;
    using MenuTitle = std::function<QString(const QString &key)>;
    // The one highlight of a record's card that every screen asks for.
    using RecordHighlight = std::function<void(const QUuid &id, int durationMs)>;

    SearchState(AppDataStore *store, SectionServices *services, ListsState *lists, SectionLookup sections,
                MenuTitle menuTitle, RecordHighlight highlight, QObject *parent = nullptr);
    ~SearchState() override;

    SpotlightRowsModel *rows() const { return m_rows; }
    bool showsResults() const { return !m_spotlightQuery.trimmed().isEmpty(); }
    bool hasHits() const;
    int currentRow() const;
    QString emptyText() const;
    bool isSearchPending() const { return m_searchPending; }
    // Whether the records are being folded on the pool.
    bool isFolding() const { return m_folding; }

    // The header's search button and Ctrl+F: the overlay, then the focus in its field.
    Q_INVOKABLE void openSpotlightFromHeader();
    Q_INVOKABLE void focusSpotlightField();
    Q_INVOKABLE void closeSpotlight();
    // The backdrop, the close button and Escape.
    Q_INVOKABLE void dismissSpotlight();
    Q_INVOKABLE void clearQuery();
    // The arrows: the next or previous hit; Return opens the current one.
    Q_INVOKABLE void moveCurrentHit(int step);
    Q_INVOKABLE void openCurrentHit();
    Q_INVOKABLE void openHit(int hitIndex);

Q_SIGNALS:
    void resultsChanged();

private:
    void rebuild();
    // The records folded on the pool when a search would fold many.
    void prepareIndex();
    void startFold();

    AppDataStore *m_store;
    SectionServices *m_services;
    ListsState *m_lists;
    SectionLookup m_sections;
    MenuTitle m_menuTitle;
    RecordHighlight m_highlight;
    SpotlightRowsModel *m_rows;
    // Kept between keystrokes; the folded records follow the store's lists.
    std::shared_ptr<Spotlight::Index> m_index;
    bool m_folding = false;
    bool m_searchPending = false;
    // Another session: a fold of the one before is dropped when it arrives.
    quint64 m_session = 0;
};
