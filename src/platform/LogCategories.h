#pragma once

#include <QLoggingCategory>

// Where the program fails in silence on purpose (the user hears of nothing), it says why in one of these
// categories, at the info level, which is off unless a developer switches it on:
//   QT_LOGGING_RULES="tavimor.*.info=true" ./tavimor
Q_DECLARE_LOGGING_CATEGORY(lcUpdate) ///< tavimor.update: the update check's failures and notices not shown
Q_DECLARE_LOGGING_CATEGORY(
    lcSettings)                      ///< tavimor.settings: store writes that failed, damaged hives kept aside
Q_DECLARE_LOGGING_CATEGORY(lcLaunch) ///< tavimor.launch: programs and addresses refused
Q_DECLARE_LOGGING_CATEGORY(lcShadow) ///< tavimor.shadow: the shadow's fallbacks
Q_DECLARE_LOGGING_CATEGORY(lcStartup) ///< tavimor.startup: starts that end without a word
