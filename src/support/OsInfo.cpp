/*
 * Passes on Qt's readable product name for the running system.
 */
#include "OsInfo.h"

#include <QSysInfo>

QString GetOsInfo()
{
    return QSysInfo::prettyProductName();
}
