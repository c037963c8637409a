#include "common/ScopedXdg.h"
#include "common/ViewLines.h"
#include "common/WhenModal.h"
#include "controls/WindowPlacement.h"
#include "dialogs/DocumentView.h"
#include "platform/Registry.h"
#include "session/Settings.h"
#include "update/UpdMsg_U.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <functional>
#include <memory>

namespace {

/// The main menu window as the dialog meets it: closing it ends the application, and the toolkit then
/// closes every other window that is still open, the modal dialog among them.
class StandInMenu final : public QWidget {
public:
    // Tells the two ways of ending apart: clicking a link closes the menu once, while closing the
    // dialog in the ordinary way leaves this at 0.
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->accept();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The window that is already closing is passed over, and so are hidden ones; what
            // remains includes the open dialog.
            if (window != this && window->isVisible())
                window->close();
        }
    }
};

const QStringList kNotice{QStringLiteral("Вышла новая версия программы Dravelon 18.1.9."), QString(),
                          QStringLiteral("Скачать: http://www.velquor.by/download/ или www.velquor.by"),
                          QStringLiteral("Вопросы: info@velquor.by")};

/// The middle of the first character of `text` in the shown document, in viewport coordinates.
QPoint PointOf(const TDocumentView& view, const QString& text) {
    QTextCursor cursor(view.document());
    const int at = int(view.document()->toPlainText().indexOf(text));
    // One past the start puts the cursor behind the first character, away from the link's left
    // edge. The text must occur in the document: a failed search gives -1 and so position 0, the
    // very beginning.
    cursor.setPosition(at + 1);
    return view.cursorRect(cursor).center();
}

/// The flag as it lies in the settings: "absent", or its type and bytes.
QString StoredFlag() {
    const auto key = RegKey::open(RootKey::CurrentUser, Settings::keyPath(), Access::Read);
    const std::optional<RegValue> value = key ? key->query(QStringLiteral("DontShowAppUpd")) : std::nullopt;
    // A key that cannot be opened, a missing value and one of type None all read as absent, so
    // callers need not care whether the key was ever created.
    if (!value || value->type == RegType::None)
        return QStringLiteral("absent");
    // The type is part of the string, so the right bytes stored under the wrong type still fail
    // the comparison.
    return QStringLiteral("type %1: %2").arg(value->type).arg(QString::fromLatin1(value->data.toHex()));
}

/// "DontShowAppUpd" = 1 as a REG_DWORD.
const QString kFlagSet = QStringLiteral("type %1: 01000000").arg(RegType::Dword);

// Walks the document block by block in reading order. A fragment is a run of characters with one
// format, so a link gives one entry as long as its format does not change midway.
QStringList ShownLinks(const TDocumentView& view) {
    QStringList links;
    for (QTextBlock block = view.document()->firstBlock(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                links << it.fragment().text();
        }
    }
    return links;
}

} // namespace

class UpdMsgUTest final : public QObject {
    Q_OBJECT

public Q_SLOTS:
    /// Stands in for the browser, the mail program and anything else the desktop would open.
    void catchUrl(const QUrl& url) { m_opened << url; }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void looksAndPlace();
    void noticeText();
    void everyWayOfClosing_data();
    void everyWayOfClosing();
    void spaceTogglesTheBox();
    void linkEndsLauncher_data();
    void linkEndsLauncher();
    void clipboardKeys();
    void scrollsByLinesOfItsFont();

private:
    /// Shows `paragraphs`, runs `act` on the open dialog; fails when the dialog is still open afterwards
    /// and `act` was to close it.
    void ShowAndAct(const QStringList& paragraphs, const std::function<void(TUpdMsgFrm&)>& act,
                    bool closeAfter = true);

    std::unique_ptr<ScopedXdg> m_xdg;
    // Outlives cleanup: the next init replaces it, or cleanupTestCase frees the last one. Tests
    // may therefore still read its controls after the notice has closed.
    std::unique_ptr<TUpdMsgFrm> m_dialog;
    std::unique_ptr<StandInMenu> m_menu;
    // What catchUrl received since the last init, in order.
    QList<QUrl> m_opened;
    // Includes schemes that the dialog must refuse. If one were opened by mistake, it would land
    // in m_opened and fail the comparison instead of starting a program.
    const QStringList m_schemes{"http", "https", "ftp", "mailto", "file", "telnet", "gopher", "news"};
};

