/*
 * Checks how addresses in a TTextDocument become link items and turn back into plain text, and
 * which style entries they get. AddHyperlinks() cuts an item into plain and link pieces and asks a
 * chooser for the link's style; RemoveHyperlinks() goes the other way and joins the pieces again.
 * The usual chooser rests on ChooseLinkStyle(), which finds a fitting entry in the style table or
 * appends one, so the table is state that successive calls share. Tests compare either the item
 * lists themselves or the readable form that Pieces() makes of them.
 */
#include "dialogs/Hyperlinks.h"
#include "dialogs/LinkStyle.h"

#include <QTest>

namespace {

/// A document with one paragraph of style 0 per line.
TTextDocument Document(const QStringList& lines) {
    TTextDocument document;
    for (const QString& line : lines)
        document.AddTextLines(line, 0, 0);
    return document;
}

bool IsLink(const TTextDocument& document, const TTextItem& item) {
    // IsText() has to come first: items without text carry negative style numbers, which would be
    // huge as an index. For a text item whose style the table lacks, at() throws, so such
    // documents are not passed to this helper.
    return item.IsText() && document.Styles().textStyles.at(std::size_t(item.styleNo)).hyperlink;
}

/// The items' texts, links written as [[text]], a new paragraph as a leading "¶".
QStringList Pieces(const TTextDocument& document) {
    QStringList pieces;
    for (const TTextItem& item : document.Items()) {
        QString piece = IsLink(document, item) ? "[[" + item.text + "]]" : item.text;
        // The first item starts a paragraph too but gets no mark. It is recognised by its address,
        // which works because the loop goes over references.
        if (!item.continuesParagraph && &item != &document.Items().front())
            piece.prepend(QString::fromUtf8("¶"));
        pieces << piece;
    }
    return pieces;
}

QStringList LinkTexts(const TTextDocument& document) {
    QStringList links;
    for (const TTextItem& item : document.Items()) {
        if (IsLink(document, item))
            links << item.text;
    }
    return links;
}

/// The chooser both viewers use, over the document's own table.
bool Add(TTextDocument& document) {
    // The chooser is made from the very table the document's items refer to; new entries have to
    // land there for the new style numbers to mean anything.
    return AddHyperlinks(document, LinkStyleChooser(document.Styles()));
}

bool Remove(TTextDocument& document) {
    return RemoveHyperlinks(document, LinkStyleChooser(document.Styles()));
}

TTextStyle Bold(TTextStyle style) {
    // Adds the bit and keeps the others, so a link made bold stays underlined.
    style.fontStyle |= fsBold;
    return style;
}

// Six lines, four of which hold addresses, one of them three: six links in four items. The last
// line has near misses that must stay plain.
const QStringList kLinksText = {
    QStringLiteral("Сайт: http://www.velquor.by — новости, статьи."),
    QString(),
    QStringLiteral("info@velquor.by"),
    QStringLiteral("https://vk.com/velquor.pdd"),
    QStringLiteral("(www.velquor.by/pdd/resp/), \"ftp.velquor.by\"; mailto:info@velquor.by!"),
    QStringLiteral("Без ссылок: Readme.txt, www. и http://localhost/"),
};

} // namespace

// The tests share no state: they build their own documents and tables, and nothing needs a window.
class HyperlinksTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cutsAtLinks_data();
    void cutsAtLinks();
    void textlessDocumentsUnchanged_data();
    void textlessDocumentsUnchanged();
    void newItemsCopyTheConvertedItem();
    void otherItemsAndParagraphsKeepTheirPlace();
    void secondAddChangesNothing();
    void removeAfterAddGivesItemsBack();
    void styleTableDoesNotGrow_data();
    void styleTableDoesNotGrow();
    void chooserAnsweringCurrentStyleSplitsNothing();
    void walkRunsBackwards();
    void slicesGiveWhatTheWholeGives_data();
    void slicesGiveWhatTheWholeGives();
    void removeLeavesPlainItemsAlone();

    void linkStyleLooks();
    void plainStyleTakesWindowTextColour();
    void equalEntryIsReused_data();
    void equalEntryIsReused();
    void unknownStyleIsAnsweredUnchanged();
};

