/*
 * Checks how the product data file is written and read back. The file holds one record with fields
 * for version, years, product and edition, each a scrambled text in an area of fixed size with a
 * length byte. Some tests let write() make the file and read() load it; others build records by
 * hand with storeField() and pass them to read() or decode(). init() gives each data row an empty
 * temporary folder, so no file carries over to the next.
 */
#include "session/HiddenNames.h"
#include "startup/ProductData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ProductData;

namespace {

// Passed to the reader as the current year. It differs from the years in the records, so a release
// year of 2031 shows that the reader fell back on it.
constexpr int ThisYear = 2031;

// Scrambles the way the file format describes it, independently of the writer: every field restarts the
// stream, and each stored byte is chained to the stored byte before it.
void storeField(QByteArray& record, FieldArea area, const QByteArray& plain, int lengthByte) {
    FieldStream stream;
    uint8_t previous = 0;
    for (int i = 0; i < plain.size(); ++i) {
        // Undoing this takes the same values: plain = stored ^ stream byte ^ previous stored byte.
        // The first byte has 0 as its predecessor.
        const auto stored =
            static_cast<uint8_t>(stream.next() ^ static_cast<uint8_t>(plain.at(i)) ^ previous);
        record[area.offset + i] = static_cast<char>(stored);
        previous = stored;
    }
    // The length is stored unscrambled and need not match the text, so a test can claim a length
    // that runs past the area.
    record[area.lengthOffset()] = static_cast<char>(lengthByte);
}

// Product and edition stay zero bytes, lengths included; the tests that use this record look only
// at what comes from version and years.
QByteArray recordWith(const QByteArray& version, const QByteArray& years) {
    QByteArray record(RecordSize, '\0');
    storeField(record, VersionField, version, version.size());
    storeField(record, YearsField, years, years.size());
    return record;
}

} // namespace

class ProductDataTest final : public QObject {
    Q_OBJECT

private:
    QString dataPath() const { return m_dir.filePath(HiddenNames::productDataFile()); }
    // Opening with WriteOnly alone also truncates. The file is flushed and closed when it goes out
    // of scope, before the test reads it.
    void putFile(const QByteArray& bytes) const {
        QFile file(dataPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    std::unique_ptr<QTemporaryDir> m_temp;
    QDir m_dir;

private Q_SLOTS:
    void init() {
        // The assignment deletes the folder of the previous row with its files. m_dir must be set
        // again afterwards, as it still holds the old path.
        m_temp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temp->isValid());
        m_dir = QDir(m_temp->path());
    }

    void writerRoundTrip_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("years");
        QTest::addColumn<QString>("releaseYear");

        QTest::newRow("the shipped texts") << "18.1.4"
                                           << "2019-2020"
                                           << "2020";
        // Sixteen characters, the most the version area holds; writerRefuses has a row with 17.
        QTest::newRow("version filling its area") << "18.1.4.1234-beta"
                                                  << "2019-2020"
                                                  << "2020";
        // Code page 1251 stores each of these characters in one byte, the long dash included, so
        // the years count as nine characters and give "2020".
        QTest::newRow("Cyrillic letters") << "18.1 бета"
                                          << "2019–2020"
                                          << "2020";
        QTest::newRow("single year takes this year") << "18.1.4"
                                                     << "2019"
                                                     << "2031";
        // Ten characters are still kept in full, but a release year is taken only from a text of
        // exactly nine, so this year takes its place.
        QTest::newRow("ten characters of years") << "18.1.4"
                                                 << "2019-2020г"
                                                 << "2031";
        QTest::newRow("no years at all") << "18.1.4"
                                         << ""
                                         << "2031";
    }

    void writerRoundTrip() {
        QFETCH(QString, version);
        QFETCH(QString, years);
        QFETCH(QString, releaseYear);

        QString error;
        QVERIFY2(write(m_dir.path(), {version, years, "Dravelon", "PDD-BY"}, &error), qPrintable(error));
        QCOMPARE(QFileInfo(dataPath()).size(), RecordSize);

        const Texts texts = read(dataPath(), ThisYear);
        QCOMPARE(texts.installedVersion, version);
        QCOMPARE(texts.publicationYears, years);
        QCOMPARE(texts.releaseYear, releaseYear);
    }

    void fieldsShareOneStream() {
        // The same text stores the same bytes in every field, because each field restarts the stream.
        const std::optional<QByteArray> record = encode({"2019", "2019", "2019", "2019"}, nullptr);
        QVERIFY(record.has_value());
        const QByteArray inVersion = record->mid(VersionField.offset, 4);
        QCOMPARE(record->mid(YearsField.offset, 4), inVersion);
        QCOMPARE(record->mid(ProductField.offset, 4), inVersion);
        QCOMPARE(record->mid(EditionField.offset, 4), inVersion);
        // Stored bytes are not the plain ones.
        QVERIFY(inVersion != QByteArray("2019"));
    }

