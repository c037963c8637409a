/*
 * Builds a notice link's target through LinkTarget and tests a target against a fixed list of
 * prefixes. The test needs the finished target, since a plain mail address passes only by the
 * "mailto:" put in front.
 */
#include "update/NoticeLink.h"

#include "dialogs/LinkWords.h"

#include <array>

QByteArray NoticeLinkTarget(const QByteArray& linkText) {
    return LinkTarget(linkText);
}

bool IsNoticeLinkAllowed(const QByteArray& target) {
    static constexpr std::array<const char*, 6> kAllowedStarts{"http://", "https://", "ftp://",
                                                               "mailto:", "www.",     "ftp."};
    for (const char* start : kAllowedStarts) {
        const QByteArray prefix(start);
        // Something has to follow: a bare scheme names no place to go.
        if (target.size() > prefix.size() &&
            target.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
