#pragma once

// A direct writer of compact JSON for the session file. Values that JSON
// cannot carry, or that would not read back (a number that is not finite, an
// invalid date or URL), make the write fail; the error names the path.

#include "model/enums.h"
#include "model/session_file_error.h"

#include <QByteArray>
#include <QString>

#include <string_view>
#include <vector>

class QDateTime;
class QUrl;
class QUuid;

namespace SessionJson {

class Writer
{
public:
    explicit Writer(qsizetype reserve = 1 << 20);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // A member name made of plain ASCII letters (the record keys).
    void key(std::string_view name);
    // A member name of a map, written as any text.
    void mapKey(const QString &name);

    void write(const QString &value);
    void write(bool value);
    void write(double value);
    void write(qint64 value);
    void write(const QUuid &value);
    void write(const QDateTime &value);
    void write(const QUrl &value);
    void writeBase64(const QByteArray &value);
    template<StoredEnum E>
    void write(E value)
    {
        writeAsciiString(EnumTexts<E>::texts[size_t(value)]);
    }

    bool failed() const { return m_failed; }
    const SessionFileError &error() const { return m_error; }
    QByteArray take();

private:
    void ensure(qsizetype bytes)
    {
        if (m_end - m_p < bytes)
            grow(bytes);
    }
    void grow(qsizetype bytes);
    void put(char c) { *m_p++ = c; }
    void beforeValue();
    void writeAsciiString(const char *text);
    void writeString(const QString &value);
    void failHere(const QString &reason);

    struct Level
    {
        bool isArray = false;
        qsizetype count = 0;
        std::string_view key;
        const QString *mapKey = nullptr;
    };

    QByteArray m_buffer;
    char *m_p = nullptr;
    char *m_end = nullptr;
    std::vector<Level> m_levels;
    bool m_failed = false;
    SessionFileError m_error;
};

} // namespace SessionJson
