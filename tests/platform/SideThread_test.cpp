#include "platform/SideThread.h"

#include <QTest>

#include <atomic>
#include <sched.h>

/// The tests pin themselves to a few of the machine's processors, as a program's start may run on any.
class SideThreadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startsAwayFromItsMaker_data();
    void startsAwayFromItsMaker();
    void runsItsWorkOnceAndIsWaitedFor();

private:
    cpu_set_t m_allowed;
};

void SideThreadTest::init() {
    QCOMPARE(sched_getaffinity(0, sizeof m_allowed, &m_allowed), 0);
}

void SideThreadTest::cleanup() {
    sched_setaffinity(0, sizeof m_allowed, &m_allowed);
}

void SideThreadTest::startsAwayFromItsMaker_data() {
    QTest::addColumn<int>("processors"); // the maker's, taken from those the test may use; 0 for all
    QTest::newRow("one processor: the system's choice") << 1;
    QTest::newRow("two processors") << 2;
    QTest::newRow("every processor the test may use") << 0;
}

void SideThreadTest::startsAwayFromItsMaker() {
    QFETCH(int, processors);
    cpu_set_t makers;
    CPU_ZERO(&makers);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && (processors == 0 || taken < processors); ++cpu) {
        if (CPU_ISSET(cpu, &m_allowed)) {
            CPU_SET(cpu, &makers);
            ++taken;
        }
    }
    if (CPU_COUNT(&makers) < processors)
        QSKIP("the test may use fewer processors than the row needs");
    QCOMPARE(sched_setaffinity(0, sizeof makers, &makers), 0);
    const bool elsewhere = CPU_COUNT(&makers) > 1;

    cpu_set_t threads;
    CPU_ZERO(&threads);
    SideThread thread([&threads] { sched_getaffinity(0, sizeof threads, &threads); });
    const int awayFrom = thread.startedAwayFrom();
    thread.join();

    if (elsewhere) {
        QVERIFY(awayFrom >= 0 && CPU_ISSET(awayFrom, &makers));
        QVERIFY(thread.startedOn() != awayFrom);
    } else {
        QCOMPARE(awayFrom, -1);
    }
    QVERIFY(thread.startedOn() >= 0 && CPU_ISSET(thread.startedOn(), &makers));
    // Once running, the thread may go wherever its maker may.
    QVERIFY(CPU_EQUAL(&threads, &makers));
}

void SideThreadTest::runsItsWorkOnceAndIsWaitedFor() {
    std::atomic<int> runs{0};
    {
        SideThread first([&runs] { ++runs; });
        QVERIFY(first.joinable());
        // Moved out, the first no longer waits for the work; the one that holds it does.
        SideThread holder(std::move(first));
        QVERIFY(!first.joinable());
        QVERIFY(holder.joinable());
        // Given another, it waits for the work it held first.
        holder = SideThread([&runs] { runs += 10; });
        QCOMPARE(runs.load() % 10, 1);
        holder.join();
        QVERIFY(!holder.joinable());
        QCOMPARE(runs.load(), 11);
        holder.join();
        SideThread last([&runs] { runs += 100; });
    }
    // The last one was waited for as it ended.
    QCOMPARE(runs.load(), 111);
}

QTEST_GUILESS_MAIN(SideThreadTest)
#include "SideThread_test.moc"
