#pragma once

#include "controls/PNGPicture.h"

#include <QString>

/// Hands the main window its stored pictures: the background and every sheet. The program stores them
/// decoded (PixelPack.h), so a picture is ready the moment the window asks for it and is read where it
/// lies, with no decoding ahead of the window and no fresh memory for its pixels. A picture missing from
/// that store is decoded from its PNG on the spot.
class StoredPictureDecoder {
public:
    StoredPictureDecoder() = delete;

    static TPNGPicture Take(const QString& name);
};
