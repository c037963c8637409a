#include "platform/RegistryHiveFile.h"

#include "platform/RegistryHiveFormat.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegistryHiveFile {

namespace {

/// Closes a descriptor when it goes out of scope; closing the lock file releases the lock.
class Descriptor final {
public:
    explicit Descriptor(int fd)
        : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Q_DISABLE_COPY_MOVE(Descriptor)

    int get() const { return m_fd; }
    /// Closes now, reporting whether the close (and so the last write-back) succeeded.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

bool isRegularFile(const QString& path) {
    struct stat info {};
    return ::stat(encoded(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

/// Creates the missing folders of `dir`, each readable by the user alone.
bool ensureFolder(const QString& dir) {
    const QString clean = QDir::cleanPath(dir);
    QString path;
    for (const QString& part : clean.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        const QByteArray name = encoded(path);
        if (::mkdir(name.constData(), 0700) == 0 || errno == EEXIST) {
            struct stat info {};
            if (::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
                return false;
            continue;
        }
        return false;
    }
    return true;
}

void syncFolder(const QString& dir) {
    Descriptor folder(::open(encoded(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

/// Writes `bytes` to a new file in `dir` and flushes it; the file's name, or empty on failure.
QString writeTemporary(const QString& dir, const QString& baseName, const QByteArray& bytes) {
    QByteArray name = encoded(dir + QStringLiteral("/.") + baseName + QStringLiteral(".XXXXXX"));
    Descriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (file.get() < 0)
        return {};
    const bool written = ::fchmod(file.get(), 0600) == 0 && writeAll(file.get(), bytes) &&
                         ::fsync(file.get()) == 0 && file.close();
    if (!written) {
        ::unlink(name.constData());
        return {};
    }
    return QFile::decodeName(name);
}

} // namespace

QString userHivePath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/tavimor/user.reg");
}

QString machineHivePath() {
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        if (!QDir::isAbsolutePath(dir))
            continue;
        const QString path = dir + QStringLiteral("/tavimor/machine.reg");
        if (isRegularFile(path))
            return path;
    }
    return {};
}

Loaded load(const QString& path, RootKey root) {
    Loaded result;
    if (path.isEmpty())
        return result;
    // Non-blocking, so that a fifo put in the hive's place cannot hang the menu.
    Descriptor file(::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        result.state = (errno == ENOENT || errno == ENOTDIR) ? State::Missing : State::Unreadable;
        return result;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.state = State::Unreadable;
        return result;
    }
    if (info.st_size > kMaxHiveSize) {
        result.state = State::Damaged;
        return result;
    }
    // The file may grow while it is read: read on up to one byte beyond the limit.
    QByteArray text(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    while (size <= kMaxHiveSize) {
        if (size == text.size())
            text.resize(qMin<qsizetype>(text.size() * 2, kMaxHiveSize + 1));
        const ssize_t n = ::read(file.get(), text.data() + size, static_cast<size_t>(text.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.state = State::Unreadable;
            return result;
        }
        if (n == 0)
            break;
        size += n;
    }
    if (size > kMaxHiveSize) {
        result.state = State::Damaged;
        return result;
    }
    text.truncate(size);
    auto hive = RegistryHiveFormat::parse(text, root);
    if (!hive) {
        result.state = State::Damaged;
        return result;
    }
    result.state = State::Parsed;
    result.hive = std::move(*hive);
    return result;
}

bool canWrite(const QString& path) {
    const QByteArray file = encoded(path);
    struct stat info {};
    if (::stat(file.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || ::access(file.constData(), R_OK | W_OK) != 0)
            return false;
    } else if (errno != ENOENT) {
        return false;
    }
    // The folder, or when it is still to be made, the nearest folder above it that exists.
    QString dir = QFileInfo(path).absolutePath();
    while (true) {
        const QByteArray name = encoded(dir);
        if (::stat(name.constData(), &info) == 0)
            return S_ISDIR(info.st_mode) && ::access(name.constData(), W_OK | X_OK) == 0;
        if (errno != ENOENT)
            return false;
        const QString parent = QFileInfo(dir).absolutePath();
        if (parent == dir)
            return false;
        dir = parent;
    }
}

bool update(const QString& path, RootKey root, const std::function<bool(RegistryHive&)>& change) {
    const QFileInfo info(path);
    const QString dir = info.absolutePath();
    if (!ensureFolder(dir))
        return false;

    Descriptor lock(::open(encoded(path + QStringLiteral(".lock")).constData(),
                           O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (lock.get() < 0)
        return false;
    while (::flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return false;
    }

    // Re-read under the lock, so a change that another process made since our last read survives.
    Loaded loaded = load(path, root);
    if (loaded.state == State::Unreadable)
        return false;
    if (!change(loaded.hive))
        return true;
    const QByteArray text = RegistryHiveFormat::write(loaded.hive, root);
    if (text.size() > kMaxHiveSize)
        return false;

    const QString temporary = writeTemporary(dir, info.fileName(), text);
    if (temporary.isEmpty())
        return false;
    if (loaded.state == State::Damaged &&
        ::rename(encoded(path).constData(), encoded(path + QStringLiteral(".bad")).constData()) != 0) {
        ::unlink(encoded(temporary).constData());
        return false;
    }
    if (::rename(encoded(temporary).constData(), encoded(path).constData()) != 0) {
        ::unlink(encoded(temporary).constData());
        return false;
    }
    syncFolder(dir);
    return true;
}

} // namespace RegistryHiveFile
