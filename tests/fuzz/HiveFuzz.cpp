#include "fuzz/FuzzCheck.h"
#include "platform/RegistryHiveFormat.h"

#include <QStringDecoder>
#include <cstddef>
#include <cstdint>

namespace {

bool sameValue(const RegValue* found, const RegValue& expected) {
    return found && found->type == expected.type && found->data == expected.data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<RegistryHive> hive = RegistryHiveFormat::parse(text, RootKey::CurrentUser);
    if (!hive)
        return 0;

    // Every key and value listed is found again by its path and name, and no key is deeper than
    // Windows allows.
    for (const RegistryHive::Key& key : hive->keys()) {
        FUZZ_CHECK(RegistryHive::pathParts(key.path).size() <= RegistryHive::kMaxDepth);
        FUZZ_CHECK(RegistryHive::normalizedPath(key.path) == key.path);
        FUZZ_CHECK(hive->keyExists(key.path) && hive->keyExists(key.path.toCaseFolded()));
        for (const RegistryHive::Value& value : key.values)
            FUZZ_CHECK(sameValue(hive->value(key.path, value.name), value.data));
    }

    // The store's own form is UTF-8 under the version 5 header, reads back as the same hive, and
    // writing that again gives the same text.
    const QByteArray written = RegistryHiveFormat::write(*hive, RootKey::CurrentUser);
    FUZZ_CHECK(written.startsWith(RegistryHiveFormat::kHeader));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8(written);
    FUZZ_CHECK(!utf8.hasError());
    const std::optional<RegistryHive> reread = RegistryHiveFormat::parse(written, RootKey::CurrentUser);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(reread->keys().size() == hive->keys().size());
    for (const RegistryHive::Key& key : hive->keys()) {
        for (const RegistryHive::Value& value : key.values)
            FUZZ_CHECK(sameValue(reread->value(key.path, value.name), value.data));
    }
    FUZZ_CHECK(RegistryHiveFormat::write(*reread, RootKey::CurrentUser) == written);
    return 0;
}
