#pragma once

#include "platform/Registry.h"

#include <QByteArray>
#include <QList>
#include <QString>

/// The reasons for leaving the shadow off. None of them writes, shows or throws anything.
bool ShadowOffKeyExists();
bool HiddenNameProbe();
bool VmPortProbe();

/// The entries of a REG_MULTI_SZ value as 8-bit texts, empty entries kept; empty on any trouble.
QList<QByteArray> ReadMultiString(const RegKey& key, const QString& name);
/// The system directory ending in a separator ("/" on this system).
QString SystemDirWithSeparator();
/// Pure rule behind SystemDirWithSeparator, for a given directory text.
QString WithSeparator(const QString& dir);
