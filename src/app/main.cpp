#include "controls/FontDatabaseWarmUp.h"
#include "controls/SessionBusWarmUp.h"
#include "dialogs/DataMod_U.h"
#include "dialogs/Msg_U.h"
#include "dialogs/Txt_U.h"
#include "menu/Main_U.h"
#include "menu/MenuLayout.h"
#include "platform/DesktopWindows.h"
#include "platform/DisplayCheck.h"
#include "platform/EndSignals.h"
#include "platform/FirstFrameMemory.h"
#include "platform/ToolkitPlugins.h"
#include "session/AppState.h"
#include "session/Session.h"
#include "shadow/ShadowPictureDecoder.h"
#include "shadow/Shadow_U.h"
#include "startup/StartupChain.h"
#include "startup/SystemBoxes.h"
#include "update/UpdMsg_U.h"
#include "update/UpdateCheck.h"

#include <QApplication>
#include <QFont>
#include <QScopeGuard>
#include <QStringList>
#include <cstdio>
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

    // The shadow window must stand beside the menu, which a Wayland session does not allow. Chosen before
    // the display check, which looks at the platform the toolkit will take.
    DesktopWindows::PreferPlaceableWindows();
    // Without a display the toolkit would abort; end in order instead, with a line that says why.
    const DisplayCheck display;
    if (!display.problem().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(display.problem()));
        return 1;
    }
    // Reaching an X11 display, the toolkit will load its X11 platform plugin: it reads that one's
    // description alone rather than every platform plugin's, where the build laid the folder for it, and
    // finds the plugin loaded, before the threads below start.
    ToolkitPlugins::LookBesideProgram(display.connected());
    // Read while the toolkit connects to the display and the start-up checks run; the menu's first tip is
    // drawn there too, while the menu's window is made.
    FontDatabaseWarmUp fonts;
    // The menu's first frame is at most its outline's size: its memory is written ahead, on a thread of its
    // own, while the toolkit starts.
    const FirstFrameMemory frameMemory(size_t(Layout::Background.width()) *
                                       size_t(Layout::Background.height()) * sizeof(uint32_t));
    // Readied while the toolkit starts, where a compositing manager runs (the display check's connection
    // answers that, on the decoder's thread, and names the picture to the display's server).
    const ShadowPictureDecoder shadowPicture(
        arguments, [&display] { return display.compositorRunning(); },
        [&display](const uint32_t* pixels, QSize size) { return display.copyPicture(pixels, size); });

    // The picture windows are laid out in device pixels and must not be stretched on dense screens.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The toolkit sees the program's name alone: it would act on its own options among the arguments
    // ("-platform", "-display", "-style"...) and end the program on a bad one, where the menu ignores
    // every argument that is not one of its switches.
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    // Ended before the application object, however the program ends.
    const SessionBusWarmUp sessionBus;
    // The font database's thread uses the application object: it ends first, however the program ends.
    const auto fontsDone = qScopeGuard([&fonts] { fonts.WaitForDatabase(); });
    // The installed menu entry: desktops take the task bar's icon from it.
    QGuiApplication::setDesktopFileName(QStringLiteral("by.velquor.Tavimor"));
    SubstituteWindowsFonts();
    fonts.FillDatabase(TARFrm::TipFont());

    SystemBoxes boxes(&display);
    // The run's session: the start fills it, the windows read and switch it.
    Session session;
    StartupChain chain(boxes, session);
    // The kernel's link to the running program: the chain resolves it as bytes, which the toolkit's own
    // path would not survive when a folder's name is no UTF-8.
    if (chain.run(arguments, QStringLiteral("/proc/self/exe")) == StartupOutcome::End)
        return 0;

    // The windows, in their order: the shadow window, the update notice dialog, the message dialog, the
    // document viewer, the dialogs' skin and the main menu window, which may rely on all of them. Closing the
    // main menu window ends the message loop. Creating the shadow window loads the run's category from the
    // store (a category switch has already been stored by then).
    const std::unique_ptr<TShadowFrm> shadow(new TShadowFrm(session, display.windowManagerName()));
    const std::unique_ptr<TUpdMsgFrm> noticeDialog(new TUpdMsgFrm());
    const std::unique_ptr<TMsgFrm> messageDialog(new TMsgFrm(session));
    shadow->SetMessageDialog(messageDialog.get());
    // The display check's connection has nothing more to do once the start is over: the shadow watches
    // the menu's frame over it, rather than opening one as it shows.
    shadow->SetDisplayConnection({display.connection(), display.screen()});
    const std::unique_ptr<TTxtFrm> documentViewer(new TTxtFrm(session, messageDialog.get()));
    DataModuleSkin = new TDataModuleSkin(&application);
    const std::unique_ptr<TARFrm> mainMenu(
        new TARFrm(session, TARFrmPeers{shadow.get(), messageDialog.get(), documentViewer.get()}));
    // The menu has given the font thread its first tip: the thread ends once that is drawn.
    fonts.NoMoreWork();
    // Each window the menu owns: the shadow keeps with it, the dialogs open over it.
    shadow->SetOwner(mainMenu.get());
    noticeDialog->SetOwner(mainMenu.get());
    messageDialog->SetOwner(mainMenu.get());
    documentViewer->SetOwner(mainMenu.get());
    // A notice is shown over the menu with its buttons switched off; a click on a link in it ends the
    // launcher from inside the dialog.
    SetNoticeViewer([&session, &dialog = *noticeDialog](const QStringList& paragraphs) {
        // Over a launch the menu stays off when the dialog closes, as it was before.
        const MenuState::Busy busy = session.State().BeginBusy();
        dialog.ShowNotice(paragraphs);
    });
    // Asked to end by a signal (the session logging out, Ctrl+C), the menu closes as its close button
    // closes it: at once, or after the training program it waits for. Until the windows exist the
    // signal keeps its default action: the start's boxes would take the end of their loop for an answer.
    const EndSignals endSignals([&menu = *mainMenu] { menu.close(); });
    shadow->CarryMain();
    shadow->PrepareBehindMain();
    mainMenu->show();
    // The shadow window, created first, shows behind the menu once the menu can be seen.
    shadow->ShowBehindMain();
    application.exec();
    SetNoticeViewer({});

    chain.releaseInstanceMark();
    return 0;
}
