#pragma once

#include <QLoggingCategory>

// What the sound device does when it falls back. Debug and info messages are off unless
// QT_LOGGING_RULES turns "karuteo.media.debug" on.
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
