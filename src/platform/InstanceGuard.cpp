#include "platform/InstanceGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString lockFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime))
        return runtime;
    return QStringLiteral("/tmp/tavimor-%1").arg(::geteuid());
}

/// The folder must be ours and closed to others: in a folder that someone else can write to, they
/// could take the lock first or swap the lock file, and the menu would never start.
bool folderIsSafe(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    return ::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

InstanceGuard::InstanceGuard(const QString& markerCaption)
    : m_caption(markerCaption) {}

InstanceGuard::~InstanceGuard() {
    release();
}

QString InstanceGuard::lockPath(const QString& markerCaption) {
    QString fileName = markerCaption;
    fileName.replace(u'/', u'_');
    if (fileName.isEmpty() || fileName == QStringLiteral(".") || fileName == QStringLiteral(".."))
        fileName.prepend(u'_');
    return lockFolder() + u'/' + fileName + QStringLiteral(".lock");
}

InstanceGuard::Result InstanceGuard::tryAcquire() {
    if (held())
        return Result::Taken;
    const QString path = lockPath(m_caption);
    if (!folderIsSafe(QFileInfo(path).absolutePath()))
        return Result::Unavailable;
    // Close-on-exec: the training program that the menu starts must not keep the lock alive after
    // the menu has ended.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Unavailable;
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::HeldElsewhere : Result::Unavailable;
    }
    m_fd = fd;
    return Result::Taken;
}

void InstanceGuard::release() {
    // The lock file stays: removing it would let a later start lock a new file while an earlier one
    // still waits on the old, and both would run.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
