/*
 * Tests how a form passes pointer movement, presses, repaints and cursors on to the controls lying
 * on it. Many tests build a fresh Layout, show its form, move the pointer with PointAt() or
 * PointAway() and compare the texts gathered in the log with a literal list, which also fixes
 * their order. Smaller form classes replace Layout where a test has to see paint regions or a drag
 * band, and DeletionProbe shows when a control dies. The log grows until a test clears it, so a
 * list covers everything since the last clearing.
 */
#include "FormFixture.h"

#include <QDialog>
#include <QEventLoop>
#include <QMap>
#include <QPaintEvent>
#include <QTimer>
#include <memory>

namespace {

/// A form with overlapping, hidden and disabled controls, each watched under a short name.
struct Layout {
    TImageForm form;
    EventLog log;
    QMap<QString, TControl*> controls;

    // The order of the calls is the stacking order: where two controls overlap, the one added
    // later is on top. A covers x 10 to 109 and B x 80 to 179, so B has the shared strip from 80
    // to 109.
    Layout() {
        Add("A", QRect(10, 10, 100, 100));
        Add("S", QRect(30, 30, 20, 20));   // small, on top of A
        Add("B", QRect(80, 10, 100, 100)); // overlaps the right part of A
        Add("V", QRect(200, 10, 60, 60));
        Add("H", QRect(200, 10, 60, 60))->Hide(); // hidden, exactly over V
        Add("E", QRect(10, 140, 100, 50));
        Add("D", QRect(10, 150, 60, 40))->SetEnabled(false); // disabled, over the left part of E
    }

    // Returns the control so that the caller can hide or disable it at once. A name used twice
    // would replace the first pointer in the map.
    TImageMouse* Add(const QString& name, const QRect& rect) {
        auto* control = new TImageMouse(&form);
        control->SetBounds(rect.x(), rect.y(), rect.width(), rect.height());
        log.Watch(control, name);
        controls.insert(name, control);
        return control;
    }

    // Searches the map backwards, from pointer to name. A control that has been taken out of the
    // map gives a null string, just like no control.
    QString NameOf(const TControl* control) const {
        return control ? controls.key(const_cast<TControl*>(control)) : QString();
    }
};

/// Named points of the layout's form.
QPoint Spot(const QString& name) {
    // These are form coordinates. Less the control's corner they give the local values in the
    // expected lists: spot A at (15, 80) less A's corner (10, 10) is 5,70. The spots AB, "A edge"
    // and "A last" lie within B as well.
    static const QMap<QString, QPoint> spots{
        {"A", {15, 80}},      {"A2", {20, 85}},      {"S", {35, 35}},        {"AB", {90, 60}},
        {"Bonly", {150, 60}}, {"V", {210, 20}},      {"E", {90, 145}},       {"D", {20, 160}},
        {"none", {250, 150}}, {"A edge", {110, 80}}, {"A last", {109, 109}},
    };
    // For a misspelt name value() would quietly return the point (0, 0), so debug builds stop here
    // instead.
    Q_ASSERT(spots.contains(name));
    return spots.value(name);
}

void Walk(Layout& layout, const QStringList& path) {
    for (const QString& step : path) {
        if (step == QLatin1String("away"))
            PointAway(layout.form);
        else
            PointAt(layout.form, Spot(step));
    }
}

/// Records the region of every paint of the form.
class RecordingForm : public TImageForm {
public:
    // Grows with each paint until a test resets it, which has to happen after the first painting
    // of the form.
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        painted += event->region();
        TImageForm::paintEvent(event);
    }
};

/// Presses in its top 20 pixels drag the window.
class DragForm : public TImageForm {
protected:
    // The point is mapped to the form first, so the band travels with the window. Local row 19
    // still belongs to it, row 20 does not.
    bool IsDragPoint(const QPoint& globalPos) const override { return mapFromGlobal(globalPos).y() < 20; }
};

/// A control that tells when it is deleted.
class DeletionProbe : public TImageMouse {
public:
    // The flag belongs to the caller and must outlive the control, since the destructor writes to
    // it.
    DeletionProbe(TImageForm* form, bool* deleted)
        : TImageMouse(form)
        , m_deleted(deleted) {}
    ~DeletionProbe() override { *m_deleted = true; }
    Q_DISABLE_COPY_MOVE(DeletionProbe)

private:
    bool* m_deleted;
};

} // namespace

