/*
 * Holds a draft list of tags and exposes it to views as rows, with two sets of identifiers that
 * mark entries as protected or name-locked. Setters replace the whole list or a set and stay
 * silent when nothing differs. User edits first find or check their rows, then change the list
 * between the model's begin and end calls or report the changed role, and finish with tagsChanged
 * followed by edited. Locks are kept apart from the entries, so they outlast a replaced list.
 */
#include "tag_list_editor_model.h"

#include "components/record_views.h"
#include "model/record_ids.h"

#include <algorithm>

TagListEditorModel::TagListEditorModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void TagListEditorModel::setTagList(const QList<TagItem> &tags)
{
    // An equal list must not reset the model, which would make views rebuild their rows for
    // nothing.
    if (tags == m_tags)
        return;
    beginResetModel();
    m_tags = tags;
    endResetModel();
    Q_EMIT tagsChanged();
}

void TagListEditorModel::setProtectedIDs(const QSet<QUuid> &ids)
{
    setLocks(m_protected, ids, IsProtectedRole);
}

void TagListEditorModel::setNameLockedIDs(const QSet<QUuid> &ids)
{
    setLocks(m_nameLocked, ids, IsNameLockedRole);
}

// The first argument is the member set itself, changed in place; the role tells views which value
// to read again.
void TagListEditorModel::setLocks(QSet<QUuid> &locks, const QSet<QUuid> &ids, Role role)
{
    if (ids == locks)
        return;
    locks = ids;
    // An empty list has no first or last row to report, but the lock properties still changed.
    if (!m_tags.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1), {role});
    Q_EMIT locksChanged();
}

QVariantList TagListEditorModel::tags() const
{
    return RecordViews::tags(m_tags);
}

void TagListEditorModel::setTags(const QVariantList &tags)
{
    setTagList(RecordViews::tagsFrom(tags));
}

QStringList TagListEditorModel::protectedIds() const
{
    return idTexts(m_protected);
}

void TagListEditorModel::setProtectedIds(const QStringList &ids)
{
    setProtectedIDs(idSet(ids));
}

QStringList TagListEditorModel::nameLockedIds() const
{
    return idTexts(m_nameLocked);
}

void TagListEditorModel::setNameLockedIds(const QStringList &ids)
{
    setNameLockedIDs(idSet(ids));
}

int TagListEditorModel::rowOf(int row, const QString &id) const
{
    const QUuid uuid(id);
    // The given row is tried first, so when several entries share an identifier the edit stays on
    // the one the user touched. The search below serves rows that have moved.
    if (row >= 0 && row < count() && m_tags.at(row).id == uuid)
        return row;
    for (int i = 0; i < count(); ++i) {
        if (m_tags.at(i).id == uuid)
            return i;
    }
    return -1;
}

void TagListEditorModel::changed(int row, Role role)
{
    Q_EMIT dataChanged(index(row), index(row), {role});
    Q_EMIT tagsChanged();
    Q_EMIT edited();
}

void TagListEditorModel::rename(int row, const QString &id, const QString &name)
{
    const int at = rowOf(row, id);
    if (at < 0 || m_tags.at(at).name == name || m_nameLocked.contains(m_tags.at(at).id))
        return;
    m_tags[at].name = name;
    changed(at, NameRole);
}

void TagListEditorModel::recolor(int row, const QString &id, const QString &colorOption)
{
    const int at = rowOf(row, id);
    const auto option = fromRawValue<TagColorOption>(colorOption);
    // An unknown colour name leaves the entry as it is, unlike appendTag, which falls back to
    // gray.
    if (at < 0 || !option || m_tags.at(at).color == *option)
        return;
    m_tags[at].color = *option;
    changed(at, ColorOptionRole);
}

