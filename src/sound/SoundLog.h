#pragma once

#include <QLoggingCategory>

// Why the tape stays unusable. Debug and info messages are off unless
// QT_LOGGING_RULES turns "karuteo.sound.debug" on.
Q_DECLARE_LOGGING_CATEGORY(lcSound)
