// Writes `count` values named `<prefix><i>` into one key, one write at a time, as another process
// sharing the user's hive would. Exits with 1 when any write reports a failure.
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString prefix = args.at(1);
    const int count = args.at(2).toInt();
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        auto key = RegKey::create(RootKey::CurrentUser, QStringLiteral("Software\\Race"));
        if (!key || !key->setValue(prefix + QString::number(i), RegValue::dword(static_cast<uint32_t>(i))))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
