/*
 * Defines the category once; other sources only declare it through the header.
 */
#include "SupportLog.h"

Q_LOGGING_CATEGORY(lcSupport, "karuteo.support", QtWarningMsg)
