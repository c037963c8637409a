#pragma once

#include <QByteArray>

/// The pages the menu opens in the browser, as 8-bit texts for `Shell::Open`.
namespace WebAddresses {
/// The maker's site: the host alone, with no path, not even "/".
QByteArray makerSite();
/// The maker's page on the latest changes to the traffic rules.
QByteArray ruleChanges();
/// The maker's page on the responsibility for breaking the traffic rules.
QByteArray responsibility();
/// The maker's group on VKontakte.
QByteArray vkGroup();
/// The maker's group on Odnoklassniki.
QByteArray okGroup();
} // namespace WebAddresses
