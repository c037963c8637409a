/*
 * Supplies the host name as a byte array built from a literal.
 */
#include "session/MakerSite.h"

QByteArray MakerSite::host() {
    return QByteArrayLiteral("www.velquor.by");
}
