/*
 * Loads the icon component in a 40 by 40 window and grabs what is shown until enough pixels have
 * exactly the blue that was asked for.
 */
#include "support/ui_test.h"

#include <QImage>
#include <QtTest>

class TestSymbolIcon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void drawsTheSymbolInItsColour()
    {
        auto view = UiTest::load(QStringLiteral("components/qml/SymbolIcon.qml"),
                                 {{QStringLiteral("symbol"), QStringLiteral("lock.fill")},
                                  {QStringLiteral("size"), 40},
                                  {QStringLiteral("color"), QColor(0, 0, 255)}},
                                 QSize(40, 40));
        QVERIFY(view);
        // The lambda is called inside the macro's expression, so every retry takes a fresh grab;
        // an icon that is drawn late still passes.
        QTRY_VERIFY([&] {
            const QImage shot = view->grabWindow();
            int blue = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (QColor(shot.pixel(x, y)) == QColor(0, 0, 255))
                        ++blue;
            return blue > 100;
        }());
    }
};

QTEST_MAIN(TestSymbolIcon)
#include "tst_symbol_icon.moc"
