/*
 * Runs the update checker against a small HTTP server on the loopback interface. A test prepares a
 * response, writes the server's address to the settings, opens the loopback hook and starts a
 * check, whose outcome arrives with checkFinished. The response, the address and the hook have to
 * be in place before the check starts. The application version, the settings and the URL handlers
 * are shared by the whole process, so a test sets the address it needs itself.
 */
#include "appcore/update_checker.h"
#include "platform/app_settings.h"
#include "platform/settings_writes.h"

#include <QDesktopServices>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// Serves one canned HTTP response on 127.0.0.1.
class ManifestServer : public QObject
{
    Q_OBJECT
public:
    QTcpServer server;
    // Read when a request is complete, not when the client connects, so calling serve() between
    // two checks changes what the next one gets.
    QByteArray response;
    // Counts TCP connections, not requests, so it stays 0 only if nothing even tried to reach the
    // server.
    int connections = 0;

    ManifestServer()
    {
        // Without a port argument the system picks a free one, so address() means something only
        // after this call.
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // Takes every waiting socket until the queue gives null, so it does not matter how
            // many stand behind one signal.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may come in several pieces. What was read so far is kept on the
                    // socket itself, and the answer waits for the blank line that ends the
                    // headers: "GET /version" alone gets none.
                    const QByteArray seen = socket->property("seen").toByteArray() + socket->readAll();
                    socket->setProperty("seen", seen);
                    if (!seen.contains("\r\n\r\n"))
                        return;
                    socket->write(response);
                    // Closes only once the pending bytes are written, so the response leaves
                    // whole; the disconnected signal then frees the socket.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1/version.json").arg(server.serverPort()); }

    void serve(const QByteArray &body, int status = 200, bool withLength = true)
    {
        response = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: application/json\r\n";
        // Without a length the body ends where the connection closes, so the client learns its
        // size only by receiving it.
        if (withLength)
            response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        response += "Connection: close\r\n\r\n" + body;
    }
};

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // Has to stay a slot named open taking a QUrl: QDesktopServices calls it by that name through
    // the meta-object system.
    void open(const QUrl &url) { opened << url; }
};

class TestUpdateChecker : public QObject
{
    Q_OBJECT

    static void setAddress(const QString &address)
    {
        // The value outlives the test that wrote it, so a test that checks for updates writes its
        // own first.
        SettingsWrites::write({{AppSettings::updateManifestURL(), address}});
    }

    // Nothing is escaped: a quote or backslash in an argument goes into the JSON as it is.
    static QByteArray manifest(const QByteArray &version, const QByteArray &download = "https://velbra.example/telecharger")
    {
        return "{\"version\":\"" + version + "\",\"download_url\":\"" + download + "\",\"release_notes\":\"Corrections\"}";
    }

    // Runs one check against the server; whether it published.
    static bool check(UpdateChecker &checker)
    {
        // Attached before the check starts. wait() below counts only signals emitted after it is
        // called, so a checkFinished sent from within checkForUpdates would end in a timeout.
        QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
        // False stands for three outcomes: the check did not start, it gave no answer within 5
        // seconds, or it finished without publishing. Tests that must tell them apart use their
        // own spy.
        if (!checker.checkForUpdates())
            return false;
        if (!finished.wait(5000))
            return false;
        return finished.first().first().toBool();
    }

private Q_SLOTS:
    // Runs once before the tests. The manifests are chosen around this version: 1.3 is newer, 1.2
    // equals 1.2.0.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("1.2.0")); }

