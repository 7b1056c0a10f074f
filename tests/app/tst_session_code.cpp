/*
 * These tests run without a display and check four things: how a typed code is compared with a
 * stored one, how the code and questions are read out of session data, how a stored code is
 * replaced in a file, and how an image is reduced to JPEG bytes. A slot ending in _data fills a
 * table, and Qt Test runs the slot of the same name once per row. Sessions are built through
 * StoreSandbox, then encoded in memory or written to a sandbox local to the test, so the slots
 * share no state and need no order.
 */
#include "appcore/launch_modules.h"
#include "appcore/session_code.h"
#include "model/app_database.h"
#include "store/session_rules.h"
#include "store/store_sandbox.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtTest>

// The session code rule, the preview of a session file's code and questions,
// the change of the code stored in a file, and the reduction of profile photos.
class TestSessionCode : public QObject
{
    Q_OBJECT

    static QString digest(const QString &code) { return SessionRules::codeDigest(code); }

    // A failed encoding gives an empty array instead of reading an empty optional. The rows that
    // use it expect a readable preview, so the failure shows up in their comparison.
    static QByteArray sessionBytes(const AppDatabase &db)
    {
        const std::optional<QByteArray> bytes = AppDatabase::encode(db, SessionFileFormat::save);
        return bytes.value_or(QByteArray());
    }

    // The answer is stored as a digest, not as text; n goes to StoreSandbox::uuid for the
    // identifier.
    static SecurityQuestion question(int n, const QString &text, const QString &answer)
    {
        return SecurityQuestion{StoreSandbox::uuid(n), text, SessionRules::answerDigest(answer)};
    }

private Q_SLOTS:
    void codeRule_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");

        // The typed text is trimmed at both ends, but case and inner spaces count: "  Secret
        // 42\n\t" is accepted, while "Secret  42" with two spaces is refused.
        const QString secretDigest = digest(QStringLiteral("Secret 42"));
        QTest::newRow("digest, same code") << secretDigest << "Secret 42" << true;
        QTest::newRow("digest, spaces and line breaks around") << secretDigest << "  Secret 42\n\t" << true;
        QTest::newRow("digest, other case") << secretDigest << "secret 42" << false;
        QTest::newRow("digest, inner space differs") << secretDigest << "Secret  42" << false;
        QTest::newRow("digest, empty typed") << secretDigest << "" << false;
        // A stored digest is matched against the digest of what is typed, so the digest text
        // itself is not a valid code.
        QTest::newRow("digest typed as is") << secretDigest << secretDigest << false;

        // A stored value without the form of a digest is compared as plain text, after the same
        // trimming of the typed side.
        QTest::newRow("older plain code") << "1234" << "1234" << true;
        QTest::newRow("older plain code, trimmed") << "1234" << " 1234 \n" << true;
        QTest::newRow("older plain code, other case") << "Abc" << "abc" << false;
        QTest::newRow("older plain code, its digest") << "1234" << digest(QStringLiteral("1234")) << false;

        // An empty stored code means that no code is set, and only text that trims to nothing
        // matches it.
        QTest::newRow("no code, empty typed") << "" << "" << true;
        QTest::newRow("no code, spaces typed") << "" << "   \n" << true;
        QTest::newRow("no code, a code typed") << "" << "x" << false;

