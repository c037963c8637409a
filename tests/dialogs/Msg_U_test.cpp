/*
 * Drives one message dialog through its blocking ShowMessage call and checks its look, size,
 * position, focus and answer. ShowAndAct queues an action, opens the dialog, and the action then
 * runs inside the dialog's own event loop, where it copies what it sees into locals and closes the
 * dialog. The comparisons come after the call returns, since a failing QVERIFY inside the action
 * would only leave the lambda and keep the dialog open. All tests share the dialog and the session
 * it was built from, so init puts language and owner back before each test row.
 */
#include "controls/WindowPlacement.h"
#include "dialogs/DataMod_U.h"
#include "dialogs/Msg_U.h"
#include "dialogs/Msg_U_Layout.h"
#include "session/Session.h"
#include "text/Cp1251.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

/// The one message dialog, as main makes it, for the whole test.
TMsgFrm* TheDialog = nullptr;

/// What happened to one message: whether the dialog came up modal and active, what it answered, and whether
/// the test had to close it by force because the action left it open.
struct Outcome {
    // Stays false when no message dialog is the active modal window; the action is then not run at
    // all, and the locals it would fill keep their initial values.
    bool opened = false;
    bool answer = false;
    bool forcedClose = false;
};

/// Shows a message in the dialog and runs `act` once the dialog is open and modal. `act` is expected to close
/// it; a guard closes it after a while so a broken dialog fails the test instead of hanging it.
Outcome ShowAndAct(const QByteArray& text, uint8_t kind, const std::function<void(TMsgFrm&)>& act) {
    Outcome outcome;
    // Has to be queued before ShowMessage, which does not return until the dialog closes; the zero
    // timer fires once the dialog's event loop is running. The lambda captures locals by
    // reference, so it may run only while this function is still on the stack.
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = qobject_cast<TMsgFrm*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // Keys go to the focused control, which a window has only once it is active; on X11 that
        // comes a little after the window is shown.
        outcome.opened = QTest::qWaitForWindowActive(dialog);
        act(*dialog);
    });
    // A local timer, so it is destroyed on return and cannot close the dialog of a later message.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [&] {
        if (TheDialog != nullptr && TheDialog->isVisible()) {
            outcome.forcedClose = true;
            // 0 is QDialog::Rejected; it ends the dialog's loop so that ShowMessage can return and
            // the test can report the forced close.
            TheDialog->done(0);
        }
    });
    guard.start(5000);
    outcome.answer = TheDialog->ShowMessage(text, kind);
    return outcome;
}

// ShowMessage takes bytes in code page 1251, so texts written here as Unicode are converted first.
QByteArray Cp(const QString& text) {
    return WideToCp1251(text);
}

// The control names are part of what the tests rely on: findChild gives null for an unknown name,
// and most callers use the result directly.
template <typename T> T* Child(TMsgFrm& dialog, const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

// Lists the icons in the fixed order below. Comparing the result with a list of one name therefore
// also proves that the other four are hidden. isVisible is true only while the dialog itself is
// shown, so this has to be called from inside an action.
QStringList VisibleIcons(TMsgFrm& dialog) {
    QStringList names;
    for (const char* name : {"ImgIcoAlert", "ImgIcoInfo", "ImgIcoAsk", "ImgIcoTTF", "ImgIcoAdobe"}) {
        if (Child<QLabel>(dialog, name)->isVisible())
            names << QString::fromLatin1(name);
    }
    return names;
}

// Works as VisibleIcons does. The order Yes, No, OK matters, because the expected lists are
// compared element by element.
QStringList VisibleButtons(TMsgFrm& dialog) {
    QStringList names;
    for (const char* name : {"TntButton_Yes", "TntButton_No", "TntButton_Ok"}) {
        if (Child<QPushButton>(dialog, name)->isVisible())
            names << QString::fromLatin1(name);
    }
    return names;
}

// Sends the key where a real keyboard would, to the focused control, so the tests also cover keys
// that the dialog must take before a button sees them. Without a focused control the key goes to
// the modal dialog itself.
void Press(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : QApplication::activeModalWidget(), key);
}

/// A long sentence of ordinary words that the dialog's font wraps into four lines at 265 pixels.
const QString kFourLineSentence =
    QStringLiteral("Программа для подготовки к экзамену не найдена в папке установки. Установите её заново "
                   "с диска или загрузите с сайта, а затем повторите запуск.");

