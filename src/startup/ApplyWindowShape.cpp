#include "startup/ApplyWindowShape.h"

#include "platform/FileSystem.h"
#include "session/Texts.h"
#include "startup/ShapeMap.h"
#include "startup/WarningBox.h"

#include <QFile>
#include <QRegion>
#include <QWidget>
#include <optional>
#include <vector>

namespace {

/// Unites the rectangles pairwise, level by level, so that a map of many rectangles costs about
/// n log n instead of the n² of adding them one by one to a growing region.
QRegion unionOf(const QVector<QRect>& rects) {
    std::vector<QRegion> level(rects.cbegin(), rects.cend());
    while (level.size() > 1) {
        std::vector<QRegion> next;
        next.reserve(level.size() / 2 + 1);
        for (size_t i = 0; i + 1 < level.size(); i += 2)
            next.push_back(level[i].united(level[i + 1]));
        if (level.size() % 2 != 0)
            next.push_back(level.back());
        level.swap(next);
    }
    return level.empty() ? QRegion() : level.front();
}

/// The outline the map file describes, or nothing when it cannot be used.
///
/// A map that is there but cannot be opened or read (no permission, a read error) is treated like a
/// damaged one: the window stays rectangular and nothing is shown, since a message about a missing
/// file would name a file the user can see in the folder.
///
/// A valid map with no visible area (no rectangles, or only empty ones) is not applied either: a
/// window with nothing left to see could be neither used nor closed.
std::optional<QRegion> readShape(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > ShapeMap::MaxBlockSize)
        return std::nullopt;
    const QByteArray block = file.read(ShapeMap::MaxBlockSize + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    const std::optional<QVector<QRect>> rects = ShapeMap::parse(block);
    if (!rects)
        return std::nullopt;
    QRegion shape = unionOf(*rects);
    if (shape.isEmpty())
        return std::nullopt;
    return shape;
}

} // namespace

void ApplyWindowShape(QWidget* window, uint8_t language) {
    const QString name = QString::fromLatin1(ShapeMap::FileName);
    if (!FileSystem::fileExists(name)) {
        window->clearMask();
        WarningBox(WarningTitle(language), FileNotFoundText(language, name));
        return;
    }
    if (const std::optional<QRegion> shape = readShape(FileSystem::resolve(name)))
        window->setMask(*shape);
    else
        window->clearMask();
}

void ApplyWindowCorners(QWidget* window, QPoint offset) {
    const QString name = QString::fromLatin1(ShapeMap::FileName);
    const std::optional<QRegion> shape =
        FileSystem::fileExists(name) ? readShape(FileSystem::resolve(name)) : std::nullopt;
    const QRegion corners = shape ? shape->translated(-offset).intersected(window->rect()) : QRegion();
    if (corners.isEmpty())
        window->clearMask();
    else
        window->setMask(corners);
}
