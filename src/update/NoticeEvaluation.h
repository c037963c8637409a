#pragma once

#include "update/SkipDay.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

/// What the notice's rules need to know of this run and this installation.
struct NoticeContext {
    QByteArray installedVersion; ///< From the product data, 8-bit; trimmed before use.
    int dayOfMonth = 1;          ///< Today's local date; outside 1 to 31 it counts as the 1st.
    Parity parity = Parity::Odd; ///< This installation's parity bit.
};

/// What the store holds of the user's earlier choice; nothing where a value cannot be read.
struct NoticeStore {
    std::optional<QString> shownVersion; ///< Empty when none is stored.
    std::optional<bool> declined;        ///< False when no flag is stored.
};

/// What becomes of a received notice: what to show, and what the store is to keep of it.
struct NoticeDecision {
    /// The notice's text to show, one paragraph a line; empty when the notice has no text. Nothing: the
    /// notice is not shown.
    std::optional<QStringList> show;
    /// The version to store as the one last offered; nothing: the store is left as it is.
    std::optional<QString> versionToStore;
    /// The user's earlier "do not show again" is cleared.
    bool clearDeclined = false;
};

/// Decides whether a received notice is shown, and what the decision leaves behind: a well-formed
/// notice (the marker "@" first, at least 5 lines) that the day rule lets through, that announces a
/// newer release than the installed one and that the user has not declined for its version clears the
/// user's earlier choice and stores its version; then, unless it says "NO_SHOW=1", it is shown. A stored
/// value that cannot be read ends the decision where it stands: nothing shown, nothing stored.
///
/// The text to show is the notice's lines after the first "===" line, without any separator line and
/// without an empty last line, converted from code page 1251.
NoticeDecision EvaluateNotice(const QByteArray& body, const NoticeContext& context, const NoticeStore& store);

/// The user's earlier choice as the settings store has it now.
NoticeStore ReadNoticeStore();
/// Keeps what a decision leaves behind in the settings store.
void StoreNoticeDecision(const NoticeDecision& decision);
