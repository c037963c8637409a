/*
 * Paints every picture in memory and returns the images with their names; nothing is written to
 * disk here. One Builder supplies the background and window shape to all the button cells, and
 * small lambdas bind a language, look or frame to the drawing functions that fill them. Cells are
 * then joined into sheets, one row for each look, language or category. The row order is a
 * contract: Mockup's controls() picks cells by row number, so reordering a list here changes what
 * it shows.
 */
#include "PictureSet.h"

#include "BackgroundArt.h"
#include "ButtonArt.h"
#include "Canvas.h"
#include "DialogIcons.h"
#include "HeaderArt.h"
#include "RoadScene.h"
#include "SelectorArt.h"
#include "WindowShape.h"
#include "menu/MenuLayout.h"

#include <QPainter>

namespace PictureSet {
namespace {

using Paint = std::function<void(QPainter&)>;

// Holds the background and the shape that each cell is painted with, so that they are made once
// and shared by all sheets.
class Builder {
public:
    Builder()
        : m_base(BackgroundArt::base(m_shape)) {}

    const QImage& base() const { return m_base; }
    const WindowShape& shape() const { return m_shape; }

    QImage cell(const QRect& place, const Paint& paint) const {
        return Canvas::cell(m_base, m_shape, place, paint);
    }

