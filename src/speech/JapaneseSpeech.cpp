#include "JapaneseSpeech.h"

#include "AudioMixer.h"
#include "EspeakVoice.h"
#include "KanaReader.h"
#include "OpenJTalkVoice.h"
#include "ReadingDictionary.h"

JapaneseSpeech::JapaneseSpeech(AudioMixer& mixer, std::unique_ptr<Voice> voice)
    : mixer(mixer), voice(std::move(voice)), channel(mixer.AcquireChannel())
{
    mixer.SetVolume(channel, settings.volume);
}

JapaneseSpeech::~JapaneseSpeech()
{
    mixer.Unload(channel);
}

std::unique_ptr<JapaneseSpeech> JapaneseSpeech::Create(AudioMixer& mixer, const SpeechResources& resources)
{
    // The mixer is not asked whether its device opens: that would open it
    // at start. A device that cannot open fails each line quietly instead.
    auto voice = CreateVoice(resources);
    if (!voice)
        return nullptr;
    return std::make_unique<JapaneseSpeech>(mixer, std::move(voice));
}

std::unique_ptr<Voice> JapaneseSpeech::CreateVoice(const SpeechResources& resources)
{
    const QString program = resources.OpenJTalkProgram();
    const QString dictionary = resources.OpenJTalkDictionary();
    const QString htsVoice = resources.HtsVoice();
    if (!program.isEmpty() && !dictionary.isEmpty() && !htsVoice.isEmpty())
        return std::make_unique<OpenJTalkVoice>(program, dictionary, htsVoice);

    auto reader = std::make_unique<KanaReader>(resources.MecabDictionary());
    if (!reader->IsValid())
        return nullptr;
    auto espeak = std::make_unique<EspeakVoice>(std::move(reader), resources.espeakData);
    if (!espeak->IsValid())
        return nullptr;
    return espeak;
}

void JapaneseSpeech::Stop()
{
    mixer.Halt(channel);
}

void JapaneseSpeech::Speak(const QString& text)
{
    mixer.Halt(channel);
    failed = false;
    lastSeconds = 0.0;
    Pcm pcm;
    if (!voice->Synthesize(text, settings, pcm)) {
        failed = true;
        return;
    }
    if (pcm.samples.empty())
        return;
    lastSeconds = pcm.Seconds();
    if (!mixer.LoadPcm(channel, pcm.samples.data(), static_cast<qsizetype>(pcm.samples.size()), pcm.rate)
        || !mixer.Play(channel))
        failed = true;
}

qint32 JapaneseSpeech::Status() const
{
    if (failed)
        return kFailed;
    return mixer.IsPlaying(channel) ? kSpeaking : kIdle;
}

void JapaneseSpeech::ShowAdjustDialog(QObject* owner, const QString& title)
{
    if (adjustDialog)
        adjustDialog(owner, title, *this);
}

void JapaneseSpeech::SetAnnounceFolder(const QString& folder)
{
    announceFolder = folder;
    voice->SetUserReadings(ReadingDictionary::ForTape(announceFolder, settingsFile));
}

void JapaneseSpeech::SetRouteReadings(const QString& path)
{
    voice->SetRouteReadings(path.isEmpty() ? ReadingDictionary() : ReadingDictionary::Load(path));
}

void JapaneseSpeech::SetSettingsFile(const QString& path)
{
    settingsFile = path;
    voice->SetUserReadings(ReadingDictionary::ForTape(announceFolder, settingsFile));
}

VoiceSettings JapaneseSpeech::Settings() const
{
    return settings;
}

void JapaneseSpeech::SetSettings(const VoiceSettings& value)
{
    settings = value.Bounded();
    mixer.SetVolume(channel, settings.volume);
}

void JapaneseSpeech::SetAdjustDialog(AdjustDialog dialog)
{
    adjustDialog = std::move(dialog);
}

const Voice& JapaneseSpeech::CurrentVoice() const
{
    return *voice;
}

int JapaneseSpeech::Channel() const
{
    return channel;
}

double JapaneseSpeech::LastSeconds() const
{
    return lastSeconds;
}
