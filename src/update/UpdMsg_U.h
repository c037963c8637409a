#pragma once

#include "dialogs/TextDialog.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

/// The update notice dialog: the text of a new notice with working links, a close button and a check box
/// with which the user declines this release. Its texts are Russian in both languages of the menu; it keeps
/// its size on every screen and opens centred over the main menu window. Every way of closing it stores
/// the check box's tick; a click on a link instead opens the link and ends the launcher, tick or not.
class TUpdMsgFrm final : public TTextDialog {
    Q_OBJECT

public:
    explicit TUpdMsgFrm(QWidget* parent = nullptr);
    ~TUpdMsgFrm() override;

    /// Fills the viewer with `paragraphs` (one notice line each, links made of the addresses in them),
    /// shows the dialog modally and returns when it has closed or the launcher is ending.
    void ShowNotice(const QStringList& paragraphs);
    /// Fills the viewer as ShowNotice does, without showing anything.
    void FillNotice(const QStringList& paragraphs);

    /// The client area; the dialog does not scale with the screen's dots per inch.
    static constexpr QSize ClientSize{588, 224};

    /// Built when a notice first fills the dialog or it is first shown.
    QLabel* Img_Letter = nullptr;
    QPushButton* TntButtonClose = nullptr;
    QCheckBox* TntCheckBox_DontShow = nullptr;

public Q_SLOTS:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void CreateChildren() override;
    void RichViewJump(const QString& linkText) override;

private:
    void FormCreate();
    void FormClose();
    void TntButtonCloseClick();
    bool TntButtonCloseKeyPress(int key);
    bool TntCheckBox_DontShowKeyPress(int key);

    /// A link was clicked: the launcher ends, and the dialog goes with it without its own closing step.
    bool m_launcherEnding = false;
};
