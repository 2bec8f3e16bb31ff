#pragma once

#include "Rz4PluginInfo.h"

#include <QStringList>

// The lines of List1 that tell what a plug-in can print: six, or ten when
// it prints a barcode.
QStringList CapabilityLines(const PluginInfo& info);
