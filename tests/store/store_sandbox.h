#pragma once

// A private data folder for one test (XDG_DATA_HOME points into a temporary
// folder) with the user settings of the chosen session file cleared, and small
// helpers to write and read session files there.

#include "model/app_database.h"
#include "store/app_data_store.h"
#include "store/store_defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// The entries written to the store's log while it lives.
class StoreLogCapture
{
public:
    StoreLogCapture()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&StoreLogCapture::handle);
    }
    ~StoreLogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    StoreLogCapture(const StoreLogCapture &) = delete;
    StoreLogCapture &operator=(const StoreLogCapture &) = delete;

    const QStringList &entries() const { return m_entries; }

private:
    static StoreLogCapture *&current()
    {
        static StoreLogCapture *capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        StoreLogCapture *capture = current();
        if (capture && qstrcmp(context.category, "studio.velbra.manager.AppDataStore") == 0) {
            capture->m_entries.append(message);
            return;
        }
        if (capture && capture->m_previous)
            capture->m_previous(type, context, message);
    }

    QtMessageHandler m_previous = nullptr;
    QStringList m_entries;
};

class StoreSandbox
{
public:
    // Opens a session file in `store` and waits for the answer: nothing, or the error.
    static std::optional<StoreOperationError> openAndWait(AppDataStore &store, const QString &path)
    {
        int calls = 0;
        std::optional<StoreOperationError> outcome;
        store.openDatabase(QUrl::fromLocalFile(path), [&](const std::optional<StoreOperationError> &result) {
            ++calls;
            outcome = result;
        });
        if (!QTest::qWaitFor([&] { return calls > 0; }, 20000))
            return StoreOperationError::message(QStringLiteral("no answer"));
        return outcome;
    }

    StoreSandbox()
        : m_previousDataHome(qgetenv("XDG_DATA_HOME"))
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(root() + QStringLiteral("/data")));
        StoreDefaults::removeChosenFile();
    }
    ~StoreSandbox()
    {
        StoreDefaults::removeChosenFile();
        // Nothing made later may recreate the data folder inside the removed one.
        qputenv("XDG_DATA_HOME", m_previousDataHome);
    }
    StoreSandbox(const StoreSandbox &) = delete;
    StoreSandbox &operator=(const StoreSandbox &) = delete;

    // Points the data folder at another place, as on another computer.
    void moveDataHome(const QString &name)
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(root() + QLatin1Char('/') + name));
    }

    QString root() const { return m_dir.path(); }
    QString dataHome() const { return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")); }
    QString appFolder() const { return dataHome() + QStringLiteral("/Velbra Zevi"); }
    QString databasePath() const { return appFolder() + QStringLiteral("/database.cdb"); }
    QString backupFolder() const { return appFolder() + QStringLiteral("/Backups"); }
    QString mediaFolder(const QUuid &session) const
    {
        return appFolder() + QStringLiteral("/Sessions/") + session.toString(QUuid::WithoutBraces).toUpper()
            + QStringLiteral("/Media");
    }
    // A path outside the data folder, its folder created.
    QString userPath(const QString &relative) const
    {
        const QString path = root() + QStringLiteral("/user/") + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        return path;
    }

    // Writes a session outside the data folder and remembers it as the user's
    // own file, as an earlier run would have.
    QString writeOwnFile(const QString &relative, const AppDatabase &db) const
    {
        const QString path = userPath(relative);
        writeSession(path, db);
        StoreDefaults::setChosenFilePath(QUrl::fromLocalFile(path));
        return path;
    }

    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    static QByteArray readBytes(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }
    static void writeSession(const QString &path, const AppDatabase &db)
    {
        const std::optional<QByteArray> bytes = AppDatabase::encode(db, SessionFileFormat::save);
        QVERIFY(bytes);
        writeBytes(path, *bytes);
    }
    static std::optional<AppDatabase> readSession(const QString &path)
    {
        SessionFileError error;
        std::optional<AppDatabase> db = AppDatabase::decode(readBytes(path), &error);
        if (!db)
            qWarning("%s: %s", qPrintable(path), qPrintable(error.description()));
        return db;
    }

    static QUuid uuid(int n)
    {
        return QUuid(uint(0xB0000000u + uint(n)), 0x1234, 0x4abc, 0x8d, 0xef, 0x01, 0x23, 0x45, 0x67, 0x89, uchar(n));
    }
    static TagItem tag(int n, const QString &name, TagColorOption color = TagColorOption::purple)
    {
        return TagItem{uuid(n), name, color};
    }
    static QStringList names(const QList<TagItem> &tags)
    {
        QStringList list;
        for (const TagItem &item : tags)
            list.append(item.name);
        return list;
    }
    // The identifiers of the tags bearing one of the names.
    static QSet<QUuid> idsNamed(const QList<TagItem> &tags, const QStringList &wanted)
    {
        QSet<QUuid> ids;
        for (const TagItem &item : tags) {
            if (wanted.contains(item.name))
                ids.insert(item.id);
        }
        return ids;
    }
    static ClientItem client(int n, const QString &lastName)
    {
        ClientItem item;
        item.id = uuid(n);
        item.lastName = lastName;
        return item;
    }
    // A small session of one client, with an identifier.
    static AppDatabase session(const QString &clientName = QStringLiteral("Martin"), int id = 900)
    {
        AppDatabase db;
        db.clients = {client(id + 1, clientName)};
        db.quoteStatuses = {tag(id + 2, QStringLiteral("Brouillon"), TagColorOption::gray)};
        db.invoiceStatuses = {tag(id + 3, QStringLiteral("Brouillon"), TagColorOption::gray)};
        db.projectStatusOptions = {QStringLiteral("En cours")};
        db.projectTypeOptions = {QStringLiteral("Clients"), QStringLiteral("Autre")};
        db.sessionID = uuid(id);
        return db;
    }

private:
    QByteArray m_previousDataHome;
    QTemporaryDir m_dir;
};
