/*
 * Checks HexColor::parse against a table of texts and expected colours, then checks single
 * components as fractions. QTest calls parse() once for each row that parse_data() adds, and a row
 * streams its values in the order of the columns: the text, then the colour. Text that yields no
 * usable colour is expected to compare equal to opaque black.
 */
#include "components/hex_color.h"

#include <QColor>
#include <QtTest>

class TestHexColor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        const QColor black(0, 0, 0);
        QTest::newRow("short white") << "#FFF" << QColor(255, 255, 255);
        QTest::newRow("six digits white") << "FFFFFF" << QColor(255, 255, 255);
        QTest::newRow("orange, lower case") << "#ff8800" << QColor(255, 136, 0);
        // Eight digits read as AARRGGBB while QColor takes alpha last: 80 is the 128 in fourth
        // place, FF the red.
        QTest::newRow("alpha first") << "#80FF0000" << QColor(255, 0, 0, 128);
        // Three digits are doubled one by one: 3 gives 0x33, A gives 0xAA and 7 gives 0x77.
        QTest::newRow("blanks around") << " #3A7 " << QColor(0x33, 0xAA, 0x77);
        QTest::newRow("line breaks around") << "\n#3A7\t\n" << QColor(0x33, 0xAA, 0x77);
        QTest::newRow("empty") << "" << black;
        QTest::newRow("lone sign") << "#" << black;
        QTest::newRow("five digits") << "#12345" << black;
        QTest::newRow("seven digits") << "1234567" << black;
        QTest::newRow("no readable digit") << "#GG0000" << black;
        // All six characters count for the length, but the value read ends before the first Z. The
        // 0x12 left over fills the lowest byte, so blue is 18 while red and green are 0.
        QTest::newRow("digits stop at a non-digit") << "#12ZZ56" << QColor(0, 0, 0x12);
        // With the blank counted, the text has six characters and reading stops at 0x12. If the
        // blank were dropped, five digits would remain and the result would be black.
        QTest::newRow("inner blank counts") << "#12 456" << QColor(0, 0, 0x12);
        // The prefix is skipped, so six digits after it are read as RRGGBB (and
        // not as a transparent AARRGGBB of eight characters).
        QTest::newRow("0x and six digits") << "0x336699" << QColor(0x33, 0x66, 0x99);
        QTest::newRow("0X and eight digits") << "0X80336699" << QColor(0x33, 0x66, 0x99, 0x80);
        // Both signs go first, "#" and then "0x"; FA0 is then doubled to FF AA 00, which is 255,
        // 170, 0.
        QTest::newRow("0x and three digits") << "#0xFA0" << QColor(255, 170, 0);
        QTest::newRow("0x alone") << "0x" << black;
        QTest::newRow("0x and four digits") << "0x1234" << black;
        QTest::newRow("leading zero, not a prefix") << "0A0B0C" << QColor(0x0A, 0x0B, 0x0C);
        QTest::newRow("grey of the calendar") << "#8E8E93" << QColor(0x8E, 0x8E, 0x93);
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        const QColor color = HexColor::parse(text);
        QCOMPARE(color.rgba(), expected.rgba());
        QCOMPARE(color, color.toRgb()); // plain RGB, not an extended or other model
    }

    void componentsAreExactFractions()
    {
        // #ff8800 is (1.0, 0.533, 0.0) opaque; #3A7 is (0.2, 0.667, 0.467).
        const QColor orange = HexColor::parse(QStringLiteral("#ff8800"));
        // 0x88 is 136, and 136 / 255 is about 0.5333. The tolerance is smaller than one 8-bit step
        // (about 0.0039), so a neighbouring value such as 0x87 fails.
        QVERIFY(qAbs(orange.greenF() - 0.533) < 0.001);
        const QColor teal = HexColor::parse(QStringLiteral("#3A7"));
        QVERIFY(qAbs(teal.redF() - 0.2) < 0.001);
        QVERIFY(qAbs(teal.greenF() - 0.667) < 0.001);
        QVERIFY(qAbs(teal.blueF() - 0.467) < 0.001);
        QCOMPARE(HexColor::parse(QStringLiteral("#80FF0000")).alpha(), 128);
    }
};

QTEST_GUILESS_MAIN(TestHexColor)
#include "tst_hex_color.moc"
