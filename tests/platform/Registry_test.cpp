/*
 * Exercises the registry store from its key interface down to the hive files on disk. Before each
 * test, init() sets up a fresh folder tree and cuts off the machine's real firmware data, so a
 * test starts without a hive and makes the files it needs. The tests write and read through keys,
 * then inspect the files directly: their text, modes, kept copies of damaged hives and leftover
 * temporaries. Others count how often the hive is opened, make the file system refuse a write, and
 * run a separate writer program several times at once or kill it in the middle of its work.
 */
#include "common/ScopedXdg.h"
#include "platform/Registry.h"
#include "platform/RegistryFirmware.h"
#include "platform/RegistryHive.h"
#include "platform/RegistryHiveFile.h"
#include "platform/RegistryHiveFormat.h"
#include "text/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kKey = QStringLiteral("Software\\Velquor\\Test");

// A file that cannot be opened and an empty file both give an empty array, so callers that must
// tell them apart check for existence themselves.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folders on the way and rewrites the file in place, without the store's lock or
// renaming, as a foreign program might. A failed check returns from this helper only: the calling
// test is marked as failed but runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Opens the key anew on each call, so the result shows what the store holds now and not what an
// earlier key object saw. An absent key, an absent value and a value that is no dword all give
// nullopt.
std::optional<uint32_t> readDword(const QString& name) {
    const auto key = RegKey::open(RootKey::CurrentUser, kKey, Access::Read);
    if (!key)
        return std::nullopt;
    const auto value = key->query(name);
    return value ? value->toDword() : std::nullopt;
}

// Creating a key that already exists opens it and keeps its values, which is why tests can call
// this repeatedly.
bool writeDword(const QString& name, uint32_t number) {
    auto key = RegKey::create(RootKey::CurrentUser, kKey);
    return key && key->setValue(name, RegValue::dword(number));
}

/// The copies of damaged hives kept beside `hive`, oldest first.
QStringList keptCopies(const QString& hive) {
    const QFileInfo info(hive);
    // The order by name is also the order by age, as eachDamagedHiveIsKeptUnderItsOwnName relies
    // on. A change to the suffix must keep names sorting in the order they were made.
    QStringList names =
        QDir(info.absolutePath())
            .entryList({info.fileName() + QStringLiteral(".bad-*")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (QString& name : names)
        name = info.absolutePath() + u'/' + name;
    return names;
}

/// The temporary files of writes left in `dir`: hidden names that begin with ".user.reg.".
QStringList temporariesIn(const QString& dir) {
    // The leading dot in the pattern leaves out user.reg.lock, and QDir::Hidden is needed because
    // names with a leading dot are otherwise not listed.
    return QDir(dir).entryList({QStringLiteral(".user.reg.*")}, QDir::Files | QDir::Hidden);
}

QString keyOfDepth(int depth) {
    QStringList parts;
    for (int i = 0; i < depth; ++i)
        parts.append(QStringLiteral("k"));
    return parts.join(u'\\');
}

/// Counts how often a file of the given name in a folder is opened, as the kernel reports it: every
/// read of the hive from disk opens it, a look at its size and times does not. Closes are watched too,
/// because the kernel merges an event into an identical one still unread before it.
class OpenCounter final {
public:
    // The descriptor is non-blocking so that take() ends when the queue is empty and does not wait
    // for the next event.
    OpenCounter(const QString& dir, const QString& name)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , m_name(QFile::encodeName(name)) {
        // The folder is watched and not the file, because a watch on the file would stay with the
        // old inode once another file is renamed over it.
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(dir).constData(), IN_OPEN | IN_CLOSE);
    }
    ~OpenCounter() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Q_DISABLE_COPY_MOVE(OpenCounter)

    bool isValid() const { return m_fd >= 0; }

    /// The opens since the last call.
    int take() {
        // Empties the whole queue, other files' events included, and counts the opens of the one
        // name. Calling it and ignoring the result therefore discards the opens caused by the test
        // itself.
        int opens = 0;
        // The kernel writes inotify_event records straight into the buffer, so it must have their
        // alignment. One read may return several records.
        alignas(inotify_event) char buffer[16384];
        ssize_t n = 0;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // Events about the watched folder itself carry no name and have a length of 0. A
                // name is padded with zeros, so it is compared as a C string and not by
                // event->len.
                if ((event->mask & IN_OPEN) && event->len > 0 && m_name == event->name)
                    ++opens;
                // Records vary in size: the fixed part is followed by len bytes of name, padding
                // included.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return opens;
    }

private:
    int m_fd;
    QByteArray m_name;
};

// Follows links, so for a linked hive this is the mode of the target. The mask keeps the
// permission bits and drops the file type. A failure gives 0, which matches none of the modes
// expected here.
mode_t modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

} // namespace

class RegistryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void keysExistWithTheirParentsAndIgnoreCase();
    void typedReaders_data();
    void typedReaders();
    void valuesRoundTripThroughTheFile();
    void deleteValueReportsWhetherThereWasOne();
    void readAccessCannotWrite();
    void newFilesAreForTheUserAlone();
    void damagedHiveIsKeptAside_data();
    void damagedHiveIsKeptAside();
    void eachDamagedHiveIsKeptUnderItsOwnName();
    void sameSettingsFromEveryForm_data();
    void sameSettingsFromEveryForm();
    void keysAsDeepAsWindowsAllows();
    void hiveIsReadOncePerVersion();
    void writesThroughALink_data();
    void writesThroughALink();
    void leftoverTemporariesAreCleared();
    void refusedWriteKeepsThePreviousFile_data();
    void refusedWriteKeepsThePreviousFile();
    void oversizedChangeIsRefused();
    void hiveThatIsNotAFileIsLeftAlone_data();
    void hiveThatIsNotAFileIsLeftAlone();
    void concurrentWritersLoseNothing();
    void killedWritersLeaveTheHiveWhole();
    void machineHiveIsReadOnly();
    void machineFileWinsOverFirmware();

private:
    std::unique_ptr<ScopedXdg> m_xdg;
};

// Qt Test calls this before each test function and again for each data row, so rows do not see one
// another's hives. Pointing the firmware folder at a path that does not exist keeps values of the
// real machine out of the machine root.
void RegistryTest::init() {
    m_xdg = std::make_unique<ScopedXdg>();
    RegistryFirmware::SetFirmwareInfoDir(m_xdg->path() + QStringLiteral("/no-firmware"));
}

// The firmware folder is a setting of the whole process, so it is put back before the folder tree
// it may point into is released.
void RegistryTest::cleanup() {
    RegistryFirmware::SetFirmwareInfoDir(QString());
    m_xdg.reset();
}

