#include "dialogs/DocumentView.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>

namespace {

/// Links carry the number of their item, so that a click finds the item whatever its text holds.
constexpr QStringView kItemScheme = u"item";

/// With `dotsPerInch` 0 the toolkit turns points into pixels at the screen's setting; otherwise the height
/// in pixels is the points at that setting, rounded to the nearest pixel.
QFont FontOf(const TTextStyle& style, int dotsPerInch) {
    QFont font(style.fontName);
    if (dotsPerInch > 0)
        font.setPixelSize(std::max(1, (style.size * dotsPerInch + 36) / 72));
    else
        font.setPointSize(style.size);
    font.setBold((style.fontStyle & fsBold) != 0);
    font.setItalic((style.fontStyle & fsItalic) != 0);
    font.setUnderline((style.fontStyle & fsUnderline) != 0);
    font.setStrikeOut((style.fontStyle & fsStrikeOut) != 0);
    return font;
}

QTextCharFormat CharFormatOf(const TTextStyle& style, int dotsPerInch) {
    QTextCharFormat format;
    format.setFont(FontOf(style, dotsPerInch), QTextCharFormat::FontPropertiesAll);
    // The alpha byte of the colour is unused: the text is opaque.
    format.setForeground(QColor(QRgb(style.colour)));
    return format;
}

QTextBlockFormat BlockFormatOf(const TDocumentStyles& styles, int paraNo) {
    QTextBlockFormat format;
    if (paraNo < 0 || std::size_t(paraNo) >= styles.paragraphStyles.size())
        paraNo = 0;
    format.setLineHeight(styles.paragraphStyles.at(std::size_t(paraNo)).lineSpacing,
                         QTextBlockFormat::ProportionalHeight);
    return format;
}

} // namespace

TDocumentView::TDocumentView(QWidget* parent)
    : QTextBrowser(parent) {
    setObjectName(QStringLiteral("RichView"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    // The styles name their colours outright, black text among them: the page under them is the white of
    // a document whatever the desktop's colours, and a link turned back into plain text takes the text
    // colour of this page.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    m_document.Styles().windowTextColour = colours.color(QPalette::Text).rgb() & 0xFFFFFFu;
    connect(this, &QTextBrowser::anchorClicked, this, &TDocumentView::LinkClicked);
    CreatePopupMenu();
}

void TDocumentView::Clear() {
    m_document.Clear();
    document()->clear();
}

void TDocumentView::SetMargins(const QMargins& margins) {
    m_margins = margins;
}

void TDocumentView::SetWordWrap(bool wrap) {
    setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TDocumentView::SetFontDpi(int dotsPerInch) {
    m_fontDpi = std::max(dotsPerInch, 0);
}

void TDocumentView::Format() {
    QTextDocument* text = document();
    text->clear();
    const TDocumentStyles& styles = m_document.Styles();
    text->setDefaultFont(FontOf(styles.textStyles.at(0), m_fontDpi));
    text->setDocumentMargin(0);
    QTextFrameFormat frame = text->rootFrame()->frameFormat();
    frame.setLeftMargin(m_margins.left());
    frame.setTopMargin(m_margins.top());
    frame.setRightMargin(m_margins.right());
    frame.setBottomMargin(m_margins.bottom());
    text->rootFrame()->setFrameFormat(frame);

    std::vector<QTextCharFormat> formats;
    formats.reserve(styles.textStyles.size());
    for (const TTextStyle& style : styles.textStyles)
        formats.push_back(CharFormatOf(style, m_fontDpi));

    const std::vector<TTextItem>& items = m_document.Items();
    QTextCursor cursor(text);
    cursor.beginEditBlock();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TTextItem& item = items[i];
        const bool known = item.IsText() && std::size_t(item.styleNo) < formats.size();
        if (i == 0 || !item.continuesParagraph) {
            // An empty line is as high as a line of its own text style.
            const QTextCharFormat lineFormat = known ? formats[std::size_t(item.styleNo)] : formats[0];
            if (i == 0) {
                cursor.setBlockFormat(BlockFormatOf(styles, item.paraNo));
                cursor.setBlockCharFormat(lineFormat);
            } else {
                cursor.insertBlock(BlockFormatOf(styles, item.paraNo), lineFormat);
            }
        }
        if (!known || item.text.isEmpty())
            continue;
        if (!styles.textStyles[std::size_t(item.styleNo)].hyperlink) {
            cursor.insertText(item.text, formats[std::size_t(item.styleNo)]);
            continue;
        }
        QTextCharFormat link = formats[std::size_t(item.styleNo)];
        link.setAnchor(true);
        link.setAnchorHref(kItemScheme.toString() + u':' + QString::number(i));
        cursor.insertText(item.text, link);
    }
    cursor.endEditBlock();
    // The control's own cursor has moved along with the text to its end, and the control keeps its
    // cursor in sight: back to the start, or the document would open at its end.
    setTextCursor(QTextCursor(text));
    verticalScrollBar()->setSingleStep(LineStep());
}

void TDocumentView::ScrollToTop() {
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

int TDocumentView::LineStep() const {
    // The height the layout gives a line of the first paragraph, which may differ from the font's own
    // line spacing by the rounding of its ascent and descent.
    const QTextBlock first = document()->firstBlock();
    document()->documentLayout()->blockBoundingRect(first);
    const QTextLayout* layout = first.layout();
    if (layout == nullptr || layout->lineCount() == 0)
        return 1;
    const int paraNo = std::clamp(m_document.Items().empty() ? 0 : m_document.Items().front().paraNo, 0,
                                  int(m_document.Styles().paragraphStyles.size()) - 1);
    const int spacing = m_document.Styles().paragraphStyles.at(std::size_t(paraNo)).lineSpacing;
    return std::max(1, qRound(layout->lineAt(0).height() * spacing / 100.0));
}

bool TDocumentView::focusNextPrevChild(bool next) {
    return QTextEdit::focusNextPrevChild(next);
}

void TDocumentView::LinkClicked(const QUrl& link) {
    if (link.scheme() != kItemScheme)
        return;
    bool number = false;
    const qsizetype index = link.path().toLongLong(&number);
    const std::vector<TTextItem>& items = m_document.Items();
    if (!number || index < 0 || std::size_t(index) >= items.size())
        return;
    Q_EMIT Jump(items[std::size_t(index)].text);
}
