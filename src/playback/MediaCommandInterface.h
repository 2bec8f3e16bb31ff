#pragma once

#include <QString>

// The text-command media service the sound channels drive: "open", "play",
// "stop" and "close" on named aliases. The caller never reads the result;
// it is there for tests and diagnostics (0 means done).
class MediaCommandInterface {
public:
    virtual ~MediaCommandInterface() = default;

    virtual int SendCommand(const QString& command) = 0;
};