// Breaks stand between the lines only, with none at the end: Lines(3) has three lines and two line
// feeds.
QString Lines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Строка %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// What the user does to the open dialog in one row of the answers test. The values ending in OnNo
// move the focus to the No button before the key is pressed.
enum class TAction {
    Esc,
    Return,
    KeypadEnter,
    Space,
    ReturnOnNo,
    SpaceOnNo,
    EscOnNo,
    ClickYes,
    ClickNo,
    ClickOk
};

} // namespace

// Lets TAction be a column type for addColumn and QFETCH. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TAction)

class MsgTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls these three by name: initTestCase once at the start, init before each test
    // function and each data row, cleanupTestCase once at the end.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void fontLetterIsThirteenPixelsHigh();
    void lineCountMatchesWrappedLabel_data();
    void lineCountMatchesWrappedLabel();

    void kindSetsTitleIconAndButtons_data();
    void kindSetsTitleIconAndButtons();
    void unknownKindKeepsPreviousLook();

    void heightFollowsText_data();
    void heightFollowsText();

    void answers_data();
    void answers();
    void answerIsResetOnEveryShow();
    void otherKeysReachFocusedControl();
    void focusOnFirstVisibleButton_data();
    void focusOnFirstVisibleButton();

    void centredOverMainWindow_data();
    void centredOverMainWindow();
    void centredOnScreenWithoutMainWindow();

    void fixedFramelessModalOnTop();
    void secondMessageWhileOpenIsRefused();
    void captionDragMovesDialog();
    void skinDrawsFrameAndCaption_data();
    void skinDrawsFrameAndCaption();
    void iconsShowTheirPictures_data();
    void iconsShowTheirPictures();

private:
    // The dialog is built from this object, and a language set here shows in the next message. It
    // must outlive the dialog, which cleanupTestCase deletes before this member goes.
    Session m_session;
};

void MsgTest::initTestCase() {
    // The same mapping main registers at start-up.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // The dialog as main makes it.
    TheDialog = new TMsgFrm(m_session);
}

// Undoes what the previous row changed. The owner matters most: centredOverMainWindow passes a
// window that lives on its stack, and that window is gone once the row ends.
void MsgTest::init() {
    m_session.Settle().language = 0;
    TheDialog->SetOwner(nullptr);
}

void MsgTest::cleanupTestCase() {
    delete TheDialog;
    TheDialog = nullptr;
}

// The family is checked first, so a machine without the substitute font fails with a clear name
// instead of a puzzling height. The 13 pixels are also the step by which the dialog grows per line
// in heightFollowsText.
void MsgTest::fontLetterIsThirteenPixelsHigh() {
    const QFont font = MsgFont();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(MsgLetterHeight(font), 13);
}

void MsgTest::lineCountMatchesWrappedLabel_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("long sentence") << kFourLineSentence;
    QTest::newRow("word longer than the width") << QStringLiteral("Файл_") + QString(60, QLatin1Char('x'));
    QTest::newRow("words after a long word")
        << QString(50, QLatin1Char('W')) + QStringLiteral(" и ещё слова");
    QTest::newRow("spaces at the break") << QStringLiteral("слово ").repeated(30);
    QTest::newRow("breaks and wrapping")
        << QStringLiteral("Первая строка.\n") + kFourLineSentence + QStringLiteral("\n\nПоследняя.");
}

void MsgTest::lineCountMatchesWrappedLabel() {
    // A word-wrapped label paints through the painter's text layout; the count must give the lines it
    // shows, or the dialog would cut text off or leave a gap.
    QFETCH(QString, text);
    const QFont font = MsgFont();
    const QFontMetrics metrics(font);
    // 265 is the width of the dialog's label. The rectangle is made very tall so that its height
    // does not limit the text; only the resulting height is compared, not the width.
    const QRect painted = metrics.boundingRect(QRect(0, 0, 265, 100000), Qt::TextWordWrap, text);
    QCOMPARE(CountDisplayLines(text, font, 265) * metrics.height(), painted.height());
}

