#include "platform/RegistryHiveFormat.h"

#include "dialogs/Cp1251.h"

#include <QStringDecoder>
#include <QStringList>
#include <cctype>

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

bool isRootName(const QString& name, RootKey root) {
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
std::optional<QString> readQuoted(const QString& line, qsizetype& pos) {
    QString out;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'"') {
            pos = i + 1;
            return out;
        }
        if (c == u'\\' && i + 1 < line.size() && (line.at(i + 1) == u'\\' || line.at(i + 1) == u'"'))
            ++i;
        out += line.at(i);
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

std::optional<uint32_t> readHexNumber(const QString& text) {
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    for (QChar c : text) {
        if (c.unicode() > 0x7F || !std::isxdigit(c.unicode()))
            return std::nullopt;
    }
    bool ok = false;
    const uint32_t number = text.toUInt(&ok, 16);
    return ok ? std::optional<uint32_t>(number) : std::nullopt;
}

std::optional<QByteArray> readHexBytes(const QString& list) {
    QByteArray bytes;
    const QString trimmed = list.trimmed();
    if (trimmed.isEmpty())
        return bytes;
    for (const QString& part : trimmed.split(u',')) {
        const auto byte = readHexNumber(part.trimmed());
        if (!byte || part.trimmed().size() > 2)
            return std::nullopt;
        bytes.append(static_cast<char>(*byte));
    }
    return bytes;
}

QString hexLine(const QString& start, const QByteArray& bytes) {
    QString out;
    QString line = start;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        QString token = QString::asprintf("%02x", static_cast<uint8_t>(bytes.at(i)));
        if (i + 1 < bytes.size())
            token += u',';
        if (line.size() + token.size() > kLineWidth - 1 && line.endsWith(u',')) {
            out += line + QStringLiteral("\\\n");
            line = QStringLiteral("  ");
        }
        line += token;
    }
    return out + line;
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
std::optional<RegistryHive::Value> parseValue(const QString& line, bool ended, Form form, NextLine&& next) {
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
    QString rest = line.mid(pos).trimmed();
    if (!rest.startsWith(u'='))
        return std::nullopt;
    rest = rest.mid(1).trimmed();

    if (rest.startsWith(u'"')) {
        qsizetype end = 0;
        auto text = readQuoted(rest, end);
        if (!text || !rest.mid(end).trimmed().isEmpty())
            return std::nullopt;
        value.data = RegValue::sz(*text);
        return value;
    }
    if (rest.startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
        // People type fewer than eight digits by hand, and the registry editor reads them; but where the
        // file stops inside the number without a line break it was cut short, not typed.
        const QString digits = rest.mid(6);
        const auto number = ended || digits.size() == 8 ? readHexNumber(digits) : std::nullopt;
        if (!number)
            return std::nullopt;
        value.data = RegValue::dword(*number);
        return value;
    }
    if (!rest.startsWith(QStringLiteral("hex"), Qt::CaseInsensitive))
        return std::nullopt;
    rest = rest.mid(3);
    uint32_t type = RegType::Binary;
    if (rest.startsWith(u'(')) {
        const qsizetype close = rest.indexOf(u')');
        const auto number = close > 0 ? readHexNumber(rest.mid(1, close - 1)) : std::nullopt;
        if (!number)
            return std::nullopt;
        type = *number;
        rest = rest.mid(close + 1);
    }
    if (!rest.startsWith(u':'))
        return std::nullopt;
    rest = rest.mid(1).trimmed();
    while (rest.endsWith(u'\\')) {
        // A continued list goes on on the next line; a missing or blank one means the file was cut.
        const std::optional<QString> more = next();
        if (!more || more->trimmed().isEmpty())
            return std::nullopt;
        rest.chop(1);
        rest += more->trimmed();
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
    if (decoded->trimmed().isEmpty())
        return hive;

    const QStringList lines = decoded->split(u'\n');
    qsizetype index = 0;
    auto nextLine = [&]() -> std::optional<QString> {
        if (index >= lines.size())
            return std::nullopt;
        QString line = lines.at(index++);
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
        const QString line = raw->trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                return std::nullopt;
            const QString inner = line.mid(1, line.size() - 2);
            const qsizetype slash = inner.indexOf(u'\\');
            if (!isRootName(slash < 0 ? inner : inner.left(slash), root))
                return std::nullopt;
            section = hive.touchKey(slash < 0 ? QString() : inner.mid(slash + 1));
            if (!section)
                return std::nullopt;
            continue;
        }
        if (!section || !(line.startsWith(u'"') || line.startsWith(u'@')))
            return std::nullopt;
        const bool ended = index < lines.size();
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
