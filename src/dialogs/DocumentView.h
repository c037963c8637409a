#pragma once

#include "dialogs/DocumentBuilder.h"
#include "dialogs/TextDocument.h"

#include <QBasicTimer>
#include <QMargins>
#include <QTextBrowser>
#include <functional>

class QAction;
class QMenu;
class QMimeData;

/// The viewer control both text windows of the launcher show their texts in: a read-only view of a
/// TTextDocument and its style tables. It shows the document as the model says (fonts, colours, line
/// spacing, links in their style with the hand cursor), lets the user select (a double click selects a
/// word, a right click removes the selection) and copy, and reports a click on a link with the link's
/// visible text.
///
/// Its popup menu `TntPopupMenu` carries Russian captions in both languages, and its shortcuts win over
/// the control's own keys: Ctrl+C copies the selection as 16-bit text and removes it, Ctrl+A selects
/// everything, Esc asks the window to close. The control's own copy (Ctrl+Insert) raises `Copying` and
/// then puts the selection on the clipboard as 8-bit text of code page 1251, keeping it selected; the
/// selection leaves the control in no other form, dragged or pasted with the middle button either.
class TDocumentView final : public QTextBrowser {
    Q_OBJECT

public:
    explicit TDocumentView(QWidget* parent = nullptr);

    TTextDocument& Document() { return m_document; }
    const TTextDocument& Document() const { return m_document; }

    /// Removes every item; the style tables stay.
    void Clear();
    /// Lays the document out anew after its items or styles changed. A long document is shown from its
    /// first slice on and the rest is added on later turns of the event loop; `Formatted` tells when all
    /// of it is in. The items must not change until then, or until `Clear`.
    void Format();
    /// Format, turning the addresses of the items into links (AddHyperlinks with `chooser`) slice by
    /// slice as they go in.
    void FormatWithLinks(const TLinkStyleChooser& chooser);
    bool IsFormatting() const { return !m_builder.Done(); }
    void ScrollToTop();
    /// Scrolls by `lines` lines of text (negative: up), so that a whole line ends up at the top.
    void ScrollLines(int lines);

    /// Space kept free around the text, in pixels.
    void SetMargins(const QMargins& margins);
    void SetWordWrap(bool wrap);
    /// Font heights are computed for `dotsPerInch` whatever the screen's setting; 0, the default, takes
    /// the screen's.
    void SetFontDpi(int dotsPerInch);

    bool HasSelection() const;
    /// The selected text, one line per paragraph.
    QString SelectedText() const;
    void Deselect();
    /// The control's own copy: with a selection, raises `Copying` and puts the selection on the clipboard
    /// as 8-bit text; the selection stays.
    void CopyDef();

    /// What a link's tip says, for the link's visible text; no tip where it answers an empty text.
    using TLinkTip = std::function<QString(const QString& linkText)>;
    void SetLinkTip(TLinkTip tip) { m_linkTip = std::move(tip); }

    QMenu* TntPopupMenu = nullptr;
    QAction* TNTPopCopy = nullptr;
    QAction* TNTPopSelectAll = nullptr;
    QAction* TNTPopSep = nullptr;
    QAction* TNTPopClose = nullptr;

Q_SIGNALS:
    /// A link was clicked; `linkText` is the visible text of its item.
    void Jump(const QString& linkText);
    /// The control's own copy is about to put the selection on the clipboard.
    void Copying();
    /// The popup menu's Close (or Esc) was chosen.
    void CloseRequested();
    /// The whole document is in the control.
    void Formatted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    /// Tab leaves the control for the window's next one instead of stepping through the links, which the
    /// mouse reaches: Enter on a link reached by Tab would follow it unasked.
    bool focusNextPrevChild(bool next) override;

private:
    void CreatePopupMenu();
    void TNTPopCopyClick();
    void TNTPopSelectAllClick();
    void LinkClicked(const QUrl& link);
    /// The position in the text of the character under `point` of the viewport; -1 where there is none.
    int PositionAt(const QPointF& point) const;
    /// Whether `point` of the viewport lies on selected text.
    bool InSelection(const QPoint& point) const;
    void StartFormat(const TLinkStyleChooser* chooser);
    /// Adds the next slice of a long document.
    void FormatSlice();
    /// The height of a line of the first paragraph as laid out, the step of the scroll bar's arrows.
    int LineStep() const;

    TTextDocument m_document;
    TDocumentBuilder m_builder;
    QBasicTimer m_sliceTimer;
    /// Characters the next slice adds, adjusted to the time slices take on this machine.
    qsizetype m_sliceChars = 0;
    /// Where the last button release lay, in the document: the link a click names lies there.
    int m_releasePosition = -1;
    TLinkTip m_linkTip;
    bool m_linkFollowed = false;
    QMargins m_margins;
    int m_fontDpi = 0;
    int m_wheelRest = 0;
};