void MsgTest::kindSetsTitleIconAndButtons_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QStringList>("buttons");
    // The captions of Yes and No are expected in the rows with only an OK button too: they are set
    // even while those buttons are hidden.
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");

    const QStringList ok{"TntButton_Ok"};
    const QStringList yesNo{"TntButton_Yes", "TntButton_No"};
    // Rows alternate kinds and languages, so each one also shows that the message before it left
    // nothing behind on the same dialog.
    QTest::newRow("warning, Russian") << 0 << 0 << "Предупреждение"
                                      << "ImgIcoAlert" << ok << "Да"
                                      << "Нет";
    QTest::newRow("question, Belarusian") << 2 << 1 << "Пацверджанне"
                                          << "ImgIcoAsk" << yesNo << "Так"
                                          << "Не";
    QTest::newRow("warning, Belarusian") << 0 << 1 << "Папярэджанне"
                                         << "ImgIcoAlert" << ok << "Так"
                                         << "Не";
    QTest::newRow("font question, Russian") << 3 << 0 << "Внимание!"
                                            << "ImgIcoTTF" << yesNo << "Да"
                                            << "Нет";
    QTest::newRow("info, Russian") << 1 << 0 << "Информация"
                                   << "ImgIcoInfo" << ok << "Да"
                                   << "Нет";
    QTest::newRow("font question, Belarusian") << 3 << 1 << "Увага!"
                                               << "ImgIcoTTF" << yesNo << "Так"
                                               << "Не";
    QTest::newRow("info, Belarusian") << 1 << 1 << "Інфармацыя"
                                      << "ImgIcoInfo" << ok << "Так"
                                      << "Не";
    QTest::newRow("question, Russian") << 2 << 0 << "Подтверждение"
                                       << "ImgIcoAsk" << yesNo << "Да"
                                       << "Нет";
    QTest::newRow("reader question, Russian") << 4 << 0 << "Подтверждение"
                                              << "ImgIcoAdobe" << yesNo << "Да"
                                              << "Нет";
    QTest::newRow("reader question, Belarusian") << 4 << 1 << "Пацверджанне"
                                                 << "ImgIcoAdobe" << yesNo << "Так"
                                                 << "Не";
    QTest::newRow("unknown language value reads Russian") << 2 << 7 << "Подтверждение"
                                                          << "ImgIcoAsk" << yesNo << "Да"
                                                          << "Нет";
}

