#pragma once

#include <QString>
#include <QtGlobal>

/// One running menu per user session. Holding the guard is holding an exclusive lock named after the
/// marker caption; the kernel drops it when the process dies, however it dies.
class InstanceGuard {
public:
    explicit InstanceGuard(const QString& markerCaption);
    ~InstanceGuard();
    Q_DISABLE_COPY_MOVE(InstanceGuard)

    enum class Result {
        Taken,         ///< This process holds the lock now (or held it already).
        HeldElsewhere, ///< Another instance holds it.
        Unavailable,   ///< No lock can be made here: the folder is not the user's alone, or locks fail.
    };
    /// Takes the lock when no other process holds it.
    Result tryAcquire();
    bool acquire() { return tryAcquire() == Result::Taken; }
    bool held() const { return m_fd >= 0; }
    void release();

    /// Where the lock file for `markerCaption` lives: $XDG_RUNTIME_DIR, or a per-user folder in /tmp.
    static QString lockPath(const QString& markerCaption);

private:
    QString m_caption;
    int m_fd = -1;
};
