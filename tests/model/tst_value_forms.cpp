// How each kind of value is read and written: dates, identifiers, Base64,
// whole and real numbers, texts, URLs, unknown members; what fails on writing.

#include "model/app_database.h"
#include "model/record_json.h"

#include "json_text.h"

#include <QFile>
#include <QtTest>
#include "support/source_paths.h"

using namespace TestJson;

namespace {

// The bytes are trimmed so that the last one is the closing brace of the root object and not a
// line end: sessionWith() cuts exactly one byte. qFatal() ends the whole program here, not just
// the running test.
QByteArray requiredOnlySession()
{
    QFile file(SourcePaths::fixtures("/session_required_only.cdb"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture");
    return file.readAll().trimmed();
}

// The required-only session with one more root member.
QByteArray sessionWith(const QByteArray &member)
{
    QByteArray json = requiredOnlySession();
    // Takes off the closing brace of the root; the new member then follows a comma and the brace
    // is put back. {"a":1} with "b":2 becomes {"a":1, a line break, "b":2}. The root must already
    // hold a member, or the comma would stand first and the text would not be JSON.
    json.chop(1);
    return json + ",\n" + member + "}";
}

// Both arguments are raw JSON, with the quotes included for a text. A row can thus put a number
// where a text is expected, or digits that JSON does not allow where the day belongs.
QByteArray debitDay(const QByteArray &appliedFrom, const QByteArray &day)
{
    return "{\"appliedFrom\":" + appliedFrom + ",\"day\":" + day + "}";
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name and _data at the end. Single
// records go through decodeRecordJson() and encodeRecordJson(); forms that need a root member or a
// path across several levels go through AppDatabase. A decoder answers with an empty optional on
// failure and describes the reason in the SessionFileError, when one is passed.
class TestValueForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dates_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        // Seconds since 1970 in UTC. Rows that must be refused carry 0, which dates() does not
        // look at.
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("internet form") << QByteArray("\"2024-03-05T14:30:00Z\"") << true << qint64(1709649000);
        QTest::newRow("leap day") << QByteArray("\"2024-02-29T23:59:59Z\"") << true << qint64(1709251199);
        QTest::newRow("before 1970") << QByteArray("\"1969-12-31T23:59:59Z\"") << true << qint64(-1);
        QTest::newRow("escaped colon") << QByteArray("\"2024-03-05T14\\u003a30:00Z\"") << true << qint64(1709649000);
        QTest::newRow("fraction of a second") << QByteArray("\"2024-03-05T14:30:00.123Z\"") << false << qint64(0);
        QTest::newRow("offset") << QByteArray("\"2024-03-05T14:30:00+01:00\"") << false << qint64(0);
        QTest::newRow("no zone") << QByteArray("\"2024-03-05T14:30:00\"") << false << qint64(0);
        QTest::newRow("lower-case letters") << QByteArray("\"2024-03-05t14:30:00z\"") << false << qint64(0);
        // The next two rows have the right shape but name days that do not exist; 2024 is a leap
        // year and 2023 is not. Matching digits and separators is not enough, the calendar has to
        // be consulted too.
        QTest::newRow("30 February") << QByteArray("\"2024-02-30T00:00:00Z\"") << false << qint64(0);
        QTest::newRow("29 February 2023") << QByteArray("\"2023-02-29T00:00:00Z\"") << false << qint64(0);
        QTest::newRow("month 13") << QByteArray("\"2024-13-01T00:00:00Z\"") << false << qint64(0);
        // ISO 8601 has a form in which 24:00 means the end of the day. It is refused here rather
        // than turned into midnight of 6 March.
        QTest::newRow("hour 24") << QByteArray("\"2024-03-05T24:00:00Z\"") << false << qint64(0);
        QTest::newRow("leading space") << QByteArray("\" 2024-03-05T14:30:00Z\"") << false << qint64(0);
        QTest::newRow("date only") << QByteArray("\"2024-03-05\"") << false << qint64(0);
        QTest::newRow("a number") << QByteArray("1709649000") << false << qint64(0);
    }
    void dates()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QFETCH(qint64, seconds);
        SessionFileError error;
        // The day is fixed at 1, so a refusal can come from the date alone, and the path must then
        // name appliedFrom.
        const std::optional<DebitDayEntry> entry = decodeRecordJson<DebitDayEntry>(debitDay(json, "1"), &error);
        QCOMPARE(entry.has_value(), valid);
        // A failed QCOMPARE leaves the slot. Once past the comparison above, a valid row is known
        // to hold an entry, and it can be dereferenced.
        if (valid)
            QCOMPARE(entry->appliedFrom.toSecsSinceEpoch(), seconds);
        else
            QCOMPARE(error.path, QStringLiteral("appliedFrom"));
    }

    void datesAreWrittenToTheWholeSecondInUtc()
    {
        DebitDayEntry entry;
        // The 999 milliseconds are dropped, not rounded: the text says 14:30:00 and not 14:30:01.
        // Reading it back gives the whole second, so a date with a fraction does not come back
        // equal to what was written.
        entry.appliedFrom = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0, 999), Qt::UTC);
        QByteArray json = *encodeRecordJson(entry);
        QVERIFY2(json.contains("\"2024-03-05T14:30:00Z\""), json.constData());
        QCOMPARE(decodeRecordJson<DebitDayEntry>(json)->appliedFrom, QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC));

        // Before 1970 the count is negative, and dropping the fraction must still go back in time:
        // -0.5 s becomes -1 s, that is 23:59:59. Cutting towards zero would give midnight of 1
        // January 1970.
        entry.appliedFrom = QDateTime::fromMSecsSinceEpoch(-500, Qt::UTC); // 1969-12-31T23:59:59.5
        json = *encodeRecordJson(entry);
        QVERIFY2(json.contains("\"1969-12-31T23:59:59Z\""), json.constData());

        // 10:00 at two hours ahead of UTC is written as 08:00Z. The offset itself is lost, but
        // QDateTime compares moments in time, so the value read back still equals the original.
        entry.appliedFrom = QDateTime(QDate(2024, 7, 1), QTime(10, 0), Qt::OffsetFromUTC, 2 * 3600);
        json = *encodeRecordJson(entry);
        QVERIFY2(json.contains("\"2024-07-01T08:00:00Z\""), json.constData());
        QCOMPARE(decodeRecordJson<DebitDayEntry>(json)->appliedFrom, entry.appliedFrom);
    }

    void identifiers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("upper case") << QByteArray("6F1C2A4E-1B7D-4C61-9E55-0A3B1C2D3E4F") << true;
        QTest::newRow("lower case") << QByteArray("6f1c2a4e-1b7d-4c61-9e55-0a3b1c2d3e4f") << true;
        // QUuid itself reads an identifier in braces. The file format is narrower: five groups of
        // 8, 4, 4, 4 and 12 digits with hyphens between them and nothing around them.
        QTest::newRow("braces") << QByteArray("{6F1C2A4E-1B7D-4C61-9E55-0A3B1C2D3E4F}") << false;
        QTest::newRow("no hyphens") << QByteArray("6F1C2A4E1B7D4C619E550A3B1C2D3E4F") << false;
        QTest::newRow("one digit short") << QByteArray("6F1C2A4E-1B7D-4C61-9E55-0A3B1C2D3E4") << false;
        QTest::newRow("not hexadecimal") << QByteArray("6F1C2A4E-1B7D-4C61-9E55-0A3B1C2D3E4G") << false;
        // Still 36 characters with 32 digits and four hyphens, but grouped 7-5-4-4-12. Counting
        // characters would let it through; the position of the hyphens has to be checked.
        QTest::newRow("hyphen moved") << QByteArray("6F1C2A4-E1B7D-4C61-9E55-0A3B1C2D3E4F") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void identifiers()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        SessionFileError error;
        const std::optional<TagItem> tag =
            decodeRecordJson<TagItem>("{\"id\":\"" + text + "\",\"name\":\"a\",\"color\":\"red\"}", &error);
        QCOMPARE(tag.has_value(), valid);
        // The text around the identifier is well-formed JSON, so the kind is invalidValue and not
        // syntax, and the path leads to the member at fault.
        if (!valid) {
            QCOMPARE(error.path, QStringLiteral("id"));
            QCOMPARE(error.kind, SessionFileError::Kind::invalidValue);
            return;
        }
        // Written back in upper case, without braces.
        const QByteArray json = *encodeRecordJson(*tag);
        // For the lower-case row this proves the conversion, as the text read differs from the one
        // written. The pattern also fixes that no space follows the colon.
        QVERIFY2(json.contains("\"id\":\"" + text.toUpper() + "\""), json.constData());
    }

    void base64_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray("\"\"") << true << QByteArray();
        // One byte fills two characters and leaves two places for padding; two bytes fill three
        // and leave one; three bytes need none.
        QTest::newRow("one byte") << QByteArray("\"QQ==\"") << true << QByteArray("A");
        QTest::newRow("two bytes") << QByteArray("\"QUI=\"") << true << QByteArray("AB");
        QTest::newRow("three bytes") << QByteArray("\"QUJD\"") << true << QByteArray("ABC");
        // After the JSON escapes are undone the text is //8=. A slash stands for 63 and 8 for 60,
        // which gives sixteen set bits: two bytes of 0xFF. The length is passed explicitly to
        // QByteArray.
        QTest::newRow("escaped slash") << QByteArray("\"\\/\\/8=\"") << true << QByteArray("\xff\xff", 2);
        // From here on the rows are texts that a lenient decoder takes. QByteArray::fromBase64()
        // with its default options skips foreign characters and does without padding, so a damaged
        // picture would be read as other bytes instead of being refused.
        QTest::newRow("no padding") << QByteArray("\"QQ\"") << false << QByteArray();
        QTest::newRow("short padding") << QByteArray("\"QQ=\"") << false << QByteArray();
        QTest::newRow("line break") << QByteArray("\"QUJD\\nQUJD\"") << false << QByteArray();
        QTest::newRow("space") << QByteArray("\"QU JD\"") << false << QByteArray();
        QTest::newRow("padding inside") << QByteArray("\"QQ==QUJD\"") << false << QByteArray();
        // A single character carries six bits, too few for one byte, whatever padding follows it.
        QTest::newRow("too much padding") << QByteArray("\"Q===\"") << false << QByteArray();
        // Minus and underscore replace plus and slash in the alphabet made for URLs, which is not
        // accepted.
        QTest::newRow("URL alphabet") << QByteArray("\"-_8=\"") << false << QByteArray();
        QTest::newRow("a number") << QByteArray("12") << false << QByteArray();
    }
    void base64()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QFETCH(QByteArray, bytes);
        SessionFileError error;
        // The photo is a member of the root, so the row goes through the decoding of a whole
        // session, and the expected path is the bare member name.
        const std::optional<AppDatabase> db = AppDatabase::decode(sessionWith("\"sessionProfilePhotoData\":" + json), &error);
        QCOMPARE(db.has_value(), valid);
        if (valid)
            QCOMPARE(*db->sessionProfilePhotoData, bytes);
        else
            QCOMPARE(error.path, QStringLiteral("sessionProfilePhotoData"));
    }

    void wholeNumbers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << QByteArray("12") << true << qint64(12);
        QTest::newRow("negative") << QByteArray("-3") << true << qint64(-3);
        QTest::newRow("minus zero") << QByteArray("-0") << true << qint64(0);
        // The ends of the 64-bit range must come through to the last digit. A double has 53 bits
        // of precision and would turn 9223372036854775807 into 9223372036854775808, which no
        // longer fits.
        QTest::newRow("largest") << QByteArray("9223372036854775807") << true << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << QByteArray("-9223372036854775808") << true << std::numeric_limits<qint64>::min();
        // What counts is the value and not the spelling: 2.0 and 1e2 are whole and accepted, 2.5
        // is not.
        QTest::newRow("written as 2.0") << QByteArray("2.0") << true << qint64(2);
        QTest::newRow("exponent") << QByteArray("1e2") << true << qint64(100);
        QTest::newRow("fraction") << QByteArray("2.5") << false << qint64(0);
        // One above the largest value. It has to be refused, not wrapped round to a negative day
        // or held at the maximum.
        QTest::newRow("too large") << QByteArray("9223372036854775808") << false << qint64(0);
        QTest::newRow("too large exponent") << QByteArray("1e19") << false << qint64(0);
        // Strictly a fraction, yet accepted: the number is too small for a double and becomes
        // zero, which is whole. 2.5 above keeps its fraction and is refused.
        QTest::newRow("too small to be anything but zero") << QByteArray("1e-400") << true << qint64(0);
        QTest::newRow("text") << QByteArray("\"12\"") << false << qint64(0);
        QTest::newRow("boolean") << QByteArray("true") << false << qint64(0);
        // JSON allows neither a leading zero nor a plus sign, even though common number parsers
        // read both.
        QTest::newRow("leading zero") << QByteArray("012") << false << qint64(0);
        QTest::newRow("plus sign") << QByteArray("+1") << false << qint64(0);
    }
    void wholeNumbers()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QFETCH(qint64, value);
        const std::optional<DebitDayEntry> entry =
            decodeRecordJson<DebitDayEntry>(debitDay("\"2024-01-01T00:00:00Z\"", json));
        QCOMPARE(entry.has_value(), valid);
        if (valid)
            QCOMPARE(entry->day, value);
    }

    void realNumbers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << QByteArray("20") << true << 20.0;
        QTest::newRow("fraction") << QByteArray("-0.25") << true << -0.25;
        QTest::newRow("exponent") << QByteArray("1E+2") << true << 100.0;
        QTest::newRow("small") << QByteArray("1e-3") << true << 0.001;
        QTest::newRow("text") << QByteArray("\"1.5\"") << false << 0.0;
        QTest::newRow("out of range") << QByteArray("1e400") << false << 0.0;
        // Too small for a double: zero, as any reader of decimal text rounds it.
        QTest::newRow("underflow") << QByteArray("1e-400") << true << 0.0;
        QTest::newRow("negative underflow") << QByteArray("-2.5E-999") << true << 0.0;
        // Underflow without an exponent: 400 zeros after the point and then a 1 make 1e-401. The
        // check cannot depend on finding a negative exponent in the text.
        QTest::newRow("underflow by leading zeros") << QByteArray("0." + QByteArray(400, '0') + "1") << true << 0.0;
        // The exponent does not fit a 64-bit integer, so it cannot be read into one to decide
        // between underflow and overflow.
        QTest::newRow("huge exponent underflow") << QByteArray("1e-99999999999999999999999") << true << 0.0;
        // Below the smallest normal double, about 2.2e-308, but still representable with fewer
        // digits. It must keep its value and not be taken for an underflow to zero.
        QTest::newRow("subnormal") << QByteArray("1e-310") << true << 1e-310;
        // A 1 with 400 zeros and e-10 is 1e390, far above the largest double of about 1.8e308. The
        // sign of the exponent alone does not tell too small from too large.
        QTest::newRow("overflow despite a negative exponent") << QByteArray("1" + QByteArray(400, '0') + "e-10") << false << 0.0;
        // The reverse trap: the number begins with 0.00, but 0.001e312 is 1e309 and overflows.
        QTest::newRow("overflow with a fraction") << QByteArray("0.001e312") << false << 0.0;
        QTest::newRow("no leading digit") << QByteArray(".5") << false << 0.0;
        QTest::newRow("no trailing digit") << QByteArray("1.") << false << 0.0;
        QTest::newRow("NaN") << QByteArray("NaN") << false << 0.0;
        QTest::newRow("null") << QByteArray("null") << false << 0.0;
    }
    void realNumbers()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QFETCH(double, value);
        SessionFileError error;
        // The number is the last member, so the bytes of the row go in as they stand and just a
        // brace follows them.
        const std::optional<CommercialDocumentLine> line = decodeRecordJson<CommercialDocumentLine>(
            J("{'id':'$1','title':'','details':'','isOffered':false,'priceTTC':") + json + "}", &error);
        QCOMPARE(line.has_value(), valid);
        if (valid)
            QCOMPARE(line->priceTTC, value);
    }

    void wrongTypesAreNamed_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The expected sentence agrees in gender with what was found: "trouvé" for an object, a
        // number or a text, "trouvée" for a list.
        QTest::addColumn<QString>("reason");
        QTest::newRow("object for a list") << sessionWith("\"stockSubCategories\": {}")
                                           << QStringLiteral("une liste attendue, un objet trouvé.");
        QTest::newRow("number for a list") << sessionWith("\"stockSubCategories\": 4")
                                           << QStringLiteral("une liste attendue, un nombre trouvé.");
        // The replacement depends on the exact spacing of the fixture. If it finds nothing, the
        // session stays as it was read and the row fails at the QVERIFY below.
        QTest::newRow("text for a list") << requiredOnlySession().replace("\"services\": []", "\"services\": \"\"")
                                         << QStringLiteral("une liste attendue, un texte trouvé.");
        QTest::newRow("list for an object") << sessionWith("\"urssafSettings\": []")
                                            << QStringLiteral("un objet attendu, une liste trouvée.");
        QTest::newRow("number for a text") << sessionWith("\"sessionName\": 2")
                                           << QStringLiteral("un texte attendu, un nombre trouvé.");
    }
    void wrongTypesAreNamed()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        SessionFileError error;
        QVERIFY(!AppDatabase::decode(json, &error));
        // Compares the end of the message alone; the words before the colon are left open.
        QVERIFY2(error.description().endsWith(QStringLiteral(" : ") + reason), qPrintable(error.description()));
    }

    void numbersRoundTripExactly()
    {
        CommercialDocumentLine line;
        // 0.1 + 0.2 is stored as 0.30000000000000004 and needs seventeen significant digits, 1.0 /
        // 3 has no finite decimal form, and 5e-324 is the smallest positive double.
        for (double value : {0.1 + 0.2, 1.0 / 3, 123456789.123456789, 5e-324, -0.0, 1e300, 20.0}) {
            line.priceTTC = value;
            const std::optional<CommercialDocumentLine> back = decodeRecordJson<CommercialDocumentLine>(*encodeRecordJson(line));
            QVERIFY(back);
            QCOMPARE(back->priceTTC, value);
        }
    }

    void texts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("\"Caf\xc3\xa9 \xe2\x82\xac\"") << true << QStringLiteral("Café €");
        QTest::newRow("escapes") << QByteArray("\"a\\\"b\\\\c\\/d\\n\\t\\b\\f\\r\"") << true << QStringLiteral("a\"b\\c/d\n\t\b\f\r");
        QTest::newRow("unicode escape") << QByteArray("\"\\u00e9\\u00C9\"") << true << QStringLiteral("éÉ");
        // JSON writes a character beyond U+FFFF as two escapes. 0xD83D gives 0x3D and 0xDE00 gives
        // 0x200, so the result is 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600. Half a pair names no
        // character, hence the two lone surrogates refused below.
        QTest::newRow("surrogate pair") << QByteArray("\"\\ud83d\\ude00\"") << true << QStringLiteral("😀");
        QTest::newRow("four-byte UTF-8") << QByteArray("\"\xf0\x9f\x98\x80\"") << true << QStringLiteral("😀");
        // Three characters are expected, with the zero in the middle. Passing the text on as a C
        // string would cut it after the a.
        QTest::newRow("NUL escape") << QByteArray("\"a\\u0000b\"") << true << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        QTest::newRow("lone high surrogate") << QByteArray("\"\\ud83d\"") << false << QString();
        QTest::newRow("lone low surrogate") << QByteArray("\"\\ude00x\"") << false << QString();
        QTest::newRow("raw line break") << QByteArray("\"a\nb\"") << false << QString();
        // 0xC3 announces a two-byte character, but 0x28 is not a continuation byte.
        QTest::newRow("invalid UTF-8") << QByteArray("\"\xc3\x28\"") << false << QString();
        // The two bytes carry the value 0x2F, a slash, which UTF-8 must write in one byte. The
        // next row encodes U+D800, a surrogate, which UTF-8 does not allow either.
        QTest::newRow("overlong UTF-8") << QByteArray("\"\xc0\xaf\"") << false << QString();
        QTest::newRow("UTF-8 surrogate") << QByteArray("\"\xed\xa0\x80\"") << false << QString();
        QTest::newRow("unknown escape") << QByteArray("\"\\x41\"") << false << QString();
        QTest::newRow("short unicode escape") << QByteArray("\"\\u12\"") << false << QString();
        // The brace that texts() appends becomes part of the string, and the input ends before a
        // closing quote.
        QTest::newRow("unterminated") << QByteArray("\"abc") << false << QString();
        QTest::newRow("number") << QByteArray("12") << false << QString();
    }
    void texts()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        const std::optional<TagItem> tag = decodeRecordJson<TagItem>(J("{'id':'$1','color':'red','name':") + json + "}");
        QCOMPARE(tag.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(tag->name, text);
        QCOMPARE(decodeRecordJson<TagItem>(*encodeRecordJson(*tag))->name, text);
    }

    void textsAreWrittenAsValidJson()
    {
        TagItem tag{id(1), QStringLiteral("tab\t\u0001 \"q\" \\ é 😀 \u2028"), TagColorOption::red};
        const QByteArray json = *encodeRecordJson(tag);
        QVERIFY2(json.contains("\\u0001") && json.contains("\\t"), json.constData());
        // A second, independent reader accepts the text, so the round trip below does not rest on
        // an encoder and a decoder that share the same mistake.
        QVERIFY(!QJsonDocument::fromJson(json).isNull());
        QCOMPARE(decodeRecordJson<TagItem>(json)->name, tag.name);
        // A lone surrogate cannot be UTF-8: it is written as the replacement character.
        tag.name = QString(QChar(0xD83D)) + QStringLiteral("x");
        QCOMPARE(decodeRecordJson<TagItem>(*encodeRecordJson(tag))->name, QStringLiteral("\uFFFDx"));
    }

    void urls_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("file") << QByteArray("file:///home/j/M%C3%A9dia/a%20b.png") << true;
        QTest::newRow("web") << QByteArray("https://example.org/a?b=1&c=%20") << true;
        // The JSON escapes are undone first; the URL parser then sees plain slashes.
        QTest::newRow("escaped slashes") << QByteArray("file:\\/\\/\\/tmp\\/a.png") << true;
        QTest::newRow("empty") << QByteArray() << false;
        // QUrl in its tolerant mode repairs a raw space into %20. Here the text has to be a
        // correct URL already.
        QTest::newRow("space") << QByteArray("file:///a b.png") << false;
        QTest::newRow("broken host") << QByteArray("http://[bad/x") << false;
    }
    void urls()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        SessionFileError error;
        const std::optional<ProjectAttachment> attachment = decodeRecordJson<ProjectAttachment>(
            J("{'id':'$1','originalFileName':'a','kind':'image','storedFileURL':'") + text + "\"}", &error);
        QCOMPARE(attachment.has_value(), valid);
        if (!valid) {
            QCOMPARE(error.path, QStringLiteral("storedFileURL"));
            return;
        }
        QCOMPARE(decodeRecordJson<ProjectAttachment>(*encodeRecordJson(*attachment))->storedFileURL, attachment->storedFileURL);
    }

    void unknownMembersArePassedOver()
    {
        // The unknown members stand before, between and after the known ones, and their content
        // covers the kinds of JSON value, empty containers included. Passing over one must end
        // exactly at its last byte, or the next key would be misread.
        const QByteArray json = J("{'extra':{'deep':[[{'a':null}],[1,2.5e3,true,false,'\\u00e9'],{}],'e':[]},"
                                  "'id':'$1','Name':'x','name':'a','color':'red','zz':null}");
        const std::optional<TagItem> tag = decodeRecordJson<TagItem>(json);
        QVERIFY(tag);
        QCOMPARE(tag->name, QStringLiteral("a"));
        // A member named like a key in another case is unknown: the key is missing.
        SessionFileError error;
        QVERIFY(!decodeRecordJson<TagItem>(J("{'id':'$1','Name':'x','color':'red'}"), &error));
        QCOMPARE(error.path, QStringLiteral("name"));
        QCOMPARE(error.kind, SessionFileError::Kind::missingKey);
        // An unknown member must still be JSON.
        QVERIFY(!decodeRecordJson<TagItem>(J("{'id':'$1','name':'a','color':'red','x':[1,]}"), &error));
        QCOMPARE(error.kind, SessionFileError::Kind::syntax);
    }

    void deepNestingInAnUnknownMemberIsSafe()
    {
        // 200000 levels would exhaust the call stack of a reader that calls itself once per level.
        const QByteArray deep = QByteArray(200000, '[') + QByteArray(200000, ']');
        QVERIFY(decodeRecordJson<TagItem>(J("{'id':'$1','name':'a','color':'red','x':") + deep + "}"));
        // The cut leaves 200000 opening and 100000 closing brackets, so the final brace arrives
        // while 100000 lists are still open. Depth is accepted, but the brackets must still match.
        QVERIFY(!decodeRecordJson<TagItem>(J("{'id':'$1','name':'a','color':'red','x':") + deep.left(300000) + "}"));
    }

    void writingFails_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("path");
        QTest::newRow("NaN price") << 0 << QStringLiteral("documents[0].lines[1].priceTTC");
        QTest::newRow("infinite rate") << 1 << QStringLiteral("urssafSettings.cfpRate");
        QTest::newRow("invalid date") << 2 << QStringLiteral("projects[0].events[0].date");
        QTest::newRow("year 10000") << 3 << QStringLiteral("accountingPurchases[0].purchaseDate");
        QTest::newRow("empty URL") << 4 << QStringLiteral("projects[0].attachments[0].storedFileURL");
        QTest::newRow("NaN in a map") << 5 << QStringLiteral("embeddedMedia");
    }
    void writingFails()
    {
        QFETCH(int, fault);
        QFETCH(QString, path);
        // Decoded afresh for each row, so a fault set by one row does not reach the next.
        std::optional<AppDatabase> db = AppDatabase::decode(requiredOnlySession());
        QVERIFY(db);
        // With a second line the fault can sit at index 1, which shows that the path names the
        // failing element and not simply the first. The fixture must hold a document with a line,
        // and a project.
        db->documents[0].lines.append(db->documents[0].lines[0]);
        db->projects[0].events = {ProjectEvent{id(2), QStringLiteral("e"), QDateTime::currentDateTimeUtc()}};
        db->projects[0].attachments = {ProjectAttachment{id(3), QStringLiteral("a"), QUrl::fromLocalFile(QStringLiteral("/a"))}};
        db->accountingPurchases = {AccountingPurchaseItem{id(4)}};
        db->accountingPurchases[0].purchaseDate = QDateTime::currentDateTimeUtc();
        // Case 1 writes through this optional, so it has to hold a value before the switch.
        db->urssafSettings = URSSAFSettings();
        switch (fault) {
        // JSON has no way to write NaN or infinity, so writing is refused instead of producing a
        // file that cannot be read again.
        case 0: db->documents[0].lines[1].priceTTC = std::numeric_limits<double>::quiet_NaN(); break;
        case 1: db->urssafSettings->cfpRate = std::numeric_limits<double>::infinity(); break;
        case 2: db->projects[0].events[0].date = QDateTime(); break;
        // The written form has four digits for the year; 10000 would need five.
        case 3: db->accountingPurchases[0].purchaseDate = QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC); break;
        // An empty URL is refused on reading as well, so a session written with one could not be
        // opened again.
        case 4: db->projects[0].attachments[0].storedFileURL = QUrl(); break;
        case 5: {
            // Control: a map itself has no number; a valid session with media writes.
            db->embeddedMedia = QMap<QString, QByteArray>{{QStringLiteral("a b/é.png"), QByteArray("x")}};
            QVERIFY(AppDatabase::encode(*db, SessionFileFormat::save));
            db->notificationStates = QMap<QString, NotificationState>{{QStringLiteral("k"), NotificationState{QDateTime()}}};
            // Replaces the path from the row. An entry of a map is named by its key in quotes,
            // where an element of a list is named by its index.
            path = QStringLiteral("notificationStates[\"k\"].snoozedUntil");
            break;
        }
        }
        // Both formats must refuse the same value with the same kind and the same path.
        for (SessionFileFormat format : {SessionFileFormat::save, SessionFileFormat::export_}) {
            SessionFileError error;
            QVERIFY(!AppDatabase::encode(*db, format, &error));
            QCOMPARE(error.kind, SessionFileError::Kind::unwritable);
            QCOMPARE(error.path, path);
            QVERIFY2(error.description().startsWith(QStringLiteral("Enregistrement impossible")), qPrintable(error.description()));
        }
    }
};

// Starts a QCoreApplication without a user interface, so no display is needed. The .moc file is
// included because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestValueForms)
#include "tst_value_forms.moc"
