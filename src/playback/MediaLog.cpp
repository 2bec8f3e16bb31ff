/*
 * Holds the one definition of the logging category the header declares.
 */
#include "MediaLog.h"

Q_LOGGING_CATEGORY(lcMedia, "karuteo.media", QtWarningMsg)