    /// A one-column sheet whose rows are the given looks.
    QImage column(const QRect& place, const QVector<Paint>& looks) const {
        // Each look becomes a row of one cell, and the sheet's height follows from their number:
        // four looks of a place 30 pixels high give 120.
        QVector<QVector<QImage>> rows;
        for (const Paint& look : looks)
            rows.append({cell(place, look)});
        return Canvas::sheet(rows, QSize(place.width(), place.height() * int(looks.size())));
    }

private:
    // Has to stay declared before m_base: members are initialised in declaration order, and the
    // constructor computes m_base from this shape.
    WindowShape m_shape;
    QImage m_base;
};

QString suffix(Language language) {
    return language == Language::Russian ? QStringLiteral("_RU") : QStringLiteral("_BY");
}

} // namespace

QVector<Named> all() {
    const Builder b;
    QVector<Named> out;
    // The start button is added only to this picture. b.base() stays without it, so cells over
    // that area have to paint the button themselves.
    out.append({QStringLiteral("MainImg"), BackgroundArt::withStartButton(b.base(), b.shape())});

    for (Language lang : {Language::Russian, Language::Belarusian}) {
        const QString s = suffix(lang);
        const struct {
            const char* name;
            ButtonArt::BarItem item;
            QRect place;
        } bar[] = {{"PNGCells_Velquor", ButtonArt::BarItem::Velquor, Layout::Velquor},
                   {"PNGCells_Lic", ButtonArt::BarItem::Lic, Layout::Lic},
                   {"PNGCells_Readme", ButtonArt::BarItem::Readme, Layout::Readme},
                   {"PNGCells_Info", ButtonArt::BarItem::Help, Layout::Help}};
        for (const auto& item : bar) {
            // The outer lambda's parameter `l` is gone once it returns, so the inner one copies
            // it. The item and the language can be held by reference because the sheet is finished
            // within the same iteration.
            auto look = [&](Look l) {
                return [&, l](QPainter& p) { ButtonArt::barItem(p, item.item, lang, l); };
            };
            // The third row is never shown; it repeats the resting look so that a stray request still
            // shows a sensible button.
            out.append({QString::fromLatin1(item.name) + s,
                        b.column(item.place, {look(Look::Normal), look(Look::Lit), look(Look::Normal)})});
        }

        auto close = [&](Look l) { return [&, l](QPainter& p) { HeaderArt::closeButton(p, lang, l); }; };
        // Here the third row is a look of its own, the held-down button, unlike the bar sheets
        // above.
        out.append({QStringLiteral("PNGCells_Close") + s,
                    b.column(Layout::Close, {close(Look::Normal), close(Look::Lit), close(Look::Pressed)})});

        const struct {
            const char* name;
            ButtonArt::MenuItem item;
            QRect place;
        } menu[] = {{"PNGCells_ChangePDD", ButtonArt::MenuItem::ChangePDD, Layout::ChangePDD},
                    {"PNGCells_Adm", ButtonArt::MenuItem::Adm, Layout::Adm},
                    {"PNGCells_Exit", ButtonArt::MenuItem::Exit, Layout::Exit}};
        for (const auto& item : menu) {
            auto look = [&](Look l) {
                return [&, l](QPainter& p) { ButtonArt::menuItem(p, item.item, lang, l); };
            };
            // These sheets have two rows only, resting and lit.
            out.append({QString::fromLatin1(item.name) + s,
                        b.column(item.place, {look(Look::Normal), look(Look::Lit)})});
        }

        // `other` is the look of the tab that is not chosen; the chosen tab has no lit look.
        auto tabs = [&](Category chosen, Look other) {
            return [&, chosen, other](QPainter& p) { SelectorArt::tabs(p, lang, chosen, other); };
        };
        // Both looks of one category come before those of the next, so the row is 1 for AB or 3
        // for BC, plus 1 when lit.
        out.append(
            {QStringLiteral("PNGCells_Cat") + s,
             b.column(Layout::CatTab, {tabs(Category::AB, Look::Normal), tabs(Category::AB, Look::Lit),
                                       tabs(Category::BC, Look::Normal), tabs(Category::BC, Look::Lit)})});
    }

    // From here on the sheets carry no language suffix: they either have no text that depends on
    // the language or hold both languages as rows.
    auto start = [](Look l) { return [l](QPainter& p) { ButtonArt::start(p, l); }; };
    out.append({QStringLiteral("PNGCells_Tavimor"),
                b.column(Layout::Start, {start(Look::Normal), start(Look::Lit), start(Look::Normal)})});

    auto group = [](ButtonArt::Group g, Look l) {
        return [g, l](QPainter& p) { ButtonArt::group(p, g, l); };
    };
    out.append(
        {QStringLiteral("PNGCells_VK"), b.column(Layout::VK, {group(ButtonArt::Group::VK, Look::Normal),
                                                              group(ButtonArt::Group::VK, Look::Lit)})});
    out.append(
        {QStringLiteral("PNGCells_OK"), b.column(Layout::OK, {group(ButtonArt::Group::OK, Look::Normal),
                                                              group(ButtonArt::Group::OK, Look::Lit)})});

    auto lang = [](Language active, Look l) {
        return [active, l](QPainter& p) { SelectorArt::languageSwitch(p, active, l); };
    };
    // The lit half runs in the opposite order to the resting half: Russian is rows 1 and 4,
    // Belarusian rows 2 and 3. Mockup relies on this order.
    out.append({QStringLiteral("PNGCells_Lang"),
                b.column(Layout::Lang,
                         {lang(Language::Russian, Look::Normal), lang(Language::Belarusian, Look::Normal),
                          lang(Language::Belarusian, Look::Lit), lang(Language::Russian, Look::Lit)})});

    auto title = [](Language l) { return [l](QPainter& p) { HeaderArt::title(p, l); }; };
    out.append({QStringLiteral("PNGCells_PDDTitle"),
                b.column(Layout::Title, {title(Language::Russian), title(Language::Belarusian)})});

    // The car sheet is one pixel row taller than its grid, as the stored sheet always was; that row
    // belongs to no cell.
    QVector<QVector<QImage>> cars;
    // Categories go down and frames go across, so the first column is the vehicle at rest.
    for (Category category : {Category::AB, Category::BC}) {
        QVector<QImage> row;
        for (int frame = 0; frame < 3; ++frame)
            row.append(b.cell(Layout::Cars,
                              [category, frame](QPainter& p) { RoadScene::paint(p, category, frame); }));
        cars.append(row);
    }
    // Three frames across and two categories down make cells of 1287 / 3 = 429 by (361 - 1) / 2 =
    // 180 pixels.
    out.append({QStringLiteral("PNGCells_Cars"), Canvas::sheet(cars, QSize(1287, 361))});

    QVector<QImage> frames;
    // Frames are numbered from 1, so frame n stands in column n, which is how Mockup addresses it.
    for (int frame = 1; frame <= 6; ++frame)
        frames.append(b.cell(Layout::StartingAni, [frame](QPainter& p) {
            // The resting button goes under each frame because the shared background has none.
            ButtonArt::start(p, Look::Normal);
            ButtonArt::startingFrame(p, frame);
        }));
    // A single row of six cells, each 372 / 6 = 62 pixels wide.
    out.append({QStringLiteral("PNGCells_StartingAni"), Canvas::sheet({frames}, QSize(372, 20))});

    // The dialog pictures are whole images, independent of the menu's background and layout.
    out.append({QStringLiteral("ImgIcoAlert"), DialogIcons::alert()});
    out.append({QStringLiteral("ImgIcoInfo"), DialogIcons::info()});
    out.append({QStringLiteral("ImgIcoAsk"), DialogIcons::ask()});
    out.append({QStringLiteral("ImgIcoTTF"), DialogIcons::fontCard()});
    out.append({QStringLiteral("ImgIcoAdobe"), DialogIcons::documentReader()});
    out.append({QStringLiteral("Img_Letter"), DialogIcons::envelope()});
    out.append({QStringLiteral("IconNotepad"), DialogIcons::notepad()});
    return out;
}

} // namespace PictureSet
