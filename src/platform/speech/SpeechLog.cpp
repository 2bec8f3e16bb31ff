/*
 * Defines the logging category that the header declares, with warnings as threshold.
 */
#include "SpeechLog.h"

Q_LOGGING_CATEGORY(lcSpeech, "karuteo.speech", QtWarningMsg)
