/*
 * Checks typed session codes, and reads or replaces the code kept in a session file. The two file
 * paths differ in cost: a preview walks through the JSON and skips every value it does not need,
 * while a change of code decodes the whole database, edits one preference and encodes it all
 * again.
 */
#include "session_code.h"

#include "model/app_database.h"
#include "model/record_codec.h"
#include "store/session_files.h"
#include "store/session_rules.h"

#include <QDateTime>

namespace SessionCode {

bool matches(const QString &typed, const QString &stored)
{
    const QString code = typed.trimmed();
    // The form of the stored value selects the comparison, so a caller needs no flag to tell a
    // digest from plain text.
    if (SessionRules::isCodeDigest(stored))
        return SessionRules::codeDigest(code) == stored;
    return code == stored;
}

std::optional<Preview> previewOf(const QByteArray &bytes)
{
    SessionJson::Reader r(bytes.constData(), bytes.constData() + bytes.size(),
                          QDateTime::currentDateTimeUtc());
    Preview preview;
    bool hasCode = false;
    const auto readPreferences = [&] {
        return r.readObject([&](std::string_view key) {
            if (key != "appPassword")
                return r.skipValue();
            hasCode = r.read(preview.storedCode);
            return hasCode;
        });
    };
    // Questions that cannot be read leave the list empty: they only serve the
    // recovery of a forgotten code, never the check of the code itself.
    const auto readQuestions = [&] {
        // Capturing the value first moves the main reader past it; its content is then read apart,
        // so a failure there does not end the document.
        SessionJson::Reader::Span span;
        if (!r.captureValue(&span))
            return false;
        QList<SecurityQuestion> questions;
        if (r.readSpan(span, [&] { return SessionJson::readValue(r, questions); }))
            preview.securityQuestions = questions;
        return true;
    };
    const bool read = r.beginDocument() && r.nextIsObject() && r.readObject([&](std::string_view key) {
        if (key == "preferences")
            return readPreferences();
        if (key == "securityQuestions")
            return readQuestions();
        return r.skipValue();
    }) && r.endDocument();
    // A readable document without a code is refused too: an empty code means "no code", which
    // differs from none found.
    if (!read || !hasCode)
        return std::nullopt;
    return preview;
}

std::optional<Preview> readPreview(const QString &path)
{
    const std::optional<QByteArray> bytes = SessionFiles::read(path, nullptr);
    if (!bytes)
        return std::nullopt;
    return previewOf(*bytes);
}

std::optional<QString> writeStoredCode(const QString &path, const QString &storedCode)
{
    QString error;
    const std::optional<QByteArray> bytes = SessionFiles::read(path, &error);
    if (!bytes)
        return error;
    SessionFileError fileError;
    std::optional<AppDatabase> database = AppDatabase::decode(*bytes, &fileError);
    if (!database)
        return fileError.description();
    database->preferences.appPassword = storedCode;
    // Encoding is done in memory before anything is written, so a failure here leaves the file
    // untouched.
    const std::optional<QByteArray> encoded = AppDatabase::encode(*database, SessionFileFormat::save, &fileError);
    if (!encoded)
        return fileError.description();
    return SessionFiles::writeAtomically(path, *encoded);
}

} // namespace SessionCode
