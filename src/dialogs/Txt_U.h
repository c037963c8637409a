#pragma once

#include <QByteArray>
#include <QDialog>

class TDocumentView;

/// The document viewer: shows one of the program folder's documents (plain UTF-8 text) modally, with its
/// web and e-mail addresses as links, centred over the main menu window. Unlike the launcher's other
/// windows it scales its size and fonts with the screen's dots per inch. The user may resize it; it keeps
/// that size for the next document.
class TTxtFrm final : public QDialog {
    Q_OBJECT

public:
    explicit TTxtFrm(QWidget* parent = nullptr);
    ~TTxtFrm() override;

    /// Shows the document `name` (8-bit text of code page 1251, looked up in the current directory) and
    /// returns when the viewer has closed; warns instead when there is no such file.
    void ShowDocument(const QByteArray& name);
    /// Fills the viewer with the plain-text file `name`: one paragraph per line, or nothing at all when
    /// the file is not valid UTF-8.
    void LoadText(const QByteArray& name);
    /// Puts `text` (code page 1251) on the clipboard as 8-bit text.
    void PutTextOnClipboard(const QByteArray& text);

    /// The client area at 96 dots per inch, and the least the user may shrink it to.
    static constexpr QSize DesignClientSize{764, 518};
    static constexpr QSize DesignMinimumSize{320, 240};

    /// Built when a document first fills the viewer or it is first shown.
    TDocumentView* RichView = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

public Q_SLOTS:
    void done(int result) override;

private:
    void FormCreate();
    void CreateChildren();
    void FormShow();
    void FormActivate();
    void FormClose();
    void RichViewCopy();
    void RichViewJump(const QString& linkText);
    void TNTPopCloseClick();

    /// `pixels` at 96 dots per inch, at the screen's dots per inch.
    int Scaled(int pixels) const;
};

/// The one document viewer, created at start-up by main; `ShowDocument` creates it when nobody has yet.
extern TTxtFrm* TxtFrm;

/// Shows the document `name` of the program folder, or the warning that it is missing.
void ShowDocument(const QByteArray& name);
