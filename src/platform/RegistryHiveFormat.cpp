#include "platform/RegistryHiveFormat.h"

#include "text/Cp1251.h"

#include <QStringDecoder>
#include <QStringList>
#include <QStringView>

namespace RegistryHiveFormat {

namespace {

constexpr int kLineWidth = 80;

enum class Form {
    Version5, ///< "Windows Registry Editor Version 5.00": strings in byte lists are UTF-16LE.
    Version4  ///< "REGEDIT4": strings in byte lists are 8-bit text.
};

QString rootName(RootKey root) {
    return root == RootKey::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                        : QStringLiteral("HKEY_LOCAL_MACHINE");
}

bool isRootName(QStringView name, RootKey root) {
    const QString shortName = root == RootKey::CurrentUser ? QStringLiteral("HKCU") : QStringLiteral("HKLM");
    return name.compare(rootName(root), Qt::CaseInsensitive) == 0 ||
           name.compare(shortName, Qt::CaseInsensitive) == 0;
}

bool hasControlCharacter(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

/// Reads a quoted text starting at `pos` (which holds the opening quote); on success `pos` points
/// just past the closing quote.
std::optional<QString> readQuoted(QStringView line, qsizetype& pos) {
    QString out;
    // The text is copied in runs between escapes rather than character by character.
    qsizetype run = pos + 1;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'"') {
            out += line.sliced(run, i - run);
            pos = i + 1;
            return out;
        }
        if (c == u'\\' && i + 1 < line.size() && (line.at(i + 1) == u'\\' || line.at(i + 1) == u'"')) {
            out += line.sliced(run, i - run);
            // The escaped character opens the next run and is passed over as no closing quote.
            run = ++i;
        }
    }
    return std::nullopt;
}

/// The text of a REG_SZ value when it can be written between quotes and read back unchanged.
std::optional<QString> plainText(const RegValue& value) {
    const QByteArray& data = value.data;
    if (value.type != RegType::Sz || data.size() < 2 || data.size() % 2 != 0 ||
        data.at(data.size() - 1) != 0 || data.at(data.size() - 2) != 0)
        return std::nullopt;
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), (data.size() - 2) / 2);
    if (hasControlCharacter(text) || !text.isValidUtf16())
        return std::nullopt;
    return text;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

/// One to eight hexadecimal digits and nothing else.
std::optional<uint32_t> readHexNumber(QStringView text) {
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    uint32_t number = 0;
    for (QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        number = number << 4 | static_cast<uint32_t>(digit);
    }
    return number;
}

/// Bytes of one or two hexadecimal digits separated by commas, blanks allowed around each.
std::optional<QByteArray> readHexBytes(QStringView list) {
    QByteArray bytes;
    list = list.trimmed();
    if (list.isEmpty())
        return bytes;
    bytes.reserve(list.size() / 3 + 1);
    qsizetype start = 0;
    while (true) {
        const qsizetype comma = list.indexOf(u',', start);
        const QStringView part = list.sliced(start, (comma < 0 ? list.size() : comma) - start).trimmed();
        const auto byte = part.size() <= 2 ? readHexNumber(part) : std::nullopt;
        if (!byte)
            return std::nullopt;
        bytes.append(static_cast<char>(*byte));
        if (comma < 0)
            return bytes;
        start = comma + 1;
    }
}

QString hexLine(const QString& start, const QByteArray& bytes) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    QString out;
    out.reserve(start.size() + bytes.size() * 3 + bytes.size() / 24 * 4);
    qsizetype lineStart = 0;
    out += start;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const bool last = i + 1 == bytes.size();
        const qsizetype token = last ? 2 : 3;
        if (out.size() - lineStart + token > kLineWidth - 1 && out.endsWith(u',')) {
            out += QStringLiteral("\\\n");
            lineStart = out.size();
            out += QStringLiteral("  ");
        }
        const auto byte = static_cast<uint8_t>(bytes.at(i));
        out += QChar(kDigits[byte >> 4]);
        out += QChar(kDigits[byte & 0xF]);
        if (!last)
            out += u',';
    }
    return out;
}

