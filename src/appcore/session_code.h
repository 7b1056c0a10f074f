#pragma once

// The session code: one rule for every screen that checks it, the preview of a
// session file's stored code (read without loading the session), and the
// change of the code stored in a session file that is not the open one.

#include "model/calendar_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace SessionCode {

// Whether a typed code opens a session whose stored code is `stored`. The typed
// code is trimmed of white space and line breaks; a stored digest (64 lowercase
// hexadecimal digits) is compared with the typed code's digest, any other value
// (a code kept as typed by an older version, or empty for no code) with the
// trimmed code itself. Letter case counts.
bool matches(const QString &typed, const QString &stored);

// What the launch screen reads of a session file before opening it.
struct Preview
{
    // "appPassword" of "preferences" exactly as stored (empty: no code).
    QString storedCode;
    // The session's security questions, in stored order; empty when the file
    // has none or they cannot be read.
    QList<SecurityQuestion> securityQuestions;
};

// Reads the stored code and the security questions of a session file. Nothing
// when the file cannot be read, is not JSON, or has no text "appPassword" in an
// object "preferences". Changes nothing; safe on any thread.
std::optional<Preview> readPreview(const QString &path);
std::optional<Preview> previewOf(const QByteArray &bytes);

// Writes `storedCode` as the session code of the session file at `path`,
// keeping the rest of the session: the file is decoded, its preferences'
// code changed, and the session written back whole through a temporary file.
// Returns the text of the failure; the file is unchanged then.
std::optional<QString> writeStoredCode(const QString &path, const QString &storedCode);

} // namespace SessionCode
