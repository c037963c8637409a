#include "platform/FilePages.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr size_t Page = 4096;
constexpr size_t FileBytes = 4 * Page;

/// Bytes that differ from page to page and within a page.
QByteArray Pattern(char seed) {
    QByteArray bytes(int(FileBytes), '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(seed + i * 7 + i / int(Page));
    return bytes;
}

/// A file of Pattern(seed) mapped as the program maps its own file: read-only, private, from its second
/// page on.
class MappedFile {
public:
    MappedFile(const QString& path, char seed, int protection = PROT_READ, int sharing = MAP_PRIVATE) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Pattern(seed)) != qint64(FileBytes))
            return;
        file.close();
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (descriptor < 0)
            return;
        void* at = ::mmap(nullptr, FileBytes - Page, protection, sharing, descriptor, Page);
        ::close(descriptor);
        if (at != MAP_FAILED)
            m_at = static_cast<const uint8_t*>(at);
    }
    ~MappedFile() {
        if (m_at)
            ::munmap(const_cast<uint8_t*>(m_at), FileBytes - Page);
    }
    Q_DISABLE_COPY_MOVE(MappedFile)
    /// The byte of the file at `offset` (from the second page on), where the program reads it.
    const uint8_t* at(size_t offset) const { return m_at ? m_at + (offset - Page) : nullptr; }

private:
    const uint8_t* m_at = nullptr;
};

QByteArray ReadAt(int descriptor, uint64_t offset, size_t size) {
    QByteArray bytes(qsizetype(size), '\0');
    const ssize_t read = ::pread(descriptor, bytes.data(), size, off_t(offset));
    return read == ssize_t(size) ? bytes : QByteArray();
}

} // namespace

class FilePagesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Bytes mapped from a file are found at their place in it, in a file opened anew that reads what the
    // program reads there.
    void findsTheFileAndPlace_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("size");
        QTest::newRow("a page's start") << int(Page) << 16;
        QTest::newRow("inside a page, across pages") << int(Page + 100) << int(2 * Page);
        QTest::newRow("up to the mapping's end") << int(Page + 5) << int(FileBytes - Page - 5);
    }

    void findsTheFileAndPlace() {
        QFETCH(int, offset);
        QFETCH(int, size);
        const QTemporaryDir dir;
        const MappedFile mapped(dir.filePath(QStringLiteral("pictures")), 3);
        QVERIFY(mapped.at(Page));
        const std::optional<FilePages> pages = FindFilePages(mapped.at(size_t(offset)), size_t(size));
        QVERIFY(pages);
        QCOMPARE(pages->offset, uint64_t(offset));
        QCOMPARE(pages->fileSize, uint64_t(FileBytes));
        const QByteArray read = ReadAt(pages->descriptor, pages->offset, size_t(size));
        ::close(pages->descriptor);
        QVERIFY(read == QByteArray(reinterpret_cast<const char*>(mapped.at(size_t(offset))), size));
    }

    // Nothing is found where another process could not read the same bytes from a file: memory of the
    // process's own, bytes running past the mapping, a mapping that may be written, a file replaced
    // since it was mapped.
    void findsNothingElse_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("the heap") << "heap";
        QTest::newRow("past the mapping's end") << "past end";
        QTest::newRow("no bytes") << "empty";
        QTest::newRow("a mapping that may be written") << "writable";
        QTest::newRow("the file replaced since") << "replaced";
        QTest::newRow("the file removed since") << "removed";
    }

    void findsNothingElse() {
        QFETCH(QString, where);
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pictures"));
        const bool writable = where == QLatin1String("writable");
        const MappedFile mapped(path, 5, writable ? PROT_READ | PROT_WRITE : PROT_READ,
                                writable ? MAP_SHARED : MAP_PRIVATE);
        QVERIFY(mapped.at(Page));
        const QByteArray heap = Pattern(5);
        const uint8_t* data = mapped.at(Page + 8);
        size_t size = 64;
        if (where == QLatin1String("heap")) {
            data = reinterpret_cast<const uint8_t*>(heap.constData());
        } else if (where == QLatin1String("past end")) {
            size = FileBytes;
        } else if (where == QLatin1String("empty")) {
            size = 0;
        } else if (where == QLatin1String("replaced")) {
            // As an update does it: the new file is written beside and renamed over the old one.
            const QString beside = path + QStringLiteral(".new");
            QFile file(beside);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(Pattern(9)) == qint64(FileBytes));
            file.close();
            QVERIFY(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) ==
                    0);
        } else if (where == QLatin1String("removed")) {
            QVERIFY(QFile::remove(path));
        }
        const std::optional<FilePages> pages = FindFilePages(data, size);
        if (pages)
            ::close(pages->descriptor);
        QVERIFY(!pages);
    }
};

QTEST_GUILESS_MAIN(FilePagesTest)
#include "FilePages_test.moc"
