#pragma once

#include <QImage>
#include <QString>

/// Writes an 8-bit truecolour PNG (colour type 2, or 6 when the image has alpha). Only the filters that
/// are cheap to undo are allowed: the menu decodes every picture before it first shows, and Paeth
/// rows cost it several times what the others do.
bool WriteFastPng(const QImage& image, const QString& path);
