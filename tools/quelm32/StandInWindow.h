#pragma once

#include <QStringList>
#include <QWidget>

/// The window of the stand-in training program: it says what it is and shows how the service menu
/// started it, so a start from the menu can be checked by eye.
class StandInWindow final : public QWidget {
    Q_OBJECT

public:
    StandInWindow(const QStringList& arguments, const QString& workingFolder);

    /// The arguments as one command line, each one quoted when it holds a blank.
    static QString commandLine(const QStringList& arguments);
};