// What the store holds, read as the type the reader asks for: anything else, of another type or size, is
// nothing rather than a guess.
void RegistryTest::typedReaders_data() {
    // In the three result columns "-" stands for nothing read. An empty string differs from it: in
    // the list column it means a list without entries.
    QTest::addColumn<uint32_t>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("dword");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("list");
    // sz() ends its data with a zero unit of two bytes. Cutting it off lets the rows place each
    // zero themselves.
    const auto utf16 = [](const QString& text) { return RegValue::sz(text).data.chopped(2); };
    const QByteArray zero(2, '\0');

    // The number is 0x01020304 in decimal, 16909060. Each byte differs, so a wrong byte order
    // would show.
    QTest::newRow("dword") << RegType::Dword << RegValue::dword(0x01020304).data << "16909060"
                           << "-"
                           << "-";
    QTest::newRow("dword of 3 bytes") << RegType::Dword << QByteArray("\x01\x02\x03", 3) << "-"
                                      << "-"
                                      << "-";
    QTest::newRow("dword of 8 bytes") << RegType::Dword << QByteArray(8, '\x01') << "-"
                                      << "-"
                                      << "-";
    QTest::newRow("binary of 4 bytes") << RegType::Binary << QByteArray(4, '\x01') << "-"
                                       << "-"
                                       << "-";
    QTest::newRow("text") << RegType::Sz << RegValue::sz("18.1.4").data << "-"
                          << "18.1.4"
                          << "-";
    QTest::newRow("expandable text") << RegType::ExpandSz << RegValue::sz("Ёлка").data << "-"
                                     << "Ёлка"
                                     << "-";
    QTest::newRow("text without its zero") << RegType::Sz << utf16("abc") << "-"
                                           << "abc"
                                           << "-";
    QTest::newRow("text ends at its first zero")
        << RegType::Sz << utf16("ab") + zero + utf16("cd") + zero << "-"
        << "ab"
        << "-";
    // Five bytes: two whole units and half of a third. The odd byte is dropped and the text before
    // it still counts.
    QTest::newRow("text of an odd size") << RegType::Sz << utf16("ab") + "x"
                                         << "-"
                                         << "ab"
                                         << "-";
    QTest::newRow("list") << RegType::MultiSz << RegValue::multiSz({"VBOX", "Ўў"}).data << "-"
                          << "-"
                          << "VBOX|Ўў";
    // The zeros after a end that entry and then the empty one, so reading must go on to b. The
    // last zero closes the list.
    QTest::newRow("list with an empty entry")
        << RegType::MultiSz << utf16("a") + zero + zero + utf16("b") + zero + zero << "-"
        << "-"
        << "a||b";
    // The single zero after b is taken as the end of the list, not of the entry. That leaves b
    // without its own zero, and it is dropped as in the next row.
    QTest::newRow("list without its final zero")
        << RegType::MultiSz << utf16("a") + zero + utf16("b") + zero << "-"
        << "-"
        << "a";
    QTest::newRow("list whose last entry has no zero")
        << RegType::MultiSz << utf16("a") + zero + utf16("bc") << "-"
        << "-"
        << "a";
    // A multi string of no bytes is a valid list with no entries, not a failed read.
    QTest::newRow("empty list") << RegType::MultiSz << QByteArray() << "-"
                                << "-"
                                << "";
    QTest::newRow("text is no list") << RegType::Sz << RegValue::sz("a").data << "-"
                                     << "a"
                                     << "-";
}

// Asks all three readers about the same bytes, so each row also shows which readers must decline.
void RegistryTest::typedReaders() {
    QFETCH(uint32_t, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, dword);
    QFETCH(QString, text);
    QFETCH(QString, list);
    const RegValue value{type, data};
    const auto dwordRead = value.toDword();
    const auto textRead = value.toText();
    const auto listRead = value.toTextList();
    QCOMPARE(dwordRead ? QString::number(*dwordRead) : QStringLiteral("-"), dword);
    QCOMPARE(textRead ? *textRead : QStringLiteral("-"), text);
    QCOMPARE(listRead ? listRead->join(u'|') : QStringLiteral("-"), list);
}

// Follows one key from absent to present. Creating it makes its parents exist too, and lookups
// ignore case for keys and for value names.
void RegistryTest::keysExistWithTheirParentsAndIgnoreCase() {
    QVERIFY(!RegKey::open(RootKey::CurrentUser, kKey, Access::Read));
    // Opening a key that is not there must not create the hive file.
    QVERIFY(!QFile::exists(m_xdg->userHive()));

    // Creating a key reaches the disk at once, before a value is set.
    QVERIFY(RegKey::create(RootKey::CurrentUser, kKey));
    QVERIFY(QFile::exists(m_xdg->userHive()));
    QVERIFY(RegKey::open(RootKey::CurrentUser, QStringLiteral("SOFTWARE\\velquor\\TEST"), Access::Read));
    QVERIFY(RegKey::open(RootKey::CurrentUser, QStringLiteral("Software\\Velquor"), Access::Full));
    QVERIFY(RegKey::open(RootKey::CurrentUser, QStringLiteral("Software"), Access::Read));
    // Existence goes by whole path parts: the beginning of a name is no parent.
    QVERIFY(!RegKey::open(RootKey::CurrentUser, QStringLiteral("Software\\Velq"), Access::Read));
    QVERIFY(
        !RegKey::open(RootKey::CurrentUser, QStringLiteral("Software\\Velquor\\Test\\Deeper"), Access::Read));

    QVERIFY(writeDword(QStringLiteral("Value"), 1));
    const auto other =
        RegKey::open(RootKey::CurrentUser, QStringLiteral("software\\VELQUOR\\test"), Access::Read);
    QVERIFY(other);
    QVERIFY(other->valueExists(QStringLiteral("VALUE")));
    QVERIFY(!other->valueExists(QStringLiteral("Valu")));
}

