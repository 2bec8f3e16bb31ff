#pragma once

#include "MediaCommandInterface.h"

#include <QHash>
#include <QString>

class AudioMixer;
class Clock;

// The media commands carried out on the mixer, one mixer channel per alias:
//   open "PATH" type waveaudio|sequencer alias NAME wait
//   play NAME from 0 [wait]
//   stop NAME
//   close NAME
// Keywords and aliases are case-insensitive. The path is everything between
// the two double quotes, so a path can never smuggle in a command; a
// command that does not have exactly this form is refused.
class MixerMediaCommands final : public MediaCommandInterface {
public:
    enum Result {
        Done = 0,
        UnknownCommand,
        NotOpen,
        AlreadyOpen,
        CannotLoad,
        NoDevice,
    };

    MixerMediaCommands(AudioMixer& mixer, Clock& clock);
    Q_DISABLE_COPY_MOVE(MixerMediaCommands)

    int SendCommand(const QString& command) override;

    bool IsOpen(const QString& alias) const;
    bool IsPlaying(const QString& alias) const;
    // The mixer channel of an open alias, or -1.
    int ChannelOf(const QString& alias) const;

private:
    int Open(const QString& path, const QString& alias);
    int Play(const QString& alias, bool wait);
    int Stop(const QString& alias);
    int Close(const QString& alias);

    AudioMixer& mixer;
    Clock& clock;
    // Every alias keeps the mixer channel it first got.
    QHash<QString, int> channels;
    QHash<QString, bool> opened;
};
