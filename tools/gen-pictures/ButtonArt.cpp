/*
 * Paints the menu's buttons in their resting and lit looks, with the bar beneath them and the
 * chevron frames of the starting animation. Each painting function looks up a rectangle in Layout
 * and draws in window coordinates, so the painter must be translated first, as BackgroundArt does
 * by Layout::Margin. Grounds come before buttons: a resting bar item paints no ground of its own
 * and an animation frame lays translucent paint over the start button's track. Apart from the
 * gloss on the start button, pen, brush and font are left changed, so callers must set their own
 * afterwards.
 */
#include "ButtonArt.h"

#include "Canvas.h"
#include "LineIcons.h"
#include "Theme.h"
#include "menu/MenuLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace ButtonArt {
namespace {

// The lit look's inner rim takes 2 off this radius, so both curves keep the same centre.
constexpr qreal StartRadius = 18;
/// The recessed track inside the start button where the starting animation runs.
const QRectF StartTrack = QRectF(Layout::StartingAni).adjusted(1, 1, -1, -1);
// Also the length of the animation's cycle. It must stay above 1, because chevronX divides by
// Chevrons - 1.
constexpr int Chevrons = 6;

// Shared by the fill, the edge line and the gloss's clip, so the three cannot drift apart. The
// half-unit inset puts the middle of the 1-unit edge line on pixel centres, which keeps it crisp
// when nothing is scaled.
QPainterPath startOutline() {
    // Square on the right: that end runs out of the window and its edge is seen from outside.
    const QRectF r = QRectF(Layout::Start).adjusted(0.5, 0.5, 0, -0.5);
    QPainterPath path;
    // Both horizontal edges run 1 unit past the rectangle, which puts the closing vertical line
    // outside it.
    path.moveTo(r.right() + 1, r.top());
    path.lineTo(r.left() + StartRadius, r.top());
    // Qt counts angles anticlockwise from three o'clock: this arc goes from the top of its circle
    // to the left, and the one below from the left to the bottom. Another start angle would make
    // arcTo add a stray line to the path.
    path.arcTo(QRectF(r.left(), r.top(), 2 * StartRadius, 2 * StartRadius), 90, 90);
    path.lineTo(r.left(), r.bottom() - StartRadius);
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * StartRadius, 2 * StartRadius, 2 * StartRadius), 180, 90);
    path.lineTo(r.right() + 1, r.bottom());
    path.closeSubpath();
    return path;
}

void chevron(QPainter& p, qreal x, qreal midY, const QColor& colour) {
    QPainterPath c;
    c.moveTo(x, midY - 5);
    c.lineTo(x + 4.5, midY);
    c.lineTo(x, midY + 5);
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(c);
}

// Spreads the chevrons evenly, the first 7 in from the left and the last starting 11 short of the
// right, as a chevron is itself 4.5 wide. In a track 78 wide the step is (78 - 18) / 5 = 12,
// giving offsets 7, 19, 31 and so on to 67.
qreal chevronX(int i) {
    return StartTrack.left() + 7 + i * (StartTrack.width() - 18) / (Chevrons - 1);
}

// The two lines of a bar button in both languages. The pointers refer to string literals, which
// live as long as the program, so the struct can be returned by value.
struct BarText {
    const char* ru1;
    const char* by1;
    const char* ru2;
    const char* by2;
};

BarText barText(BarItem item) {
    switch (item) {
    case BarItem::Velquor:
        return {"www.velquor.by", "www.velquor.by", "Официальный сайт", "Афіцыйны сайт"};
    case BarItem::Lic:
        return {"Лицензионное", "Ліцэнзійнае", "соглашение", "пагадненне"};
    case BarItem::Readme:
        return {"Описание", "Апісанне", "программы", "праграмы"};
    case BarItem::Help:
        return {"Полезные", "Карысныя", "ссылки", "спасылкі"};
    }
    // Reached only by a value that is none of the cases above. With no default label, a compiler
    // can warn when a new enumerator is not handled.
    return {"", "", "", ""};
}

QRect barPlace(BarItem item) {
    switch (item) {
    case BarItem::Velquor:
        return Layout::Velquor;
    case BarItem::Lic:
        return Layout::Lic;
    case BarItem::Readme:
        return Layout::Readme;
    case BarItem::Help:
        return Layout::Help;
    }
    return {};
}

