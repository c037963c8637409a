#include "shadow/Shadow_U.h"

#include "platform/DesktopWindows.h"
#include "platform/FrameWatch.h"
#include "platform/LogCategories.h"
#include "platform/WindowManager.h"
#include "session/Session.h"
#include "shadow/Alpha.h"
#include "shadow/ShadowCarrier.h"
#include "shadow/ShadowPictureDecoder.h"

#include <QMouseEvent>
#include <QShowEvent>
#include <exception>
#include <utility>

TShadowFrm::TShadowFrm(Session& session, std::optional<QString> windowManager, QWidget* parent)
    : QWidget(parent)
    , m_session(session) {
    // Asked before the native window is made, which the picture does: a window the desktop manages is
    // made as one.
    m_carries = !session.Values().shadowOff && !session.Values().shadowOffKey &&
                ShadowFollower::CannotFollowUnder(windowManager ? *windowManager : WindowManager::Name());
    if (m_carries) {
        qCInfo(lcShadow) << "the window manager keeps the windows it does not manage on top: the shadow"
                         << "carries the menu";
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    } else {
        // No window manager may list, focus, frame, minimise or move it on its own: it keeps with the main
        // window by itself, as an owned layered window does on Windows.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                       Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // It bears the main window's caption; the window system tells the two apart by their roles.
    setWindowRole(QStringLiteral("shadow"));
    // A single pixel until the layered window gives it the picture's size, so that a picture that
    // cannot be made leaves no empty window behind the menu.
    resize(1, 1);
    FormCreate();
}

TShadowFrm::~TShadowFrm() {
    m_watch.reset();
}

void TShadowFrm::FormCreate() {
    // No component repaints the controls when the keyboard cues change (Alt pressed): Windows themes
    // erased the controls at that moment, but here the toolkit draws its own mnemonics and repaints
    // what it changes, and the menu's windows are pictures without any.
    m_session.LoadCategory();
    if (m_session.Values().shadowOff || m_session.Values().shadowOffKey) {
        ShadowPictureDecoder::Release();
        return;
    }
    // Carrying the main window, the window must be whole before the main window shows inside it.
    // Otherwise the picture is taken just before the main window shows if its thread has it ready, or once
    // the main window has shown: the menu's first frame does not wait for a picture still being made, which
    // its thread has that much longer to finish.
    if (m_carries)
        MakePicture();
}

void TShadowFrm::MakePicture() {
    if (m_pictureAsked || m_session.Values().shadowOff || m_session.Values().shadowOffKey)
        return;
    m_pictureAsked = true;
    try {
        // The colour picture and the mask were composed while the program started.
        TComposedLayer layer = ShadowPictureDecoder::TakeLayer(m_session.Category());
        if (layer.isNull()) {
            qCInfo(lcShadow) << "no shadow picture for category" << m_session.Category() << ": no shadow";
            return;
        }
        m_alphaSplash = new TAlphaSplash(this, std::move(layer));
    } catch (const std::exception& error) {
        qCInfo(lcShadow) << "the shadow's picture could not be made:" << error.what();
        // Without the picture the shadow window stays an empty single pixel and the start goes on.
    }
}

void TShadowFrm::CarryMain() {
    QWidget* main = m_main;
    if (!m_carries || !m_alphaSplash || !main || m_carrier)
        return;
    m_carrier = new ShadowCarrier(this, main, QPoint(MainLeft, MainTop), m_alphaSplash->InputShape());
}

void TShadowFrm::ShowBehindMain() {
    MakePicture();
    if (m_carrier) {
        // The desktop shows the one window it manages; only whether a compositing manager runs counts.
        auto compositor = [this](bool running) {
            m_carrier->CompositorChanged(running);
            Q_EMIT OutlineWanted(!running);
        };
        m_watch = std::make_unique<FrameWatch>(
            this, FrameWatch::Handlers{[](const WindowNotice&) {}, compositor}, m_displayConnection);
        if (!DesktopWindows::TranslucentWindowsShow())
            compositor(false);
        show();
        return;
    }
    // Made as a window the desktop manages but with no picture to carry the main window on: nothing to show.
    if (m_carries)
        return;
    if (WatchMain()) {
        // The window shows once the main window can be seen, stacked below it before it is mapped.
        FindFrame();
        return;
    }
    show();
}

void TShadowFrm::PrepareBehindMain() {
    // Once the main window maps, every question to the display server waits behind the compositing
    // manager's repaint of it, and the shadow shows that much later: the window, its picture and the watch
    // are made before, while the server is idle. Only with the picture made already: the main window does
    // not wait for it.
    if (m_carries || !ShadowPictureDecoder::LayerReady(m_session.Category()))
        return;
    MakePicture();
    WatchMain();
}

bool TShadowFrm::WatchMain() {
    QWidget* main = m_main;
    if (m_watch || m_watchTried || !m_alphaSplash || !main)
        return m_watch != nullptr;
    m_watchTried = true;
    DesktopWindows::DeclineCompositorShadow(main);
    DesktopWindows::DeclineCompositorShadow(this);
    auto watch = std::make_unique<FrameWatch>(
        main,
        FrameWatch::Handlers{[this](const WindowNotice& notice) { Apply(m_follower->Notice(notice)); },
                             [this](bool running) { Apply(m_follower->CompositorChanged(running)); }},
        m_displayConnection);
    if (!watch->Active()) {
        qCInfo(lcShadow) << "the window system tells of no frames: the shadow is placed by the menu alone";
        return false;
    }
    m_follower = std::make_unique<ShadowFollower>(watch->Root(), watch->Client(), FrameWatch::NativeId(this),
                                                  QPoint(MainLeft, MainTop), watch->CompositorRunning());
    m_watch = std::move(watch);
    return true;
}

void TShadowFrm::Apply(ShadowSteps steps) {
    if (steps.outline) {
        if (!*steps.outline)
            qCInfo(lcShadow) << "a compositing manager came: the shadow is back";
        else if (m_follower->GaveUp())
            qCInfo(lcShadow) << "the window manager keeps the shadow above the menu: the menu stands in its"
                             << "outline for the rest of the run";
        else
            qCInfo(lcShadow) << "no compositing manager any more: the menu stands in its outline";
        Q_EMIT OutlineWanted(*steps.outline);
    }
    if (steps.show == false)
        hide();
    if (steps.moveTo) {
        // The toolkit keeps its idea of the place; the server is told directly, since the toolkit leaves
        // out a move to where it believes the window already is.
        move(*steps.moveTo);
        m_watch->Place(this, *steps.moveTo);
    }
    if (steps.restack)
        m_watch->StackBelow(this, m_follower->Frame());
    if (steps.show == true)
        show();
    if (steps.checkStacking)
        Apply(m_follower->StackingChecked(m_watch->Stacking(this, m_follower->Frame())));
    if (steps.findFrame)
        FindFrame();
}

void TShadowFrm::FindFrame() {
    const uint32_t before = m_follower->Frame();
    const WindowFrame frame = m_watch->FindFrame();
    // A window manager's frame carries the compositing manager's rules for what it holds.
    if (frame.window != before && frame.window != m_watch->Client())
        DesktopWindows::DeclineCompositorShadow(frame.window);
    Apply(m_follower->SetFrame(frame));
}

void TShadowFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
    // Windows activates a window it shows, and the activation brings the main window back to the front.
    // X11 leaves that to a window manager, if there is one: the window shown lies on top either way,
    // unless it was put below the main window's frame before it was shown.
    if (!m_watch && !m_carrier)
        BringMainToFront();
}

void TShadowFrm::FormShow() {
    if (m_session.Values().shadowOff)
        setGeometry(-1, -1, 1, 1);
    AlignToMain();
}

void TShadowFrm::AlignToMain() {
    const QWidget* main = m_main;
    // Following the frame, the window already stands where the server says the main window is; the
    // toolkit's idea of that place may lag behind a window manager's moves and would put it back. Carrying
    // the main window, the window is where the main window is.
    if (!main || m_session.Values().shadowOff || m_watch || m_carrier)
        return;
    move(main->x() - MainLeft, main->y() - MainTop);
}

void TShadowFrm::RestoreZOrder() {
    BringMainToFront();
    if (m_messageDialog && m_messageDialog->isVisible())
        DesktopWindows::RaiseWithoutActivating(m_messageDialog);
}

void TShadowFrm::BringMainToFront() {
    DesktopWindows::RaiseWithoutActivating(m_carrier ? this : m_main.data());
}

bool TShadowFrm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        WMActivate();
        return true;
    }
    return QWidget::event(event);
}

void TShadowFrm::WMActivate() {
    BringMainToFront();
}

void TShadowFrm::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
}

void TShadowFrm::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        FormClick();
}

void TShadowFrm::FormClick() {
    RestoreZOrder();
}
