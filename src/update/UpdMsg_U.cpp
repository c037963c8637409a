#include "update/UpdMsg_U.h"

#include "dialogs/DocumentView.h"
#include "platform/Shell.h"
#include "session/Settings.h"
#include "text/Cp1251.h"
#include "update/NoticeLink.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr QRect kLetterRect{17, 16, 64, 64};
constexpr QRect kViewRect{96, 16, 475, 153};
constexpr QRect kCloseRect{266, 184, 94, 25};
constexpr QRect kDontShowRect{16, 196, 209, 17};
// The right margin is the viewer control's own, which the dialog leaves as it is.
constexpr QMargins kViewMargins{7, 7, 5, 0};
// The notice's text is laid out as its maker saw it, whatever the screen's setting.
constexpr int kNoticeDpi = 96;

QFont DialogFont() {
    QFont font;
    // The family list keeps a metric-compatible face where the stored name has no substitution.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(11);
    return font;
}

} // namespace

TUpdMsgFrm::TUpdMsgFrm(QWidget* parent)
    : TTextDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    FormCreate();
}

TUpdMsgFrm::~TUpdMsgFrm() = default;

void TUpdMsgFrm::FormCreate() {
    setObjectName(QStringLiteral("UpdMsgFrm"));
    setWindowTitle(QStringLiteral(" Обновление программы"));
    setFont(DialogFont());
    setFixedSize(ClientSize);
}

// The dialog exists from the start, as the window order asks, but a notice comes seldom: its picture,
// buttons and viewer, which would wait for the font database and the style while the menu's first paint
// waits in turn, are built when a notice first fills it.
void TUpdMsgFrm::CreateChildren() {
    if (RichView)
        return;
    Img_Letter = new QLabel(this);
    Img_Letter->setObjectName(QStringLiteral("Img_Letter"));
    Img_Letter->setGeometry(kLetterRect);
    Img_Letter->setPixmap(QPixmap(QStringLiteral(":/pictures/Img_Letter.png")));

    AttachView(new TDocumentView(this));
    RichView->SetLinkTip([](const QString& linkText) {
        const QByteArray target = NoticeLinkTarget(WideToCp1251(linkText));
        return IsNoticeLinkAllowed(target) ? Shell::ForeignHostTip(target) : QString();
    });
    RichView->setGeometry(kViewRect);
    RichView->SetMargins(kViewMargins);
    RichView->SetFontDpi(kNoticeDpi);
    SetPlainTextStyle(RichView->Document().Styles());

    TntButtonClose = new QPushButton(QStringLiteral("Закрыть"), this);
    TntButtonClose->setObjectName(QStringLiteral("TntButtonClose"));
    TntButtonClose->setGeometry(kCloseRect);
    QFont bold = font();
    bold.setBold(true);
    TntButtonClose->setFont(bold);
    TntButtonClose->installEventFilter(this);
    connect(TntButtonClose, &QPushButton::clicked, this, [this] { TntButtonCloseClick(); });

    TntCheckBox_DontShow = new QCheckBox(QStringLiteral("Не показывать данное обновление"), this);
    TntCheckBox_DontShow->setObjectName(QStringLiteral("TntCheckBox_DontShow"));
    TntCheckBox_DontShow->setGeometry(kDontShowRect);
    TntCheckBox_DontShow->setChecked(false);
    TntCheckBox_DontShow->installEventFilter(this);

    setTabOrder(RichView, TntButtonClose);
    setTabOrder(TntButtonClose, TntCheckBox_DontShow);
}

bool TUpdMsgFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == TntButtonClose && TntButtonCloseKeyPress(key))
            return true;
        if (watched == TntCheckBox_DontShow && TntCheckBox_DontShowKeyPress(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TUpdMsgFrm::TntButtonCloseKeyPress(int key) {
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}

bool TUpdMsgFrm::TntCheckBox_DontShowKeyPress(int key) {
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // The box keeps its state: the key only closes.
    close();
    return true;
}

void TUpdMsgFrm::TntButtonCloseClick() {
    close();
}

void TUpdMsgFrm::done(int result) {
    // Every way out (the button, the popup menu, Esc, Enter on the check box, the close box of the caption
    // bar) ends here; when the launcher ends over a link, the toolkit closes the dialog too, and then the
    // dialog's own closing step must not run.
    if (!m_launcherEnding)
        FormClose();
    QDialog::done(result);
}

void TUpdMsgFrm::FormClose() {
    if (!RichView)
        return;
    RichView->Clear();
    if (TntCheckBox_DontShow->isChecked())
        Settings::setDontShowFlag();
}
