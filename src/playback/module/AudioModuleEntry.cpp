// The karuteo-audio module: SDL's, SDL_mixer's and FluidSynth's functions for
// the mixer and the MIDI synthesizer (AudioFunctions::Get), linked here so
// the programs load those libraries only with it.

#include "AudioFunctions.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const AudioFunctions* karuteo_audio_functions()
{
#define KARUTEO_AUDIO_ADDRESS(name) &::name,
    static const AudioFunctions table{KARUTEO_AUDIO_FUNCTIONS(KARUTEO_AUDIO_ADDRESS)};
#undef KARUTEO_AUDIO_ADDRESS
    return &table;
}
