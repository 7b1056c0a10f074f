#pragma once

// A pull reader over the UTF-8 bytes of a session file: records read their
// members straight from the text, without an intermediate document tree.
// Every read returns false on failure and leaves the reason in the reader;
// enclosing objects and lists add their key or index on the way out, so the
// error names the whole path ("documents[12].lines[3].quantity").
//
// Conventions: null counts as a missing member (readObject passes over it);
// value readers start at the value's first character.

#include "model/enums.h"
#include "model/session_file_error.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <string>
#include <string_view>
#include <vector>

namespace SessionJson {

class Reader
{
public:
    // `now` (UTC, whole seconds) stands for "the moment of reading" in defaults.
    Reader(const char *begin, const char *end, const QDateTime &now);

    const QDateTime &now() const { return m_now; }
    int currentYear() const { return m_currentYear; }

    // Structure ---------------------------------------------------------------
    bool beginDocument();  // skips leading white space (and a byte order mark)
    bool endDocument();    // only white space may follow the top value
    bool nextIsObject() const { return m_p < m_end && *m_p == '{'; }

    // Calls member(key) for each member whose value is not null; member must
    // consume the value. Keys are compared as decoded text.
    template<class F>
    bool readObject(F &&member)
    {
        return readMembers(member, false);
    }
    // Same, for an object used as a map: every value is passed on, and errors
    // name the key as ["key"].
    template<class F>
    bool readMap(F &&member)
    {
        return readMembers(member, true);
    }
    // Calls element(index) for each element.
    template<class F>
    bool readArray(F &&element);
    bool skipValue();

    // The extent of the next value, checked as JSON, to be read later.
    struct Span
    {
        const char *begin = nullptr;
        const char *end = nullptr;
    };
    bool captureValue(Span *span);
    template<class F>
    bool readSpan(const Span &span, F &&read)
    {
        const char *saved = m_p;
        m_p = span.begin;
        const bool ok = read();
        m_p = saved;
        return ok;
    }

    // Values ------------------------------------------------------------------
    bool read(QString &value);
    bool read(bool &value);
    bool read(double &value);
    bool read(qint64 &value); // a whole number: a fractional value fails
    bool read(QUuid &value);
    bool read(QDateTime &value); // exactly yyyy-MM-ddTHH:mm:ssZ
    bool read(QUrl &value);
    bool readBase64(QByteArray &value); // strict: standard alphabet, padded, no breaks
    template<StoredEnum E>
    bool read(E &value)
    {
        return readParsed(
            [&](std::string_view text) {
                const int index = enumIndex(text, EnumTexts<E>::texts.data(), enumCount<E>());
                if (index >= 0)
                    value = E(index);
                return index >= 0;
            },
            [](std::string_view text) { return unknownEnumText(text, rawValues<E>()); });
    }

    // Errors ------------------------------------------------------------------
    bool failMissing(std::string_view key);
    bool fail(SessionFileError::Kind kind, const QString &reason);
    // Adds one step to the path of the pending error; returns false.
    bool addKey(std::string_view key);
    bool addMapKey(std::string_view key);
    bool addIndex(qsizetype index);
    SessionFileError error() const;

private:
    void skipWhitespace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    bool readKey(std::string_view *key, std::string *scratch);
    bool afterMember(char close, bool *done);
    bool consumeNull();
    // The decoded UTF-8 bytes of a JSON string: a view into the input when the
    // text has no escapes and is ASCII, else decoded into scratch.
    bool readRawString(std::string_view *text, std::string *scratch);
    bool decodeString(std::string *out);
    bool scanString(); // validates and passes over one string
    bool scanNumber(const char **start, bool *integral);
    bool readNumberText(const char *expected, std::string_view *text, bool *integral);
    bool typeMismatch(const char *expected);
    bool syntaxError(const QString &what);
    static QString unknownEnumText(std::string_view text, const QStringList &texts);
    static QString quoted(std::string_view text);
    template<class F>
    bool readMembers(F &&member, bool isMap);
    // Reads a string and makes a value of it with parse(text); when that fails,
    // the error is the value's: reason(text).
    template<class Parse, class Reason>
    bool readParsed(Parse &&parse, Reason &&reason)
    {
        const char *start = m_p;
        std::string_view text;
        std::string scratch;
        if (!readRawString(&text, &scratch))
            return false;
        if (parse(text))
            return true;
        m_p = start;
        return fail(SessionFileError::Kind::invalidValue, reason(text));
    }
    static int enumIndex(std::string_view text, const char *const *texts, int count);

    struct Step
    {
        enum Kind { key, mapKey, index } kind;
        std::string text;
        qsizetype position = 0;
    };

    const char *m_begin;
    const char *m_p;
    const char *m_end;
    QDateTime m_now;
    int m_currentYear;
    SessionFileError m_error;
    std::vector<Step> m_steps; // innermost first
};

template<class F>
bool Reader::readMembers(F &&member, bool isMap)
{
    if (m_p == m_end || *m_p != '{')
        return typeMismatch("un objet");
    ++m_p;
    skipWhitespace();
    if (m_p < m_end && *m_p == '}') {
        ++m_p;
        return true;
    }
    std::string scratch;
    for (;;) {
        std::string_view key;
        if (!readKey(&key, &scratch))
            return false;
        if (!isMap && m_p < m_end && *m_p == 'n') {
            if (!consumeNull())
                return false;
        } else if (!member(key)) {
            return isMap ? addMapKey(key) : addKey(key);
        }
        bool done = false;
        if (!afterMember('}', &done))
            return false;
        if (done)
            return true;
    }
}

template<class F>
bool Reader::readArray(F &&element)
{
    if (m_p == m_end || *m_p != '[')
        return typeMismatch("une liste");
    ++m_p;
    skipWhitespace();
    if (m_p < m_end && *m_p == ']') {
        ++m_p;
        return true;
    }
    for (qsizetype index = 0;; ++index) {
        if (!element(index))
            return addIndex(index);
        bool done = false;
        if (!afterMember(']', &done))
            return false;
        if (done)
            return true;
    }
}

} // namespace SessionJson
