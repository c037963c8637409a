/*
 * Turns the texts of the product data record into scrambled bytes and back. Writing runs from
 * write through encode and putField to scramble, reading from read through decode and fieldText to
 * unscramble. Both directions restart the same number stream for each field, so changing the
 * stream or a field position makes existing files decode wrongly. On trouble the reading side
 * returns empty texts, while the writing side returns a failure and fills in a message.
 */
#include "startup/ProductData.h"

#include "platform/FileSystem.h"
#include "session/HiddenNames.h"
#include "text/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace ProductData {

namespace {

// A 32-bit linear congruential generator (the constants of Numerical Recipes). Its upper bits are taken
// because the low bits of such a generator repeat with short periods.
constexpr uint32_t Seed = 0x5EB1A7C3u;
constexpr uint32_t Multiplier = 1664525u;
constexpr uint32_t Increment = 1013904223u;

// The length byte is read as unsigned because a plain char of 0x80 or more may be negative. A
// stored 200 in the version field is cut to 16.
QString fieldText(const QByteArray& record, FieldArea area) {
    // A damaged length byte may claim more than its area holds; the area is all there is to read.
    const int length =
        qMin(static_cast<int>(static_cast<uint8_t>(record.at(area.lengthOffset()))), area.size);
    return Cp1251ToWide(unscramble(record.mid(area.offset, length)));
}

// Checks come before the first change, so a refused text leaves the record untouched. `limit` must
// not exceed the area's size, or the text would run over the length byte.
bool putField(QByteArray& record, FieldArea area, int limit, const QString& text, const char* what,
              QString* error) {
    const QByteArray plain = WideToCp1251(text);
    // The conversion puts "?" for a character it cannot map, so such a text differs after the
    // round trip, while a genuine "?" passes.
    if (Cp1251ToWide(plain) != text) {
        *error = QStringLiteral("%1 has characters outside code page 1251: %2").arg(what, text);
        return false;
    }
    if (plain.size() > limit) {
        *error = QStringLiteral("%1 is longer than %2 characters: %3").arg(what).arg(limit).arg(text);
        return false;
    }
    const QByteArray stored = scramble(plain);
    // As many bytes are replaced as inserted, so the record keeps its length and the length byte
    // stays at its offset.
    record.replace(area.offset, stored.size(), stored);
    record[area.lengthOffset()] = static_cast<char>(stored.size());
    return true;
}

} // namespace

FieldStream::FieldStream()
    : m_state(Seed) {}

uint8_t FieldStream::next() {
    // Unsigned overflow wraps modulo 2^32, which is the modulus of the generator.
    m_state = m_state * Multiplier + Increment;
    // The divisor is part of the file format: upper bits of 255 give 0 here, and with 256 they
    // would give 255.
    return static_cast<uint8_t>((m_state >> 16) % 255u);
}

// Each stored byte is stream number XOR plain byte XOR the stored byte before it, starting from 0.
// If the stream gave 10 and 20, plain 65, 66 would be stored as 75, 29; unscramble gets 66 back as
// 20 ^ 29 ^ 75.
QByteArray scramble(const QByteArray& plain) {
    FieldStream stream;
    QByteArray stored(plain.size(), '\0');
    uint8_t previous = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const auto b = static_cast<uint8_t>(stream.next() ^ static_cast<uint8_t>(plain.at(i)) ^ previous);
        stored[i] = static_cast<char>(b);
        previous = b;
    }
    return stored;
}

QByteArray unscramble(const QByteArray& stored) {
    FieldStream stream;
    QByteArray plain(stored.size(), '\0');
    uint8_t previous = 0;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const auto b = static_cast<uint8_t>(stored.at(i));
        plain[i] = static_cast<char>(stream.next() ^ b ^ previous);
        // The chain runs over the stored bytes, not the decoded ones.
        previous = b;
    }
    return plain;
}

// decode passes a text already cut to ten characters, so an eleven-character one arrives as ten
// and yields the current year.
QString releaseYearOf(const QString& publicationYears, int currentYear) {
    if (publicationYears.size() == 9)
        return publicationYears.mid(5, 4);
    return QStringLiteral("%1").arg(currentYear, 4, 10, QLatin1Char('0'));
}

Texts decode(const QByteArray& record, int currentYear) {
    Texts texts;
    if (record.size() != RecordSize)
        return texts;
    texts.installedVersion = fieldText(record, VersionField).left(VersionField.size);
    texts.publicationYears = fieldText(record, YearsField).left(YearsKept);
    texts.releaseYear = releaseYearOf(texts.publicationYears, currentYear);
    return texts;
}

Texts read(const QString& name, int currentYear) {
    if (!FileSystem::fileExists(name))
        return {};
    QFile file(FileSystem::resolve(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the whole number of records counts, so 124 to 247 bytes hold one record.
    if (file.size() / RecordSize != 1)
        return {};
    // Bytes after the first record are left unread.
    const QByteArray record = file.read(RecordSize);
    // The file may have shrunk since its size was taken, or the read may have failed.
    if (record.size() != RecordSize)
        return {};
    return decode(record, currentYear);
}

std::optional<QByteArray> encode(const Contents& contents, QString* error) {
    QString ignored;
    if (!error)
        error = &ignored;
    // The start-up chain takes an empty version for missing product data; the other three texts
    // may be empty.
    if (contents.installedVersion.isEmpty()) {
        *error = QStringLiteral("the installed version must not be empty");
        return std::nullopt;
    }
    QByteArray record(RecordSize, '\0');
    // The menu keeps only the first characters of the years text, so a longer one would be cut silently.
    if (!putField(record, VersionField, VersionField.size, contents.installedVersion, "the installed version",
                  error) ||
        !putField(record, YearsField, YearsKept, contents.publicationYears, "the publication years", error) ||
        !putField(record, ProductField, ProductField.size, contents.productName, "the product name", error) ||
        !putField(record, EditionField, EditionField.size, contents.edition, "the edition", error))
        return std::nullopt;
    return record;
}

bool write(const QString& folder, const Contents& contents, QString* error) {
    QString ignored;
    if (!error)
        error = &ignored;
    // Encoding comes first, so refused contents create neither a folder nor a file.
    const std::optional<QByteArray> record = encode(contents, error);
    if (!record)
        return false;
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    QSaveFile file(QDir(folder).filePath(HiddenNames::productDataFile()));
    // QSaveFile writes to a temporary file that replaces the target only in commit; returning
    // before that leaves an earlier file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(*record) != record->size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

} // namespace ProductData