QString valueLine(const RegistryHive::Value& value) {
    const QString name = value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name);
    const RegValue& data = value.data;
    if (data.type == RegType::Dword && data.data.size() == 4) {
        const auto* b = reinterpret_cast<const uint8_t*>(data.data.constData());
        const uint32_t number = b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24);
        return name + QString::asprintf("=dword:%08x", number);
    }
    if (const auto text = plainText(data))
        return name + u'=' + quoted(*text);
    const QString kind =
        data.type == RegType::Binary ? QStringLiteral("hex:") : QString::asprintf("hex(%x):", data.type);
    return hexLine(name + u'=' + kind, data.data);
}

/// Byte lists of the string types in a version 4 export hold 8-bit text of the system's code page;
/// the store keeps strings as UTF-16.
bool holdsEightBitText(uint32_t type) {
    return type == RegType::Sz || type == RegType::ExpandSz || type == RegType::MultiSz;
}

QByteArray widened(const QByteArray& eightBit) {
    QByteArray wide;
    wide.reserve(eightBit.size() * 2);
    for (QChar c : Cp1251ToWide(eightBit)) {
        wide.append(static_cast<char>(c.unicode() & 0xFF));
        wide.append(static_cast<char>(c.unicode() >> 8));
    }
    return wide;
}

/// Parses one value line; `next` gives the continuation lines of a byte list. `ended` tells whether
/// the line had its line break.
template <typename NextLine>
std::optional<RegistryHive::Value> parseValue(QStringView line, bool ended, Form form, NextLine&& next) {
    RegistryHive::Value value;
    qsizetype pos = 0;
    if (line.at(0) == u'@') {
        pos = 1;
    } else {
        auto name = readQuoted(line, pos);
        if (!name)
            return std::nullopt;
        value.name = *name;
    }
    QStringView rest = line.sliced(pos).trimmed();
    if (!rest.startsWith(u'='))
        return std::nullopt;
    rest = rest.sliced(1).trimmed();

    if (rest.startsWith(u'"')) {
        qsizetype end = 0;
        auto text = readQuoted(rest, end);
        if (!text || !rest.sliced(end).trimmed().isEmpty())
            return std::nullopt;
        value.data = RegValue::sz(*text);
        return value;
    }
    if (rest.startsWith(u"dword:", Qt::CaseInsensitive)) {
        // People type fewer than eight digits by hand, and the registry editor reads them; but where the
        // file stops inside the number without a line break it was cut short, not typed.
        const QStringView digits = rest.sliced(6);
        const auto number = ended || digits.size() == 8 ? readHexNumber(digits) : std::nullopt;
        if (!number)
            return std::nullopt;
        value.data = RegValue::dword(*number);
        return value;
    }
    if (!rest.startsWith(u"hex", Qt::CaseInsensitive))
        return std::nullopt;
    rest = rest.sliced(3);
    uint32_t type = RegType::Binary;
    if (rest.startsWith(u'(')) {
        const qsizetype close = rest.indexOf(u')');
        const auto number = close > 0 ? readHexNumber(rest.sliced(1, close - 1)) : std::nullopt;
        if (!number)
            return std::nullopt;
        type = *number;
        rest = rest.sliced(close + 1);
    }
    if (!rest.startsWith(u':'))
        return std::nullopt;
    rest = rest.sliced(1).trimmed();
    // A continued list goes on on the next line; a missing or blank one means the file was cut.
    QString joined;
    while (rest.endsWith(u'\\')) {
        const std::optional<QStringView> more = next();
        if (!more || more->trimmed().isEmpty())
            return std::nullopt;
        joined += rest.chopped(1);
        rest = more->trimmed();
    }
    if (!joined.isEmpty()) {
        joined += rest;
        rest = joined;
    }
    const auto bytes = readHexBytes(rest);
    if (!bytes)
        return std::nullopt;
    value.data.type = type;
    value.data.data = form == Form::Version4 && holdsEightBitText(type) ? widened(*bytes) : *bytes;
    return value;
}

