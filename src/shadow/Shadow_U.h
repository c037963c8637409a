#pragma once

#include <QPointer>
#include <QWidget>

class TAlphaSplash;

/// The window behind the main menu that draws its soft drop shadow and the two decorations sticking out
/// of its rectangle (the top of the year ribbon, the outer edge of the start button): a translucent
/// picture of the whole menu with its shadow, which the main window covers in the middle. It follows
/// the main window, keeps below it and below a visible message dialog, and stays without a picture when
/// the shadow is off.
///
/// It is the first window the program creates; creating it loads the run's category from the store.
class TShadowFrm final : public QWidget {
    Q_OBJECT
public:
    explicit TShadowFrm(QWidget* parent = nullptr);
    ~TShadowFrm() override;
    Q_DISABLE_COPY_MOVE(TShadowFrm)

    /// Where the main window's top-left corner lies in the shadow's picture.
    static constexpr int MainLeft = 9;
    static constexpr int MainTop = 18;

    /// Puts the window at its place behind the main window (SetMainWindow), unless the shadow is off or
    /// there is no main window yet. The size stays.
    void AlignToMain();
    /// Brings the main window to the top and a visible message dialog above it, activating neither.
    void RestoreZOrder();
    /// The message dialog RestoreZOrder keeps above the main window; main hands it over once it exists.
    void SetMessageDialog(QWidget* dialog) { m_messageDialog = dialog; }

    /// The layered window component, or nullptr when the shadow is off or its picture could not be made.
    TAlphaSplash* AlphaSplash() const { return m_alphaSplash; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClick();
    void WMActivate();
    void BringMainToFront();

    TAlphaSplash* m_alphaSplash = nullptr;
    QPointer<QWidget> m_messageDialog;
    bool m_pressed = false;
};

/// The one shadow window, created first by main.
extern TShadowFrm* ShadowFrm;