// Writes values of four types through one key object, reads them through another, then checks the
// exact text in the file. The text matters because it is the format that the registry editor and
// other programs read.
void RegistryTest::valuesRoundTripThroughTheFile() {
    RegValue binary;
    binary.type = RegType::Binary;
    binary.data = QByteArray("\x00\xff\x10", 3);
    const QList<std::pair<QString, RegValue>> values = {
        {QStringLiteral("Dword"), RegValue::dword(0x01020304)},
        {QStringLiteral("Text"), RegValue::sz(QStringLiteral(R"(C:\Dravelon\"quoted" «Сэрвіснае»)"))},
        {QStringLiteral("Multi"),
         RegValue::multiSz({QStringLiteral("one"), QString(), QStringLiteral("три")})},
        {QStringLiteral("Binary"), binary},
    };
    {
        // The inner scope ends the writing key before the reading one is opened.
        auto key = RegKey::create(RootKey::CurrentUser, kKey);
        QVERIFY(key);
        for (const auto& [name, value] : values)
            QVERIFY(key->setValue(name, value));
    }
    const auto key = RegKey::open(RootKey::CurrentUser, kKey, Access::Read);
    QVERIFY(key);
    for (const auto& [name, value] : values) {
        const auto read = key->query(name);
        QVERIFY2(read, qPrintable(name));
        QCOMPARE(read->type, value.type);
        QCOMPARE(read->data, value.data);
    }
    const QByteArray text = readFile(m_xdg->userHive());
    QVERIFY(text.startsWith(
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Velquor\\Test]\n"));
    QVERIFY2(text.contains("\"Dword\"=dword:01020304\n"), text.constData());
    // In quoted text a backslash is doubled and a quote gets a backslash before it, so \" in the
    // value becomes \\\" in the file. Cyrillic letters stay readable as UTF-8.
    QVERIFY2(text.contains(R"("Text"="C:\\Dravelon\\\"quoted\" «Сэрвіснае»")"), text.constData());
    // Little-endian units: 6f,00,6e,00,65,00 is "one" with 00,00 to end it, the next 00,00 is the
    // empty entry, 42,04,40,04,38,04 is "три" with its zero, and the last 00,00 ends the list.
    QVERIFY2(text.contains("\"Multi\"=hex(7):6f,00,6e,00,65,00,00,00,00,00,42,04,40,04,38,04,00,00,00,00\n"),
             text.constData());
}

// Deleting reports true only when a value was there: GONE removes "Gone" whatever the case, and a
// second attempt reports false.
void RegistryTest::deleteValueReportsWhetherThereWasOne() {
    QVERIFY(writeDword(QStringLiteral("Gone"), 1));
    QVERIFY(writeDword(QStringLiteral("Kept"), 2));
    auto key = RegKey::open(RootKey::CurrentUser, kKey, Access::Full);
    QVERIFY(key);
    QVERIFY(key->deleteValue(QStringLiteral("GONE")));
    QVERIFY(!key->deleteValue(QStringLiteral("Gone")));
    QVERIFY(!key->deleteValue(QStringLiteral("Never")));
    // readDword opens its own key, so this shows that the deletion reached the store and not just
    // the object that made it.
    QCOMPARE(readDword(QStringLiteral("Gone")), std::nullopt);
    QCOMPARE(readDword(QStringLiteral("Kept")), std::optional<uint32_t>(2));
    // The key outlives its last value.
    QVERIFY(key->deleteValue(QStringLiteral("Kept")));
    QVERIFY(RegKey::open(RootKey::CurrentUser, kKey, Access::Read));
}

// The access asked for at opening decides what a key may do later: setting and deleting are both
// refused, although the user could write the file.
void RegistryTest::readAccessCannotWrite() {
    QVERIFY(writeDword(QStringLiteral("Value"), 7));
    auto key = RegKey::open(RootKey::CurrentUser, kKey, Access::Read);
    QVERIFY(key);
    QVERIFY(!key->setValue(QStringLiteral("Value"), RegValue::dword(8)));
    QVERIFY(!key->deleteValue(QStringLiteral("Value")));
    QCOMPARE(readDword(QStringLiteral("Value")), std::optional<uint32_t>(7));
}

void RegistryTest::newFilesAreForTheUserAlone() {
    // The configuration folder itself does not exist yet either.
    QDir(m_xdg->path()).rmdir(QStringLiteral("config"));
    // One write has to create the configuration folder, the folder of the hive, the lock file and
    // the hive itself, and the modes below cover all four.
    QVERIFY(writeDword(QStringLiteral("Value"), 1));
    QCOMPARE(modeOf(m_xdg->userHive()), mode_t(0600));
    QCOMPARE(modeOf(m_xdg->userHive() + QStringLiteral(".lock")), mode_t(0600));
    QCOMPARE(modeOf(QFileInfo(m_xdg->userHive()).absolutePath()), mode_t(0700));
    QCOMPARE(modeOf(m_xdg->path() + QStringLiteral("/config")), mode_t(0700));
    // No temporary file is left behind.
    QCOMPARE(QDir(QFileInfo(m_xdg->userHive()).absolutePath())
                 .entryList(QDir::Files | QDir::Hidden)
                 .filter(QStringLiteral("user.reg."))
                 .size(),
             1);
}

void RegistryTest::damagedHiveIsKeptAside_data() {
    QTest::addColumn<QByteArray>("damaged");

    QTest::newRow("text of another kind") << QByteArray("[Settings]\nLanguage=1\n");
    // Builds bytes that are the same on each run: 7, then 138, then 269 reduced to 13, and so on.
    // As 131 is odd, each run of 256 bytes holds every byte value once, the zero byte included.
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    QTest::newRow("binary") << binary;
    // The last line has no end. Accepting its four digits would turn a truncated number into a
    // plausible zero.
    QTest::newRow("cut in the middle of a value")
        << QByteArray("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Velquor\\Test]\n"
                      "\"Value\"=dword:0000");
    // A well-formed file beyond the size limit is not read at all.
    QByteArray huge = "Windows Registry Editor Version 5.00\n\n";
    // The filler is one long comment line, which the format allows, so size is the one thing wrong
    // with this text.
    huge += QByteArray(RegistryHiveFile::kMaxHiveSize, ';').append('\n');
    QTest::newRow("larger than the limit") << huge;
    const QByteArray head = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\";
    QTest::newRow("key deeper than Windows allows")
        << head + keyOfDepth(RegistryHive::kMaxDepth + 1).toUtf8() + "]\n\"Value\"=dword:00000001\n";
    // 40 KB with one key of 20 000 levels.
    QTest::newRow("key of 20 000 levels") << head + keyOfDepth(20000).toUtf8() + "]\n";
    // UTF-16LE by hand: each ASCII character is followed by a zero byte. The single "[" added
    // below is then half a unit.
    QByteArray utf16("\xFF\xFE", 2);
    for (char c : QByteArray("Windows Registry Editor Version 5.00\r\n"))
        utf16.append(c).append('\0');
    QTest::newRow("utf-16 cut inside a character") << utf16 + "[";
    QTest::newRow("version 4 with a stray line")
        << QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\nhello\r\n");
}

// Puts a damaged file where the hive belongs. Reads must find nothing in it, and the first write
// must succeed by starting a new hive while the old bytes survive unchanged in one kept copy.
void RegistryTest::damagedHiveIsKeptAside() {
    QFETCH(QByteArray, damaged);
    writeFile(m_xdg->userHive(), damaged);

    QVERIFY(!RegKey::open(RootKey::CurrentUser, kKey, Access::Read));
    QCOMPARE(readDword(QStringLiteral("Value")), std::nullopt);
    QVERIFY(writeDword(QStringLiteral("Value"), 3));

    const QStringList kept = keptCopies(m_xdg->userHive());
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readFile(kept.first()), damaged);
    QCOMPARE(readDword(QStringLiteral("Value")), std::optional<uint32_t>(3));
    QVERIFY(readFile(m_xdg->userHive()).startsWith("Windows Registry Editor Version 5.00\n"));
    // Later writes leave the kept copy alone.
    QVERIFY(writeDword(QStringLiteral("Other"), 4));
    // The hive is healthy after the first write, so another write has no reason to keep a copy.
    QCOMPARE(keptCopies(m_xdg->userHive()), kept);
    QCOMPARE(readFile(kept.first()).size(), damaged.size());
    QCOMPARE(readDword(QStringLiteral("Value")), std::optional<uint32_t>(3));
}

// Damages the hive again and again, each time with different bytes, and follows which copies
// remain. There are three rounds more than copies allowed, so the three oldest must go.
void RegistryTest::eachDamagedHiveIsKeptUnderItsOwnName() {
    const int rounds = RegistryHiveFile::kKeptDamagedCopies + 3;
    QList<QByteArray> damaged;
    for (int round = 0; round < rounds; ++round) {
        // The round number in the text makes each damaged file recognisable in its kept copy.
        damaged.append(QByteArray("[Settings]\nRound=") + QByteArray::number(round) + '\n');
        writeFile(m_xdg->userHive(), damaged.last());
        // The write is what replaces the damaged file and leaves a healthy one, which the next
        // round overwrites again.
        QVERIFY(writeDword(QStringLiteral("Value"), static_cast<uint32_t>(round)));
        QCOMPARE(readDword(QStringLiteral("Value")), std::optional<uint32_t>(round));
        if (round == 1) {
            // The second damaged file did not take the place of the first.
            const QStringList kept = keptCopies(m_xdg->userHive());
            QCOMPARE(kept.size(), 2);
            QCOMPARE(readFile(kept.at(0)), damaged.at(0));
            QCOMPARE(readFile(kept.at(1)), damaged.at(1));
        }
    }
    // Only the newest few stay, in the order they were kept.
    const QStringList kept = keptCopies(m_xdg->userHive());
    QCOMPARE(kept.size(), RegistryHiveFile::kKeptDamagedCopies);
    // `rounds` exceeds the limit by 3, so the copy at index 0 must be that of round 3, the one at
    // index 1 that of round 4, and so on to the last round.
    for (int i = 0; i < kept.size(); ++i)
        QCOMPARE(readFile(kept.at(i)), damaged.at(rounds - RegistryHiveFile::kKeptDamagedCopies + i));
}

void RegistryTest::sameSettingsFromEveryForm_data() {
    QTest::addColumn<QByteArray>("file");

    // One export as the tools that define the form write it, the store's own form first. The string
    // lists of the version 4 form hold 8-bit text.
    const QString body = QStringLiteral("[HKEY_CURRENT_USER\\Software\\Velquor\\Test]\n"
                                        "\"Language\"=dword:00000001\n"
                                        "\"Category\"=dword:2\n"
                                        "\"Caption\"=\"Сэрвіснае меню\"\n"
                                        "\"Names\"=hex(7):%1\n\n");
    // Units of two bytes: 0041 is A, then its zero, then 0416, 002d and 0434 are "Ж-д", then its
    // zero and the zero that ends the list.
    const QString wideList = QStringLiteral("41,00,00,00,16,04,2d,00,34,04,00,00,00,00");
    // The same list as one byte per character in code page 1251, where c6 is Ж and e4 is д.
    const QString narrowList = QStringLiteral("41,00,c6,2d,e4,00,00");
    const QString v5 = QStringLiteral("Windows Registry Editor Version 5.00\n\n") + body.arg(wideList);
    const QString v4 = QStringLiteral("REGEDIT4\n\n") + body.arg(narrowList);
    // The text is taken by value, because replace() changes the string it is called on and v5 is
    // needed in both forms.
    auto crlf = [](QString text) { return text.replace(u'\n', QStringLiteral("\r\n")); };

    QTest::newRow("utf-8") << v5.toUtf8();
    QTest::newRow("utf-8 with byte order mark, crlf") << QByteArray("\xEF\xBB\xBF") + crlf(v5).toUtf8();
    // Named so that the string outlives the call to utf16(), whose pointer is used in the copy
    // below.
    const QString wide = crlf(v5);
    QTest::newRow("utf-16le with byte order mark, crlf")
        << QByteArray("\xFF\xFE", 2) +
               QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
    QTest::newRow("regedit4 in code page 1251, crlf") << WideToCp1251(crlf(v4));
}

// Stores the same settings in each accepted encoding and checks that they read alike, both from
// the foreign file and after the store has rewritten it.
void RegistryTest::sameSettingsFromEveryForm() {
    QFETCH(QByteArray, file);
    writeFile(m_xdg->userHive(), file);

    // A failed check inside a lambda returns from the lambda only, so the caller has to ask
    // afterwards whether the test has failed.
    auto readsTheSettings = [&] {
        QCOMPARE(readDword(QStringLiteral("Language")), std::optional<uint32_t>(1));
        QCOMPARE(readDword(QStringLiteral("Category")), std::optional<uint32_t>(2));
        const auto key = RegKey::open(RootKey::CurrentUser, kKey, Access::Read);
        QVERIFY(key);
        QCOMPARE(key->query(QStringLiteral("Caption"))->data,
                 RegValue::sz(QStringLiteral("Сэрвіснае меню")).data);
        const auto names = key->query(QStringLiteral("Names"));
        QCOMPARE(names->type, RegType::MultiSz);
        QCOMPARE(names->data, RegValue::multiSz({QStringLiteral("A"), QStringLiteral("Ж-д")}).data);
    };
    readsTheSettings();
    // Without this stop the test would go on to write into a hive that did not read correctly, and
    // later failures would hide the first.
    if (QTest::currentTestFailed())
        return;

    // A write keeps every other value and leaves the file in the store's own form.
    QVERIFY(writeDword(QStringLiteral("Language"), 1));
    // Language already was 1, so nothing changed and the file keeps its exact bytes, foreign
    // encoding included.
    QCOMPARE(readFile(m_xdg->userHive()), file);
    // The first real change rewrites the whole file in UTF-8 under the version 5 header, whatever
    // it was before.
    QVERIFY(writeDword(QStringLiteral("Other"), 3));
    QVERIFY(
        readFile(m_xdg->userHive()).startsWith("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER"));
    // Another encoding is not damage, so the rewriting must not have set a copy aside.
    QVERIFY(keptCopies(m_xdg->userHive()).isEmpty());
    readsTheSettings();
}

// Creates a key at the depth limit and then tries one level more. Writer and parser must share the
// limit: a key that could be written but not parsed would make the whole hive unreadable.
void RegistryTest::keysAsDeepAsWindowsAllows() {
    const QString deepest = keyOfDepth(RegistryHive::kMaxDepth);
    auto key = RegKey::create(RootKey::CurrentUser, deepest);
    QVERIFY(key);
    QVERIFY(key->setValue(QStringLiteral("Value"), RegValue::dword(5)));
    const QByteArray before = readFile(m_xdg->userHive());
    // What was written reads back from the file itself.
    const auto reread = RegistryHiveFormat::parse(before, RootKey::CurrentUser);
    QVERIFY(reread);
    QCOMPARE(reread->value(deepest, QStringLiteral("Value"))->data, RegValue::dword(5).data);

    // One level more would make the whole file read as damaged: the store does not write it.
    QVERIFY(!RegKey::create(RootKey::CurrentUser, deepest + QStringLiteral("\\k")));
    // The refusal must come before anything reaches the disk, so the bytes are still those of the
    // last good write.
    QCOMPARE(readFile(m_xdg->userHive()), before);
}

// Pins down when the store may use its copy in memory and when it must read the file again, by
// counting opens of user.reg. The test takes the counter after each step, and drops opens of its
// own making by calling take() without using the result.
void RegistryTest::hiveIsReadOncePerVersion() {
    writeFile(m_xdg->userHive(), "Windows Registry Editor Version 5.00\n\n"
                                 "[HKEY_CURRENT_USER\\Software\\Velquor\\Test]\n"
                                 "\"Language\"=dword:00000000\n"
                                 "\"Category\"=dword:00000002\n");
    // Created after the file is written, so the opens counted start with those of the store.
    OpenCounter opens(QFileInfo(m_xdg->userHive()).absolutePath(), QStringLiteral("user.reg"));
    QVERIFY(opens.isValid());

    // What a start asks of the store: the language written again unchanged, a key that is not there,
    // then the category and the language read back.
    QVERIFY(writeDword(QStringLiteral("Language"), 0));
    QVERIFY(!RegKey::open(RootKey::CurrentUser, QStringLiteral("Software\\Velquor\\Other"), Access::Read));
    QCOMPARE(readDword(QStringLiteral("Category")), std::optional<uint32_t>(2));
    QCOMPARE(readDword(QStringLiteral("Language")), std::optional<uint32_t>(0));
    // One open serves the write and the three lookups. The write changes nothing, so it leaves the
    // file as it is and the copy stays valid.
    QCOMPARE(opens.take(), 1);

    // A change through the store keeps the copy current: the new file is not read back.
    QVERIFY(writeDword(QStringLiteral("Language"), 1));
    QCOMPARE(readDword(QStringLiteral("Language")), std::optional<uint32_t>(1));
    QCOMPARE(readDword(QStringLiteral("Category")), std::optional<uint32_t>(2));
    // Writing directly into user.reg would have counted as an open too, so zero also means that
    // the new content arrived under another name and was renamed into place.
    QCOMPARE(opens.take(), 0);

    // Another program's changes are seen: a file renamed into place, one rewritten in place with
    // another size, and one rewritten in place with the same size at a later time.
    QByteArray text = readFile(m_xdg->userHive());
    // Drops the open that readFile just made.
    opens.take();
    text.replace("\"Category\"=dword:00000002", "\"Category\"=dword:00000003");
    const QString other = m_xdg->userHive() + QStringLiteral(".new");
    // The counter compares whole names, so writing user.reg.new does not count, and neither does
    // the rename, which opens nothing.
    writeFile(other, text);
    QVERIFY(::rename(QFile::encodeName(other).constData(),
                     QFile::encodeName(m_xdg->userHive()).constData()) == 0);
    QCOMPARE(readDword(QStringLiteral("Category")), std::optional<uint32_t>(3));

    text.append("\"Extra\"=dword:00000001\n");
    // The one open belongs to the read of Category after the rename. Appending to `text` above
    // changed memory only.
    QCOMPARE(opens.take(), 1);
    writeFile(m_xdg->userHive(), text);
    // writeFile opened the hive itself. That open is dropped so that the next count shows the
    // store alone.
    opens.take();
    QCOMPARE(readDword(QStringLiteral("Extra")), std::optional<uint32_t>(1));
    QCOMPARE(opens.take(), 1);

    // Replacing one digit keeps the length, so the size cannot reveal this change.
    text.replace("\"Extra\"=dword:00000001", "\"Extra\"=dword:00000009");
    {
        // ReadWrite does not truncate: the bytes are overwritten from the start, and inode and
        // size stay as they were. Only the modification time is left to show the change.
        QFile file(m_xdg->userHive());
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
        QCOMPARE(file.write(text), text.size());
        // Buffered bytes written after the time is set would replace it with the current time.
        file.flush();
        // A full second is added explicitly, because two writes in quick succession may get the
        // same time on a file system with coarse clocks.
        QVERIFY(file.setFileTime(modified.addSecs(1), QFileDevice::FileModificationTime));
    }
    opens.take();
    QCOMPARE(readDword(QStringLiteral("Extra")), std::optional<uint32_t>(9));
    // A higher count would mean that the store read one version twice.
    QCOMPARE(opens.take(), 1);
}

void RegistryTest::writesThroughALink_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("before");

    const QByteArray hive =
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Velquor\\Test]\n"
        "\"Kept\"=dword:00000007\n";
    QTest::newRow("absolute link") << "absolute" << hive;
    QTest::newRow("relative link") << "relative" << hive;
    QTest::newRow("link to a link") << "chain" << hive;
    QTest::newRow("link to a file still to be made") << "dangling" << QByteArray();
    QTest::newRow("link to a damaged file") << "absolute" << QByteArray("[Settings]\nLanguage=1\n");
}

// Puts a link in the place of the hive and writes through the store. Renaming a new file over the
// link would destroy it, so the store has to follow the link and replace the file at its end. The
// rows vary how the link leads there and what it finds.
void RegistryTest::writesThroughALink() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, before);

    const QString dotfiles = m_xdg->path() + QStringLiteral("/dotfiles");
    const QString target = dotfiles + QStringLiteral("/tavimor.reg");
    QVERIFY(QDir().mkpath(dotfiles));
    QVERIFY(QDir().mkpath(QFileInfo(m_xdg->userHive()).absolutePath()));
    // In the dangling row the target stays absent, and the write has to create it behind the link.
    if (kind != QLatin1String("dangling"))
        writeFile(target, before);
    QString linked = target;
    // The system resolves a relative link from the folder that holds the link, here two levels
    // below the root of the test's tree.
    if (kind == QLatin1String("relative"))
        linked = QStringLiteral("../../dotfiles/tavimor.reg");
    if (kind == QLatin1String("chain")) {
        // The hive leads to current.reg, and that one by a relative link to tavimor.reg beside it.
        linked = dotfiles + QStringLiteral("/current.reg");
        QVERIFY(::symlink("tavimor.reg", QFile::encodeName(linked).constData()) == 0);
    }
    QVERIFY(::symlink(QFile::encodeName(linked).constData(),
                      QFile::encodeName(m_xdg->userHive()).constData()) == 0);

    QVERIFY(writeDword(QStringLiteral("Value"), 2));

    // The link stays as it was and leads to the changed file.
    struct stat info {};
    // lstat looks at the link itself, where stat would report the file it leads to.
    QVERIFY(::lstat(QFile::encodeName(m_xdg->userHive()).constData(), &info) == 0);
    QVERIFY(S_ISLNK(info.st_mode));
    // symLinkTarget follows one step and gives an absolute path. For the relative row that is the
    // target, for the chain it is current.reg.
    QCOMPARE(QFile::encodeName(QFile::symLinkTarget(m_xdg->userHive())),
             QFile::encodeName(QFileInfo(linked).isAbsolute() ? linked : target));
    QCOMPARE(readDword(QStringLiteral("Value")), std::optional<uint32_t>(2));
    // Reads the target by its own path, without the link and the store's copy in memory.
    const auto reread = RegistryHiveFormat::parse(readFile(target), RootKey::CurrentUser);
    QVERIFY(reread);
    QCOMPARE(reread->value(kKey, QStringLiteral("Value"))->data, RegValue::dword(2).data);
    // Two rows start without the value Kept: the dangling link and the damaged file.
    if (before.contains("Kept"))
        QCOMPARE(reread->value(kKey, QStringLiteral("Kept"))->data, RegValue::dword(7).data);
    // The target ends up readable by the user alone even if writeFile created it with wider
    // rights.
    QCOMPARE(modeOf(target), mode_t(0600));

    // A damaged file behind the link is kept beside it; nothing else is left in either folder.
    QCOMPARE(keptCopies(target).size(), before.startsWith("[Settings]") ? 1 : 0);
    if (!keptCopies(target).isEmpty())
        QCOMPARE(readFile(keptCopies(target).first()), before);
    QVERIFY(temporariesIn(dotfiles).isEmpty());
    // Temporary names derive from the name of the file being replaced, which here may be
    // tavimor.reg, so both patterns are checked.
    QVERIFY(
        QDir(dotfiles).entryList({QStringLiteral(".tavimor.reg.*")}, QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(temporariesIn(QFileInfo(m_xdg->userHive()).absolutePath()).isEmpty());
}

// Plants files as a killed writer would leave them, next to names that must be spared. The next
// write has to remove the former and nothing else.
void RegistryTest::leftoverTemporariesAreCleared() {
    QVERIFY(writeDword(QStringLiteral("Value"), 1));
    const QString folder = QFileInfo(m_xdg->userHive()).absolutePath();
    // What writers killed between creating their temporary file and renaming it leave behind, and
    // names that only look alike.
    const QStringList leftovers = {QStringLiteral(".user.reg.a1B2c3"), QStringLiteral(".user.reg.ZZZZZZ")};
    // Each name misses the pattern in one way: four characters in place of six, something after
    // the six, no leading dot, another hive's name, and again four characters.
    const QStringList others = {QStringLiteral(".user.reg.keep"), QStringLiteral(".user.reg.a1B2c3.x"),
                                QStringLiteral("user.reg.a1B2c3"), QStringLiteral(".other.reg.a1B2c3"),
                                QStringLiteral(".user.reg.lock")};
    for (const QString& name : leftovers + others)
        writeFile(folder + u'/' + name, "Windows Registry Editor Version 5.00\n");
    // "Folder" has six letters and fits the pattern, but it is a folder and must stay.
    QVERIFY(QDir(folder).mkdir(QStringLiteral(".user.reg.Folder")));

    // Value changes from 1 to 2, so this is a real write and not one skipped as unchanged.
    QVERIFY(writeDword(QStringLiteral("Value"), 2));
    for (const QString& name : leftovers)
        QVERIFY2(!QFile::exists(folder + u'/' + name), qPrintable(name));
    for (const QString& name : others)
        QVERIFY2(QFile::exists(folder + u'/' + name), qPrintable(name));
    QVERIFY(QFileInfo(folder + QStringLiteral("/.user.reg.Folder")).isDir());
    QCOMPARE(readDword(QStringLiteral("Value")), std::optional<uint32_t>(2));
}

void RegistryTest::refusedWriteKeepsThePreviousFile_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("needsUserRights");

    QTest::newRow("read-only file") << "file" << true;
    QTest::newRow("read-only folder") << "folder" << true;
    QTest::newRow("lock cannot be made") << "lock" << false;
}

