// The karuteo-voices module's entry, which JapaneseSpeech::CreateVoice looks up.

#include "VoiceModule.h"

extern "C" Q_DECL_EXPORT Voice* karuteo_create_voice(const SpeechResources* resources)
{
    return VoiceModule::ChooseVoice(*resources).release();
}
