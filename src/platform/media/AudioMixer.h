#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

// The one sound device of the program: SDL2_mixer with a number of mixer
// channels, each holding at most one loaded sound. WAV and MIDI files both
// load as whole chunks (MIDI is rendered through FluidSynth when it loads), so
// any channel can play either and all channels overlap.
//
// Without a usable sound device the mixer runs on SDL's silent "dummy"
// driver: everything behaves the same, only nothing is heard.
//
// Only one AudioMixer may exist at a time (SDL_mixer is process-wide).
class AudioMixer {
public:
    // The device format asked for; SDL may grant another, see Frequency().
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    AudioMixer();
    ~AudioMixer();
    Q_DISABLE_COPY_MOVE(AudioMixer)

    // False only when not even the dummy driver could be opened; every other
    // call then fails quietly.
    bool IsOpen() const;
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", "disk"...).
    QString DriverName() const;
    // The granted output rate in frames per second.
    int Frequency() const;
    // The General MIDI soundfont MIDI files are rendered with, or empty.
    QString SoundFont() const;

    // A mixer channel of its own for the caller, free of sounds.
    int AcquireChannel();

    // Loads a WAV or MIDI file into the channel, replacing (and stopping)
    // what it held. False when the file cannot be decoded; the channel is
    // then empty. A MIDI render ends with its last note and is brought up to
    // the level of the WAV sounds (FluidSynth renders quietly).
    bool LoadFile(int channel, const QString& path);
    // Loads 16-bit mono samples at `rate` frames per second, converted to
    // the device format.
    bool LoadPcm(int channel, const qint16* samples, qsizetype count, int rate);
    // Stops the channel and forgets its sound.
    void Unload(int channel);
    bool IsLoaded(int channel) const;

    // Plays the loaded sound from its start, cutting off what was playing.
    bool Play(int channel);
    void Halt(int channel);
    bool IsPlaying(int channel) const;
    // Length of the loaded sound in milliseconds, 0 when empty.
    int LengthMs(int channel) const;
    // The largest sample of the loaded sound, 0..32767.
    int PeakLevel(int channel) const;
    // 0..100 percent of full volume.
    void SetVolume(int channel, int percent);

    // std::chrono::steady_clock time (ns since its epoch) at which the
    // sound started by the last Play() first reached the mix, -1 until then.
    qint64 FirstMixedAtNs(int channel) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
