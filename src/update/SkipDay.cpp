/*
 * Takes an odd or even bit from the last hexadecimal digit of the machine identifier and matches
 * it against the day's parity.
 */
#include "update/SkipDay.h"

#include "platform/MachineId.h"

Parity ParityOfMachineId(const QByteArray& id) {
    if (id.isEmpty())
        return Parity::Odd;
    const char last = id.at(id.size() - 1);
    int digit = 0;
    if (last >= '0' && last <= '9')
        digit = last - '0';
    else if (last >= 'a' && last <= 'f')
        digit = last - 'a' + 10;
    else if (last >= 'A' && last <= 'F')
        digit = last - 'A' + 10;
    else
        return Parity::Odd;
    // The last digit is enough because 16 is even: an identifier ending in "b" is 11, so odd.
    return digit % 2 ? Parity::Odd : Parity::Even;
}

Parity InstallationParity() {
    return ParityOfMachineId(MachineId());
}

bool IsSkipDay(int dayOfMonth, Parity parity) {
    const int day = dayOfMonth >= 1 && dayOfMonth <= 31 ? dayOfMonth : 1;
    return (day % 2 == 1) == (parity == Parity::Odd);
}
