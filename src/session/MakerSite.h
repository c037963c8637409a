#pragma once

#include <QByteArray>

/// The maker's web site, the one host that both the menu's web buttons and the update notice address.
namespace MakerSite {
/// The host name alone: no scheme, no port, no path.
QByteArray host();
} // namespace MakerSite
