#pragma once

#include <QStringList>

/// The command-line switches of the menu. Each switch is looked up on its own over all arguments, so
/// their order does not matter, a repeated switch acts once and unknown arguments are ignored.
struct Switches {
    bool ru = false;
    bool by = false;
    bool b = false;
    bool bc = false;
    bool noShadow = false;
    bool reset = false;

    /// `arguments` are the program's arguments without the program itself.
    static Switches parse(const QStringList& arguments);
};

/// True when one of `arguments` equals `name` as a whole, both upper-cased in the ASCII letters a to z
/// only: "/ru" gives "/RU", but "/B" never matches "/BY".
bool SwitchGiven(const QStringList& arguments, QLatin1StringView name);
