/*
 * Checks where SearchHighlight finds a query in a title and how it writes the title as styled text
 * with those places marked. A range is a start and a length in UTF-16 units of the title as given,
 * even where lowering the case changes the number of units. The styled text tests compare whole
 * strings, so escaping, blanks and the highlight tags are verified together.
 */
#include "components/search_highlight.h"

#include <QColor>
#include <QtTest>

using Ranges = QList<SearchHighlight::Range>;
// Lets QTest carry the list inside a QVariant, as addColumn and QFETCH require. The macro has to
// stand outside the class and before the first use of the type as a column.
Q_DECLARE_METATYPE(Ranges)

class TestSearchHighlight : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ranges_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("query");
        QTest::addColumn<Ranges>("expected");
        QTest::newRow("empty query") << "Site web" << "" << Ranges{};
        // The search resumes after the end of a match: 0 and 2 are found, while the "aa" starting
        // at 1 is passed over.
        QTest::newRow("no overlap") << "aaaa" << "aa" << Ranges{{0, 2}, {2, 2}};
        QTest::newRow("odd tail") << "aaaaa" << "aa" << Ranges{{0, 2}, {2, 2}};
        QTest::newRow("every occurrence") << "abcab" << "ab" << Ranges{{0, 2}, {3, 2}};
        QTest::newRow("letter case ignored") << "Refonte du Site" << "SITE" << Ranges{{11, 4}};
        QTest::newRow("capitals with accents") << "éclairage" << "ÉCL" << Ranges{{0, 3}};
        // A composed é is a letter different from e, so this finds nothing; the rows further down,
        // with the accent stored as a character of its own, do match a plain e.
        QTest::newRow("accents count") << "éclairage" << "ecl" << Ranges{};
        QTest::newRow("query not trimmed, blank follows") << "Web design" << "web " << Ranges{{0, 4}};
        QTest::newRow("query not trimmed, no blank follows") << "Design web" << "web " << Ranges{};
        QTest::newRow("not found") << "Facture" << "devis" << Ranges{};
        QTest::newRow("query longer than the title") << "ab" << "abc" << Ranges{};
        // Lowering İ gives two units, i and a combining dot, so the second word starts at 10 in
        // the lowered text but at 9 in the title. The expected 9 requires mapping the position
        // back.
        QTest::newRow("character that lengthens when lowered") << "İzmir et izmir" << "izmir" << Ranges{{9, 5}};
        // The query matches just the first of the two lowered units, yet the range covers the one
        // unit that İ takes in the title.
        QTest::newRow("lengthened character matched whole") << "İa" << "i" << Ranges{{0, 1}};
        // Each emoji takes two UTF-16 units, which puts the letters at 2 and 5 rather than 1 and
        // 3.
        QTest::newRow("outside the basic plane") << "😀a😀a" << "a" << Ranges{{2, 1}, {5, 1}};
        // A letter stored with its accent apart is marked with it.
        QTest::newRow("accent stored apart, after the match") << QString::fromUtf8("Dupre\u0301") << "dupre"
                                                              << Ranges{{0, 6}};
        QTest::newRow("accent stored apart, inside the match") << QString::fromUtf8("Cafe\u0301 noir") << "cafe\u0301"
                                                               << Ranges{{0, 5}};
        // The accent is a unit of its own at 4, so the s is at 5.
        QTest::newRow("accent stored apart, match after it") << QString::fromUtf8("Cafe\u0301s") << "s"
                                                             << Ranges{{5, 1}};
    }

    void ranges()
    {
        QFETCH(QString, title);
        QFETCH(QString, query);
        QFETCH(Ranges, expected);
        QCOMPARE(SearchHighlight::ranges(title, query), expected);
    }

    void styledTextEscapesTheUsersText()
    {
        const QColor accent(255, 0, 0);
        // The highlighted word keeps the capital of the title, not the spelling of the query, and
        // the text on both sides of it is escaped too.
        QCOMPARE(SearchHighlight::styledText(QStringLiteral("<Tom & \"Jerry\">"), QStringLiteral("tom"), accent),
                 QStringLiteral("&lt;<b><font color=\"#ff0000\">Tom</font></b> &amp; &quot;Jerry&quot;&gt;"));
        // A query made of markup is searched as text and highlighted escaped.
        QCOMPARE(SearchHighlight::styledText(QStringLiteral("a<b>c"), QStringLiteral("<b>"), accent),
                 QStringLiteral("a<b><font color=\"#ff0000\">&lt;b&gt;</font></b>c"));
        // Without a query nothing is highlighted, but the title still has to be escaped because it
        // is shown as markup either way.
        QCOMPARE(SearchHighlight::styledText(QStringLiteral("<i>x</i>"), QString(), accent),
                 QStringLiteral("&lt;i&gt;x&lt;/i&gt;"));
    }

    void styledTextKeepsBlanksAndLineBreaks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        const QString b = QStringLiteral("<b><font color=\"#ff0000\">");
        const QString e = QStringLiteral("</font></b>");
        QTest::newRow("single blanks stay") << "Site web" << "web" << "Site " + b + "web" + e;
        // Markup folds a run of blanks into one. The first of the three stays a plain space and
        // the other two become &nbsp;, which keeps the width.
        QTest::newRow("run of blanks") << "Site   web" << "x" << "Site &nbsp;&nbsp;web";
        // The run is followed across the closing tags: its first blank ends the highlight as a
        // plain space, and the second, outside it, becomes &nbsp;. Treating each piece alone would
        // lose that link.
        QTest::newRow("run across a highlight") << "Logo  web" << "logo " << b + "Logo " + e + "&nbsp;web";
        QTest::newRow("blank at the start") << " web" << "web" << "&nbsp;" + b + "web" + e;
        // A blank at the very end is written as &nbsp; even when it is a single one and lies
        // inside the highlight.
        QTest::newRow("blank at the end") << "web " << "web " << b + "web&nbsp;" + e;
        QTest::newRow("line break") << "Site\nweb" << "web" << "Site<br>" + b + "web" + e;
    }

    void styledTextKeepsBlanksAndLineBreaks()
    {
        QFETCH(QString, title);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(SearchHighlight::styledText(title, query, QColor(255, 0, 0)), expected);
    }
};

QTEST_GUILESS_MAIN(TestSearchHighlight)
#include "tst_search_highlight.moc"
