#pragma once

#include "platform/HttpTransfer.h"

#include <QByteArray>
#include <functional>

/// The transfer itself, over libcurl: the request and the reading that `HttpTransfer` describes. Only the
/// transfer program (platform/HttpHelper.h) runs it; the menu's own process never loads libcurl.
namespace CurlTransfer {

/// Runs on the calling thread until the answer is complete, the transfer fails, a limit is reached, or
/// `abandoned` returns true; it is asked at every block and about once a second while nothing comes.
HttpAnswer Get(const QByteArray& url, const std::function<bool()>& abandoned,
               const HttpTransfer::Limits& limits);

} // namespace CurlTransfer
