/*
 * Runs one HTTP GET through a libcurl found at run time and turns the outcome into an HttpAnswer.
 * Get takes the shared function table, builds the header list, sets up a fresh handle and blocks
 * in easy_perform, during which libcurl calls ReceiveBlock and Progress. Both callbacks reach the
 * same Transfer on Get's stack, which gathers the body and points to the caller's stop question.
 * The body is handed over only after success; otherwise the answer comes from Failure.
 */
#include "platform/CurlTransfer.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <memory>

namespace {

/// libcurl, loaded when the transfer starts rather than linked: either of its builds does (OpenSSL or
/// GnuTLS), whichever the system has, and a system without it gets an error report instead of a transfer
/// program that cannot start. Loading and the library's global set-up happen once.
struct CurlLibrary {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    // While this is false, some or all of the pointers above may be null, so it must be checked
    // before calling through them.
    bool usable = false;
};

// The field passed in decides the type of the cast. dlsym knows only names, so a field declared
// with the wrong signature would still resolve.
template <typename Function> bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

CurlLibrary LoadCurl() {
    CurlLibrary curl;
    // The OpenSSL build first, then the GnuTLS one that some systems have instead.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        library = dlopen("libcurl-gnutls.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return curl;
    // The library stays loaded to the end of the process.
    const bool resolved = Resolve(library, "curl_global_init", curl.global_init) &&
                          Resolve(library, "curl_easy_init", curl.easy_init) &&
                          Resolve(library, "curl_easy_setopt", curl.easy_setopt) &&
                          Resolve(library, "curl_easy_perform", curl.easy_perform) &&
                          Resolve(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                          Resolve(library, "curl_easy_strerror", curl.easy_strerror) &&
                          Resolve(library, "curl_slist_append", curl.slist_append) &&
                          Resolve(library, "curl_slist_free_all", curl.slist_free_all);
    // The order matters: global_init may be null unless every name resolved.
    curl.usable = resolved && curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return curl;
}

const CurlLibrary& Curl() {
    // A static local is initialised once even if threads arrive together. A failed load is kept
    // too, so later calls do not try again.
    static const CurlLibrary curl = LoadCurl();
    return curl;
}

struct Transfer {
    // Borrowed from Get's caller, which waits in Get for as long as the callbacks can run.
    const std::function<bool()>* abandoned;
    QByteArray body;
    // Tells a stop for size from a stop by the caller: ReceiveBlock ends both with the same write
    // error.
    bool tooLarge = false;
};

size_t ReceiveBlock(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if ((*transfer->abandoned)())
        return CURL_WRITEFUNC_ERROR;
    // Checked before appending, so the body never grows past the limit. Were the limit 1000 with
    // 900 bytes held, a block of 100 would be taken and one of 101 would end the transfer.
    if (transfer->body.size() + qsizetype(bytes) > HttpTransfer::kMaxBodySize) {
        transfer->tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer->body.append(data, qsizetype(bytes));
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes libcurl end the transfer, which lets the caller stop it even while
    // no block arrives.
    return (*static_cast<Transfer*>(user)->abandoned)() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { Curl().easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
};

HttpAnswer Failure(const QString& error, int code) {
    HttpAnswer answer;
    answer.error = error;
    answer.errorCode = code;
    return answer;
}

} // namespace

HttpAnswer CurlTransfer::Get(const QByteArray& url, const std::function<bool()>& abandoned,
                             const HttpTransfer::Limits& limits) {
    const CurlLibrary& curl = Curl();
    if (!curl.usable)
        return Failure(QStringLiteral("the HTTP library is not available"), CURLE_FAILED_INIT);
    const std::unique_ptr<CURL, EasyDeleter> easy(curl.easy_init());
    if (!easy)
        return Failure(QStringLiteral("the HTTP library could not start a request"), CURLE_FAILED_INIT);

    // libcurl puts the Host line (and, through a proxy, "Proxy-Connection: Keep-Alive") in by itself.
    curl_slist* list = nullptr;
    for (const char* header : {"Accept: */*", "Connection: Keep-Alive", "Keep-Alive: timeout=30",
                               "Pragma: no-cache", "Cache-Control: no-cache"}) {
        // A failed append returns null and leaves the old list alone, so the result goes into a
        // second variable first; assigning it to the list directly would lose the entries to be
        // freed.
        curl_slist* longer = curl.slist_append(list, header);
        if (!longer) {
            if (list)
                curl.slist_free_all(list);
            return Failure(QStringLiteral("out of memory"), CURLE_OUT_OF_MEMORY);
        }
        list = longer;
    }
    // libcurl keeps the pointer and does not copy the list, so this owner must live until
    // easy_perform returns.
    const std::unique_ptr<curl_slist, ListDeleter> headers(list);

    Transfer transfer{&abandoned, {}, false};
    CURL* h = easy.get();
    // The chain stops at the first refused option. easy_setopt is variadic and converts nothing,
    // hence the long constants. Progress is called only because NOPROGRESS is set to 0.
    const bool set = curl.easy_setopt(h, CURLOPT_URL, url.constData()) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http") == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http") == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_MAXREDIRS, HttpTransfer::kMaxRedirects) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0)) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_USERAGENT, "HTTP-Qerbo") == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_BUFFERSIZE, HttpTransfer::kBlockSize) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, limits.slowBytesPerSecond) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_LOW_SPEED_TIME, limits.slowSeconds) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_TIMEOUT, limits.totalSeconds) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_WRITEFUNCTION, &ReceiveBlock) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress) == CURLE_OK &&
                     curl.easy_setopt(h, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK;
    // Without the limit to http (an older libcurl), a redirect could reach any scheme: no request then.
    if (!set)
        return Failure(QStringLiteral("the HTTP library refused the request's settings"),
                       CURLE_UNKNOWN_OPTION);

    const CURLcode result = curl.easy_perform(h);
    // An HTTP error status is not a failure here: the page sent with a 404 comes back as the body.
    if (result == CURLE_OK) {
        HttpAnswer answer;
        answer.body = std::move(transfer.body);
        return answer;
    }
    // What came before the failure is dropped: a body short of its length or cut at a broken chunk can
    // still read as a whole notice.
    QString reason = QString::fromUtf8(curl.easy_strerror(result));
    if (reason.isEmpty())
        reason = QStringLiteral("the transfer failed");
    HttpAnswer answer = Failure(reason, int(result));
    answer.tooLarge = transfer.tooLarge;
    // The connect, low-speed and total limits all end in this one code.
    answer.timedOut = result == CURLE_OPERATION_TIMEDOUT;
    return answer;
}
