#pragma once

#include <QByteArray>

/// The identifier the system gave this machine when it was installed: random, and the same from run to
/// run and for every user. Empty when the system has none.
QByteArray MachineId();
