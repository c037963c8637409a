#pragma once

#include "controls/Control.h"

#include <QColor>
#include <QFont>
#include <QString>

/// A transparent, word-wrapping, left-aligned text label. A CR or an LF starts a new line.
class TLabel : public TControl {
public:
    explicit TLabel(TImageForm* form);

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& text);
    void SetFont(const QFont& font);
    const QFont& Font() const { return m_font; }
    void SetColor(const QColor& color);
    const QColor& Color() const { return m_color; }

    void Paint(QPainter& painter) const override;

private:
    QString m_caption;
    QString m_shownText; ///< The caption with its line breaks as the text layout takes them.
    QFont m_font;
    QColor m_color{Qt::black};
};
