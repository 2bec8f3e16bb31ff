#include "AudioMixer.h"

#include "MediaLog.h"
#include "MidiPlayback.h"
#include "MidiSong.h"
#include "MidiSynth.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <iterator>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kChunkFrames = 1024;

// On a machine without a sound card ALSA prints its failed probing to the
// terminal; the fallback to the silent driver is meant to be quiet.
void QuietAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!lib)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
        set(&QuietAlsaHandler);
    // The library stays loaded: SDL opens the same instance later.
}

qint64 SteadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The songs read and the synthesizers made, shared by the user-interface
// thread and the worker that prepares MIDI files in the background.
struct MidiStore {
    static constexpr int kMaxSongs = 8;
    static constexpr qint64 kMaxSongBytes = 8 * 1024 * 1024;

    QString soundFont;
    int rate = 0;
    std::mutex lock;
    std::vector<std::unique_ptr<MidiSynth>> idle;
    // Most recently used first, each under the path, size and time of the
    // file it was read from.
    std::list<std::pair<QString, std::shared_ptr<const MidiSong>>> songs;

    // FindSong, KeepSong and TakeIdle are called under `lock`.
    std::shared_ptr<const MidiSong> FindSong(const QString& key)
    {
        for (auto it = songs.begin(); it != songs.end(); ++it) {
            if (it->first == key) {
                songs.splice(songs.begin(), songs, it);
                return songs.front().second;
            }
        }
        return nullptr;
    }

    void KeepSong(const QString& key, std::shared_ptr<const MidiSong> song)
    {
        songs.emplace_front(key, std::move(song));
        qint64 bytes = 0;
        int kept = 0;
        for (auto it = songs.begin(); it != songs.end();) {
            bytes += it->second->Bytes();
            if (bytes > kMaxSongBytes || kept >= kMaxSongs) {
                it = songs.erase(it);
            } else {
                ++kept;
                ++it;
            }
        }
    }

    std::unique_ptr<MidiSynth> TakeIdle()
    {
        if (idle.empty())
            return nullptr;
        auto synth = std::move(idle.back());
        idle.pop_back();
        return synth;
    }
};

// A MIDI file loaded on a channel. The channel plays a silent loop whose
// samples the mix replaces with the song once the song is read and a
// synthesizer is free; until then it stays silent and the song waits.
struct MidiLoad {
    int channels = 0;
    std::atomic<bool> ready{false};
    std::atomic<bool> failed{false};
    std::atomic<bool> finished{false};
    // Under the store's lock until `ready` is set.
    bool cancelled = false;
    std::unique_ptr<MidiSynth> synth;
    std::unique_ptr<MidiPlayback> playback;
};

struct Slot {
    Mix_Chunk* chunk = nullptr;
    std::vector<Uint8> pcm;  // owns the samples of a chunk made from memory
    std::shared_ptr<MidiLoad> midi;
    std::atomic<qint64> firstMixedAt{-1};
    std::atomic<qint64> endMixedAt{-1};
};

// Runs on SDL's audio thread once per mixed buffer of a playing channel.
void NoteFirstMix(int, void*, int, void* arg)
{
    auto* slot = static_cast<Slot*>(arg);
    qint64 expected = -1;
    slot->firstMixedAt.compare_exchange_strong(expected, SteadyNowNs());
}

// Runs on SDL's audio thread: the song's next samples in place of the
// channel's silent loop, rendered as they are needed.
void MixMidi(int, void* stream, int len, void* arg)
{
    auto* slot = static_cast<Slot*>(arg);
    MidiLoad& midi = *slot->midi;
    if (!midi.ready.load(std::memory_order_acquire) || midi.finished.load()) {
        std::memset(stream, 0, static_cast<size_t>(len));
        return;
    }
    qint64 expected = -1;
    slot->firstMixedAt.compare_exchange_strong(expected, SteadyNowNs());
    midi.playback->Render(static_cast<qint16*>(stream), len / int(sizeof(qint16)) / midi.channels, midi.channels);
    if (midi.playback->Finished()) {
        slot->endMixedAt.store(SteadyNowNs());
        midi.finished.store(true);
    }
}

