#include "common/ScopedXdg.h"
#include "platform/Registry.h"
#include "platform/RegistryFirmware.h"
#include "platform/RegistryHiveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kKey = QStringLiteral("Software\\Velquor\\Test");

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

std::optional<uint32_t> readDword(const QString& name) {
    const auto key = RegKey::open(RootKey::CurrentUser, kKey, Access::Read);
    if (!key)
        return std::nullopt;
    const auto value = key->query(name);
    if (!value || value->type != RegType::Dword || value->data.size() != 4)
        return std::nullopt;
    uint32_t number = 0;
    memcpy(&number, value->data.constData(), 4);
    return number;
}

bool writeDword(const QString& name, uint32_t number) {
    auto key = RegKey::create(RootKey::CurrentUser, kKey);
    return key && key->setValue(name, RegValue::dword(number));
}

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
    void valuesRoundTripThroughTheFile();
    void deleteValueReportsWhetherThereWasOne();
    void readAccessCannotWrite();
    void newFilesAreForTheUserAlone();
    void damagedHiveIsKeptAside_data();
    void damagedHiveIsKeptAside();
    void refusedWriteKeepsThePreviousFile_data();
    void refusedWriteKeepsThePreviousFile();
    void oversizedChangeIsRefused();
    void hiveThatIsNotAFileIsLeftAlone_data();
    void hiveThatIsNotAFileIsLeftAlone();
    void concurrentWritersLoseNothing();
    void machineHiveIsReadOnly();
    void machineFileWinsOverFirmware();

private:
    std::unique_ptr<ScopedXdg> m_xdg;
};

void RegistryTest::init() {
    m_xdg = std::make_unique<ScopedXdg>();
    RegistryFirmware::SetFirmwareInfoDir(m_xdg->path() + QStringLiteral("/no-firmware"));
}

void RegistryTest::cleanup() {
    RegistryFirmware::SetFirmwareInfoDir(QString());
    m_xdg.reset();
}

void RegistryTest::keysExistWithTheirParentsAndIgnoreCase() {
    QVERIFY(!RegKey::open(RootKey::CurrentUser, kKey, Access::Read));
    QVERIFY(!QFile::exists(m_xdg->userHive()));

    QVERIFY(RegKey::create(RootKey::CurrentUser, kKey));
    QVERIFY(QFile::exists(m_xdg->userHive()));
    QVERIFY(RegKey::open(RootKey::CurrentUser, QStringLiteral("SOFTWARE\\velquor\\TEST"), Access::Read));
    QVERIFY(RegKey::open(RootKey::CurrentUser, QStringLiteral("Software\\Velquor"), Access::Full));
    QVERIFY(RegKey::open(RootKey::CurrentUser, QStringLiteral("Software"), Access::Read));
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
    QVERIFY2(text.contains(R"("Text"="C:\\Dravelon\\\"quoted\" «Сэрвіснае»")"), text.constData());
    QVERIFY2(text.contains("\"Multi\"=hex(7):6f,00,6e,00,65,00,00,00,00,00,42,04,40,04,38,04,00,00,00,00\n"),
             text.constData());
}

void RegistryTest::deleteValueReportsWhetherThereWasOne() {
    QVERIFY(writeDword(QStringLiteral("Gone"), 1));
    QVERIFY(writeDword(QStringLiteral("Kept"), 2));
    auto key = RegKey::open(RootKey::CurrentUser, kKey, Access::Full);
    QVERIFY(key);
    QVERIFY(key->deleteValue(QStringLiteral("GONE")));
    QVERIFY(!key->deleteValue(QStringLiteral("Gone")));
    QVERIFY(!key->deleteValue(QStringLiteral("Never")));
    QCOMPARE(readDword(QStringLiteral("Gone")), std::nullopt);
    QCOMPARE(readDword(QStringLiteral("Kept")), std::optional<uint32_t>(2));
    // The key outlives its last value.
    QVERIFY(key->deleteValue(QStringLiteral("Kept")));
    QVERIFY(RegKey::open(RootKey::CurrentUser, kKey, Access::Read));
}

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
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    QTest::newRow("binary") << binary;
    QTest::newRow("cut in the middle of a value")
        << QByteArray("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Velquor\\Test]\n"
                      "\"Value\"=dword:0000");
    // A well-formed file beyond the size limit is not read at all.
    QByteArray huge = "Windows Registry Editor Version 5.00\n\n";
    huge += QByteArray(RegistryHiveFile::kMaxHiveSize, ';').append('\n');
    QTest::newRow("larger than the limit") << huge;
}

