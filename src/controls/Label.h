#pragma once

#include "controls/Control.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <memory>

/// A transparent, word-wrapping, left-aligned text label. A CR or an LF starts a new line.
class TLabel : public TControl {
public:
    explicit TLabel(TImageForm* form);
    ~TLabel() override;

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& text);
    void SetFont(const QFont& font);
    const QFont& Font() const { return m_font; }
    void SetColor(const QColor& color);
    const QColor& Color() const { return m_color; }

    void Paint(QPainter& painter) const override;

    /// Has the font thread (FontDatabaseWarmUp::RunWithFonts) draw `caption` in the label's font and colour
    /// over `under`, what the controls below the label draw in its rectangle, while this thread goes on.
    /// The label's next paint copies that drawing, waiting for it if need be, where it paints straight onto
    /// a picture that holds `under` there and shows that caption in that font and colour; otherwise it
    /// draws as always. Nothing is drawn ahead where no font thread takes the work.
    void DrawAhead(const QString& caption, const QImage& under);
    /// Whether the label's last paint copied a drawing made ahead.
    bool PaintedAhead() const { return m_paintedAhead; }

private:
    struct Ahead;

    QString m_caption;
    QString m_shownText; ///< The caption with its line breaks as the text layout takes them.
    QFont m_font;
    QColor m_color{Qt::black};
    /// The drawing made ahead for the next paint, if any; that paint lets go of it.
    mutable std::unique_ptr<Ahead> m_ahead;
    mutable bool m_paintedAhead = false;
};
