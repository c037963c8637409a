/*
 * Checks the command line built for the training program and the registry marker that is flipped
 * around a launch. For a marker case, prepare() writes the starting state into the user hive under
 * a ScopedXdg; the test then calls ReadMarkerState, MarkLaunchStarted and MarkLaunchEnded in that
 * order and compares marker values or the raw bytes of the hive file. The start and end calls take
 * no arguments yet depend on each other: an end with no armed start before it must write nothing.
 */
#include "menu/Launcher.h"
#include "platform/Registry.h"
#include "session/HiddenNames.h"

#include "common/ScopedXdg.h"

#include <QFile>
#include <QTest>
#include <optional>

namespace {

/// How the marker looks before the launch.
enum class Marker {
    NoHive,
    NoKey,
    NoArmedValue,
    Armed,
    ArmedWithStaleRunning,
    ArmedNotOne,
    Disarmed,
    ArmedAsText,
    // Typed REG_DWORD but holding two bytes instead of four.
    ShortDword,
};

} // namespace

// The macro specialises a Qt template at global scope, so it has to stand outside the anonymous
// namespace and before the type is first used as a test column.
Q_DECLARE_METATYPE(Marker)
Q_DECLARE_METATYPE(MarkerState)

namespace {

// Call it after a ScopedXdg exists, since the keys go into the current user hive. The cases build
// on each other: NoHive writes nothing, NoKey stops after the unrelated key, and the rest also
// create the marker key.
void prepare(Marker marker) {
    if (marker == Marker::NoHive)
        return;
    // Another key keeps the hive file in place, so "nothing written" can be checked on its bytes.
    std::optional<RegKey> other = RegKey::create(RootKey::CurrentUser, "Software\\Velquor\\Other");
    QVERIFY(other);
    QVERIFY(other->setValue("Kept", RegValue::dword(5)));
    if (marker == Marker::NoKey)
        return;

    std::optional<RegKey> key = RegKey::create(RootKey::CurrentUser, HiddenNames::launchMarkerKeyPath());
    QVERIFY(key);
    const QString armed = HiddenNames::launchArmedValue();
    const QString running = HiddenNames::launchRunningValue();
    switch (marker) {
    case Marker::NoArmedValue:
        QVERIFY(key->setValue(running, RegValue::dword(0)));
        break;
    case Marker::Armed:
        QVERIFY(key->setValue(armed, RegValue::dword(1)));
        break;
    case Marker::ArmedWithStaleRunning:
        QVERIFY(key->setValue(armed, RegValue::dword(1)));
        QVERIFY(key->setValue(running, RegValue::dword(1)));
        break;
    case Marker::ArmedNotOne:
        QVERIFY(key->setValue(armed, RegValue::dword(2)));
        break;
    case Marker::Disarmed:
        QVERIFY(key->setValue(armed, RegValue::dword(0)));
        break;
    case Marker::ArmedAsText:
        QVERIFY(key->setValue(armed, RegValue::sz("1")));
        break;
    case Marker::ShortDword:
        // The explicit length keeps the zero byte; from the bare literal QByteArray would stop
        // there and hold one byte. Two bytes are still short of a full REG_DWORD, so the state
        // expected is Absent.
        QVERIFY(key->setValue(armed, RegValue{RegType::Dword, QByteArray("\1\0", 2)}));
        break;
    default:
        break;
    }
}

bool markerKeyExists() {
    return RegKey::open(RootKey::CurrentUser, HiddenNames::launchMarkerKeyPath(), Access::Read).has_value();
}

/// The marker value as a number; nothing when the key or the value is missing or not a REG_DWORD.
std::optional<uint32_t> markerValue(const QString& name) {
    const std::optional<RegKey> key =
        RegKey::open(RootKey::CurrentUser, HiddenNames::launchMarkerKeyPath(), Access::Read);
    if (!key)
        return std::nullopt;
    const std::optional<RegValue> value = key->query(name);
    return value ? value->toDword() : std::nullopt;
}

// A missing file yields a text of its own, so it cannot be mistaken for an empty one. In the case
// without a hive, equal results before and after show that no file was created.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

} // namespace

class Launcher_test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandLine_data();
    void commandLine();
    void marker_data();
    void marker();
    void markerRemovedDuringRunIsNotCreated();
    void endWithoutStartWritesNothing();
};

void Launcher_test::commandLine_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("expected");

    // Two spaces follow the program name when there is a switch, one separates the switches, and
    // without switches nothing trails. Language 1 gives /BY and category 2 gives /BC.
    QTest::newRow("Russian, AB") << 0 << 1 << "QUELM32.EXE";
    QTest::newRow("Belarusian, AB") << 1 << 1 << "QUELM32.EXE  /BY";
    QTest::newRow("Russian, BC") << 0 << 2 << "QUELM32.EXE  /BC";
    QTest::newRow("Belarusian, BC") << 1 << 2 << "QUELM32.EXE  /BY /BC";
    QTest::newRow("category 3 from a damaged store") << 0 << 3 << "QUELM32.EXE";
    QTest::newRow("language 2 counts as Russian") << 2 << 2 << "QUELM32.EXE  /BC";
}

