/*
 * Checks how a window's mask is set from a map file in the current folder, and what remains when
 * that file is invalid, unreadable or missing. Each data row runs in its own temporary folder: the
 * test writes a map there, calls ApplyWindowShape on a window, then compares the mask and the
 * message boxes seen. Windows mostly start with an old mask, so an empty mask afterwards proves
 * that it was removed. The box watcher has to exist before the call, because a modal box would
 * block the call until something closes it.
 */
#include "session/AppState.h"
#include "startup/ApplyWindowShape.h"
#include "startup/RegionBlock.h"
#include "startup/ShapeMap.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

/// Watches for the modal message box that the shape map may show, notes what it says and presses its
/// OK button, so that a test neither hangs on a box nor misses one.
class BoxWatcher final : public QObject {
public:
    // Values copied out of the message box, so they can still be checked after it has closed.
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    // The repeating timer also fires inside the modal box's own event loop, which is how a box
    // gets answered while the call that opened it is still waiting.
    BoxWatcher() {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &BoxWatcher::poll);
        m_timer.start();
    }

    // Collects over the watcher's whole life and is not cleared between calls.
    QList<Box> boxes;

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Noted before the click, since the click closes the box.
        boxes.append({box->windowTitle(), box->text(), box->icon()});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    QTimer m_timer;
};

// Overlaps are united, so a comparison goes by the area covered and not by the list of rectangles.
QRegion regionOf(const QList<QRect>& rects) {
    QRegion region;
    for (const QRect& r : rects)
        region += r;
    return region;
}

// False if the file cannot be opened or takes fewer bytes than given. Old content is replaced, and
// the file is closed on return, before the code under test opens it.
bool writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Not empty on purpose: a call that left the mask untouched would fail the checks.
const QRegion StaleShape(QRect(0, 0, 5, 5));

/// Applies the map to a window that still has an outline from before: true when the window ends up
/// rectangular and no message box was shown.
bool ShapedRectangularWithoutBox() {
    QWidget window;
    window.resize(738, 498);
    window.setMask(StaleShape);
    BoxWatcher watcher;
    ApplyWindowShape(&window, Language::Russian);
    return window.mask().isEmpty() && watcher.boxes.isEmpty();
}

} // namespace

class ApplyWindowShapeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void appliesMap_data();
    void appliesMap();
    void invalidMapLeavesRectangular_data();
    void invalidMapLeavesRectangular();
    void unreadableMapLeavesRectangular_data();
    void unreadableMapLeavesRectangular();
    void missingMapWarns_data();
    void missingMapWarns();
    void readsAfreshEachCall();

private:
    QTemporaryDir* m_folder = nullptr;
    QString m_previousFolder;
};

void ApplyWindowShapeTest::init() {
    // Runs before every data row, so no map from an earlier row can be found.
    m_folder = new QTemporaryDir;
    QVERIFY(m_folder->isValid());
    m_previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder->path()));
}

void ApplyWindowShapeTest::cleanup() {
    // Leaves the temporary folder before deleting it, as some systems refuse to remove a current
    // folder.
    QDir::setCurrent(m_previousFolder);
    delete m_folder;
    m_folder = nullptr;
}

void ApplyWindowShapeTest::appliesMap_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QRegion>("shape");

    // A block gives left, top, right and bottom with the last two exclusive, whereas QRect takes a
    // size: 9, 9, 729, 489 becomes 720 by 480 at (9, 9).
    QTest::newRow("two rectangles") << "Zider.map" << RegionBlock({{9, 9, 729, 489}, {77, 0, 174, 9}})
                                    << regionOf({QRect(9, 9, 720, 480), QRect(77, 0, 97, 9)});
    QTest::newRow("one rectangle covering the window")
        << "Zider.map" << RegionBlock({{0, 0, 738, 498}}) << QRegion(0, 0, 738, 498);
    QTest::newRow("overlapping rectangles")
        << "Zider.map" << RegionBlock({{0, 0, 100, 100}, {50, 50, 150, 150}})
        << regionOf({QRect(0, 0, 100, 100), QRect(50, 50, 100, 100)});
    QTest::newRow("name spelt in capitals, as copied from Windows media")
        << "ZIDER.MAP" << RegionBlock({{1, 2, 30, 40}}) << QRegion(1, 2, 29, 38);
    {
        // Rounded corners drawn a row at a time: many rectangles, an odd number of them.
        QList<QList<qint64>> rows;
        QList<QRect> rects;
        for (int y = 0; y < 41; ++y) {
            // The inset falls from 10 in row 0 to 0 in row 10 and grows again after row 30, back
            // to 10 in row 40. Row 0 thus spans 10 to 190, 180 pixels wide.
            const int inset = qMax(0, 10 - y) + qMax(0, y - 30);
            rows.append({inset, y, 200 - inset, y + 1});
            rects.append(QRect(inset, y, 200 - 2 * inset, 1));
        }
        QTest::newRow("one rectangle a row") << "Zider.map" << RegionBlock(rows) << regionOf(rects);
    }
}

void ApplyWindowShapeTest::appliesMap() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, block);
    QFETCH(QRegion, shape);
    QVERIFY(writeFile(fileName, block));

    QWidget window;
    window.resize(738, 498);
    window.setMask(StaleShape);
    BoxWatcher watcher;
    ApplyWindowShape(&window, Language::Russian);
    QCOMPARE(window.mask(), shape);
    QVERIFY(watcher.boxes.isEmpty());
}

