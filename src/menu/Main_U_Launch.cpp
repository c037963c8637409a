#include "menu/Main_U.h"

#include "dialogs/Cp1251.h"
#include "dialogs/Msg_U.h"
#include "menu/Launcher.h"
#include "platform/FileSystem.h"
#include "platform/ProcessRunner.h"
#include "startup/AppState.h"
#include "startup/Texts.h"

#include <QDir>

void TARFrm::ImgMM_StartHDClick(TControl*) {
    StartTrainingProgram();
}

void TARFrm::StartTrainingProgram() {
    MarkLaunchStarted();
    m_waitingForTrainingProgram = true;
    LaunchTrainingProgram();
    m_waitingForTrainingProgram = false;
    // Re-armed whatever became of the launch, so the training program never finds itself disarmed.
    MarkLaunchEnded();
    if (m_closeAfterTrainingProgram) {
        m_closeAfterTrainingProgram = false;
        close();
    }
}

void TARFrm::LaunchTrainingProgram() {
    SetMenuEnabled(false);
    if (!FileSystem::fileExists(QString::fromLatin1(TrainingProgramFile))) {
        SetStartingAnimation(false);
        const QString text = QStringLiteral("Файл ") + QString::fromLatin1(TrainingProgramFile) +
                             Pick(" не найден!", " не знойдзены!");
        ShowMsg(WideToCp1251(text), mkWarning);
        ShowTip(0);
    } else {
        SetStartingAnimation(true);
        const bool started = ProcessRunner::runAndWait(TrainingCommandLine(app().language, app().category),
                                                       QDir::currentPath(), [this] { ShowTip(10); });
        // A start the system refused shows nothing and leaves the tip alone.
        if (started)
            ShowTip(0);
    }
    SetStartingAnimation(false);
    SetMenuEnabled(true);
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