// Qt Test runs each private slot as a test. A slot of the same name ending in _data is called
// first and fills a table, whose rows then run one by one. Forms and logs are built anew for each
// row, so nothing carries over.
class ImageFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hoverNotices_data();
    void hoverNotices();
    void pressAndRelease_data();
    void pressAndRelease();
    void doubleClickIsOneClick_data();
    void doubleClickIsOneClick();
    void disabledWhileHoveredWaitsForNextEntry();
    void layoutChangesUnderStillPointer_data();
    void layoutChangesUnderStillPointer();
    void pointerOffTheForm_data();
    void pointerOffTheForm();
    void idleHitTestRunsWhenTheLoopWaits();
    void modalDialogTakesThePointerAway();
    void cursorFollowsCurrentControl();
    void deletedControlsAreForgotten();
    void formDeletesItsControls();
    void sizeToControls_data();
    void sizeToControls();
    void repaintsOnlyWhatChanged_data();
    void repaintsOnlyWhatChanged();
    void dragBand_data();
    void dragBand();
};

void ImageFormTest::hoverNotices_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("current");

    QTest::newRow("enter, then leave the form")
        << QStringList{"A", "away"} << QStringList{"enter A", "leave A"} << "";
    QTest::newRow("moving within one control") << QStringList{"A", "A2"} << QStringList{"enter A"} << "A";
    QTest::newRow("onto the later of two overlapping controls")
        << QStringList{"A", "AB"} << QStringList{"enter A", "leave A", "enter B"} << "B";
    QTest::newRow("off the later control onto the uncovered part beneath")
        << QStringList{"AB", "A"} << QStringList{"enter B", "leave B", "enter A"} << "A";
    QTest::newRow("small control on top of a big one")
        << QStringList{"A", "S", "A"} << QStringList{"enter A", "leave A", "enter S", "leave S", "enter A"}
        << "A";
    QTest::newRow("hidden control over a visible one")
        << QStringList{"none", "V", "away"} << QStringList{"enter V", "leave V"} << "";
    // D lies over E at this spot. It becomes current although it is disabled, so E is left, but D
    // logs no enter.
    QTest::newRow("disabled control is found but silent")
        << QStringList{"E", "D"} << QStringList{"enter E", "leave E"} << "D";
    QTest::newRow("off a disabled control onto the one beneath")
        << QStringList{"E", "D", "E"} << QStringList{"enter E", "leave E", "enter E"} << "E";
    QTest::newRow("onto the bare form")
        << QStringList{"A", "none"} << QStringList{"enter A", "leave A"} << "";
}

void ImageFormTest::hoverNotices() {
    QFETCH(QStringList, path);
    QFETCH(QStringList, expected);
    QFETCH(QString, current);

    Layout layout;
    QVERIFY(ShowForm(layout.form));
    // The pointer starts off the form, so the first step of the path is a true entry. The log is
    // not cleared, so a stray earlier notice would show.
    PointAway(layout.form);
    Walk(layout, path);
    QCOMPARE(layout.log.entries, expected);
    QCOMPARE(layout.NameOf(layout.form.CurrentControl()), current);
}

