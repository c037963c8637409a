/*
 * Checks a UTF-8 decoder that is looser than the standard about values but strict about structure.
 * The first set of rows gives texts that must decode, among them overlong and surrogate forms that
 * a standard decoder refuses. The second set gives bytes with a missing or wrong continuation,
 * where the result must be no value at all, not the part decoded so far.
 */
#include "text/Utf8.h"

#include <QTest>

class Utf8Test final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodes_data();
    void decodes();
    void failsWhole_data();
    void failsWhole();
};

void Utf8Test::decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // Empty input is a success with an empty text. It must stay distinct from the missing value
    // that reports a failure.
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("one-byte characters")
        << QByteArray("Dravelon 18\r\n\t~") << QStringLiteral("Dravelon 18\r\n\t~");
    // The length is given because a constructor that takes only the literal would stop at the zero
    // byte.
    QTest::newRow("zero byte is a character") << QByteArray("a\0b", 3) << QStringView(u"a\0b", 3).toString();
    QTest::newRow("two-byte Cyrillic")
        << QByteArray("\xD0\x9F\xD0\x94\xD0\x94 \xD1\x9E") << QString::fromUtf8("ПДД ў");
    QTest::newRow("three-byte characters")
        << QByteArray("\xE2\x82\xAC \xE2\x80\x93 \xE2\x84\x96") << QString::fromUtf8("€ – №");
    QTest::newRow("byte order mark stays a character")
        << QByteArray("\xEF\xBB\xBF\xD0\x90") << QStringView(u"\uFEFF\u0410").toString();
    QTest::newRow("highest three-byte character") << QByteArray("\xEF\xBF\xBF") << QString(QChar(0xFFFF));
    // The rule asks for continuation bytes only; what they hold is not looked at further.
    QTest::newRow("overlong zero is taken") << QByteArray("\xC0\x80") << QString(QChar(0));
    // 0x80 lacks bit 0x20, so it leads a two-byte sequence. Both bytes carry zero bits, which
    // gives U+0000, and the x is then read by itself.
    QTest::newRow("continuation byte as lead takes one more")
        << QByteArray("\x80\x80x") << QStringView(u"\0x", 2).toString();
    // The payload bits 0xD, 0x20 and 0 give 0xD000 + 0x800 = 0xD800. In the next row 0xF0 0x9F
    // 0x98 gives 0x7C0 + 0x18 = 0x07D8, and the two bytes 0x80 left over give U+0000.
    QTest::newRow("encoded surrogate stays one unit") << QByteArray("\xED\xA0\x80") << QString(QChar(0xD800));
    // A four-byte lead has bit 0x20 set: it reads as a three-byte lead and the character is cut to 16
    // bits; its fourth byte then leads a sequence of its own.
    QTest::newRow("four-byte lead cut to 16 bits")
        << QByteArray("\xF0\x9F\x98\x80\x80") << QStringView(u"\u07D8\0", 2).toString();
}

void Utf8Test::decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const std::optional<QString> decoded = Utf8ToWide(bytes);
    // QVERIFY leaves the function when it fails, so the dereference below is reached only with a
    // value.
    QVERIFY(decoded.has_value());
    QCOMPARE(*decoded, text);
}

void Utf8Test::failsWhole_data() {
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("two-byte sequence cut at the end") << QByteArray("text \xD0");
    QTest::newRow("three-byte sequence cut after its lead") << QByteArray("text \xE2");
    QTest::newRow("three-byte sequence cut after one continuation") << QByteArray("text \xE2\x82");
    QTest::newRow("bad continuation of a two-byte sequence") << QByteArray("\xD0\x41 rest");
    QTest::newRow("bad first continuation of a three-byte sequence") << QByteArray("\xE2\x41\xAC rest");
    QTest::newRow("bad last continuation of a three-byte sequence") << QByteArray("\xE2\x82\x41 rest");
    QTest::newRow("lead followed by a lead") << QByteArray("\xD0\xD0\x9F");
    // 0xCF asks for one continuation byte, but 0xF0 does not start with the bits 10, so such text
    // fails at its second byte.
    QTest::newRow("Cyrillic saved in code page 1251") << QByteArray("\xCF\xF0\xE0\xE2\xE8\xEB\xE0 \xC4\xC4");
    // The first three bytes pass as one character. The fourth, 0x80, then leads a pair and meets
    // the blank 0x20, which is no continuation.
    QTest::newRow("a four-byte character before plain text") << QByteArray("\xF0\x9F\x98\x80 ok");
    QTest::newRow("good text, bad last byte") << QByteArray("\xD0\x9F\xD0\x94\xD0\x94\xFF");
}

void Utf8Test::failsWhole() {
    QFETCH(QByteArray, bytes);
    QCOMPARE(Utf8ToWide(bytes), std::nullopt);
}

QTEST_GUILESS_MAIN(Utf8Test)
#include "Utf8_test.moc"
