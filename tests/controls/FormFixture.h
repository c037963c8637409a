#pragma once

#include "controls/ImageForm.h"
#include "controls/PNGPicture.h"

#include <QCoreApplication>
#include <QCursor>
#include <QStringList>
#include <QTest>
#include <algorithm>

/// Writes every event of the watched controls into one list, in the order they arise.
class EventLog {
public:
    QStringList entries;

    void Watch(TControl* control, const QString& name) {
        control->OnMouseDown = [this, name](TControl*, Qt::MouseButton button, Qt::KeyboardModifiers, int x,
                                            int y) { entries << Mouse("down", name, button, x, y); };
        control->OnMouseUp = [this, name](TControl*, Qt::MouseButton button, Qt::KeyboardModifiers, int x,
                                          int y) { entries << Mouse("up", name, button, x, y); };
        control->OnClick = [this, name](TControl*) { entries << QStringLiteral("click ") + name; };
    }

    void Watch(TImageMouse* control, const QString& name) {
        Watch(static_cast<TControl*>(control), name);
        control->OnMouseEnter = [this, name](TControl*) { entries << QStringLiteral("enter ") + name; };
        control->OnMouseLeave = [this, name](TControl*) { entries << QStringLiteral("leave ") + name; };
    }

private:
    static QString Mouse(const char* what, const QString& name, Qt::MouseButton button, int x, int y) {
        const char* key = button == Qt::LeftButton ? "L" : button == Qt::RightButton ? "R" : "M";
        return QStringLiteral("%1 %2 %3 %4,%5")
            .arg(QLatin1String(what), name, QLatin1String(key))
            .arg(x)
            .arg(y);
    }
};

/// Shows `form` at a fixed place of the offscreen screen; one form at a time, so windows never overlap.
inline bool ShowForm(TImageForm& form, const QSize& size = QSize(300, 200)) {
    form.resize(size);
    form.move(100, 100);
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

/// Puts the pointer on a point of the form's client area and lets the idle hit test run.
inline void PointAt(TImageForm& form, const QPoint& local) {
    QCursor::setPos(form.mapToGlobal(local));
    QCoreApplication::processEvents();
    form.CheckHover();
}

/// Puts the pointer on the screen well away from the form and lets the idle hit test run.
inline void PointAway(TImageForm& form) {
    PointAt(form, QPoint(-60, -60));
}

/// The colour of pixel (x, y) of a coordinate picture.
inline uint32_t CoordinateColour(int x, int y) {
    return (uint32_t(10 * x + 5) << 16) | (uint32_t(10 * y + 5) << 8) | 200u;
}

/// A truecolour picture whose every pixel tells where it lies: red 10 x + 5, green 10 y + 5, blue 200.
inline TPNGPicture CoordinatePicture(int width, int height) {
    TPNGPicture picture = TPNGPicture::truecolor(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, CoordinateColour(x, y));
    return picture;
}

/// A picture of one colour, with an alpha channel of `alpha` when it is not negative.
inline TPNGPicture PlainPicture(int width, int height, uint32_t rgb, int alpha = -1) {
    TPNGPicture picture = TPNGPicture::truecolor(width, height, alpha >= 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, rgb);
        if (alpha >= 0)
            std::fill_n(picture.alphaRow(y), width, uint8_t(alpha));
    }
    return picture;
}
