#include "platform/Registry.h"

namespace {

void appendUtf16(QByteArray& data, const QString& text) {
    for (QChar c : text) {
        data.append(static_cast<char>(c.unicode() & 0xFF));
        data.append(static_cast<char>(c.unicode() >> 8));
    }
    data.append('\0');
    data.append('\0');
}

} // namespace

RegValue RegValue::dword(uint32_t v) {
    RegValue value;
    value.type = RegType::Dword;
    for (int shift = 0; shift < 32; shift += 8)
        value.data.append(static_cast<char>((v >> shift) & 0xFF));
    return value;
}

RegValue RegValue::sz(const QString& text) {
    RegValue value;
    value.type = RegType::Sz;
    appendUtf16(value.data, text);
    return value;
}

RegValue RegValue::multiSz(const QStringList& entries) {
    RegValue value;
    value.type = RegType::MultiSz;
    for (const QString& entry : entries)
        appendUtf16(value.data, entry);
    value.data.append('\0');
    value.data.append('\0');
    return value;
}
