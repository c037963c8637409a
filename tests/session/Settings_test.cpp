/*
 * Checks how Settings reads and writes the user's registry key, with most tests storing values
 * directly through RegKey and reading them back through Settings, or the reverse. init gives each
 * test row a new ScopedXdg and cleanup drops it, so no row depends on what another stored. The
 * tests fix three rules: a missing value gives a default, a value of the wrong type or size is not
 * taken for a real one, and a write touches only the values it is meant for. A write that cannot
 * be carried out leaves the hive file unchanged.
 */
#include "common/ScopedXdg.h"
#include "platform/Registry.h"
#include "session/AppState.h"
#include "session/HiddenNames.h"
#include "session/Session.h"
#include "session/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Setting { Language, Category };

// Type and bytes are set independently, so tests can build values whose data does not fit their
// type, such as a Dword of two bytes.
RegValue raw(uint32_t type, const QByteArray& data) {
    RegValue value;
    value.type = type;
    value.data = data;
    return value;
}

uint8_t read(Setting setting) {
    return setting == Setting::Language ? Settings::language() : Settings::category();
}

// A failed QVERIFY returns from this helper only; the calling test is marked as failed but carries
// on.
void store(const QString& name, const RegValue& value) {
    auto key = RegKey::create(RootKey::CurrentUser, Settings::keyPath());
    QVERIFY(key);
    QVERIFY(key->setValue(name, value));
}

// A file that cannot be opened reads as empty, the same as an existing empty file.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QTest columns need a metatype for Setting. The macro has to stand at global scope and before the
// first addColumn<Setting>.
Q_DECLARE_METATYPE(Setting)

class SettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstStartReadsDefaultsAndFirstWriteCreatesTheKey();
    void storedValueReadsThroughItsLowestByte_data();
    void storedValueReadsThroughItsLowestByte();
    void writesStoreTheByteAsDword();
    void languageOtherThanBelarusianPicksRussian();
    void refusedWriteLeavesTheStoreAsItWas_data();
    void refusedWriteLeavesTheStoreAsItWas();
    void resetForgetsCategoryAndLicenceOnly();
    void resetWithoutKeyDoesNothing();
    void shownVersionReadsTextOnly_data();
    void shownVersionReadsTextOnly();
    void dontShowFlagReadsDwordOnly_data();
    void dontShowFlagReadsDwordOnly();
    void updateValuesWithoutKeyReadAsAbsent();
    void updateWritesCreateTheKeyAndTouchOnlyTheirValue();

private:
    std::unique_ptr<ScopedXdg> m_xdg;
};

void SettingsTest::init() {
    // Qt Test calls init before each data row, not just once per test function.
    m_xdg = std::make_unique<ScopedXdg>();
}

void SettingsTest::cleanup() {
    m_xdg.reset();
}

void SettingsTest::firstStartReadsDefaultsAndFirstWriteCreatesTheKey() {
    QCOMPARE(read(Setting::Language), uint8_t(0));
    QCOMPARE(read(Setting::Category), uint8_t(1));
    // The two reads above must not have created the key as a side effect.
    QVERIFY(!RegKey::open(RootKey::CurrentUser, Settings::keyPath(), Access::Read));

    Settings::setLanguage(1);
    QVERIFY(RegKey::open(RootKey::CurrentUser, Settings::keyPath(), Access::Read));
    QCOMPARE(read(Setting::Language), uint8_t(1));
    // The key exists now but holds no category, so this covers the default for a missing value
    // rather than a missing key.
    QCOMPARE(read(Setting::Category), uint8_t(1));

    Settings::setCategory(2);
    QCOMPARE(read(Setting::Category), uint8_t(2));
    QCOMPARE(read(Setting::Language), uint8_t(1));
}

