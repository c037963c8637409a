#pragma once

#include <QString>

/// What the start-up chain needs from outside its rules: the pause, the calendar and the three message
/// boxes that a refused start may show. The program passes the real ones; tests pass their own, so the
/// chain runs without a display and without waiting.
class StartupHost {
public:
    virtual ~StartupHost() = default;

    virtual void pause(int milliseconds) = 0;
    virtual int currentYear() const = 0;
    /// Whether the desktop can show the translucent shadow behind the menu: a compositing manager
    /// runs and a window may place itself.
    virtual bool desktopShowsShadow() const = 0;

    /// The program folder cannot be named in 8-bit text: an owner-less system box, caption `title`.
    virtual void codePageMessage(const QString& title, const QString& text) = 0;
    /// The product data file is missing: the warning box, caption " " + `title`.
    virtual void missingFileMessage(const QString& title, const QString& text) = 0;
    /// The system clock lies before the release: an owner-less system box, caption `title`.
    virtual void dateMessage(const QString& title, const QString& text) = 0;
};
