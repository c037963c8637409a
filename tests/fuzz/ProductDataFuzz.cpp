// The product data file as the menu reads it from beside the program: any bytes, any length.
#include "fuzz/FuzzCheck.h"
#include "startup/ProductData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int ThisYear = 2031;

/// Each run writes the input into a folder of this run's own and reads it back as a file.
QString InputFile() {
    static QTemporaryDir folder;
    return QDir(folder.path()).filePath(QStringLiteral("product.dat"));
}

bool SameTexts(const ProductData::Texts& a, const ProductData::Texts& b) {
    return a.installedVersion == b.installedVersion && a.publicationYears == b.publicationYears &&
           a.releaseYear == b.releaseYear;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(InputFile());
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    const ProductData::Texts read = ProductData::read(InputFile(), ThisYear);

    // One whole record and a part of a second count as one record; anything else is no product data.
    const bool oneRecord =
        size >= size_t(ProductData::RecordSize) && size < 2 * size_t(ProductData::RecordSize);
    if (!oneRecord) {
        FUZZ_CHECK(read.installedVersion.isEmpty() && read.publicationYears.isEmpty() &&
                   read.releaseYear.isEmpty());
        FUZZ_CHECK(ProductData::decode(bytes, ThisYear).installedVersion.isEmpty());
        return 0;
    }
    const QByteArray record = bytes.left(ProductData::RecordSize);
    FUZZ_CHECK(SameTexts(read, ProductData::decode(record, ThisYear)));

    // Each text stays within its area, whatever its length byte claims.
    FUZZ_CHECK(read.installedVersion.size() <= ProductData::VersionField.size);
    FUZZ_CHECK(read.publicationYears.size() <= ProductData::YearsKept);
    FUZZ_CHECK(read.releaseYear.size() == 4);
    if (read.publicationYears.size() == 9)
        FUZZ_CHECK(read.releaseYear == read.publicationYears.right(4));
    else
        FUZZ_CHECK(read.releaseYear == QStringLiteral("2031"));

    // Scrambling is undone exactly, for any stored bytes.
    FUZZ_CHECK(ProductData::scramble(ProductData::unscramble(record)) == record);

    // What the writer makes of the texts read, the reader gives back unchanged.
    QString error;
    const std::optional<QByteArray> again =
        ProductData::encode({read.installedVersion, read.publicationYears, QString(), QString()}, &error);
    if (read.installedVersion.isEmpty()) {
        FUZZ_CHECK(!again && !error.isEmpty());
        return 0;
    }
    if (again) {
        FUZZ_CHECK(again->size() == ProductData::RecordSize);
        FUZZ_CHECK(SameTexts(ProductData::decode(*again, ThisYear), read));
    }
    return 0;
}
