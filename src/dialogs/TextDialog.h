#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>

class TDocumentView;

/// What the menu's two text windows, the document viewer and the update notice dialog, do alike: their
/// children are built when a text first fills them or they first show (so they never hold up the menu's
/// first paint), they open centred over their owner (the main menu window) with the keyboard in their text
/// view, and the
/// view's copy, link clicks and "close" from its popup menu come to the window.
class TTextDialog : public QDialog {
    Q_OBJECT

public:
    /// The window the dialog opens over, made after it (the main menu window).
    void SetOwner(QWidget* owner) { m_owner = owner; }
    QWidget* Owner() const { return m_owner; }

    /// Puts `text` (code page 1251) on the clipboard as 8-bit text.
    void PutTextOnClipboard(const QByteArray& text);

    /// Built when a text first fills the window or it is first shown.
    TDocumentView* RichView = nullptr;

protected:
    TTextDialog(QWidget* parent, Qt::WindowFlags flags);

    /// Builds the window's children once: the view (handed to AttachView) and whatever else it has.
    virtual void CreateChildren() = 0;
    /// A link of the view was clicked.
    virtual void RichViewJump(const QString& linkText) = 0;

    /// Sets the window's icon and connects the view's copy, link clicks and close to the window.
    void AttachView(TDocumentView* view);

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormShow();
    void FormActivate();
    void RichViewCopy();
    void TNTPopCloseClick();

    QPointer<QWidget> m_owner;
    /// Shown, not yet centred by the frame the window manager gave it.
    bool m_centreWhenFramed = false;
};
