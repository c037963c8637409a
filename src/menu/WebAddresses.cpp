/*
 * Builds the addresses the menu opens: the maker's pages share one host asked for on each call,
 * the group pages are fixed texts.
 */
#include "menu/WebAddresses.h"

#include "session/MakerSite.h"

namespace {
QByteArray onMakerSite(const char* path) {
    // Nothing is put between host and path, so a non-empty path must start with "/".
    return "http://" + MakerSite::host() + path;
}
} // namespace

QByteArray WebAddresses::makerSite() {
    return onMakerSite("");
}

QByteArray WebAddresses::ruleChanges() {
    return onMakerSite("/pdd/last-changes/");
}

QByteArray WebAddresses::responsibility() {
    return onMakerSite("/pdd/resp/");
}

QByteArray WebAddresses::vkGroup() {
    return QByteArrayLiteral("https://vk.com/velquor.pdd");
}

QByteArray WebAddresses::okGroup() {
    return QByteArrayLiteral("https://ok.ru/velquor.pdd");
}
