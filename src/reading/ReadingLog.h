#pragma once

#include <QLoggingCategory>

// Why the reading of a line is empty (no MeCab dictionary, or not one in
// UTF-8). Debug and info messages are off unless QT_LOGGING_RULES turns
// "karuteo.reading.debug" on.
Q_DECLARE_LOGGING_CATEGORY(lcReading)
