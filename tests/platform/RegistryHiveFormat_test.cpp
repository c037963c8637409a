/*
 * Checks the translation between an in-memory registry hive and the text format of the Windows
 * registry editor, in both directions. Tables of rows feed most of the checks: one writes a value
 * and parses it back, one parses hand-written text in several encodings, and one holds texts that
 * must yield no hive at all. Further tests look at the written text for line width and the
 * spelling of names, and at keys of the greatest allowed depth. Hives are built in memory or
 * parsed from byte arrays, so nothing touches the disk and the tests share no state.
 */
#include "platform/RegistryHiveFormat.h"
#include "text/Cp1251.h"

#include <QTest>

namespace {

// Joins `depth` copies of `part` with backslashes: a depth of 3 gives k\k\k, so the number of
// levels equals the number of parts.
QString keyOfDepth(int depth, const QString& part = QStringLiteral("k")) {
    QStringList parts;
    for (int i = 0; i < depth; ++i)
        parts.append(part);
    return parts.join(u'\\');
}

// Puts the bytes FF FE before the text. The UTF-16 units are copied as they lie in memory, two
// bytes each, so the result agrees with its little-endian mark on a little-endian machine.
QByteArray utf16WithMark(const QString& text) {
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Sets type and bytes independently, so a row can pair them in ways the typed factories do not,
// such as a dword of three bytes.
RegValue raw(uint32_t type, const QByteArray& data) {
    RegValue value;
    value.type = type;
    value.data = data;
    return value;
}

} // namespace

class RegistryHiveFormatTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void readsRegistryEditorText_data();
    void readsRegistryEditorText();
    void rejectsDamagedText_data();
    void rejectsDamagedText();
    void wrapsLongByteListsLikeTheEditor();
    void keepsSpellingOfFirstWrite();
    void keysAsDeepAsWindowsAllow_data();
    void keysAsDeepAsWindowsAllow();
};

void RegistryHiveFormatTest::roundTrip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<RegValue>("value");

    QTest::newRow("dword") << "Lang" << RegValue::dword(0xDEADBEEF);
    QTest::newRow("dword zero") << "Zero" << RegValue::dword(0);
    QTest::newRow("text with escapes") << "Path" << RegValue::sz(R"(C:\Program Files\"Dravelon"\)");
    QTest::newRow("cyrillic text") << "Имя" << RegValue::sz(QStringLiteral("Сэрвіснае меню – «тэст»"));
    QTest::newRow("empty text") << "Empty" << RegValue::sz(QString());
    QTest::newRow("text with line break") << "Lines" << RegValue::sz(QStringLiteral("one\r\ntwo"));
    // A lone surrogate has no valid UTF-8 form, so a writer that put it into quoted text would
    // lose it. The row demands the same two bytes back.
    QTest::newRow("unpaired surrogate") << "Odd" << RegValue::sz(QString(QChar(0xD800)));
    // The explicit length of 2 keeps the zero byte: the data is the single UTF-16 unit for A, with
    // no terminating unit after it. Reading it back must not add one.
    QTest::newRow("text without terminator") << "Bare" << raw(RegType::Sz, QByteArray("A\0", 2));
    // The empty entry in the middle looks like the end of the list to a reader that stops at two
    // zeros in a row.
    QTest::newRow("multi string") << "Multi"
                                  << RegValue::multiSz(
                                         {QStringLiteral("VBOX - 1"), QString(), QStringLiteral("Ж")});
    QTest::newRow("empty multi string") << "None" << RegValue::multiSz({});
    QTest::newRow("binary") << "Bin" << raw(RegType::Binary, QByteArray("\x00\x01\xff\x80", 4));
    QTest::newRow("empty binary") << "NoBytes" << raw(RegType::Binary, QByteArray());
    QTest::newRow("expand text") << "Expand" << raw(RegType::ExpandSz, RegValue::sz("%HOME%").data);
    QTest::newRow("qword") << "Big" << raw(11, QByteArray(8, '\x7f'));
    // The dword notation stands for four bytes, so three bytes have to be written in some other
    // way to come back as three.
    QTest::newRow("dword of three bytes") << "Short" << raw(RegType::Dword, QByteArray("\x01\x02\x03", 3));
    QTest::newRow("huge type number") << "Odd type" << raw(0xFFFFFFFF, QByteArray("x"));
    QTest::newRow("long byte list") << "Long" << raw(RegType::Binary, QByteArray(500, '\x5a'));
    // An empty name addresses the default value of the key, which the text format spells as @ and
    // not as a quoted name.
    QTest::newRow("default value") << "" << RegValue::dword(5);
    QTest::newRow("name with quote and backslash") << R"(a"b\c)" << RegValue::dword(1);
}

