#pragma once

// The list search rule shared by every list screen, and the selection rule of
// the filters that take a set of identifiers.
//
//   ListSearch search(contentSearchText);          // trimmed, lower-cased once
//   if (search.isEmpty() || search.matches({record.title}) || search.matches(tagNames)) …
//   passesSelection(selectedTags, ListIds::noTag, record.tagIDs)

#include "model/enums.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUuid>

#include <initializer_list>

// Fixed identifiers that a filter selection holds for "records that have none".
namespace ListIds {
// 00000000-0000-0000-0000-000000000001: no tag (also no status for the document status dropdowns).
inline constexpr QUuid noTag{0u, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
// 00000000-0000-0000-0000-000000000002: no stock category.
inline constexpr QUuid noStockCategory{0u, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
// 00000000-0000-0000-0000-000000000003: no stock sub-category.
inline constexpr QUuid noStockSubCategory{0u, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
} // namespace ListIds

// Selection S with none identifier N against a record's identifiers L: an empty
// S keeps everything; otherwise the record passes when S holds N and L is
// empty, or when L shares an identifier with S other than N.
bool passesSelection(const QSet<QUuid> &selection, const QUuid &noneID, const QList<QUuid> &ids);
// A selection without none identifier: an empty selection keeps everything,
// otherwise the record must share at least one identifier with it.
bool passesSelection(const QSet<QUuid> &selection, const QList<QUuid> &ids);
// Whether the two share at least one identifier.
bool sharesAny(const QSet<QUuid> &set, const QList<QUuid> &ids);

// White space and line breaks removed at both ends (Unicode white space).
QString trimmedWhiteSpace(QStringView text);
// Only spaces and tabs removed at both ends: line breaks stay.
QString trimmedSpacesAndTabs(QStringView text);
// Unicode default lower-casing, without locale.
QString loweredText(QStringView text);
void appendLowered(QString &buffer, QStringView text);

// Finds a query in texts already lower-cased (or folded) the same way, many
// times over: it looks eight places at a time for the query's two least
// common characters at their distance, then compares the whole query where
// both stand. Gives what QStringView::indexOf gives, case and accents counting.
class TextFinder
{
public:
    explicit TextFinder(QString query);

    const QString &query() const { return m_query; }
    // The first position at or after `from` (0 or more) where the query
    // starts; -1: none.
    // An empty query is found at `from`.
    qsizetype indexIn(QStringView text, qsizetype from = 0) const;

private:
    QString m_query;
    // Positions in the query of the two characters looked for (rarest first).
    qsizetype m_rarest = 0;
    qsizetype m_second = 0;
};

// A record as the search sees it: for each field, its texts.
using SearchFields = QMap<SearchScopeField, QStringList>;

// One query matched against many records. The query is trimmed of white space
// and line breaks and lower-cased once; a record field matches when its texts,
// joined by one space and lower-cased, contain the query. Accents count, case
// does not. Not thread-safe (one work buffer).
class ListSearch
{
public:
    explicit ListSearch(QStringView rawQuery);

    // An empty query matches every record.
    bool isEmpty() const { return m_query.isEmpty(); }
    const QString &query() const { return m_query; }

    // One field: its texts joined by one space.
    bool matches(std::initializer_list<QStringView> texts) const;
    bool matches(const QStringList &texts) const;
    // Any field of the record (an empty query matches).
    bool matches(const SearchFields &fields) const;

    // A field already lower-cased (and joined).
    bool matchesLowered(QStringView loweredField) const { return loweredField.contains(m_query); }

    // Incremental form for a field whose texts are gathered one by one.
    void beginField() const;
    void appendText(QStringView text) const;
    void appendLoweredText(QStringView loweredText) const;
    bool fieldMatches() const;

private:
    QString m_query;
    mutable QString m_buffer;
    mutable bool m_firstText = true;
};

// The rule for one record: true when the trimmed query is empty or one field
// contains it. Every field of the map takes part.
bool matchesSearch(QStringView query, const SearchFields &fields);
