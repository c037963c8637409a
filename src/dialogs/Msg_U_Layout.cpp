#include "dialogs/Msg_U_Layout.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

namespace {

constexpr int kDesignOuterHeight = 140;
constexpr int kOuterHeightBase = 132;

} // namespace

QFont MsgFont() {
    QFont font;
    // Liberation Sans stays the fall-back even where nobody registered the substitution, so the
    // dialog never lands on a wider font that would change how its texts wrap.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(12);
    return font;
}

int MsgLetterHeight(const QFont& font) {
    return QFontMetrics(font).boundingRect(QStringLiteral("A")).height();
}

int CountDisplayLines(const QString& text, const QFont& font, int width) {
    if (text.isEmpty())
        return 0;
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    if (paragraphs.size() > 1 && paragraphs.constLast().isEmpty())
        paragraphs.removeLast();

    // The same wrapping as a word-wrapped label paints: at word boundaries, a word longer than the
    // width running past it on a line of its own.
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    int lines = 0;
    for (const QString& paragraph : std::as_const(paragraphs)) {
        if (paragraph.isEmpty()) {
            ++lines;
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    return lines;
}

int MsgOuterHeight(int lines, int letterHeight) {
    if (lines <= 2)
        return kDesignOuterHeight;
    return kOuterHeightBase + (lines - 2) * letterHeight;
}
