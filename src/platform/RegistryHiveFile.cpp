#include "platform/RegistryHiveFile.h"

#include "platform/LogCategories.h"
#include "platform/RegistryHiveFormat.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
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

/// What tells one version of a file from another without reading it. Every change the store makes
/// gives the hive a new inode; the times catch a file that another program rewrote in place.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    explicit Identity(const struct stat& info)
        : device(info.st_dev)
        , inode(info.st_ino)
        , size(info.st_size)
        , modified(info.st_mtim)
        , changed(info.st_ctim) {}

    bool operator==(const Identity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

/// The last hive read from or written to each path, with the identity of the file it came from.
class HiveCache final {
public:
    std::optional<Loaded> find(const QString& path, RootKey root, const Identity& identity) {
        const QMutexLocker locker(&m_mutex);
        const auto entry = m_entries.constFind(path);
        if (entry == m_entries.constEnd() || entry->root != root || !(entry->identity == identity))
            return std::nullopt;
        return entry->loaded;
    }
    void remember(const QString& path, RootKey root, const Identity& identity, const Loaded& loaded) {
        const QMutexLocker locker(&m_mutex);
        m_entries.insert(path, Entry{root, identity, loaded});
    }
    void forget(const QString& path) {
        const QMutexLocker locker(&m_mutex);
        m_entries.remove(path);
    }

private:
    struct Entry {
        RootKey root;
        Identity identity;
        Loaded loaded;
    };
    QMutex m_mutex;
    QHash<QString, Entry> m_entries;
};

HiveCache& cache() {
    static HiveCache instance;
    return instance;
}

/// Where a change to `path` has to land: the file itself, or for a symbolic link the file it leads
/// to, followed link by link. Empty when the links go round in circles.
QString linkTarget(const QString& path) {
    QString current = path;
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray name = encoded(current);
        struct stat info {};
        if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length =
            ::readlink(name.constData(), target.data(), static_cast<size_t>(target.size()));
        if (length <= 0 || length >= target.size())
            return {};
        target.truncate(length);
        const QString next = QFile::decodeName(target);
        current = QDir::isAbsolutePath(next) ? next : QFileInfo(current).absolutePath() + u'/' + next;
    }
    return {};
}