void HyperlinksTest::cutsAtLinks_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("pieces");

    // For lines in which nothing is a link: the one piece is the line itself.
    const auto same = [](const QString& line) { return QStringList{line}; };
    QTest::newRow("no address") << "Правила дорожного движения." << same("Правила дорожного движения.");
    QTest::newRow("bare prefix") << "see www. now" << same("see www. now");
    // After the prefix the word still needs a full stop, and this host name has none.
    QTest::newRow("prefix without a full stop") << "http://localhost/ only" << same("http://localhost/ only");
    QTest::newRow("file name with an extension") << "open Readme.txt first" << same("open Readme.txt first");
    // The prefix is recognised whatever its case, while the link keeps the letters as they were
    // typed.
    QTest::newRow("capitals kept as written")
        << "Site: HTTP://WWW.VELQUOR.BY now" << QStringList{"Site: ", "[[HTTP://WWW.VELQUOR.BY]]", " now"};
    // A full stop does not end a word, so the one that closes the sentence belongs to the link.
    QTest::newRow("sentence-final full stop stays in the link")
        << "Visit www.velquor.by." << QStringList{"Visit ", "[[www.velquor.by.]]"};
    QTest::newRow("exclamation and question marks stay in the link")
        << "www.velquor.by! ok? info@velquor.by?"
        << QStringList{"[[www.velquor.by!]]", " ok? ", "[[info@velquor.by?]]"};
    QTest::newRow("round brackets left out")
        << "(http://www.velquor.by)" << QStringList{"(", "[[http://www.velquor.by]]", ")"};
    QTest::newRow("straight quotation marks left out")
        << "\"www.velquor.by\" and 'ftp.velquor.by'"
        << QStringList{"\"", "[[www.velquor.by]]", "\" and '", "[[ftp.velquor.by]]", "'"};
    QTest::newRow("angle brackets left out")
        << "<info@velquor.by>" << QStringList{"<", "[[info@velquor.by]]", ">"};
    // The separator and the blank after it form one plain piece between the links, not a piece per
    // character.
    QTest::newRow("comma and semicolon left out")
        << "www.a.by; www.b.by," << QStringList{"[[www.a.by]]", "; ", "[[www.b.by]]", ","};
    QTest::newRow("typographic quotation marks left out")
        << QString::fromUtf8("“www.velquor.by” ‘ftp.velquor.by’")
        << QStringList{QString::fromUtf8("“"), "[[www.velquor.by]]", QString::fromUtf8("” ‘"),
                       "[[ftp.velquor.by]]", QString::fromUtf8("’")};
    QTest::newRow("guillemets stay in the word, which is then no address")
        << QString::fromUtf8("«www.velquor.by»") << same(QString::fromUtf8("«www.velquor.by»"));
    QTest::newRow("square brackets stay in the word") << "[www.velquor.by]" << same("[www.velquor.by]");
    QTest::newRow("tab does not end a word") << "Site:\twww.velquor.by" << same("Site:\twww.velquor.by");
    QTest::newRow("colon does not end a word") << "сайт:www.velquor.by" << same("сайт:www.velquor.by");
    QTest::newRow("e-mail address") << "write to info@velquor.by"
                                    << QStringList{"write to ", "[[info@velquor.by]]"};
    // A word with two at signs is left plain as a whole; the part after the first one is not tried
    // by itself.
    QTest::newRow("e-mail with a second at sign")
        << "write to a@b@velquor.by" << same("write to a@b@velquor.by");
    // No empty piece is put in front of a link that opens the line, nor behind one that ends it.
    QTest::newRow("text starts with a link")
        << "www.velquor.by is ours" << QStringList{"[[www.velquor.by]]", " is ours"};
    QTest::newRow("link alone") << "info@velquor.by" << QStringList{"[[info@velquor.by]]"};
    QTest::newRow("two links separated by a comma and a blank")
        << "http://a.by, http://b.by" << QStringList{"[[http://a.by]]", ", ", "[[http://b.by]]"};
    QTest::newRow("blanks around kept as plain pieces")
        << "  www.velquor.by  " << QStringList{"  ", "[[www.velquor.by]]", "  "};
    QTest::newRow("Cyrillic around") << "Сайт: http://www.velquor.by — новости"
                                     << QStringList{"Сайт: ", "[[http://www.velquor.by]]", " — новости"};
    // Question mark, equals sign and ampersand do not end a word; the blank does.
    QTest::newRow("query string is one word")
        << "https://pravo.by/document/?guid=3871&p0=P30500551 |"
        << QStringList{"[[https://pravo.by/document/?guid=3871&p0=P30500551]]", " |"};
}