void RegistryTest::damagedHiveIsKeptAside() {
    QFETCH(QByteArray, damaged);
    writeFile(m_xdg->userHive(), damaged);

    QVERIFY(!RegKey::open(RootKey::CurrentUser, kKey, Access::Read));
    QCOMPARE(readDword(QStringLiteral("Value")), std::nullopt);
    QVERIFY(writeDword(QStringLiteral("Value"), 3));

    QCOMPARE(readFile(m_xdg->userHive() + QStringLiteral(".bad")), damaged);
    QCOMPARE(readDword(QStringLiteral("Value")), std::optional<uint32_t>(3));
    // Later writes leave the kept copy alone.
    QVERIFY(writeDword(QStringLiteral("Other"), 4));
    QCOMPARE(readFile(m_xdg->userHive() + QStringLiteral(".bad")).size(), damaged.size());
    QCOMPARE(readDword(QStringLiteral("Value")), std::optional<uint32_t>(3));
}

void RegistryTest::refusedWriteKeepsThePreviousFile_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("needsUserRights");

    QTest::newRow("read-only file") << "file" << true;
    QTest::newRow("read-only folder") << "folder" << true;
    QTest::newRow("lock cannot be made") << "lock" << false;
}

void RegistryTest::refusedWriteKeepsThePreviousFile() {
    QFETCH(QString, how);
    QFETCH(bool, needsUserRights);
    if (needsUserRights && ::geteuid() == 0)
        QSKIP("File modes do not stop the superuser; the lock row refuses the write for every user.");

    QVERIFY(writeDword(QStringLiteral("Value"), 1));
    const QByteArray before = readFile(m_xdg->userHive());
    const QString folder = QFileInfo(m_xdg->userHive()).absolutePath();
    if (how == QLatin1String("file"))
        QVERIFY(::chmod(QFile::encodeName(m_xdg->userHive()).constData(), 0400) == 0);
    else if (how == QLatin1String("folder"))
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);
    else
        QVERIFY(QFile::remove(m_xdg->userHive() + QStringLiteral(".lock")) &&
                QDir().mkdir(m_xdg->userHive() + QStringLiteral(".lock")));

    auto key = RegKey::open(RootKey::CurrentUser, kKey, Access::Full);
    if (key)
        QVERIFY(!key->setValue(QStringLiteral("Value"), RegValue::dword(2)));
    QVERIFY(!writeDword(QStringLiteral("Value"), 2));
    QCOMPARE(readDword(QStringLiteral("Value")), std::optional<uint32_t>(1));

    ::chmod(QFile::encodeName(folder).constData(), 0700);
    QCOMPARE(readFile(m_xdg->userHive()), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("user.reg.")).size(),
             how == QLatin1String("lock") ? 0 : 1);
}

void RegistryTest::oversizedChangeIsRefused() {
    QVERIFY(writeDword(QStringLiteral("Value"), 1));
    const QByteArray before = readFile(m_xdg->userHive());
    RegValue blob;
    blob.type = RegType::Binary;
    blob.data = QByteArray(RegistryHiveFile::kMaxHiveSize / 3, 'x');
    auto key = RegKey::open(RootKey::CurrentUser, kKey, Access::Full);
    QVERIFY(key);
    // Written out, each byte takes three characters: the file would pass the limit and read as damaged.
    QVERIFY(!key->setValue(QStringLiteral("Blob"), blob));
    QCOMPARE(readFile(m_xdg->userHive()), before);
    QCOMPARE(readDword(QStringLiteral("Value")), std::optional<uint32_t>(1));
}

