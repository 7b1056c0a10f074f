// A switch of appearance while a screen is open: its colours change at once,
// not only the next time the screen is made.

#include "components/appearance.h"
#include "model/enums.h"
#include "support/ui_test.h"

#include "journeys/sample_window.h"

#include <QtTest>

// Checks that colours already on screen follow a change of appearance without the screen being
// made again. Each data row names a section, the clicks that open a screen in it, an item there
// and the colour property to read. The test computes the dark and light colours through
// expected(), reads the live one through colourAt(), then switches from dark to light and back on
// the same item. Every row gets a freshly opened window, as init() and cleanup() run around each
// of them.
class TestAppearanceSwitch : public SampleWindowTest
{
    Q_OBJECT

    // A property read through the objects a dotted path names ("field.placeholderTextColor").
    static QColor colourAt(QObject *object, const QString &path)
    {
        const QStringList steps = path.split(QLatin1Char('.'));
        // Follows all steps but the last as objects: for "field.placeholderTextColor" it reads
        // "field" here and leaves "placeholderTextColor" for the return. A step that holds no
        // object gives null, which ends the loop and yields an invalid colour.
        for (qsizetype i = 0; object && i + 1 < steps.size(); ++i)
            object = object->property(steps.at(i).toLatin1().constData()).value<QObject *>();
        return object ? object->property(steps.last().toLatin1().constData()).value<QColor>() : QColor();
    }
    static QColor expected(bool light, const QString &tag, qreal lightOpacity, qreal darkOpacity)
    {
        if (tag.isEmpty())
            return Appearance::adaptiveColor(light, lightOpacity, darkOpacity);
        // The opacities play no part once a tag is given, and an unknown tag name falls back to
        // gray.
        return color(fromRawValue<TagColorOption>(tag).value_or(TagColorOption::gray),
                     light ? AppAppearanceMode::light : AppAppearanceMode::dark);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Paris");
        UiTest::setupApplication();
    }
    void init() { QVERIFY(m_sample.open()); }
    void cleanup() { m_sample.close(); }

    void anOpenScreenFollowsTheSwitch_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("property");
        // A tag colour's name, or empty for black / white at these opacities.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<qreal>("lightOpacity");
        QTest::addColumn<qreal>("darkOpacity");

        QTest::newRow("client form placeholder")
            << "clients" << QStringList{"headerAddButton"} << "clientLastName" << "field.placeholderTextColor" << ""
            << 0.4 << 0.4;
        QTest::newRow("subscription editor caption")
            << "accounting" << QStringList{"accountingTab_recurring", "headerAddButton"} << "subscriptionEditorSheet"
            << "secondary" << "" << 0.62 << 0.65;
        // The tag "blue" decides both colours, so the two zeros are only placeholders.
        QTest::newRow("subscription editor monthly cost")
            << "accounting" << QStringList{"accountingTab_recurring", "headerAddButton"} << "monthlyEquivalent"
            << "color" << "blue" << 0.0 << 0.0;
        QTest::newRow("calendar settings caption")
            << "calendar" << QStringList{"calendarSettingsButton"} << "calendarSettingsSheet" << "secondary" << ""
            << 0.62 << 0.65;
        QTest::newRow("calendar connection caption")
            << "calendar" << QStringList{"calendarSyncButton"} << "calendarConnectionSheet" << "secondary" << ""
            << 0.62 << 0.65;
    }
    void anOpenScreenFollowsTheSwitch()
    {
        QFETCH(QString, section);
        QFETCH(QStringList, clicks);
        QFETCH(QString, item);
        QFETCH(QString, property);
        QFETCH(QString, tag);
        QFETCH(qreal, lightOpacity);
        QFETCH(qreal, darkOpacity);

        // The switch to light below is a real change only if the window starts in dark.
        QCOMPARE(m_view->appearanceMode(), Appearance::dark);
        QVERIFY(m_walk->goTo(section));
        for (const QString &name : std::as_const(clicks))
            QVERIFY(m_walk->click(name));
        // A QPointer turns null when its item is destroyed, so the checks at the end can tell a
        // kept item from a rebuilt one.
        QPointer<QQuickItem> target;
        QTRY_VERIFY((target = named(item)));
        const QColor dark = expected(false, tag, lightOpacity, darkOpacity);
        const QColor light = expected(true, tag, lightOpacity, darkOpacity);
        // If both appearances gave the same colour, the comparisons after each switch would pass
        // without anything having changed.
        QVERIFY(dark.rgba() != light.rgba());
        QCOMPARE(colourAt(target, property).rgba(), dark.rgba());

        // What the settings' « Clair » and « Sombre » options set.
        m_view->setAppearanceMode(Appearance::light);
        // Retried while events run, since bindings or colour animations may settle after the
        // setter returns.
        QTRY_COMPARE(colourAt(target, property).rgba(), light.rgba());
        m_walk->screenshot(QStringLiteral("appearance-switch-") + item + QStringLiteral("-Clair"));
        m_view->setAppearanceMode(Appearance::dark);
        QTRY_COMPARE(colourAt(target, property).rgba(), dark.rgba());
        m_walk->screenshot(QStringLiteral("appearance-switch-") + item + QStringLiteral("-Sombre"));
        // The same item all along: the screen was not made again.
        QVERIFY(target);
        QCOMPARE(named(item), target.data());
    }
};

QTEST_MAIN(TestAppearanceSwitch)
#include "tst_appearance_switch.moc"
