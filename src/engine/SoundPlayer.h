#pragma once

#include <QString>

// The sound channels "S1".."S4". An empty or missing file plays nothing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // sync 0 plays without waiting; any other value (normally -1) returns
    // when the sound has ended and then pauses waitMs.
    virtual void PlaySoundFile(const QString& path, const QString& channel, qint16 sync, qint16 waitMs) = 0;
};
