/*
 * Defines the sound logging category, with warnings and above on by default.
 */
#include "SoundLog.h"

Q_LOGGING_CATEGORY(lcSound, "karuteo.sound", QtWarningMsg)
