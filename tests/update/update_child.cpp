// Runs the update check as the program does, until a line on its input tells it to end; then it ends as
// the program does, by leaving the event loop and returning from main. A notice that passes is shown by a
// nested event loop, as the modal dialog will, after saying "shown" on the output. The request goes
// through the proxy that the environment names. The settings and runtime folders are the test's own,
// handed down in the environment: one of the child's would be left behind where the test kills it.
#include "platform/HttpTransfer.h"
#include "update/UpdateCheck.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    HttpTransfer::SetHelperProgram(HTTP_HELPER);
    SetNoticeViewer([](const QStringList&) {
        std::puts("shown");
        std::fflush(stdout);
        QEventLoop dialog;
        dialog.exec();
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [] {
        char buffer[64];
        (void)::read(STDIN_FILENO, buffer, sizeof buffer);
        QCoreApplication::quit();
    });
    StartUpdateCheck(QStringLiteral("18.1.4"));
    return application.exec();
}
