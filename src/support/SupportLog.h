#pragma once

#include <QLoggingCategory>

// The plug-in files read and read again. Debug and info messages are off unless
// QT_LOGGING_RULES turns "karuteo.support.debug" on.
Q_DECLARE_LOGGING_CATEGORY(lcSupport)
