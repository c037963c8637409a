/*
 * Clicks the document buttons of the menu and checks which window opens, what it says and that the
 * menu is off meanwhile. Before each test init() makes a fresh current directory with five small
 * documents, among them no Readme_BY.txt, which the warning test depends on. ClickAndRead() does
 * the click, copies what the modal window shows into a Shown and closes the window; the tests then
 * compare that copy and look at the buttons again.
 */
#include "menu/MenuFixture.h"

#include "common/WhenModal.h"
#include "controls/WindowPlacement.h"
#include "dialogs/DocumentView.h"
#include "dialogs/Msg_U.h"
#include "dialogs/Txt_U.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

QPoint CentreOf(const TControl* control) {
    return control->BoundsRect().center();
}

/// What the user saw while the command's window was open.
struct Shown {
    QString caption;
    QString text;
    // Stays false when no window opens, because it is filled in while one is showing.
    bool menuOff = false;
};

} // namespace

class MainUDocumentsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void commandShowsDocumentOfLanguage_data();
    void commandShowsDocumentOfLanguage();
    void missingDocumentWarnsAndMenuComesBack();
    void languageWithoutDocumentsShowsNothing();

private:
    /// Clicks `control` and reads the modal window it opens, closing it again with `closeKey`.
    Shown ClickAndRead(MenuFixture& menu, TControl* control, Qt::Key closeKey);

    std::unique_ptr<QTemporaryDir> m_folder;
};

void MainUDocumentsTest::initTestCase() {
    QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), QStringLiteral("Liberation Sans"));
}

// Runs before every test and data row. Replacing m_folder deletes the previous folder with its
// documents, so rows do not share files.
void MainUDocumentsTest::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_folder->path()));
    for (const char* name : {"License.txt", "License_BY.txt", "Readme.txt", "Links.txt", "Links_BY.txt"}) {
        QFile file(QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content repeats the file name, as in "Document Links.txt", so the text shown tells
        // which file was read.
        file.write(QByteArray("Document ") + name);
    }
}

Shown MainUDocumentsTest::ClickAndRead(MenuFixture& menu, TControl* control, Qt::Key closeKey) {
    Shown shown;
    // Has to be set up before the click: the modal window runs inside mouseClick(), which returns
    // after the window has been closed from this callback.
    const WhenModal whenOpen([&](QWidget& window) {
        shown.caption = window.windowTitle();
        if (auto* viewer = qobject_cast<TTxtFrm*>(&window))
            shown.text = viewer->RichView->document()->toPlainText();
        else if (auto* label = window.findChild<QLabel*>(QStringLiteral("TntLabel")))
            shown.text = label->text();
        shown.menuOff = !menu.form->ImgBM_Lic->Enabled() && !menu.form->ImgMM_StartHD->Enabled();
        // The key goes to the focused widget, and without a key that closes the window the click
        // would not return.
        QTest::keyClick(QApplication::focusWidget(), closeKey);
    });
    QTest::mouseClick(menu.form.get(), Qt::LeftButton, {}, CentreOf(control));
    if (!whenOpen.acted())
        shown.caption = QStringLiteral("(nothing opened)");
    return shown;
}

void MainUDocumentsTest::commandShowsDocumentOfLanguage_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");

    QTest::newRow("licence, Russian") << "ImgBM_Lic" << 0 << "Текстовый файл:  License.txt";
    QTest::newRow("licence, Belarusian") << "ImgBM_Lic" << 1 << "Тэкставы файл:  License_BY.txt";
    QTest::newRow("description, Russian") << "ImgBM_Readme" << 0 << "Текстовый файл:  Readme.txt";
    QTest::newRow("links, Russian") << "ImgBM_Help" << 0 << "Текстовый файл:  Links.txt";
    QTest::newRow("links, Belarusian") << "ImgBM_Help" << 1 << "Тэкставы файл:  Links_BY.txt";
}

void MainUDocumentsTest::commandShowsDocumentOfLanguage() {
    QFETCH(QString, control);
    QFETCH(int, language);
    QFETCH(QString, caption);
    MenuFixture menu{uint8_t(language)};
    menu.showReady();
    TARFrm& form = *menu.form;
    // A name other than the first two falls through to ImgBM_Help, so a new data row for another
    // button needs its own branch.
    TControl* button = control == "ImgBM_Lic"      ? form.ImgBM_Lic
                       : control == "ImgBM_Readme" ? form.ImgBM_Readme
                                                   : form.ImgBM_Help;

    const Shown shown = ClickAndRead(menu, button, Qt::Key_Escape);
    QCOMPARE(shown.caption, caption);
    // The file name is what follows the double space. In "Текстовый файл:  License.txt" that space
    // is at index 15, so mid(17) gives "License.txt".
    QCOMPARE(shown.text, "Document " + caption.mid(caption.indexOf("  ") + 2));
    QVERIFY(shown.menuOff);
    QVERIFY(menu.form->ImgBM_Lic->Enabled());
    QVERIFY(menu.form->ImgMM_StartHD->Enabled());
}

void MainUDocumentsTest::missingDocumentWarnsAndMenuComesBack() {
    MenuFixture menu{1};
    menu.showReady();

    const Shown shown = ClickAndRead(menu, menu.form->ImgBM_Readme, Qt::Key_Return);
    QCOMPARE(shown.caption, QStringLiteral("Папярэджанне"));
    QCOMPARE(shown.text, QStringLiteral("Файл Readme_BY.txt не знойдзены!"));
    QVERIFY(shown.menuOff);
    QVERIFY(menu.form->ImgBM_Readme->Enabled());
    QVERIFY(!menu.documents->isVisible());
}

void MainUDocumentsTest::languageWithoutDocumentsShowsNothing() {
    MenuFixture menu;
    menu.showReady();
    // Set after the menu is shown, so the menu is built with its default language and the command
    // is what meets the value 2.
    menu.session.Settle().language = 2;

    const Shown shown = ClickAndRead(menu, menu.form->ImgBM_Lic, Qt::Key_Escape);
    QCOMPARE(shown.caption, QStringLiteral("(nothing opened)"));
    QVERIFY(menu.form->ImgBM_Lic->Enabled());
}

QTEST_MAIN(MainUDocumentsTest)
#include "Main_U_Documents_test.moc"
