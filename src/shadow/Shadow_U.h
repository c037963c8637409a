#pragma once

#include "platform/FrameWatch.h"
#include "shadow/ShadowFollower.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class Session;
class ShadowCarrier;
class TAlphaSplash;

/// The window behind the main menu that draws its soft drop shadow and the two decorations sticking out
/// of its rectangle (the top of the year ribbon, the outer edge of the start button): a translucent
/// picture of the whole menu with its shadow, which the main window covers in the middle. It follows
/// the main window, keeps below it and below a visible message dialog, and stays without a picture when
/// the shadow is off.
///
/// It is the first window the program creates; creating it loads the run's category from the store into
/// the session. Its picture is made just before the main window shows where the start's thread has it
/// ready (PrepareBehindMain), and otherwise once the main window has shown (MakePicture), unless it
/// carries the main window.
///
/// To the desktop it is what an owned layered window is on Windows: no window manager manages it (no task
/// bar entry, never focused, framed, minimised or moved on its own). Where the window system tells of
/// frames (X11) it keeps itself directly below the main window's frame, follows that frame's moves,
/// restacking and mapping, and goes while no compositing manager runs, when the main window takes its
/// outline instead. Where the window manager keeps every window it does not manage on top, it carries the
/// main window inside it instead, and is the window the desktop manages (ShadowCarrier).
class TShadowFrm final : public QWidget {
    Q_OBJECT
public:
    /// `windowManager`: the window manager's name where the caller has asked it already
    /// (WindowManager::Name); otherwise the window asks the toolkit's connection.
    explicit TShadowFrm(Session& session, std::optional<QString> windowManager = std::nullopt,
                        QWidget* parent = nullptr);
    ~TShadowFrm() override;
    Q_DISABLE_COPY_MOVE(TShadowFrm)

    /// Where the main window's top-left corner lies in the shadow's picture.
    static constexpr int MainLeft = 9;
    static constexpr int MainTop = 18;

    /// The main window, made after this one, that the shadow belongs to.
    void SetOwner(QWidget* main) { m_main = main; }
    /// A connection to the display opened at the start, over which the window watches the main window's
    /// frame rather than over one opened as it shows; it must outlive this window.
    void SetDisplayConnection(FrameWatch::Connection connection) { m_displayConnection = connection; }

    /// Puts the window at its place behind the main window (SetOwner), unless the shadow is off,
    /// there is no main window yet, or the window follows the main window's frame by itself. The size
    /// stays.
    void AlignToMain();
    /// Brings the main window to the top and a visible message dialog above it, activating neither.
    void RestoreZOrder();
    /// The message dialog RestoreZOrder keeps above the main window; main hands it over once it exists.
    void SetMessageDialog(QWidget* dialog) { m_messageDialog = dialog; }

    /// Called before the main window shows: where the window manager keeps every window it does not manage
    /// above the ones it manages, puts the main window inside this one (ShadowCarrier), which the desktop
    /// then manages in its stead.
    void CarryMain();
    /// Whether the window carries the main window inside it (CarryMain).
    bool CarriesMain() const { return m_carrier != nullptr; }

    /// Shows the window as the message loop's start does, behind the main window. Where the window system
    /// tells of frames and the window has its picture, it shows from then on exactly while the main window
    /// can be seen and a compositing manager runs, directly below the main window's frame.
    void ShowBehindMain();
    /// Called before the main window shows: where the shadow will follow the main window's frame and its
    /// picture is ready, makes the window, its picture and the watch on the frame then, so that
    /// ShowBehindMain only has to find the frame. Nothing otherwise; ShowBehindMain does it all then.
    void PrepareBehindMain();
    /// Whether the window keeps with the main window's frame by itself (ShowBehindMain).
    bool FollowsFrame() const { return m_watch != nullptr; }

    /// Makes the window's picture of the run's category and the layered window component that shows it,
    /// once; nothing when the shadow is off. ShowBehindMain does it first, and a window that carries the
    /// main window does it as it is created.
    void MakePicture();
    /// The layered window component, or nullptr before MakePicture, when the shadow is off or when its
    /// picture could not be made.
    TAlphaSplash* AlphaSplash() const { return m_alphaSplash; }

Q_SIGNALS:
    /// The compositing manager went (`outline`: the main window must stand without its shadow now, in
    /// its outline) or came back.
    void OutlineWanted(bool outline);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClick();
    void WMActivate();
    void BringMainToFront();
    void Apply(ShadowSteps steps);
    /// Looks the main window's frame up and follows it.
    void FindFrame();
    /// Starts watching the main window's frame, once, where the window has its picture and the window
    /// system tells of frames; whether it watches.
    bool WatchMain();

    Session& m_session;
    TAlphaSplash* m_alphaSplash = nullptr;
    bool m_pictureAsked = false;
    std::unique_ptr<FrameWatch> m_watch;
    FrameWatch::Connection m_displayConnection;
    std::unique_ptr<ShadowFollower> m_follower;
    bool m_watchTried = false;
    /// Set when the window manager keeps the windows it does not manage on top, before the native window
    /// is made: the window is then made as one the desktop manages, to carry the main window.
    bool m_carries = false;
    /// Owned by the window as its child object.
    ShadowCarrier* m_carrier = nullptr;
    QPointer<QWidget> m_main;
    QPointer<QWidget> m_messageDialog;
    bool m_pressed = false;
};
