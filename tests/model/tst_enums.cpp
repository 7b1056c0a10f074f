/*
 * Checks the enumerations of the model and the texts they are stored under or shown as. One
 * template walks the cases of an enumeration and proves that each text leads back to its own case;
 * the other tests pin down particular texts, the order of the cases, and how strictly texts are
 * compared. Reading a text is exact on case, spaces and apostrophes, and lenient only about how an
 * accent is encoded.
 */
#include "model/enums.h"
#include "model/store_operation_error.h"
#include "model/text_equality.h"

#include <QColor>
#include <QSet>
#include <QtTest>

namespace {

// Every case's text, read back, gives the same case; texts are unique,
// composed (NFC) and without surrounding spaces.
template<class E>
QString checkTexts()
{
    // Returns the first problem found, or an empty text when there is none. The Qt Test macros
    // cannot be used here, as they leave with a bare return, which a function returning QString
    // does not allow.
    QSet<QString> seen;
    for (E value : allCases<E>()) {
        const QString text = rawValue(value);
        if (seen.contains(text))
            return QStringLiteral("duplicate text ") + text;
        seen.insert(text);
        if (text != text.normalized(QString::NormalizationForm_C) || text != text.trimmed() || text.isEmpty())
            return QStringLiteral("text not composed or trimmed: ") + text;
        // fromRawValue gives an optional, and an empty one differs from any value, so a text that
        // is not found at all is reported here as well.
        if (fromRawValue<E>(text) != value)
            return QStringLiteral("no round trip for ") + text;
    }
    if (fromRawValue<E>(u""))
        return QStringLiteral("the empty text made a value");
    return QString();
}

} // namespace

