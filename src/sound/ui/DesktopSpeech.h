#pragma once

#include "mdlTav_Tape.h"

class AudioMixer;

// The tape's speech factory for the program: the Japanese speech engine on
// the program's mixer, with its adjustment dialog.
mdlTav_Tape::SpeechFactory DesktopSpeechFactory(AudioMixer& mixer);
