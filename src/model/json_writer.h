#pragma once

// A direct writer of compact JSON for the session file. Values that JSON
// cannot carry, or that would not read back (a number that is not finite, an
// invalid date or URL), make the write fail; the error names the path.

#include "model/enums.h"
#include "model/session_file_error.h"

#include <QByteArray>
#include <QString>

#include <functional>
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
    // Takes a piece of what is encoded; false once it takes no more.
    using Sink = std::function<bool(const char *data, qsizetype size)>;
    // Hands what it encodes to `sink` a buffer of `chunk` bytes at a time
    // instead of holding it whole; finish() hands the rest.
    Writer(qsizetype chunk, Sink sink);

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
    // With a sink: the rest handed over; the bytes encoded in all, those the
    // sink no longer took included.
    qint64 finish();

private:
    void ensure(qsizetype bytes)
    {
        if (m_end - m_p < bytes)
            grow(bytes);
    }
    void grow(qsizetype bytes);
    void handOver();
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
    Sink m_sink;
    qsizetype m_chunk = 0;
    bool m_sinkTakes = true;
    qint64 m_handed = 0;
};

} // namespace SessionJson