// Makes the file system refuse the write in one of three ways. The store must report the failure,
// keep serving the old value and leave the file as it was. The folder gets its rights back near
// the end, since nothing inside it can be removed at mode 0500.
void RegistryTest::refusedWriteKeepsThePreviousFile() {
    QFETCH(QString, how);
    QFETCH(bool, needsUserRights);
    // The superuser may write despite the modes, so these two rows would fail for root. The lock
    // row needs no such exception.
    if (needsUserRights && ::geteuid() == 0)
        QSKIP("File modes do not stop the superuser; the lock row refuses the write for every user.");

    QVERIFY(writeDword(QStringLiteral("Value"), 1));
    const QByteArray before = readFile(m_xdg->userHive());
    const QString folder = QFileInfo(m_xdg->userHive()).absolutePath();
    // Renaming a new file over this one needs rights on the folder only, so a read-only hive is
    // protected only if the store checks the file's own mode.
    if (how == QLatin1String("file"))
        QVERIFY(::chmod(QFile::encodeName(m_xdg->userHive()).constData(), 0400) == 0);
    else if (how == QLatin1String("folder"))
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);
    else
        QVERIFY(QFile::remove(m_xdg->userHive() + QStringLiteral(".lock")) &&
                QDir().mkdir(m_xdg->userHive() + QStringLiteral(".lock")));

    // The store may refuse as early as opening for full access or as late as setting the value.
    // Both are accepted.
    auto key = RegKey::open(RootKey::CurrentUser, kKey, Access::Full);
    if (key)
        QVERIFY(!key->setValue(QStringLiteral("Value"), RegValue::dword(2)));
    QVERIFY(!writeDword(QStringLiteral("Value"), 2));
    // Reading needs none of the rights that were taken away.
    QCOMPARE(readDword(QStringLiteral("Value")), std::optional<uint32_t>(1));

    ::chmod(QFile::encodeName(folder).constData(), 0700);
    QCOMPARE(readFile(m_xdg->userHive()), before);
    // In the lock row the lock is a folder, which QDir::Files leaves out, so nothing matches.
    // Otherwise the lock file is the one match, and a temporary file left behind would raise the
    // count.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("user.reg.")).size(),
             how == QLatin1String("lock") ? 0 : 1);
}

