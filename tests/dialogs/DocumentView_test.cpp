#include "dialogs/DocumentView.h"
#include "dialogs/LinkStyle.h"
#include "session/AppState.h"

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
#include <memory>

namespace {

const QString kLine = QStringLiteral("Сайт: http://www.velquor.by и почта info@velquor.by → ł.");
// The same line as code page 1251 can hold it: the arrow and the Polish l have no place there.
const QString kLine8Bit = QStringLiteral("Сайт: http://www.velquor.by и почта info@velquor.by ? ?.");

/// The position in the view's text where `text` starts.
int PositionOf(const TDocumentView& view, const QString& text) {
    return int(view.document()->toPlainText().indexOf(text));
}

/// The middle of the character after `position`, in viewport coordinates.
QPoint PointAt(const TDocumentView& view, int position) {
    QTextCursor cursor(view.document());
    cursor.setPosition(position);
    const QRect before = view.cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = view.cursorRect(cursor);
    return QPoint((before.left() + after.left()) / 2, before.center().y());
}

QPoint PointOf(const TDocumentView& view, const QString& text) {
    return PointAt(view, PositionOf(view, text) + 1);
}

QTextCharFormat FormatAt(const TDocumentView& view, const QString& text) {
    QTextCursor cursor(view.document());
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
    void rightClickRemovesSelectionAndOpensMenu();
    void doubleClickSelectsWord();
    void selectionHasOneLinePerParagraph();
    void wheelScrollsThreeLines();
    void removingSelectionKeepsScrollPosition();

private:
    void Show(const QStringList& lines, bool wrap = false, QSize size = QSize(520, 240));

    std::unique_ptr<TDocumentView> m_view;
};

void DocumentViewTest::init() {
    m_view = std::make_unique<TDocumentView>();
    PutOnClipboard(QStringLiteral("before"));
}

void DocumentViewTest::cleanup() {
    m_view.reset();
}

void DocumentViewTest::Show(const QStringList& lines, bool wrap, QSize size) {
    TTextDocument& document = m_view->Document();
    document.AddTextLines(lines.join(u'\n'), 0, 0);
    AddHyperlinks(document, LinkStyleChooser(document.Styles()));
    m_view->SetWordWrap(wrap);
    m_view->SetMargins(QMargins(10, 7, 5, 0));
    m_view->Format();
    m_view->resize(size);
    m_view->move(30, 30);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    m_view->setFocus();
}

void DocumentViewTest::linksStandOut() {
    Show({kLine});
    for (const QString& link : {QStringLiteral("http://www.velquor.by"), QStringLiteral("info@velquor.by")}) {
        const QTextCharFormat format = FormatAt(*m_view, link);
        QVERIFY2(format.isAnchor(), qPrintable(link));
        QVERIFY(format.fontUnderline());
        QCOMPARE(format.foreground().color(), QColor(0, 128, 192));
    }
    const QTextCharFormat plain = FormatAt(*m_view, QStringLiteral("Сайт"));
    QVERIFY(!plain.isAnchor());
    QVERIFY(!plain.fontUnderline());
    QCOMPARE(plain.foreground().color(), QColor(Qt::black));
    QCOMPARE(plain.fontFamilies().toStringList(), QStringList{"Lucida Console"});
    QCOMPARE(plain.fontPointSize(), 10.0);
    // The page under the text is white whatever the desktop's colours.
    QCOMPARE(m_view->palette().color(QPalette::Base), QColor(Qt::white));
}

void DocumentViewTest::handCursorOverLinks() {
    Show({kLine});
    QTest::mouseMove(m_view->viewport(), PointOf(*m_view, QStringLiteral("www.velquor")));
    QTRY_COMPARE(m_view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(m_view->viewport(), PointOf(*m_view, QStringLiteral("почта")));
    QTRY_VERIFY(m_view->viewport()->cursor().shape() != Qt::PointingHandCursor);
}

void DocumentViewTest::clickOnLinkReportsItsText_data() {
    QTest::addColumn<QString>("at");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("web address") << "velquor.by и" << QStringList{"http://www.velquor.by"};
    QTest::newRow("e-mail address") << "info@" << QStringList{"info@velquor.by"};
    QTest::newRow("plain text") << "почта" << QStringList{};
}

void DocumentViewTest::clickOnLinkReportsItsText() {
    QFETCH(QString, at);
    QFETCH(QStringList, reported);
    Show({kLine});
    QSignalSpy jumps(m_view.get(), &TDocumentView::Jump);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, PointOf(*m_view, at));
    QStringList texts;
    for (const QList<QVariant>& jump : std::as_const(jumps))
        texts << jump.at(0).toString();
    QCOMPARE(texts, reported);
}

void DocumentViewTest::wrapOffScrollsSideways() {
    const QString longLine = QString(QStringLiteral("Правила дорожного движения ")).repeated(12);
    for (const bool wrap : {false, true}) {
        m_view = std::make_unique<TDocumentView>();
        Show({longLine, QStringLiteral("short")}, wrap);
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
    const QRect first = m_view->cursorRect(QTextCursor(m_view->document()));
    QCOMPARE(first.left(), 10);
    QCOMPARE(first.top(), 7);
    // Every line, an empty one too, is 120 % of the font's line height.
    const qreal height = m_view->document()->firstBlock().layout()->lineAt(0).height();
    QTextBlock block = m_view->document()->firstBlock();
    qreal previousTop = block.layout()->position().y();
    for (block = block.next(); block.isValid(); block = block.next()) {
        const qreal top = block.layout()->position().y();
        QVERIFY2(qAbs(top - previousTop - height * 1.2) < 1.0,
                 qPrintable(QString::number(top - previousTop)));
        previousTop = top;
    }
}

// The captions are Russian in both languages: the viewer knows nothing of the run's language.
void DocumentViewTest::popupMenuCaptionsAndShortcuts() {
    const TDocumentView view;
    QStringList items;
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
    QSignalSpy copying(m_view.get(), &TDocumentView::Copying);
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(m_view->HasSelection());
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);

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
    QVERIFY(m_view->HasSelection());
    QCOMPARE(copying.count(), 1);
}

void DocumentViewTest::selectionLeavesOnlyAs8BitText() {
    Show({kLine});
    m_view->selectAll();
    // The text control's own copy, and what a drag or the middle button takes, are the 8-bit text too.
    m_view->copy();
    QCOMPARE(ClipboardText(), kLine8Bit);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
}

void DocumentViewTest::noSelectionLeavesClipboard_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C);
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert);
}

