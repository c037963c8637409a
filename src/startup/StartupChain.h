#pragma once

#include "platform/InstanceGuard.h"

#include <QString>
#include <QStringList>

class Session;
class StartupHost;
struct Switches;

enum class StartupOutcome {
    Run, ///< Every check passed: create the windows and run.
    End  ///< The start was refused, silently or after one message box; end with exit code 0.
};

/// The checks that run before any window of the menu exists: locale, the pause, the single-instance
/// mark, the switches with their writes to the settings store, the program folder, the shadow decision,
/// the product data and the system date. It fills the run's session as it goes. The instance mark it takes is
/// kept until releaseInstanceMark() or the end of this object.
class StartupChain final {
public:
    StartupChain(StartupHost& host, Session& session);
    Q_DISABLE_COPY_MOVE(StartupChain)

    /// `arguments` without the program itself; `programPath` is the path of the running executable.
    StartupOutcome run(const QStringList& arguments, const QString& programPath);

    /// Gives the single-instance mark back so another start may run.
    void releaseInstanceMark();

    /// The caption that names the single-instance mark.
    static QString markerCaption();

    /// The folder of the executable's real path, links resolved, as the file system names it: bytes,
    /// which need not be valid UTF-8.
    static QByteArray programFolder(const QString& programPath);

private:
    void storeSwitches(const Switches& switches);
    bool enterProgramFolder(const QString& programPath);
    bool readProductData();
    bool dateIsPlausible();

    StartupHost& m_host;
    Session& m_session;
    InstanceGuard m_guard;
};
