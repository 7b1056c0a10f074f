// The guided tour's order: the first and next sections over the completed and
// enabled modules, the steps the bubble counts, and the texts that must not
// promise what the application does not do.

#include "help/tutorial_steps.h"

#include <QtTest>

namespace {

// The expected order is written out here, not read from Tutorial, so tableOrderAndEdges can
// compare the two. The expected lists of the other tests derive from it, so its order matters.
const QStringList allKeys = {"dashboard", "clients",    "projects", "documents",     "services",
                             "stock",     "accounting", "calendar", "externalTools", "settings"};

// Works on its own copy and keeps the order of what remains; a key that is not in the list removes
// nothing.
QStringList without(QStringList keys, const QStringList &removed)
{
    for (const QString &key : removed)
        keys.removeAll(key);
    return keys;
}

// Walks the tour from its first section with next only, completing each step.
QStringList walk(QStringList completed, const QStringList &enabled)
{
    QStringList visited;
    std::optional<QString> key = Tutorial::firstPendingSection(completed, enabled);
    // Ends when nextSection finds nothing. When everything is completed at the start there is no
    // first section, and the result is empty.
    while (key) {
        visited << *key;
        // Marks the section before asking for the next one, without adding a key twice.
        if (!completed.contains(*key))
            completed << *key;
        key = Tutorial::nextSection(*key, completed, enabled);
    }
    return visited;
}

} // namespace

class TestTutorialSteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableOrderAndEdges()
    {
        QCOMPARE(Tutorial::sectionOrder(), allKeys);
        QCOMPARE(Tutorial::steps().first().bubbleEdge, TutorialBubbleEdge::center);
        QCOMPARE(Tutorial::steps().last().bubbleEdge, TutorialBubbleEdge::bottom);
        // Covers the eight steps between the first and the last, indexes 1 to 8. The bound is
        // fixed, so it has to follow the table if a step is added.
        for (qsizetype i = 1; i < 9; ++i)
            QCOMPARE(Tutorial::steps().at(i).bubbleEdge, TutorialBubbleEdge::trailing);
        QCOMPARE(Tutorial::stepForSection("documents")->title, QStringLiteral("Factures & Devis"));
        // Keys are matched with their case: "documents" finds a step, "Documents" does not.
        QVERIFY(!Tutorial::stepForSection("Documents"));
        QVERIFY(!Tutorial::stepForSection("help"));
    }

    void order_data()
    {
        QTest::addColumn<QStringList>("completed");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("visited");

        QTest::newRow("everything") << QStringList() << allKeys << allKeys;
        QTest::newRow("stock and calendar off")
            << QStringList() << without(allKeys, {"stock", "calendar"}) << without(allKeys, {"stock", "calendar"});
        // Settings does not depend on the enabled list, so even an empty one gives a tour of one
        // section.
        QTest::newRow("no module: settings still comes") << QStringList() << QStringList() << QStringList{"settings"};
        QTest::newRow("settings not in the sidebar still last")
            << QStringList() << without(allKeys, {"settings"}) << allKeys;
        QTest::newRow("clients completed earlier")
            << QStringList{"clients"} << allKeys << without(allKeys, {"clients"});
        QTest::newRow("completed settings is skipped")
            << QStringList{"settings"} << allKeys << without(allKeys, {"settings"});
        // Stock is both completed and disabled, projects only disabled. Either reason is enough to
        // skip a section, and the eight others keep their order.
        QTest::newRow("completed and disabled") << QStringList{"stock"} << without(allKeys, {"stock", "projects"})
                                                << without(allKeys, {"stock", "projects"});
        QTest::newRow("all completed") << allKeys << allKeys << QStringList();
    }

    void order()
    {
        QFETCH(QStringList, completed);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, visited);
        QCOMPARE(walk(completed, enabled), visited);
    }

    void nextOfAnUnknownKeyIsNone()
    {
        QVERIFY(!Tutorial::nextSection("help", {}, allKeys));
        // Settings is the last section, so nothing follows it even with no section completed: the
        // search does not wrap round to earlier ones.
        QVERIFY(!Tutorial::nextSection("settings", {}, allKeys));
        // Clients is already completed, so the search passes over it and stops at projects.
        QCOMPARE(*Tutorial::nextSection("dashboard", {"dashboard", "clients"}, allKeys), QStringLiteral("projects"));
    }

    void bubbleCounts_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("total");

        QTest::newRow("first of ten") << "dashboard" << allKeys << 0 << 10;
        QTest::newRow("settings last of ten") << "settings" << allKeys << 9 << 10;
        QTest::newRow("only settings") << "settings" << QStringList() << 0 << 1;
        // Nine enabled modules plus settings, which is counted regardless, make ten steps, with
        // settings at index 9.
        QTest::newRow("settings off still counted") << "settings" << without(allKeys, {"settings"}) << 9 << 10;
        // A current section that is no longer among the visible steps gives index 0, not -1, while
        // the total drops to nine.
        QTest::newRow("module switched off meanwhile") << "stock" << without(allKeys, {"stock"}) << 0 << 9;
        // Indexes start at 0 and skip disabled modules: dashboard is 0, projects 1 and documents
        // 2.
        QTest::newRow("third with clients off") << "documents" << without(allKeys, {"clients"}) << 2 << 9;
    }

    void bubbleCounts()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, enabled);
        QFETCH(int, index);
        QFETCH(int, total);
        QCOMPARE(Tutorial::stepIndex(current, enabled), index);
        QCOMPARE(Tutorial::visibleSteps(enabled).size(), total);
    }

    // The tour describes this application: no other platform's services and no
    // protection that the session file does not have.
    void bodiesSayWhatIsTrue()
    {
        for (const TutorialStep &step : Tutorial::steps()) {
            for (const char *word : {"iCloud", "Apple", "Mac", "Finder", "sécurité renforcée", "⌘"})
                QVERIFY2(!step.body.contains(QString::fromUtf8(word)), qPrintable(step.sectionKey + ": " + word));
            QVERIFY(!step.body.startsWith(QLatin1Char('\n')));
        }
        // Two blank lines separate three paragraphs. count() includes overlapping matches, so
        // three line breaks in a row would already count as two.
        QCOMPARE(Tutorial::stepForSection("documents")->body.count(QStringLiteral("\n\n")), 2);
        QVERIFY(Tutorial::stepForSection("externalTools")->body.contains(QStringLiteral("pas chiffré")));
        QVERIFY(Tutorial::stepForSection("calendar")->body.contains(QStringLiteral("calendrier du système")));
    }
};

// These tests use only the tour's data and functions, so they run with a core application and need
// no display.
QTEST_GUILESS_MAIN(TestTutorialSteps)
#include "tst_tutorial_steps.moc"
