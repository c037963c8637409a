#pragma once

#include "dialogs/TextDialog.h"

#include <QByteArray>

class Session;
class TMsgFrm;

/// The document viewer: shows one of the program folder's documents (plain UTF-8 text) modally, with its
/// web and e-mail addresses as links, centred over the main menu window. Unlike the launcher's other
/// windows it scales its size and fonts with the screen's dots per inch. The user may resize it; it keeps
/// that size for the next document.
class TTxtFrm final : public TTextDialog {
    Q_OBJECT

public:
    /// `messages` tells of a missing document; without it the viewer only stays shut.
    TTxtFrm(const Session& session, TMsgFrm* messages, QWidget* parent = nullptr);
    ~TTxtFrm() override;

    /// Shows the document `name` (8-bit text of code page 1251, looked up in the current directory) and
    /// returns when the viewer has closed; warns instead when there is no such file or it is larger than
    /// `MaxDocumentBytes`.
    void ShowDocument(const QByteArray& name);
    /// Fills the viewer with the plain-text file `name`: one paragraph per line, or nothing at all when
    /// the file is not valid UTF-8 or has grown past `MaxDocumentBytes`.
    void LoadText(const QByteArray& name);

    /// The largest document the viewer opens. The maker's documents are a few kilobytes; a file a
    /// thousand times larger is no document of theirs, and a larger one would hold the menu and its
    /// memory for seconds. The same cap as an update notice's.
    static constexpr qint64 MaxDocumentBytes = 1024 * 1024;

    /// The client area at 96 dots per inch, and the least the user may shrink it to.
    static constexpr QSize DesignClientSize{764, 518};
    static constexpr QSize DesignMinimumSize{320, 240};

public Q_SLOTS:
    void done(int result) override;

protected:
    void CreateChildren() override;
    void RichViewJump(const QString& linkText) override;

private:
    void FormCreate();
    void FormClose();

    const Session& m_session;
    TMsgFrm* m_messages;

    /// `pixels` at 96 dots per inch, at the screen's dots per inch.
    int Scaled(int pixels) const;
};
