/*
 * Checks the colours that Appearance gives in each mode, first on a plain object and then through
 * live QML bindings. It also scans the QML sources for calls that would miss a mode change, and
 * tests the palettes for contrast and for their effect on the application. Qt Test runs the setup
 * slot once and then the test slots in order, calling a test again for each row of the function
 * that shares its name plus "_data". The application palette is shared by the whole process, so a
 * test that depends on a mode sets or checks it first.
 */
#include "support/ui_test.h"

#include "components/appearance.h"
#include "support/contrast.h"
#include "support/qml_sources.h"

#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include "support/source_paths.h"

namespace {

QColor black(qreal alpha)
{
    return QColor::fromRgbF(0, 0, 0, float(alpha));
}

QColor white(qreal alpha)
{
    return QColor::fromRgbF(1, 1, 1, float(alpha));
}

} // namespace

class TestAppearance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTEST_MAIN has already built the application object when this runs, so the setup can act on
    // it.
    void initTestCase() { UiTest::setupApplication(); }

    // The third row differs from the first only in the case of its first letter, so it also pins
    // down that the mode is matched case-sensitively: "clair" must give the dark colours.
    void helpersByMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QColor>("primary");
        QTest::addColumn<QColor>("secondary");
        QTest::addColumn<QColor>("subtle");
        QTest::addColumn<QColor>("panel");
        QTest::addColumn<QColor>("gradientStart");
        QTest::addColumn<QColor>("gradientEnd");
        QTest::newRow("light") << "Clair" << black(0.88) << black(0.62) << black(0.05) << white(0.72)
                               << QColor::fromRgbF(0.965f, 0.972f, 0.988f) << QColor::fromRgbF(0.915f, 0.935f, 0.975f);
        QTest::newRow("dark") << "Sombre" << white(1) << white(0.65) << white(0.05) << white(0.06)
                              << QColor::fromRgbF(0.09f, 0.09f, 0.11f) << QColor::fromRgbF(0.14f, 0.14f, 0.17f);
        // Any other stored value is dark.
        QTest::newRow("unknown value") << "clair" << white(1) << white(0.65) << white(0.05) << white(0.06)
                                       << QColor::fromRgbF(0.09f, 0.09f, 0.11f) << QColor::fromRgbF(0.14f, 0.14f, 0.17f);
    }

    void helpersByMode()
    {
        QFETCH(QString, mode);
        Appearance appearance;
        appearance.setMode(mode);
        // QTEST compares with the named column of the current row, so these names and the QColor
        // type must match the addColumn calls.
        QTEST(appearance.primaryTextColor(), "primary");
        QTEST(appearance.secondaryTextColor(), "secondary");
        QTEST(appearance.subtleFill(), "subtle");
        QTEST(appearance.panelSurfaceColor(), "panel");
        QTEST(appearance.windowGradientStart(), "gradientStart");
        QTEST(appearance.windowGradientEnd(), "gradientEnd");
    }

    void bindingsFollowASwitchOfAppearance()
    {
        auto view = std::make_unique<QQuickView>();
        // The engine must be ready before setSource, which loads a local file at once.
        VelbraUi::setupEngine(*view->engine());
        view->setSource(QUrl::fromLocalFile(SourcePaths::source("/tests/components/qml/AppearanceHost.qml")));
        QCOMPARE(view->status(), QQuickView::Ready);
        QObject *host = view->rootObject();
        // This fetches the engine's own singleton, the object the host's bindings read; a
        // separately constructed Appearance would not stand in for it.
        auto *appearance = view->engine()->singletonInstance<Appearance *>(
            qmlTypeId("VelbraZevi.Components", 1, 0, "Appearance"));
        QVERIFY(appearance);
        QCOMPARE(appearance->mode(), QStringLiteral("Sombre"));
        QCOMPARE(host->property("secondary").value<QColor>(), white(0.65));
        QCOMPARE(host->property("faint").value<QColor>(), white(0.08));
        QCOMPARE(host->property("mint").value<QColor>(), QColor(0x63, 0xE6, 0xE2));

        // No event loop runs between the switch and the checks, so the bindings must have updated
        // by the time setMode returns.
        appearance->setMode(QStringLiteral("Clair"));
        QCOMPARE(host->property("secondary").value<QColor>(), black(0.62));
        QCOMPARE(host->property("faint").value<QColor>(), black(0.06));
        QCOMPARE(host->property("subtle").value<QColor>(), black(0.05));
        QCOMPARE(host->property("mint").value<QColor>(), QColor(0x00, 0xC7, 0xBE));
        // The alpha here is 8-bit: 128 is stored as 0x8080, so a colour built from 0.5 (0x8000)
        // would not compare equal.
        QCOMPARE(host->property("fromHex").value<QColor>(), QColor(255, 0, 0, 128));
    }

    // A binding that calls an invokable of the appearance does not learn that
    // it read the mode, and keeps the old appearance's colour after a switch:
    // the screens call the function properties (adaptiveColor, tagColor) instead.
    void theScreensCallOnlyFunctionsThatFollowTheMode()
    {
        // The bracket must follow the "For" name, so adaptiveColor( passes while adaptiveColorFor(
        // is caught, with or without spaces around the dot.
        static const QRegularExpression call(QStringLiteral("\\bAppearance\\s*\\.\\s*(adaptiveColorFor|tagColorFor)\\s*\\("));
        QStringList found;
        const QList<QPair<QString, QString>> files = QmlSources::all();
        // Without this, a scan that found no files would pass with an empty list.
        QVERIFY(files.size() > 100);
        for (const auto &[path, text] : files) {
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QRegularExpressionMatch match = call.match(lines.at(i));
                if (match.hasMatch())
                    found << QStringLiteral("%1:%2 calls Appearance.%3").arg(path).arg(i + 1).arg(match.captured(1));
            }
        }
        // Every hit is printed before the test fails, so one run shows them all.
        for (const QString &where : std::as_const(found))
            qWarning("%s", qPrintable(where));
        QVERIFY2(found.isEmpty(), qPrintable(QString::number(found.size()) + QStringLiteral(" calls, listed above")));
    }

    // Each text role against every background the Basic style draws it on.
    void paletteReadsInBothAppearances_data()
    {
        QTest::addColumn<bool>("light");
        QTest::newRow("light") << true;
        QTest::newRow("dark") << false;
    }
    void paletteReadsInBothAppearances()
    {
        QFETCH(bool, light);
        const QPalette palette = Appearance::paletteFor(light);
        const struct {
            QPalette::ColorRole text;
            QPalette::ColorRole background;
        } pairs[] = {
            {QPalette::HighlightedText, QPalette::Light},     // current row of a drop-down
            {QPalette::HighlightedText, QPalette::Highlight}, // selected text
            {QPalette::WindowText, QPalette::Light},          // current menu item
            {QPalette::WindowText, QPalette::Window},
            {QPalette::Text, QPalette::Base},
            {QPalette::Text, QPalette::Light},
            {QPalette::ButtonText, QPalette::Button},
            {QPalette::ToolTipText, QPalette::ToolTipBase},
        };
        for (const auto &pair : pairs) {
            const qreal ratio = Contrast::ratio(palette.color(pair.text), palette.color(pair.background));
            // The limit is inclusive: 4.5 passes and 4.49 fails. The first failing pair ends the
            // row, and its roles are printed as enum numbers.
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("roles %1 on %2: %3:1")
                                                   .arg(pair.text).arg(pair.background).arg(ratio)));
        }
    }

    // Setting the mode on a local object must already have changed the process-wide palette when
    // setMode returns. Both modes are set in turn, so a palette left over from an earlier test
    // cannot satisfy both checks unless the two modes share colours.
    void theApplicationPaletteFollowsTheMode()
    {
        Appearance appearance;
        appearance.setMode(QStringLiteral("Clair"));
        QCOMPARE(QGuiApplication::palette().color(QPalette::Light), Appearance::paletteFor(true).color(QPalette::Light));
        appearance.setMode(QStringLiteral("Sombre"));
        QCOMPARE(QGuiApplication::palette().color(QPalette::ToolTipBase),
                 Appearance::paletteFor(false).color(QPalette::ToolTipBase));
    }

};

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
