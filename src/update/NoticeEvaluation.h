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

/// Decides whether a received notice is shown, and stores what the decision leaves behind:
/// a well-formed notice (the marker "@" first, at least 5 lines) that the day rule lets through, that
/// announces a newer release than the installed one and that the user has not declined for its version
/// clears the user's earlier choice and stores its version; then, unless it says "NO_SHOW=1", it is
/// shown. A stored value that cannot be read ends the decision where it stands, keeping what was done.
///
/// The result is the notice's text to show, one paragraph per line after the first "===" line, without
/// any separator line and without an empty last line, converted from code page 1251; it is empty when
/// the notice has no text. Nothing when the notice is not shown.
std::optional<QStringList> EvaluateNotice(const QByteArray& body, const NoticeContext& context);
