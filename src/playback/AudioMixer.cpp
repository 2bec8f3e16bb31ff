#include "AudioMixer.h"

#include "AudioFunctions.h"

#include "MediaLog.h"
#include "MidiPlayback.h"
#include "MidiSong.h"
#include "MidiSynth.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QThread>
#include <QThreadPool>

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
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
void QuietAlsaHandler(const char*, int, const char*, int, const char*, ...)
{
}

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
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString FileKey(const QFileInfo& file)
{
    return QStringLiteral("%1|%2|%3")
        .arg(file.absoluteFilePath())
        .arg(file.size())
        .arg(file.lastModified().toMSecsSinceEpoch());
}

// A WAV file decoded into the device format, shared by every channel that
// plays it. Null `chunk`: the file could not be decoded.
struct WavSound {
    Mix_Chunk* chunk = nullptr;
    explicit WavSound(Mix_Chunk* decoded) : chunk(decoded) {}
    ~WavSound()
    {
        if (chunk)
            audio().Mix_FreeChunk(chunk);
    }
    Q_DISABLE_COPY_MOVE(WavSound)
    qint64 Bytes() const { return chunk ? chunk->alen : 0; }
};

// Most recently used first, each under the path, size and time of the file
// it was read from; the oldest go past `maxCount` entries or `maxBytes`,
// the newest always stays.
template <typename T>
struct LruCache {
    int maxCount = 0;
    qint64 maxBytes = 0;
    std::list<std::pair<QString, std::shared_ptr<T>>> items;

    std::shared_ptr<T> Find(const QString& key)
    {
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (it->first == key) {
                items.splice(items.begin(), items, it);
                return items.front().second;
            }
        }
        return nullptr;
    }

    void Keep(const QString& key, std::shared_ptr<T> item)
    {
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (it->first == key) {
                items.erase(it);
                break;
            }
        }
        items.emplace_front(key, std::move(item));
        qint64 bytes = 0;
        int kept = 0;
        for (auto it = items.begin(); it != items.end();) {
            bytes += it->second->Bytes();
            if (kept > 0 && (bytes > maxBytes || kept >= maxCount)) {
                it = items.erase(it);
            } else {
                ++kept;
                ++it;
            }
        }
    }
};