void UpdMsgUTest::initTestCase() {
    // Substitutions are in place before the first dialog is made, so the family names compared
    // later are those of the substitutes.
    QFont::insertSubstitution(QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // The desktop services call the handler by its name, so catchUrl must stay known to the
    // meta-object system, here as a slot, and take a single QUrl.
    for (const QString& scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "catchUrl");
}

void UpdMsgUTest::init() {
    // Renewed before the dialog exists, so that a flag stored by an earlier test is not seen:
    // several tests expect it to be absent.
    m_xdg = std::make_unique<ScopedXdg>();
    m_opened.clear();
    // A fresh dialog and menu each time: the dialog is made once per run and shown at most once.
    m_dialog = std::make_unique<TUpdMsgFrm>();
    m_menu = std::make_unique<StandInMenu>();
    // Odd width and height leave half a pixel to round when the dialog is centred. looksAndPlace
    // repeats these four numbers.
    m_menu->setGeometry(500, 300, 721, 481);
    m_menu->show();
    // Must come before the notice is shown, as the dialog is centred over this window and a link
    // closes it.
    m_dialog->SetOwner(m_menu.get());
    // A known text lets clipboardKeys prove that copying without a selection changes nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void UpdMsgUTest::cleanup() {
    m_menu.reset();
    m_xdg.reset();
}

void UpdMsgUTest::cleanupTestCase() {
    // The handlers refer to this object, so they are withdrawn while it still exists.
    for (const QString& scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    m_dialog.reset();
}

void UpdMsgUTest::ShowAndAct(const QStringList& paragraphs, const std::function<void(TUpdMsgFrm&)>& act,
                             bool closeAfter) {
    // Must be set up before ShowNotice, which comes back only once the dialog has closed, so
    // nothing placed after that call could act on an open dialog. A failed QVERIFY in here leaves
    // just this lambda, not the test.
    const WhenModal whenOpen([&](QWidget& window) {
        auto* dialog = qobject_cast<TUpdMsgFrm*>(&window);
        QVERIFY(dialog != nullptr);
        act(*dialog);
        // The action may have closed the dialog already. With closeAfter false nothing is closed
        // here, and the action has to do it.
        if (closeAfter && dialog->isVisible())
            dialog->close();
    });
    m_dialog->ShowNotice(paragraphs);
    // Without this, an action that never ran would leave the caller's locals at their starting
    // values. A failure here returns to the calling test, which still goes on to its own
    // comparisons.
    QVERIFY(whenOpen.acted());
    QVERIFY(!whenOpen.forcedClose());
    QVERIFY(!m_dialog->isVisible());
}

// Position, focus and modality hold only while the dialog is open, so they are read inside the
// action. Fixed properties such as sizes, captions and fonts are read from the closed dialog
// afterwards.
void UpdMsgUTest::looksAndPlace() {
    QString caption;
    QPoint place;
    QSize size;
    QSize frame;
    bool modal = false;
    bool viewerFocused = false;
    QList<QWidget*> tabOrder;
    ShowAndAct(kNotice, [&](TUpdMsgFrm& dialog) {
        caption = dialog.windowTitle();
        place = dialog.pos();
        size = dialog.size();
        frame = dialog.frameGeometry().size();
        modal = QApplication::activeModalWidget() == &dialog;
        viewerFocused = dialog.RichView->hasFocus();
        // Tab order: the viewer, the button, the check box.
        QTest::keyClick(dialog.RichView, Qt::Key_Tab);
        tabOrder << QApplication::focusWidget();
        // The second Tab goes to whichever widget took the focus after the first, so the two
        // entries record a real walk from control to control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tabOrder << QApplication::focusWidget();
    });
    QCOMPARE(caption, QStringLiteral(" Обновление программы"));
    QCOMPARE(size, QSize(588, 224));
    // The frame centred over the menu's outer rectangle, the odd pixel left to the right and below.
    QCOMPARE(place, QPoint(500 + 721 / 2 - frame.width() / 2, 300 + 481 / 2 - frame.height() / 2));
    QVERIFY(modal);
    QVERIFY(viewerFocused);
    QCOMPARE(tabOrder, (QList<QWidget*>{m_dialog->TntButtonClose, m_dialog->TntCheckBox_DontShow}));

    TUpdMsgFrm& dialog = *m_dialog;
    // Equal minimum and maximum are what keep the user from resizing the dialog.
    QCOMPARE(dialog.minimumSize(), QSize(588, 224));
    QCOMPARE(dialog.maximumSize(), QSize(588, 224));
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!dialog.windowIcon().isNull());
    QCOMPARE(dialog.font().pixelSize(), 11);
    QCOMPARE(QFontInfo(dialog.font()).family(), QStringLiteral("Liberation Sans"));

    QCOMPARE(dialog.Img_Letter->geometry(), QRect(17, 16, 64, 64));
    QCOMPARE(dialog.Img_Letter->pixmap().size(), QSize(64, 64));
    QVERIFY(dialog.Img_Letter->pixmap().hasAlphaChannel());
    QCOMPARE(dialog.RichView->geometry(), QRect(96, 16, 475, 153));
    QCOMPARE(dialog.TntButtonClose->geometry(), QRect(266, 184, 94, 25));
    QCOMPARE(dialog.TntButtonClose->text(), QStringLiteral("Закрыть"));
    QVERIFY(dialog.TntButtonClose->font().bold());
    QCOMPARE(dialog.TntCheckBox_DontShow->geometry(), QRect(16, 196, 209, 17));
    QCOMPARE(dialog.TntCheckBox_DontShow->text(), QStringLiteral("Не показывать данное обновление"));
    QVERIFY(!dialog.TntCheckBox_DontShow->isChecked());
    QCOMPARE(dialog.RichView->TNTPopCopy->text(), QStringLiteral("Копировать"));
    QCOMPARE(dialog.RichView->TNTPopSelectAll->text(), QStringLiteral("Выделить все"));
    QCOMPARE(dialog.RichView->TNTPopClose->text(), QStringLiteral("Закрыть"));
    // Closing without the tick leaves the settings alone.
    QCOMPARE(StoredFlag(), QStringLiteral("absent"));
}

void UpdMsgUTest::noticeText() {
    QString text;
    QStringList links;
    int pixelSize = 0;
    QString family;
    QColor linkColour;
    // No scroll bar starts below 0 here, so (0, 0) at the end proves that the values were really
    // read.
    QPoint scroll(-1, -1);
    // Forty extra lines are far more than the 153-pixel viewer can hold, so there is something to
    // scroll and a position of 0 means that the notice opens at its top.
    QStringList longNotice = kNotice;
    for (int i = 0; i < 40; ++i)
        longNotice << QStringLiteral("строка %1").arg(i);
    ShowAndAct(longNotice, [&](TUpdMsgFrm& dialog) {
        TDocumentView& view = *dialog.RichView;
        text = view.document()->toPlainText();
        links = ShownLinks(view);
        QTextCursor cursor(view.document());
        // A cursor's format is that of the character before it, so position 1 describes the first
        // character.
        cursor.setPosition(1);
        // QFontInfo reports the font really in use, where the format itself would only repeat what
        // was asked for.
        pixelSize = QFontInfo(cursor.charFormat().font()).pixelSize();
        family = QFontInfo(cursor.charFormat().font()).family();
        QTextCursor onLink(view.document());
        onLink.setPosition(int(text.indexOf(QStringLiteral("www.velquor.by"))) + 1);
        linkColour = onLink.charFormat().foreground().color();
        scroll = QPoint(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());
    });
    QCOMPARE(text, longNotice.join(u'\n'));
    QCOMPARE(links, (QStringList{"http://www.velquor.by/download/", "www.velquor.by", "info@velquor.by"}));
    // 10 points at 96 dots per inch, whatever the screen says.
    QCOMPARE(pixelSize, 13);
    QCOMPARE(family, QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(linkColour, QColor(0, 128, 192));
    QCOMPARE(scroll, QPoint(0, 0));
    // Closed, the viewer holds nothing.
    QVERIFY(m_dialog->RichView->Document().Items().empty());
    QVERIFY(m_dialog->RichView->document()->isEmpty());
}

void UpdMsgUTest::everyWayOfClosing_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("ticked");
    const QStringList ways{"Esc on the viewer",         "popup menu Close",
                           "close button clicked",      "Enter on the close button",
                           "Esc on the close button",   "Esc on the check box",
                           "Enter on the check box",    "keypad Enter on the check box",
                           "close box of the title bar"};
    // Nine ways, with and without the tick, make 18 rows. The row names are built from the same
    // strings that the test compares against, so a changed string must be changed in both places.
    for (const bool ticked : {true, false}) {
        for (const QString& way : ways)
            QTest::newRow(qPrintable(way + (ticked ? ", ticked" : ", not ticked"))) << way << ticked;
    }
}

void UpdMsgUTest::everyWayOfClosing() {
    QFETCH(QString, way);
    QFETCH(bool, ticked);
    bool closedByTheWay = false;
    bool tickKept = false;
    // The last argument is false, so ShowAndAct does not close the dialog itself and the tested
    // way has to succeed on its own.
    ShowAndAct(
        kNotice,
        [&](TUpdMsgFrm& dialog) {
            QCheckBox* box = dialog.TntCheckBox_DontShow;
            box->setChecked(ticked);
            if (way == "Esc on the viewer") {
                QTest::keyClick(dialog.RichView, Qt::Key_Escape);
            } else if (way == "popup menu Close") {
                dialog.RichView->TNTPopClose->trigger();
            } else if (way == "close button clicked") {
                // The name of this way does not end in "on the close button", so it does not fall
                // into the key branch that follows.
                QTest::mouseClick(dialog.TntButtonClose, Qt::LeftButton);
            } else if (way.endsWith("on the close button")) {
                dialog.TntButtonClose->setFocus();
                QTest::keyClick(dialog.TntButtonClose,
                                way.startsWith("Esc") ? Qt::Key_Escape : Qt::Key_Return);
            } else if (way.endsWith("on the check box")) {
                box->setFocus();
                // The main Enter key and the one on the keypad have different key codes in Qt, and
                // both have to close the dialog from the check box.
                const Qt::Key key = way.startsWith("Esc")      ? Qt::Key_Escape
                                    : way.startsWith("keypad") ? Qt::Key_Enter
                                                               : Qt::Key_Return;
                QTest::keyClick(box, key);
            } else {
                // Takes whatever was not matched above, so a newly added way needs a branch of its
                // own before this one.
                QVERIFY(dialog.close());
            }
            closedByTheWay = !dialog.isVisible();
            // Enter and Esc pressed on the check box must close the dialog without toggling it,
            // since the tick decides what is stored.
            tickKept = box->isChecked() == ticked;
        },
        false);
    QVERIFY(closedByTheWay);
    QVERIFY(tickKept);
    QCOMPARE(StoredFlag(), ticked ? kFlagSet : QStringLiteral("absent"));
    QVERIFY(m_dialog->RichView->Document().Items().empty());
    QCOMPARE(m_menu->closes, 0);
}

void UpdMsgUTest::spaceTogglesTheBox() {
    bool tickedBySpace = false;
    bool stillOpen = false;
    ShowAndAct(kNotice, [&](TUpdMsgFrm& dialog) {
        dialog.TntCheckBox_DontShow->setFocus();
        // Space is the key that changes the tick and leaves the dialog open; the Esc that follows
        // closes it and has the flag stored.
        QTest::keyClick(dialog.TntCheckBox_DontShow, Qt::Key_Space);
        tickedBySpace = dialog.TntCheckBox_DontShow->isChecked();
        stillOpen = dialog.isVisible();
        QTest::keyClick(dialog.TntCheckBox_DontShow, Qt::Key_Escape);
    });
    QVERIFY(tickedBySpace);
    QVERIFY(stillOpen);
    QCOMPARE(StoredFlag(), kFlagSet);
}

void UpdMsgUTest::linkEndsLauncher_data() {
    QTest::addColumn<QString>("line");
    // Must occur in the line, as the click is aimed at its first match. An empty list of opened
    // addresses marks a link that is refused.
    QTest::addColumn<QString>("clickAt");
    QTest::addColumn<QList<QUrl>>("opened");
    QTest::newRow("http address") << QStringLiteral("Скачать: http://www.velquor.by/download/ сейчас")
                                  << QStringLiteral("http://")
                                  << QList<QUrl>{QUrl("http://www.velquor.by/download/")};
    QTest::newRow("www form") << QStringLiteral("Сайт www.velquor.by") << QStringLiteral("www.")
                              << QList<QUrl>{QUrl("http://www.velquor.by")};
    QTest::newRow("e-mail address") << QStringLiteral("Почта: info@velquor.by") << QStringLiteral("info@")
                                    << QList<QUrl>{QUrl("mailto:info@velquor.by")};
    QTest::newRow("ftp form") << QStringLiteral("ftp.velquor.by/pub") << QStringLiteral("ftp.")
                              << QList<QUrl>{QUrl("ftp://ftp.velquor.by/pub")};
    QTest::newRow("file address") << QStringLiteral("Открыть file:///usr/share/doc/readme.txt")
                                  << QStringLiteral("file:") << QList<QUrl>{};
    QTest::newRow("telnet") << QStringLiteral("telnet://host.example") << QStringLiteral("telnet")
                            << QList<QUrl>{};
    QTest::newRow("news") << QStringLiteral("news:comp.lang.misc") << QStringLiteral("news") << QList<QUrl>{};
}

void UpdMsgUTest::linkEndsLauncher() {
    QFETCH(QString, line);
    QFETCH(QString, clickAt);
    QFETCH(QList<QUrl>, opened);
    bool wasLink = false;
    bool openAfterClick = true;
    bool viewerKept = false;
    // A click on a link closes the menu, whose closing takes the dialog with it. This holds for
    // refused addresses too: they open nothing but still end the launcher.
    ShowAndAct(
        {QStringLiteral("Новая версия."), line},
        [&](TUpdMsgFrm& dialog) {
            TDocumentView& view = *dialog.RichView;
            // Refused addresses are also shown as links; permission matters only at the click.
            wasLink = ShownLinks(view).size() == 1;
            // With the box ticked, an ordinary closing would store the flag. Its absence
            // afterwards shows that this step was passed by.
            dialog.TntCheckBox_DontShow->setChecked(true);
            // Sent to the viewport because PointOf returns viewport coordinates. The menu and the
            // dialog are closed by the time the call returns, yet the dialog object lives on in
            // m_dialog and can be read.
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, PointOf(view, clickAt));
            openAfterClick = dialog.isVisible();
            viewerKept = !view.Document().Items().empty();
        },
        false);
    QVERIFY(wasLink);
    QCOMPARE(m_opened, opened);
    QCOMPARE(m_menu->closes, 1);
    QVERIFY(!openAfterClick);
    // The launcher ends without the dialog's own closing step: neither stored nor emptied.
    QCOMPARE(StoredFlag(), QStringLiteral("absent"));
    QVERIFY(viewerKept);
}

