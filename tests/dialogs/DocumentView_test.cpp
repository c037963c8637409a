/*
 * Drives a TDocumentView with synthetic mouse, wheel and key events and checks what a user would
 * notice: formats, layout, clipboard, signals and scroll position. Before a test or data row
 * starts, init() makes a fresh view and puts a known word on the clipboard. Most tests then call
 * Show(), which fills the model, marks its addresses as links, formats it and waits for an active
 * window before events are sent. Small helpers turn a piece of text into a document position, and
 * that into a viewport point or a character format, so clicks follow the font instead of fixed
 * pixels.
 */
#include "common/ViewLines.h"
#include "dialogs/DocumentView.h"
#include "dialogs/LinkStyle.h"
#include "session/AppState.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <memory>

namespace {

// Holds a web address, an e-mail address and plain Cyrillic words to click beside them. The last
// two characters tell a Unicode copy from an 8-bit one.
const QString kLine = QStringLiteral("Сайт: http://www.velquor.by и почта info@velquor.by → ł.");
// The same line as code page 1251 can hold it: the arrow and the Polish l have no place there.
const QString kLine8Bit = QStringLiteral("Сайт: http://www.velquor.by и почта info@velquor.by ? ?.");

/// The position in the view's text where `text` starts.
int PositionOf(const TDocumentView& view, const QString& text) {
    // The first occurrence counts, so a needle must be long enough to be unique. Text that is
    // absent gives -1, which PointOf() and FormatAt() turn into position 0, the start of the
    // document.
    return int(view.document()->toPlainText().indexOf(text));
}

/// The middle of the character after `position`, in viewport coordinates.
QPoint PointAt(const TDocumentView& view, int position) {
    // A cursor of its own on the same document, so measuring leaves the view's selection and caret
    // alone.
    QTextCursor cursor(view.document());
    cursor.setPosition(position);
    // Caret rectangles are relative to the viewport and move with the scroll bars, so a point has
    // to be computed after scrolling. Both carets must also be on one visual line, or the middle
    // between them means nothing.
    const QRect before = view.cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = view.cursorRect(cursor);
    return QPoint((before.left() + after.left()) / 2, before.center().y());
}

// Aims at the second character of the text, well inside a word or link: for "почта" that is the
// middle of "о". A hit on the first character's edge could count as the character before.
QPoint PointOf(const TDocumentView& view, const QString& text) {
    return PointAt(view, PositionOf(view, text) + 1);
}

QTextCharFormat FormatAt(const TDocumentView& view, const QString& text) {
    QTextCursor cursor(view.document());
    // charFormat() describes the character before the cursor, hence the step of one. The web
    // address in kLine starts at position 6, so the cursor goes to 7 and reads the format of its
    // "h", not of the blank in front.
    cursor.setPosition(PositionOf(view, text) + 1);
    return cursor.charFormat();
}

void PutOnClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

} // namespace

// The fixture for the view's tests. A slot whose name ends in _data supplies the rows for the slot
// of the same name without that ending, and init() and cleanup() run around each row.
class DocumentViewTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void linksStandOut();
    void handCursorOverLinks();
    void clickOnLinkReportsItsText_data();
    void clickOnLinkReportsItsText();
    void wrapOffScrollsSideways();
    void marginsAndLineSpacing();
    void popupMenuCaptionsAndShortcuts();
    void ctrlCCopiesUnicodeAndRemovesSelection();
    void ctrlInsertCopies8BitAndKeepsSelection();
    void selectionLeavesOnlyAs8BitText();
    void noSelectionLeavesClipboard_data();
    void noSelectionLeavesClipboard();
    void escAsksToClose();
    void rightClickOpensMenuAndCopiesWhatItFound_data();
    void rightClickOpensMenuAndCopiesWhatItFound();
    void clickedLinkLeavesNoFocusAndEnterDoesNothing();
    void doubleClickSelectsWord();
    void selectionHasOneLinePerParagraph();
    void scrollStepsAreWholeLines_data();
    void scrollStepsAreWholeLines();
    void removingSelectionKeepsScrollPosition();
    void longDocumentArrivesInSlices();
    void linkTipIsTheWindows();
    void longParagraphIsCutForLayout_data();
    void longParagraphIsCutForLayout();

