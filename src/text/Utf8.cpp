/*
 * Decodes in one pass: the lead byte picks the one-, two- or three-byte form, the bytes after it
 * are checked, and the first fault drops the whole result.
 */
#include "text/Utf8.h"

namespace {

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::optional<QString> Utf8ToWide(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    // Every character takes at least one byte, so the text never needs more units than the file has bytes.
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    qsizetype length = 0;
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            out[length++] = lead;
            ++i;
            continue;
        }
        // Past this point data[i + 1] can be read in both branches below.
        if (i + 1 >= size)
            return std::nullopt;
        unsigned int code = 0;
        if ((lead & 0x20) != 0) {
            const unsigned char first = data[i + 1];
            if (!IsContinuation(first) || i + 2 >= size)
                return std::nullopt;
            const unsigned char last = data[i + 2];
            if (!IsContinuation(last))
                return std::nullopt;
            // The mask keeps bit 0x20 of the lead, which the cut to 16 bits removes: E2 82 AC
            // gives 0x220AC here and 0x20AC in the text.
            code = ((lead & 0x3Fu) << 12) | ((first & 0x3Fu) << 6) | (last & 0x3Fu);
            i += 3;
        } else {
            const unsigned char last = data[i + 1];
            if (!IsContinuation(last))
                return std::nullopt;
            code = ((lead & 0x3Fu) << 6) | (last & 0x3Fu);
            i += 2;
        }
        out[length++] = static_cast<char16_t>(code & 0xFFFFu);
    }
    // The buffer was sized in bytes, so the unwritten tail has to go.
    text.truncate(length);
    return text;
}
