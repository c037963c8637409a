// What the dialog shows and what a click on a link does.
#include "dialogs/DocumentView.h"
#include "dialogs/LinkStyle.h"
#include "platform/Shell.h"
#include "text/Cp1251.h"
#include "update/NoticeLink.h"
#include "update/UpdMsg_U.h"

#include <QWidget>

void TUpdMsgFrm::FillNotice(const QStringList& paragraphs) {
    CreateChildren();
    RichView->Clear();
    TTextDocument& document = RichView->Document();
    document.Items().reserve(std::size_t(paragraphs.size()));
    for (const QString& paragraph : paragraphs)
        document.Items().push_back(TTextItem{0, 0, false, paragraph});
    const TLinkStyleChooser chooser = LinkStyleChooser(document.Styles());
    RemoveHyperlinks(document, chooser);
    // The addresses become links as the text goes into the viewer, a slice at a time.
    RichView->FormatWithLinks(chooser);
    RichView->ScrollToTop();
}

void TUpdMsgFrm::ShowNotice(const QStringList& paragraphs) {
    if (isVisible())
        return;
    m_launcherEnding = false;
    FillNotice(paragraphs);
    exec();
}

void TUpdMsgFrm::RichViewJump(const QString& linkText) {
    const QByteArray target = NoticeLinkTarget(WideToCp1251(linkText));
    // The notice comes over plain http: only a browser or a mail program may get its links. A refused link
    // is treated as one the shell could not open, and the launcher ends all the same.
    if (IsNoticeLinkAllowed(target))
        Shell::Open(target);
    m_launcherEnding = true;
    if (QWidget* menu = Owner())
        menu->close();
    // A menu that waits for the training program only hides; the dialog goes all the same.
    if (isVisible())
        QDialog::done(QDialog::Rejected);
}
