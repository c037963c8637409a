/*
 * Composes a picture of the whole menu by pasting one cell from each stored sheet onto MainImg and
 * then showing the result through the window's outline over a flat desktop colour. controls()
 * decides which cells are shown and in what stacking order, and compose() loads the sheets, cuts
 * the cells out and places them. The outline comes either from the folder's map or from the
 * layout's rectangles. The first picture or map that can't be read ends the work with a null
 * image.
 */
#include "Mockup.h"

#include "menu/MenuLayout.h"

#include <QFile>
#include <QPainter>
#include <QRegion>
#include <QtEndian>

namespace Mockup {
namespace {

const QColor Desktop{0x5E, 0x66, 0x70};

// Row and column count from 1. The size of `place` is also the cell size within the sheet, so a
// sheet has to be built with the same layout rectangle.
struct Placed {
    QString sheet;
    int row;
    int column;
    QRect place;
};

QString suffix(Language l) {
    return l == Language::Russian ? QStringLiteral("_RU") : QStringLiteral("_BY");
}

/// The controls in stacking order, bottom first, each with the cell it shows.
QVector<Placed> controls(const Options& o) {
    const bool lit = o.look == Look::Lit;
    // Only Lit selects the second row; Pressed shows the resting row, just as Normal does.
    const int row = lit ? 2 : 1;
    const QString s = suffix(o.language);
    const bool ru = o.language == Language::Russian;
    const bool ab = o.category == Category::AB;
    // Two sheets don't follow the plain row rule. The category sheet holds AB, AB lit, BC, BC lit,
    // so a lit BC is row 3 + 1 = 4. The language sheet mirrors its lit half: Russian is row 1 or
    // 4, Belarusian row 2 or 3.
    QVector<Placed> list = {
        {"PNGCells_VK", row, 1, Layout::VK},
        {"PNGCells_ChangePDD" + s, row, 1, Layout::ChangePDD},
        {"PNGCells_Adm" + s, row, 1, Layout::Adm},
        {"PNGCells_Exit" + s, row, 1, Layout::Exit},
        {"PNGCells_Velquor" + s, row, 1, Layout::Velquor},
        {"PNGCells_Lic" + s, row, 1, Layout::Lic},
        {"PNGCells_Readme" + s, row, 1, Layout::Readme},
        {"PNGCells_Info" + s, row, 1, Layout::Help},
        {"PNGCells_Cat" + s, (ab ? 1 : 3) + (lit ? 1 : 0), 1, Layout::CatTab},
        {"PNGCells_Cars", ab ? 1 : 2, 1, Layout::Cars},
        {"PNGCells_Lang", lit ? (ru ? 4 : 3) : (ru ? 1 : 2), 1, Layout::Lang},
        {"PNGCells_PDDTitle", ru ? 1 : 2, 1, Layout::Title},
        {"PNGCells_Close" + s, row, 1, Layout::Close},
        {"PNGCells_OK", row, 1, Layout::OK},
        {"PNGCells_Tavimor", row, 1, Layout::Start},
    };
    // Appended last so that the frame lies over the start button; a number outside 1 to 6 adds
    // nothing.
    if (o.startingFrame >= 1 && o.startingFrame <= 6)
        list.append({"PNGCells_StartingAni", 1, o.startingFrame, Layout::StartingAni});
    return list;
}

/// The default tip as the window shows it: 12-pixel Arial-like text in light steel, two lines.
void drawSampleTip(QPainter& p, Language language) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(179, 203, 224));
    const QString text = language == Language::Russian
                             ? QStringLiteral("©  ООО «Velquor», 2008–2020\nБеларусь, г. Минск")
                             : QStringLiteral("©  ТАА «Velquor», 2008–2020\nБеларусь, г. Мінск");
    p.drawText(QRectF(Layout::onBackground(Layout::Tip)), Qt::AlignLeft | Qt::TextWordWrap, text);
}

// Reads a little-endian rectangle list: the count at byte 8, then 16 bytes for each rectangle from
// byte 32. Failure of any kind gives an empty region, which the caller treats as an error.
QRegion readMap(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    if (data.size() < 32)
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const int count = qFromLittleEndian<qint32>(bytes + 8);
    // Two rectangles need at least 32 + 2 * 16 = 64 bytes; longer files are accepted. The count is
    // widened before it is multiplied.
    if (count < 0 || data.size() < 32 + 16 * qsizetype(count))
        return {};
    QRegion region;
    for (int i = 0; i < count; ++i) {
        const uchar* r = bytes + 32 + 16 * i;
        const int left = qFromLittleEndian<qint32>(r), top = qFromLittleEndian<qint32>(r + 4);
        const int right = qFromLittleEndian<qint32>(r + 8), bottom = qFromLittleEndian<qint32>(r + 12);
        // The stored right and bottom edges are exclusive, so left 10 and right 30 make a width of
        // 20.
        region += QRect(left, top, right - left, bottom - top);
    }
    return region;
}

} // namespace

QImage compose(const QString& folder, const Options& options, QString* error) {
    auto load = [&](const QString& name) {
        QImage image(folder + "/" + name + ".png");
        if (image.isNull() && error)
            *error = QStringLiteral("cannot read %1/%2.png").arg(folder, name);
        return image;
    };

    // Converting a null image gives a null image again, so the check below still catches a failed
    // load.
    QImage window = load(QStringLiteral("MainImg")).convertToFormat(QImage::Format_RGB32);
    if (window.isNull())
        return {};
    {
        // This painter lives in its own block so that it has finished with `window` before the
        // picture is drawn into `out`.
        QPainter p(&window);
        for (const Placed& c : controls(options)) {
            const QImage sheet = load(c.sheet);
            if (sheet.isNull())
                return {};
            // Row 2, column 1 of a control 30 pixels high starts at (0, 30) in its sheet.
            const QRect source((c.column - 1) * c.place.width(), (c.row - 1) * c.place.height(),
                               c.place.width(), c.place.height());
            p.drawImage(Layout::onBackground(c.place).topLeft(), sheet, source);
        }
        if (options.sampleTip)
            drawSampleTip(p, options.language);
    }

    QRegion visible;
    if (options.shadow == Shadow::Off) {
        visible = readMap(folder + "/Zider.map");
        if (visible.isEmpty()) {
            if (error)
                *error = QStringLiteral("cannot read %1/Zider.map").arg(folder);
            return {};
        }
    } else {
        // The window itself is a plain rectangle; the shadow window shows the ribbon's top and the start
        // button's edge around it.
        visible = QRegion(Layout::onBackground(Layout::Window));
        visible +=
            QRect(Layout::onBackground(Layout::Ribbon).left(), 0, Layout::Ribbon.width(), Layout::Margin);
        // QRect::right() is the last column inside the rectangle, hence the + 1 to start just
        // beyond the window.
        visible += QRect(Layout::onBackground(Layout::Window).right() + 1,
                         Layout::onBackground(Layout::Start).top(), Layout::Margin, Layout::Start.height());
    }

    QImage out(Layout::Background, QImage::Format_RGB32);
    out.fill(Desktop);
    QPainter p(&out);
    // Pixels outside the region keep the desktop colour filled in above.
    p.setClipRegion(visible);
    p.drawImage(0, 0, window);
    return out;
}

} // namespace Mockup