void HyperlinksTest::cutsAtLinks() {
    QFETCH(QString, line);
    QFETCH(QStringList, pieces);
    TTextDocument document = Document({line});
    const bool changed = Add(document);

    QCOMPARE(Pieces(document), pieces);
    // A single piece counts as a change when it is a link: the item was not cut, but its style was
    // replaced.
    QCOMPARE(changed, pieces.size() > 1 || pieces.front().startsWith("[["));
    // The pieces stay on the line: all but the first continue its paragraph, in the old style or the link
    // style.
    const int linkStyle = ChooseLinkStyle(document.Styles(), 0, true);
    // linkStyle is asked for after the conversion. Where the line has a link, the entry already
    // exists and is found again; otherwise a new entry is added that no item uses, and the pieces
    // are compared with style 0.
    for (std::size_t i = 0; i < document.Items().size(); ++i) {
        const TTextItem& item = document.Items()[i];
        QCOMPARE(item.continuesParagraph, i > 0);
        QCOMPARE(item.styleNo, IsLink(document, item) ? linkStyle : 0);
    }
}

void HyperlinksTest::textlessDocumentsUnchanged_data() {
    QTest::addColumn<bool>("withOtherItems");
    QTest::newRow("empty document") << false;
    QTest::newRow("only items that hold no text") << true;
}

void HyperlinksTest::textlessDocumentsUnchanged() {
    QFETCH(bool, withOtherItems);
    TTextDocument document;
    if (withOtherItems) {
        // What such an item carries is not text, even when it looks like an address.
        document.Items().push_back(TTextItem{-1, 0, false, QStringLiteral("www.velquor.by")});
        // Negative style numbers mark items that are not text, and -1 is not the only one.
        document.Items().push_back(TTextItem{-5, 0, false, QString()});
    }
    const std::vector<TTextItem> before = document.Items();
    QVERIFY(!Add(document));
    QVERIFY(!Remove(document));
    QVERIFY(document.Items() == before);
    // The table still has its single first entry, so no style was added on the way.
    QCOMPARE(document.Styles().textStyles.size(), std::size_t(1));
}

