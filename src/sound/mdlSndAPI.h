#pragma once

#include "SoundPlayer.h"

#include <QString>

class Clock;
class MediaCommandInterface;

// The sound channels S1..S4 as media commands. Every caller gets silence,
// never a message, for an empty setting, a missing file, an ending other
// than WAV or MID, or a file the media layer cannot play.
class mdlSndAPI final : public SoundPlayer {
public:
    // `programName` names the aliases; by default the running program's
    // file name without extension.
    mdlSndAPI(MediaCommandInterface& media, Clock& clock, const QString& programName = ProgramName());
    Q_DISABLE_COPY_MOVE(mdlSndAPI)

    void PlaySoundFile(const QString& path, const QString& channel, qint16 sync, qint16 waitMs) override;
    // Closes S1, S2, S3 and S4, in that order.
    void CloseAllSounds();

    // ALIAS of a channel: the program name immediately followed by it.
    QString Alias(const QString& channel) const;

    // The program's file name without its extension, as the settings file
    // is named.
    static QString ProgramName();

private:
    MediaCommandInterface& media;
    Clock& clock;
    QString programName;
};
