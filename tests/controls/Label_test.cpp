/*
 * Compares what a TLabel paints with images made another way, pixel for pixel. The first test
 * shows a form, grabs the label's box and sets it against a text that QPainter draws on the same
 * backdrop. The second has the caption drawn ahead, then changes one thing or nothing and paints
 * two frames: the label must tell whether the first one was a copy, and both must look alike. Each
 * test takes its rows from the _data slot of the same name, and both use the font from TipFont().
 */
#include "FormFixture.h"
#include "common/TipOverPicture.h"

#include <QPainter>
#include <QPalette>

namespace {

const QColor Backdrop(0x14, 0x21, 0x3D);
const QColor TipColour(179, 203, 224);
const QRect LabelRect(10, 10, 120, 60);

QFont TipFont() {
    return TipOverPicture::TipFont();
}

/// The label's box as a left-aligned, word-wrapped text of Qt's own should look.
QImage Reference(const QString& text) {
    // Has the box's size and the format the grab is converted to, since QImage's == finds images
    // of different size or format unequal. Lines of text below the box fall outside the image.
    QImage image(LabelRect.size(), QImage::Format_RGB32);
    image.fill(Backdrop);
    QPainter painter(&image);
    painter.setFont(TipFont());
    painter.setPen(TipColour);
    painter.drawText(QRect(QPoint(0, 0), LabelRect.size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     text);
    return image;
}

// What a row changes between drawing the caption ahead and the first paint. Only Nothing goes with
// `copied` true.
enum class Since { Nothing, CaptionChanged, ColourChanged, PictureChanged, LabelMoved };

} // namespace

// Stands outside the unnamed namespace because it specialises a template of Qt's; the `since`
// column carries its values through the meta-type system.
Q_DECLARE_METATYPE(Since)

class LabelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsCaption_data();
    void drawsCaption();
    void drawnAheadWhereItFits_data();
    void drawnAheadWhereItFits();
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
    // The caption has no break of its own: the row counts on both words being too wide together
    // for the 120-pixel box in the tip font, so another font or box width can break it.
    QTest::newRow("words wrap within the width") << "Лицензионное соглашение"
                                                 << "Лицензионное\nсоглашение";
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
    // Makes the form paint the palette's Window colour under the label, the same backdrop that
    // Reference() starts from.
    form.setAutoFillBackground(true);
    auto* label = new TLabel(&form);
    label->SetBounds(LabelRect.x(), LabelRect.y(), LabelRect.width(), LabelRect.height());
    label->SetFont(TipFont());
    label->SetColor(TipColour);
    label->SetCaption(caption);
    QVERIFY(ShowForm(form, QSize(200, 100)));

    // The caption must come back as it was set, CR included: line breaks are a matter of drawing
    // only.
    QCOMPARE(label->Caption(), caption);
    const QImage seen = form.grab(LabelRect).toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(seen == Reference(looksLike));
    // Nothing is drawn around the box.
    const QImage around = form.grab(QRect(0, 0, 200, 100)).toImage();
    // right() is 10 + 120 - 1 = 129 and bottom() is 69, so this looks at (130, 70), the first
    // pixel diagonally outside the box.
    QCOMPARE(QColor(around.pixel(LabelRect.right() + 1, LabelRect.bottom() + 1)), Backdrop);
}

void LabelTest::drawnAheadWhereItFits_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Since>("since");
    QTest::addColumn<bool>("copied");

    const QString russian = QStringLiteral("©  ООО «Velquor», 2019-2020\rБеларусь, г. Минск");
    QTest::newRow("two lines") << russian << Since::Nothing << true;
    QTest::newRow("Belarusian") << QStringLiteral("©  ТАА «Velquor», 2019-2020\rБеларусь, г. Мінск")
                                << Since::Nothing << true;
    QTest::newRow("words wrap") << QStringLiteral("Лицензионное соглашение на использование программы")
                                << Since::Nothing << true;
    // What the label shows by its first paint is not what was drawn: it draws itself.
    QTest::newRow("caption changed since") << russian << Since::CaptionChanged << false;
    QTest::newRow("colour changed since") << russian << Since::ColourChanged << false;
    QTest::newRow("picture below changed since") << russian << Since::PictureChanged << false;
    QTest::newRow("moved onto other pixels") << russian << Since::LabelMoved << false;
}

// The first frame copies the text drawn on the font thread, and that frame is the one the label draws
// itself, to the pixel; where anything changed since, the label draws itself and the frame is right all
// the same.
void LabelTest::drawnAheadWhereItFits() {
    QFETCH(QString, caption);
    QFETCH(Since, since);
    QFETCH(bool, copied);

    TipOverPicture form(LabelRect);
    PictureBehind* behind = form.behind;
    TLabel* label = form.tip;

    // Declared after the form and so destroyed before it: work given to the warm-up ends while the
    // form still exists.
    FontDatabaseWarmUp fonts;
    fonts.FillDatabase(TipFont());
    form.DrawTipAhead(caption);
    label->SetCaption(since == Since::CaptionChanged ? QStringLiteral("Выход из программы") : caption);
    if (since == Since::ColourChanged)
        label->SetColor(Qt::white);
    if (since == Since::PictureChanged)
        behind->picture = Pattern(1);
    // From x = 10 to 13: the same text now lies over other pixels of the picture.
    if (since == Since::LabelMoved)
        label->SetLeft(LabelRect.x() + 3);

    QImage frame(form.size(), QImage::Format_RGB32);
    form.DrawFrame(frame);
    QCOMPARE(label->PaintedAhead(), copied);
    // Drawn again, the label draws itself: what was drawn ahead is for the first paint only.
    QImage itself(form.size(), QImage::Format_RGB32);
    form.DrawFrame(itself);
    QVERIFY(!label->PaintedAhead());
    QVERIFY(frame == itself);
    // Guards against a label that draws nothing, for which two bare frames would be equal as well.
    QVERIFY(frame.copy(label->BoundsRect()) != behind->picture.copy(label->BoundsRect()));
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(LabelTest)
#include "Label_test.moc"