private:
    // The defaults give an unwrapped view small enough that a few hundred short lines need a
    // vertical scroll bar.
    void Show(const QStringList& lines, bool wrap = false, QSize size = QSize(520, 240));

    // Owned by the fixture and replaced between tests, so pointers or references into a view must
    // not outlive the test that took them.
    std::unique_ptr<TDocumentView> m_view;
};

void DocumentViewTest::init() {
    m_view = std::make_unique<TDocumentView>();
    // A marker: tests in which nothing may be copied check that this word is still there.
    PutOnClipboard(QStringLiteral("before"));
}

void DocumentViewTest::cleanup() {
    m_view.reset();
}

// Appends the lines to the model, cuts out the links, then formats, so the view is built from
// items that are already split. Calling it twice on one view would add the second text after the
// first.
void DocumentViewTest::Show(const QStringList& lines, bool wrap, QSize size) {
    TTextDocument& document = m_view->Document();
    // One joined string gives one paragraph per line, in text style 0 and paragraph style 0.
    document.AddTextLines(lines.join(u'\n'), 0, 0);
    AddHyperlinks(document, LinkStyleChooser(document.Styles()));
    m_view->SetWordWrap(wrap);
    // marginsAndLineSpacing() expects this left and top margin, 10 and 7, as the place of the
    // first character.
    m_view->SetMargins(QMargins(10, 7, 5, 0));
    m_view->Format();
    m_view->resize(size);
    m_view->move(30, 30);
    m_view->show();
    // Key events and focus need an active window, so focus is set after the wait. A failed check
    // here returns from Show() alone: the calling test is marked as failed but runs on.
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    m_view->setFocus();
}

void DocumentViewTest::linksStandOut() {
    Show({kLine});
    for (const QString& link : {QStringLiteral("http://www.velquor.by"), QStringLiteral("info@velquor.by")}) {
        // The format is read at the link's first character, so this also checks that the link
        // begins exactly there and not a character later.
        const QTextCharFormat format = FormatAt(*m_view, link);
        QVERIFY2(format.isAnchor(), qPrintable(link));
        QVERIFY(format.fontUnderline());
        QCOMPARE(format.foreground().color(), QColor(0, 128, 192));
    }
    const QTextCharFormat plain = FormatAt(*m_view, QStringLiteral("Сайт"));
    QVERIFY(!plain.isAnchor());
    QVERIFY(!plain.fontUnderline());
    QCOMPARE(plain.foreground().color(), QColor(Qt::black));
    // Plain text shows what style 0 of a new document's table holds, since Show() adds its lines
    // in that style.
    QCOMPARE(plain.fontFamilies().toStringList(), QStringList{"Lucida Console"});
    QCOMPARE(plain.fontPointSize(), 10.0);
    // The page under the text is white whatever the desktop's colours.
    QCOMPARE(m_view->palette().color(QPalette::Base), QColor(Qt::white));
}

void DocumentViewTest::handCursorOverLinks() {
    Show({kLine});
    QTest::mouseMove(m_view->viewport(), PointOf(*m_view, QStringLiteral("www.velquor")));
    // The move and the cursor change may need a turn of the event loop, so the check is repeated
    // until it holds or times out.
    QTRY_COMPARE(m_view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // A second move, from the link to a plain word on the same line, checks that the hand is taken
    // back.
    QTest::mouseMove(m_view->viewport(), PointOf(*m_view, QStringLiteral("почта")));
    QTRY_VERIFY(m_view->viewport()->cursor().shape() != Qt::PointingHandCursor);
}

void DocumentViewTest::clickOnLinkReportsItsText_data() {
    QTest::addColumn<QString>("at");
    QTest::addColumn<QStringList>("reported");
    // The " и" at the end pins the web address: the e-mail address has the same host name, but an
    // arrow follows it.
    QTest::newRow("web address") << "velquor.by и" << QStringList{"http://www.velquor.by"};
    QTest::newRow("e-mail address") << "info@" << QStringList{"info@velquor.by"};
    // An empty list stands for no signal at all, not for a signal with empty text.
    QTest::newRow("plain text") << "почта" << QStringList{};
}

void DocumentViewTest::clickOnLinkReportsItsText() {
    QFETCH(QString, at);
    QFETCH(QStringList, reported);
    Show({kLine});
    // The spy keeps one list of arguments per emission. The first argument of Jump is the text of
    // the link, and it must be the whole address although the click lands in its middle.
    QSignalSpy jumps(m_view.get(), &TDocumentView::Jump);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, PointOf(*m_view, at));
    QStringList texts;
    for (const QList<QVariant>& jump : std::as_const(jumps))
        texts << jump.at(0).toString();
    QCOMPARE(texts, reported);
}

