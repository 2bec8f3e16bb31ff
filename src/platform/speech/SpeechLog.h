#pragma once

#include <QLoggingCategory>

// Why the voice is missing or reads nothing. Debug and info messages are off unless
// QT_LOGGING_RULES turns "karuteo.speech.debug" on.
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)