QRect menuPlace(MenuItem item) {
    switch (item) {
    case MenuItem::ChangePDD:
        return Layout::ChangePDD;
    case MenuItem::Adm:
        return Layout::Adm;
    case MenuItem::Exit:
        return Layout::Exit;
    }
    return {};
}

// Besides the label being drawn, menuItem asks for every item in both languages to fit the font,
// so a longer text here bears on all three buttons.
QString menuLabel(MenuItem item, Language language) {
    switch (item) {
    case MenuItem::ChangePDD:
        return pick(language, "Изменения в ПДД", "Змены ў ПДР");
    case MenuItem::Adm:
        // The page is on administrative responsibility; its full name is in the tip, the button says it
        // in the few words that fit.
        return pick(language, "Штрафы за нарушения", "Штрафы за парушэнні");
    case MenuItem::Exit:
        return pick(language, "Выход", "Выхад");
    }
    return {};
}

} // namespace

// Takes no language, as the word on the button is the same in Russian and Belarusian. The order
// matters: gloss goes over the body but under the text, track and disc, which would otherwise be
// paled by it.
void start(QPainter& p, Look look) {
    const bool lit = look == Look::Lit;
    const QPainterPath outline = startOutline();
    const QRectF r = outline.boundingRect();

    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (lit) {
        g.setColorAt(0, QColor(0xFF, 0xEC, 0xB0));
        g.setColorAt(0.45, QColor(0xFF, 0xD8, 0x75));
        g.setColorAt(1, Theme::Amber);
    } else {
        g.setColorAt(0, QColor(0xFF, 0xD7, 0x70));
        g.setColorAt(0.45, Theme::Amber);
        g.setColorAt(1, QColor(0xCF, 0x92, 0x18));
    }
    p.setPen(QPen(lit ? QColor(0xC9, 0x8A, 0x12) : QColor(0x9E, 0x6B, 0x0A), 1));
    p.setBrush(g);
    p.drawPath(outline);
    if (lit) {
        // A bright inner rim sets the lit look clearly apart from the resting one.
        p.setBrush(Qt::NoBrush);
        QPainterPath inner;
        // The right side is pushed 40 units out so that the rounded corners there fall beyond the
        // button, leaving the rim open on the right like the outline.
        inner.addRoundedRect(r.adjusted(2, 2, 40, -2), StartRadius - 2, StartRadius - 2);
        p.setPen(QPen(QColor(255, 255, 255, 160), 1.2));
        p.drawPath(inner);
    }

    // A glossy band on the upper half.
    p.save();
    // Intersecting keeps the caller's clip in force; replacing it would let the gloss paint
    // outside the window shape. The restore below brings the former clip back.
    p.setClipPath(outline, Qt::IntersectClip);
    QLinearGradient gloss(r.topLeft(), QPointF(r.left(), r.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, lit ? 120 : 80));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    // The band ends 1 unit below the middle, where the gradient has already faded to nothing, so
    // no edge shows.
    p.drawRect(QRectF(r.left(), r.top() + 1, r.width(), r.height() / 2));
    p.restore();

    QFont font = Theme::font(31, QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(font);
    const QRectF textBox(Layout::Start.left() + 20, Layout::Start.top(), 112, Layout::Start.height());
    Canvas::shadowedText(p, textBox.translated(0, 1), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("СТАРТ"), Theme::Navy, QColor(255, 255, 255, lit ? 140 : 90));

    // The track of the starting animation, with faint chevrons at rest.
    p.setPen(QPen(QColor(0x9E, 0x6B, 0x0A, 120), 1));
    p.setBrush(QColor(0xB7, 0x7E, 0x10, lit ? 70 : 95));
    p.drawRoundedRect(StartTrack.adjusted(0.5, 0.5, -0.5, -0.5), 8.5, 8.5);
    // startingFrame uses the same positions, so its chevrons land exactly on these.
    for (int i = 0; i < Chevrons; ++i)
        chevron(p, chevronX(i), StartTrack.center().y(), Theme::withAlpha(Theme::Navy, lit ? 70 : 55));

    // The play disc.
    const QPointF c(Layout::Start.left() + 226, Layout::Start.top() + Layout::Start.height() / 2.0);
    if (lit) {
        QRadialGradient halo(c, 34);
        // Full strength lasts to 0.6 × 34 = 20.4 units, which is under the disc of radius 23 drawn
        // next; only the fading part shows around it.
        halo.setColorAt(0.6, QColor(255, 255, 255, 110));
        halo.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, 34, 34);
    }
    // The gradient's centre sits up and to the left of the disc's, which makes the disc look lit
    // from there.
    QRadialGradient disc(c - QPointF(6, 8), 30);
    disc.setColorAt(0, lit ? Theme::Slate : Theme::Steel);
    disc.setColorAt(1, lit ? Theme::DeepBlue : Theme::Navy);
    p.setPen(QPen(lit ? Theme::OffWhite : Theme::withAlpha(Theme::Navy, 200), lit ? 2 : 1.5));
    p.setBrush(disc);
    p.drawEllipse(c, 23, 23);
    QPainterPath play;
    // The corners' mean x is (-6 + 11 - 6) / 3, about -0.3, so the triangle looks centred although
    // its box is not.
    play.moveTo(c + QPointF(-6, -10));
    play.lineTo(c + QPointF(11, 0));
    play.lineTo(c + QPointF(-6, 10));
    play.closeSubpath();
    p.setPen(QPen(lit ? Theme::AmberLit : Theme::Amber, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(lit ? Theme::AmberLit : Theme::Amber);
    p.drawPath(play);
}

// Frames count from 1: frame 1 puts the head on the leftmost chevron, frame 6 on the last, and
// frame 7 starts over.
void startingFrame(QPainter& p, int frame) {
    // The bright chevron runs left to right and drags a fading tail behind it.
    const int head = (frame - 1) % Chevrons;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9E, 0x6B, 0x0A, 60));
    p.drawRoundedRect(StartTrack.adjusted(1, 1, -1, -1), 7.5, 7.5);
    for (int i = 0; i < Chevrons; ++i) {
        // Steps from the head back to this chevron, wrapping at the left end. In frame 2 the head
        // is 1: chevron 1 gets 0 (alpha 255), chevron 0 gets 1 (170) and chevron 5 gets (1 - 5 +
        // 6) % 6 = 2 (100). Without the added Chevrons the remainder could be negative and the
        // tail would not wrap.
        const int behind = (head - i + Chevrons) % Chevrons;
        const int alpha = behind == 0 ? 255 : behind == 1 ? 170 : behind == 2 ? 100 : 55;
        chevron(p, chevronX(i), StartTrack.center().y(), Theme::withAlpha(Theme::Navy, alpha));
    }
}