// A notice names its kind, the control, the button as L, R or M and the position within the
// control. The control that takes the press keeps the capture until the release, so it gets the up
// even when the button is let go elsewhere.
void ImageFormTest::pressAndRelease_data() {
    QTest::addColumn<QString>("pressAt");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("releaseAt");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("left click") << "A" << Qt::LeftButton << QStringList{} << "A" << QStringList{}
                                << QStringList{"down A L 5,70", "up A L 5,70", "click A"};
    QTest::newRow("drag off and back, release inside")
        << "A" << Qt::LeftButton << QStringList{"none", "A"} << "A" << QStringList{}
        << QStringList{"down A L 5,70", "leave A", "enter A", "up A L 5,70", "click A"};
    QTest::newRow("release outside: outside coordinates, no click")
        << "A" << Qt::LeftButton << QStringList{"none"} << "none" << QStringList{}
        << QStringList{"down A L 5,70", "leave A", "up A L 240,140"};
    // The path crosses B, which gets neither enter nor leave while A holds the capture.
    QTest::newRow("other controls stay silent under the capture")
        << "A" << Qt::LeftButton << QStringList{"Bonly", "A"} << "A" << QStringList{}
        << QStringList{"down A L 5,70", "leave A", "enter A", "up A L 5,70", "click A"};
    // Once A lets go, B becomes current silently, so the step to the bare form logs a leave of B
    // with no enter before it.
    QTest::newRow("after the release the control beneath is current without an enter")
        << "A" << Qt::LeftButton << QStringList{"Bonly"} << "Bonly" << QStringList{"none"}
        << QStringList{"down A L 5,70", "leave A", "up A L 140,50", "leave B"};
    QTest::newRow("right button: mouse-up, no click")
        << "A" << Qt::RightButton << QStringList{} << "A" << QStringList{}
        << QStringList{"down A R 5,70", "up A R 5,70"};
    QTest::newRow("middle button: mouse-up, no click")
        << "A" << Qt::MiddleButton << QStringList{} << "A" << QStringList{}
        << QStringList{"down A M 5,70", "up A M 5,70"};
    // A's local columns run from 0 to 99, so x 110, which is local 100, is the first one outside:
    // an up but no click.
    QTest::newRow("release on the right edge is outside")
        << "A" << Qt::LeftButton << QStringList{} << "A edge" << QStringList{}
        << QStringList{"down A L 5,70", "up A L 100,70"};
    // The point (109, 109) is local 99,99. B covers it too, so the click is judged by A's own
    // rectangle and not by which control is on top.
    QTest::newRow("release on the last pixel inside clicks")
        << "A" << Qt::LeftButton << QStringList{} << "A last" << QStringList{}
        << QStringList{"down A L 5,70", "up A L 99,99", "click A"};
    QTest::newRow("small control on top takes the press")
        << "S" << Qt::LeftButton << QStringList{} << "S" << QStringList{}
        << QStringList{"down S L 5,5", "up S L 5,5", "click S"};
    // E lies beneath D here. The empty list shows that the press is not handed down to it.
    QTest::newRow("disabled control takes the press and raises nothing")
        << "D" << Qt::LeftButton << QStringList{} << "D" << QStringList{} << QStringList{};
    QTest::newRow("hidden control lets the press through")
        << "V" << Qt::LeftButton << QStringList{} << "V" << QStringList{}
        << QStringList{"down V L 10,10", "up V L 10,10", "click V"};
    // The release comes over A, but A did not take the press and so must hear nothing.
    QTest::newRow("press on the bare form reaches nothing")
        << "none" << Qt::LeftButton << QStringList{} << "A" << QStringList{} << QStringList{};
}

void ImageFormTest::pressAndRelease() {
    QFETCH(QString, pressAt);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QStringList, path);
    QFETCH(QString, releaseAt);
    QFETCH(QStringList, after);
    QFETCH(QStringList, expected);

    Layout layout;
    QVERIFY(ShowForm(layout.form));
    // Makes the pressed control current beforehand. The enter this may log is cleared, so the
    // lists begin at the press.
    PointAt(layout.form, Spot(pressAt));
    layout.log.entries.clear();

    QTest::mousePress(&layout.form, button, {}, Spot(pressAt));
    Walk(layout, path);
    QTest::mouseRelease(&layout.form, button, {}, Spot(releaseAt));
    // Checked before the pointer moves on, so the release itself must have ended the capture, also
    // in the row where no control took the press.
    QCOMPARE(layout.form.CaptureControl(), nullptr);
    Walk(layout, after);
    QCOMPARE(layout.log.entries, expected);
}

// The second press logs a down like the first, but its release logs an up without a click, so the
// whole double click counts as one click.
void ImageFormTest::doubleClickIsOneClick_data() {
    QTest::addColumn<QString>("secondReleaseAt");
    QTest::addColumn<QStringList>("expected");

    // As a window delivers it: press, release, then the second press as a double click, release.
    QTest::newRow("second press and release on the control")
        << "A" << QStringList{"down A L 5,70", "up A L 5,70", "click A", "down A L 5,70", "up A L 5,70"};
    QTest::newRow("second release off the control")
        << "none"
        << QStringList{"down A L 5,70", "up A L 5,70", "click A", "down A L 5,70", "up A L 240,140"};
}

