#include "JapaneseSpeech.h"

#include "AudioMixer.h"
#include "ProgramModules.h"
#include "ReadingDictionary.h"
#include "VoiceModule.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

JapaneseSpeech::JapaneseSpeech(AudioMixer& audioMixer, std::unique_ptr<Voice> speaker)
    : mixer(audioMixer),
      voice(std::move(speaker)),
      channel(audioMixer.AcquireChannel())
{
    mixer.SetVolume(channel, settings.volume);
}

JapaneseSpeech::~JapaneseSpeech()
{
    mixer.Unload(channel);
}

namespace {

// True when the files a voice needs are there: Open JTalk with its
// dictionary and a voice, or MeCab's dictionary and espeak-ng's Japanese
// data; and the voices' module. Looked at without loading any of them.
bool VoiceInstalled(const SpeechResources& resources)
{
    if (!QFileInfo::exists(
            QDir(ProgramModules::Folder()).filePath(QString::fromLatin1(VoiceModule::kName) + QStringLiteral(".so"))))
        return false;
    if (!resources.OpenJTalkProgram().isEmpty() && !resources.OpenJTalkDictionary().isEmpty()
        && !resources.HtsVoice().isEmpty())
        return true;
    // An empty data folder is the library's own, which its package brings.
    return !resources.MecabDictionary().isEmpty()
           && (resources.espeakData.isEmpty()
               || QFileInfo::exists(QDir(resources.espeakData).filePath(QStringLiteral("ja_dict"))));
}

// The voice the program starts with: the real one, and with it the voices'
// module and its libraries, is made when it is first asked for a line.
// When it cannot be made then after all, every line fails, so the tape
// stays silent as with a voice that fails.
class VoiceOnFirstUse final : public Voice {
public:
    explicit VoiceOnFirstUse(const SpeechResources& resources) : resources_(resources) {}

    bool Synthesize(const QString& text, const VoiceSettings& settings, Pcm& out) override
    {
        return Real() && Real()->Synthesize(text, settings, out);
    }
    QString Name() const override { return Real() ? Real()->Name() : QString(); }
    void SetUserReadings(const ReadingDictionary& readings) override
    {
        readings_ = readings;
        if (real_)
            real_->SetUserReadings(readings);
    }
    QString HandedText(const QString& text) const override { return Real() ? Real()->HandedText(text) : text; }

private:
    Voice* Real() const
    {
        if (!tried_) {
            tried_ = true;
            real_ = JapaneseSpeech::CreateVoice(resources_);
            if (real_ && readings_)
                real_->SetUserReadings(*readings_);
        }
        return real_.get();
    }

    SpeechResources resources_;
    std::optional<ReadingDictionary> readings_;
    mutable bool tried_ = false;
    mutable std::unique_ptr<Voice> real_;
};

}  // namespace

std::unique_ptr<JapaneseSpeech> JapaneseSpeech::Create(AudioMixer& mixer, const SpeechResources& resources)
{
    // The mixer is not asked whether its device opens: that would open it
    // at start. A device that cannot open fails each line quietly instead.
    if (!VoiceInstalled(resources))
        return nullptr;
    return std::make_unique<JapaneseSpeech>(mixer, std::make_unique<VoiceOnFirstUse>(resources));
}

std::unique_ptr<Voice> JapaneseSpeech::CreateVoice(const SpeechResources& resources)
{
    // The voices bring espeak-ng and MeCab with them: loaded at the first
    // line to speak, not with the program. A missing module is no voice.
    QString error;
    const auto create = reinterpret_cast<VoiceModule::CreateFunction>(
        ProgramModules::Resolve(QString::fromLatin1(VoiceModule::kName), VoiceModule::kCreate, &error));
    if (!create) {
        qWarning("no voice: %s", qPrintable(error));
        return nullptr;
    }
    return std::unique_ptr<Voice>(create(&resources));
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