bool IsMidi(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(12);
    return head.startsWith("MThd") || (head.startsWith("RIFF") && head.mid(8, 4) == "RMID");
}

// On the worker: reads the song and makes a synthesizer where the load did
// not find them ready, then hands both to the load unless it was closed
// meanwhile.
void PrepareMidi(const std::shared_ptr<MidiStore>& store, const std::shared_ptr<MidiLoad>& load, const QString& path,
                 const QString& key, std::shared_ptr<const MidiSong> song, std::unique_ptr<MidiSynth> synth)
{
    // The play that queued this job yields its time slice right after; woken
    // on the same processor, this job would take it and hold the user-interface
    // thread for a scheduler tick. A short nap lets the play return first.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!song) {
        song = MidiSong::Read(path);
        if (song) {
            std::lock_guard guard(store->lock);
            store->KeepSong(key, song);
        }
    }
    if (song && !synth) {
        {
            std::lock_guard guard(store->lock);
            synth = store->TakeIdle();
        }
        if (!synth)
            synth = MidiSynth::Create(store->soundFont, store->rate);
    }
    std::lock_guard guard(store->lock);
    if (load->cancelled || !song || !synth) {
        if (synth)
            store->idle.push_back(std::move(synth));
        load->failed.store(!load->cancelled);
        return;
    }
    load->synth = std::move(synth);
    load->playback = std::make_unique<MidiPlayback>(song, *load->synth, store->rate);
    load->ready.store(true, std::memory_order_release);
}

}  // namespace

struct AudioMixer::Impl {
    bool open = false;
    bool dummyForced = false;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    QString driver;
    QString soundFont;
    QString error;  // why the last open failed
    std::vector<std::unique_ptr<Slot>> voices;

    std::shared_ptr<MidiStore> midiStore = std::make_shared<MidiStore>();
    // One worker: songs are read and synthesizers made one after another.
    QThreadPool worker;
    // The loop a MIDI channel plays; its samples are replaced in the mix.
    std::vector<Uint8> silence;
    Mix_Chunk* silentLoop = nullptr;

    bool TryOpen()
    {
        // Mended: kill, logging out and shutting down could not end the program.
        // SDL would otherwise take SIGINT and SIGTERM for an event queue we
        // never read, and the program could no longer be ended by a signal
        // (kill, logging out, shutting down).
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = QString::fromUtf8(SDL_GetError());
            return false;
        }
        if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
            error = QString::fromUtf8(Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    }

    Slot* At(int channel) const
    {
        if (!open || channel < 0 || channel >= static_cast<int>(voices.size()))
            return nullptr;
        return voices[static_cast<size_t>(channel)].get();
    }

    void Free(int channel, Slot& slot)
    {
        if (slot.midi) {
            Mix_HaltChannel(channel);
            std::lock_guard guard(midiStore->lock);
            slot.midi->cancelled = true;
            slot.midi->playback.reset();
            if (slot.midi->synth)
                midiStore->idle.push_back(std::move(slot.midi->synth));
            slot.midi.reset();
        }
        if (!slot.chunk)
            return;
        Mix_HaltChannel(channel);
        if (slot.chunk != silentLoop)
            Mix_FreeChunk(slot.chunk);
        slot.chunk = nullptr;
        slot.pcm.clear();
        slot.pcm.shrink_to_fit();
    }

    bool LoadMidi(Slot& slot, const QString& path)
    {
        const QFileInfo file(path);
        if (soundFont.isEmpty() || format != AUDIO_S16SYS || !silentLoop || file.size() > MidiSong::kMaxFileBytes)
            return false;
        const QString key = QStringLiteral("%1|%2|%3")
                                .arg(file.absoluteFilePath())
                                .arg(file.size())
                                .arg(file.lastModified().toMSecsSinceEpoch());
        auto load = std::make_shared<MidiLoad>();
        load->channels = channels;
        std::shared_ptr<const MidiSong> song;
        std::unique_ptr<MidiSynth> synth;
        {
            std::lock_guard guard(midiStore->lock);
            song = midiStore->FindSong(key);
            synth = midiStore->TakeIdle();
            if (song && synth) {
                // Played before: ready at once, nothing to wait for.
                load->synth = std::move(synth);
                load->playback = std::make_unique<MidiPlayback>(song, *load->synth, frequency);
                load->ready.store(true);
            }
        }
        if (!load->ready) {
            auto job = [store = midiStore, load, path, key, song, held = std::make_shared<std::unique_ptr<MidiSynth>>(
                                                                  std::move(synth))]() mutable {
                PrepareMidi(store, load, path, key, std::move(song), std::move(*held));
            };
            worker.start(std::move(job));
        }
        slot.midi = std::move(load);
        slot.chunk = silentLoop;
        return true;
    }
};

