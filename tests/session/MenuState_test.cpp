/*
 * Runs MenuState through scripted steps and compares the phase after each step, the calls to its
 * callback, the answers to close requests and the final EndWanted. Each script begins stretches by
 * taking Busy objects from the state and ends them by destroying these objects, so the lifetime of
 * a Busy is what drives the phase back. A second test moves a Busy and counts the callback's
 * calls.
 */
#include "session/MenuState.h"

#include <QStringList>
#include <QTest>
#include <vector>

namespace {

char Letter(MenuState::Phase phase) {
    switch (phase) {
    case MenuState::Phase::Idle:
        return 'I';
    case MenuState::Phase::Busy:
        return 'B';
    case MenuState::Phase::Launching:
        return 'L';
    case MenuState::Phase::Ending:
        return 'E';
    }
    // Reached only for a value outside the enumerators; no expected string contains '?', so such a
    // phase fails its row.
    return '?';
}

} // namespace

class MenuStateTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Steps: b begins a busy stretch (a dialog, a document), l a launch of the training program, - ends
    // the newest stretch (the handlers run nested, so the newest ends first), c is the user's close.
    // After each step the phase is written down (I idle, B busy, L launching, E ending); `shown` is what
    // the buttons were told, in order; `closes` what each close answered (n now, w wait for the launch).
    void stretches_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("phases");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("closes");
        QTest::addColumn<bool>("endWanted");

        QTest::newRow("a document, then idle") << "b -"
                                               << "BI"
                                               << "off on"
                                               << "" << false;
        QTest::newRow("busy nested in busy") << "b b - -"
                                             << "BBBI"
                                             << "off on"
                                             << "" << false;
        // A launch outranks a busy stretch nested in it: the phase stays L when b begins and when
        // it ends, and the callback is not called again until the launch itself ends.
        QTest::newRow("a notice during a training run") << "l b - -"
                                                        << "LLLI"
                                                        << "off on"
                                                        << "" << false;
        QTest::newRow("two notices during a training run") << "l b - b - -"
                                                           << "LLLLLI"
                                                           << "off on"
                                                           << "" << false;
        QTest::newRow("a training run after a document") << "b - l -"
                                                         << "BILI"
                                                         << "off on off on"
                                                         << "" << false;
        QTest::newRow("closed idle") << "c"
                                     << "I"
                                     << ""
                                     << "n" << false;
        // Without a launch the close is answered at once and leaves no trace: the phase stays B
        // until the document ends, then turns I, and EndWanted stays false.
        QTest::newRow("closed over a document") << "b c -"
                                                << "BBI"
                                                << "off on"
                                                << "n" << false;
        // Step by step: l gives L and "off"; c answers w and turns the phase to E; - ends the
        // launch, yet the phase stays E and no "on" follows, so the buttons remain disabled.
        QTest::newRow("closed during a training run") << "l c -"
                                                      << "LEE"
                                                      << "off"
                                                      << "w" << true;
        QTest::newRow("closed twice during a training run") << "l c c -"
                                                            << "LEEE"
                                                            << "off"
                                                            << "ww" << true;
        QTest::newRow("closed over a notice during a training run") << "l b c - -"
                                                                    << "LLEEE"
                                                                    << "off"
                                                                    << "w" << true;
        // Once the close is waiting, a new busy stretch changes neither the phase nor what the
        // buttons were told.
        QTest::newRow("a notice after the close, during the training run") << "l c b - -"
                                                                           << "LEEEE"
                                                                           << "off"
                                                                           << "w" << true;
    }

    void stretches() {
        QFETCH(QString, steps);
        QFETCH(QString, phases);
        QFETCH(QString, shown);
        QFETCH(QString, closes);
        QFETCH(bool, endWanted);

        QStringList told;
        // The callback writes to told by reference, so told is declared before state. The vector
        // of stretches comes after both: if a QCOMPARE returns early, open stretches end while
        // state and told still exist.
        MenuState state([&told](bool enabled) { told << (enabled ? "on" : "off"); });
        std::vector<MenuState::Busy> open;
        QString seen;
        QString answers;
        for (const QString& step : steps.split(' ')) {
            // push_back may relocate the Busy objects already held, so relocating one must not end
            // its stretch. pop_back destroys the newest one, which ends it.
            if (step == "b")
                open.push_back(state.BeginBusy());
            else if (step == "l")
                open.push_back(state.BeginLaunch());
            else if (step == "-")
                open.pop_back();
            else if (step == "c")
                answers += state.RequestEnd() ? 'n' : 'w';
            seen += Letter(state.CurrentPhase());
            QCOMPARE(state.Enabled(), state.CurrentPhase() == MenuState::Phase::Idle);
        }
        QCOMPARE(seen, phases);
        // The joined text checks the number of calls as well as their order: a repeated call would
        // show as "off off".
        QCOMPARE(told.join(' '), shown);
        QCOMPARE(answers, closes);
        QCOMPARE(state.EndWanted(), endWanted);
    }

    // A stretch handed on (returned from a helper, kept in an optional) ends once, where it ends last.
    void movedStretchEndsOnce() {
        int offs = 0, ons = 0;
        MenuState state([&](bool enabled) { ++(enabled ? ons : offs); });
        {
            // first lives in the outer scope, so its destructor runs after moved has already ended
            // the stretch. That later destruction must not call the callback again, which the
            // final count of one "on" checks.
            MenuState::Busy first = state.BeginBusy();
            {
                const MenuState::Busy moved(std::move(first));
                QVERIFY(!state.Enabled());
            }
            QVERIFY(state.Enabled());
        }
        QVERIFY(state.Enabled());
        QCOMPARE(offs, 1);
        QCOMPARE(ons, 1);
    }
};

QTEST_GUILESS_MAIN(MenuStateTest)
#include "MenuState_test.moc"
