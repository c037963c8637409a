#include "platform/ToolkitPlugins.h"

#include <QFile>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

/// A program folder as the tests lay it: its plugin folder's link to the X11 platform plugin leads to a
/// stand-in file, nowhere, or is not there.
class ToolkitPluginsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void folders_data();
    void folders();
    void loadsThePlatformAhead_data();
    void loadsThePlatformAhead();
};

void ToolkitPluginsTest::folders_data() {
    QTest::addColumn<QByteArray>("folderName");
    QTest::addColumn<QString>("link"); // "plugin", "dangling" or "none"
    QTest::addColumn<bool>("x11Reached");
    QTest::addColumn<QByteArray>("pluginPath");
    QTest::addColumn<QByteArray>("platformPluginPath");
    QTest::addColumn<QStringList>("added"); // after the plugin folder; the whole answer is empty without it
    QTest::addColumn<bool>("used");

    QTest::newRow("the plugin folder alone")
        << QByteArray("program") << "plugin" << true << QByteArray() << QByteArray() << QStringList() << true;
    QTest::newRow("the user's folders after it, empty entries skipped")
        << QByteArray("program") << "plugin" << true << QByteArray(":/opt/one::/opt/two:") << QByteArray()
        << QStringList{"/opt/one", "/opt/two"} << true;
    QTest::newRow("a name in Cyrillic")
        << QByteArray("Сервис") << "plugin" << true << QByteArray() << QByteArray() << QStringList() << true;
    QTest::newRow("no X11 display reached") << QByteArray("program") << "plugin" << false << QByteArray()
                                            << QByteArray() << QStringList() << false;
    QTest::newRow("platform plugins of the user's own")
        << QByteArray("program") << "plugin" << true << QByteArray() << QByteArray("/opt/platforms")
        << QStringList() << false;
    QTest::newRow("the link leads nowhere") << QByteArray("program") << "dangling" << true << QByteArray()
                                            << QByteArray() << QStringList() << false;
    QTest::newRow("no plugin folder")
        << QByteArray("program") << "none" << true << QByteArray() << QByteArray() << QStringList() << false;
    QTest::newRow("a name that is no UTF-8") << QByteArray("prog\xff\xfe") << "plugin" << true << QByteArray()
                                             << QByteArray() << QStringList() << false;
}

void ToolkitPluginsTest::folders() {
    QFETCH(QByteArray, folderName);
    QFETCH(QString, link);
    QFETCH(bool, x11Reached);
    QFETCH(QByteArray, pluginPath);
    QFETCH(QByteArray, platformPluginPath);
    QFETCH(QStringList, added);
    QFETCH(bool, used);

    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray program = QFile::encodeName(dir.path()) + '/' + folderName;
    const QByteArray platforms = program + "/plugins/platforms";
    // The temporary folder cannot remove a folder whose name is no UTF-8 (it goes by decoded names): what
    // the test made inside it is removed by its bytes, however the test ends.
    const auto removeMade = qScopeGuard([&] {
        ::unlink((platforms + "/libqxcb.so").constData());
        ::rmdir(platforms.constData());
        ::rmdir((program + "/plugins").constData());
        ::rmdir(program.constData());
    });
    QCOMPARE(::mkdir(program.constData(), 0700), 0);
    if (link != QLatin1String("none")) {
        QCOMPARE(::mkdir((program + "/plugins").constData(), 0700), 0);
        QCOMPARE(::mkdir(platforms.constData(), 0700), 0);
        const QByteArray target = QFile::encodeName(dir.path()) + "/libqxcb.so";
        if (link == QLatin1String("plugin")) {
            QFile plugin(QFile::decodeName(target));
            QVERIFY(plugin.open(QIODevice::WriteOnly));
        }
        QCOMPARE(::symlink(target.constData(), (platforms + "/libqxcb.so").constData()), 0);
    }

    const QStringList folders = ToolkitPlugins::Folders(program, x11Reached, pluginPath, platformPluginPath);
    if (!used) {
        QVERIFY2(folders.isEmpty(), qPrintable(folders.join(u' ')));
        return;
    }
    QCOMPARE(folders, QStringList{QFile::decodeName(program + "/plugins")} + added);
}

void ToolkitPluginsTest::loadsThePlatformAhead_data() {
    QTest::addColumn<QString>("link"); // "toolkit's", "no library" or "none"
    QTest::addColumn<bool>("loaded");

    // The plugin stays loaded once a row has loaded it: that row comes last.
    QTest::newRow("a file that is no library") << "no library" << false;
    QTest::newRow("no folders") << "none" << false;
    QTest::newRow("the toolkit's own X11 plugin") << "toolkit's" << true;
}

void ToolkitPluginsTest::loadsThePlatformAhead() {
    QFETCH(QString, link);
    QFETCH(bool, loaded);

    const QByteArray toolkits =
        QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath)) + "/platforms/libqxcb.so";
    if (link == QLatin1String("toolkit's") && !QFile::exists(QFile::decodeName(toolkits)))
        QSKIP("the toolkit's X11 platform plugin is not installed");
    // Nothing in this program loads it otherwise: the test sees the load made ahead, not one of its own.
    QVERIFY(::dlopen(toolkits.constData(), RTLD_LAZY | RTLD_NOLOAD) == nullptr);

    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList folders;
    if (link != QLatin1String("none")) {
        const QByteArray platforms = QFile::encodeName(dir.path()) + "/plugins/platforms";
        QCOMPARE(::mkdir((platforms.left(platforms.lastIndexOf('/'))).constData(), 0700), 0);
        QCOMPARE(::mkdir(platforms.constData(), 0700), 0);
        if (link == QLatin1String("toolkit's")) {
            QCOMPARE(::symlink(toolkits.constData(), (platforms + "/libqxcb.so").constData()), 0);
        } else {
            QFile notALibrary(QFile::decodeName(platforms + "/libqxcb.so"));
            QVERIFY(notALibrary.open(QIODevice::WriteOnly));
            QVERIFY(notALibrary.write("no library") > 0);
        }
        folders = QStringList{dir.path() + QLatin1String("/plugins"), QStringLiteral("/opt/one")};
    }

    QCOMPARE(ToolkitPlugins::LoadX11PlatformAhead(folders), loaded);
    // Loaded through the link, the plugin is the toolkit's own file: the toolkit's load finds it there.
    QCOMPARE(::dlopen(toolkits.constData(), RTLD_LAZY | RTLD_NOLOAD) != nullptr, loaded);
}

QTEST_GUILESS_MAIN(ToolkitPluginsTest)
#include "ToolkitPlugins_test.moc"