void RegistryTest::hiveThatIsNotAFileIsLeftAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("named pipe") << "fifo";
}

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
    QVERIFY(!writeDword(QStringLiteral("Value"), 1));
    struct stat info {};
    QVERIFY(::lstat(QFile::encodeName(hive).constData(), &info) == 0);
    QCOMPARE(bool(S_ISDIR(info.st_mode)), kind == QLatin1String("folder"));
    QCOMPARE(bool(S_ISFIFO(info.st_mode)), kind == QLatin1String("fifo"));
    QVERIFY(!QFile::exists(hive + QStringLiteral(".bad")));
}

void RegistryTest::concurrentWritersLoseNothing() {
    constexpr int kWriters = 4;
    constexpr int kValuesEach = 25;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        auto process = std::make_unique<QProcess>();
        process->setProgram(QStringLiteral(REGISTRY_WRITER));
        process->setArguments({QStringLiteral("w%1_").arg(w), QString::number(kValuesEach)});
        writers.push_back(std::move(process));
    }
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
            const QString name = QStringLiteral("w%1_%2").arg(w).arg(i);
            const auto value = key->query(name);
            QVERIFY2(value, qPrintable(name + " was lost"));
            QCOMPARE(value->data, RegValue::dword(static_cast<uint32_t>(i)).data);
        }
    }
}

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

void RegistryTest::machineFileWinsOverFirmware() {
    const QString firmware = m_xdg->path() + QStringLiteral("/dmi");
    writeFile(firmware + QStringLiteral("/bios_vendor"), "innotek GmbH\n");
    writeFile(firmware + QStringLiteral("/bios_version"), "VirtualBox\n");
    writeFile(firmware + QStringLiteral("/product_name"), "\n");
    writeFile(firmware + QStringLiteral("/board_vendor"), "Oracle Corporation\n");
    writeFile(firmware + QStringLiteral("/board_name"), "VirtualBox\n");
    RegistryFirmware::SetFirmwareInfoDir(firmware);

    const QString system = QStringLiteral("HARDWARE\\DESCRIPTION\\System");
    QVERIFY(RegKey::open(RootKey::LocalMachine, QStringLiteral("hardware\\description"), Access::Read));
    auto key = RegKey::open(RootKey::LocalMachine, system, Access::Read);
    QVERIFY(key);
    QCOMPARE(key->query(QStringLiteral("SystemBiosVersion"))->data,
             RegValue::multiSz({QStringLiteral("innotek GmbH"), QStringLiteral("VirtualBox")}).data);
    QCOMPARE(key->query(QStringLiteral("videobiosversion"))->data,
             RegValue::multiSz({QStringLiteral("Oracle Corporation"), QStringLiteral("VirtualBox")}).data);
    QVERIFY(!key->valueExists(QStringLiteral("Identifier")));

    writeFile(m_xdg->machineHive(), "Windows Registry Editor Version 5.00\n\n"
                                    "[HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System]\n"
                                    "\"SystemBiosVersion\"=hex(7):41,00,00,00,00,00\n");
    QCOMPARE(key->query(QStringLiteral("SystemBiosVersion"))->data,
             RegValue::multiSz({QStringLiteral("A")}).data);
    QCOMPARE(key->query(QStringLiteral("VideoBiosVersion"))->data,
             RegValue::multiSz({QStringLiteral("Oracle Corporation"), QStringLiteral("VirtualBox")}).data);
}

QTEST_GUILESS_MAIN(RegistryTest)
#include "Registry_test.moc"