void ImageFormTest::doubleClickIsOneClick() {
    QFETCH(QString, secondReleaseAt);
    QFETCH(QStringList, expected);

    Layout layout;
    QVERIFY(ShowForm(layout.form));
    PointAt(layout.form, Spot("A"));
    layout.log.entries.clear();

    // Three calls make the four events: mouseClick sends press and release, mouseDClick stands for
    // the second press, and the last release is sent apart so that it can fall elsewhere.
    QTest::mouseClick(&layout.form, Qt::LeftButton, {}, Spot("A"));
    QTest::mouseDClick(&layout.form, Qt::LeftButton, {}, Spot("A"));
    QTest::mouseRelease(&layout.form, Qt::LeftButton, {}, Spot(secondReleaseAt));
    // A release off the control may bring a leave. The rows compare presses, releases and clicks,
    // so it is taken out.
    layout.log.entries.removeAll(QStringLiteral("leave A"));
    QCOMPARE(layout.log.entries, expected);
    QCOMPARE(layout.form.CaptureControl(), nullptr);

    // The click after a double click counts again.
    layout.log.entries.clear();
    PointAt(layout.form, Spot("A"));
    layout.log.entries.clear();
    QTest::mouseClick(&layout.form, Qt::LeftButton, {}, Spot("A"));
    QCOMPARE(layout.log.entries, (QStringList{"down A L 5,70", "up A L 5,70", "click A"}));
}

// While A is disabled it logs no leave when the pointer goes and no enter when it returns.
// Enabling it with the pointer already on it logs nothing either, because A is current by then:
// the pointer has to go away and come back for a new enter.
void ImageFormTest::disabledWhileHoveredWaitsForNextEntry() {
    Layout layout;
    QVERIFY(ShowForm(layout.form));
    TControl* a = layout.controls.value("A");

    PointAt(layout.form, Spot("A"));
    a->SetEnabled(false);
    PointAway(layout.form);
    PointAt(layout.form, Spot("A"));
    a->SetEnabled(true);
    layout.form.CheckHover();
    QCOMPARE(layout.log.entries, QStringList{"enter A"});

    // A is enabled again, so this leave is logged although the arrival before it was silent.
    PointAway(layout.form);
    PointAt(layout.form, Spot("A"));
    QCOMPARE(layout.log.entries, (QStringList{"enter A", "leave A", "enter A"}));
}

void ImageFormTest::layoutChangesUnderStillPointer_data() {
    QTest::addColumn<QString>("pointAt");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("hidden control shown over the pointer")
        << "V"
        << "show H" << QStringList{"enter V", "leave V", "enter H"};
    QTest::newRow("covering control hidden again")
        << "V"
        << "show and hide H" << QStringList{"enter V", "leave V", "enter H", "leave H", "enter V"};
    QTest::newRow("control moved away from the pointer")
        << "S"
        << "move S" << QStringList{"enter S", "leave S", "enter A"};
    QTest::newRow("control created under the pointer")
        << "A"
        << "create N" << QStringList{"enter A", "leave A", "enter N"};
}

void ImageFormTest::layoutChangesUnderStillPointer() {
    QFETCH(QString, pointAt);
    QFETCH(QString, change);
    QFETCH(QStringList, expected);

    Layout layout;
    QVERIFY(ShowForm(layout.form));
    PointAt(layout.form, Spot(pointAt));
    if (change == QLatin1String("show H")) {
        layout.controls.value("H")->Show();
    } else if (change == QLatin1String("show and hide H")) {
        layout.controls.value("H")->Show();
        // This check lets H be entered while it is visible. With both changes made before a single
        // check, the search would find V again as before.
        layout.form.CheckHover();
        layout.controls.value("H")->Hide();
    } else if (change == QLatin1String("move S")) {
        layout.controls.value("S")->SetLeft(200);
    } else {
        // Covers (13, 78) to (17, 82), around the pointer at (15, 80). Add() also puts the control
        // under watch, so its enter is logged.
        layout.Add("N", QRect(Spot("A") - QPoint(2, 2), QSize(5, 5)));
    }
    layout.form.CheckHover();
    QCOMPARE(layout.log.entries, expected);
}

