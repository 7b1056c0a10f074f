#include "lists/list_search.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Lower-case forms of the first code points (Latin-1 and Latin Extended-A,
// which hold every letter of French), taken from QString::toLower so that the
// fast path can never disagree with it. 0 marks a character whose lower-case
// form is longer than one unit.
constexpr char16_t fastLimit = 0x180;

const std::array<char16_t, fastLimit> &lowerTable()
{
    static const std::array<char16_t, fastLimit> table = [] {
        std::array<char16_t, fastLimit> t{};
        for (char16_t c = 0; c < fastLimit; ++c) {
            const QString lowered = QString(QChar(c)).toLower();
            t[c] = lowered.size() == 1 ? lowered.at(0).unicode() : 0;
        }
        return t;
    }();
    return table;
}

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// How often a character comes in the texts searched: letters by their
// frequency in French, the space and the digits of numbers first; any other
// character is taken as rare.
int commonness(char16_t c)
{
    static const std::array<unsigned char, 128> table = [] {
        std::array<unsigned char, 128> t{};
        // Most common first.
        const char order[] = " esaitnrulodcpm0123456789-vqfbghjxyzwk";
        for (size_t i = 0; i + 1 < sizeof(order); ++i)
            t[size_t(order[i])] = static_cast<unsigned char>(sizeof(order) - i);
        return t;
    }();
    if (c < 128)
        return table[c];
    return c == 0xe9 ? table['v'] : 0; // é is about as common as v
}

} // namespace

TextFinder::TextFinder(QString query)
    : m_query(std::move(query))
{
    const auto rarer = [&](qsizetype a, qsizetype b) {
        return commonness(m_query.at(a).unicode()) < commonness(m_query.at(b).unicode());
    };
    for (qsizetype i = 1; i < m_query.size(); ++i) {
        if (rarer(i, m_rarest))
            m_rarest = i;
    }
    m_second = m_rarest == 0 ? qMin<qsizetype>(1, m_query.size() - 1) : 0;
    for (qsizetype i = 0; i < m_query.size(); ++i) {
        if (i != m_rarest && rarer(i, m_second))
            m_second = i;
    }
}

qsizetype TextFinder::indexIn(QStringView text, qsizetype from) const
{
    const qsizetype length = m_query.size();
    if (from < 0)
        from = 0;
    if (length == 0)
        return from <= text.size() ? from : -1;
    if (length == 1)
        return text.indexOf(m_query.front(), from);
    const char16_t *query = reinterpret_cast<const char16_t *>(m_query.constData());
    const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
    const char16_t rarest = query[m_rarest];
    const char16_t second = query[m_second];
    const qsizetype last = text.size() - length; // the last start possible
    const auto matchesAt = [&](qsizetype start) {
        return std::memcmp(data + start, query, size_t(length) * sizeof(char16_t)) == 0;
    };
    qsizetype start = from;
#if defined(__SSE2__)
    const __m128i rarestChars = _mm_set1_epi16(short(rarest));
    const __m128i secondChars = _mm_set1_epi16(short(second));
    // Eight starts at once: both characters must stand where the query puts
    // them; the loads stay inside the text as long as start + 7 <= last.
    for (; start + 7 <= last; start += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + start + m_rarest));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + start + m_second));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, rarestChars), _mm_cmpeq_epi16(b, secondChars))));
        while (mask) {
            const int place = __builtin_ctz(mask) / 2;
            if (matchesAt(start + place))
                return start + place;
            mask &= ~(3u << (place * 2));
        }
    }
#endif
    for (; start <= last; ++start) {
        if (data[start + m_rarest] == rarest && data[start + m_second] == second && matchesAt(start))
            return start;
    }
    return -1;
}

// Texts made only of the common characters are converted by table; any other
// text goes through QString::toLower whole.
void appendLowered(QString &buffer, QStringView text)
{
    const auto &table = lowerTable();
    const qsizetype start = buffer.size();
    buffer.resize(start + text.size());
    char16_t *out = reinterpret_cast<char16_t *>(buffer.data()) + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const char16_t lowered = c < fastLimit ? table[c] : 0;
        if (lowered == 0) {
            buffer.resize(start);
            buffer.append(text.toString().toLower());
            return;
        }
        out[i] = lowered;
    }
}

bool sharesAny(const QSet<QUuid> &set, const QList<QUuid> &ids)
{
    for (const QUuid &id : ids) {
        if (set.contains(id))
            return true;
    }
    return false;
}

bool passesSelection(const QSet<QUuid> &selection, const QUuid &noneID, const QList<QUuid> &ids)
{
    if (selection.isEmpty())
        return true;
    if (ids.isEmpty())
        return selection.contains(noneID);
    // ids is not empty, so an identifier equal to N among them cannot make the
    // record pass through N alone: only the others of S count.
    for (const QUuid &id : ids) {
        if (id != noneID && selection.contains(id))
            return true;
    }
    return false;
}

bool passesSelection(const QSet<QUuid> &selection, const QList<QUuid> &ids)
{
    return selection.isEmpty() || sharesAny(selection, ids);
}

QString trimmedWhiteSpace(QStringView text)
{
    return text.trimmed().toString();
}

QString trimmedSpacesAndTabs(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text.at(begin)))
        ++begin;
    while (end > begin && isSpaceOrTab(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString loweredText(QStringView text)
{
    QString out;
    appendLowered(out, text);
    return out;
}

ListSearch::ListSearch(QStringView rawQuery)
    : m_query(loweredText(rawQuery.trimmed()))
{
    m_buffer.reserve(256);
}

void ListSearch::beginField() const
{
    m_buffer.resize(0);
    m_firstText = true;
}

void ListSearch::appendText(QStringView text) const
{
    if (!m_firstText)
        m_buffer.append(QLatin1Char(' '));
    m_firstText = false;
    appendLowered(m_buffer, text);
}

void ListSearch::appendLoweredText(QStringView loweredText) const
{
    if (!m_firstText)
        m_buffer.append(QLatin1Char(' '));
    m_firstText = false;
    m_buffer.append(loweredText);
}

bool ListSearch::fieldMatches() const
{
    return m_buffer.size() >= m_query.size() && m_buffer.contains(m_query);
}

bool ListSearch::matches(std::initializer_list<QStringView> texts) const
{
    beginField();
    for (QStringView text : texts)
        appendText(text);
    return fieldMatches();
}

bool ListSearch::matches(const QStringList &texts) const
{
    beginField();
    for (const QString &text : texts)
        appendText(text);
    return fieldMatches();
}

bool ListSearch::matches(const SearchFields &fields) const
{
    if (isEmpty())
        return true;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (matches(it.value()))
            return true;
    }
    return false;
}

bool matchesSearch(QStringView query, const SearchFields &fields)
{
    return ListSearch(query).matches(fields);
}