void HyperlinksTest::newItemsCopyTheConvertedItem() {
    TTextDocument document;
    // Style 1 is the bold twin of style 0 and paragraph style 1 is a wide one, so that new items
    // that fell back to 0 would be noticed.
    document.Styles().textStyles.push_back(Bold(document.Styles().textStyles[0]));
    document.Styles().paragraphStyles.push_back(TParagraphStyle{QStringLiteral("Wide"), 150});
    document.Items().push_back(TTextItem{0, 1, false, QStringLiteral("Site: ")});
    // This item continues a paragraph and will be cut into four: link, plain, link, plain.
    document.Items().push_back(
        TTextItem{1, 1, true, QStringLiteral("www.velquor.by and info@velquor.by ok")});

    QVERIFY(Add(document));

    const int boldLink = int(document.Styles().textStyles.size()) - 1;
    // Both links come from the same bold style, so they share one new entry after 0 and 1.
    QCOMPARE(boldLink, 2);
    // Asking again for the link style of bold text must lead to an equal entry.
    QVERIFY(document.Styles().textStyles[2].SameStyleAs(
        document.Styles().textStyles[std::size_t(ChooseLinkStyle(document.Styles(), 1, true))]));
    // The link adds the underline to the bold it started from instead of replacing it.
    QCOMPARE(document.Styles().textStyles[2].fontStyle, uint8_t(fsBold | fsUnderline));
    // The fields are text style, paragraph style, whether the item continues a paragraph, and the
    // text. The plain pieces keep style 1, and the item in front is untouched.
    const std::vector<TTextItem> expected = {
        {0, 1, false, QStringLiteral("Site: ")}, {boldLink, 1, true, QStringLiteral("www.velquor.by")},
        {1, 1, true, QStringLiteral(" and ")},   {boldLink, 1, true, QStringLiteral("info@velquor.by")},
        {1, 1, true, QStringLiteral(" ok")},
    };
    QVERIFY(document.Items() == expected);
}

void HyperlinksTest::otherItemsAndParagraphsKeepTheirPlace() {
    TTextDocument document = Document({"a www.a.by b", "plain"});
    // An item without text between the two lines, at index 1.
    document.Items().insert(document.Items().begin() + 1, TTextItem{-1, 0, false, QString()});
    document.AddTextLines(QStringLiteral("www.c.by"), 0, 0);

    QVERIFY(Add(document));
    QCOMPARE(Pieces(document),
             (QStringList{"a ", "[[www.a.by]]", " b", QString::fromUtf8("¶"), QString::fromUtf8("¶plain"),
                          QString::fromUtf8("¶[[www.c.by]]")}));
    // The first line became three pieces, which moved this item from index 1 to 3 without changing
    // it.
    QCOMPARE(document.Items()[3].styleNo, -1);
    // The item without text still counts as a paragraph and gives the empty line in the middle.
    QCOMPARE(document.PlainText(), QStringLiteral("a www.a.by b\n\nplain\nwww.c.by"));
}

void HyperlinksTest::secondAddChangesNothing() {
    TTextDocument document = Document(kLinksText);
    QVERIFY(Add(document));
    const std::vector<TTextItem> once = document.Items();
    const std::size_t styles = document.Styles().textStyles.size();

    // The link items are looked at again, but the chooser answers a link style with itself, so
    // there is nothing to cut or restyle.
    QVERIFY(!Add(document));
    QVERIFY(document.Items() == once);
    QCOMPARE(document.Styles().textStyles.size(), styles);
}

void HyperlinksTest::removeAfterAddGivesItemsBack() {
    TTextDocument document = Document(kLinksText);
    const std::vector<TTextItem> original = document.Items();
    QVERIFY(Add(document));
    const std::vector<TTextItem> linked = document.Items();
    QCOMPARE(LinkTexts(document),
             (QStringList{"http://www.velquor.by", "info@velquor.by", "https://vk.com/velquor.pdd",
                          "www.velquor.by/pdd/resp/", "ftp.velquor.by", "mailto:info@velquor.by!"}));

    QVERIFY(Remove(document));
    // Equality needs two things: the pieces of a line are joined into one item again, and their
    // plain style is entry 0 itself, not an equal copy further down the table.
    QVERIFY(document.Items() == original);
    QVERIFY(!Remove(document));

    // Converting once more gives the same items, style numbers included, so the link entry was
    // found again and not added anew.
    QVERIFY(Add(document));
    QVERIFY(document.Items() == linked);
}

