#include "common/ScopedXdg.h"
#include "controls/PNGCells.h"
#include "controls/WindowPlacement.h"
#include "menu/Main_U.h"
#include "session/Session.h"
#include "session/Settings.h"
#include "shadow/Alpha.h"
#include "shadow/ShadowPictureDecoder.h"
#include "shadow/Shadow_U.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

namespace {

enum class Stored { Nothing, Value };
enum class Ahead { Nothing, RightCategory, OtherCategory };

/// The shadow window and the main menu window as main creates them, on a clean settings store.
class ShadowFixture {
public:
    ShadowFixture(bool shadowOff, bool shadowOffKey) {
        session.Settle().publicationYears = QStringLiteral("2019-2020");
        session.Settle().shadowOff = shadowOff;
        session.Settle().shadowOffKey = shadowOffKey;
        shadow = std::make_unique<TShadowFrm>(session);
        menu = std::make_unique<TARFrm>(session, TARFrmPeers{shadow.get()});
        shadow->SetOwner(menu.get());
    }

    /// The menu shows itself, then the message loop shows the shadow window with its picture.
    void show() {
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        shadow->MakePicture();
        shadow->show();
        QCoreApplication::processEvents();
    }

    ScopedXdg xdg;
    Session session;
    std::unique_ptr<TShadowFrm> shadow;
    std::unique_ptr<TARFrm> menu;
};

/// The picture the layered window must show for the cell of `row`, worked out apart from the window:
/// the whole sheet cut the way every sheet is cut, alpha 255 − mask value, colours times alpha shr 8.
QImage ExpectedLayer(int row) {
    TPNGCells sheet;
    QFile file(QStringLiteral(":/pictures/PNGCells_Category.png"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    sheet.Load(1, 2, file.readAll());
    sheet.Slice();
    const TPNGPicture* cell = sheet.GetCell(row, 1);
    const QImage mask(QStringLiteral(":/pictures/ImgShadow.png"));
    if (!cell || mask.format() != QImage::Format_Indexed8 ||
        mask.size() != QSize(cell->width(), cell->height()))
        return {};
    QImage layer(mask.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            const int a = 255 - mask.pixelIndex(x, y);
            const uint32_t rgb = cell->pixel(x, y);
            layer.setPixel(x, y,
                           qRgba((a * int(rgb >> 16 & 0xFF)) >> 8, (a * int(rgb >> 8 & 0xFF)) >> 8,
                                 (a * int(rgb & 0xFF)) >> 8, a));
        }
    return layer;
}

} // namespace

Q_DECLARE_METATYPE(Stored)
Q_DECLARE_METATYPE(Ahead)

class ShadowUTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), QStringLiteral("Liberation Sans"));
        // With the shadow off the menu takes its outline from the map beside the program.
        QVERIFY(QFile::copy(QFINDTESTDATA("../../assets/Zider.map"), m_programFolder.filePath("Zider.map")));
        QVERIFY(QDir::setCurrent(m_programFolder.path()));
    }

    void followsTheMainWindow() {
        ShadowFixture windows(false, false);
        windows.show();
        TShadowFrm& shadow = *windows.shadow;
        QVERIFY(shadow.AlphaSplash());
        QCOMPARE(shadow.size(), QSize(773, 542));
        QCOMPARE(shadow.frameGeometry().size(), QSize(773, 542));
        QCOMPARE(windows.menu->size(), QSize(720, 480));
        // Shown, it stands behind the centred menu at once.
        QCOMPARE(shadow.pos(), windows.menu->pos() - QPoint(9, 18));

        windows.menu->move(100, 200);
        QCOMPARE(windows.menu->pos(), QPoint(100, 200));
        QCOMPARE(shadow.pos(), QPoint(91, 182));
        QCOMPARE(shadow.size(), QSize(773, 542));
        windows.menu->move(300, 50);
        QCOMPARE(shadow.pos(), QPoint(291, 32));
        QCOMPARE(shadow.size(), QSize(773, 542));
        QCOMPARE(shadow.windowTitle(), windows.menu->windowTitle());
    }

    void captionFollowsTheLanguage() {
        ShadowFixture windows(false, false);
        windows.session.Settle().language = Language::Belarusian;
        windows.menu->ApplyLanguage();
        QCOMPARE(windows.shadow->windowTitle(), QStringLiteral("Dravelon. Сэрвіснае меню"));
    }

    void pictureOfTheStoredCategory_data() {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("category"); // the run's category number afterwards
        QTest::addColumn<int>("row");      // the sheet's row the window shows
        QTest::newRow("nothing stored: the car") << Stored::Nothing << 0 << 1 << 1;
        QTest::newRow("1: the car") << Stored::Value << 1 << 1 << 1;
        QTest::newRow("2: the lorry") << Stored::Value << 2 << 2 << 2;
        QTest::newRow("3 from a damaged store: the lorry, still 3") << Stored::Value << 3 << 3 << 2;
    }

    void pictureOfTheStoredCategory() {
        QFETCH(Stored, stored);
        QFETCH(int, value);
        QFETCH(int, category);
        QFETCH(int, row);
        const ScopedXdg xdg;
        Session session;
        session.Settle().category = 7; // whatever an earlier step left: creating the window reads the store
        if (stored == Stored::Value)
            Settings::setCategory(uint8_t(value));

        TShadowFrm shadow(session);
        QCOMPARE(int(session.Category()), category);
        // The picture waits for the main window to show (no window manager here wants the menu carried).
        QVERIFY(!shadow.AlphaSplash());
        shadow.MakePicture();
        QVERIFY(shadow.AlphaSplash());
        const QImage expected = ExpectedLayer(row);
        QVERIFY(!expected.isNull());
        QCOMPARE(shadow.AlphaSplash()->Layer(), expected);
        QVERIFY(shadow.AlphaSplash()->Layer() != ExpectedLayer(3 - row));
    }

    // Readied before the menu shows only with the picture made ahead for the run's category: the menu never
    // waits for a picture, and nothing of the shadow shows before the menu does. Either way it shows
    // behind the menu once the menu has shown.
    void preparedBeforeTheMenuShows_data() {
        QTest::addColumn<Ahead>("ahead");
        QTest::addColumn<bool>("prepared");
        QTest::newRow("the thread's picture ready") << Ahead::RightCategory << true;
        QTest::newRow("the thread made the other category's") << Ahead::OtherCategory << false;
        QTest::newRow("no picture made ahead") << Ahead::Nothing << false;
    }

    void preparedBeforeTheMenuShows() {
        QFETCH(Ahead, ahead);
        QFETCH(bool, prepared);
        const ScopedXdg xdg;
        std::optional<ShadowPictureDecoder> decoder;
        if (ahead != Ahead::Nothing) {
            // The store says AB; "/BC" sends the thread to the lorry's row.
            decoder.emplace(ahead == Ahead::OtherCategory ? QStringList{QStringLiteral("/BC")}
                                                          : QStringList{});
            const int row = ahead == Ahead::OtherCategory ? 2 : 1;
            QTRY_VERIFY_WITH_TIMEOUT(ShadowPictureDecoder::LayerReady(uint8_t(row)), 10000);
        }
        ShadowFixture windows(false, false);
        TShadowFrm& shadow = *windows.shadow;
        QCOMPARE(int(windows.session.Category()), 1);

        shadow.PrepareBehindMain();
        QCOMPARE(shadow.AlphaSplash() != nullptr, prepared);
        QVERIFY(!shadow.isVisible());
        // The picture made ahead is taken once.
        QVERIFY(!ShadowPictureDecoder::LayerReady(1));

        windows.menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(windows.menu.get()));
        shadow.ShowBehindMain();
        QVERIFY(shadow.AlphaSplash());
        QVERIFY(shadow.isVisible());
        QCOMPARE(shadow.pos(), windows.menu->pos() - QPoint(9, 18));
        QCOMPARE(shadow.AlphaSplash()->Layer(), ExpectedLayer(1));
    }

    void shadowOff_data() {
        QTest::addColumn<bool>("offKey");
        QTest::newRow("/NOSHADOW") << false;
        QTest::newRow("shadow-off key") << true;
    }

    void shadowOff() {
        QFETCH(bool, offKey);
        ShadowFixture windows(true, offKey);
        TShadowFrm& shadow = *windows.shadow;
        QCOMPARE(int(windows.session.Category()), 1); // the category is read all the same
        QVERIFY(!shadow.AlphaSplash());
        QVERIFY(!shadow.testAttribute(Qt::WA_TranslucentBackground));

        windows.show();
        QCOMPARE(windows.menu->size(), QSize(738, 498));
        QCOMPARE(shadow.geometry(), QRect(-1, -1, 1, 1));
        windows.menu->move(100, 200);
        QCOMPARE(shadow.geometry(), QRect(-1, -1, 1, 1));
        QVERIFY(shadow.isVisible());
        // The deferred start hides it.
        QTRY_VERIFY_WITH_TIMEOUT(!shadow.isVisible(), 3000);
        QCOMPARE(shadow.geometry(), QRect(-1, -1, 1, 1));
    }

    // Closing ends the application's event loops for good: this case comes last.
    void closingTheMenuHidesTheShadow() {
        ShadowFixture windows(false, false);
        windows.show();
        QVERIFY(windows.shadow->isVisible());
        windows.menu->close();
        QVERIFY(!windows.menu->isVisible());
        QVERIFY(!windows.shadow->isVisible());
    }

private:
    QTemporaryDir m_programFolder;
};

QTEST_MAIN(ShadowUTest)
#include "Shadow_U_test.moc"
