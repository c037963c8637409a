#pragma once

#include <QImage>
#include <QString>

/// Writes an 8-bit truecolour PNG (colour type 2, or 6 when the image has alpha). Only the filters that
/// are cheap to undo are allowed: the menu decodes every picture before it first shows, and Paeth
/// rows cost it several times what the others do.
bool WriteFastPng(const QImage& image, const QString& path);

/// Writes an 8-bit truecolour PNG whose rows are stored unfiltered: smaller and quicker to decode for a
/// picture of large even areas, such as the shadow window's black surroundings.
bool WriteUnfilteredPng(const QImage& image, const QString& path);

/// Writes an 8-bit palette PNG (colour type 3) of an indexed image, with its colour table as the palette:
/// the pixels keep their indices.
bool WritePalettePng(const QImage& indexed, const QString& path);
