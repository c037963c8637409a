#include "update/NoticeEvaluation.h"

#include "startup/Settings.h"
#include "text/Cp1251.h"
#include "update/NoticeLines.h"
#include "update/NoticeVersion.h"

namespace {

constexpr qsizetype kMinLines = 5;

/// The lines after the first separator, separators left out; the very last line is left out when empty.
QStringList NoticeParagraphs(const QList<QByteArray>& lines) {
    QStringList paragraphs;
    bool inText = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (line.contains("===")) {
            inText = true;
            continue;
        }
        if (!inText || (i == lines.size() - 1 && line.isEmpty()))
            continue;
        paragraphs.append(Cp1251ToWide(line));
    }
    return paragraphs;
}

} // namespace

std::optional<QStringList> EvaluateNotice(const QByteArray& body, const NoticeContext& context) {
    const QList<QByteArray> lines = SplitNoticeLines(body);
    if (lines.size() < kMinLines)
        return std::nullopt;
    if (TrimNoticeLine(lines.at(0)) != "@")
        return std::nullopt;
    if (TrimNoticeLine(lines.at(3)) == "SHOW_ODD_DAY=1" && IsSkipDay(context.dayOfMonth, context.parity))
        return std::nullopt;
    const QByteArray version = TrimNoticeLine(lines.at(1));
    if (!IsNewerVersion(TrimNoticeLine(context.installedVersion), version))
        return std::nullopt;

    // Every byte of code page 1251 is a character of its own, so the stored text compares exactly.
    const QString versionText = Cp1251ToWide(version);
    const std::optional<QString> shown = Settings::shownVersion();
    if (!shown)
        return std::nullopt;
    if (!shown->isEmpty() && *shown == versionText) {
        const std::optional<bool> declined = Settings::dontShowFlag();
        if (!declined || *declined)
            return std::nullopt;
    }
    Settings::deleteDontShowFlag();
    Settings::setShownVersion(versionText);

    if (TrimNoticeLine(lines.at(2)) == "NO_SHOW=1")
        return std::nullopt;
    return NoticeParagraphs(lines);
}
