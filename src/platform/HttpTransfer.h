#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

/// What one transfer brought back: the body, or why there is none. `HttpGet` decides what to report from
/// it.
struct HttpAnswer {
    /// Byte for byte, the body of a transfer that ended normally. A transfer that failed brings none,
    /// whatever had come by then: a body short of its length, cut at a broken chunk or by a connection
    /// reset can still read as a whole notice.
    QByteArray body;
    bool tooLarge = false; ///< The body passed `kMaxBodySize`; the transfer was cut there.
    bool timedOut = false; ///< A time limit ended the transfer.
    QString error;         ///< Why the transfer failed; empty when it ended normally.
    int errorCode = 0;     ///< The HTTP library's number for that reason; 0 when none.
};

/// The blocking HTTP GET that `HttpGet`'s worker runs, with the request the maker's server has always
/// been sent: HTTP/1.0, "User-Agent: HTTP-Qerbo", "Accept: */*", keep-alive asked for, caches told not to
/// answer, no referrer and no credentials. Proxies come from the environment (http_proxy, no_proxy),
/// which is where Linux keeps the system's proxy setting. Redirects are followed to http addresses only,
/// `kMaxRedirects` at most. The status is read but not judged: the body of an error page is a body like
/// any other. How the transfer ended is judged: one that fails after part of the body brings no body.
namespace HttpTransfer {

/// A notice is a few hundred bytes; a larger body is refused so that a broken or hostile server cannot
/// fill the memory.
inline constexpr qsizetype kMaxBodySize = 1024 * 1024;
inline constexpr long kMaxRedirects = 5;
/// The body is read in blocks of this size.
inline constexpr long kBlockSize = 1024;

/// How long a server may take. A notice comes in well under a second; without limits a server that
/// accepts and says nothing, or sends a byte now and then, would hold the worker and its connection for
/// as long as the program runs. A transfer ended by a limit brings nothing: a notice cut at a byte of
/// our choosing could still pass the rules and show a truncated text.
struct Limits {
    long connectSeconds = 30;
    /// Slower than this many bytes of the body a second, averaged over `slowSeconds`, and the server is
    /// given up.
    long slowBytesPerSecond = 16;
    long slowSeconds = 30;
    /// However steadily the bytes come, the transfer ends after this long.
    long totalSeconds = 120;
};

/// Runs the transfer in the transfer program (platform/HttpHelper.h) and waits on the calling thread until
/// the answer is complete, the transfer fails, a limit is reached, or `abandoned` returns true; it is asked
/// whenever output comes and about once a second while nothing does, and an abandoned transfer's program
/// is killed before this returns. Nothing is left running when it returns. A program that is missing,
/// cannot start or ends in a way of its own gives an `error`, as a server that cannot be reached does.
HttpAnswer Get(const QByteArray& url, const std::function<bool()>& abandoned, const Limits& limits = {});

/// The transfer program's path. By default it is looked for beside the running program, where it is
/// installed; programs that live elsewhere (tests, benchmarks) name the built one here before their
/// first request. An empty path restores the default.
void SetHelperProgram(const QByteArray& path);

} // namespace HttpTransfer
