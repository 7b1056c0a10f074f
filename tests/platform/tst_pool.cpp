// Work for the pool whose answer is taken on the asker's thread: each answer
// is taken once, on that thread, even when the job is done before the caller
// goes on; none is taken for an asker gone.
#include "platform/pool.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <memory>

class TestPool : public QObject
{
    Q_OBJECT

private slots:
    // Many tiny jobs, done as soon as they start: each answer once, here.
    void everyAnswerIsTakenOnceOnTheAskersThread()
    {
        constexpr int jobs = 3000;
        QObject asker;
        QList<int> taken(jobs, 0);
        int answers = 0;
        bool elsewhere = false;
        for (int i = 0; i < jobs; ++i) {
            Pool::run(
                &asker, [i] { return std::make_shared<const int>(i); },
                [&](const std::shared_ptr<const int> &value) {
                    ++taken[*value];
                    ++answers;
                    elsewhere = elsewhere || QThread::currentThread() != thread();
                });
        }
        QTRY_COMPARE_WITH_TIMEOUT(answers, jobs, 20000);
        QTest::qWait(100); // a second answer would come now
        QCOMPARE(answers, jobs);
        QVERIFY(std::all_of(taken.cbegin(), taken.cend(), [](int n) { return n == 1; }));
        QVERIFY(!elsewhere);
    }

    // Done at once (as a fast pool may): taken inside run, and only then.
    void anAnswerGivenAtOnceIsTakenInsideRun()
    {
        Pool::setAnswersBeforeReturning(true);
        QObject asker;
        int answers = 0;
        Pool::run(&asker, [] { return 42; }, [&](int value) { answers += value == 42 ? 1 : 100; });
        Pool::setAnswersBeforeReturning(false);
        QCOMPARE(answers, 1);
        QTest::qWait(50);
        QCOMPARE(answers, 1);
    }

    // The asker goes while its job runs: the answer finds nobody.
    void anAskerGoneTakesNoAnswer()
    {
        QSemaphore gate;
        auto asker = std::make_unique<QObject>();
        int answers = 0;
        Pool::run(asker.get(), [&gate] { gate.acquire(); return 1; }, [&](int) { ++answers; });
        asker.reset();
        gate.release();
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);
        QCOMPARE(answers, 0);
    }

    // On a pool of the caller's own, the job runs on that pool's thread,
    // also when the tests ask the others to answer at once.
    void aPoolOfItsOwnRunsTheJob()
    {
        QThreadPool own;
        own.setMaxThreadCount(1);
        Pool::setAnswersBeforeReturning(true);
        QObject asker;
        QThread *ranOn = nullptr;
        QThread *answeredOn = nullptr;
        Pool::run(&own, &asker, [] { return QThread::currentThread(); }, [&](QThread *worker) {
            ranOn = worker;
            answeredOn = QThread::currentThread();
        });
        Pool::setAnswersBeforeReturning(false);
        QTRY_VERIFY(ranOn != nullptr);
        QVERIFY(ranOn != thread());
        QCOMPARE(answeredOn, thread());
    }
};

QTEST_GUILESS_MAIN(TestPool)
#include "tst_pool.moc"
