#pragma once

#include "controls/FontDatabaseWarmUp.h"
#include "controls/ImageForm.h"
#include "controls/Label.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QShowEvent>

/// A picture of many colours, so that a text copied onto other pixels than its own shows.
inline QImage Pattern(int seed, QSize size = QSize(240, 120)) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7 + seed) % 256, (y * 11 + x) % 256, (x ^ y) % 256));
    }
    return picture;
}

/// Paints its picture at its place, as the menu's background does.
class PictureBehind final : public TControl {
public:
    using TControl::TControl;
    QImage picture = Pattern(0);
    void Paint(QPainter& painter) const override { painter.drawImage(BoundsRect().topLeft(), picture); }
};

/// A frameless form of a picture and a tip line over it, in the menu's tip font and colour, which draws
/// its tip ahead as the menu does and, shown, shows its first frame ahead as the menu does.
class TipOverPicture final : public TImageForm {
public:
    static QFont TipFont() {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(12);
        return font;
    }

    explicit TipOverPicture(const QRect& tipBox) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        resize(240, 120);
        behind = new PictureBehind(this);
        behind->SetBounds(0, 0, 240, 120);
        tip = new TLabel(this);
        tip->SetBounds(tipBox.x(), tipBox.y(), tipBox.width(), tipBox.height());
        tip->SetFont(TipFont());
        tip->SetColor(QColor(179, 203, 224));
    }

    /// Has the font thread draw `caption` over what lies below the tip line now.
    void DrawTipAhead(const QString& caption) {
        tip->DrawAhead(caption, PaintedBelow(tip, tip->BoundsRect()));
    }

    PictureBehind* behind;
    TLabel* tip;

protected:
    void showEvent(QShowEvent* event) override {
        TImageForm::showEvent(event);
        if (!event->spontaneous())
            ShowFirstFrameAhead();
    }
};
