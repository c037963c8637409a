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

    /// Takes the lock when no other process holds it. False when another instance runs, or when the
    /// lock cannot be made at all.
    bool acquire();
    bool held() const { return m_fd >= 0; }
    void release();

    /// Where the lock file for `markerCaption` lives: $XDG_RUNTIME_DIR, or a per-user folder in /tmp.
    static QString lockPath(const QString& markerCaption);

private:
    QString m_caption;
    int m_fd = -1;
};
