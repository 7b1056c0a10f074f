// A plain Repeater directly inside a RowLayout, ColumnLayout or GridLayout
// crashes the window when a resize arranges a delegate it has just removed;
// every such Repeater is a LayoutRepeater. Read from the QML sources, so that
// a screen no test opens is checked too.

#include "support/qml_sources.h"

#include <QRegularExpression>
#include <QtTest>

class TestLayoutRepeaters : public QObject
{
    Q_OBJECT

    // Each "file:line" whose Repeater stands directly in a layout.
    static QStringList plainRepeatersInLayouts(const QString &path, const QString &text)
    {
        QStringList found;
        const QStringList lines = text.split(QLatin1Char('\n'));
        QStringList open; // the types of the objects enclosing the current line
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines.at(i);
            const QString type = QmlSources::openedType(line);
            if (type == QLatin1String("Repeater") && !open.isEmpty() && open.last().endsWith(QLatin1String("Layout")))
                found << QStringLiteral("%1:%2 in %3").arg(path).arg(i + 1).arg(open.last());
            // Braces of the line, in order; an object's type for the first.
            bool first = true;
            for (QChar c : line) {
                if (c == QLatin1Char('{')) {
                    open << (first && !type.isEmpty() ? type : QString());
                    first = false;
                } else if (c == QLatin1Char('}') && !open.isEmpty()) {
                    open.removeLast();
                }
            }
        }
        return found;
    }

private Q_SLOTS:
    void theCheckFindsTheFault()
    {
        const QString text = QStringLiteral("ColumnLayout {\n    Repeater {\n        model: 3\n    }\n"
                                            "    Column {\n        Repeater { model: 2 }\n    }\n"
                                            "    LayoutRepeater { model: 1 }\n}\n"
                                            "ListView {\n    delegate: RowLayout {\n        Repeater { model: 1 }\n    }\n}\n");
        QCOMPARE(plainRepeatersInLayouts(QStringLiteral("x.qml"), text),
                 (QStringList{QStringLiteral("x.qml:2 in ColumnLayout"), QStringLiteral("x.qml:12 in RowLayout")}));
    }

    void noPlainRepeaterInALayout()
    {
        QStringList found;
        const QList<QPair<QString, QString>> files = QmlSources::all();
        QVERIFY(files.size() > 100);
        for (const auto &[path, text] : files)
            found << plainRepeatersInLayouts(path, text);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLayoutRepeaters)
#include "tst_layout_repeaters.moc"
