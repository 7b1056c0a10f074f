/*
 * Presents one computed list to the views, holding the snapshot, the positions into it and the
 * record identifiers of the rows. setRows() compares the new identifiers with the old ones and
 * picks the smallest fitting change: none, removals only, insertions only, or one replaced block.
 * data() then turns a row into a position and lets the role's function read the snapshot there.
 * Positions and identifiers must keep the same length and order, and positions must match the
 * snapshot held, whenever a view can read.
 */
#include "lists/record_list_model.h"

#include "model/record_ids.h"

#include <cstring>
#include <optional>
#include <type_traits>

namespace {
// A model's own roles are numbered from FirstOwnRole in the order of its role list; data() and
// roleNames() both rely on this.
enum : int { RecordIDRole = Qt::UserRole + 1, SourceIndexRole, FirstOwnRole };

} // namespace

RecordListModel::RecordListModel(std::function<QUuid(const ListData &, qsizetype)> idOf, QList<Role> roles,
                                 QObject *parent)
    : QAbstractListModel(parent)
    , m_idOf(std::move(idOf))
    , m_roles(std::move(roles))
{
}

namespace {

// For each element of `small`, its index in `large` when `small` is a
// subsequence of `large`; nothing otherwise.
std::optional<QList<qsizetype>> subsequence(const QList<QUuid> &small, const QList<QUuid> &large)
{
    // One pass over `large` that never steps back: [A, C] in [A, B, C] gives 0 and 2, while [C, A]
    // fails because A lies before C. An empty `small` gives an empty list, not nothing.
    if (small.size() > large.size())
        return std::nullopt;
    QList<qsizetype> at;
    at.reserve(small.size());
    qsizetype j = 0;
    for (const QUuid &id : small) {
        while (j < large.size() && large.at(j) != id)
            ++j;
        if (j == large.size())
            return std::nullopt;
        // Moving past the match means that an identifier occurring twice in `small` needs two
        // places in `large`.
        at.append(j++);
    }
    return at;
}

} // namespace