/// The name mkstemp gives a temporary file of `fileName`: ".<fileName>." and six letters or digits.
bool isTemporaryOf(const QByteArray& entry, const QByteArray& fileName) {
    constexpr qsizetype kRandomPart = 6;
    const qsizetype prefix = fileName.size() + 2;
    if (entry.size() != prefix + kRandomPart || !entry.startsWith('.') ||
        entry.mid(1, fileName.size()) != fileName || entry.at(prefix - 1) != '.')
        return false;
    return std::all_of(entry.begin() + prefix, entry.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

/// The names in `dir`, or none when it cannot be listed.
QList<QByteArray> entriesOf(const QString& dir) {
    QList<QByteArray> names;
    DIR* folder = ::opendir(encoded(dir).constData());
    if (!folder)
        return names;
    while (const dirent* entry = ::readdir(folder))
        names.append(QByteArray(entry->d_name));
    ::closedir(folder);
    return names;
}

/// Removes the temporary files of writers that died between creating theirs and renaming it. Every
/// writer makes its temporary file while it holds the lock, and the lock is held here, so none of
/// those left is still being written.
void clearLeftoverTemporaries(const QString& dir, const QString& fileName) {
    const QByteArray name = encoded(fileName);
    const QByteArray folder = encoded(dir);
    for (const QByteArray& entry : entriesOf(dir)) {
        if (!isTemporaryOf(entry, name))
            continue;
        const QByteArray path = folder + '/' + entry;
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(path.constData());
    }
}

/// Keeps the damaged file `path` under a name of its own beside it, `<name>.bad-<UTC time>`, so that no
/// later damaged file replaces it, and removes the oldest kept copies beyond kKeptDamagedCopies. The
/// names sort in the order the copies were made; copies made within one second are numbered. A hard
/// link keeps the copy while the file itself stays in place until the new hive is renamed over it;
/// where the file system has no hard links, the file is renamed instead.
bool keepDamagedCopy(const QString& path) {
    const QString dir = QFileInfo(path).absolutePath();
    const QByteArray folder = encoded(dir);
    const QByteArray prefix = encoded(QFileInfo(path).fileName() + QStringLiteral(".bad-"));
    const QByteArray stamp =
        prefix + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();

    QList<QByteArray> copies;
    int number = 1;
    for (const QByteArray& entry : entriesOf(dir)) {
        if (!entry.startsWith(prefix))
            continue;
        copies.append(entry);
        if (entry == stamp)
            number = std::max(number, 2);
        else if (entry.startsWith(stamp + '-'))
            number = std::max(number, entry.mid(stamp.size() + 1).toInt() + 1);
    }
    constexpr int kMaxNumber = 99;
    if (number > kMaxNumber)
        return false;
    const QByteArray kept =
        number == 1 ? stamp : stamp + '-' + QByteArray::number(number).rightJustified(2, '0');
    const QByteArray file = encoded(path);
    const QByteArray copy = folder + '/' + kept;
    if (::link(file.constData(), copy.constData()) != 0 &&
        (errno == EEXIST || ::rename(file.constData(), copy.constData()) != 0))
        return false;

    // The copy just made always stays, even when a clock set back gives it the oldest name.
    std::sort(copies.begin(), copies.end());
    while (copies.size() > kKeptDamagedCopies - 1)
        ::unlink((folder + '/' + copies.takeFirst()).constData());
    return true;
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

/// Writes `bytes` to a new file in `dir` and flushes it; the file's name, or empty on failure. `inode`
/// receives the new file's inode.
QString writeTemporary(const QString& dir, const QString& baseName, const QByteArray& bytes, ino_t* inode) {
    QByteArray name = encoded(dir + QStringLiteral("/.") + baseName + QStringLiteral(".XXXXXX"));
    Descriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (file.get() < 0)
        return {};
    struct stat info {};
    const bool written = ::fchmod(file.get(), 0600) == 0 && writeAll(file.get(), bytes) &&
                         ::fsync(file.get()) == 0 && ::fstat(file.get(), &info) == 0 && file.close();
    *inode = info.st_ino;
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
    struct stat info {};
    if (::stat(encoded(path).constData(), &info) != 0) {
        result.state = (errno == ENOENT || errno == ENOTDIR) ? State::Missing : State::Unreadable;
        cache().forget(path);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.state = State::Unreadable;
        return result;
    }
    if (info.st_size > kMaxHiveSize) {
        result.state = State::Damaged;
        return result;
    }
    if (std::optional<Loaded> cached = cache().find(path, root, Identity(info)))
        return std::move(*cached);

    // Non-blocking, so that a fifo put in the hive's place since the look above cannot hang the menu.
    Descriptor file(::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        result.state = (errno == ENOENT || errno == ENOTDIR) ? State::Missing : State::Unreadable;
        return result;
    }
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
    if (auto hive = RegistryHiveFormat::parse(text, root)) {
        result.state = State::Parsed;
        result.hive = std::move(*hive);
    } else {
        result.state = State::Damaged;
    }
    // The identity taken before the read: a change made while reading shows as a new identity.
    cache().remember(path, root, Identity(info), result);
    return result;
}

bool canWrite(const QString& path) {
    const QString target = linkTarget(path);
    if (target.isEmpty())
        return false;
    const QByteArray file = encoded(target);
    struct stat info {};
    if (::stat(file.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || ::access(file.constData(), R_OK | W_OK) != 0)
            return false;
    } else if (errno != ENOENT) {
        return false;
    }
    // The folder, or when it is still to be made, the nearest folder above it that exists. A link's
    // target is written in its own folder, which the store does not make.
    QString dir = QFileInfo(target).absolutePath();
    while (true) {
        const QByteArray name = encoded(dir);
        if (::stat(name.constData(), &info) == 0)
            return S_ISDIR(info.st_mode) && ::access(name.constData(), W_OK | X_OK) == 0;
        if (errno != ENOENT || target != path)
            return false;
        const QString parent = QFileInfo(dir).absolutePath();
        if (parent == dir)
            return false;
        dir = parent;
    }
}

bool update(const QString& path, RootKey root, const std::function<bool(RegistryHive&)>& change) {
    if (!ensureFolder(QFileInfo(path).absolutePath()))
        return false;

    Descriptor lock(::open(encoded(path + QStringLiteral(".lock")).constData(),
                           O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (lock.get() < 0)
        return false;
    while (::flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return false;
    }

    // The link is looked at under the lock, so that no other writer of ours changes it meanwhile.
    const QString target = linkTarget(path);
    if (target.isEmpty())
        return false;
    const QFileInfo targetInfo(target);
    const QString dir = targetInfo.absolutePath();
    clearLeftoverTemporaries(dir, targetInfo.fileName());

    // Re-read under the lock, so a change that another process made since our last read survives.
    Loaded loaded = load(path, root);
    if (loaded.state == State::Unreadable)
        return false;
    if (!change(loaded.hive))
        return true;
    const QByteArray text = RegistryHiveFormat::write(loaded.hive, root);
    if (text.size() > kMaxHiveSize)
        return false;

    ino_t inode = 0;
    const QString temporary = writeTemporary(dir, targetInfo.fileName(), text, &inode);
    if (temporary.isEmpty())
        return false;
    if (loaded.state == State::Damaged)
        qCInfo(lcSettings) << "the hive" << target << "does not parse: kept aside as" << target + ".bad-*"
                           << "before it is written anew";
    if ((loaded.state == State::Damaged && !keepDamagedCopy(target)) ||
        ::rename(encoded(temporary).constData(), encoded(target).constData()) != 0) {
        ::unlink(encoded(temporary).constData());
        return false;
    }
    syncFolder(dir);

    // What was just written is what the next read would find, as long as the file is still ours.
    struct stat info {};
    if (::stat(encoded(path).constData(), &info) == 0 && info.st_ino == inode)
        cache().remember(path, root, Identity(info), Loaded{State::Parsed, std::move(loaded.hive)});
    return true;
}

} // namespace RegistryHiveFile
