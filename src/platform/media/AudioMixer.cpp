#include "AudioMixer.h"

#include <QFile>
#include <QFileInfo>

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <vector>

namespace {

constexpr int kChunkFrames = 1024;

// Where Debian's General MIDI soundfonts live, the project's own first.
const char* const kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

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

struct Slot {
    Mix_Chunk* chunk = nullptr;
    std::vector<Uint8> pcm;  // owns the samples of a chunk made from memory
    std::atomic<qint64> firstMixedAt{-1};
};

// Runs on SDL's audio thread once per mixed buffer of a playing channel.
void NoteFirstMix(int, void*, int, void* arg)
{
    auto* slot = static_cast<Slot*>(arg);
    qint64 expected = -1;
    slot->firstMixedAt.compare_exchange_strong(expected, SteadyNowNs());
}

bool IsMidi(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(12);
    return head.startsWith("MThd") || (head.startsWith("RIFF") && head.mid(8, 4) == "RMID");
}

// FluidSynth renders at its quiet default gain and goes on with silence
// after the last note; a waiting play would wait for that silence. The
// render is brought up to the level of the WAV sounds and its silent tail
// cut off.
void FinishMidi(Mix_Chunk& chunk, int channels)
{
    constexpr int kSilence = 8;             // below -72 dBFS
    constexpr double kTargetPeak = 23000.0;  // about -3 dBFS
    constexpr double kMaxGain = 24.0;
    auto* samples = reinterpret_cast<qint16*>(chunk.abuf);
    Uint32 count = chunk.alen / 2;
    while (count > 0 && std::abs(samples[count - 1]) < kSilence)
        --count;
    count -= count % static_cast<Uint32>(qMax(1, channels));  // whole frames only
    chunk.alen = count * 2;

    int peak = 0;
    for (Uint32 i = 0; i < count; ++i)
        peak = qMax(peak, std::abs(int(samples[i])));
    if (peak == 0)
        return;
    const double gain = qMin(kMaxGain, kTargetPeak / peak);
    if (gain <= 1.0)
        return;
    for (Uint32 i = 0; i < count; ++i)
        samples[i] = static_cast<qint16>(qBound(-32768.0, samples[i] * gain, 32767.0));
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
    std::vector<std::unique_ptr<Slot>> voices;

    bool TryOpen()
    {
        // SDL would otherwise take SIGINT and SIGTERM for an event queue we
        // never read, and the program could no longer be ended by a signal
        // (kill, logging out, shutting down).
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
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
        if (!slot.chunk)
            return;
        Mix_HaltChannel(channel);
        Mix_FreeChunk(slot.chunk);
        slot.chunk = nullptr;
        slot.pcm.clear();
        slot.pcm.shrink_to_fit();
    }
};

AudioMixer::AudioMixer() : d(std::make_unique<Impl>())
{
    SilenceAlsa();
    for (const char* font : kSoundFonts) {
        if (QFileInfo(QString::fromLocal8Bit(font)).isFile()) {
            d->soundFont = QString::fromLocal8Bit(font);
            break;
        }
    }
    if (!d->soundFont.isEmpty())
        Mix_SetSoundFonts(QFile::encodeName(d->soundFont).constData());
    Mix_Init(MIX_INIT_MID);

    d->open = d->TryOpen();
    if (!d->open) {
        // No sound device: the same program, silent.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        d->dummyForced = true;
        d->open = d->TryOpen();
    }
    if (!d->open)
        return;
    Mix_QuerySpec(&d->frequency, &d->format, &d->channels);
    d->driver = QString::fromLatin1(SDL_GetCurrentAudioDriver());
    Mix_AllocateChannels(8);
}

AudioMixer::~AudioMixer()
{
    if (d->open) {
        Mix_HaltChannel(-1);
        for (size_t i = 0; i < d->voices.size(); ++i)
            d->Free(static_cast<int>(i), *d->voices[i]);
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
    slot->chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
    if (!slot->chunk)
        return false;
    if (IsMidi(path) && d->format == AUDIO_S16SYS)
        FinishMidi(*slot->chunk, d->channels);
    return true;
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
    return d->At(channel) && Mix_Playing(channel) != 0;
}

int AudioMixer::LengthMs(int channel) const
{
    const Slot* slot = d->At(channel);
    if (!slot || !slot->chunk || d->frequency <= 0 || d->channels <= 0)
        return 0;
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(d->format) / 8 * d->channels;
    const qint64 frames = slot->chunk->alen / bytesPerFrame;
    return static_cast<int>(frames * 1000 / d->frequency);
}

void AudioMixer::SetVolume(int channel, int percent)
{
    if (d->At(channel))
        Mix_Volume(channel, qBound(0, percent, 100) * MIX_MAX_VOLUME / 100);
}

int AudioMixer::PeakLevel(int channel) const
{
    const Slot* slot = d->At(channel);
    if (!slot || !slot->chunk || d->format != AUDIO_S16SYS)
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
