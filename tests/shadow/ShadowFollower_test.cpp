/*
 * Drives a ShadowFollower through changes of stacking, place, visibility and compositing, and
 * checks where its shadow window ends up. Display plays the server: Happen changes its state and
 * queues a notice, and Carry hands queued notices to the follower and carries out the steps it
 * answers with. Those steps may queue further notices or ask for a new frame lookup or stacking
 * check, so one happening can take several rounds to settle. A follower has to be given a frame
 * through SetFrame before notices have an effect. The table-driven test compares the settled
 * state; some other tests call the follower directly and look at single steps.
 */
#include "shadow/ShadowFollower.h"

#include <QList>
#include <QTest>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Window ids only need to differ from each other and from 0, because Configured uses 0 for
// "nothing below". Root never enters the stack; it is only a parent.
constexpr uint32_t Root = 1;
constexpr uint32_t Menu = 10;
constexpr uint32_t Frame = 30;
constexpr uint32_t Other = 20;
constexpr uint32_t Shadow = 40;
// Subtracted from the menu's place to get the shadow's: a menu at (100, 200) puts the shadow at
// (91, 182).
constexpr QPoint Offset{9, 18};

/// One thing that happens on the display: the server's state changes and it tells of it as the real one
/// does, or the compositing manager comes or goes.
struct Happening {
    // The enumerators live in the struct's scope, which lets the builder functions below carry the
    // same names without a clash.
    enum What {
        Raise,
        Lower,
        PutAbove,
        MoveFrame,
        MoveShadow,
        Minimise,
        MarkIconic,
        Restore,
        Reparent,
        DestroyFrame,
        Compositor
    };
    What what;
    // Read for Raise, Lower and PutAbove; the other kinds work on the display's own frame, menu or
    // shadow.
    uint32_t window = 0;
    uint32_t other = 0; ///< PutAbove: the sibling; Reparent: the new parent
    QPoint place;       ///< MoveFrame: the frame's new place
    bool running = false;
};

// The builders fill the struct by position (what, window, other, place, running), so a field added
// in the middle would shift their values.
Happening Raise(uint32_t w) {
    return {Happening::Raise, w, 0, {}, false};
}
Happening Lower(uint32_t w) {
    return {Happening::Lower, w, 0, {}, false};
}
Happening PutAbove(uint32_t w, uint32_t sibling) {
    return {Happening::PutAbove, w, sibling, {}, false};
}
Happening MoveFrame(QPoint p) {
    return {Happening::MoveFrame, 0, 0, p, false};
}
Happening MoveShadow(QPoint p) {
    return {Happening::MoveShadow, 0, 0, p, false};
}
Happening Minimise() {
    return {Happening::Minimise, 0, 0, {}, false};
}
Happening MarkIconic() {
    return {Happening::MarkIconic, 0, 0, {}, false};
}
Happening Restore() {
    return {Happening::Restore, 0, 0, {}, false};
}
Happening ReparentMenu(uint32_t parent) {
    return {Happening::Reparent, Menu, parent, {}, false};
}
Happening DestroyFrame() {
    return {Happening::DestroyFrame, 0, 0, {}, false};
}

// For notices in which place and sibling play no part; both stay empty. The parent matters for
// Reparented.
WindowNotice Told(WindowNotice::Kind kind, uint32_t window, uint32_t parent = 0) {
    return {kind, window, {}, 0, parent};
}
Happening CompositorRuns(bool running) {
    return {Happening::Compositor, 0, 0, {}, running};
}

/// A small display server: the root's children bottom first, the menu's frame, and what it tells.
class Display {
public:
    // Starts as {Shadow, frame, Other}, bottom first, so the shadow already lies where it belongs.
    // Without a window manager the menu is its own frame and the id Frame is not in the stack.
    explicit Display(bool windowManager) {
        m_frame = windowManager ? Frame : Menu;
        m_stack = {Shadow, m_frame, Other};
        m_framePlace = {100, 200};
        m_menuInFrame = windowManager ? QPoint(0, 0) : QPoint(0, 0);
    }