void DocumentViewTest::noSelectionLeavesClipboard() {
    QFETCH(int, key);
    Show({kLine});
    QSignalSpy copying(m_view.get(), &TDocumentView::Copying);
    QTest::keyClick(m_view.get(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QStringLiteral("before"));
    QCOMPARE(copying.count(), 0);
}

void DocumentViewTest::escAsksToClose() {
    Show({kLine});
    QSignalSpy close(m_view.get(), &TDocumentView::CloseRequested);
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QCOMPARE(close.count(), 1);
}

void DocumentViewTest::rightClickRemovesSelectionAndOpensMenu() {
    Show({kLine});
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
    const QPoint at = PointOf(*m_view, QStringLiteral("почта"));
    QTest::mousePress(m_view->viewport(), Qt::RightButton, {}, at);
    QVERIFY(!m_view->HasSelection());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, m_view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(m_view->viewport(), &menu);
    QTRY_VERIFY(m_view->TntPopupMenu->isVisible());
    m_view->TntPopupMenu->hide();
    QTest::mouseRelease(m_view->viewport(), Qt::RightButton, {}, at);
}

void DocumentViewTest::doubleClickSelectsWord() {
    Show({kLine});
    const QPoint at = PointOf(*m_view, QStringLiteral("почта"));
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_view->SelectedText(), QStringLiteral("почта"));
}

void DocumentViewTest::selectionHasOneLinePerParagraph() {
    Show({QStringLiteral("one www.velquor.by two"), QString(), QStringLiteral("three")});
    m_view->selectAll();
    QCOMPARE(m_view->SelectedText(), QStringLiteral("one www.velquor.by two\n\nthree"));
}

void DocumentViewTest::wheelScrollsThreeLines() {
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("Строка %1").arg(i);
    Show(lines);
    QScrollBar* bar = m_view->verticalScrollBar();
    const qreal lineHeight = m_view->document()->firstBlock().layout()->lineAt(0).height() * 1.2;
    QVERIFY(qAbs(bar->singleStep() - lineHeight) <= 1.0);

    const QPoint at(50, 50);
    QWheelEvent down(at, m_view->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_view->viewport(), &down);
    QCOMPARE(bar->value(), 3 * bar->singleStep());
    // Finer steps add up to a notch.
    QWheelEvent half(at, m_view->viewport()->mapToGlobal(at), {}, QPoint(0, -60), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_view->viewport(), &half);
    QCOMPARE(bar->value(), 3 * bar->singleStep());
    QApplication::sendEvent(m_view->viewport(), &half);
    QCOMPARE(bar->value(), 6 * bar->singleStep());
}

void DocumentViewTest::removingSelectionKeepsScrollPosition() {
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("Строка %1").arg(i);
    Show(lines);
    // Everything selected puts the control's cursor at the end; the copy must not jump there.
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
    m_view->verticalScrollBar()->setValue(40);
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!m_view->HasSelection());
    QCOMPARE(m_view->verticalScrollBar()->value(), 40);
}

QTEST_MAIN(DocumentViewTest)
#include "DocumentView_test.moc"
