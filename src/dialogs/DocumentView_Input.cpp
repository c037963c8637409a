// What the user does in the viewer control: the popup menu and its shortcuts, selecting, copying and the
// wheel.
#include "dialogs/DocumentView.h"

#include "platform/Clipboard.h"
#include "text/Cp1251.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>

namespace {

/// Lines the mouse wheel scrolls per notch.
constexpr int kWheelLines = 3;

QAction* MakeItem(QWidget* owner, QMenu* menu, const char* name, const char* caption,
                  const QKeySequence& keys) {
    auto* action = new QAction(QString::fromUtf8(caption), owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    // The shortcuts act while the control has the focus, in whichever window it sits.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
    menu->addAction(action);
    return action;
}

} // namespace

void TDocumentView::CreatePopupMenu() {
    TntPopupMenu = new QMenu(this);
    TntPopupMenu->setObjectName(QStringLiteral("TntPopupMenu"));
    // The captions are Russian in both interface languages.
    TNTPopCopy = MakeItem(this, TntPopupMenu, "TNTPopCopy", "Копировать", QKeySequence(Qt::CTRL | Qt::Key_C));
    TNTPopSelectAll =
        MakeItem(this, TntPopupMenu, "TNTPopSelectAll", "Выделить все", QKeySequence(Qt::CTRL | Qt::Key_A));
    TNTPopSep = TntPopupMenu->addSeparator();
    TNTPopSep->setObjectName(QStringLiteral("TNTPopSep"));
    TNTPopClose = MakeItem(this, TntPopupMenu, "TNTPopClose", "Закрыть", QKeySequence(Qt::Key_Escape));
    connect(TNTPopCopy, &QAction::triggered, this, [this] { TNTPopCopyClick(); });
    connect(TNTPopSelectAll, &QAction::triggered, this, [this] { TNTPopSelectAllClick(); });
    connect(TNTPopClose, &QAction::triggered, this, [this] { Q_EMIT CloseRequested(); });
}

void TDocumentView::keyPressEvent(QKeyEvent* event) {
    // The popup menu's shortcuts (Ctrl+C, Ctrl+A, Esc) are taken before the key reaches the control: a
    // read-only text control claims none of them. What is left of the copy keys (Ctrl+Insert, the Copy
    // key) is the control's own copy, which puts 8-bit text on the clipboard and nothing else.
    if (event->matches(QKeySequence::Copy)) {
        CopyDef();
        event->accept();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void TDocumentView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        Deselect();
    QTextBrowser::mousePressEvent(event);
}

void TDocumentView::contextMenuEvent(QContextMenuEvent* event) {
    TntPopupMenu->popup(event->globalPos());
    event->accept();
}

void TDocumentView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QTextBrowser::wheelEvent(event);
        return;
    }
    // A fixed number of lines per notch, whatever the desktop's setting; a wheel with finer steps adds
    // up to whole notches. Held Ctrl does not zoom: the document's size is its styles'.
    m_wheelRest += delta;
    const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() - notches * kWheelLines * bar->singleStep());
    event->accept();
}

bool TDocumentView::HasSelection() const {
    return textCursor().hasSelection();
}

QString TDocumentView::SelectedText() const {
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void TDocumentView::Deselect() {
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.clearSelection();
    // The control scrolls to its cursor when the cursor is set; removing a selection leaves the view
    // where it is.
    const int left = horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    setTextCursor(cursor);
    horizontalScrollBar()->setValue(left);
    verticalScrollBar()->setValue(top);
}

void TDocumentView::TNTPopCopyClick() {
    if (!HasSelection())
        return;
    Clipboard::PutUnicodeText(SelectedText());
    Deselect();
    viewport()->update();
}

void TDocumentView::TNTPopSelectAllClick() {
    selectAll();
    viewport()->update();
}

QMimeData* TDocumentView::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(Cp1251ToWide(WideToCp1251(SelectedText())));
    return data;
}

void TDocumentView::CopyDef() {
    if (!HasSelection())
        return;
    Q_EMIT Copying();
    Clipboard::PutText8Bit(WideToCp1251(SelectedText()));
}
