/*
 * Checks the item list behind a text document without opening a window: how text is cut into
 * paragraphs, how neighbouring items are joined, and what clearing and the plain text style leave
 * behind. Each test builds its own document or style set, so no state passes from one to the next.
 * Items are mostly compared through Texts, and where paragraph breaks matter the joined result of
 * PlainText is compared too.
 */
#include "dialogs/TextDocument.h"

#include <QTest>

namespace {

// Gives one entry per item, not per paragraph, so a comparison also shows where the items are
// split.
QStringList Texts(const TTextDocument& document) {
    QStringList texts;
    for (const TTextItem& item : document.Items())
        texts << item.text;
    return texts;
}

} // namespace

class TextDocumentTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesBecomeParagraphs_data();
    void linesBecomeParagraphs();
    void linesTakeStyleAndParagraphStyle();
    void mergeJoinsOnlyWithinAParagraph();
    void clearKeepsStyles();
    void plainTextStyleIsSetAgain();
};

void TextDocumentTest::linesBecomeParagraphs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("paragraphs");

    QTest::newRow("one line") << "Dravelon" << QStringList{"Dravelon"};
    QTest::newRow("CR LF") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("lone LF") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("lone CR") << "a\rb" << QStringList{"a", "b"};
    // Only CR followed by LF counts as one break. Here LF ends "a" and the CR after it ends an
    // empty paragraph.
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    // CR LF, CR LF and LF are three breaks, hence four paragraphs with the middle two empty.
    QTest::newRow("empty lines kept") << "a\r\n\r\n\nb" << QStringList{"a", "", "", "b"};
    QTest::newRow("a final break ends an empty last line") << "a\r\n" << QStringList{"a", ""};
    QTest::newRow("empty text is one empty paragraph") << "" << QStringList{""};
    QTest::newRow("tabs and other controls stay") << "a\tb\fc" << QStringList{"a\tb\fc"};
}

void TextDocumentTest::linesBecomeParagraphs() {
    QFETCH(QString, text);
    QFETCH(QStringList, paragraphs);
    TTextDocument document;
    document.AddTextLines(text, 0, 0);
    QCOMPARE(Texts(document), paragraphs);
    for (const TTextItem& item : document.Items())
        QVERIFY(!item.continuesParagraph);
    // The kind of break is not remembered: "a\r\nb" comes back as "a\nb".
    QCOMPARE(document.PlainText(), paragraphs.join(u'\n'));
}

void TextDocumentTest::linesTakeStyleAndParagraphStyle() {
    TTextDocument document;
    // The two numbers differ so that swapping style and paragraph style would fail.
    document.AddTextLines(QStringLiteral("x\ny"), 3, 2);
    QCOMPARE(document.Items().size(), std::size_t(2));
    for (const TTextItem& item : document.Items()) {
        QCOMPARE(item.styleNo, 3);
        QCOMPARE(item.paraNo, 2);
    }
}

void TextDocumentTest::mergeJoinsOnlyWithinAParagraph() {
    TTextDocument document;
    std::vector<TTextItem>& items = document.Items();
    // The fields are style number, paragraph style number, whether the item continues the
    // paragraph, and text.
    items = {
        {0, 0, false, QStringLiteral("a")}, {0, 0, true, QStringLiteral("b")},
        {0, 0, true, QStringLiteral("c")},  {1, 0, true, QStringLiteral("d")},
        {0, 0, true, QStringLiteral("e")},  {0, 0, false, QStringLiteral("f")},
        {-1, 0, true, QStringLiteral("g")}, {-1, 0, true, QStringLiteral("h")},
        {0, 0, true, QStringLiteral("i")},
    };
    QVERIFY(document.MergeNeighbours());
    // Same style and continuing: joined; another style, a new paragraph or an item without text: apart.
    QCOMPARE(Texts(document), (QStringList{"abc", "d", "e", "f", "g", "h", "i"}));
    // A joined item keeps the flag of its first part, so "abc" still starts the paragraph.
    QCOMPARE(items[0].continuesParagraph, false);
    // The result tells whether anything was joined; a second pass finds nothing left to join.
    QVERIFY(!document.MergeNeighbours());
    // Items of style -1 add nothing to the plain text, so "g" and "h" are missing, and the only
    // break stands before "f".
    QCOMPARE(document.PlainText(), QStringLiteral("abcde\nfi"));
}

void TextDocumentTest::clearKeepsStyles() {
    TTextDocument document;
    // A new document already has style 0, so this one becomes style 1, and both must outlive
    // Clear.
    document.Styles().textStyles.push_back(TTextStyle{});
    document.AddTextLines(QStringLiteral("x"), 1, 0);
    document.Clear();
    QVERIFY(document.Items().empty());
    QCOMPARE(document.Styles().textStyles.size(), std::size_t(2));
}

void TextDocumentTest::plainTextStyleIsSetAgain() {
    TDocumentStyles styles;
    // This reference is read again after SetPlainTextStyle, which must therefore change the style
    // in place and not rebuild the list.
    TTextStyle& normal = styles.textStyles[0];
    QCOMPARE(normal.styleName, QStringLiteral("Normal text"));
    QCOMPARE(styles.paragraphStyles[0].styleName, QStringLiteral("Paragraph Style"));
    // Each value compared at the end is first set to something else, so a setting the call skips
    // is noticed.
    normal.fontName = QStringLiteral("Arial");
    normal.size = 14;
    normal.fontStyle = fsBold | fsItalic;
    normal.colour = Rgb(255, 0, 0);
    normal.unicode = false;
    styles.paragraphStyles[0].lineSpacing = 100;

    SetPlainTextStyle(styles);
    QCOMPARE(normal.fontName, QStringLiteral("Lucida Console"));
    QCOMPARE(normal.size, 10);
    QCOMPARE(normal.fontStyle, uint8_t(0));
    QCOMPARE(normal.colour, Rgb(0, 0, 0));
    QVERIFY(normal.unicode);
    QCOMPARE(styles.paragraphStyles[0].lineSpacing, 120);
}

QTEST_GUILESS_MAIN(TextDocumentTest)
#include "TextDocument_test.moc"
