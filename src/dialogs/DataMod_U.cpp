/*
 * Gives dialogs a shared look in two ways: ApplyTo sets the palette and style sheet that the
 * controls follow, while PaintForm draws frame, caption bar and body with a painter. Both take
 * their colours from the class constants and change nothing in the skin, so one object can serve
 * several dialogs. Current hands out that object through the global pointer.
 */
#include "dialogs/DataMod_U.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

TDataModuleSkin* DataModuleSkin = nullptr;

namespace {

// The focus ring is two pixels wide; the padding shrinks by one pixel with it so the caption stays
// where it was.
const char* const kButtonSheet = R"(
QPushButton {
    color: %1;
    background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 %2, stop: 1 %3);
    border: 1px solid %4;
    border-radius: 3px;
    padding: 2px 6px;
}
QPushButton:hover {
    border-color: %5;
}
QPushButton:focus {
    border: 2px solid %6;
    padding: 1px 5px;
}
QPushButton:pressed {
    color: %7;
    background-color: %6;
}
QLabel {
    color: %1;
    background: transparent;
}
)";

// Gives the form #rrggbb, which leaves out the alpha byte.
QString Css(QRgb colour) {
    return QColor(colour).name();
}

/// A small amber diamond with a navy inner edge, the shape of the priority-road sign, in front of the
/// title.
void PaintSign(QPainter& painter, const QPointF& centre, qreal radius) {
    QPainterPath outer;
    outer.moveTo(centre.x(), centre.y() - radius);
    outer.lineTo(centre.x() + radius, centre.y());
    outer.lineTo(centre.x(), centre.y() + radius);
    outer.lineTo(centre.x() - radius, centre.y());
    outer.closeSubpath();
    painter.fillPath(outer, QColor(TDataModuleSkin::OffWhite));
    // Measured along the axes, so a radius of 6.5 leaves a core of 4.5 with the lighter edge
    // around it.
    const qreal inner = radius - 2;
    QPainterPath core;
    core.moveTo(centre.x(), centre.y() - inner);
    core.lineTo(centre.x() + inner, centre.y());
    core.lineTo(centre.x(), centre.y() + inner);
    core.lineTo(centre.x() - inner, centre.y());
    core.closeSubpath();
    painter.fillPath(core, QColor(TDataModuleSkin::Amber));
}

} // namespace

TDataModuleSkin::TDataModuleSkin(QObject* parent)
    : QObject(parent) {}

TDataModuleSkin& TDataModuleSkin::Current() {
    // The application object becomes the parent and deletes the skin with itself, so it must exist
    // before the first call.
    if (DataModuleSkin == nullptr)
        DataModuleSkin = new TDataModuleSkin(qApp);
    return *DataModuleSkin;
}

// Left, top, right, bottom: the top takes 1 + 25 = 26 pixels, the other sides 1 each.
QMargins TDataModuleSkin::FrameMargins() {
    return {BorderWidth, BorderWidth + CaptionHeight, BorderWidth, BorderWidth};
}

void TDataModuleSkin::ApplyTo(QWidget* form) const {
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, QColor(Steel));
    palette.setColor(QPalette::WindowText, QColor(OffWhite));
    palette.setColor(QPalette::ButtonText, QColor(OffWhite));
    palette.setColor(QPalette::Button, QColor(DeepBlue));
    form->setPalette(palette);
    // The arguments fill %1 to %7 in order, so their order must follow the sheet. %6, the amber,
    // serves both as focus ring and as pressed background.
    form->setStyleSheet(QString::fromLatin1(kButtonSheet)
                            .arg(Css(OffWhite), QColor(DeepBlue).lighter(130).name(), Css(DeepBlue),
                                 Css(Slate), Css(AmberLit), Css(Amber), Css(Navy)));
}

void TDataModuleSkin::PaintForm(QPainter& painter, const QWidget& form, const QString& title) const {
    const QRect outer = form.rect();
    const QMargins frame = FrameMargins();
    const QRect body = outer.marginsRemoved(frame);
    const QRect caption(BorderWidth, BorderWidth, outer.width() - 2 * BorderWidth, CaptionHeight);

    QLinearGradient bodyFill(body.topLeft(), body.bottomLeft());
    bodyFill.setColorAt(0, QColor(Steel));
    bodyFill.setColorAt(1, QColor(DeepBlue));
    painter.fillRect(body, bodyFill);

    QLinearGradient captionFill(caption.topLeft(), caption.bottomLeft());
    captionFill.setColorAt(0, QColor(DeepBlue));
    captionFill.setColorAt(1, QColor(Navy));
    painter.fillRect(caption, captionFill);
    // An amber rule under the caption bar, the launcher's accent colour.
    painter.fillRect(QRect(caption.left(), caption.bottom() - 1, caption.width(), 2), QColor(Amber));

    painter.setPen(QColor(Slate));
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size, so
    // it is made smaller by one to stay inside the form.
    painter.drawRect(outer.adjusted(0, 0, -1, -1));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The 2 leaves out the amber rule in the caption's last two rows: the centre lies at 1 + 23 /
    // 2 = 12.5 from the top.
    PaintSign(painter, QPointF(caption.left() + 13.5, caption.top() + (CaptionHeight - 2) / 2.0), 6.5);
    painter.restore();

    QFont titleFont = form.font();
    titleFont.setBold(true);
    // Set before the title is shortened, since fontMetrics measures with the painter's font and
    // bold text is wider.
    painter.setFont(titleFont);
    painter.setPen(QColor(OffWhite));
    // Starts at 27, clear of the sign, whose right tip lies at 1 + 13.5 + 6.5 = 21.
    const QRect titleRect = caption.adjusted(26, 0, -8, -2);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(title, Qt::ElideRight, titleRect.width()));
}