void UpdMsgUTest::clipboardKeys() {
    QStringList texts;
    QList<int> changes;
    QList<bool> selected;
    // The arrow tells the two copies apart: it becomes ? in the 8-bit text and stays whole in the
    // 16-bit one, while ў survives both.
    ShowAndAct({QStringLiteral("Знак → и ў"), QStringLiteral("www.velquor.by")}, [&](TUpdMsgFrm& dialog) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        QSignalSpy changed(clipboard, &QClipboard::dataChanged);
        QWidget* view = dialog.RichView;
        const auto record = [&] {
            texts << clipboard->text();
            changes << int(changed.count());
            selected << dialog.RichView->HasSelection();
            // Emptied after each step, so every entry in changes counts the signals of that step
            // alone.
            changed.clear();
        };
        // Nothing selected: neither copy touches the clipboard.
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);
        record();
        // Selected once for both copies: Ctrl+Insert leaves the selection, so the Ctrl+C after it
        // still has something to copy.
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);
        record();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        record();
    });
    // Ctrl+Insert: the copy event's handler puts the 8-bit text there, then the control its own; the
    // selection stays. Ctrl+C: the 16-bit text, and the selection goes.
    QCOMPARE(texts, (QStringList{"before", "Знак ? и ў\nwww.velquor.by", "Знак → и ў\nwww.velquor.by"}));
    QCOMPARE(changes, (QList<int>{0, 2, 1}));
    QCOMPARE(selected, (QList<bool>{false, true, false}));
}

