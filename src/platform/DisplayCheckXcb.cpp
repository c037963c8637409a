#include "platform/DisplayCheck.h"

#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

namespace DisplayCheck {

namespace {

/// The toolkit tries the platforms named in the variable, separated by ";", each with its options
/// after a ":"; the first is the one that matters here.
bool toolkitPicksX11() {
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM").trimmed();
    if (platforms.isEmpty())
        return true;
    const QByteArray first = platforms.split(';').first();
    return first.split(':').first().trimmed() == "xcb";
}

} // namespace

QString openProblem() {
    if (!toolkitPicksX11())
        return {};
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty())
        return QStringLiteral("Tavimor: no display could be opened (DISPLAY is not set).");
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return QStringLiteral("Tavimor: no display could be opened (DISPLAY=%1).")
            .arg(QString::fromLocal8Bit(name));
    return {};
}

} // namespace DisplayCheck
