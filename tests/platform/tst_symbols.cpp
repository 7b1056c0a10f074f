/*
 * Scans the project's sources for symbol names and requires each to be known to Symbols, then
 * checks how names map to SVG files and how they are drawn. The scan collects a set of names for
 * the check and a parallel list of places for the report, so a failure can point at the file that
 * uses the unknown name. The drawing tests look at pixels, because a missing picture would
 * otherwise give a blank image without an error.
 */
#include "platform/symbols.h"

#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include "support/source_paths.h"

// Every symbol name written in the sources must resolve to an embedded SVG.
class TestSymbols : public QObject
{
    Q_OBJECT

private:
    // Returns the distinct names and appends one line per use to where. A QML line ends with a
    // space and the name after "path:line"; a C++ line has the path without a line number. The
    // report relies on that ending.
    static QSet<QString> usedSymbols(QStringList *where)
    {
        // C++ marks its symbol names with VZ_SYMBOL; QML writes them as string
        // literals on lines that speak of a symbol, an icon or a system image.
        static const QRegularExpression cppUse(QStringLiteral("VZ_SYMBOL\\(\\s*\"([^\"]+)\"\\s*\\)"));
        static const QRegularExpression qmlLine(QStringLiteral("(symbol|icon|systemImage)"),
                                                QRegularExpression::CaseInsensitiveOption);
        // Lower-case words and digits joined by single dots, as in "xmark.circle.fill". Literals
        // with capitals, spaces, slashes or hyphens are not taken for symbols.
        static const QRegularExpression literal(QStringLiteral("\"([a-z0-9]+(?:\\.[a-z0-9]+)*)\""));
        // A text compared with (a marker, a key) or a colour name is no symbol.
        static const QRegularExpression compared(QStringLiteral("[=!]=\\s*$"));
        // Nor the value of another property on the same line ("key: \"notes\"; symbol: …").
        static const QRegularExpression otherProperty(QStringLiteral("\\b(\\w+)\\s*:\\s*$"));
        QSet<QString> names;
        QDirIterator it(SourcePaths::source("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            if (path.endsWith(QLatin1String(".qml"))) {
                const QStringList lines = text.split(QLatin1Char('\n'));
                for (int i = 0; i < lines.size(); ++i) {
                    // QML is read line by line, so a literal counts only if the word symbol, icon
                    // or systemImage stands on its own line.
                    if (!qmlLine.match(lines[i]).hasMatch() || lines[i].trimmed().startsWith(QLatin1String("//")))
                        continue;
                    auto matches = literal.globalMatch(lines[i]);
                    while (matches.hasNext()) {
                        const QRegularExpressionMatch match = matches.next();
                        const QString name = match.captured(1);
                        const QString before = lines[i].left(match.capturedStart());
                        const QRegularExpressionMatch property = otherProperty.match(before);
                        // In key: "notes"; symbol: "lock.fill" the text before "notes" ends with
                        // key:, which names no symbol, so "notes" is skipped; "lock.fill" follows
                        // symbol: and is kept. The second branch of a ternary is kept too, since a
                        // quote, not a word, comes before its colon.
                        if (property.hasMatch() && !qmlLine.match(property.captured(1)).hasMatch())
                            continue;
                        // Skips "notes" in kind === "notes", and words such as "red" that are
                        // colour names.
                        if (compared.match(before).hasMatch() || QColor::isValidColorName(name))
                            continue;
                        names.insert(name);
                        where->append(QStringLiteral("%1:%2 %3").arg(path).arg(i + 1).arg(name));
                    }
                }
            } else {
                // The whole text is searched at once, so a VZ_SYMBOL call may be broken over
                // several lines.
                auto matches = cppUse.globalMatch(text);
                while (matches.hasNext()) {
                    const QString name = matches.next().captured(1);
                    names.insert(name);
                    where->append(QStringLiteral("%1 %2").arg(path, name));
                }
            }
        }
        return names;
    }

private Q_SLOTS:
    void everyUsedSymbolIsInTheTable()
    {
        QStringList where;
        const QSet<QString> names = usedSymbols(&where);
        QStringList unknown;
        for (const QString &name : names) {
            if (!Symbols::isKnown(name))
                unknown << name;
        }
        unknown.sort();
        if (!unknown.isEmpty()) {
            for (const QString &line : where) {
                for (const QString &name : unknown) {
                    // The leading space keeps an unknown "fill" from matching a line that ends
                    // with "lock.fill".
                    if (line.endsWith(QLatin1Char(' ') + name))
                        qWarning().noquote() << line;
                }
            }
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("Unknown symbols: ") + unknown.join(QStringLiteral(", "))));
    }

    void knownSymbolsResolveToTheirOwnSvg()
    {
        QVERIFY(Symbols::isKnown(QStringLiteral("lock.fill")));
        QCOMPARE(Symbols::svgPath(QStringLiteral("lock.fill")), QStringLiteral(":/symbols/lock-fill.svg"));
        // The file name need not follow the symbol name: "xmark" becomes "x" here, so dots turned
        // into hyphens would not be enough.
        QCOMPARE(Symbols::svgPath(QStringLiteral("xmark.circle.fill")), QStringLiteral(":/symbols/x-circle-fill.svg"));
        QVERIFY(QFile::exists(Symbols::svgPath(QStringLiteral("eye.slash"))));
    }

    void unknownSymbolDrawsTheFallback()
    {
        const QString path = Symbols::svgPath(QStringLiteral("no.such.symbol"));
        QVERIFY(QFile::exists(path));
        const QImage image = Symbols::render(QStringLiteral("no.such.symbol"), QSize(32, 32), Qt::red);
        bool painted = false;
        // Both loops stop at the first pixel that is not fully transparent.
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(painted, "an unknown symbol must still draw something");
    }

    void renderUsesTheColour()
    {
        const QImage image = Symbols::render(QStringLiteral("lock.fill"), QSize(32, 32), QColor(255, 0, 0));
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb px = image.pixel(x, y);
                // Only fully opaque pure red pixels count; edge pixels softened by antialiasing
                // are left out.
                if (qAlpha(px) == 255 && qRed(px) == 255 && qGreen(px) == 0)
                    ++red;
            }
        // A low floor out of 32 × 32 = 1024 pixels: it proves that the shape is filled with the
        // colour without fixing its exact outline.
        QVERIFY(red > 50);
    }
};

QTEST_GUILESS_MAIN(TestSymbols)
#include "tst_symbols.moc"
