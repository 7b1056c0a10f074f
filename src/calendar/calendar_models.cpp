/*
 * Serves calendar values to views through two list models, with one typed value per row under a
 * single role. When the number of cells holds, they are compared position by position and only
 * those that differ are signalled; another number resets the model. Entries are replaced by a full
 * reset, skipped when the new list equals the old. The limit hides the tail of the entries without
 * dropping it, and shownCount decides where it falls for rowCount, data and setLimit alike.
 */
#include "calendar/calendar_models.h"

#include <algorithm>

// Cells ------------------------------------------------------------------------------------------

int CalendarCellModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cells.size());
}

QVariant CalendarCellModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cells.size() || role != CellRole)
        return QVariant();
    return QVariant::fromValue(m_cells.at(index.row()));
}

QHash<int, QByteArray> CalendarCellModel::roleNames() const
{
    return {{CellRole, "cell"}};
}

void CalendarCellModel::setCells(const QList<CalendarCellValue> &cells)
{
    if (cells.size() == m_cells.size()) {
        // The grid keeps its cells: only those that changed redraw.
        for (int i = 0; i < cells.size(); ++i) {
            if (cells.at(i) == m_cells.at(i))
                continue;
            m_cells[i] = cells.at(i);
            Q_EMIT dataChanged(index(i), index(i), {CellRole});
        }
        return;
    }
    beginResetModel();
    m_cells = cells;
    endResetModel();
    // Reached only when the sizes differ, so the count has surely changed.
    Q_EMIT countChanged();
}

// Entries ----------------------------------------------------------------------------------------

int CalendarEntryModel::shownCount(int limit) const
{
    // With 8 entries, a limit of 5 shows 5, while a limit of 20 or 0 shows all 8.
    const int all = int(m_entries.size());
    return limit > 0 ? std::min(all, limit) : all;
}

int CalendarEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shownCount(m_limit);
}

QVariant CalendarEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= shownCount(m_limit) || role != EntryRole)
        return QVariant();
    return QVariant::fromValue(m_entries.at(index.row()));
}

QHash<int, QByteArray> CalendarEntryModel::roleNames() const
{
    return {{EntryRole, "entry"}};
}

void CalendarEntryModel::setEntries(const QList<CalendarEntryValue> &entries)
{
    if (entries == m_entries)
        return;
    // Compared before m_entries is overwritten, and on the full size: going from 8 to 10 entries
    // under a limit of 5 leaves 5 rows but still changes `total`, which shares this signal.
    const bool countChanges = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = entries;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void CalendarEntryModel::setLimit(int limit)
{
    limit = std::max(0, limit);
    if (limit == m_limit)
        return;
    // With 8 entries, going from a limit of 3 to 0 inserts rows 3 to 7, and going back removes
    // them.
    const int before = shownCount(m_limit);
    const int after = shownCount(limit);
    // The rows already made stay: only those coming or going change.
    if (after > before)
        beginInsertRows(QModelIndex(), before, after - 1);
    else if (after < before)
        beginRemoveRows(QModelIndex(), after, before - 1);
    // Must change between begin and end, since rowCount reads it: views expect the old count
    // before and the new one after.
    m_limit = limit;
    if (after > before)
        endInsertRows();
    else if (after < before)
        endRemoveRows();
    Q_EMIT limitChanged();
    if (after != before)
        Q_EMIT countChanged();
}
