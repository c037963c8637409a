#include "platform/Shell.h"

#include "platform/LogCategories.h"
#include "text/Cp1251.h"

#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>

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

/// A mail address keeps only the subject and the text of its query: several mail programs take further
/// fields ("attach" among them) to mean local files to send along, and the address may come from a
/// document or a notice the user does not control.
QUrl withoutMailFields(QUrl url) {
    if (url.scheme() != QLatin1String("mailto") || !url.hasQuery())
        return url;
    const QUrlQuery asked(url);
    QUrlQuery kept;
    for (const auto& [key, value] : asked.queryItems(QUrl::FullyEncoded)) {
        const QString name = key.toLower();
        if (name == QLatin1String("subject") || name == QLatin1String("body"))
            kept.addQueryItem(key, value);
    }
    if (kept.isEmpty())
        url.setQuery(QString());
    else
        url.setQuery(kept);
    return url;
}

} // namespace

QUrl Shell::AddressFor(const QByteArray& address) {
    const QString text = Cp1251ToWide(address);
    if (text.isEmpty())
        return {};
    const QUrl url = withoutMailFields(QUrl(withScheme(text)));
    return isBrowserAddress(url) ? url : QUrl();
}

QString Shell::ForeignHostTip(const QByteArray& address) {
    const QUrl url = AddressFor(address);
    // A mail program shows the address it writes to before anything is sent.
    if (!url.isValid() || url.scheme() == QLatin1String("mailto"))
        return {};
    // The host as it is sent: letters outside ASCII make labels of the form "xn--..." there.
    const QByteArray sent = QUrl::toAce(url.host());
    const bool foreign = sent.startsWith("xn--") || sent.contains(".xn--");
    return foreign ? QString::fromLatin1(url.toEncoded()) : QString();
}

void Shell::Open(const QByteArray& address) {
    const QUrl url = AddressFor(address);
    if (!url.isValid()) {
        qCInfo(lcLaunch) << "not opened, no address for a browser or a mail program:"
                         << Cp1251ToWide(address);
        return;
    }
    // The result is of no use: the menu never reported a page that did not open.
    QDesktopServices::openUrl(url);
}
