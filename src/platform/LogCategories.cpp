#include "platform/LogCategories.h"

// Info and debug off by default: a user who started the menu from a terminal sees nothing of them.
Q_LOGGING_CATEGORY(lcUpdate, "tavimor.update", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSettings, "tavimor.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLaunch, "tavimor.launch", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShadow, "tavimor.shadow", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStartup, "tavimor.startup", QtWarningMsg)