// Sends one value through write and parse and compares type and bytes. The written text serves as
// the failure message, so a broken row shows what was produced.
void RegistryHiveFormatTest::roundTrip() {
    QFETCH(QString, name);
    QFETCH(RegValue, value);

    RegistryHive hive;
    hive.setValue(QStringLiteral("Software\\Test"), name, value);
    const QByteArray text = RegistryHiveFormat::write(hive, RootKey::CurrentUser);
    const auto back = RegistryHiveFormat::parse(text, RootKey::CurrentUser);
    QVERIFY2(back, text.constData());
    const RegValue* read = back->value(QStringLiteral("Software\\Test"), name);
    QVERIFY2(read, text.constData());
    QCOMPARE(read->type, value.type);
    QCOMPARE(read->data, value.data);
    // The parent "Software" is not listed as a key of its own: one value written must give exactly
    // one key with one value.
    QCOMPARE(back->keys().size(), 1);
    QCOMPARE(back->keys().first().values.size(), 1);
}

void RegistryHiveFormatTest::readsRegistryEditorText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<RegValue>("expected");

    // The digits of a dword are hexadecimal, so 00000101 is 257.
    QTest::newRow("crlf and blank lines")
        << QByteArray("Windows Registry Editor Version 5.00\r\n\r\n\r\n[HKEY_CURRENT_USER\\A\\B]\r\n"
                      "\"V\"=dword:00000101\r\n\r\n")
        << "V" << RegValue::dword(257);
    QTest::newRow("byte order mark and comment")
        << QByteArray("\xEF\xBB\xBFWindows Registry Editor Version 5.00\n; written by "
                      "hand\n[HKEY_CURRENT_USER\\A\\B]\n"
                      "\"V\"=\"x\"\n")
        << "V" << RegValue::sz("x");
    // A backslash at the end of a line joins the next one, whose indentation is ignored. The
    // joined bytes are A, a zero unit, B, a zero unit and the zero unit that ends the list.
    QTest::newRow("continued multi string")
        << QByteArray("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A\\B]\n"
                      "\"M\"=hex(7):41,00,00,00,\\\n  42,00,00,00,\\\n  00,00\n")
        << "M" << RegValue::multiSz({"A", "B"});
    // Plain hex without a type number means binary. The section is spelt a\b while the check asks
    // for A\B, so the row also relies on keys ignoring case.
    QTest::newRow("short root name and upper-case hex")
        << QByteArray("Windows Registry Editor Version 5.00\n[HKCU\\a\\b]\n\"V\"=HEX:0A,FF\n") << "V"
        << raw(RegType::Binary, QByteArray("\x0a\xff", 2));
    QTest::newRow("default value")
        << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A\\B]\n@=\"d\"\n") << ""
        << RegValue::sz("d");
    QTest::newRow("dword typed with fewer digits")
        << QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A\\B]\n\"V\"=dword:101\n")
        << "V" << RegValue::dword(257);
    QTest::newRow("dword of one digit on the last line")
        << QByteArray(
               "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\A\\B]\r\n\"V\"=DWORD:a\r\n")
        << "V" << RegValue::dword(10);
    QTest::newRow("utf-16le as the registry editor exports")
        << utf16WithMark(
               QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A\\B]\r\n"
                              "\"V\"=\"Сэрвіснае меню\"\r\n\r\n"))
        << "V" << RegValue::sz(QStringLiteral("Сэрвіснае меню"));
    QTest::newRow("regedit4 text in code page 1251")
        << WideToCp1251(QStringLiteral("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A\\B]\r\n\"V\"=\"Дравелон\"\r\n"))
        << "V" << RegValue::sz(QStringLiteral("Дравелон"));
    // Under the REGEDIT4 header string bytes are 8-bit text. In code page 1251 c1 and c2 are Б and
    // В, and the parsed value must hold them widened to UTF-16.
    QTest::newRow("regedit4 multi string of 8-bit text")
        << QByteArray("REGEDIT4\n\n[HKEY_CURRENT_USER\\A\\B]\n\"V\"=hex(7):41,00,c1,c2,00,00\n") << "V"
        << RegValue::multiSz({"A", QStringLiteral("БВ")});
    // Four 8-bit characters, %A% and its zero, become eight bytes of UTF-16.
    QTest::newRow("regedit4 expandable string of 8-bit text")
        << QByteArray("REGEDIT4\n\n[HKEY_CURRENT_USER\\A\\B]\n\"V\"=hex(2):25,41,25,00\n") << "V"
        << raw(RegType::ExpandSz, RegValue::sz("%A%").data);
    // Widening applies to string types alone: the same byte c1 in a binary value stays one byte.
    QTest::newRow("regedit4 binary stays bytes")
        << QByteArray("REGEDIT4\n\n[HKEY_CURRENT_USER\\A\\B]\n\"V\"=hex:c1,00\n") << "V"
        << raw(RegType::Binary, QByteArray("\xc1\x00", 2));
    // Both sections name the same key and both lines the same value, apart from case, so the
    // second line replaces the first.
    QTest::newRow("later line wins")
        << QByteArray(
               "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A\\B]\n\"V\"=dword:00000001\n"
               "[HKEY_CURRENT_USER\\a\\b]\n\"v\"=dword:00000002\n")
        << "V" << RegValue::dword(2);
}