// Only a Dword of exactly four bytes counts; anything else gives the default, 0 for language and 1
// for category. Of a valid number the lowest byte is returned without a range check: 257 is 0x101
// and reads as 1, 0x202 reads as 2, and category 3 comes back as 3.
void SettingsTest::storedValueReadsThroughItsLowestByte_data() {
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<RegValue>("stored");
    QTest::addColumn<int>("expected");

    QTest::newRow("language Belarusian") << Setting::Language << RegValue::dword(1) << 1;
    QTest::newRow("language 2 reaches the caller") << Setting::Language << RegValue::dword(2) << 2;
    QTest::newRow("language 257 reads as 1") << Setting::Language << RegValue::dword(257) << 1;
    QTest::newRow("language as text") << Setting::Language << RegValue::sz("1") << 0;
    // These are the same four bytes that dword(1) stores, so the type alone decides.
    QTest::newRow("language as binary")
        << Setting::Language << raw(RegType::Binary, QByteArray("\1\0\0\0", 4)) << 0;
    QTest::newRow("category BC") << Setting::Category << RegValue::dword(2) << 2;
    QTest::newRow("category 3 reaches the caller") << Setting::Category << RegValue::dword(3) << 3;
    QTest::newRow("category 0x202 reads as 2") << Setting::Category << RegValue::dword(0x202) << 2;
    QTest::newRow("category 0 is kept") << Setting::Category << RegValue::dword(0) << 0;
    QTest::newRow("category as text") << Setting::Category << RegValue::sz("2") << 1;
    // The first byte is 2 in this row and the next, so a reader that ignored the size would return
    // 2 instead of the default 1.
    QTest::newRow("category dword of two bytes")
        << Setting::Category << raw(RegType::Dword, QByteArray("\2\0", 2)) << 1;
    QTest::newRow("category dword of eight bytes")
        << Setting::Category << raw(RegType::Dword, QByteArray("\2\0\0\0\0\0\0\0", 8)) << 1;
}

void SettingsTest::storedValueReadsThroughItsLowestByte() {
    QFETCH(Setting, setting);
    QFETCH(RegValue, stored);
    QFETCH(int, expected);

    store(setting == Setting::Language ? HiddenNames::languageValue() : HiddenNames::categoryValue(), stored);
    QCOMPARE(int(read(setting)), expected);
}

void SettingsTest::writesStoreTheByteAsDword() {
    Settings::setCategory(255);
    Settings::setLanguage(0);
    const auto key = RegKey::open(RootKey::CurrentUser, Settings::keyPath(), Access::Read);
    QVERIFY(key);
    const auto category = key->query(HiddenNames::categoryValue());
    QVERIFY(category);
    QCOMPARE(category->type, RegType::Dword);
    // The byte is widened without a sign: 255 is stored as ff 00 00 00, lowest byte first, not as
    // ff ff ff ff.
    QCOMPARE(category->data, QByteArray("\xff\0\0\0", 4));
    const auto language = key->query(HiddenNames::languageValue());
    QVERIFY(language);
    // Language 0 equals the default but is still written out as a value.
    QCOMPARE(language->data, QByteArray(4, '\0'));
}

// The session keeps the stored 2 as it is; only Pick decides, and it takes the second text for 1
// and the first for 2. LoadLanguage follows each write so that the session takes up the new value.
void SettingsTest::languageOtherThanBelarusianPicksRussian() {
    Session session;
    Settings::setLanguage(2);
    session.LoadLanguage();
    QCOMPARE(session.Language(), uint8_t(2));
    QCOMPARE(session.Pick("Предупреждение", "Папярэджанне"), QStringLiteral("Предупреждение"));

    Settings::setLanguage(1);
    session.LoadLanguage();
    QCOMPARE(session.Pick("Предупреждение", "Папярэджанне"), QStringLiteral("Папярэджанне"));
}

void SettingsTest::refusedWriteLeavesTheStoreAsItWas_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("needsUserRights");

    QTest::newRow("read-only hive file") << "file" << true;
    QTest::newRow("read-only hive folder") << "folder" << true;
    QTest::newRow("lock file replaced by a folder") << "lock" << false;
    QTest::newRow("hive folder is a file") << "blocked" << false;
}