void DocumentViewTest::wrapOffScrollsSideways() {
    // 27 characters taken 12 times are 324, far more than fits into 520 pixels.
    const QString longLine = QString(QStringLiteral("Правила дорожного движения ")).repeated(12);
    for (const bool wrap : {false, true}) {
        // Show() appends to the model, so the second pass needs an empty view; otherwise
        // firstBlock() would still be the paragraph of the first pass.
        m_view = std::make_unique<TDocumentView>();
        Show({longLine, QStringLiteral("short")}, wrap);
        // Counts the visual lines of one paragraph: 1 when it runs off to the right, more when it
        // is wrapped.
        const int lines = m_view->document()->firstBlock().layout()->lineCount();
        if (wrap) {
            QVERIFY(lines > 1);
            QCOMPARE(m_view->horizontalScrollBar()->maximum(), 0);
        } else {
            QCOMPARE(lines, 1);
            QVERIFY(m_view->horizontalScrollBar()->maximum() > 0);
            QVERIFY(m_view->horizontalScrollBar()->isVisible());
        }
    }
}

void DocumentViewTest::marginsAndLineSpacing() {
    Show({QStringLiteral("first"), QStringLiteral("second"), QString(), QStringLiteral("fourth")});
    // A new cursor stands at position 0, so this rectangle's corner is where the text begins: the
    // left and top margins from Show().
    const QRect first = m_view->cursorRect(QTextCursor(m_view->document()));
    QCOMPARE(first.left(), 10);
    QCOMPARE(first.top(), 7);
    // Every line, an empty one too, is 120 % of the font's line height.
    const qreal height = m_view->document()->firstBlock().layout()->lineAt(0).height();
    // Wrapping is off, so a paragraph is one line and the distance between two paragraph tops is
    // the line pitch.
    QTextBlock block = m_view->document()->firstBlock();
    qreal previousTop = block.layout()->position().y();
    for (block = block.next(); block.isValid(); block = block.next()) {
        const qreal top = block.layout()->position().y();
        // If the layout gives a line height of 15, the tops must be 18 apart. The tolerance of
        // under one pixel leaves room for rounding, and a failure prints the distance measured.
        QVERIFY2(qAbs(top - previousTop - height * 1.2) < 1.0,
                 qPrintable(QString::number(top - previousTop)));
        previousTop = top;
    }
}

// The captions are Russian in both languages: the viewer knows nothing of the run's language.
void DocumentViewTest::popupMenuCaptionsAndShortcuts() {
    const TDocumentView view;
    QStringList items;
    // An action becomes one string of object name, caption and shortcut, and a separator becomes a
    // dash, so a single comparison covers names, texts, keys and order. The portable form keeps
    // the shortcut free of the system's language.
    for (const QAction* action : view.TntPopupMenu->actions()) {
        items << (action->isSeparator() ? QStringLiteral("-")
                                        : action->objectName() + ' ' + action->text() + ' ' +
                                              action->shortcut().toString(QKeySequence::PortableText));
    }
    QCOMPARE(items, (QStringList{"TNTPopCopy Копировать Ctrl+C", "TNTPopSelectAll Выделить все Ctrl+A", "-",
                                 "TNTPopClose Закрыть Esc"}));
}

