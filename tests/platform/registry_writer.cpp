// Writes into the user's hive as another process sharing it would. Two ways:
//   registry_writer PREFIX COUNT    `count` values named `<prefix><i>` into one key, one write at a time;
//                                   exits with 1 when any write reports a failure
//   registry_writer --counter NAME  the value NAME, counting up from what is stored, until killed; prints
//                                   each number once its write has returned, and exits with 1 when a
//                                   write fails
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

const QString kKey = QStringLiteral("Software\\Race");

int Count(const QString& name) {
    auto key = RegKey::create(RootKey::CurrentUser, kKey);
    if (!key)
        return 1;
    uint32_t number = 0;
    if (const auto stored = key->query(name);
        stored && stored->type == RegType::Dword && stored->data.size() == 4)
        std::memcpy(&number, stored->data.constData(), 4);
    while (true) {
        ++number;
        if (!key->setValue(name, RegValue::dword(number)))
            return 1;
        std::printf("%u\n", unsigned(number));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    if (args.at(1) == QLatin1String("--counter"))
        return Count(args.at(2));
    const QString prefix = args.at(1);
    const int count = args.at(2).toInt();
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        auto key = RegKey::create(RootKey::CurrentUser, kKey);
        if (!key || !key->setValue(prefix + QString::number(i), RegValue::dword(static_cast<uint32_t>(i))))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
