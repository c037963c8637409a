#pragma once

#include <QImage>
#include <QString>
#include <QVector>

/// Every picture of the menu and its dialogs, by the name it is stored under.
namespace PictureSet {

struct Named {
    QString name;
    QImage image;
};

QVector<Named> all();

} // namespace PictureSet