bool startsWithLine(const QByteArray& text, QByteArrayView line) {
    if (!text.startsWith(line))
        return false;
    const QByteArrayView rest = QByteArrayView(text).sliced(line.size());
    const qsizetype end = rest.indexOf('\n');
    return (end < 0 ? rest : rest.first(end)).trimmed().isEmpty();
}

/// The text of the file: UTF-16LE after its byte order mark (what the registry editor exports), 8-bit
/// text of code page 1251 under a version 4 header, UTF-8 otherwise. Nothing when the bytes are not
/// text of that kind.
std::optional<QString> decodedText(const QByteArray& bytes) {
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        if (bytes.size() % 2 != 0)
            return std::nullopt;
        QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        text = decoder(QByteArrayView(bytes).sliced(2));
        if (decoder.hasError() || !text.isValidUtf16())
            return std::nullopt;
    } else if (startsWithLine(bytes, kHeader4)) {
        text = Cp1251ToWide(bytes);
    } else {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder(bytes);
        if (decoder.hasError())
            return std::nullopt;
    }
    if (text.contains(QChar(0)))
        return std::nullopt;
    return text;
}

} // namespace

bool canWriteName(const QString& name) {
    return !hasControlCharacter(name) && name.isValidUtf16();
}

std::optional<RegistryHive> parse(const QByteArray& bytes, RootKey root) {
    const std::optional<QString> decoded = decodedText(bytes);
    if (!decoded)
        return std::nullopt;

    RegistryHive hive;
    const QStringView text = *decoded;
    if (text.trimmed().isEmpty())
        return hive;

    // The lines as views into the text; `ended` tells whether the last one had its line break.
    qsizetype next = 0;
    bool ended = false;
    auto nextLine = [&]() -> std::optional<QStringView> {
        if (next > text.size())
            return std::nullopt;
        const qsizetype end = text.indexOf(u'\n', next);
        ended = end >= 0;
        QStringView line = text.sliced(next, (ended ? end : text.size()) - next);
        next = ended ? end + 1 : text.size() + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        return line;
    };

    const auto header = nextLine();
    if (!header)
        return std::nullopt;
    Form form = Form::Version5;
    if (header->trimmed() == QLatin1String(kHeader4))
        form = Form::Version4;
    else if (header->trimmed() != QLatin1String(kHeader))
        return std::nullopt;

    std::optional<RegistryHive::KeyRef> section;
    while (const auto raw = nextLine()) {
        const QStringView line = raw->trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (line.size() < 2 || !line.endsWith(u']'))
                return std::nullopt;
            const QStringView inner = line.sliced(1, line.size() - 2);
            const qsizetype slash = inner.indexOf(u'\\');
            if (!isRootName(slash < 0 ? inner : inner.first(slash), root))
                return std::nullopt;
            section = hive.touchKey(slash < 0 ? QString() : inner.sliced(slash + 1).toString());
            if (!section)
                return std::nullopt;
            continue;
        }
        if (!section || !(line.startsWith(u'"') || line.startsWith(u'@')))
            return std::nullopt;
        const auto value = parseValue(line, ended, form, nextLine);
        if (!value)
            return std::nullopt;
        hive.setValue(*section, value->name, value->data);
    }
    return hive;
}

QByteArray write(const RegistryHive& hive, RootKey root) {
    QString out = QLatin1String(kHeader) + QStringLiteral("\n\n");
    for (const RegistryHive::Key& key : hive.keys()) {
        out += u'[' + rootName(root);
        if (!key.path.isEmpty())
            out += u'\\' + key.path;
        out += QStringLiteral("]\n");
        for (const RegistryHive::Value& value : key.values)
            out += valueLine(value) + u'\n';
        out += u'\n';
    }
    return out.toUtf8();
}

} // namespace RegistryHiveFormat
