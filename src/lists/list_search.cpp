#include "lists/list_search.h"

#include <array>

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

} // namespace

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