    void readsHandMadeRecord() {
        // A record made by the rule alone, with a run of equal letters that only the chain of stored
        // bytes tells apart from each other.
        putFile(recordWith("18.1.4 aaaa", "2019-2020"));
        const Texts texts = read(dataPath(), ThisYear);
        QCOMPARE(texts.installedVersion, QStringLiteral("18.1.4 aaaa"));
        QCOMPARE(texts.publicationYears, QStringLiteral("2019-2020"));
        QCOMPARE(texts.releaseYear, QStringLiteral("2020"));
    }

    // The number of whole records decides: 200 / 124 and 247 / 124 both give 1 and are read, while
    // 248 / 124 gives 2 and 123 / 124 gives 0, and both yield an empty version.
    void fileShape_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("version");

        QTest::newRow("one record") << 124 << "18.1.4";
        QTest::newRow("one record and some bytes") << 200 << "18.1.4";
        QTest::newRow("one byte short of two records") << 247 << "18.1.4";
        QTest::newRow("two records") << 248 << "";
        QTest::newRow("one byte short of a record") << 123 << "";
        QTest::newRow("empty file") << 0 << "";
    }

    void fileShape() {
        QFETCH(int, size);
        QFETCH(QString, version);

        QByteArray bytes = recordWith("18.1.4", "2019-2020");
        // Sizes up to 124 cut the record at its end; longer ones are padded, with 76 bytes for a
        // size of 200.
        bytes = size <= bytes.size() ? bytes.left(size) : bytes + QByteArray(size - bytes.size(), 'x');
        putFile(bytes);
        QCOMPARE(read(dataPath(), ThisYear).installedVersion, version);
    }

    void missingData_data() {
        QTest::addColumn<QString>("situation");

        QTest::newRow("no file") << "none";
        QTest::newRow("directory of that name") << "directory";
        QTest::newRow("version length zero") << "empty version";
        QTest::newRow("record of zero bytes") << "zeros";
    }

    void missingData() {
        QFETCH(QString, situation);

        // The situation "none" matches no branch and leaves the folder empty.
        if (situation == "directory")
            QVERIFY(m_dir.mkdir(HiddenNames::productDataFile()));
        else if (situation == "empty version")
            putFile(recordWith("", "2019-2020"));
        else if (situation == "zeros")
            putFile(QByteArray(RecordSize, '\0'));

        const Texts texts = read(dataPath(), ThisYear);
        QVERIFY(texts.installedVersion.isEmpty());
    }

    // On a file system that tells case apart, opening dataPath() directly would not find this
    // file, so read() has to match the folder's names without regard to case.
    void nameIgnoresCase() {
        // Folders copied from Windows media may carry the name in another case.
        QFile file(m_dir.filePath(HiddenNames::productDataFile().toUpper()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(recordWith("18.1.4", "2019-2020"));
        // QFile buffers what is written, so the file is closed before read() opens it.
        file.close();
        QCOMPARE(read(dataPath(), ThisYear).installedVersion, QStringLiteral("18.1.4"));
    }

    void lengthBeyondArea_data() {
        QTest::addColumn<int>("versionLength");
        QTest::addColumn<int>("yearsLength");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("years");
        QTest::addColumn<QString>("releaseYear");

        // The version is cut to its area of 16 characters, so lengths 17 and 255 give the same
        // text.
        QTest::newRow("version one past its area") << 17 << 9 << "0123456789ABCDEF"
                                                   << "2019-2020"
                                                   << "2020";
        QTest::newRow("version length 255") << 255 << 9 << "0123456789ABCDEF"
                                            << "2019-2020"
                                            << "2020";
        // At most ten characters of the years are kept: lengths 18, 19 and 255 all give
        // "2019-2020a". That is ten characters and not nine, so the release year is 2031.
        QTest::newRow("years one past its area") << 6 << 19 << "012345"
                                                 << "2019-2020a"
                                                 << "2031";
        QTest::newRow("years length 255") << 6 << 255 << "012345"
                                          << "2019-2020a"
                                          << "2031";
        QTest::newRow("years within area, longer than kept") << 6 << 18 << "012345"
                                                             << "2019-2020a"
                                                             << "2031";
    }

    void lengthBeyondArea() {
        QFETCH(int, versionLength);
        QFETCH(int, yearsLength);
        QFETCH(QString, version);
        QFETCH(QString, years);
        QFETCH(QString, releaseYear);

        // Both areas are full of text, so reading past an area would show its length byte as a letter.
        QByteArray record(RecordSize, '\0');
        storeField(record, VersionField, "0123456789ABCDEF", versionLength);
        storeField(record, YearsField, "2019-2020abcdefgh", yearsLength);
        // The byte right after the years' length byte, in the part the menu does not use.
        record[YearsField.lengthOffset() + 1] = 'Z';

        const Texts texts = decode(record, ThisYear);
        QCOMPARE(texts.installedVersion, version);
        QCOMPARE(texts.publicationYears, years);
        QCOMPARE(texts.releaseYear, releaseYear);
    }

    void bytesPastAreaAreNeverDecoded() {
        // The byte after the years' length byte is made to decode, were the reader to run on past the
        // area, to 0x98, which code page 1251 lacks and which would spoil the whole text.
        QByteArray record(RecordSize, '\0');
        storeField(record, VersionField, "18.1.4", 6);
        storeField(record, YearsField, "2019-2020abcdefgh", 255);
        FieldStream stream;
        uint8_t g = 0;
        // Draws size + 2 stream bytes: one for each byte of the area, one for the place of the
        // length byte and one for the byte after it. g ends as the last of these.
        for (int i = 0; i <= YearsField.size + 1; ++i)
            g = stream.next();
        const auto before = static_cast<uint8_t>(record.at(YearsField.lengthOffset()));
        // A reader running on would compute stored ^ g ^ before, and both g and before cancel out,
        // which leaves 0x98.
        record[YearsField.lengthOffset() + 1] = static_cast<char>(0x98 ^ g ^ before);

        const Texts texts = decode(record, ThisYear);
        QCOMPARE(texts.installedVersion, QStringLiteral("18.1.4"));
        QCOMPARE(texts.publicationYears, QStringLiteral("2019-2020a"));
    }

    void releaseYear_data() {
        QTest::addColumn<QString>("years");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<QString>("releaseYear");

        // Nine characters give the last four, from index 5 on, without a check for digits:
        // "abcdefghi" gives "fghi". Other lengths give the current year, padded with zeros to four
        // digits.
        QTest::newRow("nine characters") << "2019-2020" << 2031 << "2020";
        QTest::newRow("nine characters, any kind") << "abcdefghi" << 2031 << "fghi";
        QTest::newRow("eight characters") << "2019-202" << 2031 << "2031";
        QTest::newRow("ten characters") << "2019-20201" << 2031 << "2031";
        QTest::newRow("empty") << "" << 2031 << "2031";
        QTest::newRow("current year in four digits") << "" << 987 << "0987";
    }

    void releaseYear() {
        QFETCH(QString, years);
        QFETCH(int, currentYear);
        QFETCH(QString, releaseYear);

        QCOMPARE(releaseYearOf(years, currentYear), releaseYear);
    }

    // Each row breaks one rule and keeps the other three texts acceptable, so a refusal can be
    // traced to that one text. Empty years are no such case: writerRoundTrip expects them to be
    // written.
    void writerRefuses_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("years");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("edition");

        QTest::newRow("empty version") << ""
                                       << "2019-2020"
                                       << "Dravelon"
                                       << "PDD-BY";
        QTest::newRow("version of 17 characters") << "18.1.4.1234567890"
                                                  << "2019-2020"
                                                  << "Dravelon"
                                                  << "PDD-BY";
        QTest::newRow("years of 11 characters") << "18.1.4"
                                                << "2019-2020 г"
                                                << "Dravelon"
                                                << "PDD-BY";
        QTest::newRow("letter outside code page 1251") << "18.1 漢"
                                                       << "2019-2020"
                                                       << "Dravelon"
                                                       << "PDD-BY";
        QTest::newRow("product of 25 characters") << "18.1.4"
                                                  << "2019-2020" << QString(25, 'D') << "PDD-BY";
        QTest::newRow("edition of 11 characters") << "18.1.4"
                                                  << "2019-2020"
                                                  << "Dravelon"
                                                  << "PDD-BY-1234";
    }

    void writerRefuses() {
        QFETCH(QString, version);
        QFETCH(QString, years);
        QFETCH(QString, product);
        QFETCH(QString, edition);

        QString error;
        QVERIFY(!write(m_dir.path(), {version, years, product, edition}, &error));
        QVERIFY(!error.isEmpty());
        // init() left the folder empty, so a file found here could come only from the refused
        // write().
        QVERIFY(!QFileInfo::exists(dataPath()));
    }

    // The old 300 bytes amount to two whole records. If the new record only overwrote the start,
    // the size would stay 300 and read() would give an empty version, as fileShape expects for two
    // records.
    void writerReplacesWholeFile() {
        putFile(QByteArray(300, 'x'));
        QString error;
        QVERIFY2(write(m_dir.path(), {"18.1.4", "2019-2020", "Dravelon", "PDD-BY"}, &error),
                 qPrintable(error));
        QCOMPARE(QFileInfo(dataPath()).size(), RecordSize);
        QCOMPARE(read(dataPath(), ThisYear).installedVersion, QStringLiteral("18.1.4"));
    }
};

QTEST_GUILESS_MAIN(ProductDataTest)
#include "ProductData_test.moc"
