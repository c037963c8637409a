#include "dialogs/DataMod_U.h"
#include "dialogs/Msg_U.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

bool TMsgFrm::eventFilter(QObject* watched, QEvent* event) {
    // The buttons would take Enter and Space as a click on themselves; the dialog answers these keys
    // before any of its controls sees them.
    if (event->type() == QEvent::KeyPress && TntFormKeyPress(static_cast<const QKeyEvent&>(*event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TMsgFrm::keyPressEvent(QKeyEvent* event) {
    if (!TntFormKeyPress(*event))
        QDialog::keyPressEvent(event);
}

bool TMsgFrm::TntFormKeyPress(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Escape:
        CloseWith(0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter is Yes in a question even while the No button has the focus.
        CloseWith(m_yes->isHidden() ? 0 : 1);
        return true;
    default:
        return false;
    }
}

void TMsgFrm::TntButton_YesClick() {
    CloseWith(1);
}

void TMsgFrm::TntButton_NoClick() {
    CloseWith(0);
}

void TMsgFrm::TntButton_OkClick() {
    CloseWith(0);
}

void TMsgFrm::CloseWith(int answer) {
    m_answer = answer;
    done(answer);
}

void TMsgFrm::mousePressEvent(QMouseEvent* event) {
    const bool onCaption = event->position().y() < TDataModuleSkin::FrameMargins().top();
    if (event->button() == Qt::LeftButton && onCaption)
        m_drag.Start(event->globalPosition().toPoint());
    else
        QDialog::mousePressEvent(event);
}

void TMsgFrm::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drag.Move(*event))
        QDialog::mouseMoveEvent(event);
}

void TMsgFrm::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_drag.Release(*event))
        QDialog::mouseReleaseEvent(event);
}
