#pragma once

#include "SpeechResources.h"
#include "Voice.h"

#include <memory>

// The voices as a module of their own (karuteo-voices), loaded by
// JapaneseSpeech::CreateVoice when the first line is to be spoken: espeak-ng
// and MeCab come with it, so a program that never speaks never loads them.
namespace VoiceModule {

inline constexpr char kName[] = "karuteo-voices";
inline constexpr char kCreate[] = "karuteo_create_voice";
// The module's one function: ChooseVoice, the caller owning the voice; null
// when there is none.
using CreateFunction = Voice* (*)(const SpeechResources* resources);

// Open JTalk when it and a voice are installed, else espeak-ng with MeCab;
// null when neither can be had. Inside the module.
std::unique_ptr<Voice> ChooseVoice(const SpeechResources& resources);

}  // namespace VoiceModule
