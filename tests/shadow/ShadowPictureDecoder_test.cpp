#include "common/ScopedXdg.h"
#include "controls/PNGCells.h"
#include "controls/PixelPack.h"
#include "session/Settings.h"
#include "shadow/ShadowLayer.h"
#include "shadow/ShadowPictureDecoder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

/// Row `row` of the stored category sheet cut the way every sheet is cut, composed with the stored mask
/// inverted: what the shadow window shows for that row.
QByteArray LayerBytes(int row) {
    TPNGCells sheet;
    QFile file(QStringLiteral(":/pictures/PNGCells_Category.png"));
    QFile maskFile(QStringLiteral(":/pictures/ImgShadow.png"));
    if (!file.open(QIODevice::ReadOnly) || !maskFile.open(QIODevice::ReadOnly))
        return {};
    sheet.Load(1, 2, file.readAll());
    sheet.Slice();
    const TPNGPicture* cell = sheet.GetCell(row, 1);
    const TPNGSamples mask = DecodePngSamples(maskFile.readAll());
    if (!cell || mask.isEmpty())
        return {};
    QByteArray bytes(qsizetype(cell->width()) * cell->height() * 4, '\0');
    const AlphaLayerSource source{cell->rgbRow(0),
                                  qsizetype(cell->rgbStride()),
                                  mask.values.data(),
                                  mask.width,
                                  cell->width(),
                                  cell->height(),
                                  true};
    ComposeAlphaLayer(source, reinterpret_cast<uint32_t*>(bytes.data()), qsizetype(cell->width()) * 4);
    return bytes;
}

QByteArray Bytes(const TComposedLayer& layer) {
    return QByteArray(reinterpret_cast<const char*>(layer.data()), qsizetype(layer.width) * layer.height * 4);
}

} // namespace

class ShadowPictureDecoderTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whatever the thread guessed at the start, the shadow window gets the picture of the category it
    // reads when it is created; a right guess is taken once, later calls make it anew.
    void takesThePictureOfTheCategory_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("stored"); // 0: nothing stored
        QTest::addColumn<int>("category");
        QTest::newRow("stored AB") << QStringList{} << 1 << 1;
        QTest::newRow("stored BC") << QStringList{} << 2 << 2;
        QTest::newRow("nothing stored") << QStringList{} << 0 << 1;
        QTest::newRow("stored 3") << QStringList{} << 3 << 3;
        QTest::newRow("/BC over a stored AB") << QStringList{"/bc"} << 1 << 2;
        QTest::newRow("/B and /BC: BC") << QStringList{"/B", "/BC"} << 1 << 2;
        QTest::newRow("guessed wrong: the store changed") << QStringList{} << 1 << 2;
        QTest::newRow("/NOSHADOW decodes nothing ahead") << QStringList{"/NOSHADOW"} << 2 << 2;
    }

    void takesThePictureOfTheCategory() {
        QFETCH(QStringList, arguments);
        QFETCH(int, stored);
        QFETCH(int, category);
        const ScopedXdg xdg;
        if (stored != 0)
            Settings::setCategory(uint8_t(stored));
        const ShadowPictureDecoder decoder(arguments);
        const QByteArray expected = LayerBytes(ShadowPictureDecoder::CategoryRow(uint8_t(category)));
        QCOMPARE(expected.size(), 773 * 542 * 4);

        const TComposedLayer first = ShadowPictureDecoder::TakeLayer(uint8_t(category));
        QCOMPARE(first.width, 773);
        QCOMPARE(first.height, 542);
        QVERIFY(first.invertMask);
        QVERIFY(Bytes(first) == expected);
        // As the build composed it: read where the program stores it, nothing composed at run time.
        QVERIFY(first.storedPixels && first.pixels.empty());
        // The part that takes clicks as the build stored it, which is the picture's own visible pixels.
        const int row = ShadowPictureDecoder::CategoryRow(uint8_t(category));
        const QList<QRect> visible =
            VisiblePixels(reinterpret_cast<const uint32_t*>(expected.constData()), 773 * 4, 773, 542);
        QVERIFY(!visible.isEmpty());
        QCOMPARE(PixelPack::storedShape(ShadowLayer::StoredShapeName(row)),
                 std::optional<QList<QRect>>(visible));
        QCOMPARE(first.inputShape, visible);
        QVERIFY(Bytes(ShadowPictureDecoder::TakeLayer(uint8_t(category))) == expected);
    }

    // With the shadow off the picture made ahead is let go; a later request still gets its picture.
    void releaseThenTake() {
        const ScopedXdg xdg;
        Settings::setCategory(2);
        const ShadowPictureDecoder decoder(QStringList{});
        ShadowPictureDecoder::Release();
        ShadowPictureDecoder::Release();
        QVERIFY(Bytes(ShadowPictureDecoder::TakeLayer(2)) == LayerBytes(2));
    }

    // A thread told that no shadow is likely (no compositing manager) makes nothing; should the shadow
    // be shown all the same, its picture is made on the spot.
    void noShadowLikelyMakesNothingAhead() {
        const ScopedXdg xdg;
        Settings::setCategory(1);
        std::atomic<int> asked{0};
        {
            const ShadowPictureDecoder decoder(QStringList{}, [&asked] {
                ++asked;
                return false;
            });
            QVERIFY(Bytes(ShadowPictureDecoder::TakeLayer(1)) == LayerBytes(1));
        }
        QCOMPARE(asked.load(), 1);
        const ShadowPictureDecoder noShadow(QStringList{"/NOSHADOW"}, [&asked] {
            ++asked;
            return true;
        });
        QCOMPARE(asked.load(), 1);
    }

    // The thread sends its finished picture on to the display's server; the shadow window takes that copy
    // with the picture, and a picture of the other category is let go with its copy.
    void sendsThePictureToTheServerAhead_data() {
        QTest::addColumn<int>("taken");
        QTest::newRow("the category guessed") << 1;
        QTest::newRow("another category") << 2;
    }

    void sendsThePictureToTheServerAhead() {
        QFETCH(int, taken);
        const ScopedXdg xdg;
        Settings::setCategory(1);
        std::mutex seen;
        QByteArray sent;
        QSize sentSize;
        bool onAnotherThread = false;
        QList<uint32_t> letGo;
        std::atomic<bool> copied{false};
        const Qt::HANDLE mainThread = QThread::currentThreadId();
        const ShadowPictureDecoder decoder(QStringList{}, {}, [&](const uint32_t* pixels, QSize size) {
            const std::lock_guard<std::mutex> lock(seen);
            sent = QByteArray(reinterpret_cast<const char*>(pixels),
                              qsizetype(size.width()) * size.height() * 4);
            sentSize = size;
            onAnotherThread = QThread::currentThreadId() != mainThread;
            copied = true;
            return ServerPicture(7, size, 1, [&](uint32_t id) {
                const std::lock_guard<std::mutex> released(seen);
                letGo.append(id);
            });
        });
        // Sent without waiting for anything: the picture is stored composed.
        QTRY_VERIFY_WITH_TIMEOUT(copied.load(), 10000);
        // What is left of the thread's work is handing the picture over.
        QTest::qWait(200);
        const TComposedLayer layer = ShadowPictureDecoder::TakeLayer(uint8_t(taken));
        const std::lock_guard<std::mutex> lock(seen);
        QVERIFY(onAnotherThread);
        QCOMPARE(sentSize, QSize(773, 542));
        QVERIFY(sent == LayerBytes(1));
        QVERIFY(Bytes(layer) == LayerBytes(taken));
        if (taken == 1) {
            QCOMPARE(layer.serverCopy.id(), 7u);
            QCOMPARE(layer.serverCopy.size(), QSize(773, 542));
            QVERIFY(letGo.isEmpty());
        } else {
            QVERIFY(layer.serverCopy.isNull());
            QCOMPARE(letGo, QList<uint32_t>{7});
        }
    }

    // A picture asked for while the thread works on it (here still sending it to the server) waits for
    // it and is the thread's, with its copy in the server; a thread held up before its work (here in its
    // question) is not waited for: the picture is made on the spot, and the thread sends none.
    void waitsForTheThreadAtWorkForABoundedTime_data() {
        QTest::addColumn<bool>("heldUp");
        QTest::newRow("at work") << false;
        QTest::newRow("held up") << true;
    }

    void waitsForTheThreadAtWorkForABoundedTime() {
        QFETCH(bool, heldUp);
        const ScopedXdg xdg;
        Settings::setCategory(1);
        std::mutex held;
        std::condition_variable changed;
        bool released = false;
        bool sending = false;
        std::atomic<int> copies{0};
        QElapsedTimer waited;
        std::thread releaser;
        {
            const ShadowPictureDecoder decoder(
                QStringList{},
                [&] {
                    std::unique_lock<std::mutex> lock(held);
                    // A decoder that waited for the thread without bound would wait these 5 seconds.
                    changed.wait_for(lock, std::chrono::seconds(5), [&] { return released || !heldUp; });
                    return true;
                },
                [&](const uint32_t*, QSize size) {
                    std::unique_lock<std::mutex> lock(held);
                    sending = true;
                    changed.notify_all();
                    changed.wait_for(lock, std::chrono::seconds(5), [&] { return released; });
                    ++copies;
                    return ServerPicture(9, size, 1, [](uint32_t) {});
                });
            if (!heldUp) {
                // The thread has made the picture and is sending it; the copy returns a moment after the
                // picture is asked for, well within the time a picture waits for the thread.
                QTRY_VERIFY_WITH_TIMEOUT((std::lock_guard<std::mutex>(held), sending), 20000);
                releaser = std::thread([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    const std::lock_guard<std::mutex> lock(held);
                    released = true;
                    changed.notify_all();
                });
            }
            waited.start();
            const TComposedLayer layer = ShadowPictureDecoder::TakeLayer(1);
            QVERIFY(Bytes(layer) == LayerBytes(1));
            QCOMPARE(layer.serverCopy.id(), heldUp ? 0u : 9u);
            ShadowPictureDecoder::Release();
            if (heldUp)
                QVERIFY2(waited.elapsed() < 2500, qPrintable(QString::number(waited.elapsed())));
            {
                const std::lock_guard<std::mutex> lock(held);
                released = true;
            }
            changed.notify_all();
        }
        if (releaser.joinable())
            releaser.join();
        QCOMPARE(copies.load(), heldUp ? 0 : 1);
    }

    void rows_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("row");
        QTest::newRow("AB") << 1 << 1;
        QTest::newRow("BC") << 2 << 2;
        QTest::newRow("0") << 0 << 2;
        QTest::newRow("3") << 3 << 2;
        QTest::newRow("255") << 255 << 2;
    }

    void rows() {
        QFETCH(int, category);
        QFETCH(int, row);
        QCOMPARE(ShadowPictureDecoder::CategoryRow(uint8_t(category)), row);
    }
};

QTEST_GUILESS_MAIN(ShadowPictureDecoderTest)
#include "ShadowPictureDecoder_test.moc"
