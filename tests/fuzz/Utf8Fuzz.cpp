#include "fuzz/FuzzCheck.h"
#include "text/Utf8.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

/// The documents' decoding rule written out once more, sequence by sequence, to compare against.
std::optional<QString> Reference(const uint8_t* data, size_t size) {
    QString text;
    size_t i = 0;
    const auto continuation = [&](size_t at) { return at < size && (data[at] & 0xC0) == 0x80; };
    while (i < size) {
        const unsigned lead = data[i];
        if (lead < 0x80) {
            text += QChar(char16_t(lead));
            i += 1;
        } else if ((lead & 0x20) != 0) {
            if (!continuation(i + 1) || !continuation(i + 2))
                return std::nullopt;
            const unsigned code = (lead & 0x3F) * 4096 + (data[i + 1] & 0x3F) * 64 + (data[i + 2] & 0x3F);
            text += QChar(char16_t(code % 65536));
            i += 3;
        } else {
            if (!continuation(i + 1))
                return std::nullopt;
            text += QChar(char16_t((lead & 0x3F) * 64 + (data[i + 1] & 0x3F)));
            i += 2;
        }
    }
    return text;
}

/// Well-formed UTF-8 of the first plane only: what the toolkit decodes without loss and encodes back to the
/// same bytes, with no character beyond U+FFFF.
bool IsPlainUtf8(const QByteArray& bytes, const QString& decoded) {
    if (decoded.toUtf8() != bytes || decoded.contains(QChar::ReplacementCharacter))
        return false;
    for (const QChar c : decoded) {
        if (c.isSurrogate())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> text = Utf8ToWide(bytes);
    FUZZ_CHECK(text == Reference(data, size));
    if (text)
        FUZZ_CHECK(size_t(text->size()) <= size);

    // On the UTF-8 everybody writes, the launcher's rule and the toolkit agree.
    const QString standard = QString::fromUtf8(bytes);
    if (IsPlainUtf8(bytes, standard))
        FUZZ_CHECK(text.has_value() && *text == standard);

    // Any text of the first plane, written as UTF-8, reads back as itself; with a character cut off its end,
    // it does not read at all.
    if (text) {
        const QByteArray written = text->toUtf8();
        if (!text->contains(QChar::ReplacementCharacter) && IsPlainUtf8(written, *text)) {
            FUZZ_CHECK(Utf8ToWide(written) == text);
            if (!written.isEmpty() && uint8_t(written.back()) >= 0x80)
                FUZZ_CHECK(!Utf8ToWide(written.chopped(1)).has_value());
        }
    }
    return 0;
}
