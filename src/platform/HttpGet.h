#pragma once

#include "platform/HttpTransfer.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

/// An HTTP GET that runs on a worker thread of its own, one request at a time (`HttpTransfer` says what
/// is sent and how the answer is read).
///
/// Every request reports exactly once, on the thread this object lives on: `DoneString` with the body
/// when the transfer ended normally with at least one byte, whatever the status said, otherwise `Error`.
/// A transfer that failed after part of the body (cut by a size or time limit, short of its length, at a
/// broken chunk, by a connection reset) is an `Error`, never a `DoneString` of what came. The worker
/// waits until the receivers have returned, so a receiver may show a modal window while its request still
/// counts as running. An exception thrown by a receiver ends that receiver and nothing else.
///
/// Destroying the object never waits for its worker: a request that hangs is abandoned, its worker stops
/// at the next block or within about a second, and the process may end at any time meanwhile.
class HttpGet final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpGet)
public:
    explicit HttpGet(QObject* parent = nullptr);
    ~HttpGet() override;

    /// Starts fetching `url` and returns at once. Does nothing and returns false while an earlier request
    /// of this object runs, or when no worker can be started.
    bool Get(const QByteArray& url);
    /// From `Get` until the request's receivers have returned.
    bool Running() const { return m_channel != nullptr; }
    /// The time limits of the requests started from now on; the defaults suit the notice.
    void SetLimits(const HttpTransfer::Limits& limits) { m_limits = limits; }

Q_SIGNALS:
    void DoneString(const QByteArray& body);
    void Error(const QString& text, int code);

private:
    struct Channel;
    static void Work(std::shared_ptr<Channel> channel, QByteArray url, HttpTransfer::Limits limits);
    void Report(const std::shared_ptr<Channel>& channel, const HttpAnswer& answer);

    std::shared_ptr<Channel> m_channel;
    HttpTransfer::Limits m_limits;
};