    // A snapshot of the state at the time of the call; a follower that needs newer values must ask
    // for findFrame again.
    WindowFrame Lookup() const { return {m_frame, m_framePlace, m_framePlace + m_menuInFrame, m_viewable}; }

    /// Carries out what the follower asked and looks the frame up as often as it asks; what the server
    /// tells meanwhile reaches the follower afterwards, as through an event queue.
    void Carry(ShadowFollower& follower, ShadowSteps steps) {
        // While the depth is above 0, notices that arrive are only queued. Without this the
        // follower would hear of its own restack before the remaining steps, such as showing the
        // shadow, were carried out.
        ++m_depth;
        CarryNow(follower, steps);
        --m_depth;
        while (m_depth == 0 && !m_told.empty()) {
            // Copied and removed before the follower sees it, since carrying out the answer can
            // append to m_told and move its elements.
            const WindowNotice notice = m_told.front();
            m_told.erase(m_told.begin());
            Carry(follower, follower.Notice(notice));
        }
    }

    // The order counts: hiding comes before moving and restacking, and showing comes after both,
    // so the shadow never appears at an old place or level. An empty optional equals neither true
    // nor false, so an unset show changes nothing.
    void CarryNow(ShadowFollower& follower, ShadowSteps steps) {
        if (steps.outline)
            outline = *steps.outline;
        if (steps.show == false)
            shown = false;
        if (steps.moveTo)
            shadowPlace = *steps.moveTo;
        if (steps.restack) {
            ++restacks;
            Remove(Shadow);
            // Uses the follower's idea of the frame, not the display's. If that window has left
            // the stack, find returns the end and the shadow lands on top, which a later check can
            // notice.
            m_stack.insert(std::find(m_stack.begin(), m_stack.end(), follower.Frame()), Shadow);
            Tell(follower, Configured(Shadow));
            // The bound of 100 ends the exchange even if the follower never gives up, so that the
            // test fails instead of running forever.
            if (keepsUnmanagedOnTop && restacks < 100) {
                Remove(Shadow);
                m_stack.push_back(Shadow);
                Tell(follower, Configured(Shadow));
            }
        }
        if (steps.show == true)
            shown = true;
        // The stack is looked at now, after the steps above, and the answer may ask for another
        // restack, which is carried out before this call returns.
        if (steps.checkStacking)
            CarryNow(follower, follower.StackingChecked(ShadowAgainstFrame()));
        if (steps.findFrame)
            CarryNow(follower, follower.SetFrame(Lookup()));
    }

