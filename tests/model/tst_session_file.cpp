/*
 * Checks how AppDatabase is read from and written to the JSON session format, using fixture files
 * for hand-written input and SampleDatabase::full() for a filled database. Most tests decode
 * bytes, look at the records or at the SessionFileError, then encode and decode again to show that
 * nothing changed. Small text helpers build variants of a fixture and inspect the written bytes
 * directly, since key order and white space are lost once JSON is parsed. The tests share no
 * state; each loads or builds its own data.
 */
#include "model/app_database.h"

#include "sample_database.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include "support/source_paths.h"

namespace {

// Reads a whole fixture into memory. A file that cannot be opened ends the whole run through
// qFatal, so callers need no check of their own and cannot mistake a missing fixture for an empty
// session.
QByteArray fixture(const char *name)
{
    QFile file(SourcePaths::fixtures("/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// The required-only session with one more root member.
QByteArray withMember(const QByteArray &member)
{
    // Trimming comes first so that the last byte is the root's closing brace and not a newline;
    // chop(1) then removes that brace. For example, {"a": 1} with member "b": 2 becomes {"a": 1,
    // then a newline, then "b": 2}. The root must already hold a member, or the added comma would
    // be invalid.
    QByteArray json = fixture("session_required_only.cdb").trimmed();
    json.chop(1);
    return json + ",\n" + member + "}";
}

// Member names of the root object in the order the text holds them.
QStringList rootKeyOrder(const QByteArray &json, const QByteArray &indent)
{
    QStringList keys;
    // The line break and the quote pin the exact depth: with an indent of four spaces, a key
    // indented by eight has a space where the quote is expected and does not match. The text must
    // therefore be indented, one member per line; compact JSON gives an empty list.
    const QByteArray marker = "\n" + indent + "\"";
    for (qsizetype at = json.indexOf(marker); at >= 0; at = json.indexOf(marker, at + 1)) {
        const qsizetype start = at + marker.size();
        keys.append(QString::fromUtf8(json.mid(start, json.indexOf('"', start) - start)));
    }
    return keys;
}

// Whether JSON text has white space outside its strings.
bool hasWhiteSpaceBetweenTokens(const QByteArray &json)
{
    // Tracks whether the scan is inside a string, because spaces there are data and must not
    // count.
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string. Without this, the
            // rest of the text would be read with inside and outside swapped.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test, with rootMembers_data supplying the rows for
// rootMembers. A failed QVERIFY or QCOMPARE returns from the slot at once, which is why optionals
// and list sizes are checked before the lines that dereference or index them.
class TestSessionFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileWithOnlyRequiredKeysReads()
    {
        SessionFileError error;
        const std::optional<AppDatabase> db = AppDatabase::decode(fixture("session_required_only.cdb"), &error);
        QVERIFY2(db, qPrintable(error.description()));
        // Absent keys must leave their optionals without a value, which differs from an empty
        // list. These four checks cover 23 members, which with the 21 required keys make the 44 of
        // the root.
        QVERIFY(!db->stockSubCategories && !db->stockSubTags && !db->clientProjectTags && !db->personalProjectTags);
        QVERIFY(!db->projectStatuses && !db->protectedProjectStatusIDs && !db->protectedQuoteStatusIDs
                && !db->protectedInvoiceStatusIDs);
        QVERIFY(!db->externalTools && !db->externalToolTags && !db->urssafSettings && !db->urssafDeclarations);
        QVERIFY(!db->recurringPurchases && !db->recurringPurchaseTags && !db->customCalendarEvents
                && !db->customCalendarTags && !db->notificationStates);
        QVERIFY(!db->sessionName && !db->securityQuestions && !db->sessionProfilePhotoData
                && !db->sessionProfileImageName && !db->sessionID && !db->embeddedMedia);
        QCOMPARE(db->clients.size(), 1);
        QCOMPARE(db->clients[0].displayName(), QStringLiteral("DUPONT Jean"));
        QCOMPARE(db->documents[0].lines[0].quantity, 1.0);
        QCOMPARE(db->documents[0].issueDate, QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC));
        // Settings that the file leaves empty must equal default-constructed ones, so a changed
        // default in these types also changes what such a file means.
        QCOMPARE(db->stockSettings, StockSettings());
        QCOMPARE(db->preferences, AppPreferences());
        QCOMPARE(db->documents[0].sourceKind, CommercialDocumentSourceKind::editor);
        QCOMPARE(db->companySettings.lateChargeLineTitle, QStringLiteral("Frais de retard"));
    }

    void saveAndExportReadBackToEqualRecords()
    {
        const AppDatabase original = SampleDatabase::full();
        // Both formats must carry the same data; they differ in layout and key order, which
        // writerForms checks. The trailing underscore is there because export is a C++ keyword.
        for (SessionFileFormat format : {SessionFileFormat::save, SessionFileFormat::export_}) {
            SessionFileError error;
            const std::optional<QByteArray> bytes = AppDatabase::encode(original, format, &error);
            QVERIFY2(bytes, qPrintable(error.description()));
            const std::optional<AppDatabase> back = AppDatabase::decode(*bytes, &error);
            QVERIFY2(back, qPrintable(error.description()));
            QVERIFY(*back == original);
        }
    }

    // Handed to a sink, the save comes in pieces of a few megabytes (a value
    // longer than a piece in one piece of its own) whose bytes, end to end,
    // are the save's; a value that cannot be written fails it the same way.
    void aSaveHandedInPiecesIsTheSameSave()
    {
        AppDatabase db = SampleDatabase::full();
        // Makes the save far larger than one piece: 3000 notes of 3000 characters, each at least
        // two bytes in UTF-8, come to 18,000,000 bytes or more. Each client is copied to a local
        // before the append, so growth of the list cannot invalidate it, and gets its own id.
        for (int i = 0; i < 3000; ++i) {
            ClientItem client = db.clients.first();
            client.id = QUuid::createUuid();
            client.notes = QString(3000, QChar(u'é'));
            db.clients.append(client);
        }
        // One value of 6,291,456 ASCII characters, longer than the 4,194,304 bytes used below as
        // the limit for an ordinary piece.
        db.clients[1].notes = QString(6 << 20, QLatin1Char('n'));
        const QByteArray whole = *AppDatabase::encode(db, SessionFileFormat::save);
        QByteArray joined;
        QList<qsizetype> pieces;
        // Copies the bytes during the call, so it does not rely on the pointer afterwards.
        // Returning true asks for more.
        const auto sink = [&](const char *data, qsizetype size) {
            joined.append(data, size);
            pieces.append(size);
            return true;
        };
        SessionFileError error;
        const std::optional<qint64> size = AppDatabase::encodeTo(db, sink, &error);
        QVERIFY2(size, qPrintable(error.description()));
        QCOMPARE(*size, whole.size());
        QVERIFY(joined == whole);
        QVERIFY2(pieces.size() >= 4, qPrintable(QString::number(pieces.size())));
        const qsizetype largest = *std::max_element(pieces.cbegin(), pieces.cend());
        // The upper bound is twice the long value plus 4 MiB, 16 MiB in all, so that piece may
        // carry some extra but not the bulk of the save.
        QVERIFY2(largest < qsizetype(6 << 20) * 2 + (qsizetype(4) << 20), qPrintable(QString::number(largest)));
        // Exactly one piece may exceed 4 MiB, the one with the long note. The shift binds tighter
        // than the comparison, so n is compared with 4 << 20.
        QCOMPARE(std::count_if(pieces.cbegin(), pieces.cend(), [](qsizetype n) { return n > qsizetype(4) << 20; }), 1);

        // A sink that takes no more: the rest is counted all the same.
        qsizetype taken = 0;
        // The sink refuses once its running total reaches 4 MiB. With pieces of 3 MiB, it would
        // accept the first and refuse the second at 6 MiB. The returned size must still be that of
        // the whole save, while taken staying below it shows that the sink was not handed
        // everything.
        const std::optional<qint64> counted = AppDatabase::encodeTo(
            db, [&](const char *, qsizetype n) { return (taken += n) < (qsizetype(4) << 20); }, &error);
        QCOMPARE(counted, std::optional<qint64>(whole.size()));
        QVERIFY(taken < whole.size());

        QVERIFY(!db.documents.isEmpty() && !db.documents.first().lines.isEmpty());
        // JSON has no number form for NaN, so both ways of encoding must fail, and with the same
        // description.
        db.documents.first().lines.first().quantity = std::numeric_limits<double>::quiet_NaN();
        SessionFileError wholeError;
        QVERIFY(!AppDatabase::encode(db, SessionFileFormat::save, &wholeError));
        QVERIFY(!AppDatabase::encodeTo(db, sink, &error));
        QCOMPARE(error.description(), wholeError.description());
    }

    void oneBadValueDeepInsideFailsTheWholeFile()
    {
        SessionFileError error;
        QVERIFY(!AppDatabase::decode(fixture("session_bad_value.cdb"), &error));
        // The path uses dots for members and zero-based brackets for list items: this is the third
        // line of the second document. The decoder gives no partial database, even though the
        // fault is in a single field.
        QCOMPARE(error.path, QStringLiteral("documents[1].lines[2].quantity"));
        QCOMPARE(error.kind, SessionFileError::Kind::wrongType);
        QCOMPARE(error.description(), QStringLiteral("Fichier de session illisible à « documents[1].lines[2].quantity » : "
                                                     "un nombre attendu, un texte trouvé."));
    }

    // Decodes a fixture that uses superseded key names and single values where the records now
    // hold lists, then checks that a save no longer contains the old names.
    void olderKeysAreReadIntoTheirNewerForms()
    {
        SessionFileError error;
        const std::optional<AppDatabase> db = AppDatabase::decode(fixture("session_older_keys.cdb"), &error);
        QVERIFY2(db, qPrintable(error.description()));
        const QUuid project = QUuid::fromString(QStringLiteral("6F1C2A4E-1B7D-4C61-9E55-0A3B1C2D3E4F"));
        // A single older identifier becomes a list of one. The same goes for the parent tag, the
        // category and the calendar event links below.
        QCOMPARE(db->documents[0].linkedProjectIDs, QList<QUuid>{project});
        QCOMPARE(db->documents[0].id, QUuid::fromString(QStringLiteral("A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF")));
        QCOMPARE(db->clients[0].photoURL, QUrl(QStringLiteral("file:///Users/jeanne/Photos/jean.png")));
        QCOMPARE(db->stockSubTags->at(0).parentTagIDs,
                 QList<QUuid>{QUuid::fromString(QStringLiteral("33333333-3333-4333-8333-333333333333"))});
        QCOMPARE(db->stockSubTags->at(0).color, TagColorOption::blue);
        QCOMPARE(db->stockSubCategories->at(0).categoryIDs.size(), 1);
        // The sub-category must end up with a usable identifier, not a null one.
        QVERIFY(!db->stockSubCategories->at(0).id.isNull());
        QCOMPARE(db->urssafSettings->versementLiberatoireBNCRate, 3.4);
        QCOMPARE(db->urssafSettings->versementLiberatoireBICRate, 1.0);
        QCOMPARE(db->urssafDeclarations->at(0).caPrestationsServicesBNC, 500.0);
        const CustomCalendarEvent &event = db->customCalendarEvents->at(0);
        QCOMPARE(event.linkedProjectIDs, QList<QUuid>{project});
        QCOMPARE(event.linkedClientIDs.size(), 1);
        QCOMPARE(event.linkedDocumentIDs.size(), 1);
        QCOMPARE(db->recurringPurchases->at(0).startDate, db->recurringPurchases->at(0).nextDueDate);
        QCOMPARE(db->preferences.appPassword, QStringLiteral("1234"));
        QCOMPARE(db->preferences.appearanceMode, AppAppearanceMode::light);

        // Written back in the newer form only, upper-case identifiers, and read
        // again to the same records.
        const QByteArray saved = *AppDatabase::encode(*db, SessionFileFormat::save);
        // The quotes around some names matter: "linkedProjectID" with its closing quote does not
        // match the newer "linkedProjectIDs", which may well be in the save. The unquoted names
        // would be found anywhere, even inside a longer key.
        for (const char *older : {"\"linkedProjectID\"", "\"parentTagID\"", "\"categoryID\"", "versementLiberatoireRate",
                                  "caAmount", "\"linkedClientID\"", "\"linkedDocumentID\"", "legacyMember"})
            QVERIFY2(!saved.contains(older), older);
        QVERIFY(saved.contains("A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF"));
        // QUuid::toString gives lower-case digits, so a writer that used its result unchanged
        // would fail here.
        QVERIFY(!saved.contains("a1b2c3d4"));
        QCOMPARE(*AppDatabase::decode(saved), *db);
    }

    // Each row gives a JSON text, whether it must decode, and the expected error path and kind.
    // For valid rows the last two are fillers, as rootMembers returns before looking at them.
    void rootMembers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("path");
        QTest::addColumn<SessionFileError::Kind>("kind");
        using K = SessionFileError::Kind;
        const QByteArray base = fixture("session_required_only.cdb");
        // The variants are made by exact text replacement, so they depend on the spacing in the
        // fixture. If a pattern no longer matched, the text would stay valid and its row would
        // fail.
        QByteArray renamed = base;
        renamed.replace("\"projects\"", "\"Projects\"");
        QByteArray nullPreferences = base;
        nullPreferences.replace("\"preferences\": {}", "\"preferences\": null");
        QByteArray noPreferences = base;
        // Takes the comma away with the member, so the text stays well-formed and the error is a
        // missing key, not a syntax error.
        noPreferences.replace("\"preferences\": {},", "");
        QTest::newRow("extra member") << withMember("\"futureKey\": {\"a\": [1]}") << true << QString() << K::syntax;
        // Keys are case-sensitive: "Projects" is passed over as an unknown member, and the
        // required "projects" is then missing.
        QTest::newRow("key in another case") << renamed << false << QStringLiteral("projects") << K::missingKey;
        // For a required member null counts as missing, whereas the optional session name below
        // accepts null as absent.
        QTest::newRow("null preferences") << nullPreferences << false << QStringLiteral("preferences") << K::missingKey;
        QTest::newRow("missing preferences") << noPreferences << false << QStringLiteral("preferences") << K::missingKey;
        QTest::newRow("null session name") << withMember("\"sessionName\": null") << true << QString() << K::syntax;
        QTest::newRow("lower-case session id")
            << withMember("\"sessionID\": \"6f1c2a4e-1b7d-4c61-9e55-0a3b1c2d3e4f\"") << true << QString() << K::syntax;
        // A null map value is refused, unlike a null optional member. Map entries appear in the
        // path as a quoted key in brackets.
        QTest::newRow("null in a map") << withMember("\"notificationStates\": {\"k\": null}") << false
                                       << QStringLiteral("notificationStates[\"k\"]") << K::missingKey;
        // The value is a string, so its type is right and only its content is refused:
        // invalidValue, not wrongType.
        QTest::newRow("bad media") << withMember("\"embeddedMedia\": {\"photos/a.png\": \"@@@@\"}") << false
                                   << QStringLiteral("embeddedMedia[\"photos/a.png\"]") << K::invalidValue;
        QTest::newRow("top value is a list") << QByteArray("[1, 2]") << false << QString() << K::notAnObject;
        // The text breaks inside the value of projects, so the path already names that member.
        QTest::newRow("not JSON") << QByteArray("{\"projects\": [}") << false << QStringLiteral("projects") << K::syntax;
        QTest::newRow("content after the end") << base + "{}" << false << QString() << K::syntax;
        QTest::newRow("empty file") << QByteArray() << false << QString() << K::syntax;
        // The three bytes are the UTF-8 byte order mark, which the decoder must skip before the
        // opening brace.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF") + base << true << QString() << K::syntax;
        QTest::newRow("truncated file") << base.left(base.size() / 2) << false << QString() << K::syntax;
    }
    void rootMembers()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QFETCH(QString, path);
        QFETCH(SessionFileError::Kind, kind);
        SessionFileError error;
        const std::optional<AppDatabase> db = AppDatabase::decode(json, &error);
        QVERIFY2(db.has_value() == valid, qPrintable(error.description()));
        if (valid)
            return;
        QCOMPARE(error.kind, kind);
        if (kind == SessionFileError::Kind::syntax) {
            QVERIFY(error.line > 0 && error.column > 0);
            // For syntax errors the expected path is only a prefix. An empty one accepts any path,
            // which the truncated file needs because the cut may fall inside any member.
            QVERIFY(error.path.startsWith(path));
        } else {
            QCOMPARE(error.path, path);
        }
        QVERIFY(error.description().startsWith(QStringLiteral("Fichier de session illisible")));
    }

    // Separates three cases for an optional member: an empty list is present, null is absent, and
    // repeated identifiers collapse into one.
    void optionalMembersAbsentOrPresent()
    {
        std::optional<AppDatabase> db = AppDatabase::decode(withMember("\"clientProjectTags\": [], \"sessionName\": null"));
        QVERIFY(db);
        QVERIFY(db->clientProjectTags && db->clientProjectTags->isEmpty());
        QVERIFY(!db->sessionName);
        // The two identifiers differ only in letter case, so they are the same UUID and one
        // remains.
        db = AppDatabase::decode(withMember("\"protectedQuoteStatusIDs\": [\"C0FFEE00-0000-4000-8000-000000000001\","
                                            "\"c0ffee00-0000-4000-8000-000000000001\"]"));
        QVERIFY(db);
        QCOMPARE(db->protectedQuoteStatusIDs->size(), 1);
    }

    void keysOfTheRoot()
    {
        // Indexes run from 0 to 43 and an unknown name gives -1. A key added to the root changes
        // these counts, as well as those in writerForms and, if required, in
        // absentOptionalFieldsAreLeftOut.
        QCOMPARE(AppDatabase::keys().size(), 44);
        int required = 0;
        for (int i = 0; i < 44; ++i)
            required += AppDatabase::isRequiredKey(i);
        QCOMPARE(required, 21);
        QCOMPARE(AppDatabase::keyIndex(u"projects"), 0);
        QCOMPARE(AppDatabase::keyIndex(u"embeddedMedia"), 43);
        QCOMPARE(AppDatabase::keyIndex(u"Projects"), -1);
        QVERIFY(AppDatabase::isRequiredKey(AppDatabase::keyIndex(u"preferences")));
        QVERIFY(!AppDatabase::isRequiredKey(AppDatabase::keyIndex(u"sessionName")));
    }

    void writerForms()
    {
        const AppDatabase db = SampleDatabase::full();
        const QByteArray saved = *AppDatabase::encode(db, SessionFileFormat::save);
        QVERIFY(!hasWhiteSpaceBetweenTokens(saved));
        // Searches the raw bytes, strings included, so the sample data must not contain the word
        // null in any text.
        QVERIFY(!saved.contains("null"));
        // Members in field order in a save.
        QCOMPARE(saved.left(13), QByteArray("{\"projects\":["));

        const QByteArray exported = *AppDatabase::encode(db, SessionFileFormat::export_);
        const QStringList rootOrder = rootKeyOrder(exported, "    ");
        // All 44 keys appear only if the sample fills every optional member, since absent ones are
        // not written.
        QCOMPARE(rootOrder.size(), 44);
        QStringList sortedKeys = rootOrder;
        // The default sort is case-sensitive, with upper-case letters before lower-case ones, and
        // the exported order must match it.
        sortedKeys.sort();
        QCOMPARE(rootOrder, sortedKeys);
        // Nested objects are sorted too: a client's members at the third level.
        const qsizetype clients = exported.indexOf("\"clients\": [");
        // Cuts out the first client: from the start of the list to the first closing brace
        // indented by eight spaces. Its own members are indented by twelve, and the keys of
        // anything nested deeper do not match that indent.
        const QStringList clientOrder = rootKeyOrder(exported.mid(clients, exported.indexOf("\n        }", clients) - clients), "            ");
        QVERIFY(clientOrder.size() >= 13);
        sortedKeys = clientOrder;
        sortedKeys.sort();
        QCOMPARE(clientOrder, sortedKeys);
    }

    void absentOptionalFieldsAreLeftOut()
    {
        const std::optional<AppDatabase> db = AppDatabase::decode(fixture("session_required_only.cdb"));
        const QByteArray saved = *AppDatabase::encode(*db, SessionFileFormat::save);
        // Parses with Qt's own JSON reader, so the count of 21 required keys does not depend on
        // the decoder under test.
        const QStringList keys = QJsonDocument::fromJson(saved).object().keys();
        QCOMPARE(keys.size(), 21);
        QVERIFY(!saved.contains("null"));
        QCOMPARE(*AppDatabase::decode(saved), *db);
    }

    void preferencesAlone()
    {
        // Only the preferences are read: a bad value elsewhere does not matter.
        QByteArray bytes = fixture("session_bad_value.cdb");
        // Only the preferences change here; the wrong type at documents[1].lines[2].quantity
        // stays, and would make a full decode fail.
        bytes.replace("\"preferences\": {}", "\"preferences\": {\"appPassword\": \"abc\", \"tutorialNeverShow\": true}");
        SessionFileError error;
        std::optional<AppPreferences> preferences = AppDatabase::decodePreferences(bytes, &error);
        QVERIFY2(preferences, qPrintable(error.description()));
        QCOMPARE(preferences->appPassword, QStringLiteral("abc"));
        QVERIFY(preferences->tutorialNeverShow);

        // Renaming the key makes the preferences missing, and the error must name the key that was
        // looked for.
        bytes.replace("\"preferences\":", "\"settings\":");
        QVERIFY(!AppDatabase::decodePreferences(bytes, &error));
        QCOMPARE(error.path, QStringLiteral("preferences"));
        // The preferences object is complete, but the root is never closed. Reading the
        // preferences alone still requires well-formed JSON up to the end.
        QVERIFY(!AppDatabase::decodePreferences("{\"preferences\": {}", &error));
        QCOMPARE(error.kind, SessionFileError::Kind::syntax);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestSessionFile)
#include "tst_session_file.moc"
