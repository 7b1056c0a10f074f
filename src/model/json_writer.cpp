/*
 * Encodes values straight into one byte buffer, with m_p as the write position and m_end as its
 * limit. A value passes through beforeValue, which places a list comma, then reserves its largest
 * possible size with ensure and is written without further bounds checks. The m_levels stack of
 * open objects and lists decides on commas and supplies the path of an error. In an object, key or
 * mapKey must precede each value. With a sink, the buffer is emptied along the way and finish
 * sends the rest; otherwise take returns the text. Unwritable values become null and encoding goes
 * on, so callers must check failed.
 */
#include "model/json_writer.h"

#include "model/base64.h"
#include "model/date_text.h"

#include <QDateTime>
#include <QUrl>
#include <QUuid>

#include <charconv>
#include <cmath>
#include <cstring>

namespace SessionJson {

namespace {
constexpr char hexDigits[] = "0123456789ABCDEF";
}

Writer::Writer(qsizetype reserve)
{
    m_buffer.resize(qMax<qsizetype>(reserve, 64));
    m_p = m_buffer.data();
    m_end = m_p + m_buffer.size();
    m_levels.reserve(16);
}

Writer::Writer(qsizetype chunk, Sink sink)
    : Writer(chunk)
{
    m_sink = std::move(sink);
    // Taken from the buffer, not the argument, because the delegated constructor raises small
    // sizes to 64.
    m_chunk = m_buffer.size();
}

// Empties the buffer into the sink and starts again at its beginning. The sink must use or copy
// the bytes before it returns, since the next values overwrite them.
void Writer::handOver()
{
    const qsizetype used = m_p - m_buffer.data();
    if (used > 0 && m_sinkTakes)
        m_sinkTakes = m_sink(m_buffer.constData(), used);
    // Counted even when the sink has refused, so finish reports the full encoded length.
    m_handed += used;
    // A value longer than a piece grew the buffer: back to a piece's size.
    if (m_buffer.size() > m_chunk) {
        m_buffer.resize(m_chunk);
        m_buffer.squeeze();
    }
    m_p = m_buffer.data();
    m_end = m_p + m_buffer.size();
}

qint64 Writer::finish()
{
    handOver();
    return m_handed;
}

// Makes room for the requested bytes. With a sink, emptying the buffer is tried first, and it is
// enlarged only for a value that exceeds a whole piece.
void Writer::grow(qsizetype bytes)
{
    if (m_sink) {
        handOver();
        if (m_end - m_p >= bytes)
            return;
    }
    const qsizetype used = m_p - m_buffer.data();
    // Doubling keeps repeated growth cheap, while the second term covers one large value: size 64
    // with 60 used and 100 wanted gives 160, not 128.
    const qsizetype size = qMax(m_buffer.size() * 2, used + bytes);
    m_buffer.resize(size);
    // The resize may move the bytes, so both pointers are rebuilt from the saved offset.
    m_p = m_buffer.data() + used;
    m_end = m_buffer.data() + size;
}

QByteArray Writer::take()
{
    m_buffer.truncate(m_p - m_buffer.data());
    // The buffer leaves with the result, so nothing may be written afterwards.
    m_p = m_end = nullptr;
    return std::move(m_buffer);
}

// Must run exactly once per value, before its first byte: a second call in a list would add a
// stray comma and shift the index. In objects the comma comes from key or mapKey instead.
void Writer::beforeValue()
{
    if (m_sink && m_p - m_buffer.data() >= m_chunk)
        handOver();
    if (m_levels.empty())
        return;
    Level &level = m_levels.back();
    if (level.isArray) {
        if (level.count > 0) {
            ensure(1);
            put(',');
        }
        ++level.count;
    }
}

void Writer::beginObject()
{
    beforeValue();
    ensure(1);
    put('{');
    m_levels.push_back(Level{false, 0, {}, nullptr});
}

void Writer::endObject()
{
    m_levels.pop_back();
    ensure(1);
    put('}');
}

void Writer::beginArray()
{
    beforeValue();
    ensure(1);
    put('[');
    m_levels.push_back(Level{true, 0, {}, nullptr});
}

void Writer::endArray()
{
    m_levels.pop_back();
    ensure(1);
    put(']');
}

// Needs an open object. The name is copied unescaped, and the level keeps only a view of it, so
// its characters must outlive the writing of the value.
void Writer::key(std::string_view name)
{
    Level &level = m_levels.back();
    ensure(qsizetype(name.size()) + 4);
    if (level.count++ > 0)
        put(',');
    put('"');
    std::memcpy(m_p, name.data(), name.size());
    m_p += name.size();
    put('"');
    put(':');
    level.key = name;
    level.mapKey = nullptr;
}

void Writer::mapKey(const QString &name)
{
    Level &level = m_levels.back();
    if (level.count++ > 0) {
        ensure(1);
        put(',');
    }
    writeString(name);
    ensure(1);
    put(':');
    // Only the address is kept for error paths, so the string must live until its value has been
    // written.
    level.mapKey = &name;
}

void Writer::writeAsciiString(const char *text)
{
    beforeValue();
    const size_t length = std::strlen(text);
    ensure(qsizetype(length) + 2);
    put('"');
    // Enumeration texts hold no character that needs escaping.
    std::memcpy(m_p, text, length);
    m_p += length;
    put('"');
}

void Writer::write(const QString &value)
{
    beforeValue();
    writeString(value);
}

void Writer::writeString(const QString &value)
{
    const qsizetype size = value.size();
    ensure(size * 6 + 2);
    put('"');
    const char16_t *s = reinterpret_cast<const char16_t *>(value.constData());
    const char16_t *end = s + size;
    char *p = m_p;
    while (s < end) {
        const char16_t c = *s++;
        if (c < 0x80) {
            if (c >= 0x20 && c != '"' && c != '\\') {
                *p++ = char(c);
                continue;
            }
            *p++ = '\\';
            switch (c) {
            case '"': *p++ = '"'; break;
            case '\\': *p++ = '\\'; break;
            case '\n': *p++ = 'n'; break;
            case '\r': *p++ = 'r'; break;
            case '\t': *p++ = 't'; break;
            case '\b': *p++ = 'b'; break;
            case '\f': *p++ = 'f'; break;
            default:
                *p++ = 'u';
                *p++ = '0';
                *p++ = '0';
                *p++ = hexDigits[c >> 4];
                *p++ = hexDigits[c & 15];
                break;
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            char32_t cp = 0xFFFD; // a lone surrogate cannot be written as UTF-8
            if (c <= 0xDBFF && s < end && *s >= 0xDC00 && *s <= 0xDFFF) {
                // Joins a pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*s) - 0xDC00);
                ++s;
            }
            if (cp >= 0x10000) {
                *p++ = char(0xF0 | (cp >> 18));
                *p++ = char(0x80 | ((cp >> 12) & 0x3F));
                *p++ = char(0x80 | ((cp >> 6) & 0x3F));
                *p++ = char(0x80 | (cp & 0x3F));
            } else {
                *p++ = char(0xEF);
                *p++ = char(0xBF);
                *p++ = char(0xBD);
            }
        } else {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    m_p = p;
    put('"');
}

void Writer::write(bool value)
{
    beforeValue();
    ensure(5);
    if (value) {
        std::memcpy(m_p, "true", 4);
        m_p += 4;
    } else {
        std::memcpy(m_p, "false", 5);
        m_p += 5;
    }
}

void Writer::write(double value)
{
    beforeValue();
    ensure(32);
    if (!std::isfinite(value)) {
        failHere(QStringLiteral("nombre non fini (%1)").arg(value));
        std::memcpy(m_p, "null", 4);
        m_p += 4;
        return;
    }
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale.
    const auto result = std::to_chars(m_p, m_end, value);
    m_p = result.ptr;
}

void Writer::write(qint64 value)
{
    beforeValue();
    ensure(24);
    const auto result = std::to_chars(m_p, m_end, static_cast<long long>(value));
    m_p = result.ptr;
}

void Writer::write(const QUuid &value)
{
    beforeValue();
    // 32 digits, 4 hyphens and 2 quotes.
    ensure(38);
    // Shifting the integer fields puts their high byte first, whatever the machine's byte order.
    const unsigned char b[16] = {
        static_cast<unsigned char>(value.data1 >> 24), static_cast<unsigned char>(value.data1 >> 16),
        static_cast<unsigned char>(value.data1 >> 8),  static_cast<unsigned char>(value.data1),
        static_cast<unsigned char>(value.data2 >> 8),  static_cast<unsigned char>(value.data2),
        static_cast<unsigned char>(value.data3 >> 8),  static_cast<unsigned char>(value.data3),
        value.data4[0], value.data4[1], value.data4[2], value.data4[3],
        value.data4[4], value.data4[5], value.data4[6], value.data4[7]};
    char *p = m_p;
    *p++ = '"';
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *p++ = '-';
        *p++ = hexDigits[b[i] >> 4];
        *p++ = hexDigits[b[i] & 15];
    }
    *p++ = '"';
    m_p = p;
}

void Writer::write(const QDateTime &value)
{
    beforeValue();
    ensure(DateText::length + 2);
    if (!value.isValid()) {
        failHere(QStringLiteral("date invalide"));
        std::memcpy(m_p, "null", 4);
        m_p += 4;
        return;
    }
    // The fraction of a second is dropped: the second that holds the instant.
    const qint64 msecs = value.toMSecsSinceEpoch();
    // Rounds down before 1970 too, where plain division would round towards zero: -1 ms gives
    // second -1, and -1000 ms also gives -1.
    const qint64 seconds = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
    put('"');
    if (!DateText::format(seconds, m_p)) {
        // Takes back the opening quote, so that null stands there as a bare word.
        --m_p;
        failHere(QStringLiteral("date hors limites (%1)").arg(value.toString(Qt::ISODate)));
        std::memcpy(m_p, "null", 4);
        m_p += 4;
        return;
    }
    m_p += DateText::length;
    put('"');
}

void Writer::write(const QUrl &value)
{
    if (value.isEmpty() || !value.isValid()) {
        beforeValue();
        ensure(4);
        failHere(QStringLiteral("adresse (URL) invalide : « %1 »").arg(value.toString()));
        std::memcpy(m_p, "null", 4);
        m_p += 4;
        return;
    }
    // The string overload calls beforeValue itself, which is why only the failing branch above
    // does so.
    write(value.toString(QUrl::FullyEncoded));
}

void Writer::writeBase64(const QByteArray &value)
{
    beforeValue();
    const qsizetype size = Base64::encodedSize(value.size());
    ensure(size + 2);
    put('"');
    Base64::encode(value.constData(), value.size(), m_p);
    m_p += size;
    put('"');
}

// Records the first failure only; later ones leave it untouched. The path is read from the open
// levels, so it must be called while they still describe the failing value.
void Writer::failHere(const QString &reason)
{
    if (m_failed)
        return;
    m_failed = true;
    QString path;
    for (const Level &level : m_levels) {
        if (level.isArray) {
            // beforeValue has already counted the current element, hence the minus one: a failure
            // in the third element gives [2].
            path += QStringLiteral("[%1]").arg(level.count - 1);
        } else if (level.mapKey) {
            path += QStringLiteral("[\"%1\"]").arg(*level.mapKey);
        } else if (!level.key.empty()) {
            if (!path.isEmpty())
                path += QLatin1Char('.');
            path += QString::fromLatin1(level.key.data(), qsizetype(level.key.size()));
        }
    }
    m_error.kind = SessionFileError::Kind::unwritable;
    m_error.path = path;
    m_error.reason = reason;
}

} // namespace SessionJson
