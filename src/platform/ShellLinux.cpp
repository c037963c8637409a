#include "platform/Shell.h"

#include "platform/LogCategories.h"
#include "text/Cp1251.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

/// The shell took "www.host" and "ftp.host" for web and FTP addresses; the desktop's opener needs the
/// scheme spelled out.
QString withScheme(const QString& address) {
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + address;
    if (address.startsWith(QLatin1String("ftp."), Qt::CaseInsensitive))
        return QStringLiteral("ftp://") + address;
    return address;
}

/// Only addresses for a browser or a mail program are handed on. The desktop's opener would also run
/// local files and programs, and addresses reach here from documents the user can edit.
bool isBrowserAddress(const QUrl& url) {
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    const bool web =
        scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp");
    return web && !url.host().isEmpty();
}

} // namespace

void Shell::Open(const QByteArray& address) {
    const QString text = Cp1251ToWide(address);
    if (text.isEmpty())
        return;
    const QUrl url(withScheme(text));
    if (!isBrowserAddress(url)) {
        qCInfo(lcLaunch) << "not opened, no address for a browser or a mail program:" << text;
        return;
    }
    // The result is of no use: the menu never reported a page that did not open.
    QDesktopServices::openUrl(url);
}
