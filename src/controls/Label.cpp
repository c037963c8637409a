/*
 * Draws a caption from stored text, font and colour; a setter given an equal value returns before
 * Invalidate.
 */
#include "controls/Label.h"

#include "text/LineBreaks.h"

#include <QPainter>

TLabel::TLabel(TImageForm* form)
    : TControl(form) {}

void TLabel::SetCaption(const QString& text) {
    if (text == m_caption)
        return;
    m_caption = text;
    // Converted here once per change, so Paint can draw it directly while Caption() still returns
    // the text as given.
    m_shownText = NormaliseLineBreaks(text);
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
