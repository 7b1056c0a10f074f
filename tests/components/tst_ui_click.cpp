/*
 * Compares what the click helper foresees with what the window does. The host page is loaded
 * afresh for each test and data row, and its root property "pressedBy" holds the name of the area
 * that took the press. The first test asks pressTakerAt() about a point, then really presses
 * there, and wants the same answer from both. The others check that a click aimed at a reachable
 * item arrives, and that one aimed at a covered item fails without pressing anything.
 */
#include "host_view.h"

#include <QtTest>

// The click helper of the screen tests sends a press only where the window
// would deliver it to the item aimed at. What it finds under a point must be
// what the window really delivers to, popups and their modal blocking included.
class TestUiClick : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQuickView> m_view;

    // Gives a null pointer when no item has the name, since value(0) on an empty list returns a
    // default value.
    QQuickItem *item(const QString &name) const
    {
        return HostView::findAll(m_view->contentItem(), name).value(0);
    }
    // The centre is in scene coordinates, which the presses use. An unknown name gives (-1, -1), a
    // point outside the window.
    QPointF centreOf(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found ? found->mapToScene(QPointF(found->width() / 2, found->height() / 2)) : QPointF(-1, -1);
    }
    // A named area of the scene, or "" for anything else (nothing, the
    // overlay, a popup's frame).
    static QString areaName(QQuickItem *taker)
    {
        return taker && taker->metaObject()->inherits(&QQuickItem::staticMetaObject) && !taker->objectName().isEmpty()
                   && !taker->inherits("QQuickOverlay")
            ? taker->objectName()
            : QString();
    }

private Q_SLOTS:
    // Runs before every data row, so neither an open popup nor an earlier value of "pressedBy"
    // carries over to the next one.
    void init()
    {
        m_view = HostView::load(QStringLiteral("ClickHost.qml"));
        QVERIFY(m_view);
    }
    void cleanup() { m_view.reset(); }

    void theItemFoundIsTheOneThePressReaches_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("aim");      // an item's centre, or "x,y"
        QTest::addColumn<QString>("expected"); // the area pressed, "" for none

        // The item "left" covers this point too, but the raised one lies on top of it; the next
        // row presses "left" where nothing hides it.
        QTest::newRow("raised above a later sibling") << "" << "50,50" << "raised";
        QTest::newRow("later sibling") << "" << "300,50" << "left";
        QTest::newRow("faded to nothing still takes it") << "" << "50,145" << "faded";
        QTest::newRow("disabled lets it through") << "" << "170,145" << "under";
        QTest::newRow("inside a disabled item lets it through") << "" << "410,145" << "under";
        QTest::newRow("hidden lets it through") << "" << "290,145" << "under";
        QTest::newRow("inside a clip") << "" << "50,225" << "clipped";
        QTest::newRow("cut off by a clip") << "" << "250,225" << "under";
        QTest::newRow("overflowing without clip") << "" << "550,225" << "overflowing";
        QTest::newRow("label on its button") << "" << "buttonLabel" << "button";
        QTest::newRow("pointer handler") << "" << "handlerCard" << "handlerCard";
        QTest::newRow("hover handler takes no press") << "" << "hoverOnly" << "under";
        QTest::newRow("disabled tap handler takes no press") << "" << "tapOff" << "under";
        QTest::newRow("a plain control lets it through") << "" << "plainControl" << "under";
        QTest::newRow("row of a plain popup") << "plain" << "plainRow" << "plainRow";
        // A plain popup takes presses on its own frame, where no named area reports them, but lets
        // those outside it through to the page. The modal popup below stops those as well.
        QTest::newRow("frame of a plain popup") << "plain" << "790,90" << "";
        QTest::newRow("outside a plain popup") << "plain" << "50,50" << "raised";
        QTest::newRow("row of a modal popup") << "modal" << "modalRow" << "modalRow";
        QTest::newRow("outside a modal popup") << "modal" << "50,50" << "";
        QTest::newRow("far outside a modal popup") << "modal" << "500,320" << "";
    }
    void theItemFoundIsTheOneThePressReaches()
    {
        QFETCH(QString, popup);
        QFETCH(QString, aim);
        QFETCH(QString, expected);

        QQuickItem *root = m_view->rootObject();
        if (popup == QLatin1String("plain"))
            root->setProperty("plainOpen", true);
        if (popup == QLatin1String("modal"))
            root->setProperty("modalOpen", true);
        QTRY_VERIFY(popup.isEmpty() || item(popup + QStringLiteral("Row"))->isVisible());
        // Let the popup's opening transition end.
        QTRY_VERIFY(popup.isEmpty() || item(popup + QStringLiteral("Row"))->window());
        // Visible comes before settled: during the transition the popup's items may not yet be at
        // their final place, and the point is worked out from that place.
        QTest::qWait(popup.isEmpty() ? 0 : 300);

        QPointF point;
        if (aim.contains(QLatin1Char(','))) {
            const QStringList parts = aim.split(QLatin1Char(','));
            point = QPointF(parts.at(0).toDouble(), parts.at(1).toDouble());
        } else {
            point = centreOf(aim);
        }

        // The helper is asked before the press, because a press can change the scene, for instance
        // by closing a popup.
        QCOMPARE(areaName(UiTest::pressTakerAt(m_view.get(), point)), expected);
        QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
        // Compared before the release, so the value comes from the press alone.
        QCOMPARE(root->property("pressedBy").toString(), expected);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
    }

    void aClickReachesItsTargetOrThroughItsLabel()
    {
        UiTest::click(m_view.get(), item(QStringLiteral("buttonLabel")));
        QCOMPARE(m_view->rootObject()->property("pressedBy").toString(), QStringLiteral("button"));
        UiTest::click(m_view.get(), item(QStringLiteral("faded")));
        QCOMPARE(m_view->rootObject()->property("pressedBy").toString(), QStringLiteral("faded"));
    }

    void aClickOnACoveredItemFailsAndClicksNothing_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("target");
        QTest::newRow("under a raised sibling") << "" << "raised-left";
        QTest::newRow("under a modal popup") << "modal" << "button";
        QTest::newRow("cut off by a clip") << "" << "clipped-outside";
    }
    void aClickOnACoveredItemFailsAndClicksNothing()
    {
        QFETCH(QString, popup);
        QFETCH(QString, target);
        QQuickItem *root = m_view->rootObject();
        if (popup == QLatin1String("modal")) {
            root->setProperty("modalOpen", true);
            QTRY_VERIFY(item(QStringLiteral("modalRow"))->isVisible());
        }
        // The expected failure covers the next check only, which is the one the click helper makes
        // itself. Continue lets the test go on to the last comparison, which must pass: nothing
        // was pressed. If the helper made no check, that comparison would count as an unexpected
        // pass.
        QEXPECT_FAIL("", "the press would reach another item", Continue);
        // The first and third targets are labels for a point and an item together, not item names.
        // At (250, 225) the item "clipped" is cut off, and the first test shows "under" taking the
        // press there.
        if (target == QLatin1String("raised-left"))
            UiTest::clickAt(m_view.get(), QPointF(50, 50), item(QStringLiteral("left")));
        else if (target == QLatin1String("clipped-outside"))
            UiTest::clickAt(m_view.get(), QPointF(250, 225), item(QStringLiteral("clipped")));
        else
            UiTest::click(m_view.get(), item(target));
        QCOMPARE(root->property("pressedBy").toString(), QString());
    }
};

QTEST_MAIN(TestUiClick)
#include "tst_ui_click.moc"
