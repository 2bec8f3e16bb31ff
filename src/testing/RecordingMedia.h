#pragma once

#include "CallLog.h"
#include "MediaCommandInterface.h"

#include <QStringList>

// Every media command, in order, and in the test's log ("media " and the
// command) when it gives one; answers 0 like a media layer that did it.
class RecordingMedia final : public MediaCommandInterface {
public:
    RecordingMedia() = default;
    explicit RecordingMedia(CallLog& log) : log_(&log) {}

    int SendCommand(const QString& command) override
    {
        if (log_)
            *log_ << QStringLiteral("media ") + command;
        commands << command;
        return 0;
    }

    QStringList commands;

private:
    CallLog* log_ = nullptr;
};
