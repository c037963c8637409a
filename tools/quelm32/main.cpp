// The stand-in for the training program QUELM32.EXE: the service menu starts it like the real one.
#include "StandInWindow.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    // Kept before QApplication takes out the options it knows, so the window shows what was passed.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QApplication application(argc, argv);
    StandInWindow window(arguments, QDir::currentPath());
    window.show();
    return application.exec();
}
