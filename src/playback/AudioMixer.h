#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

// The one sound device of the program: SDL2_mixer with a number of mixer
// channels, each holding at most one loaded sound, so any channel can play
// WAV or MIDI and all channels overlap.
//
// The device is opened by the first sound asked for (a load), never by
// making the mixer: a program that plays nothing opens no device, starts no
// audio thread and waits for none at exit. OpenInBackground() opens it on a
// thread of its own ahead of the first sound, so that sound does not wait.
//
// Files are decoded away from the caller, on one worker thread, and kept:
// a WAV file decodes once into the device format, a MIDI song is read once
// (under their path, size and modification time), and synthesizers are
// kept for the next play, which then starts at once. A MIDI file plays
// through FluidSynth as the mix goes, never rendered whole. Until a file is
// ready its channel waits in silence; the play returns at once whatever the
// file holds. The work a load asks for is handed to the worker only when the
// caller's thread is back in its event loop (or by a waiting play, which
// waits for it anyway), so the worker never competes with the handler that
// played the sound.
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

    // A WAV file larger than this is refused, silent like one that cannot
    // be decoded.
    static constexpr qint64 kMaxWavFileBytes = 64 * 1024 * 1024;

    // Opens the device now unless it is open. False only when not even the
    // dummy driver could be opened; every other call then fails quietly.
    bool IsOpen() const;
    // Whether the device has been opened, or its opening begun, without
    // opening it.
    bool DeviceOpened() const;
    // Starts opening the device on a thread of its own; the first call
    // that needs the device waits for that opening instead of its own.
    void OpenInBackground();
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", "disk"...).
    QString DriverName() const;
    // The granted output rate in frames per second.
    int Frequency() const;
    // The General MIDI soundfont MIDI files are rendered with, or empty.
    QString SoundFont() const;

    // A mixer channel of its own for the caller, free of sounds.
    int AcquireChannel();

    // Loads a WAV or MIDI file into the channel, replacing (and stopping)
    // what it held. False when the file is refused at once; the channel is
    // then empty: a missing file, a WAV file larger than kMaxWavFileBytes or
    // one that failed to decode before, a MIDI file larger than
    // MidiSong::kMaxFileBytes or with no soundfont installed. A file that
    // turns out broken when the worker decodes it stays silent and its play
    // ends at once. A MIDI sound ends shortly after its last note, at the
    // level of the WAV sounds (FluidSynth renders quietly).
    bool LoadFile(int channel, const QString& path);
    // Loads 16-bit mono samples at `rate` frames per second, converted to
    // the device format.
    bool LoadPcm(int channel, const qint16* samples, qsizetype count, int rate);
    // Stops the channel and forgets its sound.
    void Unload(int channel);
    bool IsLoaded(int channel) const;
    // Whether the loaded sound can reach the mix at once; a file only once
    // the worker has decoded it (a MIDI file: read it and found it a
    // synthesizer).
    bool IsPrepared(int channel) const;
    // Hands the work the loads asked for to the worker now, without waiting
    // for the event loop: for a caller that is going to wait for the sound.
    void PrepareNow();

    // Plays the loaded sound from its start, cutting off what was playing.
    // A file not yet decoded starts as soon as it is, unless halted before.
    bool Play(int channel);
    void Halt(int channel);
    bool IsPlaying(int channel) const;
    // Length of the loaded sound in milliseconds, 0 when empty or not yet
    // prepared.
    int LengthMs(int channel) const;
    // The memory the prepared sound holds: its samples, or a MIDI song's
    // messages (the synthesizers are apart and shared).
    qint64 SoundBytes(int channel) const;
    // The largest sample of a loaded WAV or PCM sound, 0..32767; 0 for MIDI,
    // which is rendered only as it plays.
    int PeakLevel(int channel) const;
    // 0..100 percent of full volume.
    void SetVolume(int channel, int percent);

    // std::chrono::steady_clock time (ns since its epoch) at which the
    // sound started by the last Play() first reached the mix, -1 until then
    // (for MIDI: its first rendered samples, not the silence before).
    qint64 FirstMixedAtNs(int channel) const;
    // The same clock when the mix rendered the last samples of a MIDI song
    // started by the last Play(), -1 until then and for other sounds.
    qint64 EndMixedAtNs(int channel) const;

    // For tests: called on the worker before each piece of work it is given.
    void SetWorkerGate(std::function<void()> gate);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
