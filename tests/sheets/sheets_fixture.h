/*
 * Builds numbered records, writes them out as a session and opens an AppDataStore on it, so that a
 * sheets test starts from known contents. Ids come from a plain number, which lets a test name the
 * same record in the database it writes and in the store it reads back. FakeServices borrows such
 * a store and keeps a trace of the calls made to it instead of showing anything.
 */
#pragma once

// Records and a store over a private data folder for the sheets tests, and
// the main-view services faked: the saving flag, the feedback, the section.

#include "components/action_feedback.h"
#include "sheets/sheet_services.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"

#include <QFile>
#include <QStringList>

#include <memory>

namespace SheetsFixture {

inline QUuid id(int n)
{
    return StoreSandbox::uuid(n);
}

inline QString idString(int n)
{
    return id(n).toString(QUuid::WithoutBraces);
}

inline ProjectItem project(int n, const QString &title)
{
    ProjectItem item;
    item.id = id(n);
    item.title = title;
    item.status = QStringLiteral("En cours");
    return item;
}

inline CommercialDocumentItem document(int n, CommercialDocumentKind kind, const QString &number)
{
    CommercialDocumentItem item;
    item.id = id(n);
    item.kind = kind;
    item.number = number;
    item.issueDate = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
    return item;
}

// The session is written before the store is made: the constructor is given no data, so the
// database has to stand at the default location by then. A test creates its StoreSandbox first.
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
    // Four is the length of "data"; a failed open or a short write aborts the run instead of
    // leaving a test with a missing file.
    if (!file.open(QIODevice::WriteOnly) || file.write("data") != 4)
        qFatal("cannot write %s", qPrintable(path));
    return QUrl::fromLocalFile(path);
}

class FakeServices : public SheetServices
{
public:
    explicit FakeServices(AppDataStore *store)
        : m_store(store)
    {
    }
    AppDataStore *store() const override { return m_store; }
    void setSaving(bool saving) override
    {
        // isSaving keeps the last value alone, savingChanges the whole sequence, so a test can
        // tell that saving went on and then off.
        isSaving = saving;
        savingChanges.append(saving);
    }
    void showFeedback(const ActionFeedback &value) override { feedback.append(value); }
    QString menuDisplayName(const QString &key) const override
    {
        return key == QLatin1String("projects") ? projectsTitle : key;
    }
    void selectMenuKey(const QString &key) override
    {
        menuKey = key;
        events.append(QStringLiteral("menu:") + key);
    }

    // Borrowed: the store must outlive this object.
    AppDataStore *m_store;
    bool isSaving = false;
    QList<bool> savingChanges;
    QList<ActionFeedback> feedback;
    QString menuKey;
    QString projectsTitle = QStringLiteral("Activités");
    // What happened, in order ("menu:clients", "select:client:…").
    QStringList events;
};

} // namespace SheetsFixture