void HyperlinksTest::styleTableDoesNotGrow_data() {
    QTest::addColumn<uint32_t>("windowText");
    QTest::addColumn<int>("tableSize");
    // With the window text as black as style 0, plain text turns back into style 0 itself.
    QTest::newRow("window text black") << Rgb(0, 0, 0) << 2;
    // Otherwise the first removal adds the plain style once, and later runs find it.
    QTest::newRow("window text grey") << Rgb(64, 64, 64) << 3;
}

// Repeats removing and adding as a user may do by switching links on and off. With grey window
// text the table settles at three: style 0, the link and the grey plain style, which leads back to
// the same link.
void HyperlinksTest::styleTableDoesNotGrow() {
    QFETCH(uint32_t, windowText);
    QFETCH(int, tableSize);
    TTextDocument document = Document(kLinksText);
    document.Styles().windowTextColour = windowText;
    for (int run = 0; run < 4; ++run) {
        Remove(document);
        Add(document);
        Remove(document);
    }
    QCOMPARE(int(document.Styles().textStyles.size()), tableSize);
    // Entries added at run time are told apart from the table's own by this mark.
    for (std::size_t i = 1; i < document.Styles().textStyles.size(); ++i)
        QVERIFY(!document.Styles().textStyles[i].standard);
}

void HyperlinksTest::chooserAnsweringCurrentStyleSplitsNothing() {
    TTextDocument document = Document(kLinksText);
    const std::vector<TTextItem> before = document.Items();
    int asked = 0;
    // Answers with the style it was asked about, so becoming a link would change nothing and the
    // items must stay whole. One line of kLinksText has three addresses but is asked about once,
    // which gives four questions for six links.
    const TLinkStyleChooser same = [&asked](int current, bool) {
        ++asked;
        return current;
    };
    QVERIFY(!AddHyperlinks(document, same));
    QVERIFY(document.Items() == before);
    // Asked once per item that holds a link, not per link.
    QCOMPARE(asked, 4);
}

void HyperlinksTest::walkRunsBackwards() {
    TTextDocument document;
    TDocumentStyles& styles = document.Styles();
    // The table becomes 0 plain, 1 bold, 2 italic.
    styles.textStyles.push_back(Bold(styles.textStyles[0]));
    styles.textStyles.push_back(styles.textStyles[0]);
    styles.textStyles.back().fontStyle = fsItalic;
    document.AddTextLines(QStringLiteral("www.a.by"), 0, 0);
    document.AddTextLines(QStringLiteral("no link"), 1, 0);
    document.AddTextLines(QStringLiteral("www.b.by www.c.by"), 1, 0);
    document.AddTextLines(QStringLiteral("www.d.by"), 2, 0);

    QList<int> asked;
    // Notes the style it is asked about, then answers as the usual chooser does, so the order of
    // the calls can be read afterwards.
    const TLinkStyleChooser chooser = [&](int current, bool toLink) {
        asked << current;
        return ChooseLinkStyle(styles, current, toLink);
    };
    QVERIFY(AddHyperlinks(document, chooser));
    // The last item is asked about first. The line without a link is not asked about, and the one
    // with two links just once. Going backwards, the pieces inserted shift only items that are
    // already done.
    QCOMPARE(asked, (QList<int>{2, 1, 0}));
    // So the italic link style is added first.
    QCOMPARE(styles.textStyles[3].fontStyle, uint8_t(fsItalic | fsUnderline));
    QCOMPARE(styles.textStyles[4].fontStyle, uint8_t(fsBold | fsUnderline));
    QCOMPARE(styles.textStyles[5].fontStyle, uint8_t(fsUnderline));
}

void HyperlinksTest::slicesGiveWhatTheWholeGives_data() {
    QTest::addColumn<int>("slice");
    QTest::newRow("an item at a time") << 1;
    QTest::newRow("two items") << 2;
    QTest::newRow("three items") << 3;
    // The end is clamped, so this row converts the document in one call.
    QTest::newRow("more than there are") << 100;
}

