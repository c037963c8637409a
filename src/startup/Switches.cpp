#include "startup/Switches.h"

QString UpperAscii(const QString& text) {
    // QString::toUpper would also turn letters such as the long s "ſ" into ASCII ones, and a switch
    // must not match through them.
    QString upper = text;
    for (QChar& c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return upper;
}

bool SwitchGiven(const QStringList& arguments, QLatin1StringView name) {
    const QString wanted = UpperAscii(QString(name));
    for (const QString& argument : arguments) {
        if (UpperAscii(argument) == wanted)
            return true;
    }
    return false;
}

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
