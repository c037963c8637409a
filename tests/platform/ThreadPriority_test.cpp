/*
 * Checks that LowerCurrentThreadPriority, called on a second thread, gives that thread nice value
 * 19 and leaves the main thread's value unchanged, read once from the second thread and once after
 * the join.
 */
#include "platform/ThreadPriority.h"

#include <QTest>

#include <cerrno>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

int NiceOf(pid_t thread) {
    // getpriority may rightly return -1, so only errno, cleared beforehand, tells a failure; -100
    // lies outside the nice range of -20 to 19.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(thread));
    return errno == 0 ? nice : -100;
}

} // namespace

class ThreadPriorityTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The thread that asks goes behind the others; the thread that started it keeps its place.
    void onlyTheCallingThreadIsLowered() {
        const int before = NiceOf(gettid());
        QVERIFY(before != -100);
        int lowered = -100;
        int mainSeenFromThread = -100;
        const pid_t mainThread = gettid();
        std::thread([&] {
            LowerCurrentThreadPriority();
            lowered = NiceOf(gettid());
            mainSeenFromThread = NiceOf(mainThread);
        }).join();
        QCOMPARE(lowered, 19);
        QCOMPARE(mainSeenFromThread, before);
        QCOMPARE(NiceOf(gettid()), before);
    }
};

QTEST_GUILESS_MAIN(ThreadPriorityTest)
#include "ThreadPriority_test.moc"
