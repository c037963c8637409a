#include "dialogs/DocumentView.h"

#include "platform/Memory.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimerEvent>
#include <algorithm>

namespace {

/// The first slice of a document, shown at once: more than a window full.
constexpr qsizetype kFirstSliceChars = 8 * 1024;
/// The later slices: their first size, and the time each should take.
constexpr qsizetype kSliceChars = 32 * 1024;
constexpr qint64 kSliceMs = 15;
/// A document this long leaves enough free memory behind to hand back to the system when it goes.
constexpr int kLargeDocumentChars = 256 * 1024;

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
    // Links are for the mouse: reached by the keyboard a link keeps a focus frame after a click, and
    // Enter follows it again.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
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
    m_builder.Reset();
    m_sliceTimer.stop();
    const bool large = document()->characterCount() > kLargeDocumentChars;
    m_document.Clear();
    document()->clear();
    if (large)
        Memory::GiveBackFreed();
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
    StartFormat(nullptr);
}

void TDocumentView::FormatWithLinks(const TLinkStyleChooser& chooser) {
    StartFormat(&chooser);
}

void TDocumentView::StartFormat(const TLinkStyleChooser* chooser) {
    m_builder.Reset();
    m_sliceTimer.stop();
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

    // Styles may be added while links are made: each is looked up when first met.
    const auto formatOf = [this](int styleNo) {
        const TTextStyle& style = m_document.Styles().textStyles.at(std::size_t(styleNo));
        QTextCharFormat format = CharFormatOf(style, m_fontDpi);
        format.setAnchor(style.hyperlink);
        return format;
    };
    std::vector<QTextBlockFormat> paragraphs;
    for (std::size_t i = 0; i < std::max<std::size_t>(styles.paragraphStyles.size(), 1); ++i)
        paragraphs.push_back(BlockFormatOf(styles, int(i)));

    m_builder.Start(text, m_document, chooser, formatOf, std::move(paragraphs));
    m_sliceChars = kSliceChars;
    m_builder.Step(kFirstSliceChars);
    // The control's own cursor stays at the start, or the document would open at its end.
    setTextCursor(QTextCursor(text));
    verticalScrollBar()->setSingleStep(LineStep());
    if (m_builder.Done())
        Q_EMIT Formatted();
    else
        m_sliceTimer.start(0, this);
}

void TDocumentView::FormatSlice() {
    QElapsedTimer clock;
    clock.start();
    const bool done = m_builder.Step(m_sliceChars);
    // The next slice takes about the time aimed at, whatever this machine and this text cost.
    const qint64 spent = std::max<qint64>(clock.elapsed(), 1);
    m_sliceChars = std::clamp<qsizetype>(m_sliceChars * kSliceMs / spent, kSliceChars / 8, kSliceChars * 16);
    if (!done)
        return;
    m_sliceTimer.stop();
    Q_EMIT Formatted();
}

void TDocumentView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_sliceTimer.timerId()) {
        FormatSlice();
        return;
    }
    QTextBrowser::timerEvent(event);
}

void TDocumentView::ScrollToTop() {
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

int TDocumentView::LineStep() const {
    const QTextBlock first = document()->firstBlock();
    document()->documentLayout()->blockBoundingRect(first);
    const QTextLayout* layout = first.layout();
    if (layout == nullptr || layout->lineCount() < 1)
        return verticalScrollBar()->singleStep();
    const int paraNo = std::clamp(m_document.Items().empty() ? 0 : m_document.Items().front().paraNo, 0,
                                  int(m_document.Styles().paragraphStyles.size()) - 1);
    const int spacing = m_document.Styles().paragraphStyles.at(std::size_t(paraNo)).lineSpacing;
    return std::max(1, qRound(layout->lineAt(0).height() * spacing / 100.0));
}

bool TDocumentView::focusNextPrevChild(bool next) {
    return QTextEdit::focusNextPrevChild(next);
}

void TDocumentView::LinkClicked(const QUrl&) {
    const std::optional<std::size_t> item = m_builder.LinkAt(m_releasePosition);
    if (!item)
        return;
    m_linkFollowed = true;
    Q_EMIT Jump(m_document.Items()[*item].text);
}