AudioMixer::AudioMixer() : d(std::make_unique<Impl>())
{
    SilenceAlsa();
    d->worker.setMaxThreadCount(1);
    d->soundFont = MidiSynth::InstalledSoundFont();

    d->open = d->TryOpen();
    if (!d->open) {
        // No sound device: the same program, silent.
        qCDebug(lcMedia) << "no sound device:" << d->error << "- the silent dummy driver is used";
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        d->dummyForced = true;
        d->open = d->TryOpen();
    }
    if (!d->open) {
        qCDebug(lcMedia) << "the dummy driver failed too:" << d->error << "- no sound at all";
        return;
    }
    Mix_QuerySpec(&d->frequency, &d->format, &d->channels);
    d->driver = QString::fromLatin1(SDL_GetCurrentAudioDriver());
    Mix_AllocateChannels(8);
    d->midiStore->soundFont = d->soundFont;
    d->midiStore->rate = d->frequency;
    d->silence.assign(static_cast<size_t>(kChunkFrames * d->channels) * sizeof(qint16), 0);
    d->silentLoop = Mix_QuickLoad_RAW(d->silence.data(), static_cast<Uint32>(d->silence.size()));
}

AudioMixer::~AudioMixer()
{
    d->worker.clear();
    d->worker.waitForDone();
    if (d->open) {
        Mix_HaltChannel(-1);
        for (size_t i = 0; i < d->voices.size(); ++i)
            d->Free(static_cast<int>(i), *d->voices[i]);
        if (d->silentLoop)
            Mix_FreeChunk(d->silentLoop);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Quit();
    if (d->dummyForced)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

bool AudioMixer::IsOpen() const
{
    return d->open;
}

QString AudioMixer::DriverName() const
{
    return d->driver;
}

int AudioMixer::Frequency() const
{
    return d->frequency;
}

QString AudioMixer::SoundFont() const
{
    return d->soundFont;
}

int AudioMixer::AcquireChannel()
{
    if (!d->open)
        return -1;
    const int channel = static_cast<int>(d->voices.size());
    if (channel >= Mix_AllocateChannels(-1))
        Mix_AllocateChannels(channel + 8);
    d->voices.push_back(std::make_unique<Slot>());
    return channel;
}

bool AudioMixer::LoadFile(int channel, const QString& path)
{
    Slot* slot = d->At(channel);
    if (!slot)
        return false;
    d->Free(channel, *slot);
    if (IsMidi(path))
        return d->LoadMidi(*slot, path);
    slot->chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
    return slot->chunk != nullptr;
}

bool AudioMixer::LoadPcm(int channel, const qint16* samples, qsizetype count, int rate)
{
    Slot* slot = d->At(channel);
    if (!slot)
        return false;
    d->Free(channel, *slot);
    if (!samples || count <= 0 || rate <= 0)
        return false;

    // The device keeps 16-bit samples (the format is not allowed to change);
    // only its rate and channel count may differ from what was asked for.
    if (d->format != AUDIO_S16SYS)
        return false;
    const qint64 frames = count * d->frequency / rate;
    slot->pcm.resize(static_cast<size_t>(frames * d->channels) * sizeof(qint16));
    auto* out = reinterpret_cast<qint16*>(slot->pcm.data());
    for (qint64 f = 0; f < frames; ++f) {
        // Linear interpolation between the two nearest source samples.
        const qint64 num = f * rate;
        const qint64 i = num / d->frequency;
        const double t = static_cast<double>(num % d->frequency) / d->frequency;
        const double a = samples[i];
        const double b = i + 1 < count ? samples[i + 1] : a;
        const auto v = static_cast<qint16>(a + (b - a) * t);
        for (int c = 0; c < d->channels; ++c)
            *out++ = v;
    }
    bool ok = frames > 0;
    if (ok) {
        slot->chunk = Mix_QuickLoad_RAW(slot->pcm.data(), static_cast<Uint32>(slot->pcm.size()));
        ok = slot->chunk != nullptr;
    }
    if (!ok)
        slot->pcm.clear();
    return ok;
}

void AudioMixer::Unload(int channel)
{
    if (Slot* slot = d->At(channel))
        d->Free(channel, *slot);
}

bool AudioMixer::IsLoaded(int channel) const
{
    const Slot* slot = d->At(channel);
    return slot && slot->chunk;
}

bool AudioMixer::Play(int channel)
{
    Slot* slot = d->At(channel);
    if (!slot || !slot->chunk)
        return false;
    // Halting clears the channel's effects, so the probe is registered anew
    // for every play, before the audio thread can reach the new sound.
    Mix_HaltChannel(channel);
    slot->firstMixedAt.store(-1);
    slot->endMixedAt.store(-1);
    if (MidiLoad* midi = slot->midi.get()) {
        if (midi->failed)
            return false;
        // The mix does not touch the song while the channel is halted.
        if (midi->ready.load(std::memory_order_acquire))
            midi->playback->Rewind();
        midi->finished.store(false);
        Mix_RegisterEffect(channel, &MixMidi, nullptr, slot);
        return Mix_PlayChannel(channel, slot->chunk, -1) == channel;
    }
    Mix_RegisterEffect(channel, &NoteFirstMix, nullptr, slot);
    return Mix_PlayChannel(channel, slot->chunk, 0) == channel;
}

void AudioMixer::Halt(int channel)
{
    if (d->At(channel))
        Mix_HaltChannel(channel);
}

bool AudioMixer::IsPlaying(int channel) const
{
    const Slot* slot = d->At(channel);
    if (!slot || Mix_Playing(channel) == 0)
        return false;
    // A MIDI channel's silent loop goes on after the song until the next command.
    return !slot->midi || !(slot->midi->finished || slot->midi->failed);
}

bool AudioMixer::IsPrepared(int channel) const
{
    const Slot* slot = d->At(channel);
    return slot && slot->chunk && (!slot->midi || slot->midi->ready.load(std::memory_order_acquire));
}

int AudioMixer::LengthMs(int channel) const
{
    const Slot* slot = d->At(channel);
    if (!IsPrepared(channel) || d->frequency <= 0 || d->channels <= 0)
        return 0;
    if (slot->midi)
        return static_cast<int>(slot->midi->playback->LengthFrames() * 1000 / d->frequency);
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(d->format) / 8 * d->channels;
    const qint64 frames = slot->chunk->alen / bytesPerFrame;
    return static_cast<int>(frames * 1000 / d->frequency);
}

qint64 AudioMixer::SoundBytes(int channel) const
{
    const Slot* slot = d->At(channel);
    if (!IsPrepared(channel))
        return 0;
    if (slot->midi)
        return slot->midi->playback->SongBytes();
    return slot->chunk->alen;
}

void AudioMixer::SetVolume(int channel, int percent)
{
    if (d->At(channel))
        Mix_Volume(channel, qBound(0, percent, 100) * MIX_MAX_VOLUME / 100);
}

int AudioMixer::PeakLevel(int channel) const
{
    const Slot* slot = d->At(channel);
    if (!slot || !slot->chunk || slot->midi || d->format != AUDIO_S16SYS)
        return 0;
    const auto* samples = reinterpret_cast<const qint16*>(slot->chunk->abuf);
    int peak = 0;
    for (Uint32 i = 0; i < slot->chunk->alen / 2; ++i)
        peak = qMax(peak, std::abs(int(samples[i])));
    return peak;
}

qint64 AudioMixer::FirstMixedAtNs(int channel) const
{
    const Slot* slot = d->At(channel);
    return slot ? slot->firstMixedAt.load() : -1;
}

qint64 AudioMixer::EndMixedAtNs(int channel) const
{
    const Slot* slot = d->At(channel);
    return slot ? slot->endMixedAt.load() : -1;
}
