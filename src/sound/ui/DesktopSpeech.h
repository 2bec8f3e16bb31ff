#pragma once

#include "mdlTav_Tape.h"

class AudioMixer;
struct VoiceSettings;

// The tape's speech factory for the program: the Japanese speech engine on
// the program's mixer, with its adjustment dialog, taking the user's
// readings from beside `settingsFile` as well. The engine starts with the
// voice `kept`, and what the adjustment dialog leaves is kept there again
// (`kept` outlives the engine).
mdlTav_Tape::SpeechFactory DesktopSpeechFactory(AudioMixer& mixer, const QString& settingsFile, VoiceSettings& kept);