void TagListEditorModel::moveEntries(const QList<int> &rows, int destination)
{
    QList<int> moving;
    for (int row : rows) {
        // Rows outside the list and repeated rows are dropped, so each entry moves at most once.
        if (row >= 0 && row < count() && !moving.contains(row))
            moving.append(row);
    }
    std::sort(moving.begin(), moving.end());
    destination = std::clamp(destination, 0, count());
    if (moving.isEmpty())
        return;
    QList<TagItem> moved;
    QList<TagItem> rest;
    int insertAt = 0;
    for (int i = 0; i < count(); ++i) {
        // The destination counts rows before the move, so it is converted to a position among the
        // entries that stay. Moving rows 0 and 2 of A, B, C, D to 3 leaves B, D with insertion at
        // 1, giving B, A, C, D.
        if (i == destination)
            insertAt = int(rest.size());
        if (moving.contains(i))
            moved.append(m_tags.at(i));
        else
            rest.append(m_tags.at(i));
    }
    // The loop ends before reaching the count, so a move to the end is handled here.
    if (destination == count())
        insertAt = int(rest.size());
    QList<TagItem> result = rest;
    for (int i = 0; i < moved.size(); ++i)
        result.insert(insertAt + i, moved.at(i));
    // This also stops a single row aimed at itself or at the gap just below it, two destinations
    // that beginMoveRows refuses.
    if (result == m_tags)
        return;
    // One row can be announced as a move, in the numbering before the move, so views keep its
    // state. Several rows may be scattered, which one move call cannot describe, hence the reset.
    if (moving.size() == 1) {
        beginMoveRows(QModelIndex(), moving.first(), moving.first(), QModelIndex(), destination);
        m_tags = result;
        endMoveRows();
    } else {
        beginResetModel();
        m_tags = result;
        endResetModel();
    }
    Q_EMIT tagsChanged();
    Q_EMIT edited();
}

void TagListEditorModel::moveTo(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    // Moving down, the entry's own departure shifts the later ones up, so the destination is one
    // further. In A, B, C, moving 0 to 2 passes 3 and gives B, C, A.
    moveEntries({from}, to > from ? to + 1 : to);
}

void TagListEditorModel::deleteDraftTag(const QString &id)
{
    const QUuid uuid(id);
    bool removed = false;
    // Going backwards keeps the rows still to be visited in place after a removal.
    for (int i = count() - 1; i >= 0; --i) {
        if (m_tags.at(i).id != uuid)
            continue;
        beginRemoveRows(QModelIndex(), i, i);
        m_tags.removeAt(i);
        endRemoveRows();
        removed = true;
    }
    // The signals come once, after the last removal, however many entries matched.
    if (removed) {
        Q_EMIT tagsChanged();
        Q_EMIT edited();
    }
}

bool TagListEditorModel::appendTag(const QString &name, const QString &colorOption)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    const TagColorOption color = fromRawValue<TagColorOption>(colorOption).value_or(TagColorOption::gray);
    beginInsertRows(QModelIndex(), count(), count());
    // The fresh identifier keeps the new entry distinct even when its name repeats another.
    m_tags.append(TagItem{QUuid::createUuid(), trimmed, color});
    endInsertRows();
    Q_EMIT tagsChanged();
    Q_EMIT edited();
    return true;
}

int TagListEditorModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself an entry and has no children.
    return parent.isValid() ? 0 : count();
}

QVariant TagListEditorModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return QVariant();
    const TagItem &tag = m_tags.at(index.row());
    switch (role) {
    case IdentifierRole:
        return idText(tag.id);
    case NameRole:
    case Qt::DisplayRole:
        return tag.name;
    case ColorOptionRole:
        return rawValue(tag.color);
    case IsProtectedRole:
        // Locks are looked up by identifier at each read, so they follow an entry when it moves.
        return m_protected.contains(tag.id);
    case IsNameLockedRole:
        return m_nameLocked.contains(tag.id);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TagListEditorModel::roleNames() const
{
    return {{IdentifierRole, "identifier"},
            {NameRole, "name"},
            {ColorOptionRole, "colorOption"},
            {IsProtectedRole, "isProtected"},
            {IsNameLockedRole, "isNameLocked"}};
}