void RegistryTest::oversizedChangeIsRefused() {
    QVERIFY(writeDword(QStringLiteral("Value"), 1));
    const QByteArray before = readFile(m_xdg->userHive());
    RegValue blob;
    blob.type = RegType::Binary;
    // A third of the limit in bytes: with two digits and a comma for each, the list alone comes to
    // about the limit, and the header, the section, Value and the line breaks push it over.
    blob.data = QByteArray(RegistryHiveFile::kMaxHiveSize / 3, 'x');
    auto key = RegKey::open(RootKey::CurrentUser, kKey, Access::Full);
    QVERIFY(key);
    // Written out, each byte takes three characters: the file would pass the limit and read as damaged.
    QVERIFY(!key->setValue(QStringLiteral("Blob"), blob));
    // The size has to be checked before the file is replaced, since the next read would set an
    // oversized hive aside and lose Value with it.
    QCOMPARE(readFile(m_xdg->userHive()), before);
    QCOMPARE(readDword(QStringLiteral("Value")), std::optional<uint32_t>(1));
}

void RegistryTest::hiveThatIsNotAFileIsLeftAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("named pipe") << "fifo";
}

// Puts a folder or a named pipe where the hive belongs. Reading must find nothing, writing must
// fail, and the object must still be there with its kind unchanged. Unlike a damaged file, it is
// neither replaced nor set aside.
void RegistryTest::hiveThatIsNotAFileIsLeftAlone() {
    QFETCH(QString, kind);
    const QString hive = m_xdg->userHive();
    QVERIFY(QDir().mkpath(QFileInfo(hive).absolutePath()));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(hive));
    else
        QVERIFY(::mkfifo(QFile::encodeName(hive).constData(), 0600) == 0);

    // A pipe with no writer must not block the reader.
    QVERIFY(!RegKey::open(RootKey::CurrentUser, kKey, Access::Read));
    // Renaming a file over a pipe would succeed, so the store itself has to look at the kind
    // before it writes.
    QVERIFY(!writeDword(QStringLiteral("Value"), 1));
    struct stat info {};
    QVERIFY(::lstat(QFile::encodeName(hive).constData(), &info) == 0);
    QCOMPARE(bool(S_ISDIR(info.st_mode)), kind == QLatin1String("folder"));
    QCOMPARE(bool(S_ISFIFO(info.st_mode)), kind == QLatin1String("fifo"));
    QVERIFY(!QFile::exists(hive + QStringLiteral(".bad")));
}

