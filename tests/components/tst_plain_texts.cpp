// Texts of a session (names, addresses, types, notes) come from anyone: each
// is drawn as typed, never as markup that could change the screen or fetch an
// image. Every Text and Label of the QML sources says its format unless its
// text is a literal of our own, and the one tooltip that the attached ToolTip
// properties share is plain. Read from the sources, so that a screen no test
// opens is checked too.

#include "support/qml_sources.h"
#include "support/ui_test.h"

#include <QFile>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestPlainTexts : public QObject
{
    Q_OBJECT

    struct Open
    {
        QString type;
        qsizetype line = 0;
        QHash<QString, QString> properties; // name → value as written
    };

    static void addProperty(Open &object, const QString &part)
    {
        static const QRegularExpression property(QStringLiteral("^\\s*([a-zA-Z.]+)\\s*:(.*)$"));
        const QRegularExpressionMatch match = property.match(part);
        if (match.hasMatch() && !object.properties.contains(match.captured(1)))
            object.properties.insert(match.captured(1), match.captured(2).trimmed());
    }

    // Each "file:line" of a Text or Label whose text is not a literal and
    // whose format is not said, and of a ToolTip object of its own.
    static QStringList unsaidFormats(const QString &path, const QString &text)
    {
        static const QRegularExpression literal(QStringLiteral("^\"[^\"\\\\]*\"$"));
        QStringList found;
        const QStringList lines = text.split(QLatin1Char('\n'));
        QList<Open> open;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines.at(i);
            const QString type = QmlSources::openedType(line);
            bool first = true;
            bool opened = false;
            for (qsizetype c = 0; c < line.size(); ++c) {
                if (line.at(c) == QLatin1Char('{')) {
                    open << Open{first && !type.isEmpty() ? type : QString(), i + 1, {}};
                    first = false;
                    opened = true;
                    // The properties written on the same line: "Text { text: x; color: y }".
                    QString rest = line.mid(c + 1);
                    const qsizetype brace = rest.indexOf(QRegularExpression(QStringLiteral("[{}]")));
                    if (brace >= 0)
                        rest.truncate(brace);
                    for (const QString &part : rest.split(QLatin1Char(';')))
                        addProperty(open.last(), part);
                } else if (line.at(c) == QLatin1Char('}') && !open.isEmpty()) {
                    const Open object = open.takeLast();
                    const QString where = QStringLiteral("%1:%2 %3").arg(path).arg(object.line).arg(object.type);
                    if (object.type == QLatin1String("ToolTip"))
                        found << where;
                    if ((object.type == QLatin1String("Text") || object.type == QLatin1String("Label"))
                        && !object.properties.contains(QStringLiteral("textFormat"))
                        && !literal.match(object.properties.value(QStringLiteral("text"))).hasMatch())
                        found << where;
                }
            }
            if (!opened && !open.isEmpty())
                addProperty(open.last(), line);
        }
        return found;
    }

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void theCheckFindsTheFault()
    {
        const QString text = QStringLiteral(
            "Column {\n"
            "    Text { text: record.name }\n"
            "    Text { text: \"Nom\" }\n"
            "    Text { text: record.name; textFormat: Text.PlainText }\n"
            "    Label {\n"
            "        text: record.type\n"
            "        color: \"red\"\n"
            "    }\n"
            "    Text {\n"
            "        text: record.notes\n"
            "        textFormat: Text.PlainText\n"
            "    }\n"
            "    delegate: Text {\n"
            "        anchors.fill: parent\n"
            "    }\n"
            "    ToolTip { text: \"Aide\" }\n"
            "    Button { ToolTip.text: record.address }\n"
            "}\n");
        QCOMPARE(unsaidFormats(QStringLiteral("x.qml"), text),
                 (QStringList{QStringLiteral("x.qml:2 Text"), QStringLiteral("x.qml:5 Label"),
                              QStringLiteral("x.qml:13 Text"), QStringLiteral("x.qml:16 ToolTip")}));
    }

    void everyTextSaysItsFormat()
    {
        QStringList found;
        const QList<QPair<QString, QString>> files = QmlSources::all();
        QVERIFY(files.size() > 100);
        for (const auto &[path, text] : files)
            found << unsaidFormats(path, text);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The tooltip of an engine set up by the application draws markup as typed.
    void theSharedTooltipIsPlain()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("Tip.qml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nimport QtQuick.Controls\n"
                   "Item {\n"
                   "    width: 200; height: 100\n"
                   "    property int tipFormat: ToolTip.toolTip.contentItem.textFormat\n"
                   "    property string tipText: ToolTip.toolTip.contentItem.text\n"
                   "    Button {\n"
                   "        text: \"Ouvrir\"\n"
                   "        ToolTip.text: '<b>gras</b><img src=\"http://127.0.0.1:9/x.png\">'\n"
                   "        ToolTip.visible: Window.window !== null && Window.window.visible\n"
                   "    }\n"
                   "}\n");
        file.close();
        QQuickView view;
        VelbraUi::setupEngine(*view.engine());
        view.setSource(QUrl::fromLocalFile(file.fileName()));
        QVERIFY(view.rootObject());
        view.show();
        QTRY_COMPARE(view.rootObject()->property("tipText").toString(),
                     QStringLiteral("<b>gras</b><img src=\"http://127.0.0.1:9/x.png\">"));
        QCOMPARE(view.rootObject()->property("tipFormat").toInt(), 0); // Text.PlainText
    }
};

QTEST_MAIN(TestPlainTexts)
#include "tst_plain_texts.moc"
