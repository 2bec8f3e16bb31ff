#pragma once

#include "MediaCommandInterface.h"

#include <QStringList>

// Every media command, in order; answers 0 like a media layer that did it.
class RecordingMedia final : public MediaCommandInterface {
public:
    int SendCommand(const QString& command) override
    {
        commands << command;
        return 0;
    }

    QStringList commands;
};
