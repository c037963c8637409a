#include "BackgroundArt.h"

#include "ButtonArt.h"
#include "Canvas.h"
#include "HeaderArt.h"
#include "LineIcons.h"
#include "RoadScene.h"
#include "Theme.h"
#include "WindowShape.h"
#include "menu/MenuLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace BackgroundArt {
namespace {

void ground(QPainter& p) {
    const QRect w = Layout::Window;
    QLinearGradient g(w.topLeft(), w.bottomLeft());
    g.setColorAt(0, Theme::mix(Theme::Navy, Theme::DeepBlue, 0.35));
    g.setColorAt(0.3, Theme::Navy);
    g.setColorAt(1, Theme::Ground);
    p.fillRect(w, g);

    // Light falls on the right-hand panel, where the start button is.
    QRadialGradient glow(QPointF(590, 210), 300);
    glow.setColorAt(0, Theme::withAlpha(Theme::Steel, 120));
    glow.setColorAt(0.6, Theme::withAlpha(Theme::Steel, 30));
    glow.setColorAt(1, Theme::withAlpha(Theme::Steel, 0));
    p.fillRect(w, glow);

    // A hairline above the three menu buttons.
    QLinearGradient line(QPointF(0, 0), QPointF(w.width(), 0));
    line.setColorAt(0, Theme::withAlpha(Theme::Slate, 0));
    line.setColorAt(0.5, Theme::withAlpha(Theme::Slate, 110));
    line.setColorAt(1, Theme::withAlpha(Theme::Slate, 0));
    p.fillRect(QRectF(430, 283, 270, 1), line);
}

void tipArea(QPainter& p) {
    // The tip line is light steel text, so its ground stays dark and even; a hairline and a small
    // info mark set it apart.
    QLinearGradient line(QPointF(14, 0), QPointF(420, 0));
    line.setColorAt(0, Theme::withAlpha(Theme::Slate, 140));
    line.setColorAt(1, Theme::withAlpha(Theme::Slate, 0));
    p.fillRect(QRectF(14, 362, 406, 1), line);
    LineIcons::info(p, QRectF(17, 376, 20, 20), Theme::withAlpha(Theme::LightSteel, 150));
}

} // namespace

QImage base(const WindowShape& shape) {
    QImage image = Canvas::opaque(Layout::Background, Theme::Outside);
    QPainter p(&image);
    Canvas::prepare(p);
    p.setClipRegion(shape.region());
    p.translate(Layout::Margin, Layout::Margin);
    ground(p);
    RoadScene::paintEmpty(p, Category::AB);
    ButtonArt::barGround(p);
    tipArea(p);
    HeaderArt::ribbon(p);
    return image;
}

QImage withStartButton(const QImage& base, const WindowShape& shape) {
    QImage image = base;
    QPainter p(&image);
    Canvas::prepare(p);
    p.setClipRegion(shape.region());
    p.translate(Layout::Margin, Layout::Margin);
    ButtonArt::start(p, Look::Normal);
    return image;
}

} // namespace BackgroundArt
