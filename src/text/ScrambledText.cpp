#include "text/ScrambledText.h"

#include <QByteArray>

namespace ScrambledText {

namespace {
// Read through a volatile so that the seed is only known when the program runs.
volatile uint8_t g_seed = kSeed;
} // namespace

QString restoreBytes(const uint8_t* bytes, std::size_t size, uint32_t salt) {
    const uint8_t seed = g_seed;
    QByteArray text(static_cast<qsizetype>(size), Qt::Uninitialized);
    for (std::size_t i = 0; i < size; ++i)
        text[static_cast<qsizetype>(i)] = static_cast<char>(bytes[i] ^ keyAt(seed, salt, i));
    return QString::fromUtf8(text);
}

} // namespace ScrambledText
