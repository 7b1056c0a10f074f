// The brand logo that stands for a typed name: exact keys of letters and
// digits, per word of the asset name or all its words run together.

#include "externaltools/brand_matching.h"
#include "pickers/icon_catalogues.h"
#include "subscriptions/subscription_rules.h"

#include <QtTest>

class TestBrandMatching : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("asset");
        QTest::newRow("Figma") << "Figma" << "icon_figma";
        QTest::newRow("FIGMA") << "FIGMA" << "icon_figma";
        QTest::newRow("between spaces") << "  figma \n" << "icon_figma";
        QTest::newRow("ChatGPT") << "ChatGPT" << "icon_openai_chatgpt";
        QTest::newRow("OpenAI") << "OpenAI" << "icon_openai_chatgpt";
        QTest::newRow("Open AI") << "Open AI" << "icon_openai_chatgpt";
        QTest::newRow("Claude") << "Claude" << "icon_anthropic_claude";
        QTest::newRow("Anthropic Claude") << "Anthropic Claude" << "icon_anthropic_claude";
        QTest::newRow("Impots.gouv") << "Impots.gouv" << "icon_impotsgouv";
        QTest::newRow("La Poste") << "La Poste" << "icon_laposte";
        QTest::newRow("Prime Video") << "Prime Video" << "icon_primevideo";
        QTest::newRow("Mondial Relay") << "Mondial Relay" << "icon_mondialrelay";
        QTest::newRow("France Travail") << "France Travail" << "icon_francetravail";
        QTest::newRow("identite numerique") << "Identite numerique" << "icon_identitenumerique";
        QTest::newRow("Meta") << "Meta" << "icon_meta";
        // Nothing: no prefix, substring or accent folding.
        QTest::newRow("Disney+") << "Disney+" << "";
        QTest::newRow("Adobe Creative Cloud") << "Adobe Creative Cloud" << "";
        QTest::newRow("Amazon Prime") << "Amazon Prime" << "";
        QTest::newRow("Metabase") << "Metabase" << "";
        QTest::newRow("accented") << QStringLiteral("Identité numérique") << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("spaces") << "   " << "";
        QTest::newRow("punctuation") << "-.,;!" << "";
        // A superscript two is a number, not a decimal digit: it is dropped.
        QTest::newRow("superscript") << QStringLiteral("Figma²") << "icon_figma";
    }
    void typedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, asset);
        QCOMPARE(BrandMatching::matchingBrandIcon(name).value_or(QString()), asset);
        // The subscription editor answers the same.
        QCOMPARE(SubscriptionRules::matchingBrandIcon(name).value_or(QString()), asset);
    }

    void keysKeepLettersMarksAndDecimalDigits()
    {
        QCOMPARE(BrandMatching::lettersAndDigitsOnly(u"é_t-é 42"), QStringLiteral("été42"));
        // A combining accent is a mark and stays; emoji and symbols go.
        QCOMPARE(BrandMatching::lettersAndDigitsOnly(QStringLiteral("e\u0301\U0001F600\u00A9")), QStringLiteral("e\u0301"));
        QCOMPARE(BrandMatching::lettersAndDigitsOnly(u""), QString());
        // Arabic-Indic digits are decimal digits of another script.
        QCOMPARE(BrandMatching::lettersAndDigitsOnly(QStringLiteral("\u0661\u0662")), QStringLiteral("\u0661\u0662"));
    }

    void assetsMatchTheirWordsAndTheirStem()
    {
        QVERIFY(BrandMatching::brandAssetMatchesKey(u"icon_openai_chatgpt", u"openai"));
        QVERIFY(BrandMatching::brandAssetMatchesKey(u"icon_openai_chatgpt", u"openaichatgpt"));
        QVERIFY(!BrandMatching::brandAssetMatchesKey(u"icon_openai_chatgpt", u"icon"));
        // Without the prefix, the whole name and its words.
        QVERIFY(BrandMatching::brandAssetMatchesKey(u"custom_brand", u"custom"));
        QVERIFY(BrandMatching::brandAssetMatchesKey(u"custom_brand", u"custombrand"));
        QVERIFY(!BrandMatching::brandAssetMatchesKey(u"custom_brand", u"cust"));
    }

    // Every asset of the catalogue answers to its own stem, and to nothing
    // that another asset answers to.
    void everyAssetIsFoundByItsStem()
    {
        int count = 0;
        for (const IconCatalogues::BrandCategory &category : IconCatalogues::brandIconCatalogue()) {
            for (const QString &asset : category.icons) {
                ++count;
                QCOMPARE(BrandMatching::matchingBrandIcon(asset.mid(5)).value_or(QString()), asset);
            }
        }
        QCOMPARE(count, 39);
    }
};

QTEST_GUILESS_MAIN(TestBrandMatching)
#include "tst_brand_matching.moc"
