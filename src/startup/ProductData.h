#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

/// The product data file beside the program: one 124-byte record whose text fields are kept scrambled,
/// each field a data area followed by its length byte. The reader here and the tool that writes the file
/// share this code, so the stream below is the one place that fixes the scrambling.
namespace ProductData {

inline constexpr int RecordSize = 124;

/// The byte stream that scrambles every field. It starts over at the same fixed seed for each field.
class FieldStream final {
public:
    FieldStream();
    /// The next number of the stream, in 0..254.
    uint8_t next();

private:
    uint32_t m_state;
};

/// Where a text field lies in the record: its data area and the length byte right after it.
struct FieldArea {
    int offset;
    int size;
    int lengthOffset() const { return offset + size; }
};

inline constexpr FieldArea VersionField{24, 16};
inline constexpr FieldArea YearsField{41, 18};
inline constexpr FieldArea ProductField{64, 24};
inline constexpr FieldArea EditionField{113, 10};

/// The most characters of the publication years text that the menu keeps.
inline constexpr int YearsKept = 10;

/// What the menu takes from the file. An empty installed version means there is no product data.
struct Texts {
    QString installedVersion;
    QString publicationYears;
    QString releaseYear;
};

/// What the writing tool puts into the file.
struct Contents {
    QString installedVersion;
    QString publicationYears;
    QString productName;
    QString edition;
};

/// Stored bytes from plain code page 1251 bytes, and back.
QByteArray scramble(const QByteArray& plain);
QByteArray unscramble(const QByteArray& stored);

/// The texts of one record held in memory. `record` must be RecordSize bytes long, otherwise the result
/// is empty. A length byte larger than its area counts as the whole area.
Texts decode(const QByteArray& record, int currentYear);

/// Reads the file `name` (relative names are looked up in the current folder). Empty texts when it is
/// missing, a directory, unreadable, or does not hold exactly one record (124 to 247 bytes).
Texts read(const QString& name, int currentYear);

/// The record for `contents`, or nothing with `error` set when a text is empty where it must not be,
/// does not fit its area, or has characters outside code page 1251.
std::optional<QByteArray> encode(const Contents& contents, QString* error);

/// Writes the record into `folder` under the product data file's own name, replacing any earlier file
/// whole or not at all. False with `error` set on any failure.
bool write(const QString& folder, const Contents& contents, QString* error);

/// The release year for a publication years text such as "2019-2020": its last four characters when
/// it has exactly nine, otherwise `currentYear` in four digits.
QString releaseYearOf(const QString& publicationYears, int currentYear);

} // namespace ProductData