    // Each window case changes the state first and tells afterwards, because Configured reads the
    // sibling and place from the current state.
    void Happen(ShadowFollower& follower, const Happening& h) {
        switch (h.what) {
        case Happening::Raise:
            Remove(h.window);
            m_stack.push_back(h.window);
            return Tell(follower, Configured(h.window));
        case Happening::Lower:
            Remove(h.window);
            m_stack.insert(m_stack.begin(), h.window);
            return Tell(follower, Configured(h.window));
        case Happening::PutAbove:
            Remove(h.window);
            // The sibling must be in the stack. Putting Other above Shadow turns {Shadow, Frame,
            // Other} into {Shadow, Other, Frame}, which parts the shadow from its frame.
            m_stack.insert(std::find(m_stack.begin(), m_stack.end(), h.other) + 1, h.window);
            return Tell(follower, Configured(h.window));
        case Happening::MoveFrame:
            m_framePlace = h.place;
            return Tell(follower, Configured(m_frame));
        case Happening::MoveShadow: {
            // A move from an older idea of the main window's place lands after the follower's own.
            shadowPlace = h.place;
            // Configured fills in a place only for the frame, so the shadow's has to be set by
            // hand.
            WindowNotice moved = Configured(Shadow);
            moved.position = h.place;
            return Tell(follower, moved);
        }
        case Happening::Minimise:
            m_viewable = false;
            return Tell(follower, Told(WindowNotice::Kind::Unmapped, m_frame));
        case Happening::MarkIconic:
            // Minimised by a window manager that leaves the window mapped and only changes its WM_STATE.
            m_viewable = false;
            return Tell(follower, Told(WindowNotice::Kind::StateChanged, Menu));
        case Happening::Restore:
            m_viewable = true;
            return Tell(follower, Told(WindowNotice::Kind::Mapped, m_frame));
        case Happening::Reparent: {
            // A window manager that starts frames the menu in a new window on top; one that goes leaves
            // the menu a child of the root again where the frame was.
            const uint32_t frame = h.other == Root ? Menu : h.other;
            // Replacing the id in place keeps the level: when the window manager goes, {Shadow,
            // Frame, Other} becomes {Shadow, Menu, Other}.
            std::replace(m_stack.begin(), m_stack.end(), m_frame, frame);
            m_frame = frame;
            m_menuInFrame = h.other == Root ? QPoint(0, 0) : QPoint(4, 22);
            if (h.other != Root) {
                Remove(frame);
                m_stack.push_back(frame);
            }
            return Tell(follower, Told(WindowNotice::Kind::Reparented, Menu, h.other));
        }
        // The menu comes back on top of the stack at the place the frame had. The notice names the
        // constant Frame, so this needs a display whose menu is framed.
        case Happening::DestroyFrame:
            Remove(m_frame);
            m_stack.push_back(Menu);
            m_frame = Menu;
            m_menuInFrame = {};
            return Tell(follower, Told(WindowNotice::Kind::Destroyed, Frame));
        // No window notice tells of this; the follower is asked directly and its steps are carried
        // out like any others.
        case Happening::Compositor:
            return Carry(follower, follower.CompositorChanged(h.running));
        }
    }

    bool ShadowDirectlyBelowFrame() const {
        const auto shadow = std::find(m_stack.begin(), m_stack.end(), Shadow);
        return shadow + 1 != m_stack.end() && *(shadow + 1) == m_frame;
    }
    // Compares positions in the bottom-first stack. For {Shadow, Other, Frame} the shadow is at 0
    // and the frame at 2, which gives FurtherBelow.
    StackedAgainst ShadowAgainstFrame() const {
        const auto shadow = std::find(m_stack.begin(), m_stack.end(), Shadow);
        const auto frame = std::find(m_stack.begin(), m_stack.end(), m_frame);
        return shadow > frame        ? StackedAgainst::Above
               : shadow + 1 == frame ? StackedAgainst::DirectlyBelow
                                     : StackedAgainst::FurtherBelow;
    }
    QPoint MenuPlace() const { return m_framePlace + m_menuInFrame; }

    /// Puts the shadow back on top each time the program restacks it, as GNOME's window managers do.
    bool keepsUnmanagedOnTop = false;
    bool shown = false;
    QPoint shadowPlace;
    // Stays empty until the follower first speaks of the outline, so tests can tell "never asked
    // for" from "taken back".
    std::optional<bool> outline;
    int restacks = 0;

private:
    void Remove(uint32_t w) { m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), w), m_stack.end()); }
    // The fourth value is the window directly below, or 0 at the bottom: in {Shadow, Frame, Other}
    // the frame's notice names Shadow, 40.
    WindowNotice Configured(uint32_t w) const {
        const auto at = std::find(m_stack.begin(), m_stack.end(), w);
        const QPoint place = w == m_frame ? m_framePlace : QPoint();
        return {WindowNotice::Kind::Configured, w, place, at == m_stack.begin() ? 0u : *(at - 1), 0};
    }
    // Carrying empty steps starts the delivery when called from Happen; when called while steps
    // are being carried out, the notice just waits in the queue.
    void Tell(ShadowFollower& follower, const WindowNotice& notice) {
        m_told.push_back(notice);
        Carry(follower, {});
    }

    std::vector<uint32_t> m_stack;
    std::vector<WindowNotice> m_told;
    int m_depth = 0;
    uint32_t m_frame;
    QPoint m_framePlace;
    QPoint m_menuInFrame;
    bool m_viewable = true;
};

} // namespace

