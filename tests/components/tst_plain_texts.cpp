// Texts of a session (names, addresses, types, notes) come from anyone: each
// is drawn as typed, never as markup that could change the screen or fetch an
// image. Every Text and Label of the QML sources says its format unless its
// text is a literal of our own (and always at the root of a file or an inline
// component, which its users fill), controls that draw their text themselves
// (menu items, delegates, buttons, combo box lists) draw a session's text
// through a plain content of ours, and the one tooltip that the attached
// ToolTip properties share is plain; a placeholder that is not a literal of
// ours is drawn by a plain one, and a format never follows the text it shows.
// Read from the sources, so that a screen no test opens is checked too.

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
        // The root of a file or of an inline component: every use draws it.
        bool defines = false;
        QHash<QString, QString> properties; // name → value as written
    };

    static void addProperty(Open &object, const QString &part)
    {
        static const QRegularExpression property(QStringLiteral("^\\s*([a-zA-Z.]+)\\s*:(.*)$"));
        const QRegularExpressionMatch match = property.match(part);
        if (match.hasMatch() && !object.properties.contains(match.captured(1)))
            object.properties.insert(match.captured(1), match.captured(2).trimmed());
    }

    // Controls whose own drawing of `text` takes Qt's automatic format.
    static bool drawsItsOwnText(const QString &type)
    {
        static const QStringList types{
            QStringLiteral("Button"),       QStringLiteral("TabButton"),      QStringLiteral("ToolButton"),
            QStringLiteral("RoundButton"),  QStringLiteral("DelayButton"),    QStringLiteral("CheckBox"),
            QStringLiteral("RadioButton"),  QStringLiteral("Switch"),         QStringLiteral("ItemDelegate"),
            QStringLiteral("CheckDelegate"), QStringLiteral("RadioDelegate"), QStringLiteral("SwitchDelegate"),
            QStringLiteral("MenuItem"),     QStringLiteral("MenuBarItem"),    QStringLiteral("SwipeDelegate")};
        return types.contains(type);
    }

    // The fault of a closed object, or nothing.
    static QString faultOf(const Open &object)
    {
        static const QRegularExpression literal(QStringLiteral("^\"[^\"\\\\]*\"$"));
        // A choice between two literals of our own.
        static const QRegularExpression literals(
            QStringLiteral("^[^\"]*\\?\\s*\"[^\"\\\\]*\"\\s*:\\s*\"[^\"\\\\]*\"$"));
        static const QRegularExpression constantFormat(QStringLiteral("^(Text|TextEdit)\\.[A-Za-z]+$"));
        // The style draws a placeholder with Qt's automatic format.
        const QString placeholder = object.properties.value(QStringLiteral("placeholderText"));
        if (!placeholder.isEmpty() && !literal.match(placeholder).hasMatch() && !literals.match(placeholder).hasMatch())
            return QStringLiteral("a placeholder read as markup");
        // Between a format's binding and its text's, the text is read once in
        // the other format.
        if (object.properties.contains(QStringLiteral("textFormat"))
            && !constantFormat.match(object.properties.value(QStringLiteral("textFormat"))).hasMatch())
            return QStringLiteral("a format that changes with its text");
        const bool saysFormat = object.properties.contains(QStringLiteral("textFormat"));
        const QString text = object.properties.value(QStringLiteral("text"));
        const bool ownText = text.isEmpty() || literal.match(text).hasMatch();
        if (object.type == QLatin1String("ToolTip"))
            return QStringLiteral("a ToolTip of its own");
        if (object.type == QLatin1String("Text") || object.type == QLatin1String("Label")) {
            if (object.defines && !saysFormat)
                return QStringLiteral("a component drawn with any text");
            if (!saysFormat && !(ownText && object.properties.contains(QStringLiteral("text"))))
                return QStringLiteral("automatic format");
            return {};
        }
        // Its closed box shows the text in a text field, plain; its list draws
        // each choice with the style's delegate unless one of ours is given.
        if (object.type == QLatin1String("ComboBox")) {
            if (!object.properties.contains(QStringLiteral("delegate")))
                return QStringLiteral("the style's delegate");
            return {};
        }
        if (drawsItsOwnText(object.type) && !object.properties.contains(QStringLiteral("contentItem"))
            && (object.defines || !ownText))
            return QStringLiteral("draws its text itself");
        return {};
    }

    // Each "file:line type" of an object that could draw a session's text as
    // markup: a Text or Label whose text is not a literal and whose format is
    // not said; the root of a file or an inline component that is a Text or
    // Label not saying its format; a control drawing a text of the session
    // itself (no contentItem of ours); a ComboBox with the style's delegate; a
    // ToolTip object of its own.
    static QStringList unsaidFormats(const QString &path, const QString &text)
    {
        static const QRegularExpression component(QStringLiteral("^\\s*component\\s+[A-Za-z0-9_]+\\s*:\\s*([A-Z][A-Za-z0-9_.]*)\\s*\\{"));
        static const QRegularExpression named(QStringLiteral("^\\s*([a-zA-Z.]+)\\s*:\\s*[A-Z][A-Za-z0-9_.]*\\s*\\{"));
        QStringList found;
        const QStringList lines = text.split(QLatin1Char('\n'));
        QList<Open> open;
        bool rootSeen = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines.at(i);
            const QRegularExpressionMatch definition = component.match(line);
            const QString type = definition.hasMatch() ? definition.captured(1) : QmlSources::openedType(line);
            // "contentItem: Text {" gives its parent that property.
            const QRegularExpressionMatch property = named.match(line);
            if (property.hasMatch() && !open.isEmpty() && !open.last().properties.contains(property.captured(1)))
                open.last().properties.insert(property.captured(1), QStringLiteral("{object}"));
            bool first = true;
            bool opened = false;
            for (qsizetype c = 0; c < line.size(); ++c) {
                if (line.at(c) == QLatin1Char('{')) {
                    const bool typed = first && !type.isEmpty();
                    const bool defines = typed && (definition.hasMatch() || (!rootSeen && open.isEmpty()));
                    if (typed && open.isEmpty())
                        rootSeen = true;
                    open << Open{typed ? type : QString(), i + 1, defines, {}};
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
                    if (!faultOf(object).isEmpty())
                        found << QStringLiteral("%1:%2 %3").arg(path).arg(object.line).arg(object.type);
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
            "    component Caption: Text {\n"
            "        text: \"\"\n"
            "    }\n"
            "    component Plain: Text { textFormat: Text.PlainText }\n"
            "    Caption { text: record.name }\n"
            "    MenuItem { text: modelData.text }\n"
            "    MenuItem { text: \"Supprimer\" }\n"
            "    CheckDelegate {\n"
            "        text: modelData.title\n"
            "        contentItem: Text { text: parent.text; textFormat: Text.PlainText }\n"
            "    }\n"
            "    Button { text: record.title }\n"
            "    ComboBox { model: options; textRole: \"title\" }\n"
            "    ComboBox {\n"
            "        model: options\n"
            "        delegate: ItemDelegate {\n"
            "            text: modelData\n"
            "            contentItem: Text { text: parent.text; textFormat: Text.PlainText }\n"
            "        }\n"
            "    }\n"
            "    TextField { placeholderText: \"Nom\" }\n"
            "    TextField { placeholderText: wide ? \"Nom complet\" : \"Nom\" }\n"
            "    TextField { placeholderText: \"Nouveau tag \" + category.name }\n"
            "    TextField {\n"
            "        PlainPlaceholder { text: \"Nouveau tag \" + category.name }\n"
            "    }\n"
            "    Text { text: title; textFormat: query ? Text.StyledText : Text.PlainText }\n"
            "    TextEdit { text: notes; textFormat: TextEdit.PlainText }\n"
            "}\n");
        QCOMPARE(unsaidFormats(QStringLiteral("x.qml"), text),
                 (QStringList{QStringLiteral("x.qml:2 Text"), QStringLiteral("x.qml:5 Label"),
                              QStringLiteral("x.qml:13 Text"), QStringLiteral("x.qml:16 ToolTip"),
                              QStringLiteral("x.qml:18 Text"), QStringLiteral("x.qml:23 MenuItem"),
                              QStringLiteral("x.qml:29 Button"), QStringLiteral("x.qml:30 ComboBox"),
                              QStringLiteral("x.qml:40 TextField"), QStringLiteral("x.qml:44 Text")}));
        // The root of a file is drawn with the texts its users give it.
        QCOMPARE(unsaidFormats(QStringLiteral("Caption.qml"), QStringLiteral("import QtQuick\nText {\n    font.pixelSize: 11\n}\n")),
                 QStringList{QStringLiteral("Caption.qml:2 Text")});
        QCOMPARE(unsaidFormats(QStringLiteral("Row.qml"), QStringLiteral("import QtQuick\nMenuItem {\n    height: 30\n}\n")),
                 QStringList{QStringLiteral("Row.qml:2 MenuItem")});
    }

    void everyTextSaysItsFormat()
    {
        QStringList found;
        const QList<QPair<QString, QString>> files = QmlSources::all();
        QVERIFY(files.size() > 100);
        for (const auto &[path, text] : files)
            found << unsaidFormats(path, text);
        // Each on its own line: a long message is cut.
        for (const QString &where : std::as_const(found))
            qWarning("%s", qPrintable(where));
        QVERIFY2(found.isEmpty(), qPrintable(QString::number(found.size()) + QStringLiteral(" objects, listed above")));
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