void ImageFormTest::pointerOffTheForm_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("pointer leaves the rectangle") << "away";
    QTest::newRow("form cut away under the pointer") << "mask";
    QTest::newRow("form hidden") << "hide";
}

void ImageFormTest::pointerOffTheForm() {
    QFETCH(QString, how);
    Layout layout;
    QVERIFY(ShowForm(layout.form));
    PointAt(layout.form, Spot("A"));

    if (how == QLatin1String("away")) {
        PointAway(layout.form);
    } else if (how == QLatin1String("mask")) {
        // Cuts the square from (10, 75) to (19, 84) out of the window's shape. The pointer at (15,
        // 80) is still within the form's rectangle, so the rectangle alone cannot tell that the
        // form has no area there.
        layout.form.setMask(QRegion(layout.form.rect()) -
                            QRegion(QRect(Spot("A") - QPoint(5, 5), QSize(10, 10))));
        layout.form.CheckHover();
    } else {
        layout.form.hide();
        layout.form.CheckHover();
    }
    QCOMPARE(layout.log.entries, (QStringList{"enter A", "leave A"}));
    QCOMPARE(layout.form.CurrentControl(), nullptr);
}

// CheckHover() is not called here. The pointer is set and an event loop runs for 50 ms, in which
// the form has to find the control by itself. The timer ends the loop in either case, so a missing
// notice fails the comparison instead of hanging the test.
void ImageFormTest::idleHitTestRunsWhenTheLoopWaits() {
    Layout layout;
    QVERIFY(ShowForm(layout.form));
    QCursor::setPos(layout.form.mapToGlobal(Spot("A")));
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(layout.log.entries, QStringList{"enter A"});
}

// A modal dialog blocks the form: its controls lose the pointer while the dialog is up, wherever the
// dialog lies, and the control under the still pointer is entered again once the dialog has gone.
void ImageFormTest::modalDialogTakesThePointerAway() {
    Layout layout;
    QVERIFY(ShowForm(layout.form));
    PointAt(layout.form, Spot("A"));

    QDialog dialog;
    // Qt ignores a change of modality while a window is visible, so this comes before show(),
    // which unlike exec() returns at once.
    dialog.setModal(true);
    dialog.setGeometry(600, 500, 100, 50);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    layout.form.CheckHover();
    QCOMPARE(layout.log.entries, (QStringList{"enter A", "leave A"}));

    dialog.hide();
    QCoreApplication::processEvents();
    layout.form.CheckHover();
    QCOMPARE(layout.log.entries, (QStringList{"enter A", "leave A", "enter A"}));
}

// The cursor is compared right after SetCursor() and SetEnabled(), with no pointer movement in
// between, so such a change has to reach the form's cursor at once.
void ImageFormTest::cursorFollowsCurrentControl() {
    Layout layout;
    QVERIFY(ShowForm(layout.form));
    TControl* a = layout.controls.value("A");
    a->SetCursor(TControl::crHandPoint);

    PointAt(layout.form, Spot("A"));
    QCOMPARE(layout.form.cursor().shape(), Qt::PointingHandCursor);
    PointAt(layout.form, Spot("Bonly"));
    QCOMPARE(layout.form.cursor().shape(), Qt::ArrowCursor);
    PointAt(layout.form, Spot("A"));
    QCOMPARE(layout.form.cursor().shape(), Qt::PointingHandCursor);
    a->SetCursor(TControl::crDefault);
    QCOMPARE(layout.form.cursor().shape(), Qt::ArrowCursor);

    // A switched-off control gives the cursor of the enabled control beneath it (E under D).
    TControl* d = layout.controls.value("D");
    TControl* e = layout.controls.value("E");
    d->SetCursor(TControl::crHandPoint);
    PointAt(layout.form, Spot("D"));
    QCOMPARE(layout.form.CurrentControl(), d);
    QCOMPARE(layout.form.cursor().shape(), Qt::ArrowCursor);
    e->SetCursor(TControl::crHandPoint);
    QCOMPARE(layout.form.cursor().shape(), Qt::PointingHandCursor);
    // From here on D has the hand and E the default, so the cursor tells which of the two supplies
    // it.
    e->SetCursor(TControl::crDefault);
    d->SetEnabled(true);
    QCOMPARE(layout.form.cursor().shape(), Qt::PointingHandCursor);
    d->SetEnabled(false);
    QCOMPARE(layout.form.cursor().shape(), Qt::ArrowCursor);
}