// Everything is read while the dialog is open, because after closing every icon and button would
// report itself as not visible. The comparisons then work on the copies.
void MsgTest::kindSetsTitleIconAndButtons() {
    QFETCH(int, kind);
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(QStringList, buttons);
    QFETCH(QString, yes);
    QFETCH(QString, no);

    m_session.Settle().language = static_cast<uint8_t>(language);
    QString shownTitle, yesText, noText, okText;
    QStringList icons, shownButtons;
    const Outcome outcome =
        ShowAndAct(Cp(QStringLiteral("Текст сообщения.")), static_cast<uint8_t>(kind), [&](TMsgFrm& dialog) {
            shownTitle = dialog.windowTitle();
            icons = VisibleIcons(dialog);
            shownButtons = VisibleButtons(dialog);
            yesText = Child<QPushButton>(dialog, "TntButton_Yes")->text();
            noText = Child<QPushButton>(dialog, "TntButton_No")->text();
            okText = Child<QPushButton>(dialog, "TntButton_Ok")->text();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
    QVERIFY(outcome.opened);
    QVERIFY(!outcome.forcedClose);
    QCOMPARE(shownTitle, title);
    QCOMPARE(icons, QStringList{icon});
    QCOMPARE(shownButtons, buttons);
    QCOMPARE(yesText, yes);
    QCOMPARE(noText, no);
    QCOMPARE(okText, QStringLiteral("OK"));
}

// Shows a font question first and then kind 7, which has no look of its own. Title, icon and
// buttons must be those of the font question, while the captions follow the new language, so a
// Russian title stands over a Belarusian "Так".
void MsgTest::unknownKindKeepsPreviousLook() {
    Outcome first = ShowAndAct(Cp(QStringLiteral("Шрифт")), mkFontQuestion,
                               [](TMsgFrm& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QVERIFY(first.opened);

    // The title was picked when kind 3 set it and stays; the button captions are picked at every show.
    m_session.Settle().language = 1;
    QString title, yesText;
    QStringList icons, buttons;
    const Outcome second = ShowAndAct(Cp(QStringLiteral("Другое")), 7, [&](TMsgFrm& dialog) {
        title = dialog.windowTitle();
        icons = VisibleIcons(dialog);
        buttons = VisibleButtons(dialog);
        yesText = Child<QPushButton>(dialog, "TntButton_Yes")->text();
        Press(Qt::Key_Return);
    });
    QVERIFY(second.opened);
    QCOMPARE(title, QStringLiteral("Внимание!"));
    QCOMPARE(icons, QStringList{"ImgIcoTTF"});
    QCOMPARE(buttons, (QStringList{"TntButton_Yes", "TntButton_No"}));
    QCOMPARE(yesText, QStringLiteral("Так"));
    // The Yes button is still on show from the earlier kind, so Enter still answers it.
    QVERIFY(second.answer);
}

// One or two lines fit the smallest height of 140. Three lines need 145, and each further line
// adds 13: four give 158, ten give 145 + 7 * 13 = 236. The label text is expected with every kind
// of line break turned into a single line feed.
void MsgTest::heightFollowsText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("height");

    QTest::newRow("one line") << Cp(QStringLiteral("Файл «License.txt» не найден."))
                              << QStringLiteral("Файл «License.txt» не найден.") << 140;
    QTest::newRow("two lines") << QByteArray("one\r\ntwo") << QStringLiteral("one\ntwo") << 140;
    QTest::newRow("three lines") << QByteArray("a\r\nb\r\nc") << QStringLiteral("a\nb\nc") << 145;
    QTest::newRow("three lines with LF") << QByteArray("a\nb\nc") << QStringLiteral("a\nb\nc") << 145;
    QTest::newRow("three lines with lone CR") << QByteArray("a\rb\rc") << QStringLiteral("a\nb\nc") << 145;
    QTest::newRow("four lines, mixed breaks")
        << QByteArray("a\r\nb\nc\rd") << QStringLiteral("a\nb\nc\nd") << 158;
    QTest::newRow("ten lines") << Cp(Lines(10)) << Lines(10) << 236;
    // Four lines, two of them empty: 145 + 13 = 158.
    QTest::newRow("empty lines count") << QByteArray("a\n\n\nb") << QStringLiteral("a\n\n\nb") << 158;
    QTest::newRow("two lines and a trailing break")
        << QByteArray("one\r\ntwo\r\n") << QStringLiteral("one\ntwo\n") << 140;
    // A break at the very end stays in the label text but adds no line to the height: this gives
    // 145 as for three lines, where counting a fourth empty line would give 158.
    QTest::newRow("three lines and a trailing break")
        << QByteArray("a\nb\nc\n") << QStringLiteral("a\nb\nc\n") << 145;
    QTest::newRow("long line wrapping to four") << Cp(kFourLineSentence) << kFourLineSentence << 158;
    QTest::newRow("empty text") << QByteArray() << QString() << 140;
    // Byte 0x98 has no character in code page 1251 and is expected to come out as U+0098, not to
    // be dropped or replaced. The other breaks still give four lines, hence 158.
    QTest::newRow("undefined byte of code page 1251 kept")
        << QByteArray("a\r\nb\r\nc\x98\r\nd") << QStringLiteral("a\nb\nc\u0098\nd") << 158;
}

// Uses a question, so Yes and No are the visible buttons; OK is hidden, but its place is checked
// as well.
void MsgTest::heightFollowsText() {
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);
    QFETCH(int, height);

    if (QTest::currentDataTag() == QByteArray("long line wrapping to four")) {
        // The fixture itself: the painter wraps this sentence into four lines in the dialog's font.
        const QFontMetrics metrics(MsgFont());
        QCOMPARE(metrics.boundingRect(QRect(0, 0, 265, 1000), Qt::TextWordWrap, shown).height(),
                 4 * metrics.height());
    }

    QString label;
    QSize outer, client;
    QRect yes, no, ok, labelRect;
    const Outcome outcome = ShowAndAct(text, mkQuestion, [&](TMsgFrm& dialog) {
        label = Child<QLabel>(dialog, "TntLabel")->text();
        labelRect = Child<QLabel>(dialog, "TntLabel")->geometry();
        outer = dialog.frameGeometry().size();
        client = Child<QWidget>(dialog, "Client")->size();
        yes = Child<QPushButton>(dialog, "TntButton_Yes")->geometry();
        no = Child<QPushButton>(dialog, "TntButton_No")->geometry();
        ok = Child<QPushButton>(dialog, "TntButton_Ok")->geometry();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(outcome.opened);
    QCOMPARE(label, shown);
    QCOMPARE(outer.height(), height);
    QCOMPARE(client.width(), TMsgFrm::ClientWidth);
    QCOMPARE(labelRect.topLeft(), QPoint(96, 16));
    QCOMPARE(labelRect.width(), 265);
    // geometry() is relative to the parent widget, so these three rectangles are the same for a
    // dialog of 140 pixels and one of 236.
    QCOMPARE(yes, QRect(107, 64, 75, 25));
    QCOMPARE(no, QRect(195, 64, 75, 25));
    QCOMPARE(ok, QRect(143, 64, 75, 25));
}

void MsgTest::answers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<TAction>("action");
    QTest::addColumn<bool>("answer");

    QTest::newRow("warning, Esc") << 0 << TAction::Esc << false;
    QTest::newRow("warning, Enter") << 0 << TAction::Return << false;
    QTest::newRow("warning, Space") << 0 << TAction::Space << false;
    QTest::newRow("warning, OK clicked") << 0 << TAction::ClickOk << false;
    QTest::newRow("info, keypad Enter") << 1 << TAction::KeypadEnter << false;
    QTest::newRow("question, Enter") << 2 << TAction::Return << true;
    QTest::newRow("question, keypad Enter") << 2 << TAction::KeypadEnter << true;
    QTest::newRow("question, Space") << 3 << TAction::Space << true;
    QTest::newRow("question, Esc") << 3 << TAction::Esc << false;
    QTest::newRow("question, Yes clicked") << 3 << TAction::ClickYes << true;
    QTest::newRow("question, No clicked") << 3 << TAction::ClickNo << false;
    // Enter and Space mean Yes and Esc means No whichever button has the focus. A plain push
    // button would react to Space by clicking itself, which here would answer No, so the dialog
    // has to act on the key first.
    QTest::newRow("question, Enter with No focused") << 2 << TAction::ReturnOnNo << true;
    QTest::newRow("question, Space with No focused") << 4 << TAction::SpaceOnNo << true;
    QTest::newRow("question, Esc with No focused") << 4 << TAction::EscOnNo << false;
}

// Only the questions can answer true. Warnings and infos answer false however they are closed,
// even by clicking OK.
void MsgTest::answers() {
    QFETCH(int, kind);
    QFETCH(TAction, action);
    QFETCH(bool, answer);

    QString focusBeforeKey;
    const Outcome outcome =
        ShowAndAct(Cp(QStringLiteral("Вопрос?")), static_cast<uint8_t>(kind), [&](TMsgFrm& dialog) {
            auto* no = Child<QPushButton>(dialog, "TntButton_No");
            switch (action) {
            case TAction::Esc:
                Press(Qt::Key_Escape);
                break;
            case TAction::Return:
                Press(Qt::Key_Return);
                break;
            // Qt has separate codes for the two keys: Key_Enter is the one on the keypad,
            // Key_Return the main one.
            case TAction::KeypadEnter:
                Press(Qt::Key_Enter);
                break;
            case TAction::Space:
                Press(Qt::Key_Space);
                break;
            case TAction::ReturnOnNo:
            case TAction::SpaceOnNo:
            case TAction::EscOnNo:
                no->setFocus(Qt::TabFocusReason);
                // Remembered so that the test can prove No really had the focus. If setFocus had
                // no effect, the key would go to Yes and the row would pass without testing
                // anything.
                focusBeforeKey =
                    QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                Press(action == TAction::ReturnOnNo  ? Qt::Key_Return
                      : action == TAction::SpaceOnNo ? Qt::Key_Space
                                                     : Qt::Key_Escape);
                break;
            case TAction::ClickYes:
                QTest::mouseClick(Child<QPushButton>(dialog, "TntButton_Yes"), Qt::LeftButton);
                break;
            case TAction::ClickNo:
                QTest::mouseClick(no, Qt::LeftButton);
                break;
            case TAction::ClickOk:
                QTest::mouseClick(Child<QPushButton>(dialog, "TntButton_Ok"), Qt::LeftButton);
                break;
            }
        });
    QVERIFY(outcome.opened);
    QVERIFY2(!outcome.forcedClose, "the action did not close the dialog");
    QCOMPARE(outcome.answer, answer);
    if (action == TAction::ReturnOnNo || action == TAction::SpaceOnNo || action == TAction::EscOnNo)
        QCOMPARE(focusBeforeKey, QStringLiteral("TntButton_No"));
}

void MsgTest::answerIsResetOnEveryShow() {
    // Leaves a true answer behind, so a dialog that kept its old result would be caught by the
    // second message.
    const Outcome yes = ShowAndAct(QByteArray("?"), mkQuestion, [](TMsgFrm&) { Press(Qt::Key_Return); });
    QVERIFY(yes.answer);
    // Closed from outside (a window manager's close, for one), the dialog answers No, whatever the
    // message before it answered.
    const Outcome closed = ShowAndAct(QByteArray("?"), mkQuestion, [](TMsgFrm& dialog) { dialog.close(); });
    QVERIFY(closed.opened);
    QVERIFY(!closed.forcedClose);
    QVERIFY(!closed.answer);
}

// A letter must neither close the dialog nor move the focus, and Tab must go from Yes to No. The
// visibility is read before Esc, since by the end the dialog is closed in any case.
void MsgTest::otherKeysReachFocusedControl() {
    QString afterLetter, afterTab;
    bool openAfterKeys = false;
    const Outcome outcome = ShowAndAct(QByteArray("?"), mkQuestion, [&](TMsgFrm& dialog) {
        Press(Qt::Key_A);
        afterLetter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        Press(Qt::Key_Tab);
        afterTab = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        openAfterKeys = dialog.isVisible();
        Press(Qt::Key_Escape);
    });
    QVERIFY(outcome.opened);
    QVERIFY(openAfterKeys);
    QCOMPARE(afterLetter, QStringLiteral("TntButton_Yes"));
    QCOMPARE(afterTab, QStringLiteral("TntButton_No"));
    QVERIFY(!outcome.answer);
}

void MsgTest::focusOnFirstVisibleButton_data() {
    QTest::addColumn<int>("previousKind");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("focused");

    QTest::newRow("warning") << 2 << 0 << "TntButton_Ok";
    QTest::newRow("info") << 0 << 1 << "TntButton_Ok";
    QTest::newRow("question") << 0 << 2 << "TntButton_Yes";
    // The same two buttons are shown both times, and Tab has left the focus on No. Yes is still
    // expected, so the focus has to be set afresh at each show, not only when the buttons change.
    QTest::newRow("font question after a question") << 2 << 3 << "TntButton_Yes";
    QTest::newRow("warning after a warning") << 0 << 0 << "TntButton_Ok";
}

void MsgTest::focusOnFirstVisibleButton() {
    QFETCH(int, previousKind);
    QFETCH(int, kind);
    QFETCH(QString, focused);

    // The message before leaves its focus on a button of its own, which must not carry over.
    ShowAndAct(QByteArray("x"), static_cast<uint8_t>(previousKind), [](TMsgFrm&) {
        // On a question this moves the focus from Yes to No before Esc closes it.
        Press(Qt::Key_Tab);
        Press(Qt::Key_Escape);
    });
    QString focus;
    const Outcome outcome = ShowAndAct(QByteArray("x"), static_cast<uint8_t>(kind), [&](TMsgFrm&) {
        focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        Press(Qt::Key_Escape);
    });
    QVERIFY(outcome.opened);
    QCOMPARE(focus, focused);
}

// Each half is truncated on its own before subtracting: x = 100 + 720 / 2 - 379 / 2 = 100 + 360 -
// 189 = 271, and y = 200 + 240 - 70 = 370. Halving the difference of the widths instead would give
// 100 + 341 / 2 = 270, one pixel off.
void MsgTest::centredOverMainWindow_data() {
    QTest::addColumn<QRect>("mainGeometry");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QPoint>("position");

    // The dialog is 379 pixels wide: a client area of 377 and a border line on each side.
    QTest::newRow("menu window") << QRect(100, 200, 720, 480) << false << 1 << QPoint(271, 370);
    QTest::newRow("odd sizes truncate") << QRect(101, 203, 721, 481) << false << 1 << QPoint(272, 373);
    // Three lines make the dialog 145 high, whose half is cut to 72: 200 + 240 - 72 = 368.
    QTest::newRow("odd dialog height truncates")
        << QRect(100, 200, 720, 480) << false << 3 << QPoint(271, 368);
    QTest::newRow("tall dialog") << QRect(100, 200, 720, 480) << false << 10 << QPoint(271, 322);
    // The position is not pulled back onto the screen: -301 + 50 - 189 = -440 and -51 + 38 - 70 =
    // -83.
    QTest::newRow("menu partly off the screen")
        << QRect(-301, -51, 101, 77) << false << 1 << QPoint(-440, -83);
    // The offscreen platform gives a framed window a frame of 2 pixels on every side: centring on the
    // frame, 724 by 484 at 98,198, puts the dialog where centring on the inside would put it, while
    // mixing the frame's corner with the inside's size would not.
    QTest::newRow("framed window, centred on its frame")
        << QRect(100, 200, 720, 480) << true << 1 << QPoint(271, 370);
}

void MsgTest::centredOverMainWindow() {
    QFETCH(QRect, mainGeometry);
    QFETCH(bool, framed);
    QFETCH(int, lines);
    QFETCH(QPoint, position);

    QWidget main;
    // Set before show, because changing the window flags of a visible widget hides it.
    main.setWindowFlag(Qt::FramelessWindowHint, !framed);
    main.setGeometry(mainGeometry);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Confirms the 2-pixel frame that the framed row builds on; on a platform with other frames
    // the row stops here. With it, x = 98 + 724 / 2 - 189 = 271.
    if (framed)
        QCOMPARE(main.frameGeometry(), QRect(98, 198, 724, 484));
    TheDialog->SetOwner(&main);

    QPoint shownAt;
    QRect frame;
    const Outcome outcome = ShowAndAct(Cp(Lines(lines)), mkWarning, [&](TMsgFrm& dialog) {
        shownAt = dialog.pos();
        frame = dialog.frameGeometry();
        Press(Qt::Key_Escape);
    });
    QVERIFY(outcome.opened);
    QCOMPARE(shownAt, position);
    QCOMPARE(frame.topLeft(), position);
    QCOMPARE(frame.width(), 379);
}

// Relies on init having cleared the owner, so the dialog falls back to the screen. The screen size
// is checked first because the expected point is worked out from 800 by 800: half of it, less the
// truncated halves of 379 and 140, gives 211,330.
void MsgTest::centredOnScreenWithoutMainWindow() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen != nullptr);
    QCOMPARE(screen->availableGeometry(), QRect(0, 0, 800, 800));
    QPoint shownAt;
    ShowAndAct(QByteArray("x"), mkWarning, [&](TMsgFrm& dialog) {
        shownAt = dialog.pos();
        Press(Qt::Key_Escape);
    });
    QCOMPARE(shownAt, QPoint(400 - 189, 400 - 70));
}

// Equal minimum, maximum and current size are what make the dialog impossible to resize.
void MsgTest::fixedFramelessModalOnTop() {
    Qt::WindowFlags flags;
    QSize minimum, maximum, size;
    bool modal = false;
    ShowAndAct(QByteArray("x"), mkWarning, [&](TMsgFrm& dialog) {
        flags = dialog.windowFlags();
        minimum = dialog.minimumSize();
        maximum = dialog.maximumSize();
        size = dialog.size();
        modal = dialog.isModal() && QApplication::activeModalWidget() == &dialog;
        Press(Qt::Key_Escape);
    });
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(minimum, size);
    QCOMPARE(maximum, size);
    QVERIFY(modal);
}

void MsgTest::secondMessageWhileOpenIsRefused() {
    // Starts as true, so the false expected below can only have come from the nested call.
    bool nestedAnswer = true;
    QString titleAfter, textAfter;
    QStringList iconsAfter;
    const Outcome outcome = ShowAndAct(Cp(QStringLiteral("Первое")), mkWarning, [&](TMsgFrm& dialog) {
        // Runs inside the first message's event loop and has to return at once. If it waited for
        // an answer instead, the guard in ShowAndAct would end it and forcedClose would give it
        // away.
        nestedAnswer = TheDialog->ShowMessage(Cp(QStringLiteral("Второе")), mkQuestion);
        titleAfter = dialog.windowTitle();
        textAfter = Child<QLabel>(dialog, "TntLabel")->text();
        iconsAfter = VisibleIcons(dialog);
        Press(Qt::Key_Escape);
    });
    QVERIFY(outcome.opened);
    QVERIFY(!outcome.forcedClose);
    QVERIFY(!nestedAnswer);
    QCOMPARE(titleAfter, QStringLiteral("Предупреждение"));
    QCOMPARE(textAfter, QStringLiteral("Первое"));
    QCOMPARE(iconsAfter, QStringList{"ImgIcoAlert"});
}

void MsgTest::captionDragMovesDialog() {
    QPoint start, afterBodyDrag, afterCaptionDrag;
    const Outcome outcome = ShowAndAct(QByteArray("x"), mkWarning, [&](TMsgFrm& dialog) {
        start = dialog.pos();
        // A drag on the body leaves the dialog where it is.
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(20, 120));
        QTest::mouseMove(&dialog, QPoint(60, 130));
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(60, 130));
        afterBodyDrag = dialog.pos();
        // The press is on the caption, 10 pixels from the top; the move by 30,40 has to shift the
        // whole dialog by the same amount.
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(150, 10));
        QTest::mouseMove(&dialog, QPoint(180, 50));
        // Positions are relative to the dialog. After it has moved by 30,40, its point 150,10 lies
        // on the screen where 180,50 was before, so the pointer has not moved between the last
        // move and the release.
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(150, 10));
        afterCaptionDrag = dialog.pos();
        Press(Qt::Key_Escape);
    });
    QVERIFY(outcome.opened);
    QCOMPARE(afterBodyDrag, start);
    QCOMPARE(afterCaptionDrag, start + QPoint(30, 40));
}

