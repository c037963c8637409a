#include "dialogs/TextDialog.h"

#include "controls/WindowPlacement.h"
#include "dialogs/DocumentView.h"
#include "platform/Clipboard.h"
#include "text/Cp1251.h"

#include <QEvent>
#include <QIcon>

TTextDialog::TTextDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags) {}

void TTextDialog::AttachView(TDocumentView* view) {
    // The icon comes with the children: the first picture file read through the toolkit looks for its
    // picture plug-ins on disk.
    setWindowIcon(QIcon(QStringLiteral(":/pictures/IconNotepad.png")));
    RichView = view;
    connect(RichView, &TDocumentView::Copying, this, [this] { RichViewCopy(); });
    connect(RichView, &TDocumentView::Jump, this, [this](const QString& text) { RichViewJump(text); });
    connect(RichView, &TDocumentView::CloseRequested, this, [this] { TNTPopCloseClick(); });
}

void TTextDialog::showEvent(QShowEvent* event) {
    CreateChildren();
    QDialog::showEvent(event);
    FormShow();
}

void TTextDialog::FormShow() {
    PlaceOver(this, m_owner);
    m_centreWhenFramed = true;
}

void TTextDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TTextDialog::FormActivate() {
    // Active, the window has been framed and shown: centred once more by where its frame really lies, as
    // the first show cannot know the frame. Only once a show: a window the user has moved stays where it
    // was put.
    if (m_centreWhenFramed) {
        m_centreWhenFramed = false;
        CentreFrameOver(this, m_owner);
    }
    if (RichView)
        RichView->setFocus(Qt::ActiveWindowFocusReason);
}

void TTextDialog::RichViewCopy() {
    PutTextOnClipboard(WideToCp1251(RichView->SelectedText()));
}

void TTextDialog::PutTextOnClipboard(const QByteArray& text) {
    Clipboard::PutText8Bit(text);
}

void TTextDialog::TNTPopCloseClick() {
    close();
}
