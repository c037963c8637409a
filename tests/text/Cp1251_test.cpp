/*
 * Checks the conversion between code page 1251 bytes and QString in both directions. Fixed samples
 * must convert to the expected text and back to the same bytes. Two loops then cover the table:
 * one compares the upper half with Qt's own converter where there is one, the other proves that no
 * two bytes share a character. The remaining rows pin the edges: the undefined byte 0x98 survives
 * both ways, while a character the code page lacks becomes one question mark, a loss that works in
 * one direction only.
 */
#include "text/Cp1251.h"

#include <QStringDecoder>
#include <QTest>

class Cp1251Test final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesKnownCharacters_data();
    void decodesKnownCharacters();
    void wholeTableMatchesIcu();
    void wholeTableRoundTrips();
    void undefinedByteIsKept_data();
    void undefinedByteIsKept();
    void outsideCharactersBecomeQuestionMarks_data();
    void outsideCharactersBecomeQuestionMarks();
};

void Cp1251Test::decodesKnownCharacters_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ascii with control characters")
        << QByteArray("A z\r\n\t~") << QStringLiteral("A z\r\n\t~");
    QTest::newRow("en dash") << QByteArray("\x96") << QStringLiteral("\u2013");
    QTest::newRow("em dash") << QByteArray("\x97") << QStringLiteral("\u2014");
    QTest::newRow("guillemets") << QByteArray("\xAB\xBB") << QStringLiteral("«»");
    QTest::newRow("numero sign") << QByteArray("\xB9") << QStringLiteral("№");
    QTest::newRow("short u") << QByteArray("\xA1\xA2") << QStringLiteral("Ўў");
    QTest::newRow("dotted i") << QByteArray("\xB2\xB3") << QStringLiteral("Іі");
    QTest::newRow("yo") << QByteArray("\xA8\xB8") << QStringLiteral("Ёё");
    QTest::newRow("euro and ellipsis") << QByteArray("\x88\x85") << QStringLiteral("€…");
    QTest::newRow("no-break space") << QByteArray("\xA0") << QStringLiteral("\u00A0");
    // These are the first and last capital and small letters of the block 0xC0 to 0xFF. Where char
    // is signed, 0xFF is -1, so a table lookup has to go through an unsigned value.
    QTest::newRow("alphabet ends") << QByteArray("\xC0\xDF\xE0\xFF") << QStringLiteral("АЯая");
    QTest::newRow("russian word") << QByteArray("\xCF\xF0\xE5\xE4\xF3\xEF\xF0\xE5\xE6\xE4\xE5\xED\xE8\xE5")
                                  << QStringLiteral("Предупреждение");
    QTest::newRow("belarusian word") << QByteArray("\xCF\xE0\xF6\xE2\xE5\xF0\xE4\xE6\xE0\xED\xED\xE5")
                                     << QStringLiteral("Пацверджанне");
    QTest::newRow("empty") << QByteArray() << QString();
}

void Cp1251Test::decodesKnownCharacters() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Cp1251ToWide(bytes), text);
    QCOMPARE(WideToCp1251(text), bytes);
}

void Cp1251Test::wholeTableMatchesIcu() {
    // An independent copy of the code page checks every entry of ours; the one byte the code page
    // leaves undefined, which such copies treat in different ways, is checked on its own below.
    QStringDecoder reference("windows-1251");
    // Whether Qt knows this code page depends on how it was built. Without it the comparison is
    // skipped and not failed, and the samples and the round trip still run.
    if (!reference.isValid())
        QSKIP("this Qt has no windows-1251 converter to compare with");
    for (int code = 0x80; code <= 0xFF; ++code) {
        if (code == 0x98)
            continue;
        // The count-and-character constructor makes a one-byte array for any value; the cast keeps
        // the bit pattern where char is signed.
        const QByteArray byte(1, static_cast<char>(code));
        const QString expected = reference(byte);
        // The loop has no data rows to name the failing case, so the message gives the byte in
        // hexadecimal.
        QVERIFY2(Cp1251ToWide(byte) == expected, qPrintable(QString::number(code, 16)));
    }
}

// Converts the bytes 1 to 0xFF as one text, 0x98 included, so each byte sits at index code - 1 and
// the position alone tells which byte a character came from.
void Cp1251Test::wholeTableRoundTrips() {
    QByteArray all;
    for (int code = 1; code <= 0xFF; ++code) {
        all.append(static_cast<char>(code));
    }
    const QString wide = Cp1251ToWide(all);
    // One byte has to give exactly one UTF-16 unit. The loop below relies on it when it uses one
    // index for both the bytes and the characters.
    QCOMPARE(wide.size(), all.size());
    // Every byte of the upper half is a character of its own, outside ASCII.
    for (qsizetype i = 0; i < wide.size(); ++i) {
        const auto code = static_cast<unsigned char>(all.at(i));
        if (code >= 0x80)
            QVERIFY2(wide.at(i).unicode() >= 0x80, qPrintable(QString::number(code, 16)));
        // indexOf returns the first place a character occurs. If the bytes at indexes 5 and 9
        // decoded alike, the search at 9 would return 5 and fail. This uniqueness is what makes
        // the way back unambiguous.
        QCOMPARE(wide.indexOf(wide.at(i)), i);
    }
    QCOMPARE(WideToCp1251(wide), all);
}

// The one byte the code page leaves undefined is not a reason to lose the whole text: it stays in
// place as the control character of the same number, and converts back to itself.
void Cp1251Test::undefinedByteIsKept_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("only the undefined byte") << QByteArray("\x98") << QStringLiteral("\u0098");
    QTest::newRow("undefined byte after text")
        << QByteArray("\xCF\xF0\xE8\x98") << QStringLiteral("\u041F\u0440\u0438\u0098");
    // The escape \x98 ends before the O because O is no hexadecimal digit; a letter from A to F
    // there would be taken into the escape.
    QTest::newRow("undefined byte before text") << QByteArray("\x98OK") << QStringLiteral("\u0098OK");
}

void Cp1251Test::undefinedByteIsKept() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Cp1251ToWide(bytes), text);
    QCOMPARE(WideToCp1251(text), bytes);
}

void Cp1251Test::outsideCharactersBecomeQuestionMarks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("latin with accent") << QStringLiteral("café") << QByteArray("caf?");
    // The first two letters have bytes of their own, 0xB4 and 0xAF, and must keep them: only the
    // missing letter is replaced, not the whole text.
    QTest::newRow("old letter yat beside kept ones") << QStringLiteral("ґЇ\u0462") << QByteArray("\xB4\xAF?");
    QTest::newRow("chinese") << QStringLiteral("中文") << QByteArray("??");
    QTest::newRow("character beyond the first plane") << QStringLiteral("a\U0001F697b") << QByteArray("a?b");
    // Half a pair with no partner counts as one character too, and the text ends right after it,
    // so a search for the second half must not run past the end.
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) << QByteArray("?");
}

void Cp1251Test::outsideCharactersBecomeQuestionMarks() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(WideToCp1251(text), bytes);
}

QTEST_APPLESS_MAIN(Cp1251Test)
#include "Cp1251_test.moc"
