#include "startup/SystemBoxes.h"

#include "platform/DesktopWindows.h"
#include "platform/DisplayCheck.h"
#include "startup/WarningBox.h"

#include <QDate>
#include <QThread>

void SystemBoxes::pause(int milliseconds) {
    // TAVIMOR_BENCH_NO_PAUSE, set (to anything) only by the benchmarks, skips the pause: its random length
    // would drown the start-up time they compare against a bare window. It changes nothing else.
    if (qEnvironmentVariableIsSet("TAVIMOR_BENCH_NO_PAUSE"))
        return;
    // Nothing of the menu runs yet, so the thread may simply sleep.
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

int SystemBoxes::currentYear() const {
    return QDate::currentDate().year();
}

bool SystemBoxes::desktopShowsShadow() const {
    // The display check has its answer already, asked over its own connection while the toolkit started;
    // asked again now over the toolkit's, the question would queue behind everything the toolkit sent as
    // it started, and the start would wait for the display server to work through it.
    const bool translucent = m_display && m_display->connected() ? m_display->compositorRunning()
                                                                 : DesktopWindows::TranslucentWindowsShow();
    return translucent && DesktopWindows::WindowsPlaceThemselves();
}

void SystemBoxes::codePageMessage(const QString& title, const QString& text) {
    SystemBox(title, text);
}

void SystemBoxes::missingFileMessage(const QString& title, const QString& text) {
    WarningBox(title, text);
}

void SystemBoxes::dateMessage(const QString& title, const QString& text) {
    SystemBox(title, text);
}
