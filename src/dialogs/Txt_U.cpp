#include "dialogs/Txt_U.h"

#include "controls/WindowPlacement.h"
#include "dialogs/DocumentView.h"

#include <QEvent>
#include <QIcon>
#include <QVBoxLayout>

TTxtFrm* TxtFrm = nullptr;

TTxtFrm::TTxtFrm(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    FormCreate();
}

TTxtFrm::~TTxtFrm() {
    if (TxtFrm == this)
        TxtFrm = nullptr;
}

void TTxtFrm::FormCreate() {
    setObjectName(QStringLiteral("TxtFrm"));
    // Set once: from here on the window keeps the size the user gives it.
    resize(Scaled(DesignClientSize.width()), Scaled(DesignClientSize.height()));
    setMinimumSize(Scaled(DesignMinimumSize.width()), Scaled(DesignMinimumSize.height()));
}

// The viewer exists from the start, as the window order asks, but its text view would wait for the font
// database while the menu's first paint waits in turn: it is built when a document first fills it, and the
// icon then too (the first picture file read through the toolkit looks for its picture plug-ins on disk).
void TTxtFrm::CreateChildren() {
    if (RichView)
        return;
    setWindowIcon(QIcon(QStringLiteral(":/pictures/IconNotepad.png")));
    RichView = new TDocumentView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichView);
    connect(RichView, &TDocumentView::Copying, this, [this] { RichViewCopy(); });
    connect(RichView, &TDocumentView::Jump, this, [this](const QString& text) { RichViewJump(text); });
    connect(RichView, &TDocumentView::CloseRequested, this, [this] { TNTPopCloseClick(); });
}

int TTxtFrm::Scaled(int pixels) const {
    return qRound(pixels * logicalDpiX() / 96.0);
}

void TTxtFrm::showEvent(QShowEvent* event) {
    CreateChildren();
    QDialog::showEvent(event);
    FormShow();
}

void TTxtFrm::FormShow() {
    PlaceOverMainWindow(this);
}

void TTxtFrm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TTxtFrm::FormActivate() {
    RichView->setFocus(Qt::ActiveWindowFocusReason);
}

void TTxtFrm::done(int result) {
    // Every way out (the popup menu, Esc, the close button of the caption bar) ends here.
    FormClose();
    QDialog::done(result);
}

void TTxtFrm::FormClose() {
    if (RichView)
        RichView->Clear();
}

void ShowDocument(const QByteArray& name) {
    if (TxtFrm == nullptr)
        TxtFrm = new TTxtFrm();
    TxtFrm->ShowDocument(name);
}
