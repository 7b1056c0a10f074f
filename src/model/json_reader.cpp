#include "model/json_reader.h"

#include "model/base64.h"
#include "model/date_text.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace SessionJson {

namespace {

// Bytes that end the fast scan of a string: the quote, the backslash, control
// characters and every byte of a multi-byte UTF-8 sequence.
struct StopTable
{
    bool stop[256] = {};
    constexpr StopTable()
    {
        for (int c = 0; c < 0x20; ++c)
            stop[c] = true;
        for (int c = 0x80; c < 256; ++c)
            stop[c] = true;
        stop[int('"')] = true;
        stop[int('\\')] = true;
    }
};
constexpr StopTable stopTable;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A JSON number (already checked for its syntax) as a double. A value too
// small for a double is zero, as a reader of decimal text would round it; only
// a value too large fails.
bool parseDouble(std::string_view text, double *value)
{
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value);
    if (result.ptr != end)
        return false;
    if (result.ec == std::errc())
        return std::isfinite(*value);
    if (result.ec != std::errc::result_out_of_range)
        return false;
    // The decimal order of the value: the position of its first significant
    // digit, shifted by the exponent (saturated, any order beyond ±10⁶ is out).
    long long order = 0;
    bool seenPoint = false;
    bool significant = false;
    size_t i = text[0] == '-' ? 1 : 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == '.') {
            seenPoint = true;
        } else if (!significant && c == '0') {
            if (seenPoint)
                --order;
        } else if (!significant) {
            significant = true;
            if (!seenPoint)
                ++order;
        } else if (!seenPoint) {
            ++order;
        }
    }
    if (i < text.size()) {
        ++i;
        const bool negative = text[i] == '-';
        if (text[i] == '-' || text[i] == '+')
            ++i;
        long long exponent = 0;
        for (; i < text.size(); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000LL);
        order += negative ? -exponent : exponent;
    }
    if (!significant || order < 0) {
        *value = 0.0;
        return true;
    }
    return false;
}

void appendUtf8(std::string *out, char32_t cp)
{
    if (cp < 0x80) {
        out->push_back(char(cp));
    } else if (cp < 0x800) {
        out->push_back(char(0xC0 | (cp >> 6)));
        out->push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(char(0xE0 | (cp >> 12)));
        out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(char(0xF0 | (cp >> 18)));
        out->push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(char(0x80 | (cp & 0x3F)));
    }
}

// Length of the valid UTF-8 sequence starting at p (a byte >= 0x80), or 0.
int utf8SequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char c = p[0];
    int length;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    if (p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return length;
}

bool isAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

// The text of a value for an error message: at most 60 characters.
QString Reader::quoted(std::string_view text)
{
    QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (s.size() > 60)
        s = s.left(57) + QStringLiteral("…");
    return QStringLiteral("« %1 »").arg(s);
}

Reader::Reader(const char *begin, const char *end, const QDateTime &now)
    : m_begin(begin)
    , m_p(begin)
    , m_end(end)
    , m_now(now)
    , m_currentYear(QDate::currentDate().year())
{
}

bool Reader::beginDocument()
{
    if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
        m_p += 3;
    skipWhitespace();
    if (m_p == m_end)
        return syntaxError(QStringLiteral("le fichier est vide"));
    return true;
}

bool Reader::endDocument()
{
    skipWhitespace();
    if (m_p != m_end)
        return syntaxError(QStringLiteral("contenu inattendu après la fin des données"));
    return true;
}

bool Reader::readKey(std::string_view *key, std::string *scratch)
{
    if (m_p == m_end || *m_p != '"')
        return syntaxError(QStringLiteral("nom de membre attendu"));
    if (!readRawString(key, scratch))
        return false;
    skipWhitespace();
    if (m_p == m_end || *m_p != ':')
        return syntaxError(QStringLiteral("« : » attendu après un nom de membre"));
    ++m_p;
    skipWhitespace();
    if (m_p == m_end)
        return syntaxError(QStringLiteral("fin inattendue du fichier"));
    return true;
}

bool Reader::afterMember(char close, bool *done)
{
    skipWhitespace();
    if (m_p < m_end) {
        if (*m_p == ',') {
            ++m_p;
            skipWhitespace();
            return true;
        }
        if (*m_p == close) {
            ++m_p;
            *done = true;
            return true;
        }
    }
    return syntaxError(close == '}' ? QStringLiteral("« , » ou « } » attendu")
                                    : QStringLiteral("« , » ou « ] » attendu"));
}