void ApplyWindowShapeTest::invalidMapLeavesRectangular_data() {
    QTest::addColumn<QByteArray>("block");

    const QByteArray good = RegionBlock({{0, 0, 10, 5}, {2, 5, 8, 20}});
    QTest::newRow("header size not 32") << LittleEndianWords({40, 1, 1, 16, 0, 0, 9, 9, 0, 0, 9, 9});
    // Drops the last four bytes, one word, so the second rectangle lacks its bottom edge.
    QTest::newRow("cut short") << good.left(good.size() - 4);
    // The count says three rectangles, 48 bytes, but after the 32 header bytes only one rectangle
    // of 16 follows.
    QTest::newRow("count larger than the file") << LittleEndianWords({32, 1, 3, 48, 0, 0, 9, 9, 0, 0, 9, 9});
    QTest::newRow("empty file") << QByteArray();
    // A valid block with nothing visible would leave a window that can be neither seen nor closed.
    QTest::newRow("no rectangles") << RegionBlock({});
    // The first has no width (5 to 5), the second no height (0 to 0).
    QTest::newRow("only empty rectangles") << RegionBlock({{5, 5, 5, 50}, {0, 0, 9, 0}});
}

void ApplyWindowShapeTest::invalidMapLeavesRectangular() {
    QFETCH(QByteArray, block);
    QVERIFY(writeFile(ShapeMap::FileName, block));

    QVERIFY(ShapedRectangularWithoutBox());
}

void ApplyWindowShapeTest::unreadableMapLeavesRectangular_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("no permission to read") << "permission";
    QTest::newRow("read error") << "read error";
}

void ApplyWindowShapeTest::unreadableMapLeavesRectangular() {
    QFETCH(QString, how);
    if (how == "permission") {
        QVERIFY(writeFile(ShapeMap::FileName, RegionBlock({{0, 0, 10, 10}})));
        // An empty permission set takes away all access. Some users, such as root, can read the
        // file regardless, so the probe skips the row for them.
        QVERIFY(QFile::setPermissions(ShapeMap::FileName, QFileDevice::Permissions()));
        QFile probe(ShapeMap::FileName);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission");
    } else {
        // A regular file whose first read fails with an input/output error.
        QVERIFY(QFile::link("/proc/self/mem", ShapeMap::FileName));
        QFile probe(ShapeMap::FileName);
        if (!probe.open(QIODevice::ReadOnly))
            QSKIP("the process's memory file cannot be opened here");
        // Opening alone proves nothing here; the error appears only on reading, so the probe reads
        // a few bytes to confirm that this system reports one.
        probe.read(16);
        if (probe.error() == QFileDevice::NoError)
            QSKIP("reading the process's memory file does not fail here");
    }

    QVERIFY(ShapedRectangularWithoutBox());
}

void ApplyWindowShapeTest::missingMapWarns_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("folderOfThatName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("Russian") << 0 << false << " Предупреждение"
                             << "Файл Zider.map не найден!";
    QTest::newRow("Belarusian") << 1 << false << " Папярэджанне"
                                << "Файл Zider.map не знойдзены!";
    // 7 stands for any number without texts of its own.
    QTest::newRow("unknown language is Russian") << 7 << false << " Предупреждение"
                                                 << "Файл Zider.map не найден!";
    QTest::newRow("a folder of that name does not count") << 0 << true << " Предупреждение"
                                                          << "Файл Zider.map не найден!";
}

void ApplyWindowShapeTest::missingMapWarns() {
    QFETCH(int, language);
    QFETCH(bool, folderOfThatName);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // The name then exists in the folder but is no regular file, and the warning must still
    // appear.
    if (folderOfThatName)
        QVERIFY(QDir().mkdir(ShapeMap::FileName));

    QWidget window;
    window.resize(738, 498);
    window.setMask(StaleShape);
    BoxWatcher watcher;
    ApplyWindowShape(&window, uint8_t(language));
    // Comes first because a failed comparison ends the test, which protects the indexing below.
    QCOMPARE(watcher.boxes.size(), 1);
    QCOMPARE(watcher.boxes[0].title, title);
    QCOMPARE(watcher.boxes[0].text, text);
    QCOMPARE(watcher.boxes[0].icon, QMessageBox::Warning);
    QVERIFY(window.mask().isEmpty());
}

// One window goes through all three calls, so a cached map or a leftover mask would show.
void ApplyWindowShapeTest::readsAfreshEachCall() {
    QWidget window;
    window.resize(738, 498);
    BoxWatcher watcher;

    QVERIFY(writeFile(ShapeMap::FileName, RegionBlock({{0, 0, 100, 50}})));
    ApplyWindowShape(&window, Language::Russian);
    QCOMPARE(window.mask(), QRegion(0, 0, 100, 50));

    QVERIFY(writeFile(ShapeMap::FileName, RegionBlock({{10, 10, 20, 20}, {30, 30, 40, 40}})));
    ApplyWindowShape(&window, Language::Russian);
    // Both squares lie inside the first 100 by 50 shape, so adding to the old mask instead of
    // replacing it would fail here.
    QCOMPARE(window.mask(), regionOf({QRect(10, 10, 10, 10), QRect(30, 30, 10, 10)}));
    QVERIFY(watcher.boxes.isEmpty());

    QVERIFY(QFile::remove(ShapeMap::FileName));
    ApplyWindowShape(&window, Language::Russian);
    QVERIFY(window.mask().isEmpty());
    // The same watcher saw no box in the first two calls, so this one comes from the removed file.
    QCOMPARE(watcher.boxes.size(), 1);
}

QTEST_MAIN(ApplyWindowShapeTest)
#include "ApplyWindowShape_test.moc"
