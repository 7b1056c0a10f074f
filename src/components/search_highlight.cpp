#include "search_highlight.h"

#include <QColor>
#include <QString>
#include <QTextBoundaryFinder>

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

    // A mark covers whole characters as shown: a match that ends or starts
    // inside one (a letter and its combining accent) takes it all.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, title);
    const auto graphemeStart = [&](qsizetype pos) {
        graphemes.setPosition(pos);
        return graphemes.isAtBoundary() ? pos : std::max<qsizetype>(0, graphemes.toPreviousBoundary());
    };
    const auto graphemeEnd = [&](qsizetype pos) {
        graphemes.setPosition(pos);
        if (graphemes.isAtBoundary())
            return pos;
        const qsizetype next = graphemes.toNextBoundary();
        return next < 0 ? title.size() : next;
    };

    qsizetype from = 0;
    while (from <= lowered.size()) {
        const qsizetype at = lowered.indexOf(needle, from);
        if (at < 0)
            break;
        const qsizetype start =
            std::max(graphemeStart(startOf(at)), found.isEmpty() ? 0 : found.last().start + found.last().length);
        const qsizetype end = graphemeEnd(endOf(at + needle.size()));
        if (end > start)
            found.append({start, end - start});
        from = at + needle.size();
    }
    return found;
}

namespace {

// The title's characters from `from` to `to`, escaped so that styled text shows
// them as the plain title does: styled text collapses runs of blanks, drops
// blanks at either end and reads a line break as a blank.
QString escaped(const QString &title, qsizetype from, qsizetype to)
{
    QString out;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = title.at(i);
        if (c == QLatin1Char('\n')) {
            out += QStringLiteral("<br>");
        } else if (c == QLatin1Char(' ')) {
            const bool collapsed = i == 0 || i == title.size() - 1 || title.at(i - 1).isSpace();
            out += collapsed ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
        } else {
            out += QString(c).toHtmlEscaped();
        }
    }
    return out;
}

} // namespace

QString styledText(const QString &title, const QString &query, const QColor &accent)
{
    const QList<Range> found = ranges(title, query);
    const QString open = QStringLiteral("<b><font color=\"%1\">").arg(accent.name(QColor::HexRgb));
    const QString close = QStringLiteral("</font></b>");
    QString out;
    qsizetype cursor = 0;
    for (const Range &range : found) {
        out += escaped(title, cursor, range.start);
        out += open + escaped(title, range.start, range.start + range.length) + close;
        cursor = range.start + range.length;
    }
    out += escaped(title, cursor, title.size());
    return out;
}

} // namespace SearchHighlight