// The row names also become file names when the pictures are saved, so they contain no spaces.
void MsgTest::skinDrawsFrameAndCaption_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");

    QTest::newRow("warning_ru") << 0 << 0 << QStringLiteral("Файл «Readme.txt» не найден в папке программы.");
    QTest::newRow("warning_by") << 0 << 1
                                << QStringLiteral("Файл «Readme_BY.txt» не знойдзены ў тэчцы праграмы.");
    QTest::newRow("question_ru") << 2 << 0 << QStringLiteral("Открыть документ в программе просмотра PDF?");
    QTest::newRow("question_by") << 2 << 1 << QStringLiteral("Адкрыць дакумент у праграме прагляду PDF?");
    QTest::newRow("font_question_by") << 3 << 1 << kFourLineSentence;
    QTest::newRow("info_ru") << 1 << 0 << Lines(5);
}

void MsgTest::skinDrawsFrameAndCaption() {
    QFETCH(int, kind);
    QFETCH(int, language);
    QFETCH(QString, text);

    m_session.Settle().language = static_cast<uint8_t>(language);
    QImage shot;
    ShowAndAct(Cp(text), static_cast<uint8_t>(kind), [&](TMsgFrm& dialog) {
        // Paints the dialog into an image while it is open; the colours are then read from that
        // copy after it has closed.
        shot = dialog.grab().toImage();
        Press(Qt::Key_Escape);
    });
    QVERIFY(!shot.isNull());
    // Set TAVIMOR_MSG_SHOTS to a folder to look at the dialogs.
    const QString folder = qEnvironmentVariable("TAVIMOR_MSG_SHOTS");
    if (!folder.isEmpty())
        QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("msg_%1.png").arg(QTest::currentDataTag()))));

    // The top margin separates the two parts: row frame.top() - 1 is the amber line closing the
    // caption, and rows from frame.top() on belong to the body. The samples lie 4 pixels in from
    // the right edge, clear of the border line.
    const QMargins frame = TDataModuleSkin::FrameMargins();
    QCOMPARE(shot.pixel(0, 0), TDataModuleSkin::Slate);
    QCOMPARE(shot.pixel(shot.width() - 1, shot.height() - 1), TDataModuleSkin::Slate);
    QCOMPARE(shot.pixel(shot.width() - 4, frame.top() - 1), TDataModuleSkin::Amber);
    // The caption bar is dark navy blue, the body a lighter steel blue; a dialog drawn without the
    // skin would be grey.
    const QColor caption = shot.pixelColor(shot.width() - 4, 4);
    // Compared by ranges, not exact values. A grey has equal red and blue, so it fails the first
    // half of this check and of the one for the body.
    QVERIFY2(caption.blue() > caption.red() + 20 && caption.value() < 90, qPrintable(caption.name()));
    const QColor body = shot.pixelColor(shot.width() - 4, frame.top() + 4);
    QVERIFY2(body.blue() > body.red() + 40 && body.value() > caption.value(), qPrintable(body.name()));
}

