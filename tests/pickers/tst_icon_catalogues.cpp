/*
 * Pins the content of the brand, stock and symbol catalogues and checks that their entries lead to
 * something that can be shown. Brand assets go through brandLogo(), and an SVG it names is
 * rendered off screen and searched for white; stock and symbol names are looked up in Symbols. The
 * tests share no state and load no QML, and since sizes are fixed numbers, adding or removing an
 * entry means changing them here too.
 */
#include "pickers/icon_catalogues.h"
#include "platform/symbols.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QtTest>

// Every entry of the three catalogues draws a picture: a symbol of the table,
// a brand logo embedded by the build, or a brand's monogram.
class TestIconCatalogues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void brandCatalogue()
    {
        const auto &catalogue = IconCatalogues::brandIconCatalogue();
        QCOMPARE(catalogue.size(), 8);
        QCOMPARE(catalogue.first().name, QStringLiteral("IA · Outils modernes"));
        // The set spans all groups, so an asset listed in two different groups fails as well as
        // one listed twice in the same group.
        QSet<QString> seen;
        int count = 0;
        for (const auto &group : catalogue) {
            for (const QString &asset : group.icons) {
                QVERIFY2(!seen.contains(asset), qPrintable(asset));
                seen.insert(asset);
                QVERIFY(asset.startsWith(QStringLiteral("icon_")));
                ++count;
            }
        }
        // The picker test expects the same 39 as its number of brandLogoCell items, so the two
        // numbers change together.
        QCOMPARE(count, 39);
    }

    void everyBrandHasAPicture()
    {
        int logos = 0;
        for (const auto &group : IconCatalogues::brandIconCatalogue()) {
            for (const QString &asset : group.icons) {
                const IconCatalogues::BrandLogo logo = IconCatalogues::brandLogo(asset);
                QVERIFY2(logo.color.isValid(), qPrintable(asset));
                // The monogram is required even for a brand that has an embedded logo, and is one
                // to three characters long.
                QVERIFY2(!logo.monogram.isEmpty() && logo.monogram.size() <= 3, qPrintable(asset));
                // An empty resource means the brand is shown by its monogram, so there is nothing
                // to render.
                if (logo.resource.isEmpty())
                    continue;
                ++logos;
                // An embedded logo is a drawable SVG, in white.
                QSvgRenderer renderer(logo.resource);
                QVERIFY2(renderer.isValid(), qPrintable(asset));
                QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
                // A new QImage holds undefined pixels. Without the fill, leftover memory could
                // pass for a drawn logo.
                image.fill(Qt::transparent);
                QPainter painter(&image);
                renderer.render(&painter);
                painter.end();
                bool drawn = false;
                for (int y = 0; y < image.height() && !drawn; ++y) {
                    for (int x = 0; x < image.width() && !drawn; ++x) {
                        const QColor c = image.pixelColor(x, y);
                        // One nearly opaque, nearly white pixel is enough. Solid white (255 in all
                        // four channels) passes, while an edge pixel of alpha 128 does not, and
                        // neither does a logo drawn in black.
                        drawn = c.alpha() > 200 && c.red() > 240 && c.green() > 240 && c.blue() > 240;
                    }
                }
                QVERIFY2(drawn, qPrintable(asset));
            }
        }
        // The number of logos is only reported, so a brand may go from monogram to logo without
        // failing the test.
        qInfo("%d brand logos embedded, the others as monograms", logos);
    }

    void unknownBrandIsAMonogram()
    {
        // An unknown asset still gets something to draw: no resource, one capital letter taken
        // from "zzz", and a valid colour.
        const IconCatalogues::BrandLogo logo = IconCatalogues::brandLogo(QStringLiteral("icon_zzz"));
        QVERIFY(logo.resource.isEmpty());
        QCOMPARE(logo.monogram, QStringLiteral("Z"));
        QVERIFY(logo.color.isValid());
    }

    void brandTooltips_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("netflix") << "icon_netflix" << "Netflix";
        QTest::newRow("disney") << "icon_disneyplus" << "Disneyplus";
        QTest::newRow("underscore is no word break") << "icon_openai_chatgpt" << "Openai_chatgpt";
        // Taking out both prefixes leaves "a b", and each word after a space is then capitalised.
        QTest::newRow("every occurrence removed") << "icon_a icon_b" << "A B";
        QTest::newRow("rest lower case") << "icon_GitHub" << "Github";
    }
    void brandTooltips()
    {
        QFETCH(QString, asset);
        QFETCH(QString, tooltip);
        QCOMPARE(IconCatalogues::brandTooltip(asset), tooltip);
    }

    void stockCatalogue()
    {
        const auto &catalogue = IconCatalogues::stockIconCatalogue();
        QCOMPARE(catalogue.size(), 12);
        // Sizes are matched by position, so moving a group fails as surely as changing one. They
        // add up to the 116 checked below, and the check for twelve groups comes first because
        // at(i) must stay within this list.
        const QList<int> sizes{12, 10, 9, 11, 14, 11, 10, 6, 7, 10, 8, 8};
        int total = 0;
        for (int i = 0; i < catalogue.size(); ++i) {
            QCOMPARE(catalogue.at(i).icons.size(), sizes.at(i));
            total += int(catalogue.at(i).icons.size());
            for (const auto &entry : catalogue.at(i).icons) {
                QVERIFY2(Symbols::isKnown(entry.name), qPrintable(entry.name));
                QVERIFY(!entry.label.isEmpty());
            }
        }
        QCOMPARE(total, 116);
        QCOMPARE(catalogue.at(7).name, QStringLiteral("Mode · Textile"));
    }

    void symbolCatalogue()
    {
        const auto &catalogue = IconCatalogues::symbolIconCatalogue();
        // The picker test expects the same 50 as its number of pickerSymbolCell items.
        QCOMPARE(catalogue.size(), 50);
        QSet<QString> seen;
        for (const auto &entry : catalogue) {
            QVERIFY2(!seen.contains(entry.name), qPrintable(entry.name));
            seen.insert(entry.name);
            QVERIFY2(Symbols::isKnown(entry.name), qPrintable(entry.name));
            // The symbol draws something, not the neutral fallback.
            QVERIFY(Symbols::svgPath(entry.name) != Symbols::svgPath(QStringLiteral("no.such.symbol")));
        }
        // The two ends are pinned, the first by symbol name and the last by label, which catches a
        // reordering that the size alone would miss.
        QCOMPARE(catalogue.first().name, QStringLiteral("briefcase.fill"));
        QCOMPARE(catalogue.last().label, QStringLiteral("Exposition"));
    }
};

QTEST_MAIN(TestIconCatalogues)
#include "tst_icon_catalogues.moc"
