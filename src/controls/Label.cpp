#include "controls/Label.h"

#include <QPainter>

TLabel::TLabel(TImageForm* form)
    : TControl(form) {}

void TLabel::SetCaption(const QString& text) {
    if (text == m_caption)
        return;
    m_caption = text;
    // A CR LF pair is one line break; a lone CR or LF is one too.
    m_shownText.clear();
    m_shownText.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r')) {
            m_shownText += QLatin1Char('\n');
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            m_shownText += text[i];
        }
    }
    Invalidate();
}

void TLabel::SetFont(const QFont& font) {
    if (font == m_font)
        return;
    m_font = font;
    Invalidate();
}

void TLabel::SetColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    Invalidate();
}

void TLabel::Paint(QPainter& painter) const {
    if (m_shownText.isEmpty())
        return;
    painter.setFont(m_font);
    painter.setPen(m_color);
    painter.drawText(BoundsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_shownText);
}