void menuItem(QPainter& p, MenuItem item, Language language, Look look) {
    const bool lit = look == Look::Lit;
    const bool exit = item == MenuItem::Exit;
    const QRectF r = QRectF(menuPlace(item)).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height as radius turns both ends into semicircles.
    const qreal radius = r.height() / 2;

    QLinearGradient g(r.topLeft(), r.bottomLeft());
    QColor edge, text, icon;
    // At rest the exit button differs only in its reddish icon; lit, it turns red as a whole while
    // the others turn steel with amber.
    if (!lit) {
        g.setColorAt(0, QColor(0x1C, 0x2E, 0x50));
        g.setColorAt(1, QColor(0x16, 0x25, 0x42));
        edge = Theme::withAlpha(Theme::Slate, 170);
        text = Theme::withAlpha(Theme::OffWhite, 230);
        icon = exit ? QColor(0xE8, 0x6A, 0x72) : Theme::Amber;
    } else if (exit) {
        g.setColorAt(0, QColor(0xDA, 0x48, 0x52));
        g.setColorAt(1, Theme::SignalRed);
        edge = QColor(0xF0, 0x84, 0x8C);
        text = Theme::OffWhite;
        icon = Theme::OffWhite;
    } else {
        g.setColorAt(0, Theme::mix(Theme::Steel, Theme::Slate, 0.6));
        g.setColorAt(1, Theme::Steel);
        edge = Theme::AmberLit;
        text = Theme::AmberLit;
        icon = Theme::AmberLit;
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);

    const QRectF iconBox(r.left() + 10, r.center().y() - 8, 16, 16);
    switch (item) {
    case MenuItem::ChangePDD:
        LineIcons::warning(p, iconBox, icon);
        break;
    case MenuItem::Adm:
        LineIcons::scales(p, iconBox, icon);
        break;
    case MenuItem::Exit:
        LineIcons::leave(p, iconBox, icon);
        break;
    }

    const QString label = menuLabel(item, language);
    const qreal left = r.left() + 34;
    // The fit takes all six labels, whichever is being drawn, so that the buttons can share one
    // text size in both languages. The width offered leaves 8 units free at the right end.
    QStringList all;
    for (MenuItem m : {MenuItem::ChangePDD, MenuItem::Adm, MenuItem::Exit})
        for (Language l : {Language::Russian, Language::Belarusian})
            all << menuLabel(m, l);
    const QFont font = Canvas::fittedAll(Theme::font(13, QFont::Bold), all, int(r.right() - left - 8), 12);
    p.setFont(font);
    Canvas::shadowedText(p, QRectF(left, r.top(), r.right() - left, r.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, label, text, QColor(0, 0, 0, 100));
}

// The strip spans the whole window at the height of the site's button, so the four bar places are
// expected to lie in that one row.
void barGround(QPainter& p) {
    const QRect bar(0, Layout::Velquor.top(), Layout::Window.width(), Layout::Velquor.height());
    QLinearGradient g(bar.topLeft(), bar.bottomLeft());
    g.setColorAt(0, QColor(0x12, 0x1E, 0x36));
    g.setColorAt(1, QColor(0x0B, 0x14, 0x26));
    p.fillRect(bar, g);
    p.fillRect(QRect(bar.left(), bar.top(), bar.width(), 1), Theme::withAlpha(Theme::Slate, 200));
    p.fillRect(QRect(bar.left(), bar.top() + 1, bar.width(), 1), QColor(0, 0, 0, 90));
    // The separators stand on the left edge of these three places; the site's button gets none.
    for (const QRect& r : {Layout::Lic, Layout::Readme, Layout::Help}) {
        // QRect::bottom() is top + height - 1, so the gradient ends at height - 10. In a place 54
        // high it runs from 10 to 44 and the filled line from 10 to 45, its last unit being fully
        // transparent.
        QLinearGradient s(QPointF(0, r.top() + 10), QPointF(0, r.bottom() - 9));
        s.setColorAt(0, Theme::withAlpha(Theme::Slate, 0));
        s.setColorAt(0.5, Theme::withAlpha(Theme::Slate, 150));
        s.setColorAt(1, Theme::withAlpha(Theme::Slate, 0));
        p.fillRect(QRectF(r.left(), r.top() + 10, 1, r.height() - 19), s);
    }
}

void barItem(QPainter& p, BarItem item, Language language, Look look) {
    const bool lit = look == Look::Lit;
    const QRect place = barPlace(item);
    // The lit ground fills the whole place, covering the bar's two top lines and the separator on
    // its left edge; the amber strip takes over as the top edge.
    if (lit) {
        QLinearGradient g(place.topLeft(), place.bottomLeft());
        g.setColorAt(0, Theme::mix(Theme::Steel, Theme::DeepBlue, 0.2));
        g.setColorAt(1, Theme::DeepBlue);
        p.fillRect(place, g);
        // The radius is wider than half the place, so some light reaches the sides: at the top
        // corners 0.5 / 0.6 is about 0.83 of the way out, leaving alpha near 10 of 60.
        QRadialGradient glow(QPointF(place.center().x(), place.top()), place.width() * 0.6);
        glow.setColorAt(0, Theme::withAlpha(Theme::AmberLit, 60));
        glow.setColorAt(1, Theme::withAlpha(Theme::AmberLit, 0));
        p.fillRect(place, glow);
        p.fillRect(QRect(place.left(), place.top(), place.width(), 2), Theme::Amber);
    }

    const QColor iconColour = lit ? Theme::AmberLit : Theme::LightSteel;
    const QColor second = lit ? Theme::AmberLit : Theme::LightSteel;
    const int iconSize = 26;
    const BarText t = barText(item);
    const QString line1 = pick(language, t.ru1, t.by1);
    const QString line2 = pick(language, t.ru2, t.by2);
    const bool site = item == BarItem::Velquor;

    // The site's button shows an address with a smaller caption; the others break one phrase over
    // two lines, which therefore share one font.
    const QFont f1 = Theme::font(site ? 16 : 13, QFont::Bold);
    const QFont f2 = site ? Theme::font(12) : Theme::font(13, QFont::Bold);
    const qreal w =
        std::max(QFontMetricsF(f1).horizontalAdvance(line1), QFontMetricsF(f2).horizontalAdvance(line2));
    const qreal gap = 12;
    // Icon, gap and the wider line are centred as one block. With a place 180 wide and text 90
    // wide, the block is 26 + 12 + 90 = 128 and starts 26 in. Centring by the wider line keeps
    // either line inside the place as long as the block fits.
    const qreal left = place.left() + (place.width() - (iconSize + gap + w)) / 2;
    const qreal midY = place.top() + 27;
    const QRectF iconBox(left, midY - iconSize / 2.0, iconSize, iconSize);
    switch (item) {
    case BarItem::Velquor:
        LineIcons::globe(p, iconBox, iconColour);
        break;
    case BarItem::Lic:
        LineIcons::sealedDocument(p, iconBox, iconColour, lit ? Theme::AmberLit : Theme::Amber);
        break;
    case BarItem::Readme:
        LineIcons::book(p, iconBox, iconColour);
        break;
    case BarItem::Help:
        LineIcons::chain(p, iconBox, iconColour);
        break;
    }

    const qreal textLeft = left + iconSize + gap;
    p.setFont(f1);
    // The two text boxes meet at midY, the icon's middle. Their 4 extra units are slack beyond the
    // measured width.
    Canvas::shadowedText(p, QRectF(textLeft, midY - 18, w + 4, 18), Qt::AlignLeft | Qt::AlignVCenter, line1,
                         Theme::OffWhite, QColor(0, 0, 0, 120));
    p.setFont(f2);
    Canvas::shadowedText(p, QRectF(textLeft, midY, w + 4, 17), Qt::AlignLeft | Qt::AlignVCenter, line2,
                         site ? second : Theme::OffWhite, QColor(0, 0, 0, 120));
}

void group(QPainter& p, Group which, Look look) {
    const bool lit = look == Look::Lit;
    const QRect place = which == Group::VK ? Layout::VK : Layout::OK;
    const QPointF c(place.left() + place.width() / 2.0, place.top() + place.height() / 2.0);
    const qreal radius = 21;

    if (lit) {
        QRadialGradient halo(c, radius + 7);
        // Strong until 0.7 × 28 = 19.6 units, just inside the disc's radius of 21, so the halo
        // meets the disc without a gap.
        halo.setColorAt(0.7, Theme::withAlpha(Theme::AmberLit, 110));
        halo.setColorAt(1, Theme::withAlpha(Theme::AmberLit, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, radius + 7, radius + 7);
    }

    QRadialGradient disc(c - QPointF(7, 9), radius * 1.7);
    QColor ring, text;
    if (!lit) {
        disc.setColorAt(0, Theme::Steel);
        disc.setColorAt(1, Theme::mix(Theme::DeepBlue, Theme::Navy, 0.4));
        ring = which == Group::VK ? Theme::withAlpha(Theme::LightSteel, 150)
                                  : Theme::withAlpha(Theme::Amber, 170);
        text = which == Group::VK ? Theme::LightSteel : Theme::Amber;
    } else if (which == Group::VK) {
        disc.setColorAt(0, QColor(0x5A, 0x8A, 0xC8));
        disc.setColorAt(1, QColor(0x2F, 0x5A, 0x96));
        ring = Theme::OffWhite;
        text = Theme::OffWhite;
    } else {
        disc.setColorAt(0, QColor(0xFF, 0xE3, 0x9A));
        disc.setColorAt(1, Theme::Amber);
        ring = Theme::OffWhite;
        text = Theme::Navy;
    }
    p.setPen(QPen(ring, lit ? 2 : 1.6));
    p.setBrush(disc);
    p.drawEllipse(c, radius, radius);

    p.setFont(Theme::font(17, QFont::Bold));
    const QString initials = which == Group::VK ? QStringLiteral("ВК") : QStringLiteral("ОК");
    // Dark letters on the light amber disc need no dark shadow, so its alpha drops to 0 for that
    // one case.
    Canvas::shadowedText(p, QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
                         initials, text, QColor(0, 0, 0, lit && which == Group::OK ? 0 : 110));
}

} // namespace ButtonArt
