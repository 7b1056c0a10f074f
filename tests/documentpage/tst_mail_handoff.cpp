// The mail hand-off never waits on the portal: a portal that answers, one that
// refuses, one that is missing and one that never answers, on a private bus.

#include "documents/page/document_email.h"
#include "support/private_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Names the connection the hand-off calls from. The fake portal registers on a second connection,
// this name plus "-portal", so caller and portal are separate peers and the calls between them go
// through the bus daemon.
const QString busName = QStringLiteral("mail-handoff-test");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// A stand-in for the portal's Email interface: answers, refuses, or keeps the
// call without answering, as told.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Email")

public:
    enum class Mode { answer, refuse, silent };
    Mode mode = Mode::answer;
    int calls = 0;

public Q_SLOTS:
    // Qt fills the trailing QDBusMessage with the incoming call; it is not part of the D-Bus
    // signature. It lets the slot hold back the automatic reply.
    QDBusObjectPath ComposeEmail(const QString &, const QVariantMap &, const QDBusMessage &message)
    {
        ++calls;
        if (mode == Mode::refuse) {
            // A delayed reply stops Qt from sending the return value, so the path returned below
            // reaches the caller in answer mode only. The error then has to go out by hand on the
            // portal's own connection.
            message.setDelayedReply(true);
            QDBusConnection(busName + QStringLiteral("-portal"))
                .send(message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("refusé")));
        } else if (mode == Mode::silent) {
            // The automatic reply is held back here too and nothing is sent in its place, so only
            // a timeout on the calling side can end the call.
            message.setDelayedReply(true);
            m_held = message; // never answered
        }
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1"));
    }

private:
    QDBusMessage m_held;
};

} // namespace

class TestMailHandoff : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrivateBus> m_bus;
    QTemporaryDir m_dir;
    QString m_script;
    QString m_output;
    FakePortal m_portal;

    // Starts the hand-off; `answer` is set when it answers, never inside this call.
    void handOff(const DocumentEmail::ComposeOptions &options, QObject *context, std::optional<bool> &answer)
    {
        DocumentEmail::Message message;
        message.subject = QStringLiteral("Facture F-1");
        message.recipient = QStringLiteral("julien@exemple.fr");
        // The callback writes through a reference to the caller's optional, which must therefore
        // still exist when the answer arrives.
        DocumentEmail::composeInBackground(message, context, [&answer](bool composed) { answer = composed; }, options);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_bus = std::make_unique<PrivateBus>();
        const QString address = m_bus->address();
        // A skip raised in initTestCase skips all the test functions, so none of them runs without
        // a bus.
        if (address.isEmpty())
            QSKIP("no dbus-daemon to stand in for the session bus");
        QVERIFY(QDBusConnection::connectToBus(address, busName).isConnected());
        QDBusConnection portalBus = QDBusConnection::connectToBus(address, busName + QStringLiteral("-portal"));
        // Only this name is ever registered on the bus. "test.portal.Absent" has no owner, which
        // is what makes the portal missing.
        QVERIFY(portalBus.registerService(QStringLiteral("test.portal.Desktop")));
        QVERIFY(portalBus.registerObject(portalPath, &m_portal, QDBusConnection::ExportAllSlots));

        // A stand-in for xdg-email that leaves a file behind.
        m_script = m_dir.filePath(QStringLiteral("fake-xdg-email"));
        m_output = m_dir.filePath(QStringLiteral("started"));
        QFile file(m_script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(m_output).toUtf8());
        // The script must be closed before it is run: its content has to be flushed, and Linux
        // refuses to execute a file still open for writing.
        file.close();
        QFile::setPermissions(m_script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(busName);
        QDBusConnection::disconnectFromBus(busName + QStringLiteral("-portal"));
        m_bus.reset();
    }

    void portalOrFallback_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("fallsBack");
        QTest::newRow("answers") << "test.portal.Desktop" << int(FakePortal::Mode::answer) << false;
        QTest::newRow("refuses") << "test.portal.Desktop" << int(FakePortal::Mode::refuse) << true;
        QTest::newRow("never answers") << "test.portal.Desktop" << int(FakePortal::Mode::silent) << true;
        // The mode does not matter in this row, as no call reaches the fake portal.
        QTest::newRow("missing") << "test.portal.Absent" << int(FakePortal::Mode::answer) << true;
    }

    void portalOrFallback()
    {
        QFETCH(QString, service);
        QFETCH(int, mode);
        QFETCH(bool, fallsBack);
        // The file is the proof that the fallback ran, so one left by an earlier row would give a
        // false result.
        QFile::remove(m_output);
        m_portal.mode = FakePortal::Mode(mode);
        DocumentEmail::ComposeOptions options;
        options.bus = busName;
        options.service = service;
        options.fallbackProgram = m_script;
        // Short enough for the silent portal to be given up well inside the 5000 ms wait below.
        options.timeoutMs = 300;

        QObject context;
        std::optional<bool> answer;
        handOff(options, &context, answer);
        QVERIFY2(!answer.has_value(), "answered inside the call");
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 5000);
        // True in all four rows: starting the fallback program counts as composed, just like a
        // portal that accepts.
        QVERIFY(*answer);
        // The script runs in its own process and may create its file after the answer came, hence
        // the polling.
        if (fallsBack)
            QTRY_VERIFY(QFile::exists(m_output));
        else
            QVERIFY(!QFile::exists(m_output));
    }

    // With no portal and no program to start, both ways fail and the answer is false, still
    // delivered after the call has returned.
    void fallbackThatCannotStartSaysSo()
    {
        DocumentEmail::ComposeOptions options;
        options.bus = busName;
        options.service = QStringLiteral("test.portal.Absent");
        options.fallbackProgram = m_dir.filePath(QStringLiteral("no-such-program"));
        QObject context;
        std::optional<bool> answer;
        handOff(options, &context, answer);
        QVERIFY(!answer.has_value());
        QTRY_VERIFY(answer.has_value());
        QVERIFY(!*answer);
    }
};

QTEST_GUILESS_MAIN(TestMailHandoff)
#include "tst_mail_handoff.moc"
