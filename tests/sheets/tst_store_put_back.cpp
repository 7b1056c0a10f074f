// What a failed edit puts back: only what the edit changed, record by
// record, and only while the store still holds it as the edit left it.

#include "sheets/store_put_back.h"
#include "sheets_fixture.h"

#include <QtTest>

namespace {

// The id is made from n alone, so two tags with the same number are the same record, whatever
// their names. The colour is fixed, which leaves the name as the one thing a test changes.
TagItem tag(int n, const char *name)
{
    return {QUuid(quint32(n), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), QString::fromUtf8(name), TagColorOption::blue};
}

QStringList names(const QList<TagItem> &tags)
{
    QStringList list;
    for (const TagItem &t : tags)
        list << t.name;
    return list;
}

} // namespace

// The table tests the rules on plain lists; the two tests after it go through a store, where the
// state before an edit, the state after it and the current state are read at different moments.
class TestStorePutBack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // before → the edit → after; what happened since → current; what the put-back leaves.
    void putsBackOnlyWhatTheEditChanged_data()
    {
        QTest::addColumn<QList<TagItem>>("before");
        QTest::addColumn<QList<TagItem>>("after");
        QTest::addColumn<QList<TagItem>>("current");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("changed");
        // b2 and b3 below are copies of b and keep its id: the rules see them as the same record
        // with another name, not as new records.
        const TagItem a = tag(1, "A"), b = tag(2, "B"), c = tag(3, "C");
        TagItem b2 = b;
        b2.name = QStringLiteral("B2");
        TagItem b3 = b;
        b3.name = QStringLiteral("B3");
        TagItem a2 = a;
        a2.name = QStringLiteral("A2");
        QTest::newRow("renamed goes back") << QList{a, b, c} << QList{a, b2, c} << QList{a, b2, c}
                                           << QStringList{"A", "B", "C"} << true;
        // The edit left B2 but the list now holds B3, so someone has changed the record since; it
        // stays, and the call reports no change.
        QTest::newRow("changed since stays") << QList{a, b, c} << QList{a, b2, c} << QList{a, b3, c}
                                             << QStringList{"A", "B3", "C"} << false;
        QTest::newRow("deleted since stays deleted") << QList{a, b, c} << QList{a, b2, c} << QList{a, c}
                                                     << QStringList{"A", "C"} << false;
        QTest::newRow("added leaves") << QList{a, b} << QList{a, b, c} << QList{a, b, c} << QStringList{"A", "B"} << true;
        QTest::newRow("added then changed stays") << QList{a} << QList{a, b} << QList{a, b2} << QStringList{"A", "B2"}
                                                  << false;
        // B must return between A and C, where it stood before the edit, and not at the end of the
        // list.
        QTest::newRow("removed comes back in place") << QList{a, b, c} << QList{a, c} << QList{a, c}
                                                     << QStringList{"A", "B", "C"} << true;
        // The record removed by the edit is in the list again, so putting it back would make it
        // appear twice.
        QTest::newRow("removed and back already") << QList{a, b} << QList{a} << QList{a, b} << QStringList{"A", "B"}
                                                  << false;
        // Three rules at once: A2 is not the edit's work and stays, C was not touched by the edit
        // so its absence stays, and B2 alone goes back to B.
        QTest::newRow("other records changed since keep their change")
            << QList{a, b, c} << QList{a, b2, c} << QList{a2, b2} << QStringList{"A2", "B"} << true;
        QTest::newRow("nothing edited") << QList{a, b} << QList{a, b} << QList{a2, b} << QStringList{"A2", "B"} << false;
    }
    void putsBackOnlyWhatTheEditChanged()
    {
        QFETCH(QList<TagItem>, before);
        QFETCH(QList<TagItem>, after);
        QFETCH(QList<TagItem>, current);
        QFETCH(QStringList, expected);
        QFETCH(bool, changed);
        // The call changes current in place and returns whether it changed anything, so the names
        // have to be compared after it.
        QCOMPARE(StorePutBackRules::putBackRecords(current, before, after), changed);
        QCOMPARE(names(current), expected);
    }

    // Through the store: lists and values kept before the edit go back after it.
    void theStoreGoesBackAsItWas()
    {
        StoreSandbox sandbox;
        auto store = SheetsFixture::storeOver();
        store->setClientTags({tag(1, "A")});
        const URSSAFSettings settings = store->urssafSettings();

        StorePutBack previous(store.get());
        // Both keep calls must come before the edit, as they record the state to return to.
        previous.keepList(&AppDataStore::clientTags, &AppDataStore::setClientTags);
        previous.keepValue(&AppDataStore::urssafSettings, &AppDataStore::setUrssafSettings);
        store->setClientTags({tag(1, "A1"), tag(2, "B")});
        store->editUrssafSettings([](URSSAFSettings &s) { s.declarationDayOfMonth = 17; });
        // Taken after the edit, so that the function knows what the edit left and can tell it from
        // later changes.
        const std::function<void()> putBack = previous.putBack();

        QSignalSpy tagChanges(store.get(), &AppDataStore::clientTagsChanged);
        putBack();
        QCOMPARE(names(store->clientTags()), QStringList{"A"});
        QCOMPARE(store->urssafSettings(), settings);
        // A1 goes back to A and the added B leaves in one write, so the signal is sent once and
        // not once per record.
        QCOMPARE(tagChanges.count(), 1);
        // Twice changes nothing more.
        putBack();
        // The list now holds A and no longer the A1 that the edit left, so the second call finds
        // nothing of the edit to undo and sends no signal.
        QCOMPARE(tagChanges.count(), 1);
    }

    void aValueChangedSinceStays()
    {
        StoreSandbox sandbox;
        auto store = SheetsFixture::storeOver();
        StorePutBack previous(store.get());
        previous.keepValue(&AppDataStore::urssafSettings, &AppDataStore::setUrssafSettings);
        store->editUrssafSettings([](URSSAFSettings &s) { s.declarationDayOfMonth = 17; });
        const std::function<void()> putBack = previous.putBack();
        store->editUrssafSettings([](URSSAFSettings &s) { s.declarationDayOfMonth = 20; });
        putBack();
        // The edit left 17 and the store holds 20, so the value has changed since and is left
        // alone.
        QCOMPARE(store->urssafSettings().declarationDayOfMonth, qint64(20));
    }
};

QTEST_MAIN(TestStorePutBack)
#include "tst_store_put_back.moc"