bool Reader::consumeNull()
{
    if (m_end - m_p >= 4 && std::memcmp(m_p, "null", 4) == 0) {
        m_p += 4;
        return true;
    }
    return syntaxError(QStringLiteral("valeur invalide"));
}

bool Reader::readRawString(std::string_view *text, std::string *scratch)
{
    if (m_p == m_end || *m_p != '"')
        return typeMismatch("un texte");
    const char *start = ++m_p;
    const char *p = start;
    while (p < m_end && !stopTable.stop[static_cast<unsigned char>(*p)])
        ++p;
    if (p < m_end && *p == '"') {
        *text = std::string_view(start, size_t(p - start));
        m_p = p + 1;
        return true;
    }
    scratch->assign(start, size_t(p - start));
    m_p = p;
    if (!decodeString(scratch))
        return false;
    *text = *scratch;
    return true;
}

// Continues decoding a string at m_p, appending UTF-8 to out, through the
// closing quote.
bool Reader::decodeString(std::string *out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(m_p);
    const auto *end = reinterpret_cast<const unsigned char *>(m_end);
    for (;;) {
        const unsigned char *run = p;
        while (p < end && !stopTable.stop[*p])
            ++p;
        out->append(reinterpret_cast<const char *>(run), size_t(p - run));
        if (p == end) {
            m_p = m_end;
            return syntaxError(QStringLiteral("texte non terminé"));
        }
        const unsigned char c = *p;
        if (c == '"') {
            m_p = reinterpret_cast<const char *>(p + 1);
            return true;
        }
        if (c == '\\') {
            if (end - p < 2) {
                m_p = reinterpret_cast<const char *>(p);
                return syntaxError(QStringLiteral("texte non terminé"));
            }
            const unsigned char e = p[1];
            p += 2;
            switch (e) {
            case '"': out->push_back('"'); break;
            case '\\': out->push_back('\\'); break;
            case '/': out->push_back('/'); break;
            case 'b': out->push_back('\b'); break;
            case 'f': out->push_back('\f'); break;
            case 'n': out->push_back('\n'); break;
            case 'r': out->push_back('\r'); break;
            case 't': out->push_back('\t'); break;
            case 'u': {
                auto hex4 = [&](const unsigned char *q, char32_t *unit) {
                    if (end - q < 4)
                        return false;
                    char32_t v = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int h = hexValue(char(q[i]));
                        if (h < 0)
                            return false;
                        v = (v << 4) | char32_t(h);
                    }
                    *unit = v;
                    return true;
                };
                char32_t unit = 0;
                if (!hex4(p, &unit)) {
                    m_p = reinterpret_cast<const char *>(p - 2);
                    return syntaxError(QStringLiteral("séquence \\u invalide"));
                }
                p += 4;
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    char32_t low = 0;
                    if (end - p >= 6 && p[0] == '\\' && p[1] == 'u' && hex4(p + 2, &low) && low >= 0xDC00
                        && low <= 0xDFFF) {
                        p += 6;
                        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        m_p = reinterpret_cast<const char *>(p - 6);
                        return syntaxError(QStringLiteral("séquence \\u invalide (demi-caractère isolé)"));
                    }
                } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    m_p = reinterpret_cast<const char *>(p - 6);
                    return syntaxError(QStringLiteral("séquence \\u invalide (demi-caractère isolé)"));
                }
                appendUtf8(out, unit);
                break;
            }
            default:
                m_p = reinterpret_cast<const char *>(p - 2);
                return syntaxError(QStringLiteral("séquence d’échappement invalide"));
            }
            continue;
        }
        if (c < 0x20) {
            m_p = reinterpret_cast<const char *>(p);
            return syntaxError(QStringLiteral("caractère de contrôle non échappé dans un texte"));
        }
        const int length = utf8SequenceLength(p, end);
        if (length == 0) {
            m_p = reinterpret_cast<const char *>(p);
            return syntaxError(QStringLiteral("texte qui n’est pas de l’UTF-8 valide"));
        }
        out->append(reinterpret_cast<const char *>(p), size_t(length));
        p += length;
    }
}

bool Reader::scanString()
{
    // Passing over a string still checks it: escapes, control characters, UTF-8.
    std::string_view text;
    std::string ignored;
    return readRawString(&text, &ignored);
}

