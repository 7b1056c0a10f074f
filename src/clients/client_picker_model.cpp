/*
 * Turns the clients of a session's store into one flat list of header and client rows for a
 * picker. A change of the search text, the offered identifiers, the restriction, the sheets object
 * or the store's clients leads to rebuild(), which recomputes rows, hasMatches and firstClientID
 * together. The store is reached through the sheets pointer on each use, so without sheets the
 * list is empty and the lookups return an empty text or false. createClient() hands its result
 * back later, through the created signal.
 */
#include "client_picker_model.h"

#include "clients/client_rules.h"
#include "components/record_lookups.h"
#include "lists/client_service_lists.h"
#include "lists/list_data.h"
#include "model/record_ids.h"
#include "model/tag_client_records.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"

#include <QSet>

ClientPickerModel::ClientPickerModel(QObject *parent)
    : QObject(parent)
{
    for (auto signal : {&ClientPickerModel::searchTextChanged, &ClientPickerModel::offeredClientIDsChanged,
                        &ClientPickerModel::restrictsOfferChanged})
        connect(this, signal, this, &ClientPickerModel::rebuild);
}

ClientPickerModel::~ClientPickerModel() = default;

AppDataStore *ClientPickerModel::store() const
{
    return m_sheets ? m_sheets->store() : nullptr;
}

void ClientPickerModel::setSheets(SheetsState *sheets)
{
    if (m_sheets == sheets)
        return;
    // The connections to the former store go first: if kept, they would still rebuild this picker
    // whenever that store's clients change.
    for (const QMetaObject::Connection &connection : std::as_const(m_storeConnections))
        disconnect(connection);
    m_storeConnections.clear();
    m_sheets = sheets;
    if (AppDataStore *clients = store())
        m_storeConnections.append(connect(clients, &AppDataStore::clientsChanged, this, &ClientPickerModel::rebuild));
    Q_EMIT sheetsChanged();
    rebuild();
}

void ClientPickerModel::rebuild()
{
    const AppDataStore *clients = store();
    QVariantList rows;
    if (clients) {
        ListData data;
        data.clients = clients->clients();
        QList<ClientItem> offered;
        if (m_restrictsOffer) {
            // Identifiers are compared as QUuid values, so the same one written with and without
            // braces counts once.
            QSet<QUuid> ids;
            for (const QString &text : std::as_const(m_offeredClientIDs))
                ids.insert(QUuid::fromString(text));
            offered = clientsByName(data, ids);
        } else {
            offered = clientsByName(data);
        }
        // The search filters before the grouping, so a letter whose clients are all filtered out
        // gets no header.
        for (const ClientRules::ClientGroup &group :
             ClientRules::groupByInitial(ClientRules::pickerMatches(offered, m_searchText))) {
            rows.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("header")},
                                    {QStringLiteral("letter"), group.letter}});
            for (const ClientItem &client : group.clients) {
                rows.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("client")},
                                        {QStringLiteral("id"), idText(client.id)},
                                        {QStringLiteral("name"), client.displayName()},
                                        {QStringLiteral("photoURL"), client.photoURL.value_or(QUrl())}});
            }
        }
    }
    setRows(rows);
    // A header is added only with its group, and a group holds at least one client, so rows that
    // are not empty mean a match.
    setHasMatches(!rows.isEmpty());
    QString first;
    // The first row is a header, so the loop looks past it: for header D, Dupont, Durand it keeps
    // Dupont's identifier.
    for (const QVariant &row : std::as_const(rows)) {
        const QVariantMap map = row.toMap();
        if (map.value(QStringLiteral("type")) == QLatin1String("client")) {
            first = map.value(QStringLiteral("id")).toString();
            break;
        }
    }
    setFirstClientID(first);
}

bool ClientPickerModel::createClient()
{
    if (!m_sheets)
        return false;
    // The callback may run after the picker is destroyed; the QPointer is then null and nothing is
    // emitted.
    const QPointer<ClientPickerModel> self(this);
    // The opener returns the key of the new sheet; an empty key is reported as false.
    return !m_sheets->openQuickAddClient(m_sheetKey, [self](const QUuid &id) {
                     if (self)
                         Q_EMIT self->created(idText(id));
                 }).isEmpty();
}

QString ClientPickerModel::clientName(const QString &clientID) const
{
    const AppDataStore *clients = store();
    if (!clients)
        return QString();
    const auto client = RecordLookups::storeItemByID(QUuid::fromString(clientID), clients->clients());
    return client ? client->displayName() : QString();
}

QString ClientPickerModel::clientPhotoURL(const QString &clientID) const
{
    const AppDataStore *clients = store();
    if (!clients)
        return QString();
    const auto client = RecordLookups::storeItemByID(QUuid::fromString(clientID), clients->clients());
    return client && client->photoURL ? client->photoURL->toString() : QString();
}

bool ClientPickerModel::clientExists(const QString &clientID) const
{
    const AppDataStore *clients = store();
    return clients && RecordLookups::storeItemByID(QUuid::fromString(clientID), clients->clients()).has_value();
}

SheetsState *ClientPickerModel::sheets() const
{
    return m_sheets;
}