void SettingsTest::refusedWriteLeavesTheStoreAsItWas() {
    QFETCH(QString, how);
    QFETCH(bool, needsUserRights);
    if (needsUserRights && ::geteuid() == 0)
        QSKIP("File modes do not stop the superuser; the other rows refuse the write for every user.");

    const QString hive = m_xdg->userHive();
    const QString folder = QFileInfo(hive).absolutePath();
    uint8_t expectedLanguage = 1;
    // Here a plain file takes the folder's place before anything is stored, so the defaults are
    // expected: language 0 and category 1. The other rows first store 1 and 2 and then block
    // further writes.
    if (how == QLatin1String("blocked")) {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        expectedLanguage = 0;
    } else {
        Settings::setLanguage(1);
        Settings::setCategory(2);
        if (how == QLatin1String("file")) {
            QVERIFY(::chmod(QFile::encodeName(hive).constData(), 0400) == 0);
        } else if (how == QLatin1String("folder")) {
            // Mode 0500 still lets the owner enter and list the folder but not create, rename or
            // remove entries in it.
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);
        } else {
            // The removal is verified, so this row also relies on the earlier writes having left a
            // lock file behind. A folder of that name cannot be opened for writing.
            QVERIFY(QFile::remove(hive + QStringLiteral(".lock")));
            QVERIFY(QDir().mkdir(hive + QStringLiteral(".lock")));
        }
    }
    // Taken after the setup, so the comparison at the end covers only the refused calls.
    const QByteArray before = readFile(hive);

    // No call may report anything or stop the caller.
    Settings::setLanguage(0);
    Settings::reset();
    Settings::setShownVersion(QStringLiteral("18.1.9"));
    Settings::setDontShowFlag();
    Settings::deleteDontShowFlag();

    QCOMPARE(read(Setting::Language), expectedLanguage);
    QCOMPARE(read(Setting::Category), uint8_t(how == QLatin1String("blocked") ? 1 : 2));
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // Comparing the bytes also covers the version and the flag, which the two reads above do not
    // look at.
    QCOMPARE(readFile(hive), before);
}

void SettingsTest::resetForgetsCategoryAndLicenceOnly() {
    Settings::setLanguage(1);
    Settings::setCategory(2);
    store(QStringLiteral("LicenseAgreementVersion"), RegValue::sz(QStringLiteral("18")));
    store(QStringLiteral("DontShowAppUpd"), RegValue::dword(1));

    Settings::reset();

    QCOMPARE(read(Setting::Category), uint8_t(1));
    QCOMPARE(read(Setting::Language), uint8_t(1));
    const auto key = RegKey::open(RootKey::CurrentUser, Settings::keyPath(), Access::Read);
    QVERIFY(key);
    // Reading category as 1 does not prove the deletion, since a stored 1 would read the same;
    // hence the check for the value itself.
    QVERIFY(!key->valueExists(HiddenNames::categoryValue()));
    QVERIFY(!key->valueExists(QStringLiteral("LicenseAgreementVersion")));
    QVERIFY(key->valueExists(QStringLiteral("DontShowAppUpd")));
}

// Unlike deleteDontShowFlag, which creates a missing key, reset must leave no hive file behind.
void SettingsTest::resetWithoutKeyDoesNothing() {
    Settings::reset();
    QVERIFY(!QFile::exists(m_xdg->userHive()));
    QVERIFY(!RegKey::open(RootKey::CurrentUser, Settings::keyPath(), Access::Read));
    QCOMPARE(read(Setting::Category), uint8_t(1));
}

// An empty optional means that a value is there but is not text. Empty text is readable and gives
// an empty string.
void SettingsTest::shownVersionReadsTextOnly_data() {
    QTest::addColumn<RegValue>("stored");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text") << RegValue::sz("18.1.9") << true << "18.1.9";
    QTest::newRow("text beyond code page 1251") << RegValue::sz("18.1.9 ✓") << true << "18.1.9 ✓";
    QTest::newRow("empty text") << RegValue::sz("") << true << "";
    QTest::newRow("expandable text") << raw(RegType::ExpandSz, RegValue::sz("18.1.9").data) << true
                                     << "18.1.9";
    QTest::newRow("a number") << RegValue::dword(18) << false << "";
    // An octal escape takes at most three digits, so the bytes are 31 00 38 00, which is "18" in
    // UTF-16. Only the type makes this value unreadable.
    QTest::newRow("binary") << raw(RegType::Binary, QByteArray("1\0008\0", 4)) << false << "";
    QTest::newRow("a list of texts") << RegValue::multiSz({"18.1.9"}) << false << "";
}