void ImageFormTest::deletedControlsAreForgotten() {
    Layout layout;
    QVERIFY(ShowForm(layout.form));

    // The current control goes: no leave for it, and the next control is entered as usual.
    PointAt(layout.form, Spot("S"));
    // take() removes the pointer from the map as well, so no dangling entry stays behind.
    delete layout.controls.take("S");
    QCOMPARE(layout.form.CurrentControl(), nullptr);
    PointAt(layout.form, Spot("A"));
    QCOMPARE(layout.log.entries, (QStringList{"enter S", "enter A"}));

    // A control that deletes itself on the mouse-up raises no click afterwards.
    layout.log.entries.clear();
    TControl* a = layout.controls.take("A");
    // Replaces the handler on A, so this text stands where the usual up entry would be. The form
    // is still handling the release when the control disappears, and must not use it afterwards
    // for the click, the capture or the hover state.
    a->OnMouseUp = [&layout](TControl* sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        layout.log.entries << "up, deleting";
        delete sender;
    };
    QTest::mousePress(&layout.form, Qt::LeftButton, {}, Spot("A"));
    QTest::mouseRelease(&layout.form, Qt::LeftButton, {}, Spot("A"));
    QCOMPARE(layout.log.entries, (QStringList{"down A L 5,70", "up, deleting"}));
    // The pointer dangles here. It serves as an address to look for and must not be followed.
    QVERIFY(!std::count(layout.form.Controls().begin(), layout.form.Controls().end(), a));
    QCOMPARE(layout.form.CurrentControl(), nullptr);
    QCOMPARE(layout.form.CaptureControl(), nullptr);
}

// The flags lie outside the inner block, so they can still be read once the form is gone. Two
// probes show that deletion does not stop at one.
void ImageFormTest::formDeletesItsControls() {
    bool lowerDeleted = false;
    bool upperDeleted = false;
    {
        TImageForm form;
        new DeletionProbe(&form, &lowerDeleted);
        new DeletionProbe(&form, &upperDeleted);
        QCOMPARE(form.Controls().size(), size_t(2));
    }
    QVERIFY(lowerDeleted);
    QVERIFY(upperDeleted);
}

// The expected size is the largest right edge by the largest bottom edge, measured from the form's
// corner: 200 + 30 = 230 and 20 + 300 = 320.
void ImageFormTest::sizeToControls_data() {
    QTest::addColumn<QList<QRect>>("visible");
    QTest::addColumn<QList<QRect>>("hidden");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("right and bottom edges from the origin")
        << QList<QRect>{{10, 10, 100, 50}, {200, 20, 30, 300}} << QList<QRect>{} << QSize(230, 320);
    QTest::newRow("hidden controls do not count")
        << QList<QRect>{{9, 9, 738, 498}} << QList<QRect>{{900, 900, 10, 10}} << QSize(747, 507);
    QTest::newRow("no visible control keeps the size")
        << QList<QRect>{} << QList<QRect>{{5, 5, 10, 10}} << QSize(123, 45);
}

void ImageFormTest::sizeToControls() {
    QFETCH(QList<QRect>, visible);
    QFETCH(QList<QRect>, hidden);
    QFETCH(QSize, expected);

    TImageForm form;
    form.resize(123, 45);
    for (const QRect& rect : visible)
        (new TControl(&form))->SetBounds(rect.x(), rect.y(), rect.width(), rect.height());
    for (const QRect& rect : hidden) {
        auto* control = new TControl(&form);
        control->SetBounds(rect.x(), rect.y(), rect.width(), rect.height());
        control->Hide();
    }
    form.SizeToControls();
    QCOMPARE(form.size(), expected);
}

// The rectangles repeat the bounds set in the test itself, so both places must change together. An
// empty region means that no paint may follow.
void ImageFormTest::repaintsOnlyWhatChanged_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QRegion>("expected");

    const QRect picture(40, 30, 20, 10);
    const QRect label(100, 100, 80, 20);
    QTest::newRow("new picture") << "picture" << QRegion(picture);
    QTest::newRow("new caption") << "caption" << QRegion(label);
    // The old place must be painted to uncover what lay beneath, and the new one to show the
    // control.
    QTest::newRow("control moved") << "move" << (QRegion(picture) + QRegion(picture.translated(50, 0)));
    QTest::newRow("control hidden") << "hide" << QRegion(picture);
    QTest::newRow("control switched off") << "disable" << QRegion();
    QTest::newRow("hidden control given a picture") << "hidden picture" << QRegion();
}

