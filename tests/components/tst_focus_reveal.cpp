/*
 * Drives a scrollable page in a real window and checks how its position follows keyboard and mouse
 * focus. Each test gets a freshly loaded view, finds items by name and compares their scene
 * rectangle with the window height.
 */
#include "host_view.h"

#include <QtTest>

// What Tab focuses scrolls into sight; what the mouse presses does not move.
class TestFocusReveal : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQuickView> m_view;

    // Gives null when nothing has that name, and the callers use the result unchecked, so the
    // names must exist in the loaded page.
    QQuickItem *item(const QString &name) const { return HostView::findAll(m_view->contentItem(), name).value(0); }
    qreal contentY() const { return item(QStringLiteral("page"))->property("contentY").toReal(); }
    bool wholeInSight(const QString &name) const
    {
        QQuickItem *found = item(name);
        const QRectF rect = found->mapRectToScene(QRectF(0, 0, found->width(), found->height()));
        return rect.top() >= 0 && rect.bottom() <= m_view->height();
    }

private slots:
    void initTestCase() { UiTest::setupApplication(); }
    void init()
    {
        m_view = HostView::load(QStringLiteral("FocusRevealHost.qml"), {}, QSize(400, 300));
        QVERIFY(m_view);
        m_view->requestActivate();
        // Key presses move the active focus only in an active window, so the tests wait for that
        // first.
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    }
    void cleanup() { m_view.reset(); }

    void tabBringsEachButtonInSight()
    {
        // Makes sure the button starts at least partly out of sight; otherwise the loop would pass
        // without any scrolling.
        QVERIFY(!wholeInSight(QStringLiteral("cut")));
        // The closing "top" is the focus chain wrapping round, which must also scroll the page
        // back to 0.
        for (const QString &name : {QStringLiteral("top"), QStringLiteral("cut"), QStringLiteral("below"),
                                    QStringLiteral("top")}) {
            QTest::keyClick(m_view.get(), Qt::Key_Tab);
            QVERIFY2(item(name)->hasActiveFocus(), qPrintable(name));
            QVERIFY2(wholeInSight(name), qPrintable(name));
        }
        QCOMPARE(contentY(), 0.0);
    }

    void aClickLeavesThePageWhereItIs()
    {
        QQuickItem *cut = item(QStringLiteral("cut"));
        // Aims 10 units below the button's top edge, because its middle may lie outside the
        // window.
        const QPointF inSight = cut->mapToScene(QPointF(cut->width() / 2, 10));
        QVERIFY(inSight.y() < m_view->height());
        QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, inSight.toPoint());
        QVERIFY(cut->hasActiveFocus());
        QCOMPARE(contentY(), 0.0);
        // The next Tab is the keyboard's again.
        QTest::keyClick(m_view.get(), Qt::Key_Tab);
        QVERIFY(wholeInSight(QStringLiteral("below")));
    }
};

QTEST_MAIN(TestFocusReveal)
#include "tst_focus_reveal.moc"
