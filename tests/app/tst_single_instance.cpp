/*
 * Plays both ends of the single-instance hand-over inside one test process. The test thread holds
 * the running SingleInstance and spins its event loop, while a pool thread makes the later start
 * and gives back its role through a future. What the running side receives is seen through a spy
 * on filesReceived. The running side has to be started first, since the first successful start on
 * a name becomes Primary.
 */
#include "app/single_instance.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Raised before each use, so the data rows of one test get distinct paths too: the first name
    // ends in vz-1.socket, the next in vz-2.socket.
    int m_count = 0;

    // A private server name per test.
    QString serverName() { return m_dir.filePath(QStringLiteral("vz-%1.socket").arg(++m_count)); }

    // A later start, in its own thread as in its own process: it blocks while
    // this thread's event loop serves it.
    static QFuture<SingleInstance::Role> laterStart(const QString &name, const QStringList &files)
    {
        // Name and files are captured by value because the thread can outlive the caller's
        // arguments: the {} passed by some tests dies as soon as laterStart returns.
        return QtConcurrent::run([name, files] {
            SingleInstance later(name);
            return later.start(files, 3000);
        });
    }

private Q_SLOTS:
    void aLaterStartHandsItsFilesOver()
    {
        const QString name = serverName();
        SingleInstance running(name);
        QCOMPARE(running.start({}), SingleInstance::Role::Primary);
        QSignalSpy received(&running, &SingleInstance::filesReceived);

        // The second path holds a newline, which must not split it in two, and a literal %20,
        // which must come back as three characters and not as a space.
        const QStringList files{QStringLiteral("/home/léa/Mes séances/atelier 2024.cdb"),
                                QStringLiteral("/tmp/odd\nname%20.cdb")};
        QFuture<SingleInstance::Role> later = laterStart(name, files);
        // Spins this thread's event loop until the later start is done. Calling result() straight
        // away would block the very thread that has to answer it.
        QTRY_VERIFY(later.isFinished());
        QCOMPARE(later.result(), SingleInstance::Role::Secondary);
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.first().first().toStringList(), files);
    }

    void aLaterStartWithoutFilesAsksToComeForward()
    {
        const QString name = serverName();
        SingleInstance running(name);
        QCOMPARE(running.start({}), SingleInstance::Role::Primary);
        QSignalSpy received(&running, &SingleInstance::filesReceived);
        QFuture<SingleInstance::Role> later = laterStart(name, {});
        QTRY_VERIFY(later.isFinished());
        QCOMPARE(later.result(), SingleInstance::Role::Secondary);
        // An empty list still gives exactly one signal: that signal is the request to come
        // forward.
        QCOMPARE(received.count(), 1);
        QVERIFY(received.first().first().toStringList().isEmpty());
    }

    void theSocketBelongsToTheUser()
    {
        const QString name = serverName();
        SingleInstance running(name);
        QCOMPARE(running.start({}), SingleInstance::Role::Primary);
        const QFile::Permissions permissions = QFileInfo(name).permissions();
        // The server name is a full path, so the socket's mode reads like a file's. Only read and
        // write bits of group and others are checked.
        QVERIFY(!(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
    }

    void aLeftoverSocketIsReplaced()
    {
        const QString name = serverName();
        QFile leftover(name);
        // Leaves an ordinary file at the path with nobody listening behind it. On Unix a socket
        // cannot be bound to a path that exists, so start has to clear it first.
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        SingleInstance running(name);
        QCOMPARE(running.start({}), SingleInstance::Role::Primary);
        // Shows that the replaced socket takes connections, beyond the role that start returned.
        QFuture<SingleInstance::Role> later = laterStart(name, {QStringLiteral("/a.cdb")});
        QTRY_VERIFY(later.isFinished());
        QCOMPARE(later.result(), SingleInstance::Role::Secondary);
    }

    void aForeignMessageIsDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("no header") << QByteArray("file:///a.cdb\n\n");
        QTest::newRow("relative file") << QByteArray("VELBRA-OPEN 1\nfile:a.cdb\n\n");
        QTest::newRow("web address") << QByteArray("VELBRA-OPEN 1\nhttps://example.org/a.cdb\n\n");
        // The header's 14 bytes come on top of maxMessageBytes, so the message is over the limit
        // by that much.
        QTest::newRow("too long") << QByteArray("VELBRA-OPEN 1\n") + QByteArray(SingleInstance::maxMessageBytes, 'a');
    }

    void aForeignMessageIsDropped()
    {
        QFETCH(QByteArray, message);
        const QString name = serverName();
        SingleInstance running(name);
        QCOMPARE(running.start({}), SingleInstance::Role::Primary);
        QSignalSpy received(&running, &SingleInstance::filesReceived);
        QLocalSocket client;
        client.connectToServer(name);
        QVERIFY(client.waitForConnected(1000));
        client.write(message);
        // Client and server share this thread, so the waiting macro's event loop both sends the
        // message and lets the server drop it.
        QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
        // Bytes that arrived before the disconnection stay readable, so a reply sent just before
        // it would be seen here.
        QVERIFY(!client.readAll().startsWith("OK"));
        QCOMPARE(received.count(), 0);
    }

    void withoutARunningInstanceTheStartRuns()
    {
        SingleInstance first(serverName());
        QCOMPARE(first.start({QStringLiteral("/a.cdb")}, 200), SingleInstance::Role::Primary);
        // No socket can be created in a folder that does not exist, and nobody listens there
        // either, which leaves the third role.
        SingleInstance unusable(m_dir.filePath(QStringLiteral("missing-folder/vz.socket")));
        QCOMPARE(unusable.start({}, 200), SingleInstance::Role::Standalone);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
