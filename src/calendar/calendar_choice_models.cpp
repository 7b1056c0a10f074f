/*
 * Turns lists of choice rows into a Qt list model and keeps a searchable multi-selection on top of
 * one. Every change to a picker (search text, offers, selection, a click) ends in refresh(), which
 * rebuilds the rows from the stored offers and hands them to setRows(). That method compares them
 * with the rows shown and sends the lightest signal that fits. The selection is kept apart from
 * the offers, so filtering never alters it.
 */
#include "calendar/calendar_choice_models.h"

#include "model/record_ids.h"

#include <algorithm>

int CalendarChoiceModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CalendarChoiceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const CalendarChoiceRow &row = m_rows.at(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case LabelRole:
        return row.label;
    case HexRole:
        return row.hex;
    case SymbolRole:
        return row.symbol;
    case SelectedRole:
        return row.selected;
    case AvatarRole:
        return row.avatar;
    case PhotoRole:
        return row.photoURL;
    default:
        return {};
    }
}

QHash<int, QByteArray> CalendarChoiceModel::roleNames() const
{
    return {{KeyRole, "key"}, {LabelRole, "label"}, {HexRole, "hex"}, {SymbolRole, "symbol"}, {SelectedRole, "selected"},
            {AvatarRole, "avatar"}, {PhotoRole, "photoURL"}};
}

void CalendarChoiceModel::setRows(const QList<CalendarChoiceRow> &rows)
{
    if (rows == m_rows)
        return;
    // The same rows in the same order only show something else (a tick, a
    // switch): the delegates stay, and the keyboard focus in one of them.
    const bool sameKeys = rows.size() == m_rows.size()
                       && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
                                     [](const CalendarChoiceRow &a, const CalendarChoiceRow &b) { return a.key == b.key; });
    if (sameKeys) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i) == m_rows.at(i))
                continue;
            // Stored before the signal, since views answer dataChanged by calling data() at once.
            m_rows[i] = rows.at(i);
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
        return;
    }
    // Compared before m_rows is overwritten; afterwards the two sizes would be equal.
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = rows;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

CalendarLinkPicker::CalendarLinkPicker(const Texts &texts, QObject *parent)
    : QObject(parent)
    , m_texts(texts)
    , m_rows(new CalendarChoiceModel(this))
{
    setSearchPlaceholder(texts.searchPlaceholder);
    connect(this, &CalendarLinkPicker::searchTextChanged, this, &CalendarLinkPicker::refresh);
    // The connection only covers later changes, so this first call sets the empty text and the
    // placeholder summary.
    refresh();
}

void CalendarLinkPicker::setSelection(const QSet<QUuid> &ids)
{
    m_selection = ids;
    refresh();
}

void CalendarLinkPicker::setOffers(const QList<Offer> &offers, const QString &singleName)
{
    m_offers = offers;
    m_singleName = singleName;
    refresh();
}

void CalendarLinkPicker::toggle(const QString &id)
{
    const QUuid uuid = QUuid::fromString(id);
    if (uuid.isNull())
        return;
    // Identifiers hidden by the search, or no longer offered, stay as they are.
    if (m_selection.contains(uuid))
        m_selection.remove(uuid);
    else
        m_selection.insert(uuid);
    refresh();
    Q_EMIT toggled();
}

void CalendarLinkPicker::refresh()
{
    const QString search = searchText();
    QList<CalendarChoiceRow> rows;
    for (const Offer &offer : m_offers) {
        // An offer without a match function drops out as soon as there is a search; calling an
        // empty std::function would throw.
        if (!search.isEmpty() && !(offer.matches && offer.matches(search)))
            continue;
        rows.append({idText(offer.id), offer.label, QString(), offer.symbol, m_selection.contains(offer.id),
                     offer.avatar, offer.photoURL});
    }
    m_rows->setRows(rows);
    setEmptyText(m_offers.isEmpty() ? m_texts.nothingOffered : m_texts.nothingFound);
    const qsizetype count = m_selection.size();
    // Counts the whole selection, not the rows shown: with three selected and one left by the
    // search, the summary still says three. The single name is the one last given to setOffers(),
    // so the owner passes a new one when that record changes.
    if (count == 1 && !m_singleName.isEmpty())
        setSummary(m_singleName);
    else if (count > 0)
        setSummary(m_texts.countFormat.arg(count));
    else
        setSummary(m_texts.placeholder);
    setSummaryIsPlaceholder(count == 0);
}
