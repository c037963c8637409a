/*
 * Names a sheet row's stored picture and shape, and composes a band of picture rows with a mask,
 * both passed on as raw pointers.
 */
#include "shadow/ShadowLayer.h"

QString ShadowLayer::StoredName(int row) {
    return QStringLiteral("ShadowLayer%1").arg(row);
}

QString ShadowLayer::StoredShapeName(int row) {
    return QStringLiteral("ShadowShape%1").arg(row);
}

TComposedLayer ShadowLayer::Compose(const TPNGPicture& picture, int firstRow, int rows,
                                    const TPNGSamples& mask) {
    // The source below holds bare pointers, so bounds are settled first: in a 200-row picture,
    // firstRow 100 with 100 rows just fits. A larger mask passes, read from its top-left corner.
    if (picture.isEmpty() || firstRow < 0 || rows < 1 || firstRow + rows > picture.height() ||
        mask.isEmpty() || mask.width < picture.width() || mask.height < rows)
        return {};
    // The mask's raw values count, not the colours of its palette; dark is where the shadow shows.
    const AlphaLayerSource source{picture.rgbRow(firstRow),
                                  qsizetype(picture.rgbStride()),
                                  mask.values.data(),
                                  qsizetype(mask.width),
                                  picture.width(),
                                  rows,
                                  true};
    return ComposeLayer(source);
}