void RecordListModel::setRows(const ListData &data, const QList<qsizetype> &positions, bool recordsChanged)
{
    QList<QUuid> ids;
    ids.reserve(positions.size());
    for (qsizetype position : positions)
        ids.append(m_idOf(data, position));
    const qsizetype oldCount = m_ids.size();
    const qsizetype newCount = ids.size();

    // The same rows (a record changed in place): compared as bytes, a list of
    // thousands costs no more than a copy.
    static_assert(sizeof(QUuid) == 16 && std::has_unique_object_representations_v<QUuid>);
    // The zero test comes first because an empty list may have no data pointer to hand to memcmp.
    if (oldCount == newCount
        && (oldCount == 0 || std::memcmp(ids.constData(), m_ids.constData(), size_t(oldCount) * sizeof(QUuid)) == 0)) {
        // The snapshot and positions are replaced even though the rows are the same, since a
        // record may have moved within the store's list.
        m_data = data;
        m_positions = positions;
        m_ids = ids;
        if (recordsChanged && newCount > 0)
            Q_EMIT dataChanged(index(0), index(int(newCount - 1)));
        return;
    }
    if (const auto kept = subsequence(ids, m_ids)) {
        // Rows only go (a narrower search): remove each run, last first, from
        // the old snapshot.
        qsizetype end = oldCount;
        // Old [A, B, C, D] to new [A, C] has kept 0 and 2: row 3 goes first, then row 1. Going
        // backwards leaves the indices in `kept` valid for the runs still to come. The last turn,
        // k = 0, removes what precedes the first kept row.
        for (qsizetype k = kept->size(); k >= 0; --k) {
            const qsizetype start = k > 0 ? kept->at(k - 1) + 1 : 0;
            if (start < end) {
                beginRemoveRows(QModelIndex(), int(start), int(end - 1));
                m_positions.remove(start, end - start);
                m_ids.remove(start, end - start);
                endRemoveRows();
            }
            if (k > 0)
                end = kept->at(k - 1);
        }
        // Only now, because the old positions had to be read from the old snapshot while views
        // reacted to the removals.
        m_data = data;
        m_positions = positions;
    } else if (const auto kept = subsequence(m_ids, ids)) {
        // Rows only come (a wider search): the rows there stay, read from the
        // new snapshot, and each run of new rows is inserted in order.
        m_data = data;
        // The rows already there must point into the new snapshot before the first insertion is
        // announced, as views may read them from then on.
        for (qsizetype k = 0; k < kept->size(); ++k)
            m_positions[k] = positions.at(kept->at(k));
        qsizetype row = 0;
        // Old [B] to new [A, B, C] has kept 1: row 0 is inserted, then row 2. Going forwards, the
        // rows before each run are already final, so indices of the new list can be used as they
        // are. The extra last turn adds what follows the last kept row.
        for (qsizetype k = 0; k <= kept->size(); ++k) {
            const qsizetype end = k < kept->size() ? kept->at(k) : newCount;
            if (row < end) {
                beginInsertRows(QModelIndex(), int(row), int(end - 1));
                m_positions.insert(row, end - row, 0);
                m_ids.insert(row, end - row, QUuid());
                // The placeholders are filled before endInsertRows(), when views start to read the
                // new rows.
                for (qsizetype r = row; r < end; ++r) {
                    m_positions[r] = positions.at(r);
                    m_ids[r] = ids.at(r);
                }
                endInsertRows();
            }
            row = end + 1;
        }
    } else {
        // Otherwise the rows that differ between the common first and last rows
        // are replaced.
        qsizetype prefix = 0;
        // Old [A, B, C, D] to new [A, C, B, D] has prefix 1 and suffix 1, so rows 1 to 2 are
        // removed and inserted again. Neither range can be empty: if it were, one list would be a
        // subsequence of the other and a branch above would have taken it.
        while (prefix < oldCount && prefix < newCount && m_ids.at(prefix) == ids.at(prefix))
            ++prefix;
        qsizetype suffix = 0;
        // Stopping at the prefix keeps a row from being counted at both ends.
        while (suffix < oldCount - prefix && suffix < newCount - prefix
               && m_ids.at(oldCount - 1 - suffix) == ids.at(newCount - 1 - suffix))
            ++suffix;
        beginRemoveRows(QModelIndex(), int(prefix), int(oldCount - suffix - 1));
        m_positions.remove(prefix, oldCount - suffix - prefix);
        m_ids.remove(prefix, oldCount - suffix - prefix);
        endRemoveRows();
        beginInsertRows(QModelIndex(), int(prefix), int(newCount - suffix - 1));
        // Between the two steps the common rows are still read from the old snapshot; here
        // snapshot, positions and identifiers change together.
        m_data = data;
        m_positions = positions;
        m_ids = ids;
        endInsertRows();
    }
    m_positions = positions;
    m_ids = ids;
    if (recordsChanged && newCount > 0)
        Q_EMIT dataChanged(index(0), index(int(newCount - 1)));
    // Sent once the rows are settled, and not when a replaced block leaves the length as it was.
    if (oldCount != newCount)
        Q_EMIT countChanged();
}

QString RecordListModel::recordID(int row) const
{
    return row >= 0 && row < m_ids.size() ? idText(m_ids.at(row)) : QString();
}

// Text that isn't an identifier parses to the null one and gives -1, without searching. The search
// is linear.
int RecordListModel::rowOf(const QString &recordID) const
{
    const QUuid id = QUuid::fromString(recordID);
    return id.isNull() ? -1 : int(m_ids.indexOf(id));
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_positions.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_positions.size())
        return {};
    const qsizetype position = m_positions.at(index.row());
    if (role == RecordIDRole)
        return idText(m_ids.at(index.row()));
    if (role == SourceIndexRole)
        return int(position);
    // Roles below the own ones, such as Qt::DisplayRole, come out negative and give an empty
    // value.
    const int own = role - FirstOwnRole;
    if (own < 0 || own >= m_roles.size())
        return {};
    return m_roles.at(own).value(m_data, position);
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    QHash<int, QByteArray> names{{RecordIDRole, "recordID"}, {SourceIndexRole, "sourceIndex"}};
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(FirstOwnRole + i, m_roles.at(i).name);
    return names;
}
