#pragma once

#include "controls/PNGPicture.h"
#include "shadow/AlphaLayer.h"

#include <QString>

/// How the shadow window's picture is made from its sources: a category's cell of the category sheet
/// (one column, a row a category) composed with the shadow mask, inverted. The build makes it this way
/// for the pictures it stores with the program, and the program where it finds none stored.
namespace ShadowLayer {

/// Rows of the category sheet: the car's picture, then the lorry's.
constexpr int CategorySheetRows = 2;

/// The name the program's pixel pack stores the picture of sheet row `row` (1-based) under.
QString StoredName(int row);
/// The name it stores that picture's visible pixels (VisiblePixels) under.
QString StoredShapeName(int row);

/// `rows` rows of `picture` from its row `firstRow`, composed with `mask`; null when the mask is smaller
/// than that or there is no memory for it.
TComposedLayer Compose(const TPNGPicture& picture, int firstRow, int rows, const TPNGSamples& mask);

} // namespace ShadowLayer