// A long document is converted a slice at a time, front to back; the pieces of one slice stand before the
// next slice begins.
void HyperlinksTest::slicesGiveWhatTheWholeGives() {
    QFETCH(int, slice);
    // Six items, one for each line, with two, none, none, one, two and three links, so that slices
    // begin behind items cut into different numbers of pieces.
    const QStringList lines = {QStringLiteral("Сайт: http://www.velquor.by, почта info@velquor.by."),
                               QStringLiteral("без ссылок"),
                               QString(),
                               QStringLiteral("www.velquor.by"),
                               QStringLiteral("(ftp.velquor.by) и \"https://vk.com/velquor\"; конец"),
                               QStringLiteral("a@b.by c@d.by e@f.by")};
    TTextDocument whole = Document(lines);
    QVERIFY(AddHyperlinks(whole, LinkStyleChooser(whole.Styles())));

    TTextDocument sliced = Document(lines);
    // Made once and used for every slice, so later slices find the link entry that an earlier one
    // added.
    const TLinkStyleChooser chooser = LinkStyleChooser(sliced.Styles());
    std::size_t done = 0;
    bool changed = false;
    // The size is read anew in each round because converted items make the list longer.
    while (done < sliced.Items().size()) {
        const std::size_t end = std::min(done + std::size_t(slice), sliced.Items().size());
        // With a slice of one, the first item is cut into four pieces: six items become nine, and
        // the answer is 1 + 3 = 4, the index of the second line.
        const std::size_t before = sliced.Items().size();
        const std::size_t next = AddHyperlinks(sliced, chooser, done, end, changed);
        // The answer is where the next slice begins: the items after this one only moved along.
        QCOMPARE(next, end + (sliced.Items().size() - before));
        // Continues behind the inserted pieces; going on from the old end would convert some of
        // them a second time.
        done = next;
    }
    QVERIFY(changed);
    QCOMPARE(Pieces(sliced), Pieces(whole));
    // The lines are all in style 0 and share one link entry, so the style numbers agree although
    // slices run from front to back.
    QCOMPARE(sliced.Items(), whole.Items());
    QCOMPARE(sliced.Styles().textStyles.size(), whole.Styles().textStyles.size());
}

void HyperlinksTest::removeLeavesPlainItemsAlone() {
    TTextDocument document = Document({"plain", "www.velquor.by"});
    // Two plain items of one paragraph that were never links stay apart: only a change joins.
    document.Items().push_back(TTextItem{0, 0, true, QStringLiteral(" tail")});
    const std::vector<TTextItem> before = document.Items();
    // With no link in the document, nothing may be reported as changed.
    QVERIFY(!Remove(document));
    QVERIFY(document.Items() == before);
}

void HyperlinksTest::linkStyleLooks() {
    TDocumentStyles styles;
    // A copy, because the next call appends to the table and could move its entries.
    const TTextStyle plain = styles.textStyles[0];
    QCOMPARE(ChooseLinkStyle(styles, 0, true), 1);
    // Taken after the entry was added. The calls further down find existing entries and add none,
    // so the reference stays valid.
    const TTextStyle& link = styles.textStyles.at(1);
    QVERIFY(link.hyperlink);
    QCOMPARE(link.fontStyle, uint8_t(fsUnderline));
    QCOMPARE(link.colour, Rgb(0, 128, 192));
    QCOMPARE(link.hyperlinkCursor, kHandCursor);
    QVERIFY(!link.standard);
    // What the link does not set itself comes from the style it was made from.
    QCOMPARE(link.fontName, plain.fontName);
    QCOMPARE(link.size, plain.size);
    QCOMPARE(link.styleName, plain.styleName);
    QCOMPARE(link.unicode, plain.unicode);

    // A link asked to become a link and plain text asked to become plain answer with themselves,
    // and repeated questions add no entry.
    QCOMPARE(ChooseLinkStyle(styles, 0, true), 1);
    QCOMPARE(ChooseLinkStyle(styles, 1, true), 1);
    QCOMPARE(ChooseLinkStyle(styles, 1, false), 0);
    QCOMPARE(ChooseLinkStyle(styles, 0, false), 0);
    QCOMPARE(styles.textStyles.size(), std::size_t(2));
}

