#pragma once

#include "Looks.h"

#include <QImage>
#include <QString>

/// A picture of the whole menu composed from the stored pictures of a folder the way the window lays
/// them out, for looking at the design as a user will see it.
namespace Mockup {

enum class Shadow { InUse, Off };

struct Options {
    Language language = Language::Russian;
    Category category = Category::AB;
    Shadow shadow = Shadow::InUse;
    Look look = Look::Normal; ///< Look::Lit lights every button at once
    int startingFrame = 0;    ///< 1 to 6 shows that frame of the starting animation
    bool sampleTip = false;   ///< writes a two-line tip into the tip line as the window would
};

/// The menu on a grey desktop, 738 × 498; with the shadow in use the window is the 720 × 480 rectangle
/// with the ribbon top and the start button's edge beside it, with the shadow off it is the outline of
/// the folder's Zider.map. A null picture and `error` set when a picture is missing.
QImage compose(const QString& folder, const Options& options, QString* error);

} // namespace Mockup