// Runs four processes that add 25 values each to the same key and then looks for all 100. A change
// rewrites the whole hive, so a writer that did not hold the lock from reading to renaming would
// erase what another had just added.
void RegistryTest::concurrentWritersLoseNothing() {
    constexpr int kWriters = 4;
    constexpr int kValuesEach = 25;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        auto process = std::make_unique<QProcess>();
        // The path of the writer program comes from the build as a macro.
        process->setProgram(QStringLiteral(REGISTRY_WRITER));
        // The prefix keeps the writers' names apart, so an absent value can only mean a lost
        // update.
        process->setArguments({QStringLiteral("w%1_").arg(w), QString::number(kValuesEach)});
        writers.push_back(std::move(process));
    }
    // The processes are prepared first and started together, so that their writes overlap.
    for (auto& process : writers)
        process->start();
    for (auto& process : writers) {
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }
    const auto key = RegKey::open(RootKey::CurrentUser, QStringLiteral("Software\\Race"), Access::Read);
    QVERIFY(key);
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kValuesEach; ++i) {
            // The number is also the value: w2_13 must hold 13.
            const QString name = QStringLiteral("w%1_%2").arg(w).arg(i);
            const auto value = key->query(name);
            QVERIFY2(value, qPrintable(name + " was lost"));
            QCOMPARE(value->data, RegValue::dword(static_cast<uint32_t>(i)).data);
        }
    }
}

