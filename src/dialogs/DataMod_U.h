#pragma once

#include <QColor>
#include <QMargins>
#include <QObject>
#include <QRgb>

class QPainter;
class QWidget;

/// The skin of the launcher's dialogs: our own frame, caption bar and buttons drawn in the menu's navy,
/// steel blue and amber. It holds the look only; the dialogs keep their own layout and behaviour.
class TDataModuleSkin final : public QObject {
    Q_OBJECT

public:
    explicit TDataModuleSkin(QObject* parent = nullptr);

    /// The skin in force: the one main created, or one made on first use for callers that run
    /// without main (tests, tools).
    static TDataModuleSkin& Current();

    /// Width of the frame line around the dialog and height of the caption bar below its top line.
    static constexpr int BorderWidth = 1;
    static constexpr int CaptionHeight = 25;

    /// What the frame takes from each side of the window; the client area is the rest.
    static QMargins FrameMargins();

    /// Colours, fonts and the button look for a skinned dialog and all its controls.
    void ApplyTo(QWidget* form) const;
    /// Draws the frame, the caption bar with `title` and the body behind the client area.
    void PaintForm(QPainter& painter, const QWidget& form, const QString& title) const;

    static constexpr QRgb Navy = 0xFF14213D;
    static constexpr QRgb DeepBlue = 0xFF1B2D4F;
    static constexpr QRgb Steel = 0xFF2E4A6F;
    static constexpr QRgb Slate = 0xFF49688F;
    static constexpr QRgb Amber = 0xFFF2B632;
    static constexpr QRgb AmberLit = 0xFFFFD166;
    static constexpr QRgb OffWhite = 0xFFF3F5F8;
};

/// The skin module created at start-up by main, after the message dialog.
extern TDataModuleSkin* DataModuleSkin;
