/*
 * Joins the tags held by an open editor with the store's list, matching by identifier alone.
 * Merging leaves the held tags in place, so saving twice appends nothing the first save already
 * stored.
 */
#include "sheets/editor_new_tags.h"

#include <algorithm>

namespace {

bool hasID(const QList<TagItem> &tags, const QUuid &id)
{
    return std::any_of(tags.cbegin(), tags.cend(), [&id](const TagItem &tag) { return tag.id == id; });
}

} // namespace

bool EditorNewTags::hold(const TagItem &tag, const QList<TagItem> &stored)
{
    if (tag.id.isNull() || hasID(stored, tag.id) || hasID(m_tags, tag.id))
        return false;
    m_tags.append(tag);
    return true;
}

QList<TagItem> EditorNewTags::shownWith(const QList<TagItem> &stored) const
{
    QList<TagItem> shown = stored;
    for (const TagItem &tag : m_tags) {
        if (!hasID(shown, tag.id))
            shown.append(tag);
    }
    return shown;
}

QList<QUuid> EditorNewTags::addTo(QList<TagItem> &stored) const
{
    QList<QUuid> added;
    for (const TagItem &tag : m_tags) {
        // A tag stored in the meantime is also left out of the result, so that takeBack() can't
        // remove one this call did not append.
        if (hasID(stored, tag.id))
            continue;
        stored.append(tag);
        added.append(tag.id);
    }
    return added;
}

void EditorNewTags::takeBack(QList<TagItem> &stored, const QList<QUuid> &added)
{
    if (!added.isEmpty())
        stored.removeIf([&added](const TagItem &tag) { return added.contains(tag.id); });
}