bool Reader::scanNumber(const char **start, bool *integral)
{
    const char *p = m_p;
    *start = p;
    *integral = true;
    auto digit = [&](const char *q) { return q < m_end && *q >= '0' && *q <= '9'; };
    if (p < m_end && *p == '-')
        ++p;
    if (!digit(p))
        return syntaxError(QStringLiteral("nombre invalide"));
    if (*p == '0') {
        ++p;
    } else {
        while (digit(p))
            ++p;
    }
    if (p < m_end && *p == '.') {
        *integral = false;
        ++p;
        if (!digit(p)) {
            m_p = p;
            return syntaxError(QStringLiteral("nombre invalide"));
        }
        while (digit(p))
            ++p;
    }
    if (p < m_end && (*p == 'e' || *p == 'E')) {
        *integral = false;
        ++p;
        if (p < m_end && (*p == '+' || *p == '-'))
            ++p;
        if (!digit(p)) {
            m_p = p;
            return syntaxError(QStringLiteral("nombre invalide"));
        }
        while (digit(p))
            ++p;
    }
    m_p = p;
    return true;
}

bool Reader::skipValue()
{
    // Iterative, so that deep nesting in unknown members cannot exhaust the stack.
    std::vector<char> closers;
    for (;;) {
        if (m_p == m_end)
            return syntaxError(QStringLiteral("fin inattendue du fichier"));
        const char c = *m_p;
        if (c == '{' || c == '[') {
            ++m_p;
            skipWhitespace();
            const char close = c == '{' ? '}' : ']';
            if (m_p < m_end && *m_p == close) {
                ++m_p;
            } else {
                closers.push_back(close);
                if (close == '}') {
                    std::string_view key;
                    std::string scratch;
                    if (!readKey(&key, &scratch))
                        return false;
                }
                continue;
            }
        } else if (c == '"') {
            if (!scanString())
                return false;
        } else if (c == 't') {
            if (m_end - m_p < 4 || std::memcmp(m_p, "true", 4) != 0)
                return syntaxError(QStringLiteral("valeur invalide"));
            m_p += 4;
        } else if (c == 'f') {
            if (m_end - m_p < 5 || std::memcmp(m_p, "false", 5) != 0)
                return syntaxError(QStringLiteral("valeur invalide"));
            m_p += 5;
        } else if (c == 'n') {
            if (!consumeNull())
                return false;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const char *start;
            bool integral;
            if (!scanNumber(&start, &integral))
                return false;
        } else {
            return syntaxError(QStringLiteral("valeur invalide"));
        }
        // After a complete value: close what ends here, or go on to the next member.
        for (;;) {
            if (closers.empty())
                return true;
            bool done = false;
            const char close = closers.back();
            if (!afterMember(close, &done))
                return false;
            if (!done) {
                if (close == '}') {
                    std::string_view key;
                    std::string scratch;
                    if (!readKey(&key, &scratch))
                        return false;
                }
                break;
            }
            closers.pop_back();
        }
    }
}

bool Reader::captureValue(Span *span)
{
    span->begin = m_p;
    if (!skipValue())
        return false;
    span->end = m_p;
    return true;
}

bool Reader::read(QString &value)
{
    std::string_view text;
    std::string scratch;
    if (!readRawString(&text, &scratch))
        return false;
    // A view into the file is plain ASCII; a decoded text is UTF-8.
    if (text.data() == scratch.data())
        value = QString::fromUtf8(text.data(), qsizetype(text.size()));
    else
        value = QString::fromLatin1(text.data(), qsizetype(text.size()));
    return true;
}

bool Reader::read(bool &value)
{
    if (m_p < m_end && *m_p == 't') {
        if (m_end - m_p >= 4 && std::memcmp(m_p, "true", 4) == 0) {
            m_p += 4;
            value = true;
            return true;
        }
        return syntaxError(QStringLiteral("valeur invalide"));
    }
    if (m_p < m_end && *m_p == 'f') {
        if (m_end - m_p >= 5 && std::memcmp(m_p, "false", 5) == 0) {
            m_p += 5;
            value = false;
            return true;
        }
        return syntaxError(QStringLiteral("valeur invalide"));
    }
    return typeMismatch("un booléen");
}

bool Reader::readNumberText(const char *expected, std::string_view *text, bool *integral)
{
    if (m_p == m_end || !(*m_p == '-' || (*m_p >= '0' && *m_p <= '9')))
        return typeMismatch(expected);
    const char *start;
    if (!scanNumber(&start, integral))
        return false;
    *text = std::string_view(start, size_t(m_p - start));
    return true;
}