void MsgTest::iconsShowTheirPictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");

    // Counts along with the names, so their order must follow the kind numbers: ImgIcoAlert is 0
    // and ImgIcoAdobe is 4.
    int kind = 0;
    for (const char* name : {"ImgIcoAlert", "ImgIcoInfo", "ImgIcoAsk", "ImgIcoTTF", "ImgIcoAdobe"})
        QTest::newRow(name) << QString::fromLatin1(name) << kind++;
}

// Each picture is read when a message of its kind is first shown, and shows then.
void MsgTest::iconsShowTheirPictures() {
    QFETCH(QString, name);
    QFETCH(int, kind);
    const QString resource = QStringLiteral(":/pictures/%1.png").arg(name);
    if (!QFile::exists(resource))
        QSKIP("the pictures have not been drawn into this build");
    QImage shown;
    QRect place;
    const Outcome outcome = ShowAndAct(QByteArray("x"), static_cast<uint8_t>(kind), [&](TMsgFrm& dialog) {
        const QLabel* icon = dialog.findChild<QLabel*>(name);
        if (icon) {
            // Both pictures are converted to the same format, since QImage treats images of
            // different formats as different even when they look alike.
            shown = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            place = icon->geometry();
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(outcome.opened);
    // Also catches a missing icon: the image then stays null and its size is not 48 by 48.
    QCOMPARE(shown.size(), QSize(48, 48));
    QCOMPARE(shown, QImage(resource).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QCOMPARE(place, QRect(17, 16, 48, 48));
}

// Starts a full QApplication, which widgets need.
QTEST_MAIN(MsgTest)
#include "Msg_U_test.moc"