// Kills a writer at a random moment, 200 times over, and checks after each kill that the hive is
// complete, holds the last confirmed number or the one after it, and has gathered no temporary
// files. The hive is carried over from round to round, so harm done in one round would show in the
// next.
void RegistryTest::killedWritersLeaveTheHiveWhole() {
    // A value the writers never touch: a hive torn by a kill would lose it.
    QVERIFY(writeDword(QStringLiteral("Kept"), 7));
    const QString folder = QFileInfo(m_xdg->userHive()).absolutePath();
    // The seed appears in the failure messages, so the delays of a failed run can be drawn again.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    constexpr int kKills = 200;
    int cutShort = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess writer;
        writer.start(QStringLiteral(REGISTRY_WRITER),
                     {QStringLiteral("--counter"), QStringLiteral("Counter")});
        QVERIFY(writer.waitForStarted());
        // The first number shows that the writer is past its start and among its writes.
        QVERIFY(writer.waitForReadyRead(10000));
        // Waits between 0 and 19,999 microseconds, so that the kills fall at different points of
        // the write.
        QThread::usleep(random.bounded(20000u));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(10000));
        // Shows that the kill ended the writer, and not an error of its own.
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        // The last number reported written; the write after it may have been renamed into place or not.
        const QList<QByteArray> lines = writer.readAllStandardOutput().split('\n');
        // Each number ends with a line break, so the last piece of the split is either empty or a
        // number cut short. Output of 1, 2 and 3 splits into four pieces, and the one before the
        // last is the 3.
        QVERIFY(lines.size() >= 2);
        const uint32_t confirmed = lines.at(lines.size() - 2).toUInt();
        const QString where = QStringLiteral("kill %1 (seed %2)").arg(kill).arg(seed);
        // Loads the file directly, because through a key a damaged hive would look just like one
        // without the key.
        QVERIFY2(RegistryHiveFile::load(m_xdg->userHive(), RootKey::CurrentUser).state ==
                     RegistryHiveFile::State::Parsed,
                 qPrintable(where));
        const auto key = RegKey::open(RootKey::CurrentUser, QStringLiteral("Software\\Race"), Access::Read);
        QVERIFY2(key, qPrintable(where));
        const auto stored = key->query(QStringLiteral("Counter"));
        QVERIFY2(stored && stored->toDword(), qPrintable(where));
        const uint32_t number = *stored->toDword();
        // If 41 was the last number printed, 41 or 42 may be stored. A lower number would be a
        // lost write, a higher one a write made without being reported.
        QVERIFY2(number == confirmed || number == confirmed + 1,
                 qPrintable(where + QStringLiteral(": %1 stored after %2").arg(number).arg(confirmed)));
        QCOMPARE(readDword(QStringLiteral("Kept")), std::optional<uint32_t>(7));
        // Each writer's first write cleared what the one before left, so at most its own is here.
        const qsizetype left = temporariesIn(folder).size();
        QVERIFY2(left <= 1, qPrintable(where + QStringLiteral(": %1 temporary files").arg(left)));
        // A temporary file still present means that the kill fell between its creation and its
        // renaming.
        cutShort += int(left);
    }
    // The next write, here the first of a new start, leaves none.
    QVERIFY(writeDword(QStringLiteral("Kept"), 8));
    QVERIFY(temporariesIn(folder).isEmpty());
    // Reported for information only. How many kills land inside a write depends on timing, so no
    // minimum is demanded.
    qInfo("%d of %d kills cut a write short", cutShort, kKills);
}