void ImageFormTest::repaintsOnlyWhatChanged() {
    QFETCH(QString, change);
    QFETCH(QRegion, expected);

    RecordingForm form;
    // Lies beneath the other two, so a repaint that spread over the whole background would show as
    // a larger region.
    auto* background = new TControl(&form);
    background->SetBounds(0, 0, 300, 200);
    auto* picture = new TImageMouse(&form);
    picture->SetBounds(40, 30, 20, 10);
    auto* label = new TLabel(&form);
    label->SetBounds(100, 100, 80, 20);
    QVERIFY(ShowForm(form));
    QTRY_VERIFY(!form.painted.isEmpty());
    // Lets late paints of the newly shown form pass. One that came after the reset would be taken
    // for an effect of the change.
    QTest::qWait(20);
    form.painted = QRegion();

    const TPNGPicture cell = PlainPicture(20, 10, 0xF2B632);
    if (change == QLatin1String("picture")) {
        picture->SetPicture(&cell);
    } else if (change == QLatin1String("caption")) {
        label->SetCaption(QStringLiteral("Выход"));
    } else if (change == QLatin1String("move")) {
        picture->SetLeft(90);
    } else if (change == QLatin1String("hide")) {
        picture->Hide();
    } else if (change == QLatin1String("disable")) {
        picture->SetEnabled(false);
    } else {
        picture->Hide();
        // Hiding causes a paint of its own, which has to be over before the picture is set.
        QTest::qWait(20);
        form.painted = QRegion();
        picture->SetPicture(&cell);
    }
    // An absence cannot be waited for, so an unwanted paint gets 50 ms to arrive. In the other
    // rows the first paint ends the wait.
    if (expected.isEmpty())
        QTest::qWait(50);
    else
        QTRY_VERIFY(!form.painted.isEmpty());
    QCOMPARE(form.painted, expected);
}

// The control's corner is (10, 5), so a press at (50, 10) is local 40,5 and a release 30 further
// right and 20 further down is 70,25. In the first row the window takes that step instead.
void ImageFormTest::dragBand_data() {
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("left press in the band moves the window")
        << QPoint(50, 10) << Qt::LeftButton << QPoint(30, 20) << QStringList{};
    QTest::newRow("right press in the band reaches the control")
        << QPoint(50, 10) << Qt::RightButton << QPoint(0, 0) << QStringList{"down A R 40,5", "up A R 70,25"};
    QTest::newRow("left press below the band reaches the control")
        << QPoint(50, 40) << Qt::LeftButton << QPoint(0, 0)
        << QStringList{"down A L 40,35", "up A L 70,55", "click A"};
}

void ImageFormTest::dragBand() {
    QFETCH(QPoint, pressAt);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, moved);
    QFETCH(QStringList, expected);

    DragForm form;
    EventLog log;
    auto* control = new TImageMouse(&form);
    control->SetBounds(10, 5, 100, 100); // reaches into the band
    log.Watch(control, "A");
    QVERIFY(ShowForm(form));
    const QPoint start = form.pos();

    const QPoint step(30, 20);
    QTest::mousePress(&form, button, {}, pressAt);
    QTest::mouseMove(&form, pressAt + step);
    const QPoint afterMove = form.pos();
    // The release lies where the pointer now is over the form, wherever the form went.
    QTest::mouseRelease(&form, button, {}, pressAt + step - (afterMove - start));
    // With the button up again, this move must leave the window where it is.
    QTest::mouseMove(&form, pressAt + 2 * step);

    QCOMPARE(afterMove - start, moved);
    QCOMPARE(form.pos(), afterMove);
    QCOMPARE(log.entries, expected);
}

// The test class with its Q_OBJECT stands in a source file, so the generated meta-object code has
// to be included after it.
QTEST_MAIN(ImageFormTest)
#include "ImageForm_test.moc"
