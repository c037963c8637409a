// Reads the user's hive with the store's own reader, for the end-to-end scripts.
// Usage: settings_probe seed    stores Russian, the category AB, and the update notice's two values, which
//                               the menu leaves alone while no notice arrives
//        settings_probe read    prints "<language> <category>" as stored
// `read` exits with 1 and says why when the hive does not parse, when the language or the category is not
// stored as a value the menu writes, or when the seeded values are gone.
#include "platform/RegistryHiveFile.h"
#include "session/HiddenNames.h"
#include "session/Settings.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

int Fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    return 1;
}

/// The DWORD stored under `name` in the settings key, when it is one.
std::optional<uint32_t> Dword(const RegistryHive& hive, const QString& name) {
    const RegValue* value = hive.value(Settings::keyPath(), name);
    return value ? value->toDword() : std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{QStringLiteral("seed")}) {
        Settings::setLanguage(0);
        Settings::setCategory(1);
        Settings::setShownVersion(QStringLiteral("18.1.9"));
        Settings::setDontShowFlag();
        return Settings::shownVersion() == QStringLiteral("18.1.9") && Settings::dontShowFlag() == true ? 0
                                                                                                        : 1;
    }
    if (args != QStringList{QStringLiteral("read")})
        return 2;

    const RegistryHiveFile::Loaded loaded =
        RegistryHiveFile::load(RegistryHiveFile::userHivePath(), RootKey::CurrentUser);
    if (loaded.state != RegistryHiveFile::State::Parsed)
        return Fail("the hive does not parse");
    const std::optional<uint32_t> language = Dword(loaded.hive, HiddenNames::languageValue());
    const std::optional<uint32_t> category = Dword(loaded.hive, HiddenNames::categoryValue());
    if (!language || *language > 1)
        return Fail("no language of the menu's is stored");
    if (!category || (*category != 1 && *category != 2))
        return Fail("no category of the menu's is stored");
    if (Settings::shownVersion() != QStringLiteral("18.1.9") || Settings::dontShowFlag() != true)
        return Fail("the other values of the hive are gone");
    std::printf("%u %u\n", unsigned(*language), unsigned(*category));
    return 0;
}
