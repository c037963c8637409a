// The start button: the launch of the training program, the wait for it and the starting animation.
#include "menu/Main_U.h"

#include "dialogs/Msg_U.h"
#include "menu/Launcher.h"
#include "menu/Tips.h"
#include "platform/FileSystem.h"
#include "platform/ProcessRunner.h"
#include "session/Session.h"
#include "text/Cp1251.h"

#include <QDir>

void TARFrm::ImgMM_StartHDClick(TControl*) {
    StartTrainingProgram();
}

void TARFrm::StartTrainingProgram() {
    MarkLaunchStarted();
    {
        const MenuState::Busy launch = m_state.BeginLaunch();
        LaunchTrainingProgram();
    }
    // Re-armed whatever became of the launch, so the training program never finds itself disarmed.
    MarkLaunchEnded();
    if (m_state.EndWanted())
        close();
}

void TARFrm::Warn(const QByteArray& text) {
    if (m_peers.messages)
        m_peers.messages->ShowMessage(text, mkWarning);
}

void TARFrm::LaunchTrainingProgram() {
    if (!FileSystem::fileExists(QString::fromLatin1(TrainingProgramFile))) {
        SetStartingAnimation(false);
        Warn(WideToCp1251(FileNotFoundText(m_session.Language(), QString::fromLatin1(TrainingProgramFile))));
        ShowTip(TipNumber::Default);
    } else {
        SetStartingAnimation(true);
        const ProcessRunner::Outcome outcome =
            ProcessRunner::runAndWait(TrainingCommandLine(m_session.Language(), m_session.Category()),
                                      QDir::currentPath(), [this] { ShowTip(TipNumber::Waiting); });
        switch (outcome) {
        case ProcessRunner::Outcome::Ran:
            ShowTip(TipNumber::Default);
            break;
        case ProcessRunner::Outcome::NeedsWine:
            // On Linux the usual reason the training program does not start, and one the user can mend,
            // so it is named rather than passed over in silence.
            SetStartingAnimation(false);
            Warn(WideToCp1251(
                m_session.Pick("Для запуска QUELM32.EXE нужен Wine. Установите его и повторите запуск.",
                               "Для запуску QUELM32.EXE патрэбны Wine. Усталюйце яго і паўтарыце запуск.")));
            ShowTip(TipNumber::Default);
            break;
        case ProcessRunner::Outcome::Refused:
            // Any other start the system refused shows nothing and leaves the tip alone.
            break;
        }
    }
    SetStartingAnimation(false);
}

void TARFrm::SetStartingAnimation(bool on) {
    if (on) {
        m_startingFrame = 2;
        SetCell(ImageMouse_StartingAni, PNGCells_StartingAni, 1, m_startingFrame);
        ImageMouse_StartingAni->Show();
        Timer_StartingAni.start();
        // Starting again restarts the 30 seconds.
        Timer_StartingAni_Off.start();
    } else {
        // The 30-second timer is left running: when it fires it stops an animation that is already off.
        Timer_StartingAni.stop();
        ImageMouse_StartingAni->Hide();
    }
}

void TARFrm::Timer_StartingAniTimer() {
    ++m_startingFrame;
    if (m_startingFrame > PNGCells_StartingAni.Cols())
        m_startingFrame = 1;
    SetCell(ImageMouse_StartingAni, PNGCells_StartingAni, 1, m_startingFrame);
}

void TARFrm::Timer_StartingAni_OffTimer() {
    Timer_StartingAni_Off.stop();
    SetStartingAnimation(false);
}