bool Reader::read(double &value)
{
    std::string_view text;
    bool integral;
    if (!readNumberText("un nombre", &text, &integral))
        return false;
    if (!parseDouble(text, &value)) {
        m_p = text.data();
        return fail(SessionFileError::Kind::invalidValue, QStringLiteral("nombre hors limites : %1").arg(quoted(text)));
    }
    return true;
}

bool Reader::read(qint64 &value)
{
    std::string_view text;
    bool integral;
    if (!readNumberText("un nombre entier", &text, &integral))
        return false;
    const char *start = text.data();
    if (integral) {
        long long v = 0;
        const auto result = std::from_chars(start, m_p, v);
        if (result.ec == std::errc() && result.ptr == m_p) {
            value = v;
            return true;
        }
        m_p = start;
        return fail(SessionFileError::Kind::invalidValue,
                    QStringLiteral("nombre entier hors limites : %1").arg(quoted(text)));
    }
    // 2.0 or 2e3 are whole numbers written another way; 2.5 is not one.
    double d = 0;
    if (parseDouble(text, &d) && d == std::trunc(d) && d >= -9223372036854775808.0
        && d < 9223372036854775808.0) {
        value = qint64(d);
        return true;
    }
    m_p = start;
    return fail(SessionFileError::Kind::invalidValue,
                QStringLiteral("nombre entier attendu, %1 trouvé").arg(quoted(text)));
}

bool Reader::read(QUuid &value)
{
    // The canonical 36-character form, hexadecimal digits in either case.
    auto parse = [&](std::string_view text) {
        if (text.size() != 36)
            return false;
        unsigned char bytes[16];
        for (size_t i = 0, b = 0; i < 36;) {
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                if (text[i++] != '-')
                    return false;
                continue;
            }
            const int hi = hexValue(text[i]);
            const int lo = hexValue(text[i + 1]);
            if (hi < 0 || lo < 0)
                return false;
            bytes[b++] = static_cast<unsigned char>((hi << 4) | lo);
            i += 2;
        }
        value = QUuid(uint(bytes[0]) << 24 | uint(bytes[1]) << 16 | uint(bytes[2]) << 8 | bytes[3],
                      ushort(bytes[4] << 8 | bytes[5]), ushort(bytes[6] << 8 | bytes[7]), bytes[8], bytes[9],
                      bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
        return true;
    };
    return readParsed(parse, [](std::string_view text) { return QStringLiteral("identifiant invalide : %1").arg(quoted(text)); });
}

bool Reader::read(QDateTime &value)
{
    auto parse = [&](std::string_view text) {
        qint64 seconds = 0;
        if (!DateText::parse(text, &seconds))
            return false;
        value = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        return true;
    };
    return readParsed(parse, [](std::string_view text) {
        return QStringLiteral("date invalide : %1 (forme attendue : AAAA-MM-JJTHH:MM:SSZ)").arg(quoted(text));
    });
}

bool Reader::read(QUrl &value)
{
    auto parse = [&](std::string_view text) {
        const QString string = QString::fromUtf8(text.data(), qsizetype(text.size()));
        QUrl url(string, QUrl::StrictMode);
        if (string.isEmpty() || !url.isValid())
            return false;
        value = std::move(url);
        return true;
    };
    return readParsed(parse, [](std::string_view text) { return QStringLiteral("adresse (URL) invalide : %1").arg(quoted(text)); });
}

bool Reader::readBase64(QByteArray &value)
{
    if (m_p == m_end || *m_p != '"')
        return typeMismatch("un texte en Base64");
    const char *start = m_p;
    const char *content = m_p + 1;
    // Base64 texts are long and plain: find the closing quote directly, and take
    // the slow road only when the text holds escapes (such as "\/").
    const void *quote = std::memchr(content, '"', size_t(m_end - content));
    if (!quote) {
        m_p = m_end;
        return syntaxError(QStringLiteral("texte non terminé"));
    }
    const char *close = static_cast<const char *>(quote);
    std::string_view text;
    std::string scratch;
    if (!std::memchr(content, '\\', size_t(close - content))) {
        text = std::string_view(content, size_t(close - content));
        m_p = close + 1;
    } else if (!readRawString(&text, &scratch)) {
        return false;
    }
    if (!Base64::decode(text, &value)) {
        // Control characters or stray bytes in the text are not Base64 either.
        m_p = start;
        return fail(SessionFileError::Kind::invalidValue, QStringLiteral("données Base64 invalides"));
    }
    return true;
}