        // Not lowercase hexadecimal: a plain code that happens to look like one.
        const QString upper = secretDigest.toUpper();
        QTest::newRow("upper-case hexadecimal is plain") << upper << upper << true;
        QTest::newRow("upper-case hexadecimal, its source") << upper << "Secret 42" << false;
        // Length counts too: cut to 63 digits, the lowercase digest is no longer taken for one and
        // matches itself as plain text.
        QTest::newRow("63 digits is plain") << secretDigest.left(63) << secretDigest.left(63) << true;
    }
    void codeRule()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // The typed text comes first and the stored one second. Both are strings, so swapping them
        // would still compile.
        QCOMPARE(SessionCode::matches(typed, stored), accepted);
    }

    void preview_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("storedCode");
        QTest::addColumn<int>("questions");

        AppDatabase noCode = StoreSandbox::session();
        // A session without a code is still readable: the code comes back as an empty string,
        // which is not the same as having no preview.
        QTest::newRow("written by the application, no code") << sessionBytes(noCode) << true << "" << 0;

        AppDatabase withCode = StoreSandbox::session();
        withCode.preferences.appPassword = digest(QStringLiteral("1234"));
        withCode.securityQuestions = QList<SecurityQuestion>{question(1, QStringLiteral("Ville ?"), QStringLiteral("Lyon")),
                                                             question(2, QStringLiteral("Animal ?"), QStringLiteral("Chat"))};
        withCode.embeddedMedia = QMap<QString, QByteArray>{{QStringLiteral("photo.jpg"), QByteArray(4096, 'x')}};
        QTest::newRow("with code, questions and media") << sessionBytes(withCode) << true << digest(QStringLiteral("1234")) << 2;

        // The code must come from the preferences object alone. The appPassword of 3 nested in "x"
        // is met first and has to be passed over, as do the nested object before the real one and
        // the members after it.
        QTest::newRow("older plain code, other members anywhere")
            << QByteArray(R"({"x":[1,{"appPassword":3}],"preferences":{"a":{"b":null},"appPassword":"abc","z":true},"y":"s"})")
            << true << "abc" << 0;
        // An absent, null or non-string code makes the whole preview unreadable, unlike an empty
        // string.
        QTest::newRow("no appPassword") << QByteArray(R"({"preferences":{"appearanceMode":"Sombre"}})") << false << "" << 0;
        QTest::newRow("appPassword null") << QByteArray(R"({"preferences":{"appPassword":null}})") << false << "" << 0;
        QTest::newRow("appPassword a number") << QByteArray(R"({"preferences":{"appPassword":1234}})") << false << "" << 0;
        QTest::newRow("no preferences") << QByteArray(R"({"appPassword":"abc"})") << false << "" << 0;
        QTest::newRow("preferences not an object") << QByteArray(R"({"preferences":"abc"})") << false << "" << 0;
        QTest::newRow("not JSON") << QByteArray("appPassword=abc") << false << "" << 0;
        // The code is complete here but the outer object is never closed, so finding the code
        // early is not enough.
        QTest::newRow("cut short") << QByteArray(R"({"preferences":{"appPassword":"abc"})") << false << "" << 0;
        // The question lacks its other members. The list then comes back empty, but the code must
        // still be returned.
        QTest::newRow("questions unreadable, code still read")
            << QByteArray(R"({"securityQuestions":[{"question":"Q"}],"preferences":{"appPassword":"abc"}})") << true
            << "abc" << 0;
    }
    void preview()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QFETCH(QString, storedCode);
        QFETCH(int, questions);
        const std::optional<SessionCode::Preview> preview = SessionCode::previewOf(bytes);
        QCOMPARE(bool(preview), readable);
        if (preview) {
            QCOMPARE(preview->storedCode, storedCode);
            QCOMPARE(preview->securityQuestions.size(), questions);
        }
    }

    void previewOfAFile()
    {
        StoreSandbox sandbox;
        const QString path = sandbox.userPath(QStringLiteral("a.cdb"));
        QVERIFY(!SessionCode::readPreview(path));
        AppDatabase db = StoreSandbox::session();
        db.preferences.appPassword = QStringLiteral("vieux");
        db.securityQuestions = QList<SecurityQuestion>{question(1, QStringLiteral("Ville ?"), QStringLiteral("Lyon"))};
        StoreSandbox::writeSession(path, db);
        const std::optional<SessionCode::Preview> preview = SessionCode::readPreview(path);
        QVERIFY(preview);
        QCOMPARE(preview->storedCode, QStringLiteral("vieux"));
        // Questions are compared whole here, with identifiers and answer digests, where the table
        // rows only count them.
        QCOMPARE(preview->securityQuestions, *db.securityQuestions);
    }

    // The new code reaches the file; every other value of the session stays.
    void writeStoredCodeKeepsTheRestOfTheSession()
    {
        StoreSandbox sandbox;
        const QString path = sandbox.userPath(QStringLiteral("b.cdb"));
        AppDatabase db = StoreSandbox::session(QStringLiteral("Dupont"));
        db.sessionName = QStringLiteral("Atelier B");
        db.preferences.appPassword = digest(QStringLiteral("ancien"));
        // A second digest beside the one being replaced: a rewrite that touched the wrong code
        // would show in the final comparison.
        db.preferences.externalToolsAccessCode = digest(QStringLiteral("outils"));
        db.securityQuestions = QList<SecurityQuestion>{question(1, QStringLiteral("Ville ?"), QStringLiteral("Lyon"))};
        db.embeddedMedia = QMap<QString, QByteArray>{{QStringLiteral("logo.png"), QByteArray("\x89PNG....", 8)}};
        StoreSandbox::writeSession(path, db);

        // No value means success; a value holds the error text.
        QCOMPARE(SessionCode::writeStoredCode(path, digest(QStringLiteral("nouveau"))), std::nullopt);

        std::optional<AppDatabase> written = StoreSandbox::readSession(path);
        QVERIFY(written);
        QCOMPARE(written->preferences.appPassword, digest(QStringLiteral("nouveau")));
        // With the old code put back, a single comparison of the two sessions covers all the other
        // values.
        written->preferences.appPassword = db.preferences.appPassword;
        QCOMPARE(*written, db);
    }

    void writeStoredCodeLeavesAnUnreadableFileAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Valid JSON with a code in its place, yet too little to be a session, so it must be
        // refused before the file is touched.
        QTest::newRow("not a session") << QByteArray(R"({"preferences":{"appPassword":"abc"}})");
        QTest::newRow("not JSON") << QByteArray("garbage");
    }
    void writeStoredCodeLeavesAnUnreadableFileAlone()
    {
        QFETCH(QByteArray, bytes);
        StoreSandbox sandbox;
        const QString path = sandbox.userPath(QStringLiteral("c.cdb"));
        StoreSandbox::writeBytes(path, bytes);
        const std::optional<QString> error = SessionCode::writeStoredCode(path, digest(QStringLiteral("x")));
        QVERIFY(error);
        QVERIFY(!error->isEmpty());
        QCOMPARE(StoreSandbox::readBytes(path), bytes);
        // The folder must list this file alone, so a visible temporary file left by the failed
        // write would be noticed.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("c.cdb")});
    }

    void writeStoredCodeToAMissingFileFails()
    {
        StoreSandbox sandbox;
        const QString path = sandbox.root() + QStringLiteral("/absent/d.cdb");
        QVERIFY(SessionCode::writeStoredCode(path, digest(QStringLiteral("x"))));
        QVERIFY(!QFileInfo::exists(path));
    }

    void downscaledPhoto_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("result"); // empty: no bytes
        // The longer side is brought to 300 and the other follows: 1200 × 800 is scaled by 0.25 to
        // 300 × 200.
        QTest::newRow("wide, reduced") << QSize(1200, 800) << QSize(300, 200);
        QTest::newRow("tall, reduced") << QSize(500, 1000) << QSize(150, 300);
        // 333 × 0.3 is 99.9 and gives 100, where dropping the decimals would give 99.
        QTest::newRow("rounded to the nearest") << QSize(1000, 333) << QSize(300, 100);
        // 301 × 0.5 is 150.5 and goes up to 151, where rounding halves to even would give 150.
        QTest::newRow("halves away from zero") << QSize(600, 301) << QSize(300, 151);
        QTest::newRow("small, kept") << QSize(200, 100) << QSize(200, 100);
        QTest::newRow("empty") << QSize(0, 0) << QSize();
    }
    void downscaledPhoto()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, result);
        QImage image(source, QImage::Format_ARGB32);
        // A 0 × 0 source makes a null image, on which fill does nothing; the reduction must then
        // return no bytes.
        image.fill(Qt::red);
        const std::optional<QByteArray> bytes = downscaledJPEGData(image, 300, 0.85);
        QCOMPARE(bool(bytes), !result.isEmpty());
        if (!bytes)
            return;
        QBuffer buffer;
        buffer.setData(*bytes);
        QImageReader reader(&buffer);
        // Only format and size are checked, since JPEG does not keep exact pixel values.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.read().size(), result);
    }
};

QTEST_GUILESS_MAIN(TestSessionCode)
#include "tst_session_code.moc"
