/*
 * Compares the painted box of a label, pixel by pixel, with text drawn by Qt itself. Each row
 * gives a caption and the text it should look like: drawsCaption() shows the first in a form and
 * grabs the box, while Reference() paints the second into an image. Both use the same font,
 * colours and size, so these settings cannot cause a difference.
 */
#include "FormFixture.h"

#include <QPainter>
#include <QPalette>

namespace {

const QColor Backdrop(0x14, 0x21, 0x3D);
const QColor TipColour(179, 203, 224);
// The width decides where words wrap and the height how many lines show, so the expected results
// depend on both.
const QRect LabelRect(10, 10, 120, 60);

QFont TipFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    return font;
}

/// The label's box as a left-aligned, word-wrapped text of Qt's own should look.
QImage Reference(const QString& text) {
    QImage image(LabelRect.size(), QImage::Format_RGB32);
    // Glyph edges blend into the background, so an exact comparison needs the same backdrop here
    // as on the form.
    image.fill(Backdrop);
    QPainter painter(&image);
    painter.setFont(TipFont());
    painter.setPen(TipColour);
    painter.drawText(QRect(QPoint(0, 0), LabelRect.size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     text);
    return image;
}

} // namespace

class LabelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsCaption_data();
    void drawsCaption();
};

void LabelTest::drawsCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("looksLike");

    QTest::newRow("CR starts a new line") << "Выход\rиз программы"
                                          << "Выход\nиз программы";
    QTest::newRow("LF starts a new line") << "Выход\nиз программы"
                                          << "Выход\nиз программы";
    QTest::newRow("CR LF is one line break") << "Выход\r\nиз программы"
                                             << "Выход\nиз программы";
    QTest::newRow("empty first line") << "\rБеларусь, г. Минск"
                                      << "\nБеларусь, г. Минск";
    QTest::newRow("words wrap within the width") << "Лицензионное соглашение"
                                                 << "Лицензионное\nсоглашение";
    // Eight lines of this font need more than 60 pixels, so both drawings end at the edge of the
    // box.
    QTest::newRow("text past the box is cut") << "1\r2\r3\r4\r5\r6\r7\r8"
                                              << "1\n2\n3\n4\n5\n6\n7\n8";
}

void LabelTest::drawsCaption() {
    QFETCH(QString, caption);
    QFETCH(QString, looksLike);

    TImageForm form;
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, Backdrop);
    form.setPalette(palette);
    form.setAutoFillBackground(true);
    auto* label = new TLabel(&form);
    label->SetBounds(LabelRect.x(), LabelRect.y(), LabelRect.width(), LabelRect.height());
    label->SetFont(TipFont());
    label->SetColor(TipColour);
    label->SetCaption(caption);
    QVERIFY(ShowForm(form, QSize(200, 100)));

    // The caption comes back exactly as set, CR characters included.
    QCOMPARE(label->Caption(), caption);
    const QImage seen = form.grab(LabelRect).toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(seen == Reference(looksLike));
    // Nothing is drawn around the box.
    const QImage around = form.grab(QRect(0, 0, 200, 100)).toImage();
    // right() and bottom() are the last column and row inside, 129 and 69, so this is the pixel
    // (130, 70) just past the corner.
    QCOMPARE(QColor(around.pixel(LabelRect.right() + 1, LabelRect.bottom() + 1)), Backdrop);
}

QTEST_MAIN(LabelTest)
#include "Label_test.moc"