void HyperlinksTest::plainStyleTakesWindowTextColour() {
    TDocumentStyles styles;
    styles.windowTextColour = Rgb(10, 20, 30);
    const int link = ChooseLinkStyle(styles, 0, true);
    // Plain text takes the window's text colour, not that of style 0. No entry has that colour
    // yet, so one is added at index 2.
    const int plain = ChooseLinkStyle(styles, link, false);
    QCOMPARE(plain, 2);
    QCOMPARE(styles.textStyles[2].colour, Rgb(10, 20, 30));
    QCOMPARE(styles.textStyles[2].fontStyle, uint8_t(0));
    QVERIFY(!styles.textStyles[2].hyperlink);
    // The way back ends at the first link entry: the link colour replaces the window colour, so
    // both plain styles lead to the same link.
    QCOMPARE(ChooseLinkStyle(styles, plain, true), link);
}

void HyperlinksTest::equalEntryIsReused_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("toLink");
    QTest::addColumn<int>("answer");

    // The table: 0 plain, 1 bold, 2 and 3 two equal plain links, 4 a bold link.
    QTest::newRow("the first equal entry from the start") << 0 << true << 2;
    // Entry 2 is equal and comes first in the table, but a style that already fits is kept.
    QTest::newRow("the current entry before an earlier equal one") << 3 << true << 3;
    QTest::newRow("plain again from the later twin") << 3 << false << 0;
    // Entries 2 and 3 lack the bold and do not match, so the search goes on to 4.
    QTest::newRow("bold link found after the plain ones") << 1 << true << 4;
    QTest::newRow("bold plain again") << 4 << false << 1;
}

void HyperlinksTest::equalEntryIsReused() {
    QFETCH(int, current);
    QFETCH(bool, toLink);
    QFETCH(int, answer);
    TDocumentStyles styles;
    // Built by hand instead of by ChooseLinkStyle(), so that the table can hold two equal links.
    TTextStyle link = styles.textStyles[0];
    link.hyperlink = true;
    link.fontStyle = fsUnderline;
    link.colour = kLinkColour;
    styles.textStyles.push_back(Bold(styles.textStyles[0]));
    styles.textStyles.push_back(link);
    // A run-time mark alone does not make a different style.
    link.standard = false;
    styles.textStyles.push_back(link);
    styles.textStyles.push_back(Bold(link));

    QCOMPARE(ChooseLinkStyle(styles, current, toLink), answer);
    // The table had five entries before the question and must have five after it.
    QCOMPARE(styles.textStyles.size(), std::size_t(5));
}

void HyperlinksTest::unknownStyleIsAnsweredUnchanged() {
    TDocumentStyles styles;
    // A number outside the table, above or below, comes back as it is and adds no entry.
    QCOMPARE(ChooseLinkStyle(styles, 7, true), 7);
    QCOMPARE(ChooseLinkStyle(styles, -2, false), -2);
    QCOMPARE(styles.textStyles.size(), std::size_t(1));

    // An item naming a style the table lacks is no link and is never split.
    TTextDocument document;
    document.Items().push_back(TTextItem{9, 0, false, QStringLiteral("www.velquor.by")});
    QVERIFY(!Add(document));
    QVERIFY(!Remove(document));
    QCOMPARE(document.Items().size(), std::size_t(1));
}

// Documents and styles need no windows, so this main function creates a QCoreApplication and the
// tests can run without a display.
QTEST_GUILESS_MAIN(HyperlinksTest)
#include "Hyperlinks_test.moc"
