#pragma once

/// How the menu and its transfer program talk. The update check's transfer runs in a program of its own,
/// installed beside the menu: libcurl and the two dozen libraries it brings (TLS, Kerberos, LDAP, SSH...)
/// would otherwise stay in the menu's memory for as long as it runs, for one request of a few hundred
/// bytes.
///
/// The program is started as
///
///     tavimor-http URL CONNECT_SECONDS SLOW_BYTES_PER_SECOND SLOW_SECONDS TOTAL_SECONDS [PARENT_PID]
///
/// the numbers being `HttpTransfer::Limits` in its order, whole and not negative. It makes the request
/// `HttpTransfer` describes and, once the transfer has ended normally, writes the body to its output,
/// byte for byte and nothing else; a transfer that failed writes nothing there. Its exit status says how
/// the transfer ended; unless it ended normally, the last line of its error output is "CODE TEXT":
/// libcurl's number for the reason and its own words for it.
/// Given PARENT_PID, it ends as soon as that process ends (and at once if that process is gone already),
/// so that no transfer outlives the menu that asked for it.
namespace HttpHelper {

inline constexpr char kProgramName[] = "tavimor-http";

/// The exit statuses. 1 is left out: it is what a crash in a library's own exit handling tends to give.
enum Status : int {
    Done = 0,     ///< The transfer ended normally; the body may be empty.
    Usage = 2,    ///< The arguments were wrong; nothing was sent.
    Failed = 3,   ///< The transfer failed, or its body could not be written whole; the output is no answer.
    TooLarge = 4, ///< The body passed `HttpTransfer::kMaxBodySize`; the output is empty.
    TimedOut = 5, ///< A time limit ended the transfer; the output is empty.
};

} // namespace HttpHelper