void DocumentViewTest::ctrlCCopiesUnicodeAndRemovesSelection() {
    Show({kLine, QStringLiteral("второй абзац")});
    // Set up before the keys so that no emission is missed. This way of copying must not announce
    // itself; compare ctrlInsertCopies8BitAndKeepsSelection(), which expects one emission.
    QSignalSpy copying(m_view.get(), &TDocumentView::Copying);
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(m_view->HasSelection());
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);

    // The arrow and the Polish letter survive, and the two paragraphs are joined by a single line
    // feed.
    QCOMPARE(ClipboardText(), kLine + "\nвторой абзац");
    // The popup menu's copy, not the text control's, which would add a rich-text form.
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
    QVERIFY(!m_view->HasSelection());
    QCOMPARE(copying.count(), 0);
}

void DocumentViewTest::ctrlInsertCopies8BitAndKeepsSelection() {
    Show({kLine});
    QSignalSpy copying(m_view.get(), &TDocumentView::Copying);
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_view.get(), Qt::Key_Insert, Qt::ControlModifier);

    QCOMPARE(ClipboardText(), kLine8Bit);
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
    // Unlike after Ctrl+C, the text stays selected, so the same key could copy it again.
    QVERIFY(m_view->HasSelection());
    QCOMPARE(copying.count(), 1);
}

void DocumentViewTest::selectionLeavesOnlyAs8BitText() {
    Show({kLine});
    m_view->selectAll();
    // The text control's own copy, and what a drag or the middle button takes, are the 8-bit text too.
    m_view->copy();
    QCOMPARE(ClipboardText(), kLine8Bit);
    // The list has to match exactly: one more format, such as HTML, would let the receiving
    // program pick something other than the 8-bit text.
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
}

void DocumentViewTest::noSelectionLeavesClipboard_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C);
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert);
}

void DocumentViewTest::noSelectionLeavesClipboard() {
    // The key travels through the table as an int and is turned back into a Qt::Key when it is
    // pressed.
    QFETCH(int, key);
    Show({kLine});
    QSignalSpy copying(m_view.get(), &TDocumentView::Copying);
    QTest::keyClick(m_view.get(), Qt::Key(key), Qt::ControlModifier);
    // With nothing selected, both copies must leave the clipboard alone instead of emptying it,
    // and must not announce a copy.
    QCOMPARE(ClipboardText(), QStringLiteral("before"));
    QCOMPARE(copying.count(), 0);
}

void DocumentViewTest::escAsksToClose() {
    Show({kLine});
    // The view asks through the signal and is still there afterwards; closing is left to whoever
    // listens.
    QSignalSpy close(m_view.get(), &TDocumentView::CloseRequested);
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QCOMPARE(close.count(), 1);
}

void DocumentViewTest::rightClickOpensMenuAndCopiesWhatItFound_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clickedAt");
    QTest::addColumn<QString>("copied");
    // A selection made with the mouse is what the popup's "Копировать" is for.
    QTest::newRow("on the selection") << "почта"
                                      << "почта"
                                      << "почта";
    // Here "before" is the marker from init(): nothing was copied. The test also reads it as a
    // sign that the right click left no selection.
    QTest::newRow("beside the selection") << "почта"
                                          << "Сайт"
                                          << "before";
    // An empty first column skips the double click, so the menu opens with nothing selected.
    QTest::newRow("nothing selected") << QString() << "почта"
                                      << "before";
}

