/*
 * Checks how FileSystem::resolve and FileSystem::fileExists match a name against what is on disk
 * when the case of its letters differs. Each row of resolve_data runs between init and cleanup, so
 * it starts in an empty temporary folder made the current directory; resolve then creates the
 * row's folders and files there and compares both answers. The rows that put readme.txt beside
 * README.TXT need a file system that tells case apart.
 */
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class FileSystemTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void resolve_data();
    void resolve();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
};

void FileSystemTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

// The process leaves the folder before it is deleted; otherwise the next init would ask for the
// current path from inside a removed directory.
void FileSystemTest::cleanup() {
    QDir::setCurrent(m_previous);
    m_dir.reset();
}

void FileSystemTest::resolve_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resolved");
    QTest::addColumn<bool>("exists");

    // "@" stands for the absolute path of the test folder.
    QTest::newRow("exact name") << QStringList{"Readme.txt"} << QStringList{} << "Readme.txt"
                                << "Readme.txt" << true;
    QTest::newRow("name in another case") << QStringList{"README.TXT"} << QStringList{} << "Readme.txt"
                                          << "README.TXT" << true;
    QTest::newRow("two spellings, exact one present")
        << QStringList{"readme.txt", "README.TXT"} << QStringList{} << "README.TXT"
        << "README.TXT" << true;
    // Two files match ReadMe.txt when case is ignored and neither matches it exactly, so neither
    // is picked: the name comes back unchanged and counts as missing.
    QTest::newRow("two spellings, exact one absent")
        << QStringList{"readme.txt", "README.TXT"} << QStringList{} << "ReadMe.txt"
        << "ReadMe.txt" << false;
    // The two calls part here: resolve corrects the case to that of the folder, while fileExists
    // still says no.
    QTest::newRow("folder is not a file") << QStringList{} << QStringList{"Docs"} << "docs"
                                          << "Docs" << false;
    QTest::newRow("file in a folder")
        << QStringList{"maps/Zider.MAP"} << QStringList{"maps"} << "maps/zider.map"
        << "maps/Zider.MAP" << true;
    QTest::newRow("absolute path") << QStringList{"License.txt"} << QStringList{} << "@/LICENSE.TXT"
                                   << "@/License.txt" << true;
    QTest::newRow("missing") << QStringList{"Other.txt"} << QStringList{} << "Readme.txt"
                             << "Readme.txt" << false;
    QTest::newRow("missing folder") << QStringList{} << QStringList{} << "nowhere/Readme.txt"
                                    << "nowhere/Readme.txt" << false;
    QTest::newRow("empty name") << QStringList{} << QStringList{} << ""
                                << "" << false;
}

void FileSystemTest::resolve() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QString, name);
    QFETCH(QString, resolved);
    QFETCH(bool, exists);

    // Folders come first because opening a QFile for writing does not create its parent:
    // maps/Zider.MAP needs maps to be there.
    for (const QString& folder : folders)
        QVERIFY(QDir().mkpath(folder));
    for (const QString& file : files) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The rows are built once, before the first init has made a folder, so its path can only be
    // filled in here.
    name.replace(u'@', m_dir->path());
    resolved.replace(u'@', m_dir->path());

    QCOMPARE(FileSystem::resolve(name), resolved);
    QCOMPARE(FileSystem::fileExists(name), exists);
}

QTEST_GUILESS_MAIN(FileSystemTest)
#include "FileSystem_test.moc"