// The notice is laid out only once the dialog shows: a line is measured then, not when it is filled.
void UpdMsgUTest::scrollsByLinesOfItsFont() {
    QStringList paragraphs;
    for (int i = 0; i < 60; ++i)
        paragraphs << QStringLiteral("Строка %1 уведомления об обновлении").arg(i);
    QList<int> shownTops;
    QList<qreal> lineTops;
    ShowAndAct(paragraphs, [&](TUpdMsgFrm& dialog) {
        QScrollBar* bar = dialog.RichView->verticalScrollBar();
        TurnWheel(*dialog.RichView, -120);
        shownTops << bar->value();
        QTest::keyClick(dialog.RichView, Qt::Key_Down);
        shownTops << bar->value();
        QTest::keyClick(dialog.RichView, Qt::Key_Up);
        QTest::keyClick(dialog.RichView, Qt::Key_Up);
        shownTops << bar->value();
        lineTops = LineTops(*dialog.RichView);
    });
    // One line for each of the 60 paragraphs means that none wrapped, so an index is also a
    // paragraph number. It also guards the indexing that follows.
    QVERIFY(lineTops.size() == 60);
    // Three lines a notch, one an arrow key, each a line of the notice's own font and spacing.
    QCOMPARE(shownTops, (QList<int>{qRound(lineTops[3]), qRound(lineTops[4]), qRound(lineTops[2])}));
    // A line cannot be lower than the 13-pixel font of the notice; a smaller step would mean
    // another font had been measured.
    QVERIFY(lineTops[1] - lineTops[0] >= 13);
}

QTEST_MAIN(UpdMsgUTest)
#include "UpdMsg_U_test.moc"