    void versionComparison_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("newer");
        QTest::newRow("trailing zero") << "1.2" << "1.2.0" << false;
        QTest::newRow("patch") << "1.2.1" << "1.2" << true;
        // As numbers 10 is above 9, while as text "1.10" would sort before "1.9".
        QTest::newRow("numeric, not textual") << "1.10" << "1.9" << true;
        QTest::newRow("older") << "1.0" << "1.0.1" << false;
        QTest::newRow("suffix piece dropped") << "2.0-beta" << "1.9" << true;
        QTest::newRow("no version") << "0.0.1" << "0" << true;
        QTest::newRow("zero against zero") << "0.0" << "0" << false;
        // The piece "v2" is dropped whole, not just its letter. What is left is 1, which is below
        // 1.5, so the result is false although 2.1 would be newer.
        QTest::newRow("leading v dropped") << "v2.1" << "1.5" << false;
        // The empty piece vanishes and leaves 1.3, above 1.2. Counted as a zero it would give
        // 1.0.3 and the opposite answer.
        QTest::newRow("empty pieces") << "1..3" << "1.2" << true;
        QTest::newRow("signed piece") << "+2" << "1" << true;
        // The first piece is above 2^64, about 1.8e19. The row rules out reading it as 0, since
        // 0.1 would be below 0.5.
        QTest::newRow("too large for 64 bits") << "99999999999999999999.1" << "0.5" << true;
        // With no numeric piece left the version equals 0, so it is not newer.
        QTest::newRow("letters only") << "beta" << "0" << false;
        QTest::newRow("equal") << "3.4.5" << "3.4.5" << false;
    }

    void versionComparison()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, current);
        QFETCH(bool, newer);
        QCOMPARE(UpdateChecker::isVersionNewer(candidate, current), newer);
    }

    // This build is a beta: the first final release is an update for it.
    void theFinalReleaseIsNewerThanThisBuild()
    {
        QVERIFY(UpdateChecker::isVersionNewer(QStringLiteral("1.0"), QStringLiteral(VELBRA_VERSION)));
    }

    void publishesTheManifest_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("updateAvailable");
        QTest::newRow("newer version") << manifest("1.3") << 200 << true;
        QTest::newRow("same version") << manifest("1.2") << 200 << false;
        // The body decides, not the status: a valid manifest is published even when it comes with
        // a 503.
        QTest::newRow("error status, valid body") << manifest("2.0") << 503 << true;
        // Unknown members are ignored and empty release notes are accepted; only a missing member
        // is refused, as the next test's rows show.
        QTest::newRow("extra members") << QByteArray("{\"version\":\"1.2.1\",\"download_url\":\"https://a.example/\","
                                                     "\"release_notes\":\"\",\"size\":3}") << 200 << true;
    }

    void publishesTheManifest()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, updateAvailable);
        ManifestServer server;
        server.serve(body, status);
        setAddress(server.address());
        UpdateChecker checker;
        // The test server speaks plain http, which checkForUpdates refuses unless this hook is on,
        // and the hook has to be set before the check.
        checker.setAllowLoopbackHttpForTesting(true);
        QSignalSpy published(&checker, &UpdateChecker::updateAvailableChanged);
        // Published does not mean newer: version 1.2 gives true here and still leaves
        // updateAvailable false.
        QVERIFY(check(checker));
        QCOMPARE(checker.updateAvailable(), updateAvailable);
        QCOMPARE(checker.latestVersion(), QJsonDocument::fromJson(body).object().value("version").toString());
        QVERIFY(checker.downloadURL().startsWith(QLatin1String("https://")));
        // The signal reports a change of value. A new checker starts at false, so an equal version
        // emits nothing.
        QCOMPARE(published.count(), updateAvailable ? 1 : 0);
    }

    void refusesABadManifest_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("withLength");
        QTest::newRow("malformed json") << QByteArray("{\"version\":\"9.0\",") << true;
        QTest::newRow("not an object") << QByteArray("[\"9.0\"]") << true;
        QTest::newRow("missing release notes")
            << QByteArray("{\"version\":\"9.0\",\"download_url\":\"https://a.example/\"}") << true;
        QTest::newRow("version as a number")
            << QByteArray("{\"version\":9,\"download_url\":\"https://a.example/\",\"release_notes\":\"\"}") << true;
        QTest::newRow("plain http download page") << manifest("9.0", "http://velbra.example/dl") << true;
        QTest::newRow("script download page") << manifest("9.0", "javascript:alert(1)") << true;
        QTest::newRow("local file download page") << manifest("9.0", "file:///etc/passwd") << true;
        // Spaces after the closing brace keep the JSON valid, so the size is the only ground for
        // refusing it. The total exceeds maxManifestBytes by the length of the manifest itself.
        const QByteArray padded = manifest("9.0").append(QByteArray(UpdateChecker::maxManifestBytes, ' '));
        QTest::newRow("oversized, announced") << padded << true;
        // No Content-Length gives the size away, so the limit has to be applied to the bytes as
        // they arrive.
        QTest::newRow("oversized, unannounced") << padded << false;
    }

    void refusesABadManifest()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, withLength);
        ManifestServer server;
        server.serve(body, 200, withLength);
        setAddress(server.address());
        UpdateChecker checker;
        checker.setAllowLoopbackHttpForTesting(true);
        QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
        // Does not go through check(), whose false could also mean that nothing started. Here the
        // check has to start, finish and report false.
        QVERIFY(checker.checkForUpdates());
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().first().toBool(), false);
        // The network layer may reconnect once after an aborted transfer.
        QVERIFY(server.connections >= 1);
        // From here on the checker must look as if no check had run, even though most rows carry
        // version 9.0, which would be an update if it were accepted.
        QVERIFY(!checker.updateAvailable());
        QVERIFY(checker.latestVersion().isEmpty());
        QVERIFY(checker.downloadURL().isEmpty());
        QVERIFY(checker.releaseNotes().isEmpty());
    }

    void aFailedCheckKeepsWhatWasPublished()
    {
        ManifestServer server;
        server.serve(manifest("1.5"));
        setAddress(server.address());
        UpdateChecker checker;
        checker.setAllowLoopbackHttpForTesting(true);
        QVERIFY(check(checker));
        // The server keeps its port, so the address in the settings still holds and only the
        // answer changes.
        server.serve("garbage");
        QVERIFY(!check(checker));
        QVERIFY(checker.updateAvailable());
        QCOMPARE(checker.latestVersion(), QStringLiteral("1.5"));
    }

    void makesNoRequestWithoutAnAllowedAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loopbackHook");
        QTest::newRow("empty address") << QString() << true;
        // LOCAL is replaced in the test by the server's address, whose port is not known when the
        // rows are built.
        QTest::newRow("plain http in the product") << QStringLiteral("LOCAL") << false;
        QTest::newRow("plain http elsewhere, even for tests") << QStringLiteral("http://velbra.example/version.json") << true;
        QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1/version.json") << true;
        // The scheme is the allowed one but there is no host, so checking the scheme alone would
        // not be enough.
        QTest::newRow("not an address") << QStringLiteral("https://") << true;
    }

    void makesNoRequestWithoutAnAllowedAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, loopbackHook);
        ManifestServer server;
        server.serve(manifest("9.0"));
        setAddress(address == QLatin1String("LOCAL") ? server.address() : address);
        UpdateChecker checker;
        checker.setAllowLoopbackHttpForTesting(loopbackHook);
        QVERIFY(!checker.checkForUpdates());
        // The server notices a connection only while the event loop runs. Without this pause the
        // count would be 0 whatever the checker did.
        QTest::qWait(50);
        QCOMPARE(server.connections, 0);
        QVERIFY(!checker.updateAvailable());
    }

    void opensOnlyAnHttpsDownloadPage()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        // Plain http is caught too, so that opening such a page would be recorded here instead of
        // starting a browser.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        UpdateChecker checker;
        // No manifest has been published yet, so there is no page to open and the call must do
        // nothing.
        checker.openDownloadPage();
        QVERIFY(catcher.opened.isEmpty());

        ManifestServer server;
        server.serve(manifest("1.3"));
        setAddress(server.address());
        checker.setAllowLoopbackHttpForTesting(true);
        QVERIFY(check(checker));
        checker.openDownloadPage();
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("https://velbra.example/telecharger"))});
        // Handlers are registered for the whole process and point at the local catcher, so they
        // are taken back before it goes out of scope.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
};

QTEST_MAIN(TestUpdateChecker)
#include "tst_update_checker.moc"
