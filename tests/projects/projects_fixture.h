/*
 * Builds the records these tests start from and the store that holds them. Ids come from small
 * numbers, so a test can name a record before or after it is created and link records by number.
 * The store is opened over a session file written just before, and further helpers put files
 * inside or outside the session, or make saves fail and work again.
 */
#pragma once

// Records and a store over a private data folder for the activities tests.

#include "store/app_data_store.h"
#include "store/store_sandbox.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace ProjectsFixture {

inline QUuid id(int n)
{
    return StoreSandbox::uuid(n);
}

// The same id as text, in capitals and without braces.
inline QString idText(int n)
{
    return id(n).toString(QUuid::WithoutBraces).toUpper();
}

inline ProjectItem project(int n, const QString &title, const QString &status = QStringLiteral("En cours"))
{
    ProjectItem item;
    item.id = id(n);
    item.title = title;
    item.type = QStringLiteral("Client");
    item.status = status;
    return item;
}

// The issue date is fixed so that two runs build the same invoice. Without a statusID the invoice
// has no status at all, which is not the same as a draft.
inline CommercialDocumentItem invoice(int n, const QString &number, std::optional<QUuid> statusID = std::nullopt)
{
    CommercialDocumentItem item;
    item.id = id(n);
    item.kind = CommercialDocumentKind::invoice;
    item.number = number;
    item.statusID = statusID;
    item.issueDate = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
    return item;
}

inline CommercialDocumentItem quote(int n, const QString &number)
{
    CommercialDocumentItem item = invoice(n, number);
    item.kind = CommercialDocumentKind::quote;
    return item;
}

// The id is new at each call: two deposits of the same amount are still two payments.
inline Encaissement deposit(double amount)
{
    Encaissement payment;
    payment.id = QUuid::createUuid();
    payment.amount = amount;
    payment.isAcompte = true;
    payment.date = QDateTime(QDate(2026, 3, 6), QTime(9, 0));
    payment.createdAt = payment.date;
    return payment;
}

// Invoice statuses: "Brouillon" (1), "Envoyée" (2), "Payé" (3, unless left out).
inline QList<TagItem> invoiceStatuses(bool withPaid)
{
    QList<TagItem> statuses{{id(901), QStringLiteral("Brouillon"), TagColorOption::gray},
                            {id(902), QStringLiteral("Envoyée"), TagColorOption::blue}};
    if (withPaid)
        statuses << TagItem{id(903), QStringLiteral(" Payé "), TagColorOption::green};
    return statuses;
}

// The session file must be in place before the store is constructed, hence the order of the two
// lines. The tests create their StoreSandbox first and keep it in scope as long as the store.
inline std::unique_ptr<AppDataStore> storeOver(const AppDatabase &db = StoreSandbox::session())
{
    StoreSandbox::writeSession(AppDataStore::defaultDatabaseURL().toLocalFile(), db);
    return std::make_unique<AppDataStore>();
}

// A file in the session's media folder, as an import would leave it.
inline QUrl mediaFile(AppDataStore &store, const QString &name)
{
    const QString path = store.sessionMediaFolderURL().toLocalFile() + QLatin1Char('/') + name;
    QFile file(path);
    // Four is the length of "data"; a short write stops the run rather than letting a test go on
    // with a damaged file.
    if (!file.open(QIODevice::WriteOnly) || file.write("data") != 4)
        qFatal("cannot write %s", qPrintable(path));
    return QUrl::fromLocalFile(path);
}

// A file outside the data folder.
inline QUrl userFile(const StoreSandbox &sandbox, const QString &relative, const QByteArray &bytes = "data")
{
    const QString path = sandbox.userPath(relative);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return QUrl::fromLocalFile(path);
}

// Saves fail while the session file's place is taken by a folder.
inline void blockSaves(const StoreSandbox &sandbox)
{
    // The file has to go first, as a folder cannot be made where a file stands. The inner
    // "blocked" folder keeps the new folder from being empty, so it cannot simply be replaced or
    // removed as an empty one.
    QFile::remove(sandbox.databasePath());
    QDir().mkpath(sandbox.databasePath() + QStringLiteral("/blocked"));
}

inline void unblockSaves(const StoreSandbox &sandbox)
{
    // Frees the path but does not bring back the session file that blockSaves removed.
    QDir(sandbox.databasePath()).removeRecursively();
}

} // namespace ProjectsFixture
