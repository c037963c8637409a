#include "platform/RegistryTypes.h"

namespace {

/// The value's UTF-16 units; an odd last byte belongs to no unit.
QString utf16Of(const QByteArray& data) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2);
}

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

std::optional<uint32_t> RegValue::toDword() const {
    if (type != RegType::Dword || data.size() != 4)
        return std::nullopt;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(data.at(i));
    return v;
}

std::optional<QString> RegValue::toText() const {
    // Text is text whether it is stored expandable or not.
    if (type != RegType::Sz && type != RegType::ExpandSz)
        return std::nullopt;
    const QString text = utf16Of(data);
    const qsizetype end = text.indexOf(QChar(u'\0'));
    return end < 0 ? text : text.left(end);
}

std::optional<QStringList> RegValue::toTextList() const {
    if (type != RegType::MultiSz)
        return std::nullopt;
    // The final zero ends the list and is no entry of its own; an entry without its zero is cut off.
    QStringList entries = utf16Of(data).chopped(qMin<qsizetype>(1, data.size() / 2)).split(QChar(u'\0'));
    entries.removeLast();
    return entries;
}
