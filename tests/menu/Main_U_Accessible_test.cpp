#include "menu/MenuFixture.h"

#include <QAccessible>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>

namespace {

QString fromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

/// The buttons a screen reader finds in the menu window, in the order it lists them.
QList<QAccessibleInterface*> ButtonsOf(TARFrm& form) {
    QList<QAccessibleInterface*> buttons;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    if (!window)
        return buttons;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child && child->role() == QAccessible::Button)
            buttons.append(child);
    }
    return buttons;
}

/// The control a reader's button stands for: the one the pointer finds at its middle.
TControl* ControlOf(TARFrm& form, const QAccessibleInterface* button) {
    return form.ControlAt(form.mapFromGlobal(button->rect().center()));
}

QAccessibleInterface* ButtonOf(TARFrm& form, const TControl* control) {
    for (QAccessibleInterface* button : ButtonsOf(form)) {
        if (ControlOf(form, button) == control)
            return button;
    }
    return nullptr;
}

/// What the pointer shows in the tip line over the control, as one line.
QString TipShownOver(MenuFixture& menu, TControl* control) {
    menu.hover(control->BoundsRect().center());
    QString caption = menu.form->LTip->Caption();
    return caption.replace(u'\r', u' ');
}

} // namespace

class MainUAccessibleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void buttonsAreNamedByTheirTipsInBothLanguages();
    void pressActsAsAClick();
    void switchedOffButtonsCannotBePressed();
    void readerFindsTheButtonUnderAPoint();

private:
    void checkNamesAgainstTips(MenuFixture& menu);
    QTemporaryDir m_programFolder;
};

void MainUAccessibleTest::initTestCase() {
    QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), QStringLiteral("Liberation Sans"));
    QVERIFY(QFile::copy(QFINDTESTDATA("../../assets/Zider.map"), m_programFolder.filePath("Zider.map")));
    QVERIFY(QDir::setCurrent(m_programFolder.path()));
}

// Every button the reader lists stands over exactly one control, covers its rectangle, and bears the
// tip that the pointer shows over that control; the menu has fourteen that explain themselves, and the
// pictures that only decorate are left out.
void MainUAccessibleTest::checkNamesAgainstTips(MenuFixture& menu) {
    TARFrm& form = *menu.form;
    const QList<QAccessibleInterface*> buttons = ButtonsOf(form);
    QCOMPARE(buttons.size(), 14);
    QSet<TControl*> seen;
    for (QAccessibleInterface* button : buttons) {
        TControl* control = ControlOf(form, button);
        QVERIFY(control);
        QVERIFY2(!seen.contains(control), qPrintable(button->text(QAccessible::Name)));
        seen.insert(control);
        QCOMPARE(button->rect(),
                 QRect(form.mapToGlobal(control->BoundsRect().topLeft()), control->BoundsRect().size()));
        const QString name = button->text(QAccessible::Name);
        QVERIFY(!name.isEmpty());
        QCOMPARE(name, TipShownOver(menu, control));
    }
    QVERIFY(!seen.contains(form.MainImg));
    QVERIFY(!seen.contains(form.ImageMouse_Cars));
    QVERIFY(!seen.contains(form.Img_App_Name));
}

void MainUAccessibleTest::buttonsAreNamedByTheirTipsInBothLanguages() {
    MenuFixture menu(Language::Russian);
    menu.showReady();
    TARFrm& form = *menu.form;
    checkNamesAgainstTips(menu);
    QAccessibleInterface* exit = ButtonOf(form, form.ImgMM_Exit);
    QAccessibleInterface* licence = ButtonOf(form, form.ImgBM_Lic);
    QVERIFY(exit && licence);
    QCOMPARE(exit->text(QAccessible::Name), fromUtf8("Выход из программы..."));
    QCOMPARE(licence->text(QAccessible::Name),
             fromUtf8("Лицензионное соглашение. Пожалуйста, внимательно прочитайте этот документ."));

    // Switched by the reader itself.
    QAccessibleInterface* language = ButtonOf(form, form.SelImgLang);
    QVERIFY(language);
    language->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(form.windowTitle(), fromUtf8("Dravelon. Сэрвіснае меню"));

    // The same interfaces, now in Belarusian.
    QCOMPARE(ButtonOf(form, form.ImgMM_Exit), exit);
    QCOMPARE(exit->text(QAccessible::Name), fromUtf8("Выхад з праграмы..."));
    QCOMPARE(licence->text(QAccessible::Name),
             fromUtf8("Ліцэнзійнае пагадненне. Калі ласка, уважліва прачытайце гэты дакумент."));
    checkNamesAgainstTips(menu);
}

void MainUAccessibleTest::pressActsAsAClick() {
    MenuFixture menu(Language::Russian);
    menu.showReady();
    TARFrm& form = *menu.form;
    QCOMPARE(menu.session.Values().category, uint8_t(Category::AB));
    QAccessibleInterface* lorries = ButtonOf(form, form.ImageMouse_SelCat_BC);
    QVERIFY(lorries);
    QCOMPARE(lorries->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    lorries->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press runs from the event loop, not inside the reader's request.
    QCOMPARE(menu.session.Values().category, uint8_t(Category::AB));
    QTRY_COMPARE(menu.session.Values().category, uint8_t(Category::BC));
    QCOMPARE(Settings::category(), uint8_t(Category::BC));

    // The close button, which acts on its own release rule, closes the window too.
    QAccessibleInterface* close = ButtonOf(form, form.ImgClose);
    QVERIFY(close);
    close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!form.isVisible());
}

void MainUAccessibleTest::switchedOffButtonsCannotBePressed() {
    MenuFixture menu(Language::Russian);
    menu.showReady();
    TARFrm& form = *menu.form;
    QAccessibleInterface* lorries = ButtonOf(form, form.ImageMouse_SelCat_BC);
    QVERIFY(lorries);
    form.SetMenuEnabled(false);
    QVERIFY(lorries->state().disabled);
    QVERIFY(lorries->actionInterface()->actionNames().isEmpty());
    lorries->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(50);
    QCOMPARE(menu.session.Values().category, uint8_t(Category::AB));
    form.SetMenuEnabled(true);
    QVERIFY(!lorries->state().disabled);
}

void MainUAccessibleTest::readerFindsTheButtonUnderAPoint() {
    MenuFixture menu(Language::Russian);
    menu.showReady();
    TARFrm& form = *menu.form;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(window);
    const QPoint start = form.mapToGlobal(form.ImgMM_StartHD->BoundsRect().center());
    QAccessibleInterface* found = window->childAt(start.x(), start.y());
    QCOMPARE(found, ButtonOf(form, form.ImgMM_StartHD));
    QCOMPARE(window->indexOfChild(found), int(ButtonsOf(form).indexOf(found)));
    QCOMPARE(found->parent(), window);
    // Over the background there is nothing to name.
    const QPoint background = form.mapToGlobal(QPoint(200, 60));
    QCOMPARE(window->childAt(background.x(), background.y()), nullptr);
}

QTEST_MAIN(MainUAccessibleTest)
#include "Main_U_Accessible_test.moc"
