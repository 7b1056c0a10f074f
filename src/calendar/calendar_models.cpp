#include "calendar/calendar_models.h"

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
    Q_EMIT countChanged();
}

// Entries ----------------------------------------------------------------------------------------

int CalendarEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant CalendarEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size() || role != EntryRole)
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
    const bool countChanges = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = entries;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}
