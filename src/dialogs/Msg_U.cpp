#include "dialogs/Msg_U.h"

#include "controls/WindowPlacement.h"
#include "dialogs/DataMod_U.h"
#include "dialogs/Msg_U_Layout.h"
#include "session/Session.h"
#include "text/Cp1251.h"
#include "text/LineBreaks.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

enum class TMsgButtons : uint8_t { Ok, YesNo };

struct TKindLook {
    const char* titleRussian;
    const char* titleBelarusian;
    TMsgButtons buttons;
};

// Indexed by message kind; the icon of a kind is the one at the same index in kIconNames.
constexpr std::array<TKindLook, 5> kKinds = {{
    {"Предупреждение", "Папярэджанне", TMsgButtons::Ok},
    {"Информация", "Інфармацыя", TMsgButtons::Ok},
    {"Подтверждение", "Пацверджанне", TMsgButtons::YesNo},
    {"Внимание!", "Увага!", TMsgButtons::YesNo},
    {"Подтверждение", "Пацверджанне", TMsgButtons::YesNo},
}};

constexpr std::array<const char*, 5> kIconNames = {"ImgIcoAlert", "ImgIcoInfo", "ImgIcoAsk", "ImgIcoTTF",
                                                   "ImgIcoAdobe"};

constexpr QPoint kIconPos(17, 16);
constexpr QSize kIconSize(48, 48);
constexpr QPoint kLabelPos(96, 16);
constexpr int kLabelWidth = 265;
constexpr QSize kButtonSize(75, 25);

QPushButton* MakeButton(QWidget* parent, const char* name, QPoint pos) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(QRect(pos, kButtonSize));
    // The dialog answers Enter itself; a default button would answer it first.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

TMsgFrm::TMsgFrm(const Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_session(session) {
    FormCreate();
}

TMsgFrm::~TMsgFrm() = default;

void TMsgFrm::FormCreate() {
    setObjectName(QStringLiteral("MsgFrm"));
    setFont(MsgFont());
}

// The dialog exists from the start, as the window order asks; its buttons and labels, which would wait for
// the style and the font database while the menu's first paint waits in turn, are built for the first
// message.
void TMsgFrm::CreateChildren() {
    if (m_client)
        return;
    // The frame is ours: a border line and a caption bar around a client area that keeps the layout of
    // the stored form. The height rule gives the OUTER height (140 at the design size), so the client
    // area is what the frame leaves of it: 113 pixels at the design size, as in the stored form.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("Client"));

    for (std::size_t i = 0; i < m_icons.size(); ++i) {
        auto* icon = new QLabel(m_client);
        icon->setObjectName(QString::fromLatin1(kIconNames[i]));
        icon->setGeometry(QRect(kIconPos, kIconSize));
        // The picture is loaded when its kind is first shown (FormShow): the dialog is created before the
        // menu, and reading five pictures then would delay the menu's first paint.
        icon->hide();
        m_icons[i] = icon;
    }

    m_label = new QLabel(m_client);
    m_label->setObjectName(QStringLiteral("TntLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Its height follows the text (SetText); measuring the font now would wait for the font database,
    // which is still being filled while the menu is built.
    m_label->move(kLabelPos);

    m_yes = MakeButton(m_client, "TntButton_Yes", QPoint(107, 64));
    m_no = MakeButton(m_client, "TntButton_No", QPoint(195, 64));
    m_ok = MakeButton(m_client, "TntButton_Ok", QPoint(143, 64));
    m_ok->setText(QStringLiteral("OK"));
    setTabOrder(m_yes, m_no);
    setTabOrder(m_no, m_ok);
    for (QPushButton* button : {m_yes, m_no, m_ok})
        button->installEventFilter(this);
    connect(m_yes, &QPushButton::clicked, this, [this] { TntButton_YesClick(); });
    connect(m_no, &QPushButton::clicked, this, [this] { TntButton_NoClick(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { TntButton_OkClick(); });

    ApplyKind(mkWarning);
}

bool TMsgFrm::ShowMessage(const QByteArray& text, uint8_t kind) {
    // A second message while one is open would rewrite the open one under the user's eyes and could
    // not run modally anyway.
    if (isVisible())
        return false;
    CreateChildren();
    ApplyKind(kind);
    SetText(NormaliseLineBreaks(Cp1251ToWide(text)));
    exec();
    return m_answer == 1;
}

void TMsgFrm::ApplyKind(uint8_t kind) {
    if (kind >= kKinds.size())
        return;
    const TKindLook& look = kKinds[kind];
    setWindowTitle(m_session.Pick(look.titleRussian, look.titleBelarusian));
    const bool question = look.buttons == TMsgButtons::YesNo;
    m_yes->setVisible(question);
    m_no->setVisible(question);
    m_ok->setVisible(!question);
    for (std::size_t i = 0; i < m_icons.size(); ++i)
        m_icons[i]->setVisible(i == kind);
    update();
}

void TMsgFrm::SetText(const QString& text) {
    m_label->setText(text);
    const int lines = CountDisplayLines(text, font(), kLabelWidth);
    m_label->resize(kLabelWidth, std::max(lines, 1) * QFontMetrics(font()).height());

    const QMargins frame = TDataModuleSkin::FrameMargins();
    const int outerHeight = MsgOuterHeight(lines, MsgLetterHeight(font()));
    setFixedSize(frame.left() + ClientWidth + frame.right(), outerHeight);
    m_client->setGeometry(frame.left(), frame.top(), ClientWidth, outerHeight - frame.top() - frame.bottom());
}

void TMsgFrm::showEvent(QShowEvent* event) {
    CreateChildren();
    QDialog::showEvent(event);
    FormShow();
}

void TMsgFrm::FormShow() {
    // The skin module is created after the dialog at start-up, so the dialog takes its look when it is
    // first shown.
    if (!m_skinned) {
        TDataModuleSkin::Current().ApplyTo(this);
        m_skinned = true;
    }
    m_answer = 0;
    for (std::size_t i = 0; i < m_icons.size(); ++i) {
        // A picture that is missing leaves the place empty.
        if (m_icons[i]->isVisibleTo(this) && m_icons[i]->pixmap().isNull())
            m_icons[i]->setPixmap(
                QPixmap(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(kIconNames[i]))));
    }
    PlaceOver(this, m_owner);
    m_yes->setText(m_session.Pick("Да", "Так"));
    m_no->setText(m_session.Pick("Нет", "Не"));
    QPushButton* first = m_yes->isHidden() ? m_ok : m_yes;
    first->setFocus(Qt::ActiveWindowFocusReason);
}

void TMsgFrm::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    TDataModuleSkin::Current().PaintForm(painter, *this, windowTitle());
}
