#include "DesktopSpeech.h"

#include "JapaneseSpeech.h"
#include "VoiceAdjustDialog.h"

mdlTav_Tape::SpeechFactory DesktopSpeechFactory(AudioMixer& mixer)
{
    return [&mixer]() -> std::unique_ptr<SpeechEngine> {
        auto engine = JapaneseSpeech::Create(mixer);
        if (engine)
            VoiceAdjustDialog::Install(*engine);
        return engine;
    };
}
