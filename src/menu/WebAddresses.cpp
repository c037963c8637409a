#include "menu/WebAddresses.h"

QByteArray WebAddresses::makerSite() {
    return QByteArrayLiteral("http://www.velquor.by");
}

QByteArray WebAddresses::ruleChanges() {
    return QByteArrayLiteral("http://www.velquor.by/pdd/last-changes/");
}

QByteArray WebAddresses::responsibility() {
    return QByteArrayLiteral("http://www.velquor.by/pdd/resp/");
}

QByteArray WebAddresses::vkGroup() {
    return QByteArrayLiteral("https://vk.com/velquor.pdd");
}

QByteArray WebAddresses::okGroup() {
    return QByteArrayLiteral("https://ok.ru/velquor.pdd");
}
