#include "CategorySheet.h"

#include "menu/MenuLayout.h"

#include "menu/Main_U.h"
#include "menu/StoredSheets.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

namespace CategorySheet {
namespace {

/// The window's full picture: with the shadow off it shows the whole background, the ribbon's top and
/// the start button's edge included, with every control where the window with the shadow in use has
/// it, 9 pixels further right and down.
QImage grabCategory(TARFrm& form, Session& session, uint8_t category) {
    session.Settle().category = category;
    form.ShowCategory();
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage draw(const QImage& mask, const QString& programFolder) {
    // The window reads its language from the store: an empty one gives Russian.
    const QTemporaryDir settings;
    const QByteArray userConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    const QString current = QDir::currentPath();
    QDir::setCurrent(programFolder);

    Session session;
    session.Settle().shadowOff = true;
    QImage looks[2];
    {
        TARFrm form(session);
        form.show();
        form.TimerInit.stop();
        form.TimerMouseWatch.stop();
        // The whole rectangle shows, as the window with the shadow in use shows it, and the tip line
        // stays empty: it would speak one language under a menu that may show the other.
        form.clearMask();
        form.LTip->SetCaption(QString());
        looks[0] = grabCategory(form, session, Category::AB);
        looks[1] = grabCategory(form, session, Category::BC);
        form.hide();
    }
    QDir::setCurrent(current);
    qputenv("XDG_CONFIG_HOME", userConfig);

    const QSize cell = mask.size();
    const QPoint backgroundAt = Layout::ShadowOrigin - QPoint(Layout::Margin, Layout::Margin);
    QImage sheet(cell.width(), cell.height() * 2, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    for (int row = 0; row < 2; ++row) {
        if (looks[row].size() != Layout::Background)
            return {};
        for (int y = 0; y < cell.height(); ++y) {
            const uchar* opaque = mask.constScanLine(y);
            auto* out = reinterpret_cast<QRgb*>(sheet.scanLine(row * cell.height() + y));
            const int from = y - backgroundAt.y();
            for (int x = 0; x < cell.width(); ++x)
                if (opaque[x] == 0)
                    out[x] = looks[row].pixel(x - backgroundAt.x(), from);
        }
    }
    return sheet;
}

bool windowPicturesAreBuiltIn(const QString& folder) {
    QStringList names{QStringLiteral("MainImg")};
    for (const StoredSheet& sheet : StoredSheets())
        names.append(QString::fromLatin1(sheet.name));
    for (const QString& name : names) {
        QFile drawn(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!drawn.open(QIODevice::ReadOnly) || drawn.readAll() != StoredPicture(name))
            return false;
    }
    return true;
}

} // namespace CategorySheet
