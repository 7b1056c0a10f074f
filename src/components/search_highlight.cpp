#include "search_highlight.h"

#include <QColor>
#include <QString>

#include <algorithm>

namespace SearchHighlight {

QList<Range> ranges(const QString &title, const QString &query)
{
    QList<Range> found;
    if (query.isEmpty())
        return found;
    const QString needle = query.toLower();
    if (needle.isEmpty())
        return found;

    // Lower-case the title one character at a time, remembering where each
    // lower-cased unit came from: a few characters change length when lowered.
    QString lowered;
    QList<qsizetype> origin;
    lowered.reserve(title.size());
    origin.reserve(title.size() + 1);
    for (qsizetype i = 0; i < title.size();) {
        const qsizetype width = (title.at(i).isHighSurrogate() && i + 1 < title.size()
                                 && title.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const QString lower = title.mid(i, width).toLower();
        lowered += lower;
        for (qsizetype k = 0; k < lower.size(); ++k)
            origin.append(i);
        i += width;
    }
    origin.append(title.size());

    // Maps a position in the lowered text back to the title; a position inside
    // the expansion of one character covers that whole character.
    const auto startOf = [&](qsizetype pos) { return origin.at(pos); };
    const auto endOf = [&](qsizetype pos) {
        const qsizetype last = origin.at(pos - 1);
        qsizetype next = pos;
        while (next < lowered.size() && origin.at(next) == last)
            ++next;
        return origin.at(next);
    };

    qsizetype from = 0;
    while (from <= lowered.size()) {
        const qsizetype at = lowered.indexOf(needle, from);
        if (at < 0)
            break;
        const qsizetype start = std::max(startOf(at), found.isEmpty() ? 0 : found.last().start + found.last().length);
        const qsizetype end = endOf(at + needle.size());
        if (end > start)
            found.append({start, end - start});
        from = at + needle.size();
    }
    return found;
}

QString styledText(const QString &title, const QString &query, const QColor &accent)
{
    const QList<Range> found = ranges(title, query);
    const QString open = QStringLiteral("<b><font color=\"%1\">").arg(accent.name(QColor::HexRgb));
    const QString close = QStringLiteral("</font></b>");
    QString out;
    qsizetype cursor = 0;
    for (const Range &range : found) {
        out += title.mid(cursor, range.start - cursor).toHtmlEscaped();
        out += open + title.mid(range.start, range.length).toHtmlEscaped() + close;
        cursor = range.start + range.length;
    }
    out += title.mid(cursor).toHtmlEscaped();
    return out;
}

} // namespace SearchHighlight