void Launcher_test::commandLine() {
    QFETCH(int, language);
    QFETCH(int, category);
    QFETCH(QString, expected);
    QCOMPARE(TrainingCommandLine(static_cast<uint8_t>(language), static_cast<uint8_t>(category)), expected);
}

void Launcher_test::marker_data() {
    QTest::addColumn<Marker>("marker");
    QTest::addColumn<MarkerState>("state");

    QTest::newRow("armed") << Marker::Armed << MarkerState::Armed;
    QTest::newRow("armed, running left from a crash") << Marker::ArmedWithStaleRunning << MarkerState::Armed;
    QTest::newRow("armed with a value other than 1") << Marker::ArmedNotOne << MarkerState::Armed;
    QTest::newRow("disarmed") << Marker::Disarmed << MarkerState::Disarmed;
    QTest::newRow("no hive at all") << Marker::NoHive << MarkerState::Absent;
    QTest::newRow("no key") << Marker::NoKey << MarkerState::Absent;
    QTest::newRow("no armed value") << Marker::NoArmedValue << MarkerState::Absent;
    QTest::newRow("armed value is text") << Marker::ArmedAsText << MarkerState::Absent;
    QTest::newRow("armed value too short") << Marker::ShortDword << MarkerState::Absent;
}

void Launcher_test::marker() {
    QFETCH(Marker, marker);
    QFETCH(MarkerState, state);
    ScopedXdg xdg;
    prepare(marker);
    // Key presence and file bytes are taken before the launch calls, as the reference for the
    // states in which nothing may be written.
    const bool keyBefore = markerKeyExists();
    const QByteArray hiveBefore = fileBytes(xdg.userHive());

    QCOMPARE(ReadMarkerState(), state);
    const QString armed = HiddenNames::launchArmedValue();
    const QString running = HiddenNames::launchRunningValue();

    MarkLaunchStarted();
    // With ArmedNotOne the armed value goes from 2 to 0 here and to 1 after the end, so the old
    // number is not restored.
    if (state == MarkerState::Armed) {
        QCOMPARE(markerValue(armed), std::optional<uint32_t>(0));
        QCOMPARE(markerValue(running), std::optional<uint32_t>(1));
        QCOMPARE(ReadMarkerState(), MarkerState::Disarmed);
    } else {
        QCOMPARE(fileBytes(xdg.userHive()), hiveBefore);
    }

    MarkLaunchEnded();
    if (state == MarkerState::Armed) {
        QCOMPARE(markerValue(armed), std::optional<uint32_t>(1));
        const std::optional<RegKey> key =
            RegKey::open(RootKey::CurrentUser, HiddenNames::launchMarkerKeyPath(), Access::Read);
        QVERIFY(key);
        // Running is deleted rather than set to 0, and that includes the 1 left over in
        // ArmedWithStaleRunning.
        QVERIFY(!key->valueExists(running));
        QCOMPARE(ReadMarkerState(), MarkerState::Armed);
    } else {
        QCOMPARE(fileBytes(xdg.userHive()), hiveBefore);
        QCOMPARE(markerKeyExists(), keyBefore);
    }
}

void Launcher_test::markerRemovedDuringRunIsNotCreated() {
    ScopedXdg xdg;
    prepare(Marker::Armed);
    MarkLaunchStarted();
    QCOMPARE(markerValue(HiddenNames::launchRunningValue()), std::optional<uint32_t>(1));
    // The training program's uninstaller may take the key away while it runs.
    QVERIFY(QFile::remove(xdg.userHive()));

    MarkLaunchEnded();
    QVERIFY(!markerKeyExists());
    QVERIFY(!QFile::exists(xdg.userHive()));
}

void Launcher_test::endWithoutStartWritesNothing() {
    ScopedXdg xdg;
    prepare(Marker::Disarmed);
    // The marker is disarmed, so this pair leaves no launch open for the later end.
    MarkLaunchStarted();
    MarkLaunchEnded();
    // A marker armed by someone else after the last launch is not this launch's to touch.
    std::optional<RegKey> key =
        RegKey::open(RootKey::CurrentUser, HiddenNames::launchMarkerKeyPath(), Access::Full);
    QVERIFY(key);
    QVERIFY(key->setValue(HiddenNames::launchArmedValue(), RegValue::dword(1)));
    // An end that acted on this marker would delete running, and the bytes compared below would
    // differ.
    QVERIFY(key->setValue(HiddenNames::launchRunningValue(), RegValue::dword(1)));
    const QByteArray hiveBefore = fileBytes(xdg.userHive());

    MarkLaunchEnded();
    QCOMPARE(fileBytes(xdg.userHive()), hiveBefore);
}

QTEST_GUILESS_MAIN(Launcher_test)
#include "Launcher_test.moc"