// Every row stores its value under A\B, so the lookup path is fixed and the rows differ in text,
// name and expected value.
void RegistryHiveFormatTest::readsRegistryEditorText() {
    QFETCH(QByteArray, text);
    QFETCH(QString, name);
    QFETCH(RegValue, expected);

    const auto hive = RegistryHiveFormat::parse(text, RootKey::CurrentUser);
    QVERIFY(hive);
    const RegValue* value = hive->value(QStringLiteral("A\\B"), name);
    QVERIFY(value);
    QCOMPARE(value->type, expected.type);
    QCOMPARE(value->data, expected.data);
}

void RegistryHiveFormatTest::rejectsDamagedText_data() {
    QTest::addColumn<QByteArray>("text");

    const QByteArray head = "Windows Registry Editor Version 5.00\n\n";
    QTest::newRow("no header") << QByteArray("[HKEY_CURRENT_USER\\A]\n\"V\"=dword:00000001\n");
    QTest::newRow("value before any key") << head + "\"V\"=dword:00000001\n";
    QTest::newRow("other root") << head + "[HKEY_LOCAL_MACHINE\\A]\n";
    QTest::newRow("unclosed section") << head + "[HKEY_CURRENT_USER\\A\n";
    QTest::newRow("unclosed text") << head + "[HKEY_CURRENT_USER\\A]\n\"V\"=\"abc\n";
    // Nine hexadecimal digits do not fit into 32 bits.
    QTest::newRow("bad dword") << head + "[HKEY_CURRENT_USER\\A]\n\"V\"=dword:123456789\n";
    // Short dwords are accepted when the line is complete, as in dword:101 above. Here the line
    // has no end, so the four digits may be half of eight and must not be read as zero.
    QTest::newRow("dword cut short at the end of the file")
        << head + "[HKEY_CURRENT_USER\\A]\n\"V\"=dword:0000";
    QTest::newRow("dword without digits") << head + "[HKEY_CURRENT_USER\\A]\n\"V\"=dword:\n";
    // The byte d0 opens a two-byte UTF-8 character whose second byte never comes.
    QTest::newRow("utf-8 cut inside a character") << head + "[HKEY_CURRENT_USER\\A]\n\"V\"=\"\xd0";
    // The one extra byte is half a UTF-16 unit.
    QTest::newRow("utf-16 of odd length") << utf16WithMark(QString::fromLatin1(head)) + "[";
    // The section is closed properly, so the surrogate is the one reason to reject the text.
    QTest::newRow("utf-16 with an unpaired surrogate") << utf16WithMark(
        QString::fromLatin1(head) + QStringLiteral("[HKEY_CURRENT_USER\\A") + QChar(0xD800) + u']');
    QTest::newRow("utf-16 without its byte order mark") << utf16WithMark(QString::fromLatin1(head)).mid(2);
    QTest::newRow("regedit4 value before any key") << QByteArray("REGEDIT4\n\"V\"=dword:1\n");
    QTest::newRow("key deeper than Windows allows")
        << head + "[HKEY_CURRENT_USER\\" + keyOfDepth(RegistryHive::kMaxDepth + 1).toUtf8() + "]\n";
    QTest::newRow("key of 20 000 levels")
        << head + "[HKEY_CURRENT_USER\\" + keyOfDepth(20000).toUtf8() + "]\n";
    QTest::newRow("list ending in a comma") << head + "[HKEY_CURRENT_USER\\A]\n\"V\"=hex:01,02,\n";
    QTest::newRow("bad byte") << head + "[HKEY_CURRENT_USER\\A]\n\"V\"=hex:0g\n";
    QTest::newRow("continuation at end") << head + "[HKEY_CURRENT_USER\\A]\n\"V\"=hex:01,\\\n";
    QTest::newRow("stray line") << head + "[HKEY_CURRENT_USER\\A]\nhello\n";
    // The length is given because a plain C string would stop at the zero byte. There are 22 bytes
    // up to the first line break, then the zero and one more line break, 24 in all.
    QTest::newRow("zero byte") << head + QByteArray("[HKEY_CURRENT_USER\\A]\n\0\n", 24);
    QTest::newRow("invalid utf-8") << head + "[HKEY_CURRENT_USER\\\xff\xfe]\n";
    // The editor's notation for deleting a key has no meaning in a stored hive and is refused, not
    // skipped.
    QTest::newRow("deleting syntax") << head + "[-HKEY_CURRENT_USER\\A]\n";
}

