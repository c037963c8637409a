#pragma once

#include <QByteArray>
#include <QList>

/// What a test PNG holds, in the form PNG stores it: every row's samples packed at the bit depth
/// (several samples a byte below 8 bits, big-endian at 16), a palette of 3 bytes an entry, and the
/// body of a tRNS chunk.
struct TestPng {
    int width = 0;
    int height = 0;
    int colorType = 2;
    int bitDepth = 8;
    QByteArray rows;
    QByteArray palette;
    QByteArray trns;
    bool interlaced = false;
};

/// Writes the picture with libpng's own writer, which can write every colour type and depth; empty
/// when libpng refuses the description.
QByteArray EncodePng(const TestPng& picture);

/// Packs one row of samples at the given bit depth.
QByteArray PackSamples(const QList<int>& samples, int bitDepth);

/// A complete chunk (length, type, data, CRC) for building damaged files by hand.
QByteArray PngChunk(const char* type, const QByteArray& data);

/// The offset of the first chunk of that type (its length field), or -1.
qsizetype FindChunk(const QByteArray& png, const char* type);
