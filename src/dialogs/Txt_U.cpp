#include "dialogs/Txt_U.h"

#include "dialogs/DocumentView.h"
#include "dialogs/LinkWords.h"
#include "platform/Shell.h"
#include "text/Cp1251.h"

#include <QVBoxLayout>

TTxtFrm::TTxtFrm(const Session& session, TMsgFrm* messages, QWidget* parent)
    : TTextDialog(parent,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_session(session)
    , m_messages(messages) {
    FormCreate();
}

TTxtFrm::~TTxtFrm() = default;

void TTxtFrm::FormCreate() {
    setObjectName(QStringLiteral("TxtFrm"));
    // Set once: from here on the window keeps the size the user gives it.
    resize(Scaled(DesignClientSize.width()), Scaled(DesignClientSize.height()));
    setMinimumSize(Scaled(DesignMinimumSize.width()), Scaled(DesignMinimumSize.height()));
}

// The viewer exists from the start, as the window order asks, but its text view would wait for the font
// database while the menu's first paint waits in turn: it is built when a document first fills it.
void TTxtFrm::CreateChildren() {
    if (RichView)
        return;
    AttachView(new TDocumentView(this));
    RichView->SetLinkTip(
        [](const QString& linkText) { return Shell::ForeignHostTip(LinkTarget(WideToCp1251(linkText))); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichView);
}

int TTxtFrm::Scaled(int pixels) const {
    return qRound(pixels * logicalDpiX() / 96.0);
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