void DocumentViewTest::rightClickOpensMenuAndCopiesWhatItFound() {
    QFETCH(QString, selected);
    QFETCH(QString, clickedAt);
    QFETCH(QString, copied);
    Show({kLine});
    if (!selected.isEmpty())
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, PointOf(*m_view, selected));
    // Makes sure of the starting point: a double click that selected nothing would otherwise make
    // the later checks pass or fail for the wrong reason.
    QCOMPARE(m_view->SelectedText(), selected);
    const QPoint at = PointOf(*m_view, clickedAt);
    QTest::mousePress(m_view->viewport(), Qt::RightButton, {}, at);
    // The menu request is an event of its own and is sent here between press and release. It
    // carries the point twice, relative to the viewport and to the screen.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, m_view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(m_view->viewport(), &menu);
    // The checks need sendEvent() to return while the menu is open, which a menu run with its own
    // blocking loop would not allow. The retry gives the popup time to appear.
    QTRY_VERIFY(m_view->TntPopupMenu->isVisible());
    QTest::mouseRelease(m_view->viewport(), Qt::RightButton, {}, at);
    // A right click away from the selection removes it, as it always has.
    QCOMPARE(m_view->HasSelection(), copied != QStringLiteral("before"));
    // Triggers the action itself instead of clicking in the popup, so the menu's size and place do
    // not matter. The popup is hidden by hand afterwards.
    m_view->TNTPopCopy->trigger();
    m_view->TntPopupMenu->hide();
    QCOMPARE(ClipboardText(), copied);
    QVERIFY(!m_view->HasSelection());
}

void DocumentViewTest::clickedLinkLeavesNoFocusAndEnterDoesNothing() {
    Show({kLine});
    QSignalSpy jumps(m_view.get(), &TDocumentView::Jump);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, PointOf(*m_view, QStringLiteral("info@")));
    QCOMPARE(jumps.count(), 1);
    // A link reached by the keyboard would stay selected, framed, and be followed again by Enter.
    QVERIFY2(!m_view->HasSelection(), qPrintable(m_view->SelectedText()));
    // The click has already given one jump. These keys, and then Tab followed by Return, must
    // leave the count at 1.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(m_view.get(), key);
    // Tab is how Qt's text controls step to the next link when links can be reached by keyboard,
    // so Return is tried once more after it.
    QTest::keyClick(m_view.get(), Qt::Key_Tab);
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    QCOMPARE(jumps.count(), 1);
}

void DocumentViewTest::doubleClickSelectsWord() {
    Show({kLine});
    const QPoint at = PointOf(*m_view, QStringLiteral("почта"));
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, at);
    // The word comes without the blanks around it. rightClickOpensMenuAndCopiesWhatItFound()
    // relies on this to make its selections.
    QCOMPARE(m_view->SelectedText(), QStringLiteral("почта"));
}

void DocumentViewTest::selectionHasOneLinePerParagraph() {
    Show({QStringLiteral("one www.velquor.by two"), QString(), QStringLiteral("three")});
    m_view->selectAll();
    // Paragraphs are parted by line feeds, not by the U+2029 that QTextCursor::selectedText()
    // gives. The link cuts the first line into three items, yet it stays one line, and the empty
    // paragraph keeps its place.
    QCOMPARE(m_view->SelectedText(), QStringLiteral("one www.velquor.by two\n\nthree"));
}

void DocumentViewTest::scrollStepsAreWholeLines_data() {
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QList<int>>("wheel");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("topLine");
    // Wheel: angle deltas as the wheel sends them (-120 a notch down). Keys: +1 Down, -1 Up.
    QTest::newRow("a notch down") << false << QList<int>{-120} << QList<int>{} << 3;
    QTest::newRow("ten notches: no line cut in half") << false << QList<int>(10, -120) << QList<int>{} << 30;
    // Three half notches are one and a half: the first two add up to -120 and scroll three lines,
    // and the rest of -60 moves nothing yet.
    QTest::newRow("finer steps add up to a notch") << false << QList<int>{-60, -60, -60} << QList<int>{} << 3;
    QTest::newRow("down and back up") << false << QList<int>{-120, -120, 120} << QList<int>{} << 3;
    QTest::newRow("arrow down") << false << QList<int>{} << QList<int>{1} << 1;
    QTest::newRow("arrow down 25 times") << false << QList<int>{} << QList<int>(25, 1) << 25;
    // The top line goes 1, 2, 1, 0 and then stays at 0.
    QTest::newRow("arrow up past the top") << false << QList<int>{} << QList<int>{1, 1, -1, -1, -1} << 0;
    // One notch and one arrow make 3 + 1 = 4 visual lines, all counted within wrapped paragraphs,
    // not 4 paragraphs.
    QTest::newRow("wrapped lines count one by one") << true << QList<int>{-120} << QList<int>{1} << 4;
}

