#include "platform/HttpGet.h"

#include "platform/HttpTransfer.h"

#include <QMetaObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

/// What the worker and the object share for one request; whichever lives longer frees it.
struct HttpGet::Channel {
    explicit Channel(HttpGet* owner)
        : owner(owner) {}

    HttpGet* const owner;
    std::mutex mutex;
    std::condition_variable changed;
    bool ownerGone = false; ///< Guarded by `mutex`; `owner` may be used only while it is false.
    bool reported = false;  ///< Guarded by `mutex`: the receivers have returned.
    std::atomic<bool> abandoned{false};
};

HttpGet::HttpGet(QObject* parent)
    : QObject(parent) {}

HttpGet::~HttpGet() {
    if (!m_channel)
        return;
    m_channel->abandoned = true;
    {
        const std::lock_guard lock(m_channel->mutex);
        m_channel->ownerGone = true;
    }
    m_channel->changed.notify_all();
}

bool HttpGet::Get(const QByteArray& url) {
    if (m_channel)
        return false;
    auto channel = std::make_shared<Channel>(this);
    try {
        // Detached: nothing ever joins the worker, so a request that hangs can never hold up the exit.
        std::thread(&HttpGet::Work, channel, url, m_limits).detach();
    } catch (const std::system_error&) {
        return false;
    }
    m_channel = std::move(channel);
    return true;
}

void HttpGet::Work(std::shared_ptr<Channel> channel, QByteArray url, HttpTransfer::Limits limits) {
    HttpAnswer answer = HttpTransfer::Get(
        url, [&channel] { return channel->abandoned.load(); }, limits);

    std::unique_lock lock(channel->mutex);
    if (channel->ownerGone)
        return;
    // Posted while the lock keeps the owner alive; an owner destroyed before the event runs takes the
    // event with it, and its destructor wakes this thread.
    HttpGet* owner = channel->owner;
    QMetaObject::invokeMethod(
        owner, [owner, channel, answer = std::move(answer)] { owner->Report(channel, answer); },
        Qt::QueuedConnection);
    channel->changed.wait(lock, [&channel] { return channel->reported || channel->ownerGone; });
}

void HttpGet::Report(const std::shared_ptr<Channel>& channel, const HttpAnswer& answer) {
    const QPointer<HttpGet> self(this);
    try {
        // Only a transfer that ended normally delivers: whatever came before a failure, our limits' or the
        // server's, may be a notice cut anywhere.
        if (answer.tooLarge)
            Q_EMIT Error(QStringLiteral("the body is larger than %1 bytes").arg(HttpTransfer::kMaxBodySize),
                         answer.errorCode);
        else if (answer.timedOut)
            Q_EMIT Error(QStringLiteral("the server took too long: %1").arg(answer.error), answer.errorCode);
        else if (!answer.error.isEmpty() || answer.errorCode != 0)
            Q_EMIT Error(answer.error.isEmpty() ? QStringLiteral("the transfer failed") : answer.error,
                         answer.errorCode);
        else if (answer.body.isEmpty())
            Q_EMIT Error(QStringLiteral("the answer has no body"), 0);
        else
            Q_EMIT DoneString(answer.body);
    } catch (...) {
        // A receiver's failure is that receiver's own business; the request has reported all the same.
    }
    if (self && self->m_channel == channel)
        self->m_channel.reset();
    {
        const std::lock_guard lock(channel->mutex);
        channel->reported = true;
    }
    channel->changed.notify_all();
}
