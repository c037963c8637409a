#pragma once

#include "startup/StartupHost.h"

class DisplayCheck;

/// The start-up chain's outside world in the running program: a real pause, the local calendar, the
/// desktop's window system, and plain message boxes that need no window of the menu to exist.
class SystemBoxes final : public StartupHost {
public:
    /// `display`, when given, is the display check of this run, which must outlive this object.
    explicit SystemBoxes(const DisplayCheck* display = nullptr)
        : m_display(display) {}

    /// Sleeps, unless the environment variable TAVIMOR_BENCH_NO_PAUSE is set (by benchmarks only).
    void pause(int milliseconds) override;
    int currentYear() const override;
    bool desktopShowsShadow() const override;
    void codePageMessage(const QString& title, const QString& text) override;
    void missingFileMessage(const QString& title, const QString& text) override;
    void dateMessage(const QString& title, const QString& text) override;

private:
    const DisplayCheck* m_display;
};
