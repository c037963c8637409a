/*
 * Fills the switch flags by searching the whole argument list once per switch, comparing in upper
 * case.
 */
#include "startup/Switches.h"

#include "text/AsciiCase.h"

bool SwitchGiven(const QStringList& arguments, QLatin1StringView name) {
    const QString wanted = UpperAscii(QString(name));
    for (const QString& argument : arguments) {
        if (UpperAscii(argument) == wanted)
            return true;
    }
    return false;
}

// Opposing switches may both be set; StartupChain::storeSwitches applies "/BY" after "/RU" and
// "/BC" after "/B", so the later one wins.
Switches Switches::parse(const QStringList& arguments) {
    Switches s;
    s.ru = SwitchGiven(arguments, QLatin1StringView("/RU"));
    s.by = SwitchGiven(arguments, QLatin1StringView("/BY"));
    s.b = SwitchGiven(arguments, QLatin1StringView("/B"));
    s.bc = SwitchGiven(arguments, QLatin1StringView("/BC"));
    s.noShadow = SwitchGiven(arguments, QLatin1StringView("/NOSHADOW"));
    s.reset = SwitchGiven(arguments, QLatin1StringView("/RESET"));
    return s;
}
