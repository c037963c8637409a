/*
 * Serves a picture by name, preferring stored pixels to decoding the embedded PNG.
 */
#include "menu/StoredPictureDecoder.h"

#include "menu/StoredSheets.h"

TPNGPicture StoredPictureDecoder::Take(const QString& name) {
    TPNGPicture picture = StoredPixels(name);
    if (!picture.isEmpty())
        return picture;
    return TPNGPicture::fromPngBytes(StoredPicture(name));
}
