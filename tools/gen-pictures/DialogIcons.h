#pragma once

#include <QImage>

/// The pictures of the dialogs, with alpha: the five 48 × 48 message icons, the 64 × 64 envelope of the
/// update notice and its 16 × 16 notepad window icon.
namespace DialogIcons {

QImage alert();
QImage info();
QImage ask();
QImage fontCard();
QImage documentReader();
QImage envelope();
QImage notepad();

} // namespace DialogIcons
