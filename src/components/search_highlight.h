#pragma once

#include <QList>

class QColor;
class QString;

namespace SearchHighlight {

struct Range
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const Range &) const = default;
};

// Every occurrence of the query in the title, ignoring letter case (accents
// count), searched from the start without overlaps. Positions are in the
// title as given. An empty query finds nothing; the query is not trimmed.
QList<Range> ranges(const QString &title, const QString &query);

// The title as styled text (Qt Quick "StyledText") with every occurrence bold
// and in the accent colour. The title's own characters are escaped, its blanks
// and line breaks kept as the plain title shows them.
QString styledText(const QString &title, const QString &query, const QColor &accent);

} // namespace SearchHighlight