void RegistryHiveFormatTest::rejectsDamagedText() {
    QFETCH(QByteArray, text);
    QVERIFY(!RegistryHiveFormat::parse(text, RootKey::CurrentUser));
}

void RegistryHiveFormatTest::wrapsLongByteListsLikeTheEditor() {
    RegistryHive hive;
    // The bytes are a multi string by type but have no zeros, so they reach the text as one long
    // list of bytes.
    hive.setValue(QStringLiteral("K"), QStringLiteral("V"), raw(RegType::MultiSz, QByteArray(300, 'A')));
    const QList<QByteArray> lines = RegistryHiveFormat::write(hive, RootKey::CurrentUser).split('\n');
    qsizetype continued = 0;
    for (const QByteArray& line : lines) {
        QVERIFY2(line.size() <= 80, line.constData());
        // The last line of the list carries no backslash, so twelve lines count as eleven here.
        if (line.endsWith('\\'))
            ++continued;
    }
    // 300 bytes at three characters each cannot fit on fewer than twelve lines of 80.
    QVERIFY(continued >= 11);
}

// Writes the same value twice in different case, then a subkey whose path is spelt in a third way.
// The data of the second write must win while key and value keep their first spelling, and the
// subkey must take over that spelling for its parent part.
void RegistryHiveFormatTest::keepsSpellingOfFirstWrite() {
    RegistryHive hive;
    hive.setValue(QStringLiteral("Software\\Velquor"), QStringLiteral("Name"), RegValue::dword(1));
    hive.setValue(QStringLiteral("SOFTWARE\\VELQUOR"), QStringLiteral("NAME"), RegValue::dword(2));
    hive.setValue(QStringLiteral("software\\velquor\\Sub"), QStringLiteral("x"), RegValue::dword(3));
    const QByteArray text = RegistryHiveFormat::write(hive, RootKey::CurrentUser);
    QVERIFY2(text.contains("[HKEY_CURRENT_USER\\Software\\Velquor]\n\"Name\"=dword:00000002\n"),
             text.constData());
    QVERIFY2(text.contains("[HKEY_CURRENT_USER\\Software\\Velquor\\Sub]\n"), text.constData());
    QVERIFY(!text.contains("VELQUOR"));
    QVERIFY(!text.contains("NAME"));
}

void RegistryHiveFormatTest::keysAsDeepAsWindowsAllow_data() {
    QTest::addColumn<QString>("path");

    QTest::newRow("512 levels") << keyOfDepth(RegistryHive::kMaxDepth);
    // The two trailing backslashes add only empty parts, which do not count as levels.
    QTest::newRow("512 levels, empty parts dropped")
        << keyOfDepth(RegistryHive::kMaxDepth) + QStringLiteral("\\\\");
    // Nearly as large as a hive may be, with a key whose every prefix is megabytes long: reading it
    // must cost in proportion to the text, not to the sum of its prefixes.
    QTest::newRow("512 levels of long names") << keyOfDepth(RegistryHive::kMaxDepth, QString(7000, u'x'));
}

// Parses two sections for the same deep path, the second under the short root name and in upper
// case, and expects them merged into one key. In the long-name row the path has 512 names of 7000
// characters and 511 separators, 3,584,511 characters, and the text holds it twice.
void RegistryHiveFormatTest::keysAsDeepAsWindowsAllow() {
    QFETCH(QString, path);
    const QByteArray text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\" + path.toUtf8() +
                            "]\n\"V\"=dword:00000001\n[HKCU\\" + path.toUpper().toUtf8() +
                            "]\n\"W\"=dword:2\n";
    const auto hive = RegistryHiveFormat::parse(text, RootKey::CurrentUser);
    QVERIFY(hive);
    QCOMPARE(hive->keys().size(), 1);
    // The key keeps the path of the first section, without its empty parts.
    QCOMPARE(hive->keys().first().path, RegistryHive::normalizedPath(path));
    QCOMPARE(hive->value(path, QStringLiteral("V"))->data, RegValue::dword(1).data);
    QCOMPARE(hive->value(path.toUpper(), QStringLiteral("w"))->data, RegValue::dword(2).data);
    // The parent exists for the sake of its subkey and holds nothing.
    const QString parent = RegistryHive::normalizedPath(path).section(u'\\', 0, -2);
    // The parent is found although keys() lists only the deepest key: it exists through its
    // subkey.
    QVERIFY(hive->keyExists(parent));
    QVERIFY(!hive->value(parent, QStringLiteral("V")));
}

QTEST_GUILESS_MAIN(RegistryHiveFormatTest)
#include "RegistryHiveFormat_test.moc"
