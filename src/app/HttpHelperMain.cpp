// The transfer program: one HTTP GET of the update check, in a process of its own so that libcurl never
// enters the menu's memory. platform/HttpHelper.h describes its arguments, output and exit statuses.
#include "platform/CurlTransfer.h"
#include "platform/HttpHelper.h"

#include <QByteArray>
#include <charconv>
#include <cstdio>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

/// A whole number from 0 up, the whole argument and nothing else.
bool ParseCount(const char* text, long& value) {
    const char* end = text + std::char_traits<char>::length(text);
    const auto [rest, error] = std::from_chars(text, end, value);
    return error == std::errc() && rest == end && rest != text && value >= 0;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    HttpTransfer::Limits limits;
    long parent = 0;
    if ((argc != 6 && argc != 7) || !ParseCount(argv[2], limits.connectSeconds) ||
        !ParseCount(argv[3], limits.slowBytesPerSecond) || !ParseCount(argv[4], limits.slowSeconds) ||
        !ParseCount(argv[5], limits.totalSeconds) ||
        (argc == 7 && (!ParseCount(argv[6], parent) || parent == 0))) {
        std::fprintf(stderr,
                     "usage: %s URL CONNECT_SECONDS SLOW_BYTES_PER_SECOND SLOW_SECONDS TOTAL_SECONDS "
                     "[PARENT_PID]\n",
                     HttpHelper::kProgramName);
        return HttpHelper::Usage;
    }
    if (parent != 0) {
        // Killed with the menu, however it ends. The menu may have ended before the signal was asked for:
        // then this process has another parent already.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != pid_t(parent))
            return HttpHelper::Failed;
    }

    const HttpAnswer answer = CurlTransfer::Get(
        QByteArray(argv[1]), [parent] { return parent != 0 && ::getppid() != pid_t(parent); }, limits);

    const bool endedNormally =
        answer.error.isEmpty() && answer.errorCode == 0 && !answer.tooLarge && !answer.timedOut;
    if (endedNormally)
        return WriteAll(STDOUT_FILENO, answer.body) ? HttpHelper::Done : HttpHelper::Failed;
    // A failed transfer writes nothing: what came before the failure is not the answer. Its reason goes on
    // one line, since the menu reads the last one.
    QByteArray reason = answer.error.toUtf8();
    reason.replace('\n', ' ').replace('\r', ' ');
    if (reason.isEmpty())
        reason = "the transfer ended early";
    std::fprintf(stderr, "%d %s\n", answer.errorCode, reason.constData());
    return answer.tooLarge   ? HttpHelper::TooLarge
           : answer.timedOut ? HttpHelper::TimedOut
                             : HttpHelper::Failed;
}
