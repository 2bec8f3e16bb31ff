#include "MixerMediaCommands.h"

#include "AudioMixer.h"
#include "Clock.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace {

constexpr int kPollMs = 5;
// Mended: a stalled device hung a waiting play for ever.
// A waiting play gives up this long after the sound should have ended, so a
// stalled device cannot hang the program.
constexpr int kWaitSlackMs = 2000;
// How long a MIDI file may take to be read and given a synthesizer.
constexpr int kPrepareLimitMs = 10000;

QString Key(const QString& alias)
{
    return alias.toCaseFolded();
}

}  // namespace

MixerMediaCommands::MixerMediaCommands(AudioMixer& audioMixer, Clock& programClock)
    : mixer(audioMixer),
      clock(programClock)
{
}

int MixerMediaCommands::SendCommand(const QString& command)
{
    static const QRegularExpression open(
        QStringLiteral(R"re(^open "([^"]*)" type (?:waveaudio|sequencer) alias ([^"]+) wait$)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression play(QStringLiteral(R"(^play ([^"]+?) from 0( wait)?$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stop(QStringLiteral(R"(^stop ([^"]+)$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression close(QStringLiteral(R"(^close ([^"]+)$)"),
                                          QRegularExpression::CaseInsensitiveOption);

    if (auto m = open.match(command); m.hasMatch())
        return Open(m.captured(1), m.captured(2));
    if (auto m = play.match(command); m.hasMatch())
        return Play(m.captured(1), !m.captured(2).isEmpty());
    if (auto m = stop.match(command); m.hasMatch())
        return Stop(m.captured(1));
    if (auto m = close.match(command); m.hasMatch())
        return Close(m.captured(1));
    return UnknownCommand;
}

bool MixerMediaCommands::IsOpen(const QString& alias) const
{
    return ChannelOf(alias) >= 0;
}

bool MixerMediaCommands::IsPlaying(const QString& alias) const
{
    const int channel = ChannelOf(alias);
    return channel >= 0 && mixer.IsPlaying(channel);
}

int MixerMediaCommands::Open(const QString& path, const QString& alias)
{
    const QString key = Key(alias);
    if (opened.value(key))
        return AlreadyOpen;
    if (!mixer.IsOpen())
        return NoDevice;
    auto it = channels.find(key);
    if (it == channels.end())
        it = channels.insert(key, mixer.AcquireChannel());
    if (!mixer.LoadFile(it.value(), path))
        return CannotLoad;
    opened.insert(key, true);
    return Done;
}

int MixerMediaCommands::Play(const QString& alias, bool wait)
{
    const int channel = ChannelOf(alias);
    if (channel < 0)
        return NotOpen;
    if (!mixer.Play(channel))
        return CannotLoad;
    if (!wait)
        return Done;
    // The waiting play is the one caller that wants the file decoded now.
    mixer.PrepareNow();
    QElapsedTimer waited;
    waited.start();
    // The length of a MIDI file is known once it has been prepared.
    qint64 limit = -1;
    while (mixer.IsPlaying(channel)) {
        if (limit < 0 && mixer.IsPrepared(channel))
            limit = waited.elapsed() + mixer.LengthMs(channel) + kWaitSlackMs;
        if (waited.elapsed() >= (limit < 0 ? kPrepareLimitMs : limit))
            break;
        clock.Sleep(kPollMs);
    }
    return Done;
}

int MixerMediaCommands::Stop(const QString& alias)
{
    const int channel = ChannelOf(alias);
    if (channel < 0)
        return NotOpen;
    mixer.Halt(channel);
    return Done;
}

int MixerMediaCommands::Close(const QString& alias)
{
    const int channel = ChannelOf(alias);
    if (channel < 0)
        return NotOpen;
    mixer.Unload(channel);
    opened.remove(Key(alias));
    return Done;
}

int MixerMediaCommands::ChannelOf(const QString& alias) const
{
    const QString key = Key(alias);
    return opened.value(key) ? channels.value(key, -1) : -1;
}
