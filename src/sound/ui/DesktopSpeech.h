#pragma once

#include "mdlTav_Tape.h"

class AudioMixer;

// The tape's speech factory for the program: the Japanese speech engine on
// the program's mixer, with its adjustment dialog, taking the user's
// readings from beside `settingsFile` as well.
mdlTav_Tape::SpeechFactory DesktopSpeechFactory(AudioMixer& mixer, const QString& settingsFile);
