// The help window's sections and pages: order, emoji, the blocks of the pages
// the users read most, the words that named another platform, and the window
// used with the mouse and the keyboard.

#include "support/ui_test.h"

#include "help/help_pages.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtTest>

using Kind = HelpPages::Row::Kind;

namespace {

// Reduces a page to its block kinds in row order, so pageBlocks compares a whole layout at once
// without depending on the wording.
QList<Kind> kinds(const QList<HelpPages::Row> &rows)
{
    QList<Kind> result;
    for (const HelpPages::Row &row : rows)
        result << row.kind;
    return result;
}

// Gathers five text fields of each row, empty ones included. A text kept elsewhere, such as
// badgeStyle, is not searched, so a new text field of Row has to be added here for
// textsNameThisPlatform to look at it.
QStringList everyText(const QList<HelpPages::Row> &rows)
{
    QStringList texts;
    for (const HelpPages::Row &row : rows)
        texts << row.text << row.title << row.content << row.secondTitle << row.secondContent;
    return texts;
}

} // namespace

class TestHelpPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void sectionsInSidebarOrder()
    {
        const QList<HelpSectionInfo> &sections = HelpPages::sections();
        // Adding or removing a section means changing this count. The next two checks pin only the
        // ends; part of the order between them is covered by the arrow keys in the window test.
        QCOMPARE(sections.size(), 16);
        QCOMPARE(sections.first().title, QStringLiteral("Premiers pas"));
        QCOMPARE(sections.last().title, QStringLiteral("Mises à jour"));
        QCOMPARE(HelpPages::section("donnees")->title, QStringLiteral("Données & Stockage"));
        // The emoji keep their variation selector.
        for (const char *key : {"sessions", "catalogue", "calendrier", "reglages", "miseAJour"})
            QVERIFY2(HelpPages::section(key)->icon.endsWith(QChar(0xFE0F)), key);
        // The loop above looks at the last code unit alone; this compares one whole icon, U+2699
        // followed by U+FE0F.
        QCOMPARE(HelpPages::section("reglages")->icon, QString::fromUtf8("\u2699\uFE0F"));
        // A key that matches no section gives a null result, not a default section. The lookups
        // above dereference theirs directly and so rely on existing keys.
        QVERIFY(!HelpPages::section("Premierspas"));
        // Every section has a page that starts with its header.
        for (const HelpSectionInfo &info : sections) {
            const QList<HelpPages::Row> rows = HelpPages::page(info.key);
            // Has to come before first(), which must not be called on an empty list: QVERIFY2
            // leaves the test when it fails.
            QVERIFY2(rows.size() > 3, qPrintable(info.key));
            QCOMPARE(rows.first().kind, Kind::Header);
            QCOMPARE(rows.first().title, info.title);
            QCOMPARE(rows.first().icon, info.icon);
        }
    }

    void pageBlocks_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QList<Kind>>("expected");

        // A grid row holds up to two cards, so three cards take two GridRow entries, at indexes 9
        // and 10.
        QTest::newRow("clients: a grid of three cards")
            << "clients"
            << QList<Kind>{Kind::Header,    Kind::Subtitle,  Kind::Step,     Kind::Step,    Kind::Step,
                           Kind::Step,      Kind::Step,      Kind::Separator, Kind::Subtitle, Kind::GridRow,
                           Kind::GridRow,   Kind::Separator, Kind::Subtitle, Kind::Bullet,  Kind::Bullet};
        // A card list has one row per card, unlike the grid's pairs: four cards are four Card
        // entries.
        QTest::newRow("stock: a card list")
            << "stock"
            << QList<Kind>{Kind::Header, Kind::Subtitle,  Kind::Card,     Kind::Card,   Kind::Card,   Kind::Card,
                           Kind::Separator, Kind::Subtitle, Kind::Bullet, Kind::Bullet, Kind::Bullet, Kind::Bullet,
                           Kind::Bullet, Kind::Bullet,   Kind::Separator, Kind::Subtitle, Kind::Bullet, Kind::Bullet,
                           Kind::Tip};
    }

    void pageBlocks()
    {
        QFETCH(QString, section);
        QFETCH(QList<Kind>, expected);
        QCOMPARE(kinds(HelpPages::page(section)), expected);
    }

    void groupsAndTheirDetails()
    {
        // "Archivé" alone on the second row of the client statuses.
        const QList<HelpPages::Row> clients = HelpPages::page("clients");
        // Indexes 9 and 10 are the two GridRow entries listed in pageBlocks_data. A block inserted
        // before them on this page shifts both.
        QVERIFY(clients.at(9).hasSecond);
        QCOMPARE(clients.at(10).title, QStringLiteral("Archivé"));
        QVERIFY(!clients.at(10).hasSecond);
        QCOMPARE(clients.at(10).spacingBefore, 10);

        // The quote page numbers each of its two step lists from 1.
        QList<int> numbers;
        for (const HelpPages::Row &row : HelpPages::page("devis")) {
            if (row.kind == Kind::Step)
                numbers << row.num;
        }
        // Numbering that ran on across the lists would give 6, 7, 8 at the end. The parentheses
        // keep the commas of the braces from splitting the macro's arguments.
        QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5, 1, 2, 3}));

        // Six invoice statuses: three rows of two.
        int gridRows = 0;
        // The condition adds 1 or 0 and counts full rows only: five statuses would give 2, with
        // the fifth alone on a row that is not counted.
        for (const HelpPages::Row &row : HelpPages::page("factures"))
            gridRows += row.kind == Kind::GridRow && row.hasSecond;
        QCOMPARE(gridRows, 3);

        // Only the two tips with the warning sign warn, on these pages.
        QStringList warnings;
        for (const HelpSectionInfo &info : HelpPages::sections()) {
            for (const HelpPages::Row &row : HelpPages::page(info.key)) {
                if (row.kind == Kind::Tip && row.warning) {
                    warnings << info.key;
                    QCOMPARE(row.icon, QString::fromUtf8("\u26A0\uFE0F"));
                }
            }
        }
        QCOMPARE(warnings, (QStringList{"sessions", "activites", "donnees"}));

        // The rate cards have no icon; the storage monitor's badges in order.
        const QList<HelpPages::Row> accounting = HelpPages::page("comptabilite");
        for (const HelpPages::Row &row : accounting) {
            if (row.kind == Kind::Card)
                QVERIFY(row.icon.isEmpty());
        }
        QStringList badges;
        for (const HelpPages::Row &row : HelpPages::page("donnees")) {
            // Joining label and style lets one comparison check the order, the wording and the
            // colour name together.
            if (row.kind == Kind::BadgeRow)
                badges << row.title + QLatin1Char('/') + row.badgeStyle;
        }
        QCOMPARE(badges, (QStringList{"Normal/green", "Faible/orange", "Critique/red", "Plein/red"}));
    }

    void textsNameThisPlatform()
    {
        for (const HelpSectionInfo &info : HelpPages::sections()) {
            const QString page = everyText(HelpPages::page(info.key)).join(QLatin1Char('\n'));
            // The search is case-sensitive and matches inside words: "Mac" does not find "macOS",
            // hence both entries, but it would also reject "Machine". fromUtf8 is needed for the
            // words that are not plain ASCII.
            for (const char *word : {"Mac", "Finder", "iCloud", "macOS", "⌘", "Aperçu", "bidirectionnelles",
                                     "dossier Applications", "{download}"})
                QVERIFY2(!page.contains(QString::fromUtf8(word)), qPrintable(info.key + ": " + word));
        }
        const QString data = everyText(HelpPages::page("donnees")).join(QLatin1Char('\n'));
        QVERIFY(data.contains(QStringLiteral("(Ctrl+O)")));
        QVERIFY(data.contains(QStringLiteral("(Ctrl+Maj+S)")));
        QVERIFY(data.contains(QStringLiteral("<ID>/Backups/database-YYYY-MM-DD.cdb")));
        const QString calendar = everyText(HelpPages::page("calendrier")).join(QLatin1Char('\n'));
        QVERIFY(calendar.contains(QStringLiteral("calendrier du système")));
        QVERIFY(calendar.contains(QStringLiteral("un seul sens")));
        const QString updates = everyText(HelpPages::page("miseAJour")).join(QLatin1Char('\n'));
        // The sentence is built from downloadAddress(), so a changed address needs no edit here,
        // while a "{download}" left in the text fails.
        QVERIFY(updates.contains(QStringLiteral("Vous serez redirigé vers ") + HelpPages::downloadAddress()
                                 + QStringLiteral(" pour télécharger la nouvelle version.")));
        QVERIFY(HelpPages::downloadAddress().endsWith(QStringLiteral("/telecharger")));
        QVERIFY(!HelpPages::downloadAddress().contains(QStringLiteral("://")));
        const QString settings = everyText(HelpPages::page("reglages")).join(QLatin1Char('\n'));
        QVERIFY(settings.contains(QStringLiteral("pas chiffré")));
    }

    // The window: a row clicked shows its page from the top; the keyboard
    // moves through the sections; Escape closes the window.
    void theWindowWithTheMouseAndTheKeyboard()
    {
        QQmlApplicationEngine engine;
        // Has to precede load(), which creates the window's objects straight away from this local
        // resource.
        VelbraUi::setupEngine(engine);
        engine.load(QUrl(QStringLiteral("qrc:/VelbraZevi/app/qml/HelpWindow.qml")));
        // A QML file that fails to load leaves this list empty, so the check guards the first()
        // below. The engine owns the window, which stays valid until the end of the test.
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(960, 680));
        QCOMPARE(window->minimumSize(), QSize(920, 600));

        // Searches afresh on each call, so items created or replaced after a section change are
        // found. Visible here means not hidden, itself or through a parent; an item scrolled out
        // of sight still counts.
        auto item = [&](const QString &name) {
            for (QQuickItem *candidate : UiTest::allItems(window->contentItem())) {
                if (candidate->objectName() == name && candidate->isVisible())
                    return candidate;
            }
            // The cast gives both returns the same type, which the lambda's deduced return type
            // requires.
            return static_cast<QQuickItem *>(nullptr);
        };
        // Gives an empty string while no title exists, so the QTRY_COMPARE calls can keep polling
        // instead of dereferencing null.
        auto pageTitle = [&] {
            QQuickItem *title = item(QStringLiteral("helpPageTitle"));
            return title ? title->property("text").toString() : QString();
        };
        // Clicks the item's centre in window coordinates: a 200 by 40 row at (10, 100) is clicked
        // at (110, 120). Nothing is scrolled into view first, so the target must already lie
        // inside the window.
        auto click = [&](QQuickItem *target) {
            QVERIFY(target);
            const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        };
        QTRY_COMPARE(pageTitle(), QStringLiteral("Premiers pas"));
        // The title is drawn, blue at its start and purple at its end, by
        // every renderer (these tests paint without a graphics card).
        {
            QQuickItem *title = item(QStringLiteral("helpPageTitle"));
            QVERIFY(title->width() > 100 && title->height() > 20);
            const QRect area = title->mapRectToScene(QRectF(0, 0, title->width(), title->height())).toRect();
            const QImage shot = window->grabWindow().copy(area);
            // Counts the pixels of columns from (included) to to (excluded) whose three channel
            // differences sum to less than 60. The blue is about (56, 133, 255) and the purple
            // (122, 77, 250), 66 + 56 + 5 = 127 apart, so no pixel can count for both.
            const auto inked = [&](int from, int to, const QColor &colour) {
                int count = 0;
                for (int y = 0; y < shot.height(); ++y) {
                    for (int x = from; x < to; ++x) {
                        const QColor pixel = shot.pixelColor(x, y);
                        if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                                + std::abs(pixel.blue() - colour.blue())
                            < 60)
                            ++count;
                    }
                }
                return count;
            };
            const int third = shot.width() / 3;
            QVERIFY(inked(0, third, QColor::fromRgbF(0.22f, 0.52f, 1.0f)) > 20);
            QVERIFY(inked(2 * third, shot.width(), QColor::fromRgbF(0.478f, 0.302f, 0.98f)) > 20);
            // With an even gradient over the title, the colour a third of the way along is about
            // 42 from the blue and 85 from the purple, so no purple is expected here.
            QCOMPARE(inked(0, third, QColor::fromRgbF(0.478f, 0.302f, 0.98f)), 0);
        }

        // A long page scrolled down, then another section: shown from its top.
        click(item(QStringLiteral("helpSectionRow_devis")));
        QTRY_COMPARE(pageTitle(), QStringLiteral("Devis"));
        QQuickItem *flick = item(QStringLiteral("helpPageFlick"));
        // The page must be taller than its view, or the wheel could not move it and the check of
        // the top would prove nothing.
        QVERIFY(flick->property("contentHeight").toReal() > flick->height());
        const QPoint middle = flick->mapToScene(QPointF(flick->width() / 2, flick->height() / 2)).toPoint();
        // An angle delta of -600 is five wheel notches of 120 downwards. The pixel delta is left
        // null, so the angle alone drives the scroll.
        QWheelEvent wheel(middle, window->mapToGlobal(middle), QPoint(), QPoint(0, -600), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
        // The scroll has to be seen before the section changes; otherwise a contentY of 0
        // afterwards could just mean that the wheel did nothing.
        QTRY_VERIFY(flick->property("contentY").toReal() > 0);
        click(item(QStringLiteral("helpSectionRow_factures")));
        QTRY_COMPARE(pageTitle(), QStringLiteral("Factures"));
        // Reads the item found on the previous page, so the same flickable must serve both
        // sections. It is not polled: the position has to be back at 0 once the new title shows.
        QCOMPARE(flick->property("contentY").toReal(), 0.0);

        // The arrows move through the sidebar.
        QTest::keyClick(window, Qt::Key_Down);
        // Devis, Factures and Catalogue follow one another in the sidebar. Down goes from Factures
        // to Catalogue, and the two Up presses go back through Factures to Devis without waiting
        // in between.
        QTRY_COMPARE(pageTitle(), QStringLiteral("Catalogue"));
        QTest::keyClick(window, Qt::Key_Up);
        QTest::keyClick(window, Qt::Key_Up);
        QTRY_COMPARE(pageTitle(), QStringLiteral("Devis"));

        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TestHelpPages)
#include "tst_help_pages.moc"