// Lets the list travel through addColumn and QFETCH. The macro specialises a Qt template and so
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Happening>)
Q_DECLARE_METATYPE(std::optional<bool>)

class ShadowFollowerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the starting display, what happens on it, and the state expected once all
    // notices are handled.
    void followsTheFrame_data() {
        QTest::addColumn<bool>("windowManager");
        QTest::addColumn<QList<Happening>>("happenings");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<std::optional<bool>>("outline");

        const std::optional<bool> untold;
        QTest::newRow("start, no window manager") << false << QList<Happening>{} << true << untold;
        QTest::newRow("start, framed") << true << QList<Happening>{} << true << untold;
        QTest::newRow("frame raised over another window")
            << true << QList<Happening>{Raise(Frame)} << true << untold;
        QTest::newRow("menu raised, no window manager")
            << false << QList<Happening>{Raise(Menu)} << true << untold;
        QTest::newRow("another window put between shadow and frame")
            << true << QList<Happening>{PutAbove(Other, Shadow)} << true << untold;
        QTest::newRow("frame lowered to the bottom")
            << true << QList<Happening>{Lower(Frame)} << true << untold;
        QTest::newRow("raised, then the other window over it")
            << true << QList<Happening>{Raise(Frame), Raise(Other)} << true << untold;
        QTest::newRow("moved without a word to the menu")
            << true << QList<Happening>{MoveFrame({300, 50}), MoveFrame({310, 60})} << true << untold;
        // With the menu at (300, 50) the shadow belongs at (291, 32). The stray move takes it back
        // to (91, 182), its starting place, and the follower has to correct that.
        QTest::newRow("the shadow moved from an older idea of the place")
            << true << QList<Happening>{MoveFrame({300, 50}), MoveShadow({91, 182})} << true << untold;
        QTest::newRow("minimised") << true << QList<Happening>{Minimise()} << false << untold;
        QTest::newRow("minimised, left mapped") << true << QList<Happening>{MarkIconic()} << false << untold;
        QTest::newRow("minimised, moved, restored")
            << true << QList<Happening>{Minimise(), MoveFrame({5, 5}), Restore()} << true << untold;
        QTest::newRow("restored under another window")
            << true << QList<Happening>{Minimise(), Raise(Other), Restore(), Raise(Frame)} << true << untold;
        // The new frame holds the menu at (4, 22). Moved to (200, 300), it puts the menu at (204,
        // 322) and the shadow at (195, 304), so the menu's place counts and not the frame's.
        QTest::newRow("a window manager starts and frames the menu")
            << false << QList<Happening>{ReparentMenu(Frame), MoveFrame({200, 300})} << true << untold;
        QTest::newRow("the window manager goes")
            << true << QList<Happening>{ReparentMenu(Root)} << true << untold;
        QTest::newRow("the frame is destroyed") << true << QList<Happening>{DestroyFrame()} << true << untold;
        QTest::newRow("compositor lost")
            << true << QList<Happening>{CompositorRuns(false)} << false << std::optional<bool>(true);
        QTest::newRow("compositor lost, frame moved")
            << true << QList<Happening>{CompositorRuns(false), MoveFrame({50, 60}), Raise(Frame)} << false
            << std::optional<bool>(true);
        QTest::newRow("compositor lost and back")
            << true << QList<Happening>{CompositorRuns(false), MoveFrame({50, 60}), CompositorRuns(true)}
            << true << std::optional<bool>(false);
        // The outline is taken back although the shadow stays hidden: the one depends on
        // compositing, the other also on the menu being viewable.
        QTest::newRow("compositor back while minimised")
            << true << QList<Happening>{CompositorRuns(false), Minimise(), CompositorRuns(true)} << false
            << std::optional<bool>(false);
    }

    void followsTheFrame() {
        QFETCH(bool, windowManager);
        QFETCH(QList<Happening>, happenings);
        QFETCH(bool, shown);
        QFETCH(std::optional<bool>, outline);

        Display display(windowManager);
        ShadowFollower follower(Root, Menu, Shadow, Offset, true);
        display.Carry(follower, follower.SetFrame(display.Lookup()));
        for (const Happening& h : happenings)
            display.Happen(follower, h);

        QCOMPARE(display.shown, shown);
        QCOMPARE(follower.Shown(), shown);
        QCOMPARE(display.outline, outline);
        // Place and level are compared only for a visible shadow; a hidden one may lag behind
        // until it is shown again.
        if (shown) {
            QVERIFY2(display.ShadowDirectlyBelowFrame(), "the shadow is not directly below the frame");
            QCOMPARE(display.shadowPlace, display.MenuPlace() - Offset);
        }
    }

    void aWindowManagerThatKeepsTheShadowOnTopIsGivenUp() {
        Display display(true);
        display.keepsUnmanagedOnTop = true;
        ShadowFollower follower(Root, Menu, Shadow, Offset, true);
        display.Carry(follower, follower.SetFrame(display.Lookup()));
        QVERIFY(follower.GaveUp());
        QVERIFY(!display.shown);
        QCOMPARE(display.outline, std::optional<bool>(true));
        // A few tries, not a fight.
        QVERIFY2(display.restacks <= ShadowFollower::MaxStackingLost,
                 qPrintable(QString::number(display.restacks)));
        // Nothing brings the shadow back for the run: not a frame seen anew, not the compositing manager.
        display.Happen(follower, Minimise());
        display.Happen(follower, Restore());
        display.Happen(follower, CompositorRuns(false));
        display.Happen(follower, CompositorRuns(true));
        QVERIFY(!display.shown);
        QCOMPARE(display.outline, std::optional<bool>(true));
    }

    void windowManagersThatKeepTheShadowOnTopAreKnownByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("carried");
        QTest::newRow("GNOME's mutter") << "Mutter" << true;
        QTest::newRow("GNOME Flashback's metacity") << "Metacity" << true;
        QTest::newRow("GNOME Shell") << "GNOME Shell" << true;
        QTest::newRow("Xfce") << "Xfwm4" << false;
        QTest::newRow("KDE") << "KWin" << false;
        QTest::newRow("Openbox") << "Openbox" << false;
        QTest::newRow("IceWM") << "IceWM 3.3.1 (Linux 6.1.0/x86_64)" << false;
        QTest::newRow("no window manager") << "" << false;
    }
    void windowManagersThatKeepTheShadowOnTopAreKnownByName() {
        QFETCH(QString, name);
        QFETCH(bool, carried);
        // Called without a follower, so the question can be settled from the name alone before one
        // is made.
        QCOMPARE(ShadowFollower::CannotFollowUnder(name), carried);
    }

    void windowsComingBetweenWhileRestackingAreNoReasonToGiveUp() {
        // A window manager that restacks its windows one by one puts each directly below the one above it:
        // for a moment another window lies between the shadow and the frame, again and again.
        Display display(true);
        ShadowFollower follower(Root, Menu, Shadow, Offset, true);
        display.Carry(follower, follower.SetFrame(display.Lookup()));
        // Runs to three times the limit, so counting these interruptions as lost stacking would
        // make the follower give up. The shadow is parted from the frame but never above it.
        for (int i = 0; i < 3 * ShadowFollower::MaxStackingLost; ++i) {
            display.Happen(follower, Raise(i % 2 == 0 ? Other : Frame));
            display.Happen(follower, PutAbove(Other, Shadow));
        }
        QVERIFY(!follower.GaveUp());
        QVERIFY(display.shown);
        QVERIFY(display.ShadowDirectlyBelowFrame());
    }

    void onlyAShadowPutAboveTheFrameCounts() {
        ShadowFollower follower(Root, Menu, Shadow, Offset, true);
        follower.SetFrame({Frame, {100, 200}, {100, 200}, true});
        // Twice the limit of readings other than Above must leave the count untouched. Only
        // FurtherBelow asks for a restack; DirectlyBelow needs none, and Unknown gives no ground
        // for one.
        for (int i = 0; i < 2 * ShadowFollower::MaxStackingLost; ++i) {
            QVERIFY(follower.StackingChecked(StackedAgainst::FurtherBelow).restack);
            QVERIFY(!follower.StackingChecked(StackedAgainst::DirectlyBelow).restack);
            QVERIFY(!follower.StackingChecked(StackedAgainst::Unknown).restack);
        }
        // Starts at 1, so it makes one reading fewer than the limit; the next Above after the loop
        // is the one that tips it.
        for (int i = 1; i < ShadowFollower::MaxStackingLost; ++i)
            QVERIFY(follower.StackingChecked(StackedAgainst::Above).restack);
        QVERIFY(!follower.GaveUp());
        const ShadowSteps last = follower.StackingChecked(StackedAgainst::Above);
        QVERIFY(follower.GaveUp());
        QCOMPARE(last.show, std::optional<bool>(false));
        QCOMPARE(last.outline, std::optional<bool>(true));
    }

    void aShadowRaisedOnceIsPutBack() {
        Display display(true);
        ShadowFollower follower(Root, Menu, Shadow, Offset, true);
        display.Carry(follower, follower.SetFrame(display.Lookup()));
        display.Happen(follower, Raise(Shadow));
        QVERIFY(display.ShadowDirectlyBelowFrame());
        QVERIFY(display.shown);
        QVERIFY(!follower.GaveUp());
        QCOMPARE(display.outline, std::optional<bool>());
    }

    void movesAloneDoNotRestack() {
        Display display(true);
        ShadowFollower follower(Root, Menu, Shadow, Offset, true);
        display.Carry(follower, follower.SetFrame(display.Lookup()));
        // Taken after the first SetFrame, whose own restack must not count against the moves.
        const int atStart = display.restacks;
        for (int i = 0; i < 20; ++i)
            display.Happen(follower, MoveFrame({100 + i, 200 - i}));
        QCOMPARE(display.restacks, atStart);
        // The last step, i = 19, puts the frame at (119, 181), so the shadow ends at (110, 163).
        QCOMPARE(display.shadowPlace, QPoint(119, 181) - Offset);
    }

    void notShownBeforeTheMenuCanBeSeen() {
        // A window manager maps the menu some time after the program asked: the shadow waits for it and
        // is stacked below the frame before it is mapped.
        ShadowFollower follower(Root, Menu, Shadow, Offset, true);
        const ShadowSteps early = follower.SetFrame({Frame, {100, 200}, {100, 200}, false});
        // Empty and not false: a shadow that was never shown needs no hiding.
        QVERIFY(!early.show.has_value());
        QVERIFY(!follower.Shown());
        const ShadowSteps mapped = follower.Notice(Told(WindowNotice::Kind::Mapped, Menu));
        QVERIFY(mapped.findFrame);
        const ShadowSteps seen = follower.SetFrame({Frame, {100, 200}, {100, 200}, true});
        QCOMPARE(seen.moveTo, std::optional<QPoint>(QPoint(91, 182)));
        QVERIFY(seen.restack);
        QCOMPARE(seen.show, std::optional<bool>(true));
    }

    void withoutCompositorAtStartNothingShows() {
        ShadowFollower follower(Root, Menu, Shadow, Offset, false);
        const ShadowSteps steps = follower.SetFrame({Menu, {0, 0}, {0, 0}, true});
        QVERIFY(!steps.show.has_value());
        QVERIFY(!follower.Shown());
    }

    void noticesBeforeTheFrameAreIgnored() {
        ShadowFollower follower(Root, Menu, Shadow, Offset, true);
        // Even a notice about the menu itself must give no steps, since without SetFrame there is
        // no frame to compare it with.
        const ShadowSteps steps = follower.Notice({WindowNotice::Kind::Configured, Menu, {5, 5}, Other, 0});
        QVERIFY(!steps.findFrame && !steps.moveTo && !steps.restack && !steps.show);
    }
};

// Runs without a GUI application, so no real display is needed; the windows here are only numbers.
QTEST_GUILESS_MAIN(ShadowFollowerTest)
#include "ShadowFollower_test.moc"