// The machine root can be read but not changed: a key opened for reading refuses to set a value,
// and opening for full access or creating a key fails outright. The bytes of the file are compared
// at the end.
void RegistryTest::machineHiveIsReadOnly() {
    writeFile(m_xdg->machineHive(),
              "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vendor]\n"
              "\"Setting\"=\"on\"\n");
    const QByteArray before = readFile(m_xdg->machineHive());

    auto key = RegKey::open(RootKey::LocalMachine, QStringLiteral("software\\vendor"), Access::Read);
    QVERIFY(key);
    QCOMPARE(key->query(QStringLiteral("Setting"))->data, RegValue::sz(QStringLiteral("on")).data);
    QVERIFY(!key->setValue(QStringLiteral("Setting"), RegValue::sz(QStringLiteral("off"))));
    QVERIFY(!RegKey::open(RootKey::LocalMachine, QStringLiteral("Software\\Vendor"), Access::Full));
    QVERIFY(!RegKey::create(RootKey::LocalMachine, QStringLiteral("Software\\Other")));
    QCOMPARE(readFile(m_xdg->machineHive()), before);
    // The machine hive is not the user's.
    QVERIFY(!RegKey::open(RootKey::CurrentUser, QStringLiteral("Software\\Vendor"), Access::Read));
}

// Fills a firmware folder by hand and checks the values the store derives from it, then adds a
// machine hive that defines one of them. The hive must win for that value, and the firmware still
// supplies the rest.
void RegistryTest::machineFileWinsOverFirmware() {
    const QString firmware = m_xdg->path() + QStringLiteral("/dmi");
    // The firmware files end with a line break, which must not reach the value.
    writeFile(firmware + QStringLiteral("/bios_vendor"), "innotek GmbH\n");
    writeFile(firmware + QStringLiteral("/bios_version"), "VirtualBox\n");
    // A file with nothing but a line break counts as empty. With it, the value Identifier must be
    // absent below and not present as an empty text.
    writeFile(firmware + QStringLiteral("/product_name"), "\n");
    writeFile(firmware + QStringLiteral("/board_vendor"), "Oracle Corporation\n");
    writeFile(firmware + QStringLiteral("/board_name"), "VirtualBox\n");
    RegistryFirmware::SetFirmwareInfoDir(firmware);

    const QString system = QStringLiteral("HARDWARE\\DESCRIPTION\\System");
    // Keys that come from firmware have existing parents too, and ignore case like those from a
    // file.
    QVERIFY(RegKey::open(RootKey::LocalMachine, QStringLiteral("hardware\\description"), Access::Read));
    auto key = RegKey::open(RootKey::LocalMachine, system, Access::Read);
    QVERIFY(key);
    // The BIOS vendor and version become the two entries of one multi string. The board's vendor
    // and name do the same for VideoBiosVersion.
    QCOMPARE(key->query(QStringLiteral("SystemBiosVersion"))->data,
             RegValue::multiSz({QStringLiteral("innotek GmbH"), QStringLiteral("VirtualBox")}).data);
    QCOMPARE(key->query(QStringLiteral("videobiosversion"))->data,
             RegValue::multiSz({QStringLiteral("Oracle Corporation"), QStringLiteral("VirtualBox")}).data);
    QVERIFY(!key->valueExists(QStringLiteral("Identifier")));

    // The file appears while `key` is already open. The queries below use that same key, so each
    // of them has to consult the store's current state and not what was there at opening.
    writeFile(m_xdg->machineHive(), "Windows Registry Editor Version 5.00\n\n"
                                    "[HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System]\n"
                                    "\"SystemBiosVersion\"=hex(7):41,00,00,00,00,00\n");
    // The bytes are A, its zero and the zero that ends the list, so the result has one entry and
    // the firmware's two are gone, not merged.
    QCOMPARE(key->query(QStringLiteral("SystemBiosVersion"))->data,
             RegValue::multiSz({QStringLiteral("A")}).data);
    // The hive wins value by value: it defines the same key but not this value, so the firmware
    // still answers.
    QCOMPARE(key->query(QStringLiteral("VideoBiosVersion"))->data,
             RegValue::multiSz({QStringLiteral("Oracle Corporation"), QStringLiteral("VirtualBox")}).data);
}

QTEST_GUILESS_MAIN(RegistryTest)
#include "Registry_test.moc"
