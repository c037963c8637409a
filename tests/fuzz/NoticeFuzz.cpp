// The update notice's rules over any body and any state of the stored choice. The first byte picks the
// stored values, the second today's day and the installation's parity; the rest is the body.
#include "fuzz/FuzzCheck.h"
#include "platform/Registry.h"
#include "session/Settings.h"
#include "text/Cp1251.h"
#include "update/NoticeEvaluation.h"
#include "update/NoticeLines.h"
#include "update/NoticeVersion.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

const QString kVersionValue = QStringLiteral("ShowAppUpdVer");
const QString kFlagValue = QStringLiteral("DontShowAppUpd");
const QByteArray kInstalled = "18.1.4";

/// The settings live in a folder of this run's own.
void UsePrivateSettings() {
    static QTemporaryDir folder;
    static const bool set = qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    (void)set;
}

RegValue Stored(const QString& name) {
    const auto key = RegKey::open(RootKey::CurrentUser, Settings::keyPath(), Access::Read);
    return key ? key->query(name).value_or(RegValue{}) : RegValue{};
}

bool Same(const RegValue& a, const RegValue& b) {
    return a.type == b.type && a.data == b.data;
}

void Store(const QString& name, const std::optional<RegValue>& value) {
    auto key = RegKey::create(RootKey::CurrentUser, Settings::keyPath());
    FUZZ_CHECK(key.has_value());
    if (value)
        key->setValue(name, *value);
    else if (key->valueExists(name))
        key->deleteValue(name);
}

void CheckLines(const QByteArray& body, const QList<QByteArray>& lines) {
    QByteArray again;
    qsizetype bytes = 0;
    for (const QByteArray& line : lines) {
        FUZZ_CHECK(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'));
        bytes += line.size() + 1;
        again += line + '\n';
    }
    FUZZ_CHECK(bytes <= body.size() + 1);
    // Every line ended by one break splits into the same lines again.
    FUZZ_CHECK(SplitNoticeLines(again) == lines);
    for (const QByteArray& line : lines) {
        const QByteArray trimmed = TrimNoticeLine(line);
        FUZZ_CHECK(line.contains(trimmed));
        FUZZ_CHECK(trimmed.isEmpty() || (uint8_t(trimmed.front()) > 0x20 && uint8_t(trimmed.back()) > 0x20));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    UsePrivateSettings();
    const QByteArray body(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const QList<QByteArray> lines = SplitNoticeLines(body);
    CheckLines(body, lines);
    const QByteArray version = lines.size() > 1 ? TrimNoticeLine(lines.at(1)) : QByteArray();

    // The stored choice: the notice's own version, another one, or a value of the wrong type; the flag
    // absent, set, cleared or of the wrong type.
    const std::optional<RegValue> versions[] = {std::nullopt, RegValue::sz(Cp1251ToWide(version)),
                                                RegValue::sz(QStringLiteral("18.1.8")), RegValue::dword(18)};
    const std::optional<RegValue> flags[] = {std::nullopt, RegValue::dword(1), RegValue::dword(0),
                                             RegValue::sz(QStringLiteral("1"))};
    Store(kVersionValue, versions[data[0] & 3]);
    Store(kFlagValue, flags[(data[0] >> 2) & 3]);
    const RegValue versionBefore = Stored(kVersionValue);
    const RegValue flagBefore = Stored(kFlagValue);
    const NoticeContext context{kInstalled, int(data[1] & 0x3f) - 16,
                                data[1] & 0x40 ? Parity::Even : Parity::Odd};

    const NoticeDecision decision = EvaluateNotice(body, context, ReadNoticeStore());
    StoreNoticeDecision(decision);
    const std::optional<QStringList>& shown = decision.show;

    const bool wellFormed = lines.size() >= 5 && TrimNoticeLine(lines.at(0)) == "@";
    const bool newer = wellFormed && IsNewerVersion(kInstalled, version);
    if (!newer || versionBefore.type == RegType::Dword) {
        // Nothing is stored for a notice that is malformed or not newer, nor past a stored version that
        // cannot be read.
        FUZZ_CHECK(!shown);
        FUZZ_CHECK(Same(Stored(kVersionValue), versionBefore));
        FUZZ_CHECK(Same(Stored(kFlagValue), flagBefore));
        return 0;
    }
    if (!shown)
        return 0;
    // A shown notice has stored its version and cleared the user's choice.
    FUZZ_CHECK(TrimNoticeLine(lines.at(2)) != "NO_SHOW=1");
    FUZZ_CHECK(Same(Stored(kVersionValue), RegValue::sz(Cp1251ToWide(version))));
    FUZZ_CHECK(Stored(kFlagValue).type == RegType::None);
    FUZZ_CHECK(shown->size() < lines.size());
    bool separator = false;
    for (const QByteArray& line : lines)
        separator = separator || line.contains("===");
    FUZZ_CHECK(separator || shown->isEmpty());
    for (const QString& paragraph : *shown) {
        FUZZ_CHECK(!paragraph.contains(u'\r') && !paragraph.contains(u'\n'));
        FUZZ_CHECK(!paragraph.contains(QStringLiteral("===")));
    }
    return 0;
}