void DocumentViewTest::scrollStepsAreWholeLines() {
    QFETCH(bool, wrap);
    QFETCH(QList<int>, wheel);
    QFETCH(QList<int>, keys);
    QFETCH(int, topLine);
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << (wrap ? QStringLiteral("Строка %1 ").arg(i).repeated(12)
                       : QStringLiteral("Строка %1").arg(i));
    Show(lines, wrap);
    for (const int delta : wheel)
        TurnWheel(*m_view, delta);
    for (const int key : keys)
        QTest::keyClick(m_view.get(), key > 0 ? Qt::Key_Down : Qt::Key_Up);

    const QList<qreal> tops = LineTops(*m_view);
    // Guards the indexing below, and asks for a further line after the expected one.
    QVERIFY(tops.size() > topLine + 1);
    if (wrap)
        QVERIFY(m_view->document()->firstBlock().layout()->lineCount() > 1);
    // At the very top the bar stands at 0 with the margin still in view above the text. Further
    // down, its value is the top of the line itself: a line cut in half would give a value between
    // two tops.
    const int expected = topLine == 0 ? 0 : qRound(tops[topLine]);
    QCOMPARE(m_view->verticalScrollBar()->value(), expected);
    // A line is a line of this font: 120 % of its height, not a few pixels.
    QVERIFY(tops[1] - tops[0] > m_view->fontMetrics().height());
}

void DocumentViewTest::removingSelectionKeepsScrollPosition() {
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("Строка %1").arg(i);
    Show(lines);
    // Everything selected puts the control's cursor at the end; the copy must not jump there.
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
    // Scrolled after selecting everything, so whatever Ctrl+A did to the bar is overwritten and 40
    // is the value to keep.
    m_view->verticalScrollBar()->setValue(40);
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!m_view->HasSelection());
    QCOMPARE(m_view->verticalScrollBar()->value(), 40);
}

void DocumentViewTest::longDocumentArrivesInSlices() {
    // A document far larger than a slice: shown from its first slice on, whole when it says so.
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("Строка %1: адрес a%1@velquor.by").arg(i);
    TTextDocument& document = m_view->Document();
    document.AddTextLines(lines.join(u'\n'), 0, 0);
    // Connected before formatting starts, so the signal for the finished document cannot slip by.
    QSignalSpy formatted(m_view.get(), &TDocumentView::Formatted);
    m_view->FormatWithLinks(LinkStyleChooser(document.Styles()));
    QVERIFY(m_view->IsFormatting());
    // The call returns with the first slice in place: more than one paragraph, but fewer than the
    // 20,000 asked for.
    QVERIFY(m_view->document()->blockCount() > 1);
    QVERIFY(m_view->document()->blockCount() < lines.size());
    m_view->resize(520, 240);
    m_view->show();
    // wait() runs the event loop, which lets the remaining slices arrive, and fails after 20
    // seconds.
    QVERIFY(formatted.wait(20000));
    QVERIFY(!m_view->IsFormatting());
    // Both the toolkit's document and the view's own model must hold the complete text, with
    // nothing lost or doubled where slices meet.
    QCOMPARE(m_view->document()->toPlainText(), lines.join(u'\n'));
    QCOMPARE(m_view->Document().PlainText(), lines.join(u'\n'));

    // The links of the last slice name their own items.
    QSignalSpy jumps(m_view.get(), &TDocumentView::Jump);
    // Scrolled to the end first, because a click can hit only what is in the viewport. Cutting the
    // addresses out turns 20,000 items into 40,000, so a link that kept an item number from before
    // the cutting would report the wrong address here.
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum());
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, PointOf(*m_view, QStringLiteral("a19998@")));
    QCOMPARE(jumps.count(), 1);
    QCOMPARE(jumps.at(0).at(0).toString(), QStringLiteral("a19998@velquor.by"));

    // Cleared while slices are still due: nothing more arrives.
    m_view->FormatWithLinks(LinkStyleChooser(document.Styles()));
    QVERIFY(m_view->IsFormatting());
    m_view->Clear();
    QVERIFY(!m_view->IsFormatting());
    // Gives a slice that was still queued the chance to run and show itself.
    QTest::qWait(50);
    QVERIFY(m_view->document()->isEmpty());
}

