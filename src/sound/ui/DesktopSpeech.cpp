/*
 * Makes the tape's speech engine on demand and carries the voice over from one engine to the next
 * through the caller's settings.
 */
#include "DesktopSpeech.h"

#include "JapaneseSpeech.h"
#include "VoiceAdjustDialog.h"

mdlTav_Tape::SpeechFactory DesktopSpeechFactory(AudioMixer& mixer, const QString& settingsFile, VoiceSettings& kept)
{
    return [&mixer, settingsFile, &kept]() -> std::unique_ptr<SpeechEngine> {
        auto engine = JapaneseSpeech::Create(mixer);
        // Create may give no engine; the null is then passed on to the tape.
        if (engine) {
            engine->SetSettings(kept);
            VoiceAdjustDialog::Install(*engine, [&kept](const VoiceSettings& settings) { kept = settings; });
            engine->SetSettingsFile(settingsFile);
        }
        return engine;
    };
}
