#pragma once

#include <QByteArray>

/// The installation's parity bit, which spreads a notice marked for every other day over the days: half
/// the installations see it on odd days, the other half on even days.
enum class Parity { Odd, Even };

/// The parity of the machine's identifier read as a hexadecimal number. The machine identifier is random
/// per installation of the system and the same from run to run, so the bit splits the installations
/// evenly and never flips. An identifier that does not end in a hexadecimal digit counts as none: odd.
Parity ParityOfMachineId(const QByteArray& id);
/// This installation's parity bit.
Parity InstallationParity();

/// Whether a notice marked "SHOW_ODD_DAY=1" is skipped on that day of the month: when the day and the
/// parity are both odd or both even. A day outside 1 to 31 counts as the 1st.
bool IsSkipDay(int dayOfMonth, Parity parity);
