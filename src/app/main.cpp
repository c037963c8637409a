#include "controls/FontDatabaseWarmUp.h"
#include "dialogs/DataMod_U.h"
#include "dialogs/Msg_U.h"
#include "menu/Main_U.h"
#include "startup/AppState.h"
#include "startup/Settings.h"
#include "startup/StartupChain.h"
#include "startup/SystemBoxes.h"

#include <QApplication>
#include <QFont>
#include <QStringList>
#include <memory>

namespace {

// The arguments exactly as given: the switches are looked up over everything the user typed.
QStringList ProgramArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The stored forms name Windows fonts, which fontconfig would map to proportional DejaVu faces.
void SubstituteWindowsFonts() {
    QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"));
}

} // namespace

int main(int argc, char** argv) {
    const QStringList arguments = ProgramArguments(argc, argv);

    // The picture windows are laid out in device pixels and must not be stretched on dense screens.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The toolkit sees the program's name alone: it would act on its own options among the arguments
    // ("-platform", "-display", "-style"...) and end the program on a bad one, where the menu ignores
    // every argument that is not one of its switches.
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    SubstituteWindowsFonts();
    const FontDatabaseWarmUp fonts;

    SystemBoxes boxes;
    StartupChain chain(boxes);
    if (chain.run(arguments, QCoreApplication::applicationFilePath()) == StartupOutcome::End)
        return 0;

    // The windows, in their order: the shadow window (TShadowFrm) and the update notice dialog (TUpdMsgFrm)
    // come first once they exist, then the message dialog, the document viewer (TTxtFrm) once it exists,
    // the dialogs' skin and the main menu window, which may rely on all of them. Closing the main menu
    // window ends the message loop.
    // Creating the shadow window loads the run's category from the store (a category switch has already
    // been stored by then); until that window exists, the category is loaded here, at the same point.
    app().category = ReadCategory(RootKey::CurrentUser, SettingsKeyPath());
    const std::unique_ptr<TMsgFrm> messageDialog(MsgFrm = new TMsgFrm());
    DataModuleSkin = new TDataModuleSkin(&application);
    const std::unique_ptr<TARFrm> mainMenu(new TARFrm());
    TMsgFrm::SetMainWindow(mainMenu.get());
    mainMenu->show();
    application.exec();
    MsgFrm = nullptr;

    chain.releaseInstanceMark();
    return 0;
}
