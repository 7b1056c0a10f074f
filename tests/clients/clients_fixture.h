#pragma once

// A session in a private data folder, its store, the section services faked
// (saves reach the disk, feedback and alerts are recorded) and the clients
// section built over them.

#include "clients/clients_state.h"
#include "components/system_alerts.h"
#include "store/store_sandbox.h"
#include "support/fake_section_services.h"

#include <QStringList>

#include <memory>

namespace ClientsFixture {

inline QUuid id(int n)
{
    return StoreSandbox::uuid(n);
}

inline QString idText(int n)
{
    return id(n).toString(QUuid::WithoutBraces).toUpper();
}

inline ClientItem person(int n, const QString &firstName, const QString &lastName)
{
    ClientItem client;
    client.id = id(n);
    client.firstName = firstName;
    client.lastName = lastName;
    return client;
}

inline ClientItem business(int n, const QString &company)
{
    ClientItem client;
    client.id = id(n);
    client.kind = ClientKind::professionnel;
    client.company = company;
    return client;
}

// Everything one test needs, in the order it must be torn down.
struct Session
{
    explicit Session(const AppDatabase &db)
    {
        StoreSandbox::writeSession(sandbox.databasePath(), db);
        store = std::make_unique<AppDataStore>();
        services = std::make_unique<FakeSectionServices>(store.get());
        clients = std::make_unique<ClientsState>(store.get(), services.get());
        clients->setUrlOpener([this](const QUrl &url) {
            openedURLs.append(url.toString(QUrl::FullyEncoded));
            return acceptsURLs;
        });
        SystemAlerts::setPresenter([this](const QString &message, const QString &text, SystemAlerts::Style) {
            alerts.append(message + QStringLiteral(" | ") + text);
        });
    }
    ~Session()
    {
        SystemAlerts::setPresenter({});
        clients.reset();
        services.reset();
        store.reset();
    }
    static AppDatabase withClients(const QList<ClientItem> &list)
    {
        AppDatabase db = StoreSandbox::session();
        db.clients = list;
        return db;
    }
    SheetsState *sheets() const { return services->sheets(); }

    StoreSandbox sandbox;
    std::unique_ptr<AppDataStore> store;
    std::unique_ptr<FakeSectionServices> services;
    std::unique_ptr<ClientsState> clients;
    QStringList openedURLs;
    bool acceptsURLs = true;
    QStringList alerts;
};

} // namespace ClientsFixture
