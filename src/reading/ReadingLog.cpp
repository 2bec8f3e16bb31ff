/*
 * Defines lcReading(), which by default lets through warnings and anything graver.
 */
#include "ReadingLog.h"

Q_LOGGING_CATEGORY(lcReading, "karuteo.reading", QtWarningMsg)