// The window says what a link's tip holds (the address a browser would visit, where it differs from what
// is shown); the view shows it over that link alone.
void DocumentViewTest::linkTipIsTheWindows() {
    // The answer is the tip's text, and an empty answer means no tip, as for the e-mail address
    // here.
    m_view->SetLinkTip([](const QString& text) {
        return text.startsWith(QStringLiteral("http")) ? QStringLiteral("visits ") + text : QString();
    });
    Show({kLine});
    // Sends the event that a resting mouse would cause, then reads the tooltip, which the whole
    // application shares. Empty means that none is visible.
    const auto tipAt = [this](const QString& text) {
        const QPoint at = PointOf(*m_view, text);
        QHelpEvent help(QEvent::ToolTip, at, m_view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(m_view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // A retry evaluates the whole expression, so the event is sent again as well. For the empty
    // answers below this also leaves time for the previous tip to disappear.
    QTRY_COMPARE(tipAt(QStringLiteral("velquor.by и")), QStringLiteral("visits http://www.velquor.by"));
    QTRY_COMPARE(tipAt(QStringLiteral("info@")), QString());
    QTRY_COMPARE(tipAt(QStringLiteral("почта")), QString());
}

void DocumentViewTest::longParagraphIsCutForLayout_data() {
    QTest::addColumn<QString>("paragraph");
    // Ten letters taken 1000 times: 10,000 characters without a blank at which a line could be
    // broken.
    const QString unbroken = QString(QStringLiteral("абвгдежзик")).repeated(1000);
    QTest::newRow("no blank at all") << unbroken;
    QTest::newRow("words") << QString(QStringLiteral("дорога знак ")).repeated(1000);
    // A character outside the 16-bit range is two halves that must stay together.
    QString pairs;
    // A letter and a pair take three 16-bit units, 9,000 in all. A cut after 2, 5, 8 or a later
    // unit of that series would part a pair.
    for (int i = 0; i < 3000; ++i)
        pairs += QStringLiteral("a\U0001F697");
    QTest::newRow("pairs of halves") << pairs;
    // This one word becomes a single link, so the cutting has to work inside a link as well.
    QTest::newRow("a long address") << QStringLiteral("http://www.velquor.by/") + unbroken;
}

void DocumentViewTest::longParagraphIsCutForLayout() {
    QFETCH(QString, paragraph);
    Show({QStringLiteral("before"), paragraph, QStringLiteral("after")}, true);
    // Formatting may still be going on in slices when Show() returns, and the paragraphs are
    // compared as a whole.
    QTRY_VERIFY(!m_view->IsFormatting());
    // The toolkit's paragraphs stay short enough to lay out at once, and together they hold the text
    // unchanged.
    QStringList shown;
    for (QTextBlock block = m_view->document()->firstBlock(); block.isValid(); block = block.next()) {
        // length() counts the paragraph separator too, hence the minus one.
        QVERIFY(block.length() - 1 <= TDocumentBuilder::kMaxBlockChars);
        // A paragraph starting with a low half would mean that the cut before it parted a pair.
        // The emptiness test comes first because front() needs a character.
        QVERIFY(!block.text().isEmpty() && !block.text().front().isLowSurrogate());
        shown << block.text();
    }
    // Exactly three would mean that the long paragraph was not cut.
    QVERIFY(shown.size() > 3);
    QCOMPARE(shown.first(), QStringLiteral("before"));
    QCOMPARE(shown.last(), QStringLiteral("after"));
    // The pieces are joined with nothing between them, so a blank dropped or added at a cut would
    // show.
    QCOMPARE(shown.mid(1, shown.size() - 2).join(QString()), paragraph);
    // The model keeps it as one paragraph: a copy gives it back in one line.
    m_view->selectAll();
    QCOMPARE(m_view->Document().PlainText().split(u'\n').size(), 3);
}

// The views are widgets and need the QApplication that this main function creates. The .moc file
// is included because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(DocumentViewTest)
#include "DocumentView_test.moc"
