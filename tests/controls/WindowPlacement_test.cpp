// A window carried inside another one (the shadow window carries the menu under GNOME's window managers):
// where it lies on the screen, what opens over it, and what moves when it is placed or dragged.
#include "controls/WindowDrag.h"
#include "controls/WindowPlacement.h"

#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

constexpr QPoint CarrierAt{100, 50};
constexpr QPoint MenuInCarrier{9, 18};
constexpr QSize MenuSize{720, 480};

/// A 773 × 542 window at CarrierAt with a 720 × 480 window inside it at MenuInCarrier.
struct Carried {
    QWidget carrier;
    QWidget menu;

    explicit Carried(bool carry = true) {
        carrier.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        carrier.setGeometry(QRect(CarrierAt, QSize(773, 542)));
        menu.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        menu.setFixedSize(MenuSize);
        menu.winId();
        carrier.winId();
        if (carry)
            menu.windowHandle()->setParent(carrier.windowHandle());
        menu.move(carry ? MenuInCarrier : CarrierAt + MenuInCarrier);
        carrier.show();
        menu.show();
    }
    /// The menu's window inside the carrier, settled where it was put.
    bool Settled() const { return ScreenRect(&menu) == QRect(CarrierAt + MenuInCarrier, MenuSize); }
};

QMouseEvent Mouse(QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
    return QMouseEvent(type, QPointF(), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
}

} // namespace

class WindowPlacementTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placesByWhereTheWindowIsSeen_data() {
        QTest::addColumn<bool>("carried");
        QTest::newRow("a window of its own") << false;
        QTest::newRow("carried inside another") << true;
    }
    void placesByWhereTheWindowIsSeen() {
        QFETCH(bool, carried);
        Carried windows(carried);
        QTRY_VERIFY(windows.Settled());
        // A dialog opens over the middle of the menu as the user sees it.
        QWidget dialog;
        dialog.resize(300, 200);
        PlaceOver(&dialog, &windows.menu);
        QCOMPARE(dialog.pos(), CentredIn(QRect(CarrierAt + MenuInCarrier, MenuSize), dialog.size()));
        // Put somewhere on the screen, the menu lands there; carried, by moving what carries it.
        MoveOnScreen(&windows.menu, QPoint(300, 200));
        QTRY_COMPARE(ScreenRect(&windows.menu).topLeft(), QPoint(300, 200));
        if (carried) {
            QCOMPARE(windows.menu.pos(), MenuInCarrier);
            QTRY_COMPARE(windows.carrier.pos(), QPoint(300, 200) - MenuInCarrier);
        }
    }

    void aCarriedWindowIsDraggedWithWhatCarriesIt() {
        Carried windows;
        QTRY_VERIFY(windows.Settled());
        WindowDrag drag(&windows.menu);
        const QPoint press = CarrierAt + MenuInCarrier + QPoint(300, 20);
        // No window manager here to take the move over: the carrier follows the pointer by hand.
        drag.Start(press);
        QVERIFY(drag.Active());
        for (const QPoint step : {QPoint(-15, 10), QPoint(-90, 60)}) {
            const QMouseEvent move = Mouse(QEvent::MouseMove, press + step, Qt::LeftButton);
            QVERIFY(drag.Move(move));
            QTRY_COMPARE(windows.carrier.pos(), CarrierAt + step);
            QCOMPARE(windows.menu.pos(), MenuInCarrier);
        }
        const QMouseEvent release = Mouse(QEvent::MouseButtonRelease, press, Qt::NoButton);
        QVERIFY(drag.Release(release));
        QVERIFY(!drag.Active());
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacement_test.moc"
