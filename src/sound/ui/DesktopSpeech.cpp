#include "DesktopSpeech.h"

#include "JapaneseSpeech.h"
#include "VoiceAdjustDialog.h"

mdlTav_Tape::SpeechFactory DesktopSpeechFactory(AudioMixer& mixer, const QString& settingsFile)
{
    return [&mixer, settingsFile]() -> std::unique_ptr<SpeechEngine> {
        auto engine = JapaneseSpeech::Create(mixer);
        if (engine) {
            VoiceAdjustDialog::Install(*engine);
            engine->SetSettingsFile(settingsFile);
        }
        return engine;
    };
}
