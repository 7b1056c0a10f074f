#pragma once

// The rows of the client picker: "Tous les clients", the clients grouped by
// initial (searched by display name), and the quick add of a new client over
// the sheet that holds the picker. It reads the clients of the session whose
// sheets are given.
//
//   ClientPickerModel { sheets: root.sheets; sheetKey: root.sheetKey; onCreated: (id) => … }

#include "platform/property.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppDataStore;
class SheetsState;

Q_MOC_INCLUDE("sheets/sheets_state.h")

class ClientPickerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SheetsState *sheets READ sheets WRITE setSheets NOTIFY sheetsChanged)
    // The sheet the picker stands in: the new-client form opens over it.
    VZ_PROPERTY(QString, sheetKey, setSheetKey)
    // Not trimmed: a single space is a search.
    VZ_PROPERTY(QString, searchText, setSearchText)
    // Identifier texts of the clients offered; all the session's clients while empty.
    VZ_PROPERTY(QStringList, offeredClientIDs, setOfferedClientIDs)
    VZ_PROPERTY(bool, restrictsOffer, setRestrictsOffer, false)
    // [{type: "header", letter} | {type: "client", id, name, photoURL}] after the
    // "Tous les clients" row.
    VZ_READONLY_PROPERTY(QVariantList, rows, setRows)
    VZ_READONLY_PROPERTY(bool, hasMatches, setHasMatches, false)
    // The first client the search finds ("" when none): what Return chooses.
    VZ_READONLY_PROPERTY(QString, firstClientID, setFirstClientID)

public:
    explicit ClientPickerModel(QObject *parent = nullptr);
    ~ClientPickerModel() override;

    SheetsState *sheets() const;
    void setSheets(SheetsState *sheets);

    // Opens the new-client form over the picker's sheet; the new client comes
    // back through `created`. False when the clients section cannot be reached.
    Q_INVOKABLE bool createClient();
    // The display name of a client ("" when none has that identifier).
    Q_INVOKABLE QString clientName(const QString &clientID) const;
    Q_INVOKABLE QString clientPhotoURL(const QString &clientID) const;
    Q_INVOKABLE bool clientExists(const QString &clientID) const;

Q_SIGNALS:
    void sheetsChanged();
    void created(const QString &clientID);

private:
    void rebuild();
    AppDataStore *store() const;

    QPointer<SheetsState> m_sheets;
    QList<QMetaObject::Connection> m_storeConnections;
};
