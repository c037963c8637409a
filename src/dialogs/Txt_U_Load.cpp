// Which document the viewer shows and how it reads it.
#include "dialogs/DocumentView.h"
#include "dialogs/LinkStyle.h"
#include "dialogs/Msg_U.h"
#include "dialogs/Txt_U.h"
#include "platform/FileSystem.h"
#include "session/Session.h"
#include "text/Cp1251.h"
#include "text/Utf8.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

/// The hourglass over the whole screen while a document loads.
class TWaitCursor {
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(TWaitCursor)
};

// At 96 dots per inch. The right margin is the viewer control's own, which the window leaves as it is.
constexpr int kLeftMargin = 10;
constexpr int kTopMargin = 7;
constexpr int kRightMargin = 5;
constexpr int kBottomMargin = 0;

} // namespace

void TTxtFrm::ShowDocument(const QByteArray& name) {
    // A document asked for while one is open would replace it under the user's eyes and could not run
    // modally anyway.
    if (isVisible())
        return;
    const QString wideName = Cp1251ToWide(name);
    if (!FileSystem::fileExists(wideName)) {
        if (m_messages)
            m_messages->ShowMessage(WideToCp1251(FileNotFoundText(m_session.Language(), wideName)),
                                    mkWarning);
        return;
    }
    if (QFileInfo(FileSystem::resolve(wideName)).size() > MaxDocumentBytes) {
        if (m_messages)
            m_messages->ShowMessage(WideToCp1251(FileTooLargeText(m_session.Language(), wideName,
                                                                  int(MaxDocumentBytes / (1024 * 1024)))),
                                    mkWarning);
        return;
    }
    CreateChildren();
    RichView->Clear();
    {
        const TWaitCursor hourglass;
        RichView->SetWordWrap(false);
        RichView->SetMargins(
            QMargins(Scaled(kLeftMargin), Scaled(kTopMargin), Scaled(kRightMargin), Scaled(kBottomMargin)));
        LoadText(name);
        TTextDocument& document = RichView->Document();
        const TLinkStyleChooser chooser = LinkStyleChooser(document.Styles());
        RemoveHyperlinks(document, chooser);
        // The addresses become links as the text goes into the viewer, a slice at a time.
        RichView->FormatWithLinks(chooser);
    }
    RichView->ScrollToTop();
    setWindowTitle(m_session.Pick("Текстовый файл:  ", "Тэкставы файл:  ") + wideName);
    exec();
}

void TTxtFrm::LoadText(const QByteArray& name) {
    QFile file(FileSystem::resolve(Cp1251ToWide(name)));
    QByteArray bytes;
    // A file that grew past the limit since it was looked at is not read to its end.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(MaxDocumentBytes + 1);
    if (bytes.size() > MaxDocumentBytes)
        bytes.clear();
    CreateChildren();
    TTextDocument& document = RichView->Document();
    SetPlainTextStyle(document.Styles());
    document.AddTextLines(Utf8ToWide(bytes).value_or(QString()), 0, 0);
}