int Reader::enumIndex(std::string_view text, const char *const *texts, int count)
{
    for (int i = 0; i < count; ++i) {
        if (text == texts[i])
            return i;
    }
    if (isAscii(text))
        return -1;
    const QString composed = QString::fromUtf8(text.data(), qsizetype(text.size())).normalized(QString::NormalizationForm_C);
    const QByteArray utf8 = composed.toUtf8();
    const std::string_view normal(utf8.constData(), size_t(utf8.size()));
    for (int i = 0; i < count; ++i) {
        if (normal == texts[i])
            return i;
    }
    return -1;
}

QString Reader::unknownEnumText(std::string_view text, const QStringList &texts)
{
    QStringList quotedTexts;
    for (const QString &t : texts)
        quotedTexts.append(QStringLiteral("« %1 »").arg(t));
    return QStringLiteral("valeur inconnue %1 (valeurs possibles : %2)").arg(quoted(text), quotedTexts.join(QStringLiteral(", ")));
}

bool Reader::typeMismatch(const char *expected)
{
    if (m_p == m_end)
        return syntaxError(QStringLiteral("fin inattendue du fichier"));
    const QString wanted = QString::fromUtf8(expected);
    // "une liste attendue", "un objet attendu".
    const QString expectedWord =
        wanted.startsWith(QLatin1String("une ")) ? QStringLiteral("attendue") : QStringLiteral("attendu");
    switch (*m_p) {
    case 'n':
        if (m_end - m_p >= 4 && std::memcmp(m_p, "null", 4) == 0)
            return fail(SessionFileError::Kind::missingKey, QStringLiteral("valeur manquante (null), %1 %2").arg(wanted, expectedWord));
        break;
    case '"':
        return fail(SessionFileError::Kind::wrongType, QStringLiteral("%1 %2, un texte trouvé").arg(wanted, expectedWord));
    case '{':
        return fail(SessionFileError::Kind::wrongType, QStringLiteral("%1 %2, un objet trouvé").arg(wanted, expectedWord));
    case '[':
        return fail(SessionFileError::Kind::wrongType, QStringLiteral("%1 %2, une liste trouvée").arg(wanted, expectedWord));
    case 't':
    case 'f':
        return fail(SessionFileError::Kind::wrongType, QStringLiteral("%1 %2, un booléen trouvé").arg(wanted, expectedWord));
    default:
        if (*m_p == '-' || (*m_p >= '0' && *m_p <= '9'))
            return fail(SessionFileError::Kind::wrongType, QStringLiteral("%1 %2, un nombre trouvé").arg(wanted, expectedWord));
        break;
    }
    return syntaxError(QStringLiteral("valeur invalide"));
}

bool Reader::syntaxError(const QString &what)
{
    return fail(SessionFileError::Kind::syntax, QStringLiteral("JSON invalide : %1").arg(what));
}

bool Reader::fail(SessionFileError::Kind kind, const QString &reason)
{
    m_error.kind = kind;
    m_error.reason = reason;
    m_error.offset = m_p - m_begin;
    m_steps.clear();
    return false;
}

bool Reader::failMissing(std::string_view key)
{
    fail(SessionFileError::Kind::missingKey, QStringLiteral("clé obligatoire absente"));
    m_error.offset = -1;
    return addKey(key);
}

bool Reader::addKey(std::string_view key)
{
    m_steps.push_back(Step{Step::key, std::string(key), 0});
    return false;
}

bool Reader::addMapKey(std::string_view key)
{
    m_steps.push_back(Step{Step::mapKey, std::string(key), 0});
    return false;
}

bool Reader::addIndex(qsizetype index)
{
    m_steps.push_back(Step{Step::index, std::string(), index});
    return false;
}

SessionFileError Reader::error() const
{
    SessionFileError error = m_error;
    QString path;
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
        switch (it->kind) {
        case Step::key:
            if (!path.isEmpty())
                path += QLatin1Char('.');
            path += QString::fromUtf8(it->text.data(), qsizetype(it->text.size()));
            break;
        case Step::mapKey:
            path += QStringLiteral("[\"%1\"]").arg(QString::fromUtf8(it->text.data(), qsizetype(it->text.size())));
            break;
        case Step::index:
            path += QStringLiteral("[%1]").arg(it->position);
            break;
        }
    }
    error.path = path;
    if (error.offset >= 0) {
        int line = 1;
        const char *lineStart = m_begin;
        for (const char *p = m_begin; p < m_begin + error.offset; ++p) {
            if (*p == '\n') {
                ++line;
                lineStart = p + 1;
            }
        }
        error.line = line;
        error.column = int(m_begin + error.offset - lineStart) + 1;
    }
    return error;
}

} // namespace SessionJson
