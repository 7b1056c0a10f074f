#pragma once

// The tags an editor quick-adds: held beside the store's tags while the editor
// is open, they enter the store with the editor's save (and leave it again
// when the save of a new record fails), and are forgotten when the editor is
// left, so that a cancelled editor leaves no tag behind.
//
//   m_newTags.hold(tag, store->clientTags());                 // the quick-add row
//   shown = m_newTags.shownWith(store->clientTags());         // the editor's tag list
//   QList<QUuid> added;                                       // the save
//   store->editClientTags([&](QList<TagItem> &tags) { added = m_newTags.addTo(tags); });
//   store->editClientTags([&](QList<TagItem> &tags) { EditorNewTags::takeBack(tags, added); });  // failed creation

#include "model/tag_client_records.h"

#include <QList>
#include <QUuid>

class EditorNewTags
{
public:
    // Holds a tag made in the editor; false (nothing held) when a stored or
    // held tag already has its identifier.
    bool hold(const TagItem &tag, const QList<TagItem> &stored);
    // The stored tags, then the held ones that are not stored.
    QList<TagItem> shownWith(const QList<TagItem> &stored) const;
    // With the editor's save: appends the held tags `stored` lacks, in the
    // order they were made; the identifiers appended.
    QList<QUuid> addTo(QList<TagItem> &stored) const;
    // The take-back of a failed creation: removes the tags addTo() appended.
    static void takeBack(QList<TagItem> &stored, const QList<QUuid> &added);
    // The editor was opened again or left.
    void clear() { m_tags.clear(); }
    bool isEmpty() const { return m_tags.isEmpty(); }
    const QList<TagItem> &tags() const { return m_tags; }

private:
    QList<TagItem> m_tags;
};
