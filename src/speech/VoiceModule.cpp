/*
 * Picks the voice from what is installed: Open JTalk needs its program, dictionary and voice file
 * together, and if one is not found the choice falls to espeak-ng.
 */
#include "VoiceModule.h"

#include "EspeakVoice.h"
#include "KanaReader.h"
#include "OpenJTalkVoice.h"

std::unique_ptr<Voice> VoiceModule::ChooseVoice(const SpeechResources& resources)
{
    const QString program = resources.OpenJTalkProgram();
    const QString dictionary = resources.OpenJTalkDictionary();
    const QString htsVoice = resources.HtsVoice();
    if (!program.isEmpty() && !dictionary.isEmpty() && !htsVoice.isEmpty())
        return std::make_unique<OpenJTalkVoice>(program, dictionary, htsVoice);

    // Checked before the move below, which leaves this pointer null.
    auto reader = std::make_unique<KanaReader>(resources.MecabDictionary());
    if (!reader->IsValid())
        return nullptr;
    auto espeak = std::make_unique<EspeakVoice>(std::move(reader), resources.espeakData);
    if (!espeak->IsValid())
        return nullptr;
    return espeak;
}
