#include "controls/Label.h"

#include "controls/FontDatabaseWarmUp.h"
#include "text/LineBreaks.h"

#include <QPaintDevice>
#include <QPainter>
#include <cstring>
#include <future>

namespace {

/// The one way the label's text is drawn, here or ahead: a copy made ahead is the same to the pixel.
void DrawText(QPainter& painter, const QRect& box, const QFont& font, const QColor& color,
              const QString& text) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

/// Whether `painter` paints straight onto a picture that holds `under` at `box`.
bool Holds(const QPainter& painter, const QRect& box, const QImage& under) {
    const QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image || !painter.deviceTransform().isIdentity())
        return false;
    const QImage& picture = *static_cast<const QImage*>(device);
    if (picture.format() != under.format() || picture.depth() != 32 || under.size() != box.size() ||
        !picture.rect().contains(box))
        return false;
    const size_t rowBytes = size_t(box.width()) * 4;
    for (int y = 0; y < box.height(); ++y) {
        if (std::memcmp(picture.constScanLine(box.top() + y) + size_t(box.left()) * 4, under.constScanLine(y),
                        rowBytes) != 0)
            return false;
    }
    return true;
}

} // namespace

/// What was drawn ahead, and what it was drawn from.
struct TLabel::Ahead {
    QString text;
    QFont font;
    QColor color;
    QImage under;
    std::future<QImage> drawn;
};

TLabel::TLabel(TImageForm* form)
    : TControl(form) {}

TLabel::~TLabel() = default;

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
    m_paintedAhead = false;
    const std::unique_ptr<Ahead> ahead = std::move(m_ahead);
    if (m_shownText.isEmpty())
        return;
    const QRect box = BoundsRect();
    if (ahead && ahead->text == m_shownText && ahead->font == m_font && ahead->color == m_color &&
        Holds(painter, box, ahead->under)) {
        // A thread that ended without a database to draw with has dropped the drawing undone.
        try {
            painter.drawImage(box.topLeft(), ahead->drawn.get());
            m_paintedAhead = true;
            return;
        } catch (const std::future_error&) {
        }
    }
    DrawText(painter, box, m_font, m_color, m_shownText);
}

void TLabel::DrawAhead(const QString& caption, const QImage& under) {
    auto ahead = std::make_unique<Ahead>();
    ahead->text = NormaliseLineBreaks(caption);
    ahead->font = m_font;
    ahead->color = m_color;
    ahead->under = under;
    // The thread draws with a font of its own: copies of one font share what it has loaded, for whichever
    // thread loaded it last.
    auto draw = std::make_shared<std::packaged_task<QImage()>>(
        [under, description = m_font.toString(), color = m_color, text = ahead->text] {
            QFont font;
            font.fromString(description);
            QImage drawn = under.copy();
            QPainter painter(&drawn);
            DrawText(painter, drawn.rect(), font, color, text);
            painter.end();
            return drawn;
        });
    ahead->drawn = draw->get_future();
    if (FontDatabaseWarmUp::RunWithFonts([draw] { (*draw)(); }))
        m_ahead = std::move(ahead);
    else
        m_ahead.reset();
}
