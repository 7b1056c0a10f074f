// Work kept off the interface thread: what a session left is freed on the
// pool after the turn, and serial jobs run in their order on a thread of
// their own.
#include "platform/background.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

// Records the thread its last copy's data is freed on.
struct Freed
{
    std::atomic<int> count{0};
    std::atomic<QThread *> thread{nullptr};
};

struct Tracked
{
    struct Data
    {
        Freed *freed = nullptr;
        ~Data()
        {
            freed->thread = QThread::currentThread();
            ++freed->count;
        }
    };
    std::shared_ptr<Data> data;
};

} // namespace

class TestBackground : public QObject
{
    Q_OBJECT

private slots:
    // Freed after the turn, on the pool, even when the interface thread let
    // go of a list sharing the same data later in the same turn.
    void releasedOnThePoolAfterTheTurn()
    {
        Freed freed;
        auto data = std::make_shared<Tracked::Data>();
        data->freed = &freed;
        QList<Tracked> kept{Tracked{std::move(data)}};
        QList<Tracked> shared = kept;
        Background::release(std::move(shared));
        QCOMPARE(freed.count.load(), 0);
        kept.clear();
        QCOMPARE(freed.count.load(), 0);
        QTRY_COMPARE(freed.count.load(), 1);
        QVERIFY(freed.thread.load() != QThread::currentThread());
    }

    void serialJobsRunInTheirOrderOnAThreadOfTheirOwn()
    {
        QMutex mutex;
        QList<int> order;
        QSet<QThread *> threads;
        {
            SerialJobs jobs;
            for (int i = 0; i < 200; ++i) {
                jobs.run([&, i] {
                    QMutexLocker locker(&mutex);
                    order.append(i);
                    threads.insert(QThread::currentThread());
                });
            }
            jobs.wait();
            QCOMPARE(order.size(), 200);
            for (int i = 0; i < 200; ++i)
                QCOMPARE(order.at(i), i);
            // Given after a wait, and run before the end of the owner.
            jobs.run([&] {
                QThread::msleep(20);
                QMutexLocker locker(&mutex);
                order.append(200);
            });
        }
        QCOMPARE(order.size(), 201);
        QVERIFY(!threads.contains(QThread::currentThread()));
    }
};

QTEST_GUILESS_MAIN(TestBackground)
#include "tst_background.moc"
