#pragma once

#include <QString>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

// The SDL, SDL_mixer and FluidSynth functions the mixer and the MIDI
// synthesizer call. SDL_mixer links FluidSynth, FLAC, Opus, mpg123 and the
// sound servers' libraries (some forty in all), so they come with the
// karuteo-audio module when the first sound is played, not with the
// program: a program that plays nothing never loads them. The module hands
// over this table of the libraries' own functions.
// Laid out by hand: clang-format does not settle on one layout for a list
// like this one.
// clang-format off
#define KARUTEO_AUDIO_FUNCTIONS(X)                                                                                   \
    X(Mix_AllocateChannels) X(Mix_CloseAudio) X(Mix_FreeChunk) X(Mix_HaltChannel) X(Mix_LoadWAV) X(Mix_OpenAudio)  \
    X(Mix_PlayChannel) X(Mix_Playing) X(Mix_QuerySpec) X(Mix_QuickLoad_RAW) X(Mix_Quit) X(Mix_RegisterEffect)      \
    X(Mix_Volume) X(SDL_GetCurrentAudioDriver) X(SDL_GetError) X(SDL_InitSubSystem) X(SDL_QuitSubSystem)           \
    X(SDL_ResetHint) X(SDL_SetHint) X(SDL_SetHintWithPriority) X(delete_fluid_settings) X(delete_fluid_synth)      \
    X(fluid_set_log_function) X(fluid_settings_setint) X(fluid_settings_setnum) X(fluid_synth_cc)                  \
    X(fluid_synth_channel_pressure) X(fluid_synth_key_pressure) X(fluid_synth_noteoff) X(fluid_synth_noteon)       \
    X(fluid_synth_pitch_bend) X(fluid_synth_program_change) X(fluid_synth_sfload) X(fluid_synth_system_reset)      \
    X(fluid_synth_write_float) X(new_fluid_settings) X(new_fluid_synth)
// clang-format on

struct AudioFunctions {
#define KARUTEO_AUDIO_POINTER(name) decltype(&::name) name;
    KARUTEO_AUDIO_FUNCTIONS(KARUTEO_AUDIO_POINTER)
#undef KARUTEO_AUDIO_POINTER

    // The table, the module loaded at the first call; null when it cannot
    // be, with the reason in `error`.
    static const AudioFunctions* Get(QString* error = nullptr);
};

// The table of the loaded module; only once Get() has given one.
inline const AudioFunctions& audio()
{
    return *AudioFunctions::Get();
}

inline constexpr char kAudioModule[] = "karuteo-audio";
inline constexpr char kAudioModuleTable[] = "karuteo_audio_functions";