// The songs read, the synthesizers made and the WAV files decoded, shared
// by the user-interface thread and the worker that prepares files in the
// background.
struct SoundStore {
    QString soundFont;
    int rate = 0;
    std::mutex lock;
    // Under `lock`.
    std::vector<std::unique_ptr<MidiSynth>> idle;
    LruCache<const MidiSong> songs{8, 8 * 1024 * 1024, {}};
    LruCache<WavSound> wavs{8, 192 * 1024 * 1024, {}};
    std::function<void()> gate;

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

// A WAV file loaded on a channel, decoded by the worker unless it was
// decoded before. The flags other than `ready` and `failed` are under the
// store's lock.
struct WavLoad {
    std::atomic<bool> ready{false};
    std::atomic<bool> failed{false};
    bool cancelled = false;
    // A play asked for before the file was decoded: the worker starts it.
    bool playWanted = false;
    std::shared_ptr<WavSound> sound;  // set before `ready`
};

struct Slot {
    Mix_Chunk* chunk = nullptr;  // a PCM sound, or the silent loop of a MIDI file
    std::vector<Uint8> pcm;      // owns the samples of a chunk made from memory
    std::shared_ptr<MidiLoad> midi;
    std::shared_ptr<WavLoad> wav;
    int volume = MIX_MAX_VOLUME;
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
void PrepareMidi(const std::shared_ptr<SoundStore>& store, const std::shared_ptr<MidiLoad>& load, const QString& path,
                 const QString& key, std::shared_ptr<const MidiSong> song, std::unique_ptr<MidiSynth> synth)
{
    if (!song) {
        song = MidiSong::Read(path);
        if (song) {
            std::lock_guard guard(store->lock);
            store->songs.Keep(key, song);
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

// Starts a decoded WAV sound on its channel; under the store's lock.
bool StartWav(int channel, Slot* slot, Mix_Chunk* chunk)
{
    audio().Mix_RegisterEffect(channel, &NoteFirstMix, nullptr, slot);
    return audio().Mix_PlayChannel(channel, chunk, 0) == channel;
}

// On the worker: decodes the file (unless a load before this one already
// did) and hands it to the load, starting it where a play waits for it.
void PrepareWav(const std::shared_ptr<SoundStore>& store, const std::shared_ptr<WavLoad>& load, int channel, Slot* slot,
                const QString& path, const QString& key)
{
    std::shared_ptr<WavSound> sound;
    {
        std::lock_guard guard(store->lock);
        if (load->cancelled)
            return;
        sound = store->wavs.Find(key);
    }
    if (!sound) {
        sound = std::make_shared<WavSound>(audio().Mix_LoadWAV(QFile::encodeName(path).constData()));
        std::lock_guard guard(store->lock);
        store->wavs.Keep(key, sound);
    }
    std::lock_guard guard(store->lock);
    if (load->cancelled)
        return;
    if (!sound->chunk) {
        load->failed.store(true);
        return;
    }
    load->sound = std::move(sound);
    load->ready.store(true, std::memory_order_release);
    if (load->playWanted)
        StartWav(channel, slot, load->sound->chunk);
}

}  // namespace

struct AudioMixer::Impl {
    // Written by whichever thread opens the device, inside `openOnce`; read
    // after it.
    bool open = false;
    bool dummyForced = false;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    QString driver;
    QString error;  // why the last open failed
    std::once_flag openOnce;
    std::thread opener;
    std::atomic<bool> opened{false};

    // The rest belongs to the thread that made the mixer.
    bool setUp = false;  // the device is open and the channels made on it
    QString soundFont;
    std::vector<std::unique_ptr<Slot>> voices;

    std::shared_ptr<SoundStore> store = std::make_shared<SoundStore>();
    // One worker: files are decoded and synthesizers made one after another.
    QThreadPool worker;
    // The work the loads asked for, handed to the worker from the event loop.
    std::vector<std::function<void()>> pending;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    bool handOverQueued = false;
    // The loop a MIDI channel plays; its samples are replaced in the mix.
    std::vector<Uint8> silence;
    Mix_Chunk* silentLoop = nullptr;

    bool TryOpen()
    {
        // Mended: kill, logging out and shutting down could not end the program.
        // SDL would otherwise take SIGINT and SIGTERM for an event queue we
        // never read, and the program could no longer be ended by a signal
        // (kill, logging out, shutting down).
        audio().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (audio().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = QString::fromUtf8(audio().SDL_GetError());
            return false;
        }
        if (audio().Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
            error = QString::fromUtf8(audio().SDL_GetError());
            audio().SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    }

    // On any thread, once.
    void OpenDevice()
    {
        opened.store(true);
        // Without the module (SDL and SDL_mixer) there is no device either.
        if (!AudioFunctions::Get(&error)) {
            qCDebug(lcMedia) << "no sound libraries:" << error << "- no sound at all";
            return;
        }
        SilenceAlsa();
        open = TryOpen();
        if (!open) {
            // No sound device: the same program, silent.
            qCDebug(lcMedia) << "no sound device:" << error << "- the silent dummy driver is used";
            audio().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            dummyForced = true;
            open = TryOpen();
        }
        if (!open) {
            qCDebug(lcMedia) << "the dummy driver failed too:" << error << "- no sound at all";
        } else {
            audio().Mix_QuerySpec(&frequency, &format, &channels);
            driver = QString::fromLatin1(audio().SDL_GetCurrentAudioDriver());
        }
    }

    // On the mixer's thread: the device open and the channels on it.
    bool EnsureOpen()
    {
        if (setUp)
            return open;
        std::call_once(openOnce, [this] { OpenDevice(); });
        if (opener.joinable())
            opener.join();
        setUp = true;
        if (!open)
            return false;
        audio().Mix_AllocateChannels(static_cast<int>(voices.size()) + 8);
        for (size_t i = 0; i < voices.size(); ++i)
            audio().Mix_Volume(static_cast<int>(i), voices[i]->volume);
        store->soundFont = soundFont;
        store->rate = frequency;
        silence.assign(static_cast<size_t>(kChunkFrames * channels) * sizeof(qint16), 0);
        silentLoop = audio().Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
        return true;
    }

    Slot* Voice(int channel) const
    {
        if (channel < 0 || channel >= static_cast<int>(voices.size()))
            return nullptr;
        return voices[static_cast<size_t>(channel)].get();
    }

    // A channel with the device open; null before the first sound.
    Slot* At(int channel) const { return setUp && open ? Voice(channel) : nullptr; }

    // The samples a channel's sound plays from, once they are ready.
    static const Mix_Chunk* ReadyChunk(const Slot& slot)
    {
        if (slot.wav)
            return slot.wav->ready.load(std::memory_order_acquire) ? slot.wav->sound->chunk : nullptr;
        return slot.chunk;
    }

    // The work waits until this thread is back in its event loop, so it
    // cannot take the processor from the handler that asked for it; without
    // an event loop to wait for it starts at once.
    void HandOver(std::function<void()> job)
    {
        pending.push_back([store = store, job = std::move(job)] {
            std::function<void()> gate;
            {
                std::lock_guard guard(store->lock);
                gate = store->gate;
            }
            if (gate)
                gate();
            job();
        });
        if (!QCoreApplication::instance() || !QAbstractEventDispatcher::instance(context->thread())) {
            StartPending();
            return;
        }
        if (handOverQueued)
            return;
        handOverQueued = true;
        QMetaObject::invokeMethod(
            context.get(),
            [this] {
                handOverQueued = false;
                StartPending();
            },
            Qt::QueuedConnection);
    }

    void StartPending()
    {
        for (auto& job : pending)
            worker.start(std::move(job));
        pending.clear();
    }

    void Free(int channel, Slot& slot)
    {
        if (slot.midi) {
            audio().Mix_HaltChannel(channel);
            std::lock_guard guard(store->lock);
            slot.midi->cancelled = true;
            slot.midi->playback.reset();
            if (slot.midi->synth)
                store->idle.push_back(std::move(slot.midi->synth));
            slot.midi.reset();
        }
        if (slot.wav) {
            std::lock_guard guard(store->lock);
            slot.wav->cancelled = true;
            slot.wav->playWanted = false;
            audio().Mix_HaltChannel(channel);
            slot.wav.reset();
        }
        if (!slot.chunk)
            return;
        audio().Mix_HaltChannel(channel);
        if (slot.chunk != silentLoop)
            audio().Mix_FreeChunk(slot.chunk);
        slot.chunk = nullptr;
        slot.pcm.clear();
        slot.pcm.shrink_to_fit();
    }

    bool LoadMidi(Slot& slot, const QFileInfo& file)
    {
        if (soundFont.isEmpty() || format != AUDIO_S16SYS || !silentLoop || file.size() > MidiSong::kMaxFileBytes)
            return false;
        const QString key = FileKey(file);
        auto load = std::make_shared<MidiLoad>();
        load->channels = channels;
        std::shared_ptr<const MidiSong> song;
        std::unique_ptr<MidiSynth> synth;
        {
            std::lock_guard guard(store->lock);
            song = store->songs.Find(key);
            synth = store->TakeIdle();
            if (song && synth) {
                // Played before: ready at once, nothing to wait for.
                load->synth = std::move(synth);
                load->playback = std::make_unique<MidiPlayback>(song, *load->synth, frequency);
                load->ready.store(true);
            }
        }
        if (!load->ready) {
            auto job = [store = store, load, path = file.filePath(), key, song,
                        held = std::make_shared<std::unique_ptr<MidiSynth>>(std::move(synth))]() mutable {
                PrepareMidi(store, load, path, key, std::move(song), std::move(*held));
            };
            HandOver(std::move(job));
        }
        slot.midi = std::move(load);
        slot.chunk = silentLoop;
        return true;
    }

    bool LoadWav(int channel, Slot& slot, const QFileInfo& file)
    {
        if (file.size() > kMaxWavFileBytes)
            return false;
        const QString key = FileKey(file);
        auto load = std::make_shared<WavLoad>();
        {
            std::lock_guard guard(store->lock);
            if (auto sound = store->wavs.Find(key)) {
                // Decoded before: ready at once, or refused at once.
                if (!sound->chunk)
                    return false;
                load->sound = std::move(sound);
                load->ready.store(true);
            }
        }
        if (!load->ready)
            HandOver([store = store, load, channel, slot = &slot, path = file.filePath(), key] {
                PrepareWav(store, load, channel, slot, path, key);
            });
        slot.wav = std::move(load);
        return true;
    }
};

AudioMixer::AudioMixer() : d(std::make_unique<Impl>())
{
    d->worker.setMaxThreadCount(1);
    d->soundFont = MidiSynth::InstalledSoundFont();
}

AudioMixer::~AudioMixer()
{
    d->context.reset();
    d->pending.clear();
    d->worker.clear();
    d->worker.waitForDone();
    if (d->opener.joinable())
        d->opener.join();
    if (d->setUp && d->open) {
        audio().Mix_HaltChannel(-1);
        for (size_t i = 0; i < d->voices.size(); ++i)
            d->Free(static_cast<int>(i), *d->voices[i]);
        d->store->wavs.items.clear();
        if (d->silentLoop)
            audio().Mix_FreeChunk(d->silentLoop);
    }
    if (d->opened && AudioFunctions::Get()) {
        if (d->open) {
            audio().Mix_CloseAudio();
            audio().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        audio().Mix_Quit();
        if (d->dummyForced)
            audio().SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
}

bool AudioMixer::IsOpen() const
{
    return d->EnsureOpen();
}

bool AudioMixer::DeviceOpened() const
{
    return d->opened.load();
}

void AudioMixer::OpenInBackground()
{
    if (d->setUp || d->opener.joinable())
        return;
    d->opened.store(true);
    d->opener = std::thread([impl = d.get()] { std::call_once(impl->openOnce, [impl] { impl->OpenDevice(); }); });
}

QString AudioMixer::DriverName() const
{
    d->EnsureOpen();
    return d->driver;
}

int AudioMixer::Frequency() const
{
    d->EnsureOpen();
    return d->frequency;
}

QString AudioMixer::SoundFont() const
{
    return d->soundFont;
}

int AudioMixer::AcquireChannel()
{
    if (d->setUp && !d->open)
        return -1;
    const int channel = static_cast<int>(d->voices.size());
    if (d->setUp && channel >= audio().Mix_AllocateChannels(-1))
        audio().Mix_AllocateChannels(channel + 8);
    d->voices.push_back(std::make_unique<Slot>());
    return channel;
}

bool AudioMixer::LoadFile(int channel, const QString& path)
{
    if (!d->Voice(channel) || !d->EnsureOpen())
        return false;
    Slot* slot = d->At(channel);
    d->Free(channel, *slot);
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    if (IsMidi(path))
        return d->LoadMidi(*slot, file);
    return d->LoadWav(channel, *slot, file);
}

bool AudioMixer::LoadPcm(int channel, const qint16* samples, qsizetype count, int rate)
{
    if (!d->Voice(channel) || !d->EnsureOpen())
        return false;
    Slot* slot = d->At(channel);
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
        slot->chunk = audio().Mix_QuickLoad_RAW(slot->pcm.data(), static_cast<Uint32>(slot->pcm.size()));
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
    return slot && (slot->chunk || slot->wav);
}

void AudioMixer::PrepareNow()
{
    d->StartPending();
}

bool AudioMixer::Play(int channel)
{
    Slot* slot = d->At(channel);
    if (!slot || !(slot->chunk || slot->wav))
        return false;
    // Halting clears the channel's effects, so the probe is registered anew
    // for every play, before the audio thread can reach the new sound.
    audio().Mix_HaltChannel(channel);
    slot->firstMixedAt.store(-1);
    slot->endMixedAt.store(-1);
    if (WavLoad* wav = slot->wav.get()) {
        std::lock_guard guard(d->store->lock);
        if (wav->failed)
            return false;
        if (!wav->ready) {
            wav->playWanted = true;
            return true;
        }
        return StartWav(channel, slot, wav->sound->chunk);
    }
    if (MidiLoad* midi = slot->midi.get()) {
        if (midi->failed)
            return false;
        // The mix does not touch the song while the channel is halted.
        if (midi->ready.load(std::memory_order_acquire))
            midi->playback->Rewind();
        midi->finished.store(false);
        audio().Mix_RegisterEffect(channel, &MixMidi, nullptr, slot);
        return audio().Mix_PlayChannel(channel, slot->chunk, -1) == channel;
    }
    audio().Mix_RegisterEffect(channel, &NoteFirstMix, nullptr, slot);
    return audio().Mix_PlayChannel(channel, slot->chunk, 0) == channel;
}

void AudioMixer::Halt(int channel)
{
    Slot* slot = d->At(channel);
    if (!slot)
        return;
    if (slot->wav) {
        std::lock_guard guard(d->store->lock);
        slot->wav->playWanted = false;
        audio().Mix_HaltChannel(channel);
        return;
    }
    audio().Mix_HaltChannel(channel);
}

bool AudioMixer::IsPlaying(int channel) const
{
    const Slot* slot = d->At(channel);
    if (!slot)
        return false;
    if (WavLoad* wav = slot->wav.get()) {
        std::lock_guard guard(d->store->lock);
        if (wav->failed)
            return false;
        if (!wav->ready)
            return wav->playWanted;
        return audio().Mix_Playing(channel) != 0;
    }
    if (audio().Mix_Playing(channel) == 0)
        return false;
    // A MIDI channel's silent loop goes on after the song until the next command.
    return !slot->midi || !(slot->midi->finished || slot->midi->failed);
}

bool AudioMixer::IsPrepared(int channel) const
{
    const Slot* slot = d->At(channel);
    if (!slot)
        return false;
    if (slot->midi)
        return slot->midi->ready.load(std::memory_order_acquire);
    return Impl::ReadyChunk(*slot) != nullptr;
}

int AudioMixer::LengthMs(int channel) const
{
    const Slot* slot = d->At(channel);
    if (!IsPrepared(channel) || d->frequency <= 0 || d->channels <= 0)
        return 0;
    if (slot->midi)
        return static_cast<int>(slot->midi->playback->LengthFrames() * 1000 / d->frequency);
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(d->format) / 8 * d->channels;
    const qint64 frames = Impl::ReadyChunk(*slot)->alen / bytesPerFrame;
    return static_cast<int>(frames * 1000 / d->frequency);
}

qint64 AudioMixer::SoundBytes(int channel) const
{
    const Slot* slot = d->At(channel);
    if (!IsPrepared(channel))
        return 0;
    if (slot->midi)
        return slot->midi->playback->SongBytes();
    return Impl::ReadyChunk(*slot)->alen;
}

void AudioMixer::SetVolume(int channel, int percent)
{
    Slot* slot = d->Voice(channel);
    if (!slot)
        return;
    slot->volume = qBound(0, percent, 100) * MIX_MAX_VOLUME / 100;
    if (d->At(channel))
        audio().Mix_Volume(channel, slot->volume);
}

int AudioMixer::PeakLevel(int channel) const
{
    const Slot* slot = d->At(channel);
    if (!slot || slot->midi || d->format != AUDIO_S16SYS)
        return 0;
    const Mix_Chunk* chunk = Impl::ReadyChunk(*slot);
    if (!chunk)
        return 0;
    const auto* samples = reinterpret_cast<const qint16*>(chunk->abuf);
    int peak = 0;
    for (Uint32 i = 0; i < chunk->alen / 2; ++i)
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

void AudioMixer::SetWorkerGate(std::function<void()> gate)
{
    std::lock_guard guard(d->store->lock);
    d->store->gate = std::move(gate);
}
