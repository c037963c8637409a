#include "shadow/Shadow_U.h"

#include "controls/WindowPlacement.h"
#include "platform/DesktopWindows.h"
#include "shadow/Alpha.h"
#include "shadow/ShadowPictureDecoder.h"
#include "startup/AppState.h"
#include "startup/Settings.h"

#include <QMouseEvent>
#include <QShowEvent>
#include <exception>
#include <utility>

TShadowFrm* ShadowFrm = nullptr;

TShadowFrm::TShadowFrm(QWidget* parent)
    : QWidget(parent) {
    ShadowFrm = this;
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // It bears the main window's caption; the window system tells the two apart by their roles.
    setWindowRole(QStringLiteral("shadow"));
    // A single pixel until the layered window gives it the picture's size, so that a picture that
    // cannot be made leaves no empty window behind the menu.
    resize(1, 1);
    FormCreate();
}

TShadowFrm::~TShadowFrm() {
    if (ShadowFrm == this)
        ShadowFrm = nullptr;
}

void TShadowFrm::FormCreate() {
    // No component repaints the controls when the keyboard cues change (Alt pressed): Windows themes
    // erased the controls at that moment, but here the toolkit draws its own mnemonics and repaints
    // what it changes, and the menu's windows are pictures without any.
    app().category = Settings::category();
    if (app().shadowOff || app().shadowOffKey) {
        ShadowPictureDecoder::Release();
        return;
    }
    try {
        // The colour picture and the mask were composed while the program started.
        TComposedLayer layer = ShadowPictureDecoder::TakeLayer(app().category);
        if (layer.isNull())
            return;
        m_alphaSplash = new TAlphaSplash(this, std::move(layer));
    } catch (const std::exception&) {
        // Without the picture the shadow window stays an empty single pixel and the start goes on.
    }
}

void TShadowFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
    // Windows activates a window it shows, and the activation brings the main window back to the front.
    // X11 leaves that to a window manager, if there is one: the window shown lies on top either way.
    BringMainToFront();
}

void TShadowFrm::FormShow() {
    if (app().shadowOff)
        setGeometry(-1, -1, 1, 1);
    AlignToMain();
}

void TShadowFrm::AlignToMain() {
    const QWidget* main = MainWindow();
    if (!main || app().shadowOff)
        return;
    move(main->x() - MainLeft, main->y() - MainTop);
}

void TShadowFrm::RestoreZOrder() {
    BringMainToFront();
    if (m_messageDialog && m_messageDialog->isVisible())
        DesktopWindows::RaiseWithoutActivating(m_messageDialog);
}

void TShadowFrm::BringMainToFront() {
    DesktopWindows::RaiseWithoutActivating(MainWindow());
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