class TestEnums : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyEnumerationRoundTripsItsTexts()
    {
        // All the enumerations are checked before the first result is looked at; the loop below
        // then stops at the first failure. A new enumeration is covered only once it is added to
        // this list.
        const QStringList failures = {
            checkTexts<TagColorOption>(), checkTexts<ClientKind>(), checkTexts<ProjectCompletionState>(),
            checkTexts<CommercialDocumentKind>(), checkTexts<CommercialDocumentSourceKind>(),
            checkTexts<ProjectAttachmentKind>(), checkTexts<AppAppearanceMode>(), checkTexts<PurchaseWishlistStatus>(),
            checkTexts<SearchScopeField>(), checkTexts<StockLevelFilter>(), checkTexts<StockSortOrder>(),
            checkTexts<AccountingTab>(), checkTexts<ServicePrestationType>(), checkTexts<ProjectFilePathType>(),
            checkTexts<CommercialDocumentLineKind>(), checkTexts<AcompteRefundStatus>(), checkTexts<URSSAFRegime>(),
            checkTexts<URSSAFDeclarationFrequency>(), checkTexts<RecurringFrequency>(),
            checkTexts<CalendarEventCategory>(), checkTexts<NotificationKind>(), checkTexts<NotificationSeverity>(),
            checkTexts<AccountingCreationTargetKind>()};
        for (const QString &failure : failures)
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void caseListsKeepTheirOrder()
    {
        // The sizes and end cases catch a case that is added, removed or moved at either end. The
        // order matters beyond this test: tagColourNamesAndColours uses the value of a case as a
        // position in its list of names.
        QCOMPARE(allCases<TagColorOption>().size(), 10);
        QCOMPARE(allCases<TagColorOption>().first(), TagColorOption::red);
        QCOMPARE(allCases<TagColorOption>().last(), TagColorOption::gray);
        QCOMPARE(allCases<SearchScopeField>().size(), 9);
        QCOMPARE(allCases<SearchScopeField>().first(), SearchScopeField::title);
        QCOMPARE(allCases<SearchScopeField>().last(), SearchScopeField::status);
        QCOMPARE(rawValues<RecurringFrequency>(),
                 QStringList({QStringLiteral("Mensuel"), QStringLiteral("Trimestriel"), QStringLiteral("Annuel")}));
        QCOMPARE(allCases<NotificationKind>().size(), 11);
        QCOMPARE(rawValue(AccountingCreationTargetKind::custom), QStringLiteral("Autre"));
    }

    void makingAValueFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("exact") << QStringLiteral("Particulier") << true;
        QTest::newRow("lower case") << QStringLiteral("particulier") << false;
        QTest::newRow("trailing space") << QStringLiteral("Particulier ") << false;
        QTest::newRow("case name is not the text") << QStringLiteral("professionnel") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void makingAValueFromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QCOMPARE(fromRawValue<ClientKind>(text).has_value(), found);
    }

    void accentsAndApostrophes()
    {
        // A decomposed "é" (e + combining acute) is the same text.
        QCOMPARE(fromRawValue<ProjectCompletionState>(QStringLiteral("Livre\u0301")), ProjectCompletionState::delivered);
        // The stored text has the typographic apostrophe U+2019. Unicode composition does not turn
        // the plain one into it, so the same words typed with ' are not found.
        QCOMPARE(fromRawValue<AccountingTab>(QStringLiteral("Historique d\u2019achat")), AccountingTab::purchases);
        QVERIFY(!fromRawValue<AccountingTab>(QStringLiteral("Historique d'achat")));
        QVERIFY(!fromRawValue<NotificationSeverity>(QStringLiteral("Info")));
        QVERIFY(!fromRawValue<NotificationSeverity>(QStringLiteral("info ")));
        QCOMPARE(fromRawValue<NotificationSeverity>(QStringLiteral("info")), NotificationSeverity::info);
        QCOMPARE(rawValue(StockLevelFilter::low), QStringLiteral("Presque épuisé(s)"));
        QVERIFY(textsEqual(u"Caf\u00e9", u"Cafe\u0301"));
        QVERIFY(!textsEqual(u"Café", u"cafe"));
    }

    // Texts below U+0300 are compared without composing them: that holds only
    // if each such text is its own composed form and none of its pairs compose.
    void textsBelowCombiningMarksAreComposedAlready()
    {
        // U+0300 is the first combining mark, so this covers every character below the marks one
        // by one.
        for (char16_t c = 0; c < 0x300; ++c) {
            const QString single(QChar{c});
            QCOMPARE(QChar(c).combiningClass(), 0);
            QCOMPARE(single.normalized(QString::NormalizationForm_C), single);
        }
        // Every third character is tried in first place, against every character from U+0020 up to
        // the marks in second place. A pair that composed would make a comparison without
        // normalization give the wrong answer.
        for (char16_t a = 0x20; a < 0x250; a += 3) {
            for (char16_t b = 0x20; b < 0x300; ++b) {
                const QString pair = QString(QChar{a}) + QChar{b};
                if (pair.normalized(QString::NormalizationForm_C) != pair)
                    QFAIL(qPrintable(QStringLiteral("U+%1 U+%2 compose").arg(int(a), 4, 16).arg(int(b), 4, 16)));
            }
        }
        QVERIFY(!textsEqual(u"payé", u"paye"));
        // The left text reads "Payé" once composed, so only its capital sets it apart; the next
        // check has the small letter and matches.
        QVERIFY(textsEqual(u"Pay\u0065\u0301", u"payé") == false); // case still counts
        QVERIFY(textsEqual(u"pay\u0065\u0301", u"payé"));
    }

    void tagColourNamesAndColours()
    {
        const QStringList names = {QStringLiteral("Rouge"), QStringLiteral("Orange"), QStringLiteral("Jaune"),
                                   QStringLiteral("Vert"), QStringLiteral("Menthe"), QStringLiteral("Bleu"),
                                   QStringLiteral("Violet"), QStringLiteral("Rose"), QStringLiteral("Marron"),
                                   QStringLiteral("Gris")};
        QSet<QRgb> lightColours;
        for (TagColorOption option : allCases<TagColorOption>()) {
            // The value of each case is its index in names, so the cases must run from 0 in this
            // order.
            QCOMPARE(displayName(option), names.at(int(option)));
            const QColor light = color(option, AppAppearanceMode::light);
            QVERIFY(light.isValid() && light.alpha() == 255);
            // Colours are gathered in a set, so two options sharing one would leave fewer than 10
            // entries in the check after the loop.
            lightColours.insert(light.rgb());
        }
        QCOMPARE(lightColours.size(), 10);
        QVERIFY(color(TagColorOption::blue, AppAppearanceMode::dark) != color(TagColorOption::blue, AppAppearanceMode::light));
    }

    void calendarLabels()
    {
        QCOMPARE(displayLabel(CalendarEventCategory::projectEvent), QStringLiteral("Activités"));
        // The label shown and the text read back are separate: this case is shown as "Activités"
        // but found under "Projets", so renaming the label must leave the text alone.
        QCOMPARE(rawValue(CalendarEventCategory::projectEvent), QStringLiteral("Projets"));
        QCOMPARE(displayLabel(CalendarEventCategory::projectEnd), QStringLiteral("Fins d'activité"));
        QCOMPARE(displayLabel(CalendarEventCategory::invoiceDue), QStringLiteral("Échéances factures"));
    }

    void enumerationsAreHashable()
    {
        // Monthly is given twice and kept once, which needs both a hash and equality for the
        // enumeration.
        QSet<RecurringFrequency> chips{RecurringFrequency::monthly, RecurringFrequency::yearly, RecurringFrequency::monthly};
        QCOMPARE(chips.size(), 2);
        QVERIFY(chips.contains(RecurringFrequency::yearly));
    }

    void storeErrorCarriesItsText()
    {
        const StoreOperationError error = StoreOperationError::message(QStringLiteral("Disque plein"));
        QCOMPARE(error.description(), QStringLiteral("Disque plein"));
    }
};

QTEST_GUILESS_MAIN(TestEnums)
#include "tst_enums.moc"