void SettingsTest::shownVersionReadsTextOnly() {
    QFETCH(RegValue, stored);
    QFETCH(bool, readable);
    QFETCH(QString, expected);

    store(QStringLiteral("ShowAppUpdVer"), stored);
    const std::optional<QString> version = Settings::shownVersion();
    QCOMPARE(version.has_value(), readable);
    // Dereferencing an empty optional is undefined, and expected is just a filler in the
    // unreadable rows.
    if (readable)
        QCOMPARE(*version, expected);
}

void SettingsTest::dontShowFlagReadsDwordOnly_data() {
    QTest::addColumn<RegValue>("stored");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("expected");

    QTest::newRow("1") << RegValue::dword(1) << true << true;
    QTest::newRow("0") << RegValue::dword(0) << true << false;
    // The whole number counts, not its lowest byte as for language and category: 0x100 has a
    // lowest byte of 0 and still reads as true.
    QTest::newRow("any other number") << RegValue::dword(0x100) << true << true;
    QTest::newRow("text") << RegValue::sz("1") << false << false;
    QTest::newRow("binary of four bytes")
        << raw(RegType::Binary, QByteArray("\1\0\0\0", 4)) << false << false;
    QTest::newRow("number of two bytes") << raw(RegType::Dword, QByteArray("\1\0", 2)) << false << false;
}

void SettingsTest::dontShowFlagReadsDwordOnly() {
    QFETCH(RegValue, stored);
    QFETCH(bool, readable);
    QFETCH(bool, expected);

    store(QStringLiteral("DontShowAppUpd"), stored);
    const std::optional<bool> declined = Settings::dontShowFlag();
    QCOMPARE(declined.has_value(), readable);
    if (readable)
        QCOMPARE(*declined, expected);
}

// Absent is not the same as unreadable: a missing key or value gives a filled optional holding an
// empty string or false. QString compares null and empty as equal, so this does not tell those two
// apart.
void SettingsTest::updateValuesWithoutKeyReadAsAbsent() {
    QCOMPARE(Settings::shownVersion(), std::optional<QString>(QString()));
    QCOMPARE(Settings::dontShowFlag(), std::optional<bool>(false));
    // The key without the values.
    Settings::setLanguage(1);
    QCOMPARE(Settings::shownVersion(), std::optional<QString>(QString()));
    QCOMPARE(Settings::dontShowFlag(), std::optional<bool>(false));
}

void SettingsTest::updateWritesCreateTheKeyAndTouchOnlyTheirValue() {
    // Even the delete creates the key when it is missing.
    Settings::deleteDontShowFlag();
    QVERIFY(RegKey::open(RootKey::CurrentUser, Settings::keyPath(), Access::Read));

    Settings::setCategory(2);
    Settings::setDontShowFlag();
    Settings::setShownVersion(QStringLiteral("18.1.9 бета"));
    const auto key = RegKey::open(RootKey::CurrentUser, Settings::keyPath(), Access::Read);
    QVERIFY(key);
    const auto flag = key->query(QStringLiteral("DontShowAppUpd"));
    QVERIFY(flag);
    QCOMPARE(flag->type, RegType::Dword);
    QCOMPARE(flag->data, QByteArray("\1\0\0\0", 4));
    const auto version = key->query(QStringLiteral("ShowAppUpdVer"));
    QVERIFY(version);
    QCOMPARE(version->type, RegType::Sz);
    QCOMPARE(Settings::shownVersion(), std::optional<QString>(QStringLiteral("18.1.9 бета")));
    QCOMPARE(Settings::dontShowFlag(), std::optional<bool>(true));

    Settings::deleteDontShowFlag();
    // key was opened before this deletion, so an open handle must also see changes made later
    // through Settings.
    QVERIFY(!key->valueExists(QStringLiteral("DontShowAppUpd")));
    QCOMPARE(Settings::dontShowFlag(), std::optional<bool>(false));
    QCOMPARE(Settings::shownVersion(), std::optional<QString>(QStringLiteral("18.1.9 бета")));
    // Category, like the version above, was written before the flag was deleted and must survive
    // that.
    QCOMPARE(read(Setting::Category), uint8_t(2));
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "Settings_test.moc"
