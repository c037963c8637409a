#include "controls/FontDatabaseWarmUp.h"
#include "controls/WindowPlacement.h"
#include "dialogs/DataMod_U.h"
#include "dialogs/Msg_U.h"
#include "menu/Main_U.h"
#include "menu/StoredPictureDecoder.h"
#include "platform/DesktopWindows.h"
#include "shadow/ShadowPictureDecoder.h"
#include "shadow/Shadow_U.h"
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
    // The menu's pictures and its shadow's decode while the toolkit starts and the checks run.
    const StoredPictureDecoder pictures;
    const QStringList arguments = ProgramArguments(argc, argv);
    const ShadowPictureDecoder shadowPicture(arguments);

    // The picture windows are laid out in device pixels and must not be stretched on dense screens.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The shadow window must stand beside the menu, which a Wayland session does not allow.
    DesktopWindows::PreferPlaceableWindows();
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

    // The windows, in their order: the shadow window, then the update notice dialog (TUpdMsgFrm) once it
    // exists, the message dialog, the document viewer (TTxtFrm) once it exists, the dialogs' skin and the
    // main menu window, which may rely on all of them. Closing the main menu window ends the message loop.
    // Creating the shadow window loads the run's category from the store (a category switch has already
    // been stored by then).
    const std::unique_ptr<TShadowFrm> shadow(new TShadowFrm());
    const std::unique_ptr<TMsgFrm> messageDialog(MsgFrm = new TMsgFrm());
    shadow->SetMessageDialog(messageDialog.get());
    DataModuleSkin = new TDataModuleSkin(&application);
    const std::unique_ptr<TARFrm> mainMenu(new TARFrm());
    SetMainWindow(mainMenu.get());
    mainMenu->show();
    // The shadow window, created first, is the one the message loop shows as it starts, after the menu.
    shadow->show();
    application.exec();
    MsgFrm = nullptr;

    chain.releaseInstanceMark();
    return 0;
}
