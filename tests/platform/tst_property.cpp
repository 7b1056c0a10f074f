/*
 * Checks the members that the property macros generate on a small sample class: initial values,
 * change signals, and what the meta-object lets a caller write.
 */
#include "platform/property.h"

#include <QObject>
#include <QSignalSpy>
#include <QtTest>

// The last macro argument, where given, is the initial value: true for isLocked, 3 for count.
class Sample : public QObject
{
    Q_OBJECT
    VZ_PROPERTY(QString, title, setTitle)
    VZ_PROPERTY(bool, isLocked, setIsLocked, true)
    VZ_READONLY_PROPERTY(int, count, setCount, 3)
};

class TestProperty : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initialValuesAndChangeSignals()
    {
        Sample sample;
        QCOMPARE(sample.isLocked(), true);
        QCOMPARE(sample.count(), 3);
        QSignalSpy spy(&sample, &Sample::titleChanged);
        sample.setTitle(QStringLiteral("a"));
        sample.setTitle(QStringLiteral("a"));
        // Setting "a" twice gives one signal, since an equal value is no change.
        QCOMPARE(spy.count(), 1);
        QVERIFY(sample.setProperty("title", QStringLiteral("b")));
        QCOMPARE(sample.title(), QStringLiteral("b"));
        // The write by property name goes through the same setter, hence the second signal.
        QCOMPARE(spy.count(), 2);
    }

    void readOnlyIsNotWritableFromTheMetaObject()
    {
        Sample sample;
        const QMetaObject *mo = sample.metaObject();
        QVERIFY(mo->property(mo->indexOfProperty("count")).isValid());
        QVERIFY(!mo->property(mo->indexOfProperty("count")).isWritable());
        QVERIFY(mo->property(mo->indexOfProperty("isLocked")).isWritable());
        QVERIFY(mo->property(mo->indexOfProperty("isLocked")).hasNotifySignal());
    }
};

QTEST_GUILESS_MAIN(TestProperty)
#include "tst_property.moc"
