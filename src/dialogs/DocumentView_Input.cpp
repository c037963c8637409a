// What the user does in the viewer control: the popup menu and its shortcuts, selecting, copying and the
// wheel.
#include "dialogs/DocumentView.h"

#include "platform/Clipboard.h"
#include "text/Cp1251.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QToolTip>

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
    // A read-only control scrolls with the arrow keys, a line at a time as the wheel scrolls three.
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ScrollLines(event->key() == Qt::Key_Down ? 1 : -1);
        event->accept();
        return;
    }
    // Links are followed with the mouse only: Enter on a link clicked before would follow it again.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void TDocumentView::mousePressEvent(QMouseEvent* event) {
    // A right click outside the selection removes it; one inside keeps it for the popup menu's copy.
    if (event->button() == Qt::RightButton && !InSelection(event->position().toPoint()))
        Deselect();
    QTextBrowser::mousePressEvent(event);
}

void TDocumentView::mouseReleaseEvent(QMouseEvent* event) {
    // The control names a clicked link while it handles the release.
    m_releasePosition = PositionAt(event->position());
    m_linkFollowed = false;
    QTextBrowser::mouseReleaseEvent(event);
    m_releasePosition = -1;
    // The control selects a link it follows, and frames it as the keyboard's: nothing of it is left.
    if (m_linkFollowed)
        Deselect();
}

bool TDocumentView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTextBrowser::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<std::size_t> item = m_builder.LinkAt(PositionAt(help->pos()));
    const QString tip = item && m_linkTip ? m_linkTip(m_document.Items()[*item].text) : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport());
    return true;
}

int TDocumentView::PositionAt(const QPointF& point) const {
    const QPointF inDocument = point + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
}

bool TDocumentView::InSelection(const QPoint& point) const {
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return false;
    const int position = PositionAt(point);
    return position >= selection.selectionStart() && position < selection.selectionEnd();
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
    if (notches != 0)
        ScrollLines(-notches * kWheelLines);
    event->accept();
}

void TDocumentView::ScrollLines(int lines) {
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(LineStep());
    const QTextDocument* text = document();
    QAbstractTextDocumentLayout* layout = text->documentLayout();
    const int top = bar->value();
    // The paragraph at the top of the view: the first that ends below the view's edge.
    int low = 0;
    int high = text->blockCount() - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (layout->blockBoundingRect(text->findBlockByNumber(middle)).bottom() <= top)
            low = middle + 1;
        else
            high = middle;
    }
    QTextBlock block = text->findBlockByNumber(low);
    if (!block.isValid())
        return;
    int line = 0;
    const auto lineTop = [&layout](const QTextBlock& in, int index) {
        return layout->blockBoundingRect(in).top() + in.layout()->lineAt(index).y();
    };
    const auto step = [&](int direction) {
        line += direction;
        while (block.isValid() && (line < 0 || line >= block.layout()->lineCount())) {
            block = direction > 0 ? block.next() : block.previous();
            if (!block.isValid())
                return false;
            layout->blockBoundingRect(block);
            line = direction > 0 ? 0 : block.layout()->lineCount() - 1;
        }
        return block.isValid();
    };
    // Its first line whose top is not above the view's edge.
    while (block.layout()->lineCount() == 0 || lineTop(block, line) < top - 0.5) {
        if (!step(1))
            return;
    }
    for (int i = 0; i < std::abs(lines); ++i) {
        if (!step(lines > 0 ? 1 : -1)) {
            bar->setValue(lines > 0 ? bar->maximum() : 0);
            return;
        }
    }
    bar->setValue(qRound(lineTop(block, line)));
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
