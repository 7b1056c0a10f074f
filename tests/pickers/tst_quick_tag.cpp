/*
 * Tries tag creation at two levels: QuickTag::append on a plain list of tags, then the same rules
 * through QuickTagModel as a form would use it. The append table runs each name against a list
 * already holding "Web" and "Fidèle" and tells a silent refusal (blank name) from one with a
 * message (name in use). The model test follows one session in order: set colour and name, add,
 * hand the emitted list back with setTags, then try the same name again.
 */
#include "pickers/pickers_qml.h"
#include "pickers/quick_tag.h"

#include "components/record_views.h"

#include <QSignalSpy>
#include <QtTest>

// Quick tag creation: the name trimmed, a name in use refused, the colour chosen.
class TestQuickTag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void append_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("storedName");
        // Separate from added: a blank name and a name in use are both refused, but a message is
        // expected just for the second.
        QTest::addColumn<bool>("message");
        QTest::newRow("trimmed") << "  Urgent \n" << true << "Urgent" << false;
        QTest::newRow("blank") << " \t " << false << "" << false;
        QTest::newRow("empty") << "" << false << "" << false;
        QTest::newRow("same name") << " Web " << false << "" << true;
        // Canonically equal forms are the same name: "é" and "e" + combining accent.
        QTest::newRow("same name, other form") << QStringLiteral("Fide\u0300le") << false << "" << true;
        // "web" beside the stored "Web" is accepted, so names are compared with their case.
        QTest::newRow("case counts") << "web" << true << "web" << false;
    }
    void append()
    {
        QFETCH(QString, name);
        QFETCH(bool, added);
        QFETCH(QString, storedName);
        QFETCH(bool, message);
        QList<TagItem> tags{{QUuid::createUuid(), QStringLiteral("Web"), TagColorOption::red},
                            {QUuid::createUuid(), QStringLiteral("Fidèle"), TagColorOption::green}};
        const QList<TagItem> before = tags;
        const QuickTag::Result result = QuickTag::append(tags, name, TagColorOption::blue);
        QCOMPARE(result.added, added);
        QCOMPARE(!result.message.isEmpty(), message);
        if (!added) {
            // A refused name must leave the list as it was, in content and in order.
            QCOMPARE(tags, before);
            return;
        }
        QCOMPARE(tags.size(), 3);
        // The new tag goes at the end; the two existing tags keep their place and values.
        QCOMPARE(tags.mid(0, 2), before);
        QCOMPARE(tags.last().name, storedName);
        QCOMPARE(tags.last().color, TagColorOption::blue);
        QVERIFY(!tags.last().id.isNull());
        QVERIFY(tags.last().id != before.at(0).id && tags.last().id != before.at(1).id);
    }

    void modelKeepsColourAndEmptiesField()
    {
        QuickTagModel model;
        model.setTags(RecordViews::tags({{QUuid::createUuid(), QStringLiteral("Web"), TagColorOption::red}}));
        QSignalSpy edited(&model, &QuickTagModel::tagsEdited);
        model.setNewColor(QStringLiteral("blue"));
        model.setNewName(QStringLiteral("  Urgent  "));
        QVERIFY(model.add());
        QCOMPARE(edited.size(), 1);
        // The signal's first argument is the whole new list in its QML form, so it is turned back
        // into records before it is compared.
        const QList<TagItem> tags = RecordViews::tagsFrom(edited.first().first().toList());
        QCOMPARE(tags.size(), 2);
        QCOMPARE(tags.last().name, QStringLiteral("Urgent"));
        QCOMPARE(tags.last().color, TagColorOption::blue);
        // After a successful add the name is emptied but the colour stays, ready for a next tag of
        // the same colour.
        QVERIFY(model.newName().isEmpty());
        QCOMPARE(model.newColor(), QStringLiteral("blue"));

        // The caller stores the list; the same name is then refused with a message,
        // which typing clears.
        model.setTags(edited.first().first().toList());
        model.setNewName(QStringLiteral("Urgent"));
        QVERIFY(!model.add());
        QCOMPARE(edited.size(), 1);
        QVERIFY(model.message().contains(QStringLiteral("Urgent")));
        // A refused name stays in the field so that it can be corrected.
        QCOMPARE(model.newName(), QStringLiteral("Urgent"));
        model.setNewName(QStringLiteral("Urgent 2"));
        QVERIFY(model.message().isEmpty());

        // A blank name adds nothing and says nothing.
        model.setNewName(QStringLiteral("   "));
        QVERIFY(!model.add());
        QVERIFY(model.message().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestQuickTag)
#include "tst_quick_tag.moc"
