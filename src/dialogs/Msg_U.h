#pragma once

#include "controls/WindowDrag.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class Session;

enum TMsgKind : uint8_t {
    mkWarning = 0,
    mkInfo = 1,
    mkQuestion = 2,
    mkFontQuestion = 3,
    mkReaderQuestion = 4,
};

/// The menu's one message dialog: title, icon and buttons by kind, sized to its text, centred over the
/// main menu window (its owner), modal, in the session's language. Its controls keep the names of the
/// stored form ("TntLabel", "TntButton_Yes", "ImgIcoAlert"...).
class TMsgFrm final : public QDialog {
    Q_OBJECT

public:
    explicit TMsgFrm(const Session& session, QWidget* parent = nullptr);
    ~TMsgFrm() override;

    /// Sets title, buttons and icon for `kind` (kinds outside 0..4 keep what the last message set),
    /// shows `text` (code page 1251) and runs the dialog modally. True when the user answered Yes.
    /// While the dialog is already open it is left alone and the answer is false.
    bool ShowMessage(const QByteArray& text, uint8_t kind);

    /// The window the dialog opens over, made after it (the main menu window).
    void SetOwner(QWidget* owner) { m_owner = owner; }

    /// The width of the client area, whatever the message; the controls are placed inside it.
    static constexpr int ClientWidth = 377;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void CreateChildren();
    void FormShow();
    bool TntFormKeyPress(const QKeyEvent& event);
    void TntButton_YesClick();
    void TntButton_NoClick();
    void TntButton_OkClick();

    void ApplyKind(uint8_t kind);
    void SetText(const QString& text);
    void CloseWith(int answer);

    const Session& m_session;
    QPointer<QWidget> m_owner;
    QWidget* m_client = nullptr;
    QLabel* m_label = nullptr;
    std::array<QLabel*, 5> m_icons{};
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
    QPushButton* m_ok = nullptr;
    int m_answer = 0;
    bool m_skinned = false;
    WindowDrag m_drag{this};
};
