/*
 * Runs a received notice through its rules in order and keeps the outcome apart from its effects.
 * ReadNoticeStore takes the user's earlier choice, EvaluateNotice weighs it with the notice and
 * the run's values without touching the settings, and StoreNoticeDecision writes the decision
 * back. An early return hands out the still empty decision, so a rejected notice changes nothing.
 */
#include "update/NoticeEvaluation.h"

#include "session/Settings.h"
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
        // The marker counts anywhere in a line, so a text line that holds it is dropped as a
        // separator too.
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

NoticeDecision EvaluateNotice(const QByteArray& body, const NoticeContext& context,
                              const NoticeStore& store) {
    NoticeDecision decision;
    const QList<QByteArray> lines = SplitNoticeLines(body);
    if (lines.size() < kMinLines)
        return decision;
    if (TrimNoticeLine(lines.at(0)) != "@")
        return decision;
    if (TrimNoticeLine(lines.at(3)) == "SHOW_ODD_DAY=1" && IsSkipDay(context.dayOfMonth, context.parity))
        return decision;
    const QByteArray version = TrimNoticeLine(lines.at(1));
    if (!IsNewerVersion(TrimNoticeLine(context.installedVersion), version))
        return decision;

    // Every byte of code page 1251 is a character of its own, so the stored text compares exactly.
    const QString versionText = Cp1251ToWide(version);
    if (!store.shownVersion)
        return decision;
    // A version offered before goes on only if the flag reads as not declined; an unreadable flag
    // stops it.
    if (!store.shownVersion->isEmpty() && *store.shownVersion == versionText) {
        if (!store.declined || *store.declined)
            return decision;
    }
    // The flag names no version, so left in place it would count against the new one.
    decision.clearDeclined = true;
    decision.versionToStore = versionText;

    // This holds back only the text; the version is already marked for storing.
    if (TrimNoticeLine(lines.at(2)) != "NO_SHOW=1")
        decision.show = NoticeParagraphs(lines);
    return decision;
}

NoticeStore ReadNoticeStore() {
    return NoticeStore{Settings::shownVersion(), Settings::dontShowFlag()};
}

void StoreNoticeDecision(const NoticeDecision& decision) {
    if (decision.clearDeclined)
        Settings::deleteDontShowFlag();
    if (decision.versionToStore)
        Settings::setShownVersion(*decision.versionToStore);
}
