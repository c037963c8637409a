#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

/// Runs `act` once on the modal window that the call under test opens, as soon as it is up and active.
/// A guard closes a modal window left open after a few seconds, so that a window that does not close
/// fails the test instead of hanging it. Make the object before the call that runs the modal window.
class WhenModal {
public:
    explicit WhenModal(std::function<void(QWidget&)> act, int guardMs = 5000)
        : m_act(std::move(act)) {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start();
        m_guard.setSingleShot(true);
        QObject::connect(&m_guard, &QTimer::timeout, [this] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                m_forced = true;
                window->close();
            }
        });
        m_guard.start(guardMs);
    }
    Q_DISABLE_COPY_MOVE(WhenModal)

    /// The modal window came up and `act` ran on it.
    bool acted() const { return m_acted; }
    /// The guard had to close a window that `act` left open.
    bool forcedClose() const { return m_forced; }

private:
    void Poll() {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr || !window->isVisible())
            return;
        m_poll.stop();
        // Keys go to the focused control, which a window has only once it is active.
        if (!QTest::qWaitForWindowActive(window))
            return;
        m_acted = true;
        m_act(*window);
    }

    std::function<void(QWidget&)> m_act;
    QTimer m_poll;
    QTimer m_guard;
    bool m_acted = false;
    bool m_forced = false;
};
